#pragma once
// The table classes of heroes, units, items, stores and missions that IGameData declares (the
// game data loader includes them all from here).

#include "data/core/BattleGameData.h"
#include "data/core/BundleGameData.h"
#include "data/core/CostsGenericGameData.h"
#include "data/core/DifficultyGameData.h"
#include "data/core/GachaGameData.h"
#include "data/core/GameDataJson.h"
#include "data/core/GearGameData.h"
#include "data/core/GiftBarGameData.h"
#include "data/core/ItemGameData.h"
#include "data/core/LeaderboardGameData.h"
#include "data/core/ManufacturingGameData.h"
#include "data/core/MarchlessPvEGameData.h"
#include "data/core/MercenariesGameData.h"
#include "data/core/PrivilegeGameData.h"
#include "data/core/SkillGameData.h"
#include "data/core/StoreGameData.h"
#include "data/core/StoreGenericGameData.h"
#include "data/core/UnitGameData.h"

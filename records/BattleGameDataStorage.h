#pragma once
// The battle table ("BattleData.bytes"): the replay's projectiles and the
// named effect loadouts; and `TempBoostData`, a boost for a number of
// seconds, which boost items hold. No fresh record here holds a collection:
// both arrays of the storage and a loadout's `FXList` start absent.

#include <cstdint>
#include <optional>
#include <vector>

#include "records/BoostableNumber.h"
#include "records/RecordTypes.h"

namespace vyk::quillon::data {

struct ProjectileData {
  Text Reference;
  Text MovementTemplate;
  float ExplosiveForce = 0.0F;
};

struct FXData {
  Text eventName;
  Text sfx;
  Text vfx;
  Text boneName;
  Text loadCondition;
  bool parent = false;
  Text ui;
  Text sfxRequireTag;
  Text vfxRequireTag;
  Text modelVFX;
};

struct FXLoadoutData {
  Text Reference;
  std::optional<std::vector<FXData>> FXList;
};

struct BattleGameDataStorage {
  std::optional<std::vector<ProjectileData>> projectiles;
  std::optional<std::vector<FXLoadoutData>> fxLoadout;
};

struct TempBoostData {
  std::optional<::vyk::quillon::data::Boost> Boost;
  int64_t DurationSeconds = 0;
};

}  // namespace vyk::quillon::data

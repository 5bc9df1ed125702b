#pragma once
// IGameData: the game data tables of the client and the look-ups every feature reads its rules
// through. The game data loader (data/core/GameData.h) implements it and is bound under it in
// the service container.
//
// Tables. One read-only property per table file of the "game_data" bundle, null until its
// file has been loaded. A table whose own class is not part of the client yet is its decoded
// storage root; the display packages, the global types, the conditions and the probability
// trees are their table classes (data/core/DisplayPackageGameData.h, GlobalTypeGameData.h,
// ConditionGameData.h, ProbabilityTreeGameData.h: declared here, defined above this layer, so
// callers that read them include those headers). VYK_GAME_DATA_TABLES
// lists them once, in the interface's order: (property, type, file).
//
// Guarantees expected of an implementation:
//   - A table handed out is never changed afterwards; a reload replaces it by a new one, so a
//     caller may keep what it got.
//   - The tables are published on the main thread, once the job that loads them has finished
//     with them; AreMainDataLoaded / AreMapDataLoaded tell that every file of the main or the
//     map step loaded.
//   - The go-to look-ups answer null for an empty or unknown reference, and while the tables
//     are not loaded; they never throw for a reference they do not know.
//   - GenerateObtainable and ConvertToObtainables throw for an unknown type name, an unknown
//     resource name and an empty sub-type name.
//
// Main thread only, except the AllFilesLoaded subscription (any thread).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Delegate.h"
#include "records/AchievementGameDataStorage.h"
#include "records/AllianceGameDataStorage.h"
#include "records/BattleGameDataStorage.h"
#include "records/BuildingDataStorage.h"
#include "records/BundleGameDataStorage.h"
#include "records/CalendarGameDataStorage.h"
#include "records/CodexGameDataStorage.h"
#include "records/CommanderGameDataStorage.h"
#include "records/ConditionDataStorage.h"
#include "records/CostsGenericGameDataStorage.h"
#include "records/DecorationDataStorage.h"
#include "records/DeviceScalerDataStorage.h"
#include "records/DifficultyGameDataStorage.h"
#include "records/EnergyGameDataStorage.h"
#include "records/GachaDataStorage.h"
#include "records/GameVariablesDataStorage.h"
#include "records/GearGameDataStorage.h"
#include "records/GiftBarGameDataStorage.h"
#include "records/IndependentMenuGameDataStorage.h"
#include "records/ItemGameDataStorage.h"
#include "records/LeaderboardGameDataStorage.h"
#include "records/LightmapDataStorage.h"
#include "records/LogisticsGameDataStorage.h"
#include "records/ManufacturingDataStorage.h"
#include "records/MapTileGameDataStorage.h"
#include "records/MarchlessPvEData.h"
#include "records/MercenariesData.h"
#include "records/NewsGameDataStorage.h"
#include "records/ObjectiveGameDataStorage.h"
#include "records/Obtainable.h"
#include "records/PrivilegeGameDataStorage.h"
#include "records/ProbabilityData.h"
#include "records/ProbabilityTreeDataStorage.h"
#include "records/PushNotificationGameDataStorage.h"
#include "records/RecommendedGameDataStorage.h"
#include "records/RelicCityGameDataStorage.h"
#include "records/SkillDataRoot.h"
#include "records/SlotGameDataStorage.h"
#include "records/SlotZoneGameDataStorage.h"
#include "records/StaticTerrainDataStorage.h"
#include "records/StoreGameDataStorage.h"
#include "records/StoreGenericStorage.h"
#include "records/TaskGameDataStorage.h"
#include "records/TechDataStorage.h"
#include "records/TechTreeDataStorage.h"
#include "records/UnitGameDataStorage.h"
#include "platform/engine/Routine.h"

namespace vyk::quillon {

class DisplayPackageGameData;
class GlobalTypeGameData;
class GameVariablesGameData;
class ConditionGameData;
class ProbabilityTreeGameData;
class DeviceScalerData;
class CalendarGameData;
class DecorationGameData;
class MapTileGameData;
class SlotGameData;
class SlotZoneGameData;
class BuildingGameData;
class TechGameData;
class TechTreeGameData;
class RelicCityGameData;
class EnergyGameData;
class LogisticsGameData;
class LightmapGameData;
class CommanderGameData;
class StaticTerrainGameData;
class AllianceGameData;
class ObjectiveGameData;
class AchievementGameData;
class RecommendedGameData;
class TaskGameData;
class NewsGameData;
class PushNotificationGameData;
class CodexGameData;
class IndependentMenuGameData;

// The main tables, in the order the loader registers their files: X(property, type, file).
#define VYK_GAME_DATA_MAIN_TABLES(X)                                           \
  X(Alliance, ::vyk::quillon::AllianceGameData, "AllianceData.bytes")         \
  X(Building, ::vyk::quillon::BuildingGameData, "BaseBuildingData.bytes")     \
  X(Manufacturing, ::vyk::quillon::ManufacturingGameData, "Manufacturing.bytes") \
  X(Slots, ::vyk::quillon::SlotGameData, "SlotsData.bytes")                   \
  X(SlotZone, ::vyk::quillon::SlotZoneGameData, "SlotZoneData.bytes")         \
  X(Unit, ::vyk::quillon::UnitGameData, "UnitStatsData.bytes")                \
  X(Tech, ::vyk::quillon::TechGameData, "TechsData.bytes")                   \
  X(Items, ::vyk::quillon::ItemGameData, "ItemData.bytes")                    \
  X(Store, ::vyk::quillon::StoreGameData, "StoreData.bytes")                  \
  X(Commander, ::vyk::quillon::CommanderGameData, "CommanderData.bytes")      \
  X(Lightmap, ::vyk::quillon::LightmapGameData, "LightmapData.bytes")         \
  X(Bundles, ::vyk::quillon::BundleGameData, "BundleData.bytes")              \
  X(Probability, ::vyk::quillon::ProbabilityTreeGameData, "ProbabilityTree.bytes") \
  X(DisplayPackages, ::vyk::quillon::DisplayPackageGameData, "DisplayPackages.bytes") \
  X(GameVariables, ::vyk::quillon::GameVariablesGameData, "GlobalVariables.bytes") \
  X(GlobalTypeGameData, ::vyk::quillon::GlobalTypeGameData, "GlobalType.bytes") \
  X(GachaGameData, ::vyk::quillon::GachaGameData, "Gacha.bytes")              \
  X(Recommended, ::vyk::quillon::RecommendedGameData, "Recommended.bytes")    \
  X(Achievement, ::vyk::quillon::AchievementGameData, "Achievements.bytes")   \
  X(Difficulty, ::vyk::quillon::DifficultyGameData, "Difficulty.bytes")       \
  X(Codex, ::vyk::quillon::CodexGameData, "Codex.bytes")                      \
  X(Calendar, ::vyk::quillon::CalendarGameData, "Calendar.bytes")             \
  X(Tasks, ::vyk::quillon::TaskGameData, "Tasks.bytes")                       \
  X(GiftBar, ::vyk::quillon::GiftBarGameData, "GiftBar.bytes")                \
  X(Privileges, ::vyk::quillon::PrivilegeGameData, "Privileges.bytes")        \
  X(Leaderboard, ::vyk::quillon::LeaderboardGameData, "Leaderboard.bytes")    \
  X(CostsGeneric, ::vyk::quillon::CostsGenericGameData, "CostsGeneric.bytes") \
  X(News, ::vyk::quillon::NewsGameData, "News.bytes")                         \
  X(Conditions, ::vyk::quillon::ConditionGameData, "Conditions.bytes")         \
  X(PushNotification, ::vyk::quillon::PushNotificationGameData, "PushNotification.bytes") \
  X(Mercenaries, ::vyk::quillon::MercenariesGameData, "Mercenaries.bytes")    \
  X(Skills, ::vyk::quillon::SkillGameData, "Skills.bytes")                    \
  X(Gear, ::vyk::quillon::GearGameData, "Gear.bytes")                         \
  X(TechTrees, ::vyk::quillon::TechTreeGameData, "TechTree.bytes")           \
  X(Objectives, ::vyk::quillon::ObjectiveGameData, "Objectives.bytes")        \
  X(Marchless, ::vyk::quillon::MarchlessPvEGameData, "Marchless.bytes")       \
  X(Battle, ::vyk::quillon::BattleGameData, "BattleData.bytes")               \
  X(Energy, ::vyk::quillon::EnergyGameData, "Energy.bytes")                   \
  X(IndependentMenuData, ::vyk::quillon::IndependentMenuGameData, "IndependentMenuData.bytes") \
  X(DeviceScalerData, ::vyk::quillon::DeviceScalerData, "Devices.bytes")      \
  X(StoreGeneric, ::vyk::quillon::StoreGenericGameData, "StoreGeneric.bytes") \
  X(RelicCity, ::vyk::quillon::RelicCityGameData, "RelicCity.bytes")          \
  X(Logistics, ::vyk::quillon::LogisticsGameData, "Logistics.bytes")

// The map tables, decoded one loading level later (the relic city map joins RelicCity).
#define VYK_GAME_DATA_MAP_TABLES(X)                                            \
  X(MapTiles, ::vyk::quillon::MapTileGameData, "MapTileData.bytes")           \
  X(StaticTerrain, ::vyk::quillon::StaticTerrainGameData, "StaticTerrainData.bytes") \
  X(Decoration, ::vyk::quillon::DecorationGameData, "DecorationData.bytes")

#define VYK_GAME_DATA_TABLES(X) VYK_GAME_DATA_MAIN_TABLES(X) VYK_GAME_DATA_MAP_TABLES(X)

// The tables of heroes, units, items, stores and missions (data/core).
class BattleGameData;
class BundleGameData;
class CostsGenericGameData;
class DifficultyGameData;
class GachaGameData;
class GearGameData;
class GiftBarGameData;
class ItemGameData;
class LeaderboardGameData;
class ManufacturingGameData;
class MarchlessPvEGameData;
class MercenariesGameData;
class PrivilegeGameData;
class SkillGameData;
class StoreGameData;
class StoreGenericGameData;
class UnitGameData;

class IGameData {
 public:
  using AllFilesLoadedCallback = library::Delegate<void()>;

  virtual ~IGameData() = default;

  // The routine of the main load (job GAME_DATA_LOADED).
  virtual engine::Routine Load() = 0;

#define VYK_GAME_DATA_TABLE_PROPERTY(Property, Type, File) virtual std::shared_ptr<const Type> Property() const = 0;
  VYK_GAME_DATA_TABLES(VYK_GAME_DATA_TABLE_PROPERTY)
#undef VYK_GAME_DATA_TABLE_PROPERTY

  virtual bool AreMainDataLoaded() const = 0;
  virtual bool AreMapDataLoaded() const = 0;

  // Raised on the main thread at the end of every main load that loaded every file.
  virtual void SubscribeAllFilesLoaded(const AllFilesLoadedCallback& pCallback) = 0;
  virtual void UnsubscribeAllFilesLoaded(const AllFilesLoadedCallback& pCallback) = 0;

  // One obtainable per probability row, its amount scaled to the level by the global types.
  virtual std::vector<data::Obtainable> ConvertToObtainables(const std::vector<data::ProbabilityData>& pTreeData,
                                                             int32_t pLevel) const = 0;
  virtual std::vector<data::Obtainable> ConvertToObtainables(
      const std::vector<data::ProbabilityChanceData>& pTreeData, int32_t pLevel) const = 0;
  // The obtainable of a global type name and a sub-type name ("Resource", "Gold", 5).
  virtual data::Obtainable GenerateObtainable(std::string_view pType, std::string_view pSubType,
                                              int64_t pAmount) const = 0;

  // The go-to look-ups: the condition set, the technology (by name, or by id written as a
  // number) and the objective set of a reference.
  virtual std::shared_ptr<const data::ConditionData> GetConditionData(const std::string& pReference) const = 0;
  virtual std::shared_ptr<const data::TechData> GetTech(const std::string& pReference) const = 0;
  virtual std::shared_ptr<const data::ObjectiveData> GetObjectives(const std::string& pName) const = 0;
};

}  // namespace vyk::quillon

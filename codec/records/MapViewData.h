#pragma once
// MapViewData and its entity records: the binary map view document (binary
// message type 1), what the game server knows about one area of the world map.
//
// Plain records, filled by the document codec (codec/DocumentCodec.h) on the
// connection's receiving thread and read afterwards on the main thread only.
// A new record holds the constructor values below: numbers 0, texts and nested
// records absent (std::nullopt), lists empty. Each record keeps the fields it
// does not know in `Extensions` and writes them back after its own.
//
// Which list an entity arrives in gives its map entity type: BaseBuildings
// PlayerBase 0, MarchingArmies MarchingArmy 1, StationaryArmies StationaryArmy 2,
// ResourceBuildings Resource 3, NeutralArmyCamps NeutralArmyCamp 4,
// RelicCities RelicCity 7. RemainingTime and TotalTime are durations in
// milliseconds; ProtectedTimestamp is server-clock Unix milliseconds.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "codec/records/ExtensionStore.h"

namespace vyk::quillon::network::servermessages::protobuf {

// How the map applies a view (the values `MapViewData::UpdateType` carries).
enum class MapViewUpdateType : int32_t {
  FullView = 0,
  AddEntity = 1,
  DeleteEntity = 2,
  UpdateEntity = 3,
  ClearEntities = 100,
};

// Identity and cell of one map entity; the first member of every entity record.
struct GeneralEntityData {
  int64_t EntityId = 0;
  int32_t CellX = 0;  // for a marching army: the cell it set out from
  int32_t CellY = 0;
  ExtensionStore Extensions;
  bool operator==(const GeneralEntityData&) const = default;
};

// How an entity's alliance is shown.
struct AllianceDisplayData {
  int64_t Id = 0;
  std::optional<std::string> Name;
  std::optional<std::string> Tag;
  int32_t BannerId = 0;
  int32_t ColorId = 0;
  ExtensionStore Extensions;
  bool operator==(const AllianceDisplayData&) const = default;
};

// A player's base.
struct MapBaseEntityData {
  std::optional<GeneralEntityData> Basic;
  int64_t PlayerId = 0;
  std::optional<std::string> PlayerName;
  int32_t BaseLevel = 0;
  std::optional<AllianceDisplayData> Alliance;  // absent when the owner has none
  ExtensionStore Extensions;
  bool operator==(const MapBaseEntityData&) const = default;
};

// An army on its way from one cell to another.
struct MarchingArmyEntityData {
  std::optional<GeneralEntityData> Basic;
  int64_t ArmyId = 0;
  int64_t RallyId = 0;  // optional: 0 when none, and then not written
  int32_t Intent = 0;   // a MarchIntent value
  int64_t PlayerId = 0;
  std::optional<std::string> PlayerName;
  std::optional<AllianceDisplayData> Alliance;
  int32_t DestinationX = 0;
  int32_t DestinationY = 0;
  int64_t RemainingTime = 0;
  float FractionTowardsDestination = 0.0F;
  ExtensionStore Extensions;
  bool operator==(const MarchingArmyEntityData&) const = default;
};

// A resource field, possibly being gathered. Members from PlayerId on are
// optional; PlayerName starts as the empty text, not absent.
struct ResourceEntityData {
  std::optional<GeneralEntityData> Basic;
  int32_t ResourceType = 0;
  int32_t ResourceLevel = 0;
  int32_t ResourceQuantityAtLootStart = 0;
  int64_t PlayerId = 0;
  std::optional<std::string> PlayerName = std::string();
  int64_t ArmyId = 0;
  int64_t RemainingTime = 0;
  int64_t TotalTime = 0;
  int64_t LootingArmyCapacity = 0;
  std::optional<AllianceDisplayData> Alliance;
  ExtensionStore Extensions;
  bool operator==(const ResourceEntityData&) const = default;
};

// An army standing on a cell.
struct StationaryArmyEntityData {
  std::optional<GeneralEntityData> Basic;
  int64_t PlayerId = 0;
  int64_t ArmyId = 0;
  std::optional<std::string> PlayerName;
  std::optional<AllianceDisplayData> Alliance;
  ExtensionStore Extensions;
  bool operator==(const StationaryArmyEntityData&) const = default;
};

// A camp of neutral raiders.
struct RaiderCampEntityData {
  std::optional<GeneralEntityData> Basic;
  int64_t ArmyId = 0;
  int32_t ArmyTypeId = 0;
  int32_t Level = 0;
  int64_t Health = 0;
  int32_t Tribe = 0;  // optional: 0 when none, and then not written
  ExtensionStore Extensions;
  bool operator==(const RaiderCampEntityData&) const = default;
};

// A relic city as the map shows it.
struct RelicCityEntityData {
  std::optional<GeneralEntityData> Basic;
  int32_t ReferenceId = 0;
  int32_t AllianceId = 0;  // 32 bits here, unlike AllianceDisplayData::Id
  int64_t ProtectedTimestamp = 0;
  ExtensionStore Extensions;
  bool operator==(const RelicCityEntityData&) const = default;
};

// The root of the map view.
struct MapViewData {
  int32_t UpdateType = 0;  // a MapViewUpdateType value
  std::vector<MapBaseEntityData> BaseBuildings;
  std::vector<ResourceEntityData> ResourceBuildings;
  std::vector<MarchingArmyEntityData> MarchingArmies;
  std::vector<StationaryArmyEntityData> StationaryArmies;
  std::vector<RaiderCampEntityData> NeutralArmyCamps;
  int32_t KingdomId = 0;
  std::vector<RelicCityEntityData> RelicCities;
  ExtensionStore Extensions;
  bool operator==(const MapViewData&) const = default;
};

}  // namespace vyk::quillon::network::servermessages::protobuf

#pragma once
// The entity data wrappers: one per record kind of the map view document and of the game data
// (static terrain, relic city slots), each knowing its entity's id from the record alone.
//
// Guarantees:
//   - Server wrappers build a new entity on every GetEntity; the relic city wrapper builds its
//     entity once and answers that same object every time.
//   - The entity's realm is the wrapper's kingdom id. A base below level 2 is level 1.
//   - Static terrain ids: the first overlapped cell (x, y) gives x + y x 65536 in wrapping 32-bit
//     arithmetic, widened with its sign ((0, 32768) gives -2^31).
//   - MapAllianceDisplayData is a view of the document's alliance record (it keeps the document
//     alive); a record without an alliance part gives an entity without alliance display.
//   - BuildMapViewWrappers wraps one map view document in the map's order (bases, marches,
//     resource fields, camps, stationary armies, relic cities with map data at their cell). A
//     record without its Basic part is dropped and logged; so is a relic city the relic city table
//     has no map data for.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>

#include "codec/records/MapViewData.h"
#include "core/IDataCenter.h"
#include "records/RelicCityMapDataStorage.h"
#include "records/StaticTerrainData.h"
#include "map/model/IEntityDataWrapper.h"
#include "map/model/IMapManager.h"
#include "map/model/IMarchAllegiance.h"
#include "map/model/MapRelicCity.h"

namespace vyk::quillon {
class IMapAssetManager;
class RelicCityGameData;
}  // namespace vyk::quillon

namespace vyk::quillon::map {

namespace records = network::servermessages::protobuf;

class MapAllianceDisplayData final : public IAllianceDisplayData {
 public:
  explicit MapAllianceDisplayData(std::shared_ptr<const records::AllianceDisplayData> pRecord)
      : record(std::move(pRecord)) {}
  int64_t Id() const override { return record->Id; }
  std::optional<std::string> Name() const override { return record->Name; }
  std::optional<std::string> Tag() const override { return record->Tag; }
  int32_t BannerId() const override { return record->BannerId; }
  int32_t ColorId() const override { return record->ColorId; }

 private:
  std::shared_ptr<const records::AllianceDisplayData> record;
};

class GenericDataWrapper : public IEntityDataWrapper {
 public:
  GenericDataWrapper(MapEntityId pEntityId, int32_t pKingdomId) : entityId(pEntityId), kingdomId(pKingdomId) {}
  MapEntityId EntityId() const override { return entityId; }
  int32_t KingdomId() const { return kingdomId; }

 private:
  MapEntityId entityId;
  int32_t kingdomId;
};

// The record's cell and id; records handed to a wrapper always have their Basic part.
library::Point2D CellOf(const records::GeneralEntityData& pBasic);

class PlayerBaseServerDataWrapper final : public GenericDataWrapper {
 public:
  PlayerBaseServerDataWrapper(std::shared_ptr<const records::MapBaseEntityData> pRecord, int32_t pKingdomId,
                              std::shared_ptr<IMapAssetManager> pAssetManager);
  std::shared_ptr<GenericMapEntity> GetEntity() override;

 private:
  std::shared_ptr<const records::MapBaseEntityData> record;
  std::shared_ptr<IMapAssetManager> assetManager;
};

class ArmyMarchingServerDataWrapper final : public GenericDataWrapper {
 public:
  ArmyMarchingServerDataWrapper(std::shared_ptr<const records::MarchingArmyEntityData> pRecord, int32_t pKingdomId,
                                std::shared_ptr<library::IDataCenter> pDataCenter,
                                std::shared_ptr<IMapManager> pMapManager, std::shared_ptr<IMarchAllegiance> pAllegiance);
  std::shared_ptr<GenericMapEntity> GetEntity() override;

 private:
  std::shared_ptr<const records::MarchingArmyEntityData> record;
  std::shared_ptr<library::IDataCenter> dataCenter;
  std::shared_ptr<IMapManager> mapManager;
  std::shared_ptr<IMarchAllegiance> allegiance;
};

class ArmyStationaryServerDataWrapper final : public GenericDataWrapper {
 public:
  ArmyStationaryServerDataWrapper(std::shared_ptr<const records::StationaryArmyEntityData> pRecord, int32_t pKingdomId);
  std::shared_ptr<GenericMapEntity> GetEntity() override;

 private:
  std::shared_ptr<const records::StationaryArmyEntityData> record;
};

class MapResourceServerDataWrapper final : public GenericDataWrapper {
 public:
  MapResourceServerDataWrapper(std::shared_ptr<const records::ResourceEntityData> pRecord, int32_t pKingdomId);
  std::shared_ptr<GenericMapEntity> GetEntity() override;

 private:
  std::shared_ptr<const records::ResourceEntityData> record;
};

class MapNeutralArmyCampServerDataWrapper final : public GenericDataWrapper {
 public:
  MapNeutralArmyCampServerDataWrapper(std::shared_ptr<const records::RaiderCampEntityData> pRecord, int32_t pKingdomId);
  std::shared_ptr<GenericMapEntity> GetEntity() override;

 private:
  std::shared_ptr<const records::RaiderCampEntityData> record;
};

class MapRelicCityDataWrapper final : public GenericDataWrapper {
 public:
  // The record may be absent (a slot the client places); the map data row is required.
  MapRelicCityDataWrapper(std::shared_ptr<const records::RelicCityEntityData> pRecord,
                          const data::RelicCityMapData& pMapData, int32_t pKingdomId,
                          std::shared_ptr<const RelicCityServices> pServices = nullptr);
  std::shared_ptr<GenericMapEntity> GetEntity() override { return entity; }

 private:
  std::shared_ptr<MapRelicCity> entity;
};

class MapStaticTerrainDataWrapper final : public GenericDataWrapper {
 public:
  MapStaticTerrainDataWrapper(const data::StaticTerrainData& pData, int32_t pKingdomId);
  std::shared_ptr<GenericMapEntity> GetEntity() override;
  static int64_t IdOf(const data::StaticTerrainData& pData);

 private:
  data::StaticTerrainData row;
};

// The services the map view's wrappers hand to their entities.
struct MapViewWrapperServices {
  std::shared_ptr<IMapAssetManager> assetManager;
  std::shared_ptr<library::IDataCenter> dataCenter;
  std::shared_ptr<IMapManager> mapManager;
  std::shared_ptr<IMarchAllegiance> allegiance;
  const RelicCityGameData* relicCities = nullptr;
  std::shared_ptr<const RelicCityServices> relicCityServices;
};

EntityWrapperList BuildMapViewWrappers(const std::shared_ptr<const records::MapViewData>& pView,
                                       const MapViewWrapperServices& pServices);

}  // namespace vyk::quillon::map

/*
 * Turns a map view document into a list of wrappers, and a wrapper into a map entity on request.
 * BuildMapViewWrappers walks the document's lists, leaves out records it cannot wrap and hands the
 * rest on as pointers that share ownership of the whole document. A wrapper's id is set in its
 * constructor, before GetEntity is called. Most GetEntity methods build from the stored record
 * then, while the relic city wrapper builds its entity in the constructor. The server GetEntity
 * methods that read a record dereference its Basic part unchecked, so the filtering must come
 * first.
 */
#include "map/model/EntityDataWrappers.h"

#include <fmt/format.h>

#include "data/core/RelicCityGameData.h"
#include "data/text/TimeUtil.h"
#include "log/Debug.h"
#include "map/model/MapArmyMarching.h"
#include "map/model/MapArmyStationary.h"
#include "map/model/MapBase.h"
#include "map/model/MapNeutralArmyCamp.h"
#include "map/model/MapResource.h"
#include "map/model/MapStaticTerrain.h"

namespace vyk::quillon::map {

namespace {

constexpr const char* LOG_FILTER = "Map";

// The aliasing shared_ptr constructor points at the Alliance inside the optional while sharing
// pRecord's ownership. No alliance data is copied, and the display object stays valid after the
// wrapper is gone. pRecord itself must not be null.
template <class Record>
AllianceDisplayPtr AllianceOf(const std::shared_ptr<const Record>& pRecord) {
  if (!pRecord->Alliance) return nullptr;
  return std::make_shared<MapAllianceDisplayData>(
      std::shared_ptr<const records::AllianceDisplayData>(pRecord, &*pRecord->Alliance));
}

// Record times are whole milliseconds and entities take float seconds; marches and resource fields
// both convert here so that their units agree.
float Seconds(int64_t pMilliseconds) { return TimeUtil::FromMillisecondsToSeconds(pMilliseconds); }

// A record without a Basic part gets id 0, which lets a wrapper be constructed from it, but
// GetEntity still needs the Basic part for the cell.
int64_t BasicId(const std::optional<records::GeneralEntityData>& pBasic) { return pBasic ? pBasic->EntityId : 0; }

}  // namespace

library::Point2D CellOf(const records::GeneralEntityData& pBasic) { return {pBasic.CellX, pBasic.CellY}; }

// The base class is initialised before the members, so BasicId reads pRecord while it still holds
// the record, and the move into the member comes afterwards. The march, stationary army, resource
// and camp constructors depend on the same order. pRecord must not be null.
PlayerBaseServerDataWrapper::PlayerBaseServerDataWrapper(std::shared_ptr<const records::MapBaseEntityData> pRecord,
                                                         int32_t pKingdomId,
                                                         std::shared_ptr<IMapAssetManager> pAssetManager)
    : GenericDataWrapper(MapEntityId(BasicId(pRecord->Basic), MapEntityType::PlayerBase), pKingdomId),
      record(std::move(pRecord)),
      assetManager(std::move(pAssetManager)) {}

std::shared_ptr<GenericMapEntity> PlayerBaseServerDataWrapper::GetEntity() {
  const int32_t level = record->BaseLevel < 2 ? 1 : record->BaseLevel;
  return std::make_shared<MapBase>(EntityId().Id, KingdomId(), record->PlayerId, record->PlayerName.value_or(""),
                                   level, AllianceOf(record), CellOf(*record->Basic), assetManager);
}

ArmyMarchingServerDataWrapper::ArmyMarchingServerDataWrapper(
    std::shared_ptr<const records::MarchingArmyEntityData> pRecord, int32_t pKingdomId,
    std::shared_ptr<library::IDataCenter> pDataCenter, std::shared_ptr<IMapManager> pMapManager,
    std::shared_ptr<IMarchAllegiance> pAllegiance)
    : GenericDataWrapper(MapEntityId(BasicId(pRecord->Basic), MapEntityType::MarchingArmy), pKingdomId),
      record(std::move(pRecord)),
      dataCenter(std::move(pDataCenter)),
      mapManager(std::move(pMapManager)),
      allegiance(std::move(pAllegiance)) {}

// The services and the record's strings are copied, not moved, because GetEntity may be called
// again and must find them intact.
std::shared_ptr<GenericMapEntity> ArmyMarchingServerDataWrapper::GetEntity() {
  return std::make_shared<MapArmyMarching>(
      EntityId().Id, KingdomId(), record->ArmyId, record->RallyId, static_cast<MarchIntent>(record->Intent),
      record->PlayerId, record->PlayerName.value_or(""), AllianceOf(record), CellOf(*record->Basic),
      library::Point2D(record->DestinationX, record->DestinationY), record->FractionTowardsDestination,
      Seconds(record->RemainingTime), dataCenter, mapManager, allegiance);
}

ArmyStationaryServerDataWrapper::ArmyStationaryServerDataWrapper(
    std::shared_ptr<const records::StationaryArmyEntityData> pRecord, int32_t pKingdomId)
    : GenericDataWrapper(MapEntityId(BasicId(pRecord->Basic), MapEntityType::StationaryArmy), pKingdomId),
      record(std::move(pRecord)) {}

std::shared_ptr<GenericMapEntity> ArmyStationaryServerDataWrapper::GetEntity() {
  return std::make_shared<MapArmyStationary>(EntityId().Id, KingdomId(), record->ArmyId, record->PlayerId,
                                             record->PlayerName.value_or(""), AllianceOf(record),
                                             CellOf(*record->Basic));
}

MapResourceServerDataWrapper::MapResourceServerDataWrapper(std::shared_ptr<const records::ResourceEntityData> pRecord,
                                                           int32_t pKingdomId)
    : GenericDataWrapper(MapEntityId(BasicId(pRecord->Basic), MapEntityType::Resource), pKingdomId),
      record(std::move(pRecord)) {}

// A missing player name becomes an empty string, as for bases and armies, whereas a missing
// alliance stays null.
std::shared_ptr<GenericMapEntity> MapResourceServerDataWrapper::GetEntity() {
  return std::make_shared<MapResource>(EntityId().Id, KingdomId(), record->ResourceType, CellOf(*record->Basic),
                                       static_cast<int64_t>(record->ResourceQuantityAtLootStart), record->ResourceLevel,
                                       record->ArmyId, record->PlayerId, record->PlayerName.value_or(""),
                                       AllianceOf(record), record->LootingArmyCapacity, Seconds(record->RemainingTime),
                                       Seconds(record->TotalTime));
}

MapNeutralArmyCampServerDataWrapper::MapNeutralArmyCampServerDataWrapper(
    std::shared_ptr<const records::RaiderCampEntityData> pRecord, int32_t pKingdomId)
    : GenericDataWrapper(MapEntityId(BasicId(pRecord->Basic), MapEntityType::NeutralArmyCamp), pKingdomId),
      record(std::move(pRecord)) {}

std::shared_ptr<GenericMapEntity> MapNeutralArmyCampServerDataWrapper::GetEntity() {
  return std::make_shared<MapNeutralArmyCamp>(EntityId().Id, KingdomId(), record->Level,
                                              static_cast<float>(record->Health), record->ArmyId, record->ArmyTypeId,
                                              CellOf(*record->Basic));
}

// The id comes from the record when it has a Basic part, otherwise from the map data row's
// RelicCityId. The cell is taken from the row in both cases, so a city without a record still has
// its place.
MapRelicCityDataWrapper::MapRelicCityDataWrapper(std::shared_ptr<const records::RelicCityEntityData> pRecord,
                                                 const data::RelicCityMapData& pMapData, int32_t pKingdomId,
                                                 std::shared_ptr<const RelicCityServices> pServices)
    : GenericDataWrapper(MapEntityId(pRecord && pRecord->Basic ? pRecord->Basic->EntityId
                                                               : static_cast<int64_t>(pMapData.RelicCityId),
                                     MapEntityType::RelicCity),
                         pKingdomId) {
  std::shared_ptr<const IMapRelicCityServerData> serverData;
  // Without a record serverData stays null, and that null is passed on to the entity.
  if (pRecord) serverData = std::make_shared<RelicCityServerData>(pRecord->ProtectedTimestamp, pRecord->AllianceId);
  // Built here because GetEntity hands out this one object. EntityId() and KingdomId() can already
  // be used, since the base is complete when the body runs.
  entity = std::make_shared<MapRelicCity>(EntityId().Id, KingdomId(), pMapData,
                                          library::Point2D(pMapData.Location.x, pMapData.Location.y),
                                          std::move(serverData), std::move(pServices));
}

// The row is copied into the wrapper, so pData need not outlive the constructor. IdOf is static
// because it runs before the row member exists.
MapStaticTerrainDataWrapper::MapStaticTerrainDataWrapper(const data::StaticTerrainData& pData, int32_t pKingdomId)
    : GenericDataWrapper(MapEntityId(IdOf(pData), MapEntityType::StaticTerrain), pKingdomId), row(pData) {}

int64_t MapStaticTerrainDataWrapper::IdOf(const data::StaticTerrainData& pData) {
  const library::Point2D first = MapStaticTerrain::FirstCell(pData);
  // Unsigned arithmetic makes the wrapping well defined, where signed overflow would not be. Cell
  // (3, 2) gives 3 + 131072 = 131075; for (-1, 1) the -1 becomes 4294967295, and adding 65536
  // wraps to 65535. Ids are distinct for cells whose x and y both lie in 0 to 65535.
  const uint32_t wrapped = static_cast<uint32_t>(first.x) + static_cast<uint32_t>(first.y) * 65536U;
  // The step through int32_t carries the sign: widening the unsigned value directly would turn (0,
  // 32768) into 2147483648 instead of a negative id.
  return static_cast<int64_t>(static_cast<int32_t>(wrapped));
}

std::shared_ptr<GenericMapEntity> MapStaticTerrainDataWrapper::GetEntity() {
  return std::make_shared<MapStaticTerrain>(EntityId().Id, KingdomId(), row);
}

// A null view gives an empty list. The wrappers share ownership of the view, so the caller may let
// go of it while they or their entities' alliance displays are still in use.
EntityWrapperList BuildMapViewWrappers(const std::shared_ptr<const records::MapViewData>& pView,
                                       const MapViewWrapperServices& pServices) {
  EntityWrapperList wrappers;
  if (!pView) return wrappers;
  const records::MapViewData& view = *pView;
  const int32_t kingdom = view.KingdomId;
  // This sum is an upper bound, since dropped records add nothing, so the vector does not
  // reallocate while it is filled.
  wrappers.reserve(view.BaseBuildings.size() + view.MarchingArmies.size() + view.ResourceBuildings.size() +
                   view.NeutralArmyCamps.size() + view.StationaryArmies.size() + view.RelicCities.size());
  int32_t dropped = 0;
  // Each record is kept alive with the document it came in.
  const auto each = [&](const auto& pList, auto&& pWrap) {
    for (const auto& entry : pList) {
      // This check is what lets the callbacks below, and GetEntity later, dereference Basic.
      if (!entry.Basic) {
        ++dropped;
        continue;
      }
      using Record = std::remove_cvref_t<decltype(entry)>;
      // Shares pView's ownership but points at the entry inside its list. The entry must therefore
      // be taken by reference in the loop; the address of a copy would dangle after the iteration.
      pWrap(std::shared_ptr<const Record>(pView, &entry));
    }
  };
  each(view.BaseBuildings, [&](auto pRecord) {
    wrappers.push_back(std::make_unique<PlayerBaseServerDataWrapper>(pRecord, kingdom, pServices.assetManager));
  });
  each(view.MarchingArmies, [&](auto pRecord) {
    wrappers.push_back(std::make_unique<ArmyMarchingServerDataWrapper>(pRecord, kingdom, pServices.dataCenter,
                                                                       pServices.mapManager, pServices.allegiance));
  });
  each(view.ResourceBuildings,
       [&](auto pRecord) { wrappers.push_back(std::make_unique<MapResourceServerDataWrapper>(pRecord, kingdom)); });
  each(view.NeutralArmyCamps, [&](auto pRecord) {
    wrappers.push_back(std::make_unique<MapNeutralArmyCampServerDataWrapper>(pRecord, kingdom));
  });
  each(view.StationaryArmies,
       [&](auto pRecord) { wrappers.push_back(std::make_unique<ArmyStationaryServerDataWrapper>(pRecord, kingdom)); });
  int32_t unknownCities = 0;
  each(view.RelicCities, [&](auto pRecord) {
    // Without a relic city table every city that has a Basic part ends up counted as unknown.
    const data::RelicCityMapData* mapData =
        pServices.relicCities ? pServices.relicCities->GetCityMapData(CellOf(*pRecord->Basic)) : nullptr;
    if (mapData == nullptr) {
      ++unknownCities;
      // Leaves the lambda for this record only; the remaining cities are still wrapped.
      return;
    }
    wrappers.push_back(
        std::make_unique<MapRelicCityDataWrapper>(pRecord, *mapData, kingdom, pServices.relicCityServices));
  });
  // Losses are counted and reported once per view, so ten bad records give one warning, not ten.
  if (dropped > 0) Debug::LogWarning(LOG_FILTER, fmt::format("Map view: {} records without Basic dropped.", dropped));
  if (unknownCities > 0) {
    Debug::LogWarning(LOG_FILTER, fmt::format("Map view: {} relic cities at cells without map data dropped.", unknownCities));
  }
  return wrappers;
}

}  // namespace vyk::quillon::map

/*
 * Keeps a relic city's map row, server data and covered cells, and pushes its protection time and
 * activity to the scene handler. SetSceneObject looks the handler up and caches it, UpdateEntity
 * merges a newer record, and both end in RefreshSceneHandler. FillOverlapped has to run after
 * every change of mapData, because Contains answers from the set it builds.
 */
#include "map/model/MapRelicCity.h"

#include "map/scene/RelicCitySceneHandler.h"

namespace vyk::quillon::map {

MapRelicCity::MapRelicCity(int64_t pUniqueId, int32_t pRealm, std::optional<data::RelicCityMapData> pMapData,
                           library::Point2D pLocation, std::shared_ptr<const IMapRelicCityServerData> pServerData,
                           std::shared_ptr<const RelicCityServices> pServices)
    : GenericMapEntity(MapEntityId(pUniqueId, MapEntityType::RelicCity), pLocation, pRealm),
      mapData(std::move(pMapData)),
      serverData(std::move(pServerData)),
      services(std::move(pServices)) {
  FillOverlapped();
}

void MapRelicCity::FillOverlapped() {
  overlapped.clear();
  if (!mapData || !mapData->OverlappedTiles) return;
  for (const auto& cell : *mapData->OverlappedTiles) overlapped.insert(library::Point2D(cell.x, cell.y));
}

float MapRelicCity::ProtectionSecondsLeft() const {
  if (!serverData || serverData->ProtectedTimestamp() <= 0) return -1.0F;
  const int64_t now = services && services->serverTime ? services->serverTime->GetCurrentServerEpochTime() : 0;
  // Subtracting as 64-bit integers before the cast keeps the precision a float would lose on large
  // timestamps: 90000 against a clock of 30000 gives 60 seconds.
  return static_cast<float>(serverData->ProtectedTimestamp() - now) / 1000.0F;
}

void MapRelicCity::SetSceneObject(engine::GameObject* pSceneObject, const IMapGridMapper*) {
  // Not moved: the loader placed it at the city's location.
  if (!AcceptSceneObject(pSceneObject)) return;
  engine::GameObject* object = SceneObject();
  sceneHandler = object ? object->GetComponent<RelicCitySceneHandler>() : nullptr;
  RefreshSceneHandler();
}

void MapRelicCity::RefreshSceneHandler() {
  // ClearSceneObject leaves sceneHandler set, so the scene object is checked as well before the
  // cached pointer is used.
  if (sceneHandler == nullptr || SceneObject() == nullptr) return;
  sceneHandler->SetProtectionTime(ProtectionSecondsLeft());
  const bool active = services && services->activity && mapData && services->activity->IsCityActive(mapData->RelicCityGdId);
  sceneHandler->SetRelicCityActive(active);
}

void MapRelicCity::UpdateEntity(const IMapEntity& pUpdated, const IMapGridMapper* pGridMapper) {
  GenericMapEntity::UpdateEntity(pUpdated, pGridMapper);
  // An entity of another class gets just the base update and the refresh.
  if (const auto* fresh = dynamic_cast<const MapRelicCity*>(&pUpdated)) {
    if (!mapData && fresh->mapData) {
      mapData = fresh->mapData;
      FillOverlapped();
    }
    if (fresh->serverData) serverData = fresh->serverData;
    if (!services) services = fresh->services;
  }
  RefreshSceneHandler();
}

}  // namespace vyk::quillon::map

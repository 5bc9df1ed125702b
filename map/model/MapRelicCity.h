#pragma once
// MapRelicCity and RelicCityServerData: a relic city on the map, with its game-data map row and,
// once the server reported it, its protection time and owning alliance.
//
// Guarantees:
//   - Contains answers from the city's overlapped cells, not from its (1, 1) footprint.
//   - A newer record takes the map row only when the city has none, and the server data only when
//     the newer record has some (an update without server data keeps the old).
//   - Its scene handler is refreshed on placement and after every update: the protection time
//     left in seconds ((protected until - server clock) / 1000, or -1 without a protection time)
//     and whether the city's calendar is active now (false without the services that tell).
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <unordered_set>

#include "records/RelicCityMapDataStorage.h"
#include "map/model/GenericMapEntity.h"
#include "net/startup/IServerTimeManager.h"

namespace vyk::quillon::map {

class RelicCitySceneHandler;

// Whether a relic city (by its game-data id) is in an active calendar window now.
class IRelicCityActivity {
 public:
  virtual ~IRelicCityActivity() = default;
  virtual bool IsCityActive(int32_t pRelicCityGdId) const = 0;
};

// What a relic city's scene handler reads besides the city: both may be absent.
struct RelicCityServices {
  std::shared_ptr<servertime::IServerTimeManager> serverTime;
  std::shared_ptr<IRelicCityActivity> activity;
};

class RelicCityServerData final : public IMapRelicCityServerData {
 public:
  RelicCityServerData(int64_t pProtectedTimestamp, int32_t pAllianceId)
      : protectedTimestamp(pProtectedTimestamp), allianceId(pAllianceId) {}
  int64_t ProtectedTimestamp() const override { return protectedTimestamp; }
  int32_t AllianceId() const override { return allianceId; }

 private:
  int64_t protectedTimestamp;
  int32_t allianceId;
};

class MapRelicCity final : public GenericMapEntity, public IMapRelicCityEntity {
 public:
  MapRelicCity(int64_t pUniqueId, int32_t pRealm, std::optional<data::RelicCityMapData> pMapData,
               library::Point2D pLocation, std::shared_ptr<const IMapRelicCityServerData> pServerData,
               std::shared_ptr<const RelicCityServices> pServices = nullptr);

  int32_t RelicCityMapId() const override { return mapData ? mapData->RelicCityId : -1; }
  int32_t RelicCityReference() const override { return mapData ? mapData->RelicCityGdId : -1; }
  bool HasServerData() const override { return serverData != nullptr; }
  std::shared_ptr<const IMapRelicCityServerData> ServerData() const override { return serverData; }
  const std::optional<data::RelicCityMapData>& RelicCityMapData() const { return mapData; }

  bool Contains(library::Point2D pCell) const override { return overlapped.count(pCell) != 0; }
  void GetClearedCells(std::vector<library::Point2D>& pOutput) const override {
    if (!mapData || !mapData->OverlappedTiles) return;
    for (const auto& cell : *mapData->OverlappedTiles) pOutput.push_back({cell.x, cell.y});
  }
  void SetSceneObject(engine::GameObject* pSceneObject, const IMapGridMapper* pGridMapper) override;
  void UpdateEntity(const IMapEntity& pUpdated, const IMapGridMapper* pGridMapper) override;
  // Forgets the scene object without giving it back.
  void ClearSceneObject() { ForgetSceneObject(); }
  // The protection time left in seconds, -1 without one.
  float ProtectionSecondsLeft() const;

 private:
  void RefreshSceneHandler();
  void FillOverlapped();

  std::optional<data::RelicCityMapData> mapData;
  std::shared_ptr<const IMapRelicCityServerData> serverData;
  std::unordered_set<library::Point2D> overlapped;
  std::shared_ptr<const RelicCityServices> services;
  RelicCitySceneHandler* sceneHandler = nullptr;
};

}  // namespace vyk::quillon::map

/*
 * Joins two views of each relic city: the entity the server reports and the slot the client places
 * with a scene object. Both are matched through the relic city table's RelicCityId, whichever side
 * arrives first, and the city held under that id receives later server updates. Placing a slot
 * also starts an object load, whose callback attaches the object only if the slot is still placed
 * and no Clear has happened since. The generation counter and placedSlots carry that check, so
 * code that drops slots must keep them up to date.
 */
#include "map/model/RelicCityDataController.h"

#include <fmt/format.h>

#include <cmath>

#include "app/services/IGameData.h"
#include "assets/loaders/MapAssetManager.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/RelicCityGameData.h"
#include "log/Debug.h"
#include "map/scenery/StaticTerrainAreaShapes.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon::map {

namespace {
constexpr const char* LOG_FILTER = "Map";
using EntityHandler = decltype(MapSectionDataController::EntitiesAdded)::SimpleDelegate;
using UpdatedHandler = decltype(MapSectionDataController::EntitiesUpdated)::SimpleDelegate;
}  // namespace

// ---- RelicCityMapInfo ---------------------------------------------------------------------

void RelicCityMapInfo::Populate(const data::RelicCityMapData& pRow, const data::DisplayPackageData* pPackage) {
  mapData = pRow;
  RelicCityId = pRow.RelicCityId;
  if (pPackage != nullptr) {
    if (auto reference = (*pPackage)["Reference"]) RelicCityGdId = *reference;
  }
  if (auto* overlapped = gameObject()->GetComponent<StaticTerrainOverlappedTiles>()) {
    auto cells = std::make_shared<std::vector<library::Point2D>>();
    if (pRow.OverlappedTiles) {
      for (const auto& cell : *pRow.OverlappedTiles) cells->push_back({cell.x, cell.y});
    }
    // A row without overlapped cells still installs an empty list, so a reused object does not
    // keep the cells of the city it showed before.
    overlapped->overlappedTiles = std::move(cells);
  }
}

library::Point2D RelicCityMapInfo::Position() const {
  const engine::Vector3 at = gameObject()->transform()->position();
  // The ground plane is x and z, so the cell's y comes from the world's z. Fractions are cut
  // toward zero: (12.9, 0, 7.2) gives cell (12, 7).
  return {static_cast<int32_t>(std::trunc(at.x)), static_cast<int32_t>(std::trunc(at.z))};
}

// ---- RelicCityDataController --------------------------------------------------------------

RelicCityDataController::RelicCityDataController(std::shared_ptr<IMapAssetManager> pAssetManager,
                                                 std::shared_ptr<IGameData> pGameData,
                                                 MapSectionDataController& pServerAuthorativeSectionDataController,
                                                 MapSectionDataController& pClientAuthorativeSectionDataController)
    : _assetManager(std::move(pAssetManager)),
      _gameData(std::move(pGameData)),
      _serverAuthorativeSectionDataController(pServerAuthorativeSectionDataController),
      _clientAuthorativeSectionDataController(pClientAuthorativeSectionDataController) {
  // The destructor uses both section controllers again to unsubscribe, so they must outlive this
  // object.
  _serverAuthorativeSectionDataController.EntitiesAdded.Subscribe(
      EntityHandler::From(this, &RelicCityDataController::OnServerEntitiesAdded));
  _serverAuthorativeSectionDataController.EntitiesUpdated.Subscribe(
      UpdatedHandler::From(this, &RelicCityDataController::OnServerEntitiesUpdated));
  _clientAuthorativeSectionDataController.EntitiesAdded.Subscribe(
      EntityHandler::From(this, &RelicCityDataController::OnClientEntitiesAdded));
  _clientAuthorativeSectionDataController.EntitiesRemoved.Subscribe(
      EntityHandler::From(this, &RelicCityDataController::OnClientEntitiesRemoved));
}

RelicCityDataController::~RelicCityDataController() {
  *generation = UINT64_MAX;
  _serverAuthorativeSectionDataController.EntitiesAdded.Unsubscribe(
      EntityHandler::From(this, &RelicCityDataController::OnServerEntitiesAdded));
  _serverAuthorativeSectionDataController.EntitiesUpdated.Unsubscribe(
      UpdatedHandler::From(this, &RelicCityDataController::OnServerEntitiesUpdated));
  _clientAuthorativeSectionDataController.EntitiesAdded.Unsubscribe(
      EntityHandler::From(this, &RelicCityDataController::OnClientEntitiesAdded));
  _clientAuthorativeSectionDataController.EntitiesRemoved.Unsubscribe(
      EntityHandler::From(this, &RelicCityDataController::OnClientEntitiesRemoved));
}

void RelicCityDataController::Clear() {
  // Loads already under way carry the old number. A load asked at generation 3 finds 4 when it
  // completes, and its object goes back to the asset manager instead of being attached.
  ++*generation;
  _cityIdToMapRelicCities.clear();
  _relicCityMapIdToObjects.clear();
  placedSlots.clear();
}

std::shared_ptr<MapRelicCity> RelicCityDataController::HeldCity(int32_t pRelicCityId) const {
  auto found = _cityIdToMapRelicCities.find(pRelicCityId);
  return found == _cityIdToMapRelicCities.end() ? nullptr : found->second;
}

// Null means either that no object was recorded for the city or that the recorded reference no
// longer leads to one.
RelicCityMapInfo* RelicCityDataController::RecordedInfo(int32_t pRelicCityId) const {
  auto found = _relicCityMapIdToObjects.find(pRelicCityId);
  return found == _relicCityMapIdToObjects.end() ? nullptr : found->second.Get();
}

const data::RelicCityMapData* RelicCityDataController::RowAt(library::Point2D pCell) const {
  const auto cities = _gameData ? _gameData->RelicCity() : nullptr;
  return cities ? cities->GetCityMapData(pCell) : nullptr;
}

const data::RelicCityMapData* RelicCityDataController::RowOf(int32_t pRelicCityId) const {
  const auto cities = _gameData ? _gameData->RelicCity() : nullptr;
  return cities ? cities->GetCityMapData(pRelicCityId) : nullptr;
}

void RelicCityDataController::OnServerEntitiesAdded(const MapSectionDataController::EntityList& pEntities,
                                                    MapViewUpdateType) {
  for (const auto& entity : pEntities) {
    auto city = std::dynamic_pointer_cast<MapRelicCity>(entity);
    if (!city) continue;
    // The server's entity is matched by its cell, not by its entity id; the row found there
    // supplies the RelicCityId that keys the held cities.
    const data::RelicCityMapData* row = RowAt(city->Location());
    if (row == nullptr) {
      Debug::LogWarning(LOG_FILTER, fmt::format("A relic city at ({}, {}) is not in the relic city table; skipped.",
                                                city->Location().x, city->Location().y));
      continue;
    }
    auto held = _cityIdToMapRelicCities.find(row->RelicCityId);
    if (held != _cityIdToMapRelicCities.end() && held->second) {
      // The held city may already be the client's placed slot, so it is updated in place.
      // Replacing it with the server's entity would leave the slot that owns the scene object
      // without further updates.
      held->second->UpdateEntity(*city, nullptr);
    } else {
      _cityIdToMapRelicCities[row->RelicCityId] = city;
    }
  }
}

// Updates never create a held city: one whose cell has no row, or whose city is not held yet, is
// passed over without a log entry.
void RelicCityDataController::OnServerEntitiesUpdated(const MapSectionDataController::UpdatedList& pEntities) {
  for (const auto& pair : pEntities) {
    if (!pair.Current || !pair.Updated) continue;
    if (pair.Current->Id().Type != MapEntityType::RelicCity || pair.Updated->Id().Type != MapEntityType::RelicCity) {
      continue;
    }
    const data::RelicCityMapData* row = RowAt(pair.Updated->Location());
    if (row == nullptr) continue;
    if (auto held = HeldCity(row->RelicCityId)) held->UpdateEntity(*pair.Updated, nullptr);
  }
}

void RelicCityDataController::OnClientEntitiesAdded(const MapSectionDataController::EntityList& pEntities,
                                                    MapViewUpdateType) {
  for (const auto& entity : pEntities) {
    auto city = std::dynamic_pointer_cast<MapRelicCity>(entity);
    if (!city) continue;
    const int32_t id = city->RelicCityMapId();
    if (auto held = HeldCity(id); held && held != city) {
      // The order matters: the held city is updated from the slot first, then the slot from the
      // held city, so the slot receives the held city as it stands after the first step. This is
      // how server data that came before the slot reaches it. The slot then becomes the held city.
      held->UpdateEntity(*city, nullptr);
      city->UpdateEntity(*held, nullptr);
    }
    _cityIdToMapRelicCities[id] = city;
    // Entered before the load is requested, because the callback treats a slot missing from this
    // set as gone.
    placedSlots.insert(city.get());
    const data::RelicCityMapData* row = RowOf(id);
    if (row == nullptr || !_assetManager) continue;
    // The callback gets its own copy of the row, so it does not depend on the table's row staying
    // where it is until the load completes.
    const data::RelicCityMapData rowCopy = *row;
    std::weak_ptr<uint64_t> life = generation;
    const uint64_t asked = *generation;
    std::weak_ptr<IMapAssetManager> pool = _assetManager;
    // The callback holds the city by shared pointer, which keeps its address from being reused
    // while the load runs; the raw pointer in placedSlots therefore still identifies the same
    // slot. The asset manager is held weakly, so a pending load does not extend its life.
    _assetManager->LoadRelicCity(rowCopy, [this, life, asked, pool, city, rowCopy](engine::GameObject* pObject) {
      const auto living = life.lock();
      // The order of these tests protects the raw this: when the controller is gone, life no
      // longer locks and the condition ends before placedSlots, a member, is touched.
      if (!living || *living != asked || !placedSlots.count(city.get())) {
        // The slot left (or the map was cleared) before its object came: the object goes back.
        if (auto manager = pool.lock(); manager && pObject != nullptr) manager->ReturnAsset(pObject);
        return;
      }
      AttachLoadedCity(city, rowCopy, pObject);
    });
  }
}

void RelicCityDataController::AttachLoadedCity(const std::shared_ptr<MapRelicCity>& pCity,
                                           const data::RelicCityMapData& pRow, engine::GameObject* pObject) {
  // A load that brought no object leaves the city placed and held, just without anything in the
  // scene.
  if (pObject == nullptr) return;
  // The object is attached before its info component is looked for, so one without that component
  // still belongs to the city but is not recorded by id.
  pCity->SetSceneObject(pObject, nullptr);
  auto* info = pObject->GetComponent<RelicCityMapInfo>();
  if (info == nullptr) return;
  const auto packages = _gameData ? _gameData->DisplayPackages() : nullptr;
  info->Populate(pRow, packages ? &packages->GetFromRelicCityId(pRow.RelicCityGdId) : nullptr);
  // This lookup has to follow Populate, which sets the info's RelicCityId from the row.
  auto older = _relicCityMapIdToObjects.find(info->RelicCityId);
  if (older != _relicCityMapIdToObjects.end()) {
    RelicCityMapInfo* previous = older->second.Get();
    // One object is recorded per city, so a different earlier one goes back to the asset manager.
    // The comparison with info keeps an object that was loaded again for the same city from being
    // returned while in use.
    if (previous != nullptr && previous != info && _assetManager) _assetManager->ReturnAsset(previous->gameObject());
  }
  _relicCityMapIdToObjects[info->RelicCityId] = info;
}

void RelicCityDataController::OnClientEntitiesRemoved(const MapSectionDataController::EntityList& pEntities,
                                                      MapViewUpdateType pType) {
  for (const auto& entity : pEntities) {
    auto city = std::dynamic_pointer_cast<MapRelicCity>(entity);
    if (!city) continue;
    // Taking the slot out of the set makes a load still under way hand its object back. The city
    // itself stays in _cityIdToMapRelicCities, so server updates continue to reach it and the next
    // slot with this id starts from its data.
    placedSlots.erase(city.get());
    _relicCityMapIdToObjects.erase(city->RelicCityMapId());
    // RemoveEntity is given the asset manager while the city still has its scene object; clearing
    // the object first would leave it nothing to work on.
    city->RemoveEntity(_assetManager, pType);
    city->ClearSceneObject();
  }
}

}  // namespace vyk::quillon::map

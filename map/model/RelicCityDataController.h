#pragma once
// RelicCityDataController: one relic city entity per relic city map id, joining the city the
// server's map view reports (protection time, owning alliance) with the slot the static terrain
// places for it (the city's map row, no server state), and the city's loaded scene object.
//
//   - A server city (looked up by its cell in the relic city table) is held under its map id
//     until the slot arrives; a server city the table does not know at its cell is logged and
//     skipped. Later server records and updates flow into the held entity.
//   - A placed slot takes the held city's values, gives it its own, and becomes the holder; its
//     scene object is loaded and, when it carries a RelicCityMapInfo, that info is filled from
//     the map row and the city's display package and recorded under its map id (an older
//     recorded object of the same id goes back to the asset manager). A load that arrives after
//     the slot left, or after Clear, goes back at once.
//   - A removed slot forgets its info, hands its object back and forgets it.
//
// Main thread only; made and destroyed with the map service (subscribes to both section tables
// for its lifetime).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "records/RelicCityMapDataStorage.h"
#include "map/model/MapRelicCity.h"
#include "map/model/MapSectionDataController.h"
#include "platform/engine/Component.h"

namespace vyk::quillon {
class IGameData;
class IMapAssetManager;
namespace data {
struct DisplayPackageData;
}
}  // namespace vyk::quillon

namespace vyk::quillon::map {

// On a relic city's scene template: which city the object shows.
class RelicCityMapInfo final : public engine::Cloneable<RelicCityMapInfo> {
 public:
  // Stores the row; the id from the row; the game-data reference from the package's "Reference"
  // (kept when there is no package or no such entry); an overlapped-cells component on the same
  // object takes a copy of the row's cells, in order.
  void Populate(const data::RelicCityMapData& pRow, const data::DisplayPackageData* pPackage);
  // The cell under the object: its scene x and z, each truncated toward zero.
  library::Point2D Position() const;

  int32_t RelicCityId = -1;
  std::string RelicCityGdId;
  std::optional<data::RelicCityMapData> mapData;
};

class RelicCityDataController {
 public:
  RelicCityDataController(std::shared_ptr<IMapAssetManager> pAssetManager, std::shared_ptr<IGameData> pGameData,
                          MapSectionDataController& pServerAuthorativeSectionDataController,
                          MapSectionDataController& pClientAuthorativeSectionDataController);
  ~RelicCityDataController();
  RelicCityDataController(const RelicCityDataController&) = delete;
  RelicCityDataController& operator=(const RelicCityDataController&) = delete;

  // Empties both tables (the map service's reset); loads still on their way are handed back.
  void Clear();

  std::shared_ptr<MapRelicCity> HeldCity(int32_t pRelicCityId) const;
  RelicCityMapInfo* RecordedInfo(int32_t pRelicCityId) const;

 private:
  void OnServerEntitiesAdded(const MapSectionDataController::EntityList& pEntities, MapViewUpdateType pType);
  void OnServerEntitiesUpdated(const MapSectionDataController::UpdatedList& pEntities);
  void OnClientEntitiesAdded(const MapSectionDataController::EntityList& pEntities, MapViewUpdateType pType);
  void OnClientEntitiesRemoved(const MapSectionDataController::EntityList& pEntities, MapViewUpdateType pType);
  void AttachLoadedCity(const std::shared_ptr<MapRelicCity>& pCity, const data::RelicCityMapData& pRow,
                    engine::GameObject* pObject);
  const data::RelicCityMapData* RowAt(library::Point2D pCell) const;
  const data::RelicCityMapData* RowOf(int32_t pRelicCityId) const;

  std::shared_ptr<IMapAssetManager> _assetManager;
  std::shared_ptr<IGameData> _gameData;
  MapSectionDataController& _serverAuthorativeSectionDataController;
  MapSectionDataController& _clientAuthorativeSectionDataController;
  std::unordered_map<int32_t, std::shared_ptr<MapRelicCity>> _cityIdToMapRelicCities;
  std::unordered_map<int32_t, engine::Ref<RelicCityMapInfo>> _relicCityMapIdToObjects;
  // The slots placed now: a load answers only a slot still placed.
  std::unordered_set<const MapRelicCity*> placedSlots;
  // Loads answer only while this object lives and no Clear came after them.
  std::shared_ptr<uint64_t> generation = std::make_shared<uint64_t>(0);
};

}  // namespace vyk::quillon::map

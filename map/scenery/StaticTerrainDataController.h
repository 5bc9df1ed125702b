#pragma once
// StaticTerrainDataController: keeps the static terrain of the area around the camera (decorative
// pieces and relic city slots from the static terrain game data) as entities of the
// client-authoritative section, has the asset manager load the decorative pieces' objects and
// give them back when they leave, and answers which piece covers a cell.
//
// What holds:
//   - UpdateStaticTerrainData(area) is a full view of the section: a decorative piece becomes a
//     static terrain entity with id anchor x + 65536 * anchor y; a relic city slot becomes the
//     relic city placed at its first cell (realm 0, no server data). A slot whose relic city the
//     table lacks is logged and skipped. The same area twice adds, removes and loads nothing.
//   - Added decorative pieces load their object; removed ones hand it back (one that arrives after
//     its piece left goes back at once).
//   - Clear empties the section (removal type ClearEntities).
//
// Main thread only.

#include <memory>
#include <vector>

#include "core/Point2D.h"
#include "core/Rectangle.h"
#include "map/model/IEntityDataWrapper.h"
#include "map/model/MapSectionDataController.h"

namespace vyk::quillon {
class IGameData;
class IMapAssetManager;
namespace data {
struct StaticTerrainData;
}
}  // namespace vyk::quillon

namespace vyk::quillon::map {

class DecorationDataController;

class StaticTerrainDataController {
 public:
  static constexpr const char* LOG_FILTER = "Map";

  StaticTerrainDataController(std::shared_ptr<IMapAssetManager> pAssetManager, std::shared_ptr<IGameData> pGameData,
                              DecorationDataController* pDecorationController,
                              MapSectionDataController& pSectionDataController);
  ~StaticTerrainDataController();
  StaticTerrainDataController(const StaticTerrainDataController&) = delete;
  StaticTerrainDataController& operator=(const StaticTerrainDataController&) = delete;

  void UpdateStaticTerrainData(const library::Rectangle& pArea);
  MapEntityPtr GetEntityAtLocation(library::Point2D pPoint) const;
  void Clear();

 private:
  void StaticTerrainAddedEventHandler(const MapSectionDataController::EntityList& pEntities, MapViewUpdateType pType);
  void StaticTerrainRemovedEntityHandler(const MapSectionDataController::EntityList& pEntities, MapViewUpdateType pType);

  std::shared_ptr<IMapAssetManager> assetManager;
  std::shared_ptr<IGameData> gameData;
  DecorationDataController* decorationDataController;
  MapSectionDataController* sectionDataController;
  std::vector<const data::StaticTerrainData*> terrainDataAuxiliarList;
  EntityWrapperList entityDataWrapperAuxiliarList;
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace vyk::quillon::map

#pragma once
// DecorationDataController: keeps the decorations of the area around the camera loaded as pooled
// scene objects keyed by their cell (truncated Position.x, Position.z), hands them back when they
// leave the area, and clears decorations from the cells that server entities arrive on.
//
// What holds:
//   - UpdateDecorationData(area): entries outside the area give their object back and go; an
//     entry still loading outside the area is watched for at most 5 seconds and handed back when
//     its object arrives. The area's records are then added: one load per cell (a cell present or
//     loading is skipped).
//   - EntityAdded: a stationary entity other than static terrain clears the decorations of its
//     cells and deletes their records from the decoration grid for good. Moving entities (marches)
//     clear nothing: they only pass over the cells.
//   - A load that lands after its entry was removed (by an entity or Clear) is handed back at once,
//     never stored again; one that lands after the watch gave up fills the entry that stayed.
//   - Clear hands every object back and empties the table.
//
// Main thread only.

#include <memory>
#include <unordered_map>
#include <vector>

#include "assets/loaders/MapAssetManager.h"
#include "core/Point2D.h"
#include "core/Rectangle.h"
#include "platform/engine/Routine.h"

namespace vyk::library {
class IMainLoopUtility;
}
namespace vyk::quillon {
class IGameData;
}

namespace vyk::quillon::map {

class IMapEntity;

class DecorationDataController {
 public:
  static constexpr float RETURN_WAIT_LIMIT = 5.0F;

  DecorationDataController(std::shared_ptr<IMapAssetManager> pAssetManager, std::shared_ptr<IGameData> pGameData,
                           std::shared_ptr<library::IMainLoopUtility> pMainLoopUtil);
  ~DecorationDataController();
  DecorationDataController(const DecorationDataController&) = delete;
  DecorationDataController& operator=(const DecorationDataController&) = delete;

  void UpdateDecorationData(const library::Rectangle& pArea);
  void EntityAdded(const IMapEntity& pMapEntity);
  void Clear();

  // The table (tests, diagnostics): a cell maps to its object, or null while it loads.
  const std::unordered_map<library::Point2D, engine::GameObject*>& Table() const { return decorationHash; }
  static library::Point2D CellOf(const data::DecorationData& pData);

 private:
  void AddDecoration(const data::DecorationData& pData);
  void RemoveDecoration(library::Point2D pPosition, library::Point2D pSize, bool pObliterate);
  void ReturnDecoAtPointWhenReady(library::Point2D pCell);
  engine::Routine ReturnAssetWhenReady(library::Point2D pCell);
  void OnDecorationLoaded(engine::GameObject* pObject, library::Point2D pCell);
  void ReturnObject(engine::GameObject* pObject);

  std::shared_ptr<IMapAssetManager> assetManager;
  std::shared_ptr<IGameData> gameData;
  std::shared_ptr<library::IMainLoopUtility> mainLoopUtil;
  std::unordered_map<library::Point2D, engine::GameObject*> decorationHash;
  IMapAssetManager::DidLoadAndInstantiateObjectAtPoint OnDidLoadDecoration;
  std::vector<const data::DecorationData*> collected;
  std::vector<library::Point2D> noted;
  // Shared with the load callbacks and routines: false once the controller is gone.
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace vyk::quillon::map

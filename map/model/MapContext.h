#pragma once
// MapContext: the game context of the world map ("MapContext"). While it is the active context
// the map scene and its entity objects are live and the map service and the map's gesture
// controller get their per-frame step from it.
//
//   Start: first open the context cover (the map camera's still picture) on the window manager's
//   map stack unless one is there.
//   Start / Activate: activate the map scene, switch the entity objects on, then (frame by frame)
//   wait for the map tables, ask for the base location with a forced spawn, point the camera at
//   the transition target (the player's base unless told otherwise), load the map graphics and
//   report the start. A failed base location request does not stop the start; a failed graphics
//   load is logged and the start is reported all the same (the context stack would wait forever).
//   Deactivate / Finish: the per-frame step stops, the entity objects go off, the scene hides.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "app/flow/BasicContext.h"
#include "assets/loaders/MapAssetManager.h"
#include "core/IDataCenter.h"
#include "core/IMainLoopUtility.h"
#include "core/Point2D.h"
#include "core/TypeName.h"
#include "map/model/IMapManager.h"
#include "platform/engine/Routine.h"

namespace vyk::quillon {
class IGameData;
class IFingerGesturesController;
}  // namespace vyk::quillon

namespace vyk::quillon::map {

class MapContext final : public library::BasicContext {
 public:
  static constexpr const char* NAME = "MapContext";
  static constexpr size_t ENTITY_CAPACITY = 128;

  enum class TransitionTarget : int32_t { None = 0, PlayerBase = 1, Location = 2, MarchingArmy = 3 };

  MapContext(std::shared_ptr<library::IMainLoopUtility> pMainLoop,
             std::shared_ptr<IFingerGesturesController> pGestureController,
             std::shared_ptr<IMapAssetManager> pAssetManager, std::shared_ptr<IMapManager> pMapManager,
             std::shared_ptr<library::IDataCenter> pDataCenter, std::shared_ptr<IGameData> pGameData);
  ~MapContext() override;

  void FocusOnPlayerBase() { transitionTarget = TransitionTarget::PlayerBase; }
  void FocusOnLocation(library::Point2D pCell) {
    transitionTarget = TransitionTarget::Location;
    targetLocation = pCell;
  }
  void FocusOnArmy(int64_t pArmyId, library::Point2D pCell) {
    transitionTarget = TransitionTarget::MarchingArmy;
    targetEntity = pArmyId;
    targetLocation = pCell;
  }
  TransitionTarget Target() const { return transitionTarget; }
  bool IsUpdating() const { return updating; }

  void Update();

 protected:
  void OnStart() override;
  void OnActivate() override;
  void OnDeactivate() override;
  void OnFinish() override;

 private:
  void ActivateContext(std::function<void()> pReady);
  void DeactivateContext();
  engine::Routine InitializeMap(std::function<void()> pReady);
  void PrepareMapScene(const std::function<void()>& pReady);
  void PrepareCamera();
  void EnableMapEntities(bool pEnabled);
  void Subscribe(bool pOn);

  std::shared_ptr<library::IMainLoopUtility> mainLoopUtility;
  std::shared_ptr<IFingerGesturesController> gestureController;
  std::shared_ptr<IMapAssetManager> assetManager;
  std::shared_ptr<IMapManager> mapManager;
  std::shared_ptr<library::IDataCenter> dataCenter;
  TransitionTarget transitionTarget = TransitionTarget::None;
  library::Point2D targetLocation{};
  int64_t targetEntity = 0;
  std::shared_ptr<IGameData> gameData;
  std::vector<MapEntityPtr> currentMapEntities;
  bool updating = false;
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};
VYK_TYPE_NAME(MapContext, "VYK.Quillon.MapContext")

}  // namespace vyk::quillon::map

#pragma once
// MapContext: the game context of the world map ("MapContext"). While it is the active context
// the map scene and its entity objects are live and the map service and the map's gesture
// controller get their per-frame step from it.
//
//   Start / Activate: activate the map scene, switch the entity objects on, then (frame by frame)
//   wait for the map tables, ask for the base location with a forced spawn, point the camera at
//   the transition target (the player's base unless told otherwise), load the map graphics and
//   report the start. A failed base location request does not stop the start; a failed graphics
//   load is logged and the start is reported all the same (the context stack would wait forever).
//   Start also opens the start windows on the window manager's map stack, in order, each unless a
//   window of its scene name is on that stack already (the map HUD, the notification overlay when
//   one is given, the context cover: the map camera's still picture), then makes the map stack the
//   active one; an activation makes it the active one once the map is ready again. The windows stay
//   when the context goes.
//   Deactivate / Finish: the per-frame step stops, the entity objects go off, the scene hides.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/flow/BasicContext.h"
#include "assets/loaders/MapAssetManager.h"
#include "core/IDataCenter.h"
#include "core/IMainLoopUtility.h"
#include "core/Point2D.h"
#include "core/TypeName.h"
#include "map/model/IMapManager.h"
#include "platform/engine/Routine.h"
#include "ui/game/IMapTransitionFocus.h"

namespace vyk::quillon {
class IGameData;
class IFingerGesturesController;
class IWindowUIManager;
struct WindowUIData;
}  // namespace vyk::quillon

namespace vyk::quillon::map {

class MapContext final : public library::BasicContext, public IMapTransitionFocus {
 public:
  static constexpr const char* NAME = "MapContext";
  static constexpr size_t ENTITY_CAPACITY = 128;

  enum class TransitionTarget : int32_t { None = 0, PlayerBase = 1, Location = 2, MarchingArmy = 3 };

  // A window the start opens on the map stack unless one of that scene name is there.
  struct StartWindow {
    std::string sceneName;
    std::function<std::shared_ptr<WindowUIData>()> make;
  };
  // The map HUD, then the notification overlay (when pNotificationOverlay is given: the window
  // layer that holds it lies above the map), then the context cover.
  static std::vector<StartWindow> DefaultStartWindows(StartWindow pNotificationOverlay = {});

  MapContext(std::shared_ptr<library::IMainLoopUtility> pMainLoop,
             std::shared_ptr<IFingerGesturesController> pGestureController,
             std::shared_ptr<IMapAssetManager> pAssetManager, std::shared_ptr<IMapManager> pMapManager,
             std::shared_ptr<library::IDataCenter> pDataCenter, std::shared_ptr<IGameData> pGameData);
  ~MapContext() override;

  void FocusOnPlayerBase() override { transitionTarget = TransitionTarget::PlayerBase; }
  void FocusOnLocation(library::Point2D pCell) override {
    transitionTarget = TransitionTarget::Location;
    targetLocation = pCell;
  }
  void FocusOnArmy(int64_t pArmyId, library::Point2D pCell) override {
    transitionTarget = TransitionTarget::MarchingArmy;
    targetEntity = pArmyId;
    targetLocation = pCell;
  }
  TransitionTarget Target() const { return transitionTarget; }
  // Replaces the start windows (DefaultStartWindows() without an overlay until set).
  void SetStartWindows(std::vector<StartWindow> pWindows) { startWindows = std::move(pWindows); }
  // The window manager the start and activation use; the service container's when none is set.
  void SetWindowUIManager(std::shared_ptr<IWindowUIManager> pWindows) { windowUIManager = std::move(pWindows); }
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
  std::shared_ptr<IWindowUIManager> Windows() const;
  void OpenStartWindows(IWindowUIManager& pWindows);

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
  std::vector<StartWindow> startWindows = DefaultStartWindows();
  std::shared_ptr<IWindowUIManager> windowUIManager;
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};
VYK_TYPE_NAME(MapContext, "VYK.Quillon.MapContext")

}  // namespace vyk::quillon::map

#pragma once
// PlayerBaseContext: the game context of the player base ("MainBaseContext"), on the context stack
// while the player looks at the base.
//
//   Start: activate (below), then open on the window manager's player-base stack, in order, each
//   start window whose scene is not open there yet (the HUD "MainHud", the notification overlay
//   when one is given, then the context cover: the base camera's still picture); the start is
//   reported at once.
//   Activate: the player-base stack becomes the active game stack, then activate.
//   Deactivate / Finish: the per-frame step stops, the base scene goes off and the scene fog is
//   switched off (also when the base has no scene).
//   While active, the base's gesture controller takes its step every frame.
//
// Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/flow/BasicContext.h"
#include "app/services/IWindowUIManager.h"
#include "core/IMainLoopUtility.h"
#include "core/TypeName.h"

namespace vyk::quillon {

class IBuildingAssetManager;
class IFingerGesturesController;

class PlayerBaseContext final : public library::BasicContext {
 public:
  static constexpr const char* NAME = "MainBaseContext";

  // A window the start opens on the player-base stack unless one of that scene name is there.
  struct StartWindow {
    std::string sceneName;
    std::function<std::shared_ptr<WindowUIData>()> make;
  };
  // The HUD, the notification overlay (when given), then the context cover.
  static std::vector<StartWindow> DefaultStartWindows(StartWindow pNotificationOverlay = {});

  // Missing services are looked up in the service container when needed (the window manager at
  // every start).
  explicit PlayerBaseContext(std::shared_ptr<IWindowUIManager> pWindowUIManager = nullptr,
                             std::shared_ptr<IBuildingAssetManager> pAssetManager = nullptr,
                             std::shared_ptr<library::IMainLoopUtility> pMainLoopUtility = nullptr,
                             std::shared_ptr<IFingerGesturesController> pGestureController = nullptr);
  ~PlayerBaseContext() override;
  PlayerBaseContext(const PlayerBaseContext&) = delete;
  PlayerBaseContext& operator=(const PlayerBaseContext&) = delete;

  void SetStartWindows(std::vector<StartWindow> pWindows) { startWindows = std::move(pWindows); }
  // Preloads the base's three windows on the player-base stack: "MainHud" on "HUD",
  // "NotificationUI" on "TopMost" and "CoverContextUI" on "ContextCover". The first-time flow
  // calls it before the context starts; without a window manager or stack it does nothing.
  void PreloadUI();
  // The notification overlay's window (its class is a screen above the base).
  static constexpr const char* NOTIFICATION_UI_SCENE = "NotificationUI";
  static constexpr const char* NOTIFICATION_UI_LAYER = "TopMost";

 protected:
  void OnStart() override;
  void OnActivate() override;
  void OnDeactivate() override;
  void OnFinish() override;

 private:
  std::shared_ptr<IWindowUIManager> Windows() const;
  std::shared_ptr<IBuildingAssetManager> AssetManager() const;
  void ActivateBase();
  void DeactivateBase();
  void Subscribe(bool pOn);
  void Update();

  std::shared_ptr<IWindowUIManager> windowUIManager;
  std::shared_ptr<IBuildingAssetManager> assetManager;
  std::shared_ptr<library::IMainLoopUtility> mainLoopUtility;
  std::shared_ptr<IFingerGesturesController> gestureController;
  std::vector<StartWindow> startWindows = DefaultStartWindows();
  bool updating = false;
};
VYK_TYPE_NAME(PlayerBaseContext, "VYK.Quillon.PlayerBaseContext")

}  // namespace vyk::quillon

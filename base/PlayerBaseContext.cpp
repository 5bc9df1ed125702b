/*
 * Runs the player base's turn on the context stack: four overrides react to start, activation,
 * deactivation and finish, and share ActivateBase and DeactivateBase. Those two switch the
 * building scene and the per-frame subscription together, and the subscription drives the gesture
 * controller through Update. The window manager and asset manager are fetched anew at each use, so
 * either may be absent and its part is then skipped. Each override ends by reporting its step
 * done, even when services were missing.
 */
#include "base/PlayerBaseContext.h"

#include <fmt/format.h>

#include "app/runtime/GameContainer.h"
#include "assets/input/IFingerGesturesController.h"
#include "assets/loaders/CameraSharedData.h"
#include "base/MainHUDData.h"
#include "base/scene/IBuildingAssetManager.h"
#include "log/Debug.h"
#include "platform/di/Container.h"
#include "platform/engine/RenderSettings.h"
#include "ui/game/CoverContextUI.h"

namespace vyk::quillon {

namespace {
// The service given at creation, else the service container's.
template <class T>
std::shared_ptr<T> GivenOrBound(const std::shared_ptr<T>& pGiven) {
  if (pGiven) return pGiven;
  di::Container* container = library::GameContainer::Container();
  return container != nullptr ? container->TryResolve<T>() : nullptr;
}
}  // namespace

PlayerBaseContext::PlayerBaseContext(std::shared_ptr<IWindowUIManager> pWindowUIManager,
                                     std::shared_ptr<IBuildingAssetManager> pAssetManager,
                                     std::shared_ptr<library::IMainLoopUtility> pMainLoopUtility,
                                     std::shared_ptr<IFingerGesturesController> pGestureController)
    : library::BasicContext(NAME),
      windowUIManager(std::move(pWindowUIManager)),
      assetManager(std::move(pAssetManager)),
      mainLoopUtility(std::move(pMainLoopUtility)),
      gestureController(std::move(pGestureController)) {}

// The subscription is made on this object, so it must end with it. When the context was already
// deactivated or finished, the call finds updating false and does nothing.
PlayerBaseContext::~PlayerBaseContext() { Subscribe(false); }

std::vector<PlayerBaseContext::StartWindow> PlayerBaseContext::DefaultStartWindows(StartWindow pNotificationOverlay) {
  std::vector<StartWindow> windows;
  windows.push_back({MainHUDData::SCENE_NAME, [] { return std::make_shared<MainHUDData>(); }});
  // The overlay is added only when it has a factory, so the default argument gives two windows,
  // the HUD and then the cover; with an overlay there are three and the cover stays last.
  if (pNotificationOverlay.make) windows.push_back(std::move(pNotificationOverlay));
  windows.push_back({CoverContextUIData::SCENE_NAME, [] {
                       return std::make_shared<CoverContextUIData>(CameraSharedData::BASE_KEY, NAME);
                     }});
  return windows;
}

std::shared_ptr<IWindowUIManager> PlayerBaseContext::Windows() const { return GivenOrBound(windowUIManager); }

std::shared_ptr<IBuildingAssetManager> PlayerBaseContext::AssetManager() const { return GivenOrBound(assetManager); }

void PlayerBaseContext::PreloadUI() {
  const auto windows = Windows();
  IWindowUIStack* stack = windows ? windows->PlayerBaseGameStack() : nullptr;
  if (stack == nullptr) return;
  stack->PreloadWindow(MainHUDData::SCENE_NAME, MainHUDData::LAYER_NAME);
  stack->PreloadWindow(NOTIFICATION_UI_SCENE, NOTIFICATION_UI_LAYER);
  stack->PreloadWindow(CoverContextUIData::SCENE_NAME, CoverContextUIData::LAYER_NAME);
}

void PlayerBaseContext::OnStart() {
  ActivateBase();
  if (const auto windows = Windows()) {
    if (IWindowUIStack* stack = windows->PlayerBaseGameStack()) {
      for (const StartWindow& window : startWindows) {
        // A scene already open on the stack is left alone, so a start after a preload or an
        // earlier start adds no second window of that name. A factory may also return null, which
        // skips just that window.
        if (!window.make || windows->HasWindow(stack, window.sceneName)) continue;
        if (auto data = window.make()) {
          Debug::Log("PlayerBase", fmt::format("The player base opens \"{}\" on the player-base stack.", window.sceneName));
          stack->OpenWindow(std::move(data));
        }
      }
    }
    // A base entered from the map replaces the map's context: its windows open on the base's
    // stack from now on, not on the map's.
    windows->ViewBase();
  }
  OnStartDone();
}

void PlayerBaseContext::OnActivate() {
  if (const auto windows = Windows()) windows->ViewBase();
  ActivateBase();
  OnActivateDone();
}

void PlayerBaseContext::OnDeactivate() {
  DeactivateBase();
  OnDeactivateDone();
}

void PlayerBaseContext::OnFinish() {
  DeactivateBase();
  OnFinishDone();
}

void PlayerBaseContext::ActivateBase() {
  Subscribe(true);
  if (const auto assets = AssetManager()) assets->ActivateScene();
}

void PlayerBaseContext::DeactivateBase() {
  Subscribe(false);
  if (const auto assets = AssetManager()) assets->DeactivateScene();
  engine::RenderSettings::SetFog(false);
}

void PlayerBaseContext::Subscribe(bool pOn) {
  // The updating flag makes repeated calls harmless: ActivateBase twice in a row subscribes once.
  // The main loop comes from the constructor alone; without one, updating stays false and the
  // gesture controller gets no step from here.
  if (!mainLoopUtility || updating == pOn) return;
  updating = pOn;
  // The delegate is built afresh for both directions, so removal depends on naming the same object
  // and method as the subscription did.
  const auto step = library::IHeartbeat::UpdateDelegate::From(this, &PlayerBaseContext::Update);
  if (pOn) {
    mainLoopUtility->SubscribeOnUpdate(step);
  } else {
    mainLoopUtility->UnsubscribeOnUpdate(step);
  }
}

void PlayerBaseContext::Update() {
  if (gestureController) gestureController->Update();
}

}  // namespace vyk::quillon

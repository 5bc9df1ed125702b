/*
 * Builds the developer debug menu and ties a click-blocking layer to its visibility. Install makes
 * the menu's host object first, then the layer, the log filters and the pages, since the later
 * steps need the menu that DebugMenuController::Create set up. The layer is shared through one
 * file-local weak reference: Install fills it, the shown and hidden handlers and BlockingLayer
 * read it, and Destroy empties it. Services are looked up with TryResolve, so a page can be
 * registered even when its service is not bound. Outside developer builds the same four functions
 * exist as empty stubs.
 */
#include "client/installer/DebugMenuServices.h"

#include "app/runtime/DebugMenuController.h"

#if defined(VYK_DEBUG)
#include <memory>

#include "app/runtime/EngineHeartbeat.h"
#include "app/runtime/LogFilterDebugMenu.h"
#include "app/services/IGameData.h"
#include "assets/bundles/AshveldAssetManager.h"
#include "core/IMainLoopUtility.h"
#include "diag/debugmenu/AutomatedAutoPlayDebugMenu.h"
#include "diag/debugmenu/SendServerMessageDebugMenu.h"
#include "diag/testing/DeveloperTestScenes.h"
#include "platform/engine/Application.h"
#include "diag/debugmenu/MessageLoggingUI.h"
#include "diag/debugmenu/MetricsDebugMenu.h"
#include "diag/debugmenu/ObjectEnablingDebugMenu.h"
#include "diag/debugmenu/SettingsDebugMenu.h"
#include "diag/testing/MockFeedServerConnection.h"
#include "diag/testing/TolvTestScenes.h"
#include "diag/devtools/FeedSystemDebugMenu.h"
#include "diag/devtools/GameVersionDebugMenu.h"
#include "diag/devtools/SceneGizmoDebugMenu.h"
#include "log/Debug.h"
#include "economy/devtools/InventoryDebugMenu.h"
#include "economy/devtools/MockStoreDebugMenu.h"
#include "economy/devtools/ResourcesDebugMenu.h"
#include "map/tools/DecorationGroupBundlerDebugMenu.h"
#include "map/tools/MapDebugMenu.h"
#include "net/IQuillonServerConnection.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#endif

namespace vyk::quillon {

#if defined(VYK_DEBUG)
namespace {
// The one slot for the layer, made at the first call. It does not own the object: once the layer
// is destroyed Get() gives null, which is why the callers test the pointer before using it.
engine::Ref<engine::GameObject>& Layer() {
  static engine::Ref<engine::GameObject> layer;
  return layer;
}
// A plain function without captured state, so the subscription holds no pointer that could outlive
// the layer. With an empty slot it does nothing.
void ShowLayer() {
  if (engine::GameObject* layer = Layer().Get()) layer->SetActive(true);
}
void HideLayer() {
  if (engine::GameObject* layer = Layer().Get()) layer->SetActive(false);
}
}  // namespace

// The early return keeps a second call from making another host object and subscribing the
// handlers twice. The container is used only during this call; what the pages need later is handed
// to them here.
void DebugMenuServices::Install(di::Container& pContainer) {
  if (DebugMenuController::IsInitialized()) return;
  // 1. The menu on its own object and GUI heartbeat.
  engine::GameObject* object = engine::GameObject::Create(OBJECT_NAME);
  // The menu must survive scene changes. The blocking layer becomes a child of this object below,
  // so it stays along with it.
  engine::DontDestroyOnLoad(object);
  auto* heartbeat = object->AddComponent<library::EngineGuiHeartbeat>();
  DebugMenuController::Create(heartbeat, object);
  // 2. The blocking layer under it, shown while the menu is.
  engine::GameObject* layer = CreateInputBlockingCanvas();
  // False keeps the layer's local placement instead of recalculating it to hold its world position
  // under the new parent.
  layer->transform()->SetParent(object->transform(), false);
  // Filled before the handlers are subscribed, so the first shown event already finds the layer.
  Layer() = engine::Ref<engine::GameObject>(layer);
  DebugMenuController::SubscribeDebugMenuIsShown(DebugMenuController::DebugMenuDelegate(&ShowLayer));
  DebugMenuController::SubscribeDebugMenuIsHidden(DebugMenuController::DebugMenuDelegate(&HideLayer));
  // The menu's log filters (the log filter page lists them).
  for (const char* filter : ENABLED_LOG_FILTERS) {
    // The test preserves a choice made earlier: if "WWW" is already known and disabled, it stays
    // disabled, while on a fresh log it is added enabled.
    if (!Debug::HasFilter(filter)) Debug::AddFilter(filter, true);
  }
  // Must follow the loop, which adds "Tutorial" enabled like its neighbours; this call then turns
  // it off, also when the log knew the filter before.
  Debug::SetFilterIsEnabled(SWITCHED_OFF_LOG_FILTER, false);
  if (!Debug::HasFilter(NETWORK_LOG_FILTER)) Debug::AddFilter(NETWORK_LOG_FILTER, false);
  // 3. The pages, in the menu's order.
  auto connection = pContainer.TryResolve<network::IQuillonServerConnection>();
  auto gameData = pContainer.TryResolve<IGameData>();
  DebugMenuController::AddSubMenu<library::LogFilterDebugMenu>("Log Filter");
  DebugMenuController::AddSubMenu<ResourcesDebugMenu>(ResourcesDebugMenu::TITLE, connection, gameData);
  // The weak pointer is empty, so locking it gives null: this page gets no window manager from
  // here.
  DebugMenuController::AddSubMenu<InventoryDebugMenu>(InventoryDebugMenu::TITLE, std::weak_ptr<IWindowUIManager>());
  DebugMenuController::AddSubMenu<map::MapDebugMenu>(MAP_TILE_PAGE, connection);
  DebugMenuController::AddSubMenu<GameVersionDebugMenu>(GameVersionDebugMenu::TITLE,
                                                        pContainer.TryResolve<AshveldAssetManager>());
  DebugMenuController::AddSubMenu<MockStoreDebugMenu>(MockStoreDebugMenu::TITLE);
  DebugMenuController::AddSubMenu<debug::SettingsDebugMenu>(debug::SettingsDebugMenu::TITLE);
  DebugMenuController::AddSubMenu<debug::MetricsDebugMenu>(debug::MetricsDebugMenu::TITLE);
  DebugMenuController::AddSubMenu<debug::ObjectEnablingDebugMenu>(debug::ObjectEnablingDebugMenu::TITLE);
  DebugMenuController::AddSubMenu<debug::AutomatedAutoPlayDebugMenu>(debug::AutomatedAutoPlayDebugMenu::TITLE);
  // The developer pages of the map scene: its authoring outlines and the decoration bundler.
  DebugMenuController::AddSubMenu<SceneGizmoDebugMenu>(SceneGizmoDebugMenu::TITLE);
  {
    // Captured weakly, because the menu keeps the callback and would otherwise keep the game data
    // alive. Each call locks it anew and passes null when the data is gone or was never bound.
    std::weak_ptr<IGameData> decorationData = gameData;
    DebugMenuController::AddSubMenu<tools::decoration::DecorationGroupBundlerDebugMenu>(
        tools::decoration::DecorationGroupBundlerDebugMenu::TITLE, [decorationData] {
          const auto data = decorationData.lock();
          return tools::decoration::DecorationGroupBundlerDebugMenu::MapDecorationPalettes(data.get());
        });
  }
  // The feed's mock server, made (and filled when it holds no events) the first time its page opens.
  {
    // Weak for the same reason as the game data above: a stored page callback must not prolong the
    // life of the main-loop utility.
    std::weak_ptr<library::IMainLoopUtility> mainLoop = pContainer.TryResolve<library::IMainLoopUtility>();
    DebugMenuController::AddSubMenu<debug::FeedSystemDebugMenu>(
        debug::FeedSystemDebugMenu::TITLE, [mainLoop]() -> std::shared_ptr<debug::MockFeedServerConnection> {
          auto utility = mainLoop.lock();
          // Without a main loop no mock can be made, so the page receives null instead of a
          // server.
          if (!utility) return nullptr;
          auto mock = std::make_shared<debug::MockFeedServerConnection>(utility);
          // The count is static, not tied to the mock just made. Events left by an earlier mock
          // therefore stop a second filling; only a count of 0 leads to PopulateDatabase.
          if (debug::MockFeedServerConnection::GetEventCount() == 0) mock->PopulateDatabase();
          return mock;
        });
  }
  // The account platform harness's scenes and the page that opens them.
  debug::TolvTestScenes::Register();
  DebugMenuController::AddSubMenu<debug::TolvTestsDebugMenu>(debug::TolvTestsDebugMenu::TITLE);
  // The developer test scenes and the information overlay; the message sender only inside the
  // editor.
  debug::DeveloperTestScenes::Register();
  DebugMenuController::AddSubMenu<debug::DeveloperScenesDebugMenu>(debug::DeveloperScenesDebugMenu::TITLE);
  const engine::RuntimePlatform platform = engine::Application::platform();
  // Decided at run time, so the page is compiled into every developer build but registered only on
  // the three editor platforms.
  if (platform == engine::RuntimePlatform::OSXEditor || platform == engine::RuntimePlatform::WindowsEditor ||
      platform == engine::RuntimePlatform::LinuxEditor) {
    DebugMenuController::AddSubMenu<debug::SendServerMessageDebugMenu>(debug::SendServerMessageDebugMenu::TITLE);
  }
  // The message-logging screen the settings page opens.
  if (!engine::SceneManager::IsSceneRegistered(debug::SettingsDebugMenu::MESSAGE_LOGGING_SCENE)) {
    engine::SceneManager::RegisterScene(std::string(debug::SettingsDebugMenu::MESSAGE_LOGGING_SCENE),
                                        [](engine::Scene) { debug::BuildMessageLoggingScene(); });
  }
  // 4. The stored log-details choice.
  debug::SettingsDebugMenu::RestoreLogDetailsSettings();
}

// Builds the layer detached: the caller has to parent it and record it in the slot, as Install
// does. Until then BlockingLayer does not know it.
engine::GameObject* DebugMenuServices::CreateInputBlockingCanvas() {
  engine::GameObject* layer = engine::GameObject::CreateUI(BLOCKING_LAYER_NAME);
  auto* canvas = layer->AddComponent<engine::Canvas>();
  canvas->SetRenderMode(engine::RenderMode::ScreenSpaceOverlay);
  canvas->SetSortingOrder(BLOCKING_SORTING_ORDER);
  // The image sits on a child of the canvas object, so switching the layer on or off takes the
  // cover with it.
  engine::GameObject* cover = engine::GameObject::CreateUI("Image");
  cover->transform()->SetParent(layer->transform(), false);
  if (auto* rect = dynamic_cast<engine::RectTransform*>(cover->transform())) {
    // Anchors at opposite corners, (0,0) and (1,1), tie the cover to the full extent of its
    // parent, so it follows any screen size without a resize step.
    rect->SetAnchorMin(engine::Vector2{0, 0});
    rect->SetAnchorMax(engine::Vector2{1, 1});
  }
  auto* image = cover->AddComponent<engine::Image>();
  // At alpha 0.75 a quarter of the picture behind remains: a channel value of 1.0 shows as about
  // 0.25.
  image->SetColor(engine::Vector4{0, 0, 0, 0.75F});
  image->SetRaycastTarget(true);
  // Starts hidden; from here on the menu's shown and hidden events switch it.
  layer->SetActive(false);
  return layer;
}

// Does nothing without a menu, so teardown may call it whether or not Install ran.
void DebugMenuServices::Destroy() {
  if (!DebugMenuController::IsInitialized()) return;
  DebugMenuController::Destroy();
  DebugMenuController::SetDebugMenuVisible(false);
  // With the slot emptied, BlockingLayer returns null and a late shown or hidden event has no
  // effect.
  Layer() = engine::Ref<engine::GameObject>();
}

engine::GameObject* DebugMenuServices::BlockingLayer() { return Layer().Get(); }
#else
// The stubs keep the signatures of the developer build, so callers need no build condition of
// their own.
void DebugMenuServices::Install(di::Container&) {}
engine::GameObject* DebugMenuServices::CreateInputBlockingCanvas() { return nullptr; }
void DebugMenuServices::Destroy() {}
engine::GameObject* DebugMenuServices::BlockingLayer() { return nullptr; }
#endif

}  // namespace vyk::quillon

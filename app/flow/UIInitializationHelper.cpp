/*
 * Supplies the start-up jobs and reset callbacks of the window system as a table of member
 * functions, with the jobs written as coroutines. LoadUISystem puts the window manager into the
 * container, and the other jobs look it up there when they run, so they depend on that job having
 * come first. Flags on the helper let a repeated start skip work that is already done.
 */
#include "app/flow/UIInitializationHelper.h"

#include "app/services/IGameText.h"
#include "app/runtime/Time.h"
#include "log/Debug.h"

namespace vyk::quillon {

const std::vector<std::string>& UIInitializationHelper::PreloadedWindows() {
  static const std::vector<std::string> windows = {"MainHud", "MapHud", "NotificationUI"};
  return windows;
}

// A row carries either an initializing attribute, which makes it a job, or a resetting one, with
// nullopt in the other place. The table is a static local, so the returned reference stays valid
// between calls.
const std::vector<MethodDeclaration<UIInitializationHelper>>& UIInitializationHelper::StartupMethods() {
  using H = UIInitializationHelper;
  static const std::vector<MethodDeclaration<H>> table = {
      {"LoadUISystem", &H::LoadUISystem, InitializingMethodAttribute("UI_SYSTEM"), std::nullopt},
      {"LoadGameHuds", &H::LoadGameHuds,
       InitializingMethodAttribute("GAME_HUDS", 2,
                                   {"UI_SYSTEM", "GAME_DATA_LOADED", "FEED_MANAGER_READY", "OBJECTIVES_MANAGER_READY"}),
       std::nullopt},
      {"PreloadUIs", &H::PreloadUIs, InitializingMethodAttribute("PRELOAD_UI", 1, {"UI_SYSTEM"}), std::nullopt},
      {"SetupUpBaseWorldUI", &H::SetupUpBaseWorldUI,
       InitializingMethodAttribute("UI_PLAYER_BASE_WORLD_UI", 3, {"PLAYER_BASE_BUILDINGS", "UI_SYSTEM"}), std::nullopt},
      {"ResetUIForSessionUpdate", &H::ResetUIForSessionUpdate, std::nullopt,
       ResettingMethodAttribute(ResettingFlags::SessionReset, 0)},
      {"ResetUIForGameDataUpdate", &H::ResetUIForGameDataUpdate, std::nullopt,
       ResettingMethodAttribute(ResettingFlags::GameReset, 0)},
  };
  return table;
}

// Keeps a plain pointer, so the container must outlive the helper's use of it.
void UIInitializationHelper::Inject(di::Container& pContainer) { container = &pContainer; }

// Null covers two cases alike: Inject has not run, or no manager is bound yet.
std::shared_ptr<IWindowUIManager> UIInitializationHelper::WindowManager() const {
  return container != nullptr ? container->TryResolve<IWindowUIManager>() : nullptr;
}

// The loaded flag is set near the end, so a run that leaves early through an error does the whole
// load again next time.
engine::Routine UIInitializationHelper::LoadUISystem() {
  if (isUISystemLoaded) {
    co_await engine::WaitForNextFrame{};
    co_return;
  }
  const auto loader = container != nullptr ? container->TryResolve<IWindowUISystemLoader>() : nullptr;
  if (!loader) {
    Debug::LogError(DEBUG_LOG_FILTER, "No window system loader is bound: the window stacks are not loaded.");
    co_return;
  }
  library::ITime& time = library::Time::Default();
  const float started = time.RealTime();
  loader->InitShaders(GREYSCALE_SHADER, DESATURATION_SHADER, DEFAULT_SHADER);
  const std::shared_ptr<IWindowUIManagerInitializer> initializer = loader->LoadAsync(WINDOW_STACKS_SCENE, UI_HOLDER_SCENE);
  while (initializer && !initializer->IsDone()) co_await engine::WaitForNextFrame{};
  // A null initializer skips the wait above and ends in the same error branch as a load without a
  // result.
  const std::shared_ptr<IWindowUIManager> manager = initializer ? initializer->Result() : nullptr;
  if (!manager) {
    Debug::LogError(DEBUG_LOG_FILTER, "The window stacks scene did not load: no window manager is bound.");
    co_return;
  }
  // Init comes before the binding, so whoever resolves this manager from the container gets it
  // initialised.
  manager->Init();
  if (container->HasBinding<IWindowUIManager>()) {
    Debug::LogError(DEBUG_LOG_FILTER, "A window manager is bound already: the loaded one is not bound.");
  } else {
    container->BindInstance<IWindowUIManager>(manager);
  }
  // The container cannot be null here, since the loader was resolved from it.
  if (namedActionBinder) namedActionBinder(*container);
  isUISystemLoaded = true;
  // Taken before the last wait, so that extra frame is not counted.
  lastLoadSeconds = time.RealTime() - started;
  co_await engine::WaitForNextFrame{};
}

engine::Routine UIInitializationHelper::LoadGameHuds() {
  if (!isHudLoaded) {
    if (const auto manager = WindowManager()) {
      manager->SetToInitialState();
      // Set in this branch alone, so a start without a manager leaves the HUD setup to be tried
      // again.
      isHudLoaded = true;
    } else {
      Debug::LogWarning(DEBUG_LOG_FILTER, "No window manager: the HUD stacks are not set up.");
    }
  }
  co_await engine::WaitForNextFrame{};
}

engine::Routine UIInitializationHelper::PreloadUIs() {
  if (areUIsPreloaded) {
    co_await engine::WaitForNextFrame{};
    co_return;
  }
  const auto manager = WindowManager();
  if (!manager) {
    Debug::LogWarning(DEBUG_LOG_FILTER, "No window manager: nothing is preloaded.");
    co_await engine::WaitForNextFrame{};
    co_return;
  }
  const std::vector<std::string>& windows = PreloadedWindows();
  for (size_t i = 0; i < windows.size(); ++i) {
    // Waiting before each window but the first spreads the work: starting in frame n, the three
    // windows go out in n, n+1 and n+2, the flag is set in n+3 and the job ends in n+4.
    if (i > 0) co_await engine::WaitForNextFrame{};
    manager->PreloadUIAsset(windows[i], UIPreloadType::Window);
  }
  co_await engine::WaitForNextFrame{};
  areUIsPreloaded = true;
  co_await engine::WaitForNextFrame{};
}

engine::Routine UIInitializationHelper::SetupUpBaseWorldUI() {
  if (const auto manager = WindowManager()) {
    // A manager may have no world UI manager; the setup is then skipped without a warning.
    if (IWorldUIManager* worldUI = manager->WorldUIManager()) worldUI->InitBaseUI();
  } else {
    Debug::LogWarning(DEBUG_LOG_FILTER, "No window manager: the base's world-space UI is not set up.");
  }
  co_await engine::WaitForNextFrame{};
}

void UIInitializationHelper::ResetUIForSessionUpdate() { isHudLoaded = false; }

void UIInitializationHelper::ResetUIForGameDataUpdate() {
  // Without a container or a bound text service there is nothing to drop, and the reset does
  // nothing.
  if (const auto texts = container != nullptr ? container->TryResolve<IGameText>() : nullptr) texts->Reset();
}

}  // namespace vyk::quillon

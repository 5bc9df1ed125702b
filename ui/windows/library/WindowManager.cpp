/*
 * Runs window commands from a queue one at a time, although a command may last many frames while a
 * scene loads or an animation plays. Execute starts a command and raises commandInProgress when it
 * must wait; the callbacks then lead through TransitionOut, CleanUp, Tail and TransitionIn to
 * Resume, which lets the next command run. The static Window calls queue an open together with its
 * follow-up commands, and the new window's Awake reports to WindowLoaded, which binds those
 * commands to it. Open windows are kept in one list per type with the top window last, and stashed
 * ones in one list per context.
 */
#include "ui/windows/library/WindowManager.h"

#include <fmt/format.h>

#include <algorithm>

#include "app/runtime/SceneComponentBase.h"
#include "log/Debug.h"
#include "platform/engine/CloneRemap.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"

namespace vyk::quillon {

namespace {
std::unique_ptr<WindowManager>& InstanceSlot() {
  static std::unique_ptr<WindowManager> instance;
  return instance;
}

using CommandType = WindowManager::WindowCommand::CommandType;
}  // namespace

// ---------------------------------------------------------------------------
// Commands

WindowManager::WindowCommand& WindowManager::WindowCommand::Open(std::string pSceneName, WindowParameters pParameters) {
  // Each builder fills the fields its command uses and returns the same object, so a command can
  // be built inside the call that issues it.
  Type = CommandType::OPEN;
  SceneName = std::move(pSceneName);
  Parameters = std::move(pParameters);
  return *this;
}

WindowManager::WindowCommand& WindowManager::WindowCommand::Add() {
  // Carries no window yet: WindowLoaded fills it in, and Execute skips an Add that has none.
  Type = CommandType::ADD;
  return *this;
}

WindowManager::WindowCommand& WindowManager::WindowCommand::Close(WindowManagerType pWindowType) {
  Type = CommandType::CLOSE;
  WindowType = pWindowType;
  return *this;
}

WindowManager::WindowCommand& WindowManager::WindowCommand::CloseTo(std::string pTarget, bool pIncludesTarget,
                                                                    WindowManagerType pWindowType) {
  Type = CommandType::CLOSETO;
  // Here the scene name is the window to stop at, not a scene to load.
  SceneName = std::move(pTarget);
  IfCloseToIncludeTarget = pIncludesTarget;
  WindowType = pWindowType;
  return *this;
}

WindowManager::WindowCommand& WindowManager::WindowCommand::CloseAll(WindowManagerType pWindowType) {
  Type = CommandType::CLOSEALL;
  WindowType = pWindowType;
  return *this;
}

WindowManager::WindowCommand& WindowManager::WindowCommand::Stash(UIContextType pUIContextType) {
  Type = CommandType::STASH;
  ContextType = pUIContextType;
  return *this;
}

WindowManager::WindowCommand& WindowManager::WindowCommand::Restore(UIContextType pUIContextType) {
  Type = CommandType::RESTORE;
  ContextType = pUIContextType;
  return *this;
}

// ---------------------------------------------------------------------------
// Manager

WindowManager::WindowManager(engine::Camera* pUICamera, engine::Canvas* pUIOverlay)
    : uiCamera(pUICamera), uiOverlay(pUIOverlay) {
  // The host runs the scene merge coroutine. Without a camera there is no host, and loaded scenes
  // are not merged.
  if (pUICamera != nullptr) routineHost = pUICamera->gameObject()->AddComponent<library::SceneComponentBase>();
}

WindowManager::~WindowManager() = default;

WindowManager* WindowManager::Create(engine::Camera* pUICamera, engine::Canvas* pUIOverlay) {
  // Callbacks still waiting on a replaced manager check its alive token before they touch it, so
  // they end without effect.
  InstanceSlot() = std::make_unique<WindowManager>(pUICamera, pUIOverlay);
  return InstanceSlot().get();
}

WindowManager* WindowManager::Instance() { return InstanceSlot().get(); }

void WindowManager::Destroy() { InstanceSlot().reset(); }

void WindowManager::IssueCommand(WindowCommand pCommand) {
  CommandQueue.push_back(std::move(pCommand));
  ExecuteCommands();
}

void WindowManager::IssueCommand(std::vector<WindowCommand> pCommands) {
  // The whole batch is queued before anything runs, because an open finds its follow-up commands
  // at the front of the queue when its window registers.
  for (WindowCommand& command : pCommands) CommandQueue.push_back(std::move(command));
  ExecuteCommands();
}

void WindowManager::CloseTo(std::string pTarget, bool pIncludesTarget, WindowManagerType pWindowType) {
  IssueCommand(WindowCommand().CloseTo(std::move(pTarget), pIncludesTarget, pWindowType));
}

void WindowManager::CloseAll(WindowManagerType pWindowType) { IssueCommand(WindowCommand().CloseAll(pWindowType)); }

void WindowManager::Stash(UIContextType pUIContextType) { IssueCommand(WindowCommand().Stash(pUIContextType)); }

void WindowManager::Restore(UIContextType pUIContextType) { IssueCommand(WindowCommand().Restore(pUIContextType)); }

void WindowManager::StashThenRestore(UIContextType pUIContextTypeStashed, UIContextType pUIContextTypeRestored) {
  // One batch, so no other command can run between the two.
  IssueCommand(std::vector<WindowCommand>{WindowCommand().Stash(pUIContextTypeStashed),
                                          WindowCommand().Restore(pUIContextTypeRestored)});
}

std::vector<Window*> WindowManager::LiveWindows(const WindowList& pList) {
  std::vector<Window*> out;
  for (const auto& window : pList) {
    // References to destroyed windows are skipped, so the last element is the topmost window that
    // still exists.
    if (Window* live = window.Get()) out.push_back(live);
  }
  return out;
}

std::vector<Window*> WindowManager::WindowsOf(WindowManagerType pType) const {
  const auto found = Windows.find(static_cast<int32_t>(pType));
  return found != Windows.end() ? LiveWindows(found->second) : std::vector<Window*>{};
}

std::vector<Window*> WindowManager::StashOf(UIContextType pContext) const {
  const auto found = WindowStash.find(pContext);
  return found != WindowStash.end() ? LiveWindows(found->second) : std::vector<Window*>{};
}

WindowManager::WindowList* WindowManager::ListOf(WindowManagerType pType) {
  const auto found = Windows.find(static_cast<int32_t>(pType));
  // Null means the type never had a list; a list that has been emptied is still found.
  return found != Windows.end() ? &found->second : nullptr;
}

void WindowManager::ExecuteCommands() {
  // The first flag stops re-entry from a command that finishes inside the loop, the second holds
  // the queue while a command waits for a callback.
  if (isCommandInLoop || commandInProgress) return;
  while (!CommandQueue.empty()) {
    isCommandInLoop = true;
    // Kept in a member because the later steps of the command read it after this loop has been
    // left.
    CurrentCommand = std::move(CommandQueue.front());
    CommandQueue.pop_front();
    Execute(CurrentCommand);
    // A command that finished at once has cleared the flag through Resume, whose nested call
    // returned at the guard above, so the loop takes the next command without recursion.
    if (commandInProgress) break;
  }
  isCommandInLoop = false;
}

void WindowManager::Resume() {
  commandInProgress = false;
  ExecuteCommands();
}

void WindowManager::Execute(WindowCommand& pCommand) {
  switch (pCommand.Type) {
    case CommandType::OPEN: {
      loadingSceneName = pCommand.SceneName;
      LoadingSceneParameters = pCommand.Parameters;
      // Raised before the load starts: the window may register during the load, and WindowLoaded
      // clears the flag.
      commandInProgress = true;
      RefreshOrdering(true);
      // pCommand refers to CurrentCommand, which later commands overwrite, so the callback
      // captures its own copy.
      const std::string sceneName = pCommand.SceneName;
      const std::weak_ptr<bool> manager = alive;
      // Numbers the loads so a completion can tell whether it is still awaited. If the window of
      // load 1 has registered, loadedSerial is 1 and the completion of load 1 does nothing.
      const int64_t load = ++loadSerial;
      engine::SceneManager::LoadSceneAsync(sceneName, engine::LoadSceneMode::Additive)
          ->AddCompleted([this, manager, sceneName, load](engine::AsyncOperation& pOperation) {
            // Only the load still waited for: a window that registered has ended its wait.
            if (manager.expired() || loadedSerial == load || loadSerial != load) return;
            // Also reached when the scene loaded but no window registered; without this the queue
            // would wait forever.
            LoadFailed(sceneName, pOperation.HasFailed() ? pOperation.error() : "the scene holds no window");
          });
      return;
    }
    case CommandType::ADD: {
      Window* window = pCommand.Window.Get();
      if (window == nullptr) return;
      // The new window goes on top while the previous one is still showing. It was hidden in its
      // Awake, so TransitionOut picks the previous one as active.
      Windows[static_cast<int32_t>(pCommand.WindowType)].emplace_back(window);
      RefreshOrdering(false);
      commandInProgress = true;
      TransitionOut();
      return;
    }
    case CommandType::CLOSE:
    case CommandType::CLOSEALL:
      commandInProgress = true;
      TransitionOut();
      return;
    case CommandType::CLOSETO: {
      if (pCommand.Window.Get() == nullptr) {
        const std::vector<Window*> windows = WindowsOf(pCommand.WindowType);
        // A close without a bound window ends here when its target is already on top, so nothing
        // is animated.
        if (!windows.empty() && windows.back()->WindowSceneName == pCommand.SceneName) return;
      }
      commandInProgress = true;
      TransitionOut();
      return;
    }
    // Stash and restore finish within the call and leave commandInProgress down, so the loop goes
    // straight on.
    case CommandType::STASH: ExecuteStash(pCommand.ContextType); return;
    case CommandType::RESTORE: ExecuteRestore(pCommand.ContextType); return;
  }
}

void WindowManager::TransitionOut() {
  switch (CurrentCommand.Type) {
    case CommandType::ADD:
    case CommandType::CLOSE:
    case CommandType::CLOSETO:
    case CommandType::CLOSEALL: break;
    default: Resume(); return;
  }
  Window* active = nullptr;
  // Only windows of the command's type are looked at; those of other types stay as they are.
  for (Window* window : WindowsOf(CurrentCommand.WindowType)) {
    if (window->IsActive()) {
      active = window;
      break;
    }
  }
  if (active == nullptr) {
    CleanUp();
    return;
  }
  const std::weak_ptr<bool> manager = alive;
  // The callback may come frames later, when this manager may be gone.
  active->MoveWindowOut([this, manager] {
    if (!manager.expired()) CleanUp();
  });
}

void WindowManager::DeleteTop(WindowList& pList) {
  if (pList.empty()) return;
  // The entry is removed even if its window has already been destroyed.
  Window* top = pList.back().Get();
  pList.pop_back();
  if (top != nullptr) engine::Destroy(top->gameObject());
}

void WindowManager::CleanUp() {
  WindowList* list = ListOf(CurrentCommand.WindowType);
  switch (CurrentCommand.Type) {
    case CommandType::ADD: TransitionIn(); return;
    case CommandType::CLOSE:
      // Happens when a Replace opens the first window of its type: there is nothing to close, and
      // the Add that follows must still run.
      if (list == nullptr) {
        Resume();
        return;
      }
      DeleteTop(*list);
      Tail();
      return;
    case CommandType::CLOSETO:
      if (list == nullptr) {
        Resume();
        return;
      }
      // The null test comes first because the name is read through the reference. With windows A,
      // B, C and target A, C and B are deleted and A stays unless the target is included. A target
      // that is not in the list empties it.
      while (!list->empty() && (list->back().Get() == nullptr || list->back()->WindowSceneName != CurrentCommand.SceneName)) {
        DeleteTop(*list);
      }
      if (!list->empty() && CurrentCommand.IfCloseToIncludeTarget) DeleteTop(*list);
      Tail();
      return;
    case CommandType::CLOSEALL:
      if (list != nullptr) {
        while (!list->empty()) DeleteTop(*list);
      }
      // With a bound window the Add that follows refreshes the ordering itself.
      if (CurrentCommand.Window.Get() == nullptr) RefreshOrdering(false);
      Resume();
      return;
    default: Resume(); return;
  }
}

void WindowManager::Tail() {
  // A bound window means the command belongs to an open whose own window is about to be shown, so
  // the window beneath is not brought back in.
  if (CurrentCommand.Window.Get() == nullptr) {
    RefreshOrdering(false);
    TransitionIn();
  } else {
    Resume();
  }
}

void WindowManager::TransitionIn() {
  const std::vector<Window*> windows = WindowsOf(CurrentCommand.WindowType);
  // Nothing is left to show, so the queue is released here, as no callback will come.
  if (windows.empty()) {
    Resume();
    return;
  }
  const std::weak_ptr<bool> manager = alive;
  windows.back()->MoveWindowIn([this, manager] {
    if (!manager.expired()) Resume();
  });
}

void WindowManager::RefreshOrdering(bool isLoadingWindow) {
  engine::Canvas* overlay = uiOverlay.Get();
  int32_t order = WINDOW_DEPTH_BASE;
  int32_t lastType = -1;
  Window* last = nullptr;
  // The running number carries over from one type's list to the next: lists of two and one windows
  // get the base, the base plus one increment and the base plus two. Destroyed windows use up no
  // number.
  for (auto& [type, list] : Windows) {
    bool any = false;
    for (const auto& entry : list) {
      Window* window = entry.Get();
      if (window == nullptr) continue;
      window->SetOrder(order);
      order += WINDOW_DEPTH_INCREMENT;
      last = window;
      any = true;
    }
    if (any) lastType = type;
  }
  if (overlay == nullptr) return;
  // Without any live window the overlay is hidden, even during a load.
  if (last == nullptr) {
    overlay->gameObject()->SetActive(false);
    return;
  }
  overlay->gameObject()->SetActive(isLoadingWindow || lastType >= WINDOW_OVERLAY_TYPE_THRESHOLD);
  const engine::Canvas* lastCanvas = last->WindowCanvas.Get();
  // During a load the overlay is placed relative to the next free number, which the coming window
  // would take; otherwise relative to the order of the last window's canvas.
  const int32_t below = isLoadingWindow ? order : (lastCanvas != nullptr ? lastCanvas->sortingOrder() : order);
  overlay->SetSortingOrder(below + WINDOW_DEPTH_OVERLAY_ADJUSTMENT);
}

void WindowManager::ExecuteStash(UIContextType pContext) {
  // Creates the entry even when no window is moved, so a later restore of this context still
  // clears the windows opened since.
  WindowList& stash = WindowStash[pContext];
  for (auto& [type, list] : Windows) {
    if (type == static_cast<int32_t>(WindowManagerType::SYSTEM) || list.empty()) continue;
    if (Window* top = list.back().Get()) top->SetActive(false);
    // A second stash of the same context is appended to the first. Order within each type is kept,
    // which the restore relies on.
    stash.insert(stash.end(), list.begin(), list.end());
    list.clear();
  }
  RefreshOrdering(false);
}

void WindowManager::ExecuteRestore(UIContextType pContext) {
  const auto found = WindowStash.find(pContext);
  // Without a stash for the context the open windows stay untouched.
  if (found == WindowStash.end()) return;
  const WindowList stashed = std::move(found->second);
  WindowStash.erase(found);
  for (auto& [type, list] : Windows) {
    // System windows are neither stashed nor deleted here.
    if (type == static_cast<int32_t>(WindowManagerType::SYSTEM)) continue;
    while (!list.empty()) DeleteTop(list);
  }
  for (const auto& entry : stashed) {
    // The stash is one flat list, so each window goes back by its own type; those destroyed
    // meanwhile are dropped.
    if (Window* window = entry.Get()) Windows[static_cast<int32_t>(window->WindowType)].push_back(entry);
  }
  for (auto& [type, list] : Windows) {
    if (!list.empty()) {
      // The top windows reappear in their normal state, without a move-in and its callback.
      if (Window* top = list.back().Get()) top->SetWindowNormal();
    }
  }
  RefreshOrdering(false);
}

void WindowManager::WindowLoaded(Window* pWindow, WindowManagerType pType) {
  if (pWindow == nullptr) return;
  // A window is taken in only while an open waits for one; any other stays hidden from its Awake.
  if (loadingSceneName.empty()) {
    Debug::LogWarning(DEBUG_FILTER, fmt::format("A window was created with no scene loading: '{}' is not registered",
                                                pWindow->name()));
    return;
  }
  if (engine::Camera* camera = uiCamera.Get()) {
    pWindow->transform()->SetParent(camera->transform(), true);
    if (engine::Canvas* canvas = pWindow->WindowCanvas.Get()) canvas->SetWorldCamera(camera);
  }
  // CloseTo finds its target by this name.
  pWindow->WindowSceneName = loadingSceneName;
  pWindow->gameObject()->SetName(loadingSceneName);
  pWindow->SetupWindow(LoadingSceneParameters);
  const int32_t bound = BoundCommandCount();
  // The open has already left the queue, so its follow-up commands are at the front. For a
  // ReplaceAll the count is 2: CloseAll and Add both receive the window, and their type becomes
  // that of the window.
  for (int32_t i = 0; i < bound && static_cast<size_t>(i) < CommandQueue.size(); ++i) {
    CommandQueue[static_cast<size_t>(i)].Window = pWindow;
    CommandQueue[static_cast<size_t>(i)].WindowType = pType;
  }
  // Copied because EndLoad clears the name, which the merge still needs.
  const std::string sceneName = loadingSceneName;
  EndLoad();
  commandInProgress = false;
  if (library::SceneComponentBase* host = routineHost.Get()) host->StartCoroutine(MergeWhenLoaded(sceneName));
  ExecuteCommands();
}

void WindowManager::LoadFailed(const std::string& pSceneName, const std::string& pWhy) {
  Debug::LogError(DEBUG_FILTER, fmt::format("Window scene '{}' could not be opened: {}", pSceneName, pWhy));
  // The batch of the failed open waits for a window that never comes: it goes.
  const int32_t bound = BoundCommandCount();
  // The count is read before EndLoad drops the parameters. After a failed Replace both its Close
  // and its Add are gone, so the old window stays open.
  for (int32_t i = 0; i < bound && !CommandQueue.empty(); ++i) CommandQueue.pop_front();
  EndLoad();
  RefreshOrdering(false);
  Resume();
}

int32_t WindowManager::BoundCommandCount() const {
  // An open issued without the count binds no commands.
  if (!LoadingSceneParameters) return 0;
  const library::Value* count = LoadingSceneParameters->TryGet(PARAM_OVERWRITE_TYPE_COUNT);
  return count != nullptr ? count->ToInt32() : 0;
}

void WindowManager::EndLoad() {
  // Marks the load as settled, so its completion callback reports no failure afterwards.
  loadedSerial = loadSerial;
  loadingSceneName.clear();
  LoadingSceneParameters = nullptr;
}

engine::Routine WindowManager::MergeWhenLoaded(std::string pSceneName) {
  // The window registers while its scene is still being built; the scene counts as loaded from
  // a later frame on. A scene that never gets there (unloaded meanwhile) is given up.
  constexpr int kMaxFrames = 600;
  // The name is taken by value because the coroutine outlives the call that started it.
  for (int frame = 0; frame < kMaxFrames; ++frame) {
    const engine::Scene active = engine::SceneManager::GetActiveScene();
    const engine::Scene scene = engine::SceneManager::GetSceneByName(pSceneName);
    if (active.IsValid() && active.isLoaded() && scene.IsValid() && scene.isLoaded()) {
      // A scene that is itself the active one needs no merge.
      if (!(scene == active)) engine::SceneManager::MergeScenes(scene, active);
      co_return;
    }
    co_await engine::WaitForNextFrame{};
  }
}

// ---------------------------------------------------------------------------
// Window

Window::Window(const Window& pOther)
    : Cloneable(pOther),
      WindowCanvas(pOther.WindowCanvas),
      WindowType(pOther.WindowType),
      WindowAnimator(pOther.WindowAnimator),
      IsAnimated(pOther.IsAnimated),
      AnimatedRoot(pOther.AnimatedRoot) {
  // The copied references still point at the source's parts until the fixup redirects them to the
  // clone's own. The scene name, callbacks and closing mark are not copied.
  engine::CloneRemap::AddFixup([this](const engine::CloneRemap& pMap) {
    WindowCanvas = pMap.CopyOfAs(WindowCanvas.Get());
    WindowAnimator = pMap.CopyOfAs(WindowAnimator.Get());
    AnimatedRoot = pMap.CopyOfAs(AnimatedRoot.Get());
  });
}

namespace {
// Issues an open of the scene followed by pThen, the open binding its window to the commands of
// pThen.
void IssueOpen(const std::string& pSceneName, WindowParameters pParameters,
               std::vector<WindowManager::WindowCommand> pThen) {
  WindowManager* manager = WindowManager::Instance();
  if (manager == nullptr) return;
  // A dictionary passed in by the caller is used directly, so the count is added to the caller's
  // object.
  if (!pParameters) pParameters = std::make_shared<library::ValueDictionary>();
  (*pParameters)[WindowManager::PARAM_OVERWRITE_TYPE_COUNT] = library::Value(static_cast<int32_t>(pThen.size()));
  std::vector<WindowManager::WindowCommand> batch{WindowManager::WindowCommand().Open(pSceneName, pParameters)};
  for (auto& command : pThen) batch.push_back(std::move(command));
  manager->IssueCommand(std::move(batch));
}
}  // namespace

void Window::Open(const std::string& pSceneName, WindowParameters pParameters) {
  IssueOpen(pSceneName, std::move(pParameters), {WindowManager::WindowCommand().Add()});
}

void Window::Replace(const std::string& pSceneName, WindowParameters pParameters) {
  // The undefined type is a placeholder that WindowLoaded replaces. The open comes first, so the
  // old window stays until the new one has loaded.
  IssueOpen(pSceneName, std::move(pParameters),
            {WindowManager::WindowCommand().Close(WindowManagerType::UNDEFINED), WindowManager::WindowCommand().Add()});
}

void Window::ReplaceTo(const std::string& pSceneName, WindowParameters pParameters, const std::string& pTarget,
                       bool pIncludesTarget) {
  IssueOpen(pSceneName, std::move(pParameters),
            {WindowManager::WindowCommand().CloseTo(pTarget, pIncludesTarget, WindowManagerType::UNDEFINED),
             WindowManager::WindowCommand().Add()});
}

void Window::ReplaceAll(const std::string& pSceneName, WindowParameters pParameters) {
  IssueOpen(pSceneName, std::move(pParameters),
            {WindowManager::WindowCommand().CloseAll(WindowManagerType::UNDEFINED), WindowManager::WindowCommand().Add()});
}

void Window::Reset() {
  // Each look-up builds on the one before: canvas, animated root, animator. Without an animator
  // the window counts as not animated.
  WindowCanvas = GetComponent<engine::Canvas>();
  if (engine::Canvas* canvas = WindowCanvas.Get()) AnimatedRoot = canvas->transform()->Find(ANIMATED_ROOT_NAME);
  if (engine::Transform* root = AnimatedRoot.Get()) WindowAnimator = root->gameObject()->GetComponent<engine::Animator>();
  IsAnimated = WindowAnimator.Get() != nullptr;
}

void Window::Awake() {
  // Hidden before it registers; TransitionIn shows it when its Add is carried out.
  SetActive(false);
  if (WindowManager* manager = WindowManager::Instance()) manager->WindowLoaded(this, WindowType);
}

void Window::SetOrder(int32_t pSortOrder) {
  if (engine::Canvas* canvas = WindowCanvas.Get()) canvas->SetSortingOrder(pSortOrder);
}

void Window::Close() {
  // The command closes the top window of the type, so a second request from the same window could
  // otherwise take the one beneath it.
  if (!IsActive() || MarkedClosing) return;
  MarkedClosing = true;
  if (WindowManager* manager = WindowManager::Instance()) manager->IssueCommand(WindowManager::WindowCommand().Close(WindowType));
}

engine::GameObject* Window::ActiveTarget() const {
  // An animated window switches only its animated root, and the window object itself stays active.
  if (IsAnimated) {
    if (engine::Transform* root = AnimatedRoot.Get()) return root->gameObject();
  }
  return gameObject();
}

void Window::SetActive(bool pBool) {
  if (engine::GameObject* target = ActiveTarget()) target->SetActive(pBool);
}

bool Window::IsActive() const {
  const engine::GameObject* target = ActiveTarget();
  return target != nullptr && target->activeSelf();
}

void Window::Play(const char* pState) {
  if (engine::Animator* animator = WindowAnimator.Get()) animator->Play(pState);
}

void Window::SetWindowNormal() {
  // Activated first, because the animator sits on the object being switched.
  SetActive(true);
  if (IsAnimated) Play(NORMAL_CLIPNAME);
}

void Window::SetWindowOffScreen() {
  if (IsAnimated) Play(OFFSCREEN_CLIPNAME);
  SetActive(false);
}

void Window::MoveWindowIn(std::function<void()> pCallback) {
  // For an animated window the callback waits until the move-in state ends and MoveInBehaviour
  // reports it; otherwise it runs within this call.
  WindowInPlaceCallback = std::move(pCallback);
  SetActive(true);
  if (IsAnimated) {
    Play(MOVEIN_CLIPNAME);
  } else {
    WindowInPlace();
  }
}

void Window::MoveWindowOut(std::function<void()> pCallback) {
  WindowOffScreenCallback = std::move(pCallback);
  // A hidden window has no animation to wait for, so it reports at once and the queue moves on.
  if (IsAnimated && IsActive()) {
    Play(MOVEOUT_CLIPNAME);
  } else {
    WindowOffScreen();
  }
}

void Window::WindowInPlace() {
  // Taken out and cleared before the call, so the callback may store a new one and a repeated
  // report does nothing.
  auto callback = std::move(WindowInPlaceCallback);
  WindowInPlaceCallback = nullptr;
  if (callback) callback();
}

void Window::WindowOffScreen() {
  auto callback = std::move(WindowOffScreenCallback);
  WindowOffScreenCallback = nullptr;
  // Runs while this window is still active; for an Add it activates the new window before this one
  // is hidden.
  if (callback) callback();
  SetActive(false);
}

void MoveInBehaviour::OnStateExit(engine::Animator& pAnimator) {
  // The animator sits on the animated root below the window, so the window is looked up through
  // the parents.
  if (Window* window = pAnimator.gameObject()->GetComponentInParent<Window>(true)) window->WindowInPlace();
}

void MoveOutBehaviour::OnStateExit(engine::Animator& pAnimator) {
  if (Window* window = pAnimator.gameObject()->GetComponentInParent<Window>(true)) window->WindowOffScreen();
}

}  // namespace vyk::quillon

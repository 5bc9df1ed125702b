#pragma once
// WindowManager and Window: the UI library's own window manager of the developer scenes (the game's
// windows use the window stacks). Windows are arranged by type (HUDs, menus, popups, system), one
// list per type, bottom first, a higher type drawn above a lower one; each window is the root of an
// engine scene of its own. The manager changes them only through a queue of commands run one after
// another; a command that needs a scene load or an animation holds the queue until it has finished.
//
// The batches: Window::Open loads the scene and adds its window (OPEN, ADD); Replace closes the top
// window of the new window's type first (OPEN, CLOSE, ADD), ReplaceTo closes down to a named window
// (OPEN, CLOSETO, ADD), ReplaceAll closes every window of the type (OPEN, CLOSEALL, ADD). A loaded
// window binds itself (and its type) to the first "__overwite_type_count__" commands of the queue,
// which are its own batch's. The loaded window's scene is merged into the active scene once both
// are loaded.
//
// Drawing order (RefreshOrdering): the windows take sorting orders 1, 11, 21 ... by type and then
// bottom first; the overlay canvas sits one below the top window when that window is a menu or
// above, is hidden otherwise, and sits above every window while a window is loading.
//
// Stash and restore keep the non-system windows of a UI context aside (hidden) and bring them back
// later, destroying what stands in their place.
//
// A window scene that does not load (or that holds no window) is logged; its batch is dropped and
// the queue goes on.
//
// Main thread only.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Value.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace vyk::library {
class SceneComponentBase;
}

namespace vyk::quillon {

class Window;

// A window's parameter table.
using WindowParameters = std::shared_ptr<library::ValueDictionary>;

class WindowManager {
 public:
  enum class WindowManagerType : int32_t { UNDEFINED = 0, HUDS = 1, MENUS = 2, POPUPS = 3, SYSTEM = 4 };
  enum class UIContextType : int32_t { MAINBASE = 0, BATTLE = 1 };

  static constexpr const char* PARAM_OVERWRITE_TYPE_COUNT = "__overwite_type_count__";
  static constexpr int32_t WINDOW_DEPTH_BASE = 1;
  static constexpr int32_t WINDOW_DEPTH_INCREMENT = 10;
  static constexpr int32_t WINDOW_DEPTH_PARTICLE_ADJUSTMENT = 1;
  static constexpr int32_t WINDOW_DEPTH_OVERLAY_ADJUSTMENT = -1;
  static constexpr int32_t WINDOW_OVERLAY_TYPE_THRESHOLD = 2;
  static constexpr const char* DEBUG_FILTER = "WindowUI";

  class WindowCommand {
   public:
    enum class CommandType : int32_t { OPEN = 0, ADD = 1, CLOSE = 2, CLOSETO = 3, CLOSEALL = 4, STASH = 5, RESTORE = 6 };

    CommandType Type = CommandType::OPEN;
    engine::Ref<quillon::Window> Window;
    WindowManagerType WindowType = WindowManagerType::UNDEFINED;
    std::string SceneName;
    WindowParameters Parameters;
    bool IfCloseToIncludeTarget = false;
    UIContextType ContextType = UIContextType::MAINBASE;

    WindowCommand& Open(std::string pSceneName, WindowParameters pParameters);
    WindowCommand& Add();
    WindowCommand& Close(WindowManagerType pWindowType);
    WindowCommand& CloseTo(std::string pTarget, bool pIncludesTarget, WindowManagerType pWindowType);
    WindowCommand& CloseAll(WindowManagerType pWindowType);
    WindowCommand& Stash(UIContextType pUIContextType);
    WindowCommand& Restore(UIContextType pUIContextType);
  };

  WindowManager(engine::Camera* pUICamera, engine::Canvas* pUIOverlay);
  ~WindowManager();
  WindowManager(const WindowManager&) = delete;
  WindowManager& operator=(const WindowManager&) = delete;

  // Makes a manager and keeps it as the instance (a second call replaces the first).
  static WindowManager* Create(engine::Camera* pUICamera, engine::Canvas* pUIOverlay);
  static WindowManager* Instance();
  // Drops the instance (tests, and a UI root that goes away).
  static void Destroy();

  void IssueCommand(WindowCommand pCommand);
  void IssueCommand(std::vector<WindowCommand> pCommands);
  void CloseTo(std::string pTarget, bool pIncludesTarget, WindowManagerType pWindowType);
  void CloseAll(WindowManagerType pWindowType);
  void Stash(UIContextType pUIContextType);
  void Restore(UIContextType pUIContextType);
  void StashThenRestore(UIContextType pUIContextTypeStashed, UIContextType pUIContextTypeRestored);

  // Called by every window when it is created.
  void WindowLoaded(quillon::Window* pWindow, WindowManagerType pType);

  // The windows of a type, bottom first (missing ones left out).
  std::vector<quillon::Window*> WindowsOf(WindowManagerType pType) const;
  std::vector<quillon::Window*> StashOf(UIContextType pContext) const;
  bool HasStash(UIContextType pContext) const { return WindowStash.count(pContext) != 0; }
  size_t QueuedCommands() const { return CommandQueue.size(); }
  bool CommandInProgress() const { return commandInProgress; }
  const std::string& LoadingSceneName() const { return loadingSceneName; }
  engine::Camera* UICamera() const { return uiCamera.Get(); }
  engine::Canvas* UIOverlay() const { return uiOverlay.Get(); }

 private:
  using WindowList = std::vector<engine::Ref<quillon::Window>>;

  void ExecuteCommands();
  void Execute(WindowCommand& pCommand);
  void Resume();
  void TransitionOut();
  void CleanUp();
  void Tail();
  void TransitionIn();
  void RefreshOrdering(bool isLoadingWindow);
  void DeleteTop(WindowList& pList);
  void ExecuteStash(UIContextType pContext);
  void ExecuteRestore(UIContextType pContext);
  void LoadFailed(const std::string& pSceneName, const std::string& pWhy);
  // How many queued commands the loading window's batch binds (its PARAM_OVERWRITE_TYPE_COUNT).
  int32_t BoundCommandCount() const;
  // The load waited for has ended: no scene loading any more.
  void EndLoad();
  WindowList* ListOf(WindowManagerType pType);
  static std::vector<quillon::Window*> LiveWindows(const WindowList& pList);
  static engine::Routine MergeWhenLoaded(std::string pSceneName);

  std::map<int32_t, WindowList> Windows;
  std::map<UIContextType, WindowList> WindowStash;
  std::deque<WindowCommand> CommandQueue;
  engine::Ref<engine::Camera> uiCamera;
  engine::Ref<engine::Canvas> uiOverlay;
  engine::Ref<library::SceneComponentBase> routineHost;
  std::string loadingSceneName;
  WindowParameters LoadingSceneParameters;
  bool commandInProgress = false;
  WindowCommand CurrentCommand;
  bool isCommandInLoop = false;
  // The scene loads started and the last one that ended (a window registered, or it failed).
  int64_t loadSerial = 0;
  int64_t loadedSerial = 0;
  // Load callbacks of a manager that is gone do nothing.
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

class Window : public engine::Cloneable<Window> {
 public:
  using WindowManagerType = WindowManager::WindowManagerType;

  static constexpr const char* NORMAL_CLIPNAME = "Normal";
  static constexpr const char* MOVEIN_CLIPNAME = "MoveIn";
  static constexpr const char* MOVEOUT_CLIPNAME = "MoveOut";
  static constexpr const char* OFFSCREEN_CLIPNAME = "OffScreen";
  static constexpr const char* ANIMATED_ROOT_NAME = "AnimatedRoot";

  Window() = default;
  Window(const Window& pOther);

  // Editor fields.
  engine::Ref<engine::Canvas> WindowCanvas;
  WindowManagerType WindowType = WindowManagerType::UNDEFINED;
  engine::Ref<engine::Animator> WindowAnimator;
  bool IsAnimated = false;
  engine::Ref<engine::Transform> AnimatedRoot;

  std::string WindowSceneName;
  bool MarkedClosing = false;
  std::function<void()> WindowInPlaceCallback;
  std::function<void()> WindowOffScreenCallback;

  static void Open(const std::string& pSceneName, WindowParameters pParameters);
  static void Replace(const std::string& pSceneName, WindowParameters pParameters);
  static void ReplaceTo(const std::string& pSceneName, WindowParameters pParameters, const std::string& pTarget,
                        bool pIncludesTarget);
  static void ReplaceAll(const std::string& pSceneName, WindowParameters pParameters);

  // The editor's reset hook: the canvas on the object, the animated root named "AnimatedRoot" under
  // the canvas, the animator on it.
  virtual void Reset();
  virtual void SetupWindow(const WindowParameters& /*pParameters*/) {}
  virtual void SetOrder(int32_t pSortOrder);
  virtual void Close();
  WindowManagerType GetWindowType() const { return WindowType; }

  void SetActive(bool pBool);
  bool IsActive() const;
  void SetWindowNormal();
  void SetWindowOffScreen();
  void MoveWindowIn(std::function<void()> pCallback);
  void MoveWindowOut(std::function<void()> pCallback);
  void WindowInPlace();
  void WindowOffScreen();

 protected:
  // The creation hook: the window hides itself and registers with the manager.
  void Awake() override;

 private:
  void Play(const char* pState);
  engine::GameObject* ActiveTarget() const;
};

// Animator state behaviours of a window's "MoveIn" and "MoveOut" states.
class MoveInBehaviour final : public engine::StateMachineBehaviour {
 public:
  void OnStateExit(engine::Animator& pAnimator) override;
};
class MoveOutBehaviour final : public engine::StateMachineBehaviour {
 public:
  void OnStateExit(engine::Animator& pAnimator) override;
};

}  // namespace vyk::quillon

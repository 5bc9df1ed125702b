#pragma once
// DebugMenuController: the in-game debug menu of developer builds (VYK_DEBUG), one
// per process, drawn with the engine's immediate-mode GUI and driven by a GUI heartbeat.
//
// Create(configuration, heartbeat, parent) sets it up; Destroy takes it down (its sub-menus'
// objects are destroyed, the shown/hidden subscribers dropped; the visibility flag stays).
// A sub-menu is a component (DebugSubMenu) that AddSubMenu<T> makes on an inactive object
// "_debug_<type>" under the parent; registering before Create, or under an id (>= 0) already
// taken, is ignored. The object is active only while its sub-menu is the top of the stack, so the
// sub-menu draws only then and its OnEnable runs each time it is opened.
//
// Input, each frame: when the configuration's opening input (more than 3 touches, or F1 held) is
// present and was not in the previous frame, the menu opens; when open, it pops the top sub-menu;
// with none, it hides. Holding the input acts once.
//
// Drawing (whenever the engine draws its GUI, while the main menu shows): a window (id 1, "Main
// Menu") inset by the border, the buttons of the registered menus shown in the main menu, wrapped
// into rows of at most (screen width - 2 * border.x) / scale, scale = GetDefaultScale.
//
// Each registration is logged ("Debug menu page added: <name>").
//
// IsDebugMenuVisible is false outside developer builds, where none of this exists. The window
// system's input blocker reads it once per frame.
//
// Main thread only.

// The one switch of developer builds: the build option VYK_DEBUG (the debug and test presets set it).
#if defined(VYK_DEBUG)
#define VYK_DEVELOPER_MENU 1
#endif

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#if defined(VYK_DEVELOPER_MENU)
#include "core/IHeartbeat.h"
#include "app/runtime/MulticastDelegate.h"
#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/GUI.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#endif

namespace vyk::quillon {

#if defined(VYK_DEVELOPER_MENU)
// One page of the developer debug menu: a component drawn in the GUI pass while it is shown.
class DebugSubMenu : public engine::Component {
 public:
  // Draws the page in the current GUI pass.
  virtual void Draw(float pScreenWidth) = 0;

 protected:
  void OnGUI() override;
  // The common page layout: window 1 titled pTitle, inset 20 from each screen edge, on black at
  // alpha 0.5, the title in the skin's "label" style at trunc(scale x 15) centred at the top; the
  // content drawn under the scale (s, s, 1) when pScaled, the GUI transformation restored after.
  static void DrawCommonWindow(std::string_view pTitle, const std::function<void()>& pContent, bool pScaled = true);
  // The skin's "label" style at trunc(scale x 15), upper centre.
  static engine::GUI::Style TitleStyle();
};

// The look and the opening input of the main menu.
class IDebugMenuConfiguration {
 public:
  virtual ~IDebugMenuConfiguration() = default;
  virtual engine::Color GetMainMenuBackgroundColor() = 0;
  virtual engine::Vector2 GetMainMenuBorderSize() = 0;
  virtual engine::Vector2 GetMainMenuButtonSize() = 0;
  virtual bool WasPlayerInputReceived() = 0;
};

// Opaque black, border (50, 20), buttons 200 x 50; opened by 4 or more touches, or F1 held.
class DefaultDebugConfiguration final : public IDebugMenuConfiguration {
 public:
  engine::Color GetMainMenuBackgroundColor() override { return engine::Color{0, 0, 0, 1}; }
  engine::Vector2 GetMainMenuBorderSize() override { return engine::Vector2{50, 20}; }
  engine::Vector2 GetMainMenuButtonSize() override { return engine::Vector2{200, 50}; }
  bool WasPlayerInputReceived() override;
};

// One registered sub-menu.
struct MenuData {
  int Id = -1;
  bool ShowInMainMenu = true;
  std::string Name;
  engine::Vector2 ButtonSize;
  engine::GameObject* SceneObject = nullptr;
};
#endif

class DebugMenuController {
 public:
  static constexpr const char* MAIN_MENU_TITLE = "Main Menu";
  static constexpr const char* OBJECT_PREFIX = "_debug_";
  static constexpr int WINDOW_ID = 1;
  static constexpr const char* DEBUG_FILTER = "DebugMenu";

  DebugMenuController() = delete;

  static bool IsDebugMenuVisible() {
#if defined(VYK_DEVELOPER_MENU)
    return Visible();
#else
    return false;
#endif
  }
  // A different value is stored and raises DebugMenuIsShown or DebugMenuIsHidden.
  static void SetDebugMenuVisible(bool pVisible);
  // The scale of the debug pages: max(1, min(screen width, screen height) / 400).
  static float GetDefaultScale(float pScreenWidth, float pScreenHeight) {
    const float shorter = pScreenWidth < pScreenHeight ? pScreenWidth : pScreenHeight;
    return shorter / 400.0F > 1.0F ? shorter / 400.0F : 1.0F;
  }
  // The same for the engine's screen.
  static float GetDefaultScale();
  // Leaves the menu as it is: a page that opens a window over it keeps the menu's state.
  static void HideMenu() {}

#if defined(VYK_DEVELOPER_MENU)
  using DebugMenuDelegate = library::Delegate<void()>;

  static void Create(std::shared_ptr<IDebugMenuConfiguration> pMenuConfiguration, library::IGUIHeartbeat* pGuiHeartbeat,
                     engine::GameObject* pParentObject);
  static void Create(library::IGUIHeartbeat* pGuiHeartbeat, engine::GameObject* pParentObject) {
    Create(std::make_shared<DefaultDebugConfiguration>(), pGuiHeartbeat, pParentObject);
  }
  static void Destroy();
  static bool IsInitialized() { return S().initialized; }

  // Registers T (made from pArgs) under pName, without an id, with the configured button size.
  template <class T, class... Args>
  static T* AddSubMenu(std::string pName, Args&&... pArgs) {
    return AddSubMenuWith<T>(-1, true, std::move(pName), ConfiguredButtonSize(), std::forward<Args>(pArgs)...);
  }
  template <class T>
  static T* AddSubMenu(int pId, bool pShowInMainMenu, std::string pName) {
    return AddSubMenuWith<T>(pId, pShowInMainMenu, std::move(pName), ConfiguredButtonSize());
  }
  template <class T>
  static T* AddSubMenu(int pId, bool pShowInMainMenu, std::string pName, engine::Vector2 pButtonSize) {
    return AddSubMenuWith<T>(pId, pShowInMainMenu, std::move(pName), pButtonSize);
  }
  // The general form; nullptr when ignored.
  template <class T, class... Args>
  static T* AddSubMenuWith(int pId, bool pShowInMainMenu, std::string pName, engine::Vector2 pButtonSize,
                           Args&&... pArgs) {
    static_assert(std::is_base_of_v<DebugSubMenu, T>, "a debug sub-menu derives from DebugSubMenu");
    if (!S().initialized || (pId >= 0 && FindMenuWithId(pId) != nullptr)) return nullptr;
    engine::GameObject* object = MakeSubMenuObject();
    T* menu = object->AddComponent<T>(std::forward<Args>(pArgs)...);
    Register(MenuData{pId, pShowInMainMenu || pId < 0, std::move(pName), pButtonSize, object}, *menu);
    return menu;
  }

  // Pushes the first registered menu with that id (nothing for a negative or unknown id).
  static void PushSubMenu(int pMenuId);
  static void PushSubMenu(const MenuData& pNewMenu);
  static void PopSubMenu();
  static void PopAll(bool pHideMainMenu);
  static const MenuData* FindMenuWithId(int pMenuId);
  static bool IsShowingAnySubMenu() { return !S().subMenuStack.empty(); }
  static bool IsShowingMainMenu() { return S().subMenuStack.empty() && Visible(); }
  static const std::vector<MenuData>& AvailableMenus() { return S().availableMenus; }
  // Top first.
  static std::vector<MenuData> StackedMenus();
  static IDebugMenuConfiguration* Configuration() { return S().menuConfiguration.get(); }

  static void SubscribeDebugMenuIsShown(const DebugMenuDelegate& pCallback) { S().shown.Subscribe(pCallback); }
  static void UnsubscribeDebugMenuIsShown(const DebugMenuDelegate& pCallback) { S().shown.Unsubscribe(pCallback); }
  static void SubscribeDebugMenuIsHidden(const DebugMenuDelegate& pCallback) { S().hidden.Subscribe(pCallback); }
  static void UnsubscribeDebugMenuIsHidden(const DebugMenuDelegate& pCallback) { S().hidden.Unsubscribe(pCallback); }

  // The names of the registered menus, in registration order.
  static std::vector<std::string> SubMenuTitles();
  // Draws the first registered menu of that name in the current GUI pass; false for none.
  static bool DrawSubMenu(const std::string& pTitle, float pScreenWidth);
  // The component of the first registered menu of that name, or nullptr.
  static DebugSubMenu* FindSubMenu(const std::string& pTitle);

  // The steps the heartbeat runs (public for the heartbeat's delegates).
  static void InputStep();
  static void DrawStep();
#endif

 private:
#if defined(VYK_DEVELOPER_MENU)
  static void DropStaleState();
  struct State {
    bool initialized = false;
    bool WasInputReceived = false;
    bool SubMenuOpen = false;
    std::vector<MenuData> availableMenus;
    std::vector<MenuData> subMenuStack;
    engine::GameObject* parentTransform = nullptr;
    engine::Vector2 mainMenuScrollPosition;
    std::shared_ptr<IDebugMenuConfiguration> menuConfiguration;
    library::IGUIHeartbeat* guiHeartbeat = nullptr;
    // The heartbeat's own life when it is a component: once it is gone (its engine went without a
    // Destroy), the menu's state is stale and is dropped without touching what it pointed to.
    engine::Ref<engine::Component> heartbeatLife;
    bool heartbeatIsComponent = false;
    library::MulticastDelegate<> shown;
    library::MulticastDelegate<> hidden;
  };
  static State& S() {
    static State state;
    return state;
  }
  static engine::Vector2 ConfiguredButtonSize();
  // An inactive object under the parent that survives scene loads.
  static engine::GameObject* MakeSubMenuObject();
  // Names the object after the component's class and appends the menu.
  static void Register(MenuData pMenu, const DebugSubMenu& pComponent);
  static void DrawMainMenu(int pWindowId);
#endif
  static bool& Visible() {
    static bool isDebugMenuVisible = false;
    return isDebugMenuVisible;
  }
};


}  // namespace vyk::quillon

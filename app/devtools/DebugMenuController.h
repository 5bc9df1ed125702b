#pragma once
// DebugMenuController: whether the developer debug menu is on screen. The menu sets it while it is
// shown; UI that must stay clear of the menu (or cover the game under it) reads it once per frame.
// Always false outside developer builds, where the menu does not exist.
//
// Developer builds also keep the menu's sub-menus: AddSubMenu<T>(title, ...) makes one (a T made
// with the arguments given, replacing a sub-menu of the same title), kept in the order added and
// logged ("Debug menu page added: <title>");
// DrawSubMenu draws one in the current GUI pass.
//
// Main thread only.

#if defined(VYK_DEBUG)
#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "log/Debug.h"
#endif

namespace vyk::quillon {

#if defined(VYK_DEBUG)
// One page of the developer debug menu, drawn in the immediate-mode GUI pass.
class DebugSubMenu {
 public:
  virtual ~DebugSubMenu() = default;
  virtual void Draw(float pScreenWidth) = 0;
};
#endif

class DebugMenuController {
 public:
  DebugMenuController() = delete;

  static bool IsDebugMenuVisible() {
#ifdef VYK_DEBUG
    return Visible();
#else
    return false;
#endif
  }
  static void SetDebugMenuVisible(bool pVisible) { Visible() = pVisible; }
  // The scale of the debug pages: max(1, min(screen width, screen height) / 400).
  static float GetDefaultScale(float pScreenWidth, float pScreenHeight) {
    const float shorter = pScreenWidth < pScreenHeight ? pScreenWidth : pScreenHeight;
    return shorter / 400.0F > 1.0F ? shorter / 400.0F : 1.0F;
  }
  // Leaves the menu as it is: a page that opens a window over it keeps the menu's state.
  static void HideMenu() {}

#if defined(VYK_DEBUG)
  template <class T, class... Args>
  static T* AddSubMenu(std::string pTitle, Args&&... pArgs) {
    auto made = std::make_unique<T>(std::forward<Args>(pArgs)...);
    T* menu = made.get();
    auto& menus = SubMenus();
    auto same = std::find_if(menus.begin(), menus.end(), [&](const auto& pEntry) { return pEntry.first == pTitle; });
    if (same != menus.end()) {
      same->second = std::move(made);
    } else {
      Debug::Log("DebugMenu", "Debug menu page added: " + pTitle);
      menus.emplace_back(std::move(pTitle), std::move(made));
    }
    return menu;
  }
  static std::vector<std::string> SubMenuTitles() {
    std::vector<std::string> titles;
    for (const auto& [title, menu] : SubMenus()) titles.push_back(title);
    return titles;
  }
  // False for a title no sub-menu has.
  static bool DrawSubMenu(const std::string& pTitle, float pScreenWidth) {
    for (const auto& [title, menu] : SubMenus()) {
      if (title != pTitle) continue;
      menu->Draw(pScreenWidth);
      return true;
    }
    return false;
  }
  static void RemoveSubMenus() { SubMenus().clear(); }
#endif

 private:
#if defined(VYK_DEBUG)
  static std::vector<std::pair<std::string, std::unique_ptr<DebugSubMenu>>>& SubMenus() {
    static std::vector<std::pair<std::string, std::unique_ptr<DebugSubMenu>>> menus;
    return menus;
  }
#endif
  static bool& Visible() {
    static bool visible = false;
    return visible;
  }
};

}  // namespace vyk::quillon

#pragma once
// DebugMenuController: whether the developer debug menu is on screen. The menu sets it while it is
// shown; UI that must stay clear of the menu (or cover the game under it) reads it once per frame.
// Always false outside developer builds, where the menu does not exist.
//
// Main thread only.

namespace vyk::quillon {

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

 private:
  static bool& Visible() {
    static bool visible = false;
    return visible;
  }
};

}  // namespace vyk::quillon

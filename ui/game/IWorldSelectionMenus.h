#pragma once
// IWorldSelectionMenus: the menus the world UI opens on the map's selections (the radial selection
// menu's opener, in screens/). The world UI manager starts it once the player base's world UI is
// set up and stops it when the window manager is reset; each is safe to call again.
//
// Main thread only.

namespace vyk::quillon {

class IWorldSelectionMenus {
 public:
  virtual ~IWorldSelectionMenus() = default;
  virtual void Start() = 0;
  virtual void Stop() = 0;
};

}  // namespace vyk::quillon

#pragma once
// IUnprotectedResourcesDisplay: the base scene's panel of what the player's resources hold above
// their protected amounts. The panel is drawn above the base (its component lives with the
// windows); the base's scene switch turns it on with the scene and off when the scene is hidden.
//
// Main thread only.

namespace vyk::quillon {

class IUnprotectedResourcesDisplay {
 public:
  virtual ~IUnprotectedResourcesDisplay() = default;
  // True while the base scene is shown: the panel refreshes (once a second) only between a call
  // with true and one with false. A repeated call with the same value changes nothing.
  virtual void EnableResources(bool pEnable) = 0;
};

}  // namespace vyk::quillon

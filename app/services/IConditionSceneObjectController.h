#pragma once
// IConditionSceneObjectController: the controller of the condition-driven scene objects, as the
// game flows see it: enabling it subscribes it to its change notifications and re-checks every
// registered condition toggle.
//
// Main thread only.

namespace vyk::quillon {

class IConditionSceneObjectController {
 public:
  virtual ~IConditionSceneObjectController() = default;
  virtual void EnableController(bool pEnable) = 0;
};

}  // namespace vyk::quillon

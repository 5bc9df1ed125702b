#pragma once
// BattlefieldCameraController: the replay camera's controller on the director's object. The
// camera's target weights follow the fighters' visibility by themselves each frame, so the
// re-weighting hook that the scripts' team hiding and showing calls has nothing to do.
//
// Main thread only.

#include "platform/engine/Component.h"

namespace vyk::quillon {

class BattlefieldCameraController final : public engine::Component {
 public:
  void ModifyCameraTargetWeighting() {}
};

}  // namespace vyk::quillon

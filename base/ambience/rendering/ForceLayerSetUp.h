#pragma once
// ForceLayerSetUp: keeps its object on layerTarget, setting it back in the frame after anything
// else changed it. Enabled() applies it once; DisableWhenConfirmed switches the component off
// once the layer already matches.
//
// Main thread only.

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace vyk::quillon {

class ForceLayerSetUp : public engine::Cloneable<ForceLayerSetUp> {
 public:
  int layerTarget = 8;

  void Enabled() {
    if (gameObject()->layer() != layerTarget) gameObject()->SetLayer(layerTarget);
  }
  void DisableWhenConfirmed() {
    if (gameObject()->layer() == layerTarget) SetEnabled(false);
  }

 protected:
  void Update() override { Enabled(); }
};

}  // namespace vyk::quillon

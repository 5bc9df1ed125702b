#pragma once
// SequenceCameraDolly: a sequence step that moves a camera rig (CameraDolly) to its reference
// CameraReferenceName over Time seconds and holds the sequence until it arrives; a skip jumps the
// rig there at once.
//
// Main thread only.

#include <string>

#include "assets/input/CameraDolly.h"
#include "platform/engine/Object.h"
#include "ui/game/animation/SequenceAction.h"

namespace vyk::quillon {

class SequenceCameraDolly final : public engine::Cloneable<SequenceCameraDolly, SequenceAction> {
 public:
  SequenceCameraDolly() = default;
  SequenceCameraDolly(const SequenceCameraDolly& pOther)
      : Cloneable(pOther), Camera(pOther.Camera), CameraReferenceName(pOther.CameraReferenceName), Time(pOther.Time) {
    RemapWhenCopied(Camera);
  }

  // Set in the scene.
  engine::Ref<CameraDolly> Camera;
  std::string CameraReferenceName;
  float Time = 1.0F;

  engine::Routine Execution() override;
  void Skip() override;
  float GetTimeNeeded() const override { return Time; }
};

}  // namespace vyk::quillon

#pragma once
// SequenceDelay: the sequence step that waits. With UseRandom and two different bounds it waits
// a time drawn uniformly between them; otherwise Seconds when above 0 (also with UseRandom and
// equal bounds). Then it waits Frames frames, one at a time, and ends. With no seconds and no
// frames it ends in the step that started it.
//
// Main thread only.

#include <string>

#include "ui/game/animation/SequenceAction.h"

namespace vyk::quillon {

class SequenceDelay final : public engine::Cloneable<SequenceDelay, SequenceAction> {
 public:
  // Set in the scene.
  float Seconds = 1;
  int Frames = 0;
  bool UseRandom = false;
  float MinRandomSeconds = 1;
  float MaxRandomSeconds = 1;

  // "Wait {0}s" with Seconds.
  std::string GetDefaultDisplayName() const override;
  engine::Routine Execution() override;
  // MaxRandomSeconds with UseRandom, else Seconds.
  float GetTimeNeeded() const override { return UseRandom ? MaxRandomSeconds : Seconds; }
};

}  // namespace vyk::quillon

#pragma once
// SequenceExecuteFunction: the sequence step that raises a scene-wired event and ends at once. A
// skip marks it skipped without raising the event; a skip with execution raises it once.
//
// Main thread only.

#include "platform/engine/UIEvent.h"
#include "ui/game/animation/SequenceAction.h"

namespace vyk::quillon {

class SequenceExecuteFunction final : public engine::Cloneable<SequenceExecuteFunction, SequenceAction> {
 public:
  // Wired in the scene.
  engine::UIEvent<> function;

  engine::Routine Execution() override;
  void SkipWithExecution() override;
};

}  // namespace vyk::quillon

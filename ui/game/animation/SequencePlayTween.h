#pragma once
// SequencePlayTween: the sequence step that plays a library tween and then a tween group,
// forward or in reverse, and waits for them.
//
// Guarantees:
//   - A run first plays the tween (from its start forward, from its end in reverse) and waits
//     its delay plus its duration; then plays the group (reset first, played only while it is
//     active and enabled) and waits its longest tween's duration (delays not counted).
//   - With maxDuration other than -1 the step then waits that many seconds more and leaves the
//     tween disabled at its start and the group reset for its direction.
//   - A reset puts the tween at its start facing forward (at its end facing backward in
//     reverse) and resets the group the same way. A skip puts both at the end of the direction
//     (the group's end and the tween's end forward; the beginning in reverse), tweens disabled.
//   - "Start" is progress 0 and "end" progress 1, whatever the tween's direction.
//   - With neither tween nor group the step ends at once, or after maxDuration when that is set.
//
// Main thread only.

#include <string>

#include "binding/views/TweenGroup.h"
#include "platform/engine/Object.h"
#include "platform/tween/Tween.h"
#include "ui/game/animation/SequenceAction.h"

namespace vyk::quillon {

class SequencePlayTween final : public engine::Cloneable<SequencePlayTween, SequenceAction> {
 public:
  SequencePlayTween() = default;
  SequencePlayTween(const SequencePlayTween& pOther);

  // Set in the scene.
  engine::Ref<tween::Tween> tween;
  engine::Ref<TweenGroup> tweenGroup;
  bool playForward = true;
  float maxDuration = -1;

  // "Play Tween {0}s" with the group's name, else the tween's; empty with neither.
  std::string GetDefaultDisplayName() const override;
  engine::Routine Execution() override;
  void Skip() override;
  void SkipWithExecution() override;
  void OnReset() override;
  // The tween's duration (its delay not counted), else the group's longest; else 0.
  float GetTimeNeeded() const override;
};

}  // namespace vyk::quillon

#pragma once
// UITween: a set of tween operations put, all at once, in the state they have at a time position
// (seconds since the tween's start). Code that owns a clock sets it; UITweenDriverBase advances
// its tweens by the frame time.
//
// Guarantees:
//   - SetValue(t) puts every operation at t, array by array in this order: fades, moves,
//     resizes, toggles, turns, custom tweenables; within an array in array order.
//   - GetLength() is the largest GetDuration() among all operations (delays included); 0 for
//     none.
//   - A copy (Instantiate) keeps its operations; targets inside the copied subtree become their
//     copies.
//
// Main thread only.

#include <vector>

#include "platform/engine/Component.h"
#include "ui/game/animation/TweenOperations.h"

namespace vyk::quillon {

class UITween : public engine::Cloneable<UITween> {
 public:
  UITween() = default;
  UITween(const UITween& pOther);

  // Set in the scene.
  std::vector<FadeCanvasGroup> FadeCanvasGroupOperations;
  std::vector<MoveRectTransform> MoveRectTransformOperations;
  std::vector<ResizeRectTransform> ResizeRectTransformOperations;
  std::vector<ToggleSceneObject> ToggleSceneObjectOperations;
  std::vector<Rotate2DRectTransform> Rotate2DRectTransformOperations;
  std::vector<SetTweenableComponentOperation> SetTweenableComponentOperations;

  void SetValue(float pTime);
  template <class TOperation>
  static void SetValueToTweens(std::vector<TOperation>& pOperations, float pTime) {
    for (TOperation& operation : pOperations) operation.UpdateTween(pTime);
  }
  float GetLength() const;

 private:
  // Every operation, in the order SetValue visits them.
  template <class Self, class F>
  static void ForEachOperation(Self& pTween, F&& pVisit);
};

}  // namespace vyk::quillon

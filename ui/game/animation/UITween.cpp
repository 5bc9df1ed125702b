/*
 * Applies one time position to six typed arrays of operations and finds the longest duration among
 * them. SetValue, GetLength and the retargeting after a copy share ForEachOperation, so an array
 * missing there would be left out of all three. The visiting order also settles conflicts: when
 * two operations write the same property, the later one wins.
 */
#include "ui/game/animation/UITween.h"

#include <algorithm>

#include "platform/engine/CloneRemap.h"

namespace vyk::quillon {

// Self is deduced as const or non-const, so GetLength can use the same loops as SetValue. The
// visitors take the base class by reference, which keeps the virtual calls working on the concrete
// elements.
template <class Self, class F>
void UITween::ForEachOperation(Self& pTween, F&& pVisit) {
  for (auto& operation : pTween.FadeCanvasGroupOperations) pVisit(operation);
  for (auto& operation : pTween.MoveRectTransformOperations) pVisit(operation);
  for (auto& operation : pTween.ResizeRectTransformOperations) pVisit(operation);
  for (auto& operation : pTween.ToggleSceneObjectOperations) pVisit(operation);
  for (auto& operation : pTween.Rotate2DRectTransformOperations) pVisit(operation);
  for (auto& operation : pTween.SetTweenableComponentOperations) pVisit(operation);
}

UITween::UITween(const UITween& pOther)
    : Cloneable(pOther),
      FadeCanvasGroupOperations(pOther.FadeCanvasGroupOperations),
      MoveRectTransformOperations(pOther.MoveRectTransformOperations),
      ResizeRectTransformOperations(pOther.ResizeRectTransformOperations),
      ToggleSceneObjectOperations(pOther.ToggleSceneObjectOperations),
      Rotate2DRectTransformOperations(pOther.Rotate2DRectTransformOperations),
      SetTweenableComponentOperations(pOther.SetTweenableComponentOperations) {
  // A copy made outside an engine copy keeps the original targets.
  if (!engine::CloneRemap::IsCopying()) return;
  // Retargeting needs the map from originals to copies, so it is left to a fixup. This tween may
  // be gone by then, so the token is checked before any member is touched.
  engine::CloneRemap::AddFixup([self = LifeToken(), this](const engine::CloneRemap& pMap) {
    if (self.expired()) return;
    ForEachOperation(*this, [&](TweenOperationBase& pOperation) { pOperation.RemapTarget(pMap); });
  });
}

void UITween::SetValue(float pTime) {
  ForEachOperation(*this, [pTime](TweenOperationBase& pOperation) { pOperation.UpdateTween(pTime); });
}

float UITween::GetLength() const {
  // Starting at 0 also makes 0 the lowest result. Operations of 1 + 2 and 0 + 4 seconds give 4.
  float longest = 0;
  ForEachOperation(*this, [&longest](const TweenOperationBase& pOperation) {
    longest = std::max(longest, pOperation.GetDuration());
  });
  return longest;
}

}  // namespace vyk::quillon

#pragma once
// InnerScrollRect: a scroll rect inside another scroll rect that decides, at the start of each drag
// and (for every rule but CrossAxis) during it, whether the drag scrolls itself or goes to the outer
// scroll rect, and hands the drag over mid-gesture (end on one side, begin on the other, nothing
// moved that frame) when the decision changes.
//
// The rules (EventPassType):
// - CrossAxis: a rect that scrolls only across the outer one's axis passes drags along that axis:
//   an inner row in a vertical page passes when |dy| > |dx| (always when its content fits).
// - The others share an axis with the outer rect (both vertical, or both horizontal; neither or
//   both: nothing passes). Let v be the own position toward the drag's end (0 at the top or the
//   left, 1 at the bottom or the right) and d the drag toward v = 1 (dy vertically, -dx
//   horizontally); d = 0 passes nothing and a content that fits always passes. OuterPriority
//   always asks the outer side, InnerPriority never, OuterFirst for d > 0, InnerFirst for d < 0;
//   unasked, the drag passes once the own view stands at the end it moves toward.
// - The outer side (ShouldParentConsumeEvent): refuses for InnerPriority and InnerFirst with d > 0
//   and for InnerPriority and OuterFirst with d < 0; an outer rect whose content fits hands the
//   question to the nearest inner scroll rect at or above it (none: false); otherwise it takes the
//   drag while it does not stand at the end the drag moves toward.
//
// The outer scroll rect, when not set, is the nearest one above the own object, found at the
// first potential drag or question.
//
// Main thread only.

#include <cstdint>

#include "platform/engine/Object.h"
#include "platform/engine/PointerEvents.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/ScrollRect.h"

namespace vyk::quillon {

class InnerScrollRect : public engine::Cloneable<InnerScrollRect, engine::ScrollRect> {
 public:
  enum class InnerScrollType : int32_t { CrossAxis = 0, OuterPriority = 1, InnerPriority = 2, OuterFirst = 3, InnerFirst = 4 };
  static constexpr float APPROX_RANGE = 0.00001f;

  InnerScrollRect() = default;
  // A copy takes the rule and the outer scroll rect (the copy's own when it lies in the copied
  // window); the hand-over of a drag in progress stays with the original.
  InnerScrollRect(const InnerScrollRect& pOther)
      : engine::Cloneable<InnerScrollRect, engine::ScrollRect>(pOther), EventPassType(pOther.EventPassType), ParentScrollRect(pOther.ParentScrollRect),
        ParentInnerScrollRect(pOther.ParentInnerScrollRect) {}
  void RemapCopiedParts(const engine::CloneRemap& pMap) {
    engine::RemapToCopy(ParentScrollRect, pMap);
    engine::RemapToCopy(ParentInnerScrollRect, pMap);
  }

  InnerScrollType EventPassType = InnerScrollType::CrossAxis;
  engine::Ref<engine::ScrollRect> ParentScrollRect;
  engine::Ref<InnerScrollRect> ParentInnerScrollRect;
  bool isPassingEventData = false;

  engine::RectTransform* ScrollRectTransform() const { return viewRect(); }
  engine::RectTransform* ParentScrollRectTransform() const;

  void OnInitializePotentialDrag(const engine::PointerEventData& pEventData) override;
  void OnBeginDrag(const engine::PointerEventData& pEventData) override;
  void OnDrag(const engine::PointerEventData& pEventData) override;
  void OnEndDrag(const engine::PointerEventData& pEventData) override;

  void CheckForParent();
  bool DeterminePassing(float pDeltaX, float pDeltaY);
  bool ShouldParentConsumeEvent(bool pIsVertical, float pDelta);

  static bool Approximately(float pA, float pB);
  static bool IsNormalPositionAtMax(float pPosition) { return Approximately(pPosition, 1) || pPosition > 1; }
  static bool IsNormalPositionAtMin(float pPosition) { return Approximately(pPosition, 0) || pPosition < 0; }

 private:
  static bool FitsHorizontally(const engine::ScrollRect* pRect);
  static bool FitsVertically(const engine::ScrollRect* pRect);
};

}  // namespace vyk::quillon

/*
 * Computes sizes and positions for three layout variants on top of the engine's layout passes.
 * SingleFitLayout writes only its own size delta. ReverseVerticalLayout reads the totals that the
 * input passes stored, so those must have run before it places its children.
 * LimitedVerticalLayoutGroup only caps what its base class reports.
 */
#include "ui/windows/layout/FittingLayouts.h"

#include <algorithm>

#include "binding/lists/AssignedOrderLayoutUtil.h"
#include "platform/engine/LayoutElement.h"
#include "platform/engine/RectTransform.h"

namespace vyk::quillon {

void SingleFitLayout::SetLayoutHorizontal() {
  engine::RectTransform* own = rectTransform();
  if (own == nullptr) return;
  float height = static_cast<float>(padding.vertical());
  for (engine::RectTransform* child : rectChildren()) height += engine::LayoutUtility::GetPreferredHeight(child);
  own->SetSizeDelta({own->sizeDelta().x, std::max(MinimumHeight, height)});
}

void SingleFitLayout::SetLayoutVertical() {
  engine::RectTransform* own = rectTransform();
  if (own == nullptr) return;
  float width = static_cast<float>(padding.horizontal());
  for (engine::RectTransform* child : rectChildren()) width += engine::LayoutUtility::GetPreferredWidth(child);
  own->SetSizeDelta({std::max(MinimumWidth, width), own->sizeDelta().y});
}

void ReverseVerticalLayout::SetLayoutVertical() {
  engine::RectTransform* own = rectTransform();
  if (own == nullptr) return;
  const float size = own->rect().height;
  const float mn = GetTotalMinSize(1);
  const float pr = GetTotalPreferredSize(1);
  const float fl = GetTotalFlexibleSize(1);
  float position = static_cast<float>(padding.top);
  // With spare height and nothing flexible, the alignment decides where the stack starts. The
  // preferred total includes the padding, which GetStartOffset adds itself, so it is taken off
  // here.
  if (fl == 0 && size > pr) position = GetStartOffset(1, pr - static_cast<float>(padding.vertical()));
  // With minimum 100, preferred 200 and size 150, t is 0.5; equal totals would divide by zero.
  const float t = mn == pr ? 0.0f : std::clamp((size - mn) / (pr - mn), 0.0f, 1.0f);
  const float f = size > pr && fl > 0 ? (size - pr) / fl : 0.0f;
  const std::vector<engine::RectTransform*> children = rectChildren();
  // The test comes before the decrement, so the unsigned index ends at 0 and an empty list is
  // skipped.
  for (size_t i = children.size(); i-- > 0;) {
    engine::RectTransform* child = children[i];
    const float height = AssignedOrderLayoutUtil::GetChildSize(child, t, f, 1, childForceExpandHeight);
    SetChildAlongAxis(child, 1, position, height);
    position += height + spacing;
  }
}

float LimitedVerticalLayoutGroup::minHeight() const {
  // The inner max keeps the upper bound from falling below -1, because std::clamp needs ordered
  // bounds.
  return std::clamp(engine::VerticalLayoutGroup::minHeight(), -1.0f, std::max(-1.0f, preferredMaxHeight));
}

float LimitedVerticalLayoutGroup::preferredHeight() const {
  return std::clamp(engine::VerticalLayoutGroup::preferredHeight(), -1.0f, std::max(-1.0f, preferredMaxHeight));
}

}  // namespace vyk::quillon

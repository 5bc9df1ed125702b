/*
 * Stacks children by layout position along one axis: the first overload turns the group's size
 * totals into a start position and two size factors, and the second walks the order list with
 * them.
 */
#include "ui/windows/layout/AssignedOrderVHLayout.h"

#include <algorithm>

namespace vyk::quillon {

void AssignedOrderVHLayout::CustomSetChildrenAlongAxis(int pAxis) {
  engine::RectTransform* own = rectTransform();
  if (own == nullptr) return;
  const float size = pAxis == 0 ? own->rect().width : own->rect().height;
  const float mn = GetTotalMinSize(pAxis);
  const float pr = GetTotalPreferredSize(pAxis);
  const float fl = GetTotalFlexibleSize(pAxis);
  const float pad = static_cast<float>(pAxis == 0 ? padding.horizontal() : padding.vertical());
  float position = static_cast<float>(pAxis == 0 ? padding.left : padding.top);
  // Spare space that no child can absorb goes to alignment; the preferred total includes padding,
  // which is taken off first.
  if (size > pr && fl == 0) position = GetStartOffset(pAxis, pr - pad);
  // With minimum 100, preferred 200 and flexible 2, size 150 gives t 0.5 and f 0; size 300 gives t
  // 1 and f 50. Equal totals would divide by zero.
  const float t = mn == pr ? 0.0f : std::clamp((size - mn) / (pr - mn), 0.0f, 1.0f);
  const float f = size > pr && fl > 0 ? (size - pr) / fl : 0.0f;
  CustomSetChildrenAlongAxis(position, t, f, pAxis);
}

void AssignedOrderVHLayout::CustomSetChildrenAlongAxis(float pFirstChildPosition, float pPreferredValue,
                                                       float pFlexiableValue, int pAxis) {
  const std::vector<engine::RectTransform*> children = rectChildren();
  CheckOrderLength(children);
  const bool expand = pAxis == 1 ? childForceExpandHeight : childForceExpandWidth;
  float position = pFirstChildPosition;
  for (size_t k = 0; k < childHeightOrder.size(); ++k) {
    engine::RectTransform* child = ChildAtPosition(children, k);
    // A stale entry takes up neither size nor spacing.
    if (child == nullptr) continue;
    const float size = AssignedOrderLayoutUtil::GetChildSize(child, pPreferredValue, pFlexiableValue, pAxis, expand);
    SetChildAlongAxis(child, pAxis, position, size);
    position += size + spacing;
  }
}

}  // namespace vyk::quillon

/*
 * Computes how children are placed and drawn, two orders that are kept apart.
 * RecalculateChildOrder sorts the children into groups, predicts the index each laid-out child
 * will have, writes the placement list from those predictions and only then moves the siblings.
 * The two comparison functions supply the sort orders, and GetChildSize is a separate size
 * calculation.
 */
#include "binding/lists/AssignedOrderLayoutUtil.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "platform/engine/GameObject.h"
#include "platform/engine/LayoutElement.h"

namespace vyk::quillon {
namespace {

// Compares rather than subtracts, since the difference of two distant 32-bit values can overflow.
int Compare(int32_t a, int32_t b) { return a < b ? -1 : (a > b ? 1 : 0); }

}  // namespace

int AssignedOrderLayoutUtil::HeirarchyOrderSort(const AssignedOrderChild* A, const AssignedOrderChild* B) {
  const int byPriority = Compare(A->DrawPriority(), B->DrawPriority());
  return byPriority != 0 ? byPriority : Compare(A->ListIndex(), B->ListIndex());
}

int AssignedOrderLayoutUtil::ListOrderSort(const AssignedOrderChild* A, const AssignedOrderChild* B) {
  return Compare(A->ListIndex(), B->ListIndex());
}

// Blends from minimum to preferred size, then adds the flexible share. With minimum 20, preferred
// 100, pPreferredValue 0.5, flexible size 0 raised to 1 by pChildForceExpand, and pFlexiableValue
// 30, the result is 30 + (20 + 80 * 0.5) = 90.
float AssignedOrderLayoutUtil::GetChildSize(const engine::RectTransform* pRectangle, float pPreferredValue,
                                            float pFlexiableValue, int pAxis, bool pChildForceExpand) {
  const float min = engine::LayoutUtility::GetMinSize(pRectangle, pAxis);
  const float preferred = engine::LayoutUtility::GetPreferredSize(pRectangle, pAxis);
  float flexible = engine::LayoutUtility::GetFlexibleSize(pRectangle, pAxis);
  if (pChildForceExpand) flexible = std::max(flexible, 1.0f);
  return flexible * pFlexiableValue + (min + (preferred - min) * pPreferredValue);
}

void AssignedOrderLayoutUtil::RecalculateChildOrder(IAssignedOrderLayout& pLayout, std::vector<int32_t>& pDrawOrderList) {
  // Cleared before the root is checked, so a layout without a transform ends with an empty list,
  // not a stale one.
  pDrawOrderList.clear();
  engine::Transform* root = pLayout.LayoutTransfrom();
  if (root == nullptr) return;
  const std::vector<engine::RectTransform*> laidOut = pLayout.LayoutChildren();

  const std::unordered_set<const engine::Transform*> laidOutSet(laidOut.begin(), laidOut.end());

  std::vector<AssignedOrderChild*> assignedLaidOut;        // laid out, with the component
  std::vector<engine::Transform*> unassignedLaidOut;       // laid out, without it
  std::vector<AssignedOrderChild*> assignedAll;            // every child with the component
  std::vector<engine::Transform*> unassignedNotLaidOut;    // neither laid out nor with it
  // The children are collected before any is moved, because SetAsLastSibling would shift the
  // positions this loop reads.
  for (int i = 0; i < root->childCount(); ++i) {
    engine::Transform* child = root->GetChild(i);
    auto* assigned = child->gameObject()->GetComponent<AssignedOrderChild>();
    const bool isLaidOut = laidOutSet.contains(child);
    if (isLaidOut) {
      if (assigned != nullptr) {
        assignedLaidOut.push_back(assigned);
      } else {
        unassignedLaidOut.push_back(child);
      }
    }
    // A laid-out child with the component goes into both assigned lists: one serves the numbering,
    // the other the sibling order.
    if (assigned != nullptr) {
      assignedAll.push_back(assigned);
    } else if (!isLaidOut) {
      unassignedNotLaidOut.push_back(child);
    }
  }

  const auto drawOrder = [](const AssignedOrderChild* a, const AssignedOrderChild* b) {
    return HeirarchyOrderSort(a, b) < 0;
  };
  const auto listOrder = [](const AssignedOrderChild* a, const AssignedOrderChild* b) {
    return ListOrderSort(a, b) < 0;
  };

  // The index each laid-out child will have in LayoutChildren after the re-ordering below.
  std::stable_sort(assignedLaidOut.begin(), assignedLaidOut.end(), drawOrder);
  // Example: U has no component, A has list index 2 and priority 0, B has list index 1 and
  // priority 5. The numbers become U 0, A 1, B 2, and the placement order B, A, U is written as 2,
  // 1, 0. Assigned children outside the layout take no number.
  std::unordered_map<const engine::Transform*, int32_t> futureIndex;
  int32_t next = 0;
  for (engine::Transform* child : unassignedLaidOut) futureIndex[child] = next++;
  for (AssignedOrderChild* child : assignedLaidOut) futureIndex[child->transform()] = next++;

  // Starts from the draw order, so children with equal list indexes stay sorted by draw priority.
  std::stable_sort(assignedLaidOut.begin(), assignedLaidOut.end(), listOrder);
  pDrawOrderList.reserve(static_cast<size_t>(next));
  for (AssignedOrderChild* child : assignedLaidOut) pDrawOrderList.push_back(futureIndex[child->transform()]);
  for (engine::Transform* child : unassignedLaidOut) pDrawOrderList.push_back(futureIndex[child]);

  // Every child with the component, laid out or not, in draw order. A stable sort keeps the
  // laid-out ones in the order numbered above.
  std::stable_sort(assignedAll.begin(), assignedAll.end(), drawOrder);
  // Each call moves a child to the end, so the order of these three loops is the final sibling
  // order. Together the groups hold every child, so none is left in front by accident.
  for (engine::Transform* child : unassignedNotLaidOut) child->SetAsLastSibling();
  for (engine::Transform* child : unassignedLaidOut) child->SetAsLastSibling();
  for (AssignedOrderChild* child : assignedAll) child->transform()->SetAsLastSibling();
}

}  // namespace vyk::quillon

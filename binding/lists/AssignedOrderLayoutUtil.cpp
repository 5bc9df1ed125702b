#include "binding/lists/AssignedOrderLayoutUtil.h"

#include <algorithm>
#include <unordered_map>

#include "platform/engine/GameObject.h"

namespace vyk::quillon {
namespace {

int Compare(int32_t a, int32_t b) { return a < b ? -1 : (a > b ? 1 : 0); }

}  // namespace

int AssignedOrderLayoutUtil::HeirarchyOrderSort(const AssignedOrderChild* A, const AssignedOrderChild* B) {
  const int byPriority = Compare(A->DrawPriority(), B->DrawPriority());
  return byPriority != 0 ? byPriority : Compare(A->ListIndex(), B->ListIndex());
}

int AssignedOrderLayoutUtil::ListOrderSort(const AssignedOrderChild* A, const AssignedOrderChild* B) {
  return Compare(A->ListIndex(), B->ListIndex());
}

void AssignedOrderLayoutUtil::RecalculateChildOrder(IAssignedOrderLayout& pLayout, std::vector<int32_t>& pDrawOrderList) {
  pDrawOrderList.clear();
  engine::Transform* root = pLayout.LayoutTransfrom();
  if (root == nullptr) return;
  const std::vector<engine::RectTransform*> laidOut = pLayout.LayoutChildren();

  std::vector<AssignedOrderChild*> assignedLaidOut;        // A
  std::vector<engine::Transform*> unassignedLaidOut;       // B
  std::vector<AssignedOrderChild*> assignedAll;            // C
  std::vector<engine::Transform*> unassignedNotLaidOut;    // D (the not-laid-out part of D)
  std::vector<engine::Transform*> children;
  for (int i = 0; i < root->childCount(); ++i) children.push_back(root->GetChild(i));
  for (engine::Transform* child : children) {
    auto* assigned = child->gameObject()->GetComponent<AssignedOrderChild>();
    const bool isLaidOut = std::find(laidOut.begin(), laidOut.end(), child) != laidOut.end();
    if (isLaidOut) {
      if (assigned != nullptr) {
        assignedLaidOut.push_back(assigned);
      } else {
        unassignedLaidOut.push_back(child);
      }
    }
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
  std::unordered_map<const engine::Transform*, int32_t> futureIndex;
  int32_t next = 0;
  for (engine::Transform* child : unassignedLaidOut) futureIndex[child] = next++;
  for (AssignedOrderChild* child : assignedLaidOut) futureIndex[child->transform()] = next++;

  std::stable_sort(assignedLaidOut.begin(), assignedLaidOut.end(), listOrder);
  pDrawOrderList.reserve(static_cast<size_t>(next));
  for (AssignedOrderChild* child : assignedLaidOut) pDrawOrderList.push_back(futureIndex[child->transform()]);
  for (engine::Transform* child : unassignedLaidOut) pDrawOrderList.push_back(futureIndex[child]);

  // Every child with the component, laid out or not, in draw order. A stable sort keeps the
  // laid-out ones in the order numbered above.
  std::stable_sort(assignedAll.begin(), assignedAll.end(), drawOrder);
  for (engine::Transform* child : unassignedNotLaidOut) child->SetAsLastSibling();
  for (engine::Transform* child : unassignedLaidOut) child->SetAsLastSibling();
  for (AssignedOrderChild* child : assignedAll) child->transform()->SetAsLastSibling();
}

}  // namespace vyk::quillon

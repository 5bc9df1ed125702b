#pragma once
// AssignedOrderChild: the two numbers of a child of an assigned-order layout: its list index
// (where the layout places it; smaller comes first) and its draw priority (larger draws later,
// over its siblings). Changing either asks the parent's layout for one recalculation of the
// child order at the end of the frame (AssignedOrderLayoutUtil::RecalculateChildOrder).
//
// Guarantees:
//   - The layout is looked up on the parent's scene object the first time it is needed and
//     then kept, even when the child moves to another parent. The layout is held weakly: once
//     it is destroyed the child looks it up again on its current parent.
//   - Being created, enabled or disabled asks for a recalculation too; with
//     AssignIndexFromChildIndex set, enabling first takes the sibling index as the list index.
//   - A copy takes the numbers and the flag, never the layout of the original.
//
//   child->SetListIndex(3);          // placed after children with smaller indexes
//   child->SetDrawPriority(1);       // drawn above siblings of priority 0
//
// Main thread only.

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "binding/lists/IAssignedOrderLayout.h"

namespace vyk::quillon {

class AssignedOrderChild : public engine::Cloneable<AssignedOrderChild> {
 public:
  // Editor field: take the list index from the sibling index whenever the child is enabled.
  bool AssignIndexFromChildIndex = false;

  AssignedOrderChild() = default;
  AssignedOrderChild(const AssignedOrderChild& pOther);

  // The parent's layout (null when the parent has none, or with no parent and none cached).
  IAssignedOrderLayout* AssignedOrderLayout();

  int32_t ListIndex() const { return listIndex; }
  void SetListIndex(int32_t pValue);
  int32_t DrawPriority() const { return drawPriority; }
  void SetDrawPriority(int32_t pValue);
  // Stores both numbers and asks for one recalculation.
  void Set(int32_t pListIndex, int32_t pDrawPriority);
  // Asks the layout, when there is one, for a recalculation of the child order.
  void MarkChanged();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Ref<engine::Component> assignedOrderLayout;
  int32_t listIndex = 0;
  int32_t drawPriority = 0;
};

}  // namespace vyk::quillon

/*
 * Stores the two ordering numbers of a child and passes word of a change up to the parent's
 * layout. The setters and the lifecycle hooks all end in MarkChanged, which finds the layout
 * through AssignedOrderLayout and marks its contents changed. No siblings are moved here.
 */
#include "binding/lists/AssignedOrderChild.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {

AssignedOrderChild::AssignedOrderChild(const AssignedOrderChild& pOther)
    : engine::Cloneable<AssignedOrderChild>(pOther),
      AssignIndexFromChildIndex(pOther.AssignIndexFromChildIndex),
      listIndex(pOther.listIndex),
      drawPriority(pOther.drawPriority) {}

IAssignedOrderLayout* AssignedOrderChild::AssignedOrderLayout() {
  // A destroyed layout fails this test and falls through to a fresh lookup.
  if (engine::Component* cached = assignedOrderLayout.Get(); cached != nullptr && !cached->IsDestroyed()) {
    return dynamic_cast<IAssignedOrderLayout*>(cached);
  }
  engine::Transform* parent = transform() != nullptr ? transform()->parent() : nullptr;
  if (parent == nullptr) return nullptr;
  auto* layout = parent->gameObject()->GetComponent<IAssignedOrderLayout>();
  // Without a layout this stores null, so the next call searches the parent again.
  assignedOrderLayout = dynamic_cast<engine::Component*>(layout);
  return layout;
}

void AssignedOrderChild::SetListIndex(int32_t pValue) {
  listIndex = pValue;
  MarkChanged();
}

void AssignedOrderChild::SetDrawPriority(int32_t pValue) {
  drawPriority = pValue;
  MarkChanged();
}

void AssignedOrderChild::Set(int32_t pListIndex, int32_t pDrawPriority) {
  listIndex = pListIndex;
  drawPriority = pDrawPriority;
  MarkChanged();
}

void AssignedOrderChild::MarkChanged() {
  if (IAssignedOrderLayout* layout = AssignedOrderLayout()) layout->MarkContentsChanged();
}

void AssignedOrderChild::Awake() { MarkChanged(); }

void AssignedOrderChild::OnEnable() {
  // Written straight to the field, because SetListIndex would mark the layout a second time.
  if (AssignIndexFromChildIndex) listIndex = transform()->GetSiblingIndex();
  MarkChanged();
}

void AssignedOrderChild::OnDisable() { MarkChanged(); }

}  // namespace vyk::quillon

#pragma once
// UIModelAssignedOrderChildView: writes one number of its model context into an
// AssignedOrderChild, as the child's list index (its place in an assigned-order layout) or as its
// draw priority. List items sort themselves by a context value, or raise themselves above their
// neighbours on a context flag, with no code in the window.
//
// At every whole-context change Key is searched as a 32-bit integer (recursive search allowed;
// a text holding a number converts). A missing key, a value that does not convert, an empty Key
// or no child leaves the child's numbers as they are.
//
// Main thread only.

#include <cstdint>

#include "platform/engine/Object.h"
#include "binding/lists/AssignedOrderChild.h"
#include "binding/views/UIModelView.h"
#include "platform/engine/CloneRemap.h"

namespace vyk::quillon {

class UIModelAssignedOrderChildView final : public engine::Cloneable<UIModelAssignedOrderChildView, UIModelKeySearchView> {
 public:
  enum class ChildValueType : int32_t { ListIndex = 0, DrawPriority = 1 };

  // Editor fields.
  engine::Ref<AssignedOrderChild> AssignedOrderComponent;
  ChildValueType ValueType = ChildValueType::ListIndex;

  // A copy made with its row drives the copied child.
  void RemapCopiedParts(const engine::CloneRemap& pMap) { engine::RemapToCopy(AssignedOrderComponent, pMap); }

  // The base set-up, then the AssignedOrderChild of the view's own object when unset.
  void QuickSetup() override {
    UIModelKeySearchView::QuickSetup();
    if (AssignedOrderComponent.Get() == nullptr) AssignedOrderComponent = GetComponent<AssignedOrderChild>();
  }

  void HandleContextChanged() override {
    UIModelView<UIModelContextBase>::HandleContextChanged();
    AssignedOrderChild* child = AssignedOrderComponent.Get();
    UIModelContextBase* context = GetModel();
    if (Key.empty() || child == nullptr || context == nullptr) return;
    int32_t value = 0;
    if (!context->SearchWithKey(Key, value, true)) return;
    switch (ValueType) {
      case ChildValueType::DrawPriority:
        child->SetDrawPriority(value);
        break;
      case ChildValueType::ListIndex:
        child->SetListIndex(value);
        break;
    }
  }
};

}  // namespace vyk::quillon

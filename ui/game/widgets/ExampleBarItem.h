#pragma once
// ExampleBarItem and ExampleFocusItem: the item bar's item and focus-panel contracts at their
// simplest. An example item hides itself when it is the focused one (the focus panel shows it
// instead), dims to 0.4 while another item is focused, shows fully when none is, and shifts its
// content 50 units to its side of the focused item. An example focus panel is shown exactly while
// it has an item.
//
// Main thread only.

#include "platform/engine/CanvasGroup.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "ui/game/widgets/IBarItem.h"

namespace vyk::quillon {

class ExampleBarItem final : public engine::Cloneable<ExampleBarItem>, public IBarItem {
 public:
  engine::Ref<engine::Transform> ContentRoot;
  engine::Ref<engine::CanvasGroup> ItemCanvasGroup;

  ExampleBarItem() = default;
  // A copy refers to its own content and canvas group.
  ExampleBarItem(const ExampleBarItem& pOther);

  engine::Transform* GetContentRoot() override { return ContentRoot.Get(); }
  void SetInFocus(bool pIsInFocus, bool pAreAnyInFocus, int pDirection) override;
};

class ExampleFocusItem final : public engine::Cloneable<ExampleFocusItem>, public IBarFocusItem {
 public:
  void SetFocusedItem(IBarItem* pItem) override;
};

}  // namespace vyk::quillon

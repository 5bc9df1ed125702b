#pragma once
// IBarItem and IBarFocusItem: what the items of an item bar (ItemBarUI) and its focus panels
// implement. The bar tells every item, each time the focus changes, whether it is the focused one,
// whether any item is focused, and its side of the focused item (-1 left, 0 the focused item or
// no focus, +1 right); it hands each focus panel the focused item, or none.
//
// Main thread only.

namespace vyk::engine {
class Transform;
}

namespace vyk::quillon {

class IBarItem {
 public:
  virtual ~IBarItem() = default;
  virtual engine::Transform* GetContentRoot() = 0;
  virtual void SetInFocus(bool pIsInFocus, bool pAreAnyInFocus, int pDirection) = 0;
};

class IBarFocusItem {
 public:
  virtual ~IBarFocusItem() = default;
  // The focused item, or nullptr for none.
  virtual void SetFocusedItem(IBarItem* pItem) = 0;
};

}  // namespace vyk::quillon

#pragma once
// ItemBarUI: a horizontal strip of items that the player scrolls with a finger and that always
// comes to rest with one item at a fixed focus point (a carousel). When the finger lifts, the
// strip glides to the nearest item, which becomes the focused one; every item learns whether it
// is focused and on which side of the focused item it stands (IBarItem.h), and the focus panels
// are handed the focused item. An optional transition (ItemBarTransition.h) switches the bar
// between its select state and its info state; the strip takes drags only in the select state.
//
// What holds:
// - The strip's position is the scroll view's horizontal normalised position (0 the left end,
//   1 the right end). canvasWidth = screen width x 1920 / screen height; the layout group is
//   padded by paddingAmount = ceil(canvasWidth x 0.5) + 50 on both sides, so that the first and
//   the last item can reach the focus point.
// - Item i rests at paddingAmount / S - canvasWidth x focus / S + step x i, with S the scrollable
//   width (panel width - canvasWidth) and step the distance between items over S. The glide
//   moves frame time x ReboundSpeed / S per frame and arrives when that covers the rest.
// - The nearest item to a released strip: the first below the first position, the last beyond
//   the last; between two items the nearer, the left one on a tie.
// - The bar takes its wake-up measures (focus point, canvas width, padding) before the first
//   list it is given, also when the list comes before the bar's own wake-up; a screen height of 0
//   keeps the measures it had. A strip with nothing to scroll (S of 0 or less) rests every item
//   at the centre, with no glide.
// - Items are held as given; an item that is a scene component and is destroyed is skipped.
//
// Main thread only.

#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/LayoutGroup.h"
#include "platform/engine/Object.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/ScrollRect.h"
#include "ui/game/widgets/IBarItem.h"
#include "ui/game/widgets/ItemBarTransition.h"

namespace vyk::quillon {

class ItemBarUI final : public engine::Cloneable<ItemBarUI> {
 public:
  engine::Ref<engine::ScrollRect> ScrollRectangle;
  engine::Ref<engine::HorizontalLayoutGroup> BarLayoutGroup;
  float ReboundSpeed = 1000;
  float reboundSpeedNormal = 0;
  engine::Ref<engine::RectTransform> FocusRoot;
  engine::Ref<engine::GameObject> FocusItem;
  engine::Ref<engine::GameObject> FocusInfoItem;
  IBarFocusItem* focusItem = nullptr;
  IBarFocusItem* focusInfoItem = nullptr;
  engine::Ref<ItemBarTransitionBase> BarTransition;
  float focusPosition = 0;
  bool isDragging = false;
  float canvasWidth = 0;
  int32_t paddingAmount = 0;
  std::vector<float> ItemFocusPositions;
  bool IsMovingIntoFocus = false;
  int32_t FocusChild = -1;
  std::vector<IBarItem*> ItemList;

  ItemBarUI() = default;
  ItemBarUI(const ItemBarUI& pOther);
  ~ItemBarUI() override;

  // Every element must be an IBarItem (one that is not is left out).
  template <class T>
  void SetItemList(const std::vector<T*>& pList, int32_t pFocusChild) {
    std::vector<IBarItem*> items;
    items.reserve(pList.size());
    for (T* element : pList) {
      if (auto* item = dynamic_cast<IBarItem*>(element)) items.push_back(item);
    }
    SetChildrenList(items, pFocusChild);
  }
  void SetChildrenList(const std::vector<IBarItem*>& pList, int32_t pFocusChild);
  void ToggleState();
  void SetToChild(int32_t pFocusChild);
  void SetFocus(int32_t pChild);
  int32_t GetChildNearestToFocus() const;
  void BuildFocusPositionArray(int32_t pItemCount, float pFocus);
  float CalculatePanelWidthFor(int32_t pItemCount) const;
  bool MoveTowards(float pGoal);
  void OnBeginDrag();
  void OnEndDrag();

  float ScrollPosition() const;

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void TakeMeasures();
  void SetScrollPosition(float pValue);
  bool IsLive(size_t pIndex) const;
  // The focus panels that are still there (a destroyed panel's scene object is skipped).
  std::vector<IBarFocusItem*> LivePanels() const;
  void Subscribe();
  void Unsubscribe();

  bool measured_ = false;
  bool listSet_ = false;
  engine::Ref<engine::Component> focusItemOwner_;
  engine::Ref<engine::Component> focusInfoItemOwner_;
  engine::Ref<engine::ScrollRect> subscribed_;
  engine::UIEvent<>::ListenerId beginId_ = 0;
  engine::UIEvent<>::ListenerId endId_ = 0;
  // Per item, its scene component when it is one (to see it destroyed).
  std::vector<engine::Ref<engine::Component>> itemOwners_;
  std::vector<bool> itemIsComponent_;
};

}  // namespace vyk::quillon

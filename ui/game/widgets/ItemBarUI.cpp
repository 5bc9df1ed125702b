/*
 * Turns a list of items into a table of scroll positions, one per item, and steers the scroll view
 * by it. The measures come first, then the table, then the focus, since each step reads the one
 * before. Drag events only change flags and choose FocusChild; Update then glides to that entry,
 * or holds the strip there, and moves the transition on. SetFocus tells the items and panels about
 * the focus, after checking that they still exist.
 */
#include "ui/game/widgets/ItemBarUI.h"

#include <cmath>

#include "app/runtime/Time.h"
#include "core/SaturatingCast.h"
#include "platform/engine/Screen.h"
#include "ui/game/widgets/WidgetCopies.h"

namespace vyk::quillon {

// The item list, the measures and the listener ids are not copied, so the copy takes its own at
// wake-up or with its first list.
ItemBarUI::ItemBarUI(const ItemBarUI& pOther)
    : Cloneable(pOther),
      ScrollRectangle(pOther.ScrollRectangle),
      BarLayoutGroup(pOther.BarLayoutGroup),
      ReboundSpeed(pOther.ReboundSpeed),
      FocusRoot(pOther.FocusRoot),
      FocusItem(pOther.FocusItem),
      FocusInfoItem(pOther.FocusInfoItem),
      BarTransition(pOther.BarTransition) {
  RemapOnCopy(this, [](ItemBarUI& pCopy, const engine::CloneRemap& pMap) {
    pCopy.ScrollRectangle = CopyOf(pCopy.ScrollRectangle, pMap);
    pCopy.BarLayoutGroup = CopyOf(pCopy.BarLayoutGroup, pMap);
    pCopy.FocusRoot = CopyOf(pCopy.FocusRoot, pMap);
    pCopy.FocusItem = CopyOf(pCopy.FocusItem, pMap);
    pCopy.FocusInfoItem = CopyOf(pCopy.FocusInfoItem, pMap);
    pCopy.BarTransition = CopyOf(pCopy.BarTransition, pMap);
  });
}

// The listeners capture this, so they must be removed before the bar goes. After OnDestroy has
// done so, this call finds subscribed_ null and does nothing.
ItemBarUI::~ItemBarUI() { Unsubscribe(); }

void ItemBarUI::TakeMeasures() {
  // Awake and SetChildrenList both test this flag, so whichever runs first takes the measures and
  // the other leaves them.
  measured_ = true;
  if (engine::GameObject* object = FocusItem.Get()) {
    focusItem = object->GetComponent<IBarFocusItem>();
    // A plain interface pointer cannot show that its object was destroyed, so a reference to the
    // same component is kept beside it for LivePanels to test.
    focusItemOwner_ = dynamic_cast<engine::Component*>(focusItem);
  }
  if (engine::GameObject* object = FocusInfoItem.Get()) {
    focusInfoItem = object->GetComponent<IBarFocusItem>();
    focusInfoItemOwner_ = dynamic_cast<engine::Component*>(focusInfoItem);
  }
  if (engine::RectTransform* root = FocusRoot.Get()) focusPosition = root->anchorMin().x;
  const int height = engine::Screen::height();
  if (height != 0) {
    canvasWidth = static_cast<float>(engine::Screen::width()) * 1920.0f / static_cast<float>(height);
    // With a canvas width of 1080 this is 540 + 50 = 590; with 886.7 the half, 443.35, is rounded
    // up to 444 and gives 494.
    paddingAmount = library::SaturatingCast<int32_t>(std::ceil(canvasWidth * 0.5f) + 50.0f);
  }
  // This must come before a position table is built, because CalculatePanelWidthFor reads the
  // padding back from the group.
  if (engine::HorizontalLayoutGroup* group = BarLayoutGroup.Get()) {
    group->padding.left = paddingAmount;
    group->padding.right = paddingAmount;
    group->padding.top = 0;
    group->padding.bottom = 0;
  }
}

void ItemBarUI::Awake() {
  if (!measured_) TakeMeasures();
  Subscribe();
  // A list given before wake-up stays in place. Without one, the empty list centres the strip and
  // leaves the position table empty.
  if (!listSet_) SetChildrenList({}, 0);
  isDragging = false;
}

void ItemBarUI::OnDestroy() { Unsubscribe(); }

void ItemBarUI::Subscribe() {
  engine::ScrollRect* scroll = ScrollRectangle.Get();
  // A second subscription to the same scroll view would run each drag handler twice. If the view
  // has changed, the old one is released first.
  if (scroll == nullptr || subscribed_.Get() == scroll) return;
  Unsubscribe();
  subscribed_ = scroll;
  beginId_ = scroll->onBeginDrag.AddListener([this] { OnBeginDrag(); });
  endId_ = scroll->onEndDrag.AddListener([this] { OnEndDrag(); });
}

void ItemBarUI::Unsubscribe() {
  if (engine::ScrollRect* scroll = subscribed_.Get()) {
    scroll->onBeginDrag.RemoveListener(beginId_);
    scroll->onEndDrag.RemoveListener(endId_);
  }
  subscribed_ = nullptr;
}

float ItemBarUI::ScrollPosition() const {
  const engine::ScrollRect* scroll = ScrollRectangle.Get();
  return scroll != nullptr ? scroll->horizontalNormalizedPosition() : 0.0f;
}

void ItemBarUI::SetScrollPosition(float pValue) {
  if (engine::ScrollRect* scroll = ScrollRectangle.Get()) scroll->SetHorizontalNormalizedPosition(pValue);
}

bool ItemBarUI::IsLive(size_t pIndex) const {
  if (pIndex >= ItemList.size() || ItemList[pIndex] == nullptr) return false;
  // An item that is no scene component is the caller's to keep alive.
  return !itemIsComponent_[pIndex] || itemOwners_[pIndex].Get() != nullptr;
}

std::vector<IBarFocusItem*> ItemBarUI::LivePanels() const {
  std::vector<IBarFocusItem*> panels;
  if (focusItem != nullptr && focusItemOwner_.Get() != nullptr) panels.push_back(focusItem);
  if (focusInfoItem != nullptr && focusInfoItemOwner_.Get() != nullptr) panels.push_back(focusInfoItem);
  return panels;
}

void ItemBarUI::SetChildrenList(const std::vector<IBarItem*>& pList, int32_t pFocusChild) {
  if (!measured_) TakeMeasures();
  listSet_ = true;
  SetScrollPosition(0.5f);
  ItemList = pList;
  itemOwners_.clear();
  // Both side vectors get one entry per item, null items included, so that one index fits all
  // three lists.
  itemIsComponent_.clear();
  for (IBarItem* item : ItemList) {
    auto* component = dynamic_cast<engine::Component*>(item);
    itemOwners_.emplace_back(component);
    itemIsComponent_.push_back(component != nullptr);
  }
  BuildFocusPositionArray(static_cast<int32_t>(ItemList.size()), focusPosition);
  SetToChild(pFocusChild);
}

float ItemBarUI::CalculatePanelWidthFor(int32_t pItemCount) const {
  const engine::HorizontalLayoutGroup* group = BarLayoutGroup.Get();
  const float left = group != nullptr ? static_cast<float>(group->padding.left) : static_cast<float>(paddingAmount);
  const float right = group != nullptr ? static_cast<float>(group->padding.right) : static_cast<float>(paddingAmount);
  const float spacing = group != nullptr ? group->spacing : 0.0f;
  // Items add no width of their own, only the gaps between them: three items with a spacing of 300
  // and a padding of 590 give 1180 + 2 x 300 = 1780.
  if (pItemCount > 1) return left + right + static_cast<float>(pItemCount - 1) * spacing;
  return left + right;
}

void ItemBarUI::BuildFocusPositionArray(int32_t pItemCount, float pFocus) {
  ItemFocusPositions.clear();
  const int32_t count = pItemCount > 0 ? pItemCount : 0;
  const float width = CalculatePanelWidthFor(count);
  const float scrollable = width - canvasWidth;
  // Written as a negation so that a width that is not a number also ends here, before the
  // divisions below.
  if (!(scrollable > 0)) {
    // Nothing to scroll: every item rests at the centre.
    ItemFocusPositions.assign(static_cast<size_t>(count), 0.5f);
    reboundSpeedNormal = 0;
    return;
  }
  const float padding = static_cast<float>(paddingAmount);
  float step = count >= 2 ? (width - 2 * padding) / static_cast<float>(count - 1) : width - 2 * padding;
  step /= scrollable;
  for (int32_t i = 0; i < count; ++i) {
    // With a canvas width of 1080, a padding of 590, a focus of 0.5 and three items spaced 300
    // apart, the scrollable width is 1780 - 1080 = 700 and the step 300 / 700. The items then rest
    // at 50 / 700 = 0.071, 0.5 and 0.929.
    ItemFocusPositions.push_back(padding / scrollable - canvasWidth * pFocus / scrollable + step * static_cast<float>(i));
  }
  // Converts the speed from canvas units to normalised positions: 1000 over a scrollable width of
  // 700 is about 1.43.
  reboundSpeedNormal = ReboundSpeed / scrollable;
}

void ItemBarUI::SetToChild(int32_t pFocusChild) {
  FocusChild = pFocusChild;
  IsMovingIntoFocus = false;
  // An index outside the table is stored but moves nothing and tells no item; Update skips it by
  // the same range test.
  if (pFocusChild >= 0 && pFocusChild < static_cast<int32_t>(ItemFocusPositions.size())) {
    SetScrollPosition(ItemFocusPositions[static_cast<size_t>(pFocusChild)]);
    SetFocus(pFocusChild);
  }
}

void ItemBarUI::SetFocus(int32_t pChild) {
  const auto count = static_cast<int32_t>(ItemList.size());
  const bool focused = pChild >= 0 && pChild < count;
  // When the chosen item has been destroyed, the panels are handed null instead of a pointer to
  // it.
  IBarItem* chosen = focused && IsLive(static_cast<size_t>(pChild)) ? ItemList[static_cast<size_t>(pChild)] : nullptr;
  for (int32_t i = 0; i < count; ++i) {
    if (!IsLive(static_cast<size_t>(i))) continue;
    IBarItem* item = ItemList[static_cast<size_t>(i)];
    if (focused) {
      // With child 1 of four items in focus, the sides handed out are -1, 0, 1 and 1.
      item->SetInFocus(i == pChild, true, i < pChild ? -1 : (i == pChild ? 0 : 1));
    } else {
      // An index outside the list, such as the -1 that OnBeginDrag passes, means no focus at all:
      // the items get side 0 and the panels get null.
      item->SetInFocus(false, false, 0);
    }
  }
  for (IBarFocusItem* panel : LivePanels()) panel->SetFocusedItem(chosen);
}

int32_t ItemBarUI::GetChildNearestToFocus() const {
  const float p = ScrollPosition();
  const auto n = static_cast<int32_t>(ItemFocusPositions.size());
  // The size test comes first because front() needs an element. An empty table also yields 0,
  // which Update then rejects as out of range.
  if (n < 2 || p <= ItemFocusPositions.front()) return 0;
  if (p >= ItemFocusPositions.back()) return n - 1;
  for (int32_t i = 1; i < n; ++i) {
    const float previous = ItemFocusPositions[static_cast<size_t>(i - 1)];
    const float current = ItemFocusPositions[static_cast<size_t>(i)];
    // With rests at 0.071, 0.5 and 0.929, a strip released at 0.3 is 0.229 from item 0 and 0.2
    // from item 1, so item 1 is chosen.
    if (previous < p && p <= current) return std::fabs(p - previous) <= std::fabs(p - current) ? i - 1 : i;
  }
  return n - 1;
}

bool ItemBarUI::MoveTowards(float pGoal) {
  const float step = library::Time::Default().DeltaTime() * reboundSpeedNormal;
  const float position = ScrollPosition();
  const float distance = std::fabs(pGoal - position);
  // The last step lands on the goal itself instead of passing it, so the strip does not swing
  // around the goal: with 0.015 left, a step of 0.02 ends the glide.
  if (step >= distance) {
    SetScrollPosition(pGoal);
    return true;
  }
  SetScrollPosition(position + (pGoal > position ? step : -step));
  return false;
}

void ItemBarUI::Update() {
  const auto positions = static_cast<int32_t>(ItemFocusPositions.size());
  if (!isDragging && FocusChild >= 0 && FocusChild < positions) {
    const float target = ItemFocusPositions[static_cast<size_t>(FocusChild)];
    if (IsMovingIntoFocus) {
      if (MoveTowards(target)) {
        // Focus is given only on arrival; OnBeginDrag has cleared it, so no item is in focus
        // during the glide.
        SetFocus(FocusChild);
        IsMovingIntoFocus = false;
      }
    } else if (ScrollPosition() != target) {
      // Outside a drag or glide, whatever else shifts the strip is undone here at the next update.
      SetScrollPosition(target);
    }
  }
  ItemBarTransitionBase* transition = BarTransition.Get();
  if (transition != nullptr && transition->progress != transition->goal) {
    transition->Move();
    if (transition->progress == transition->goal) {
      // On arrival at 0 the strip takes input again; on arrival at 1 it stays disabled.
      if (engine::ScrollRect* scroll = ScrollRectangle.Get()) scroll->SetEnabled(transition->progress == 0);
    }
  }
}

void ItemBarUI::OnBeginDrag() {
  const ItemBarTransitionBase* transition = BarTransition.Get();
  if (transition != nullptr && !transition->IsInSelectState()) return;
  isDragging = true;
  SetFocus(-1);
}

void ItemBarUI::OnEndDrag() {
  const ItemBarTransitionBase* transition = BarTransition.Get();
  if (transition != nullptr && !transition->IsInSelectState()) return;
  isDragging = false;
  // The glide itself is left to Update, which moves the strip a step per frame towards the
  // FocusChild chosen below.
  IsMovingIntoFocus = true;
  FocusChild = GetChildNearestToFocus();
}

void ItemBarUI::ToggleState() {
  ItemBarTransitionBase* transition = BarTransition.Get();
  // A toggle during a running transition is ignored, so progress has reached its goal when the
  // next line reads it.
  if (transition == nullptr || transition->IsInProgress()) return;
  if (transition->progress == 0) {
    transition->SetToInfo();
  } else {
    transition->SetToSelect();
  }
  // Scrolling is off from the first moment of the switch; Update turns it on again once the bar is
  // back in the select state.
  if (engine::ScrollRect* scroll = ScrollRectangle.Get()) scroll->SetEnabled(false);
}

}  // namespace vyk::quillon

/*
 * Lays a long data list over a small set of reused item instances. Init, run by Start or by the
 * first SetData or AppendData, picks the scrolling axis, subscribes to the scroll view and the
 * viewport watcher and creates the instances. After that, new data, scroll events and viewport
 * changes all end in OnUpdatedScroll, which turns the content position into a panel position and
 * two index heads for UpdateItems. A refresh at an unchanged position is skipped, so code that
 * changes data or measures sets isFirstTime first. The axis limits must be current before a
 * refresh, because the refresh clamps against them.
 */
#include "ui/game/widgets/InfiniteItemPanel.h"

#include <algorithm>
#include <cmath>

#include "ui/game/widgets/WidgetCopies.h"

namespace vyk::quillon {

namespace {
// At this magnitude neighbouring floats lie 256 apart, so smaller item steps can no longer be
// represented.
constexpr float RUNAWAY = 2147483648.0f;
}

// Only the configuration is taken over. Data, instances, axis measures and listeners keep their
// defaults, so the copy starts with hasInit false and builds its own in Init.
InfiniteItemPanel::InfiniteItemPanel(const InfiniteItemPanel& pOther)
    : Cloneable(pOther),
      Scroll(pOther.Scroll),
      ViewportRect(pOther.ViewportRect),
      PanelLayoutGroup(pOther.PanelLayoutGroup),
      Template(pOther.Template),
      PreloadedItems(pOther.PreloadedItems),
      WrapAtCount(pOther.WrapAtCount) {
  RemapOnCopy(this, [](InfiniteItemPanel& pCopy, const engine::CloneRemap& pMap) {
    pCopy.Scroll = CopyOf(pCopy.Scroll, pMap);
    pCopy.ViewportRect = CopyOf(pCopy.ViewportRect, pMap);
    pCopy.PanelLayoutGroup = CopyOf(pCopy.PanelLayoutGroup, pMap);
    pCopy.Template = CopyOf(pCopy.Template, pMap);
    for (engine::Ref<InfiniteItem>& item : pCopy.PreloadedItems) item = CopyOf(item, pMap);
  });
}

InfiniteItemPanel::~InfiniteItemPanel() { Unsubscribe(); }

void InfiniteItemPanel::OnDestroy() { Unsubscribe(); }

// The listeners capture this and must be gone before the panel is. Both OnDestroy and the
// destructor call this; clearing the references makes the second call do nothing. subscribedScroll
// is used rather than Scroll because Scroll is a public field that may have been reassigned since
// Init.
void InfiniteItemPanel::Unsubscribe() {
  if (engine::ScrollRect* scroll = subscribedScroll.Get()) scroll->onValueChanged.RemoveListener(scrollListener);
  subscribedScroll = nullptr;
  if (OnRectTransformChanged* watcher = onViewportChanged.Get()) watcher->ChangedEvent.RemoveListener(viewportListener);
  onViewportChanged = nullptr;
}

// Runs once; the flag is set first, so later calls return at once. The grid's constraint count and
// the scroll direction are read only here, so changing them afterwards has no effect on this
// panel.
void InfiniteItemPanel::Init() {
  if (hasInit) return;
  hasInit = true;
  rect = dynamic_cast<engine::RectTransform*>(transform());
  parentRect = transform()->parent() != nullptr ? dynamic_cast<engine::RectTransform*>(transform()->parent()) : nullptr;
  if (auto* grid = dynamic_cast<engine::GridLayoutGroup*>(PanelLayoutGroup.Get())) {
    // At least 1, because step counts are computed by dividing by this value.
    itemsAlongScrollAxis = std::max(1, grid->constraintCount);
  }
  horizontalAxisInfo = std::make_unique<InfiniteItemPanelAxisInfo>(0, PanelLayoutGroup.Get(), ViewportRect.Get(), Template.Get());
  verticalAxisInfo = std::make_unique<InfiniteItemPanelAxisInfo>(1, PanelLayoutGroup.Get(), ViewportRect.Get(), Template.Get());
  engine::ScrollRect* scroll = Scroll.Get();
  // Points into one of the two axis objects owned above. Without a scroll view the horizontal axis
  // is used.
  scrollingAxis = scroll != nullptr && scroll->vertical ? verticalAxisInfo.get() : horizontalAxisInfo.get();
  if (scroll != nullptr) {
    subscribedScroll = scroll;
    scrollListener = scroll->onValueChanged.AddListener([this](engine::Vector2 pPosition) { OnUpdatedScroll(pPosition); });
  }
  if (engine::RectTransform* viewport = ViewportRect.Get()) {
    if (OnRectTransformChanged* watcher = viewport->gameObject()->GetComponent<OnRectTransformChanged>()) {
      onViewportChanged = watcher;
      viewportListener = watcher->ChangedEvent.AddListener([this](engine::RectTransform* pRect) { OnViewportChanged(pRect); });
    }
  }
  collection = std::make_unique<UICollection<InfiniteItem>>(Template.Get(), transform(), false);
  // Preloaded items join the collection before UpdateTemplateCount, so they count towards the
  // wanted number and only the shortfall is created.
  for (const engine::Ref<InfiniteItem>& preloaded : PreloadedItems) {
    InfiniteItem* item = preloaded.Get();
    if (item == nullptr) continue;
    collection->AddItem(item, true, true);
    item->Show(false);
  }
  UpdateTemplateCount();
}

void InfiniteItemPanel::SetData(const std::vector<library::ValueDictionaryPtr>& pData) {
  Init();
  dataList.clear();
  AppendData(pData);
}

// Limits and content size are updated before the refresh that clamps and positions with them.
// isFirstTime forces that refresh even though the content may not have moved. SetData comes
// through here too, after emptying the list.
void InfiniteItemPanel::AppendData(const std::vector<library::ValueDictionaryPtr>& pData) {
  Init();
  dataList.insert(dataList.end(), pData.begin(), pData.end());
  isFirstTime = true;
  OnDataCountChanged(static_cast<int32_t>(dataList.size()));
  const engine::ScrollRect* scroll = Scroll.Get();
  OnUpdatedScroll(scroll != nullptr ? scroll->normalizedPosition() : engine::Vector2{});
}

bool InfiniteItemPanel::HasDataMatch(const InfiniteItemPanelUtil::DataPredicate& pPredicate) const {
  if (dataList.empty() || !pPredicate) return false;
  return std::any_of(dataList.begin(), dataList.end(), pPredicate);
}

// Only the first matching entry counts; without a match the scroll position stays as it is.
void InfiniteItemPanel::ScrollToDataMatch(const InfiniteItemPanelUtil::DataPredicate& pPredicate, float pListNormal,
                                          float pItemNormal) {
  if (!pPredicate) return;
  for (size_t i = 0; i < dataList.size(); ++i) {
    if (pPredicate(dataList[i])) {
      SetScrollToDataIndex(static_cast<int32_t>(i), pListNormal, pItemNormal);
      return;
    }
  }
}

void InfiniteItemPanel::SetScrollToDataIndex(int32_t pIndex, float pListNormal, float pItemNormal) {
  if (pIndex < 0 || pIndex >= static_cast<int32_t>(dataList.size()) || scrollingAxis == nullptr) return;
  if (engine::ScrollRect* scroll = Scroll.Get()) scroll->StopMovement();
  const int32_t stepIndex = pIndex / itemsAlongScrollAxis;
  const InfiniteItemPanelAxisInfo& axis = *scrollingAxis;
  // Example: entry 7 in a grid of 3 is on step 2; with step 100, upper pad 20, viewport 300 and
  // both normals 0.5 the target is 20 + 200 - 150 + 50 = 120, which centres the entry.
  const float target = axis.AxisUpperPad() + static_cast<float>(stepIndex) * axis.MinItemSize -
                       axis.ViewportSize * pListNormal + axis.MinItemSize * pItemNormal;
  engine::RectTransform* content = parentRect.Get();
  if (content == nullptr) return;
  const engine::Vector2 at = content->anchoredPosition();
  if (axis.IsVertical()) {
    content->SetAnchoredPosition({at.x, target});
  } else {
    const float x = IsWrapping() ? -target : std::clamp(-target, axis.BottomLimit, axis.TopLimit);
    content->SetAnchoredPosition({x, at.y});
  }
}

// The template is active but hidden while copies are made from it and is switched off at the end.
// The collection check comes before the activation, so an early return leaves the template as it
// was.
void InfiniteItemPanel::UpdateTemplateCount() {
  InfiniteItem* item = Template.Get();
  if (collection == nullptr) return;
  if (item != nullptr) {
    item->gameObject()->SetActive(true);
    item->Show(false);
  }
  const int32_t wanted = GetInstanceCount();
  collection->TrimItemList(wanted);
  while (static_cast<int32_t>(collection->Count()) < wanted) {
    // Without a new item the count would not grow and the loop would not end.
    if (collection->AppendItem() == nullptr) break;
  }
  if (item != nullptr) item->gameObject()->SetActive(false);
}

int32_t InfiniteItemPanel::GetInstanceCount() {
  if (scrollingAxis == nullptr) return 0;
  // InstanceCount counts steps, so a grid of 3 with 6 steps needs 18 instances. The product is
  // formed in 64 bits and then capped.
  const int64_t count = static_cast<int64_t>(scrollingAxis->InstanceCount) * itemsAlongScrollAxis;
  return static_cast<int32_t>(std::min<int64_t>(count, 1000000));
}

bool InfiniteItemPanel::IsWrapping() const {
  // This holds even for an empty list; UpdateItems deals with that case before it looks at
  // wrapping.
  if (WrapAtCount == 1) return true;
  if (WrapAtCount <= 0) return false;
  return static_cast<int32_t>(dataList.size()) >= WrapAtCount;
}

void InfiniteItemPanel::OnDataCountChanged(int32_t pCount) {
  if (scrollingAxis == nullptr) return;
  // Rounds up so that a partly filled last row gets its own step: 10 entries in a grid of 3 give
  // (10 + 2) / 3 = 4.
  const int32_t steps = static_cast<int32_t>((static_cast<int64_t>(pCount) + itemsAlongScrollAxis - 1) / itemsAlongScrollAxis);
  scrollingAxis->UpdateLimits(steps);
  const engine::ScrollRect* scroll = Scroll.Get();
  if (scroll != nullptr && scroll->movementType == engine::ScrollRect::MovementType::Unrestricted) return;
  if (engine::RectTransform* content = parentRect.Get()) {
    content->SetSizeWithCurrentAnchors(scrollingAxis->Axis, InfiniteItemPanelUtil::GetAxisLength(steps, *scrollingAxis));
  }
}

void InfiniteItemPanel::CheckScroll() {
  engine::RectTransform* content = parentRect.Get();
  if (content == nullptr || scrollingAxis == nullptr) return;
  // Reads the position anew at each call, so the second check sees what the reset achieved. NaN
  // fails both comparisons and needs its own test.
  const auto runaway = [&] {
    const engine::Vector3 local = content->localPosition();
    const float along = scrollingAxis->IsVertical() ? local.y : local.x;
    return along >= RUNAWAY || along <= -RUNAWAY || std::isnan(along);
  };
  if (!runaway()) return;
  if (engine::ScrollRect* scroll = Scroll.Get()) scroll->SetNormalizedPosition({0, 0});
  if (runaway()) InfiniteItemPanelUtil::SetAlongAxis(content, 0, scrollingAxis->Axis);
}

void InfiniteItemPanel::OnUpdatedScroll(engine::Vector2 /*pScrollPosition*/) {
  if (scrollingAxis == nullptr) return;
  InfiniteItemPanelAxisInfo& axis = *scrollingAxis;
  engine::RectTransform* content = parentRect.Get();
  engine::ScrollRect* scroll = Scroll.Get();
  if (scroll != nullptr && content != nullptr && scroll->movementType == engine::ScrollRect::MovementType::Unrestricted &&
      !IsWrapping() && !InfiniteItemPanelUtil::IsWithin(content, axis.BottomLimit, axis.TopLimit, axis.Axis)) {
    scroll->StopMovement();
    const float along = InfiniteItemPanelUtil::GetAlongAxis(content, axis.Axis);
    InfiniteItemPanelUtil::SetAlongAxis(content, std::clamp(along, axis.BottomLimit, axis.TopLimit), axis.Axis);
  }
  // Has to come before the relative position is computed, which would otherwise be derived from a
  // runaway value.
  CheckScroll();
  const float relative = InfiniteItemPanelUtil::CalculatePanelRelativePosition(content, axis.MinItemSize, axis);
  // The relative position moves only in whole steps: with step 100, vertical content positions 210
  // and 290 both give -100. Scrolling inside one step therefore refills nothing.
  if (!isFirstTime && engine::Approximately(relative, lastPostion)) return;
  InfiniteItemPanelUtil::SetAlongAxis(rect.Get(), relative, axis.Axis);
  const auto count = static_cast<int32_t>(dataList.size());
  const int32_t absoluteHead = GetIndexHead(relative, count, true);
  const int32_t relativeHead = GetIndexHead(relative, count, false);
  UpdateItems(absoluteHead, relativeHead);
  lastPostion = relative;
  isFirstTime = false;
}

int32_t InfiniteItemPanel::GetIndexHead(float pRelativeDistance, int32_t pDataCount, bool pIsAbsolute) {
  if (scrollingAxis == nullptr) return 0;
  const float step = scrollingAxis->MinItemSize;
  return pIsAbsolute
             ? InfiniteItemPanelUtil::FindAbsoluteIndexHead(pRelativeDistance, pDataCount, step, *scrollingAxis, itemsAlongScrollAxis)
             : InfiniteItemPanelUtil::FindRelativeIndexHead(pRelativeDistance, pDataCount, step, *scrollingAxis, itemsAlongScrollAxis);
}

// The absolute head decides whether an instance is shown, the relative head which entry it gets.
// With 10 entries and heads -1 and 9, instance 0 shows entry 9 when wrapping and is hidden
// otherwise, while instance 1 shows entry 0 either way.
void InfiniteItemPanel::UpdateItems(int32_t pAbsoluteIndexHead, int32_t pRelativeIndexHead) {
  if (collection == nullptr) return;
  const auto count = static_cast<int64_t>(dataList.size());
  const bool wrapping = IsWrapping();
  for (size_t i = 0; i < collection->ItemList.size(); ++i) {
    InfiniteItem* item = collection->ItemList[i].Get();
    if (item == nullptr) continue;
    // Also keeps the modulo below from dividing by zero.
    if (count == 0) {
      item->SetData(emptyContext);
      item->Show(false);
      continue;
    }
    // Summed in 64 bits because the head may already sit at the 32-bit limit.
    const int64_t absolute = static_cast<int64_t>(pAbsoluteIndexHead) + static_cast<int64_t>(i);
    const bool shown = wrapping || (absolute >= 0 && absolute < count);
    if (shown) {
      const int64_t entry = (static_cast<int64_t>(pRelativeIndexHead) + static_cast<int64_t>(i)) % count;
      // FindRelativeIndexHead returns no negative head, but GetIndexHead is virtual and an
      // override might; the remainder is folded back into the list.
      item->SetData(dataList[static_cast<size_t>(entry < 0 ? entry + count : entry)]);
    } else {
      item->SetData(emptyContext);
    }
    item->Show(shown);
  }
}

// The order matters: Recalulate sets the instance count that UpdateTemplateCount reads, and the
// final refresh fills the instances just added, which the raised flag guarantees even at an
// unchanged position.
void InfiniteItemPanel::OnViewportChanged(engine::RectTransform* /*pViewport*/) {
  if (scrollingAxis == nullptr) return;
  isFirstTime = true;
  scrollingAxis->Recalulate();
  UpdateTemplateCount();
  const engine::ScrollRect* scroll = Scroll.Get();
  OnUpdatedScroll(scroll != nullptr ? scroll->normalizedPosition() : engine::Vector2{});
}

}  // namespace vyk::quillon

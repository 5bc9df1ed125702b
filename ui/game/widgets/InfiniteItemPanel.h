#pragma once
// InfiniteItemPanel: a list of any length shown inside a scroll view with a small, fixed number
// of item instances (InfiniteItem.h). The instances sit side by side along the scrolling axis in
// the panel's layout group; as the content scrolls, the panel jumps back by whole item steps so
// that the instances always cover the visible window, and it refills every instance from the data
// entry that now falls on it. A wrapping panel repeats its data endlessly in both directions.
// The panel sits inside the scroll view's content (its parent rectangle); the bound list view of
// the UI data binding feeds it (IInfiniteItemPanel).
//
// What holds:
// - Instances: ceil(viewport / step) + 2 steps along the scrolling axis (one spare before and
//   after the window), times the grid's constraint count for a grid; a viewport outside any
//   canvas measures 0 (two steps). Hidden instances are filled with an empty dictionary.
// - Every instance is refilled at every refresh; a refresh at the position of the last one does
//   nothing unless data or viewport changed in between.
// - WrapAtCount 1 always wraps, 0 or less never, otherwise from that many entries on.
// - A content at or beyond 2^31 along the scrolling axis is a runaway: the scroll view is reset
//   to its normalised position (0, 0), and a content that this does not bring back (one no larger
//   than its viewport) is put back at 0 along the axis.
// - A non-wrapping panel in an unrestricted scroll view keeps the content inside its limits; in
//   any other scroll view the content is sized to the data and the view's own bounds hold it.
// - SetScrollToDataIndex brings the entry's point itemNormal (0 its start, 1 its end) to the
//   viewport's point listNormal; horizontally the content moves left by that amount, within the
//   panel's limits unless the panel wraps.
// - Destroyed, the panel leaves the scroll view's and the viewport watcher's events.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "binding/lists/IInfiniteItemPanel.h"
#include "binding/lists/UICollection.h"
#include "core/Value.h"
#include "platform/engine/LayoutGroup.h"
#include "platform/engine/Object.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/ScrollRect.h"
#include "ui/game/widgets/InfiniteItem.h"
#include "ui/game/widgets/InfiniteItemPanelAxisInfo.h"
#include "ui/game/widgets/InfiniteItemPanelUtil.h"
#include "ui/game/widgets/OnRectTransformChanged.h"

namespace vyk::quillon {

class InfiniteItemPanel : public engine::Cloneable<InfiniteItemPanel, IInfiniteItemPanel> {
 public:
  engine::Ref<engine::ScrollRect> Scroll;
  engine::Ref<engine::RectTransform> ViewportRect;
  engine::Ref<engine::LayoutGroup> PanelLayoutGroup;
  engine::Ref<InfiniteItem> Template;
  std::vector<engine::Ref<InfiniteItem>> PreloadedItems;
  int32_t WrapAtCount = 0;

  InfiniteItemPanel() = default;
  InfiniteItemPanel(const InfiniteItemPanel& pOther);
  ~InfiniteItemPanel() override;

  void SetData(const std::vector<library::ValueDictionaryPtr>& pData) override;
  void AppendData(const std::vector<library::ValueDictionaryPtr>& pData);
  bool HasDataMatch(const InfiniteItemPanelUtil::DataPredicate& pPredicate) const;
  void ScrollToDataMatch(const InfiniteItemPanelUtil::DataPredicate& pPredicate, float pListNormal, float pItemNormal);
  void SetScrollToDataIndex(int32_t pIndex, float pListNormal, float pItemNormal);

  void Init();
  void UpdateTemplateCount();
  virtual int32_t GetInstanceCount();
  void OnUpdatedScroll(engine::Vector2 pScrollPosition);
  virtual int32_t GetIndexHead(float pRelativeDistance, int32_t pDataCount, bool pIsAbsolute);
  void CheckScroll();
  bool IsWrapping() const;
  void OnViewportChanged(engine::RectTransform* pViewport);
  virtual void OnDataCountChanged(int32_t pCount);
  void UpdateItems(int32_t pAbsoluteIndexHead, int32_t pRelativeIndexHead);

  // Inspection.
  const std::vector<library::ValueDictionaryPtr>& DataList() const { return dataList; }
  UICollection<InfiniteItem>* Collection() const { return collection.get(); }
  InfiniteItemPanelAxisInfo* ScrollingAxis() const { return scrollingAxis; }
  int32_t ItemsAlongScrollAxis() const { return itemsAlongScrollAxis; }
  const library::ValueDictionaryPtr& EmptyContext() const { return emptyContext; }

 protected:
  void Start() override { Init(); }
  void OnDestroy() override;

 private:
  void Unsubscribe();

  std::unique_ptr<UICollection<InfiniteItem>> collection;
  std::vector<library::ValueDictionaryPtr> dataList;
  int32_t itemsAlongScrollAxis = 1;
  engine::Ref<engine::RectTransform> rect;
  engine::Ref<engine::RectTransform> parentRect;
  engine::Ref<OnRectTransformChanged> onViewportChanged;
  std::unique_ptr<InfiniteItemPanelAxisInfo> horizontalAxisInfo;
  std::unique_ptr<InfiniteItemPanelAxisInfo> verticalAxisInfo;
  InfiniteItemPanelAxisInfo* scrollingAxis = nullptr;
  bool hasInit = false;
  float lastPostion = 0;
  bool isFirstTime = true;
  library::ValueDictionaryPtr emptyContext = std::make_shared<library::ValueDictionary>();
  engine::Ref<engine::ScrollRect> subscribedScroll;
  engine::UIEvent<engine::Vector2>::ListenerId scrollListener = 0;
  OnChangedEvent::ListenerId viewportListener = 0;
};

}  // namespace vyk::quillon

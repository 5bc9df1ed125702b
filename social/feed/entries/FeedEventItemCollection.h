#pragma once
// FeedEventItemCollection: the rows of one feed list on screen, newest first in FeedOrderList
// and oldest first in the layout under the root, with time dividers ("5 minutes ago") above
// the rows where the age crosses the next time division.
//
// Guarantees:
//   - An event whose id a row already shows is not added again, wherever that row is (a push
//     or page overlapping an inner row adds nothing).
//   - Each divider row stands directly above the row whose time it carries once ReorderAll ran
//     (isTimeDividerOrderDirty says when that is due); divider rows are reused by a rebuild,
//     rows beyond the new count destroyed.
//   - Ages come from the server clock, read anew for each row.
//
// FeedTimeDividerItem: the divider row; its label is the time-ago text of its time.
//
// Main thread only.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Text.h"
#include "social/feed/FeedEvent.h"
#include "social/feed/entries/FeedEventItem.h"

namespace vyk::engine {
class Transform;
}
namespace vyk::quillon {
class IGameData;
}

namespace vyk::quillon::feed {

class IFeedEventTemplateCreator;
using ServerClock = std::function<std::chrono::system_clock::time_point()>;

class FeedTimeDividerItem final : public engine::Cloneable<FeedTimeDividerItem, FeedEventItem<>> {
 public:
  engine::Ref<engine::Text> Label;
  FeedTime Timestamp{};
  ServerClock Clock;  // the server time (the device clock when unset)

  // A copy shows its time in its own label.
  void RemapCopiedParts(const engine::CloneRemap& pMap) { engine::RemapToCopy(Label, pMap); }
  void SetData(const std::shared_ptr<FeedEvent>& pFeedEventData) override;
  void UpdateTime();
};

class FeedEventItemCollection {
 public:
  static constexpr const char* TIME_DIVIDER_PACKAGE = "TimeDivider";

  FeedEventItemCollection(engine::Transform* pRoot, std::shared_ptr<IFeedEventTemplateCreator> pFeedEventTemplateCreator,
                          ServerClock pServerClock, std::shared_ptr<IGameData> pGameData);

  void SetDataToHead(const std::shared_ptr<FeedEvent>& pData, bool pCheckTimeDividers);
  void SetDataToHead(const std::vector<std::shared_ptr<FeedEvent>>& pDataList);
  void SetDataToTail(const std::shared_ptr<FeedEvent>& pData, bool pCheckTimeDividers);
  void SetDataToTail(const std::vector<std::shared_ptr<FeedEvent>>& pDataList);
  // A new row for the category (from its display package's template) at the newest or, when
  // adding to the end, the oldest place of FeedOrderList; null when no row was made.
  FeedEventItem<>* GetItem(FeedEventCategory pCategory, bool pIsAddingToEnd);
  void CheckAndBuildTimeDividers();
  void ReorderAll();
  void UpdateTime();
  int64_t GetOldestID() const;
  int64_t GetOldestID(const FeedGroup& pGroup) const;
  void TrimTo(int32_t pCount);
  void RemoveItem(FeedEventItem<>* pItem);
  void SetEndOfList() { isEndOfList = true; }
  bool IsEndOfList() const { return isEndOfList; }
  bool IsTimeDividerOrderDirty() const { return isTimeDividerOrderDirty; }

  const std::vector<engine::Ref<FeedEventItem<>>>& FeedOrderList() const { return feedOrderList; }
  const std::vector<engine::Ref<FeedTimeDividerItem>>& TimeDividerList() const { return timeDividerList; }

 private:
  bool IsShown(int64_t pId) const;
  int64_t AgeInSeconds(const FeedEvent& pEvent) const;

  engine::Transform* root;
  std::shared_ptr<IFeedEventTemplateCreator> feedEventTemplateCreator;
  ServerClock serverClock;
  std::shared_ptr<IGameData> gameData;
  std::vector<engine::Ref<FeedEventItem<>>> feedOrderList;
  std::vector<engine::Ref<FeedTimeDividerItem>> timeDividerList;
  bool isTimeDividerOrderDirty = false;
  bool isEndOfList = false;
};

}  // namespace vyk::quillon::feed

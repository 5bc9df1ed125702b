#pragma once
// ChatFeed: the scrolling list of the feed entries of one or more feed groups (a chat channel,
// the alliance's events, the battle reports). It reads pages of 25 events from the feed
// service, newest first; loads the next older page when the list is scrolled to its old end;
// adds pushed events of its groups at the new end; drops events whose sender the player blocked
// from pages (not from pushes); and shows "ShowLoadingWidget" in its main context while a page
// is on its way. The rows are made and ordered by its FeedEventItemCollection.
//
//   - Init (again) starts the list for the given groups: each group pages from the newest id
//     the feed store holds for it (INT64_MAX when it holds none); a filtered group pages as any
//     other (it gets no pushes: the feed service announces pushes for the unfiltered group).
//   - A page shorter than the count asked for (counted after the blocked senders went) ends the
//     list: scrolling loads nothing more until the next Init.
//   - A page request the feed service refuses ends the loading at once; a failed page keeps the
//     group's paging index, so the next scroll asks again below the same id.
//   - Answers arriving after TearDown (or the list's destruction) change nothing.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "app/runtime/Timer.h"
#include "core/IMainLoopUtility.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/ScrollRect.h"
#include "social/feed/FeedDownload.h"
#include "social/feed/FeedGroup.h"
#include "social/feed/entries/FeedEventItemCollection.h"

namespace vyk::quillon {
class IBattleReportManager;
class IGameData;
class UIModelContextBase;
class UserManager;
}  // namespace vyk::quillon

namespace vyk::quillon::feed {

class FeedManager;
class IFeedEventTemplateCreator;

class ChatFeed : public engine::Cloneable<ChatFeed> {
 public:
  static constexpr int32_t INITIAL_ITEM_COUNT = 25;
  static constexpr int32_t LOAD_ITEM_COUNT = 25;
  static constexpr float UPDATE_LIST_SECONDS = 60;

  ChatFeed() = default;
  // A copy takes the scene references only (those inside the copied subtree become the copy's
  // parts): no services, rows, subscription or timer; the copies of the original's rows leave
  // the copy's list.
  ChatFeed(const ChatFeed& pOther);
  ~ChatFeed() override;

  // Scene references.
  engine::Ref<engine::GameObject> LoadingWidget;
  engine::Ref<engine::ScrollRect> ItemScrollRect;
  engine::Ref<engine::RectTransform> ItemViewport;
  engine::Ref<engine::RectTransform> ItemRoot;
  engine::Ref<UIModelContextBase> mainContext;
  // The loop the 60 s timer runs on (unset: the container's, else the process's).
  std::shared_ptr<library::IMainLoopUtility> mainLoop;

  void Init(std::shared_ptr<FeedManager> pFeedManager, std::shared_ptr<IFeedEventTemplateCreator> pCreator,
            std::shared_ptr<IBattleReportManager> pBattleReportManager, std::shared_ptr<UserManager> pUserManager,
            std::shared_ptr<IGameData> pGameData, const std::vector<FeedGroup>& pGroups);
  void TearDown();
  void LoadFeed(int32_t pCount, bool pIsInitialization = false);
  // Bound to the scroll view's change event.
  void OnFeedMoved(engine::Vector2 pValues);
  void ScrollToBottom();
  // The vertical normalised position: 0 the newest end, 1 the oldest.
  float GetScrollRectPosition() const;
  bool IsLoading() const { return isLoading; }
  bool IsInit() const { return isInit; }
  bool IsEndOfList() const { return isEndOfList; }
  bool IsTornDown() const { return isTornDown; }

  void OnReceivedFeedEvent(const std::shared_ptr<FeedEvent>& pEvent);
  void OnGetFeedEvents(const std::shared_ptr<const FeedEventList>& pList);
  void OnGetFeedEventsMulti(const std::shared_ptr<const FeedEventList>& pList, const std::vector<FeedGroupIndex>& pIndices);
  void OnProccessFeedEvents(const FeedEventList* pList);
  virtual void OnUpdateList(library::Timer& pTimer);
  void PlaceListHelpers();

  // The groups with their paging index, in the order Init gave them.
  const std::vector<FeedGroupIndex>& GroupIndexes() const { return feedGroupIndexMap; }
  FeedEventItemCollection* Collection() const { return feedEventItemCollection.get(); }
  int32_t ExpectedAmount() const { return expectedAmount; }

 protected:
  void OnDestroy() override;

 private:
  FeedGroupIndex* Find(const FeedGroup& pGroup);
  void EndLoading();
  void Unsubscribe();

  std::shared_ptr<FeedManager> feedManager;
  std::shared_ptr<IBattleReportManager> battleReportManager;
  std::shared_ptr<UserManager> userManager;
  std::unique_ptr<FeedEventItemCollection> feedEventItemCollection;
  // Insertion-ordered: the first entry is the single group's.
  std::vector<FeedGroupIndex> feedGroupIndexMap;
  std::unique_ptr<library::Timer> UpdateListTimer;
  bool subscribed = false;
  bool isLoading = false;
  bool isEndOfList = false;
  bool isInit = false;
  bool isTornDown = false;
  int32_t expectedAmount = 0;
  // Answers hold it weakly: a list destroyed meanwhile is not reached.
  std::shared_ptr<ChatFeed*> self = std::make_shared<ChatFeed*>(this);
};

}  // namespace vyk::quillon::feed

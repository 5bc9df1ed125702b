/*
 * Pages feed events into a scrolling list and adds pushed ones as they arrive. Init subscribes,
 * starts the timer, sets each group's paging index and loads the first page; OnFeedMoved asks for
 * later ones. LoadFeed sends one group or a merged set to the feed manager, and both kinds of
 * answer move the paging index before OnProccessFeedEvents builds rows and ends the loading state.
 * The isLoading, isEndOfList and isTornDown flags decide whether a scroll may load again. TearDown
 * stops pushes and the timer, and a new Init makes the list usable again.
 */
#include "social/feed/chat/ChatFeed.h"

#include <algorithm>
#include <limits>

#include "app/runtime/GameContainer.h"
#include "app/runtime/MainLoopUtility.h"
#include "binding/context/UIModelContextBase.h"
#include "combat/reports/IBattleReportManager.h"
#include "platform/di/Container.h"
#include "platform/engine/CloneRemap.h"
#include "player/UserManager.h"
#include "social/feed/FeedManager.h"
#include "social/feed/entries/FeedEventTemplates.h"

namespace vyk::quillon::feed {
namespace {

constexpr int64_t NEWEST = std::numeric_limits<int64_t>::max();

}  // namespace

ChatFeed::ChatFeed(const ChatFeed& pOther)
    : Cloneable(pOther),
      LoadingWidget(pOther.LoadingWidget),
      ItemScrollRect(pOther.ItemScrollRect),
      ItemViewport(pOther.ItemViewport),
      ItemRoot(pOther.ItemRoot),
      mainContext(pOther.mainContext) {
  // A copied list (the window's copy of its scene) shows its rows in its own parts, never in the
  // template's.
  if (!engine::CloneRemap::IsCopying()) return;
  // The rows the original shows are its own: their copies, which no collection of the copy would
  // ever order, trim or fill, do not stay in the copy's list.
  std::vector<engine::Ref<engine::GameObject>> shownRows;
  if (pOther.feedEventItemCollection) {
    for (const auto& row : pOther.feedEventItemCollection->FeedOrderList()) {
      // A row whose object is already gone has no copy to remove.
      if (row.Get() != nullptr) shownRows.emplace_back(row->gameObject());
    }
    for (const auto& divider : pOther.feedEventItemCollection->TimeDividerList()) {
      if (divider.Get() != nullptr) shownRows.emplace_back(divider->gameObject());
    }
  }
  // The references still point at the original's parts here, so they are swapped in a fixup, when
  // the copy map can answer for them. The life token covers a copy that is destroyed before the
  // fixup runs.
  engine::CloneRemap::AddFixup([life = LifeToken(), this, shownRows = std::move(shownRows)](const engine::CloneRemap& pMap) {
    if (life.expired()) return;
    LoadingWidget = pMap.CopyOf(LoadingWidget.Get());
    ItemScrollRect = pMap.CopyOfAs(ItemScrollRect.Get());
    ItemViewport = pMap.CopyOfAs(ItemViewport.Get());
    ItemRoot = pMap.CopyOfAs(ItemRoot.Get());
    mainContext = pMap.CopyOfAs(mainContext.Get());
    for (const auto& row : shownRows) {
      engine::GameObject* copy = pMap.CopyOf(row.Get());
      // A row without a copy of its own is skipped: if the map hands back the row itself, going on
      // would destroy the original's row.
      if (copy == nullptr || copy == row.Get()) continue;
      copy->SetActive(false);
      engine::Destroy(copy);
    }
  });
}

ChatFeed::~ChatFeed() {
  // Expires the weak pointers held by pending answers, so none of them calls into a list that is
  // being destroyed.
  self.reset();
  Unsubscribe();
}

void ChatFeed::OnDestroy() {
  TearDown();
  self.reset();
}

// Can be called repeatedly: TearDown and the destructor both come here, and the subscribed flag
// turns the second call into a no-op.
void ChatFeed::Unsubscribe() {
  if (subscribed && feedManager) {
    feedManager->UnsubscribeFeedEventReceived(FeedManager::ReceivedDelegate::From(this, &ChatFeed::OnReceivedFeedEvent));
  }
  subscribed = false;
}

void ChatFeed::Init(std::shared_ptr<FeedManager> pFeedManager, std::shared_ptr<IFeedEventTemplateCreator> pCreator,
                    std::shared_ptr<IBattleReportManager> pBattleReportManager,
                    std::shared_ptr<UserManager> pUserManager, std::shared_ptr<IGameData> pGameData,
                    const std::vector<FeedGroup>& pGroups) {
  // Must come before feedManager is replaced, because Unsubscribe removes the listener from the
  // manager stored in that member.
  if (feedManager && feedManager != pFeedManager) Unsubscribe();
  feedManager = std::move(pFeedManager);
  battleReportManager = std::move(pBattleReportManager);
  userManager = std::move(pUserManager);
  if (userManager) userManager->GetBlockedUserIDs();
  isEndOfList = false;
  isInit = true;
  isTornDown = false;
  if (feedEventItemCollection) {
    // A repeated Init empties the existing collection and keeps it, together with the template
    // creator and game data it was first built with.
    feedEventItemCollection->TrimTo(0);
  } else {
    // The clock holds the feed manager weakly, so the collection does not keep it alive; once the
    // manager is gone, the system time is used.
    std::weak_ptr<FeedManager> clockSource = feedManager;
    ServerClock clock = [clockSource] {
      auto manager = clockSource.lock();
      return manager ? manager->GetServerTime() : std::chrono::system_clock::now();
    };
    feedEventItemCollection =
        std::make_unique<FeedEventItemCollection>(ItemRoot.Get(), std::move(pCreator), std::move(clock), std::move(pGameData));
  }
  if (!subscribed && feedManager) {
    feedManager->SubscribeFeedEventReceived(FeedManager::ReceivedDelegate::From(this, &ChatFeed::OnReceivedFeedEvent));
    subscribed = true;
  }
  if (!UpdateListTimer) {
    std::shared_ptr<library::IMainLoopUtility> loop = mainLoop;
    if (!loop) {
      if (di::Container* container = library::GameContainer::Container()) loop = container->TryResolve<library::IMainLoopUtility>();
    }
    if (!loop) loop = library::MainLoopUtility::Instance();
    if (loop) UpdateListTimer = std::make_unique<library::Timer>(UPDATE_LIST_SECONDS, loop);
  }
  // A timer still running from an earlier Init already has its listener; subscribing again would
  // add a second one.
  if (UpdateListTimer && !UpdateListTimer->IsEnabled()) {
    UpdateListTimer->SubscribeElapsed(library::Timer::TimerElapsed::From(this, &ChatFeed::OnUpdateList));
    UpdateListTimer->Start();
  }
  feedGroupIndexMap.clear();
  for (const FeedGroup& group : pGroups) {
    // A group listed twice gets one entry. Find returns the first match, so the paging index of a
    // second entry would never move.
    if (Find(group) != nullptr) continue;
    // A stored id of 812 gives index 812, while -1, also used without a feed manager, gives
    // NEWEST. With a single group the first load does not use this index, but a merged load does.
    const int64_t stored = feedManager ? feedManager->EventStorage().GetMaxFeedId(group) : -1;
    feedGroupIndexMap.emplace_back(stored == -1 ? NEWEST : stored, group);
  }
  LoadFeed(INITIAL_ITEM_COUNT, true);
}

// The pointer leads into the vector and is valid only until an entry is added, so callers look it
// up afresh and do not keep it.
FeedGroupIndex* ChatFeed::Find(const FeedGroup& pGroup) {
  const auto it = std::find_if(feedGroupIndexMap.begin(), feedGroupIndexMap.end(),
                               [&](const FeedGroupIndex& pEntry) { return pEntry.Group == pGroup; });
  return it == feedGroupIndexMap.end() ? nullptr : &*it;
}

void ChatFeed::LoadFeed(int32_t pCount, bool pIsInitialization) {
  // Set before the request goes out, so an answer delivered during the call can still end the
  // loading state.
  isLoading = true;
  if (UIModelContextBase* context = mainContext.Get()) context->SetValue("ShowLoadingWidget", library::Value(true));
  expectedAmount = pCount;
  // A copy, so the request's groups stay intact even if an answer changes feedGroupIndexMap before
  // the call returns.
  const std::vector<FeedGroupIndex> groups = feedGroupIndexMap;
  for (const FeedGroupIndex& entry : groups) {
    if (entry.Group.Category == FeedGroupCategory::PlayerChat && battleReportManager) {
      battleReportManager->SetLastInteractedPlayer(entry.Group.SubCategory);
    }
  }
  if (!feedManager) {
    EndLoading();
    return;
  }
  // The weak pointer guards only the holder of this list's address. Locking it does not keep the
  // list alive; it shows that the list has not been destroyed yet.
  std::weak_ptr<ChatFeed*> weak = self;
  bool accepted = false;
  // An empty set of groups takes the merged path too, so front() below always has an entry.
  if (groups.size() != 1) {
    accepted = feedManager->GetMergedFeeds(
        groups, pCount, [weak](std::shared_ptr<const FeedEventList> pList, std::vector<FeedGroupIndex> pIndices) {
          if (auto alive = weak.lock()) (*alive)->OnGetFeedEventsMulti(pList, pIndices);
        });
  } else {
    auto answer = [weak](std::shared_ptr<const FeedEventList> pList) {
      if (auto alive = weak.lock()) (*alive)->OnGetFeedEvents(pList);
    };
    accepted = pIsInitialization ? feedManager->GetLatestFeeds(groups.front().Group, pCount, answer)
                                 : feedManager->GetFeeds(groups.front().Group, groups.front().Index, pCount, answer);
  }
  // A refused request is never answered: the list stops waiting for it.
  if (!accepted) EndLoading();
}

void ChatFeed::EndLoading() {
  isLoading = false;
  if (UIModelContextBase* context = mainContext.Get()) context->SetValue("ShowLoadingWidget", library::Value(false));
}

void ChatFeed::OnGetFeedEvents(const std::shared_ptr<const FeedEventList>& pList) {
  if (!pList) {
    // A failed read: the list shows what it had and keeps its paging index.
    if (!isTornDown) EndLoading();
    return;
  }
  if (isTornDown) return;
  // The lowest id becomes the next page's index. It is taken before blocked senders are dropped:
  // for ids 90, 88 and 85 the index is 85 even if 85 is blocked, so the next request does not
  // start from an event already read.
  int64_t smallest = NEWEST;
  for (const auto& event : *pList) {
    if (event) smallest = std::min(smallest, event->Id);
  }
  if (!feedGroupIndexMap.empty()) feedGroupIndexMap.front().Index = smallest;
  OnProccessFeedEvents(pList.get());
}

void ChatFeed::OnGetFeedEventsMulti(const std::shared_ptr<const FeedEventList>& pList,
                                    const std::vector<FeedGroupIndex>& pIndices) {
  if (isTornDown) return;
  // The merged answer brings an index for each group it reports; groups it does not mention keep
  // theirs.
  for (const FeedGroupIndex& index : pIndices) {
    if (FeedGroupIndex* entry = Find(index.Group)) {
      entry->Index = index.Index;
    } else {
      feedGroupIndexMap.push_back(index);
    }
  }
  OnProccessFeedEvents(pList.get());
}

// A null list adds no rows and leaves isEndOfList alone, so a later scroll can ask again. Loading
// ends in either case.
void ChatFeed::OnProccessFeedEvents(const FeedEventList* pList) {
  if (pList != nullptr && feedEventItemCollection) {
    FeedEventList kept;
    kept.reserve(pList->size());
    for (const auto& event : *pList) {
      if (!event) continue;
      if (userManager && userManager->IsPlayerBlocked(event->Sender)) continue;
      kept.push_back(event);
    }
    if (static_cast<int64_t>(kept.size()) < expectedAmount) {
      feedEventItemCollection->SetEndOfList();
      isEndOfList = true;
    }
    feedEventItemCollection->SetDataToTail(kept);
    if (feedEventItemCollection->IsTimeDividerOrderDirty()) feedEventItemCollection->ReorderAll();
    // The page's rows went in above the loading widget: it goes back to the old end, where the
    // player scrolls to for the next page and sees it while that page is on its way.
    PlaceListHelpers();
  }
  EndLoading();
}

void ChatFeed::OnReceivedFeedEvent(const std::shared_ptr<FeedEvent>& pEvent) {
  // Pushes for groups this list does not show are ignored.
  if (!pEvent || isTornDown || !feedEventItemCollection || Find(pEvent->Group) == nullptr) return;
  feedEventItemCollection->SetDataToHead(pEvent, true);
  if (feedEventItemCollection->IsTimeDividerOrderDirty()) feedEventItemCollection->ReorderAll();
  PlaceListHelpers();
  if (engine::ScrollRect* scroll = ItemScrollRect.Get()) scroll->StopMovement();
}

void ChatFeed::OnFeedMoved(engine::Vector2 /*pValues*/) {
  engine::RectTransform* root = ItemRoot.Get();
  engine::RectTransform* viewport = ItemViewport.Get();
  if (root == nullptr || viewport == nullptr) return;
  const float H = root->rect().height;
  const float V = viewport->rect().height;
  const float Y = root->anchoredPosition().y;
  // H - V is how far the content can scroll, and Y nears its negative at the old end. With H 1000
  // and V 400, a page loads below Y = -575: -580 gives 20 and loads, -500 gives 100 and does not.
  // The 30 units of margin keep content that barely overflows from loading, and isLoading stops
  // further scroll events from requesting the same page again.
  if (H > V + 30 && Y + (H - V) < 25 && !isLoading && isInit && !isEndOfList && !isTornDown) {
    if (engine::ScrollRect* scroll = ItemScrollRect.Get()) scroll->StopMovement();
    LoadFeed(LOAD_ITEM_COUNT, false);
  }
}

void ChatFeed::ScrollToBottom() {
  if (engine::ScrollRect* scroll = ItemScrollRect.Get()) scroll->SetVerticalNormalizedPosition(0);
}

float ChatFeed::GetScrollRectPosition() const {
  const engine::ScrollRect* scroll = ItemScrollRect.Get();
  return scroll != nullptr ? scroll->verticalNormalizedPosition() : 0.0F;
}

// Picks up a dirty divider order even when no page or push arrives to trigger the reordering.
void ChatFeed::OnUpdateList(library::Timer& /*pTimer*/) {
  if (!feedEventItemCollection || isTornDown) return;
  if (feedEventItemCollection->IsTimeDividerOrderDirty()) {
    feedEventItemCollection->ReorderAll();
    PlaceListHelpers();
  }
}

void ChatFeed::PlaceListHelpers() {
  // The first sibling is the list's old end. Call this after rows are added or reordered, since
  // either can put a row in front of the widget.
  if (engine::GameObject* widget = LoadingWidget.Get()) widget->transform()->SetAsFirstSibling();
}

void ChatFeed::TearDown() {
  Unsubscribe();
  if (UpdateListTimer) {
    // The timer is dropped as well as stopped, so the next Init creates a new one and subscribes
    // to it.
    UpdateListTimer->Dispose();
    UpdateListTimer.reset();
  }
  // Answers still on their way check this flag and leave the rows and indexes as they are; Init
  // clears it.
  isTornDown = true;
}

}  // namespace vyk::quillon::feed

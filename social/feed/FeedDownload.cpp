/*
 * Fetches pages of feed events, answering from local storage where it can and asking the server
 * for the id ranges still missing. A FeedEventRangeDownloader handles one page at a time in
 * passes: look into the storage, request one gap, store the reply, look again.
 * FeedDownloadController lends downloaders out of a pool, keeps one entry per group in progress
 * and queues requests until the player is logged in and the filters they need are there.
 * FeedMerger sits on top and joins the pages of several groups into one page ordered by time.
 * Throughout, a null event list means failure, while an empty list is a valid answer.
 */
#include "social/feed/FeedDownload.h"

#include <algorithm>
#include <limits>

#include <fmt/format.h>

#include "log/Debug.h"

namespace vyk::quillon::feed {

using namespace network::servermessages;

namespace {
constexpr const char* LOG_FILTER = "Feed";
// As an event index it asks for the newest page; as the end of a requested range it leaves the
// range open upwards.
constexpr int64_t NEWEST = std::numeric_limits<int64_t>::max();

template <class T>
using Listener = network::IQuillonServerConnection::ListenerCallback<T>;

template <class T>
std::shared_ptr<BaseMessage> PageRequest(const FeedRange& pSpan, int32_t pLimit,
                                         std::optional<std::vector<int32_t>> pCategories) {
  auto request = std::make_shared<T>();
  request->StartId = pSpan.Start;
  request->EndId = pSpan.End;
  request->Limit = pLimit;
  request->Categories = std::move(pCategories);
  return request;
}
}  // namespace

// Keeps the callback objects for the downloader's whole life, because Dispose has to hand the same
// ones back to the connection that the constructor registered.
struct FeedEventRangeDownloader::Listeners {
  Listener<GlobalFeedGetItemsNetResponse> global;
  Listener<RealmFeedGetItemsNetResponse> realm;
  Listener<AllianceFeedGetItemsNetResponse> alliance;
  Listener<AllianceFeedGetChatItemsNetResponse> allianceChat;
  Listener<PlayerFeedGetChatItemsNetResponse> playerChat;
  Listener<PlayerFeedGetNotificationItemsNetResponse> notifications;
  // The error callback of every request this downloader sends.
  network::ErrorCallback errorNetResponseEventHandler;
  network::IQuillonServerConnection::EventDelegate disconnected;
  library::Timer::TimerElapsed timeout;
};

FeedEventRangeDownloader::FeedEventRangeDownloader(IFeedEventStorage& pEventStorage,
                                                   IFeedEventRangeStorage& pRangeStorage, IFeedEventFactory& pFactory,
                                                   std::shared_ptr<network::IQuillonServerConnection> pConnection,
                                                   std::shared_ptr<const FeedFiltering> pFeedFiltering,
                                                   std::shared_ptr<library::IMainLoopUtility> pMainLoop)
    : eventStorage(pEventStorage),
      rangeStorage(pRangeStorage),
      factory(pFactory),
      connection(std::move(pConnection)),
      feedFiltering(std::move(pFeedFiltering)),
      serverTimeoutTimer(std::make_unique<library::Timer>(SERVER_RESPONSE_TIMEOUT, std::move(pMainLoop))),
      listeners(std::make_unique<Listeners>(Listeners{
          Listener<GlobalFeedGetItemsNetResponse>::From(this, &FeedEventRangeDownloader::OnReply<GlobalFeedGetItemsNetResponse, FeedGroupCategory::Global>),
          Listener<RealmFeedGetItemsNetResponse>::From(this, &FeedEventRangeDownloader::OnReply<RealmFeedGetItemsNetResponse, FeedGroupCategory::Realm>),
          Listener<AllianceFeedGetItemsNetResponse>::From(this, &FeedEventRangeDownloader::OnReply<AllianceFeedGetItemsNetResponse, FeedGroupCategory::Alliance>),
          Listener<AllianceFeedGetChatItemsNetResponse>::From(this, &FeedEventRangeDownloader::OnReply<AllianceFeedGetChatItemsNetResponse, FeedGroupCategory::AllianceChat>),
          Listener<PlayerFeedGetChatItemsNetResponse>::From(this, &FeedEventRangeDownloader::OnReply<PlayerFeedGetChatItemsNetResponse, FeedGroupCategory::PlayerChat>),
          Listener<PlayerFeedGetNotificationItemsNetResponse>::From(this, &FeedEventRangeDownloader::OnReply<PlayerFeedGetNotificationItemsNetResponse, FeedGroupCategory::PlayerNotification>),
          // The connection keeps a request's error callback until the request ends, which can be
          // after this downloader is gone: the callback holds the downloader weakly.
          network::ErrorCallback([this, weak = std::weak_ptr<bool>(alive)](
                                     const std::shared_ptr<ErrorNetResponse>& pError) {
            if (!weak.expired()) OnError(pError);
          }),
          network::IQuillonServerConnection::EventDelegate::From(this, &FeedEventRangeDownloader::OnDisconnected),
          library::Timer::TimerElapsed::From(this, &FeedEventRangeDownloader::OnTimeout)})) {
  // The connection is shared, so each downloader also hears the replies meant for the others;
  // OnFeedReply sorts them out by message id.
  auto& l = *listeners;
  connection->RegisterMessageListener(l.global);
  connection->RegisterMessageListener(l.realm);
  connection->RegisterMessageListener(l.alliance);
  connection->RegisterMessageListener(l.allianceChat);
  connection->RegisterMessageListener(l.playerChat);
  connection->RegisterMessageListener(l.notifications);
  connection->SubscribeDisconnected(l.disconnected);
  serverTimeoutTimer->SubscribeElapsed(l.timeout);
}

FeedEventRangeDownloader::~FeedEventRangeDownloader() { Dispose(); }

// May be called more than once, since the destructor calls it again. A download still running is
// dropped without its callback being called.
void FeedEventRangeDownloader::Dispose() {
  if (disposed) return;
  disposed = true;
  auto& l = *listeners;
  connection->UnregisterMessageListener(l.global);
  connection->UnregisterMessageListener(l.realm);
  connection->UnregisterMessageListener(l.alliance);
  connection->UnregisterMessageListener(l.allianceChat);
  connection->UnregisterMessageListener(l.playerChat);
  connection->UnregisterMessageListener(l.notifications);
  connection->UnsubscribeDisconnected(l.disconnected);
  serverTimeoutTimer->Dispose();
}

// The downloader must be idle: a running download would lose its callback here. The new callback
// can run before Start returns, for example when the storage already holds the whole page or
// pEventIndex is 0.
void FeedEventRangeDownloader::Start(FeedGroup pGroup, int64_t pEventIndex, int32_t pEventCount, Callback pCallback) {
  group = std::move(pGroup);
  eventIndex = pEventIndex;
  eventCount = pEventCount;
  callback = std::move(pCallback);
  state = InternalState::Start;
  messageId = -1;
  safetyTrigger = SAFETY_TRIGGER_COUNT;
  Pass();
}

// One round of the download: it ends with an answer, a failure or one request on its way.
// OnFeedReply calls it again after storing a page, so several gaps are filled one after the other.
void FeedEventRangeDownloader::Pass() {
  requestedRange = FeedRange::Invalid();
  // Bounds the rounds in case the replies never close the gaps. The count is taken down before the
  // test, so a limit of 3 would allow three passes (2, 1, 0) and fail the fourth.
  if (--safetyTrigger < 0) {
    Debug::LogWarning(LOG_FILTER, fmt::format("The download of {} needed more than {} passes; it ends failed.",
                                              group.ToString(), SAFETY_TRIGGER_COUNT));
    Finish(nullptr);
    return;
  }
  if (eventIndex == NEWEST) {
    if (!NewestPageStep()) Finish(nullptr);
  } else if (eventIndex <= 0) {
    // Ids start at 1, so nothing is older than index 0: that is an empty page, not a failure.
    Finish(std::make_shared<const FeedEventList>());
  } else if (!OlderPageStep()) {
    Finish(nullptr);
  }
}

// Returns false just when the storage fails. True means the outcome is dealt with, even if Send
// has already finished the download as failed; Pass must not finish it a second time.
bool FeedEventRangeDownloader::NewestPageStep() {
  const int64_t highest = eventStorage.GetMaxFeedId(group);
  if (highest == FeedEvent::ERROR_EVENT_ID) return false;
  // With 120 as the highest stored id the request is 121 to the open end; with nothing stored, a
  // highest id of 0 or below, it starts at 1.
  Send(FeedRange(std::max<int64_t>(highest, 0) + 1, NEWEST));
  return true;
}

// Takes the low end of the page from the stored events, then looks for a range between it and
// eventIndex that has not been recorded as downloaded. The low end is worked out afresh in each
// pass, as the events stored meanwhile can move it.
bool FeedEventRangeDownloader::OlderPageStep() {
  const int64_t oldest = eventStorage.GetRecordedFeedId(eventIndex, std::max(eventCount - 1, 0), group);
  if (oldest == FeedEvent::ERROR_EVENT_ID) return false;
  const int64_t low = std::max<int64_t>(oldest, 0);
  FeedRange gap;
  // Two different results: false is a storage failure, while true with an invalid gap means that
  // nothing is missing and the page can be read from the storage.
  if (!rangeStorage.GetFirstEmptyRange(group, low, eventIndex, gap)) return false;
  if (!gap.IsValid()) {
    auto events = std::make_shared<FeedEventList>();
    if (!eventStorage.RetrieveEventsInIdRange(low, eventIndex, group, *events)) {
      Finish(nullptr);
      // True although it failed: the callback run by Finish may already have started this
      // downloader on another page, and a second Finish from Pass would abort that one.
      return true;
    }
    Finish(std::move(events));
    return true;
  }
  Send(gap);
  return true;
}

std::shared_ptr<BaseMessage> FeedEventRangeDownloader::MakeRequest(const FeedRange& pSpan) const {
  std::optional<std::vector<int32_t>> categories;
  // Without a filter the categories stay absent. A filtered group without feedFiltering would also
  // be asked for unfiltered, which is why the controller holds such requests back.
  if (group.HasFilter() && feedFiltering) {
    const auto& set = feedFiltering->GetFiltering(group.Category, group.FilterName());
    categories.emplace(set.begin(), set.end());
  }
  switch (group.Category) {
    case FeedGroupCategory::Global: return PageRequest<GlobalFeedGetItemsNetRequest>(pSpan, eventCount, categories);
    case FeedGroupCategory::Realm: return PageRequest<RealmFeedGetItemsNetRequest>(pSpan, eventCount, categories);
    case FeedGroupCategory::Alliance: return PageRequest<AllianceFeedGetItemsNetRequest>(pSpan, eventCount, categories);
    case FeedGroupCategory::AllianceChat:
      return PageRequest<AllianceFeedGetChatItemsNetRequest>(pSpan, eventCount, categories);
    case FeedGroupCategory::PlayerChat: {
      auto request = PageRequest<PlayerFeedGetChatItemsNetRequest>(pSpan, eventCount, categories);
      std::static_pointer_cast<PlayerFeedGetChatItemsNetRequest>(request)->Conversari = group.SubCategory;
      return request;
    }
    case FeedGroupCategory::PlayerNotification:
      return PageRequest<PlayerFeedGetNotificationItemsNetRequest>(pSpan, eventCount, categories);
    // These name no feed on the server; the null request makes Send end the download as failed.
    case FeedGroupCategory::None:
    case FeedGroupCategory::Invalid: break;
  }
  return nullptr;
}

void FeedEventRangeDownloader::Send(const FeedRange& pSpan) {
  std::shared_ptr<BaseMessage> request;
  // An exception while the request is built, such as from the filter lookup, becomes an ordinary
  // failure, so the callback still gets its answer.
  try {
    request = MakeRequest(pSpan);
  } catch (const std::exception& e) {
    Debug::LogWarning(LOG_FILTER, fmt::format("No request for {}: {}", group.ToString(), e.what()));
  }
  if (!request) {
    Finish(nullptr);
    return;
  }
  requestedRange = pSpan;
  state = InternalState::DownloadingData;
  // The returned id ties replies and errors to this request. The timer started next covers this
  // one request, not the whole download: each pass that sends starts it anew.
  messageId = connection->SendMessage(request, listeners->errorNetResponseEventHandler);
  serverTimeoutTimer->Start();
}

// The reply type fixes the category at compile time, so OnFeedReply can compare it with the group
// that was asked for.
template <class T, FeedGroupCategory C>
void FeedEventRangeDownloader::OnReply(const std::shared_ptr<T>& pReply) {
  if (pReply) OnFeedReply(*pReply, C);
}

void FeedEventRangeDownloader::OnFeedReply(const GeneralFeedNetResponse& pReply, FeedGroupCategory pCategory) {
  // Drops replies to other downloaders' requests and late ones that arrive after a timeout or an
  // error, when the state is Idling and messageId is -1.
  if (state != InternalState::DownloadingData || pReply.Id != messageId) return;
  serverTimeoutTimer->Stop();
  if (pCategory != group.Category) {
    Finish(nullptr);
    return;
  }
  std::vector<FeedItem> items = pReply.Items.value_or(std::vector<FeedItem>{});
  // RecordSpan takes the first event as the lowest id and the last as the highest, so a page sent
  // newest first (9, 8, 7) is turned round. Comparing the two ends is enough for a page sorted
  // either way.
  if (items.size() > 1 && items.front().Id > items.back().Id) std::reverse(items.begin(), items.end());
  FeedEventList events;
  for (const auto& item : items) {
    if (auto event = factory.InstantiateForFeedItem(&item, group)) events.push_back(std::move(event));
  }
  // The events go in before their range is recorded. The other way round, a failed store would
  // leave a range marked as downloaded without its events, and no later pass would ask for it.
  if (!eventStorage.StoreEvents(events)) {
    Finish(nullptr);
    return;
  }
  auto spanEnd = RecordSpan(events);
  if (!spanEnd) {
    Finish(nullptr);
    return;
  }
  // From here on the newest page is an ordinary older page with a known index. After a request
  // from 121, a reply ending at 130 gives index 130, and an empty one gives 120, the highest id
  // already stored.
  if (eventIndex == NEWEST) eventIndex = *spanEnd >= 0 ? *spanEnd : requestedRange.Start - 1;
  Pass();
}

// Works out which ids the reply has settled and records them. Returns the end of that range, -1 if
// an empty newest page settles nothing, or nullopt if the range storage fails.
std::optional<int64_t> FeedEventRangeDownloader::RecordSpan(const FeedEventList& pEvents) {
  // A full page may have been cut off by the limit, so it proves nothing below its first event.
  // With a limit of 10 and a request for 41 to 80, ten events 71 to 80 record 71 to 80 and leave
  // 41 to 70 as a gap; four events record all of 41 to 80.
  const bool full = static_cast<int64_t>(pEvents.size()) >= eventCount;
  int64_t start = 0, end = 0;
  if (eventIndex == NEWEST) {
    if (pEvents.empty()) return -1;
    // The open end is not recorded, only the last id received, because newer events can still
    // appear above it.
    end = pEvents.back()->Id;
    start = full ? pEvents.front()->Id : requestedRange.Start;
  } else {
    end = requestedRange.End;
    start = full && !pEvents.empty() ? pEvents.front()->Id : requestedRange.Start;
  }
  Debug::Log(LOG_FILTER, fmt::format("Feed page {}: {} events, range {}.", group.ToString(), pEvents.size(),
                                     FeedRange(start, end).ToString()));
  if (start < 0) return end;
  if (!rangeStorage.MergeWithPreviousRange(group, start, end)) return std::nullopt;
  return end;
}

void FeedEventRangeDownloader::OnError(const std::shared_ptr<ErrorNetResponse>& pError) {
  if (state == InternalState::Idling || !pError || pError->Id != messageId) return;
  Debug::LogWarning(LOG_FILTER, fmt::format("The server refused the page of {}: {} {}", group.ToString(),
                                            pError->ErrorCode, pError->ErrorMsg));
  Finish(nullptr);
}

void FeedEventRangeDownloader::OnDisconnected() {
  if (state != InternalState::Idling) Finish(nullptr);
}

void FeedEventRangeDownloader::OnTimeout(library::Timer&) {
  if (state == InternalState::Idling) return;
  Debug::LogWarning(LOG_FILTER, fmt::format("No page of {} within {} s.", group.ToString(), SERVER_RESPONSE_TIMEOUT));
  Finish(nullptr);
}

// Every download ends here. Callback and group are moved or copied out and the downloader is fully
// reset before the callback runs, because the callback may start it again at once; resetting
// afterwards would wipe out the new download.
void FeedEventRangeDownloader::Finish(std::shared_ptr<const FeedEventList> pEvents) {
  auto done = std::move(callback);
  FeedDownloadData result{group, std::move(pEvents)};
  messageId = -1;
  callback = nullptr;
  group = FeedGroup::Invalid();
  requestedRange = FeedRange::Invalid();
  serverTimeoutTimer->Stop();
  state = InternalState::Idling;
  if (done) done(std::move(result), *this);
}

// --- controller ----------------------------------------------------------------------------

FeedDownloadController::FeedDownloadController(IFeedEventStorage& pEventStorage, IFeedEventRangeStorage& pRangeStorage,
                                               IFeedEventFactory& pFactory,
                                               std::shared_ptr<login::ILoginManager> pLoginManager,
                                               std::shared_ptr<network::IQuillonServerConnection> pConnection,
                                               std::shared_ptr<library::IMainLoopUtility> pMainLoop)
    : eventStorage(pEventStorage),
      rangeStorage(pRangeStorage),
      factory(pFactory),
      loginManager(std::move(pLoginManager)),
      connection(std::move(pConnection)),
      mainLoop(std::move(pMainLoop)) {}

// The pool holds the idle downloaders and grows when it is empty. Its raw pointers stay valid
// while the owning vector grows, since each downloader is a heap object of its own.
FeedEventRangeDownloader* FeedDownloadController::RequestDownloader() {
  if (downloaderPool.empty()) {
    downloaders.push_back(std::make_unique<FeedEventRangeDownloader>(eventStorage, rangeStorage, factory, connection,
                                                                     feedFiltering, mainLoop));
    downloaderPool.push_back(downloaders.back().get());
  }
  auto* downloader = downloaderPool.back();
  downloaderPool.pop_back();
  return downloader;
}

void FeedDownloadController::DownloadFeeds(const FeedGroup& pGroup, int64_t pFeedIndex, int32_t pFeedCount,
                                           Callback pCallback) {
  // A refused group gets no answer at all, as the callback is dropped uncalled. Callers that wait
  // for one must ask CanDownloadGroup first, as FeedMerger does.
  if (!CanDownloadGroup(pGroup)) return;
  DownloadRequest request{pGroup, pFeedIndex, pFeedCount, std::move(pCallback), RequestDownloader()};
  // Entered before the start because a download can finish inside StartRequest, and OnDownloaded
  // looks for the entry. The map gets a copy: OnDownloaded may erase it while the local request is
  // still in use. Queued requests are entered too and already hold their downloader.
  groupsBeingDownloaded.insert_or_assign(pGroup, request);
  // A filtered page waits for the filters: asked for without them, it would come back unfiltered
  // and be stored under the filtered group.
  if (IsLoggedIn() && (feedFiltering || !pGroup.HasFilter())) {
    StartRequest(request);
  } else {
    enqueuedDownloadRequests.push_back(std::move(request));
  }
}

void FeedDownloadController::StartRequest(const DownloadRequest& pRequest) {
  pRequest.downloader->Start(pRequest.group, pRequest.feedIndex, pRequest.feedCount,
                             [this](FeedDownloadData pResult, FeedEventRangeDownloader& pDownloader) {
                               OnDownloaded(std::move(pResult), pDownloader);
                             });
}

bool FeedDownloadController::IsLoggedIn() const {
  return loginManager && loginManager->GetConnectionStatus() == login::ILoginManager::ConnectionStatus::LoggedIn &&
         connection->IsConnected();
}

// Reaches the downloaders that exist; later ones get the filters when they are created. Requests
// waiting for filters stay queued until DownloadEnqueuedRequests is called.
void FeedDownloadController::SetFeedFiltering(std::shared_ptr<const FeedFiltering> pFiltering) {
  feedFiltering = std::move(pFiltering);
  for (const auto& downloader : downloaders) downloader->SetFeedFiltering(feedFiltering);
}

void FeedDownloadController::DownloadEnqueuedRequests() {
  // The queue is emptied before the loop because a request that finishes at once runs its
  // callback, which may queue further requests; adding to the vector being walked would invalidate
  // the loop. The login is not checked here, so the caller must call this once logged in.
  auto queued = std::move(enqueuedDownloadRequests);
  enqueuedDownloadRequests.clear();
  for (auto& request : queued) {
    if (request.group.HasFilter() && !feedFiltering) {
      enqueuedDownloadRequests.push_back(std::move(request));
    } else {
      StartRequest(request);
    }
  }
}

void FeedDownloadController::OnDownloaded(FeedDownloadData pResult, FeedEventRangeDownloader& pDownloader) {
  // The downloader has reset itself before its callback runs, so it may be handed out again.
  downloaderPool.push_back(&pDownloader);
  auto it = groupsBeingDownloaded.find(pResult.feedGroup);
  // A later request for the same group may have replaced the entry; the result of the earlier
  // downloader is then dropped.
  if (it == groupsBeingDownloaded.end() || it->second.downloader != &pDownloader) return;
  auto request = std::move(it->second);
  // The entry goes before the callback runs, so the callback can ask for the same group again.
  groupsBeingDownloaded.erase(it);
  if (request.callback) request.callback(pResult);
}

// Also invalid for a group whose request is still queued, as its downloader has not asked for a
// range yet.
FeedRange FeedDownloadController::GetDownloadingRangeForGroup(const FeedGroup& pGroup) const {
  auto it = groupsBeingDownloaded.find(pGroup);
  return it == groupsBeingDownloaded.end() ? FeedRange::Invalid() : it->second.downloader->RequestedRange();
}

std::vector<FeedGroup> FeedDownloadController::GetGropupsBeingDownloaded() const {
  std::vector<FeedGroup> groups;
  for (const auto& [group, request] : groupsBeingDownloaded) groups.push_back(group);
  return groups;
}

// --- merger --------------------------------------------------------------------------------

FeedMerger::FeedMerger(FeedDownloadController& pController, std::vector<FeedGroupIndex> pGroupIndexes,
                       int32_t pDownloadCount, Callback pCallback)
    : downloadController(pController),
      groupIndexes(std::move(pGroupIndexes)),
      callback(std::move(pCallback)),
      downloadCount(pDownloadCount) {
  // Filled with all groups up front: if the first group is answered straight from the storage, the
  // others are still listed and OnGroup does not merge too early.
  for (const auto& index : groupIndexes) groupsToBeDownloaded.insert(index.Group);
  downloadedEvents.reserve(static_cast<size_t>(std::max(pDownloadCount, 0)) * groupIndexes.size());
}

// The first answer wins. After one group has failed, the others run on and their results still
// arrive, but the caller hears nothing more.
void FeedMerger::Answer(std::shared_ptr<const FeedEventList> pEvents, std::vector<FeedGroupIndex> pIndexes) {
  if (answered) return;
  answered = true;
  if (callback) callback(std::move(pEvents), std::move(pIndexes));
}

// The merger must be owned by a shared_ptr. Each group's callback holds a reference, so it lives
// until the last group has answered, even if the caller lets go of it.
void FeedMerger::Start() {
  if (groupIndexes.empty()) {
    Answer(nullptr, groupIndexes);
    return;
  }
  // All groups are checked before any download starts: a refused one would never answer, and the
  // merge would wait for it for ever.
  for (const auto& index : groupIndexes) {
    if (!downloadController.CanDownloadGroup(index.Group)) {
      Answer(nullptr, groupIndexes);
      return;
    }
  }
  auto self = shared_from_this();
  const auto indexes = groupIndexes;
  for (const auto& index : indexes) {
    downloadController.DownloadFeeds(index.Group, index.Index, downloadCount,
                                     [self](const FeedDownloadData& pResult) { self->OnGroup(pResult); });
  }
}

void FeedMerger::OnGroup(const FeedDownloadData& pResult) {
  groupsToBeDownloaded.erase(pResult.feedGroup);
  if (!pResult.feedEvents) {
    Answer(nullptr, groupIndexes);
    return;
  }
  downloadedEvents.insert(downloadedEvents.end(), pResult.feedEvents->begin(), pResult.feedEvents->end());
  if (groupsToBeDownloaded.empty()) Merge();
}

void FeedMerger::Merge() {
  std::stable_sort(downloadedEvents.begin(), downloadedEvents.end(),
                   [](const auto& a, const auto& b) { return a->Timestamp < b->Timestamp; });
  // Keeps the newest events across all groups: of 60 events with a count of 20, the 40 oldest are
  // removed from the front.
  if (downloadCount >= 0 && downloadedEvents.size() > static_cast<size_t>(downloadCount)) {
    downloadedEvents.erase(downloadedEvents.begin(),
                           downloadedEvents.begin() + static_cast<std::ptrdiff_t>(downloadedEvents.size() - downloadCount));
  }
  std::vector<FeedGroupIndex> next;
  for (const auto& index : groupIndexes) {
    // The next page of a group starts just below its oldest event that was kept. If ids 31 to 50
    // came in and 41 to 50 remain, the next index is 40, so the events cut off here come again. A
    // group with nothing left keeps its index.
    auto it = std::find_if(downloadedEvents.begin(), downloadedEvents.end(),
                           [&](const auto& e) { return e->Group == index.Group; });
    next.push_back(it == downloadedEvents.end() ? index : FeedGroupIndex((*it)->Id - 1, index.Group));
  }
  Answer(std::make_shared<const FeedEventList>(downloadedEvents), std::move(next));
}

}  // namespace vyk::quillon::feed

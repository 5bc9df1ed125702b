/*
 * Keeps the local store of feed events in step with the server and passes new events on to
 * listeners, unread marks, the friends list and objectives. Start-up sets the player, registers
 * the message listeners, prepares the database and filters, then loads the unread marks and probes
 * the newest items of the server. Pushes run through OnFeedItem and ProcessEvent, while page reads
 * go to the download controller over the same two storages. Delayed callbacks that use the manager
 * hold a weak pointer to alive and stop once it has expired.
 */
#include "social/feed/FeedManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <stdexcept>

#include "core/UserSharedData.h"
#include "log/Debug.h"
#include "net/messages/DeveloperMessages.h"
#include "player/BlobManager.h"
#include "player/DatabaseUtil.h"
#include "social/feed/ChatTextFilter.h"
#include "social/feed/FeedItemContents.h"
#include "logic/conditions/ObjectiveEvent.h"

namespace vyk::quillon::feed {

using namespace network::servermessages;

namespace {
constexpr const char* LOG_FILTER = "Feed";
// The largest possible id, used to mean "from the top": as upper bound of a probe, as start of a
// latest-feeds read, and to look up the topmost stored range.
constexpr int64_t NEWEST = std::numeric_limits<int64_t>::max();

// The groups whose pushes and probe answers may set an unread mark. OnLastChats does not ask this
// function.
bool MarksUnread(FeedGroupCategory pCategory) {
  return pCategory == FeedGroupCategory::Alliance || pCategory == FeedGroupCategory::AllianceChat ||
         pCategory == FeedGroupCategory::PlayerChat || pCategory == FeedGroupCategory::PlayerNotification;
}

// One item out of the whole id span. SendProbe takes the item that comes back as the top of the
// server's feed.
template <class T>
std::shared_ptr<T> Probe() {
  auto request = std::make_shared<T>();
  request->StartId = 0;
  request->EndId = NEWEST;
  request->Limit = 1;
  return request;
}
}  // namespace

// The path must be ready before the two storages, and the storages and the factory before the
// download controller, which is handed references to them. Members are initialized in the order
// the class declares them, not in the order written here, so that declaration order matters. The
// two message listeners are only built here; InitializeManager registers them.
FeedManager::FeedManager(std::shared_ptr<network::IQuillonServerConnection> pConnection,
                         std::shared_ptr<login::ILoginManager> pLoginManager,
                         std::shared_ptr<library::IDataCenter> pDataCenter,
                         std::shared_ptr<IObjectiveManager> pObjectiveManager,
                         std::shared_ptr<IBlobManager> pBlobManager,
                         std::shared_ptr<servertime::IServerTimeManager> pServerTimeManager,
                         std::shared_ptr<AllianceManager> pAllianceManager,
                         std::shared_ptr<library::IMainLoopUtility> pMainLoop, const std::string& pDatabaseName)
    : connection(std::move(pConnection)),
      loginManager(std::move(pLoginManager)),
      dataCenter(std::move(pDataCenter)),
      objectiveManager(std::move(pObjectiveManager)),
      blobManager(std::move(pBlobManager)),
      serverTimeManager(std::move(pServerTimeManager)),
      allianceManager(std::move(pAllianceManager)),
      databasePath(DatabaseUtil::GetDatabasePath(pDatabaseName)),
      rangeStorage(std::make_unique<FeedEventRangeStorage>(databasePath)),
      eventStorage(std::make_unique<FeedEventStorage>(databasePath)),
      eventFactory(std::make_unique<FeedEventFactory>()),
      downloadController(std::make_unique<FeedDownloadController>(*eventStorage, *rangeStorage, *eventFactory,
                                                                  loginManager, connection, std::move(pMainLoop))),
      sharedData(std::make_shared<FeedSharedDataInternal>()),
      itemListener(decltype(itemListener)::From(this, &FeedManager::OnFeedItem)),
      lastChatsListener(decltype(lastChatsListener)::From(this, &FeedManager::OnLastChats)) {
  // Has to come before feed messages are read, since it is what makes their bodies become the
  // typed contents.
  FeedItemContentJsonConverter::Install();
  if (dataCenter) {
    // Both containers hold the same record under different keys, so that a change of the friends
    // list and a change of the unread marks can be announced separately.
    std::shared_ptr<FeedSharedData> record = sharedData;
    sharedContainer = dataCenter->CreateDataContainer<FeedSharedData>(FeedSharedData::DATA_KEY, record);
    unreadContainer = dataCenter->CreateDataContainer<FeedSharedData>(FeedSharedData::UNREAD_KEY, record);
  }
}

FeedManager::~FeedManager() {
  *alive = false;
  // The listeners were built with this, so they must be unregistered before the object is gone.
  Dispose();
}

// Each row fills one of the two attributes: the start-up job with the readiness names it is tied
// to, or the reset job.
const std::vector<MethodDeclaration<FeedManager>>& FeedManager::StartupMethods() {
  static const std::vector<MethodDeclaration<FeedManager>> table = {
      {"InitializeManager", &FeedManager::InitializeManager,
       InitializingMethodAttribute("FEED_MANAGER_READY", InitializingFlag::RegularManager, 2,
                                   {"BLOB_MANAGER_READY", "SERVER_TIME_MANAGER_READY", "OBJECTIVES_MANAGER_READY"}),
       std::nullopt},
      {"ResetManager", &FeedManager::ResetManager, std::nullopt, ResettingMethodAttribute(ResettingFlags::AnyReset, 0)},
  };
  return table;
}

// Gives no value while the user container, its data or the user info is missing, so callers must
// handle a player who is not known yet.
std::optional<int64_t> FeedManager::LocalPlayerId() const {
  if (!dataCenter || !dataCenter->FindContainer(UserSharedData::KEY)) return std::nullopt;
  auto user = dataCenter->GetData<UserSharedData>(UserSharedData::KEY);
  if (!user || !user->CurrentUserInfo()) return std::nullopt;
  return user->CurrentUserInfo()->Id();
}

void FeedManager::InitializeManager() {
  // When the base refuses the preparation, nothing below runs, so listeners and probes are not set
  // up again.
  if (!PrepareForInitialization(false, false)) return;
  // The player is set before listeners and reads start, because both storages work for the player
  // given here. Without a known id they keep the one they had, which is 0 after ResetManager.
  if (auto id = LocalPlayerId()) {
    eventStorage->SetPlayerId(*id);
    rangeStorage->SetPlayerId(*id);
  }
  // The flag keeps a repeated start-up from registering twice. That can happen: if the filters
  // fail to load below, the job throws with the listeners already registered and is run again
  // later.
  if (!listening && connection) {
    connection->RegisterMessageListener(itemListener);
    connection->RegisterMessageListener(lastChatsListener);
    listening = true;
  }
  EnsureDatabase();
  // Events may have been missed since the last session, so no group's stored top may be taken as
  // joined to the coming pushes. ProcessEvent then opens a new range at the first push instead of
  // stretching the old one over the gap.
  latestFeedDownloadedGroup.clear();
  // The filters come before any queued read starts, so a filtered page is never asked for
  // unfiltered.
  std::string error;
  if (!LoadFiltering(error)) {
    // Without its filters the feed cannot tell filtered streams apart: the job fails and a
    // later start-up tries again.
    ResetInitialization();
    const std::string message = "The feed filtering cannot be loaded: " + error;
    Debug::LogError(LOG_FILTER, message);
    throw std::runtime_error(message);
  }
  downloadController->DownloadEnqueuedRequests();
  if (allianceManager && allianceManager->IsLocalPlayerInAnAlliance()) {
    // This probe checks the stored head of the filtered alliance stream and carries the filter's
    // categories, so that the answer belongs to that same stream. It sets no unread marks, which
    // may not be loaded yet; OnUnreadLoaded sends the probes that do.
    auto request = Probe<AllianceFeedGetItemsNetRequest>();
    if (feedFiltering && feedFiltering->IsThereFiltering(FeedGroupCategory::Alliance, "AllianceFilter")) {
      const auto& set = feedFiltering->GetFiltering(FeedGroupCategory::Alliance, "AllianceFilter");
      request->Categories.emplace(set.begin(), set.end());
    }
    SendProbe(request, std::string("AllianceFilter"), false, FeedGroupCategory::Alliance);
  }
  if (blobManager) {
    // The blob may arrive after the manager is gone, so the callbacks test this pointer before
    // they touch a member.
    std::weak_ptr<bool> weak = alive;
    auto task = blobManager->GetData<UnreadFeeds>(UnreadFeeds::BLOB_KEY);
    task->ThenRunInMainThread([this, weak](const UnreadFeeds& pUnread) {
      if (!weak.expired()) OnUnreadLoaded(pUnread);
    });
    // Failure also ends in OnUnreadLoaded; otherwise the record would stay null, no mark could be
    // set, and the probes and the last-chats request would not be sent.
    task->RecoverInMainThreadWith([this, weak](std::exception_ptr) {
      if (weak.expired()) return;
      Debug::LogWarning(LOG_FILTER, "The unread marks cannot be read; they start empty.");
      OnUnreadLoaded(UnreadFeeds());
    });
  } else {
    OnUnreadLoaded(UnreadFeeds());
  }
  // Does not wait for the unread marks. While they are missing, MarkUnread returns false and
  // GetCountForType returns 0.
  FinishInitialization();
}

// Pushes are stopped before the storages lose their player, so no event is stored under id 0.
// Listeners registered for a category are dropped and have to register again, while those in
// feedEventReceived stay.
void FeedManager::ResetManager() {
  if (listening && connection) {
    connection->UnregisterMessageListener(itemListener);
    connection->UnregisterMessageListener(lastChatsListener);
    listening = false;
  }
  eventStorage->SetPlayerId(0);
  rangeStorage->SetPlayerId(0);
  latestFeedDownloadedGroup.clear();
  sharedData->ClearFriendsList();
  feedItemCallbackMap.clear();
  ResetInitialization();
}

// The destructor calls this again after an earlier explicit call; the listening flag makes the
// unregistering happen once.
void FeedManager::Dispose() {
  if (listening && connection) {
    connection->UnregisterMessageListener(itemListener);
    connection->UnregisterMessageListener(lastChatsListener);
    listening = false;
  }
  downloadController->Dispose();
}

void FeedManager::OnUnreadLoaded(UnreadFeeds pUnread) {
  // The record must be in place before the probes go out, since their answers end in MarkUnread,
  // which does nothing without it.
  sharedData->unreadFeeds = std::make_shared<UnreadFeeds>(std::move(pUnread));
  if (unreadContainer) unreadContainer->NotifyChange();
  if (!connection) return;
  SendProbe(Probe<PlayerFeedGetNotificationItemsNetRequest>(), std::nullopt, true,
            FeedGroupCategory::PlayerNotification);
  if (allianceManager && allianceManager->IsLocalPlayerInAnAlliance()) {
    SendProbe(Probe<AllianceFeedGetItemsNetRequest>(), std::nullopt, true, FeedGroupCategory::Alliance);
    SendProbe(Probe<AllianceFeedGetChatItemsNetRequest>(), std::nullopt, true, FeedGroupCategory::AllianceChat);
  }
  // Sent as a plain message: the answer comes back through lastChatsListener to OnLastChats, not
  // through a task.
  connection->SendMessage(std::make_shared<PlayerFeedGetLastChatItemsNetRequest>());
}

// Asks for the newest item of one feed and uses the answer twice: HeadCheck cuts stored events
// that lie above the server's end, and with pMarkUnread an item newer than the stored head marks
// its group. Player notifications use subcategory 0, the other probed groups the alliance id.
void FeedManager::SendProbe(std::shared_ptr<GeneralFeedGetItemsNetRequest> pRequest,
                            std::optional<std::string> pHeadFilter, bool pMarkUnread, FeedGroupCategory pCategory) {
  // The head the probe is sent against; a newer head when the answer comes means pushes or a
  // download moved it, and the answer no longer says where the server's feed ends.
  const int64_t subCategory =
      pCategory == FeedGroupCategory::PlayerNotification || !allianceManager ? 0
                                                                             : allianceManager->SharedData()->MyAllianceId();
  // This group has to equal the one HeadCheck builds from the answer, or the two heads it compares
  // would belong to different feeds.
  const int64_t headAtProbe = eventStorage->GetMaxFeedId({pCategory, subCategory, pHeadFilter});
  std::weak_ptr<bool> weak = alive;
  connection->SendMessageTask(pRequest, false)
      ->ThenRunInMainThread([this, weak, pHeadFilter, pMarkUnread, headAtProbe](
                                const std::shared_ptr<BaseResponseMessage>& pReply) {
        if (weak.expired()) return;
        auto reply = std::dynamic_pointer_cast<GeneralFeedNetResponse>(pReply);
        // An empty feed or an answer of another type changes nothing: without an item there is no
        // end to compare with.
        if (!reply || !reply->Items || reply->Items->size() != 1) return;
        const FeedItem& item = reply->Items->front();
        HeadCheck(item, pHeadFilter, headAtProbe);
        if (!pMarkUnread) return;
        auto event = eventFactory->InstantiateForFeedItem(&item);
        if (!event || !MarksUnread(event->Group.Category)) return;
        // Newer than the stored head means that something arrived which this device has not
        // stored. With a head of 40, item 45 marks the group and item 40 does not. The marks are
        // saved only if one really changed.
        if (event->Id > eventStorage->GetMaxFeedId(event->Group) && MarkUnread(event->Group)) SaveUnread();
      });
}

// Cuts the stored feed when the server's newest item lies below it. With 120 stored both at the
// probe and now, an answer of 100 cuts back to 100. If the head has meanwhile moved to 125, the
// answer is out of date and nothing is cut. An answer of 120 or more needs no repair.
void FeedManager::HeadCheck(const FeedItem& pItem, const std::optional<std::string>& pFilter, int64_t pHeadAtProbe) {
  auto event = eventFactory->InstantiateForFeedItem(&pItem);
  if (!event) return;
  const FeedGroup group(event->Group.Category, event->Group.SubCategory, pFilter);
  const int64_t head = eventStorage->GetMaxFeedId(group);
  if (event->Id >= head) return;
  if (head != pHeadAtProbe) {
    Debug::Log(LOG_FILTER, fmt::format("The head of {} moved since the probe; no repair.", group.ToString()));
    return;
  }
  Debug::Log(LOG_FILTER, fmt::format("The server's feed {} ends at {}, below the stored {}; cut.", group.ToString(),
                                     event->Id, head));
  // Events and ranges are cut together; otherwise a range would still claim ids whose events are
  // gone.
  eventStorage->RepairFeedHead(event->Id, group);
  rangeStorage->RepairFeedHead(event->Id, group);
}

void FeedManager::EnsureDatabase() {
  // A read before the database was made opens (so creates) an empty file with no tables: made anew.
  std::error_code ec;
  // The error_code overload does not throw. If the size cannot be read, ec is set and the file is
  // kept, not deleted.
  if (DatabaseUtil::DatabaseExists(databasePath) && std::filesystem::file_size(databasePath, ec) == 0 && !ec) {
    DatabaseUtil::DeleteDatabase(databasePath);
  }
  if (DatabaseUtil::DatabaseExists(databasePath)) return;
  // A failure is logged and not passed on, so callers carry on without a database.
  try {
    DatabaseUtil::CreateDatabase(databasePath, FeedDatabaseCreationStatements());
  } catch (const std::exception& e) {
    Debug::LogError(LOG_FILTER, fmt::format("The feed database {} cannot be made: {}", databasePath, e.what()));
  }
}

// Loads once and shares the same object with the download controller. A failed load leaves the
// pointer null, so the next call tries again.
bool FeedManager::LoadFiltering(std::string& pError) {
  if (feedFiltering) return true;
  feedFiltering = FeedFiltering::Load(pError);
  if (!feedFiltering) return false;
  downloadController->SetFeedFiltering(feedFiltering);
  return true;
}

bool FeedManager::IsFilterValid(const FeedGroup& pGroup) {
  // A group without a filter needs no table, so plain feeds stay readable even when the filters
  // cannot be loaded.
  if (!pGroup.HasFilter()) return true;
  // A read before the start-up job loads the filters itself: a name is only ever checked
  // against them, never taken on trust.
  std::string error;
  if (!LoadFiltering(error)) return false;
  return feedFiltering->IsThereFiltering(pGroup.Category, pGroup.FilterName());
}

// A return of false means that nothing was started and pCallback will not be called. Otherwise it
// gets the result's events, which can be null.
bool FeedManager::GetFeeds(const FeedGroup& pGroup, int64_t pFeedIndex, int32_t pFeedCount, EventsCallback pCallback) {
  if (!IsFilterValid(pGroup)) return false;
  // A read before the start-up job must not leave the stores an empty file without its tables.
  EnsureDatabase();
  downloadController->DownloadFeeds(pGroup, pFeedIndex, pFeedCount, [pCallback](const FeedDownloadData& pResult) {
    if (pCallback) pCallback(pResult.feedEvents);
  });
  return true;
}

bool FeedManager::GetLatestFeeds(const FeedGroup& pGroup, int32_t pFeedCount, EventsCallback pCallback) {
  if (!IsFilterValid(pGroup)) return false;
  EnsureDatabase();
  // Needed here and not in GetFeeds, because this callback uses a member. If the manager is gone,
  // pCallback is not called either.
  std::weak_ptr<bool> weak = alive;
  downloadController->DownloadFeeds(pGroup, NEWEST, pFeedCount, [this, weak, pCallback](const FeedDownloadData& pResult) {
    if (weak.expired()) return;
    // From now on the top of this group counts as joined to the live pushes, and ProcessEvent may
    // extend its newest range. A result without events gives no such right.
    if (pResult.feedEvents) latestFeedDownloadedGroup.insert(pResult.feedGroup);
    if (pCallback) pCallback(pResult.feedEvents);
  });
  return true;
}

bool FeedManager::GetMergedFeeds(std::vector<FeedGroupIndex> pGroupIndexes, int32_t pFeedCount, MergedCallback pCallback) {
  // The filters of the whole list are checked before the merge starts, so one wrong name refuses
  // the request without a partial download.
  for (const auto& index : pGroupIndexes) {
    if (!IsFilterValid(index.Group)) return false;
  }
  EnsureDatabase();
  std::make_shared<FeedMerger>(*downloadController, std::move(pGroupIndexes), pFeedCount, std::move(pCallback))->Start();
  return true;
}

// One push can belong to several streams. It is processed under its own group, then once more for
// each filter of that group category whose set contains the event's category. An item matched by
// two filters is stored for three groups, but the listeners hear of it once, because the filtered
// copies run without callbacks.
void FeedManager::OnFeedItem(const std::shared_ptr<FeedItemNetResponse>& pPush) {
  if (!pPush || !pPush->Item) return;
  auto event = eventFactory->InstantiateForFeedItem(pPush->Item.get());
  if (!event) return;
  ProcessEvent(event, true);
  if (!feedFiltering) return;
  const auto* names = feedFiltering->GetFilteringNames(event->Group.Category);
  if (!names) return;
  for (const auto& name : *names) {
    if (feedFiltering->GetFiltering(event->Group.Category, name).contains(static_cast<int32_t>(event->Category))) {
      ProcessEvent(eventFactory->InstantiateForFeedItem(pPush->Item.get(), event->Group.CloneWithFilteringName(name)),
                   false);
    }
  }
}

void FeedManager::ProcessEvent(const std::shared_ptr<FeedEvent>& pEvent, bool pWithCallbacks) {
  if (!pEvent || pEvent->Group.Category == FeedGroupCategory::Invalid) return;
  const FeedGroup& group = pEvent->Group;
  // Range work depends on the event having been stored, so that no range claims an id without its
  // event. The steps after this block run either way.
  if (eventStorage->StoreEvent(*pEvent)) {
    const FeedRange downloading = downloadController->GetDownloadingRangeForGroup(group);
    // An id inside the span being downloaded is left to that download; changing the ranges here as
    // well would interfere with it.
    if (!(downloading.IsValid() && downloading.IsInside(pEvent->Id))) {
      const FeedRange newest = rangeStorage->GetPreviousRange(group, NEWEST);
      if (newest.IsValid() && pEvent->Id > newest.End) {
        // Take a newest range of 80 to 100 and a push of 105. If the group's top was downloaded,
        // nothing lies between and the range becomes 80 to 105. If not, 101 to 104 may be missing,
        // so 105 to 105 is inserted as a range of its own and the gap stays open for a download.
        // The group then counts as joined, and a push of 107 gives 105 to 107.
        if (latestFeedDownloadedGroup.contains(group)) {
          rangeStorage->MergeWithPreviousRange(group, newest.Start, pEvent->Id);
        } else if (rangeStorage->InsertRange(group, pEvent->Id, pEvent->Id)) {
          latestFeedDownloadedGroup.insert(group);
        }
      }
    }
  }
  Debug::Log(LOG_FILTER, fmt::format("Feed push {}: event {} of category {}.", group.ToString(), pEvent->Id,
                                     static_cast<int32_t>(pEvent->Category)));
  if (objectiveManager) {
    auto& context = objectiveManager->FluidContext();
    auto step = context.StepUp();
    // The category is set as the target before the evaluation, so that objectives can depend on
    // the kind of event.
    context.Set(SimFluidContext::Key::Target, library::Value(static_cast<int32_t>(pEvent->Category)));
    objectiveManager->EvaluateEvent(ObjectiveEvent::FeedReceived, 1);
  }
  if (pWithCallbacks) {
    // The loop runs over a copy, because a listener may subscribe or unsubscribe while it is
    // called and would invalidate the iterators. One removed during the loop is still called for
    // this event.
    const auto listeners = feedEventReceived;
    for (const auto& listener : listeners) listener(pEvent);
    if (auto it = feedItemCallbackMap.find(static_cast<int32_t>(pEvent->Category)); it != feedItemCallbackMap.end()) {
      // Copied for the same reason: a callback may change the list, or clear the map through
      // ResetManager.
      const auto callbacks = it->second;
      for (const auto& callback : callbacks) callback(pEvent);
    }
  }
  if (MarksUnread(group.Category) && MarkUnread(group)) SaveUnread();
  // The order of the tests matters: AddFriend runs for personal chats only, but also when there is
  // no container to notify.
  if (pEvent->Category == FeedEventCategory::PersonalChatMessage && sharedData->AddFriend(*pEvent) && sharedContainer) {
    sharedContainer->NotifyChange();
  }
}

void FeedManager::OnLastChats(const std::shared_ptr<PlayerFeedGetLastChatItemsNetResponse>& pReply) {
  if (!pReply) return;
  // The list is rebuilt from the answer, so a friend absent from it disappears. An answer without
  // items leaves the list empty.
  sharedData->ClearFriendsList();
  bool changed = false;
  for (const auto& item : pReply->Items.value_or(std::vector<FeedItem>{})) {
    auto event = eventFactory->InstantiateForFeedItem(&item);
    if (!event) continue;
    sharedData->AddFriend(*event);
    // MarkUnread stands left of the || so that it runs for each newer chat. The other way round,
    // the first change would keep the later ones from being marked.
    if (event->Id > eventStorage->GetMaxFeedId(event->Group)) changed = MarkUnread(event->Group) || changed;
  }
  // Must follow the loop: the friends list has to be complete, or marks of friends not yet added
  // would be dropped.
  sharedData->ClearMissingFriendsFromUnread();
  if (changed) SaveUnread();
  if (sharedContainer) sharedContainer->NotifyChange();
}

// Returns true when a mark changed, which callers take as the sign to save. A group on screen is
// not marked, and the comparison leaves out the filter: viewing the filtered alliance stream also
// keeps the unfiltered one of the same alliance unmarked.
bool FeedManager::MarkUnread(const FeedGroup& pGroup) {
  if (!sharedData->unreadFeeds) return false;
  for (const auto& viewing : currentViewingGroup) {
    if (viewing.Category == pGroup.Category && viewing.SubCategory == pGroup.SubCategory) return false;
  }
  return sharedData->unreadFeeds->SetUnread(pGroup);
}

void FeedManager::SaveUnread() {
  if (blobManager && sharedData->unreadFeeds) {
    try {
      blobManager->SaveData(UnreadFeeds::BLOB_KEY, *sharedData->unreadFeeds);
    } catch (const std::exception& e) {
      // The stored text is no readable record of the marks; without this every later save
      // would fail the same way and the marks would never be kept again.
      Debug::LogWarning(LOG_FILTER, fmt::format("The stored unread marks cannot be read ({}); they are replaced.", e.what()));
      ReplaceUnreadBlob();
    }
  }
  // Runs without a blob manager and after a failed save too, since the marks in memory are what
  // the views show.
  if (unreadContainer) unreadContainer->NotifyChange();
}

// Reads the stored text first, because its version is needed to replace it. The answer comes
// later, so the manager, the blob manager and the marks are checked again then.
void FeedManager::ReplaceUnreadBlob() {
  std::weak_ptr<bool> weak = alive;
  blobManager->GetStringData(UnreadFeeds::BLOB_KEY)->ThenRunInMainThread([this, weak](const std::string& pStored) {
    if (weak.expired() || !blobManager || !sharedData->unreadFeeds) return;
    // Built when the answer arrives, so marks changed in the meantime are included.
    auto record = std::make_shared<StorageData<UnreadFeeds>>(UnreadFeeds::BLOB_KEY, *sharedData->unreadFeeds);
    // Above the stored text's version, so the store takes the new record in its place.
    try {
      if (const auto version = BlobManager::ReadVersion(pStored)) record->SetVersion(*version);
    } catch (const std::exception&) {
    }
    blobManager->SaveDataStorage(std::move(record));
  });
}

// The groups are stored first, so pushes from now on do not mark them, and their present marks are
// then cleared. An empty list means that nothing is on screen and clears no mark. A save follows
// only when SetRead reports a change.
void FeedManager::SetCurrentlyViewing(const std::vector<FeedGroup>& pGroups) {
  currentViewingGroup = pGroups;
  if (!currentViewingGroup.empty() && sharedData->unreadFeeds && sharedData->unreadFeeds->SetRead(pGroups)) SaveUnread();
}

// Removes the first equal entry only, so a listener added twice must be removed twice. An unknown
// one is ignored.
void FeedManager::UnsubscribeFeedEventReceived(const ReceivedDelegate& pListener) {
  auto it = std::find(feedEventReceived.begin(), feedEventReceived.end(), pListener);
  if (it != feedEventReceived.end()) feedEventReceived.erase(it);
}

// Duplicates are not filtered out: a callback registered twice for a category is called twice per
// event.
void FeedManager::RegisterListener(FeedEventCategory pCategory, const ReceivedDelegate& pCallback) {
  feedItemCallbackMap[static_cast<int32_t>(pCategory)].push_back(pCallback);
}

void FeedManager::UnregisterListener(FeedEventCategory pCategory, const ReceivedDelegate& pCallback) {
  auto it = feedItemCallbackMap.find(static_cast<int32_t>(pCategory));
  if (it == feedItemCallbackMap.end()) return;
  auto found = std::find(it->second.begin(), it->second.end(), pCallback);
  if (found != it->second.end()) it->second.erase(found);
}

// --- posting -------------------------------------------------------------------------------

std::string FeedManager::Sanitized(const std::string& pText) const { return ChatTextFilter::Sanitize(pText); }

void FeedManager::PostAllianceMessage(const std::string& pText) {
  auto text = Sanitized(pText);
  // Sanitizing can leave nothing of a text; such a message is dropped silently, as in the other
  // message posts.
  if (text.empty()) return;
  auto request = std::make_shared<AllianceFeedPostNetRequest>();
  request->Message = std::move(text);
  connection->SendMessage(request);
}

void FeedManager::PostRealmMessage(const std::string& pText) {
  auto text = Sanitized(pText);
  if (text.empty()) return;
  auto request = std::make_shared<RealmFeedPostNetRequest>();
  request->Message = std::move(text);
  connection->SendMessage(request);
}

void FeedManager::PostPrivateMessage(int64_t pRecipientId, const std::string& pText) {
  auto text = Sanitized(pText);
  if (text.empty()) return;
  auto request = std::make_shared<PlayerFeedPostNetRequest>();
  request->Recipient = pRecipientId;
  request->Message = std::move(text);
  connection->SendMessage(request);
}

// There is no single group request here: each member of the alliance gets a private message of
// their own, so an alliance of 30 means 29 requests when the local player is known and skipped.
// The text is copied, not moved, because the loop uses it again.
void FeedManager::PostAllianceMembersMessage(const std::string& pText) {
  auto text = Sanitized(pText);
  if (text.empty() || !dataCenter || !dataCenter->FindContainer(AllianceSharedData::KEY)) return;
  auto alliance = dataCenter->GetData<AllianceSharedData>(AllianceSharedData::KEY);
  if (!alliance || !alliance->MyAllianceInfo()) return;
  const auto self = LocalPlayerId();
  for (const auto& [id, member] : alliance->MyAllianceMemberInfo()) {
    if (self && id == *self) continue;
    auto request = std::make_shared<PlayerFeedPostNetRequest>();
    request->Recipient = id;
    request->Message = text;
    connection->SendMessage(request);
  }
}

void FeedManager::PostPrivateBattleReport(const std::string& pReportId, int64_t pRecipientId,
                                          const std::string& pComment) {
  auto request = std::make_shared<ShareBattleReportToPlayerNetRequest>();
  request->ReportId = pReportId;
  request->Target = pRecipientId;
  // Unlike a chat message, an empty comment does not stop the post, since the report itself is
  // what is shared.
  request->Comment = Sanitized(pComment);
  connection->SendMessage(request);
}

void FeedManager::PostAllianceBattleReport(const std::string& pReportId, const std::string& pComment) {
  auto request = std::make_shared<ShareBattleReportToAllianceNetRequest>();
  request->ReportId = pReportId;
  request->Comment = Sanitized(pComment);
  connection->SendMessage(request);
}

void FeedManager::PostRealmBattleReport(const std::string& pReportId, const std::string& pComment) {
  auto request = std::make_shared<ShareBattleReportToRealmNetRequest>();
  request->ReportId = pReportId;
  request->Comment = Sanitized(pComment);
  connection->SendMessage(request);
}

#if defined(VYK_DEBUG)
void FeedManager::RequestDebugPurchaseBundleFeedItem(const std::string& pTransaction, const std::string& pTolvId) {
  auto request = std::make_shared<DebugPurchaseBundleNetRequest>();
  request->transactionId = pTransaction;
  request->tolvId = pTolvId;
  connection->SendMessageTask(request, false);
}
#endif

// Without a server time manager the device's own clock is used, which may differ from the server's
// time.
std::chrono::system_clock::time_point FeedManager::GetServerTime() const {
  return serverTimeManager ? serverTimeManager->GetCurrentServerTime() : std::chrono::system_clock::now();
}

// The personal and alliance notices are yes or no, so several unread alliance groups still count
// as 1; private chat gives a real count. An unknown reference, or marks not loaded yet, give 0.
int32_t FeedManager::GetCountForType(const std::string& pRef) {
  const auto* unread = sharedData->GetUnreadFeeds();
  if (!unread) return 0;
  if (pRef == "Noticeable.UnreadPersonal") return unread->HasPersonalUnread() ? 1 : 0;
  if (pRef == "Noticeable.UnreadAlliance") {
    // With no alliance manager, -1 is passed in place of an alliance id.
    const int64_t alliance = allianceManager ? allianceManager->SharedData()->MyAllianceId() : -1;
    return unread->HasAllianceUnread(alliance) ? 1 : 0;
  }
  if (pRef == "Noticeable.UnreadPrivateChat") return unread->GetPrivateChatUnreadCount();
  return 0;
}

// Returns a reference to a member, which must outlive the call; it is emptied here, so there are
// no context items for this source.
const INoticeableSource::ContextItems& FeedManager::GetContextItemsForType(const std::string&) {
  noticeableList.clear();
  return noticeableList;
}

// The old file is deleted first, so a failed creation returns false with the former events already
// gone.
bool FeedManager::ResetDatabase(const std::string& pPath) {
  DatabaseUtil::DeleteDatabase(pPath);
  try {
    return DatabaseUtil::CreateDatabase(pPath, FeedDatabaseCreationStatements());
  } catch (const std::exception& e) {
    Debug::LogError(LOG_FILTER, fmt::format("The feed database {} cannot be made: {}", pPath, e.what()));
    return false;
  }
}

bool FeedManager::ResetDefaultDatabase() {
  // Works on the default name, not on databasePath, so a manager built with another database name
  // keeps its file.
  const std::string path = DatabaseUtil::GetDatabasePath(DATABASE_NAME);
  if (DatabaseUtil::DatabaseExists(path)) {
    DatabaseUtil::DeleteDatabase(path);
  } else {
    Debug::Log(LOG_FILTER, "Could not find default database at " + path +
                               ". Nothing was deleted. A new empty database will be created.");
  }
  try {
    return DatabaseUtil::CreateDatabase(path, FeedDatabaseCreationStatements());
  } catch (const std::exception& e) {
    Debug::LogError(LOG_FILTER, fmt::format("The feed database {} cannot be made: {}", path, e.what()));
    return false;
  }
}

}  // namespace vyk::quillon::feed

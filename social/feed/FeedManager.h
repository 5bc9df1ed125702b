#pragma once
// FeedManager: the feed service. It owns the feed database "feed_event_db.dat" (in the
// persistent data folder), its two stores, the event factory and the download controller;
// answers page reads; stores the events the server pushes and keeps the fetched ranges
// continuous; marks streams unread (saved in the blob "UnreadFeeds"); keeps the list of
// private-conversation partners; reports "FeedReceived" for every stored copy; posts chat
// messages and battle-report shares; answers the three unread badges.
//
// Guarantees:
//   - A read of a group whose filter the filtering set lacks returns false and calls nothing.
//   - A group joins the set of groups whose newest page was read only when that read
//     succeeded, so pushes after a failed read open a range of their own instead of marking a
//     gap as fetched.
//   - A head probe repairs the store only when the group's newest stored id is still the one
//     the probe was sent against.
//   - The unread marks are saved on every change; a stored text that cannot be read as the
//     marks is replaced by the next save instead of failing it.
//   - Posts are sanitized (bad words masked, size tags clamped, characters beyond the basic
//     plane dropped, link mark-up escaped); an empty result sends nothing. Received chat
//     messages keep only clamped size tags live (FeedItemContents.h).
//
// Start-up job "FEED_MANAGER_READY" (flags 19, level 2, after "BLOB_MANAGER_READY",
// "SERVER_TIME_MANAGER_READY" and "OBJECTIVES_MANAGER_READY"); reset on both reset kinds.
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "logic/actions/IBattleReportSharing.h"
#include "app/services/IBlobManager.h"
#include "app/startup/BaseGameManager.h"
#include "core/DataContainer.h"
#include "core/IDataCenter.h"
#include "logic/conditions/IObjectiveManager.h"
#include "net/startup/IServerTimeManager.h"
#include "platform/di/IDisposable.h"
#include "social/alliance/AllianceManager.h"
#include "social/feed/FeedDownload.h"
#include "social/feed/FeedSharedData.h"
#include "ui/game/INoticeableSource.h"

namespace vyk::quillon::feed {

class FeedManager final : public BaseGameManager,
                          public di::IDisposable,
                          public INoticeableSource,
                          public IBattleReportSharing {
 public:
  static constexpr const char* DATABASE_NAME = "feed_event_db.dat";
  using EventsCallback = std::function<void(std::shared_ptr<const FeedEventList>)>;
  using MergedCallback = FeedMerger::Callback;
  using EventCallback = std::function<void(const std::shared_ptr<FeedEvent>&)>;
  using ReceivedDelegate = library::Delegate<void(const std::shared_ptr<FeedEvent>&)>;

  FeedManager(std::shared_ptr<network::IQuillonServerConnection> pConnection,
              std::shared_ptr<login::ILoginManager> pLoginManager, std::shared_ptr<library::IDataCenter> pDataCenter,
              std::shared_ptr<IObjectiveManager> pObjectiveManager, std::shared_ptr<IBlobManager> pBlobManager,
              std::shared_ptr<servertime::IServerTimeManager> pServerTimeManager,
              std::shared_ptr<AllianceManager> pAllianceManager,
              std::shared_ptr<library::IMainLoopUtility> pMainLoop = nullptr,
              const std::string& pDatabaseName = DATABASE_NAME);
  ~FeedManager() override;

  static const std::vector<MethodDeclaration<FeedManager>>& StartupMethods();
  StartupDeclarations GetStartupDeclarations() override { return DeclarationsOf(*this); }
  void InitializeManager();
  void ResetManager();
  void Dispose() override;

  bool GetFeeds(const FeedGroup& pGroup, int64_t pFeedIndex, int32_t pFeedCount, EventsCallback pCallback);
  bool GetLatestFeeds(const FeedGroup& pGroup, int32_t pFeedCount, EventsCallback pCallback);
  bool GetMergedFeeds(std::vector<FeedGroupIndex> pGroupIndexes, int32_t pFeedCount, MergedCallback pCallback);
  bool CanDownloadGroup(const FeedGroup& pGroup) const { return downloadController->CanDownloadGroup(pGroup); }
  void PostAllianceMessage(const std::string& pText);
  void PostPrivateMessage(int64_t pRecipientId, const std::string& pText);
  void PostRealmMessage(const std::string& pText);
  void PostAllianceMembersMessage(const std::string& pText);
  void PostPrivateBattleReport(const std::string& pReportId, int64_t pRecipientId, const std::string& pComment) override;
  void PostAllianceBattleReport(const std::string& pReportId, const std::string& pComment) override;
  void PostRealmBattleReport(const std::string& pReportId, const std::string& pComment) override;
  void SubscribeFeedEventReceived(const ReceivedDelegate& pListener) { feedEventReceived.push_back(pListener); }
  void UnsubscribeFeedEventReceived(const ReceivedDelegate& pListener);
  void RegisterListener(FeedEventCategory pCategory, const ReceivedDelegate& pCallback);
  void UnregisterListener(FeedEventCategory pCategory, const ReceivedDelegate& pCallback);
  void SetCurrentlyViewing(const std::vector<FeedGroup>& pGroups);
  // The groups last set as viewed.
  const std::vector<FeedGroup>& CurrentlyViewing() const { return currentViewingGroup; }
#if defined(VYK_DEBUG)
  void RequestDebugPurchaseBundleFeedItem(const std::string& pTransaction, const std::string& pTolvId);
#endif
  const std::shared_ptr<library::DataContainer<FeedSharedData>>& SharedDataContainer() const { return sharedContainer; }
  const std::shared_ptr<library::DataContainer<FeedSharedData>>& UnReadSharedDataContainer() const {
    return unreadContainer;
  }
  std::chrono::system_clock::time_point GetServerTime() const;

  // Badges: "Noticeable.UnreadPersonal", "Noticeable.UnreadAlliance", "Noticeable.UnreadPrivateChat";
  // all 0 until the unread marks have loaded.
  int32_t GetCountForType(const std::string& pRef) override;
  // Always the same list, emptied: the feed's badges carry no context items.
  const ContextItems& GetContextItemsForType(const std::string& pRef) override;

  bool IsNewFeed(int64_t pId, const FeedGroup& pGroup) { return pId > eventStorage->GetMaxFeedId(pGroup); }
  bool ResetDatabase(const std::string& pPath);
  static bool ResetDefaultDatabase();

  FeedEventStorage& EventStorage() { return *eventStorage; }
  FeedEventRangeStorage& RangeStorage() { return *rangeStorage; }
  FeedDownloadController& DownloadController() { return *downloadController; }
  const std::shared_ptr<const FeedFiltering>& Filtering() const { return feedFiltering; }
  const std::string& DatabasePath() const { return databasePath; }
  bool HasReadNewestPage(const FeedGroup& pGroup) const { return latestFeedDownloadedGroup.contains(pGroup); }

 private:
  bool IsFilterValid(const FeedGroup& pGroup);
  bool LoadFiltering(std::string& pError);
  // The database file with its tables, made when it does not exist yet.
  void EnsureDatabase();
  void OnFeedItem(const std::shared_ptr<network::servermessages::FeedItemNetResponse>& pPush);
  void OnLastChats(const std::shared_ptr<network::servermessages::PlayerFeedGetLastChatItemsNetResponse>& pReply);
  void ProcessEvent(const std::shared_ptr<FeedEvent>& pEvent, bool pWithCallbacks);
  void OnUnreadLoaded(UnreadFeeds pUnread);
  void SendProbe(std::shared_ptr<network::servermessages::GeneralFeedGetItemsNetRequest> pRequest,
                 std::optional<std::string> pHeadFilter, bool pMarkUnread, FeedGroupCategory pCategory);
  void HeadCheck(const network::servermessages::FeedItem& pItem, const std::optional<std::string>& pFilter,
                 int64_t pHeadAtProbe);
  bool MarkUnread(const FeedGroup& pGroup);
  void SaveUnread();
  // Saves the marks as a new record over a stored text that cannot be read as one.
  void ReplaceUnreadBlob();
  std::string Sanitized(const std::string& pText) const;
  std::optional<int64_t> LocalPlayerId() const;

  std::shared_ptr<network::IQuillonServerConnection> connection;
  std::shared_ptr<login::ILoginManager> loginManager;
  std::shared_ptr<library::IDataCenter> dataCenter;
  std::shared_ptr<IObjectiveManager> objectiveManager;
  std::shared_ptr<IBlobManager> blobManager;
  std::shared_ptr<servertime::IServerTimeManager> serverTimeManager;
  std::shared_ptr<AllianceManager> allianceManager;
  std::string databasePath;
  std::unique_ptr<FeedEventRangeStorage> rangeStorage;
  std::unique_ptr<FeedEventStorage> eventStorage;
  std::unique_ptr<FeedEventFactory> eventFactory;
  std::unique_ptr<FeedDownloadController> downloadController;
  std::shared_ptr<const FeedFiltering> feedFiltering;
  std::shared_ptr<FeedSharedDataInternal> sharedData;
  std::shared_ptr<library::DataContainer<FeedSharedData>> sharedContainer;
  std::shared_ptr<library::DataContainer<FeedSharedData>> unreadContainer;
  std::vector<ReceivedDelegate> feedEventReceived;
  std::unordered_map<int32_t, std::vector<ReceivedDelegate>> feedItemCallbackMap;
  std::unordered_set<FeedGroup, FeedGroupHash> latestFeedDownloadedGroup;
  std::vector<FeedGroup> currentViewingGroup;
  ContextItems noticeableList;
  bool listening = false;
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
  network::IQuillonServerConnection::ListenerCallback<network::servermessages::FeedItemNetResponse> itemListener;
  network::IQuillonServerConnection::ListenerCallback<network::servermessages::PlayerFeedGetLastChatItemsNetResponse>
      lastChatsListener;
};
VYK_TYPE_NAME(FeedManager, "VYK.Quillon.Feed.FeedManager")

}  // namespace vyk::quillon::feed

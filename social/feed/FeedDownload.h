#pragma once
// The feed's download layer: it fills the local store on demand.
//
// FeedEventRangeDownloader answers one page of one group (the newest events, or the events at
// or below an id): it looks at what the store holds and at the id ranges recorded as fetched,
// asks the server for exactly the highest span never fetched, stores what comes back, records
// the span, and repeats (at most 10 passes) until the page can be read from the store. A
// server error, a lost connection, no reply within 7.5 s, a reply for another group category,
// or a store failure ends the download with the failure result (no events).
//
// FeedDownloadController runs one download per group at a time and queues requests made while
// the client is not logged in until StartEnqueued. A busy or undownloadable group gets no
// callback. FeedMerger reads several groups at once and merges their pages by time; it calls
// back exactly once: with null as soon as one group fails, else with the merged page.
//
// Main thread only. A callback may start another download; the finishing downloader is reset
// before it can be handed out again.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "app/runtime/Timer.h"
#include "net/IQuillonServerConnection.h"
#include "net/messages/FeedMessages.h"
#include "net/startup/ILoginManager.h"
#include "social/feed/FeedEventFactory.h"
#include "social/feed/FeedEventStorage.h"
#include "social/feed/FeedFiltering.h"

namespace vyk::quillon::feed {

using FeedEventList = std::vector<std::shared_ptr<FeedEvent>>;

struct FeedDownloadData {
  FeedGroup feedGroup = FeedGroup::None();
  // Oldest id first; null when the download failed.
  std::shared_ptr<const FeedEventList> feedEvents;
};

class FeedEventRangeDownloader {
 public:
  static constexpr int32_t SAFETY_TRIGGER_COUNT = 10;
  static constexpr float SERVER_RESPONSE_TIMEOUT = 7.5F;
  enum class InternalState : int32_t { Idling = 0, Start = 1, DownloadingData = 2 };
  using Callback = std::function<void(FeedDownloadData, FeedEventRangeDownloader&)>;

  FeedEventRangeDownloader(IFeedEventStorage& pEventStorage, IFeedEventRangeStorage& pRangeStorage,
                           IFeedEventFactory& pFactory, std::shared_ptr<network::IQuillonServerConnection> pConnection,
                           std::shared_ptr<const FeedFiltering> pFeedFiltering,
                           std::shared_ptr<library::IMainLoopUtility> pMainLoop);
  ~FeedEventRangeDownloader();
  FeedEventRangeDownloader(const FeedEventRangeDownloader&) = delete;
  FeedEventRangeDownloader& operator=(const FeedEventRangeDownloader&) = delete;

  void Start(FeedGroup pGroup, int64_t pEventIndex, int32_t pEventCount, Callback pCallback);
  void SetFeedFiltering(std::shared_ptr<const FeedFiltering> pFiltering) { feedFiltering = std::move(pFiltering); }
  const FeedGroup& Group() const { return group; }
  FeedRange RequestedRange() const { return requestedRange; }
  InternalState State() const { return state; }
  void Dispose();

 private:
  template <class T, FeedGroupCategory C>
  void OnReply(const std::shared_ptr<T>& pReply);
  void OnFeedReply(const network::servermessages::GeneralFeedNetResponse& pReply, FeedGroupCategory pCategory);
  void OnError(const std::shared_ptr<network::servermessages::ErrorNetResponse>& pError);
  void OnDisconnected();
  void OnTimeout(library::Timer&);
  void Pass();
  bool NewestPageStep();
  bool OlderPageStep();
  void Send(const FeedRange& pSpan);
  std::shared_ptr<network::servermessages::BaseMessage> MakeRequest(const FeedRange& pSpan) const;
  std::optional<int64_t> RecordSpan(const FeedEventList& pEvents);
  void Finish(std::shared_ptr<const FeedEventList> pEvents);

  IFeedEventStorage& eventStorage;
  IFeedEventRangeStorage& rangeStorage;
  IFeedEventFactory& factory;
  std::shared_ptr<network::IQuillonServerConnection> connection;
  std::shared_ptr<const FeedFiltering> feedFiltering;
  FeedGroup group = FeedGroup::Invalid();
  int64_t eventIndex = 0;
  int32_t eventCount = 0;
  FeedRange requestedRange;
  Callback callback;
  InternalState state = InternalState::Idling;
  int32_t messageId = -1;
  int32_t safetyTrigger = 0;
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
  std::unique_ptr<library::Timer> serverTimeoutTimer;
  struct Listeners;
  std::unique_ptr<Listeners> listeners;
  bool disposed = false;
};

class FeedDownloadController {
 public:
  using Callback = std::function<void(const FeedDownloadData&)>;

  FeedDownloadController(IFeedEventStorage& pEventStorage, IFeedEventRangeStorage& pRangeStorage,
                         IFeedEventFactory& pFactory, std::shared_ptr<login::ILoginManager> pLoginManager,
                         std::shared_ptr<network::IQuillonServerConnection> pConnection,
                         std::shared_ptr<library::IMainLoopUtility> pMainLoop = nullptr);

  // Every downloader, made before or after, reads these filters. Until they are set, requests
  // for filtered groups stay queued (`DownloadEnqueuedRequests` leaves them there).
  void SetFeedFiltering(std::shared_ptr<const FeedFiltering> pFiltering);
  static bool IsGroupDownloadable(const FeedGroup& pGroup) {
    return pGroup.Category != FeedGroupCategory::None && pGroup.Category != FeedGroupCategory::Invalid;
  }
  bool CanDownloadGroup(const FeedGroup& pGroup) const {
    return !groupsBeingDownloaded.contains(pGroup) && IsGroupDownloadable(pGroup);
  }
  void DownloadFeeds(const FeedGroup& pGroup, int64_t pFeedIndex, int32_t pFeedCount, Callback pCallback);
  void DownloadEnqueuedRequests();
  FeedRange GetDownloadingRangeForGroup(const FeedGroup& pGroup) const;
  std::vector<FeedGroup> GetGropupsBeingDownloaded() const;
  size_t EnqueuedCount() const { return enqueuedDownloadRequests.size(); }
  void Dispose() {}

 private:
  struct DownloadRequest {
    FeedGroup group;
    int64_t feedIndex = 0;
    int32_t feedCount = 0;
    Callback callback;
    FeedEventRangeDownloader* downloader = nullptr;
  };
  FeedEventRangeDownloader* RequestDownloader();
  void OnDownloaded(FeedDownloadData pResult, FeedEventRangeDownloader& pDownloader);
  void StartRequest(const DownloadRequest& pRequest);
  bool IsLoggedIn() const;

  IFeedEventStorage& eventStorage;
  IFeedEventRangeStorage& rangeStorage;
  IFeedEventFactory& factory;
  std::shared_ptr<login::ILoginManager> loginManager;
  std::shared_ptr<network::IQuillonServerConnection> connection;
  std::shared_ptr<library::IMainLoopUtility> mainLoop;
  std::shared_ptr<const FeedFiltering> feedFiltering;
  std::vector<std::unique_ptr<FeedEventRangeDownloader>> downloaders;
  std::vector<FeedEventRangeDownloader*> downloaderPool;
  std::unordered_map<FeedGroup, DownloadRequest, FeedGroupHash> groupsBeingDownloaded;
  std::vector<DownloadRequest> enqueuedDownloadRequests;
};

class FeedMerger : public std::enable_shared_from_this<FeedMerger> {
 public:
  using Callback = std::function<void(std::shared_ptr<const FeedEventList>, std::vector<FeedGroupIndex>)>;

  FeedMerger(FeedDownloadController& pController, std::vector<FeedGroupIndex> pGroupIndexes, int32_t pDownloadCount,
             Callback pCallback);
  void Start();

 private:
  void OnGroup(const FeedDownloadData& pResult);
  void Merge();
  void Answer(std::shared_ptr<const FeedEventList> pEvents, std::vector<FeedGroupIndex> pIndexes);

  FeedDownloadController& downloadController;
  std::unordered_set<FeedGroup, FeedGroupHash> groupsToBeDownloaded;
  std::vector<FeedGroupIndex> groupIndexes;
  Callback callback;
  int32_t downloadCount;
  FeedEventList downloadedEvents;
  bool answered = false;
};

}  // namespace vyk::quillon::feed

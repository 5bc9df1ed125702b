#pragma once
// LeaderboardManager: the leaderboard service (logic/actions/ILeaderboardManager.h). It asks the
// server only for what it does not hold and keeps what it fetched for the life of the process
// (it has no reset): standings chunks for 30 seconds of real time, a player's standing for 45
// seconds by its UTC age, payouts and participant counts for good.
//
// Standings: a request for positions a to b joins its board's first-in first-out queue; a board
// runs one download at a time (boards run side by side). A download sends one
// GetLeaderboardRangeNetRequest per gap of the board's cache (Start = first position of the gap,
// Count = its length), puts every reply into the cache, then answers the range from the cache.
// A range wholly cached is answered without a message. When any range request fails the caller's
// task fails with "One or more Tasks have failed." (the replies that arrived stay cached); when a
// gap other than the range's tail stays open it fails with "Leaderboard data for range
// '[From=a, To=b]' was expected to be cached.". The next queued request runs either way.
//
// A range reply caches at most Count standings from the request's Start and raises the board's
// participant count to its Total (never lowers it); an empty reply caches nothing. A standing
// without a participant id fails its range request. The participant count, while not positive,
// is fetched with a range request of Start 0 and Count 0.
//
// The local user's standing fails with "Cannot find user id" while the data centre holds no user
// record with a current user. Error replies and replies of another type fail the operation's
// task (MessageUtil); a failed standing, payout or count caches nothing.
//
// Every reply handler runs on the main thread; a reply arriving after the service is gone fails
// its caller's task. The UTC clock can be replaced (tests). Main thread only.

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/runtime/ITaskRunner.h"
#include "core/IDataCenter.h"
#include "core/MultiKeyDictionary.h"
#include "logic/actions/ILeaderboardManager.h"
#include "net/IQuillonServerConnection.h"
#include "social/quests/leaderboards/LeaderboardDataCollection.h"

namespace vyk::quillon {

class IObjectiveManager;

struct LeaderboardDataRequest {
  LeaderboardRange Range;
  std::string LeaderboardId;
  std::shared_ptr<library::IDummyTask<std::vector<LeaderboardParticipantData>>> ResultTask;
};

struct LeaderboardInternalData {
  explicit LeaderboardInternalData(std::string pLeaderboardId) : LeaderboardId(std::move(pLeaderboardId)) {}
  bool IsDownloading = false;
  std::string LeaderboardId;
  LeaderboardDataCollection CachedLeaderboardData{LeaderboardDataCollection::DEFAULT_DATA_LIFETIME_IN_SECS};
  std::deque<LeaderboardDataRequest> leaderboardRequests;
  std::optional<std::vector<LeaderboardPayout>> Payouts;
  int64_t ParticipantCount = 0;
};

class LeaderboardManager final : public ILeaderboardManager, public std::enable_shared_from_this<LeaderboardManager> {
 public:
  static constexpr int32_t RANK_SCORE_CACHE_TIME_IN_SECS = 45;
  using UtcClock = std::function<std::chrono::system_clock::time_point()>;

  LeaderboardManager(std::shared_ptr<network::IQuillonServerConnection> pConnection,
                     std::shared_ptr<library::ITaskRunner> pRunner, std::shared_ptr<library::IDataCenter> pDataCenter,
                     std::shared_ptr<IObjectiveManager> pObjectiveManager = nullptr);

  std::shared_ptr<library::ITask<std::vector<LeaderboardParticipantData>>> GetLeaderboardParticipants(
      const std::string& pLeaderboardId, int32_t pStart, int32_t pEnd) override;
  std::shared_ptr<library::ITask<LeaderboardRankScore>> GetPlayerRankScore(const std::string& pLeaderboardId,
                                                                            int64_t pPlayerId) override;
  std::shared_ptr<library::ITask<LeaderboardRankScore>> GetPlayerRankScore(const std::string& pLeaderboardId) override;
  std::shared_ptr<library::ITask<std::vector<LeaderboardPayout>>> GetLeaderboardPayout(
      const std::string& pLeaderboardId) override;
  std::shared_ptr<library::ITask<int64_t>> GetLeaderboardParticipantCount(const std::string& pLeaderboardId) override;

  void SetUtcClock(UtcClock pClock) { utcNow = std::move(pClock); }
  // The state of one board (made on first use; expired chunks dropped).
  LeaderboardInternalData& GetLeaderboardInternalData(const std::string& pLeaderboardId);

 private:
  void TryProcessingNextDataRequest(const std::string& pLeaderboardId);
  void GetLeaderboardParticipantsInternal(LeaderboardDataRequest pRequest);
  void OnRangeReply(const std::string& pLeaderboardId, int32_t pStart, int32_t pCount,
                    const std::shared_ptr<network::servermessages::BaseResponseMessage>& pReply);
  std::vector<LeaderboardParticipantData> CachedResult(const LeaderboardDataRequest& pRequest);
  void FinishRequest(const LeaderboardDataRequest& pRequest);
  std::chrono::system_clock::time_point UtcNow() const { return utcNow ? utcNow() : std::chrono::system_clock::now(); }

  std::shared_ptr<network::IQuillonServerConnection> serverConnection;
  std::shared_ptr<library::ITaskRunner> taskRunner;
  std::shared_ptr<library::IDataCenter> dataCenter;
  std::unordered_map<std::string, std::unique_ptr<LeaderboardInternalData>> leaderboardsInternalData;
  library::MultiKeyDictionary<int64_t, std::string, LeaderboardRankScore> cachedRankScore;
  UtcClock utcNow;
};

}  // namespace vyk::quillon

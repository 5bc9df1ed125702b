#pragma once
// ILeaderboardManager: the leaderboards the game server keeps, as the leaderboard window, the
// live-event windows, the calendar event utilities and the player profile read them.
//
//   GetLeaderboardParticipants(id, start, end)
//                            the standings of positions start to end (both included, counted as
//                            the server's Start counts them), in position order; shorter than the
//                            range when the board ends inside it
//   GetPlayerRankScore(id, playerId)
//                            one player's standing (cached for 45 seconds)
//   GetPlayerRankScore(id)   the same for the local user; fails with "Cannot find user id" while
//                            no user is known
//   GetLeaderboardPayout(id) the board's payout tiers (fetched once)
//   GetLeaderboardParticipantCount(id)
//                            the board's number of participants (fetched while not positive)
//
// Every operation returns at once with a task that completes on the main thread; an error reply
// fails it. Main thread only.

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/runtime/ITask.h"
#include "net/messages/SharedMessages.h"

namespace vyk::quillon {

// One standing of a range: the participant and its score.
struct LeaderboardParticipantData {
  LeaderboardParticipantData() = default;
  LeaderboardParticipantData(int64_t pParticipantId, double pScore) : ParticipantId(pParticipantId), Score(pScore) {}
  int64_t ParticipantId = 0;
  double Score = 0.0;
  bool operator==(const LeaderboardParticipantData&) const = default;
};

// One player's standing, stamped with the UTC time it was made.
struct LeaderboardRankScore {
  LeaderboardRankScore() = default;
  LeaderboardRankScore(int64_t pRank, double pScore, int32_t pPayoutIndex,
                       std::chrono::system_clock::time_point pCreationTime = std::chrono::system_clock::now())
      : Rank(pRank), Score(pScore), PayoutIndex(pPayoutIndex), CreationTime(pCreationTime) {}
  int64_t Rank = 0;
  double Score = 0.0;
  int32_t PayoutIndex = 0;
  std::chrono::system_clock::time_point CreationTime{};
};

// One payout tier: the last position of the tier, the fraction of the participants it covers
// (0.1 is the top tenth) and what it pays. The payouts reply carries it as it stands.
using LeaderboardPayout = network::servermessages::LeaderboardPayout;

class ILeaderboardManager {
 public:
  virtual ~ILeaderboardManager() = default;
  virtual std::shared_ptr<library::ITask<std::vector<LeaderboardParticipantData>>> GetLeaderboardParticipants(
      const std::string& pLeaderboardId, int32_t pStart, int32_t pEnd) = 0;
  virtual std::shared_ptr<library::ITask<LeaderboardRankScore>> GetPlayerRankScore(const std::string& pLeaderboardId,
                                                                                    int64_t pPlayerId) = 0;
  virtual std::shared_ptr<library::ITask<LeaderboardRankScore>> GetPlayerRankScore(const std::string& pLeaderboardId) = 0;
  virtual std::shared_ptr<library::ITask<std::vector<LeaderboardPayout>>> GetLeaderboardPayout(
      const std::string& pLeaderboardId) = 0;
  virtual std::shared_ptr<library::ITask<int64_t>> GetLeaderboardParticipantCount(const std::string& pLeaderboardId) = 0;
};

}  // namespace vyk::quillon

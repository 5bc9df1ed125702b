#pragma once
// LeaderboardUtil: the participant ids of players and alliances on the server's boards, and the
// payout tier a standing earns.
//
//   GetParticipantIdForPlayer(id)    "player-{id}"
//   GetParticipantIdForAlliance(id)  "alliance-{id}"
//   GetPayoutForRanking(payouts, rank, total)
//                                    the obtainables of the first tier (in list order) whose Rank
//                                    is at least rank and whose Percent is at least rank / total;
//                                    none when no tier qualifies or total is not positive (no
//                                    fraction of an empty board)

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "logic/actions/ILeaderboardManager.h"

namespace vyk::quillon {

class LeaderboardUtil {
 public:
  static constexpr const char* PARTICIPANT_ID_PLAYER_PREFIX = "player-";
  static constexpr const char* PARTICIPANT_ID_PLAYER_FORMAT = "player-{0}";
  static constexpr const char* PARTICIPANT_ID_ALLIANCE_PREFIX = "alliance-";
  static constexpr const char* PARTICIPANT_ID_ALLIANCE_FORMAT = "alliance-{0}";

  static std::string GetParticipantIdForPlayer(int64_t pPlayerId);
  static std::string GetParticipantIdForAlliance(int64_t pAllianceId);
  static std::optional<std::vector<data::Obtainable>> GetPayoutForRanking(const std::vector<LeaderboardPayout>& pPayouts,
                                                                          int64_t pParticipantRank, int64_t pTotalCount);
};

}  // namespace vyk::quillon

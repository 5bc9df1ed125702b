/*
 * Builds participant id strings from numeric ids and picks the payout tier for a rank; it keeps no
 * state.
 */
#include "social/quests/leaderboards/LeaderboardUtil.h"

#include "core/StringFormat.h"

namespace vyk::quillon {

std::string LeaderboardUtil::GetParticipantIdForPlayer(int64_t pPlayerId) {
  return library::StringFormat::Format(PARTICIPANT_ID_PLAYER_FORMAT, pPlayerId);
}

std::string LeaderboardUtil::GetParticipantIdForAlliance(int64_t pAllianceId) {
  return library::StringFormat::Format(PARTICIPANT_ID_ALLIANCE_FORMAT, pAllianceId);
}

std::optional<std::vector<data::Obtainable>> LeaderboardUtil::GetPayoutForRanking(const std::vector<LeaderboardPayout>& pPayouts,
                                                                                  int64_t pParticipantRank,
                                                                                  int64_t pTotalCount) {
  if (pTotalCount <= 0) return std::nullopt;
  const double fraction = static_cast<double>(pParticipantRank) / static_cast<double>(pTotalCount);
  for (const auto& payout : pPayouts) {
    // Both limits must hold. Rank 10 of 200 is 0.05: a tier with Rank 10 and Percent 0.01 fails,
    // one with Rank 100 and Percent 0.1 matches.
    if (payout.Rank >= pParticipantRank && payout.Percent >= fraction) {
      // A matching tier without obtainables gives an empty list, distinct from no tier.
      return payout.Obtainables ? *payout.Obtainables : std::vector<data::Obtainable>{};
    }
  }
  return std::nullopt;
}

}  // namespace vyk::quillon

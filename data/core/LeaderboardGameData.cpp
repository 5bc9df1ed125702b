/*
 * Decodes the leaderboard file and answers from its two maps by name, by calendar or as a list,
 * with no index of its own.
 */
#include "data/core/LeaderboardGameData.h"

#include "data/core/TableIndex.h"

namespace vyk::quillon {

std::shared_ptr<const LeaderboardGameData> LeaderboardGameData::Create(const std::string& pBinaryData) {
  return std::make_shared<const LeaderboardGameData>(DecodeTableFile<data::LeaderboardGameDataStorage>(pBinaryData));
}

std::vector<const data::LeaderboardStandaloneData*> LeaderboardGameData::GetStandaloneLeaderboards() const {
  return PresentRows(storage.standaloneLeaderboardByName);
}

const data::LeaderboardStandaloneData* LeaderboardGameData::GetStandaloneLeaderboard(std::string_view pReference) const {
  return FindRow(storage.standaloneLeaderboardByName, pReference);
}

// The map is keyed by name, so this walks the rows, passing over absent ones and those without a
// calendar. The pointer answered leads into storage, so the table must be kept alive while it is
// used.
const data::LeaderboardStandaloneData* LeaderboardGameData::GetStandaloneLeaderboardByCalendar(
    std::string_view pCalendarReference) const {
  for (const auto& [name, row] : storage.standaloneLeaderboardByName) {
    if (row && row->Calendar && *row->Calendar == pCalendarReference) return &*row;
  }
  return nullptr;
}

const data::LeaderboardRewardsData* LeaderboardGameData::GetLeaderboard(std::string_view pName) const {
  return FindRow(storage.leaderboardRewardsByName, pName);
}

}  // namespace vyk::quillon

#pragma once
// LeaderboardGameData ("Leaderboard.bytes"): the standalone leaderboards of calendar events by
// reference, and their reward ladders by name (carried: the server hands out the rewards).
//
// Guarantees:
//   - Look-ups answer null for a name the table lacks or lists without a row.
//   - GetStandaloneLeaderboardByCalendar answers the first leaderboard in file order whose
//     calendar equals the reference exactly.
//   - Create throws GameDataLoadError with the codec's reason when the file does not decode.
//
// Built on a loader pool thread; read-only afterwards.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "records/LeaderboardGameDataStorage.h"

namespace vyk::quillon {

class LeaderboardGameData {
 public:
  explicit LeaderboardGameData(data::LeaderboardGameDataStorage pStorage) : storage(std::move(pStorage)) {}
  static std::shared_ptr<const LeaderboardGameData> Create(const std::string& pBinaryData);

  // Every standalone leaderboard that has a row, in file order.
  std::vector<const data::LeaderboardStandaloneData*> GetStandaloneLeaderboards() const;
  const data::LeaderboardStandaloneData* GetStandaloneLeaderboard(std::string_view pReference) const;
  const data::LeaderboardStandaloneData* GetStandaloneLeaderboardByCalendar(std::string_view pCalendarReference) const;
  const data::LeaderboardRewardsData* GetLeaderboard(std::string_view pName) const;
  size_t RowCount() const {
    return storage.standaloneLeaderboardByName.size() + storage.leaderboardRewardsByName.size();
  }

  const data::LeaderboardGameDataStorage storage;
};

}  // namespace vyk::quillon

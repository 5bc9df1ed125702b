#pragma once
// StandaloneLeaderboardGameData: the leaderboard service's view of the game data: the standalone
// rows of "Leaderboard.bytes" in table order and the calendar rows by reference.
//
// Guarantees:
//   - Every call reads the game data holder as it is now: before the tables are loaded (the
//     service is made before the start-up loads them) there are no rows and no calendars; after a
//     reload (a live game update) the new tables are read.
//   - GetStandaloneLeaderboards lists every standalone row in table order. The list is kept until
//     the leaderboard table changes; a reference to it is valid until the next call after a reload.
//   - GetStandaloneLeaderboardByCalendar answers the first row whose calendar is exactly the
//     reference, or null; GetCalendarFromReference the first calendar of that reference, or null.
//
// Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "app/services/IGameData.h"
#include "player/ICalendarManager.h"

namespace vyk::quillon {

class LeaderboardGameData;

class StandaloneLeaderboardGameData final : public IStandaloneLeaderboardGameData {
 public:
  explicit StandaloneLeaderboardGameData(std::shared_ptr<IGameData> pGameData) : gameData(std::move(pGameData)) {}

  const std::vector<data::LeaderboardStandaloneData>& GetStandaloneLeaderboards() const override;
  const data::LeaderboardStandaloneData* GetStandaloneLeaderboardByCalendar(const std::string& pCalendar) const override;
  const data::CalendarData* GetCalendarFromReference(const std::string& pReference) const override;

 private:
  std::shared_ptr<IGameData> gameData;
  // The rows of the table they were taken from.
  mutable std::shared_ptr<const LeaderboardGameData> rowsOf;
  mutable std::vector<data::LeaderboardStandaloneData> rows;
};

}  // namespace vyk::quillon

/*
 * Serves standalone leaderboard rows and calendars from the current game data, copying the rows
 * once per loaded table.
 */
#include "player/StandaloneLeaderboardGameData.h"

#include "data/core/CalendarGameData.h"
#include "data/core/LeaderboardGameData.h"

namespace vyk::quillon {

const std::vector<data::LeaderboardStandaloneData>& StandaloneLeaderboardGameData::GetStandaloneLeaderboards() const {
  auto table = gameData ? gameData->Leaderboard() : nullptr;
  // rowsOf shares ownership of the old table, so a reloaded one cannot get the same address and
  // pass for unchanged. A null table empties the list.
  if (table != rowsOf) {
    rows.clear();
    if (table) {
      for (const auto* row : table->GetStandaloneLeaderboards()) {
        if (row != nullptr) rows.push_back(*row);
      }
    }
    rowsOf = std::move(table);
  }
  return rows;
}

const data::LeaderboardStandaloneData* StandaloneLeaderboardGameData::GetStandaloneLeaderboardByCalendar(
    const std::string& pCalendar) const {
  for (const auto& row : GetStandaloneLeaderboards()) {
    // A row without a calendar matches no reference, not even an empty one.
    if (row.Calendar && *row.Calendar == pCalendar) return &row;
  }
  return nullptr;
}

const data::CalendarData* StandaloneLeaderboardGameData::GetCalendarFromReference(const std::string& pReference) const {
  auto calendars = gameData ? gameData->Calendar() : nullptr;
  // The holder keeps the table for the life of the loaded game data.
  return calendars ? calendars->GetFromReference(pReference) : nullptr;
}

}  // namespace vyk::quillon

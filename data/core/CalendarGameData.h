#pragma once
// CalendarGameData: the calendar table ("Calendar.bytes", the Calendar table of IGameData): the
// named repeating time windows that stores, bundles, gift bars, leaderboards, tasks, energy and
// scripts name by reference. Occurrence k (k below RepeatNumber) starts at
// StartTimeMillisecondsEpochUTC + k * (DurationMilliseconds + RepeatCooldownMilliseconds) and
// lasts DurationMilliseconds; that arithmetic is the calendar utility's, not the table's.
//
// Guarantees:
//   - GetAllCalendars is the file's list, in file order.
//   - GetFromReference answers the first calendar in file order whose reference equals the
//     given one exactly (case-sensitive); null when none. The pointer lives as long as the
//     table.
//   - Create throws GameDataLoadError with the codec's reason when the file does not decode.
//
// Built on a loader pool thread; read only on the main thread; nothing changes after Create.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "records/CalendarGameDataStorage.h"

namespace vyk::quillon {

class CalendarGameData final {
 public:
  explicit CalendarGameData(data::CalendarGameDataStorage pStorage) : storage(std::move(pStorage)) {}

  static std::shared_ptr<const CalendarGameData> Create(const std::string& pBinaryData);

  const std::vector<data::CalendarData>& GetAllCalendars() const { return storage.calendars; }
  const data::CalendarData* GetFromReference(std::string_view pReference) const;

  const data::CalendarGameDataStorage& Storage() const { return storage; }
  size_t RowCount() const { return storage.calendars.size(); }

 private:
  data::CalendarGameDataStorage storage;
};

}  // namespace vyk::quillon

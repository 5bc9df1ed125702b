#pragma once
// The calendar table ("Calendar.bytes"): the repeating calendars that live
// events, leaderboards, stores, bundles, gift bars, relic cities and energies
// name by reference. Rows keep their file order: a look-up by reference takes
// the first row with that reference.
//
// Fresh state: the storage holds an empty list; a calendar holds zeros and an
// absent reference.

#include <cstdint>
#include <vector>

#include "data/RecordTypes.h"

namespace vyk::quillon::data {

struct CalendarData {
  Text Reference;
  int64_t StartTimeMillisecondsEpochUTC = 0;  // the first start, Unix milliseconds, UTC
  int64_t DurationMilliseconds = 0;           // how long one occurrence lasts
  int32_t RepeatNumber = 0;
  int64_t RepeatCooldownMilliseconds = 0;     // the pause between repeats
};

struct CalendarGameDataStorage {
  std::vector<CalendarData> calendars;
};

}  // namespace vyk::quillon::data

#pragma once
// The calendar table ("Calendar.bytes"): the repeating calendars that live
// events, leaderboards, stores, bundles, gift bars, relic cities and energies
// name by reference. Rows keep their file order: a look-up by reference takes
// the first row with that reference.
//
// Fresh state: the storage holds an empty list; a calendar holds zeros and an
// absent reference.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "records/RecordTypes.h"

namespace vyk::quillon::data {

struct CalendarData {
  Text Reference;
  int64_t StartTimeMillisecondsEpochUTC = 0;  // the first start, Unix milliseconds, UTC
  int64_t DurationMilliseconds = 0;           // how long one occurrence lasts
  int32_t RepeatNumber = 0;
  int64_t RepeatCooldownMilliseconds = 0;     // the pause between repeats

  // A calendar whose durations are given in seconds, stored in milliseconds (64-bit
  // products, wrapping like them); the start and the repeat number are kept as given. (The record stays an
  // aggregate, so this is a named maker rather than a constructor.)
  static CalendarData FromSeconds(std::string pReference, int64_t pStartTimeMilliseconds, int64_t pDurationSeconds,
                                  int32_t pRepeatNumber, int64_t pRepeatCooldownSeconds) {
    CalendarData calendar;
    calendar.Reference = std::move(pReference);
    calendar.StartTimeMillisecondsEpochUTC = pStartTimeMilliseconds;
    calendar.DurationMilliseconds = static_cast<int64_t>(static_cast<uint64_t>(pDurationSeconds) * 1000U);
    calendar.RepeatNumber = pRepeatNumber;
    calendar.RepeatCooldownMilliseconds = static_cast<int64_t>(static_cast<uint64_t>(pRepeatCooldownSeconds) * 1000U);
    return calendar;
  }
};

struct CalendarGameDataStorage {
  std::vector<CalendarData> calendars;
};

}  // namespace vyk::quillon::data

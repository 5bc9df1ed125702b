#pragma once
// TolvRetentionData: the retention record of the player's launches, saved through the blob store
// under "TOLV_Retention", and the rule that counts one launch.
//
// Times are UTC, kept as Unix milliseconds in the record's JSON ("firstLogin", "lastLogin").
//
// CountLaunch(record, now), for a launch with a record:
//   - a launch on another day of the year (UTC) than lastLogin counts a day played and sends
//     "VYK_LAUNCH";
//   - d = whole days from firstLogin to now; when d >= 1 and at most 10 days were played, bit
//     (d - 1) mod 32 not yet set: "DAY{d+1}_RETENTION" is sent and the bit set;
//   - lastLogin becomes now.
// It returns the event names in the order they are to be sent.

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "core/JsonHelpers.h"

namespace vyk::quillon {

struct TolvRetentionData {
  using Clock = std::chrono::system_clock;
  int64_t firstLogin = 0;  // Unix milliseconds, UTC
  int64_t lastLogin = 0;
  int32_t numDaysPlayed = 0;
  int32_t retentionBitField = 0;

  static TolvRetentionData First(Clock::time_point pNow);
  static std::vector<std::string> CountLaunch(TolvRetentionData& pRecord, Clock::time_point pNow);
  static int64_t ToMilliseconds(Clock::time_point pTime);
};

void WriteJson(const library::JsonContext& pContext, nlohmann::ordered_json& pOut, const TolvRetentionData& pValue);
void ReadJson(const library::JsonContext& pContext, const nlohmann::ordered_json& pIn, TolvRetentionData& pValue);

}  // namespace vyk::quillon

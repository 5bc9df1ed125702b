/*
 * Turns launch times into retention event names and a record that survives as JSON. The first
 * launch builds a record with no events; each later one passes the stored record through the
 * counting step, which changes it in place, so the caller has to save it afterwards.
 */
#include "account/TolvRetentionData.h"

#include <fmt/format.h>

namespace vyk::quillon {
namespace {

constexpr int64_t kDayMs = 24LL * 60 * 60 * 1000;

// The day of the year (1..366) of a UTC moment given in Unix milliseconds.
int DayOfYear(int64_t pMilliseconds) {
  using namespace std::chrono;
  // Floor, unlike a plain cast, also puts moments before 1970 on the right day.
  const sys_days day = floor<days>(sys_time<milliseconds>(milliseconds(pMilliseconds)));
  const year_month_day date(day);
  const sys_days newYear = sys_days(date.year() / January / 1);
  return static_cast<int>((day - newYear).count()) + 1;
}

}  // namespace

int64_t TolvRetentionData::ToMilliseconds(Clock::time_point pTime) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(pTime.time_since_epoch()).count();
}

// Equal stamps keep a second launch on the same day from counting as another day played.
TolvRetentionData TolvRetentionData::First(Clock::time_point pNow) {
  TolvRetentionData record;
  record.numDaysPlayed = 1;
  record.firstLogin = ToMilliseconds(pNow);
  record.lastLogin = record.firstLogin;
  return record;
}

std::vector<std::string> TolvRetentionData::CountLaunch(TolvRetentionData& pRecord, Clock::time_point pNow) {
  std::vector<std::string> events;
  const int64_t now = ToMilliseconds(pNow);
  if (DayOfYear(pRecord.lastLogin) != DayOfYear(now)) {
    ++pRecord.numDaysPlayed;
    events.emplace_back("VYK_LAUNCH");
  }
  // Whole days, truncated toward zero.
  const int64_t d = (now - pRecord.firstLogin) / kDayMs;
  // The day count was already raised above, so the tenth day played still qualifies and the
  // eleventh doesn't. A clock set back before firstLogin gives d below 1 and no event.
  if (d >= 1 && pRecord.numDaysPlayed <= 10) {
    // d = 1 gives bit 0 and DAY2_RETENTION; d = 33 lands on bit 0 again, so it sends nothing if
    // that bit is set. Unsigned arithmetic keeps bit 31 (d = 32) well defined.
    const uint32_t bit = uint32_t{1} << static_cast<uint32_t>((d + 31) % 32);
    if ((static_cast<uint32_t>(pRecord.retentionBitField) & bit) == 0) {
      events.push_back(fmt::format("DAY{}_RETENTION", d + 1));
      pRecord.retentionBitField = static_cast<int32_t>(static_cast<uint32_t>(pRecord.retentionBitField) | bit);
    }
  }
  // Must come after the day comparison, which needs the previous launch.
  pRecord.lastLogin = now;
  return events;
}

void WriteJson(const library::JsonContext& pContext, nlohmann::ordered_json& pOut, const TolvRetentionData& pValue) {
  pContext.WriteMember(pOut, "firstLogin", pValue.firstLogin);
  pContext.WriteMember(pOut, "lastLogin", pValue.lastLogin);
  pContext.WriteMember(pOut, "numDaysPlayed", pValue.numDaysPlayed);
  pContext.WriteMember(pOut, "retentionBitField", pValue.retentionBitField);
}

// The names must match those in WriteJson, or saved progress is not found again.
void ReadJson(const library::JsonContext& pContext, const nlohmann::ordered_json& pIn, TolvRetentionData& pValue) {
  pContext.ReadMember(pIn, "firstLogin", pValue.firstLogin);
  pContext.ReadMember(pIn, "lastLogin", pValue.lastLogin);
  pContext.ReadMember(pIn, "numDaysPlayed", pValue.numDaysPlayed);
  pContext.ReadMember(pIn, "retentionBitField", pValue.retentionBitField);
}

}  // namespace vyk::quillon

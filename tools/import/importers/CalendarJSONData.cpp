/*
 * Reads the calendar table into CalendarData records, with all times in milliseconds, and writes
 * them as protobuf bytes or JSON text. Populate takes a row at a time and has ParseDateTime turn
 * the start date into UTC, which in turn walks the text with a DateCursor. Bad start dates and
 * cooldowns are collected over the whole table and raised together at the end, so one run shows
 * them all.
 */
#include "tools/import/importers/CalendarJSONData.h"

#include <chrono>

#include "codec/tables/TableCodec.h"
#include "tools/import/tables/CSVDataBag.h"
#include "tools/import/tables/CollectedErrors.h"
#include "tools/import/tables/JsonView.h"

namespace vyk::import {

namespace {

// A cursor over the date text; every read takes an exact number of digits or one character.
class DateCursor {
 public:
  // Keeps a view, so the text must outlive the cursor.
  explicit DateCursor(std::string_view pText) : text(pText) {}
  bool AtEnd() const { return at == text.size(); }
  // Moves on only when the character matches, so callers can probe for optional parts such as "T",
  // "." or "Z" without losing their place.
  bool Take(char pCharacter) {
    if (AtEnd() || text[at] != pCharacter) return false;
    ++at;
    return true;
  }
  std::optional<int32_t> Digits(size_t pCount) {
    // The position never passes the end, so this subtraction cannot wrap. On failure nothing is
    // consumed.
    if (text.size() - at < pCount) return std::nullopt;
    int32_t value = 0;
    for (size_t i = 0; i < pCount; ++i) {
      const char c = text[at + i];
      if (c < '0' || c > '9') return std::nullopt;
      value = value * 10 + (c - '0');
    }
    at += pCount;
    return value;
  }
  // A run of 1 to 7 digits, as milliseconds (the rest dropped).
  std::optional<int32_t> FractionMilliseconds() {
    size_t count = 0;
    int32_t milliseconds = 0;
    while (!AtEnd() && text[at] >= '0' && text[at] <= '9') {
      if (count < 3) milliseconds = milliseconds * 10 + (text[at] - '0');
      ++count;
      ++at;
    }
    if (count == 0 || count > 7) return std::nullopt;
    // Pads short fractions to three digits: ".5" is read as 5 and becomes 500. For ".1234567" the
    // first three digits already gave 123.
    for (size_t i = count; i < 3; ++i) milliseconds *= 10;
    return milliseconds;
  }

 private:
  std::string_view text;
  size_t at = 0;
};

}  // namespace

std::optional<int64_t> CalendarJSONData::ParseDateTime(std::string_view pText) {
  using namespace std::chrono;
  DateCursor cursor(pText);
  const auto year = cursor.Digits(4);
  if (!year || *year < 1 || !cursor.Take('-')) return std::nullopt;
  const auto month = cursor.Digits(2);
  if (!month || !cursor.Take('-')) return std::nullopt;
  const auto day = cursor.Digits(2);
  if (!day) return std::nullopt;
  const year_month_day date{std::chrono::year(*year), std::chrono::month(static_cast<unsigned>(*month)),
                            std::chrono::day(static_cast<unsigned>(*day))};
  // Must come before the conversion to days, which would carry 2024-02-30 over into March instead
  // of refusing it. Months such as 13 are refused here too.
  if (!date.ok()) return std::nullopt;
  int64_t milliseconds = duration_cast<std::chrono::milliseconds>(sys_days(date).time_since_epoch()).count();
  // Once a separator is taken, hour and minute are required, so "2024-01-01T" gives none.
  if (cursor.Take('T') || cursor.Take(' ')) {
    const auto hour = cursor.Digits(2);
    if (!hour || *hour > 23 || !cursor.Take(':')) return std::nullopt;
    const auto minute = cursor.Digits(2);
    if (!minute || *minute > 59) return std::nullopt;
    int32_t second = 0;
    int32_t fraction = 0;
    if (cursor.Take(':')) {
      const auto seconds = cursor.Digits(2);
      if (!seconds || *seconds > 59) return std::nullopt;
      second = *seconds;
      if (cursor.Take('.')) {
        const auto read = cursor.FractionMilliseconds();
        if (!read) return std::nullopt;
        fraction = *read;
      }
    }
    // For 01:02:03.5 this adds ((1 * 60 + 2) * 60 + 3) * 1000 + 500 = 3723500.
    milliseconds += ((static_cast<int64_t>(*hour) * 60 + *minute) * 60 + second) * 1000 + fraction;
  }
  if (cursor.Take('Z')) {
    // UTC, as without a zone.
  } else if (cursor.AtEnd()) {
    return milliseconds;
  } else {
    const bool ahead = cursor.Take('+');
    if (!ahead && !cursor.Take('-')) return std::nullopt;
    const auto hours = cursor.Digits(2);
    if (!hours || *hours > 14 || !cursor.Take(':')) return std::nullopt;
    const auto minutes = cursor.Digits(2);
    if (!minutes || *minutes > 59) return std::nullopt;
    const int64_t offset = (static_cast<int64_t>(*hours) * 60 + *minutes) * 60 * 1000;
    // The text holds local time, so an offset ahead of UTC is subtracted: 12:00+02:00 becomes
    // 10:00 UTC.
    milliseconds += ahead ? -offset : offset;
  }
  // Refuses text left over after the zone.
  if (!cursor.AtEnd()) return std::nullopt;
  return milliseconds;
}

void CalendarJSONData::Populate(CSVDataBag& pDataBag) {
  const CSVData& table = pDataBag.Calendar();
  // Returns before the header lookup, so a table without data rows passes whatever its headers
  // are.
  if (table.height() < 2) return;
  CollectedErrors errors;
  // Resolved first: a missing header stops at once, unlike a bad cooldown cell.
  const int32_t cooldownColumn = table.HeaderToXValue(COLUMN_REPEAT_COOLDOWN);
  for (int32_t row = 1; row < table.height(); ++row) {
    if (table.IsCellEmpty(COLUMN_REFERENCE, row)) continue;
    quillon::data::CalendarData calendar;
    const std::string reference = table.GetCell(COLUMN_REFERENCE, row);
    const std::string start = table.GetCell(COLUMN_START_DATE, row);
    // Read outside the try below, so an unreadable duration leaves Populate at once and the
    // collected errors are never raised.
    const int64_t durationSeconds = table.GetCellAsTimeInSeconds(COLUMN_DURATION, row);
    calendar.RepeatNumber =
        table.IsCellEmpty(COLUMN_REPEAT_NUMBER, row) ? REPEAT_WITHOUT_END : table.GetCellAsInt(COLUMN_REPEAT_NUMBER, row);
    const auto startMilliseconds = ParseDateTime(start);
    std::optional<int64_t> cooldownSeconds;
    try {
      cooldownSeconds = table.GetCellAsTimeInSeconds(cooldownColumn, row);
    } catch (const FormatError&) {
    }
    if (!startMilliseconds || !cooldownSeconds) {
      // One error per row: when both cells are bad, the start date is the one named.
      errors.Add("Calendar [" + reference + "] had a bad DateTime: [" + start + "]", table,
                 startMilliseconds ? COLUMN_REPEAT_COOLDOWN : COLUMN_START_DATE, row,
                 startMilliseconds ? CellExpectation::Duration : CellExpectation::DateTime);
      continue;
    }
    calendar.Reference = reference;
    calendar.StartTimeMillisecondsEpochUTC = *startMilliseconds;
    calendar.DurationMilliseconds = durationSeconds * 1000;
    calendar.RepeatCooldownMilliseconds = *cooldownSeconds * 1000;
    calendars.push_back(std::move(calendar));
  }
  // Has to stay after the loop, because throwing earlier would hide bad cells further down.
  errors.ThrowIfAny("Calendar.json had Data Errors - Invalid JSON. Please see above errors and fix any found");
}

std::string CalendarJSONData::SerializeProtobuf() const { return codec::EncodeTable(GetProtobufSerializableObject()); }

std::string CalendarJSONData::SerializeJson() const {
  return JsonView::Text(JsonView::Of(GetProtobufSerializableObject()));
}

}  // namespace vyk::import

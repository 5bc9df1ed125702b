#pragma once
// CalendarJSONData: the import of the calendars "Calendar.bytes" (and its JSON view
// "Calendar.json") from Calendar.tsv, one calendar per row with a "reference", in row order
// (a repeated reference gives a second calendar).
//
//   reference                the calendar's name
//   startDateTime            the first start (below)
//   duration                 how long one occurrence lasts (a duration cell)
//   repeatNumber             how many occurrences; empty: 2147483647 (no end)
//   repeatCooldownDuration   the pause between occurrences (a duration cell)
//
// Start dates are read in one fixed form, independent of the machine's culture and time zone:
// "yyyy-MM-dd", optionally followed by "T" or a blank and "HH:mm", ":ss" and ".fff" (1 to 7
// fraction digits; the part below a millisecond is dropped), optionally followed by "Z" or an
// offset "+hh:mm" / "-hh:mm". A date without a zone is UTC. The date must exist (2024-02-30
// does not).
//
// Failures: a bad start date or a bad repeat cooldown is logged with its cell and the row is
// dropped; after the last row the import fails once. An unreadable duration or repeat number,
// or a missing header, stops at once.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "records/CalendarGameDataStorage.h"
#include "tools/import/tables/GameDataProviders.h"

namespace vyk::import {

class CalendarJSONData : public quillon::data::CalendarGameDataStorage,
                         public IProtobufGameDataProvider,
                         public IJSONDataProvider {
 public:
  static constexpr std::string_view DEFINITION_SOURCE = "Calendar.tsv";
  static constexpr std::string_view DISPLAY_PACKAGE_SOURCE = "Calendar_DisplayPackage.tsv";
  static constexpr std::string_view JSON_FILE = "Calendar.json";
  static constexpr std::string_view PROTO_FILE = "Calendar.bytes";
  static constexpr std::string_view COLUMN_REFERENCE = "reference";
  static constexpr std::string_view COLUMN_START_DATE = "startDateTime";
  static constexpr std::string_view COLUMN_DURATION = "duration";
  static constexpr std::string_view COLUMN_REPEAT_NUMBER = "repeatNumber";
  static constexpr std::string_view COLUMN_REPEAT_COOLDOWN = "repeatCooldownDuration";
  static constexpr int32_t REPEAT_WITHOUT_END = 2147483647;

  std::vector<std::string> RelevantImportedData() const override { return {std::string(DEFINITION_SOURCE)}; }
  void Populate(CSVDataBag& pDataBag) override;

  std::string ProtobufFileName() const override { return std::string(PROTO_FILE); }
  const quillon::data::CalendarGameDataStorage& GetProtobufSerializableObject() const { return *this; }
  std::string SerializeProtobuf() const override;
  bool ShouldGenerateProtobuf() const override { return true; }
  std::string JsonFileName() const override { return std::string(JSON_FILE); }
  std::string SerializeJson() const override;
  bool ShouldGenerateJson() const override { return true; }

  // Milliseconds since 1970-01-01 00:00 UTC of a start date in the form above; none when the
  // text is not in that form or names no real date or time.
  static std::optional<int64_t> ParseDateTime(std::string_view pText);
};

}  // namespace vyk::import

/*
 * Keeps one process-wide table of loading phases and mirrors it to a JSON file. MarkData is the
 * main path: it updates one record, stamps times from Now(), then has ExportToJson serialise the
 * whole table and replace the session file. Import runs the other way, through ReadJson and
 * ParseTimeStamp, and swaps the table only after the whole document has been read. The table, the
 * clock and the session file name are function-local statics. Times are shown in the process's
 * time zone, which ToLocal applies.
 */
#include "app/startup/LoadingVisualizer.h"

#include <ctime>
#include <fstream>
#include <sstream>

#include <fmt/format.h>

#include "app/runtime/ReplaceFileText.h"
#include "core/BoundedJson.h"
#include "core/JsonHelpers.h"
#include "log/Debug.h"
#include "platform/engine/Application.h"

namespace vyk::quillon {

namespace {
using SysClock = std::chrono::system_clock;
constexpr std::string_view LOG_FILTER = "Initialization";
// Ticks (100 ns) from 0001-01-01 to 1970-01-01.
constexpr int64_t UNIX_EPOCH_TICKS = 621355968000000000LL;
// Stands for an unset time in both directions: FormatTimeStamp writes it, and ParseTimeStamp maps
// it, like an empty string, to nullopt.
constexpr const char* UNSET_TIME_STAMP = "0001-01-01T00:00:00";

// An empty function in the slot means the system clock; Now() tests for that on each call.
LoadingVisualizer::Clock& ClockSlot() {
  static LoadingVisualizer::Clock clock;
  return clock;
}

// One instant as local calendar fields, plus the fraction that std::tm cannot hold. subSecondTicks
// stays within 0 to 9999999, also for times before 1970.
struct LocalParts {
  std::tm tm{};
  long offsetSeconds = 0;   // local minus UTC
  int64_t subSecondTicks = 0;  // 100 ns units within the second
};

LocalParts ToLocal(SysClock::time_point pTime) {
  const auto ticks = std::chrono::duration_cast<std::chrono::duration<int64_t, std::ratio<1, 10000000>>>(
                         pTime.time_since_epoch())
                         .count();
  int64_t seconds = ticks / 10000000;
  int64_t rest = ticks % 10000000;
  // Integer division truncates toward zero, so a time before 1970 can leave a negative rest. Half
  // a second before 1970 is -5000000 ticks: seconds 0 and rest -5000000 become second -1 and rest
  // 5000000.
  if (rest < 0) {
    rest += 10000000;
    --seconds;
  }
  LocalParts parts;
  const std::time_t whole = static_cast<std::time_t>(seconds);
  localtime_r(&whole, &parts.tm);
  // This is the offset in force at that instant, daylight saving included, not the current one.
  parts.offsetSeconds = parts.tm.tm_gmtoff;
  parts.subSecondTicks = rest;
  return parts;
}

}  // namespace

void WriteJson(const library::JsonContext& pContext, nlohmann::ordered_json& pOut, const VisualizerData& pData) {
  pContext.WriteMember(pOut, "Id", pData.Id);
  pContext.WriteMember(pOut, "progress", pData.progress);
  pContext.WriteMember(pOut, "message", pData.message);
  // Times are turned into text first, so an unset end reaches WriteMember as the sentinel string.
  pContext.WriteMember(pOut, "startTimeStamp", LoadingVisualizer::FormatTimeStamp(pData.startTimeStamp));
  pContext.WriteMember(pOut, "endTimeStamp", LoadingVisualizer::FormatTimeStamp(pData.endTimeStamp));
  pContext.WriteMember(pOut, "metadata", pData.metadata);
}

// Throws on malformed input and may leave pData partly filled; ImportFromJson therefore reads into
// a local record that is dropped on failure.
void ReadJson(const library::JsonContext& pContext, const nlohmann::ordered_json& pIn, VisualizerData& pData) {
  if (!pIn.is_object()) throw library::JsonSettingsError("A loading record is not a JSON object.");
  pContext.ReadMember(pIn, "Id", pData.Id);
  pContext.ReadMember(pIn, "progress", pData.progress);
  pContext.ReadMember(pIn, "message", pData.message);
  std::string start;
  std::string end;
  pContext.ReadMember(pIn, "startTimeStamp", start);
  pContext.ReadMember(pIn, "endTimeStamp", end);
  pData.startTimeStamp = LoadingVisualizer::ParseTimeStamp(start);
  pData.endTimeStamp = LoadingVisualizer::ParseTimeStamp(end);
  pContext.ReadMember(pIn, "metadata", pData.metadata);
  // MarkData and AddMetaData index metadata by string key, which nlohmann's operator[] refuses
  // with an exception on arrays, numbers and strings.
  if (!pData.metadata.is_object()) throw library::JsonSettingsError("A loading record's metadata is not an object.");
}
LoadingVisualizer::DataById& LoadingVisualizer::dataById() {
  static DataById data;
  return data;
}

// A clock set after the first SESSION_FILE_NAME call no longer affects the file name.
void LoadingVisualizer::SetClock(Clock pClock) { ClockSlot() = std::move(pClock); }

SysClock::time_point LoadingVisualizer::Now() { return ClockSlot() ? ClockSlot()() : SysClock::now(); }

// Shifts the UTC count by the zone offset, then moves the origin to year 1. At offset +01:00, the
// instant 1970-01-01T00:00Z gives 36000000000 + 621355968000000000 = 621356004000000000.
int64_t LoadingVisualizer::LocalTicks(SysClock::time_point pTime) {
  const LocalParts local = ToLocal(pTime);
  const auto utcTicks = std::chrono::duration_cast<std::chrono::duration<int64_t, std::ratio<1, 10000000>>>(
                            pTime.time_since_epoch())
                            .count();
  return utcTicks + static_cast<int64_t>(local.offsetSeconds) * 10000000 + UNIX_EPOCH_TICKS;
}

const std::string& LoadingVisualizer::SESSION_FILE_NAME() {
  static const std::string name = "LoadingVisualizerData_" + std::to_string(LocalTicks(Now()));
  return name;
}

void LoadingVisualizer::Clear() { dataById().clear(); }

// The start is stamped only when the record is created, while message and progress are overwritten
// on each call. Marking a new id with progress 0 and then 1, both with empty messages, leaves the
// message "Finished" and the metadata keys "Started" and "Finished".
void LoadingVisualizer::MarkData(const std::string& pId, float pProgress, const std::string& pMessage) {
  const std::string& sessionFile = SESSION_FILE_NAME();
  std::string message = pMessage;
  DataById& data = dataById();
  auto found = data.find(pId);
  if (found == data.end()) {
    VisualizerData created;
    created.Id = pId;
    created.startTimeStamp = Now();
    // Only a new record gets this default. A later empty message at progress 0 clears the message
    // and stamps no metadata.
    if (message.empty() && pProgress == 0.0f) message = "Started";
    found = data.try_emplace(pId, std::move(created)).first;
  }
  VisualizerData& record = found->second;
  record.Id = pId;
  record.message = message;
  record.progress = pProgress;
  // The comparison is exact, so 0.999f does not end a phase. Marking 1 again moves the end time,
  // and a later lower progress leaves the old end in place.
  if (pProgress == 1.0f) {
    if (record.message.empty()) record.message = "Finished";
    record.endTimeStamp = Now();
  }
  // The message text is the key, so repeating a message overwrites its earlier time.
  if (!record.message.empty()) record.metadata[record.message] = FormatMetadataTime(Now());
  ExportToJson(sessionFile);
}

// Changes memory only; the value reaches the file with the next export.
void LoadingVisualizer::AddMetaData(const std::string& pId, const std::string& pKey, nlohmann::ordered_json pValue) {
  auto found = dataById().find(pId);
  if (found == dataById().end()) return;
  found->second.metadata[pKey] = std::move(pValue);
}

std::string LoadingVisualizer::ToJson() {
  const library::JsonContext context(library::JsonHelpers::DefaultSerializationHelper().Settings());
  nlohmann::ordered_json document = nlohmann::ordered_json::object();
  for (const auto& [id, record] : dataById()) context.Write(document[id], record);
  return document.dump(2);
}

// An empty table is still written, as "{}", because ToJson starts from an empty object.
bool LoadingVisualizer::ExportToJson(const std::string& pFileName) {
  const std::string text = ToJson();
  if (text.empty()) return true;
  const std::filesystem::path path = std::filesystem::path(engine::Application::persistentDataPath()) / (pFileName + ".json");
  std::string error;
  if (!ReplaceFileText(path, text, &error)) {
    Debug::LogWarning(LOG_FILTER, "The loading record was not exported: " + error);
    return false;
  }
  return true;
}

bool LoadingVisualizer::ImportFromFile(const std::string& pPath) {
  std::ifstream in(pPath, std::ios::binary);
  if (!in) {
    Debug::LogWarning(LOG_FILTER, "The loading record file cannot be read: " + pPath);
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return ImportFromJson(text.str());
}

// All or nothing: records gather in a local table, which replaces the live one only after the last
// record has been read.
bool LoadingVisualizer::ImportFromJson(std::string_view pJson) {
  try {
    const auto document = library::BoundedJson::Parse(pJson);
    if (!document.is_object()) throw library::JsonSettingsError("The loading record is not a JSON object.");
    const library::JsonContext context(library::JsonHelpers::DefaultSerializationHelper().Settings());
    DataById read;
    for (const auto& [id, member] : document.items()) {
      VisualizerData record;
      context.Read(member, record);
      // The document's key decides the table id; the record's own Id member is read separately and
      // not compared with it.
      read.insert_or_assign(id, std::move(record));
    }
    dataById() = std::move(read);
    return true;
  } catch (const std::exception& e) {
    Debug::LogWarning(LOG_FILTER, std::string("The loading record was not imported: ") + e.what());
    return false;
  }
}

std::string LoadingVisualizer::FormatMetadataTime(SysClock::time_point pTime) {
  const LocalParts local = ToLocal(pTime);
  // Hours 0 and 12 both show as 12, and 14 shows as 02 with PM.
  const int hour12 = local.tm.tm_hour % 12 == 0 ? 12 : local.tm.tm_hour % 12;
  return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}.{:03} {}", local.tm.tm_mon + 1, local.tm.tm_mday,
                     local.tm.tm_year + 1900, hour12, local.tm.tm_min, local.tm.tm_sec,
                     local.subSecondTicks / 10000, local.tm.tm_hour < 12 ? "AM" : "PM");
}

std::string LoadingVisualizer::FormatTimeStamp(const std::optional<SysClock::time_point>& pTime) {
  if (!pTime) return UNSET_TIME_STAMP;
  const LocalParts local = ToLocal(*pTime);
  std::string text = fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", local.tm.tm_year + 1900, local.tm.tm_mon + 1,
                                 local.tm.tm_mday, local.tm.tm_hour, local.tm.tm_min, local.tm.tm_sec);
  // Padding to seven digits before trimming keeps the value: 2500000 gives ".25", and 50000
  // becomes "0050000", then ".005". A whole second gets no fraction.
  if (local.subSecondTicks != 0) {
    std::string fraction = fmt::format("{:07}", local.subSecondTicks);
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    text += "." + fraction;
  }
  // The sign is split off first, because division and remainder of a negative offset would both be
  // negative. An offset of -12600 gives "-03:30".
  const long offset = local.offsetSeconds;
  const long magnitude = offset < 0 ? -offset : offset;
  text += fmt::format("{}{:02}:{:02}", offset < 0 ? '-' : '+', magnitude / 3600, (magnitude % 3600) / 60);
  return text;
}

// Reads by fixed position: 19 characters of date and time, then an optional fraction, then an
// optional "Z" or signed hh:mm offset that must end the text. Anything else throws.
std::optional<SysClock::time_point> LoadingVisualizer::ParseTimeStamp(std::string_view pText) {
  if (pText.empty() || pText == UNSET_TIME_STAMP) return std::nullopt;
  auto digits = [&](size_t pAt, size_t pCount) -> int {
    if (pAt + pCount > pText.size()) throw library::JsonSettingsError("A loading record's date-time is too short.");
    int value = 0;
    for (size_t i = pAt; i < pAt + pCount; ++i) {
      if (pText[i] < '0' || pText[i] > '9') throw library::JsonSettingsError("A loading record's date-time is malformed.");
      value = value * 10 + (pText[i] - '0');
    }
    return value;
  };
  auto expect = [&](size_t pAt, char pChar) {
    if (pAt >= pText.size() || pText[pAt] != pChar) {
      throw library::JsonSettingsError("A loading record's date-time is malformed.");
    }
  };
  const int year = digits(0, 4);
  expect(4, '-');
  const int month = digits(5, 2);
  expect(7, '-');
  const int day = digits(8, 2);
  expect(10, 'T');
  const int hour = digits(11, 2);
  expect(13, ':');
  const int minute = digits(14, 2);
  expect(16, ':');
  const int second = digits(17, 2);
  size_t at = 19;
  int64_t fractionTicks = 0;
  if (at < pText.size() && pText[at] == '.') {
    ++at;
    int64_t scale = 1000000;
    size_t count = 0;
    while (at < pText.size() && pText[at] >= '0' && pText[at] <= '9') {
      // The first digit is worth 1000000 ticks, so ".25" adds 2000000 + 500000. Digits after the
      // seventh are below one tick; they are consumed but not counted.
      if (count < 7) fractionTicks += (pText[at] - '0') * scale;
      scale /= 10;
      ++count;
      ++at;
    }
    if (count == 0) throw library::JsonSettingsError("A loading record's date-time is malformed.");
  }
  int64_t offsetSeconds = 0;  // without an offset the text is taken as UTC
  if (at < pText.size()) {
    if (pText[at] == 'Z' && at + 1 == pText.size()) {
      ++at;
    } else if ((pText[at] == '+' || pText[at] == '-') && at + 6 == pText.size()) {
      expect(at + 3, ':');
      offsetSeconds = digits(at + 1, 2) * 3600 + digits(at + 4, 2) * 60;
      if (pText[at] == '-') offsetSeconds = -offsetSeconds;
      at += 6;
    } else {
      throw library::JsonSettingsError("A loading record's date-time has a malformed offset.");
    }
  }
  // ok() rejects days the calendar lacks, such as 30 February. Second 60 is refused too.
  const std::chrono::year_month_day date{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                                         std::chrono::day(static_cast<unsigned>(day))};
  if (!date.ok() || hour > 23 || minute > 59 || second > 59) {
    throw library::JsonSettingsError("A loading record's date-time is out of range.");
  }
  // Subtracting the offset turns local time into UTC: 14:07:09 at +01:00 adds 9 - 3600 = -3591
  // seconds to 14:07, giving 13:07:09.
  const auto local = std::chrono::sys_days(date) + std::chrono::hours(hour) + std::chrono::minutes(minute) +
                     std::chrono::seconds(second - offsetSeconds);
  return std::chrono::time_point_cast<SysClock::duration>(local) +
         std::chrono::duration_cast<SysClock::duration>(std::chrono::duration<int64_t, std::ratio<1, 10000000>>(fractionTicks));
}

}  // namespace vyk::quillon

#pragma once
// LoadingVisualizer: a developer record of loading phases. Each phase is a VisualizerData
// under an id: its progress (0 to 1), its last message, when it started and ended, and free
// metadata (by default the time each message was first set). Every MarkData exports the
// whole record as indented JSON to the session file in the persistent data folder, so a
// developer can follow a load from outside the process.
//
// Guarantees:
//   - The session file is "LoadingVisualizerData_<ticks>.json", <ticks> being the local
//     date-time's tick count (100 ns since 0001-01-01) at the class's first use; one file per
//     process. The file is replaced whole (temporary file and rename), never half written.
//   - The job graph clears the record at every StartAll and Start, so the file describes the
//     current run only (from the next MarkData on).
//   - A failed export is logged and changes nothing; an import of malformed JSON is logged,
//     returns false and leaves the record as it was.
//   - Calls made with a manager object in place of an id do nothing.
//
// JSON form (the default serialisation helper's spelling): an object from id to
//   {"id", "progress", "message", "startTimeStamp", "endTimeStamp", "metadata"}
// with date-times as ISO 8601 local time with offset ("2024-03-05T14:07:09.25+01:00"); an
// unset end is "0001-01-01T00:00:00".
//
// Main thread only (static state, no lock).

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/JsonSettings.h"

#include "core/OrderedMap.h"

namespace vyk::quillon {

class BaseGameManager;

struct VisualizerData {
  using TimePoint = std::chrono::system_clock::time_point;

  std::string Id;
  float progress = 0.0f;
  std::string message;
  std::optional<TimePoint> startTimeStamp;
  std::optional<TimePoint> endTimeStamp;
  // Member name -> any JSON value, in insertion order.
  nlohmann::ordered_json metadata = nlohmann::ordered_json::object();
};

// The record's JSON form (found by the serialisation helpers through argument-dependent lookup).
void WriteJson(const library::JsonContext& pContext, nlohmann::ordered_json& pOut, const VisualizerData& pData);
void ReadJson(const library::JsonContext& pContext, const nlohmann::ordered_json& pIn, VisualizerData& pData);

class LoadingVisualizer {
 public:
  using Clock = std::function<std::chrono::system_clock::time_point()>;
  using DataById = library::OrderedMap<std::string, VisualizerData>;

  static const std::string& SESSION_FILE_NAME();

  static void Clear();
  // Creates the record on first use ("Started" for an empty message at progress 0); sets id,
  // message and progress; at progress 1 an empty message becomes "Finished" and the end is
  // stamped; a non-empty message stamps metadata[message] with "MM/dd/yyyy hh:mm:ss.fff tt";
  // then exports to the session file.
  static void MarkData(const std::string& pId, float pProgress, const std::string& pMessage);
  static void MarkData(const BaseGameManager&, float, const std::string&) {}
  // Sets metadata[pKey] of an existing record; unknown ids are ignored.
  static void AddMetaData(const std::string& pId, const std::string& pKey, nlohmann::ordered_json pValue);
  static void AddMetaData(const BaseGameManager&, const std::string&, const nlohmann::ordered_json&) {}

  // Writes the record to <persistent data folder>/<pFileName>.json, replacing it. False when
  // the write failed (logged).
  static bool ExportToJson(const std::string& pFileName);
  static bool ImportFromFile(const std::string& pPath);
  static bool ImportFromJson(std::string_view pJson);

  static const DataById& Data() { return dataById(); }
  static std::string ToJson();

  // Tests: the clock of "now" (the system clock when null).
  static void SetClock(Clock pClock);

  // The text forms used in the record (local time of the process).
  static std::string FormatMetadataTime(std::chrono::system_clock::time_point pTime);
  static std::string FormatTimeStamp(const std::optional<std::chrono::system_clock::time_point>& pTime);
  static std::optional<std::chrono::system_clock::time_point> ParseTimeStamp(std::string_view pText);
  // 100 ns units since 0001-01-01 of the local date-time.
  static int64_t LocalTicks(std::chrono::system_clock::time_point pTime);

 private:
  static DataById& dataById();
  static std::chrono::system_clock::time_point Now();
};

}  // namespace vyk::quillon

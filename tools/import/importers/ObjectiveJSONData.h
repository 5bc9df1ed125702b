#pragma once
// ObjectiveJSONData: the import of the objectives "Objectives.bytes" (and its JSON view
// "Objectives.json"): every objective set by reference, the game events whose telemetry is
// tracked, and the two telemetry description tables.
//
// Tables:
//   Objectives.tsv                    one row per part of an objective set; the rows of one
//                                     "reference" form its set in row order. "condition" must
//                                     be a set of Conditions.tsv; an empty "targetScaleValue"
//                                     is 1.
//   Objectives_TrackTelemetry.tsv     "eventName": each name once, first seen first.
//   Objectives_SimpleEvents.tsv       one row per telemetry value: "eventRoot", "valueKey",
//                                     "arbitraryNameOverride" and the path of sub-events
//                                     ("subTypeKey"n, "subType"n from n = 1 up to the first
//                                     missing or empty key). Rows of one root that share a
//                                     path prefix share its nodes.
//   Objectives_TelemetryUserData.tsv  "readableName", "objective" (a reference of
//                                     Objectives.tsv), "valueKeyOverride".
//   ObjectivesDisplayPackage.tsv      declared, read by the display package importer.
//
// A telemetry path may hold at most MAX_TELEMETRY_PATH pairs, the deepest tree the game data
// codec writes and reads back; a longer path is a fault of its row.
//
// Failures: bad condition and objective references and too long paths are logged with their
// cells, then the import fails once; unreadable cells and missing headers stop at once.

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "codec/engine/WireReader.h"
#include "records/ObjectiveGameDataStorage.h"
#include "tools/import/importers/ConditionJSONData.h"
#include "tools/import/tables/GameDataProviders.h"

namespace vyk::import {

class ObjectiveJSONData : public quillon::data::ObjectiveGameDataStorage,
                          public IProtobufGameDataProvider,
                          public IJSONDataProvider {
 public:
  static constexpr std::string_view DEFINITION_SOURCE = "Objectives.tsv";
  static constexpr std::string_view DISPLAY_PACKAGE_SOURCE = "ObjectivesDisplayPackage.tsv";
  static constexpr std::string_view TRACK_TELEMETRY_SOURCE = "Objectives_TrackTelemetry.tsv";
  static constexpr std::string_view SIMPLEEVENTS_SOURCE = "Objectives_SimpleEvents.tsv";
  static constexpr std::string_view USERDATA_SOURCE = "Objectives_TelemetryUserData.tsv";
  static constexpr std::string_view OUTPUT_FILE = "Objectives.json";
  static constexpr std::string_view OUTPUT_FILE_PROTO = "Objectives.bytes";
  static constexpr std::string_view COLUMN_REFERENCE = "reference";
  static constexpr std::string_view COLUMN_OBJECTIVETYPE = "objectiveType";
  static constexpr std::string_view COLUMN_CONDITION = "condition";
  static constexpr std::string_view COLUMN_TARGETNUMBER = "targetNumber";
  static constexpr std::string_view COLUMN_TARGETSCALETYPE = "targetScaleType";
  static constexpr std::string_view COLUMN_TARGETSCALEVALUE = "targetScaleValue";
  static constexpr std::string_view COLUMN_EVENTNAME = "eventName";
  static constexpr std::string_view COLUMN_EVENTROOT = "eventRoot";
  static constexpr std::string_view COLUMN_SUBTYPEKEY = "subTypeKey";
  static constexpr std::string_view COLUMN_SUBTYPE = "subType";
  static constexpr std::string_view COLUMN_VALUEKEY = "valueKey";
  static constexpr std::string_view COLUMN_NAMEOVERRIDE = "arbitraryNameOverride";
  static constexpr std::string_view COLUMN_READABLE = "readableName";
  static constexpr std::string_view COLUMN_OBJECTIVE = "objective";
  static constexpr std::string_view COLUMN_VALUEOVERRIDE = "valueKeyOverride";

  // Pairs of one telemetry path. In the file the map entry of an event takes a nested message,
  // its root one more and every path pair one; the codec reads kMaxDepth nested messages.
  static constexpr int32_t MAX_TELEMETRY_PATH = codec::WireReader::kMaxDepth - 2;

  ObjectiveJSONData() = default;
  explicit ObjectiveJSONData(CSVDataBag& pDataBag) { Populate(pDataBag); }

  std::vector<std::string> RelevantImportedData() const override {
    return {std::string(DEFINITION_SOURCE), std::string(DISPLAY_PACKAGE_SOURCE), std::string(TRACK_TELEMETRY_SOURCE),
            std::string(SIMPLEEVENTS_SOURCE)};
  }
  void Populate(CSVDataBag& pDataBag) override;

  std::string ProtobufFileName() const override { return std::string(OUTPUT_FILE_PROTO); }
  const quillon::data::ObjectiveGameDataStorage& GetProtobufSerializableObject() const { return *this; }
  std::string SerializeProtobuf() const override;
  bool ShouldGenerateProtobuf() const override { return true; }
  std::string JsonFileName() const override { return std::string(OUTPUT_FILE); }
  std::string SerializeJson() const override;
  bool ShouldGenerateJson() const override { return true; }

  // Adds the objective types of a set's rows to pObjectiveCode and the condition types (and
  // sub-types) of their conditions to pConditionCode; nothing for an unknown reference.
  static void ObjectiveCodeRequired(CSVDataBag& pDataBag, const std::string& pObjectiveRef,
                                    library::OrderedSet<std::string>& pObjectiveCode, CodeRequired& pConditionCode);
  // Whether a reference names a set of Objectives.tsv.
  static bool Exists(CSVDataBag& pDataBag, std::string_view pReference);

  // The sub-event of pSimpleEvent with that key and key type (the last of several), made and
  // appended when there is none.
  static quillon::data::SimpleTelemetryEvent& GetOrCreateSimpleEvent(quillon::data::SimpleTelemetryEvent& pSimpleEvent,
                                                                     const std::string& pSubKey,
                                                                     const std::string& pSubType,
                                                                     const std::string& pNameOverride);
  // Walks (and makes) the path below pSimpleEvent and marks its end as reporting pValueKey;
  // false for an empty path.
  static bool AppendSubSimpleEvents(quillon::data::SimpleTelemetryEvent& pSimpleEvent,
                                    const std::vector<std::string>& pSubKeys, const std::vector<std::string>& pSubTypes,
                                    const std::string& pValueKey, const std::string& pNameOverride);
};

}  // namespace vyk::import

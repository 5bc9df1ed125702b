#pragma once
// ConditionJSONData: the import of the condition sets "Conditions.bytes" (and its JSON view
// "Conditions.json", which also shows the report `codeRequired`).
//
// Tables:
//   Conditions.tsv                 one row per condition; the rows of one "Reference" form a
//                                  set (in row order, at the place of its first row). "Type"
//                                  "None" declares a set without adding a condition; any
//                                  other type adds one with "SubType", "ValueOperation" and
//                                  "Value" (a number or a percentage). The types "TechName"
//                                  and "PlayerHasTech" need a sub-type that is empty or a
//                                  "TechReference" of TechDisplayPackage.tsv.
//   Conditions_SuccessData.tsv     "Reference", "SucceedOnAny" (true/false): whether any one
//                                  condition suffices; the first row of a set counts, and a
//                                  row for a set that does not exist is a fault.
//   Conditions_DisplayPackage.tsv  the sets' display packages (empty for a set without one).
//
// Other importers name a set by its reference and check it against the "Reference" column of
// Conditions.tsv; the game finds the set by that same text.
//
// Failures: bad tech sub-types and unused success rows are logged with their cells, then the
// import fails once; unreadable cells and missing headers stop at once.

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/OrderedSet.h"
#include "records/ConditionDataStorage.h"
#include "tools/import/tables/GameDataProviders.h"

namespace vyk::import {

class CSVData;

// A report of names that game code must implement, by category, each in the order first seen.
using CodeRequired = quillon::data::Map<std::string, library::OrderedSet<std::string>>;

class ConditionJSONData : public quillon::data::ConditionDataStorage,
                          public IProtobufGameDataProvider,
                          public IJSONDataProvider {
 public:
  static constexpr std::string_view DEFINITION_SOURCE = "Conditions.tsv";
  static constexpr std::string_view SUCCESS_DATA_SOURCE = "Conditions_SuccessData.tsv";
  static constexpr std::string_view DISPLAY_PACKAGE_SOURCE = "Conditions_DisplayPackage.tsv";
  static constexpr std::string_view OUTPUT_FILE = "Conditions.json";
  static constexpr std::string_view OUTPUT_FILE_PROTOBUF = "Conditions.bytes";
  static constexpr std::string_view COLUMN_REFERENCE = "Reference";
  static constexpr std::string_view COLUMN_TYPE = "Type";
  static constexpr std::string_view COLUMN_SUBTYPE = "SubType";
  static constexpr std::string_view COLUMN_OPERATION = "ValueOperation";
  static constexpr std::string_view COLUMN_VALUE = "Value";
  static constexpr std::string_view COLUMN_SUCCEED_ON_ANY = "SucceedOnAny";
  static constexpr std::string_view TYPE_NONE = "None";

  ConditionJSONData() = default;
  explicit ConditionJSONData(CSVDataBag& pDataBag) { Populate(pDataBag); }

  std::vector<std::string> RelevantImportedData() const override {
    return {std::string(DEFINITION_SOURCE), std::string(SUCCESS_DATA_SOURCE), std::string(DISPLAY_PACKAGE_SOURCE)};
  }
  void Populate(CSVDataBag& pDataBag) override;

  std::string ProtobufFileName() const override { return std::string(OUTPUT_FILE_PROTOBUF); }
  const quillon::data::ConditionDataStorage& GetProtobufSerializableObject() const { return *this; }
  std::string SerializeProtobuf() const override;
  bool ShouldGenerateProtobuf() const override { return true; }
  std::string JsonFileName() const override { return std::string(OUTPUT_FILE); }
  std::string SerializeJson() const override;
  bool ShouldGenerateJson() const override { return true; }

  // False only for a tech type whose non-empty sub-type is no tech reference.
  static bool Valid(CSVDataBag& pDataBag, const std::string& type, const std::string& subType);
  // Adds the types (and non-empty sub-types) of a referenced set's rows to a report; nothing
  // for an empty reference.
  static void ConditionCodeRequired(const CSVData& conditionData, const std::string& conditionRef,
                                    CodeRequired& conditionCode);
  // Whether a reference names a set of Conditions.tsv.
  static bool Exists(CSVDataBag& pDataBag, std::string_view pReference);
  // The report as JSON: an object of arrays.
  static nlohmann::ordered_json ToJson(const CodeRequired& pReport);

  CodeRequired codeRequired;
};

}  // namespace vyk::import

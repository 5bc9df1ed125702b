/*
 * Builds the condition sets in stages: the rows of the condition table are first grouped by
 * reference, each group is then joined with its display package and its success flag, and last the
 * success table is searched for rows that no group claimed. Faults from the first and last stage
 * go into one collector, which throws at the end, so a single run reports them together. The
 * static helpers read the tables and not the filled storage, so they work before Populate has run.
 */
#include "tools/import/importers/ConditionJSONData.h"

#include "codec/tables/TableCodec.h"
#include "tools/import/tables/CSVDataBag.h"
#include "tools/import/tables/CollectedErrors.h"
#include "tools/import/tables/DisplayPackageReader.h"
#include "tools/import/tables/JsonView.h"

namespace vyk::import {

namespace {

constexpr std::string_view kCategory = "ConditionType";
constexpr std::string_view kTechColumn = "TechReference";

}  // namespace

// Types other than the two tech types pass with whatever sub-type they carry, and a tech type with
// an empty sub-type passes without a lookup.
bool ConditionJSONData::Valid(CSVDataBag& pDataBag, const std::string& type, const std::string& subType) {
  if ((type != "TechName" && type != "PlayerHasTech") || subType.empty()) return true;
  return pDataBag.TechDisplayPackage().CellExistsUnderHeader(kTechColumn, subType, false);
}

// Looks at the reference column alone, so a set declared just by a "None" row counts as existing.
bool ConditionJSONData::Exists(CSVDataBag& pDataBag, std::string_view pReference) {
  return pDataBag.Conditions().CellExistsUnderHeader(COLUMN_REFERENCE, pReference, false);
}

void ConditionJSONData::ConditionCodeRequired(const CSVData& conditionData, const std::string& conditionRef,
                                              CodeRequired& conditionCode) {
  // GetAllRowsOf stops on a reference without rows, so an absent condition has to leave here
  // first.
  if (conditionRef.empty()) return;
  for (int32_t row : conditionData.GetAllRowsOf(COLUMN_REFERENCE, conditionRef)) {
    // The entry is made before the sub-type is looked at, so a type without sub-types still shows
    // up in the report with an empty list. "None" rows are not filtered out here.
    auto& names = conditionCode[conditionData.GetCell(COLUMN_TYPE, row)];
    const std::string subType = conditionData.GetCell(COLUMN_SUBTYPE, row);
    if (!subType.empty()) names.Add(subType);
  }
}

void ConditionJSONData::Populate(CSVDataBag& pDataBag) {
  auto& types = codeRequired[std::string(kCategory)];
  const auto packages = DisplayPackageReader::DisplayPackageByFirstColumn(pDataBag.ConditionsDisplayPackage());
  const CSVData& table = pDataBag.Conditions();
  CollectedErrors errors;
  quillon::data::Map<std::string, std::vector<quillon::data::Condition>> setsByReference;
  // Row 0 holds the headers, so data starts at row 1.
  for (int32_t row = 1; row < table.height(); ++row) {
    if (table.IsCellEmpty(COLUMN_REFERENCE, row)) continue;
    const std::string reference = table.GetCell(COLUMN_REFERENCE, row);
    const std::string type = table.GetCell(COLUMN_TYPE, row);
    // The set is created before the test for "None"; with the two swapped, a set declared only by
    // "None" rows would be lost and its success row reported as unused.
    auto& set = setsByReference.try_emplace(reference).first->second;
    if (type == TYPE_NONE) continue;
    quillon::data::Condition condition;
    condition.Type = type;
    condition.SubType = table.GetCell(COLUMN_SUBTYPE, row);
    condition.ValueOperation = table.GetCell(COLUMN_OPERATION, row);
    condition.Value = table.GetCellAsPercent(COLUMN_VALUE, row);
    // A bad sub-type is only noted, and the row is still added, so later rows get checked in the
    // same run.
    if (!Valid(pDataBag, type, *condition.SubType)) {
      errors.Add("Bad Condition Data, Subtype [" + *condition.SubType + "] is not valid for Type [" + type + "]", table,
                 COLUMN_SUBTYPE, row, "a subtype the type [" + type + "] takes");
    }
    set.push_back(std::move(condition));
    types.Add(type);
  }

  const CSVData& success = pDataBag.ConditionsGroupOperation();
  library::OrderedSet<std::string> used;
  for (auto& [reference, conditions] : setsByReference) {
    quillon::data::ConditionData data;
    data.Reference = reference;
    auto package = packages.find(reference);
    data.DisplayPackage = package != packages.end() ? package->second : quillon::data::DisplayPackageData{};
    // GetFirstRowOf is reached only for a listed reference. A set without a success row keeps the
    // default of SucceedOnAny.
    if (success.CellExistsUnderHeader(COLUMN_REFERENCE, reference, false)) {
      data.SucceedOnAny =
          success.GetCellAsBool(COLUMN_SUCCEED_ON_ANY, success.GetFirstRowOf(COLUMN_REFERENCE, reference), "true", "false");
      used.Add(reference);
    }
    data.conditions = std::move(conditions);
    conditionsByRef.try_emplace(reference, std::move(data));
  }
  // Runs after the join, since `used` is complete only then. A second row for a set that exists is
  // no fault here, because the test is by reference and not by row.
  for (int32_t row = 1; row < success.height(); ++row) {
    if (success.IsCellEmpty(COLUMN_REFERENCE, row)) continue;
    const std::string reference = success.GetCell(COLUMN_REFERENCE, row);
    if (used.find(reference) == used.end()) {
      errors.Add("Conditions_SuccessData is defined but not used: [" + reference + "]", success, COLUMN_REFERENCE, row,
                 "a Reference a condition uses");
    }
  }
  // The storage is already filled when this throws, so its contents count only if Populate returns
  // normally.
  errors.ThrowIfAny("Condition JSON Data had bad data, please see above error logs and correct");
}

nlohmann::ordered_json ConditionJSONData::ToJson(const CodeRequired& pReport) {
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  for (const auto& [category, names] : pReport) {
    // The reference into the object is used only within this pass: adding the next category may
    // move the elements of an ordered_json. A category without names becomes an empty array.
    auto& list = json[category] = nlohmann::ordered_json::array();
    for (const std::string& name : names) list.push_back(name);
  }
  return json;
}

std::string ConditionJSONData::SerializeProtobuf() const { return codec::EncodeTable(GetProtobufSerializableObject()); }

// The report is added by hand because the serialized object is the storage base, which does not
// contain codeRequired; the protobuf output therefore goes without it.
std::string ConditionJSONData::SerializeJson() const {
  JsonView::Json json = JsonView::Of(GetProtobufSerializableObject());
  json["codeRequired"] = ToJson(codeRequired);
  return JsonView::Text(json);
}

}  // namespace vyk::import

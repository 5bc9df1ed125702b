/*
 * Fills the objective storage that this class inherits from four tables, read one after another by
 * Populate. Row faults gather in one CollectedErrors and are thrown together at the end, so one
 * run shows them all. Telemetry rows become trees: AppendSubSimpleEvents steps down a path and
 * GetOrCreateSimpleEvent finds or makes the node for each step. Both serializers encode the object
 * itself, so they have content only after Populate. The static lookups read the tables directly
 * and need no populated instance.
 */
#include "tools/import/importers/ObjectiveJSONData.h"

#include "codec/tables/TableCodec.h"
#include "tools/import/tables/CSVDataBag.h"
#include "tools/import/tables/CSVToJSONUtil.h"
#include "tools/import/tables/CollectedErrors.h"
#include "tools/import/tables/JsonView.h"

namespace vyk::import {

using quillon::data::SimpleTelemetryEvent;

bool ObjectiveJSONData::Exists(CSVDataBag& pDataBag, std::string_view pReference) {
  return pDataBag.Objectives().CellExistsUnderHeader(COLUMN_REFERENCE, pReference, false);
}

void ObjectiveJSONData::ObjectiveCodeRequired(CSVDataBag& pDataBag, const std::string& pObjectiveRef,
                                              library::OrderedSet<std::string>& pObjectiveCode,
                                              CodeRequired& pConditionCode) {
  const CSVData& objectives = pDataBag.Objectives();
  // Rows are asked for only once the reference is known to be present; an unknown one leaves both
  // output sets as they were.
  if (!objectives.CellExistsUnderHeader(COLUMN_REFERENCE, pObjectiveRef, false)) return;
  for (int32_t row : objectives.GetAllRowsOf(COLUMN_REFERENCE, pObjectiveRef)) {
    pObjectiveCode.Add(objectives.GetCell(COLUMN_OBJECTIVETYPE, row));
    const std::string condition = objectives.GetCell(COLUMN_CONDITION, row);
    if (!condition.empty()) ConditionJSONData::ConditionCodeRequired(pDataBag.Conditions(), condition, pConditionCode);
  }
}

SimpleTelemetryEvent& ObjectiveJSONData::GetOrCreateSimpleEvent(SimpleTelemetryEvent& pSimpleEvent,
                                                                const std::string& pSubKey,
                                                                const std::string& pSubType,
                                                                const std::string& pNameOverride) {
  // Key and key type must both match, so one key under two types gives two sibling nodes. The
  // result refers into SubEvents: treat it as good only until that list next grows.
  for (auto sub = pSimpleEvent.SubEvents.rbegin(); sub != pSimpleEvent.SubEvents.rend(); ++sub) {
    if (sub->Key == pSubKey && sub->KeyType == pSubType) return *sub;
  }
  SimpleTelemetryEvent& created = pSimpleEvent.SubEvents.emplace_back();
  // The name is set only when a node is made. A later row that reuses the node with another
  // override leaves the first name in place.
  created.arbitraryNameOverride = pNameOverride;
  created.Key = pSubKey;
  created.KeyType = pSubType;
  return created;
}

// pSubTypes must be at least as long as pSubKeys, as both are read with one index. Keys {a, b}
// with types {x, y} make a/x below the root and b/y below that, and b/y gets the value key. A
// second row {a, c} with {x, y} reuses a/x and adds c/y beside b/y.
bool ObjectiveJSONData::AppendSubSimpleEvents(SimpleTelemetryEvent& pSimpleEvent,
                                              const std::vector<std::string>& pSubKeys,
                                              const std::vector<std::string>& pSubTypes, const std::string& pValueKey,
                                              const std::string& pNameOverride) {
  if (pSubKeys.empty()) return false;
  SimpleTelemetryEvent* node = &pSimpleEvent;
  for (size_t i = 0; i < pSubKeys.size(); ++i) {
    node = &GetOrCreateSimpleEvent(*node, pSubKeys[i], pSubTypes[i], pNameOverride);
  }
  // Only the end of the path is marked; nodes passed on the way keep their own marks. A later row
  // ending at the same node replaces its value key.
  node->ValueKey = pValueKey;
  node->canBeRoot = 1;
  return true;
}

void ObjectiveJSONData::Populate(CSVDataBag& pDataBag) {
  CollectedErrors errors;

  const CSVData& objectives = pDataBag.Objectives();
  const CSVData& conditions = pDataBag.Conditions();
  for (int32_t row = 1; row < objectives.height(); ++row) {
    if (objectives.IsCellEmpty(COLUMN_REFERENCE, row)) continue;
    const std::string reference = objectives.GetCell(COLUMN_REFERENCE, row);
    const std::string type = objectives.GetCell(COLUMN_OBJECTIVETYPE, row);
    const std::string condition = objectives.GetCell(COLUMN_CONDITION, row);
    // Unlike in ObjectiveCodeRequired, a blank condition is not skipped here but looked up like
    // any other. A row that fails adds no part to its set.
    if (!conditions.CellExistsUnderHeader(ConditionJSONData::COLUMN_REFERENCE, condition, false)) {
      errors.Add("Objective [" + reference + "] has a bad Condition reference: [" + condition + "]", objectives,
                 COLUMN_CONDITION, row, CellExpectation::ConditionReference);
      continue;
    }
    quillon::data::Objective part;
    part.ParentReference = reference;
    part.ObjectiveType = type;
    part.Condition = condition;
    part.TargetNumber = objectives.GetCellAsInt(COLUMN_TARGETNUMBER, row);
    part.TargetScaleType = objectives.GetCell(COLUMN_TARGETSCALETYPE, row);
    part.TargetScaleValue = objectives.IsCellEmpty(COLUMN_TARGETSCALEVALUE, row)
                                ? 1.0F
                                : objectives.GetCellAsPercent(COLUMN_TARGETSCALEVALUE, row);
    // The map slot starts out empty for a new reference and must be filled before the part is
    // appended. Later rows with that reference find it filled and only add their part, which keeps
    // row order.
    auto& set = objectivesByName.try_emplace(reference).first->second;
    if (!set) {
      set.emplace();
      set->Reference = reference;
    }
    set->objectives.push_back(std::move(part));
  }

  const CSVData& tracked = pDataBag.ObjectivesTrackTelemetry();
  for (int32_t row = 1; row < tracked.height(); ++row) {
    if (tracked.IsCellEmpty(COLUMN_EVENTNAME, row)) continue;
    trackedEvents.Add(tracked.GetCell(COLUMN_EVENTNAME, row));
  }

  const CSVData& simple = pDataBag.ObjectivesSimpleEvents();
  for (int32_t row = 1; row < simple.height(); ++row) {
    if (simple.IsCellEmpty(COLUMN_EVENTROOT, row)) continue;
    const std::string root = simple.GetCell(COLUMN_EVENTROOT, row);
    const std::string valueKey = simple.GetCell(COLUMN_VALUEKEY, row);
    const std::string nameOverride = simple.GetCell(COLUMN_NAMEOVERRIDE, row);
    std::vector<std::string> keys;
    std::vector<std::string> types;
    bool tooLong = false;
    // The key is tested before the limit, so a path of exactly the maximum length passes. If the
    // limit were 3, keys 1 to 3 would be stored and n = 4 would either find no key and end
    // normally, or find one and set tooLong. Each key is pushed together with its type, which
    // keeps the two lists equally long for AppendSubSimpleEvents.
    for (int32_t n = 1;; ++n) {
      const std::string keyHeader = std::string(COLUMN_SUBTYPEKEY) + std::to_string(n);
      if (!CSVToJSONUtil::HasValueUnderHeader(simple, keyHeader, row)) break;
      if (n > MAX_TELEMETRY_PATH) {
        tooLong = true;
        break;
      }
      keys.push_back(simple.GetCell(keyHeader, row));
      types.push_back(simple.GetCell(std::string(COLUMN_SUBTYPE) + std::to_string(n), row));
    }
    if (tooLong) {
      errors.Add(
          "Telemetry event [" + root + "] has a path of more than " + std::to_string(MAX_TELEMETRY_PATH) + " sub types",
          simple, std::string(COLUMN_SUBTYPEKEY) + std::to_string(MAX_TELEMETRY_PATH + 1), row,
          "at most " + std::to_string(MAX_TELEMETRY_PATH) + " sub types");
      continue;
    }
    auto& node = simpleTelemetryByEvent.try_emplace(root).first->second;
    if (!node) node.emplace();
    // An empty path means the root itself reports the value. Such a row and rows with paths can
    // share one root, which then has a value key and sub-events at once.
    if (!AppendSubSimpleEvents(*node, keys, types, valueKey, nameOverride)) {
      node->ValueKey = valueKey;
      node->canBeRoot = 1;
    }
  }

  const CSVData& userData = pDataBag.ObjectivesUserData();
  for (int32_t row = 1; row < userData.height(); ++row) {
    if (userData.IsCellEmpty(COLUMN_READABLE, row)) continue;
    quillon::data::UserDataTelemetryEvent event;
    event.ReadableName = userData.GetCell(COLUMN_READABLE, row);
    const std::string objective = userData.GetCell(COLUMN_OBJECTIVE, row);
    event.Objective = objective;
    event.ValueKeyOverride = userData.GetCell(COLUMN_VALUEOVERRIDE, row);
    // This looks in the table and not in objectivesByName, so an objective dropped above for its
    // bad condition does not cause a second error here.
    if (!objectives.CellExistsUnderHeader(COLUMN_REFERENCE, objective, false)) {
      errors.Add("Objective UserData has a bad objective reference: [" + objective + "]", userData, COLUMN_OBJECTIVE,
                 row, "the Reference of an objective");
      continue;
    }
    userDataEvents.push_back(std::move(event));
  }

  errors.ThrowIfAny("Bad Objective data! READ PRIOR ERROR MESSAGE/s");
}

std::string ObjectiveJSONData::SerializeProtobuf() const { return codec::EncodeTable(GetProtobufSerializableObject()); }

std::string ObjectiveJSONData::SerializeJson() const {
  return JsonView::Text(JsonView::Of(GetProtobufSerializableObject()));
}

}  // namespace vyk::import

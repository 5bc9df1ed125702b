/*
 * Fills the inherited global type record from the bag's tables in one ordered pass, then
 * serializes it as table bytes or JSON. The set types come first and seed two opposite maps, id to
 * name and name to id; the generic types add their hashed ids to the same maps, and the type
 * values are then resolved through them. The remaining steps fill separate lookups. Errors throw
 * at once instead of being collected, so a failed Populate leaves the record partly filled.
 */
#include "tools/import/importers/GlobalTypesJSONData.h"

#include <memory>

#include "codec/tables/TableCodec.h"
#include "tools/import/tables/CSVDataBag.h"
#include "tools/import/tables/CSVToJSONUtil.h"
#include "tools/import/tables/DisplayPackageReader.h"
#include "tools/import/tables/ImportLog.h"
#include "tools/import/tables/JsonView.h"

namespace vyk::import {

namespace {

[[noreturn]] void ThrowRepeat(const CSVData& pTable, std::string_view pColumn, const std::string& pValue,
                              int32_t pRow) {
  throw TableError("[" + pValue + "] is listed twice under " + std::string(pColumn) + " in " + pTable.DisplayName() +
                   " (line " + std::to_string(pRow + 1) + ")");
}

}  // namespace

// Steps 1, 3 and 4 must keep their order: generic types are checked against the set types, and
// type values may name either kind. The maps are not cleared first, so a second call on the same
// object would meet its own entries as repeats.
void GlobalTypesJSONData::Populate(CSVDataBag& pDataBag) {
  // 1. Set types.
  const CSVData& types = pDataBag.GlobalTypes();
  for (int32_t row = 1; row < types.height(); ++row) {
    const int32_t id = types.GetCellAsInt(COLUMN_ID, row);
    const std::string type = types.GetCell(COLUMN_TYPE, row);
    // Both directions are checked so that ids and names stay one to one: a repeated id fails here,
    // and a new id with a known name fails on the next line.
    if (!typeById.try_emplace(id, type).second) ThrowRepeat(types, COLUMN_ID, std::to_string(id), row);
    if (!idByType.try_emplace(type, id).second) ThrowRepeat(types, COLUMN_TYPE, type, row);
  }

  // 2. Combat categories.
  const CSVData& categories = pDataBag.CombatCategories();
  for (int32_t row = 1; row < categories.height(); ++row) {
    const std::string reference = categories.GetCell(COLUMN_REFERENCE, row);
    auto scale = std::make_shared<quillon::data::SkillScaleData>();
    scale->Value = categories.GetCellAsPercent(COLUMN_BASEVALUE, row);
    scale->ScaleValue = categories.GetCellAsPercent(COLUMN_VALUESCALE, row);
    scale->ScaleType = categories.GetCell(COLUMN_VALUESCALE_TYPE, row);
    // This field is a fixed zero for every category and is not read from the table.
    scale->LevelMaxValueBonus = 0.0F;
    if (!scaleDataByCategory.try_emplace(reference, std::move(scale)).second) {
      ThrowRepeat(categories, COLUMN_REFERENCE, reference, row);
    }
    // The list keeps the categories in row order next to the keyed lookup. It gets no duplicates,
    // because a repeated reference has thrown by now.
    combatCategories.push_back(reference);
  }

  // 3. Generic types and their subtypes.
  const auto packages = DisplayPackageReader::DisplayPackageByFirstColumn(pDataBag.GenericObtainableDisplayPackages());
  const CSVData& generic = pDataBag.GenericObtainables();
  for (int32_t row = 1; row < generic.height(); ++row) {
    if (generic.IsCellEmpty(COLUMN_TYPE, row)) continue;
    const std::string type = generic.GetCell(COLUMN_TYPE, row);
    const int32_t hash = CSVToJSONUtil::GetStringHash(type);
    // A generic type usually spans several rows, one per subtype; only the first finds the name
    // unknown and registers it. A name that is already a set type keeps its fixed id here.
    if (idByType.find(type) == idByType.end()) {
      // The name is new at this point, so an occupied hash belongs to another type, either a set
      // type or an earlier generic one. Registering it anyway would leave two names sharing one
      // id.
      if (typeById.find(hash) != typeById.end()) {
        throw TableError("Incredibly unlikely collision hash with a set ID. It's not ideal, but change the Generic type of: [" +
                         type + "] (" + generic.DisplayName() + ", line " + std::to_string(row + 1) + ")");
      }
      typeById.try_emplace(hash, type);
      idByType.try_emplace(type, hash);
    }
    const std::string subType = generic.GetCell(COLUMN_SUBTYPE, row);
    // The type was registered above, before this check, so a generic type keeps its id even if all
    // its subtypes are skipped.
    if (packages.find(subType) == packages.end()) {
      ImportLog::Warning("[" + subType + "] Generic Obtainable is missing a display package");
      continue;
    }
    // try_emplace returns the existing entry or a new one without a list; the list is then created
    // once, so later rows of the type append to it.
    auto& list = genericObtainableSubTypeByType.try_emplace(hash).first->second;
    if (!list) list.emplace();
    list->push_back(CSVToJSONUtil::GetStringHash(subType));
  }

  // 4. Type values.
  const CSVData& values = pDataBag.GlobalTypeValues();
  for (int32_t row = 1; row < values.height(); ++row) {
    const std::string type = values.GetCell(COLUMN_TYPE, row);
    // Only types registered by steps 1 and 3 are accepted, and the check runs before the reference
    // is resolved, so an unknown type gets this message with its file and line.
    auto typeId = idByType.find(type);
    if (typeId == idByType.end()) {
      throw TableError("GlobalTypeValues is referencing a bad type: [" + type + "] (" + values.DisplayName() +
                       ", line " + std::to_string(row + 1) + ")");
    }
    const int32_t subTypeId = GetIdFromReference(type, values.GetCell(COLUMN_REFERENCE, row), pDataBag);
    const int64_t key = values.GetCellAsLong(COLUMN_VALUEKEY, row);
    const int64_t value = values.GetCellAsLong(COLUMN_VALUE, row);
    // The lookup nests type id, subtype id and key, creating each level on first use. For one type
    // and reference, rows with key 1 value 10, key 2 value 30 and key 1 value 20 leave 1 -> 10 and
    // 2 -> 30.
    auto& bySubType = valueLookup.try_emplace(typeId->second).first->second;
    if (!bySubType) bySubType.emplace();
    auto& byKey = bySubType->try_emplace(subTypeId).first->second;
    if (!byKey) byKey.emplace();
    byKey->try_emplace(key, value);
  }

  // 5. Resource ids.
  const CSVData& resources = pDataBag.ResourceIDs();
  for (int32_t row = 1; row < resources.height(); ++row) {
    if (resources.IsCellEmpty(COLUMN_TYPE, row)) continue;
    const std::string type = resources.GetCell(COLUMN_TYPE, row);
    if (!resourceIdByType.try_emplace(type, resources.GetCellAsInt(COLUMN_ID, row)).second) {
      ThrowRepeat(resources, COLUMN_TYPE, type, row);
    }
  }

  // 6. Telemetry buttons: a later row with the same key replaces the earlier one.
  const CSVData& buttons = pDataBag.TelemetryButtons();
  for (int32_t row = 1; row < buttons.height(); ++row) {
    if (buttons.IsCellEmpty(COLUMN_TELEMETRYNAME, row)) continue;
    const std::string name = buttons.GetCell(COLUMN_TELEMETRYNAME, row);
    const std::string sceneObject = buttons.GetCell(COLUMN_SCENEOBJECTNAME, row);
    const std::string scriptingTag = buttons.GetCell(COLUMN_SCRIPTINGTAG, row);
    const std::string fullPath = buttons.GetCell(COLUMN_FULLPATH, row);
    // Each filled column adds its own way to the same telemetry name, so one row can make up to
    // three entries. Empty cells are skipped, otherwise unrelated buttons would overwrite each
    // other under an empty key.
    if (!sceneObject.empty()) telemetryButtonBySceneObjectName[sceneObject] = name;
    if (!scriptingTag.empty()) telemetryButtonByScriptingTag[scriptingTag] = name;
    if (!fullPath.empty()) telemetryButtonByFullPath[fullPath] = name;
  }

  // 7. Account-platform configurations (the secret key column is not read).
  const CSVData& tolv = pDataBag.TOLV();
  for (int32_t row = 1; row < tolv.height(); ++row) {
    if (tolv.IsCellEmpty(COLUMN_LANGUAGE, row)) continue;
    quillon::data::TOLVData data;
    data.Language = tolv.GetCell(COLUMN_LANGUAGE, row);
    data.Platform = tolv.GetCell(COLUMN_PLATFORM, row);
    data.GameID = tolv.GetCellAsInt(COLUMN_GAMEID, row);
    data.TermsOfServiceURL = tolv.GetCell(COLUMN_TERMS, row);
    data.PrivacyPolicyURL = tolv.GetCell(COLUMN_PRIVACYPOLICY, row);
    data.ForumURL = tolv.GetCell("ForumURL", row);
    data.LiveChatURL = tolv.GetCell("LiveChatURL", row);
    data.PaymentLiveChatURL = tolv.GetCell("PaymentLiveChatURL", row);
    data.ServiceURL = tolv.GetCell("ServiceURL", row);
    tolvData.push_back(std::move(data));
  }
}

std::string GlobalTypesJSONData::SerializeProtobuf() const {
  return codec::EncodeTable(GetProtobufSerializableObject());
}

std::string GlobalTypesJSONData::SerializeJson() const {
  return JsonView::Text(JsonView::Of(GetProtobufSerializableObject()));
}

// The lookup is done by the bag and uses nothing of this class's record, so it can be called
// without a populated instance.
int32_t GlobalTypesJSONData::GetIdFromReference(const std::string& pType, const std::string& pRef, CSVDataBag& pBag) {
  return pBag.GetIdFromReference(pType, pRef);
}

int32_t GlobalTypesJSONData::GetResourceTypeIDFromReference(const std::string& pRef, CSVDataBag& pBag) {
  return GetIdFromReference("Resource", pRef, pBag);
}

}  // namespace vyk::import

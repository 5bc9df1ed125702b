/*
 * Builds the gear data from several tables in dependency order: level progressions, display
 * packages and property combinations first, then the property sets that junk and gear rows refer
 * to. Sets and the gear and junk packages live in locals of Populate and reach the result through
 * the records made from them. Errors in the data are collected across all steps and thrown once at
 * the end, so one run can report problems from several tables.
 */
#include "tools/import/importers/GearJSONData.h"

#include "codec/tables/TableCodec.h"
#include "tools/import/importers/ConditionJSONData.h"
#include "tools/import/importers/ProbabilityTreeJSONData.h"
#include "tools/import/tables/CSVDataBag.h"
#include "tools/import/tables/CSVToJSONUtil.h"
#include "tools/import/tables/CollectedErrors.h"
#include "tools/import/tables/DisplayPackageReader.h"
#include "tools/import/tables/JsonView.h"

namespace vyk::import {

using namespace quillon::data;

// Reads the columns pBase1, pBase2 and so on, and returns the hashes of their texts in column
// order. It stops at the first number without a value, so with 1, 2 and 4 filled the fourth is not
// read; if the first is empty the list is empty.
std::vector<int32_t> GearJSONData::NumberedIds(const CSVData& pData, std::string_view pBase, int32_t pRow) {
  std::vector<int32_t> ids;
  for (int32_t n = 1;; ++n) {
    const std::string header = std::string(pBase) + std::to_string(n);
    if (!CSVToJSONUtil::HasValueUnderHeader(pData, header, pRow)) break;
    ids.push_back(CSVToJSONUtil::GetStringHash(pData.GetCell(header, pRow)));
  }
  return ids;
}

namespace {

// A key without a display package gives nullopt, not an error, so gear and junk may lack one.
std::optional<DisplayPackageData> PackageOf(const DisplayPackageReader::ByText& pPackages, const std::string& pKey) {
  const auto found = pPackages.find(pKey);
  if (found == pPackages.end()) return std::nullopt;
  return found->second;
}

}  // namespace

// Expects an object not yet filled: the lists are appended to, and on a second call the levels of
// the first would be reported as repeated.
void GearJSONData::Populate(CSVDataBag& pDataBag) {
  CollectedErrors errors;

  // 1. Level progressions.
  const CSVData& progression = pDataBag.GearProgression();
  for (int32_t row = 1; row < progression.height(); ++row) {
    const std::string reference = progression.GetCell(COLUMN_REFERENCE, row);
    // try_emplace returns the existing entry when the reference was seen before, so the rows of
    // one progression share one level map even if other progressions stand between them.
    auto& levels = levelDataByReference.try_emplace(CSVToJSONUtil::GetStringHash(reference)).first->second;
    if (!levels) levels.emplace();
    const std::string condition = progression.GetCell(COLUMN_CONDITION, row);
    // An empty condition is allowed. An unknown one is recorded, but the row goes on so that its
    // level is still checked and added; otherwise the next level would be reported as a gap as
    // well.
    if (!condition.empty() && !ConditionJSONData::Exists(pDataBag, condition)) {
      errors.Add("Gear [" + reference + "] Error. Invalid <b>Condition</b> data: [" + condition + "] does not exist",
                 progression, COLUMN_CONDITION, row, CellExpectation::ConditionReference);
    }
    const int32_t level = progression.GetCellAsInt(COLUMN_LEVEL, row);
    if (levels->contains(level)) {
      errors.Add("Gear progression [" + reference + "] has level " + std::to_string(level) + " twice", progression,
                 COLUMN_LEVEL, row, "each level once");
      continue;
    }
    // Levels must come in ascending order within a reference. For rows 1, 2, 4, 5 level 4 is
    // refused because 3 is absent, and 5 is then refused too because 4 was never added. Level 1
    // needs no predecessor.
    if (level > 1 && !levels->contains(level - 1)) {
      errors.Add("Gear progression [" + reference + "] has level " + std::to_string(level) + " without level " +
                     std::to_string(level - 1) + " before it",
                 progression, COLUMN_LEVEL, row, "the levels from 1 up, in order");
      continue;
    }
    GearLevelData data;
    data.expForNextLevel = progression.GetCellAsInt(COLUMN_EXPFORNEXTLEVEL, row);
    data.condition = condition;
    levels->try_emplace(level, std::move(data));
  }

  // 2. Display packages of properties and slots.
  propertyDisplayPackageById = DisplayPackageReader::DisplayPackageByFirstColumnAsId(pDataBag.GearPropertyDisplayPackage());
  slotDisplayPackageById = DisplayPackageReader::DisplayPackageByFirstColumnAsId(pDataBag.GearSlotDisplayPackage());

  // 3. and 4. Combinations and their bonuses.
  const CSVData& combos = pDataBag.GearPropertyCombos();
  // Combinations have no reference, so each row after the header becomes its own entry, in table
  // order, with no check for repeats.
  for (int32_t row = 1; row < combos.height(); ++row) {
    auto combo = std::make_shared<GearPropertyComboData>();
    combo->properties = NumberedIds(combos, COLUMN_PROPERTIES, row);
    combo->BonusPercentAdded = combos.GetCellAsInt(COLUMN_BONUS_PERCENT_ADD, row);
    propertyCombos.push_back(std::move(combo));
  }
  const CSVData& bonuses = pDataBag.GearPropertyComboBonuses();
  for (int32_t row = 1; row < bonuses.height(); ++row) {
    GearPropertyComboBonusData& bonus = propertyComboBonuses.emplace_back();
    bonus.BonusPercent = bonuses.GetCellAsInt(COLUMN_BONUS_PERCENT, row);
    bonus.Multiplier = bonuses.GetCellAsPercent(COLUMN_BONUS_MULTIPLIER, row);
  }

  // 5. Property sets (the first row of a reference wins).
  const CSVData& properties = pDataBag.GearProperties();
  // Maps a set's reference to the hashed ids of its properties. It must be complete before the
  // junk and gear steps, which look their sets up here.
  Map<std::string, std::vector<int32_t>> propertySets;
  for (int32_t row = 1; row < properties.height(); ++row) {
    const std::string reference = properties.GetCell(COLUMN_REFERENCE, row);
    if (propertySets.contains(reference)) continue;
    propertySets.try_emplace(reference, NumberedIds(properties, COLUMN_PROPERTY, row));
  }

  // 6. Display packages of gear and junk.
  const auto gearPackages = DisplayPackageReader::DisplayPackageByFirstColumn(pDataBag.GearDisplayPackage());
  const auto junkPackages = DisplayPackageReader::DisplayPackageByFirstColumn(pDataBag.GearJunkDisplayPackage());

  // 7. Junk.
  const CSVData& junkTable = pDataBag.GearJunk();
  for (int32_t row = 1; junkTable.height() >= 2 && row < junkTable.height(); ++row) {
    if (junkTable.IsCellEmpty(COLUMN_REFERENCE, row)) continue;
    const std::string reference = junkTable.GetCell(COLUMN_REFERENCE, row);
    const std::string propertyReference = junkTable.GetCell(COLUMN_PROPERTYREF, row);
    const auto set = propertySets.find(propertyReference);
    // Without a set there is nothing to build the junk from, so the row is dropped after the error
    // is recorded.
    if (set == propertySets.end()) {
      errors.Add("Junk [" + reference + "] has an unknown property set: [" + propertyReference + "]", junkTable,
                 COLUMN_PROPERTYREF, row, "the Reference of a gear property set");
      continue;
    }
    junk.push_back(std::make_shared<JunkData>(JunkData::FromFields(
        reference, junkTable.GetCellAsInt(COLUMN_RARITY, row), junkTable.GetCellAsLong(COLUMN_EXPERIENCE, row),
        set->second, PackageOf(junkPackages, reference))));
  }

  // 8. Gear.
  const CSVData& definitions = pDataBag.GearDefinitions();
  const CSVData& trees = pDataBag.ProbabilityBranches();
  for (int32_t row = 1; definitions.height() >= 2 && row < definitions.height(); ++row) {
    if (definitions.IsCellEmpty(COLUMN_REFERENCE, row)) continue;
    const std::string reference = definitions.GetCell(COLUMN_REFERENCE, row);
    const std::string propertyReference = definitions.GetCell(COLUMN_PROPERTYREF, row);
    const auto set = propertySets.find(propertyReference);
    if (set == propertySets.end()) {
      errors.Add("Gear [" + reference + "] has an unknown property set: [" + propertyReference + "]", definitions,
                 COLUMN_PROPERTYREF, row, "the Reference of a gear property set");
      continue;
    }
    std::vector<int32_t> skills = NumberedIds(definitions, COLUMN_SKILLS, row);
    const std::string tree = definitions.GetCell(COLUMN_BREAKDOWNTREE, row);
    // The breakdown tree is optional, so only a non-empty one is looked up. A bad one does not end
    // the row, and the cells below are still read.
    if (!tree.empty() && !trees.CellExistsUnderHeader(ProbabilityTreeJSONData::COLUMN_REFERENCE, tree, false)) {
      errors.Add("Gear[" + propertyReference + "] has an invalid Probability Tree: [" + tree + "]", definitions,
                 COLUMN_BREAKDOWNTREE, row, CellExpectation::TreeReference);
    }
    const std::string slot = definitions.GetCell(COLUMN_SLOT, row);
    const std::string progressionReference = definitions.GetCell(COLUMN_PROGRESSIONREF, row);
    const int32_t rarity = definitions.GetCellAsInt(COLUMN_RARITY, row);
    // Gear is kept as a list in table order. Rows may share a property set, since the lookup
    // leaves propertySets unchanged.
    gear.push_back(std::make_shared<GearData>(GearData::FromFields(reference, progressionReference, rarity, set->second,
                                                                   slot, PackageOf(gearPackages, reference),
                                                                   std::move(skills), tree)));
  }

  // By now the members are already filled, without the refused rows, so after a throw the object
  // holds partial data and must not be serialized.
  errors.ThrowIfAny("Gear and Junk Generation had Data Errors - Invalid JSON. Please see above errors and fix any found");
}

std::string GearJSONData::SerializeProtobuf() const { return codec::EncodeTable(GetProtobufSerializableObject()); }

std::string GearJSONData::SerializeJson() const { return JsonView::Text(JsonView::Of(GetProtobufSerializableObject())); }

}  // namespace vyk::import

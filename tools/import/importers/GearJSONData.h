#pragma once
// GearJSONData: the import of the gear table "Gear.bytes" (and its JSON view "Gear.json"): the
// pieces of gear, the junk items, the level progressions, the property combinations and their
// bonus multipliers, and the display packages of properties and slots.
//
// Tables:
//   Gear_Progression.tsv     one row per level of a progression ("Reference"): "Level" (once
//                            per progression; a level above 1 needs the level below it on an
//                            earlier row), "Condition" (empty or a set of Conditions.tsv),
//                            "ExpForNextLevel".
//   Gear_Properties.tsv      property sets: "Reference" (the first row wins), "Property"n.
//   Gear_PropertyCombos.tsv  "Property"n and "BonusPercentAdd".
//   Gear_PropertyBonus.tsv   "BonusPercent" and "Multiplier" (150% and 1.5 are one value).
//   Gear_Junk.tsv            "Reference", "PropertyReference" (a property set), "Rarity",
//                            "BaseExperienceValue".
//   Gear_Definitions.tsv     "Reference", "PropertyReference" (a property set),
//                            "SkillReference"n, "BreakdownTree" (empty or a tree of
//                            Probability_Trees.tsv), "GearSlot", "ProgressionReference",
//                            "Rarity".
//   Gear_DisplayPackage.tsv, Gear_JunkDisplayPackage.tsv (by reference),
//   Gear_PropertyDisplayPackage.tsv, Gear_SlotDisplayPackage.tsv (by the hash of the name).
// Numbered columns ("Property"n, "SkillReference"n) end at the first missing column or empty
// cell. Pieces and junk that name one property set share its id list.
//
// Failures: bad conditions, repeated or unreachable levels, unknown property sets and bad
// breakdown trees are each logged with their cell, then the import fails once; an empty
// reference that must be hashed, a repeated display package key, an unreadable cell and a
// missing header stop at once.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "records/GearGameDataStorage.h"
#include "tools/import/tables/GameDataProviders.h"

namespace vyk::import {

class CSVData;

class GearJSONData : public quillon::data::GearGameDataStorage,
                     public IProtobufGameDataProvider,
                     public IJSONDataProvider {
 public:
  static constexpr std::string_view GlobalName = "Gear";
  static constexpr std::string_view GlobalJunkName = "Junk";
  static constexpr std::string_view DEFINITION_SOURCE = "Gear_Definitions.tsv";
  static constexpr std::string_view DISPLAY_PACKAGE_SOURCE = "Gear_DisplayPackage.tsv";
  static constexpr std::string_view PROGRESSION_SOURCE = "Gear_Progression.tsv";
  static constexpr std::string_view PROPERTIES_SOURCE = "Gear_Properties.tsv";
  static constexpr std::string_view PROPERTY_COMBOS_SOURCE = "Gear_PropertyCombos.tsv";
  static constexpr std::string_view PROPERTY_BONUSES_SOURCE = "Gear_PropertyBonus.tsv";
  static constexpr std::string_view JUNK_SOURCE = "Gear_Junk.tsv";
  static constexpr std::string_view JUNK_DISPLAY_PACKAGE_SOURCE = "Gear_JunkDisplayPackage.tsv";
  static constexpr std::string_view PROPERTY_DISPLAY_PACKAGE_SOURCE = "Gear_PropertyDisplayPackage.tsv";
  static constexpr std::string_view SLOT_DISPLAY_PACKAGE_SOURCE = "Gear_SlotDisplayPackage.tsv";
  static constexpr std::string_view GEAR_OUTPUT = "Gear.json";
  static constexpr std::string_view GEAR_OUTPUT_PROTO = "Gear.bytes";
  static constexpr std::string_view COLUMN_REFERENCE = "Reference";
  static constexpr std::string_view COLUMN_RARITY = "Rarity";
  static constexpr std::string_view COLUMN_SLOT = "GearSlot";
  static constexpr std::string_view COLUMN_PROGRESSIONREF = "ProgressionReference";
  static constexpr std::string_view COLUMN_PROPERTYREF = "PropertyReference";
  static constexpr std::string_view COLUMN_SKILLS = "SkillReference";
  static constexpr std::string_view COLUMN_BASEEXPERIENCE = "BaseExperienceValue";
  static constexpr std::string_view COLUMN_EXPERIENCE = "BaseExperienceValue";
  static constexpr std::string_view COLUMN_LEVEL = "Level";
  static constexpr std::string_view COLUMN_EXPFORNEXTLEVEL = "ExpForNextLevel";
  static constexpr std::string_view COLUMN_PROPERTY = "Property";
  static constexpr std::string_view COLUMN_PROPERTIES = "Property";
  static constexpr std::string_view COLUMN_BONUS_PERCENT = "BonusPercent";
  static constexpr std::string_view COLUMN_BONUS_MULTIPLIER = "Multiplier";
  static constexpr std::string_view COLUMN_BONUS_PERCENT_ADD = "BonusPercentAdd";
  static constexpr std::string_view COLUMN_BREAKDOWNTREE = "BreakdownTree";
  static constexpr std::string_view COLUMN_CONDITION = "Condition";

  std::vector<std::string> RelevantImportedData() const override {
    return {std::string(DEFINITION_SOURCE),       std::string(DISPLAY_PACKAGE_SOURCE),
            std::string(PROGRESSION_SOURCE),      std::string(PROPERTIES_SOURCE),
            std::string(PROPERTY_COMBOS_SOURCE),  std::string(PROPERTY_BONUSES_SOURCE),
            std::string(JUNK_SOURCE),             std::string(JUNK_DISPLAY_PACKAGE_SOURCE),
            std::string(PROPERTY_DISPLAY_PACKAGE_SOURCE), std::string(SLOT_DISPLAY_PACKAGE_SOURCE)};
  }
  void Populate(CSVDataBag& pDataBag) override;

  std::string ProtobufFileName() const override { return std::string(GEAR_OUTPUT_PROTO); }
  const quillon::data::GearGameDataStorage& GetProtobufSerializableObject() const { return *this; }
  std::string SerializeProtobuf() const override;
  bool ShouldGenerateProtobuf() const override { return true; }
  std::string JsonFileName() const override { return std::string(GEAR_OUTPUT); }
  std::string SerializeJson() const override;
  bool ShouldGenerateJson() const override { return true; }

  // The ids of a row's numbered columns pBase1, pBase2, ... up to the first missing or empty one.
  static std::vector<int32_t> NumberedIds(const CSVData& pData, std::string_view pBase, int32_t pRow);
};

}  // namespace vyk::import

#pragma once
// MercenaryJSONData: the import of the mercenary table "Mercenaries.bytes" (and its JSON view
// "Mercenaries.json"): every hireable mercenary with its class, positions, rarity, level
// progression, gear slots, skills and their unlock costs, acquisition, loot and default gear
// trees, and the enemy parties missions build from mercenaries.
//
// Tables:
//   Mercenary_Definitions.tsv    one mercenary per row: "Reference", "ProgressionReference",
//                                "GearLoadoutReference", "AcquisitionReference", "LootTree",
//                                "Class" (UnitRole), "PreferredPosition", "TargetPosition"
//                                (HeroArmyPosition), "Rarity".
//   Mercenaries_Progression.tsv  levels by "Reference": "Level" (the first row of a level
//                                wins), "Condition", "ExpRequiredForNextLevel", "TroopLimit".
//   Mercenaries_GearLoadout.tsv  slots by "Reference": "Slot", "Condition", "LevelUnlocked".
//   Mercenaries_Acquisition.tsv  "Reference" (the first row wins), "RequiredIntel",
//                                "SuggestedSpawnDistance".
//   Mercenaries_Skills.tsv       skills by "MercenaryReference": "UnlockLevel",
//                                "SkillReference" (a skill of Skills.tsv), "UnlockCostReference",
//                                "NPCUnlockCondition".
//   Mercenaries_UnlockCost.tsv   cost lists by "Reference": "Type", "SubType" ("Relative" is the
//                                mercenary the skill belongs to), "Amount" (64-bit, kept exactly).
//   Mercenary_DefaultGear.tsv    "MercenaryReference" (once), "GearTree".
//   Mercenary_Parties.tsv        party members by "Reference": "Count", "MercenaryTree",
//                                "GearTree" (trees of Probability_Trees.tsv) and five integers.
//   Mercenaries_DisplayPackage.tsv  by mercenary reference; every mercenary needs one.
//
// Failures: a missing display package, progression, loadout, acquisition or loot tree, a party
// row with an unknown tree and an unknown skill are each logged with their cell, then the
// import fails once. A bad loadout or NPC unlock condition, an empty reference that is hashed,
// a repeated default gear row, a bad enumeration or number and a missing header stop at once.
// A bad progression condition is only logged.

#include <string>
#include <string_view>
#include <vector>

#include "records/MercenariesData.h"
#include "tools/import/tables/GameDataProviders.h"

namespace vyk::import {

class MercenaryJSONData : public quillon::data::MercenariesData,
                          public IProtobufGameDataProvider,
                          public IJSONDataProvider {
 public:
  static constexpr std::string_view GlobalName = "Mercenary";
  static constexpr std::string_view GlobalIntelName = "MercenaryIntel";
  static constexpr std::string_view DEFINITION_SOURCE = "Mercenary_Definitions.tsv";
  static constexpr std::string_view ACQUISITION_SOURCE = "Mercenaries_Acquisition.tsv";
  static constexpr std::string_view DISPLAY_PACKAGE_SOURCE = "Mercenaries_DisplayPackage.tsv";
  static constexpr std::string_view GEAR_LOADOUT_SOURCE = "Mercenaries_GearLoadout.tsv";
  static constexpr std::string_view PROGRESSION_SOURCE = "Mercenaries_Progression.tsv";
  static constexpr std::string_view SKILLS_SOURCE = "Mercenaries_Skills.tsv";
  static constexpr std::string_view UNLOCK_COST = "Mercenaries_UnlockCost.tsv";
  static constexpr std::string_view PARTIES_SOURCE = "Mercenary_Parties.tsv";
  static constexpr std::string_view DEFAULT_GEAR_SOURCE = "Mercenary_DefaultGear.tsv";
  static constexpr std::string_view MERC_OUTPUT = "Mercenaries.json";
  static constexpr std::string_view PROTOBUF_FILE = "Mercenaries.bytes";
  static constexpr std::string_view COLUMN_REFERENCE = "Reference";
  static constexpr std::string_view COLUMN_VEHICLEROLE = "Class";
  static constexpr std::string_view COLUMN_PREFFEREDPOSITION = "PreferredPosition";
  static constexpr std::string_view COLUMN_TARGETPOSITION = "TargetPosition";
  static constexpr std::string_view COLUMN_RARITY = "Rarity";
  static constexpr std::string_view COLUMN_MERCREF = "MercenaryReference";
  static constexpr std::string_view COLUMN_PROGRESSIONREF = "ProgressionReference";
  static constexpr std::string_view COLUMN_GEARLOADOUTREF = "GearLoadoutReference";
  static constexpr std::string_view COLUMN_ACQUISITIONREFERENCE = "AcquisitionReference";
  static constexpr std::string_view COLUMN_REQUIREDINTEL = "RequiredIntel";
  static constexpr std::string_view COLUMN_SUGGESTEDSPAWNDISTANCE = "SuggestedSpawnDistance";
  static constexpr std::string_view COLUMN_SLOT = "Slot";
  static constexpr std::string_view COLUMN_LEVELUNLOCKED = "LevelUnlocked";
  static constexpr std::string_view COLUMN_CONDITION = "Condition";
  static constexpr std::string_view COLUMN_LEVEL = "Level";
  static constexpr std::string_view COLUMN_UNLOCK_LEVEL = "UnlockLevel";
  static constexpr std::string_view COLUMN_UNLOCK_COST_REF = "UnlockCostReference";
  static constexpr std::string_view COLUMN_EXPFORNEXTLEVEL = "ExpRequiredForNextLevel";
  static constexpr std::string_view COLUMN_TROOPLIMIT = "TroopLimit";
  static constexpr std::string_view COLUMN_SKILLREF = "SkillReference";
  static constexpr std::string_view COLUMN_TYPE = "Type";
  static constexpr std::string_view COLUMN_SUBTYPE = "SubType";
  static constexpr std::string_view COLUMN_AMOUNT = "Amount";
  static constexpr std::string_view COLUMN_LOOTTREE = "LootTree";
  static constexpr std::string_view COLUMN_COUNT = "Count";
  static constexpr std::string_view COLUMN_MERCENARYTREE = "MercenaryTree";
  static constexpr std::string_view COLUMN_GEARTREE = "GearTree";
  static constexpr std::string_view COLUMN_MERCLEVELMOD = "MercenaryLevelModifier";
  static constexpr std::string_view COLUMN_SKILLLEVELMOD = "SkillLevelModifier";
  static constexpr std::string_view COLUMN_GEARLEVELMOD = "GearLevelModifier";
  static constexpr std::string_view COLUMN_TROOPTIER = "TroopTier";
  static constexpr std::string_view COLUMN_ARMYGROUP = "ArmyGroup";
  static constexpr std::string_view COLUMN_NPCUNLOCKCONDITION = "NPCUnlockCondition";
  // The subtype of an unlock cost that stands for the mercenary the skill belongs to.
  static constexpr std::string_view RELATIVE_SUBTYPE = "Relative";

  std::vector<std::string> RelevantImportedData() const override {
    return {std::string(DEFINITION_SOURCE),   std::string(ACQUISITION_SOURCE), std::string(DISPLAY_PACKAGE_SOURCE),
            std::string(GEAR_LOADOUT_SOURCE), std::string(PROGRESSION_SOURCE), std::string(SKILLS_SOURCE),
            std::string(UNLOCK_COST),         std::string(PARTIES_SOURCE),     std::string(DEFAULT_GEAR_SOURCE)};
  }
  void Populate(CSVDataBag& pDataBag) override;

  std::string ProtobufFileName() const override { return std::string(PROTOBUF_FILE); }
  const quillon::data::MercenariesData& GetProtobufSerializableObject() const { return *this; }
  std::string SerializeProtobuf() const override;
  bool ShouldGenerateProtobuf() const override { return true; }
  std::string JsonFileName() const override { return std::string(MERC_OUTPUT); }
  std::string SerializeJson() const override;
  bool ShouldGenerateJson() const override { return true; }
};

}  // namespace vyk::import

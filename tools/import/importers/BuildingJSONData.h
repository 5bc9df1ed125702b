#pragma once
// BuildingJSONData: the import of the base buildings "BaseBuildingData.bytes" (and its JSON view
// "BaseBuildingData.json", which also shows `codeRequired`, the condition types the building
// levels need).
//
//   BuildingInfo.tsv               one building per row with "buildings": "#" (Single: 1,
//                                  multiple: no limit), "moveable" (true/false), "slotType"
//   BuildingsUpgrading.tsv         one row per level ("buildingReference", "level", once per
//                                  pair): "condition" (optional, a set of Conditions.tsv),
//                                  "power", "time", "cost", "premiumCost", "destroyTime",
//                                  "destroyCost" (cost references of BuildingsCosts.tsv)
//   BuildingsCosts.tsv             named cost lists: "reference" and the numbered triples
//                                  "type<n>", "subType<n>", "amount<n>" (ending at the first
//                                  missing header or empty cell); rows of a reference append
//   BuildingsBoosts.tsv            per level: "boost", "additive", "percent"
//   BuildingsProduction.tsv        per level: "type", "subType", "generatedPerHour" (a number
//                                  or percentage, truncated toward zero), "generatedPerHourBoosts"
//   BuildingsManufacturing.tsv     per level (once): "shopReference" of Manufacturing.tsv
//   BuildingsGifts.tsv             per level and "probabilityTree" (once): "instantClaimCost"
//                                  (optional cost reference), "cooldownTime", "condition" (a set
//                                  of Conditions.tsv)
//   BuildingMenuButtons.tsv        "BuildingReference", "BuildingState", "ButtonReference<n>":
//                                  the buttons per state (a later row of a state replaces it)
//   BuildingDisplayPackage.tsv     the packages; the row "Default" serves buildings without one
//   PropsDisplayPackage.tsv        "Reference": the prop references
//
// A building without level rows gets the shared default table (level 1: free, instant, nothing
// produced) and a warning.
//
// Failures: bad condition and cost references of BuildingsUpgrading.tsv are logged with their
// cells, then the import fails once; every other fault stops at once, naming the file and line.

#include <string>
#include <string_view>
#include <vector>

#include "records/BuildingDataStorage.h"
#include "tools/import/importers/ConditionJSONData.h"
#include "tools/import/tables/GameDataProviders.h"

namespace vyk::import {

class BuildingJSONData : public IProtobufGameDataProvider, public IJSONDataProvider {
 public:
  static constexpr std::string_view BUILDING_INFO_SOURCE = "BuildingInfo.tsv";
  static constexpr std::string_view BUILDING_GIFTS = "BuildingsGifts.tsv";
  static constexpr std::string_view BUILDING_PRODUCTION = "BuildingsProduction.tsv";
  static constexpr std::string_view BUILDING_MANUFACTURING = "BuildingsManufacturing.tsv";
  static constexpr std::string_view BUILDING_UPGRADING = "BuildingsUpgrading.tsv";
  static constexpr std::string_view BUILDING_BOOSTS = "BuildingsBoosts.tsv";
  static constexpr std::string_view BUILDING_COSTS = "BuildingsCosts.tsv";
  static constexpr std::string_view BUILDING_DISPLAY_PACKAGE = "BuildingDisplayPackage.tsv";
  static constexpr std::string_view BUILDING_MENU_BUTTONS = "BuildingMenuButtons.tsv";
  static constexpr std::string_view BUILDING_MENU_BUTTONS_DISPLAY_PACKAGE = "BuildingMenuButtonsDisplayPackage.tsv";
  static constexpr std::string_view PROPS_DISPLAY_PACKAGE = "PropsDisplayPackage.tsv";
  static constexpr std::string_view BUILDING_OUTPUT = "BaseBuildingData.json";
  static constexpr std::string_view PROTOBUF_OUTPUT = "BaseBuildingData.bytes";
  static constexpr std::string_view COLUMN_BUILDING_REFERENCE = "buildingReference";
  static constexpr std::string_view COLUMN_BUILDING_INFO_REF = "buildings";
  static constexpr std::string_view COLUMN_REFERENCE = "reference";
  static constexpr std::string_view COLUMN_REFERENCE_PROP = "Reference";
  static constexpr std::string_view COLUMN_BUILDING_LEVEL = "level";
  static constexpr std::string_view COLUMN_BUILDING_SLOT_TYPE = "slotType";
  static constexpr std::string_view COLUMN_SHOP_REF = "shopReference";
  static constexpr std::string_view COLUMN_TYPE = "type";
  static constexpr std::string_view COLUMN_SUBTYPE = "subType";
  static constexpr std::string_view COLUMN_AMOUNT = "amount";
  static constexpr std::string_view COLUMN_GENERATED = "generatedPerHour";
  static constexpr std::string_view BOOSTS_GENERATED = "generatedPerHourBoosts";
  static constexpr std::string_view COLUMN_GIFTTREE = "probabilityTree";
  static constexpr std::string_view COLUMN_COOLDOWN = "cooldownTime";
  static constexpr std::string_view COLUMN_BOOST = "boost";
  static constexpr std::string_view COLUMN_ADDITIVE = "additive";
  static constexpr std::string_view COLUMN_PERCENT = "percent";
  static constexpr std::string_view COLUMN_COST = "cost";
  static constexpr std::string_view COLUMN_PREMIUMCOST = "premiumCost";
  static constexpr std::string_view COLUMN_DESTROYTIME = "destroyTime";
  static constexpr std::string_view COLUMN_DESTROYCOST = "destroyCost";
  static constexpr std::string_view COLUMN_CONDITION = "condition";
  static constexpr std::string_view COLUMN_POWER = "power";
  static constexpr std::string_view COLUMN_TIME = "time";
  static constexpr std::string_view COLUMN_INSTANT_CLAIM_COST = "instantClaimCost";
  static constexpr int32_t UNLIMITED_QUANTITY = 2147483647;

  std::vector<std::string> RelevantImportedData() const override;
  void Populate(CSVDataBag& pDataBag) override;

  std::string ProtobufFileName() const override { return std::string(PROTOBUF_OUTPUT); }
  quillon::data::BuildingDataStorage GetProtobufSerializableObject() const;
  std::string SerializeProtobuf() const override;
  bool ShouldGenerateProtobuf() const override { return true; }
  std::string JsonFileName() const override { return std::string(BUILDING_OUTPUT); }
  std::string SerializeJson() const override;
  bool ShouldGenerateJson() const override { return true; }

  std::vector<quillon::data::BuildingData> buildings;
  std::vector<std::string> props;
  CodeRequired codeRequired;
};

}  // namespace vyk::import

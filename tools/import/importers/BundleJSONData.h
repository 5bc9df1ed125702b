#pragma once
// BundleJSONData: the import of the real-money bundles "BundleData.bytes" (and its JSON view
// "BundleData.json"): the bundles with their platform product ids, contents, price tiers,
// calendars and conditions; the items of each bundle; the rules and display conditions that
// decide when a bundle is offered; the gold streak levels; and the price of each price tier.
//
//   Bundle_Obtainables.tsv          bundleReference, type, subType, amount, premium (true/false)
//   Bundle_Definition.tsv           Reference, TOLVID, SaleTOLVID, Condition, Calendar,
//                                   RegularPriceTier, SalePriceTier, SaleCalendar, SaleCondition
//   Bundle_Items.tsv                Reference, ItemReference (Items.tsv), Quantity
//   Bundle_Rules.tsv                RuleReference, ConditionReference (a rule word), ConditionValue
//   Bundle_GoldStreakData.tsv       GoldStreakLevel, GoldStreakPointsRequired, GoldStreakGift
//   Bundle_Tier_Prices.tsv          TierReference, BundlePriceValueUSD
//   Bundle_Display_Conditions.tsv   Reference, ServerCondition, IsEnabled (1/0), Frequency,
//                                   StartDate, EndDate (kept as written), OffPeriod, OnPeriod,
//                                   ExternalCooldown (whole hours, "12hrs"), PurchaseLimit,
//                                   PromotionalPriceTier, RegularPrice, Priority
//
// Design words compare exactly. Every bundle's Gold and every tier's gold streak point is 999.
// A rule of an unknown word, or whose value is no integer or -1, is left out with a warning.
//
// Failures stop at once: the first bundle whose calendar, sale calendar, condition or sale
// condition is unknown; a bundle item that Items.tsv lacks; a "Building_ID" value without "_";
// a period that is not whole hours; an unreadable cell, a bad obtainable, a missing header.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "records/BundleGameDataStorage.h"
#include "tools/import/tables/GameDataProviders.h"

namespace vyk::import {

class CSVData;

class BundleJSONData : public quillon::data::BundleGameDataStorage,
                       public IProtobufGameDataProvider,
                       public IJSONDataProvider {
 public:
  static constexpr std::string_view BUNDLE_DEFINITION_SOURCE = "Bundle_Definition.tsv";
  static constexpr std::string_view BUNDLE_DISPLAY_PACKAGE = "Bundle_DisplayPackage.tsv";
  static constexpr std::string_view BUNDLE_ITEMS_SOURCE = "Bundle_Items.tsv";
  static constexpr std::string_view BUNDLE_DISPLAY_CONDITIONS_SOURCE = "Bundle_Display_Conditions.tsv";
  static constexpr std::string_view BUNDLE_RULES_SOURCE = "Bundle_Rules.tsv";
  static constexpr std::string_view BUNDLE_GOLDSTREAKDATA_SOURCE = "Bundle_GoldStreakData.tsv";
  static constexpr std::string_view BUNDLE_TIER_PRICES_SOURCE = "Bundle_Tier_Prices.tsv";
  static constexpr std::string_view BUNDLE_OBTAINABLES = "Bundle_Obtainables.tsv";
  static constexpr std::string_view JSON_FILE = "BundleData.json";
  static constexpr std::string_view PROTO_FILE = "BundleData.bytes";
  static constexpr int32_t BUNDLE_GOLD = 999;
  static constexpr int32_t TIER_GOLD_STREAK_POINT = 999;

  BundleJSONData() = default;
  explicit BundleJSONData(CSVDataBag& pCsvDataBag) { Populate(pCsvDataBag); }

  std::vector<std::string> RelevantImportedData() const override {
    return {std::string(BUNDLE_DEFINITION_SOURCE),     std::string(BUNDLE_ITEMS_SOURCE),
            std::string(BUNDLE_RULES_SOURCE),          std::string(BUNDLE_GOLDSTREAKDATA_SOURCE),
            std::string(BUNDLE_TIER_PRICES_SOURCE),    std::string(BUNDLE_DISPLAY_CONDITIONS_SOURCE)};
  }
  void Populate(CSVDataBag& pCsvDataBag) override;

  std::string ProtobufFileName() const override { return std::string(PROTO_FILE); }
  const quillon::data::BundleGameDataStorage& GetProtobufSerializableObject() const { return *this; }
  std::string SerializeProtobuf() const override;
  bool ShouldGenerateProtobuf() const override { return true; }
  std::string JsonFileName() const override { return std::string(JSON_FILE); }
  std::string SerializeJson() const override;
  bool ShouldGenerateJson() const override { return true; }

  // The rule type of a design word; None for any other word.
  static quillon::data::RuleConditionType GetConditionType(std::string_view pName);
  // The display type of a design word; Permanent for any other word.
  static quillon::data::FrequencyType getFrequencyType(std::string_view pType);
  // The rule of a type word and a value, or none (an unknown word, a value that is no integer
  // or is -1). A "Building_ID" value is the number after its first "_"; without one it stops.
  static std::optional<quillon::data::RuleConditionData> getBundleRuleData(std::string_view pConditionId,
                                                                           std::string_view pValue);
  // The id of the first item of Items.tsv with that reference, or none.
  static std::optional<int32_t> getItemIdByName(const std::string& pName, const CSVData& pStoreData);

 private:
  void handleBundleDisplayConditionData(const CSVData& pData);
  void handleBundleRuleData(const CSVData& pData);
  void handleBundleDefinitionData(CSVDataBag& pDataBag);
  void handleBundleItemsData(const CSVData& pData, const CSVData& pStoreData);
  void handleBundleGoldStreakData(const CSVData& pData);
  void handleBundleTierPriceData(const CSVData& pData);
};

}  // namespace vyk::import

#pragma once
// The bundle table ("BundleData.bytes"): the real-money bundles of the store
// with their items, display conditions, display rules, gold streak levels and
// the USD price of each price tier; and `RuleConditionData`, a rule condition
// that no table row holds (it travels only as a message of its own).
//
// Fresh state: the storage holds three empty lists (`bundleDefinition`,
// `bundleItems`, `bundleTierPrice`) and three absent arrays; a definition
// holds two empty obtainable lists; every other member is 0, false or absent
// (enumerations at `Permanent` and `None`). A decoded file therefore never
// yields an absent list, while an array whose field never came stays absent.

#include <cstdint>
#include <optional>
#include <vector>

#include "records/Enumerations.h"
#include "records/Obtainable.h"
#include "records/RecordTypes.h"

namespace vyk::quillon::data {

struct BundleDefinitionData {
  Text BundleId;
  Text BundleName;
  int32_t Gold = 0;
  Text TolvId;  // the account platform's product id of the regular offer
  std::vector<Obtainable> obtainables;
  std::vector<Obtainable> premiumObtainables;
  Text Condition;
  Text Calendar;
  Text RegularPriceTier;
  Text SalePriceTier;
  Text SaleCalendar;
  Text SaleCondition;
  Text SaleTolvId;  // the account platform's product id of the sale offer
};

struct BundleItemData {
  Text BundleId;
  int32_t ItemId = 0;
  int32_t ItemQuantity = 0;
};

struct BundleDisplayConditionData {
  Text BundleId;
  Text RuleId;
  bool IsEnable = false;
  FrequencyType DisplayType = FrequencyType::Permanent;
  Text StartDate;
  Text EndDate;
  int32_t OffPeriod = 0;
  int32_t OnPeriod = 0;
  int32_t ExternalCoolDown = 0;
  int32_t PurchaseLimit = 0;
  Text InternalTier;
  Text ExternalTier;
  int32_t Priority = 0;
};

struct BundleRuleData {
  Text RuleId;
  RuleConditionType RuleType = RuleConditionType::None;
  int32_t Value = 0;
};

struct BundleGoldStreakData {
  int32_t Level = 0;
  int32_t Point = 0;
  Text Gift;
};

struct BundleTierPriceData {
  Text TierId;
  float PriceUsd = 0.0F;
  int32_t GoldStreakPoint = 0;
};

struct RuleConditionData {
  RuleConditionType RuleType = RuleConditionType::None;
  int32_t Value = 0;
};

struct BundleGameDataStorage {
  std::vector<BundleDefinitionData> bundleDefinition;
  std::vector<BundleItemData> bundleItems;
  std::optional<std::vector<BundleDisplayConditionData>> bundleDisplayCondition;
  std::optional<std::vector<BundleRuleData>> bundleRule;
  std::optional<std::vector<BundleGoldStreakData>> bundleGoldStreak;
  std::vector<BundleTierPriceData> bundleTierPrice;
};

}  // namespace vyk::quillon::data

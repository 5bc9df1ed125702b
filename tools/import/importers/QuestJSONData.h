#pragma once
// QuestJSONData: the quest book "QuestsData.json".
//
//   Building_, Training_, Misc_, March_, Research_, Production_Quests_Data.tsv
//       the empire quests, in this table order, one per row with an "id": "priority", the text
//       ids, "uiGroup" (its "sortOrder" in Quests_Group_Sort_Order.tsv, first row), the item
//       expression "items", "requiredType", "requiredNumber", "requiredReference" and the
//       reward pairs "rewardResourceType"n / "rewardResourceValue"n while both are filled (a
//       resource at most once). Rows whose requiredType is "Build" or "Train" are read and
//       checked, then left out.
//   Timed_Quests_Data.tsv   the timed quests: "nameTextReference" is one of the six rarity title
//       ids (checked on every row), "questType" Daily, Alliance or VIP picks the list (any other
//       word leaves the row out), "time", "weighting"
//   Rarity_Quests_Data.tsv  "questWeighting" of every row with a "rarity"
//
// Item expressions are lottery formulas of item references joined by "and" and repeated by
// "mul" with a whole number: "A and B mul 2" gives A, B, B. Every other form ("or", "xmul", a
// chance, a bare number, a multiplier that is no whole number), an unknown item and a list of
// more than MAX_ITEM_IDS ids stop the import naming the cell. Every failure stops at once.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "records/QuestData.h"
#include "records/RecordTypes.h"
#include "core/lottery/Expression.h"

namespace vyk::import {

class CSVData;
class CSVDataBag;

class ConstantExpressionEvaluator {
 public:
  // The most ids one expression may give (a guard against "A mul 2000000000").
  static constexpr size_t MAX_ITEM_IDS = 10000;

  template <class T>
  static std::vector<T> Evaluate(std::string_view pExpr, const std::function<T(const std::string&)>& pTokenMapper) {
    std::vector<T> mapped;
    for (const std::string& identifier : Identifiers(pExpr)) mapped.push_back(pTokenMapper(identifier));
    return mapped;
  }
  // The identifiers the expression text stands for, in order (none for a text without tokens).
  static std::vector<std::string> Identifiers(std::string_view pExpr);
  static std::vector<std::string> Evaluate(const quillon::lottery::ExpressionPtr& pExpr);
  static int32_t EvaluateInt(const quillon::lottery::ExpressionPtr& pExpr);
  static quillon::lottery::ExpressionPtr SkipParens(quillon::lottery::ExpressionPtr pSource);

 private:
  // Adds the ids of pExpr to pIds, refusing the expression once pIds would pass MAX_ITEM_IDS.
  static void Append(const quillon::lottery::ExpressionPtr& pExpr, std::vector<std::string>& pIds);
};

class QuestJSONData {
 public:
  static constexpr std::string_view BUILDING_QUEST_SOURCE = "Building_Quests_Data.tsv";
  static constexpr std::string_view TRAINING_QUEST_SOURCE = "Training_Quests_Data.tsv";
  static constexpr std::string_view MISC_QUEST_SOURCE = "Misc_Quests_Data.tsv";
  static constexpr std::string_view MARCH_QUEST_SOURCE = "March_Quests_Data.tsv";
  static constexpr std::string_view RESEARCH_QUEST_SOURCE = "Research_Quests_Data.tsv";
  static constexpr std::string_view PRODUCTION_QUEST_SOURCE = "Production_Quests_Data.tsv";
  static constexpr std::string_view TIMED_QUEST_SOURCE = "Timed_Quests_Data.tsv";
  static constexpr std::string_view RARITY_QUEST_SOURCE = "Rarity_Quests_Data.tsv";
  static constexpr std::string_view GROUP_SORT_ORDER_SOURCE = "Quests_Group_Sort_Order.tsv";
  static constexpr std::string_view QUESTS_OUTPUT = "QuestsData.json";
  static constexpr std::string_view COLUMN_ID = "id";
  static constexpr std::string_view COLUMN_PRIORTY = "priority";
  static constexpr std::string_view COLUMN_UIGROUP = "uiGroup";
  static constexpr std::string_view COLUMN_INTERNAL_ORDER = "internalOrder";
  static constexpr std::string_view COLUMN_QUEST_TYPE = "questType";
  static constexpr std::string_view COLUMN_REQUIRED_TYPE = "requiredType";
  static constexpr std::string_view COLUMN_REQUIRED_NUMBER = "requiredNumber";
  static constexpr std::string_view COLUMN_REQUIRED_REFERENCE = "requiredReference";
  static constexpr std::string_view COLUMN_REWARD_RESOURCE_TYPE = "rewardResourceType";
  static constexpr std::string_view COLUMN_REWARD_RESOURCE_VALUE = "rewardResourceValue";
  static constexpr std::string_view COLUMN_REWARD_ITEMS = "items";
  static constexpr std::string_view COLUMN_LOC_NAME_REFERENCE = "nameTextReference";
  static constexpr std::string_view COLUMN_LOC_DESCRIPTION_REFERENCE = "descriptionTextReference";
  static constexpr std::string_view COLUMN_TIME = "time";
  static constexpr std::string_view COLUMN_WEIGHTING = "weighting";
  static constexpr std::string_view COLUMN_ICON = "questIcon";
  static constexpr std::string_view COLUMN_SORT_ORDER = "sortOrder";
  static constexpr std::string_view COLUMN_RARITY = "rarity";
  static constexpr std::string_view COLUMN_RARITY_WEIGHTING = "questWeighting";

  explicit QuestJSONData(CSVDataBag& pCsvBag);
  // {"empireQuests": [..], "allianceQuests": [..], "vipQuests": [..], "dailyQuests": [..],
  //  "rarityWeights": [..]}
  std::string SerializeJson() const;

  // Every non-empty "Reference" of Items.tsv -> its id (a repeated reference throws).
  static quillon::data::Map<std::string, int32_t> GetAllItemsNameId(CSVDataBag& pCsvBag);
  static void CreateEmpireQuestData(const CSVData& data, std::vector<quillon::data::EmpireQuestData>& questList,
                                    const CSVData& pUIGroupData,
                                    const quillon::data::Map<std::string, int32_t>& pItemNamesToIds,
                                    CSVDataBag& pCsvDataBag);
  static void CreateTimedQuestData(const CSVData& data, std::vector<quillon::data::TimerQuestData>& pDailyQuests,
                                   std::vector<quillon::data::TimerQuestData>& pAllianceQuests,
                                   std::vector<quillon::data::TimerQuestData>& pVIPQuests);
  static void CreateRarityWeightData(const CSVData& data, std::vector<int32_t>& rarityList);
  static int32_t GetSortOrderOfUIGroup(const std::string& pGroup, const CSVData& pUIGroupData);
  static quillon::data::QuestRarityType GetRarityFromNameID(const std::string& pNameID);

  std::vector<quillon::data::EmpireQuestData> empireQuests;
  std::vector<quillon::data::TimerQuestData> allianceQuests;
  std::vector<quillon::data::TimerQuestData> vipQuests;
  std::vector<quillon::data::TimerQuestData> dailyQuests;
  std::vector<int32_t> rarityWeights;
};

}  // namespace vyk::import

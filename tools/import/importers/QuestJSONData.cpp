/*
 * Fills the quest lists while the object is constructed and prints them as one JSON object on
 * request. The constructor maps item references to ids once, then hands each table to a static
 * reader that appends to a member list, so call order and row order decide the output order. Item
 * reward cells go through ConstantExpressionEvaluator, which parses the text into a tree, flattens
 * the tree to identifiers and lets a mapper turn each identifier into an id. Errors travel as
 * exceptions out of the constructor, so a caller never holds a partly filled object.
 */
#include "tools/import/importers/QuestJSONData.h"

#include <array>
#include <utility>

#include "data/core/DictionaryExtensions.h"
#include "core/lottery/LotteryParser.h"
#include "tools/import/importers/GlobalTypesJSONData.h"
#include "tools/import/importers/StoreJSONData.h"
#include "tools/import/tables/CSVDataBag.h"
#include "tools/import/tables/CSVToJSONUtil.h"
#include "tools/import/tables/JsonView.h"

namespace vyk::import {

namespace lottery = quillon::lottery;
using quillon::data::EmpireQuestData;
using quillon::data::QuestData;
using quillon::data::QuestRarityType;
using quillon::data::QuestType;
using quillon::data::TimerQuestData;

namespace {

// The form named by its node alone: printing the whole subtree of a long list would cost more
// than the list itself.
std::string FormName(const lottery::Expression& pExpr) {
  // Multiplying nodes differ only in their operator token, so the token name is what tells the
  // user which operator was refused.
  if (const auto* times = dynamic_cast<const lottery::MulOpExpression*>(&pExpr)) {
    return std::string(lottery::TokenTypeName(times->Type));
  }
  if (dynamic_cast<const lottery::BoolOpExpression*>(&pExpr) != nullptr) return "boolean";
  if (dynamic_cast<const lottery::ChanceExpression*>(&pExpr) != nullptr) return "chance";
  if (dynamic_cast<const lottery::RangeExpression*>(&pExpr) != nullptr) return "range";
  if (const auto* number = dynamic_cast<const lottery::Integer*>(&pExpr)) return std::to_string(number->Value);
  if (const auto* item = dynamic_cast<const lottery::Factor*>(&pExpr)) return item->Identifier;
  return "parentheses";
}

// Callers depend on this not returning: EvaluateInt reads its number right after the null check
// that leads here.
[[noreturn]] void Unsupported(const lottery::Expression& pExpr) {
  throw FormatError("The item expression form [" + FormName(pExpr) +
                    "] is not supported: only item references, \"and\", parentheses and \"mul\" with a whole number");
}

[[noreturn]] void TooMany() {
  throw FormatError("The item expression gives more than " +
                    std::to_string(ConstantExpressionEvaluator::MAX_ITEM_IDS) + " items");
}

}  // namespace

// Peels nested parentheses in a loop, so ((A)) takes two turns and gives A. An expression without
// parentheses comes back as it is.
lottery::ExpressionPtr ConstantExpressionEvaluator::SkipParens(lottery::ExpressionPtr pSource) {
  while (const auto* parens = dynamic_cast<const lottery::ParentesisExpression*>(pSource.get())) {
    pSource = parens->Expression;
  }
  return pSource;
}

// Accepts a literal number only, bare or in parentheses: 3 and (3) both give 3, while (2 mul 3) is
// refused because nothing is calculated here. The sign is not checked; Append deals with counts of
// zero or less.
int32_t ConstantExpressionEvaluator::EvaluateInt(const lottery::ExpressionPtr& pExpr) {
  const auto inner = SkipParens(pExpr);
  const auto* number = dynamic_cast<const lottery::Integer*>(inner.get());
  if (number == nullptr) Unsupported(*inner);
  return number->Value;
}

// Starts from an empty list, so the cap applies to one expression and not to a whole table.
std::vector<std::string> ConstantExpressionEvaluator::Evaluate(const lottery::ExpressionPtr& pExpr) {
  std::vector<std::string> ids;
  Append(pExpr, ids);
  return ids;
}

// An "and" chain is walked link by link: only a link's left side (one term) and a parenthesised
// list take a nested call, and those nest no deeper than the parser allows. Every id is counted
// against the cap before it is added.
void ConstantExpressionEvaluator::Append(const lottery::ExpressionPtr& pExpr, std::vector<std::string>& pIds) {
  lottery::ExpressionPtr at = SkipParens(pExpr);
  while (const auto* both = dynamic_cast<const lottery::BoolOpExpression*>(at.get())) {
    // The same node class carries the other boolean operators too, and those have no single fixed
    // list of items as their result.
    if (both->Type != lottery::TokenType::OperatorAnd) {
      throw FormatError("Only the AND boolean operator is supported");
    }
    // The left side is added before moving on to the right, which keeps the written order: "A and
    // (B and C)" gives A, B, C.
    Append(both->Left, pIds);
    at = SkipParens(both->Right);
  }
  if (const auto* times = dynamic_cast<const lottery::MulOpExpression*>(at.get())) {
    if (times->Type != lottery::TokenType::OperatorMul) Unsupported(*at);
    const int32_t count = EvaluateInt(times->MuliplierExpression);
    // The operand is flattened into its own list first, because the whole group is repeated: "(A
    // and B) mul 2" gives A, B, A, B.
    std::vector<std::string> once;
    Append(times->Left, once);
    // A count of zero or less adds nothing, but the operand has already been walked, so an
    // unsupported form inside it still throws. The empty test also protects the division below,
    // for instance in "(A mul 0) mul 5".
    if (count <= 0 || once.empty()) return;
    // Dividing the room left avoids a product that could overflow. With 4 ids present and a group
    // of 3, (10000 - 4) / 3 is 3332: that count fills the list to exactly 10000, and 3333 is
    // refused. The subtraction cannot wrap, since no path lets pIds grow past the cap.
    if (static_cast<size_t>(count) > (MAX_ITEM_IDS - pIds.size()) / once.size()) TooMany();
    for (int32_t n = 0; n < count; ++n) pIds.insert(pIds.end(), once.begin(), once.end());
    return;
  }
  if (const auto* item = dynamic_cast<const lottery::Factor*>(at.get())) {
    if (pIds.size() >= MAX_ITEM_IDS) TooMany();
    pIds.push_back(item->Identifier);
    return;
  }
  Unsupported(*at);
}

std::vector<std::string> ConstantExpressionEvaluator::Identifiers(std::string_view pExpr) {
  const lottery::ExpressionPtr tree = lottery::LotteryParser::ParseString(pExpr, false);
  // A null tree has to stop here, as Append dereferences the node when no supported form matches.
  if (!tree) return {};
  return Evaluate(tree);
}

quillon::data::Map<std::string, int32_t> QuestJSONData::GetAllItemsNameId(CSVDataBag& pCsvBag) {
  // The item store's map: one rule for the ids of Items.tsv.
  return StoreJSONData::GetAllItemsNameId(pCsvBag);
}

// The group name serves only as a lookup key. The quest keeps the number, so groups that share a
// sortOrder look the same in the output.
int32_t QuestJSONData::GetSortOrderOfUIGroup(const std::string& pGroup, const CSVData& pUIGroupData) {
  return pUIGroupData.GetCellAsInt(COLUMN_SORT_ORDER, pUIGroupData.GetFirstRowOf(COLUMN_UIGROUP, pGroup));
}

// The match is exact and case-sensitive. A new rarity title needs an entry in this table, and the
// array size raised with it, before any timed quest can use it.
QuestRarityType QuestJSONData::GetRarityFromNameID(const std::string& pNameID) {
  static constexpr std::array<std::pair<std::string_view, QuestRarityType>, 6> kTitles{{
      {"BASIC_QUEST_TITLE", QuestRarityType::Basic},
      {"COMMON_QUEST_TITLE", QuestRarityType::Common},
      {"UNCOMMON_QUEST_TITLE", QuestRarityType::Uncommon},
      {"RARE_QUEST_TITLE", QuestRarityType::Rare},
      {"EPIC_QUEST_TITLE", QuestRarityType::Epic},
      {"LEGENDARY_QUEST_TITLE", QuestRarityType::Legendary},
  }};
  for (const auto& [title, rarity] : kTitles) {
    if (title == pNameID) return rarity;
  }
  throw FormatError("could not get Quest Rarity from name id [" + pNameID + "]");
}

// Appends to questList without clearing it, which is how the constructor gathers several tables
// into one list.
void QuestJSONData::CreateEmpireQuestData(const CSVData& data, std::vector<EmpireQuestData>& questList,
                                          const CSVData& pUIGroupData,
                                          const quillon::data::Map<std::string, int32_t>& pItemNamesToIds,
                                          CSVDataBag& pCsvDataBag) {
  for (int32_t row = 1; row < data.height(); ++row) {
    if (data.IsCellEmpty(COLUMN_ID, row)) continue;
    EmpireQuestData quest;
    quest.ID = data.GetCellAsInt(COLUMN_ID, row);
    quest.Priority = data.GetCellAsInt(COLUMN_PRIORTY, row);
    quest.LocalizedName = data.GetCell(COLUMN_LOC_NAME_REFERENCE, row);
    quest.LocalizedDesc = data.GetCell(COLUMN_LOC_DESCRIPTION_REFERENCE, row);
    quest.UiGroup = GetSortOrderOfUIGroup(data.GetCell(COLUMN_UIGROUP, row), pUIGroupData);
    quest.UiGroupInternalOrder = data.GetCellAsInt(COLUMN_INTERNAL_ORDER, row);
    try {
      // Naming int32_t selects the template overload with the mapper and lets the lambda convert
      // to std::function. Parser errors, refused forms and failed lookups all surface inside this
      // try, where the row and column are known and can be added to the message.
      quest.ItemRewards = ConstantExpressionEvaluator::Evaluate<int32_t>(
          data.GetCell(COLUMN_REWARD_ITEMS, row),
          [&pItemNamesToIds](const std::string& pItem) { return quillon::DictionaryExtensions::Lookup(pItemNamesToIds, pItem); });
    } catch (const std::exception& failure) {
      throw data.Fault(COLUMN_REWARD_ITEMS, row, std::string(failure.what()),
                       "a formula of item References and whole numbers");
    }
    quest.RequirementType = data.GetCell(COLUMN_REQUIRED_TYPE, row);
    quest.RequirementCount = data.GetCellAsInt(COLUMN_REQUIRED_NUMBER, row);
    const std::string required = data.GetCell(COLUMN_REQUIRED_REFERENCE, row);
    // Left unset for a blank cell, so that BaseJson omits the key instead of writing an empty
    // text.
    if (!required.empty()) quest.RequiredReference = required;
    // Pairs are numbered from 1 and the first gap ends the search: with pairs 1 and 3 filled and 2
    // blank, only pair 1 is read. The header tests come first because they also end the loop after
    // the table's last pair.
    for (int32_t n = 1;; ++n) {
      const std::string type = std::string(COLUMN_REWARD_RESOURCE_TYPE) + std::to_string(n);
      const std::string value = std::string(COLUMN_REWARD_RESOURCE_VALUE) + std::to_string(n);
      if (!data.HasHeader(type) || !data.HasHeader(value) || data.IsCellEmpty(type, row) || data.IsCellEmpty(value, row)) {
        break;
      }
      const int32_t resource = GlobalTypesJSONData::GetResourceTypeIDFromReference(data.GetCell(type, row), pCsvDataBag);
      // Rewards are keyed by resource id, so a second pair for the same resource would otherwise
      // lose its amount silently.
      if (!quest.ResourceRewards.try_emplace(resource, data.GetCellAsInt(value, row)).second) {
        throw data.Fault(type, row,
                         "An item with the same key has already been added. Key: " + std::to_string(resource),
                         "a resource no other reward column of the row names");
      }
    }
    // This test stands after all the reads on purpose of checking: moved to the top, it would let
    // bad cells in these rows pass unnoticed.
    if (quest.RequirementType == "Build" || quest.RequirementType == "Train") continue;
    quest.Type = QuestType::Empire;
    questList.push_back(std::move(quest));
  }
}

// The three lists share one type and come in the order daily, alliance, VIP, so swapped arguments
// would still compile and file quests under the wrong heading.
void QuestJSONData::CreateTimedQuestData(const CSVData& data, std::vector<TimerQuestData>& pDailyQuests,
                                         std::vector<TimerQuestData>& pAllianceQuests,
                                         std::vector<TimerQuestData>& pVIPQuests) {
  for (int32_t row = 1; row < data.height(); ++row) {
    if (data.IsCellEmpty(COLUMN_ID, row)) continue;
    TimerQuestData quest;
    quest.ID = data.GetCellAsInt(COLUMN_ID, row);
    quest.LocalizedName = data.GetCell(COLUMN_LOC_NAME_REFERENCE, row);
    quest.LocalizedDesc = data.GetCell(COLUMN_LOC_DESCRIPTION_REFERENCE, row);
    const std::string type = data.GetCell(COLUMN_QUEST_TYPE, row);
    quest.DurationSeconds = data.GetCellAsTimeInSeconds(COLUMN_TIME, row);
    quest.QuestWeighting = data.GetCellAsInt(COLUMN_WEIGHTING, row);
    quest.QuestRarity = GetRarityFromNameID(quest.LocalizedName);
    // The words are compared exactly, so "daily" matches none of them and yields the null pointer
    // that skips the row.
    std::vector<TimerQuestData>* list = type == "Daily"      ? &pDailyQuests
                                        : type == "Alliance" ? &pAllianceQuests
                                        : type == "VIP"      ? &pVIPQuests
                                                             : nullptr;
    if (list == nullptr) continue;
    // Unknown words are already gone at this point, so the last branch can only mean VIP.
    quest.Type = type == "Daily" ? QuestType::Daily : type == "Alliance" ? QuestType::Alliance : QuestType::VIP;
    list->push_back(std::move(quest));
  }
}

// Only the weight is stored, not the rarity it belongs to, so a weight is identified by its
// position. Rows weighing 50 and 30 with a blank-rarity row between them give [50, 30], and
// reordering the table changes the meaning of the list.
void QuestJSONData::CreateRarityWeightData(const CSVData& data, std::vector<int32_t>& rarityList) {
  for (int32_t row = 1; row < data.height(); ++row) {
    if (data.IsCellEmpty(COLUMN_RARITY, row)) continue;
    rarityList.push_back(data.GetCellAsInt(COLUMN_RARITY_WEIGHTING, row));
  }
}

QuestJSONData::QuestJSONData(CSVDataBag& pCsvBag) {
  const auto items = GetAllItemsNameId(pCsvBag);
  // This reference and the table pointers below stay in use while the empire reader asks the same
  // bag for resource types, so the bag must not move a table when it is asked for another.
  const CSVData& groups = pCsvBag.QuestGroups();
  for (CSVData* table : {&pCsvBag.QuestBuildings(), &pCsvBag.QuestTraining(), &pCsvBag.QuestMisc(),
                         &pCsvBag.QuestMarch(), &pCsvBag.QuestResearch(), &pCsvBag.QuestProduction()}) {
    CreateEmpireQuestData(*table, empireQuests, groups, items, pCsvBag);
  }
  CreateTimedQuestData(pCsvBag.QuestTimed(), dailyQuests, allianceQuests, vipQuests);
  CreateRarityWeightData(pCsvBag.QuestRarity(), rarityWeights);
}

namespace {

// Holds the keys common to every quest kind; a key added or renamed here changes all four quest
// lists of the output.
JsonView::Json BaseJson(const QuestData& pQuest) {
  JsonView::Json view = JsonView::Json::object();
  view["ID"] = pQuest.ID;
  view["QuestType"] = static_cast<int32_t>(pQuest.Type);
  view["LocalizedName"] = pQuest.LocalizedName;
  view["LocalizedDesc"] = pQuest.LocalizedDesc;
  if (pQuest.RequiredReference) view["RequiredReference"] = *pQuest.RequiredReference;
  view["IconSpriteName"] = pQuest.IconSpriteName;
  JsonView::Json resources = JsonView::Json::object();
  // JSON object keys are text, so resource id 7 becomes the key "7". A quest without resources
  // still gets an empty object.
  for (const auto& [resource, amount] : pQuest.ResourceRewards) resources[std::to_string(resource)] = amount;
  view["ResourceRewards"] = std::move(resources);
  view["ItemRewards"] = pQuest.ItemRewards;
  return view;
}

JsonView::Json TimedJson(const std::vector<TimerQuestData>& pQuests) {
  JsonView::Json list = JsonView::Json::array();
  for (const auto& quest : pQuests) {
    JsonView::Json view = BaseJson(quest);
    view["QuestRarity"] = static_cast<int32_t>(quest.QuestRarity);
    view["QuestWeighting"] = quest.QuestWeighting;
    view["DurationSeconds"] = quest.DurationSeconds;
    list.push_back(std::move(view));
  }
  return list;
}

}  // namespace

std::string QuestJSONData::SerializeJson() const {
  // Created explicitly as an array, so a book without empire quests still prints a list.
  JsonView::Json empire = JsonView::Json::array();
  for (const auto& quest : empireQuests) {
    JsonView::Json view = BaseJson(quest);
    view["Priority"] = quest.Priority;
    view["RequirementType"] = quest.RequirementType;
    view["RequirementCount"] = quest.RequirementCount;
    view["RequirementQualifier1"] = quest.RequirementQualifier1;
    view["RequirementQualifier2"] = quest.RequirementQualifier2;
    view["UiGroup"] = quest.UiGroup;
    view["UiGroupInternalOrder"] = quest.UiGroupInternalOrder;
    empire.push_back(std::move(view));
  }
  JsonView::Json view = JsonView::Json::object();
  view["empireQuests"] = std::move(empire);
  view["allianceQuests"] = TimedJson(allianceQuests);
  view["vipQuests"] = TimedJson(vipQuests);
  view["dailyQuests"] = TimedJson(dailyQuests);
  view["rarityWeights"] = rarityWeights;
  return JsonView::Text(view);
}

}  // namespace vyk::import

/*
 * Imports relic cities, their boosts and their gifts into the inherited storage, then encodes that
 * storage as protobuf or JSON. Populate reads the three tables in turn and checks names against
 * the calendar, condition and probability tree tables. Unknown names and boost types go to one
 * shared collector, which throws after the last table, so a single run can report many bad cells.
 * A repeated city or gift tree throws at once instead, ahead of anything collected.
 */
#include "tools/import/importers/RelicCityJSONData.h"

#include "codec/tables/TableCodec.h"
#include "tools/import/importers/CalendarJSONData.h"
#include "tools/import/importers/ConditionJSONData.h"
#include "tools/import/importers/CostsGenericJSONData.h"
#include "tools/import/importers/ProbabilityTreeJSONData.h"
#include "tools/import/tables/CSVDataBag.h"
#include "tools/import/tables/CSVToJSONUtil.h"
#include "tools/import/tables/CollectedErrors.h"
#include "tools/import/tables/JsonView.h"

namespace vyk::import {

using namespace quillon::data;

namespace {

constexpr std::string_view kReference = "Reference";
constexpr std::string_view kPlayer = "Player";
constexpr std::string_view kAlliance = "Alliance";

}  // namespace

void RelicCityJSONData::Populate(CSVDataBag& pDataBag) {
  const CSVData& conditions = pDataBag.Conditions();
  const CSVData& trees = pDataBag.ProbabilityBranches();
  const CSVData& calendars = pDataBag.Calendar();
  // A blank condition counts as valid, meaning that none is set. The tree check below makes no
  // such exception and looks up even a blank name.
  const auto knownCondition = [&](const std::string& pCondition) {
    return pCondition.empty() || conditions.CellExistsUnderHeader(ConditionJSONData::COLUMN_REFERENCE, pCondition, false);
  };
  const auto knownTree = [&](const std::string& pTree) {
    return trees.CellExistsUnderHeader(ProbabilityTreeJSONData::COLUMN_REFERENCE, pTree, false);
  };
  CollectedErrors errors;

  const CSVData& cities = pDataBag.RelicCity();
  for (int32_t row = 1; row < cities.height(); ++row) {
    if (cities.IsCellEmpty(kReference, row)) continue;
    RelicCityData city;
    const std::string reference = cities.GetCell(kReference, row);
    const std::string calendar = cities.GetCell("Calendar", row);
    const std::string attackCondition = cities.GetCell("AttackCondition", row);
    const int32_t safeSeconds = cities.GetCellAsTimeInSeconds("OwnershipSafePeriod", row);
    const std::string generationTree = cities.GetCell("GenerationTree", row);
    // The prefix ends inside an opened bold tag, which each message below has to close after the
    // name of the data.
    const std::string where = "RelicCity [" + reference + "] Error. Invalid <b>";
    if (!calendars.CellExistsUnderHeader(CalendarJSONData::COLUMN_REFERENCE, calendar, false)) {
      errors.Add(where + "Calendar</b> data: [" + calendar + "] does not exist", cities, "Calendar", row,
                 CellExpectation::CalendarReference);
    }
    if (!knownCondition(attackCondition)) {
      errors.Add(where + "Condition</b> data: [" + attackCondition + "] does not exist", cities, "AttackCondition", row,
                 CellExpectation::ConditionReference);
    }
    if (!knownTree(generationTree)) {
      errors.Add(where + "GenerationTree</b> data: [" + generationTree + "] does not exist", cities, "GenerationTree",
                 row, CellExpectation::TreeReference);
    }
    city.Id = CSVToJSONUtil::GetStringHash(reference);
    city.Reference = reference;
    city.Calendar = calendar;
    // Widened before multiplying, because milliseconds soon outgrow 32 bits: 30 days are 2,592,000
    // seconds, and times 1000 that is 2,592,000,000, above the int32_t limit of 2,147,483,647.
    city.SafePeriodMilliseconds = static_cast<int64_t>(safeSeconds) * 1000;
    city.GenerationTree = generationTree;
    city.AttackCondition = attackCondition;
    // Cities are keyed by the hash, so two different references with the same hash would stop the
    // import just like a repeated one.
    if (!relicCityById.try_emplace(city.Id, std::move(city)).second) {
      CSVToJSONUtil::ThrowListedTwice("RelicCity [" + reference + "]", cities, row);
    }
  }

  const CSVData& boosts = pDataBag.RelicCityBoosts();
  for (int32_t row = 1; row < boosts.height(); ++row) {
    if (boosts.IsCellEmpty(kReference, row)) continue;
    const std::string reference = boosts.GetCell(kReference, row);
    const std::string boost = boosts.GetCell("Boost", row);
    const int64_t additive = boosts.GetCellAsLong("Additive", row);
    const float percent = boosts.GetCellAsPercent("Percent", row);
    const std::string type = boosts.GetCell("Type", row);
    // Type chooses the map, so one reference may own a player list and a separate alliance list.
    BoostsByName* target = type == kPlayer ? &playerBoostsByName : type == kAlliance ? &allianceBoostsByName : nullptr;
    if (target == nullptr) {
      errors.Add("RelicCity Boost [" + reference + "] Error. Invalid <b>Type</b> data: [" + type +
                     "], only Player and Alliance are supported",
                 boosts, "Type", row, "Player or Alliance");
      // The row must be left here, as target is null and is dereferenced next.
      continue;
    }
    // The first row of a reference creates its list and later rows append to it, so one name can
    // carry several boosts in row order. Repeats are kept, unlike in the city and gift tables.
    auto& list = (*target)[reference];
    if (!list) list.emplace();
    list->emplace_back(CSVToJSONUtil::GetStringHash(boost), additive, percent);
  }

  const CSVData& gifts = pDataBag.RelicCityGifts();
  for (int32_t row = 1; row < gifts.height(); ++row) {
    if (gifts.IsCellEmpty(kReference, row)) continue;
    const std::string reference = gifts.GetCell(kReference, row);
    const std::string tree = gifts.GetCell("ProbabilityTree", row);
    const int32_t cooldown = gifts.GetCellAsTimeInSeconds("CooldownTime", row);
    const std::string cost = gifts.GetCell("InstantClaimCost", row);
    const std::string condition = gifts.GetCell("Condition", row);
    std::vector<Obtainable> instantClaimCost = CostsGenericJSONData::GetCostList(pDataBag, cost);
    const std::string where = "RelicCity Gift [" + reference + "] Error. Invalid <b>";
    if (!knownCondition(condition)) {
      errors.Add(where + "Condition</b> data: [" + condition + "] does not exist", gifts, "Condition", row,
                 CellExpectation::ConditionReference);
    }
    if (!knownTree(tree)) {
      errors.Add(where + "ProbabilityTree</b> data: [" + tree + "] does not exist", gifts, "ProbabilityTree", row,
                 CellExpectation::TreeReference);
    }
    // Rows with the same reference build up one gift. Its three inner maps are created together on
    // the first row, so later rows can use them without further checks.
    auto& gift = giftsByName[reference];
    if (!gift) {
      gift.emplace();
      gift->cooldownByGiftTree.emplace();
      gift->instantClaimCooldownCostsByGiftTree.emplace();
      gift->giftConditionByGiftTree.emplace();
    }
    // This insert is the duplicate test for all three maps, which share the tree as their key.
    // Rows G/T1 and G/T2 give gift G two entries in each map, while a second G/T1 stops here
    // before the cost and condition are touched.
    if (!gift->cooldownByGiftTree->try_emplace(tree, cooldown).second) {
      CSVToJSONUtil::ThrowListedTwice("RelicCity Gift [" + reference + "] tree [" + tree + "]", gifts, row);
    }
    gift->instantClaimCooldownCostsByGiftTree->try_emplace(tree, std::move(instantClaimCost));
    gift->giftConditionByGiftTree->try_emplace(tree, condition);
  }
  // Rows with unknown names were stored along the way, so the contents are fit for export only
  // once this call returns.
  errors.ThrowIfAny("RelicCity JSON Data had bad data, please see above error logs and correct");
}

std::string RelicCityJSONData::SerializeProtobuf() const { return codec::EncodeTable(GetProtobufSerializableObject()); }

// Built from the same object as the protobuf, so both outputs show the same data.
std::string RelicCityJSONData::SerializeJson() const {
  return JsonView::Text(JsonView::Of(GetProtobufSerializableObject()));
}

}  // namespace vyk::import

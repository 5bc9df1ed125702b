/*
 * Builds the manufacturing shops in two stages: the cost rows are first grouped into named lists,
 * then each merchandise row picks its normal and premium list from them by name. Bad references
 * are collected over the whole shop table, and the shops are published only once that collection
 * proves empty. Until then they live in a local map, so a failed import leaves the inherited
 * storage without shops.
 */
#include "tools/import/importers/ManufacturingJSONData.h"

#include "codec/tables/TableCodec.h"
#include "tools/import/importers/ConditionJSONData.h"
#include "tools/import/tables/CSVDataBag.h"
#include "tools/import/tables/CSVToJSONUtil.h"
#include "tools/import/tables/CollectedErrors.h"
#include "tools/import/tables/JsonView.h"

namespace vyk::import {

using namespace quillon::data;

void ManufacturingJSONData::Populate(CSVDataBag& pDataBag) {
  // Creates the map inside its optional, dropping earlier contents. Without this the dereference
  // at the end would be invalid; with it, a table without rows still yields a present but empty
  // map.
  manufacturingByName.emplace();
  Map<std::string, std::vector<Obtainable>> costsByName;
  const CSVData& costs = pDataBag.ShopCosts();
  for (int32_t row = 1; row < costs.height(); ++row) {
    if (costs.IsCellEmpty(COLUMN_REFERENCE, row)) continue;
    const std::string reference = costs.GetCell(COLUMN_REFERENCE, row);
    auto obtainable =
        CSVToJSONUtil::GenerateObtainableOfRow(pDataBag, costs, row, COLUMN_TYPE, COLUMN_SUBTYPE, COLUMN_AMOUNT);
    costsByName[reference].push_back(obtainable);
  }

  const CSVData& table = pDataBag.Shops();
  CollectedErrors errors;
  // Shop reference to merchandise by index; rows of one shop may be scattered through the table.
  Map<std::string, Map<int32_t, std::optional<ManufacturingMerchandise>>> shops;
  for (int32_t row = 1; row < table.height(); ++row) {
    if (table.IsCellEmpty(COLUMN_REFERENCE, row)) continue;
    const std::string reference = table.GetCell(COLUMN_REFERENCE, row);
    const std::string type = table.GetCell(COLUMN_TYPE, row);
    const std::string subType = table.GetCell(COLUMN_SUBTYPE, row);
    const std::string costReference = table.GetCell(COLUMN_COST_REF, row);
    const std::string premiumReference = table.GetCell(COLUMN_COST_PREMIUM_REF, row);
    ManufacturingMerchandise merchandise;
    // The cells of a row are read before its references are checked, so an unreadable number
    // throws before that row's bad references are collected.
    const float seconds = table.GetCellAsPercent(COLUMN_COSTTIME, row);
    const int64_t limit = table.GetCellAsLong(COLUMN_ORDERLIMIT, row);
    merchandise.NumPerPremium = table.GetCellAsLong(COLUMN_NUMFOR_PREMIUM, row);
    const std::string condition = table.GetCell(COLUMN_CONDITION, row);
    merchandise.CostInSecondsPerOrder = CSVToJSONUtil::MakeBoostable<BoostableFloat>(
        seconds, CSVToJSONUtil::GetOptionalBoostIds(table, COLUMN_TIMEBOOSTS, row, pDataBag));
    merchandise.BulkOrderLimit = CSVToJSONUtil::MakeBoostable<BoostableLong>(
        limit, CSVToJSONUtil::GetOptionalBoostIds(table, COLUMN_ORDERBOOSTS, row, pDataBag));
    merchandise.Condition = condition;

    // A blank cost reference fails too, because cost rows without a reference were skipped above.
    // The same holds for the premium cost.
    auto cost = costsByName.find(costReference);
    if (cost == costsByName.end()) {
      errors.Add("Shop Cost doesn't exist: [" + costReference + "]", table, COLUMN_COST_REF, row,
                 "the Reference of a cost");
    } else {
      merchandise.costPerOrder = cost->second;
    }
    auto premium = costsByName.find(premiumReference);
    if (premium == costsByName.end()) {
      errors.Add("Shop Premium Cost doesn't exist: [" + premiumReference + "]", table, COLUMN_COST_PREMIUM_REF, row,
                 "the Reference of a cost");
    }
    if (!condition.empty() && !ConditionJSONData::Exists(pDataBag, condition)) {
      errors.Add(
          "Manufacturing [" + reference + "] Error. Invalid <b>Condition</b> data: [" + condition + "] does not exist",
          table, COLUMN_CONDITION, row, CellExpectation::ConditionReference);
    }
    if (premium != costsByName.end()) {
      // A copy: the shared cost list keeps its amounts for every other merchandise.
      std::vector<Obtainable> premiumCost = premium->second;
      // With numPerPremium 5, a damaged entry listed with amount 1 becomes 5 in this copy, while
      // entries of other types keep their listed amounts.
      for (Obtainable& obtainable : premiumCost) {
        if (obtainable.Type == DAMAGED_TYPE) obtainable.Amount = merchandise.NumPerPremium;
      }
      merchandise.premiumCostPerOrder = std::move(premiumCost);
    }
    merchandise.Obtainable = CSVToJSONUtil::AtObtainableCells(
        table, row, COLUMN_TYPE, COLUMN_SUBTYPE, [&] { return pDataBag.GenerateObtainable(type, subType, 1); });
    auto& shop = shops.try_emplace(reference).first->second;
    // The current size is the next free index: a shop's third row finds two entries and gets index
    // 2. Nothing is removed, so indexes have no gaps and the insert cannot collide.
    shop.try_emplace(static_cast<int32_t>(shop.size()), std::move(merchandise));
  }
  // Has to stay ahead of the loop below, since merchandise with a missing cost was still added to
  // its shop.
  errors.ThrowIfAny("(╯°□°)╯ ┻━┻ ... Bad Shop Data - please see above errors and fix. JSON failed");
  for (auto& [reference, merchandise] : shops) {
    ManufacturingData shop;
    shop.merchandiseByIndex = std::move(merchandise);
    manufacturingByName->try_emplace(reference, std::move(shop));
  }
}

std::string ManufacturingJSONData::SerializeProtobuf() const {
  return codec::EncodeTable(GetProtobufSerializableObject());
}

std::string ManufacturingJSONData::SerializeJson() const {
  return JsonView::Text(JsonView::Of(GetProtobufSerializableObject()));
}

}  // namespace vyk::import

/*
 * Reads the gacha table into gachaByName, keyed by the reference text itself. Bad reward trees and
 * percentages are collected over the whole table and thrown together at the end, while a repeated
 * reference throws from inside the loop. The serializers then encode the filled storage, once as a
 * binary table and once as JSON text.
 */
#include "tools/import/importers/GachaJSONData.h"

#include <algorithm>

#include "codec/tables/TableCodec.h"
#include "records/EnumerationNames.h"
#include "tools/import/importers/ProbabilityTreeJSONData.h"
#include "tools/import/tables/CSVDataBag.h"
#include "tools/import/tables/CSVToJSONUtil.h"
#include "tools/import/tables/CollectedErrors.h"
#include "tools/import/tables/JsonView.h"

namespace vyk::import {

using namespace quillon::data;

void GachaJSONData::Populate(CSVDataBag& pDataBag) {
  const CSVData& table = pDataBag.Gacha();
  if (table.height() < 2) return;
  const CSVData& trees = pDataBag.ProbabilityBranches();
  CollectedErrors errors;
  for (int32_t row = 1; row < table.height(); ++row) {
    if (table.IsCellEmpty(COLUMN_REFERENCE, row)) continue;
    Gacha gacha;
    const std::string reference = table.GetCell(COLUMN_REFERENCE, row);
    const std::string rewardTree = table.GetCell(COLUMN_REWARDTREE, row);
    gacha.modifierType = table.IsCellEmpty(COLUMN_MODIFIERTYPE, row)
                             ? GachaModifierType::None
                             : table.GetCellAsEnum<GachaModifierType>(COLUMN_MODIFIERTYPE, row);
    const std::string modifierValue = table.GetCell(COLUMN_MODIFIERVALUE, row);
    // For other modifier types the value text is not looked at, and modifierValue keeps its
    // default.
    if (gacha.modifierType == GachaModifierType::Percentage) {
      std::string number = modifierValue;
      std::erase(number, '%');
      const auto value = quillon::CSVCellRules::TryParseFloat(number);
      // The number is parsed with the sign removed, but the original text must contain one: "25%"
      // gives 25 and is stored as 0.25, while a bare "25" or "0.25" is an error.
      if (modifierValue.find('%') == std::string::npos || !value) {
        errors.Add("[" + reference + "] Gacha has a bad Percentage modifier value: [" + modifierValue +
                       "], it must be a percentage such as 25%",
                   table, COLUMN_MODIFIERVALUE, row, "a percentage, as 25%");
      } else {
        gacha.modifierValue = *value / 100.0F;
      }
    }
    gacha.guaranteedRewardTree = table.GetCell(COLUMN_GUARANTEEDREWARD, row);
    if (!trees.CellExistsUnderHeader(ProbabilityTreeJSONData::COLUMN_REFERENCE, rewardTree, false)) {
      errors.Add("[" + reference + "] Gacha has a bad probability tree reference: [" + rewardTree + "]", table,
                 COLUMN_REWARDTREE, row, CellExpectation::TreeReference);
    }
    // Costs are numbered without gaps: with costType1 and costType3 filled but costType2 empty,
    // the loop ends at n = 2 and the gacha has one cost.
    for (int32_t n = 1;; ++n) {
      const std::string suffix = std::to_string(n);
      const std::string typeHeader = std::string(COLUMN_COSTTYPE) + suffix;
      if (!CSVToJSONUtil::HasValueUnderHeader(table, typeHeader, row)) break;
      gacha.costs.emplace_back(CSVToJSONUtil::GenerateObtainableOfRow(
          pDataBag, table, row, typeHeader, std::string(COLUMN_COSTSUBTYPE) + suffix,
          std::string(COLUMN_COSTAMOUNT) + suffix));
    }
    gacha.Reference = reference;
    gacha.RewardTree = rewardTree;
    // A row with a collected error is still added, so a later row repeating its reference is
    // caught too. The message needs the local reference, as gacha has been moved from.
    if (!gachaByName.try_emplace(reference, std::move(gacha)).second) {
      CSVToJSONUtil::ThrowListedTwice("Gacha [" + reference + "]", table, row);
    }
  }
  errors.ThrowIfAny("Bad Gacha Data, JSON did not parse. Please see above error/s");
}

std::string GachaJSONData::SerializeProtobuf() const { return codec::EncodeTable(GetProtobufSerializableObject()); }

std::string GachaJSONData::SerializeJson() const {
  return JsonView::Text(JsonView::Of(GetProtobufSerializableObject()));
}

}  // namespace vyk::import

/*
 * Answers lookups and prices orders on one shop's merchandise. The searches by kind go through
 * GetMerchandise, which drops absent rows, while the two index-based methods read the map
 * directly. Pointers and references handed out point into the table, so they last only as long as
 * its rows stay in place.
 */
#include "records/ManufacturingDataStorage.h"

#include <string>

#include "records/TableLookup.h"

namespace vyk::quillon::data {

namespace {
constexpr int32_t DAMAGED_TYPE = 9;
// (ManufacturingMerchandise has a member named Obtainable.)
using ObtainableList = std::vector<::vyk::quillon::data::Obtainable>;

// The amount plays no part in the match, and a row without an Obtainable matches nothing.
bool Makes(const ManufacturingMerchandise& pMerchandise, int32_t pType, int32_t pSubtype) {
  return pMerchandise.Obtainable && pMerchandise.Obtainable->Type == pType && pMerchandise.Obtainable->SubType == pSubtype;
}
}  // namespace

const ObtainableList& ManufacturingMerchandise::GetCostPerOrder() const {
  // Static, so the returned reference stays valid after the call.
  static const ObtainableList none;
  return costPerOrder ? *costPerOrder : none;
}

ObtainableList ManufacturingMerchandise::GetPremiumCostForAmount(int64_t pQuantity) const {
  ObtainableList costs = premiumCostPerOrder.value_or(ObtainableList{});
  // Checked before NumPerPremium, so a row without premium costs may leave that at 0.
  if (costs.empty()) return costs;
  if (NumPerPremium <= 0) {
    throw GameDataRowError("ManufacturingMerchandise: NumPerPremium is " + std::to_string(NumPerPremium) +
                           " but the merchandise has premium costs");
  }
  const float factor = static_cast<float>(pQuantity) / static_cast<float>(NumPerPremium);
  ObtainableExtensions::Multiply(costs, factor);
  for (auto& cost : costs) {
    // Overwrites the scaled amount: with NumPerPremium 10 and pQuantity 25 the factor is 2.5, so a
    // cost of 3 becomes 8 (7.5 rounded up), but a Damaged cost becomes 25.
    if (cost.Type == DAMAGED_TYPE) cost.Amount = pQuantity;
  }
  return costs;
}

std::vector<const ManufacturingMerchandise*> ManufacturingData::GetMerchandise() const {
  std::vector<const ManufacturingMerchandise*> all;
  if (!merchandiseByIndex) return all;
  for (const auto& [index, merchandise] : *merchandiseByIndex) {
    if (merchandise) all.push_back(&*merchandise);
  }
  return all;
}

void ManufacturingData::GetMerchandises(int32_t pType, int32_t pSubtype,
                                        std::vector<const ManufacturingMerchandise*>& pOutput) const {
  for (const ManufacturingMerchandise* merchandise : GetMerchandise()) {
    if (Makes(*merchandise, pType, pSubtype)) pOutput.push_back(merchandise);
  }
}

bool ManufacturingData::CheckIfManufactureObtainable(int32_t pType, int32_t pSubtype) const {
  for (const ManufacturingMerchandise* merchandise : GetMerchandise()) {
    if (Makes(*merchandise, pType, pSubtype)) return true;
  }
  return false;
}

const ManufacturingMerchandise& ManufacturingData::GetMerchandiseAtIndex(int32_t pIndex) const {
  if (!merchandiseByIndex) ThrowKeyNotFound("ManufacturingData " + Reference.value_or(""), std::to_string(pIndex));
  return RequireEntry(*merchandiseByIndex, pIndex, "ManufacturingData " + Reference.value_or(""));
}

void ManufacturingData::GetMerchandiseIndexes(std::vector<int32_t>& pIndexesOutput) const {
  if (!merchandiseByIndex) return;
  // Lists indexes of absent rows too, so there can be more indexes than GetMerchandise has
  // entries.
  for (const auto& [index, merchandise] : *merchandiseByIndex) pIndexesOutput.push_back(index);
}

}  // namespace vyk::quillon::data

/*
 * Writes and reads one gear property combination as JSON, and searches a list of combinations for
 * an equal one.
 */
#include "heroes/KnownCombos.h"

#include <algorithm>

#include "data/core/GearGameData.h"

namespace vyk::quillon {

namespace data {

void WriteJson(const library::JsonContext& pContext, nlohmann::ordered_json& pOut, const GearPropertyComboData& pValue) {
  pContext.WriteMember(pOut, "properties", pValue.properties);
  pContext.WriteMember(pOut, "BonusPercentAdded", pValue.BonusPercentAdded);
}

// The member names must stay the same as in WriteJson, or combinations already saved would no
// longer be read back.
void ReadJson(const library::JsonContext& pContext, const nlohmann::ordered_json& pIn, GearPropertyComboData& pValue) {
  pContext.ReadMember(pIn, "properties", pValue.properties);
  pContext.ReadMember(pIn, "BonusPercentAdded", pValue.BonusPercentAdded);
}

}  // namespace data

namespace gear {

bool KnownCombos::Contains(const std::vector<data::GearPropertyComboData>& pList, const data::GearPropertyComboData& pCombo) {
  // The search stops at the first match; an empty list answers false.
  return std::any_of(pList.begin(), pList.end(),
                     [&](const data::GearPropertyComboData& pKnown) { return GearGameData::CombosEqual(pKnown, pCombo); });
}

}  // namespace gear
}  // namespace vyk::quillon

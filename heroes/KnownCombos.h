#pragma once
// The saved list of the gear property combinations the player has found: the blob "KnownCombos",
// a JSON list of {"properties": [property ids], "bonusPercentAdded": n} (the blob store's rule
// writes member names with a lower-cased first letter). A key with no saved list reads as none.
//
// Thread safety: the JSON functions are pure.

#include <optional>
#include <vector>

#include "core/JsonSettings.h"
#include "core/TypeName.h"
#include "records/GearGameDataStorage.h"

namespace vyk::quillon {

namespace data {
// Equal combinations: the same bonus and the same property ids in the same order.
inline bool operator==(const GearPropertyComboData& pA, const GearPropertyComboData& pB) {
  return pA.BonusPercentAdded == pB.BonusPercentAdded && pA.properties == pB.properties;
}
VYK_TYPE_NAME(GearPropertyComboData, "VYK.Quillon.GearPropertyComboData")
void WriteJson(const library::JsonContext& pContext, nlohmann::ordered_json& pOut, const GearPropertyComboData& pValue);
void ReadJson(const library::JsonContext& pContext, const nlohmann::ordered_json& pIn, GearPropertyComboData& pValue);
}  // namespace data

namespace gear {

// What the blob holds: none when nothing was ever saved.
using KnownComboList = std::optional<std::vector<data::GearPropertyComboData>>;

struct KnownCombos {
  static constexpr const char* BLOB_KEY = "KnownCombos";
  // Whether the list holds a combination equal to pCombo (same bonus, same ids in the same order).
  static bool Contains(const std::vector<data::GearPropertyComboData>& pList, const data::GearPropertyComboData& pCombo);
};

}  // namespace gear
}  // namespace vyk::quillon

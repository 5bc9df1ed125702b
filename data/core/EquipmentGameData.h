#pragma once
// EquipmentGameData: the older equipment table, read from JSON text only (the loader does not
// load it and IGameData has no property for it): each row's id, debug name, level, coin value and
// the text ids of its name and description.
//
// Guarantees:
//   - Create fails with GameDataLoadError for text that does not read and for two rows of one ID.
//   - GetEquipmentData throws GameDataKeyNotFoundError naming the id for an id the table lacks.
//
// Any thread once built; read-only.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/core/GameDataJson.h"
#include "records/EquipmentData.h"

namespace vyk::quillon {

namespace data {
template <class R, class V>
  requires std::same_as<std::remove_const_t<R>, EquipmentData>
void VisitJsonMembers(R& r, V&& v) {
  v("ID", r.ID); v("DebugName", r.DebugName); v("Level", r.Level); v("CoinValue", r.CoinValue);
  v("NameTextID", r.NameTextID); v("DescriptionTextID", r.DescriptionTextID);
}
struct EquipmentTableJson {
  std::vector<EquipmentData> equipmentData;
};
template <class R, class V>
  requires std::same_as<std::remove_const_t<R>, EquipmentTableJson>
void VisitJsonMembers(R& r, V&& v) { v("equipmentData", r.equipmentData); }
}  // namespace data

class EquipmentGameData {
 public:
  static constexpr const char* TABLE_NAME = "EquipmentGameData";

  static std::shared_ptr<const EquipmentGameData> Create(const std::string& pJsonData);
  // Builds the index by ID, in array order.
  void Init();
  const data::EquipmentData& GetEquipmentData(int32_t pID) const;

  std::vector<data::EquipmentData> equipmentData;

 private:
  std::unordered_map<int32_t, const data::EquipmentData*> equipmentDictionary;
};

}  // namespace vyk::quillon

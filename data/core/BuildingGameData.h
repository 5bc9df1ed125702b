#pragma once
// BuildingGameData: the building table ("BaseBuildingData.bytes", the Building table of
// IGameData): every building type of the player base with its slot type, presentation, buttons
// per state and its data per level (records/BuildingDataStorage.h holds the row helpers).
//
// Guarantees:
//   - Create decodes the file and indexes the definitions by type id (a later definition of
//     one type id replaces the earlier in the index; both stay in the list and in their slot
//     type's list) and by slot type, in table order. A file that does not decode fails with
//     GameDataLoadError.
//   - Look-ups answer null, false, 0 or an empty list for what the table lacks; the reference
//     look-up is exact and case-sensitive. The reference and unique-slot look-ups walk the type
//     index (each type id once, with its last definition, where the id first appeared).
//
// Built on a loader pool thread; read only on the main thread; nothing changes after Create.

#include <cstdint>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/OrderedMap.h"
#include "records/BuildingDataStorage.h"

namespace vyk::quillon {

class BuildingGameData final {
 public:
  explicit BuildingGameData(data::BuildingDataStorage pStorage);

  static std::shared_ptr<const BuildingGameData> Create(const std::string& pBinaryData);

  const std::vector<data::BuildingData>& GetBuildings() const;
  void GetBuildings(std::vector<data::BuildingData>& pBuildings) const;
  const data::BuildingData* GetBuildingByType(int32_t pType) const;
  bool IsBuildingId(int32_t pId) const { return GetBuildingByType(pId) != nullptr; }
  const data::BuildingData* GetBuildingByReference(std::string_view pReference) const;
  std::vector<const data::BuildingData*> GetBuildingDataForSlotType(int32_t pSlotType) const;
  void GetBuildingsForSlot(int32_t pSlotType, std::vector<const data::BuildingData*>& pBuildings) const;
  int32_t GetPossibleBuildingCountForSlot(int32_t pSlotType) const;
  bool IsSingleBuildingSlot(int32_t pSlotType) const { return GetPossibleBuildingCountForSlot(pSlotType) == 1; }
  bool IsMultipleBuildingsSlot(int32_t pSlotType) const { return GetPossibleBuildingCountForSlot(pSlotType) > 1; }
  const std::vector<std::string>& GetProps() const;
  // The last definition in index order that stands on the slot type; null when none.
  const data::BuildingData* GetBuildingForUniqueSlot(int32_t pSlotType) const;
  size_t RowCount() const { return GetBuildings().size(); }

 private:
  data::BuildingDataStorage storage;
  // In the order each type id first appears, holding its last definition.
  library::OrderedMap<int32_t, const data::BuildingData*> buildingsByTypeId;
  std::unordered_map<int32_t, std::vector<const data::BuildingData*>> buildingDataBySlotTypeId;
};

}  // namespace vyk::quillon

/*
 * Holds the decoded building rows and answers look-ups through two indexes of pointers into them.
 * The constructor fills both indexes from the stored list, and later calls only read. Because the
 * indexes hold addresses, the row list must not grow, shrink or be replaced once they are built.
 */
#include "data/core/BuildingGameData.h"

#include "data/core/TableFile.h"

namespace vyk::quillon {

BuildingGameData::BuildingGameData(data::BuildingDataStorage pStorage) : storage(std::move(pStorage)) {
  // The walk reads the member, not the moved-from parameter, so the addresses taken belong to rows
  // this object owns.
  for (const auto& building : GetBuildings()) {
    buildingsByTypeId[building.Type] = &building;
    buildingDataBySlotTypeId[building.SlotType].push_back(&building);
  }
}

std::shared_ptr<const BuildingGameData> BuildingGameData::Create(const std::string& pBinaryData) {
  return std::make_shared<const BuildingGameData>(DecodeTableFile<data::BuildingDataStorage>(pBinaryData));
}

const std::vector<data::BuildingData>& BuildingGameData::GetBuildings() const { return OrEmpty(storage.buildings); }

void BuildingGameData::GetBuildings(std::vector<data::BuildingData>& pBuildings) const {
  // Appends copies behind whatever the caller's list already holds.
  pBuildings.insert(pBuildings.end(), GetBuildings().begin(), GetBuildings().end());
}

const data::BuildingData* BuildingGameData::GetBuildingByType(int32_t pType) const {
  auto found = buildingsByTypeId.find(pType);
  return found == buildingsByTypeId.end() ? nullptr : found->second;
}

const data::BuildingData* BuildingGameData::GetBuildingByReference(std::string_view pReference) const {
  for (const auto& [type, building] : buildingsByTypeId) {
    if (building->DebugName && *building->DebugName == pReference) return building;
  }
  return nullptr;
}

std::vector<const data::BuildingData*> BuildingGameData::GetBuildingDataForSlotType(int32_t pSlotType) const {
  auto found = buildingDataBySlotTypeId.find(pSlotType);
  return found == buildingDataBySlotTypeId.end() ? std::vector<const data::BuildingData*>{} : found->second;
}

void BuildingGameData::GetBuildingsForSlot(int32_t pSlotType, std::vector<const data::BuildingData*>& pBuildings) const {
  auto found = buildingDataBySlotTypeId.find(pSlotType);
  if (found != buildingDataBySlotTypeId.end()) pBuildings.insert(pBuildings.end(), found->second.begin(), found->second.end());
}

int32_t BuildingGameData::GetPossibleBuildingCountForSlot(int32_t pSlotType) const {
  auto found = buildingDataBySlotTypeId.find(pSlotType);
  // Counts rows, not distinct type ids: one type id listed twice on a slot type gives 2, so
  // IsSingleBuildingSlot is false there.
  return found == buildingDataBySlotTypeId.end() ? 0 : static_cast<int32_t>(found->second.size());
}

const std::vector<std::string>& BuildingGameData::GetProps() const { return OrEmpty(storage.props); }

const data::BuildingData* BuildingGameData::GetBuildingForUniqueSlot(int32_t pSlotType) const {
  const data::BuildingData* last = nullptr;
  // A type defined first on slot type 1 and later on slot type 2 is found here for 2 alone, though
  // GetBuildingDataForSlotType(1) still lists the earlier row.
  for (const auto& [type, building] : buildingsByTypeId) {
    if (building->SlotType == pSlotType) last = building;
  }
  return last;
}

}  // namespace vyk::quillon

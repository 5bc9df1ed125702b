/*
 * Turns decoded document records into model records, one function per record kind. The list forms
 * pass their single-record converter to MapAll, and ToManufacturingServerData builds its nested
 * obtainables with the inventory converters. Absent optional texts become empty strings, so
 * callers cannot tell absent from empty. ToObtainableTable differs from the rest: it adds entries
 * up instead of mapping them one to one.
 */
#include "player/PlayerDocumentProtobufDataExtensions.h"

namespace vyk::quillon {

using X = PlayerDocumentProtobufDataExtensions;

namespace {
// R must be named by the caller, since it cannot be deduced from the arguments. The result has one
// element per source element in the same order, so an empty source gives an empty list.
template <class R, class S, class F>
std::vector<R> MapAll(const std::vector<S>& pSource, F pConvert) {
  std::vector<R> converted;
  converted.reserve(pSource.size());
  for (const auto& item : pSource) converted.push_back(pConvert(item));
  return converted;
}
}  // namespace

data::Boost X::ToBoostData(const BoostDataDTOProto& pBoost) {
  // The id's low 32 bits, as a signed value (wrap-around on the unsigned form).
  const auto low = static_cast<uint32_t>(static_cast<uint64_t>(pBoost.id));
  // For example, 4294967301 (2^32 + 5) becomes 5 and 4294967295 becomes -1. Ids that differ only
  // in their high 32 bits come out equal.
  return data::Boost{static_cast<int32_t>(low), pBoost.additive, pBoost.percent};
}

GearInstanceData X::ToGearInstance(const GearDTOProto& pGear) {
  // Filled by position, so the order must follow the fields of GearInstanceData. OwnerId and Level
  // share a type; swapping them there would still compile and exchange the values.
  return GearInstanceData{pGear.uid, pGear.id, pGear.xp, pGear.assignee, pGear.level};
}

std::vector<GearInstanceData> X::ToGearInstanceList(const std::vector<GearDTOProto>& pGear) {
  return MapAll<GearInstanceData>(pGear, &X::ToGearInstance);
}

data::Obtainable X::ToObtainable(const InventoryItemDTOProto& pItem) {
  return data::Obtainable{pItem.mainType, pItem.subType, pItem.quantity};
}

std::vector<data::Obtainable> X::ToObtainableList(const std::vector<InventoryItemDTOProto>& pItems) {
  return MapAll<data::Obtainable>(pItems, &X::ToObtainable);
}

X::ManufacturingServerData X::ToManufacturingServerData(const ManufacturingDataDTOProto& pData) {
  ManufacturingServerData converted;
  converted.ManufacturingId = pData.manufacturingId.value_or(std::string());
  converted.TotalTimeInMs = pData.totalTimeInMs;
  converted.RemainingTimeInMs = network::RelativeTime(pData.remainingTimeInMs);
  converted.TimerId = pData.startTime;
  // The optional is tested before it is dereferenced. An absent obtainable and a present one with
  // all zeros give the same result.
  converted.ManufacturingObtainable = pData.manufacturingObtainable ? ToObtainable(*pData.manufacturingObtainable)
                                                                    : data::Obtainable{};
  converted.PremiumCost = ToObtainableList(pData.premiumCost);
  return converted;
}

std::vector<X::ManufacturingServerData> X::ToManufacturingServerDataList(const std::vector<ManufacturingDataDTOProto>& pData) {
  return MapAll<ManufacturingServerData>(pData, &X::ToManufacturingServerData);
}

library::Point2D X::ToPoint2D(const CoordDTOProto& pCoord) { return library::Point2D(pCoord.x, pCoord.y); }

X::ObjectiveTrackingData X::ToObjectiveTrackingData(const ObjectiveProgressDTOProto& pProgress) {
  return ObjectiveTrackingData(pProgress.id, pProgress.progress, pProgress.scaledTarget,
                               pProgress.objectiveRef.value_or(std::string()));
}

std::vector<X::ObjectiveTrackingData> X::ToObjectiveTrackingDataList(const std::vector<ObjectiveProgressDTOProto>& pProgress) {
  return MapAll<ObjectiveTrackingData>(pProgress, &X::ToObjectiveTrackingData);
}

// Assigned by field name, so reordering the target's members does no harm; the time values are
// copied without conversion.
X::BuildingDocData X::ToBuildingInstanceData(const BuildingInstanceDTOProto& pBuilding) {
  BuildingDocData converted;
  converted.buildingType = pBuilding.buildingType;
  converted.currentLevel = pBuilding.currentLevel;
  converted.slot = pBuilding.slot;
  converted.lastCollectTimestamp = pBuilding.lastCollectTimestamp;
  converted.upgradeCompletionTime = pBuilding.upgradeCompletionTime;
  converted.destroyCompletionTime = pBuilding.destroyCompletionTime;
  return converted;
}

X::ObtainableTable X::ToObtainableTable(const std::vector<InventoryItemDTOProto>& pItems) {
  ObtainableTable table;
  for (const auto& item : pItems) {
    // operator[] creates a missing entry at 0, so an item with quantity 0 still leaves a key.
    // Items (2,7,5), (2,7,3) and (2,9,1) give {2: {7: 8, 9: 1}}.
    auto& total = table[item.mainType][item.subType];
    // Added as unsigned because signed overflow is undefined; a total past the int64 maximum wraps
    // to negative instead. Negative quantities still subtract: 5 and -2 give 3.
    total = static_cast<int64_t>(static_cast<uint64_t>(total) + static_cast<uint64_t>(item.quantity));
  }
  return table;
}

}  // namespace vyk::quillon

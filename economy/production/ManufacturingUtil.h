#pragma once
// ManufacturingUtil: the ids of manufacturing queues. A building's queue is named
// "building_slot_" + its slot id in decimal; the server chooses every id, the client only forms
// building ids to look a queue up.
//
//   GetSlotIdFromManufacturingID removes every "building_slot_" from the id and reads the rest
//   as a 32-bit decimal integer; anything else (no digits, trailing text, out of range) is 0.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace vyk::quillon::manufacturing {

class IManufacturingData;
class ManufacturingSharedData;

class ManufacturingUtil {
 public:
  static constexpr std::string_view BUILDING_PREFIX = "building_slot_";

  static std::string GetIdForBuildingAtSlot(int32_t pSlotId);
  static int32_t GetSlotIdFromManufacturingID(std::string_view pId);
  static bool IsBuildingManufacturingId(std::string_view pId);
  static std::shared_ptr<IManufacturingData> GetManufacturingForBuildingAtSlot(int32_t pSlotId,
                                                                              const ManufacturingSharedData& pData);
};

}  // namespace vyk::quillon::manufacturing

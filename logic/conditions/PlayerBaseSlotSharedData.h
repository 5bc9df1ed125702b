#pragma once
// PlayerBaseSlotSharedData: the shared-data record of the base's registered slots, published in
// the data centre under DATA_KEY by the player base service, which derives it. It is a live view:
// every answer is computed when asked.
//   GetSlot: the registered slot, or null. GetAllSlots: adds every registered slot.
//   GetSlotOfType: the first registered slot of the type met, or null. GetSlotsOfType: a new list.
//   GetAvailableSlotOfType: the first slot id of the type in the slot table that has no
//     registered slot yet, -1 when there is none.
//   GetAvailableSlotCountForType: the table's slots of the type minus the registered slots of the
//     type that carry a building (0 or less when all are taken).
// The scripts call these by name ("PlayerData.Slots").
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "core/TypeName.h"
#include "logic/conditions/IPlayerBaseSlot.h"

namespace vyk::quillon {

class PlayerBaseSlotSharedData {
 public:
  static constexpr const char* DATA_KEY = "VYK.Quillon.PlayerBaseSlotSharedData";
  virtual ~PlayerBaseSlotSharedData() = default;
  virtual std::shared_ptr<IPlayerBaseSlot> GetSlot(int32_t pSlotId) const = 0;
  virtual void GetAllSlots(std::vector<std::shared_ptr<IPlayerBaseSlot>>& pOutput) const = 0;
  virtual std::shared_ptr<IPlayerBaseSlot> GetSlotOfType(int32_t pSlotType) const = 0;
  virtual std::vector<std::shared_ptr<IPlayerBaseSlot>> GetSlotsOfType(int32_t pSlotType) const = 0;
  virtual int32_t GetAvailableSlotOfType(int32_t pSlotType) const = 0;
  virtual int32_t GetAvailableSlotCountForType(int32_t pSlotType) const = 0;
};
VYK_TYPE_NAME(PlayerBaseSlotSharedData, "VYK.Quillon.PlayerBaseSlotSharedData")

}  // namespace vyk::quillon

#pragma once
// IPlayerBaseManager: the base service as other features call it: the building standing on a
// slot (null when the slot is empty or unknown).
//
// Main thread only.

#include <cstdint>
#include <memory>

#include "logic/conditions/IPlayerBaseBuilding.h"

namespace vyk::quillon {

class IPlayerBaseManager {
 public:
  virtual ~IPlayerBaseManager() = default;
  virtual std::shared_ptr<IPlayerBaseBuilding> GetBuildingAttachedToSlot(int32_t pSlotId) const = 0;
};

}  // namespace vyk::quillon

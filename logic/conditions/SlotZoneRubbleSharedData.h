#pragma once
// SlotZoneRubbleSharedData: the rubble zones of the player base as the data centre publishes
// them under KEY, for readers of the builder's queue.
//
//   - GetNextUnlockedZone: the zone whose unlocking ends first, or null while none unlocks.
//
// Main thread only.

#include <memory>

#include "core/TypeName.h"
#include "logic/conditions/ISlotZoneRubble.h"

namespace vyk::quillon {

class SlotZoneRubbleSharedData {
 public:
  static constexpr const char* KEY = "VYK.Quillon.SlotZoneRubbleSharedData";
  virtual ~SlotZoneRubbleSharedData() = default;
  virtual std::shared_ptr<ISlotZoneRubble> GetNextUnlockedZone() const { return nullptr; }
};
VYK_TYPE_NAME(SlotZoneRubbleSharedData, "VYK.Quillon.SlotZoneRubbleSharedData")

}  // namespace vyk::quillon

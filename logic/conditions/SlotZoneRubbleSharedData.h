#pragma once
// SlotZoneRubbleSharedData: the rubble zones of the player base as the data centre publishes
// them under KEY, for readers of the builder's queue.
//
//   - GetNextUnlockedZone: the zone whose unlocking ends first (of equal seconds the first in
//     zone order), or null while none unlocks.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "core/TypeName.h"
#include "logic/conditions/ISlotZoneRubble.h"

namespace vyk::quillon {

class SlotZoneRubbleSharedData {
 public:
  static constexpr const char* KEY = "VYK.Quillon.SlotZoneRubbleSharedData";
  virtual ~SlotZoneRubbleSharedData() = default;
  virtual std::shared_ptr<ISlotZoneRubble> GetNextUnlockedZone() const { return nullptr; }
  // The zone of the id, or null; every zone added to the output.
  virtual std::shared_ptr<ISlotZoneRubble> GetZoneRubble(int32_t /*pZoneId*/) const { return nullptr; }
  virtual void GetZoneRubbles(std::vector<std::shared_ptr<ISlotZoneRubble>>& /*pOutput*/) const {}
};
VYK_TYPE_NAME(SlotZoneRubbleSharedData, "VYK.Quillon.SlotZoneRubbleSharedData")

}  // namespace vyk::quillon

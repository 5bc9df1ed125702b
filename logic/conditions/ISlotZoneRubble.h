#pragma once
// ISlotZoneRubble: a rubble-covered zone of the player base that holds further slots, as readers
// see it: its zone id and the client-clock second at which its unlocking ends (-1 while none runs).
//
// Main thread only.

#include <cstdint>

#include "core/TypeName.h"

namespace vyk::quillon {

class ISlotZoneRubble {
 public:
  virtual ~ISlotZoneRubble() = default;
  virtual int32_t ZoneId() const = 0;
  virtual float UnlockTimestamp() const { return -1.0f; }
  // The same second; negative while no unlocking runs.
  virtual float UnlockingTimestamp() const { return UnlockTimestamp(); }
  virtual bool IsUnlocking() const { return UnlockingTimestamp() >= 0.0f; }
  virtual bool IsUnlocked() const { return false; }
};
VYK_TYPE_NAME(ISlotZoneRubble, "VYK.Quillon.PlayerBase.ISlotZoneRubble")

}  // namespace vyk::quillon

#pragma once
// IAllianceChanges: tells the rally service that the local player's alliance record changed,
// with whether the player still has an alliance (implemented above map/ over the alliance
// service's published record).
//
// Main thread only.

#include "core/Delegate.h"

namespace vyk::quillon::army {

class IAllianceChanges {
 public:
  using ChangedListener = library::Delegate<void(bool pHasAlliance)>;
  virtual ~IAllianceChanges() = default;
  virtual void AddAllianceChangedListener(const ChangedListener& pListener) = 0;
  virtual void RemoveAllianceChangedListener(const ChangedListener& pListener) = 0;
};

}  // namespace vyk::quillon::army

#pragma once
// ISimventory: the developer service's simulated inventory as the services below the mission
// simulation see it: counts by obtainable type and sub type, and its stored text. The mission
// simulation's own inventory (combat/missions/Simventory) implements it; the developer service
// only holds it.
//
// Main thread only.

#include <cstdint>
#include <string>

#include "records/Obtainable.h"

namespace vyk::quillon {

class ISimventory {
 public:
  virtual ~ISimventory() = default;
  // The count under the type and sub type; 0 when absent.
  virtual int64_t GetAmount(int32_t pType, int32_t pSubType) const = 0;
  // False for a sub type never counted (also for an amount of 0).
  virtual bool HasEnough(const data::Obtainable& pObtainable) const = 0;
  virtual std::string GetSaveString() const = 0;
};

}  // namespace vyk::quillon

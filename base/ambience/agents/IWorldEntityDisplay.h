#pragma once
// IWorldEntityDisplay: the world-space status display of a figure (allegiance colour, health bar,
// portraits) as the base's figures drive it. The battle replay's entity display implements it
// (combat/replay/WorldEntity.h), so a base figure finds it among its object's components.
//
//   SetAllegiance  None 0, Enemy 1, Ally 2, Any 3
//   SetHealth      "CurrentHealth" clamped to [0, maximum], "MaxHealth", "HealthPercentage"
//   SetPortraits   "Portraits": one display dictionary per portrait
//
// Main thread only.

#include <cstdint>
#include <vector>

#include "core/Value.h"

namespace vyk::quillon {

class IWorldEntityDisplay {
 public:
  enum class DisplayAllegiance : int32_t { None = 0, Enemy = 1, Ally = 2, Any = 3 };

  virtual ~IWorldEntityDisplay() = default;
  virtual void SetDisplayAllegiance(DisplayAllegiance pAllegiance) = 0;
  virtual void SetHealth(int64_t pCurrentHealth, int64_t pMaxHealth) = 0;
  virtual void SetPortraits(const std::vector<library::ValueDictionaryPtr>& pDataList) = 0;
};

}  // namespace vyk::quillon

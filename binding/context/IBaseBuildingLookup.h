#pragma once
// IBaseBuildingLookup: the player's own building of a unique id, as the context fillers need it
// (the player base record lives above the UI binding; its layer binds this in the service
// container).
//
// Main thread only.

#include <cstdint>

#include "core/Value.h"

namespace vyk::quillon {

class IBaseBuildingLookup {
 public:
  virtual ~IBaseBuildingLookup() = default;
  // True, with the building's type and the building (a record), when the player's base holds a
  // building of this unique id; false, leaving both alone, otherwise.
  virtual bool FindBuilding(int64_t pUniqueId, int32_t& pBuildingType, library::Value& pBuilding) const = 0;
};

}  // namespace vyk::quillon

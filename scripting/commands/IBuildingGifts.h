#pragma once
// IBuildingGifts: the gift collection of a base building, as the game scripts ask for it: sends
// the building's gift request by its unique id; the gifting service applies the result. The
// gifting service implements it and the installer binds it.
//
// Main thread only.

#include <cstdint>

namespace vyk::quillon {

class IBuildingGifts {
 public:
  virtual ~IBuildingGifts() = default;
  virtual void RequestGiftsForBuilding(int64_t pBuildingUniqueId) = 0;
};

}  // namespace vyk::quillon

#pragma once
// IMarchSelection: selecting a march on the world map. The map service implements it: the
// march's entity is selected when it is in view, else the camera goes to the estimated cell
// first.
//
// Main thread only.

#include <cstdint>

#include "core/Point2D.h"

namespace vyk::quillon {

class IMarchSelection {
 public:
  virtual ~IMarchSelection() = default;
  virtual void SelectByArmyID(int64_t pArmyId, library::Point2D pEstimatedCell) = 0;
};

}  // namespace vyk::quillon

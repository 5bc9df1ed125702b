#pragma once
// IMapTransitionFocus: what the map context shows first after the base/map transition switched
// to it. The map context implements it; the transition screen tells it the march to follow, the
// cell to show or the player's base before it replaces the current context with it.
//
// Main thread only.

#include <cstdint>

#include "core/Point2D.h"

namespace vyk::quillon {

class IMapTransitionFocus {
 public:
  virtual ~IMapTransitionFocus() = default;
  virtual void FocusOnArmy(int64_t pArmyId, library::Point2D pCell) = 0;
  virtual void FocusOnLocation(library::Point2D pCell) = 0;
  virtual void FocusOnPlayerBase() = 0;
};

}  // namespace vyk::quillon

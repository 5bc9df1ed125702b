#pragma once
// IBaseBuildingEvents: the base's building events for the features below the base service (the
// world UI manager opens a slot's labels when a building has been constructed on it).
//
// Main thread only.

#include <memory>

#include "core/LightweightAction.h"
#include "logic/conditions/IPlayerBaseBuilding.h"

namespace vyk::quillon {

class IBaseBuildingEvents {
 public:
  using BuildingEvent = library::LightweightAction<const std::shared_ptr<IPlayerBaseBuilding>&>;
  virtual ~IBaseBuildingEvents() = default;
  // A constructed building's model arrived.
  virtual BuildingEvent& BuildingConstructed() = 0;
};

}  // namespace vyk::quillon

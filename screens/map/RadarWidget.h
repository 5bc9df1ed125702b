#pragma once
// RadarWidget: the radar button of the map HUD. It remembers the cell on which the radar opens
// next (SetRadarLocation); the HUD tells it the cell at the centre of the view whenever that
// changes.
//
// Main thread only.

#include <cstdint>

#include "core/Point2D.h"
#include "platform/engine/Component.h"

namespace vyk::quillon {

class RadarWidget final : public engine::Cloneable<RadarWidget> {
 public:
  void SetRadarLocation(int32_t pX, int32_t pY) { radarLocation = {pX, pY}; }
  library::Point2D RadarLocation() const { return radarLocation; }

 private:
  library::Point2D radarLocation;
};

}  // namespace vyk::quillon

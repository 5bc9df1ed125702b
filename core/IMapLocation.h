#pragma once
// IMapLocation: a cell of the world map and the world position of its centre.
//
// Main thread only.

#include "core/Point2D.h"
#include "platform/engine/Math.h"

namespace vyk::quillon {

class IMapLocation {
 public:
  virtual ~IMapLocation() = default;
  virtual library::Point2D Cell() const = 0;
  virtual engine::Vector3 WorldLocation() const = 0;
};

}  // namespace vyk::quillon

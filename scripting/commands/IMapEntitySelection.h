#pragma once
// IMapEntitySelection: the map's selection as the game scripts drive it: the first non-moving
// entity whose area holds a cell is focused (camera pan and selection). The map service
// implements it and the installer binds it.
//
// Main thread only.

#include "core/Point2D.h"

namespace vyk::quillon {

class IMapEntitySelection {
 public:
  virtual ~IMapEntitySelection() = default;
  // False when no entity stands on the cell (nothing is focused then).
  virtual bool FocusEntityAtLocation(library::Point2D pCell) = 0;
};

}  // namespace vyk::quillon

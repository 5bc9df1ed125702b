#pragma once
// The bucket grid of a map-wide scenery table (decorations, static terrain): 256 by 256
// buckets over the map, each bucket MapSize / 256 cells on a side.
//
//   - A map size of 0 or below on either axis means the table has no grid.
//   - A positive size below 256 on either axis would make buckets of 0 cells; it is refused
//     with MapDataGridError naming the size, so no later look-up divides by 0.

#include <optional>
#include <stdexcept>

#include "core/Point2D.h"
#include "data/core/DataGrid.h"

namespace vyk::quillon {

class MapDataGridError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The bucket size of a map, none when the map has no grid.
std::optional<library::Point2D> MapGridBucketSize(library::Point2D pMapSize, const char* pTable);

}  // namespace vyk::quillon

/*
 * Turns a map size into the cell size of one grid bucket, or reports that the map has no grid.
 */
#include "data/core/MapDataGrid.h"

#include <string>

namespace vyk::quillon {

std::optional<library::Point2D> MapGridBucketSize(library::Point2D pMapSize, const char* pTable) {
  // This test precedes the minimum check, so a size of 0 means no grid instead of an error.
  if (pMapSize.x < 1 || pMapSize.y < 1) return std::nullopt;
  const library::Point2D grid = DataGrid<int>::DEFAULT_GRID_SIZE;
  if (pMapSize.x < grid.x || pMapSize.y < grid.y) {
    throw MapDataGridError(std::string(pTable) + ": the map size " + std::to_string(pMapSize.x) + " x " +
                           std::to_string(pMapSize.y) + " is below " + std::to_string(grid.x) + " x " +
                           std::to_string(grid.y) + " cells, so its buckets would hold no cell");
  }
  // Integer division rounds down: 1000 cells over 256 buckets gives 3 cells a bucket.
  return library::Point2D{pMapSize.x / grid.x, pMapSize.y / grid.y};
}

}  // namespace vyk::quillon

#pragma once
// The bucket grid of a map-wide scenery table (decorations, static terrain): 256 by 256
// buckets over the map, each bucket MapSize / 256 cells on a side.
//
//   - A map size of 0 or below on either axis means the table has no grid.
//   - A positive size below 256 on either axis would make buckets of 0 cells; it is refused
//     with MapDataGridError naming the size, so no later look-up divides by 0.

#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "core/Point2D.h"
#include "records/RecordTypes.h"
#include "data/core/DataGrid.h"

namespace vyk::quillon {

class MapDataGridError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The bucket size of a map, none when the map has no grid.
std::optional<library::Point2D> MapGridBucketSize(library::Point2D pMapSize, const char* pTable);

// The grid of a table's rows (pointers into pRows, which must outlive it); null when the map
// has no grid.
template <class Grid, class Row>
std::unique_ptr<Grid> BuildMapGrid(library::Point2D pMapSize, const std::vector<Row>& pRows, const char* pTable) {
  const auto bucket = MapGridBucketSize(pMapSize, pTable);
  if (!bucket) return nullptr;
  auto grid = std::make_unique<Grid>(*bucket, Grid::DEFAULT_GRID_SIZE);
  std::vector<const Row*> rows;
  rows.reserve(pRows.size());
  for (const auto& row : pRows) rows.push_back(&row);
  grid->AddToGrid(rows);
  return grid;
}

// The metadata of a kind; null when the table has no metadata map or none for the kind.
template <class Meta>
const Meta* FindMapMetaData(const std::optional<data::Map<int32_t, std::optional<Meta>>>& pMetaData, int32_t pId) {
  if (!pMetaData) return nullptr;
  auto found = pMetaData->find(pId);
  return found == pMetaData->end() || !found->second ? nullptr : &*found->second;
}

}  // namespace vyk::quillon

#pragma once
// DataGrid<T>: buckets map table rows by the grid cell that holds their tile position, so an
// area of the map yields its rows without a scan of the whole table.
//
// Guarantees:
//   - A cell's set exists from its first row on; a row held twice by one cell is held once.
//   - GetDataInTileArea adds each row once, however many of the area's cells hold it; cells
//     outside the grid are skipped; the output is not cleared first.
//   - Every position is checked: RemoveElementFromGrid of a tile off the map, or of a null
//     row, answers false (never an out-of-range access). A non-positive cell size is refused
//     at construction.
//
// Built on a loader pool thread before it is published; then read on the main thread only
// (area queries share one scratch set).

#include <algorithm>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <unordered_set>
#include <vector>

#include "core/Point2D.h"
#include "core/Rectangle.h"

namespace vyk::quillon {

template <class T>
class DataGrid {
 public:
  static constexpr library::Point2D DEFAULT_GRID_SIZE{256, 256};

  DataGrid(library::Point2D pCellSize, library::Point2D pGridSize) : GridSize(pGridSize), CellSize(pCellSize) {
    if (CellSize.x <= 0 || CellSize.y <= 0) throw std::invalid_argument("DataGrid: the cell size must be positive");
    if (GridSize.x < 0 || GridSize.y < 0) throw std::invalid_argument("DataGrid: the grid size must not be negative");
    grid.resize(static_cast<std::size_t>(GridSize.x) * static_cast<std::size_t>(GridSize.y));
  }
  virtual ~DataGrid() = default;

  // Places the rows of a table; the map tables' grids override it.
  virtual void AddToGrid(const std::vector<T>&) {}

  void AddElementToGrid(const T& pData, int32_t pCellX, int32_t pCellY) {
    if (!IsCellOnGrid(pCellX, pCellY)) return;
    auto& cell = grid[Index(pCellX, pCellY)];
    if (!cell) cell = std::make_unique<std::unordered_set<T>>();
    cell->insert(pData);
  }

  // Takes a tile position, not a cell.
  bool RemoveElementFromGrid(const T& pItem, int32_t pTileX, int32_t pTileY) {
    if constexpr (requires { pItem == nullptr; }) {
      if (pItem == nullptr) return false;
    }
    const int32_t x = pTileX / CellSize.x;
    const int32_t y = pTileY / CellSize.y;
    if (pTileX < 0 || pTileY < 0 || !IsCellOnGrid(x, y)) return false;
    auto& cell = grid[Index(x, y)];
    return cell && cell->erase(pItem) > 0;
  }

  template <class Output>
  void GetDataInTileArea(const library::Rectangle& pRectangle, Output& pOutput) {
    const library::Point2D first{pRectangle.TopLeft.x / CellSize.x, pRectangle.TopLeft.y / CellSize.y};
    const int64_t endX = (static_cast<int64_t>(pRectangle.TopLeft.x) + pRectangle.size.x) / CellSize.x;
    const int64_t endY = (static_cast<int64_t>(pRectangle.TopLeft.y) + pRectangle.size.y) / CellSize.y;
    auxiliarCollection.clear();
    for (int64_t x = std::max<int64_t>(first.x, 0); x < std::min<int64_t>(endX, GridSize.x); ++x) {
      for (int64_t y = std::max<int64_t>(first.y, 0); y < std::min<int64_t>(endY, GridSize.y); ++y) {
        const auto& cell = grid[Index(static_cast<int32_t>(x), static_cast<int32_t>(y))];
        if (cell) auxiliarCollection.insert(cell->begin(), cell->end());
      }
    }
    for (const auto& row : auxiliarCollection) pOutput.insert(pOutput.end(), row);
  }

  // The rows of one bucket; null for a bucket off the grid or never filled.
  const std::unordered_set<T>* GetCell(int32_t pX, int32_t pY) const {
    return IsCellOnGrid(pX, pY) ? grid[Index(pX, pY)].get() : nullptr;
  }

  bool IsCellOnGrid(int32_t pX, int32_t pY) const { return pX >= 0 && pX < GridSize.x && pY >= 0 && pY < GridSize.y; }
  bool IsCellOnGrid(library::Point2D pPoint) const { return IsCellOnGrid(pPoint.x, pPoint.y); }
  library::Point2D GetClampedCellPoint(int32_t pX, int32_t pY) const {
    return {std::clamp(pX, 0, std::max(GridSize.x - 1, 0)), std::clamp(pY, 0, std::max(GridSize.y - 1, 0))};
  }

  const library::Point2D GridSize;
  const library::Point2D CellSize;

 private:
  std::size_t Index(int32_t pX, int32_t pY) const {
    return static_cast<std::size_t>(pX) * static_cast<std::size_t>(GridSize.y) + static_cast<std::size_t>(pY);
  }

  std::vector<std::unique_ptr<std::unordered_set<T>>> grid;
  std::unordered_set<T> auxiliarCollection;
};

// A level list searched by level id.
struct GenericLevelData {
  int32_t LevelId = 0;
};

template <class T>
struct GenericLevelEntity {
  std::vector<T> Levels;
  // The first level of that id in list order, or null.
  const T* GetLevelDataByID(int32_t pLevelID) const {
    for (const auto& level : Levels) {
      if (level.LevelId == pLevelID) return &level;
    }
    return nullptr;
  }
};

}  // namespace vyk::quillon

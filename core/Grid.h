#pragma once
// Grid<T>: a fixed-size two-dimensional table of tiles addressed by [x, y].
//
// Every tile starts as the empty value of T (T()). A coordinate outside
// 0..width-1 / 0..height-1 is an IndexOutOfRangeError; a width or height below
// 1 is an OverflowError and makes no grid. The area tests take a border: every
// tile of the rectangle must lie at least that many tiles away from each edge.
// No lock: a grid belongs to one thread.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include <fmt/format.h>

#include "core/CollectionErrors.h"
#include "core/Point2D.h"
#include "core/Rectangle.h"

namespace vyk::library {

template <typename T>
class Grid {
 public:
  explicit Grid(Point2D pSize) : Grid(pSize.x, pSize.y) {}
  Grid(int32_t pWidth, int32_t pHeight) : size(pWidth, pHeight) {
    if (pWidth < 1 || pHeight < 1) throw OverflowError("Grid dimensions must be at least 1.");
    tiles = std::make_unique<T[]>(static_cast<size_t>(pWidth) * static_cast<size_t>(pHeight));
  }

  const Point2D& Size() const { return size; }

  T& operator()(int32_t x, int32_t y) { return tiles[Index(x, y)]; }
  const T& operator()(int32_t x, int32_t y) const { return tiles[Index(x, y)]; }

  const T& GetEntityAtPosition(Point2D pPosition) const { return (*this)(pPosition.x, pPosition.y); }
  void SetEntityAtPosition(const T& pEntity, Point2D pPosition) { (*this)(pPosition.x, pPosition.y) = pEntity; }

  // Every tile equal to pEntity becomes empty.
  void Remove(const T& pEntity) {
    const T copy = pEntity;  // pEntity may be a reference into the grid itself
    for (size_t i = 0; i < Count(); ++i) {
      if (tiles[i] == copy) tiles[i] = T();
    }
  }

  bool IsAreaInGrid(const Rectangle& pRectangle, int32_t pAutomaticFailBorderWidth) const {
    const int64_t w = std::max<int64_t>(0, static_cast<int64_t>(pRectangle.size.x) - 1);
    const int64_t h = std::max<int64_t>(0, static_cast<int64_t>(pRectangle.size.y) - 1);
    const int64_t left = pRectangle.TopLeft.x;
    const int64_t top = pRectangle.TopLeft.y;
    const int64_t border = pAutomaticFailBorderWidth;
    return left >= border && top >= border && left + w < size.x - border && top + h < size.y - border;
  }

  bool DoesAreaMatch(const Rectangle& pRect, const T& pValue, int32_t pAutomaticFailBorderWidth) const {
    if (pRect.size.x <= 0 || pRect.size.y <= 0) return false;
    if (!IsAreaInGrid(pRect, pAutomaticFailBorderWidth)) return false;
    for (int32_t x = pRect.TopLeft.x; x < pRect.TopLeft.x + pRect.size.x; ++x) {
      for (int32_t y = pRect.TopLeft.y; y < pRect.TopLeft.y + pRect.size.y; ++y) {
        if (!((*this)(x, y) == pValue)) return false;
      }
    }
    return true;
  }

  bool IsInsideGrid(Point2D pTileCoord) const {
    return pTileCoord.x >= 0 && pTileCoord.x < size.x && pTileCoord.y >= 0 && pTileCoord.y < size.y;
  }

  void Clear() {
    for (size_t i = 0; i < Count(); ++i) tiles[i] = T();
  }

  // Column by column: the texts of tiles [x, 0] .. [x, height-1], then "\r".
  std::string ToString() const {
    std::string out;
    for (int32_t x = 0; x < size.x; ++x) {
      for (int32_t y = 0; y < size.y; ++y) out += fmt::format("{}", (*this)(x, y));
      out += '\r';
    }
    return out;
  }

 private:
  size_t Count() const { return static_cast<size_t>(size.x) * static_cast<size_t>(size.y); }
  size_t Index(int32_t x, int32_t y) const {
    if (!IsInsideGrid({x, y})) throw IndexOutOfRangeError("Index was outside the bounds of the array.");
    return static_cast<size_t>(x) * static_cast<size_t>(size.y) + static_cast<size_t>(y);
  }

  Point2D size;
  std::unique_ptr<T[]> tiles;
};

}  // namespace vyk::library

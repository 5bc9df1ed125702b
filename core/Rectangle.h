#pragma once
// Rectangle: an integer rectangle of cells, top-left point and size.
//
// y grows towards the "bottom". BottomRight is the first cell outside the
// rectangle on both axes, so Contains is half-open on both axes. A value type.

#include <cstdint>
#include <string>

#include "core/Point2D.h"

namespace vyk::library {

struct Rectangle {
  Point2D TopLeft;
  Point2D size;

  constexpr Rectangle() = default;
  constexpr Rectangle(Point2D pTopLeft, Point2D pSize) : TopLeft(pTopLeft), size(pSize) {}
  constexpr Rectangle(int32_t pLeft, int32_t pTop, int32_t pWidth, int32_t pHeight)
      : TopLeft(pLeft, pTop), size(pWidth, pHeight) {}

  const Point2D& Size() const { return size; }
  void SetSize(const Point2D& pSize) { size = pSize; }
  void SetTopLeft(const Point2D& pTopLeft) { TopLeft = pTopLeft; }

  Point2D TopRight() const { return TopLeft + Point2D(size.x, 0); }
  Point2D BottomLeft() const { return TopLeft + Point2D(0, size.y); }
  Point2D BottomRight() const { return TopLeft + size; }

  bool Contains(const Point2D& p) const;
  // Width times height (32-bit wrapping product) is zero.
  bool IsEmpty() const;
  bool Equals(const Rectangle& pOther) const { return TopLeft == pOther.TopLeft && size == pOther.size; }
  friend bool operator==(const Rectangle& a, const Rectangle& b) { return a.Equals(b); }
  // "[TopLeft=[001,002], Size=[010,005]]"
  std::string ToString() const;
};

}  // namespace vyk::library

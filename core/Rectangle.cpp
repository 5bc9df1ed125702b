/*
 * Answers cell queries and formats the rectangle; a zero width or height leaves Contains no cell
 * to accept.
 */
#include "core/Rectangle.h"

namespace vyk::library {

bool Rectangle::Contains(const Point2D& p) const {
  const Point2D bottomRight = BottomRight();
  return TopLeft.x <= p.x && p.x < bottomRight.x && TopLeft.y <= p.y && p.y < bottomRight.y;
}

bool Rectangle::IsEmpty() const {
  // Unsigned operands keep a large product defined, where signed overflow would not be.
  return static_cast<uint32_t>(size.x) * static_cast<uint32_t>(size.y) == 0u;
}

std::string Rectangle::ToString() const {
  return "[TopLeft=" + TopLeft.ToString() + ", Size=" + size.ToString() + "]";
}

}  // namespace vyk::library

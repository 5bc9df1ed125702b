#pragma once
// SerializablePoint2D: the record form of a Point2D inside binary game-data and
// save documents (field 1: x, field 2: y, both signed 32-bit). The document
// codecs write and read it by those field numbers.

#include <cstdint>

#include "core/Point2D.h"

namespace vyk::library {

struct SerializablePoint2D {
  static constexpr uint32_t FIELD_X = 1;
  static constexpr uint32_t FIELD_Y = 2;

  int32_t x = 0;
  int32_t y = 0;

  constexpr SerializablePoint2D() = default;
  constexpr SerializablePoint2D(int32_t pX, int32_t pY) : x(pX), y(pY) {}
  constexpr SerializablePoint2D(const Point2D& p) : x(p.x), y(p.y) {}  // NOLINT: implicit by design
  constexpr operator Point2D() const { return Point2D(x, y); }        // NOLINT: implicit by design

  friend bool operator==(const SerializablePoint2D&, const SerializablePoint2D&) = default;
};

}  // namespace vyk::library

#pragma once
// SerializableVector4: the record form of a 4D vector or a rotation inside
// binary game-data and save documents (fields 1 to 4: x, y, z, w,
// single-precision floats). Components are copied in that order; nothing is
// normalised.

#include <cstdint>

#include "platform/engine/Math.h"

namespace vyk::library {

struct SerializableVector4 {
  static constexpr uint32_t FIELD_X = 1;
  static constexpr uint32_t FIELD_Y = 2;
  static constexpr uint32_t FIELD_Z = 3;
  static constexpr uint32_t FIELD_W = 4;

  float x = 0;
  float y = 0;
  float z = 0;
  float w = 0;

  constexpr SerializableVector4() = default;
  constexpr SerializableVector4(float pX, float pY, float pZ, float pW) : x(pX), y(pY), z(pZ), w(pW) {}
  constexpr SerializableVector4(const engine::Vector4& v) : x(v.x), y(v.y), z(v.z), w(v.w) {}     // NOLINT
  constexpr SerializableVector4(const engine::Quaternion& q) : x(q.x), y(q.y), z(q.z), w(q.w) {}  // NOLINT
  constexpr engine::Vector4 ToVector4() const { return {x, y, z, w}; }
  constexpr engine::Quaternion ToQuaternion() const { return {x, y, z, w}; }

  friend bool operator==(const SerializableVector4&, const SerializableVector4&) = default;
};

}  // namespace vyk::library

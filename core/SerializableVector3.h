#pragma once
// SerializableVector3: the record form of a 3D vector inside binary game-data
// and save documents (fields 1 to 3: x, y, z, single-precision floats).

#include <cstdint>

#include "platform/engine/Math.h"

namespace vyk::library {

struct SerializableVector3 {
  static constexpr uint32_t FIELD_X = 1;
  static constexpr uint32_t FIELD_Y = 2;
  static constexpr uint32_t FIELD_Z = 3;

  float x = 0;
  float y = 0;
  float z = 0;

  constexpr SerializableVector3() = default;
  constexpr SerializableVector3(float pX, float pY, float pZ) : x(pX), y(pY), z(pZ) {}
  constexpr SerializableVector3(const engine::Vector3& v) : x(v.x), y(v.y), z(v.z) {}  // NOLINT: implicit by design
  constexpr engine::Vector3 ToVector3() const { return {x, y, z}; }

  friend bool operator==(const SerializableVector3&, const SerializableVector3&) = default;
};

}  // namespace vyk::library

#pragma once
// Platoon: a stack of one unit type in an army (the unit type id and how many).

#include <cstdint>

namespace vyk::quillon::data {

struct Platoon {
  Platoon() = default;
  Platoon(int32_t pType, int64_t pQuantity) : UnitType(pType), Quantity(pQuantity) {}
  int32_t UnitType = 0;  // a unit type id
  int64_t Quantity = 0;
  friend bool operator==(const Platoon&, const Platoon&) = default;
};

}  // namespace vyk::quillon::data

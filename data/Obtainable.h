#pragma once
// Amounts of things the player can obtain, as the game data tables carry
// them: `Obtainable` (a kind, an id within the kind and an amount),
// `RelativeObtainable` (a multiplier instead of an amount) and
// `ResourceAmount` (an amount of one resource). A fresh record holds zeros.

#include <cstdint>

#include "core/TypeName.h"

namespace vyk::quillon::data {

struct Obtainable {
  int32_t Type = 0;
  int32_t SubType = 0;
  int64_t Amount = 0;

  friend bool operator==(const Obtainable&, const Obtainable&) = default;
};
VYK_TYPE_NAME(Obtainable, "VYK.Quillon.Obtainable")

struct RelativeObtainable {
  int32_t Type = 0;
  int32_t SubType = 0;
  float Multiplier = 0.0F;
};

struct ResourceAmount {
  int64_t Amount = 0;
  int32_t ResourceType = 0;
};

}  // namespace vyk::quillon::data

#include "core/PublicMembers.h"

// The member tables: the keys a record's display dictionary carries.
template <>
struct vyk::library::PublicMembers<vyk::quillon::data::Obtainable> {
  using T = vyk::quillon::data::Obtainable;
  static constexpr auto members =
      std::make_tuple(Member("Type", &T::Type), Member("SubType", &T::SubType), Member("Amount", &T::Amount));
};

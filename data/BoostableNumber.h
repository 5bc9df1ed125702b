#pragma once
// Numbers that boosts can raise, and the boosts themselves.
//
// `BoostableNumber` is the base of a record family with the subtypes
// `BoostableInt`, `BoostableLong` and `BoostableFloat`, each adding its
// `Value`. A fresh boostable number has `BoostableBy` "" (present, so it is
// always written) and an empty `boostIds` list; readers append the file's ids
// to that list. Family members are held through std::shared_ptr.
//
// `BoostableObtainable` is a kind and id whose amount is a `BoostableLong`,
// absent in a fresh record. `Boost` is one boost: its id, a flat addition and
// a percentage.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vyk::quillon::data {

struct BoostableNumber {
  virtual ~BoostableNumber() = default;

  std::string BoostableBy;
  std::vector<int32_t> boostIds;
};

struct BoostableInt : BoostableNumber {
  int32_t Value = 0;
};

struct BoostableLong : BoostableNumber {
  int64_t Value = 0;
};

struct BoostableFloat : BoostableNumber {
  float Value = 0.0F;
};

struct BoostableObtainable {
  int32_t Type = 0;
  int32_t SubType = 0;
  std::shared_ptr<BoostableLong> Amount;
};

struct Boost {
  int32_t id = 0;
  int64_t additive = 0;
  float percent = 0.0F;

  friend bool operator==(const Boost&, const Boost&) = default;
};

}  // namespace vyk::quillon::data

#include "core/PublicMembers.h"

// The member table: the keys a boost's display dictionary carries.
template <>
struct vyk::library::PublicMembers<vyk::quillon::data::Boost> {
  using T = vyk::quillon::data::Boost;
  static constexpr auto members =
      std::make_tuple(Member("id", &T::id), Member("additive", &T::additive), Member("percent", &T::percent));
};

#pragma once
// Numbers that boosts can raise, and the boosts themselves.
//
// `BoostableNumber` is the base of a record family with the subtypes
// `BoostableInt`, `BoostableLong` and `BoostableFloat`, each adding its
// `Value`. A fresh boostable number has `BoostableBy` "" (present, so it is
// always written) and an empty `boostIds` list; readers append the file's ids
// to that list. Family members are held through std::shared_ptr.
//
// `GetBoostIds` hands out a read-only view of `boostIds`: the same object on
// every call, showing later additions to the list. How a list of boosts raises
// a number is the business of the boost record (data/core/BoostSharedData.h)
// and of data/core/BoostableUtil.h; these records only carry the base value and
// the ids.
//
// `BoostableObtainable` is a kind and id whose amount is a `BoostableLong`,
// absent in a fresh record. `Boost` is one boost: its id, a flat addition and
// a percentage.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vyk::quillon::data {

// Anything that lists the ids of the boosts that raise it.
class IBoostable {
 public:
  virtual ~IBoostable() = default;
  virtual const std::vector<int32_t>& GetBoostIds() const = 0;
};

struct BoostableNumber : IBoostable {
  static constexpr std::string_view PLAYER = "Player";

  BoostableNumber() = default;
  BoostableNumber(std::vector<int32_t> pBoostIds, std::string pBoostableBy)
      : BoostableBy(std::move(pBoostableBy)), boostIds(std::move(pBoostIds)) {}

  const std::vector<int32_t>& GetBoostIds() const override { return boostIds; }

  std::string BoostableBy;
  std::vector<int32_t> boostIds;
};

struct BoostableInt : BoostableNumber {
  static constexpr std::string_view NumberType = "System.Int32";

  BoostableInt() = default;
  BoostableInt(int32_t pValue, std::vector<int32_t> pBoostIds, std::string pBoostableBy)
      : BoostableNumber(std::move(pBoostIds), std::move(pBoostableBy)), Value(pValue) {}
  operator int32_t() const { return Value; }  // NOLINT: converts like the number it holds

  int32_t Value = 0;
};

struct BoostableLong : BoostableNumber {
  static constexpr std::string_view NumberType = "System.Int64";

  BoostableLong() = default;
  BoostableLong(int64_t pValue, std::vector<int32_t> pBoostIds, std::string pBoostableBy)
      : BoostableNumber(std::move(pBoostIds), std::move(pBoostableBy)), Value(pValue) {}
  operator int64_t() const { return Value; }  // NOLINT: converts like the number it holds

  int64_t Value = 0;
};

struct BoostableFloat : BoostableNumber {
  static constexpr std::string_view NumberType = "System.Single";

  BoostableFloat() = default;
  BoostableFloat(float pValue, std::vector<int32_t> pBoostIds, std::string pBoostableBy)
      : BoostableNumber(std::move(pBoostIds), std::move(pBoostableBy)), Value(pValue) {}
  operator float() const { return Value; }  // NOLINT: converts like the number it holds

  float Value = 0.0F;
};

struct BoostableObtainable {
  int32_t Type = 0;
  int32_t SubType = 0;
  std::shared_ptr<BoostableLong> Amount;
};

struct Boost {
  Boost() = default;
  Boost(int32_t pId, int64_t pAdditive, float pPercent) : id(pId), additive(pAdditive), percent(pPercent) {}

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

// The member table of a boostable obtainable: its amount stays the shared boostable record.
template <>
struct vyk::library::PublicMembers<vyk::quillon::data::BoostableObtainable> {
  using T = vyk::quillon::data::BoostableObtainable;
  static constexpr auto members =
      std::make_tuple(Member("Type", &T::Type), Member("SubType", &T::SubType), Member("Amount", &T::Amount));
};

/*
 * Specialises EnumNames for four enumerations, giving each a qualified type name and a
 * compile-time array that pairs member names with numbers. The numbers are literals, not taken
 * from the enumerators, so a change to an enumeration has to be repeated here.
 */
#pragma once
// The name tables of the game data enumerations that design tables name by text
// (see data/EnumNames.h).

#include <array>
#include <string_view>

#include "data/EnumNames.h"
#include "data/Enumerations.h"

namespace vyk::quillon {

template <>
struct EnumNames<data::GachaModifierType> {
  static constexpr std::string_view kFullName = "VYK.Quillon.Data.GachaModifierType";
  static constexpr std::array<EnumMember, 2> kMembers{{{"None", 0}, {"Percentage", 1}}};
};

template <>
struct EnumNames<data::StoreCategory> {
  static constexpr std::string_view kFullName = "VYK.Quillon.Data.StoreCategory";
  // No entry has the number 0, so a zero-initialised value has no name in this table.
  static constexpr std::array<EnumMember, 6> kMembers{
      {{"Invalid", -1}, {"Account", 1}, {"Speedups", 2}, {"Resource", 3}, {"War", 4}, {"Currency", 5}}};
};

template <>
struct EnumNames<data::UnitCategory> {
  static constexpr std::string_view kFullName = "VYK.Quillon.Data.UnitCategory";
  // "None" is -1 because 0 is taken by "Trap"; a zeroed field therefore reads as a trap, not as
  // unset.
  static constexpr std::array<EnumMember, 3> kMembers{{{"None", -1}, {"Trap", 0}, {"Vehicle", 1}}};
};

template <>
struct EnumNames<data::UnitRole> {
  static constexpr std::string_view kFullName = "VYK.Quillon.Data.UnitRole";
  // Single roles are bits and the two group entries are their sums: 1+2+4+8 = 15 for "Vehicle",
  // 16+32+64+128 = 240 for "Trap". A role added to a group must also be added to that group's sum.
  static constexpr std::array<EnumMember, 11> kMembers{{{"None", 0},
                                                        {"VehicleAssault", 1},
                                                        {"VehicleRecon", 2},
                                                        {"VehicleStrike", 4},
                                                        {"VehicleHeavy", 8},
                                                        {"Vehicle", 15},
                                                        {"TrapAssault", 16},
                                                        {"TrapRecon", 32},
                                                        {"TrapHeavy", 64},
                                                        {"TrapGeneric", 128},
                                                        {"Trap", 240}}};
};

}  // namespace vyk::quillon

/*
 * Ties game data enumerations to the text that design tables and messages use for them. Each
 * specialisation fills in the EnumNames template for one enumeration, and EnumMemberName walks its
 * kMembers from first to last, returning the name at the first equal number or the number's
 * decimal text. The numbers are literals here and are not taken from the enumerators, so the
 * compiler does not notice when a table and its enumeration drift apart. A change to a member must
 * therefore be made in both places. EnumNames has no general definition, so using it with an
 * enumeration that has no table fails to compile.
 */
#pragma once
// The name tables of the game data enumerations that design tables name by text
// (see records/EnumNames.h).

#include <array>
#include <string_view>

#include "records/EnumNames.h"
#include "records/Enumerations.h"
#include "records/ItemGameDataStorage.h"

namespace vyk::quillon {

template <>
struct EnumNames<data::GachaModifierType> {
  static constexpr std::string_view kFullName = "VYK.Quillon.Data.GachaModifierType";
  // The array size is written by hand. One entry too many fails to compile, but one too few leaves
  // a last entry with an empty name and value 0.
  static constexpr std::array<EnumMember, 2> kMembers{{{"None", 0}, {"Percentage", 1}}};
};

// StoreCategory has no member for 0, so a category of 0 is shown as "0", while -1 is shown as
// "Invalid".
template <>
struct EnumNames<data::StoreCategory> {
  static constexpr std::string_view kFullName = "VYK.Quillon.Data.StoreCategory";
  // Keep the size equal to the entries: a spare seventh slot would hold value 0 with an empty
  // name, and 0 would then be shown as empty text instead of "0".
  static constexpr std::array<EnumMember, 6> kMembers{
      {{"Invalid", -1}, {"Account", 1}, {"Speedups", 2}, {"Resource", 3}, {"War", 4}, {"Currency", 5}}};
};

// None is -1 here, not 0. A zero value is a real category and is named "Trap".
template <>
struct EnumNames<data::UnitCategory> {
  static constexpr std::string_view kFullName = "VYK.Quillon.Data.UnitCategory";
  static constexpr std::array<EnumMember, 3> kMembers{{{"None", -1}, {"Trap", 0}, {"Vehicle", 1}}};
};

// The numbers are bit flags, but the name search compares whole values and does not split a set
// into its flags.
template <>
struct EnumNames<data::UnitRole> {
  static constexpr std::string_view kFullName = "VYK.Quillon.Data.UnitRole";
  // Two entries are unions: Vehicle is 1+2+4+8 = 15 and Trap is 16+32+64+128 = 240. Those sets
  // have names, but another combination has none: VehicleAssault with VehicleRecon is 3 and comes
  // out as "3". A new flag in either group changes its union, which then has to be updated here
  // and in the enumeration.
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

// This enumeration is declared in vyk::quillon and not in its data namespace, so neither the
// template argument nor the full name has a data part.
template <>
struct EnumNames<HeroArmyPosition> {
  static constexpr std::string_view kFullName = "VYK.Quillon.HeroArmyPosition";
  // Any is an ordinary member with number 3, not a set of the other three.
  static constexpr std::array<EnumMember, 4> kMembers{{{"Front", 0}, {"Middle", 1}, {"Rear", 2}, {"Any", 3}}};
};

// The longest table; its enumeration is not in records/Enumerations.h, which is why this header
// also includes records/ItemGameDataStorage.h.
template <>
struct EnumNames<data::ItemUseCase> {
  static constexpr std::string_view kFullName = "VYK.Quillon.Data.ItemUseCase";
  // The numbers run from 0 to 55 without a gap, which makes 56 entries. A new use case needs its
  // own number and a larger array size. Capitals vary between names, as in AddHeroXP and
  // AddHeroGearXp, so copy a name exactly as it stands. A number past the end, such as 56, is
  // shown as its digits.
  static constexpr std::array<EnumMember, 56> kMembers{{{"None", 0},
                                                        {"RandomTeleport", 1},
                                                        {"Teleport", 2},
                                                        {"RuinedCityTeleport", 3},
                                                        {"ConflictRuinedCityTeleport", 4},
                                                        {"AllianceTeleportBeacon", 5},
                                                        {"AllianceBeacon", 6},
                                                        {"ActivateVIP", 7},
                                                        {"AddVipPoints", 8},
                                                        {"AddCommanderXP", 9},
                                                        {"TemporaryBoost", 10},
                                                        {"AddHeroXP", 11},
                                                        {"BoostHeroXP", 12},
                                                        {"RenamePlayer", 13},
                                                        {"RenameCommander", 14},
                                                        {"RenameCity", 15},
                                                        {"ChangePlayerAppearance", 16},
                                                        {"ChangeCommanderAppearance", 17},
                                                        {"MoveBuilding", 18},
                                                        {"DailyRefreshQuest", 19},
                                                        {"AllianceRefreshQuest", 20},
                                                        {"Chest", 21},
                                                        {"Gift", 22},
                                                        {"SpeedUp", 23},
                                                        {"AllianceSpeedUp", 24},
                                                        {"BoostTrainingSpeed", 25},
                                                        {"BoostConstructionSpeed", 26},
                                                        {"AccelerateMarch", 27},
                                                        {"BoostMarchSpeed", 28},
                                                        {"AddResource", 29},
                                                        {"BoostGathering", 30},
                                                        {"AutoCollectResources", 31},
                                                        {"BoostFoodProduction", 32},
                                                        {"BoostEnergyProduction", 33},
                                                        {"BoostOilProduction", 34},
                                                        {"BoostMetalProduction", 35},
                                                        {"BoostCoinProduction", 36},
                                                        {"PeaceShield", 37},
                                                        {"AntiScout", 38},
                                                        {"BoostAttack", 39},
                                                        {"BoostDefense", 40},
                                                        {"BoostDefenseDebuff", 41},
                                                        {"BoostAttackDebuff", 42},
                                                        {"BoostMarchSize", 43},
                                                        {"DoubleFakeArmy", 44},
                                                        {"TripleFakeArmy", 45},
                                                        {"RecallMarch", 46},
                                                        {"UpkeepReduction", 47},
                                                        {"ReinforcementEmergency", 48},
                                                        {"HeroEquipment", 49},
                                                        {"HeroGear", 50},
                                                        {"AddHeroGearXp", 51},
                                                        {"ObtainableJunk", 52},
                                                        {"ObtainableIntel", 53},
                                                        {"ProbabilityTree", 54},
                                                        {"RealmTransfer", 55}}};
};

}  // namespace vyk::quillon

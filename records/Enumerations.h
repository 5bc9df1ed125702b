#pragma once
// Enumerations that game data records carry, with their numbers as the data
// files hold them. The table readers accept exactly the numbers listed here
// (UnitRole: any set of its flags) and refuse every other one.

#include <cstdint>

// StaticTerrainData::StaticTerrainType, the kind of a static terrain piece,
// lives with its record.
#include "records/StaticTerrainData.h"

namespace vyk::quillon::data {

// How an item's value is to be read.
enum class ItemValueType : int32_t {
  Consumable = 0,
  Amount = 1,
  Resource = 2,
  Boost = 3,
  Gear = 4,
  Percent = 5,
  ProbabilityTree = 6,
};

// When a bundle is displayed.
enum class FrequencyType : int32_t {
  Permanent = 0,
  Date = 1,
  PermanentCycle = 2,
  Temporary = 3,
};

enum class RuleConditionType : int32_t {
  None = 0,
  BuildingId = 1,
  FrequentShieldUsed = 2,
  Date = 3,
  PlayerLevel = 4,
  GoldSpent = 5,
  PercentageTroopLostBattle = 6,
  FrequentShieldTimeFrame = 7,
};

enum class GachaModifierType : int32_t {
  None = 0,
  Percentage = 1,
};

// 0 is no category.
enum class StoreCategory : int32_t {
  Invalid = -1,
  Account = 1,
  Speedups = 2,
  Resource = 3,
  War = 4,
  Currency = 5,
};

enum class UnitCategory : int32_t {
  None = -1,
  Trap = 0,
  Vehicle = 1,
};

// Bit flags; any combination is a valid value.
enum class UnitRole : int32_t {
  None = 0,
  VehicleAssault = 1,
  VehicleRecon = 2,
  VehicleStrike = 4,
  VehicleHeavy = 8,
  Vehicle = 15,
  TrapAssault = 16,
  TrapRecon = 32,
  TrapHeavy = 64,
  TrapGeneric = 128,
  Trap = 240,
};

constexpr UnitRole operator|(UnitRole a, UnitRole b) noexcept {
  return static_cast<UnitRole>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr UnitRole operator&(UnitRole a, UnitRole b) noexcept {
  return static_cast<UnitRole>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}

}  // namespace vyk::quillon::data

namespace vyk::quillon {

// Where a mercenary stands in its squad, and where it aims.
enum class HeroArmyPosition : int32_t { Front = 0, Middle = 1, Rear = 2, Any = 3 };

}  // namespace vyk::quillon

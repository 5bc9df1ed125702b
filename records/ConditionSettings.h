#pragma once
// The condition-setting records: ConditionBase (a description) and the settings derived from it
// that the design data names (a battle result, a building level, a total of units, a total of
// units killed). They carry no behaviour and no client operation creates or reads the battle
// result setting; the conditions themselves are evaluated by the shared condition script.
//
// A fresh record holds empty texts and 0.

#include <cstdint>
#include <string>

namespace vyk::quillon::data {

struct ConditionBase {
  virtual ~ConditionBase() = default;
  std::string Description;
};

struct BattleResultSetting : ConditionBase {
  std::string Type;
  std::string Kind;
  std::string Result;
  std::string Target;
  int32_t LostArmyPercent = 0;
  int32_t LostResourcePercent = 0;
};

struct BuildingLevelSetting : ConditionBase {
  int32_t Id = 0;
  int32_t Level = 0;
};

// A required total of units of a kind.
struct UnitTotalSetting : ConditionBase {
  std::string Kind;
  int32_t Count = 0;
};

// A required total of kills of one unit.
struct KillUnitTotalSetting : UnitTotalSetting {
  int32_t Id = 0;
};

}  // namespace vyk::quillon::data

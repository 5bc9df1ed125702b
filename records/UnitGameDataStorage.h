#pragma once
// The unit table ("UnitStatsData.bytes"): each unit type with its id, name,
// role flags, category, tier, its numbers that boosts raise (speed,
// gathering, load, power and the four forces, health, initiative), its
// presentation, text ids and what a damaged unit yields.
//
// `Role` is a set of `UnitRole` flags: any number is carried as it is.
// `Category` accepts only -1, 0 and 1; `Trap` (0) is the default and is not
// written. A boostable member keeps its value when the file's message holds
// another class of the family.
//
// Fresh state: `damagedResults` is an empty list, everything else absent or
// 0; the storage holds no array (which passes over absent elements when
// written).

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "records/BoostableNumber.h"
#include "records/DisplayPackageData.h"
#include "records/Enumerations.h"
#include "records/Obtainable.h"
#include "records/RecordTypes.h"

namespace vyk::quillon::data {

struct UnitData {
  int32_t UnitId = 0;
  Text Name;
  UnitRole Role = UnitRole::None;
  UnitCategory Category = UnitCategory::Trap;
  std::shared_ptr<BoostableInt> Speed;
  std::shared_ptr<BoostableFloat> Gathering;
  std::shared_ptr<BoostableInt> Load;
  int32_t Tier = 0;
  std::shared_ptr<BoostableInt> Power;
  std::shared_ptr<BoostableInt> BaseForce;
  std::shared_ptr<BoostableInt> AttackForce;
  std::shared_ptr<BoostableInt> DefenseForce;
  std::shared_ptr<BoostableInt> Health;
  std::shared_ptr<BoostableInt> Initiative;
  std::optional<DisplayPackageData> DisplayPackage;
  Text NameTextID;
  Text DescriptionTextID;
  std::vector<Obtainable> damagedResults;

  const std::vector<Obtainable>& GetDamagedResults() const { return damagedResults; }
};

struct UnitGameDataStorage {
  std::optional<std::vector<std::optional<UnitData>>> units;
};

}  // namespace vyk::quillon::data

#pragma once
// The building table ("BaseBuildingData.bytes"): one row per building type
// with its per-level data, presentation and button references per state, and
// the references of the base's props. No constructor here creates a
// collection: every list, array and map of a fresh record is absent.
//
// `UpgradeRequirement` (resources and buildings a requirement check demands)
// is held by no table row; it travels only as a message of its own.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/BoostableNumber.h"
#include "data/DisplayPackageData.h"
#include "data/Obtainable.h"
#include "data/RecordTypes.h"
#include "data/Requirement.h"

namespace vyk::quillon::data {

struct BuildingUpgradeRequirement {
  int32_t Duration = 0;
  Text Condition;
  std::optional<std::vector<Obtainable>> costs;
  std::optional<std::vector<Obtainable>> premiumCosts;
};

struct BuildingLevelData {
  int32_t LevelID = 0;
  int32_t Power = 0;
  int32_t DestructionSeconds = 0;
  Text ManufacturingReference;
  std::optional<BuildingUpgradeRequirement> RequirementToUpgrade;
  std::optional<std::vector<Boost>> boosts;
  std::optional<Map<std::string, int32_t>> cooldownByGiftTree;
  std::optional<Map<std::string, std::optional<std::vector<Obtainable>>>>
      instantClaimCooldownCostsByGiftTree;
  std::optional<std::vector<Obtainable>> destructionCosts;
  std::optional<std::vector<BoostableObtainable>> producedPerHour;
  std::optional<Map<std::string, Text>> giftConditionByGiftTree;
};

struct BuildingData {
  int32_t Type = 0;
  int32_t Quantity = 0;
  Text DebugName;
  bool Moveable = false;
  int32_t SlotType = 0;
  std::optional<Map<int32_t, std::optional<BuildingLevelData>>> dataByLevel;
  std::optional<DisplayPackageData> DisplayPackage;
  std::optional<Map<std::string, std::optional<std::vector<std::string>>>> StatefulDisplayReferences;
};

struct BuildingDataStorage {
  std::optional<std::vector<BuildingData>> buildings;
  std::optional<std::vector<std::string>> props;
};

struct UpgradeRequirement {
  std::optional<std::vector<requirement::Resource>> Resources;
  std::optional<std::vector<requirement::Building>> Buildings;
};

}  // namespace vyk::quillon::data

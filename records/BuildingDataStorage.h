#pragma once
// The building table ("BaseBuildingData.bytes"): one row per building type
// with its per-level data, presentation and button references per state, and
// the references of the base's props. No constructor here creates a
// collection: every list, array and map of a fresh record is absent.
//
// `UpgradeRequirement` (resources and buildings a requirement check demands)
// is held by no table row; it travels only as a message of its own.
//
// The read helpers of the rows never dereference an absent member: an absent
// list reads as the shared empty list (costs) or as none (the level lists),
// an absent map as empty, and every float-to-integer step goes through the
// saturating cast (a fraction of NaN or infinity, from a Duration of 0, gives
// 0 or the 64-bit limit instead of undefined behaviour).

#include <cmath>
#include <cstdint>
#include <optional>
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "core/SaturatingCast.h"
#include "core/TypeName.h"
#include "records/BoostableNumber.h"
#include "records/DisplayPackageData.h"
#include "records/Obtainable.h"
#include "records/RecordTypes.h"
#include "records/Requirement.h"

namespace vyk::quillon::data {

struct BuildingUpgradeRequirement {
  int32_t Duration = 0;
  Text Condition;
  std::optional<std::vector<Obtainable>> costs;
  std::optional<std::vector<Obtainable>> premiumCosts;

  static const std::vector<Obtainable>& emptyList() {
    static const std::vector<Obtainable> empty;
    return empty;
  }
  const std::vector<Obtainable>& GetCosts() const { return costs ? *costs : emptyList(); }
  const std::vector<Obtainable>& GetPremiumCosts() const { return premiumCosts ? *premiumCosts : emptyList(); }
  // The premium cost of finishing now, pInterpolant of the time being left: each premium cost's
  // amount times pInterpolant in single precision, rounded up. pCosts is replaced.
  void GetInProgressPremiumCosts(float pInterpolant, std::vector<Obtainable>& pCosts) const {
    pCosts.clear();
    for (const auto& cost : GetPremiumCosts()) {
      const float scaled = static_cast<float>(cost.Amount) * pInterpolant;
      pCosts.push_back(Obtainable{cost.Type, cost.SubType,
                                  library::SaturatingCast<int64_t>(std::ceil(static_cast<double>(scaled)))});
    }
  }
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

  // The gift tree names (the cooldown map's keys, in table order).
  std::vector<std::string> GetGiftTrees() const {
    std::vector<std::string> trees;
    if (cooldownByGiftTree) {
      for (const auto& entry : *cooldownByGiftTree) trees.push_back(entry.first);
    }
    return trees;
  }
  int64_t GetCooldownInSecondsByGiftTree(std::string_view pTree) const {
    if (!cooldownByGiftTree) return 0;
    auto found = cooldownByGiftTree->find(pTree);
    return found == cooldownByGiftTree->end() ? 0 : found->second;
  }
  std::string GetConditionByGiftTree(std::string_view pTree) const {
    if (!giftConditionByGiftTree) return {};
    auto found = giftConditionByGiftTree->find(pTree);
    return found == giftConditionByGiftTree->end() ? std::string() : found->second.value_or("");
  }
  // Null when the level has no such list.
  // The maps themselves; null when the level has none.
  const Map<std::string, int32_t>* GetCooldownsByGiftTree() const {
    return cooldownByGiftTree ? &*cooldownByGiftTree : nullptr;
  }
  const Map<std::string, std::optional<std::vector<Obtainable>>>* GetInstantClaimCooldownCostsByGiftTree() const {
    return instantClaimCooldownCostsByGiftTree ? &*instantClaimCooldownCostsByGiftTree : nullptr;
  }
  const std::vector<Boost>* GetBoosts() const { return boosts ? &*boosts : nullptr; }
  const std::vector<Obtainable>* GetDestructionCosts() const { return destructionCosts ? &*destructionCosts : nullptr; }
  const std::vector<BoostableObtainable>* GetProductionPerHour() const {
    return producedPerHour ? &*producedPerHour : nullptr;
  }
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

  // Null when the level is absent (or stored without a record).
  const BuildingLevelData* GetLevelData(int32_t pLevel) const {
    if (!dataByLevel) return nullptr;
    auto found = dataByLevel->find(pLevel);
    return found == dataByLevel->end() || !found->second ? nullptr : &*found->second;
  }
  std::vector<BuildingLevelData> GetLevelDataList() const {
    std::vector<BuildingLevelData> levels;
    if (dataByLevel) {
      for (const auto& entry : *dataByLevel) {
        if (entry.second) levels.push_back(*entry.second);
      }
    }
    return levels;
  }
  // The highest level number present; 0 when none.
  int32_t GetMaxLevel() const {
    int32_t highest = 0;
    bool any = false;
    if (dataByLevel) {
      for (const auto& entry : *dataByLevel) {
        highest = any ? std::max(highest, entry.first) : entry.first;
        any = true;
      }
    }
    return highest;
  }
  const BuildingLevelData* GetConstructionData() const { return GetLevelData(1); }
  std::vector<std::string> GetButtonsForState(std::string_view pState) const {
    if (!StatefulDisplayReferences) return {};
    auto found = StatefulDisplayReferences->find(pState);
    return found == StatefulDisplayReferences->end() || !found->second ? std::vector<std::string>{} : *found->second;
  }
};
VYK_TYPE_NAME(BuildingData, "VYK.Quillon.Data.BuildingData")

struct BuildingDataStorage {
  std::optional<std::vector<BuildingData>> buildings;
  std::optional<std::vector<std::string>> props;
};

struct UpgradeRequirement {
  std::optional<std::vector<requirement::Resource>> Resources;
  std::optional<std::vector<requirement::Building>> Buildings;
};

}  // namespace vyk::quillon::data

#include "core/PublicMembers.h"

namespace vyk::quillon::data {
// A text-keyed table map as a member of a display dictionary: a dictionary of its entries, in
// table order.
template <class V>
library::Value ToMemberValueOf(const TableMap<std::string, V>& pMap) {
  auto entries = std::make_shared<library::ValueDictionary>();
  entries->reserve(pMap.size());
  for (const auto& [key, value] : pMap) entries->insert_or_assign(key, library::members_detail::ToMemberValue(value));
  return library::Value(std::move(entries));
}
// A number-keyed one: the same, keyed by the numbers' decimal digits.
template <class V>
library::Value ToMemberValueOf(const TableMap<int32_t, V>& pMap) {
  auto entries = std::make_shared<library::ValueDictionary>();
  entries->reserve(pMap.size());
  for (const auto& [key, value] : pMap) {
    entries->insert_or_assign(std::to_string(key), library::members_detail::ToMemberValue(value));
  }
  return library::Value(std::move(entries));
}
}  // namespace vyk::quillon::data

// The member tables: the keys a building row's and a level row's display dictionaries carry.
template <>
struct vyk::library::PublicMembers<vyk::quillon::data::BuildingUpgradeRequirement> {
  using T = vyk::quillon::data::BuildingUpgradeRequirement;
  static constexpr auto members = std::make_tuple(Member("Duration", &T::Duration), Member("Condition", &T::Condition),
                                                  Member("costs", &T::costs), Member("premiumCosts", &T::premiumCosts));
};
template <>
struct vyk::library::PublicMembers<vyk::quillon::data::BuildingLevelData> {
  using T = vyk::quillon::data::BuildingLevelData;
  static constexpr auto members = std::make_tuple(
      Member("LevelID", &T::LevelID), Member("Power", &T::Power), Member("DestructionSeconds", &T::DestructionSeconds),
      Member("ManufacturingReference", &T::ManufacturingReference), Member("RequirementToUpgrade", &T::RequirementToUpgrade),
      Member("boosts", &T::boosts), Member("cooldownByGiftTree", &T::cooldownByGiftTree),
      Member("instantClaimCooldownCostsByGiftTree", &T::instantClaimCooldownCostsByGiftTree),
      Member("destructionCosts", &T::destructionCosts), Member("producedPerHour", &T::producedPerHour),
      Member("giftConditionByGiftTree", &T::giftConditionByGiftTree));
};
template <>
struct vyk::library::PublicMembers<vyk::quillon::data::BuildingData> {
  using T = vyk::quillon::data::BuildingData;
  static constexpr auto members = std::make_tuple(
      Member("Type", &T::Type), Member("Quantity", &T::Quantity), Member("DebugName", &T::DebugName),
      Member("Moveable", &T::Moveable), Member("SlotType", &T::SlotType), Member("dataByLevel", &T::dataByLevel),
      Member("DisplayPackage", &T::DisplayPackage), Member("StatefulDisplayReferences", &T::StatefulDisplayReferences));
};

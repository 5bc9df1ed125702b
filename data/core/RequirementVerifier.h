#pragma once
// RequirementVerifier: the one statement of what the requirement records demand, over the
// player's state as the caller holds it (buildings, research, resources). Player base, research
// and inventory evaluate upgrades and unlocks through it, so every table and evaluator agree.
//
// Rules:
//   - A building requirement is met when at least Quantity of the player's buildings of
//     BuildingType have a level of at least Level (Quantity 0 or below: always met).
//   - A technology requirement is met when the player has researched TechId (a record at a
//     level above 0) to Level or higher; a technology never researched, or recorded still at
//     level 0, fails every requirement, even one of Level 0.
//   - Resource requirements are the obtainables (Resource, ResourceType, Amount); a list is
//     merged first (amounts of one resource type added, saturating at the 64-bit limit), then
//     met when the player holds every merged amount at once.
//   - A list is met when every entry is, tested in order and stopping at the first failure; an
//     empty or absent list is met. An entry stored without a record reads as a fresh one.
//   - An upgrade bundle needs its building and resource lists; an unlock bundle its building,
//     resource and technology lists.
//   - A part whose player record has not arrived yet (a null pointer in the state) is not met.
//
// Pure functions of their arguments; any thread.

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "records/BuildingDataStorage.h"
#include "records/Requirement.h"
#include "records/SlotZoneGameDataStorage.h"

namespace vyk::quillon {

class RequirementVerifier {
 public:
  // One building of the player: its type and current level.
  struct OwnedBuilding {
    int32_t Type = 0;
    int32_t Level = 0;
  };
  // What the player has, as far as it has arrived; null for a record not received yet.
  struct PlayerState {
    const std::vector<OwnedBuilding>* buildings = nullptr;
    const std::unordered_map<int32_t, int32_t>* techLevels = nullptr;  // tech id -> researched level
    const std::unordered_map<int32_t, int64_t>* resources = nullptr;   // resource type -> amount held
  };

  static constexpr int32_t RESOURCE_OBTAINABLE_TYPE = 1;

  RequirementVerifier() = delete;

  static bool IsMet(const data::requirement::Building& pRequirement, const PlayerState& pState);
  static bool IsMet(const data::requirement::Technology& pRequirement, const PlayerState& pState);
  static bool IsMet(const data::requirement::Resource& pRequirement, const PlayerState& pState);

  static bool AreMet(const std::vector<data::requirement::Building>& pList, const PlayerState& pState);
  static bool AreMet(const std::optional<std::vector<data::requirement::Building>>& pList, const PlayerState& pState);
  static bool AreMet(const std::optional<std::vector<std::optional<data::requirement::Building>>>& pList,
                     const PlayerState& pState);
  static bool AreMet(const std::optional<std::vector<std::optional<data::requirement::Technology>>>& pList,
                     const PlayerState& pState);
  static bool AreMet(const std::optional<std::vector<data::requirement::Resource>>& pList, const PlayerState& pState);
  static bool AreMet(const std::optional<std::vector<std::optional<data::requirement::Resource>>>& pList,
                     const PlayerState& pState);

  static bool IsMet(const data::UpgradeRequirement& pRequirement, const PlayerState& pState);
  static bool IsMet(const data::UnlockRequirement& pRequirement, const PlayerState& pState);

  // A resource list as obtainables, one per resource type in first-seen order, amounts added.
  static std::vector<data::Obtainable> MergeResources(const std::vector<data::requirement::Resource>& pList);
};

}  // namespace vyk::quillon

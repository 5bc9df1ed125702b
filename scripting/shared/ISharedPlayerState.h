#pragma once
// ISharedPlayerState: the local player's state as the shared scripts' "PlayerData" reads it. The
// player, inventory, research, base, alliance and quest subsystems publish it by binding an
// implementation; every answer defaults to the neutral one (0, false, the empty text, no
// entries), which is what the scripts get while a subsystem has published nothing.
//
// Main thread only.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/core/PlayerHoldings.h"
#include "data/core/SimMercenary.h"
#include "records/BoostableNumber.h"
#include "records/Obtainable.h"

namespace vyk::quillon {

class ISharedPlayerState {
 public:
  // One squad of the player's squad save.
  struct SquadSave {
    int32_t id = 0;
    std::vector<int32_t> memberIds;
    // The rows by position name ("Front", "Middle", "Rear", "Any"), each with its members in order.
    std::vector<std::pair<std::string, std::vector<int32_t>>> positions;
    int32_t icon = 0;
    double power = 0;
    int64_t capacity = 0;
  };

  // The player's idle-march choice: the chosen option's obtainable reference, and whether the
  // march is out.
  struct IdleMarchChoice {
    std::string choice;
    bool isIdle = false;
  };

  virtual ~ISharedPlayerState() = default;
  virtual int32_t GetAvatarId() const { return 0; }
  virtual std::string GetName() const { return {}; }
  virtual int64_t GetPlayerId() const { return 0; }
  // The researched level; none when the technology was never researched.
  virtual std::optional<int32_t> GetResearchedTechLevel(int32_t pTechId) const {
    (void)pTechId;
    return std::nullopt;
  }
  // (tech id, level) of every research.
  virtual std::vector<std::pair<int32_t, int32_t>> GetAllTechResearch() const { return {}; }
  virtual int64_t GetObtainableAmount(int32_t pType, int32_t pSubType) const {
    (void)pType;
    (void)pSubType;
    return 0;
  }
  virtual std::vector<data::Obtainable> GetObtainablesForType(int32_t pType) const {
    (void)pType;
    return {};
  }
  // Assigned amounts of a type, per subtype.
  virtual std::map<int32_t, int64_t> GetAssignedObtainablesForType(int32_t pType) const {
    (void)pType;
    return {};
  }
  virtual std::vector<data::Boost> GetAllAppliedBoosts() const { return {}; }
  virtual double GetBoostedNumber(const std::vector<int32_t>& pBoostIds, double pBase) const {
    (void)pBoostIds;
    return pBase;
  }
  // (building type, level) of every building of the player.
  virtual std::vector<std::pair<int32_t, int32_t>> GetAllBuildings() const { return {}; }
  virtual int32_t GetAllianceRank() const { return 0; }
  // The player's mercenaries as the simulation knows them: the owned ("Standard") ones, then the
  // defensive ("Turret") ones, each with its gear equipped.
  virtual std::vector<SimMercenary> GetMercenaries() const { return {}; }
  // The mercenary record's current squad save; none before the roster has read one.
  virtual std::optional<std::vector<SquadSave>> GetSquadsSave() const { return std::nullopt; }
  // The idle-march choice; none while no option with an obtainable reference is chosen.
  virtual std::optional<IdleMarchChoice> GetIdleMarchChoice() const { return std::nullopt; }
  // The gear pieces the player owns, in the order the gear record holds them.
  virtual std::vector<std::shared_ptr<const IGearData>> GetGear() const { return {}; }
  // The player's level and VIP rank; 0 before the player's profile is known.
  virtual int32_t GetPlayerLevel() const { return 0; }
  virtual int32_t GetVipLevel() const { return 0; }
  virtual std::string GetCurrentRecommendedNextAction() const { return {}; }
  virtual bool IsStaticMissionComplete(const std::string& pMissionName) const {
    (void)pMissionName;
    return false;
  }
  virtual int32_t GetNumberOfPlayerTasks(const std::string& pObjectiveReference) const {
    (void)pObjectiveReference;
    return 0;
  }
};

}  // namespace vyk::quillon

#pragma once
// The alliance table ("AllianceData.bytes"): banners, rank name styles,
// alliance variables by name, researches by id with their per-level data,
// research costs by cost id then level, request buckets by id, and request
// obtainables by obtainables id then request level.
//
// Fresh state: the storage has its five maps empty and both arrays absent;
// a research has an empty level map; a research level has its three lists
// empty; a request bucket has an empty request list; a rank name style has
// no text map (absent). Boostable members start absent.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "records/BoostableNumber.h"
#include "records/Obtainable.h"
#include "records/RecordTypes.h"

namespace vyk::quillon::data {

struct AllianceBannerData {
  int32_t ID = 0;
  Text ImageName;
};

struct RankNameStyleData {
  int32_t ID = 0;
  Text DebugName;
  Text NameTextID;
  std::optional<Map<int32_t, Text>> rankIdToTextId;
};

struct AllianceVariable {
  // Mercenaries one player may send to a rally the player joins, and as reinforcement.
  static constexpr const char* MAX_MERCS_PER_RALLY_VARNAME = "MaxMercenariesPerRally";
  static constexpr const char* MAX_MERCS_IN_REINFORCMENET_VAR = "MaxMercenariesInReinforcement";

  Text Name;
  int32_t Id = 0;
  std::shared_ptr<::vyk::quillon::data::BoostableLong> BoostableLong;
};

struct AllianceResearchCostTarget {
  int32_t CostId = 0;
  std::shared_ptr<BoostableFloat> AllianceBoostedPointsRequired;
};

struct AllianceResearchLevelData {
  std::vector<AllianceResearchCostTarget> costTargets;
  std::vector<Boost> playerBoosts;
  std::vector<Boost> allianceBoosts;

  const std::vector<AllianceResearchCostTarget>& GetCostTargets() const { return costTargets; }
  const std::vector<Boost>& GetPlayerBoosts() const { return playerBoosts; }
  const std::vector<Boost>& GetAllianceBoosts() const { return allianceBoosts; }
};

struct AllianceResearch {
  Text Reference;
  int32_t Id = 0;
  Map<int32_t, std::optional<AllianceResearchLevelData>> dataByResearchLevel;
};

struct AllianceResearchCost {
  std::shared_ptr<BoostableFloat> PlayerBoostedPointContribution;
  std::optional<::vyk::quillon::data::Obtainable> Obtainable;
};

struct AllianceRequest {
  Text Condition;
  int32_t obtainablesId = 0;
  int32_t contributionRewardObtainablesId = 0;
  std::shared_ptr<BoostableInt> RequestLevel;
  std::shared_ptr<BoostableLong> EnergyCost;
};

struct AllianceRequestBucket {
  Text Reference;
  int32_t EnergyId = 0;
  std::vector<AllianceRequest> requests;

  const std::vector<AllianceRequest>& GetRequests() const { return requests; }
};

struct AllianceGameDataStorage {
  std::optional<std::vector<AllianceBannerData>> allianceBannerData;
  std::optional<std::vector<RankNameStyleData>> allianceRankNameStyleData;
  Map<std::string, std::optional<AllianceVariable>> allianceVariableByName;
  Map<int32_t, std::optional<AllianceResearch>> researchById;
  Map<int32_t, std::optional<Map<int32_t, std::optional<AllianceResearchCost>>>>
      researchCostsByCostIdThenLevel;
  Map<int32_t, std::optional<AllianceRequestBucket>> requestById;
  Map<int32_t, std::optional<Map<int32_t, std::optional<std::vector<Obtainable>>>>>
      requestObtainablesByIdThenLevel;
};

}  // namespace vyk::quillon::data

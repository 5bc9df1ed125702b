#pragma once
// PlayerVariableUtil: the one way features read a named player variable. Its value is the
// variable's base value raised by the player's boosts (data/core/BoostSharedData.h).
//
// Guarantees:
//   - A name the table lacks reads 0 whatever boosts the player has (its default value lists no
//     boost ids); so does every name while the GameVariables table is not loaded.
//   - Without a published boost record the variable reads unboosted.
//   - The list form raises the variable by an explicit list of boosts (a simulated army's own)
//     with BoostableUtil's list rule.
//   - The names are matched exactly as the data files spell them (the building limit is
//     "MaxSimulataneousBuildingActions").
//
// Main thread only.
//
//   int64_t builders = PlayerVariableUtil::GetValue(PlayerVariableUtil::MAX_CONSTRUCTIONS_NUMBER,
//                                                   *gameData, *dataCenter);

#include <cstdint>
#include <string_view>
#include <vector>

#include "app/services/IGameData.h"
#include "core/IDataCenter.h"
#include "records/BoostableNumber.h"

namespace vyk::quillon {

class PlayerVariableUtil {
 public:
  PlayerVariableUtil() = delete;

  static constexpr std::string_view MAX_MARCH_NUMBER = "MaxMarches";
  static constexpr std::string_view PLAYER_LEVEL = "PlayerLevel";
  static constexpr std::string_view HEALING_CAPACITY = "ArmyHealingCapacity";
  static constexpr std::string_view MAX_MERCS_IN_FOB = "MaxMercenariesInForwardOperatingBase";
  static constexpr std::string_view FINISH_FOR_FREE_SECONDS = "FinishForFreeSeconds";
  static constexpr std::string_view FINISH_FOR_FREE_BUILDING_SECONDS = "FinishForFreeBuildingSeconds";
  static constexpr std::string_view FINISH_FOR_FREE_RESEARCH_SECONDS = "FinishForFreeResearchSeconds";
  static constexpr std::string_view NEW_BUILDING_STARTING_LEVEL = "NewBuildingsStartingLevel";
  static constexpr std::string_view NEW_MERCENARY_STARTING_LEVEL = "NewMercenariesStartingLevel";
  static constexpr std::string_view MERCENARY_COMBAT_BONUS_EXPERIENCE_PERCENT = "MercenaryCombatBonusExperiencePercent";
  static constexpr std::string_view JUNK_CONSUME_LIMIT = "JunkConsumeLimit";
  static constexpr std::string_view BASE_SUPPLY = "BaseSupply";
  static constexpr std::string_view RESOURCENODE_LEVEL_LIMIT = "ResourceNodeLevelLimit";
  static constexpr std::string_view RAIDERCAMP_LEVEL_LIMIT = "RaiderCampLevelLimit";
  static constexpr std::string_view IDLEMARCH_LEVEL = "IdleMarchLevel";
  static constexpr std::string_view MAX_CONSTRUCTIONS_NUMBER = "MaxSimulataneousBuildingActions";
  static constexpr std::string_view MAX_CONCURRENT_RESEARCH_NUMBER = "MaxSimultaneousResearchActions";
  static constexpr std::string_view GOLD_PROMPT_THRESHOLD = "GoldPromptThreshold";
  static constexpr std::string_view ALLIANCE_MEMBER_REFRESH_RATE = "AllianceMemberRefreshRate";

  static int64_t GetValue(std::string_view pVariableName, const IGameData& pGameData,
                          library::IDataCenter& pDataCenter);
  static int64_t GetValue(std::string_view pVariableName, const IGameData& pGameData,
                          const std::vector<data::Boost>& pBoosts);
};

}  // namespace vyk::quillon

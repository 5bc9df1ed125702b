#pragma once
// The stored records of marchless missions and the least of a generated mission that the
// simulated inventory keeps: a mission's row, level, costs, challenges with their rewards, the
// troop numbers its configurations grant and its enemy party in stored form.
//
// Guarantees:
//   - A mission rebuilt from its stored record takes the mission row of the record's id (the
//     string hash of the mission reference; SimventoryError for an id the table lacks); troop
//     configurations past the stored numbers get the troop limit of the mission level clamped
//     to 1 ... 50.
//   - GetSaveData gives back what the mission holds, in order; seed and generator id are not
//     stored.
//   - A mission levels like every simulated record but gathers no experience: it needs none for
//     the next level, and can level while below the content's maximum level.
//   - A granted troop takes the troop limit of its configuration's mercenary progression at the
//     mission level clamped to 1 ... 50 (0 without a configuration or a level row).
//
// Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "records/MarchlessPvEData.h"
#include "records/Obtainable.h"
#include "data/core/SimMercenary.h"
#include "data/core/SimObtainableSet.h"
#include "data/core/SimProgressable.h"
#include "core/TypeName.h"
#include "logic/conditions/ISimulatedObjective.h"
#include "logic/simulation/SimParty.h"
#include "scripting/shared/SharedLogicRecords.h"

namespace vyk::library {
class IDataCenter;
}

namespace vyk::quillon {

class IGameData;
class IConditionEvaluator;
class IObjectiveManager;
class ProbabilityTreeExecutor;
class Simventory;

// A stored inventory or mission record the client cannot take.
class SimventoryError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct SimObtainableSaveData {
  int32_t type = 0;
  int32_t subType = 0;
  int64_t amount = 0;
  friend bool operator==(const SimObtainableSaveData&, const SimObtainableSaveData&) = default;
};

// The stored progress of one objective (the objective service keeps these in its own save).
struct SimObjectiveSave {
  int64_t currentProgress = 0;
  int64_t scaledTarget = 0;
};

class MarchlessSim {
 public:
  static constexpr int32_t MAX_TROOP_LEVEL = 50;
  static constexpr const char* MISSION_TYPE = "MarchlessMission";
  // The text id of an objective whose display package has no description.
  static constexpr const char* MISSING_DESCRIPTION = "MISSING DESCRIPTION";
  class Mission;

  // pObjectives: the objective service the challenges' objectives come from (null: the service
  // container's). Puts the inventory's owned mercenaries as Value into the current step of the
  // objective service's fluid context, and draws its trees with the process-wide generator.
  MarchlessSim(std::shared_ptr<const IGameData> pGameData, std::shared_ptr<Simventory> pSimventory,
               std::shared_ptr<std::mt19937> pRand, std::shared_ptr<IObjectiveManager> pObjectives = nullptr);

  // The missions of the generator: Quantity runs of its mission tree (boosted with a data
  // centre), one mission per "MarchlessMission" result in result order, each at a level of
  // LevelMin ... LevelMax - 1 (LevelMin when the range is empty), set up and rewarded. An unknown
  // generator gives none.
  std::vector<Mission> GenerateMissions(const std::string& pGeneratorName, library::IDataCenter* pDataCenter = nullptr);
  std::vector<Mission> GenerateMissions(int32_t pGeneratorId, library::IDataCenter* pDataCenter = nullptr);
  std::vector<Mission> GenerateMissions(const data::MarchlessGenerator* pGenerator, library::IDataCenter* pDataCenter = nullptr);
  // The number clamped to 1 ... the content's maximum level.
  static int32_t ClampToContentRange(int32_t pNumber, const IGameData& pGameData);

  const std::shared_ptr<const IGameData>& gameData() const { return gameDataService; }
  const std::shared_ptr<Simventory>& simventory() const { return inventory; }
  const std::shared_ptr<IObjectiveManager>& simObjectives() const { return objectives; }
  const std::shared_ptr<ProbabilityTreeExecutor>& probabilityTreeExecutor() const { return executor; }
  const std::shared_ptr<IConditionEvaluator>& conditionEvaluator() const { return evaluator; }

  struct SimChallengeSaveData {
    std::string name;
    int32_t level = 0;
    std::vector<SimObtainableSaveData> rewards;
    friend bool operator==(const SimChallengeSaveData&, const SimChallengeSaveData&) = default;
  };

  struct MissionSaveData {
    int32_t id = 0;
    int32_t level = 0;
    std::vector<SimChallengeSaveData> challenges;
    std::vector<SimObtainableSaveData> costs;
    std::vector<int64_t> playerTroopNumbers;
    std::optional<SimPartySaveData> enemyParty;  // none: the mission was not set up
    friend bool operator==(const MissionSaveData&, const MissionSaveData&) = default;
  };

  // The progress of one challenge objective as the mission reads it (the objective service owns
  // the objectives and advances them).
  using IChallengeObjective = ISimulatedObjective;

  struct SimChallenge {
    std::string reference;
    int32_t level = 0;
    std::vector<data::Obtainable> rewards;
    std::vector<std::shared_ptr<IChallengeObjective>> objectives;

    SimChallenge() = default;
    SimChallenge(std::string pReference, int32_t pLevel, std::vector<data::Obtainable> pRewards,
                 std::vector<std::shared_ptr<IChallengeObjective>> pObjectives)
        : reference(std::move(pReference)), level(pLevel), rewards(std::move(pRewards)), objectives(std::move(pObjectives)) {}
    // The challenge row's objectives at the level, progress 0, made by the objective service
    // (pObjectives, else the service container's; a plain objective of the row without one).
    SimChallenge(const std::string& pName, int32_t pLevel, const IGameData& pGameData, IObjectiveManager* pObjectives);
    // The rewards of the challenge's reward tree at its level, drawn with Level set to it.
    void GenerateRewards(ProbabilityTreeExecutor& pExecutor, IConditionEvaluator* pEvaluator, const IGameData& pGameData);

    // True when every objective's progress has reached its target (no objectives: true).
    bool ObjectivesComplete() const;
    // The localised description of each objective, in order; one without its own text takes the
    // "LocDescriptionReference" of its parent reference's display package ("MISSING DESCRIPTION"
    // as the text id when the package has none).
    std::vector<std::string> GetObjectiveDescriptions() const;
  };

  // One troop a mission grants: its configuration row (none when the row lists none there) and
  // its troop count.
  struct PlayerTroop {
    std::optional<data::MarchlessTroopConfiguration> data;
    int64_t number = 0;

    PlayerTroop() = default;
    PlayerTroop(std::optional<data::MarchlessTroopConfiguration> pData, int64_t pNumber)
        : data(std::move(pData)), number(pNumber) {}
    // The troop limit of the configuration's progression at pLevel clamped to 1 ... 50.
    PlayerTroop(std::optional<data::MarchlessTroopConfiguration> pData, int32_t pLevel, const IGameData& pGameData);
  };

  class Mission final : public SimProgressable {
   public:
    Mission() = default;
    // A mission of the row at the level, not yet set up.
    Mission(const data::MarchlessMission& pRow, int32_t pLevel);
    Mission(const MissionSaveData& pSave, const IGameData& pGameData);

    const std::string& Reference() const { return reference; }
    // The id the inventory counts it under: the string hash of its reference.
    int32_t Id() const { return id; }
    bool IsSetup() const { return enemyParty.has_value(); }
    MissionSaveData GetSaveData() const;
    // The troop number of each granted troop, in row order.
    std::vector<int64_t> TroopNumbers() const;
    // The mission as the shared scripts read it: each challenge with the reward tree of its
    // definition (the empty text when the game data lacks it) and its objectives in order.
    BountyMissionRecord ToScriptRecord(const IGameData& pGameData) const;
    // Costs (the debug cost table at the level), the challenges, the granted troops, then the
    // enemy party drawn with an empty simulated inventory as Value. The executor's evaluator
    // context steps are closed also when a draw fails; the failure goes on.
    void Setup(const IGameData& pGameData, ProbabilityTreeExecutor& pExecutor, IConditionEvaluator* pEvaluator,
               IObjectiveManager* pObjectives = nullptr);
    void GenerateRewards(const IGameData& pGameData, ProbabilityTreeExecutor& pExecutor, IConditionEvaluator* pEvaluator);
    // Whether the simulation's inventory holds every cost (no costs: true).
    bool CanAfford(const MarchlessSim& pSim) const;

    int64_t ExpForNextLevel(const IGameData& pGameData) const override;
    bool CanLevel(const IGameData& pGameData) const override;

    int32_t seed = 0;
    int32_t generatorId = 0;
    std::vector<data::Obtainable> costs;
    std::vector<SimChallenge> challenges;
    std::vector<PlayerTroop> playerTroops;  // one per troop configuration of the row, in row order
    std::optional<SimPartySaveData> enemyParty;

   private:
    std::string reference;
    int32_t id = 0;
  };

 private:
  std::shared_ptr<const IGameData> gameDataService;
  std::shared_ptr<Simventory> inventory;
  std::shared_ptr<std::mt19937> rand;
  std::shared_ptr<IObjectiveManager> objectives;
  std::shared_ptr<IConditionEvaluator> evaluator;
  std::shared_ptr<ProbabilityTreeExecutor> executor;
};
VYK_TYPE_NAME(MarchlessSim::Mission, "VYK.Quillon.MarchlessSim+Mission")

}  // namespace vyk::quillon

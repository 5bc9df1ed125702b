/*
 * Turns marchless generators into playable missions, and missions into save data or script records
 * and back. Generation runs a generator's mission tree, picks a level for each mission it names,
 * then sets the mission up (costs, challenges, player troops, enemy party) before drawing its
 * challenge rewards, since the rewards go into the challenges that the set-up makes. Tree draws go
 * through one executor built on the same condition evaluator whose context the draws fill with
 * values for their conditions. Loading a saved mission draws nothing: it keeps the stored outcome
 * and takes the rest from the game data rows.
 */
#include "combat/missions/MarchlessSim.h"

#include <algorithm>

#include "app/runtime/GameContainer.h"
#include "app/services/IGameData.h"
#include "combat/missions/Simventory.h"
#include "core/IDataCenter.h"
#include "data/core/BoostableUtil.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/text/GameText.h"
#include "data/core/GameVariablesGameData.h"
#include "data/core/MarchlessPvEGameData.h"
#include "data/core/MercenariesGameData.h"
#include "data/core/ObjectiveGameData.h"
#include "logic/conditions/IConditionEvaluator.h"
#include "logic/conditions/IObjectiveManager.h"
#include "logic/probability/ProbabilityTreeExecutor.h"
#include "records/StringUtil.h"

namespace vyk::quillon {
namespace {

// Keeps the order and any duplicates; Restored is the exact reverse, so costs and rewards come
// back from a save as they went in.
std::vector<SimObtainableSaveData> Stored(const std::vector<data::Obtainable>& pObtainables) {
  std::vector<SimObtainableSaveData> stored;
  for (const data::Obtainable& entry : pObtainables) stored.push_back({entry.Type, entry.SubType, entry.Amount});
  return stored;
}

std::vector<data::Obtainable> Restored(const std::vector<SimObtainableSaveData>& pStored) {
  std::vector<data::Obtainable> obtainables;
  for (const SimObtainableSaveData& entry : pStored) obtainables.push_back(data::Obtainable{entry.type, entry.subType, entry.amount});
  return obtainables;
}

// An objective of a challenge row that no objective service made: its scaled target and the
// progress it was given.
class RowObjective final : public ISimulatedObjective {
 public:
  // Copies the row and scales the target once, so the objective does not depend on the table
  // afterwards.
  RowObjective(const data::Objective& pRow, int32_t pLevel)
      : row(pRow), target(ObjectiveGameData::GetScaledTargetNumber(pRow, pLevel)) {}
  // Progress stays at 0, so a challenge holding such an objective with a target above 0 does not
  // count as complete.
  int64_t CurrentProgress() const override { return 0; }
  int64_t ScaledTarget() const override { return target; }
  std::string ObjectiveType() const override { return row.ObjectiveType.value_or(std::string()); }
  std::string ObjectiveDataReference() const override { return row.ParentReference.value_or(std::string()); }
  std::string Condition() const override { return row.Condition.value_or(std::string()); }

 private:
  data::Objective row;
  int64_t target;
};

// A missing number counts as 0, which for a generator's quantity means no missions. Without a data
// centre the plain value is used, with no boosts.
int32_t Boosted(const std::shared_ptr<data::BoostableInt>& pNumber, library::IDataCenter* pDataCenter) {
  if (!pNumber) return 0;
  return pDataCenter != nullptr ? BoostableUtil::GetValue(*pNumber, *pDataCenter) : pNumber->Value;
}

}  // namespace

// Without pRand the generator is default-seeded, so each such instance draws the same sequence of
// levels. Without pObjectives the objective service comes from the game container, and it may
// still be null afterwards.
MarchlessSim::MarchlessSim(std::shared_ptr<const IGameData> pGameData, std::shared_ptr<Simventory> pSimventory,
                           std::shared_ptr<std::mt19937> pRand, std::shared_ptr<IObjectiveManager> pObjectives)
    : gameDataService(std::move(pGameData)),
      inventory(std::move(pSimventory)),
      rand(pRand ? std::move(pRand) : std::make_shared<std::mt19937>()),
      objectives(pObjectives ? std::move(pObjectives) : library::GameContainer::Resolve<IObjectiveManager>()),
      evaluator(library::GameContainer::Resolve<IConditionEvaluator>()) {
  // The owned mercenaries are set directly in the objective service's context, with no step opened
  // around them, so they are meant to outlast this constructor.
  if (objectives && inventory) {
    auto owned = library::Value::NewList();
    for (const auto& mercenary : inventory->GetOwnedMercenaries()) owned.AsList()->push_back(library::Value::Record(mercenary));
    objectives->FluidContext().Set(SimFluidContext::Key::Value, owned);
  }
  // Without game data the executor stays null, and GenerateMissions then returns an empty list.
  if (gameDataService) executor = std::make_shared<ProbabilityTreeExecutor>(*gameDataService, evaluator);
}

// The upper bound is raised to at least 1 because std::clamp needs a low bound no greater than the
// high one. With a content maximum of 50, 75 becomes 50 and 0 becomes 1; without game variables
// the result is always 1.
int32_t MarchlessSim::ClampToContentRange(int32_t pNumber, const IGameData& pGameData) {
  const auto variables = pGameData.GameVariables();
  const int32_t maximum = std::max(1, variables ? variables->GetContentMaximumLevel() : 1);
  return std::clamp(pNumber, 1, maximum);
}

std::vector<MarchlessSim::Mission> MarchlessSim::GenerateMissions(const std::string& pGeneratorName,
                                                                  library::IDataCenter* pDataCenter) {
  const auto table = gameDataService ? gameDataService->Marchless() : nullptr;
  // An empty name, a missing table and an unknown generator all end as a null generator, which the
  // last overload answers with no missions.
  return GenerateMissions(table && !pGeneratorName.empty() ? table->GetGenerator(pGeneratorName) : nullptr, pDataCenter);
}

std::vector<MarchlessSim::Mission> MarchlessSim::GenerateMissions(int32_t pGeneratorId, library::IDataCenter* pDataCenter) {
  const auto table = gameDataService ? gameDataService->Marchless() : nullptr;
  return GenerateMissions(table ? table->GetGenerator(pGeneratorId) : nullptr, pDataCenter);
}

// Runs the mission tree once per boosted quantity. One run can add several missions or none, so
// the size of the result need not equal the quantity.
std::vector<MarchlessSim::Mission> MarchlessSim::GenerateMissions(const data::MarchlessGenerator* pGenerator,
                                                                  library::IDataCenter* pDataCenter) {
  std::vector<Mission> missions;
  if (pGenerator == nullptr || !gameDataService || !executor) return missions;
  const auto table = gameDataService->Marchless();
  const int32_t count = Boosted(pGenerator->Quantity, pDataCenter);
  for (int32_t run = 0; run < count; ++run) {
    for (const data::ProbabilityData& result : executor->Generate(pGenerator->MissionTree.value_or(std::string()))) {
      // The tree may also yield results of other types; they are passed over without using up a
      // level draw.
      if (result.Type.value_or(std::string()) != MISSION_TYPE) continue;
      const int32_t minimum = Boosted(pGenerator->LevelMin, pDataCenter);
      const int32_t maximum = Boosted(pGenerator->LevelMax, pDataCenter);
      int32_t level = minimum;
      // The distribution includes both ends, so the 1 taken off makes LevelMax exclusive: 10 and
      // 15 give 10 to 14. When the minimum is not below the maximum nothing is drawn and the
      // minimum stands, which also keeps the range valid for the distribution.
      if (minimum < maximum) level = std::uniform_int_distribution<int32_t>(minimum, maximum - 1)(*rand);
      const data::MarchlessMission* row = table ? table->GetMission(result.Reference.value_or(std::string())) : nullptr;
      // The exception drops the missions already gathered in this call; the caller gets none of
      // them.
      if (row == nullptr) throw SimventoryError("The mission tree names the unknown mission " + result.Reference.value_or(std::string()) + ".");
      Mission mission(*row, level);
      // Setup must come first: it fills the challenges that GenerateRewards walks through.
      mission.Setup(*gameDataService, *executor, evaluator.get(), objectives.get());
      mission.GenerateRewards(*gameDataService, *executor, evaluator.get());
      missions.push_back(std::move(mission));
    }
  }
  return missions;
}

MarchlessSim::SimChallenge::SimChallenge(const std::string& pName, int32_t pLevel, const IGameData& pGameData,
                                         IObjectiveManager* pObjectives)
    : reference(pName), level(pLevel) {
  // Keeps a service resolved here alive while the raw pointer to it is used in the loop below.
  std::shared_ptr<IObjectiveManager> held;
  if (pObjectives == nullptr) {
    held = library::GameContainer::Resolve<IObjectiveManager>();
    pObjectives = held.get();
  }
  const auto table = pGameData.Marchless();
  const data::MarchlessChallenge* row = table && !pName.empty() ? table->GetChallenge(pName) : nullptr;
  const auto objectiveTable = pGameData.Objectives();
  const data::ObjectiveData* set =
      row && objectiveTable ? objectiveTable->GetObjectives(row->Objective.value_or(std::string())) : nullptr;
  // An unknown challenge or objective set leaves the challenge without objectives, and
  // ObjectivesComplete then answers true.
  if (set == nullptr) return;
  for (const data::Objective& objective : set->GetObjectives()) {
    std::shared_ptr<ISimulatedObjective> made = pObjectives ? pObjectives->CreateSimObjective(objective, pLevel) : nullptr;
    // When the service is absent or makes nothing, the row itself serves as the objective, so each
    // row still gives one entry in the same order.
    objectives.push_back(made ? std::move(made) : std::make_shared<RowObjective>(objective, pLevel));
  }
}

// Replaces earlier rewards rather than adding to them. An unknown challenge runs the executor with
// an empty tree name.
void MarchlessSim::SimChallenge::GenerateRewards(ProbabilityTreeExecutor& pExecutor, IConditionEvaluator* pEvaluator,
                                                 const IGameData& pGameData) {
  const auto table = pGameData.Marchless();
  const data::MarchlessChallenge* row = table && !reference.empty() ? table->GetChallenge(reference) : nullptr;
  const std::string tree = row ? row->RewardTree.value_or(std::string()) : std::string();
  std::optional<SimFluidContext::Step> step;
  if (pEvaluator != nullptr) {
    // The step is opened before Level is set and is held until the function ends, so the level is
    // in place during the draw and does not stay behind in the shared context. pExecutor has to
    // work on this same evaluator for its conditions to see the level.
    step.emplace(pEvaluator->Context().StepUp());
    pEvaluator->Context().Set(SimFluidContext::Key::Level, library::Value(level));
  }
  rewards = pGameData.ConvertToObtainables(pExecutor.Generate(tree), level);
}

// Needs the mission's reference, id and level to be set. An unknown mission throws before anything
// changes, but an unknown party throws after costs, challenges and troops were replaced, so a
// mission whose set-up failed should be discarded.
void MarchlessSim::Mission::Setup(const IGameData& pGameData, ProbabilityTreeExecutor& pExecutor,
                                  IConditionEvaluator* pEvaluator, IObjectiveManager* pObjectives) {
  const auto table = pGameData.Marchless();
  const data::MarchlessMission* row = table ? table->GetMission(id) : nullptr;
  if (row == nullptr) throw SimventoryError("The mission " + reference + " is not in the marchless table.");
  costs = pGameData.ConvertToObtainables(table->GetDebugCostsFromMissionName(reference), level);
  // Clearing here and for the troops below lets a second set-up replace the entries instead of
  // doubling them.
  challenges.clear();
  for (const std::string& name : row->GetChallengeNames()) challenges.emplace_back(name, level, pGameData, pObjectives);
  playerTroops.clear();
  for (const auto& configuration : row->playerTroops) playerTroops.emplace_back(configuration, level, pGameData);
  const auto mercenaries = pGameData.Mercenaries();
  const data::MercenaryPartyData* party = mercenaries ? mercenaries->GetParty(row->EnemyParty.value_or(std::string())) : nullptr;
  if (party == nullptr) {
    throw SimventoryError("The mission " + reference + " names the unknown party " + row->EnemyParty.value_or(std::string()) + ".");
  }
  std::optional<SimFluidContext::Step> step;
  if (pEvaluator != nullptr) {
    step.emplace(pEvaluator->Context().StepUp());
    library::Value fresh;
    try {
      // Puts a new inventory in the context, so conditions met while drawing the party do not read
      // a Value set by an outer step. The shared pointer has an empty deleter because pGameData
      // belongs to the caller; the inventory must therefore not outlive it.
      fresh = library::Value::Record(
          std::make_shared<Simventory>(std::shared_ptr<const IGameData>(&pGameData, [](const IGameData*) {})));
    } catch (const std::exception&) {
      // Without the global type table no inventory can count: the trees see none.
    }
    // Set even when the inventory could not be made: the empty value then still covers an outer
    // one.
    pEvaluator->Context().Set(SimFluidContext::Key::Value, std::move(fresh));
  }
  // The party is drawn while the step is open, and only its save data is kept.
  enemyParty = SimParty(*party, level, pGameData, pExecutor).GetSaveData();
}

void MarchlessSim::Mission::GenerateRewards(const IGameData& pGameData, ProbabilityTreeExecutor& pExecutor,
                                            IConditionEvaluator* pEvaluator) {
  // Rewards are drawn in challenge order from one executor, so reordering the challenges would
  // change what each gets from the same sequence of draws.
  for (SimChallenge& challenge : challenges) challenge.GenerateRewards(pExecutor, pEvaluator, pGameData);
}

// Without costs the answer is true even when there is no inventory; with at least one cost a
// missing inventory gives false.
bool MarchlessSim::Mission::CanAfford(const MarchlessSim& pSim) const {
  for (const data::Obtainable& cost : costs) {
    if (!pSim.simventory() || !pSim.simventory()->HasEnough(cost)) return false;
  }
  return true;
}

MarchlessSim::Mission::Mission(const MissionSaveData& pSave, const IGameData& pGameData) {
  auto missions = pGameData.Marchless();
  const data::MarchlessMission* row = missions ? missions->GetMission(pSave.id) : nullptr;
  if (!row) throw SimventoryError("A stored mission names the unknown mission " + std::to_string(pSave.id) + ".");
  reference = row->Reference.value_or("");
  // The id is hashed again from the row's reference, as for a new mission, instead of being copied
  // from the save.
  id = StringUtil::GetStringHash(reference);
  level = pSave.level;
  enemyParty = pSave.enemyParty;
  for (const SimChallengeSaveData& challenge : pSave.challenges) {
    // The stored challenge gets its row's objectives again (progress 0) and keeps its rewards.
    SimChallenge restored(challenge.name, challenge.level, pGameData, nullptr);
    restored.rewards = Restored(challenge.rewards);
    challenges.push_back(std::move(restored));
  }
  costs = Restored(pSave.costs);
  // Saved troop numbers are matched to the row's troops by position. With two numbers and three
  // troops, the third troop gets its number from the mission level; with three numbers and two
  // troops, the third number is ignored.
  for (size_t i = 0; i < row->playerTroops.size(); ++i) {
    if (i < pSave.playerTroopNumbers.size()) {
      playerTroops.emplace_back(row->playerTroops[i], pSave.playerTroopNumbers[i]);
    } else {
      playerTroops.emplace_back(row->playerTroops[i], level, pGameData);
    }
  }
}

MarchlessSim::Mission::Mission(const data::MarchlessMission& pRow, int32_t pLevel)
    : reference(pRow.Reference.value_or("")), id(StringUtil::GetStringHash(reference)) {
  level = pLevel;
}

MarchlessSim::PlayerTroop::PlayerTroop(std::optional<data::MarchlessTroopConfiguration> pData, int32_t pLevel,
                                       const IGameData& pGameData)
    : data(std::move(pData)) {
  auto mercenaries = pGameData.Mercenaries();
  // Keeps the lookup within the troop levels, so a mission above MAX_TROOP_LEVEL uses the row of
  // that highest level. No configuration or no level row gives 0 troops.
  const int32_t troopLevel = std::clamp(pLevel, 1, MAX_TROOP_LEVEL);
  const data::MercenaryLevelData* levelRow =
      mercenaries && data ? mercenaries->GetLevelDataFromProgessionId(data->MercenaryProgressionId, troopLevel) : nullptr;
  number = levelRow ? levelRow->troopLimit : 0;
}

// The order is that of the mission row, which the loading constructor relies on.
std::vector<int64_t> MarchlessSim::Mission::TroopNumbers() const {
  std::vector<int64_t> numbers;
  for (const PlayerTroop& troop : playerTroops) numbers.push_back(troop.number);
  return numbers;
}

int64_t MarchlessSim::Mission::ExpForNextLevel(const IGameData& /*pGameData*/) const { return 0; }

// With a maximum of 50, level 49 can still rise and level 50 cannot; without game variables the
// answer is false.
bool MarchlessSim::Mission::CanLevel(const IGameData& pGameData) const {
  auto variables = pGameData.GameVariables();
  return variables && level < variables->GetContentMaximumLevel();
}

// Objectives are not stored: loading makes them again from the challenge's name and level. The
// seed and generator id are not written either.
MarchlessSim::MissionSaveData MarchlessSim::Mission::GetSaveData() const {
  MissionSaveData save;
  save.id = id;
  save.level = level;
  for (const SimChallenge& challenge : challenges) {
    save.challenges.push_back(SimChallengeSaveData{challenge.reference, challenge.level, Stored(challenge.rewards)});
  }
  save.costs = Stored(costs);
  save.playerTroopNumbers = TroopNumbers();
  save.enemyParty = enemyParty;
  return save;
}

BountyMissionRecord MarchlessSim::Mission::ToScriptRecord(const IGameData& pGameData) const {
  BountyMissionRecord record;
  record.reference = reference;
  record.level = level;
  record.seed = seed;
  record.generatorId = generatorId;
  const auto table = pGameData.Marchless();
  for (const SimChallenge& challenge : challenges) {
    BountyChallengeRecord out;
    const data::MarchlessChallenge* definition = table ? table->GetChallenge(challenge.reference) : nullptr;
    if (definition != nullptr) out.rewardTree = definition->RewardTree.value_or(std::string());
    for (const auto& objective : challenge.objectives) {
      if (!objective) continue;
      out.objectives.push_back({objective->ObjectiveType(), objective->ObjectiveDataReference(), objective->ScaledTarget(),
                                objective->Condition()});
    }
    // A challenge missing from the table is still added, without a reward tree, so the record's
    // challenges keep the positions they have in the mission.
    record.challenges.push_back(std::move(out));
  }
  return record;
}

bool MarchlessSim::SimChallenge::ObjectivesComplete() const {
  for (const auto& objective : objectives) {
    // Null objectives do not hold the challenge back, and reaching the target exactly is enough.
    if (objective && objective->CurrentProgress() < objective->ScaledTarget()) return false;
  }
  return true;
}

// Gives one text per objective at the same index, empty for a null objective or when no text can
// be found without display packages.
std::vector<std::string> MarchlessSim::SimChallenge::GetObjectiveDescriptions() const {
  std::vector<std::string> descriptions;
  descriptions.reserve(objectives.size());
  const auto gameData = library::GameContainer::Resolve<IGameData>();
  const auto packages = gameData ? gameData->DisplayPackages() : nullptr;
  for (const auto& objective : objectives) {
    std::string text = objective ? objective->GetLocalizedDescription() : std::string();
    if (text.empty() && objective && packages) {
      // The description of the objective's own display package (its parent reference).
      const auto id = packages->GetFromObjectiveName(objective->ObjectiveDataReference())["LocDescriptionReference"];
      text = GameText::Get(id.value_or(MISSING_DESCRIPTION));
    }
    descriptions.push_back(std::move(text));
  }
  return descriptions;
}

}  // namespace vyk::quillon

/*
 * Holds copies of the missions from a published record beside a separate copy of the picked one,
 * and settles that pick on completion. The two copies are linked by content alone, so completion
 * has to search the list for the matching entry. Set-up runs once, from whichever entry point
 * comes first. Rewards are worked out with or without an objective service, while reporting and
 * unregistering need one.
 */
#include "combat/missions/MissionManager.h"

#include <algorithm>
#include <chrono>
#include <random>

#include "app/runtime/GameContainer.h"
#include "app/services/IGameData.h"
#include "combat/missions/BountySharedData.h"
#include "combat/missions/Simventory.h"
#include "logic/cheats/ICheatManager.h"
#include "core/IDataCenter.h"
#include "logic/conditions/IObjectiveManager.h"
#include "logic/simulation/SimParty.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {

void MissionManager::Awake() {
  ICurrentMission* live = ICurrentMission::Instance();
  if (live != nullptr && live != this) {
    engine::Destroy(gameObject());
    return;
  }
  ICurrentMission::SetInstance(this);
  if (!gameData) gameData = library::GameContainer::Resolve<IGameData>();
}

void MissionManager::OnDestroy() {
  // A duplicate destroyed in Awake also ends here; without this test it would clear the live
  // manager's registration.
  if (ICurrentMission::Instance() == this) ICurrentMission::SetInstance(nullptr);
}

namespace {
// One seed shared by every manager, returned by reference so that FixSeed can write it.
std::optional<uint32_t>& FixedSeed() {
  static std::optional<uint32_t> seed;
  return seed;
}
}  // namespace

void MissionManager::FixSeed(std::optional<uint32_t> pSeed) { FixedSeed() = pSeed; }

void MissionManager::Initialize() {
  // Start and GenerateMissions both come here; a second pass would replace the simulation that
  // callers may already hold.
  if (initialized) return;
  initialized = true;
  if (!gameData) gameData = library::GameContainer::Resolve<IGameData>();
  std::shared_ptr<Simventory> inventory;
  if (const auto cheats = library::GameContainer::Resolve<ICheatManager>()) {
    // The cast gives null when the service's inventory is of another type, and the simulation is
    // then made without one.
    inventory = std::dynamic_pointer_cast<Simventory>(cheats->GetSimventory());
  }
  // The optional is tested, not its number, so a fixed seed of 0 still counts as fixed.
  const uint32_t seed =
      FixedSeed().value_or(static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  simulation = std::make_shared<MarchlessSim>(gameData, std::move(inventory), std::make_shared<std::mt19937>(seed),
                                              objectiveManager);
  gameObject()->transform()->SetParent(nullptr);
  gameObject()->SetActive(true);
}

void MissionManager::LoadMission() { GenerateMissions(library::GameContainer::Resolve<library::IDataCenter>()); }

void MissionManager::GenerateMissions(const std::shared_ptr<library::IDataCenter>& pDataCenter) {
  Initialize();
  // Cleared before the checks, so a missing data centre or record leaves an empty list instead of
  // the previous missions.
  missions.clear();
  if (!pDataCenter) return;
  if (const auto record = pDataCenter->GetData<BountySharedData>(BountySharedData::KEY)) missions = record->GetAllMissions();
}

std::vector<data::Obtainable> MissionManager::MissionComplete() {
  std::vector<data::Obtainable> rewards;
  if (!currentMission) return rewards;
  const MarchlessSim::Mission mission = *currentMission;
  // The list holds copies: the picked mission is the first one of the same id, level and set-up.
  const auto same = std::find_if(missions.begin(), missions.end(), [&](const MarchlessSim::Mission& pListed) {
    // The cheap reference test comes first and spares building save data for other missions. Of
    // two equal entries only one is erased.
    return pListed.Reference() == mission.Reference() && pListed.GetSaveData() == mission.GetSaveData();
  });
  if (same != missions.end()) missions.erase(same);
  currentMissionComplete = true;

  auto objectives = objectiveManager                         ? objectiveManager
                    : simulation && simulation->simObjectives() ? simulation->simObjectives()
                                                                : library::GameContainer::Resolve<IObjectiveManager>();
  std::optional<SimFluidContext::Step> step;  // closed when it leaves scope, also on failure
  if (objectives) step.emplace(objectives->FluidContext().StepUp());
  int32_t completed = 0;
  for (const MarchlessSim::SimChallenge& challenge : mission.challenges) {
    // Completion is read before the objectives are unregistered. With three challenges, the first
    // and third complete with 2 and 1 rewards, the result has 3 rewards, completed is 2, and all
    // three are unregistered.
    if (challenge.ObjectivesComplete()) {
      rewards.insert(rewards.end(), challenge.rewards.begin(), challenge.rewards.end());
      ++completed;
    }
    if (objectives) objectives->UnRegister(challenge.objectives);
  }
  if (!objectives) return rewards;
  SimFluidContext& context = objectives->FluidContext();
  // The values must be in the context before EvaluateEvent runs. A count of 0 is reported too.
  context.Set(SimFluidContext::Key::Value, library::Value(completed));
  context.Set(SimFluidContext::Key::Target, library::Value::Record(std::make_shared<MarchlessSim::Mission>(mission)));
  context.Set(SimFluidContext::Key::Name, library::Value(mission.Reference()));
  objectives->EvaluateEvent(MISSION_EVENT, completed);
  return rewards;
}

std::vector<MissionTroopSpot> MissionManager::CurrentMissionPlayerTroops() const {
  std::vector<MissionTroopSpot> spots;
  if (!currentMission) return spots;
  for (const MarchlessSim::PlayerTroop& troop : currentMission->playerTroops) spots.push_back({troop.data, troop.number});
  return spots;
}

std::vector<SimMercenary> MissionManager::CurrentMissionEnemies() const {
  if (!currentMission || !currentMission->enemyParty || !gameData) return {};
  return SimParty(*currentMission->enemyParty, *gameData).Mercenaries();
}

}  // namespace vyk::quillon

#pragma once
// MissionManager: the scene component through which the mission and deployment windows reach the
// player's marchless missions: the current list (missions, taken from the bounty record
// "VYK.Quillon.BountySharedData"), the mission the player picked (currentMission) and, once a
// mission is won, the rewards of its completed challenges. One lives at a time: at wake it
// becomes the instance (ICurrentMission::Instance) unless another live manager already is, in
// which case its own scene object is destroyed; it stops being the instance when it is destroyed.
//
//   Initialize        idempotent set-up at start (or at the first GenerateMissions): takes the
//                     game data (the one given, else the service container's) and makes the
//                     marchless simulation (marchSim) on the developer service's simulated
//                     inventory, with a generator seeded from the clock (or from the seed
//                     fixed with FixSeed, for a reproducible session) and the container's
//                     objective service; the component's object becomes a scene root, active
//   LoadMission       GenerateMissions with the container's data centre
//   GenerateMissions  Initialize, then missions = the bounty record's missions (none without a
//                     data centre or a published record)
//   MissionComplete   removes the current mission from the list, marks the current mission
//                     complete, and, inside a step of the objective service's fluid context
//                     (Value = the completed challenge count, Target = the mission, Name = its
//                     reference), reports "MarchlessMission" with that count; answers the
//                     rewards of the completed challenges in challenge order; the objectives
//                     of every challenge are unregistered from the objective service. The
//                     rewards are returned, not granted. The step is closed also when the report fails,
//                     and the failure passed on. Without a current mission: no rewards, nothing
//                     reported.
//
// The enemies it hands out are built from the current mission's enemy party with the game data;
// without game data or a set-up party there are none.
//
// Main thread only.

#include <memory>
#include <optional>
#include <vector>

#include "combat/missions/MarchlessSim.h"
#include "records/Obtainable.h"
#include "logic/actions/ICurrentMission.h"
#include "platform/engine/Component.h"
#include "logic/conditions/ObjectiveEvent.h"

namespace vyk::library {
class IDataCenter;
}

namespace vyk::quillon {

class IGameData;
class IObjectiveManager;

class MissionManager final : public engine::Component, public ICurrentMission {
 public:
  static constexpr const char* MISSION_EVENT = ObjectiveEvent::MarchlessMission;

  // Seeds the generators of the managers initialised from now on with pSeed (none: the clock
  // again), so that a session replayed with one seed draws the same missions' enemies.
  static void FixSeed(std::optional<uint32_t> pSeed);

  // The live manager, or null.
  static MissionManager* instance() { return dynamic_cast<MissionManager*>(ICurrentMission::Instance()); }

  void Awake() override;
  void Start() override { Initialize(); }
  void OnDestroy() override;

  void Initialize();
  bool IsInitialized() const { return initialized; }
  void LoadMission();
  // The cheat service argument of the generation is not used.
  void GenerateMissions(const std::shared_ptr<library::IDataCenter>& pDataCenter);
  std::vector<data::Obtainable> MissionComplete();

  void SetGameData(std::shared_ptr<IGameData> pGameData) { gameData = std::move(pGameData); }
  // The marchless simulation; null until initialised.
  const std::shared_ptr<MarchlessSim>& marchSim() const { return simulation; }
  // The objective service reports go to (the service container's when none is given).
  void SetObjectiveManager(std::shared_ptr<IObjectiveManager> pObjectives) { objectiveManager = std::move(pObjectives); }
  void UpdateCurrentMission(std::optional<MarchlessSim::Mission> pMission) { currentMission = std::move(pMission); }
  const std::optional<MarchlessSim::Mission>& CurrentMission() const { return currentMission; }
  const std::vector<MarchlessSim::Mission>& Missions() const { return missions; }
  bool CurrentMissionComplete() const { return currentMissionComplete; }

  bool HasCurrentMission() const override { return currentMission.has_value(); }
  std::vector<MissionTroopSpot> CurrentMissionPlayerTroops() const override;
  std::vector<SimMercenary> CurrentMissionEnemies() const override;

 private:
  std::shared_ptr<IGameData> gameData;
  std::shared_ptr<IObjectiveManager> objectiveManager;
  std::shared_ptr<MarchlessSim> simulation;
  std::vector<MarchlessSim::Mission> missions;
  std::optional<MarchlessSim::Mission> currentMission;
  bool currentMissionComplete = true;
  bool initialized = false;
};

}  // namespace vyk::quillon

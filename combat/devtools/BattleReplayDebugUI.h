#pragma once
// BattleReplayDebugUI: the developer screen that starts a replay without a server battle report.
// It runs a combat through the shared combat script module (the preset match-up of
// AttackerArmyID against DefenderArmyID, or a random combat when either is empty), lets the
// developer pick a test scenario (an environment settings asset of "Debug/Battlefield/Scenarios"),
// a starting tile and an intro camera state, and drives the replay director through its set-up
// directly.
//
// Guarantees:
//   - The scenario list holds every environment asset of the folder, by name, in load order; a
//     name it does not map logs "Unable to find scenario {0}" and keeps the scenario chosen.
//   - The starting tile list is an empty option and then the tiles tagged "start" of the
//     scenario's tile order (depth first, each node before its children) that name a tile, by the
//     last part of their path; the intro list is an empty option and then the camera states of
//     the chosen starting tile.
//   - RandomSeed 0 draws a new seed for every start from the engine's general generator; any
//     other seed repeats the same combat. A failing combat is logged and the start goes on
//     without a report (the director is made ready, nothing is replayed).
//
// Developer builds only. Main thread only.

#if defined(VYK_DEBUG)

#include <map>
#include <optional>
#include <memory>
#include <string>

#include "combat/battlefield/BattlefieldEnvironmentSettings.h"
#include "platform/engine/Component.h"
#include "platform/engine/Dropdown.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace vyk::quillon {

class ISharedScriptingManager;
class SimCombatReport;

class BattleReplayDebugUI : public engine::Component {
 public:
  static constexpr const char* AVAILABLE_SCENARIO_LOCATION = "Debug/Battlefield/Scenarios";
  static constexpr const char* START_TAG = "start";
  static constexpr const char* SCENE_NAME = "BattleReplayDebug";
  static constexpr const char* START_BUTTON = "StartButton";

  // The developer scene SCENE_NAME: the screen with its three lists and its start button
  // (START_BUTTON), which starts the chosen battle.
  static void RegisterScene();

  engine::Ref<engine::Dropdown> availableScenariosDropdown;
  engine::Ref<engine::Dropdown> availableStartingTiles;
  engine::Ref<engine::Dropdown> availableCameraIntroSequences;
  std::optional<BattlefieldEnvironmentSettings> debugEnvironment;
  std::string DebugSceneName = "BattleReplayWorld";
  std::string AttackerArmyID;
  std::string DefenderArmyID;
  double RandomSeed = 0;
  // The combat module used (the container's when unset).
  std::shared_ptr<ISharedScriptingManager> scripting;

  void SetupAvailableScenarios();
  void HandleScenarioChanged(int32_t pIndex);
  void HandleStartingTileChanged(int32_t pIndex);
  void StartButtonPressed();
  std::shared_ptr<SimCombatReport> RunPresetCombat();
  engine::Routine StartBattleRoutine();
  const std::map<std::string, BattlefieldEnvironmentSettings>& ScenarioMapping() const { return scenarioMapping; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  ISharedScriptingManager* Scripting();

  std::map<std::string, BattlefieldEnvironmentSettings> scenarioMapping;
  engine::UIEvent<int32_t>::ListenerId scenarioListener = 0;
  engine::UIEvent<int32_t>::ListenerId tileListener = 0;
};

}  // namespace vyk::quillon

#endif  // VYK_DEBUG

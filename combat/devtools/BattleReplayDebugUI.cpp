/*
 * Fills three dependent dropdowns and turns the choices made in them into a simulated battle that
 * the replay director plays. The scenario folder fills the map, the chosen scenario is copied into
 * debugEnvironment, its tile order gives the starting tiles, and the chosen tile gives the intro
 * states. The start button runs a coroutine that gets a report, waits for the director to exist,
 * and hands it the report, teams and set-up. Tiles are looked up by their position in the list, so
 * listing and lookup must walk them in the same order.
 */
#include "combat/devtools/BattleReplayDebugUI.h"

#if defined(VYK_DEBUG)

#include <algorithm>
#include <exception>

#include "app/runtime/GameContainer.h"
#include "binding/context/UIModelContextBase.h"
#include "combat/battlefield/BattlefieldTileTemplate.h"
#include "combat/battlefield/TileOrder.h"
#include "combat/replay/BattleReplayController.h"
#include "combat/replay/BattleReplaySession.h"
#include "combat/report/CombatReport.h"
#include "core/VykRandom.h"
#include "data/text/GameText.h"
#include "log/Debug.h"
#include "platform/di/Container.h"
#include "platform/engine/Button.h"
#include "ui/game/ButtonWiring.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "scripting/shared/ISharedScriptingManager.h"

namespace vyk::quillon {

namespace {

constexpr const char* FILTER = "BattleReplay";

// A path without a slash is returned whole; "Debug/Battlefield/Scenarios/Forest" gives "Forest".
std::string LastPart(const std::string& pPath) {
  const size_t slash = pPath.rfind('/');
  return slash == std::string::npos ? pPath : pPath.substr(slash + 1);
}

// The "start" nodes of the scenario's tile order that name a tile, depth first.
std::vector<std::string> StartTiles(const BattlefieldEnvironmentSettings& pScenario) {
  std::vector<std::string> tiles;
  std::shared_ptr<TileOrder> order;
  try {
    order = pScenario.CreateTileOrderInstance();
  } catch (const std::exception& error) {
    Debug::LogError(FILTER, std::string("scenario ") + pScenario.name + ": " + error.what());
  }
  // The order stays null when its creation threw, so such a scenario yields an empty list instead
  // of an exception in the dropdown handlers.
  if (!order) return tiles;
  order->RunActionOnNodes([&](TileOrder& pNode) {
    if (pNode.tilePath.empty()) return;
    if (std::find(pNode.tags.begin(), pNode.tags.end(), BattleReplayDebugUI::START_TAG) != pNode.tags.end()) {
      tiles.push_back(pNode.tilePath);
    }
  });
  return tiles;
}

}  // namespace

// Caches the first module the container resolves. As long as none is found the field stays empty
// and the next call tries again; a module set from outside beforehand is kept.
ISharedScriptingManager* BattleReplayDebugUI::Scripting() {
  if (!scripting) {
    if (di::Container* container = library::GameContainer::Container()) scripting = container->TryResolve<ISharedScriptingManager>();
  }
  return scripting.get();
}

// The lists are filled before the listeners are attached, so filling them does not reach the
// handlers through onValueChanged; SetupAvailableScenarios calls the scenario handler itself.
void BattleReplayDebugUI::Start() {
  SetupAvailableScenarios();
  if (engine::Dropdown* scenarios = availableScenariosDropdown.Get()) {
    scenarioListener = scenarios->onValueChanged.AddListener([this](int32_t pIndex) { HandleScenarioChanged(pIndex); });
  }
  if (engine::Dropdown* tiles = availableStartingTiles.Get()) {
    tileListener = tiles->onValueChanged.AddListener([this](int32_t pIndex) { HandleStartingTileChanged(pIndex); });
  }
}

void BattleReplayDebugUI::OnDestroy() {
  if (engine::Dropdown* scenarios = availableScenariosDropdown.Get()) scenarios->onValueChanged.RemoveListener(scenarioListener);
  if (engine::Dropdown* tiles = availableStartingTiles.Get()) tiles->onValueChanged.RemoveListener(tileListener);
}

void BattleReplayDebugUI::SetupAvailableScenarios() {
  scenarioMapping.clear();
  engine::Dropdown* scenarios = availableScenariosDropdown.Get();
  if (scenarios != nullptr) scenarios->ClearOptions();
  for (const std::string& path : engine::Resources::ListFolder(AVAILABLE_SCENARIO_LOCATION)) {
    try {
      // Loading comes first, so an asset that throws ends up neither in the map nor in the
      // dropdown, and the loop goes on with the next one.
      BattlefieldEnvironmentSettings settings = BattlefieldEnvironmentSettings::Load(path);
      const std::string name = LastPart(path);
      scenarioMapping.insert_or_assign(name, std::move(settings));
      if (scenarios != nullptr) scenarios->AddOption(name);
    } catch (const std::exception& error) {
      Debug::LogError(FILTER, std::string("scenario ") + path + " could not be read: " + error.what());
    }
  }
  // Applies the first entry by hand. With no scenarios listed, index 0 fails the range test and
  // the tile list is still reset.
  HandleScenarioChanged(0);
}

void BattleReplayDebugUI::HandleScenarioChanged(int32_t pIndex) {
  engine::Dropdown* scenarios = availableScenariosDropdown.Get();
  if (scenarios != nullptr && pIndex >= 0 && static_cast<size_t>(pIndex) < scenarios->options().size()) {
    const std::string& name = scenarios->options()[static_cast<size_t>(pIndex)].text;
    auto found = scenarioMapping.find(name);
    if (found != scenarioMapping.end()) {
      // This copies the settings, so a later clear of scenarioMapping does not touch the scenario
      // in use.
      debugEnvironment = found->second;
    } else {
      Debug::LogError(FILTER, "Unable to find scenario " + name);
    }
  }
  engine::Dropdown* tiles = availableStartingTiles.Get();
  if (tiles == nullptr) return;
  tiles->ClearOptions();
  tiles->AddOption("");
  if (debugEnvironment) {
    for (const std::string& path : StartTiles(*debugEnvironment)) tiles->AddOption(LastPart(path));
  }
}

void BattleReplayDebugUI::HandleStartingTileChanged(int32_t pIndex) {
  engine::Dropdown* intros = availableCameraIntroSequences.Get();
  if (intros == nullptr) return;
  intros->ClearOptions();
  intros->AddOption("");
  if (!debugEnvironment || pIndex <= 0) return;
  // The options show just the last part of each path, so the full paths are collected again in the
  // same order. Option 0 is the blank one: with three start tiles, index 1 loads starts[0], index
  // 3 loads starts[2], and index 4 is refused.
  const std::vector<std::string> starts = StartTiles(*debugEnvironment);
  if (static_cast<size_t>(pIndex) > starts.size()) return;
  try {
    if (auto tile = BattlefieldTileTemplate::Load(starts[static_cast<size_t>(pIndex) - 1])) {
      for (const std::string& state : tile->cameraStates) intros->AddOption(state);
    }
  } catch (const std::exception& error) {
    Debug::LogError(FILTER, std::string("tile ") + starts[static_cast<size_t>(pIndex) - 1] + ": " + error.what());
  }
}

void BattleReplayDebugUI::RegisterScene() {
  engine::SceneManager::RegisterScene(SCENE_NAME, [](engine::Scene) {
    engine::GameObject* root = engine::GameObject::CreateUI(SCENE_NAME);
    const auto list = [root](const char* pName) {
      engine::GameObject* object = engine::GameObject::CreateUI(pName);
      object->transform()->SetParent(root->transform(), false);
      return object->AddComponent<engine::Dropdown>();
    };
    engine::Dropdown* scenarios = list("Scenarios");
    engine::Dropdown* tiles = list("StartingTiles");
    engine::Dropdown* intros = list("CameraIntroSequences");
    auto* screen = root->AddComponent<BattleReplayDebugUI>();
    // Start reads these three references, so they have to be assigned before it runs.
    screen->availableScenariosDropdown = scenarios;
    screen->availableStartingTiles = tiles;
    screen->availableCameraIntroSequences = intros;
    engine::GameObject* start = engine::GameObject::CreateUI(START_BUTTON);
    start->transform()->SetParent(root->transform(), false);
    start->AddComponent<engine::Image>();
    static_cast<engine::Button*>(buttonwiring::AddButton(start))->onClick.AddPersistentListener(
        screen, [](BattleReplayDebugUI& pScreen) { pScreen.StartButtonPressed(); });
  });
}

void BattleReplayDebugUI::StartButtonPressed() { StartCoroutine(StartBattleRoutine()); }

// A null result lets StartBattleRoutine fall back to a random combat, as when no preset is chosen;
// a failure is thrown instead, and then no random combat is tried.
std::shared_ptr<SimCombatReport> BattleReplayDebugUI::RunPresetCombat() {
  if (AttackerArmyID.empty() || DefenderArmyID.empty()) return nullptr;
  ISharedScriptingManager* combat = Scripting();
  if (combat == nullptr) throw std::runtime_error("no shared scripting manager");
  const double seed = RandomSeed != 0 ? RandomSeed : static_cast<double>(engine::Random::Range(-3.4028235e38f, 3.4028235e38f));
  try {
    return combat->RunPresetCombat(AttackerArmyID, DefenderArmyID, seed);
  } catch (const std::exception& error) {
    Debug::Log(FILTER, std::string("preset combat failed: ") + error.what());
    throw;
  }
}

engine::Routine BattleReplayDebugUI::StartBattleRoutine() {
  // Guards the waits below: the screen can be destroyed while the coroutine is suspended, and this
  // reference is tested before the members are used again.
  engine::Ref<BattleReplayDebugUI> self(this);
  std::shared_ptr<SimCombatReport> result;
  try {
    result = RunPresetCombat();
    if (!result) {
      if (ISharedScriptingManager* combat = Scripting()) result = combat->RunRandomCombat();
    }
  } catch (const std::exception& error) {
    Debug::LogError(FILTER, error.what());
  }
  // Becomes null both for a missing result and for a report of another type; it is tested after
  // the director has been initialised.
  auto report = std::dynamic_pointer_cast<const CombatReport>(result);
  if (!DebugSceneName.empty()) BattleReplayController::BATTLE_REPLAY_WORLD_SCENENAME = DebugSceneName;
  // The flag is shared with the callback, so it stays valid for whichever of callback and
  // coroutine lives longer. If the callback already runs during registration, the loop below is
  // simply skipped.
  auto ready = std::make_shared<bool>(false);
  BattleReplayController::RegisterOnInstanceCreation([ready] {
    *ready = true;
    if (BattleReplayController* director = BattleReplayController::Instance()) director->Init();
  });
  while (!*ready) co_await engine::WaitForNextFrame{};
  co_await engine::WaitForSeconds{0.1f};
  if (!report || self.Get() == nullptr) co_return;
  BattleReplayController* director = BattleReplayController::Instance();
  if (director == nullptr) co_return;
  // Seeding from the report ties the replay's random draws to that report rather than to the
  // moment of the start.
  auto random = std::make_shared<library::VykRandom>(BattleReplayController::ReplaySeed(report->Seed()));
  const library::ValueDictionary empty;
  const library::ValueDictionary& context = report->modelContext ? *report->modelContext : empty;
  std::vector<BattleReplayController::BattleTeamData> teams;
  // Team 1 is the attacker and team 2 the defender. The values are written twice: into the struct
  // for the director and into a dictionary that the HUD receives below as "Team1" or "Team2".
  for (int32_t id : {1, 2}) {
    BattleReplayController::BattleTeamData team;
    team.TeamId = id;
    team.TeamName = GameText::Get(id == 1 ? "CombatAttacker" : "CombatDefender");
    team.TeamColor = BattleReplaySession::ExtractTeamColor(context, id == 1 ? "attacker" : "defender").value_or("");
    team.LeaderId = -1;
    team.Valid = false;
    auto data = std::make_shared<library::ValueDictionary>();
    (*data)["TeamId"] = library::Value(team.TeamId);
    (*data)["TeamName"] = library::Value(team.TeamName);
    (*data)["LeaderId"] = library::Value(team.LeaderId);
    (*data)["TeamColor"] = library::Value(team.TeamColor);
    (*data)["Valid"] = library::Value(team.Valid);
    (*data)["ModelContextData"] = library::Value(std::make_shared<library::ValueDictionary>());
    team.ModelContextData = data;
    teams.push_back(std::move(team));
  }
  BattleReplayController::SetupData setup;
  setup.environmentName = std::string(AVAILABLE_SCENARIO_LOCATION) + "/" + (debugEnvironment ? debugEnvironment->name : std::string());
  if (engine::Dropdown* intros = availableCameraIntroSequences.Get()) setup.startingIntroCameraSequence = intros->ChosenText();
  director->Setup(report, random, teams, setup);
  if (UIModelContextBase* hud = director->GetUIContext()) {
    for (const auto& team : teams) hud->SetValue("Team" + std::to_string(team.TeamId), library::Value(team.ModelContextData));
  }
  // The director is looked up again when loading completes, since the pointer held here may be
  // stale by then.
  BattleReplayController::RegisterOnLoadComplete([] {
    if (BattleReplayController* loaded = BattleReplayController::Instance()) loaded->RequestCombatPlayExecutionStart();
  });
  gameObject()->transform()->root()->gameObject()->SetActive(false);
}

}  // namespace vyk::quillon

#endif  // VYK_DEBUG

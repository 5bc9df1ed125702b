// The deployment window on its built scene, opened on a game window stack: member limits per
// reason, busy mercenaries, the last deployed squad, the balance button, the battle information
// (states, scan time, powers, bands, carry colours, button errors) and sending per reason.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <chrono>
#include <set>
#include <thread>
#include <string>
#include <vector>

#include "app/services/IGoToNavigation.h"
#include "app/services/IStoreGenericManager.h"
#include "logic/actions/ITransactionTester.h"
#include "app/services/ScriptingTag.h"
#include "combat/missions/IBountyManager.h"
#include "combat/missions/MissionManager.h"
#include <functional>
#include "combat/missions/IStaticMissionManager.h"
#include "combat/report/CombatReport.h"
#include "core/DataCenter.h"
#include "data/core/AllianceGameData.h"
#include "data/core/ConditionGameData.h"
#include "logic/conditions/IConditionEvaluator.h"
#include "data/core/DifficultyGameData.h"
#include "app/services/GameColorDefinition.h"
#include "records/CSVToJSONUtil.h"
#include "data/core/GameVariablesGameData.h"
#include "data/core/LogisticsGameData.h"
#include "data/core/MarchlessPvEGameData.h"
#include "data/core/PrivilegeGameData.h"
#include "scripting/lua/LuaInterpreter.h"
#include "map/armies/IArmyManager.h"
#include "map/armies/IRallyManager.h"
#include "map/armies/RallyData.h"
#include "map/armies/RallyLookup.h"
#include "heroes/deployment/BountyMissionInfoPanel.h"
#include "platform/engine/ScrollRect.h"
#include "platform/engine/Button.h"
#include "platform/engine/Input.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Text.h"
#include "tests/screens/heroes/ControlReach.h"
#include "tests/support/UIProbe.h"
#include "ui/windows/input/UIDraggableObjectController.h"
#include "records/StringUtil.h"
#include "screens/combat/reports/BattleLogUI.h"
#include "screens/heroes/NewDeploymentUI.h"
#include "tests/heroes/deployment/DeploymentDataFakes.h"
#include "tests/heroes/deployment/TroopTestSupport.h"
#include "tests/support/LocalUserRecord.h"
#include "tests/support/TestTexts.h"
#include "tests/ui/game/GameWindowTestSupport.h"
#include "screens/heroes/SquadManagementUI.h"
#include "ui/game/PromptUI.h"
#include "ui/game/TransitionUI.h"

namespace vyk::quillon::deploymenttest {
namespace {

using library::Point2D;
using library::Value;

// Works the deployment window from opening to sending, against services that record what they are
// handed and answer with what a test sets. The fixture binds them, owns nine mercenaries and
// enough units, and opens the window on a NewDeploymentUIData made for one reason to deploy. Taps
// then change the window's squad, DeployScripts supplies troops and powers, and the deploy press
// ends in the army, rally, mission, bounty or mercenary service, whose records are checked. Test
// and window share these objects, so settings go in before the step that reads them. Frames have
// to pass before a context change shows on screen.
class DeployGameData final : public TroopGameData {
 public:
  // Each table is filled in a storage value, moved into a const object and published through a
  // shared pointer. A test that needs other data therefore replaces the whole pointer, as is done
  // for the privileges, the logistics and the display packages.
  DeployGameData() {
    SetAllianceLimits(5, 10);
    data::DifficultyGameDataStorage bands;
    // The bands rise in ratio of enemy to player power. In the power test 800 against 1000 is 0.8
    // and picks 0.85, while 5000 against 1000 is 5 and, above every band, picks the last.
    for (const auto& [name, ratio] : {std::pair{"Easy", 0.85F}, std::pair{"Even", 1.0F}, std::pair{"Hard", 1.5F}}) {
      data::DifficultyData band;
      band.Reference = std::string(name);
      band.Ratio = ratio;
      bands.difficulties.push_back(band);
    }
    difficulties = std::make_shared<const DifficultyGameData>(std::move(bands));
    // The hard band's name, in its colour.
    data::DisplayPackageDataStorage packages = displayPackages->Storage();
    data::DisplayPackageData hard;
    hard.contents.try_emplace("LocNameReference", "DIFFICULTY_HARD");
    hard.contents.try_emplace("RarityColor", "NegativeColor");
    // Keyed by the hash of the band's own Reference, which is how band and display package are
    // matched. The package is added to a copy of the base class's storage, so the packages already
    // there are kept.
    packages.generalPackages.try_emplace(CSVToJSONUtil::GetStringHash("Hard"), hard);
    displayPackages = std::make_shared<const DisplayPackageGameData>(std::move(packages));
    auto conditionStorage = std::make_shared<data::ConditionDataStorage>();
    data::ConditionData anyTroop;
    anyTroop.Reference = std::string("AnyTroop");
    // The condition the window offers as its go-to when a member has no troops.
    conditionStorage->conditionsByRef.try_emplace("AnyTroop", anyTroop);
    conditions = std::make_shared<const ConditionGameData>(conditionStorage);
    data::GameVariablesDataStorage storage;
    storage.PlayerVariableByName.try_emplace(
        "MaxMarches", data::PlayerVariable("MaxMarches", 3, std::make_shared<data::BoostableLong>(2, std::vector<int32_t>{}, "")));
    // A test that wants no march left does not touch this table: it sets MaxConcurrentMarches on
    // the open window to 0.
    variables = std::make_shared<const GameVariablesGameData>(std::move(storage));
    // The static mission "camp_3", whose completion rewards 50 of resource 2.
    data::MarchlessPvEData missionRows;
    data::MarchlessStaticMission camp;
    camp.Reference = std::string("camp_3");
    camp.Rewards = {data::Obtainable{1, 2, 50}};
    // The key is the hash of the mission's Reference. The battle log test marks the mission
    // completed with the same hash, so the two must stay equal.
    missionRows.staticMissionsById[StringUtil::GetStringHash("camp_3")] = camp;
    marchless = std::make_shared<const MarchlessPvEGameData>(std::move(missionRows));
    // The player may choose rows (the condition holds unless the scripts deny it).
    data::PrivilegeGameDataStorage privilegeRows;
    privilegeRows.conditionByPrivilege["CustomizeCombatPositions"] = std::string("CanCustomize");
    // The privilege names a condition and the evaluator decides whether it holds. The right can
    // thus be withdrawn in two ways, by denying "CanSeeEnemies" or by leaving this row out, and
    // both are tested.
    privilegeRows.conditionByPrivilege["EnemyDeployInfo"] = std::string("CanSeeEnemies");
    privileges = std::make_shared<const PrivilegeGameData>(std::move(privilegeRows));
  }
  // Replaces the whole alliance table, so both limits have to be given even when one changes. The
  // constructor sets 5 and 10; a test that wants others calls this before it opens the window.
  void SetAllianceLimits(int64_t pReinforcement, int64_t pRally) {
    data::AllianceGameDataStorage alliance;
    alliance.allianceVariableByName.try_emplace(
        "MaxMercenariesInReinforcement",
        data::AllianceVariable{"MaxMercenariesInReinforcement", 1,
                               std::make_shared<data::BoostableLong>(pReinforcement, std::vector<int32_t>{}, "")});
    alliance.allianceVariableByName.try_emplace(
        "MaxMercenariesPerRally",
        data::AllianceVariable{"MaxMercenariesPerRally", 2, std::make_shared<data::BoostableLong>(pRally, std::vector<int32_t>{}, "")});
    alliances = std::make_shared<const AllianceGameData>(std::move(alliance));
  }
  // Each getter returns the pointer held at the time of the call, so a table replaced by a test is
  // seen from the next call on, while a reader still holding the old pointer keeps the old table
  // alive.
  std::shared_ptr<const AllianceGameData> Alliance() const override { return alliances; }
  std::shared_ptr<const DifficultyGameData> Difficulty() const override { return difficulties; }
  std::shared_ptr<const ConditionGameData> Conditions() const override { return conditions; }
  std::shared_ptr<const GameVariablesGameData> GameVariables() const override { return variables; }
  std::shared_ptr<const MarchlessPvEGameData> Marchless() const override { return marchless; }
  std::shared_ptr<const PrivilegeGameData> Privileges() const override { return privileges; }
  std::shared_ptr<const LogisticsGameData> Logistics() const override { return logistics; }

  std::shared_ptr<const AllianceGameData> alliances;
  // None unless a test gives scans a cost.
  std::shared_ptr<const LogisticsGameData> logistics;
  std::shared_ptr<const MarchlessPvEGameData> marchless;
  std::shared_ptr<const PrivilegeGameData> privileges;
  std::shared_ptr<const DifficultyGameData> difficulties;
  std::shared_ptr<const ConditionGameData> conditions;
  std::shared_ptr<const GameVariablesGameData> variables;
};

// The shared logic: every member gets `amount` of its tier 1 vehicle; power is 100 per level
// (the enemy's `enemyPower`).
class DeployScripts final : public ISharedScriptingManager {
 public:
  explicit DeployScripts(std::shared_ptr<IGameData> pGameData) : gameData(std::move(pGameData)) {}
  // The extra script context is ignored: a condition holds exactly when its name is not in this
  // object's denied set, which is separate from the one in DeployConditions.
  bool EvaluateCondition(const std::string& pCondition, const lua::LuaRef& = {}) override { return !denied.contains(pCondition); }
  bool EvaluateCondition(const std::string& pCondition, ILuaContextInjector&) override { return EvaluateCondition(pCondition); }
  // Gives every chosen member the same amount and ignores the unit counts passed along. With a
  // pool of 150 two members of one role are both given 100 here; the cut of the second to 50 is
  // made outside this function.
  std::optional<std::vector<SimMercenary>> RequestUnitAssignment(const std::optional<std::vector<SimMercenary>>& pChosen,
                                                                 const std::optional<UnitCounts>&) override {
    // Counted before the early return, so a request without a squad counts as well.
    ++assignments;
    if (!pChosen) return std::nullopt;
    // Works on a copy, so the caller's own members change only if it takes over the result.
    std::vector<SimMercenary> out = *pChosen;
    for (SimMercenary& merc : out) merc.AssignTroopsOfTier(1, amount, *gameData);
    return out;
  }
  void RunTests() override {}
  engine::Routine ReloadScripts(bool) override { co_return; }
  std::shared_ptr<SimCombatReport> RunRandomCombat(const library::ValueDictionaryPtr&) override { return nullptr; }
  // The combat runs give back nothing; the fights of these tests are answered by the mission and
  // bounty services instead.
  std::shared_ptr<SimCombatReport> RunCombat(const std::vector<SimPlayerArmy>&, const std::vector<SimPlayerArmy>&, int32_t) override {
    return nullptr;
  }
  std::shared_ptr<SimCombatReport> RunCombat(const library::ValueDictionary&) override { return nullptr; }
  std::shared_ptr<SimCombatReport> RunCombat(const std::string&) override { return nullptr; }
  std::shared_ptr<SimCombatReport> ResimulateCombat(const library::ValueDictionary&) override { return nullptr; }
  std::shared_ptr<SimCombatReport> RunPresetCombat(const std::string&, const std::string&, double) override { return nullptr; }
  std::optional<std::string> CreateCombatJSON(const std::vector<SimPlayerArmy>&, const std::vector<SimPlayerArmy>&, int32_t,
                                              const library::ValueDictionaryPtr&) override {
    return std::nullopt;
  }
  // Adds 100 per level for each member, so one member of level 10 gives 1000 and two give 2000; no
  // armies give 0. The result is empty when the matching failure flag is set, which stands for a
  // power that cannot be worked out.
  std::optional<double> CalculatePower(const std::vector<SimPlayerArmy>& pArmies) override {
    double total = 0;
    for (const auto& army : pArmies) {
      // The player id -1 marks the enemy. Its power is returned at once, whatever was added up
      // before it, and does not depend on its members.
      if (army.playerId == -1) return enemyFails ? std::nullopt : std::optional<double>(enemyPower);
      if (playerFails) return std::nullopt;
      for (const auto& merc : army.mercenaries) total += 100.0 * merc.level;
    }
    return total;
  }
  std::optional<double> CalculatePlayerPower() override { return std::nullopt; }
  std::shared_ptr<lua::LuaInterpreter> GetActiveScript() override { return nullptr; }
  std::optional<std::vector<data::Obtainable>> GetIdleMarchRewards(int64_t) override { return std::nullopt; }

  std::shared_ptr<IGameData> gameData;
  // Public so that a test can change the next assignment, for example to 99 to fall just short of
  // a tile's amount.
  int64_t amount = 100;
  double enemyPower = 0;
  // The two flags fail the player's and the enemy's power separately, so each side can be unknown
  // on its own.
  bool playerFails = false;
  bool enemyFails = false;
  std::set<std::string> denied;
  // Taps ask for assignments too, so a test compares the count before and after its own press
  // instead of expecting a fixed number.
  int32_t assignments = 0;
};

class Armies final : public army::IArmyManager {
 public:
  // No test fills the container, so the shared data handed out here is a null pointer.
  const std::shared_ptr<library::DataContainer<army::ArmySharedData>>& SharedData() const override { return container; }
  // The three vectors grow together: one index describes one march in all of them. The returned
  // task is null, so a march sent this way brings no reply.
  army::MarchTask HandleDeploymentOnMapEntity(army::DeployReason pReason, const army::DeploymentTarget& pTarget, const Army& pArmy,
                                              int32_t, library::Point2D) override {
    reasons.push_back(pReason);
    targets.push_back(pTarget.EntityType);
    sent.push_back(pArmy);
    return nullptr;
  }
  // The specific commands record nothing. A march sent through one of them instead of the general
  // call would leave the vectors empty and fail the tests that count them.
  army::MarchTask ReinforcePlayer(const Army&, int32_t, library::Point2D) override { return nullptr; }
  army::MarchTask AttackPlayer(const Army&, int32_t, library::Point2D) override { return nullptr; }
  army::MarchTask AttackRaider(const Army&, int32_t, library::Point2D) override { return nullptr; }
  army::MarchTask GatherResources(const Army&, int32_t, library::Point2D) override { return nullptr; }
  army::MarchTask AttackRelicCity(const Army&, int32_t, library::Point2D) override { return nullptr; }
  army::MarchTask ReinforceRelicCity(const Army&, int32_t, library::Point2D) override { return nullptr; }
  army::MarchTask OccupyTile(const Army&, int32_t, library::Point2D) override { return nullptr; }
  army::ArmyCommandTask ReturnArmy(int64_t) override { return nullptr; }
  army::ArmyCommandTask ReturnReinforcement(int64_t) override { return nullptr; }
  army::ArmyCommandTask InstantReturnArmy(int64_t) override { return nullptr; }
  army::MarchTask KickReinforcement(int64_t, int64_t) override { return nullptr; }
  army::ArmyCommandTask SpeedupArmy(int64_t, int32_t) override { return nullptr; }
  bool HasReinforcedLocation(library::Point2D) const override { return false; }
  bool IsAllianceMarch(int64_t) const override { return false; }
  // A fixed travel time in seconds, so the window's march time can be compared with the text for
  // 65.
  int32_t GetPlayerMarchTimeToLocation(const std::vector<const data::UnitData*>&, library::Point2D) const override { return 65; }
  int32_t GetCountForType(const std::string&) override { return 0; }
  const ContextItems& GetContextItemsForType(const std::string&) override { return items; }
  std::shared_ptr<library::DataContainer<army::ArmySharedData>> container;
  std::vector<army::DeployReason> reasons;
  std::vector<int32_t> targets;
  std::vector<Army> sent;
  ContextItems items;
};

class Rally final : public IRallyData {
 public:
  // The leader's cell (40, 41) is what the join test expects as the destination, since a player
  // who joins marches to the leader.
  explicit Rally(int32_t pMercs) : mercs(pMercs) {
    leader = std::make_shared<rally::RallyPlayerData>(5, library::SerializablePoint2D(40, 41), nullptr, "L");
  }
  // Has to equal the id that Rallies::GetRallyByID answers to, or the join test finds no rally.
  int64_t RallyId() const override { return 77; }
  const std::shared_ptr<IRallyPlayerData>& Leader() const override { return leader; }
  const std::shared_ptr<IRallyAllianceData>& AttackingAlliance() const override { return alliance; }
  int64_t TargetID() const override { return 0; }
  const network::servermessages::MarchCoord& TargetCoord() const override { return coord; }
  // The target player and raider stay null; the rally tests need the leader and the member count.
  const std::shared_ptr<IRallyPlayerData>& TargetPlayer() const override { return nobody; }
  const std::shared_ptr<IRallyPlayerData>& TargetRaider() const override { return nobody; }
  const library::ElapsedTime& StartTime() const override { return start; }
  const std::optional<library::ElapsedTime>& AttackTime() const override { return attack; }
  const Armies& RallyArmies() const override { return armies; }
  const Armies& EnemyArmies() const override { return armies; }
  // The number of mercenaries already in the rally, which is taken off the alliance's limit: 10 -
  // 9 leaves one place.
  int32_t rallyMercCount() const override { return mercs; }
  int32_t enemyMercCount() const override { return 0; }
  int64_t power() const override { return 0; }
  std::shared_ptr<LoadTask> LazyLoadPlayerInfo(library::ITaskRunner&, std::shared_ptr<IUserProfileManager>, std::shared_ptr<IScanManager>,
                                               int32_t) override {
    return nullptr;
  }
  int32_t mercs;
  std::shared_ptr<IRallyPlayerData> leader;
  std::shared_ptr<IRallyAllianceData> alliance;
  std::shared_ptr<IRallyPlayerData> nobody;
  network::servermessages::MarchCoord coord;
  library::ElapsedTime start{100.0F, 50.0F};
  std::optional<library::ElapsedTime> attack;
  Armies armies;
};

class Rallies final : public IRallyManager {
 public:
  const std::shared_ptr<library::DataContainer<RallySharedData>>& SharedData() const override { return container; }
  // Joining and creating are recorded in separate lists, so a test can tell which of the two the
  // window asked for.
  std::shared_ptr<IdTask> JoinRally(int64_t pRallyId, const Army& pArmy) override {
    joined.emplace_back(pRallyId, pArmy);
    return nullptr;
  }
  bool IsLeaderOf(int64_t) const override { return false; }
  std::shared_ptr<CommandTask> WithdrawRally(int64_t) override { return nullptr; }
  std::shared_ptr<CommandTask> InstantWithdrawRally(int64_t, int64_t) override { return nullptr; }
  // The realm and the cell are dropped; the army, the commander and relic flags and the countdown
  // are what the tests compare.
  std::shared_ptr<IdTask> CreateRally(int32_t, library::Point2D, const Army& pArmy, bool pCommander, int32_t pCountdown,
                                      bool pRelic) override {
    created.push_back({pArmy, pCommander, pCountdown, pRelic});
    return nullptr;
  }
  std::shared_ptr<CommandTask> KickRallyMember(int32_t, int64_t, int64_t) override { return nullptr; }
  void FetchAllRalliesFromServer() override {}
  bool IsMemberInRally(int64_t, int64_t) const override { return false; }
  bool IsMemberInAnyRally(int64_t) const override { return false; }
  void SetMapManager(std::shared_ptr<map::IMapManager>) override {}
  void GetAllRallies(std::vector<std::shared_ptr<IRallyData>>&, int64_t) const override {}
  // Any id but 77 gives null, as for a rally that is gone.
  std::shared_ptr<IRallyData> GetRallyByID(int64_t pId) const override { return pId == 77 ? rally : nullptr; }
  int32_t GetCountForType(const std::string&) override { return 0; }
  const ContextItems& GetContextItemsForType(const std::string&) override { return items; }
  struct Created {
    Army army;
    bool commander;
    int32_t countdown;
    bool relic;
  };
  std::shared_ptr<library::DataContainer<RallySharedData>> container;
  std::shared_ptr<IRallyData> rally = std::make_shared<Rally>(9);
  std::vector<std::pair<int64_t, Army>> joined;
  std::vector<Created> created;
  ContextItems items;
};

class StaticMissions final : public IStaticMissionManager {
 public:
  std::vector<SimMercenary> GetEnemies(const std::string&) override { return {}; }
  std::vector<SimMercenary> GetEnemies(int32_t) override { return {}; }
  bool UpdateEnemyTroops(int32_t, const std::vector<SimMercenary>&) override { return false; }
  bool UpdateEnemyTroops(const std::string&, const std::vector<SimMercenary>&) override { return false; }
  void RegisterInfo(IStaticMissionInfo*) override {}
  void UnRegisterInfo(IStaticMissionInfo*) override {}
  // Records the army and the mission's name first, then hands out the task the test prepared. The
  // test keeps that task and completes it later, with a report or with an exception, to choose
  // when and how the fight ends.
  std::shared_ptr<library::ITask<std::shared_ptr<SimCombatReport>>> DoBattle(const SimPlayerArmy& pArmy, const std::string& pRef) override {
    fought.emplace_back(pArmy, pRef);
    return answer;
  }
  std::vector<std::pair<SimPlayerArmy, std::string>> fought;
  // Null until a test sets it.
  std::shared_ptr<library::ITask<std::shared_ptr<SimCombatReport>>> answer;
};

// The bounty service: records the army each fight is handed; the fight never answers.
class Bounties final : public IBountyManager {
 public:
  std::shared_ptr<library::DataContainer<BountySharedData>> SharedData() const override { return nullptr; }
  void MarkForRemoval(const MarchlessSim::Mission&) override {}
  // The army and the local flag are stored under the same index. The mission itself is not
  // recorded.
  std::shared_ptr<library::ITask<std::shared_ptr<SimCombatReport>>> DoBattle(const SimPlayerArmy& pArmy, const MarchlessSim::Mission&,
                                                                              bool pLocal) override {
    fought.push_back(pArmy);
    local.push_back(pLocal);
    return answer;
  }
  std::vector<SimPlayerArmy> fought;
  std::vector<bool> local;
  std::shared_ptr<library::ITask<std::shared_ptr<SimCombatReport>>> answer;
};

// The conditions of the client's evaluator: each holds unless the test denies it.
class DeployConditions final : public IConditionEvaluator {
 public:
  // The context is this object's own, so nothing a condition leaves there outlives the test.
  SimFluidContext& Context() override { return fluid; }
  bool EvaluateCondition(const std::string& pCondition, const std::shared_ptr<IScriptTable>&) override { return !denied.contains(pCondition); }
  bool EvaluateCondition(const std::string& pCondition, Failures*) override { return !denied.contains(pCondition); }
  // Holds when none of the names is denied, and so also for an empty list.
  bool EvaluateConditions(const std::vector<std::string>& pConditions, Failures*) override {
    return std::none_of(pConditions.begin(), pConditions.end(), [this](const std::string& pOne) { return denied.contains(pOne); });
  }
  // Upgrades and research pass whatever is denied; the denied names act on the condition calls
  // only.
  bool EvaluateUpgrade(const IPlayerBaseBuilding&, Failures*) override { return true; }
  bool EvaluateUpgrade(int32_t, int32_t, Failures*) override { return true; }
  bool EvaluateResearch(int32_t, int32_t, Failures*) override { return true; }
  std::shared_ptr<IScriptTable> GetLuaContext() override { return nullptr; }
  std::set<std::string> denied;
  SimFluidContext fluid;
};

// Puts a real roster and real windows on top of recording services. A test adjusts the public
// fields of the services, opens the window with Open and acts through TapMerc and Press, which
// also let the frames run that the window needs to react.
class NewDeploymentUITest : public gametest::GameWindowFixture {
 protected:
  // The base set-up creates the container and the data centre used here. Services, shared data,
  // texts and the scene have to be in place before a test calls Open, because the window looks
  // them up as it is built.
  void SetUp() override {
    GameWindowFixture::SetUp();
    container.BindInstance<IGameData>(gameData);
    container.BindInstance<ISharedScriptingManager>(scripts);
    container.BindInstance<IConditionEvaluator>(conditions);
    // The object that assigns troops also calculates power, so enemyPower and the failure flags
    // set on scripts reach the window through either interface.
    container.BindInstance<IArmyPowerCalculator>(scripts);
    container.BindInstance<mercenary::IMercenaryManager>(manager);
    container.BindInstance<IScanRecordLookup>(scans);
    container.BindInstance<army::IArmyManager>(armies);
    container.BindInstance<IRallyManager>(rallies);
    container.BindInstance<IStaticMissionManager>(missions);
    container.BindInstance<IBountyManager>(bounties);
    h.dataCenter->CreateDataContainer<MercenarySharedData>(MercenarySharedData::KEY, std::shared_ptr<MercenarySharedData>(roster));
    h.dataCenter->CreateDataContainer<InventorySharedData>(InventorySharedData::KEY, std::shared_ptr<InventorySharedData>(inventory));
    h.dataCenter->CreateDataContainer<UserSharedData>(UserSharedData::KEY, std::make_shared<testing::LocalUserRecord>(900));
    testing::UseTexts({{"RALLY_IS_FULL", "Rally full"},
                       {"REINFORCEMENTS_ARE_FULL", "Reinforcements full"},
                       {"DEPLOY_ERROR_MERC_BUSY", "Busy"},
                       {"ATTACK_DEPLOY_TITLE", "Attack"},
                       {"REINFORCE_DEPLOY_TITLE", "Reinforce"},
                       {"DEPLOY_ERROR_IDLE_MODE", "Idle"},
                       {"DEPLOY_ERROR_MARCH_LIMIT", "Marches"},
                       {"DEPLOY_ERROR_SQUAD_EMPTY", "Empty"},
                       {"DEPLOY_ERROR_NO_TROOPS", "No troops"},
                       {"DIFFICULTY_HARD", "Hard"},
                       {"DEPLOYMENT_WARNING_DIFFICULTY", "This fight is {difficulty}."},
                       {"WARNING_TEXT", "Warning"},
                       {"DEPLOY_WARNING_CREATE_SQUAD", "Save these troops as a squad first?"},
                       {"CONFIRM_TEXT", "Confirm"}});
    NewDeploymentUI::RegisterScene();
    // Level 10 makes each mercenary worth 1000 power under DeployScripts, which the ratios in the
    // tests are built on.
    for (int32_t id = 1; id <= 9; ++id) Own(id, 10);
    // With 10000 tier 1 units per role the pool does not limit the usual 100 per member. Tests
    // about a short pool lower the number for their role.
    for (int32_t role : {1, 2, 4, 8}) inventory->SetUnits(UnitId(role, 1), 10000);
  }
  void TearDown() override {
    // The texts are global and are cleared before the base class takes the rest down.
    GameText::Clear();
    GameWindowFixture::TearDown();
  }
  // Calling it again for an id replaces the record, so a test turns mercenary 6 into a marching
  // one after SetUp has made it free.
  void Own(int32_t pId, int32_t pLevel, int32_t pStatus = 0) {
    network::playerdocument::protobuf::MercenaryDTOProto record;
    record.id = pId;
    record.level = pLevel;
    record.assignment = pStatus;
    roster->SetMercenary(record);
  }
  // The result is null when the window did not come up on its layer, so it is asserted before use.
  // The data is shared with the window: a caller that kept its own pointer can go on reading it.
  NewDeploymentUI* Open(std::shared_ptr<NewDeploymentUIData> pData) {
    Stack()->OpenWindow(std::move(pData));
    Settle(20);
    return Top<NewDeploymentUI>(NewDeploymentUIData::LAYER_NAME);
  }
  // A neutral camp is the plain attack; the tests that look at the sent march ask for a player
  // base instead.
  std::shared_ptr<NewDeploymentUIData> Attack(RadialTargetType pType = RadialTargetType::NeutralArmyCamp) {
    auto data = std::make_shared<NewDeploymentUIData>();
    data->SetDeploy(2, std::make_shared<FakeTarget>(pType, Point2D(4, 5)));
    return data;
  }
  // Used for accepted and refused mercenaries alike: it checks that the entry could be pressed,
  // not that the squad changed. An id without an entry in the grid makes at() throw.
  void TapMerc(NewDeploymentUI* pWindow, int32_t pMercId) {
    EXPECT_TRUE(::vyk::testing::UIProbe::Press(*pWindow->MercGridPanel->MercGridContexts.at(pMercId)->gameObject(), ""))
        << "the roster entry of " << pMercId << " cannot be pressed";
    Settle(2);
  }
  void Press(NewDeploymentUI* pWindow, const std::string& pPath) {
    // Paths start at the window object. A control that is missing or hidden fails the test but
    // lets it run on, so the later expectations are still reported.
    EXPECT_TRUE(::vyk::testing::UIProbe::Press(*pWindow->gameObject(), pPath)) << pPath << " cannot be pressed";
    Settle(3);
  }
  template <class T>
  static T Read(UIModelContextBase* pContext, const std::string& pKey, T pDefault = {}) {
    T value{};
    return pContext != nullptr && pContext->SearchWithKey(pKey, value, false) ? value : pDefault;
  }
  // A key that is not set reads as an empty string.
  std::string Battle(NewDeploymentUI* pWindow, const std::string& pKey) { return Read<std::string>(pWindow->BattleInfoContext.Get(), pKey); }
  // The look a player sees on a button of the battle area: its shown state.
  std::string ButtonLook(NewDeploymentUI* pWindow, const std::string& pButton) {
    // The names of the shown states come back each followed by a blank, hence "DisabledButton " in
    // the expectations. Two states shown at once would both appear and fail the comparison.
    return ::vyk::testing::UIProbe::ShownStates(*pWindow->transform(), "BattleInfo/" + pButton + "/States");
  }
  // Reads the message from the prompt's context, not from its label, so it is there before the
  // strip has been drawn.
  std::string QuickMessage(NewDeploymentUI* pWindow) {
    return Read<std::string>(pWindow->QuickMessagePrompt->Context(), QuickMessagePrompt::QUICK_MESSAGE_CONTEXT_KEY);
  }
  // The ids come in the squad's own order, which the trimming tests rely on.
  std::vector<int32_t> Members(NewDeploymentUI* pWindow) { return pWindow->CombativeSquad->GetMemberMercIDs(); }
  // The blob store reads on the task runner's threads: frames until the last squad is in (at most 2 s).
  void WaitForMembers(NewDeploymentUI* pWindow) {
    // Ends quietly after 400 rounds, so callers still check the members. A test that expects an
    // empty squad waits through all of them, which is what gives a wrong squad the time to show
    // up.
    for (int i = 0; i < 400 && Members(pWindow).empty(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      Settle(1);
    }
  }
  // Each member goes to the position it prefers. The squad is part of the roster but not yet
  // written to the blob store; tests that need it listed in the picker post it.
  std::shared_ptr<mercenary::PlayerSquad> SavedSquad(std::vector<int32_t> pMembers) {
    auto squad = roster->CreateAndAddNewSquad();
    for (int32_t id : pMembers) squad->TryAddMemberAtPreferredPosition(id, roster.get(), gameData.get());
    return squad;
  }
  // The keys are paths as the window reads them, such as "ScannedInfo/Power". An empty map is a
  // report without any knowledge of the enemy.
  std::shared_ptr<FakeScanReport> Report(std::map<std::string, std::string> pEntries) {
    auto report = std::make_shared<FakeScanReport>();
    report->entries = std::move(pEntries);
    return report;
  }

  // The order of these fields matters: the roster and the scripts take gameData in their
  // initialisers and the manager takes the roster, so each has to be declared after what it uses.
  std::shared_ptr<DeployGameData> gameData = std::make_shared<DeployGameData>();
  std::shared_ptr<mercenary::MercenarySharedDataInternal> roster =
      std::make_shared<mercenary::MercenarySharedDataInternal>(gameData, h.blobs);
  std::shared_ptr<FakeMercenaryManager> manager = std::make_shared<FakeMercenaryManager>(roster);
  std::shared_ptr<DeployScripts> scripts = std::make_shared<DeployScripts>(gameData);
  std::shared_ptr<DeployConditions> conditions = std::make_shared<DeployConditions>();
  std::shared_ptr<FakeInventory> inventory = std::make_shared<FakeInventory>();
  std::shared_ptr<FakeScans> scans = std::make_shared<FakeScans>();
  std::shared_ptr<Armies> armies = std::make_shared<Armies>();
  std::shared_ptr<Rallies> rallies = std::make_shared<Rallies>();
  std::shared_ptr<StaticMissions> missions = std::make_shared<StaticMissions>();
  std::shared_ptr<Bounties> bounties = std::make_shared<Bounties>();
};

TEST_F(NewDeploymentUITest, AnAttackOpensScansAtOnceAndMovesToBattleWhenTheReportArrives) {
  // An empty report leaves the target unscanned, so the window has a reason to scan.
  scans->record = Report({});
  NewDeploymentUI* window = Open(Attack());
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(Read<std::string>(window->MasterModelContext.Get(), "Title"), "Attack");
  EXPECT_TRUE(Read<bool>(window->MasterModelContext.Get(), "CanSeeEnemies")) << "the privilege's condition holds";
  EXPECT_TRUE(window->CombativeSquad->IsEmpty());
  // The window works on a squad the roster does not know, so that edits here do not alter a saved
  // squad.
  EXPECT_FALSE(roster->HasSquad(window->CombativeSquad->ID())) << "a detached squad";
  EXPECT_EQ(Battle(window, "State"), "Unscanned");
  // The game data has no logistics table in this test, so the scan has no cost and goes out
  // without a press.
  ASSERT_EQ(scans->waited.size(), 1U) << "a free scan is sent at once";
  // The squad is still empty, so the deploy button stays disabled whatever the scan says.
  EXPECT_EQ(Battle(window, "ButtonState"), "DisabledButton");
  EXPECT_EQ(ButtonLook(window, "DeployButton"), "DisabledButton ") << "the deploy button looks as it acts";
  scans->record = Report({{"ScannedInfo/Power", "5000"}, {"ScannedInfo/Defenders", R"([{"TroopCount":5,"MercenaryInfo":{"Id":3,"Level":2}}])"}});
  // The waiting request holds a report of its own, taken when the scan was sent, so the new one is
  // put there as well as into the lookup.
  scans->waited[0].record = scans->record;
  scans->AnswerAll();
  EXPECT_EQ(Battle(window, "State"), "Battle");
  // The one entry of the defenders' JSON list becomes one simulated enemy.
  EXPECT_EQ(window->EnemySimSquad.size(), 1U);
  EXPECT_TRUE(Read<bool>(window->BattleInfoContext.Get(), "HasEnemies"));
}

// A target whose scan costs something: the battle area lists the cost and nothing is scanned until
// the scan button is pressed. A player short of the resource is told which one and nothing is
// sent; a gold cost the store wants confirmed asks first, its cancel sends nothing and its confirm
// scans, with the costs authorised.
TEST_F(NewDeploymentUITest, AScanThatCostsWaitsForThePressAndIsSentOnlyWhenPaidAndConfirmed) {
  class Tester final : public ITransactionTester {
   public:
    // Keeps every cost it is asked about and answers with the flag of the running case. The prompt
    // flag is remembered once set, so a single request to show a prompt in any of the cases is
    // caught at the check after the press.
    bool TestTransaction(const std::vector<data::Obtainable>& pCosts, bool pShowPrompt) override {
      tested.push_back(pCosts);
      prompted = prompted || pShowPrompt;
      return affordable;
    }
    bool affordable = true;
    bool prompted = false;
    std::vector<std::vector<data::Obtainable>> tested;
  };
  class Store final : public IStoreGenericManager {
   public:
    library::ValueDictionaryPtr GetModelContextForStore(const std::string&) override { return nullptr; }
    // The answer says whether the store wants the cost confirmed, not whether the player agreed:
    // true makes the window open its own prompt.
    bool ShowPremiumCurrencyPrompt(int64_t pCost) override {
      asked.push_back(pCost);
      return confirm;
    }
    bool confirm = false;
    std::vector<int64_t> asked;
  };
  constexpr int32_t RESOURCE = 1;
  constexpr int32_t IRON = 3;
  constexpr int32_t GOLD = 5;
  const auto tester = std::make_shared<Tester>();
  const auto store = std::make_shared<Store>();
  container.BindInstance<ITransactionTester>(tester);
  container.BindInstance<IStoreGenericManager>(store);
  testing::UseTexts({{"INSUFFICIENT_RESOURCE_DESCRIPTION", "Not enough {resourceType}"},
                     {"IRON_NAME", "Iron"},
                     {"SPEND_PREMIUM_CURRENCY_PROMPT_TITLE", "Spend gold?"},
                     {"CANCEL_TEXT", "Cancel"},
                     {"CONFIRM_TEXT", "Confirm"}});
  data::DisplayPackageDataStorage packages = gameData->displayPackages->Storage();
  data::DisplayPackageData iron;
  iron.contents.try_emplace("LocNameReference", "IRON_NAME");
  auto& resources = packages.obtainablePackages[RESOURCE];
  // The inner table is created only when the type has none, so resources already described keep
  // their packages.
  if (!resources) resources.emplace();
  (*resources)[IRON] = iron;
  gameData->displayPackages = std::make_shared<const DisplayPackageGameData>(std::move(packages));
  // Every scan from the player's base costs what the case says.
  const auto costScans = [this](std::vector<data::Obtainable> pCosts) {
    data::LogisticsData band;
    band.Reference = std::string("Near");
    band.From = std::make_shared<data::BoostableFloat>(0.0F, std::vector<int32_t>{}, "");
    band.To = std::make_shared<data::BoostableFloat>(-1.0F, std::vector<int32_t>{}, "");
    band.ScanCost = std::move(pCosts);
    data::LogisticsGameDataStorage rows;
    rows.logisticsMap.try_emplace("Near", band);
    // Replaces the table used by the next window, so it runs before Open in each case.
    gameData->logistics = std::make_shared<const LogisticsGameData>(std::move(rows));
  };
  // The four cases pair what the transaction test answers with what the store answers. The store's
  // flag has no part in the iron cases, where a confirmation is not asked for.
  const struct {
    const char* name;
    data::Obtainable cost;
    bool affordable;
    bool confirm;
    std::string message;  // the quick message after the press
    bool asks;            // a confirmation prompt opens
  } cases[] = {
      {"iron, paid", {RESOURCE, IRON, 50}, true, false, "", false},
      {"iron, too little", {RESOURCE, IRON, 50}, false, false, "Not enough Iron", false},
      {"gold, confirmed", {RESOURCE, GOLD, 200}, true, true, "", true},
      {"gold, no confirmation wanted", {RESOURCE, GOLD, 200}, true, false, "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    costScans({c.cost});
    tester->affordable = c.affordable;
    store->confirm = c.confirm;
    // Cleared so that the counts below belong to this case. The tested costs and tile scans are
    // left to grow and are therefore read from their ends.
    scans->waited.clear();
    scans->record = Report({});
    NewDeploymentUI* window = Open(Attack());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Battle(window, "State"), "Unscanned");
    // The difference from a free scan, which is sent as the window opens.
    EXPECT_TRUE(scans->waited.empty()) << "a scan that costs waits for the press";
    const auto rows = ::vyk::testing::UIProbe::ShownChildren(*window->transform()->Find("BattleInfo/Costs"));
    ASSERT_EQ(rows.size(), 1U) << "the cost is listed";
    EXPECT_EQ(::vyk::testing::UIProbe::LabelText(*rows[0]->transform(), "Amount/Label"), std::to_string(c.cost.Amount));

    Press(window, "BattleInfo/ScanButton");
    Settle(5);  // a prompt takes a few frames to open
    EXPECT_EQ(QuickMessage(window), c.message);
    PromptUI* prompt = Top<PromptUI>("Popup");
    if (c.asks) {
      ASSERT_NE(prompt, nullptr) << "the gold cost is confirmed first";
      EXPECT_EQ(prompt->TitleText(), "Spend gold?");
      EXPECT_TRUE(scans->waited.empty()) << "nothing is sent before the confirmation";
      ASSERT_EQ(prompt->Buttons().front()->Label(), "Cancel");
      // The first button is the cancelling one and the last the confirming one; the captions are
      // checked before each press so that a changed order shows up as such.
      ASSERT_TRUE(::vyk::testing::UIProbe::Press(*prompt->Buttons().front()->gameObject(), ""));
      Settle(5);
      EXPECT_TRUE(scans->waited.empty()) << "cancelling sends nothing";
      // The cancelled scan can be asked for again on the same window, and the prompt comes back.
      Press(window, "BattleInfo/ScanButton");
      Settle(5);
      prompt = Top<PromptUI>("Popup");
      ASSERT_NE(prompt, nullptr);
      ASSERT_EQ(prompt->Buttons().back()->Label(), "Confirm");
      ASSERT_TRUE(::vyk::testing::UIProbe::Press(*prompt->Buttons().back()->gameObject(), ""));
      Settle(5);
      EXPECT_EQ(Top<PromptUI>("Popup"), nullptr) << "the confirmation closes the prompt";
    } else {
      EXPECT_EQ(prompt, nullptr);
    }
    ASSERT_FALSE(tester->tested.empty());
    EXPECT_EQ(tester->tested.back(), std::vector<data::Obtainable>{c.cost}) << "the scan's cost is what is tested";
    // The test is made without letting the tester show a prompt, because the shortage is reported
    // on the quick message strip.
    EXPECT_FALSE(tester->prompted) << "the window says what is missing itself";
    if (!c.affordable) {
      EXPECT_TRUE(scans->waited.empty()) << "a scan the player cannot pay is not sent";
    } else {
      ASSERT_EQ(scans->waited.size(), 1U) << "the scan is sent";
      ASSERT_FALSE(scans->tileScans.empty());
      EXPECT_TRUE(scans->tileScans.back().authorize) << "its costs are authorised";
      EXPECT_TRUE(scans->tileScans.back().force);
    }
    // Each case closes its window, so the next one opens a fresh one that has not been scanned.
    Stack()->CloseWindow(window);
    Settle(5);
  }
  // Three requests of 200 come from two cases: the confirmed one presses the scan button twice,
  // once to cancel and once to confirm, and the unconfirmed one presses it once. The iron cases
  // add none.
  EXPECT_EQ(store->asked, (std::vector<int64_t>{200, 200, 200})) << "the store is asked about the gold amount only";
}

TEST_F(NewDeploymentUITest, JoiningARallyOfNineAdmitsOneAndTrimsAChosenSquadFromTheFront) {
  auto data = std::make_shared<NewDeploymentUIData>();
  const RallyLookup lookup(rallies);
  // The data gets the address of the lookup, which therefore lives in the test's own scope, past
  // the window's use of it.
  data->SetRallyJoin(2, 77, &lookup);
  EXPECT_EQ(data->Destination, Point2D(40, 41));
  NewDeploymentUI* window = Open(data);
  ASSERT_NE(window, nullptr);
  TapMerc(window, 1);
  EXPECT_EQ(Members(window), std::vector<int32_t>{1});
  // The limit of 10 less the nine already in the rally is 1, so the second tap is refused with the
  // message.
  TapMerc(window, 2);
  EXPECT_EQ(Members(window), std::vector<int32_t>{1});
  EXPECT_EQ(QuickMessage(window), "Rally full");
  // Choosing a saved squad does not refuse the surplus but drops it from the front: of 3, 4 and 5
  // the first two go until one is left.
  window->SetSquad(SavedSquad({3, 4, 5}));
  EXPECT_EQ(Members(window), std::vector<int32_t>{5}) << "the last member stays";
  EXPECT_EQ(window->CombativeSquad->ID(), -1) << "a detached clone";
}

TEST_F(NewDeploymentUITest, AReinforcementCountsTheTargetAndTrimsWhenTheScanAnswersLate) {
  scans->record = Report({{"ScannedInfo/Defenders", R"([{"Id":1},{"Id":2},{"Id":3},{"Id":4}])"}});
  auto data = std::make_shared<NewDeploymentUIData>();
  // The data asks for the target's scan itself, and the answer is held back until AnswerAll, so
  // the taps below happen before the number of defenders is known.
  data->SetReinforce(2, Point2D(8, 9), gameData.get(), h.dataCenter.get(), scans.get());
  NewDeploymentUI* window = Open(data);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(Battle(window, "State"), "None");
  for (int32_t id : {1, 2, 3, 4, 5, 6}) TapMerc(window, id);
  // Six taps against a limit of 5, so the sixth is turned away.
  EXPECT_EQ(Members(window).size(), 5U) << "before the answer the target counts 0";
  scans->AnswerAll();
  Settle(3);
  EXPECT_EQ(data->MercsCurrentlyReinforcing(), 4);
  // The late answer lowers the limit to 1 while five are in the squad, so members 1 to 4 are taken
  // out and 5 stays.
  EXPECT_EQ(Members(window), std::vector<int32_t>{5}) << "trimmed from the front to 5 - 4";
  TapMerc(window, 7);
  EXPECT_EQ(QuickMessage(window), "Reinforcements full");
}

TEST_F(NewDeploymentUITest, BeforeTheReinforcementScanAnswersTheLimitAdmitsNoExtraMember) {
  gameData->SetAllianceLimits(3, 10);
  auto data = std::make_shared<NewDeploymentUIData>();
  data->SetReinforce(2, Point2D(8, 9), gameData.get(), h.dataCenter.get(), nullptr);  // never answers
  NewDeploymentUI* window = Open(data);
  ASSERT_NE(window, nullptr);
  // The value -1 tells "not known yet" from a target that holds nobody.
  EXPECT_EQ(data->MercsCurrentlyReinforcing(), -1);
  for (int32_t id : {1, 2, 3, 4}) TapMerc(window, id);
  // Taken literally, 3 - (-1) would be 4 and let the fourth mercenary in.
  EXPECT_EQ(Members(window).size(), 3U) << "-1 counts as 0, not as a free place";
  EXPECT_EQ(QuickMessage(window), "Reinforcements full");
}

TEST_F(NewDeploymentUITest, AMissionTakesAsManyMembersAsSpotsAndNoMarchSlots) {
  std::vector<MissionTroopSpot> spots(3);
  for (auto& spot : spots) {
    spot.data.emplace().Tier = 1;
    spot.number = 300;
  }
  auto data = std::make_shared<NewDeploymentUIData>();
  // A mission has spots with given troops instead of a march, so neither the alliance limits nor
  // the march limit apply.
  data->SetMission(spots, {});
  NewDeploymentUI* window = Open(data);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(Read<bool>(window->MasterModelContext.Get(), "IsInMission"));
  for (int32_t id : {1, 2, 3, 4}) TapMerc(window, id);
  EXPECT_EQ(Members(window).size(), 3U);
  EXPECT_EQ(QuickMessage(window), "Too many mercs for mission!");
  EXPECT_FALSE(window->LoadoutSelectionPanel->IsShowing()) << "the pane closed after the third";
  // The 300 come from the spots. DeployScripts would have given 100, so this also shows that its
  // assignment is not used here.
  for (const auto& member : window->CombativeSquadSimMembersByIDList) EXPECT_EQ(member->unit.amount, 300);
  EXPECT_EQ(Battle(window, "ButtonState"), "EnabledButton") << "no march slots for a mission";
  // Three members with 300 troops each.
  EXPECT_EQ(Battle(window, "UnitCapacity"), GameText::GetAmountStringOf(int64_t{900}));
  // Nobody's troops were set by hand, so there is nothing to balance.
  EXPECT_EQ(Battle(window, "AutoTroopsButtonState"), "DisabledButton");
}

// A mission's preset spots on the window: joining members take the free spots in order; with a
// member selected in the troop panel, a tap on another member's spot moves the selected member
// there (the other one is left without troops), and a tap on its own spot empties it. Presses on
// the window's own controls throughout.
TEST_F(NewDeploymentUITest, AMissionsSpotsTakeJoiningMembersAndATapMovesOrEmptiesTheSelectedOne) {
  std::vector<MissionTroopSpot> spots(2);
  spots[0].data.emplace().Tier = 1;
  // The two spots differ in number, so the amount a member leads tells which spot it sits in.
  spots[0].number = 500;
  spots[1].data.emplace().Tier = 1;
  spots[1].number = 200;
  auto data = std::make_shared<NewDeploymentUIData>();
  data->SetMission(spots, {});
  NewDeploymentUI* window = Open(data);
  ASSERT_NE(window, nullptr);
  TapMerc(window, 1);
  TapMerc(window, 2);
  // Looks the member up on each call, so it shows the state after the latest tap. The member has
  // to be in the squad, otherwise at() throws.
  const auto troops = [&](int32_t pId) { return window->CombativeSquadSimMembersByID.at(pId)->unit.amount; };
  EXPECT_EQ(troops(1), 500) << "the first free spot";
  EXPECT_EQ(troops(2), 200);
  Press(window, "BattleInfo/TroopsButton");
  // The shown items of a list below the troop panel, by their key.
  const auto items = [&](const char* pList, const char* pKey) {
    // The map is built anew for every use, since a tap may refresh the list. Keys are read from
    // the items' contexts because the order of the children is not what is being tested.
    std::map<int32_t, engine::GameObject*> found;
    for (engine::GameObject* item : ::vyk::testing::UIProbe::ShownChildren(*window->transform()->Find(pList))) {
      int32_t key = -1;
      auto* context = item->GetComponent<UIModelContextBase>();
      if (context != nullptr && context->SearchWithKey(pKey, key, false)) found[key] = item;
    }
    return found;
  };
  const auto spot = [&](int32_t pIndex) { return items("Troops/Spots", "Index").at(pIndex); };
  const auto state = [&](int32_t pIndex) { return Read<std::string>(spot(pIndex)->GetComponent<UIModelContextBase>(), "ContentState"); };
  ASSERT_EQ(items("Troops/Spots", "Index").size(), 2U) << "one item per spot";
  EXPECT_EQ(state(0), "HasContent");
  EXPECT_EQ(Read<int32_t>(spot(1)->GetComponent<UIModelContextBase>(), "Owner/ID"), 2);

  // Without a selection a tap on a spot changes nothing.
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*spot(1), ""));
  Settle(2);
  EXPECT_EQ(troops(1), 500);
  EXPECT_EQ(troops(2), 200);

  // The selection is made in the member list of the troop panel; from here on a tap on a spot acts
  // on member 1.
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*items("Troops/Members", "ID").at(1), ""));
  Settle(2);
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*spot(1), ""));
  Settle(2);
  // Member 1 gives up its 500 at the first spot for the 200 of the second. Member 2 is not moved
  // to the freed spot, which shows as empty.
  EXPECT_EQ(troops(1), 200) << "the selected member took the tapped spot";
  EXPECT_EQ(troops(2), 0) << "the spot's member left it";
  EXPECT_EQ(state(0), "HasNoContent");
  EXPECT_EQ(Read<int32_t>(spot(1)->GetComponent<UIModelContextBase>(), "Owner/ID"), 1);
  EXPECT_TRUE(Read<bool>(spot(1)->GetComponent<UIModelContextBase>(), "Selected"));

  // The same tap as before now has the other meaning, because the spot's owner is the selected
  // member itself.
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*spot(1), ""));
  Settle(2);
  EXPECT_EQ(troops(1), 0) << "a tap on its own spot empties it";
  EXPECT_EQ(state(1), "HasNoContent");
  library::Value owner;
  // The owner has to be gone from the context, not merely 0, or the item could still show
  // somebody.
  EXPECT_FALSE(spot(1)->GetComponent<UIModelContextBase>()->SearchWithKey("Owner", owner, false));
}

TEST_F(NewDeploymentUITest, ABusyMercenaryIsRefusedAndLeftOutOfTheLastSquad) {
  Own(6, 10, 2);  // marching
  // The squad is saved under the container name that marches use, with the busy mercenary in the
  // middle, so that leaving it out has to close the gap between 1 and 2.
  roster->SaveSquadAsLatestDeployed(*SavedSquad({1, 6, 2}), "CombativeSquadContainer");
  Settle(3);
  NewDeploymentUI* window = Open(Attack());
  ASSERT_NE(window, nullptr);
  // The stored squad is read on another thread, so the members do not have to be there when Open
  // returns.
  WaitForMembers(window);
  EXPECT_EQ(Members(window), (std::vector<int32_t>{1, 2})) << "the last deployed squad without the busy one";
  TapMerc(window, 6);
  EXPECT_EQ(QuickMessage(window), "Busy");
  // The refused tap leaves the restored members as they were.
  EXPECT_EQ(Members(window), (std::vector<int32_t>{1, 2}));
}

TEST_F(NewDeploymentUITest, AHandSetTroopEnablesTheBalanceButtonWhichReassignsEveryone) {
  NewDeploymentUI* window = Open(Attack());
  ASSERT_NE(window, nullptr);
  TapMerc(window, 1);
  TapMerc(window, 2);
  EXPECT_EQ(Battle(window, "AutoTroopsButtonState"), "DisabledButton");
  EXPECT_EQ(ButtonLook(window, "BalanceButton"), "DisabledButton ");
  // The panel is shown directly, without the troops button, because this test is about what a
  // change of troops does to the rest of the window.
  window->TroopAssignmentPanel->ShowForSquad(window->CombativeSquadSimMembersByIDList);
  int64_t amount = 40;
  // Replaces the 100 given automatically by 40. That counts as set by hand and makes balancing
  // possible.
  window->TroopAssignmentPanel->TryAssignUnitToMerc(1, gameData->Unit()->GetUnitData(UnitId(1, 1)), amount);
  EXPECT_EQ(window->CombativeSquadSimMembersByID.at(1)->unit.amount, 40);
  EXPECT_EQ(Battle(window, "AutoTroopsButtonState"), "EnabledButton");
  // The context has the new state at once; the button's look follows a frame later.
  Settle(1);
  EXPECT_EQ(ButtonLook(window, "BalanceButton"), "EnabledButton ") << "the button looks as it acts";
  const int32_t before = scripts->assignments;
  Press(window, "BattleInfo/BalanceButton");
  // One press makes one request, however many members the squad has.
  EXPECT_EQ(scripts->assignments, before + 1);
  // Balancing drops the hand-set mark too, so member 1 is back at 100 and the button is disabled
  // again.
  EXPECT_EQ(window->CombativeSquadSimMembersByID.at(1)->unit.amount, 100);
  EXPECT_EQ(Battle(window, "AutoTroopsButtonState"), "DisabledButton");
}

// The troops button lists the squad's members in the troop panel; a press on a member selects it
// (its item and the panel marked, the panel's "SelectedMerc" its entry) and a press on another
// moves the selection.
TEST_F(NewDeploymentUITest, APressOnATroopPanelMemberSelectsIt) {
  NewDeploymentUI* window = Open(Attack());
  ASSERT_NE(window, nullptr);
  TapMerc(window, 1);
  TapMerc(window, 2);
  Press(window, "BattleInfo/TroopsButton");
  engine::Transform* list = window->transform()->Find("Troops/Members");
  ASSERT_NE(list, nullptr);
  std::map<int32_t, UIModelContextBase*> items;
  for (int i = 0; i < list->childCount(); ++i) {
    engine::Transform* child = list->GetChild(i);
    auto* item = child->gameObject()->GetComponent<UIModelContextBase>();
    int32_t id = 0;
    // Inactive children are passed over: the list may keep items it does not show, and those could
    // still carry an id.
    if (child->gameObject()->activeSelf() && item != nullptr && item->SearchWithKey("ID", id, false)) items[id] = item;
  }
  ASSERT_EQ(items.size(), 2U) << "one item per member";
  UIModelContextBase* panel = window->TroopAssignmentPanel->Context.Get();
  EXPECT_FALSE(Read<bool>(panel, "Selected"));
  // Member 2 goes first, so the second round has to move an existing selection back to 1 and clear
  // the old mark.
  for (int32_t id : {2, 1}) {
    SCOPED_TRACE(id);
    ASSERT_TRUE(::vyk::testing::UIProbe::Press(*items.at(id)->gameObject(), ""));
    Settle(2);
    ASSERT_TRUE(window->TroopAssignmentPanel->SelectedMerc);
    EXPECT_EQ(window->TroopAssignmentPanel->SelectedMerc->mercenaryId, id);
    EXPECT_TRUE(Read<bool>(items.at(id), "Selected"));
    // The other member's item is read as well, since marking the new one without clearing the old
    // would satisfy the check before.
    EXPECT_FALSE(Read<bool>(items.at(id == 1 ? 2 : 1), "Selected")) << "one member selected at a time";
    EXPECT_TRUE(Read<bool>(panel, "Selected"));
    // The panel carries the selected entry itself, not only a flag, so the parts that show its
    // details can read them from there.
    const auto selected = Read<library::ValueDictionaryPtr>(panel, "SelectedMerc");
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(selected->at("ID").ToInt32(), id);
    // The pressed member's spot in the lanes is marked, the other's mark is off.
    MercPositionLanesContainer* lanes = window->MercPositionPanel->PlayerPositionLanesContainer.Get();
    PositionedMercSpot* spot = lanes->TryGetMercSpot(id);
    PositionedMercSpot* other = lanes->TryGetMercSpot(id == 1 ? 2 : 1);
    ASSERT_NE(spot, nullptr);
    ASSERT_NE(other, nullptr);
    // The state of the spot object is what draws the mark, so both spots are looked at to prove
    // that the mark moved.
    EXPECT_EQ(spot->GetComponent<StatefulObject>()->CurrentStateName(), "HasContent");
    EXPECT_EQ(other->GetComponent<StatefulObject>()->CurrentStateName(), "HasNoContent");
    EXPECT_EQ(window->MercPositionPanel->SpotBeingEdited.Get(), spot);
  }
}

// The troop panel as a player works it. Two members of one role share a pool of 150 tier 1
// units: the automatic assignment asks 100 for each, the second is held to the 50 left. A press on
// the first member shows its tier rows, highest tier first (odd tiers marked), each row's maximum
// its troop limit or the pool. A finger on the tier 2 slider shows the amount under it while it
// moves and commits it when lifted: the member changes tier, its tier 1 troops go back to the pool,
// and it is left out of the next automatic assignment. The panel's close button hides it.
TEST_F(NewDeploymentUITest, AFingerOnATroopSliderCommitsItsTierAndAmountWhenLifted) {
  const int32_t role = RoleOf(1);
  // The numbers below hold only if 1, 5 and 9 draw on the same units, so their shared role is
  // checked first.
  ASSERT_EQ(RoleOf(5), role);
  ASSERT_EQ(RoleOf(9), role);
  inventory->SetUnits(UnitId(role, 1), 150);
  inventory->SetUnits(UnitId(role, 2), 300);
  NewDeploymentUI* window = Open(Attack());
  ASSERT_NE(window, nullptr);
  TapMerc(window, 1);
  TapMerc(window, 5);
  const auto member = [&](int32_t pId) { return window->CombativeSquadSimMembersByID.at(pId); };
  EXPECT_EQ(member(1)->unit.amount, 100);
  // The taps are in order: member 1 takes 100 of the 150 and member 5 is left with 50.
  EXPECT_EQ(member(5)->unit.amount, 50) << "held to what the pool has left";
  EXPECT_EQ(member(5)->unit.unitId, UnitId(role, 1));

  Press(window, "BattleInfo/TroopsButton");
  engine::Transform* list = window->transform()->Find("Troops/Members");
  ASSERT_NE(list, nullptr);
  UIModelContextBase* item = nullptr;
  for (engine::GameObject* child : ::vyk::testing::UIProbe::ShownChildren(*list)) {
    auto* context = child->GetComponent<UIModelContextBase>();
    if (context != nullptr && Read<int32_t>(context, "ID", -1) == 1) item = context;
  }
  ASSERT_NE(item, nullptr) << "the first member's item";
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*item->gameObject(), ""));
  Settle(2);
  engine::Transform* rowList = window->transform()->Find("Troops/Rows");
  const std::vector<engine::GameObject*> rows = ::vyk::testing::UIProbe::ShownChildren(*rowList);
  // The role has units of tier 1 and tier 2 in the inventory and so gets two rows.
  ASSERT_EQ(rows.size(), 2u) << "one row per tier of the member's role in the pool";
  const auto row = [&](size_t pIndex) { return rows[pIndex]->GetComponent<UIModelContextBase>(); };
  EXPECT_EQ(Read<int32_t>(row(0), "Tier"), 2) << "highest tier first";
  EXPECT_EQ(Read<int32_t>(row(1), "Tier"), 1);
  EXPECT_FALSE(Read<bool>(row(0), "HasContent", true));
  EXPECT_TRUE(Read<bool>(row(1), "HasContent"));
  // The tier 2 pool has 300 units, less than the 500 a member of this level may lead, so the pool
  // sets the maximum.
  EXPECT_EQ(Read<std::string>(row(0), "MaxTroopAmount"), GameText::GetAmountStringOf(int64_t{300})) << "the pool";
  // Nothing is left of the 150 after 100 and 50 were given out, but the member's own 100 count as
  // available to it: 0 + 100.
  EXPECT_EQ(Read<std::string>(row(1), "MaxTroopAmount"), GameText::GetAmountStringOf(int64_t{100})) << "the pool plus its own";
  EXPECT_EQ(Read<std::string>(row(1), "AssignedTroopAmount"), GameText::GetAmountStringOf(int64_t{100}));
  // What the rows show: each row's troops and the most its slider gives.
  const auto shown = [&](size_t pIndex, const char* pLabel) {
    // Reads the labels, to be compared with the same amounts in the contexts above; a row could
    // hold the right value and still show an old one.
    return ::vyk::testing::UIProbe::LabelText(*rows[pIndex]->transform(), std::string(pLabel) + "/Label");
  };
  EXPECT_EQ(shown(0, "Max"), GameText::GetAmountStringOf(int64_t{300}));
  EXPECT_EQ(shown(1, "Max"), GameText::GetAmountStringOf(int64_t{100}));
  EXPECT_EQ(shown(0, "Amount"), GameText::GetAmountStringOf(int64_t{0}));
  EXPECT_EQ(shown(1, "Amount"), GameText::GetAmountStringOf(int64_t{100}));

  // The finger presses a quarter along the tier 2 slider, moves to three quarters and lifts.
  engine::GameObject* sliderObject = rows[0]->transform()->Find("Slider")->gameObject();
  auto* slider = sliderObject->GetComponent<UISlider>();
  const engine::Rect area = sliderObject->GetComponent<engine::RectTransform>()->rect();
  // Turns a share of the slider's width into a point on the screen at half its height. The share
  // is measured on the slider's own rectangle, so the test does not depend on where the window
  // puts it.
  const auto along = [&](float pShare) {
    return ::vyk::testing::UIProbe::ScreenPoint(*sliderObject, {area.x + area.width * pShare, area.center().y});
  };
  engine::Input::SetTouches({{0, along(0.25f).x, along(0.25f).y}});
  Settle(1);
  // Without this check a touch that missed the slider would show up later as a wrong amount.
  ASSERT_TRUE(slider->IsEditing()) << "the finger reached the slider";
  engine::Input::SetTouches({{0, along(0.75f).x, along(0.75f).y}});
  Settle(1);
  EXPECT_EQ(Read<int64_t>(row(0), "Unit/AssignedTroopAmount"), 225) << "300 x 750 / 1000 under the finger";
  // The row's preview and the member are separate until the finger is lifted, so a passing value
  // does not take units from the pool.
  EXPECT_EQ(member(1)->unit.amount, 100) << "nothing changes while the slider moves";
  EXPECT_EQ(member(1)->unit.unitId, UnitId(role, 1));
  // An empty touch list is the finger being lifted, which is what commits the amount.
  engine::Input::SetTouches({});
  Settle(2);
  EXPECT_FALSE(slider->IsEditing());
  EXPECT_EQ(member(1)->unit.unitId, UnitId(role, 2)) << "the window heard the new tier";
  EXPECT_EQ(member(1)->unit.amount, 225);
  EXPECT_EQ(Read<std::string>(row(0), "AssignedTroopAmount"), GameText::GetAmountStringOf(int64_t{225}));
  // A member leads one unit type at a time, so taking tier 2 returns its 100 tier 1 units.
  EXPECT_EQ(Read<std::string>(row(1), "AssignedTroopAmount"), GameText::GetAmountStringOf(int64_t{0})) << "tier 1 given back";
  EXPECT_EQ(shown(0, "Amount"), GameText::GetAmountStringOf(int64_t{225})) << "the row shows the troops given";
  EXPECT_EQ(shown(1, "Amount"), GameText::GetAmountStringOf(int64_t{0}));
  UIModelContextBase* panel = window->TroopAssignmentPanel->Context.Get();
  // What is left of tier 2: 300 - 225.
  EXPECT_EQ(Read<int64_t>(panel, "Unit/AvailableUnit", -1), 75);
  EXPECT_EQ(Read<int64_t>(item, "TroopAmount"), 225) << "the member's item";
  EXPECT_EQ(Battle(window, "AutoTroopsButtonState"), "EnabledButton");
  const auto& open = window->TroopAssignmentPanel->GetAutoAssignableMercIDs();
  // The list of members open to automatic assignment no longer has the one set by hand; the next
  // tap shows the effect.
  EXPECT_EQ(std::ranges::count(open, 1), 0) << "set by hand";

  // A third member of the role: the automatic assignment leaves the hand-set member alone and
  // shares the tier 1 pool between the other two.
  TapMerc(window, 9);
  EXPECT_EQ(member(1)->unit.unitId, UnitId(role, 2));
  EXPECT_EQ(member(1)->unit.amount, 225);
  // With member 1 on tier 2, all 150 tier 1 units are free for members 5 and 9. The sum is
  // compared so that the test does not depend on which of them gets the larger part.
  EXPECT_EQ(member(5)->unit.amount + member(9)->unit.amount, 150);

  Press(window, "Troops/CloseButton");
  EXPECT_FALSE(window->TroopAssignmentPanel->gameObject()->activeSelf()) << "the close button hid the panel";
  EXPECT_TRUE(::vyk::testing::UIProbe::ShownChildren(*rowList).empty()) << "with its rows";
  Press(window, "BattleInfo/TroopsButton");
  EXPECT_TRUE(window->TroopAssignmentPanel->gameObject()->activeSelf());
  // The default is true, so the key has to be present and false. The selection made before closing
  // is not carried over.
  EXPECT_FALSE(Read<bool>(panel, "Selected", true)) << "shown again with nothing selected";
}

// The player's units change while the window is open (fewer than the member holds): the troop
// pool is built again from the inventory, the member is held to what is left of its unit, and its
// tier row offers no more than that.
TEST_F(NewDeploymentUITest, AnInventoryChangeHoldsTheMembersToTheUnitsLeft) {
  const int32_t role = RoleOf(1);
  NewDeploymentUI* window = Open(Attack());
  ASSERT_NE(window, nullptr);
  TapMerc(window, 1);
  ASSERT_EQ(window->CombativeSquadSimMembersByID.at(1)->unit.amount, 100);
  // Below the 100 the member holds, which is the case that forces a correction; more units would
  // leave it alone.
  inventory->SetUnits(UnitId(role, 1), 40);
  // The change is raised on the container, as this is how the open window learns that its pool is
  // out of date.
  h.dataCenter->GetDataContainer<InventorySharedData>(InventoryUtil::GetDataKey(7))->NotifyChange();
  Settle(2);
  EXPECT_EQ(window->CombativeSquadSimMembersByID.at(1)->unit.amount, 40) << "held to the units left";
  EXPECT_EQ(window->CombativeSquadSimMembersByID.at(1)->unit.unitId, UnitId(role, 1));
  UIModelContextBase* panel = window->TroopAssignmentPanel->Context.Get();
  // The member holds all 40, so none are left to give: 40 - 40.
  EXPECT_EQ(Read<int64_t>(panel, "Unit/AvailableUnit", -1), 0);
  Press(window, "BattleInfo/TroopsButton");
  engine::Transform* list = window->transform()->Find("Troops/Members");
  ASSERT_NE(list, nullptr);
  const std::vector<engine::GameObject*> items = ::vyk::testing::UIProbe::ShownChildren(*list);
  ASSERT_EQ(items.size(), 1u);
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*items[0], ""));
  Settle(2);
  const std::vector<engine::GameObject*> rows = ::vyk::testing::UIProbe::ShownChildren(*window->transform()->Find("Troops/Rows"));
  ASSERT_EQ(rows.size(), 1u) << "the role's one tier in the inventory";
  // The nothing left in the pool plus the member's own 40, the same sum as for any row the member
  // already uses.
  EXPECT_EQ(Read<std::string>(rows[0]->GetComponent<UIModelContextBase>(), "MaxTroopAmount"), GameText::GetAmountStringOf(int64_t{40}));
}

// A press on one of the player's lanes picks its empty spot and opens the edit pane; the pane's
// close button ends the editing.
TEST_F(NewDeploymentUITest, APressOnAPlayerLanePicksItsEmptySpotAndThePanesCloseButtonEndsTheEditing) {
  NewDeploymentUI* window = Open(Attack());
  ASSERT_NE(window, nullptr);
  SquadPositionViewerPanel* viewer = window->MercPositionPanel.Get();
  PositionedMercSpot* empty = viewer->PlayerPositionLanesContainer->RearLane->GetEmptySpot();
  // The empty spot is remembered before the press, so that the spot being edited can be compared
  // with this very object afterwards.
  ASSERT_NE(empty, nullptr) << "positions may be edited: every lane has an empty spot";
  EXPECT_FALSE(window->LoadoutSelectionPanel->IsShowing());
  // These presses go by the path from the scene's root, which starts with the window's own name.
  const std::string root = window->gameObject()->name();
  engine::GameObject* close = window->transform()->Find("Loadout/CloseButton")->gameObject();
  EXPECT_FALSE(close->activeInHierarchy()) << "the closed pane shows no close button";
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(root + "/Viewer/PlayerLanes/Rear/LaneRect"));
  Settle(2);
  // Three things follow from one press: the viewer knows the spot, the spot is marked and the pane
  // opens.
  EXPECT_EQ(viewer->SpotBeingEdited.Get(), empty);
  EXPECT_TRUE(Read<bool>(empty->Context.Get(), "Selected"));
  EXPECT_TRUE(window->LoadoutSelectionPanel->IsShowing());
  EXPECT_TRUE(close->activeInHierarchy()) << "the opened pane shows its close button";
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(root + "/Loadout/CloseButton"));
  Settle(2);
  EXPECT_FALSE(window->LoadoutSelectionPanel->IsShowing());
  EXPECT_FALSE(close->activeInHierarchy()) << "closed again, the pane hides its close button";
  EXPECT_EQ(viewer->SpotBeingEdited.Get(), nullptr);
  EXPECT_FALSE(Read<bool>(empty->Context.Get(), "Selected", true));
  // With the editing over, the selection goes back to the battle area.
  EXPECT_TRUE(Read<bool>(window->BattleInfoContext.Get(), "Selected"));
  // The title bar's back closes the open pane first, and the window only once the pane is closed.
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(root + "/Viewer/PlayerLanes/Rear/LaneRect"));
  Settle(2);
  ASSERT_TRUE(window->LoadoutSelectionPanel->IsShowing());
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(root + "/TitleBar/Back"));
  Settle(3);
  ASSERT_EQ(Top<NewDeploymentUI>(NewDeploymentUIData::LAYER_NAME), window) << "the window stays open";
  EXPECT_FALSE(window->LoadoutSelectionPanel->IsShowing());
  // The first back ends the editing exactly as the close button does, so no spot stays picked
  // behind a closed pane.
  EXPECT_EQ(viewer->SpotBeingEdited.Get(), nullptr);
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(root + "/TitleBar/Back"));
  // Closing a window takes more frames than closing a pane.
  Settle(20);
  EXPECT_EQ(Top<NewDeploymentUI>(NewDeploymentUIData::LAYER_NAME), nullptr) << "the second back closes the window";
}

// Without the right to see the enemy's deployment (its condition fails, or the privilege has no
// rule at all) the loadout pane cannot toggle: it opens on the mercenaries and stays open for the
// whole window, through the start-up that closes the panels' templates, a lane press and its own
// close button.
class NewDeploymentUIWithoutEnemyInfoTest : public NewDeploymentUITest {
 protected:
  // The calling test withdraws the right first, since the pane's behaviour follows from what the
  // window finds as it opens. The steps then try each way in which the pane could close.
  void ExpectThePaneStaysOpen() {
    NewDeploymentUI* window = Open(Attack());
    ASSERT_NE(window, nullptr);
    // Further frames after Open, so that the start-up work that closes templates has run before
    // the pane is judged.
    Settle(5);
    EXPECT_FALSE(Read<bool>(window->MasterModelContext.Get(), "CanSeeEnemies", true));
    LoadoutSelectionPanel* pane = window->LoadoutSelectionPanel.Get();
    ASSERT_NE(pane, nullptr);
    EXPECT_FALSE(pane->CanToggle());
    // Both the flag and the shown content have to say open. The content state has no helpful
    // default, so a pane that lost its content counts as closed.
    const auto open = [&] {
      return Read<bool>(pane->Context(), "IsOpen", true) && Read<std::string>(pane->Context(), "ContentState") == "HasContent";
    };
    EXPECT_TRUE(open()) << "the start-up leaves the pane open";
    EXPECT_EQ(Read<std::string>(pane->Context(), "LoadoutSelectionState"), "Mercs");
    const std::string root = window->gameObject()->name();
    engine::GameObject* close = window->transform()->Find("Loadout/CloseButton")->gameObject();
    EXPECT_TRUE(close->activeInHierarchy()) << "the open pane shows its close button";
    ASSERT_TRUE(::vyk::testing::UIProbe::Press(root + "/Viewer/PlayerLanes/Rear/LaneRect"));
    Settle(2);
    ASSERT_TRUE(::vyk::testing::UIProbe::Press(root + "/Loadout/CloseButton"));
    Settle(2);
    // The press reaches the button, which is asserted above, and is ignored because the pane
    // cannot toggle.
    EXPECT_TRUE(open()) << "its close button does not close it";
  }
};

TEST_F(NewDeploymentUIWithoutEnemyInfoTest, AFailingConditionKeepsTheLoadoutPaneOpen) {
  // Goes into the evaluator's denied set, not the one of the scripts; this is the one the
  // privilege is checked against.
  conditions->denied.insert("CanSeeEnemies");
  ExpectThePaneStaysOpen();
}

TEST_F(NewDeploymentUIWithoutEnemyInfoTest, APrivilegeWithNoRuleIsDeniedAndKeepsTheLoadoutPaneOpen) {
  data::PrivilegeGameDataStorage rows;
  // The right to choose positions is kept, so the enemy information is the single difference from
  // the other tests.
  rows.conditionByPrivilege["CustomizeCombatPositions"] = std::string("CanCustomize");
  gameData->privileges = std::make_shared<const PrivilegeGameData>(std::move(rows));
  ExpectThePaneStaysOpen();
}

// A lane's targets button shows each mercenary of the other side that aims at it (its card's
// targeting animation towards that lane); a lane nobody aims at shows nothing.
TEST_F(NewDeploymentUITest, ALanesTargetsButtonShowsTheMercenariesThatAimAtIt) {
  // The lane view shows the enemy squad on the main loop's routines.
  container.BindInstance<library::IMainLoopUtility>(h.mainLoop);
  // Starts without an enemy, so the player's members are placed first and the enemy arrives with
  // the scan.
  scans->record = Report({});
  NewDeploymentUI* window = Open(Attack());
  ASSERT_NE(window, nullptr);
  TapMerc(window, 1);
  TapMerc(window, 2);
  // An enemy who, like every mercenary of this table, aims at the front row.
  scans->record = Report({{"ScannedInfo/Power", "5000"}, {"ScannedInfo/Defenders", R"([{"TroopCount":5,"MercenaryInfo":{"Id":3,"Level":2}}])"}});
  ASSERT_EQ(scans->waited.size(), 1U);
  scans->waited[0].record = scans->record;
  scans->AnswerAll();
  Settle(5);
  SquadPositionViewerPanel* viewer = window->MercPositionPanel.Get();
  ASSERT_EQ(viewer->EnemySquadUIEntries.size(), 1U);
  // A running cycle would change the targeting of the cards by itself and mix with what the
  // buttons show.
  EXPECT_FALSE(viewer->SquadTargetDisplayRoutine) << "no squad cycle shows anything meanwhile";
  // From a viewer entry to the card that plays the targeting; the card remembers the lane it
  // currently points at.
  const auto card = [](const std::shared_ptr<MercPositionUIEntry>& pEntry) { return pEntry->VehicleGroupContainer->UIContainer.Get(); };
  PositionedMercUI* friends[] = {card(viewer->PlayerSquadUIEntries.at(1)), card(viewer->PlayerSquadUIEntries.at(2))};
  PositionedMercUI* enemy = card(viewer->EnemySquadUIEntries[0]);
  MercPositionLane* enemyFront = viewer->EnemyPositionLanesContainer->FrontLane.Get();
  MercPositionLane* playerFront = viewer->PlayerPositionLanesContainer->FrontLane.Get();
  const std::string root = window->gameObject()->name() + "/Viewer/";
  // A lane nobody aims at shows no targets button; the full lanes, which are no row, neither.
  for (const char* lane : {"EnemyLanes/Middle", "EnemyLanes/Rear", "EnemyLanes/Full", "PlayerLanes/Middle", "PlayerLanes/Rear",
                           "PlayerLanes/Full"}) {
    engine::Transform* button = window->transform()->Find(std::string("Viewer/") + lane + "/LaneRect/TargetsButton");
    ASSERT_NE(button, nullptr) << lane;
    // The button exists on every lane and is hidden where its count would be zero.
    EXPECT_FALSE(button->gameObject()->activeInHierarchy()) << lane;
  }
  // In this order: what each press shows stays shown. Each button shows how many aim at its lane.
  const struct {
    const char* lane;
    const char* count;
    MercPositionLane* friendsAimAt;
    MercPositionLane* enemyAimsAt;
  } cases[] = {
      {"EnemyLanes/Front", "2", enemyFront, nullptr},
      {"PlayerLanes/Front", "1", enemyFront, playerFront},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lane);
    engine::Transform* count = window->transform()->Find(std::string("Viewer/") + c.lane + "/LaneRect/TargetsButton/Count");
    ASSERT_NE(count, nullptr);
    // The count is read from the label before the press, as it has to be right without one.
    EXPECT_EQ(count->gameObject()->GetComponent<engine::Text>()->text(), c.count);
    ASSERT_TRUE(::vyk::testing::UIProbe::Press(root + c.lane + "/LaneRect/TargetsButton"));
    Settle(1);
    for (PositionedMercUI* friendly : friends) EXPECT_EQ(friendly->CachedTargetLane(), c.friendsAimAt);
    EXPECT_EQ(enemy->CachedTargetLane(), c.enemyAimsAt);
  }
}

// A lane member's card carries a details button that shows its vehicle's unit tier from the start,
// and whose press fills the button's context with its vehicle's (the mercenary's id, its unit's
// tier, its side's colour).
TEST_F(NewDeploymentUITest, ACardsDetailsButtonTakesItsVehiclesContext) {
  NewDeploymentUI* window = Open(Attack());
  ASSERT_NE(window, nullptr);
  TapMerc(window, 2);
  PositionedMercContainer* vehicle = window->MercPositionPanel->PlayerSquadUIEntries.at(2)->VehicleGroupContainer.Get();
  ASSERT_NE(vehicle, nullptr);
  PositionedMercUI* card = vehicle->UIContainer.Get();
  ASSERT_NE(card, nullptr);
  UIModelContextBase* details = card->buttonContext.Get();
  ASSERT_NE(details, nullptr);
  // The button's context must be a different object from the vehicle's, or its being filled by the
  // press would prove nothing.
  ASSERT_NE(details, vehicle->ModelContext.Get());
  EXPECT_EQ(Read<int32_t>(details, "MercID", -1), -1) << "empty before the press";
  const engine::Text* tier = details->transform()->Find("Tier")->gameObject()->GetComponent<engine::Text>();
  const std::string vehicleTier = std::to_string(Read<int32_t>(vehicle->ModelContext.Get(), "Tier", -1));
  // Rules out that both sides are compared with a missing tier.
  EXPECT_NE(vehicleTier, "-1");
  EXPECT_EQ(tier->text(), vehicleTier) << "the tier shows before the press";
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*card->gameObject(), "DetailsButton"));
  Settle(1);
  EXPECT_EQ(Read<int32_t>(details, "MercID", -1), 2);
  // The colour tells that the card belongs to the player's own side.
  EXPECT_EQ(Read<std::string>(details, "AllegianceColor"), "Self");
  // The button shows the tier it took.
  EXPECT_EQ(tier->text(), std::to_string(Read<int32_t>(vehicle->ModelContext.Get(), "Tier", -1)));
}

// A busy mercenary's entry is covered; a press on the cover says why it cannot join. Each entry
// shows the scripting tag of its state only: "UnavailableScriptingTagID", "AssignedScriptingTagID"
// or "UnassignedScriptingTagID", followed by the mercenary's id.
TEST_F(NewDeploymentUITest, ABusyMercenarysEntrySaysWhyAndEachEntryCarriesTheTagOfItsState) {
  Own(6, 10, 2);  // marching
  NewDeploymentUI* window = Open(Attack());
  ASSERT_NE(window, nullptr);
  TapMerc(window, 1);
  // One mercenary for each state: 6 is marching, 1 has just joined and 2 is free.
  const struct {
    int32_t id;
    std::string shown;
  } cases[] = {{6, "Unavailable"}, {1, "Assigned"}, {2, "Unassigned"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    engine::Transform* row = window->MercGridPanel->MercGridContexts.at(c.id)->transform();
    for (const std::string state : {"Unavailable", "Assigned", "Unassigned"}) {
      // The holder sits inside the view of its state, so hiding the view hides its tag as well.
      engine::Transform* holder = row->Find(state + "View/" + state);
      ASSERT_NE(holder, nullptr) << state;
      auto* tag = holder->gameObject()->GetComponent<ScriptingTag>();
      ASSERT_NE(tag, nullptr);
      EXPECT_EQ(holder->gameObject()->activeInHierarchy(), state == c.shown) << state;
      // The tags of the two hidden states are only checked for being hidden.
      if (state != c.shown) continue;
      EXPECT_EQ(tag->GetRawID(), state + "ScriptingTagID" + std::to_string(c.id));
      std::vector<ScriptingTag*> found;
      EXPECT_TRUE(ScriptingTag::TryGet(tag->ScriptingTagId(), found));
      // Several tags may share an id, so the lookup gives a list and this one has to be in it.
      EXPECT_NE(std::find(found.begin(), found.end(), tag), found.end()) << "registered for the scripts";
    }
  }
  // The cover lies over the row and takes the press itself, so it is pressed by name and not
  // through the row's own object.
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*window->MercGridPanel->MercGridContexts.at(6)->gameObject(), NewDeploymentUI::BUSY_MERC_COVER));
  Settle(2);
  EXPECT_EQ(QuickMessage(window), "Busy");
  EXPECT_EQ(Members(window), std::vector<int32_t>{1});
}

TEST_F(NewDeploymentUITest, TheDeployButtonNamesTheFirstReasonItCannotSend) {
  NewDeploymentUI* window = Open(Attack());
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->DeploymentError, "Empty");
  window->isInIdleMode = true;
  // Setting a field does not recompute the button; the update has to be called after each change
  // made from outside.
  window->UpdateDeployButtonState();
  // The squad is still empty, so two reasons apply at once and the shown one is the stronger.
  EXPECT_EQ(window->DeploymentError, "Idle") << "the idle march before the empty squad";
  window->isInIdleMode = false;
  TapMerc(window, 1);
  EXPECT_EQ(Battle(window, "ButtonState"), "EnabledButton");
  EXPECT_EQ(Battle(window, "MarchTime"), GameText::GetTimeStringFrom(65));
  // Set on the simulated member directly, as the assignment would not leave it without troops
  // while units are there.
  window->CombativeSquadSimMembersByIDList[0]->unit.amount = 0;
  window->UpdateDeployButtonState();
  EXPECT_EQ(window->DeploymentError, "No troops");
  EXPECT_FALSE(window->DeploymentErrorGoToContext.IsNull()) << "the AnyTroop condition as go-to";
  window->MaxConcurrentMarches = 0;
  window->UpdateDeployButtonState();
  // The member still has no troops, so this shows that the march limit is named ahead of that
  // reason.
  EXPECT_EQ(window->DeploymentError, "Marches");
  Press(window, "BattleInfo/DeployButton");
  EXPECT_EQ(QuickMessage(window), "Marches") << "a disabled button shows its error";
  // The press on a disabled button is heard but sends nothing.
  EXPECT_FALSE(window->DidDeploy);
}

// The navigation stand-in: the requests it was handed.
class RecordingNavigation final : public IGoToNavigation {
 public:
  // The two overloads are recorded apart: a go-to by context is counted, one by dictionary is kept
  // whole, and the strip is expected to use the second.
  void HandleGoTo(const std::shared_ptr<library::IUIModelContext>&) override { ++contexts; }
  void HandleGoTo(const library::ValueDictionaryPtr& pContext) override { requests.push_back(pContext); }
  int contexts = 0;
  std::vector<library::ValueDictionaryPtr> requests;
};

// The disabled deploy button's message shows on the window's quick message strip; when it names
// where to go (a member without troops: the "AnyTroop" condition), the strip's go-to button shows
// and its press hands that condition to the game's go-to navigation and hides the strip. A message
// that names nowhere shows no go-to button.
TEST_F(NewDeploymentUITest, ADisabledDeployButtonsMessageShowsOnTheStripWithItsGoToButton) {
  auto navigation = std::make_shared<RecordingNavigation>();
  // The navigation is global. The one in place is remembered here and installed again at the end
  // of the test.
  const auto installed = GoToNavigation::Installed();
  GoToNavigation::Install(navigation);
  NewDeploymentUI* window = Open(Attack());
  ASSERT_NE(window, nullptr);
  engine::Transform* strip = window->transform()->Find("QuickMessage");
  ASSERT_NE(strip, nullptr);
  engine::GameObject* goTo = strip->Find("GoTo/GoToButton")->gameObject();
  Press(window, "BattleInfo/DeployButton");
  Settle(2);
  EXPECT_TRUE(strip->gameObject()->activeSelf());
  EXPECT_EQ(::vyk::testing::UIProbe::LabelText(*strip, "Message"), "Empty") << "an empty squad";
  // The first message matters as much as the second: it shows that the go-to button is hidden when
  // the error has no target, not just that it can appear.
  EXPECT_FALSE(goTo->activeSelf()) << "the empty squad's message names nowhere to go";
  TapMerc(window, 1);
  window->CombativeSquadSimMembersByIDList[0]->unit.amount = 0;
  // Recomputes the error and its go-to context from the emptied member before the next press reads
  // them.
  window->UpdateDeployButtonState();
  Press(window, "BattleInfo/DeployButton");
  Settle(2);
  EXPECT_EQ(::vyk::testing::UIProbe::LabelText(*strip, "Message"), "No troops");
  ASSERT_TRUE(goTo->activeInHierarchy()) << "the message names where troops come from";
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*goTo, ""));
  Settle(2);
  ASSERT_EQ(navigation->requests.size(), 1U);
  ASSERT_TRUE(navigation->requests[0]->contains("Context"));
  // The request carries the window's own go-to entry, so the navigation is led to the same
  // condition as the message.
  EXPECT_EQ(navigation->requests[0]->at("Context"), window->DeploymentErrorGoToContext) << "the AnyTroop condition";
  EXPECT_FALSE(strip->gameObject()->activeSelf()) << "the strip hides";
  GoToNavigation::Install(installed);
}

TEST_F(NewDeploymentUITest, PowerBandsAndCarryFollowTheEnemy) {
  NewDeploymentUI* window = Open(Attack());
  ASSERT_NE(window, nullptr);
  TapMerc(window, 1);  // level 10: power 1000, 100 troops carrying 3 each
  NewDeploymentUIData* data = window->Data();
  // One enemy, even an empty one, is enough for the window to count the enemy as known and to show
  // powers.
  data->SimEnemies = {SimMercenary()};
  // A cached power above 0 is used as it is and the scripts are not asked: 800 against 1000 gives
  // 0.8.
  data->cachedEnemyPower = 800;
  window->OnScanEnemyCompleted();
  EXPECT_EQ(Battle(window, "EnemyArmyPower"), GameText::GetAmountStringOf(800.0));
  ASSERT_NE(window->CurrentBattleDifficulty, nullptr);
  EXPECT_FLOAT_EQ(window->CurrentBattleDifficulty->Ratio, 0.85F);
  Settle(2);
  // What the player reads in the battle area: both powers, the carry and troop capacities, and
  // which state the area and the deploy button are in.
  const auto shown = [window](const std::string& pPart) -> std::string {
    engine::Transform* part = window->transform()->Find("BattleInfo/" + pPart + "/Label");
    if (part == nullptr) return "(none)";
    // Tells a missing part from a hidden one, so that a failure says which of the two it was.
    return part->gameObject()->activeInHierarchy() ? part->gameObject()->GetComponent<engine::Text>()->text() : "(hidden)";
  };
  EXPECT_EQ(shown("EnemyPower"), GameText::GetAmountStringOf(800.0));
  EXPECT_EQ(shown("PlayerPower"), GameText::GetAmountStringOf(1000.0));
  EXPECT_EQ(shown("Carry"), GameText::GetAmountStringOf(int64_t{150}));
  EXPECT_EQ(shown("Units"), Battle(window, "UnitCapacity"));
  EXPECT_FALSE(shown("Units").empty());
  EXPECT_EQ(::vyk::testing::UIProbe::ShownStates(*window->transform(), "BattleInfo/States"), "Battle ");
  // Compares the look with the state in the context, so the two cannot drift apart unnoticed.
  EXPECT_EQ(::vyk::testing::UIProbe::ShownStates(*window->transform(), "BattleInfo/DeployButton/States"), Battle(window, "ButtonState") + " ");
  EXPECT_TRUE(window->transform()->Find("BattleInfo/EnemiesKnown/Mark")->gameObject()->activeSelf());
  EXPECT_EQ(Battle(window, "CarryStateColor"), "NegativeColor");
  // The 100 troops carry 3 each, and the hard going of the chosen band takes half.
  EXPECT_EQ(Battle(window, "CarryCapacity"), GameText::GetAmountStringOf(int64_t{150})) << "300 halved";
  data->cachedEnemyPower = 0;
  // With the cache back at 0 the power is worked out again, now through the scripts' enemyPower.
  scripts->enemyPower = 5000;
  window->UpdatePlayerSquadStats();
  EXPECT_EQ(Battle(window, "EnemyArmyPower"), GameText::GetAmountStringOf(5000.0)) << "the shared logic's power";
  Settle(2);
  EXPECT_EQ(shown("EnemyPower"), GameText::GetAmountStringOf(5000.0));
  // 5000 against 1000 is 5, far beyond the highest ratio of 1.5.
  EXPECT_FLOAT_EQ(window->CurrentBattleDifficulty->Ratio, 1.5F) << "above every band: the last";
}

// A power the shared logic cannot work out shows as unknown and chooses no band: the carry is
// not halved and the hard-fight warning is neither raised nor skipped on a made-up ratio.
TEST_F(NewDeploymentUITest, AnUnknownPowerShowsAsUnknownAndChoosesNoBand) {
  const struct {
    const char* name;
    bool playerFails;
    bool enemyFails;
  } cases[] = {{"player", true, false}, {"enemy", false, true}, {"both", true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The flags of the previous case are taken back before the window opens, so each case starts
    // with both powers known.
    scripts->playerFails = false;
    scripts->enemyFails = false;
    NewDeploymentUI* window = Open(Attack());
    ASSERT_NE(window, nullptr);
    TapMerc(window, 1);  // 100 troops carrying 3 each
    NewDeploymentUIData* data = window->Data();
    data->SimEnemies = {SimMercenary()};
    scripts->enemyPower = 800;  // against 1000: the easy band when both are known
    window->OnScanEnemyCompleted();
    // A band has to be there first; only then does its absence after the failure show that it was
    // cleared and not merely never set.
    ASSERT_NE(window->CurrentBattleDifficulty, nullptr);
    ASSERT_EQ(Battle(window, "CarryCapacity"), GameText::GetAmountStringOf(int64_t{150}));
    scripts->playerFails = c.playerFails;
    scripts->enemyFails = c.enemyFails;
    // The flags take effect when the stats are worked out again, not when they are set.
    window->UpdatePlayerSquadStats();
    EXPECT_EQ(Battle(window, "PlayerArmyPower"), c.playerFails ? "?" : GameText::GetAmountStringOf(1000.0));
    EXPECT_EQ(Battle(window, "EnemyArmyPower"), c.enemyFails ? "?" : GameText::GetAmountStringOf(800.0));
    EXPECT_EQ(window->CurrentBattleDifficulty, nullptr);
    Value band;
    // The key has to leave the context as well, or the battle area would go on showing the old
    // band.
    EXPECT_FALSE(window->BattleInfoContext->SearchWithKey("BattleDifficulty", band, false));
    // 100 troops carry 3 each, and without a band there is no reason to halve.
    EXPECT_EQ(Battle(window, "CarryCapacity"), GameText::GetAmountStringOf(int64_t{300})) << "not halved";
    Stack()->CloseWindow(window);
    Settle(5);
  }
}

// Puts one finger, always the one with id 0, at a point on the screen. Repeated calls move it,
// because the id stays the same, and an empty touch list lifts it.
void Finger(engine::Vector2 pAt) { engine::Input::SetTouches({{0, pAt.x, pAt.y}}); }

// A finger carries a roster portrait onto a lane of the formation viewer: the mercenary joins
// the squad with its lane entry and shows in the squad panel; a press on its slot there takes it
// out again.
TEST_F(NewDeploymentUITest, AFingerDragsARosterPortraitOntoALaneAndTheSquadPanelsSlotTakesItOut) {
  // The finger moves by fixed numbers of pixels, so the screen has a fixed size. It is put back to
  // its defaults at the end.
  engine::Screen::SetResolution(1000, 1000);
  NewDeploymentUI* window = Open(Attack());
  ASSERT_NE(window, nullptr);
  ASSERT_NE(window->MercPositionPanel->PlayerPositionLanesContainer.Get(), nullptr) << "the viewer has its lanes";
  engine::GameObject* portrait = window->MercGridPanel->MercGridContexts.at(3)->transform()->Find("Portrait")->gameObject();
  // The window's own layout: the portrait in the grid, the lanes beside it.
  MercPositionLanesContainer* lanes = window->MercPositionPanel->PlayerPositionLanesContainer.Get();
  const engine::Vector2 start = ::vyk::testing::UIProbe::Centre(*portrait);
  // The finger lands, then moves 40 pixels a frame (0.1 s) towards the lanes: sideways out of the
  // roster's scrolling list.
  Finger(start);
  Settle(1);
  for (int frame = 1; frame <= 3; ++frame) {
    // Each position is counted from the start, so the finger is 40, 80 and then 120 pixels to the
    // side.
    Finger(start + engine::Vector2{40.0F * static_cast<float>(frame), 0});
    Settle(1);
  }
  auto* draggable = portrait->GetComponent<UIDraggableObject>();
  ASSERT_TRUE(draggable->IsBeingDragged()) << "the press reached the portrait and moved sideways out of the list";
  auto* list = window->MercGridPanel->GetComponent<engine::ScrollRect>();
  ASSERT_NE(list, nullptr) << "the roster scrolls";
  // The list is switched off during the drag, since the same finger would otherwise scroll it too.
  EXPECT_FALSE(list->enabled()) << "the roster holds still while the portrait is carried";
  const engine::Vector2 rear = ::vyk::testing::UIProbe::Centre(*lanes->RearLane->GetLaneRect()->gameObject());
  for (int step = 1; step <= 5; ++step) {
    // Five even steps end exactly on the lane's centre; the drop is decided by where the finger is
    // when it is lifted.
    Finger(start + (rear - start) * (static_cast<float>(step) / 5));
    Settle(1);
  }
  engine::Input::SetTouches({});
  Settle(4);
  EXPECT_FALSE(draggable->IsBeingDragged());
  EXPECT_TRUE(list->enabled()) << "and scrolls again once the finger is lifted";
  // A drop has to have the same effect as a tap on the row, with the lane entry added, so both are
  // checked.
  EXPECT_EQ(Members(window), std::vector<int32_t>{3}) << "dropped onto a lane: in the squad";
  EXPECT_TRUE(window->MercPositionPanel->PlayerSquadUIEntries.contains(3)) << "with its lane entry";
  int32_t shown = 0;
  ASSERT_NE(window->transform()->Find("SquadInfoPanel/Slot0"), nullptr);
  UIModelContextBase* slot = window->transform()->Find("SquadInfoPanel/Slot0")->gameObject()->GetComponent<UIModelContextBase>();
  // The panel's slot fills from the squad and not from the drag, so it shows the member after any
  // way of joining.
  EXPECT_TRUE(slot->SearchWithKey("MercID", shown, false));
  EXPECT_EQ(shown, 3) << "the squad panel's first slot shows it";
  Press(window, "SquadInfoPanel/Slot0");
  EXPECT_TRUE(Members(window).empty()) << "the slot's press took it out";
  // Leaving the squad has to remove the lane entry too, or a vehicle without a member would stay
  // in the lane.
  EXPECT_FALSE(window->MercPositionPanel->PlayerSquadUIEntries.contains(3));
  engine::Screen::ResetToDefaults();
}

// A member's card carried by a finger onto another lane moves the member there, and the squad
// panel's slot of that member names the new row at once (not the row it had when it joined).
TEST_F(NewDeploymentUITest, AFingerCarriesAMembersCardOntoAnotherLaneAndItsSlotNamesTheNewRow) {
  testing::UseTexts({{"FRONT_TEXT", "Front row"}, {"MIDDLE_TEXT", "Middle row"}, {"REAR_TEXT", "Rear row"}});
  container.BindInstance<library::IMainLoopUtility>(h.mainLoop);
  engine::Screen::SetResolution(1000, 1000);
  using ::vyk::testing::UIProbe;
  const std::string slotRow = "SquadInfoPanel/Slot0/Position/Label";
  using Position = network::servermessages::HeroArmyPosition;
  NewDeploymentUI* window = Open(Attack());
  ASSERT_NE(window, nullptr);
  TapMerc(window, 3);
  ASSERT_EQ(Members(window), std::vector<int32_t>{3});
  MercPositionLanesContainer* lanes = window->MercPositionPanel->PlayerPositionLanesContainer.Get();
  // The row a mercenary joins depends on its data, so it is read and not assumed.
  const Position joined = window->CombativeSquad->GetMercCurrentPosition(3);
  const std::string joinedText = joined == Position::Front ? "Front row" : joined == Position::Rear ? "Rear row" : "Middle row";
  ASSERT_EQ(UIProbe::LabelText(*window->transform(), slotRow), joinedText) << "the slot names the row it joined";
  // Onto the front or rear lane, whichever it is not in, then back.
  for (int drop = 0; drop < 2; ++drop) {
    const Position now = window->CombativeSquad->GetMercCurrentPosition(3);
    // From the front it goes to the rear, from anywhere else to the front, so each of the two
    // drops is a real change of lane.
    const Position to = now == Position::Front ? Position::Rear : Position::Front;
    SCOPED_TRACE(to == Position::Front ? "onto the front lane" : "onto the rear lane");
    // Looked up again for every drop, as the entry and its card may have been replaced after the
    // last one.
    const auto entry = window->MercPositionPanel->PlayerSquadUIEntries.find(3);
    ASSERT_NE(entry, window->MercPositionPanel->PlayerSquadUIEntries.end());
    PositionedMercUI* card = entry->second->VehicleGroupContainer->UIContainer.Get();
    ASSERT_NE(card, nullptr);
    engine::Transform* dragArea = card->transform()->Find("Drag");
    ASSERT_NE(dragArea, nullptr);
    const engine::Ref<UIDraggableObject> draggable(dragArea->gameObject()->GetComponent<UIDraggableObject>());
    const engine::Vector2 start = UIProbe::Centre(*dragArea->gameObject());
    MercPositionLane* target = to == Position::Front ? lanes->FrontLane.Get() : lanes->RearLane.Get();
    const engine::Vector2 end = UIProbe::Centre(*target->GetLaneRect()->gameObject());
    // Held past the drag's hold time, carried in five steps and lifted.
    Finger(start);
    // The finger rests here for three frames. A card is picked up by holding it, unlike a roster
    // portrait, which is picked up by a sideways movement.
    Settle(3);
    ASSERT_TRUE(draggable.Get() != nullptr && draggable->IsBeingDragged()) << "the held card is carried";
    for (int step = 1; step <= 5; ++step) {
      Finger(start + (end - start) * (static_cast<float>(step) / 5));
      Settle(1);
    }
    engine::Input::SetTouches({});
    Settle(10);
    // The squad, the viewer and the slot's label each keep or show the position, and all three
    // have to follow the drop.
    EXPECT_EQ(window->CombativeSquad->GetMercCurrentPosition(3), to);
    EXPECT_EQ(window->MercPositionPanel->GetMercPosition(3), to) << "its vehicle drives into that lane";
    EXPECT_EQ(UIProbe::LabelText(*window->transform(), slotRow), (to == Position::Front ? "Front row" : "Rear row"))
        << "the slot names the row it moved to";
  }
  engine::Screen::ResetToDefaults();
}

// A finger that moves a roster portrait up or down its scrolling list, or mostly so, scrolls the
// list: nothing is carried, the list stays free and the row is not pressed; only a movement more
// than twice as far sideways as up or down carries the portrait.
TEST_F(NewDeploymentUITest, AFingerMovingAlongTheRosterListScrollsItAndCarriesNothing) {
  engine::Screen::SetResolution(1000, 1000);
  struct Case {
    const char* name;
    engine::Vector2 move;  // each frame after the landing
    bool carried;
  };
  const Case cases[] = {
      {"up", {0, 40}, false},
      {"down, slightly sideways", {15, -40}, false},
      {"sideways but steep", {40, 25}, false},
      {"sideways", {40, 15}, true},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    NewDeploymentUI* window = Open(Attack());
    ASSERT_NE(window, nullptr);
    engine::GameObject* portrait = window->MercGridPanel->MercGridContexts.at(3)->transform()->Find("Portrait")->gameObject();
    auto* draggable = portrait->GetComponent<UIDraggableObject>();
    auto* list = window->MercGridPanel->GetComponent<engine::ScrollRect>();
    ASSERT_NE(list, nullptr);
    const engine::Vector2 start = ::vyk::testing::UIProbe::Centre(*portrait);
    Finger(start);
    Settle(1);
    for (int frame = 1; frame <= 3; ++frame) {
      // The same direction for three frames, so the decision is made on a steady movement.
      Finger(start + row.move * static_cast<float>(frame));
      Settle(1);
    }
    EXPECT_EQ(draggable->IsBeingDragged(), row.carried);
    EXPECT_EQ(list->enabled(), !row.carried) << "the list holds still only under a carried portrait";
    engine::Input::SetTouches({});
    Settle(3);
    EXPECT_FALSE(draggable->IsBeingDragged());
    // The list has to be usable again after either outcome.
    EXPECT_TRUE(list->enabled());
    EXPECT_TRUE(Members(window).empty()) << "neither a scroll nor a drop outside a lane adds the mercenary";
    // A fresh window for each case, since a scrolled list would move the portrait of the next one.
    Stack()->CloseWindow(window);
    Settle(5);
  }
  engine::Screen::ResetToDefaults();
}

// A bounty mission shows its preset slots in place of the march's five.
// Each preset slot shows the loadout of its own position, in mission order, so the member that
// joins first sits in the first slot whose shown loadout is the troops the first spot gave it.
TEST_F(NewDeploymentUITest, ABountyMissionShowsItsPresetSlotsInPlaceOfTheMarchPanel) {
  std::vector<MissionTroopSpot> spots(2);
  spots[0].data.emplace().Tier = 1;
  spots[0].number = 150;
  spots[1].data.emplace().Tier = 1;
  spots[1].number = 250;
  auto data = std::make_shared<NewDeploymentUIData>();
  data->SetMission(spots, {});
  NewDeploymentUI* window = Open(data);
  ASSERT_NE(window, nullptr);
  // The window swaps in another kind of panel for a mission, and the cast fails if the march panel
  // is still the one in use.
  auto* bounty = dynamic_cast<BountyMissionInfoPanel*>(window->SquadInfoPanel.Get());
  ASSERT_NE(bounty, nullptr) << "the mission's panel";
  EXPECT_TRUE(bounty->gameObject()->activeInHierarchy());
  // The march panel stays in the scene but is switched off, so two panels are not shown at once.
  EXPECT_FALSE(window->transform()->Find(NewDeploymentUI::SQUAD_INFO_PANEL)->gameObject()->activeSelf());
  EXPECT_EQ(bounty->AvailableEntriesCount(), 2);
  ASSERT_EQ(bounty->SquadContexts.size(), 2U);
  for (size_t i = 0; i < spots.size(); ++i) {
    EXPECT_EQ(Read<std::string>(bounty->SquadContexts[i].Get(), "AssignmentState"), "Preset") << i;
    // The numbers 150 and 250 differ, so slots in the wrong order would be noticed.
    EXPECT_EQ(Read<int64_t>(bounty->SquadContexts[i].Get(), "AvailableUnit/MaxTroopAmount"), spots[i].number) << "slot " << i;
  }
  TapMerc(window, 1);
  EXPECT_EQ(bounty->PopulatedContextsByMercID.size(), 1U) << "the member shows in a preset slot";
  ASSERT_TRUE(bounty->PopulatedContextsByMercID.contains(1));
  UIModelContextBase* shown = bounty->PopulatedContextsByMercID.at(1).Get();
  // Compared as an object, not by its values: the member has to sit in the first slot itself.
  EXPECT_EQ(shown, bounty->SquadContexts[0].Get()) << "the first slot";
  EXPECT_EQ(window->CombativeSquadSimMembersByID.at(1)->unit.amount, 150) << "the first spot's troops";
  EXPECT_EQ(Read<int64_t>(shown, "AvailableUnit/MaxTroopAmount"), 150) << "the slot shows the troops its member was given";
}

// The saved squads' empty entry asks first; confirming opens the squad window on the squad being
// put together, which stays in the deployment window unchanged.
TEST_F(NewDeploymentUITest, TheEmptySquadEntryAsksAndOpensTheSquadWindowOnTheCurrentMembers) {
  // The press below opens a second kind of window, so its scene has to be registered too.
  SquadManagementUI::RegisterScene();
  NewDeploymentUI* window = Open(Attack());
  ASSERT_NE(window, nullptr);
  TapMerc(window, 1);
  TapMerc(window, 2);
  Press(window, "SquadPicker/EmptySquad");
  Settle(5);
  PromptUI* prompt = Top<PromptUI>("Popup");
  ASSERT_NE(prompt, nullptr) << "the question";
  EXPECT_EQ(::vyk::testing::UIProbe::LabelText(*prompt->transform(), "Contents"), "Save these troops as a squad first?");
  // The question comes first, because the answer decides whether the player leaves this window for
  // another.
  EXPECT_EQ(Top<SquadManagementUI>(SquadManagementUIData::LAYER_NAME), nullptr) << "nothing opens before the answer";
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*prompt->Buttons().back()->gameObject(), ""));  // CONFIRM_TEXT
  Settle(20);
  SquadManagementUI* squads = Top<SquadManagementUI>(SquadManagementUIData::LAYER_NAME);
  ASSERT_NE(squads, nullptr) << "the squad window";
  ASSERT_NE(squads->CombativeSquad, nullptr);
  EXPECT_TRUE(squads->CombativeSquad->HasMember(1));
  EXPECT_TRUE(squads->CombativeSquad->HasMember(2));
  // Exactly two, so nothing was added to the squad on the way.
  EXPECT_EQ(squads->CombativeSquad->GetSquadSize(), 2);
  // The squad window edits a squad of its own; the deployment keeps its members whatever is done
  // there.
  EXPECT_EQ(Members(window), (std::vector<int32_t>{1, 2})) << "the deployment's squad is kept";
  // Confirming saves the squad and the deployment window comes back listing it.
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*squads->transform()->Find("Screen/SquadEdit/ConfirmButton")->gameObject(), ""));
  Settle(20);
  EXPECT_EQ(Top<SquadManagementUI>(SquadManagementUIData::LAYER_NAME), nullptr) << "closed on confirm";
  ASSERT_EQ(Top<NewDeploymentUI>(NewDeploymentUIData::LAYER_NAME), window) << "the deployment window is back";
  const auto rows = ::vyk::testing::UIProbe::ShownChildren(*window->transform()->Find("SquadPicker/Squads"));
  // The confirmed squad is saved in the roster, and the returning window has to list it without
  // being opened again.
  ASSERT_EQ(rows.size(), 1U) << "the saved squad is listed";
  EXPECT_EQ(::vyk::testing::UIProbe::LabelText(*rows[0]->transform(), "Index/Label"), "1");
  EXPECT_EQ(::vyk::testing::UIProbe::ShownChildren(*rows[0]->transform()->Find("Members")).size(), 2U);
  EXPECT_EQ(Members(window), (std::vector<int32_t>{1, 2}));
}

TEST_F(NewDeploymentUITest, CollectColoursTheCarryAgainstTheTile) {
  auto data = std::make_shared<NewDeploymentUIData>();
  data->SetDeploy(2, std::make_shared<FakeResourceTile>(Point2D(4, 5), 2, 300, 3));
  NewDeploymentUI* window = Open(data);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(Battle(window, "State"), "Resource");
  // A tile is not scanned for enemies; the window shows what it holds, here 300.
  EXPECT_EQ(Read<int64_t>(window->BattleInfoContext.Get(), "Amount"), 300);
  TapMerc(window, 1);
  // 100 troops at 3 each carry exactly the 300 on the tile, so the limit itself still counts as
  // enough.
  EXPECT_EQ(Battle(window, "CarryStateColor"), "PrimaryButton") << "300 carried of 300";
  inventory->SetUnits(UnitId(1, 1), 10000);
  // 99 troops carry 297, three short of the tile, which is the smallest shortfall one unit can
  // make.
  scripts->amount = 99;
  // The new amount takes effect only with a new assignment, so one is asked for.
  window->TryAutoAssignTroops(true);
  EXPECT_EQ(Battle(window, "CarryStateColor"), "NegativeButton");
}

TEST_F(NewDeploymentUITest, AScanMadeAnHourAgoHasTwentyThreeHoursLeft) {
  NewDeploymentUI* window = Open(Attack());
  ASSERT_NE(window, nullptr);
  auto record = Report({{"ScannedInfo/Power", "1"}});
  // Times are in seconds of real time: one hour is 3600.
  record->timestamp = library::Time::Default().RealTime() - 3600;
  window->SetLastScanTime(record);
  Value value;
  ASSERT_TRUE(window->BattleInfoContext->SearchWithKey("ScanTime", value, false));
  const auto elapsed = value.AsRecord<library::ElapsedTime>();
  ASSERT_NE(elapsed, nullptr);
  // A scan counts for 24 hours: 86400 - 3600 = 82800. The second of tolerance covers the time that
  // passes during the test.
  EXPECT_NEAR(elapsed->Remaining(), 82800, 1);
  window->SetLastScanTime(nullptr);
  // Without a scan the key is removed, so no old countdown goes on running.
  EXPECT_FALSE(window->BattleInfoContext->SearchWithKey("ScanTime", value, false));
}

TEST_F(NewDeploymentUITest, SendingAnAttackGivesOnePlatoonPerMemberAndFreezesTheWindow) {
  NewDeploymentUI* window = Open(Attack(RadialTargetType::PlayerBase));
  ASSERT_NE(window, nullptr);
  for (int32_t id : {1, 2, 3}) TapMerc(window, id);
  // The window closes once the call is made: it is read before the frames that follow.
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*window->gameObject(), "BattleInfo/DeployButton"));
  EXPECT_TRUE(window->DidDeploy);
  // The pointer is dropped before the next frames, in which the window closes and the object goes
  // away.
  window = nullptr;
  Settle(8);
  ASSERT_EQ(armies->sent.size(), 1U);
  EXPECT_EQ(armies->reasons[0], DeployReason::Deploy);
  EXPECT_EQ(armies->targets[0], 0) << "a player base";
  // Three members make three platoons, each with one entry of troops holding the 100 assigned to
  // it.
  ASSERT_EQ(armies->sent[0].size(), 3U);
  for (const auto& army : armies->sent[0]) {
    ASSERT_TRUE(army.Troops.has_value());
    EXPECT_EQ(army.Troops->size(), 1U);
    EXPECT_EQ(army.Troops->at(0).Quantity, 100);
  }
  EXPECT_EQ(Top<NewDeploymentUI>(NewDeploymentUIData::LAYER_NAME), nullptr) << "closed after the call";
  // The event belongs to the class and outlives the window, so a subscription left behind would
  // call into a window that no longer exists.
  EXPECT_FALSE(TroopAssignmentPanel::OnPlayerWantsToAssignTroops.HasSubscribers()) << "the closed window left the class-wide event";
  // The next opening starts from the squad just sent.
  NewDeploymentUI* next = Open(Attack());
  ASSERT_NE(next, nullptr);
  // Sending stored the squad as the latest one, and this window reads it back from the blob store.
  WaitForMembers(next);
  EXPECT_EQ(Members(next), (std::vector<int32_t>{1, 2, 3}));
}

// A mission and a march each start from the squad last sent for their own kind: the squad sent on
// a march is not a mission's start, and the squad sent on a mission is the next mission's start
// while the next march still starts from the march's squad.
TEST_F(NewDeploymentUITest, AMissionStartsFromTheSquadLastSentOnAMissionAndAMarchFromItsOwn) {
  MissionManager* current = engine::GameObject::CreateUI("Missions")->AddComponent<MissionManager>();
  // The bounty fight is sent for the current mission, so there has to be one before a mission is
  // deployed.
  current->UpdateCurrentMission(MarchlessSim::Mission{});
  // The task is not completed in this test, so the mission window keeps waiting for its report and
  // has to be closed by hand.
  bounties->answer = h.taskRunner->CreateDummyTask<std::shared_ptr<SimCombatReport>>();
  const auto mission = [] {
    std::vector<MissionTroopSpot> spots(2);
    for (auto& spot : spots) {
      spot.data.emplace().Tier = 1;
      spot.number = 200;
    }
    auto data = std::make_shared<NewDeploymentUIData>();
    data->SetMission(spots, {});
    return data;
  };
  const auto send = [this](NewDeploymentUI* pWindow, std::vector<int32_t> pMembers) {
    for (int32_t id : pMembers) TapMerc(pWindow, id);
    // Expects exactly these members, so the window must not have brought in others before the
    // taps. This is why the first mission has to start empty.
    ASSERT_EQ(Members(pWindow), pMembers);
    ASSERT_TRUE(::vyk::testing::UIProbe::Press(pWindow->gameObject()->name() + "/BattleInfo/DeployButton"));
    Settle(5);
    // A mission waits for its report: the player leaves it by the window system.
    if (NewDeploymentUI* open = Top<NewDeploymentUI>(NewDeploymentUIData::LAYER_NAME)) Stack()->CloseWindow(open);
    Settle(5);
  };

  NewDeploymentUI* march = Open(Attack(RadialTargetType::PlayerBase));
  ASSERT_NE(march, nullptr);
  send(march, {1, 2});
  ASSERT_EQ(armies->sent.size(), 1U);

  NewDeploymentUI* firstMission = Open(mission());
  ASSERT_NE(firstMission, nullptr);
  WaitForMembers(firstMission);
  // The helper has waited its full time here, so a squad that was merely late would have been
  // caught.
  EXPECT_EQ(Members(firstMission), std::vector<int32_t>{}) << "the march's squad is not a mission's start";
  send(firstMission, {3, 4});
  ASSERT_EQ(bounties->fought.size(), 1U);

  NewDeploymentUI* nextMarch = Open(Attack(RadialTargetType::PlayerBase));
  ASSERT_NE(nextMarch, nullptr);
  WaitForMembers(nextMarch);
  // The mission sent in between did not replace the march's squad, so the two are stored apart.
  EXPECT_EQ(Members(nextMarch), (std::vector<int32_t>{1, 2})) << "the march starts from the squad last marched";
  Stack()->CloseWindow(nextMarch);
  Settle(5);

  NewDeploymentUI* nextMission = Open(mission());
  ASSERT_NE(nextMission, nullptr);
  WaitForMembers(nextMission);
  EXPECT_EQ(Members(nextMission), (std::vector<int32_t>{3, 4})) << "the mission starts from the squad last sent on a mission";
  // The restored members get their troops from the spots of the new mission.
  for (const auto& member : nextMission->CombativeSquadSimMembersByIDList) EXPECT_EQ(member->unit.amount, 200) << "the spots' troops";
  // The mission manager is taken away at once so that it does not reach into the next test.
  engine::DestroyImmediate(current->gameObject());
}

// A rescue sends the squad as a rescue march to the data's realm and cell, and the windows close
// down to the HUD at once, before the march's reply. When the reply brings the new march, the
// client (here in its base) moves to the map focused on it; a refused rescue focuses nothing.
TEST_F(NewDeploymentUITest, ARescueSendsItsMarchClosesDownToTheHUDBeforeTheReplyAndFocusesTheNewMarch) {
  const struct {
    // The refused case runs first: a transition opened by the successful one would still be on the
    // system stack and spoil the check that nothing is focused.
    const char* name;
    bool made;
  } cases[] = {{"refused", false}, {"march 42 made", true}};
  // The move to the map is shown on the system stack, which is a different one from the stack of
  // the game's windows.
  const auto focus = [&]() -> TransitionUI* { return Top<TransitionUI>(TransitionUIData::LAYER, windows->SystemStack()); };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto answer = h.taskRunner->CreateDummyTask<int64_t>();
    // The task is set before the press and completed by the test later, which makes the time
    // before the reply observable.
    manager->rescueAnswer = answer;
    manager->rescues.clear();
    auto data = std::make_shared<NewDeploymentUIData>();
    // The reason, the realm and the cell are written straight into the data.
    data->DeployReason = DeployReason::Rescue;
    data->RealmId = 3;
    data->Destination = Point2D(7, 8);
    NewDeploymentUI* window = Open(data);
    ASSERT_NE(window, nullptr);
    TapMerc(window, 1);
    TapMerc(window, 2);
    Press(window, "BattleInfo/DeployButton");
    Settle(5);
    ASSERT_EQ(manager->rescues.size(), 1U);
    EXPECT_EQ(manager->rescues[0].realm, 3);
    EXPECT_EQ(manager->rescues[0].destination, Point2D(7, 8));
    EXPECT_EQ(manager->rescues[0].armies.size(), 2U) << "one hero army per member";
    // The window does not wait for the answer, so a slow reply does not hold the player in it.
    EXPECT_EQ(Top<NewDeploymentUI>(NewDeploymentUIData::LAYER_NAME), nullptr) << "closed before the reply";
    EXPECT_EQ(focus(), nullptr) << "nothing is focused before the reply";
    if (c.made) {
      // The reply is the id of the new march, and that id is what the map has to focus.
      answer->Set(42);
    } else {
      // A refused request arrives as an exception in the task.
      answer->SetException(std::make_exception_ptr(std::runtime_error("refused")));
    }
    Settle(5);
    EXPECT_EQ(manager->rescues.size(), 1U) << "the reply asks nothing more";
    TransitionUI* shown = focus();
    if (!c.made) {
      EXPECT_EQ(shown, nullptr) << "a failed rescue focuses nothing";
      continue;
    }
    ASSERT_NE(shown, nullptr) << "the move to the map";
    ASSERT_NE(shown->Data(), nullptr);
    EXPECT_EQ(shown->Data()->TargetID(), 42);
    // An id alone does not say what it belongs to, so the transition also has to name a marching
    // army as the kind of target.
    EXPECT_EQ(shown->Data()->AfterTransitionTarget(), TransitionTarget::MarchingArmy);
    EXPECT_EQ(shown->Data()->Transition(), TransitionContext::Map);
  }
}

TEST_F(NewDeploymentUITest, AHardFightAsksFirstAndARallyOnARelicCityIsFlagged) {
  NewDeploymentUI* window = Open(Attack());
  ASSERT_NE(window, nullptr);
  TapMerc(window, 1);
  window->Data()->SimEnemies = {SimMercenary()};
  // 1500 against the one member's 1000 is 1.5, the ratio of the hard band.
  window->Data()->cachedEnemyPower = 1500;  // ratio 1.5
  window->OnScanEnemyCompleted();
  Press(window, "BattleInfo/DeployButton");
  Settle(5);
  PromptUI* prompt = Top<PromptUI>("Popup");
  ASSERT_NE(prompt, nullptr) << "the difficulty warning";
  // The press is kept back until the question is answered, so nothing is marked as sent yet.
  EXPECT_FALSE(window->DidDeploy);
  // The warning's text names the band in its colour.
  const std::string shown = ::vyk::testing::UIProbe::LabelText(*prompt->transform(), "Contents");
  // The name comes from the band's display package, is coloured with that package's colour and
  // replaces the placeholder in the text.
  EXPECT_EQ(shown, "This fight is " + GameColorDefinition::Load()->ColorCodeText("Hard", "NegativeColor") + ".");
  EXPECT_NE(shown.find("<color=#"), std::string::npos) << shown;
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*prompt->Buttons().back()->gameObject(), ""));  // YES_TEXT, the positive button
  Settle(5);
  EXPECT_EQ(armies->sent.size(), 1U);

  auto rally = std::make_shared<NewDeploymentUIData>();
  rally->SetDeploy(2, std::make_shared<FakeTarget>(RadialTargetType::RelicCity, Point2D(4, 5))).SetRally(2, Point2D(4, 5), 300);
  NewDeploymentUI* rallyWindow = Open(rally);
  ASSERT_NE(rallyWindow, nullptr);
  TapMerc(rallyWindow, 4);
  rallyWindow->Data()->SimEnemies = {SimMercenary()};
  // A ratio of 5 is far harder than the attack above, so the missing question is due to the rally
  // and not to an easy fight.
  rallyWindow->Data()->cachedEnemyPower = 5000;
  rallyWindow->OnScanEnemyCompleted();
  Press(rallyWindow, "BattleInfo/DeployButton");  // a rally never asks
  Settle(5);
  ASSERT_EQ(rallies->created.size(), 1U);
  // The flag follows from the target given to SetDeploy, which SetRally builds on.
  EXPECT_TRUE(rallies->created[0].relic);
  EXPECT_FALSE(rallies->created[0].commander);
  EXPECT_EQ(rallies->created[0].countdown, 300);
}

// Answering no to the hard fight's warning sends nothing and leaves the squad editable; the next
// press asks again.
TEST_F(NewDeploymentUITest, NoToTheHardFightsWarningKeepsTheWindowEditable) {
  NewDeploymentUI* window = Open(Attack());
  ASSERT_NE(window, nullptr);
  TapMerc(window, 1);
  window->Data()->SimEnemies = {SimMercenary()};
  window->Data()->cachedEnemyPower = 1500;  // ratio 1.5
  window->OnScanEnemyCompleted();
  Press(window, "BattleInfo/DeployButton");
  Settle(5);
  PromptUI* prompt = Top<PromptUI>("Popup");
  ASSERT_NE(prompt, nullptr) << "the difficulty warning";
  ASSERT_EQ(prompt->Buttons().size(), 2U);
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*prompt->Buttons().front()->gameObject(), ""));  // NO_TEXT
  Settle(5);
  EXPECT_EQ(Top<PromptUI>("Popup"), nullptr);
  // The refusal takes back the attempt completely: the window is not marked as sent, which would
  // freeze the squad.
  EXPECT_FALSE(window->DidDeploy);
  EXPECT_TRUE(armies->sent.empty());
  TapMerc(window, 2);
  EXPECT_EQ(Members(window), (std::vector<int32_t>{1, 2})) << "still editable";
  // Two members of level 10 have 2000, so 3000 keeps the ratio at 1.5 and the fight hard.
  window->Data()->cachedEnemyPower = 3000;  // as hard against the two
  window->OnScanEnemyCompleted();
  Press(window, "BattleInfo/DeployButton");
  Settle(5);
  EXPECT_NE(Top<PromptUI>("Popup"), nullptr) << "asks again";
  EXPECT_TRUE(armies->sent.empty());
}

TEST_F(NewDeploymentUITest, AStaticMissionFightsWithItsTroopsAndAFailureWaitsForThePlayer) {
  auto failed = h.taskRunner->CreateDummyTask<std::shared_ptr<SimCombatReport>>();
  // The fight is pending until the test completes it, so the request can be checked before the
  // failure arrives.
  missions->answer = failed;
  auto data = std::make_shared<NewDeploymentUIData>();
  data->SetStaticMission("camp_3", std::vector<SimMercenary>{});
  NewDeploymentUI* window = Open(data);
  ASSERT_NE(window, nullptr);
  TapMerc(window, 1);
  Press(window, "BattleInfo/DeployButton");
  Settle(5);
  ASSERT_EQ(missions->fought.size(), 1U);
  EXPECT_EQ(missions->fought[0].second, "camp_3");
  // The army holds the window's single member; the enemy list given to the data is empty and not
  // part of it.
  EXPECT_EQ(missions->fought[0].first.mercenaries.size(), 1U);
  failed->SetException(std::make_exception_ptr(std::runtime_error("refused")));
  Settle(5);
  EXPECT_NE(Top<PromptUI>("Popup"), nullptr) << "the connection error prompt";
  EXPECT_EQ(Top<NewDeploymentUI>(NewDeploymentUIData::LAYER_NAME), window) << "the window stays, sent";
  // A failure does not take the sending back, so the squad stays frozen while the player reads the
  // prompt.
  EXPECT_TRUE(window->DidDeploy);
}

// A static mission's fight that completes the mission names it to the battle log window and
// adds the mission's own rewards after the report's ("localRewards"); one that leaves it open
// names nothing (the name stays as it was) and shows the report's rewards only.
TEST_F(NewDeploymentUITest, AStaticMissionFightThatCompletesTheMissionNamesItToTheBattleLog) {
  BattleLogUI::RegisterScene();
  const struct {
    const char* name;
    bool completed;
    const char* finished;
    size_t rewards;
  } cases[] = {{"completed", true, "camp_3", 2}, {"still open", false, "earlier", 1}};
  const auto lua = lua::LuaInterpreter::Create();
  auto record = std::make_shared<StaticMissionSharedDataInternal>();
  h.dataCenter->CreateDataContainer<StaticMissionSharedData>(StaticMissionSharedData::KEY,
                                                             std::shared_ptr<StaticMissionSharedData>(record));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The name is a static of the battle log, so each case sets a known value first and can tell
    // "unchanged" from "set to nothing".
    BattleLogUI::finishedStaticMissionName = "earlier";
    data::StaticMissionSaveData saved;
    if (c.completed) saved.completed = {StringUtil::GetStringHash("camp_3")};
    // Whether the mission is completed is read from this shared record, which stands at its final
    // value before the fight ends. The key is the hash used in the game data.
    record->Load(saved);
    auto fight = h.taskRunner->CreateDummyTask<std::shared_ptr<SimCombatReport>>();
    missions->answer = fight;
    auto data = std::make_shared<NewDeploymentUIData>();
    data->SetStaticMission("camp_3", std::vector<SimMercenary>{});
    NewDeploymentUI* window = Open(data);
    ASSERT_NE(window, nullptr);
    TapMerc(window, 1);
    Press(window, "BattleInfo/DeployButton");
    Settle(5);
    ASSERT_FALSE(missions->fought.empty());
    EXPECT_EQ(BattleLogUI::finishedStaticMissionName, "earlier") << "nothing is named before the report";
    // An empty script table is enough for a report here; the rewards are put into its model
    // context by hand below.
    auto report = std::make_shared<CombatReport>(lua->DoString("return {}"), SimCombatReport::Inputs{},
                                                 CombatReport::Services{gameData, h.dataCenter, nullptr, nullptr}, CombatReport::Options{});
    auto won = std::make_shared<library::ValueList>();
    auto loot = std::make_shared<library::ValueDictionary>();
    loot->insert_or_assign("Amount", Value(int64_t{7}));
    won->push_back(Value(loot));
    report->modelContext->insert_or_assign("localRewards", Value(won));
    fight->Set(report);
    Settle(5);
    // The window closes some frames after the report, so up to 40 more are given and the loop ends
    // as soon as it is gone.
    for (int i = 0; i < 40 && Top<NewDeploymentUI>(NewDeploymentUIData::LAYER_NAME) != nullptr; ++i) Settle(1);
    EXPECT_EQ(BattleLogUI::finishedStaticMissionName, c.finished);
    EXPECT_EQ(Top<NewDeploymentUI>(NewDeploymentUIData::LAYER_NAME), nullptr) << "the window closes for the report";
    BattleLogUI* log = Top<BattleLogUI>(BattleLogUIData::LAYER_NAME);
    ASSERT_NE(log, nullptr) << "the battle log opens";
    ASSERT_NE(log->Data(), nullptr);
    EXPECT_EQ(log->Data()->ID, "MissionReport");
    EXPECT_EQ(log->Data()->Type, ReportType::SimulatedBattle);
    const library::ValueListPtr& shown = log->Data()->Rewards;
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(shown->size(), c.rewards);
    // The very dictionary put into the report is expected, so it was passed on and not rebuilt.
    EXPECT_EQ((*shown)[0].AsDictionary(), loot) << "the report's own rewards first";
    if (c.rewards == 2) {
      const auto mission = (*shown)[1].AsDictionary();
      ASSERT_NE(mission, nullptr);
      // The amount of the reward in camp_3's row of the game data, told apart from the report's 7.
      EXPECT_EQ(mission->at("Amount").ToInt64(), 50) << "then the mission's";
    }
    Stack()->CloseWindow(log);
    Settle(5);
  }
  // The static is emptied so that no name is left for other tests.
  BattleLogUI::finishedStaticMissionName.clear();
}

TEST_F(NewDeploymentUITest, ABountyMissionWithoutItsServiceShowsTheFailurePrompt) {
  std::vector<MissionTroopSpot> spots(1);
  spots[0].data.emplace().Tier = 1;
  spots[0].number = 200;
  auto data = std::make_shared<NewDeploymentUIData>();
  data->SetMission(spots, {});
  NewDeploymentUI* window = Open(data);
  ASSERT_NE(window, nullptr);
  TapMerc(window, 1);
  Press(window, "BattleInfo/DeployButton");
  // No current mission and no answer were prepared, so the fight cannot start and the failure is
  // shown instead.
  Settle(20);
  EXPECT_NE(Top<PromptUI>("Popup"), nullptr);
  EXPECT_TRUE(window->DidDeploy);
  TapMerc(window, 2);
  // The window stays marked as sent after the failure, so a tap that would otherwise add a member
  // has no effect.
  EXPECT_EQ(Members(window).size(), 1U) << "after sending nothing changes";
}

// A bounty mission's troops are its spots' troops: each member's troop limit is overridden with
// the troops it leads, the troop capacity shown is their sum, and the army the bounty service
// fights with carries the override. Every other reason keeps the normal limit of the member's
// level (500 here): no override, and the capacity is the sum of those limits.
TEST_F(NewDeploymentUITest, AMissionOverridesEachMembersTroopLimitWithItsTroopsAndOtherReasonsKeepTheLevelsLimit) {
  MissionManager* current = engine::GameObject::CreateUI("Missions")->AddComponent<MissionManager>();
  current->UpdateCurrentMission(MarchlessSim::Mission{});
  // Both fights are given tasks that are not completed, so the windows stay open until each case
  // closes them.
  bounties->answer = h.taskRunner->CreateDummyTask<std::shared_ptr<SimCombatReport>>();
  missions->answer = h.taskRunner->CreateDummyTask<std::shared_ptr<SimCombatReport>>();
  const auto mission = [] {
    std::vector<MissionTroopSpot> spots(2);
    spots[0].data.emplace().Tier = 1;
    spots[0].number = 300;
    spots[1].data.emplace().Tier = 1;
    spots[1].number = 200;
    auto data = std::make_shared<NewDeploymentUIData>();
    data->SetMission(spots, {});
    return data;
  };
  const auto staticMission = [] {
    auto data = std::make_shared<NewDeploymentUIData>();
    data->SetStaticMission("camp_3", std::vector<SimMercenary>{});
    return data;
  };
  const struct {
    const char* name;
    // The data is made by a function because each window needs its own, made when its case runs.
    std::function<std::shared_ptr<NewDeploymentUIData>()> data;
    std::vector<int64_t> troops;
    int64_t capacity;
    bool overridden;
  } cases[] = {
      {"bounty mission", mission, {300, 200}, 500, true},
      {"static mission", staticMission, {100, 100}, 1000, false},
      {"attack", [this] { return Attack(RadialTargetType::PlayerBase); }, {100, 100}, 1000, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NewDeploymentUI* window = Open(c.data());
    ASSERT_NE(window, nullptr);
    TapMerc(window, 1);
    TapMerc(window, 2);
    ASSERT_EQ(window->CombativeSquadSimMembersByIDList.size(), 2U);
    for (size_t i = 0; i < 2; ++i) {
      const SimMercenaryPtr& member = window->CombativeSquadSimMembersByIDList[i];
      EXPECT_EQ(member->unit.amount, c.troops[i]);
      // 0 means that no override is set and the level's limit applies.
      EXPECT_EQ(member->maxTroopOverride, c.overridden ? c.troops[i] : 0) << "member " << i;
    }
    EXPECT_EQ(Battle(window, "UnitCapacity"), GameText::GetAmountStringOf(c.capacity));
    // The records grow over the three cases, so the counts before the press are kept to recognise
    // the entry this case adds.
    const size_t bountyFights = bounties->fought.size();
    const size_t staticFights = missions->fought.size();
    const size_t marches = armies->sent.size();
    ASSERT_TRUE(::vyk::testing::UIProbe::Press(window->gameObject()->name() + "/BattleInfo/DeployButton"));
    Settle(5);
    const SimPlayerArmy* army = nullptr;
    if (bounties->fought.size() > bountyFights) army = &bounties->fought.back();
    if (missions->fought.size() > staticFights) army = &missions->fought.back().first;
    // An attack is recorded by the army service in another form, without simulated members, so it
    // is checked by its number of platoons.
    if (army == nullptr) {
      EXPECT_EQ(armies->sent.size(), marches + 1) << "the attack marches";
      EXPECT_EQ(armies->sent.back().size(), 2U);
    } else {
      // The pointer shows which service fought. The bounty case has to stay the first one: it
      // fills bounties->fought, whose last entry the static case then compares with.
      EXPECT_EQ(army == &bounties->fought.back(), c.overridden) << "the bounty service fights the bounty mission";
      ASSERT_EQ(army->mercenaries.size(), 2U);
      for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(army->mercenaries[i].unit.amount, c.troops[i]);
        // The override has to reach the army that is sent, not just the window's own members.
        EXPECT_EQ(army->mercenaries[i].maxTroopOverride, c.overridden ? c.troops[i] : 0) << "fought member " << i;
      }
    }
    if (NewDeploymentUI* open = Top<NewDeploymentUI>(NewDeploymentUIData::LAYER_NAME)) Stack()->CloseWindow(open);
    Settle(5);
  }
  // One entry, so the other two cases did not reach the bounty service.
  ASSERT_EQ(bounties->local, std::vector<bool>{true}) << "the bounty mission is also fought here";
  engine::DestroyImmediate(current->gameObject());
}

// A finger at any control's point presses that control: the roster rows, the lanes and their
// spots and buttons, the members' cards, the squad panel's slots, the saved squads and the empty
// squad, the edit pane's close button, the troop panel's members and the battle buttons. Each step
// is a tap at the control's point, so the taps show the layout as a player meets it.
TEST_F(NewDeploymentUITest, AFingerAtEachControlsPointPressesThatControl) {
  SavedSquad({1, 2});
  SavedSquad({3});
  // Writes the squads to the blob store, from which the picker's list is filled.
  roster->PostSquadDataToServer();
  NewDeploymentUI* window = Open(Attack());
  ASSERT_NE(window, nullptr);
  // The blob store reads on the task runner's threads: frames until the saved squads are listed.
  for (int i = 0; i < 400 && window->SquadPickerPanel->SquadContextsByID.size() < 2; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    Settle(1);
  }
  // The waiting loop ends after its time whether or not the squads came, so the count is checked
  // here.
  ASSERT_EQ(window->SquadPickerPanel->SquadContextsByID.size(), 2U) << "the saved squads are listed";
  // An empty list means that each control was hit at its own point. It is checked again below,
  // since members and the troop panel bring new controls that could lie over others.
  EXPECT_EQ(::vyk::testing::UnreachedControls(*window->gameObject()), std::vector<std::string>{}) << "as the window opens";
  const auto tap = [&](const engine::GameObject& pControl) {
    ::vyk::testing::UIProbe::Tap(pControl);
    Settle(3);
  };
  tap(*window->MercGridPanel->MercGridContexts.at(4)->gameObject());
  // The roster rows are tapped through the screen and not pressed by object, so a row covered by
  // something else would leave its mercenary out.
  tap(*window->MercGridPanel->MercGridContexts.at(5)->gameObject());
  EXPECT_EQ(Members(window), (std::vector<int32_t>{4, 5})) << "the taps reached the roster rows";
  tap(*window->transform()->Find("BattleInfo/TroopsButton")->gameObject());
  engine::Transform* members = window->transform()->Find("Troops/Members");
  ASSERT_NE(members, nullptr);
  EXPECT_EQ(::vyk::testing::UIProbe::ShownChildren(*members).size(), 2U) << "the tap reached the troops button";
  EXPECT_EQ(::vyk::testing::UnreachedControls(*window->gameObject()), std::vector<std::string>{}) << "with two members and the troop panel";
  // A tap on the squad panel's first slot takes its member out.
  tap(*window->transform()->Find("SquadInfoPanel/Slot0")->gameObject());
  EXPECT_EQ(Members(window), std::vector<int32_t>{5});
  // A tap on the first saved squad takes its members.
  ASSERT_FALSE(window->SquadPickerPanel->SquadContextsByID.empty());
  tap(*window->SquadPickerPanel->SquadContextsByID.begin()->second->gameObject());
  // The saved squad takes the place of the current one: 5 is gone and not added to.
  EXPECT_EQ(Members(window), (std::vector<int32_t>{1, 2})) << "the tap reached the saved squad";
  EXPECT_EQ(::vyk::testing::UnreachedControls(*window->gameObject()), std::vector<std::string>{}) << "with the saved squad";
}

// A saved squad's entry shows its place, its estimated power and carry capacity and a row per
// member with its level; the entry of the squad chosen is marked as the one being edited.
TEST_F(NewDeploymentUITest, ASavedSquadsEntryShowsItsPlaceEstimatesAndMembers) {
  const auto first = SavedSquad({1, 2});
  const auto second = SavedSquad({3});
  roster->PostSquadDataToServer();
  NewDeploymentUI* window = Open(Attack());
  ASSERT_NE(window, nullptr);
  // The entries come from the blob store, so their arrival is waited for as in the test above.
  for (int i = 0; i < 400 && window->SquadPickerPanel->SquadContextsByID.size() < 2; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    Settle(1);
  }
  ASSERT_EQ(window->SquadPickerPanel->SquadContextsByID.size(), 2U);
  UIModelContextBase* entry = window->SquadPickerPanel->SquadContextsByID.at(first->ID()).Get();
  // Reads what the player sees at a path below an entry and reports missing and hidden parts by
  // name.
  const auto shown = [](UIModelContextBase* pEntry, const std::string& pPath) -> std::string {
    engine::Transform* part = pEntry->transform()->Find(pPath);
    if (part == nullptr) return "(none)";
    return part->gameObject()->activeInHierarchy() ? part->gameObject()->GetComponent<engine::Text>()->text() : "(hidden)";
  };
  EXPECT_EQ(shown(entry, "Index/Label"), "1");
  EXPECT_EQ(shown(window->SquadPickerPanel->SquadContextsByID.at(second->ID()).Get(), "Index/Label"), "2");
  // The label is compared with the context's own number, so this shows that the estimate is
  // displayed, not how it is worked out.
  EXPECT_EQ(shown(entry, "Power/Label"), std::to_string(Read<int64_t>(entry, "PlayerArmyPower")));
  EXPECT_EQ(shown(entry, "Capacity/Label"), std::to_string(Read<int64_t>(entry, "CarryCapacity")));
  std::string levels;
  for (engine::GameObject* member : ::vyk::testing::UIProbe::ShownChildren(*entry->transform()->Find("Members"))) {
    levels += shown(member->GetComponent<UIModelContextBase>(), "Level/Label") + " ";
  }
  // One level per member in the order of the rows, each followed by a blank; with both at level 10
  // this is "10 10 ".
  EXPECT_EQ(levels, std::to_string(roster->GetMercenaryInstance(1)->Level()) + " " + std::to_string(roster->GetMercenaryInstance(2)->Level()) + " ");
  // Checked before the tap as well, so the mark is known to come from choosing the squad.
  EXPECT_FALSE(entry->transform()->Find("Editing/Mark")->gameObject()->activeSelf());
  ::vyk::testing::UIProbe::Tap(*entry->gameObject());
  Settle(3);
  EXPECT_TRUE(entry->transform()->Find("Editing/Mark")->gameObject()->activeSelf()) << "the chosen squad's entry";
}

}  // namespace
}  // namespace vyk::quillon::deploymenttest

// The base, context, replay and media commands of the game library on stand-in services.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/flow/TransitionNotifications.h"
#include "app/runtime/TaskRunner.h"
#include "app/services/ScriptingTag.h"
#include "core/MapPlayerSharedData.h"
#include "data/core/MarchlessPvEGameData.h"
#include "app/startup/BaseGameManager.h"
#include "logic/actions/INewsManager.h"
#include "platform/tween/Tween.h"
#include "player/IUserProfileManager.h"
#include "scripting/AshveldScriptingManager.h"
#include "scripting/GameScriptNotificationKeys.h"
#include "scripting/commands/IBattleContextLauncher.h"
#include "scripting/commands/IBuildingGifts.h"
#include "scripting/commands/IBattleReplayControls.h"
#include "app/flow/BasicContext.h"
#include "scripting/shared/SharedLogicRecords.h"
#include "scripting/commands/IStoryPlayer.h"
#include "scripting/commands/IVideoPlayer.h"
#include "tests/scripting/CommandStandIns.h"
#include "tests/support/NamedContexts.h"
#include "tests/scripting/GameScriptingFixture.h"
#include "tests/ui/windows/WindowTestSupport.h"

namespace vyk::quillon::testing {
namespace {

// Game data whose two tables a test can exchange at will. The context holds this same object, so a
// table assigned before a script runs is the one its commands read.
class MissionGameData final : public NullGameData {
 public:
  std::shared_ptr<const BuildingGameData> Building() const override { return buildings; }
  std::shared_ptr<const MarchlessPvEGameData> Marchless() const override { return missions; }
  std::shared_ptr<const BuildingGameData> buildings;
  std::shared_ptr<const MarchlessPvEGameData> missions;
};

// Builds one building type with the levels listed. A level left out does not exist for the
// commands, which is how a test sets the highest level of a type.
data::BuildingData Row(int32_t pType, int32_t pSlotType, std::string pName, std::vector<int32_t> pLevels) {
  data::BuildingData row;
  row.Type = pType;
  row.SlotType = pSlotType;
  row.DebugName = std::move(pName);
  // The level map is optional and has to be created before the loop writes through it.
  row.dataByLevel.emplace();
  for (int32_t level : pLevels) {
    data::BuildingLevelData data;
    data.LevelID = level;
    data::BuildingUpgradeRequirement requirement;
    // The cost grows with the level so that a test can tell which level was read: 100 for level 1,
    // 300 for level 3.
    requirement.costs = std::vector<data::Obtainable>{data::Obtainable{1, 0, 100 * level}};
    data.RequirementToUpgrade = requirement;
    (*row.dataByLevel)[level] = data;
  }
  return row;
}

// Fixture that turns everything a base command does into words in one log: pans, focus
// announcements, taps and the script's own "resumed". Comparing the whole log therefore checks
// both the order of the steps and that nothing else happened.
class BaseCommands : public GameScriptingFixture {
 protected:
  void SetUp() override {
    // Comes first, because the lines below fill the context, container, data centre and
    // notifications of the inherited fixture.
    GameScriptingFixture::SetUp();
    missionData = std::make_shared<MissionGameData>();
    data::BuildingDataStorage storage;
    // A farm is building type 3 and belongs on slots of type 30; a depot is type 4 and belongs on
    // slots of type 40. The tests use both kinds of number, so they must not be mixed up.
    storage.buildings = std::vector<data::BuildingData>{Row(3, 30, "Farm", {1, 2, 3}), Row(4, 40, "Depot", {1})};
    missionData->buildings = std::make_shared<BuildingGameData>(std::move(storage));
    gameData = nullptr;
    context->GameData = missionData;
    context->ConditionEvaluator = conditions;
    container.BindInstance<IBaseCommandTargets>(targets);
    container.BindInstance<IStaticMissionTargets>(missions);
    dataCenter->CreateDataContainer<PlayerBaseSharedData>(PlayerBaseSharedData::DATA_KEY, std::shared_ptr<PlayerBaseSharedData>(base));
    // The log keeps distance and time as whole numbers and drops the position, so a pan over 10 in
    // 2 seconds reads "pan 10 2". A test that needs the position adds a listener of its own.
    notifications->AddListener(GameScriptNotificationKeys::START_PANNING,
                               library::NotifyDelegate<engine::Vector3, float, float>([this](engine::Vector3, float pDistance, float pTime) {
                                 log.push_back("pan " + std::to_string(static_cast<int>(pDistance)) + " " +
                                               std::to_string(static_cast<int>(pTime)));
                               }));
    notifications->AddListener(GameScriptNotificationKeys::ON_MISSION_FOCUS_START,
                               library::NotifyDelegate<std::string>([this](std::string pName) { log.push_back("mission " + pName); }));
    notifications->AddListener(GameScriptNotificationKeys::ON_BUILDING_FOCUS_START,
                               library::NotifyDelegate<std::string>([this](std::string pName) { log.push_back("building " + pName); }));
    notifications->AddListener(GameScriptNotificationKeys::STOP_FRAMING, library::NotifyDelegate<>([this] { log.push_back("framing"); }));
  }
  // The order of the calls is the slot order the commands see. A null building makes an empty
  // slot.
  void AddSlot(const std::string& pName, int32_t pType, std::shared_ptr<IPlayerBaseBuilding> pBuilding) {
    targets->slots.push_back(std::make_shared<StandInSlot>(pName, pType, std::move(pBuilding), log));
  }
  // Enters the building in the player's record only. It stands on no slot until a test passes the
  // result to AddSlot, and a command that needs just the record works without that.
  std::shared_ptr<IPlayerBaseBuilding> Build(int64_t pId, int32_t pType, int32_t pLevel, int32_t pSlot) {
    auto building = std::make_shared<StandInBuilding>(pId, pType, pLevel, pSlot, engine::GameObject::Create("B" + std::to_string(pId)));
    base->buildings.push_back(building);
    return building;
  }
  // Starts a script whose body runs in a routine (asynchronous commands need one) and notes "resumed".
  void Run(const std::string& pBody) {
    // Loading the script only registers the callback. The body runs when "go" is sent, which
    // leaves time to define the global "log" in between; sending the event first would make the
    // body call a nil value.
    Start("P", "System.RegisterForEvent('go', function() " + pBody + " log('resumed') end)");
    manager->GetProcess("P")->ScriptInstance()->Globals().RawSet(
        "log", manager->GetProcess("P")->ScriptInstance()->MakeFunction([this](std::string pText) { log.push_back(pText); }));
    manager->SendGlobalEvent("go", {});
  }

  std::shared_ptr<MissionGameData> missionData;
  std::shared_ptr<StandInBaseTargets> targets = std::make_shared<StandInBaseTargets>();
  std::shared_ptr<StandInMissions> missions = std::make_shared<StandInMissions>();
  std::shared_ptr<StandInConditions> conditions = std::make_shared<StandInConditions>();
  std::shared_ptr<StandInBaseRecord> base = std::make_shared<StandInBaseRecord>();
  std::vector<std::string> log;
};

TEST_F(BaseCommands, ABuildingSelectionTapsTheFirstBuildingOfTheTypeInSlotOrderWithoutAPan) {
  // Two farms on slots of the same type: 11 on S1 and 12 on S2.
  AddSlot("S1", 30, Build(11, 3, 1, 1));
  AddSlot("S2", 30, Build(12, 3, 1, 2));
  // Asks for building 12 but ends in a tap on S1: the id only leads to the building's type, and
  // the first slot holding that type is taken.
  Run("Base.SelectBuildingWithUniqueId(12, 5)");
  EXPECT_EQ(log, (std::vector<std::string>{})) << "nothing happens in the frame of the call";
  Frame(3);
  EXPECT_EQ(log, (std::vector<std::string>{"tap S1", "resumed"}));
  log.clear();
  Run("Base.SelectBuildingOfType('Farm', 5)");
  Frame(3);
  EXPECT_EQ(log, (std::vector<std::string>{"tap S1", "resumed"})) << "no pan request, whatever the pan time";
  log.clear();
  // A table is no type name, so nothing is tapped; the command still has to resume its script
  // rather than leave it suspended.
  Run("Base.SelectBuildingOfType({}, 5)");
  Frame(3);
  EXPECT_EQ(log, (std::vector<std::string>{"resumed"}));
}

TEST_F(BaseCommands, AStaticMissionSelectionLooksOnlyAtTheFirstMissionNotCompleted) {
  data::MarchlessPvEData table;
  for (int32_t id : {1, 2, 3}) {
    data::MarchlessStaticMission mission;
    mission.Reference = "M" + std::to_string(id);
    table.staticMissionsById[id] = mission;
  }
  missionData->missions = std::make_shared<MarchlessPvEGameData>(table);
  std::vector<std::string> taps;
  // M2 and M3 both get a scene object, so a command that went on to M3 would leave a visible "tap
  // M3" in the log.
  for (const char* reference : {"M2", "M3"}) {
    // The reference is captured by value because the tap runs long after this loop has ended.
    missions->scenes[reference] = StaticMissionSceneInfo{reference, BaseTapTarget{engine::GameObject::Create(reference), [this, reference] {
                                                           log.push_back(std::string("tap ") + reference);
                                                         }}};
  }
  // With M1 completed, M2 is the first mission left, and the condition is asked about that one.
  missions->completed = {"M1"};
  conditions->holds = {"ReadyForMission"};
  Run("Base.SelectStaticMission('ReadyForMission', 1)");
  // Enough frames for the pan of one second and the steps after it: the tap comes last, once the
  // framing has been stopped.
  Frame(60);
  EXPECT_EQ(log, (std::vector<std::string>{"pan 10 1", "mission M2", "framing", "tap M2", "resumed"}));
  log.clear();
  // No condition holds now. M2 is still the first open mission and fails, and the command ends
  // without a pan instead of trying M3.
  conditions->holds.clear();
  missions->completed = {"M1"};
  Run("Base.SelectStaticMission('ReadyForMission', 1)");
  Frame(60);
  EXPECT_EQ(log, (std::vector<std::string>{"resumed"})) << "the condition fails at the first mission not completed";
}

TEST_F(BaseCommands, CameraMovesPanOnlyForAPositiveTimeAndTheHeadquartersPansToItsCollider) {
  Build(1, 3, 1, 1);
  Build(7, 4, 1, 2);
  engine::GameObject* collider = engine::GameObject::Create("HQMenuCollider");
  // The tag, not the object's name, carries the full path under which scripts find the collider.
  collider->AddComponent<ScriptingTag>("PlayerBaseParent/HQMenuCollider", false);
  std::vector<engine::Vector3> targetsPanned;
  // Moved away from the origin so that a pan to the collider can be told from one to the building
  // by its x of 5.
  collider->transform()->SetLocalPosition(engine::Vector3{5, 0, 0});
  // A second listener next to the fixture's own; it keeps the position that the log leaves out.
  notifications->AddListener(GameScriptNotificationKeys::START_PANNING,
                             library::NotifyDelegate<engine::Vector3, float, float>(
                                 [&](engine::Vector3 pWhere, float, float) { targetsPanned.push_back(pWhere); }));
  Run("Base.MoveCameraToBuildingGivenUniqueId(7, 0)");
  Frame(2);
  EXPECT_EQ(log, (std::vector<std::string>{"resumed"})) << "no pan for a time of 0";
  log.clear();
  // Building 1 counts as the headquarters here, while building 7 above is an ordinary one. The
  // expected log has a single pan, so the earlier call with time 0 really sent none.
  Run("Base.MoveCameraToBuildingGivenUniqueId(1, 1)");
  Frame(45);
  EXPECT_EQ(log, (std::vector<std::string>{"pan 10 1", "resumed"}));
  ASSERT_EQ(targetsPanned.size(), 1u);
  EXPECT_EQ(targetsPanned[0].x, 5.0f) << "the collider, not the building";
}

TEST_F(BaseCommands, MissionCameraMovesPanToTheMissionAndOnlyTheAsynchronousOneWaits) {
  missions->scenes["M2"] = StaticMissionSceneInfo{"M2", BaseTapTarget{engine::GameObject::Create("M2"), [] {}}};
  // One camera call with the number of frames to let pass and the complete log expected after
  // them.
  struct Case {
    const char* call;
    bool waits;  // the script resumes only in a later frame
    int frames;
    std::vector<std::string> atEnd;
  };
  // Only a known mission with a positive time pans. A time of 0, an unknown name and a number in
  // place of a name all skip the pan, yet the script goes on in each case. The 45 frames cover a
  // pan of one second.
  const std::vector<Case> cases = {
      {"Base.MoveCameraToStaticMissionSynchronous('M2', 2)", false, 1, {"pan 10 2", "resumed"}},
      {"Base.MoveCameraToStaticMissionSynchronous('M2', 0)", false, 1, {"resumed"}},
      {"Base.MoveCameraToStaticMissionSynchronous('Unknown', 2)", false, 1, {"resumed"}},
      {"Base.MoveCameraToStaticMissionSynchronous(7, 2)", false, 1, {"resumed"}},
      {"Base.MoveCameraToStaticMission('M2', 1)", true, 45, {"pan 10 1", "resumed"}},
      {"Base.MoveCameraToStaticMission('M2', 0)", true, 2, {"resumed"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    log.clear();
    Run(c.call);
    if (c.waits) {
      // Looks for "resumed" alone, because the pan itself may already be in the log at this point.
      EXPECT_TRUE(std::find(log.begin(), log.end(), "resumed") == log.end()) << "resumed in the frame of the call";
    } else {
      // The full log has to be there before any frame has passed.
      EXPECT_EQ(log, c.atEnd) << "a synchronous move pans and returns at once";
    }
    Frame(c.frames);
    // Checked again after the frames: for a synchronous call this shows that nothing follows late.
    EXPECT_EQ(log, c.atEnd);
  }
}

TEST_F(BaseCommands, SlotSelectionsWaitForTheEndOfTheirPan) {
  // The only slot of type 30 is occupied, so the first search finds nothing and returns false.
  AddSlot("Full", 30, Build(11, 3, 1, 1));
  Run("free = Base.SelectEmptyBaseSlotOfType(30, 2)");
  Frame(3);
  EXPECT_EQ(log, (std::vector<std::string>{"resumed"})) << "no empty slot: no pan, no announcement";
  EXPECT_FALSE(Global("P", "free").AsBoolean());
  log.clear();
  // A null building leaves this slot free for the second search.
  AddSlot("Empty", 30, nullptr);
  Run("free = Base.SelectEmptyBaseSlotOfType(30, 2)");
  Frame(5);
  // The pan is under way and the script still suspended: neither the tap nor "resumed" is in the
  // log.
  EXPECT_EQ(log, (std::vector<std::string>{"pan 10 2", "building 30", "framing"}));
  // The end of the pan is announced by hand. The tap and the return value true follow from this
  // notification.
  notifications->Notify(GameScriptNotificationKeys::STOP_PANNING);
  Frame(2);
  EXPECT_EQ(log, (std::vector<std::string>{"pan 10 2", "building 30", "framing", "tap Empty", "resumed"}));
  EXPECT_TRUE(Global("P", "free").AsBoolean());
  log.clear();
  Run("any = Base.SelectBaseSlotOfType('', 2)");
  Frame(3);
  EXPECT_EQ(log, (std::vector<std::string>{"resumed"})) << "the empty text names no slot";
}

TEST_F(BaseCommands, UpgradeQueriesReadTheNextLevelOrTheConstruction) {
  // Building 11 is a farm at level 3, the last level its row has, so there is no next level to
  // price. Id 99 is not in the player's record and is priced as a new farm from level 1.
  Build(11, 3, 3, 1);
  Start("P", R"(
    top = Base.GetBuildingUpgradeCost(3, 11, false)
    local construction = Base.GetBuildingUpgradeCost(3, 99, false)
    constructionAmount = construction[1].Amount
    premium = #Base.GetBuildingUpgradeCost(3, 99, true)
    local made = Base.GetBuildingIdsManufacturingObtainable("Unit", "Tank")
    noneMade = made == nil
  )");
  EXPECT_TRUE(Global("P", "top").IsNil()) << "a building at its highest level";
  EXPECT_EQ(Number("P", "constructionAmount"), 100.0) << "a building the player has not: level 1";
  EXPECT_EQ(Number("P", "premium"), 0.0);
  EXPECT_TRUE(Global("P", "noneMade").AsBoolean()) << "no global type table: nil";
}

// Keeps the ids asked for in order and answers nothing, which lets a test see exactly which calls
// got through to the gift service.
class RecordingGifts final : public IBuildingGifts {
 public:
  void RequestGiftsForBuilding(int64_t pBuildingUniqueId) override { requested.push_back(pBuildingUniqueId); }
  std::vector<int64_t> requested;
};

TEST_F(BaseCommands, BuildingQuestionsLookAtTheSlotsAndAGiftIsAskedForTheBuildingOnTheSlot) {
  // A farm with a gift tree at level 2 only; a depot standing on a farm slot.
  data::BuildingDataStorage storage;
  // Rows for this test alone: the farm ends at level 2, and the next statement gives that level a
  // gift tree. The table replaces the fixture's before the script starts.
  storage.buildings = std::vector<data::BuildingData>{Row(3, 30, "Farm", {1, 2}), Row(4, 40, "Depot", {1})};
  (*(*storage.buildings)[0].dataByLevel)[2]->cooldownByGiftTree.emplace().try_emplace("Daily", 60);
  missionData->buildings = std::make_shared<BuildingGameData>(std::move(storage));
  auto gifts = std::make_shared<RecordingGifts>();
  container.BindInstance<IBuildingGifts>(gifts);
  // The four slots cover the cases: a farm where it belongs, a free farm slot, a depot on a farm
  // slot and a free depot slot.
  AddSlot("S1", 30, Build(11, 3, 2, 1));
  AddSlot("S2", 30, nullptr);
  AddSlot("S3", 30, Build(12, 4, 1, 3));
  AddSlot("S4", 40, nullptr);
  // The numbers given to CollectBuildingGift are slots, not building ids. Slot 1 holds farm 11 at
  // level 2, slot 3 holds a depot, whose level has no gift tree, and slot 2 is empty, so one
  // request is left.
  Start("P", R"(
    hasFarm = Base.DoIHaveBuildingOfType(3)
    hasDepot = Base.DoIHaveBuildingOfType(4)
    hasUnknown = Base.DoIHaveBuildingOfType(99)
    freeFarmSlot = Base.SelectEmptySlot(30)
    freeOtherSlot = Base.SelectEmptySlot(50)
    CollectBuildingGift(1)
    CollectBuildingGift(3)
    CollectBuildingGift(2)
  )");
  EXPECT_TRUE(Global("P", "hasFarm").AsBoolean());
  EXPECT_FALSE(Global("P", "hasDepot").AsBoolean()) << "a depot on a farm slot is not on a slot of its type";
  EXPECT_FALSE(Global("P", "hasUnknown").AsBoolean());
  EXPECT_TRUE(Global("P", "freeFarmSlot").AsBoolean());
  // No slot has type 50, so the answer is false and no tap is added to the log.
  EXPECT_FALSE(Global("P", "freeOtherSlot").AsBoolean());
  EXPECT_EQ(log, (std::vector<std::string>{"tap S2"})) << "the first empty slot of the type, no pan";
  EXPECT_EQ(gifts->requested, (std::vector<int64_t>{11})) << "only the building whose level has a gift tree";
}

TEST_F(BaseCommands, ASceneObjectSelectionRunsTheTapAfterItsPan) {
  // The object gives the pan its goal; the action is what a tap would do and must wait until the
  // pan is over.
  targets->tapTargets["Menu"] = BaseTapTarget{engine::GameObject::Create("Opener"), [this] { log.push_back("menu opened"); }};
  Run("SelectSceneObject('Menu', 1)");
  Frame(5);
  // Five frames are too few for a pan of one second, so the action is still held back.
  EXPECT_EQ(log, (std::vector<std::string>{"pan 10 1"}));
  Frame(40);
  EXPECT_EQ(log, (std::vector<std::string>{"pan 10 1", "menu opened", "resumed"}));
  // The tab name goes to the base targets as written, and the call needs no routine because
  // nothing is waited for.
  Start("Q", R"(Base.CommandSetInitialBaseBuilderTab("Economy"))");
  EXPECT_EQ(targets->tabs, (std::vector<std::string>{"Economy"}));
}

// --- contexts and replays ------------------------------------------------------------------------

class ContextCommands : public BaseCommands {
 protected:
  void SetUp() override {
    BaseCommands::SetUp();
    // Hands the context commands a manager whose current context the test sets directly. It is
    // assigned after the inherited set-up, which prepares the context object itself.
    context->ContextManager = contexts;
  }
  std::shared_ptr<NamedContexts> contexts = std::make_shared<NamedContexts>();
};

TEST_F(ContextCommands, GoingToTheContextAlreadyShownEndsAFrameLater) {
  // Set before the call, so the target is already shown and no transition will be announced. The
  // command must not wait for one, yet it does not resume within the call either.
  contexts->current = "MapContext";
  Run("Context.GoToMap()");
  EXPECT_TRUE(log.empty());
  Frame(3);
  EXPECT_EQ(log, (std::vector<std::string>{"resumed"}));
}

TEST_F(ContextCommands, GoingToTheBaseWaitsForAContextThenForTheTransition) {
  // No context has been set, so the command is in its first wait. It leaves that wait when a
  // context appears and enters the second, which only the transition's notification ends.
  Run("Context.GoToBase()");
  Frame(10);
  EXPECT_TRUE(log.empty()) << "no context yet";
  contexts->current = "MapContext";
  Frame(5);
  EXPECT_TRUE(log.empty()) << "the switch is done only by its notification";
  notifications->Notify(TransitionNotifications::TRANSITION_TO_BASE);
  Frame(2);
  EXPECT_EQ(log, (std::vector<std::string>{"resumed"}));
}

TEST_F(ContextCommands, ContextQuestionsAndTheBaseCell) {
  // Neither base nor map: both questions must be answered with false, rather than one being taken
  // as the opposite of the other.
  contexts->current = "BattleContext";
  Start("P", R"(
    onBase = Context.IsOnBase(); onMap = Context.IsOnMap()
    local cell = Map.GetMyBasePosition()
    x, y = cell.x, cell.y
  )");
  EXPECT_FALSE(Global("P", "onBase").AsBoolean());
  EXPECT_FALSE(Global("P", "onMap").AsBoolean());
  EXPECT_EQ(Number("P", "x"), -1.0) << "the map does not know the base yet";
  EXPECT_EQ(Number("P", "y"), -1.0);
}

// Notes team and camera calls in the order they arrive and answers with "present", so a test can
// take the replay away while a command is still waiting.
class StandInReplay final : public IBattleReplayControls {
 public:
  bool HasReplay() const override { return present; }
  bool SetTeamVisible(int32_t pTeam, bool pVisible) override {
    calls.push_back((pVisible ? "show " : "hide ") + std::to_string(pTeam));
    return present;
  }
  bool ModifyCameraTargetWeighting() override {
    calls.push_back("camera");
    return present;
  }
  bool SetTauntsEnabled(bool) override { return present; }
  bool PauseExecution(bool) override { return present; }
  bool present = true;
  std::vector<std::string> calls;
};

TEST_F(ContextCommands, AShownTeamReweightsTheCameraThreeSecondsLaterOnlyWhileAReplayIsThere) {
  auto replay = std::make_shared<StandInReplay>();
  container.BindInstance<IBattleReplayControls>(replay);
  Start("P", R"(hidden = BattleReplay.HideTeam(2); shown = BattleReplay.ShowTeam(2))");
  EXPECT_TRUE(Global("P", "hidden").AsBoolean());
  // Hiding reweights the camera at once, so "camera" follows "hide 2" directly. Showing adds only
  // "show 2" for now; its own "camera" would come three seconds later.
  EXPECT_EQ(replay->calls, (std::vector<std::string>{"hide 2", "camera", "show 2"}));
  Frame(30);
  replay->present = false;  // the replay is left within the 3 s
  Frame(90);
  // The 30 and 90 frames together pass the three seconds. A fourth entry would mean that the
  // camera was changed although the replay had gone.
  EXPECT_EQ(replay->calls.size(), 3u);
  Start("Q", R"(gone = BattleReplay.ShowTeam(1))");
  EXPECT_FALSE(Global("Q", "gone").AsBoolean());
}

// Stands in for the making of a battle: it keeps the report and environment it was given and
// returns a plain context, so that the command has something to push.
class StandInLauncher final : public IBattleContextLauncher {
 public:
  std::shared_ptr<library::IGameContext> MakeReplayContext(std::shared_ptr<SimCombatReport> pReport,
                                                           const std::string& pEnvironment) override {
    made.push_back({pReport, pEnvironment});
    return std::make_shared<library::BasicContext>("BattleContext");
  }
  std::vector<std::pair<std::shared_ptr<SimCombatReport>, std::string>> made;
};

TEST_F(ContextCommands, APresetCombatIsReplayedOnItsScenarioAndAFailedOneReplaysNothing) {
  auto shared = std::make_shared<StandInSharedLogic>();
  auto launcher = std::make_shared<StandInLauncher>();
  container.BindInstance<ISharedScriptingManager>(shared);
  container.BindInstance<IBattleContextLauncher>(launcher);
  container.BindInstance<library::IGameContextManager>(contexts);
  // The report of an earlier combat, still held as the latest one.
  auto earlier = std::make_shared<SimCombatReport>(library::Value(), SimCombatReport::Inputs{});
  // Puts an older report where the latest one is kept. A command that read it from there after a
  // failed combat would replay the wrong battle, which the second half of the test would notice.
  auto latest = std::make_shared<CombatSimSharedData>();
  latest->RefreshCombatReport(earlier);
  dataCenter->CreateDataContainer<CombatSimSharedData>(library::TypeNameOf<CombatSimSharedData>(), latest);
  shared->presetReport = std::make_shared<SimCombatReport>(library::Value(), SimCombatReport::Inputs{});
  Start("P", R"(System.PresetCombat("Raiders", "Base", 7, "Desert"))");
  ASSERT_EQ(launcher->made.size(), 1u);
  // Compares the pointers, so it must be the very report of this combat. The earlier one was built
  // from the same empty inputs and could not be told apart by content.
  EXPECT_EQ(launcher->made[0].first, shared->presetReport);
  EXPECT_EQ(launcher->made[0].second, "Desert");
  EXPECT_EQ(contexts->pushed.size(), 1u);
  shared->presetReport = nullptr;
  Start("P", R"(System.PresetCombat("Raiders", "Base", 8, "Desert"))");
  // The second combat was requested as well; without this check, unchanged counts below could
  // simply mean that the command never ran.
  EXPECT_EQ(shared->presets, (std::vector<std::string>{"Raiders vs Base", "Raiders vs Base"}));
  EXPECT_EQ(launcher->made.size(), 1u) << "the earlier combat's report is not replayed";
  EXPECT_EQ(contexts->pushed.size(), 1u);
}

// --- media -----------------------------------------------------------------------------------------

class StandInStories final : public IStoryPlayer {
 public:
  // A story whose end the test decides by setting "finished"; starting it only leaves a mark.
  class Story final : public IStoryHandler {
   public:
    void StartStory() override { started = true; }
    bool IsStoryFinished() const override { return finished; }
    bool started = false;
    bool finished = false;
  };
  // Hands out whatever task the test has put in "loading", so that has to be set before the script
  // calls for a story.
  std::shared_ptr<library::ITask<std::shared_ptr<IStoryHandler>>> LoadStory(const std::string& pPath) override {
    loads.push_back(pPath);
    return loading;
  }
  void UnloadStory(const std::string& pPath, const std::shared_ptr<IStoryHandler>&) override { unloads.push_back(pPath); }
  std::shared_ptr<library::IDummyTask<std::shared_ptr<IStoryHandler>>> loading;
  std::vector<std::string> loads, unloads;
};

TEST_F(ContextCommands, AStoryResumesWithFalseWhenItCannotLoadAndTrueOnceFinishedAndUnloaded) {
  auto runner = std::make_shared<library::TaskRunner>(mainLoop);
  auto stories = std::make_shared<StandInStories>();
  container.BindInstance<IStoryPlayer>(stories);
  // Left open at first: the script stays suspended until the test ends the task.
  stories->loading = runner->template CreateDummyTask<std::shared_ptr<IStoryHandler>>();
  Run("result = Story.Play('Intro')");
  Frame(3);
  EXPECT_EQ(stories->loads, (std::vector<std::string>{"Intro"})) << "the story's name; its player makes the path";
  // Loading fails. The script has to resume with false and not with an error, and nothing is
  // unloaded because no story was received.
  stories->loading->SetException(std::make_exception_ptr(std::runtime_error("missing")));
  Frame(3);
  EXPECT_EQ(log, (std::vector<std::string>{"resumed"}));
  EXPECT_FALSE(Global("P", "result").AsBoolean());
  EXPECT_TRUE(stories->unloads.empty());
  log.clear();
  auto story = std::make_shared<StandInStories::Story>();
  // The first task has ended with an exception, so the second run needs a new one. It is completed
  // before the call, which moves the wait from the loading to the story itself.
  stories->loading = runner->template CreateDummyTask<std::shared_ptr<IStoryHandler>>();
  stories->loading->Set(story);
  Run("result = Story.Play('Intro')");
  Frame(3);
  EXPECT_TRUE(story->started);
  // The story has started but is not finished, so the script must still be suspended.
  EXPECT_TRUE(log.empty());
  story->finished = true;
  Frame(2);
  EXPECT_EQ(log, (std::vector<std::string>{"resumed"}));
  EXPECT_TRUE(Global("P", "result").AsBoolean());
  EXPECT_EQ(stories->unloads, (std::vector<std::string>{"Intro"}));
}

// Returns the task the test holds, which gives the test control over when and how a video ends.
class StandInVideos final : public IVideoPlayer {
 public:
  std::shared_ptr<library::ITask<void>> PlayVideo(const std::string& pPath) override {
    played.push_back(pPath);
    return playing;
  }
  std::shared_ptr<library::IDummyTask<void>> playing;
  std::vector<std::string> played;
};

TEST_F(ContextCommands, AVideoResumesOnceItsTaskIsOverWithWhetherItSucceeded) {
  // Run before any player is bound: the command must resume with false instead of waiting for a
  // task that cannot exist.
  Run("result = Video.Play('Video/intro')");
  Frame(2);
  EXPECT_EQ(log, (std::vector<std::string>{"resumed"})) << "no video player: at once";
  EXPECT_FALSE(Global("P", "result").AsBoolean());
  auto runner = std::make_shared<library::TaskRunner>(mainLoop);
  auto videos = std::make_shared<StandInVideos>();
  container.BindInstance<IVideoPlayer>(videos);
  for (const bool fails : {false, true}) {
    log.clear();
    // Each pass needs an open task of its own, put in place before the call, since the one from
    // the pass before is already done.
    videos->playing = runner->CreateDummyTask();
    Run("result = Video.Play('Video/intro')");
    Frame(3);
    EXPECT_TRUE(log.empty()) << "waits for the video's task";
    // Done with null ends the task normally and with an exception ends it as failed. Both have to
    // resume the script; only the result differs.
    videos->playing->Done(fails ? std::make_exception_ptr(std::runtime_error("halted")) : nullptr);
    Frame(2);
    EXPECT_EQ(log, (std::vector<std::string>{"resumed"}));
    EXPECT_EQ(Global("P", "result").AsBoolean(), !fails);
  }
  // Two entries for three calls: the first call found no player.
  EXPECT_EQ(videos->played, (std::vector<std::string>{"Video/intro", "Video/intro"}));
}

TEST_F(ContextCommands, TweensOfATagPlayForwardForTheGivenDuration) {
  engine::GameObject* object = engine::GameObject::Create("Glow");
  object->AddComponent<ScriptingTag>("Glow", false);
  auto* tween = object->AddComponent<tween::Tween>();
  // Starts away from 0 so that the progress of 0 checked below proves that the command rewound the
  // tween before playing it.
  tween->SetProgress(0.7f);
  Start("P", R"(Tweener.Play("Glow", 0.5))");
  EXPECT_EQ(tween->duration, 0.5f);
  EXPECT_EQ(tween->progress(), 0.0f);
  EXPECT_TRUE(tween->isPlaying());
}

TEST_F(ContextCommands, TheTutorialWaitMatchesTheTriggerAndTheConditionAndASkipLeavesItWaiting) {
  // One event sent to the waiting script, with the state of the condition at that moment and
  // whether the wait should end with it.
  struct Raise {
    std::vector<library::Value> parameters;
    bool conditionHolds;
    bool ends;
  };
  // The first three each miss one thing: another text, a number in place of a text, and the right
  // text while the condition fails. Only the last meets both demands.
  const std::vector<Raise> raises = {{{library::Value("Other")}, true, false},
                                     {{library::Value(5)}, true, false},
                                     {{library::Value("Farm")}, false, false},
                                     {{library::Value("Farm")}, true, true}};
  // A single wait receives all four events, so an event that does not match must leave it
  // listening for the next.
  Run("CommandWaitForTutorialEvent('on_building_event', 'Farm', 'Ready')");
  Frame(2);
  for (const Raise& raise : raises) {
    conditions->holds = raise.conditionHolds ? std::set<std::string>{"Ready"} : std::set<std::string>{};
    manager->SendGlobalEvent("on_building_event", raise.parameters);
    Frame(2);
    EXPECT_EQ(log.size(), raise.ends ? 1u : 0u) << raise.parameters[0].ToDisplayString();
  }
  log.clear();
  Run("CommandWaitForTutorialEvent('on_building_event', 'Farm', '')");
  Frame(2);
  manager->SendGlobalEvent("on_building_event", {});
  Frame(2);
  EXPECT_EQ(log, (std::vector<std::string>{"resumed"})) << "an event without parameters passes the trigger";
  log.clear();
  Run("CommandWaitForTutorialEvent('on_building_event', '', '')");
  Frame(2);
  // The skip is sent before the event on purpose: the event would end the wait if it were still
  // listening.
  notifications->Notify(library::NotificationKeys::ON_SKIP_CURRENT_TUTORIAL);
  manager->SendGlobalEvent("on_building_event", {});
  Frame(5);
  EXPECT_TRUE(log.empty()) << "a skipped wait no longer listens and stays suspended";
}

class RecordingProfiles final : public IUserProfileManager {
 public:
  std::shared_ptr<ProfileTask> GetPlayerProfile(int64_t, bool) override { return nullptr; }
  std::shared_ptr<ProfilesTask> GetPlayerProfiles(const std::vector<int64_t>&) override { return nullptr; }
  std::shared_ptr<network::ResponseTask> SubscribePushNotifications(const std::vector<int32_t>& pIds) override {
    subscribed.push_back(pIds);
    return nullptr;
  }
  std::shared_ptr<network::ResponseTask> UnsubscribePushNotifications(const std::vector<int32_t>&) override { return nullptr; }
  std::shared_ptr<std::vector<std::string>> GetNotifications() const override { return nullptr; }
  bool IsNotificationEnabled(const std::string&) const override { return false; }
  std::vector<std::vector<int32_t>> subscribed;
};

TEST_F(ContextCommands, PushSubscriptionsSendTheNamesReferenceIdsAndRefuseTheZeroId) {
  auto profiles = std::make_shared<RecordingProfiles>();
  container.BindInstance<IUserProfileManager>(profiles);
  // Four calls but two recorded lists. The third call fails as a whole, so not even "Food" is
  // sent, and the fourth passes a bare text where a table is needed. pcall keeps the third call's
  // error from ending the script before the fourth.
  Start("P", R"(
    ListenToPushNotifications({"Food", "Gold"})
    ListenToPushNotifications({})
    zeroOk, zeroError = pcall(ListenToPushNotifications, {"Food", ""})
    ListenToPushNotifications("Food")
  )");
  // The ids of a one-at-a-time hash written apart from the client's.
  EXPECT_EQ(profiles->subscribed, (std::vector<std::vector<int32_t>>{{1866040071, -936017180}, {}}))
      << "an empty table sends no ids; a zero id sends nothing";
  EXPECT_FALSE(Global("P", "zeroOk").AsBoolean());
  // The message must reach the script, since it is the only hint at which check refused the call.
  EXPECT_NE(Text("P", "zeroError").value_or("").find("GetStringHash just hashed something to 0!"), std::string::npos);
}

// A news service that can be bound before it is ready. It follows the usual contract: a callback
// runs at once when the service is ready and is otherwise kept until it is.
class InitializingNews final : public INewsManager, public IInitializableManager {
 public:
  void SetShowNews(bool) override {}
  void ShowNews() override { ++shown; }
  void ShowAllNews() override {}
  bool IsInitialized() const override { return initialized; }
  void InvokeWhenInitialized(const Callback& pCallback) override {
    if (initialized) {
      pCallback();
    } else {
      waiting.push_back(pCallback);
    }
  }
  void FinishInitialization() {
    // Set before the callbacks run, so one that registers another callback has it called directly
    // instead of added to the list being walked.
    initialized = true;
    for (auto& callback : waiting) callback();
    // Emptied so that finishing a second time would not run the same callbacks again.
    waiting.clear();
  }
  bool initialized = false;
  std::vector<Callback> waiting;
  int shown = 0;
};

TEST_F(ContextCommands, NewsAskedForBeforeTheNewsServiceIsReadyIsShownOnceItIs) {
  // The script runs while no news service is bound, so the request has to outlast two stages: the
  // binding and then the initialisation.
  Start("P", R"(System.PopNews(true))");
  auto news = std::make_shared<InitializingNews>();
  container.BindInstance<INewsManager>(news);
  EXPECT_EQ(news->shown, 0) << "bound but not initialised";
  news->FinishInitialization();
  // Exactly one showing: the request must not be carried out once for each stage.
  EXPECT_EQ(news->shown, 1);
}

}  // namespace
}  // namespace vyk::quillon::testing

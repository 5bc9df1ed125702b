// The war tracker as the HUDs hold it, over the real window stacks: the open buttons of the map's
// and the base's HUD, the slide toggle holding the gestures, the tabs, the drill-downs raised by
// the deployment rows and the back button, and the rows' controls: a march row's go-to and a
// rally row's disband prompt.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <string>
#include <vector>

#include "app/flow/GameContextManager.h"
#include "app/services/IGamePrompts.h"
#include "base/MainHUDData.h"
#include "binding/context/SceneModelContext.h"
#include "logic/actions/IRallyWithdrawals.h"
#include "logic/actions/MapWindowUIData.h"
#include "map/armies/ArmySharedData.h"
#include "map/model/MapPlayerSharedDataInternal.h"
#include "map/scene/MapHUDData.h"
#include "net/messages/SharedMessages.h"
#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "screens/hud/MainHud.h"
#include "screens/map/MapHud.h"
#include "screens/radar/RadarSceneParts.h"
#include "screens/radar/RadarDrillDowns.h"
#include "screens/radar/WarTracker.h"
#include "screens/radar/WarTrackerPopupUI.h"
#include "social/radar/RadarManager.h"
#include "tests/app/NullGameData.h"
#include "tests/support/LocalUserRecord.h"
#include "tests/support/TestTexts.h"
#include "tests/support/UIProbe.h"
#include "tests/support/WindowOnLayer.h"
#include "tests/ui/game/GameWindowTestSupport.h"
#include "ui/game/GamePrompts.h"
#include "ui/game/PromptUI.h"

namespace vyk::quillon::gametest {
namespace {

using army::ArmyJourneyStatus;
using army::DetailedArmyData;
using network::servermessages::MarchIntent;

// This one id ties the data together: it is the local user's id in SetUp(), the owner of the
// marches made by March() and the leader of rally 900. The other rallies in these tests are led by
// 8, so a row counts as the player's own by comparison with this number.
constexpr int64_t ME = 7;
// SetUp() stores this cell as the player's base, and March() starts its marches here, so march 41
// reads as one leaving home and the tests look for it among the outgoing marches.
constexpr library::Point2D BASE{100, 200};

// An empty window that accepts plain window data. It is registered for scenes that a press in the
// tracker can open, so the stack holds a window whose data the tests can read back without
// building the real screen.
class StubWindow final : public engine::Cloneable<StubWindow, AshveldUI<WindowUIData>> {};

// The rally service's leave and disband, recorded.
class Withdrawals final : public IRallyWithdrawals {
 public:
  // Says no for every rally, even for 900, whose row names the player as leader. The disband of
  // 900 therefore has to get through on the row's own data and not on this answer.
  bool IsLeaderOf(int64_t) const override { return false; }
  // Both the confirmed disband and the leave end in this call, so the tests tell them apart by
  // order: 900 is pushed first by the disband, then 901 by the leave. The null task gives the
  // caller nothing to wait for.
  std::shared_ptr<library::ITask<void>> WithdrawRally(int64_t pRallyId) override {
    withdrawn.push_back(pRallyId);
    return nullptr;
  }
  // Records nothing. If a row's control ended here instead of in WithdrawRally(), the expected
  // lists {900} and {900, 901} would not be met.
  std::shared_ptr<library::ITask<void>> InstantWithdrawRally(int64_t, int64_t) override { return nullptr; }
  std::vector<int64_t> withdrawn;
};

// Builds a gathering march of the local player, under way from BASE to pTo. The intent is set on
// the army and again on its march record, and the two have to agree. The record's list of armies
// stays unset; a test that needs mercenaries fills it in, as the drill-down test does with march
// 12.
DetailedArmyData March(int64_t pId, library::Point2D pTo) {
  DetailedArmyData data;
  data.ArmyId = pId;
  data.Intent = MarchIntent::Gather;
  data.StartLocation = {BASE.x, BASE.y};
  data.EndLocation = {pTo.x, pTo.y};
  data.Status = ArmyJourneyStatus::InProgress;
  data.TimeToArrive = std::make_shared<network::servermessages::ElapsedTimeData>(10000, network::RelativeTime(5000));
  data.Owner = std::make_shared<GenericPlayerData>(ME, "Me", 1, 0, nullptr);
  data.March = std::make_shared<network::servermessages::MarchData>();
  data.March->Intent = MarchIntent::Gather;
  return data;
}

class WarTrackerOnTheHudTest : public GameWindowFixture {
 protected:
  // The base fixture is set up first and torn down last, so everything added here lives within its
  // lifetime. The scenes are registered, the services bound and the three shared records stored
  // before a test opens a HUD, because the tracker is built and filled from them when its HUD
  // comes up.
  void SetUp() override {
    GameWindowFixture::SetUp();
    testing::UseTexts({{"WARNING_TEXT", "Warning"}, {"DISBAND_CONFIRM_CONTENTS", "Disband?"}, {"CONFIRM_TEXT", "OK"}});
    MainHud::RegisterScene();
    MapHud::RegisterScene();
    WarTrackerPopupUI::RegisterScene();
    // These are scenes the tracker or the HUD around it can ask for and whose content does not
    // matter here. The creator runs later, when such a window is opened, so each one keeps its own
    // copy of the scene's name.
    for (const char* scene : {"CommanderProfileUI", "BundleUI", "VipUI", "TerritoryMapUI", "TransitionUI", "NewDeploymentUI"}) {
      engine::SceneManager::RegisterScene(scene, [scene = std::string(scene)](engine::Scene) {
        engine::GameObject::CreateUI(scene)->AddComponent<StubWindow>();
      });
    }
    container.BindInstance<library::ITaskRunner>(h.taskRunner);
    container.BindInstance<IGameData>(gameData);
    container.BindInstance<IRallyWithdrawals>(rallies);
    // The prompts are built over the fixture's own window stacks, so the disband question comes up
    // as a PromptUI that the test can find with Top() and press.
    container.BindInstance<IGamePrompts>(std::make_shared<GamePrompts>(windows));
    container.BindInstance<library::IGameContextManager>(contexts);
    UIModelContextBase::InitializeGameSystems();
    // A request for a profile is answered at once with a task that is already done and holds no
    // profile. No test here has to wait for one, and no label can owe its text to one. The lambda
    // holds its own reference to the runner.
    profiles->profileAnswer = [runner = h.taskRunner](int64_t) {
      auto task = runner->CreateDummyTask<std::optional<network::servermessages::PlayerProfileData>>();
      task->Set(std::nullopt);
      return task;
    };
    h.dataCenter->CreateDataContainer<UserSharedData>(UserSharedData::KEY, std::make_shared<testing::LocalUserRecord>(ME));
    auto player = std::make_shared<map::MapPlayerSharedDataInternal>();
    player->SetPlayerBaseCell(BASE);
    h.dataCenter->CreateDataContainer<MapPlayerSharedData>(MapPlayerSharedData::KEY, player);
    // March 41 to (120, 230) is the single march the player has when a HUD opens. The tests rely
    // on it: one outgoing row, both march counts at "1", the destination label and a go-to whose
    // transition aims at 41.
    armies->UpdatePersonalArmies({March(41, {120, 230})}, true, BASE);
    h.dataCenter->CreateDataContainer<army::ArmySharedData>(army::ArmySharedData::KEY, armies);
  }
  // The game systems and the texts are reached through static calls and do not belong to the
  // fixture, so what SetUp() put there has to be cleared here or it would still be there for the
  // next test in the process.
  void TearDown() override {
    UIModelContextBase::ResetGameSystems();
    GameText::Clear();
    GameWindowFixture::TearDown();
  }

  // The tracker of the HUD on top of the layer "HUD" of a stack.
  static WarTracker* TrackerOn(WindowUIStack* pStack) {
    const LayerData* layer = WindowUIStackHelper::FindLayer("HUD", pStack->GetStackLayerIndexMap(), pStack->GetStackLayers());
    if (layer == nullptr || layer->windows.empty()) return nullptr;
    const auto* hud = dynamic_cast<const engine::Component*>(layer->windows.back().Get());
    return hud != nullptr ? radarscene::Part<WarTracker>(hud->transform(), WarTracker::OBJECT_NAME) : nullptr;
  }
  // The tracker is looked up only after Settle(), which gives the opened window the frames it
  // needs to come up. The result is null if it did not.
  WarTracker* OpenBaseHud() {
    windows->PlayerBaseStack()->OpenWindow(std::make_shared<MainHUDData>());
    Settle();
    return TrackerOn(windows->PlayerBaseStack());
  }
  // The view is switched to the map before its HUD is opened on the map's stack. The first test
  // goes on reading the tracker of the base's HUD after this call, so that HUD has to outlive the
  // switch.
  WarTracker* OpenMapHud() {
    windows->ViewMap();
    windows->MapStack()->OpenWindow(std::make_shared<map::MapHUDData>());
    Settle();
    return TrackerOn(windows->MapStack());
  }
  // Presses the control at pPath below the tracker, as a player's tap does.
  static bool Press(WarTracker* pTracker, const std::string& pPath) {
    return vyk::testing::UIProbe::Press(*pTracker->gameObject(), pPath);
  }
  // Slides the menu in, as the player's press on the slide toggle does, and waits until it stands.
  bool SlideIn(WarTracker* pTracker) {
    if (pTracker == nullptr || !pTracker->ListHidden() || !Press(pTracker, WarTracker::SLIDE_TOGGLE)) return false;
    return WaitFor([&] { return !pTracker->ListMoving(); }) && !pTracker->ListHidden();
  }
  // The shown rows of a category's list.
  static std::vector<engine::GameObject*> Rows(WarTracker* pTracker, const std::string& pCategory) {
    std::vector<engine::GameObject*> out;
    engine::Transform* list = radarscene::FindDeep(pTracker->transform(), pCategory);
    for (int i = 0; list != nullptr && i < list->childCount(); ++i) {
      engine::GameObject* row = list->GetChild(i)->gameObject();
      // Inactive children are left out, as is any child whose name does not begin with the row
      // prefix; rfind() from position 0 can match only at the very start of the name.
      if (row->activeSelf() && row->name().rfind(WarTracker::ROW, 0) == 0) out.push_back(row);
    }
    return out;
  }
  static bool PressIn(engine::GameObject* pRow, const char* pName) { return vyk::testing::UIProbe::Press(*pRow, pName); }
  // The deployment window's data opened on a stack, null for none.
  std::shared_ptr<NewDeploymentUIData> Deployment() const {
    return gametest::ShownWindowData<NewDeploymentUIData>({windows->PlayerBaseStack(), windows->MapStack()});
  }
  // Frames until pDone holds, for at most 20 s of wall-clock time.
  bool WaitFor(const std::function<bool()>& pDone) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!pDone() && std::chrono::steady_clock::now() < end) {
      h.Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return pDone();
  }
  // Reads the state that the menu's state object is really in. The value under LIST_STATE_KEY in
  // the model is a separate thing, and the drill-down test compares the two once.
  static std::string ListState(WarTracker* pTracker) { return pTracker->ListStateObject->CurrentStateName(); }
  // Goes through every layer of the system stack and returns the data of the first transition
  // window, or null if there is none. The window itself is a StubWindow, so its data is all there
  // is to check.
  std::shared_ptr<TransitionUIData> Transition() const {
    for (const LayerData& layer : windows->SystemStack()->GetStackLayers()) {
      for (const auto& shown : layer.windows) {
        auto data = shown.Get() != nullptr ? std::dynamic_pointer_cast<TransitionUIData>(shown.Get()->WindowData()) : nullptr;
        if (data) return data;
      }
    }
    return nullptr;
  }

  std::shared_ptr<library::GameContextManager> contexts = std::make_shared<library::GameContextManager>(nullptr);
  std::shared_ptr<IGameData> gameData = std::make_shared<testing::NullGameData>();
  std::shared_ptr<Withdrawals> rallies = std::make_shared<Withdrawals>();
  // Kept under its internal type because SetUp() needs UpdatePersonalArmies(); the data centre
  // hands the same object out as ArmySharedData.
  std::shared_ptr<army::ArmySharedDataInternal> armies = std::make_shared<army::ArmySharedDataInternal>();
};

// In this test's messages "out" means that the menu is shown and "in" that it is hidden, the
// reverse of the wording of SlideIn() and of the tests below. ListHidden() is the firm guide:
// false after the first press on the toggle, true after the second.
TEST_F(WarTrackerOnTheHudTest, EachHudShowsItsOwnOpenButtonsAndTheToggleHoldsTheGesturesUntilTheMenuIsIn) {
  WarTracker* tracker = OpenBaseHud();
  ASSERT_NE(tracker, nullptr) << "no tracker on the base's HUD";
  int opened = 0;
  // The delegate is kept in a variable because the same one has to be handed to RemoveListener()
  // later. It counts in a local variable, so it must be off the bus before the test ends.
  const auto listener = library::NotifyDelegate<>([&] { ++opened; });
  h.bus->AddListener(TrackerNotifications::ON_WARTRACKER_OPENED, listener);
  ASSERT_TRUE(baseGestures->IsEnabled());
  ASSERT_TRUE(Press(tracker, WarTracker::SLIDE_TOGGLE));
  EXPECT_EQ(opened, 1);
  // Both the hidden flag and the gestures change with the press itself, before the slide has run.
  // On the way back the gestures are checked only after the slide has ended.
  EXPECT_FALSE(tracker->ListHidden());
  EXPECT_FALSE(baseGestures->IsEnabled());
  ASSERT_TRUE(WaitFor([&] { return !tracker->ListMoving(); })) << "the slide out never ended";
  EXPECT_FALSE(baseGestures->IsEnabled()) << "held while the menu is out";
  const std::string open = "OpenButtons/BaseButtons/" + std::string(WarTracker::OPEN_BUTTON);
  // The press is taken, yet the count stays at 1: this button can show the menu but does not hide
  // it. Its other half follows below, where the menu is hidden and the same press brings the count
  // to 3.
  ASSERT_TRUE(Press(tracker, open));
  EXPECT_EQ(opened, 1) << "the open button does nothing while the menu is out";
  ASSERT_TRUE(Press(tracker, WarTracker::SLIDE_TOGGLE));
  EXPECT_EQ(opened, 2) << "closing raises it too";
  ASSERT_TRUE(WaitFor([&] { return !tracker->ListMoving(); })) << "the slide in never ended";
  EXPECT_TRUE(tracker->ListHidden());
  EXPECT_TRUE(baseGestures->IsEnabled()) << "given back once the menu is in";
  ASSERT_TRUE(Press(tracker, open));
  EXPECT_EQ(opened, 3) << "the open button slides a hidden menu out";
  h.bus->RemoveListener(TrackerNotifications::ON_WARTRACKER_OPENED, listener);

  // Each HUD shows its own open buttons.
  struct Case {
    const char* hud;
    WarTracker* tracker;
    const char* state;
  };
  // The base's tracker is still in use beside this one, so each HUD is checked while the other
  // exists as well.
  WarTracker* onMap = OpenMapHud();
  ASSERT_NE(onMap, nullptr) << "no tracker on the map's HUD";
  for (const Case& c : {Case{"MainHud", tracker, "Base"}, Case{"MapHud", onMap, "Map"}}) {
    SCOPED_TRACE(c.hud);
    EXPECT_EQ(Read<std::string>(c.tracker->MainContext.Get(), WarTracker::SHOWN_BUTTONS_STATE_KEY), c.state);
    // The two groups of buttons exclude each other. Both are checked on both trackers, so a HUD
    // that showed both groups, or neither, would fail.
    const bool map = std::string(c.state) == "Map";
    EXPECT_EQ(radarscene::PartObject(c.tracker->transform(), "MapButtons")->activeSelf(), map);
    EXPECT_EQ(radarscene::PartObject(c.tracker->transform(), "BaseButtons")->activeSelf(), !map);
  }
}

// Slid out, the menu's controls are off the screen and take nothing, neither a press nor a tap at
// their place; a slide in gives them back at once, a slide out (the toggle, or another tracker's
// opening) takes them away at its end. The open buttons and the toggle stay.
TEST_F(WarTrackerOnTheHudTest, SlidOutTheMenusControlsTakeNoPressAndNoTap) {
  using vyk::testing::UIProbe;
  WarTracker* tracker = OpenBaseHud();
  ASSERT_NE(tracker, nullptr);
  ASSERT_TRUE(tracker->ListHidden());
  const std::string ralliesTab = "Menu/Tabs/" + std::string(WarTracker::RALLIES_LIST) + "Tab";
  const std::string reportsTab = "Menu/Tabs/" + std::string(WarTracker::REPORTS_LIST) + "Tab";
  const std::string marchesTab = "Menu/Tabs/" + std::string(WarTracker::MARCHES_LIST) + "Tab";
  // Press() goes to a control by its path; this asks instead what lies at the tab's centre on the
  // screen, as a finger would find it. The tab's place is read anew on each call because it moves
  // with the menu, and the hit must be the tab itself and not something over it.
  const auto tapReaches = [&] {
    engine::Transform* tab = tracker->transform()->Find(ralliesTab);
    if (tab == nullptr) return false;
    const UIProbe::TapTarget target = UIProbe::TapTargetAt(UIProbe::Centre(*tab->gameObject()));
    return target.clicks && target.at == tab;
  };
  const auto slidOutControlsTakeNothing = [&](const char* pWhen) {
    SCOPED_TRACE(pWhen);
    EXPECT_FALSE(Press(tracker, ralliesTab)) << "a press on a slid-out tab";
    EXPECT_FALSE(Press(tracker, "Menu/" + std::string(WarTracker::BACK_BUTTON)));
    EXPECT_FALSE(Press(tracker, "Menu/" + std::string(WarTracker::POPUP_BUTTON)));
    EXPECT_FALSE(tapReaches()) << "a tap where the slid-out tab is";
    for (engine::GameObject* row : Rows(tracker, WarContentLoader::PERSONAL_OUTGOING_MARCHES)) {
      EXPECT_FALSE(PressIn(row, WarTracker::GO_TO_BUTTON)) << "a slid-out row's go-to";
    }
  };
  slidOutControlsTakeNothing("after creation");
  // A refused press must also have had no effect: the list has not changed to the rallies, and no
  // go-to has opened a transition.
  EXPECT_NE(ListState(tracker), WarTracker::RALLIES_LIST);
  EXPECT_TRUE(Transition() == nullptr) << "a slid-out go-to led somewhere";
  // The open button is on the screen: the menu's controls are there at once.
  ASSERT_TRUE(Press(tracker, "OpenButtons/BaseButtons/" + std::string(WarTracker::OPEN_BUTTON)));
  EXPECT_TRUE(Press(tracker, ralliesTab)) << "opening: the tabs take presses at once";
  EXPECT_EQ(ListState(tracker), WarTracker::RALLIES_LIST);
  ASSERT_TRUE(Press(tracker, marchesTab));
  // Waiting for the row here means that the later rounds of the check above have a go-to button on
  // which to try a press.
  ASSERT_TRUE(WaitFor([&] { return !Rows(tracker, WarContentLoader::PERSONAL_OUTGOING_MARCHES).empty(); }))
      << "the player's march has no row";
  ASSERT_TRUE(WaitFor([&] { return !tracker->ListMoving(); }));
  EXPECT_TRUE(tapReaches()) << "slid in";
  // Another tab is chosen first so that the press on the marches tab during the slide makes a
  // change that can be seen.
  ASSERT_TRUE(Press(tracker, reportsTab));
  // The toggle slides it out; on its way it is still on the screen.
  ASSERT_TRUE(Press(tracker, WarTracker::SLIDE_TOGGLE));
  h.Frame();
  // After a single frame the menu must still be on its way, otherwise the next press would not be
  // testing the slide at all.
  ASSERT_TRUE(tracker->ListMoving());
  EXPECT_TRUE(Press(tracker, marchesTab)) << "still sliding out: still on the screen";
  ASSERT_TRUE(WaitFor([&] { return !tracker->ListMoving(); }));
  slidOutControlsTakeNothing("slid out by the toggle");
  // The marches tab pressed during the slide has held, and the refused press on the rallies tab
  // after it changed nothing.
  EXPECT_EQ(ListState(tracker), WarTracker::MARCHES_LIST);
  // Another tracker's opening slides it out the same way.
  ASSERT_TRUE(SlideIn(tracker));
  h.bus->Notify(PlayerTaskNotifications::ON_QUESTTRACKER_OPENED);
  ASSERT_TRUE(WaitFor([&] { return !tracker->ListMoving(); }));
  slidOutControlsTakeNothing("slid out by the quest tracker");
}

// The way through the lists is rallies, rally members, army details, and back again one step at a
// time. A third press on the back button finds nothing to go back to and leaves the rallies
// showing.
TEST_F(WarTrackerOnTheHudTest, DrillDownsStackOnTheVisibleListTheBackButtonUnwindsThemAndATabForgetsThem) {
  WarTracker* tracker = OpenBaseHud();
  ASSERT_NE(tracker, nullptr);
  ASSERT_TRUE(SlideIn(tracker));
  ASSERT_TRUE(Press(tracker, "Menu/Tabs/" + std::string(WarTracker::RALLIES_LIST) + "Tab"));
  EXPECT_EQ(ListState(tracker), WarTracker::RALLIES_LIST);
  EXPECT_EQ(Read<std::string>(tracker->MainContext.Get(), WarTracker::LIST_STATE_KEY), WarTracker::RALLIES_LIST);
  // The deployment rows raise these when their details are asked for.
  h.bus->Notify(RadarNotifications::RADAR_VIEW_RALLY_DETAILS, std::shared_ptr<IRallyData>());
  EXPECT_EQ(ListState(tracker), WarTracker::RALLY_MEMBERS_LIST);
  // The pointer is null but typed, so the notification carries the payload type its listeners
  // expect. Only the change of list matters here; the last test sends a real record.
  h.bus->Notify(RadarNotifications::RADAR_VIEW_RALLY_ARMY_DETAILS, std::shared_ptr<IRallyDetailedArmyData>());
  EXPECT_EQ(ListState(tracker), WarTracker::ARMY_DETAILS_LIST);
  const std::string back = "Menu/" + std::string(WarTracker::BACK_BUTTON);
  ASSERT_TRUE(Press(tracker, back));
  EXPECT_EQ(ListState(tracker), WarTracker::RALLY_MEMBERS_LIST);
  ASSERT_TRUE(Press(tracker, back));
  EXPECT_EQ(ListState(tracker), WarTracker::RALLIES_LIST);
  ASSERT_TRUE(Press(tracker, back));
  EXPECT_EQ(ListState(tracker), WarTracker::RALLIES_LIST) << "back with nothing to go back to";
  // The stack is empty again at this point, so this drill-down starts from the rallies list
  // itself. The reports tab then drops it, which is why the following press on the back button
  // stays on the reports.
  h.bus->Notify(RadarNotifications::RADAR_VIEW_ARMY_DETAILS, std::shared_ptr<army::IArmyData>());
  EXPECT_EQ(ListState(tracker), WarTracker::ARMY_DETAILS_LIST);
  ASSERT_TRUE(Press(tracker, "Menu/Tabs/" + std::string(WarTracker::REPORTS_LIST) + "Tab"));
  EXPECT_TRUE(tracker->MenuStateStack().empty()) << "a tab forgets the drill-downs";
  ASSERT_TRUE(Press(tracker, back));
  EXPECT_EQ(ListState(tracker), WarTracker::REPORTS_LIST);
  // Another tracker's opening hides this one's menu.
  ASSERT_FALSE(tracker->ListHidden());
  h.bus->Notify(TrackerNotifications::ON_SEARCHTRACKER_OPENED);
  EXPECT_TRUE(tracker->ListHidden());
}

TEST_F(WarTrackerOnTheHudTest, AMarchRowGoesToItsMarchAndTheRallyRowsJoinLeaveAndDisbandThroughTheirControls) {
  WarTracker* tracker = OpenBaseHud();
  ASSERT_NE(tracker, nullptr);
  ASSERT_TRUE(SlideIn(tracker));
  ASSERT_TRUE(WaitFor([&] { return !Rows(tracker, WarContentLoader::PERSONAL_OUTGOING_MARCHES).empty(); }))
      << "the player's march never got its row";
  engine::GameObject* march = Rows(tracker, WarContentLoader::PERSONAL_OUTGOING_MARCHES)[0];
  // The row says whose march it is and where it is going; the menu counts the player's marches.
  EXPECT_EQ(vyk::testing::UIProbe::LabelText(*march->transform(), WarTracker::OWNER_LABEL), "Me");
  EXPECT_EQ(vyk::testing::UIProbe::LabelText(*march->transform(), WarTracker::DESTINATION_LABEL),
            (library::Point2D{120, 230}.ToString()));
  const std::string counts = std::string("Menu/") + WarTracker::COUNTS + "/";
  EXPECT_EQ(vyk::testing::UIProbe::LabelText(*tracker->transform(), counts + WarContentLoader::PERSONAL_OUTGOING_MARCHES_COUNT), "1");
  EXPECT_EQ(vyk::testing::UIProbe::LabelText(*tracker->transform(), counts + WarContentLoader::PERSONAL_MARCHES_COUNT), "1");
  // The go-to has to lead to the march as a moving target, so the transition carries the army's id
  // and kind, not just a cell.
  ASSERT_TRUE(PressIn(march, WarTracker::GO_TO_BUTTON));
  ASSERT_TRUE(WaitFor([&] { return Transition() != nullptr; })) << "in the base the go-to opens the way to the map";
  EXPECT_EQ(Transition()->TargetID(), 41);
  EXPECT_EQ(Transition()->AfterTransitionTarget(), TransitionTarget::MarchingArmy);
  // Counts the windows over all layers of the system stack. The baseline taken next already
  // includes the first transition, so any further window would raise the number.
  const auto systemCount = [&] {
    size_t count = 0;
    for (const LayerData& layer : windows->SystemStack()->GetStackLayers()) count += layer.windows.size();
    return count;
  };
  const size_t systemWindows = systemCount();

  // March rows whose cell is missing or not of the cell form: their go-to leads nowhere.
  auto odd = std::make_shared<library::ValueList>();
  // The empty text stands for a row with no location key at all, and "north" for one whose
  // location cannot be read as a cell. Their id is 42, so a go-to that did work could be told from
  // the first march's 41.
  for (const char* location : {"", "north"}) {
    auto entry = std::make_shared<library::ValueDictionary>();
    entry->insert_or_assign("ID", library::Value(int64_t{42}));
    if (*location != 0) entry->insert_or_assign("CurrentLocation", library::Value(std::string(location)));
    odd->push_back(library::Value(entry));
  }
  tracker->MainContext->SetValue(WarContentLoader::ALLIANCE_MARCHES, library::Value(odd));
  ASSERT_TRUE(WaitFor([&] { return Rows(tracker, WarContentLoader::ALLIANCE_MARCHES).size() == 2; })) << "no rows without a cell";
  for (engine::GameObject* row : Rows(tracker, WarContentLoader::ALLIANCE_MARCHES)) {
    ASSERT_TRUE(PressIn(row, WarTracker::GO_TO_BUTTON));
    Settle(2);
    EXPECT_EQ(systemCount(), systemWindows) << "a row without a cell opened a window";
    EXPECT_EQ(Transition()->TargetID(), 41) << "the only transition is the first march's";
  }

  // Rally rows as the content loader writes them: one the player leads, one of an ally, and one
  // whose leader flag says the player's while its leader id is the ally's.
  ASSERT_TRUE(Press(tracker, "Menu/Tabs/" + std::string(WarTracker::RALLIES_LIST) + "Tab"));
  Settle(2);
  auto rows = std::make_shared<library::ValueList>();
  struct RallyRow {
    int64_t id, leader;
    bool flag;
  };
  // The leader's id and the leader flag are set apart on purpose. The flag decides whether a row
  // shows the disband control, while the id decides whether a press on it does anything; only
  // rally 902, with leader 8 and the flag set, separates the two.
  for (const RallyRow& made : {RallyRow{900, ME, true}, RallyRow{901, 8, false}, RallyRow{902, 8, true}}) {
    auto entry = std::make_shared<library::ValueDictionary>();
    entry->insert_or_assign("ID", library::Value(made.id));
    entry->insert_or_assign("LeaderID", library::Value(made.leader));
    entry->insert_or_assign("IsLeader", library::Value(made.flag));
    entry->insert_or_assign("TargetCoord", library::Value("(5, 6)"));
    auto leader = std::make_shared<library::ValueDictionary>();
    leader->insert_or_assign("FullName", library::Value("[AB] Leader " + std::to_string(made.leader)));
    entry->insert_or_assign("Leader", library::Value(leader));
    // The power is ten times the id, so each row has its own number: rally 901 must read "9010",
    // and a label filled from a neighbouring row would show up.
    entry->insert_or_assign("RallyPower", library::Value(made.id * 10));
    rows->push_back(library::Value(entry));
  }
  tracker->MainContext->SetValue(WarContentLoader::PERSONAL_OUTGOING_RALLIES, library::Value(rows));
  ASSERT_TRUE(WaitFor([&] { return Rows(tracker, WarContentLoader::PERSONAL_OUTGOING_RALLIES).size() == 3; })) << "no rally rows";
  const auto rallyRows = Rows(tracker, WarContentLoader::PERSONAL_OUTGOING_RALLIES);
  Settle(2);
  // Each rally row names its leader and its strength.
  EXPECT_EQ(vyk::testing::UIProbe::LabelText(*rallyRows[1]->transform(), WarTracker::LEADER_LABEL), "[AB] Leader 8");
  EXPECT_EQ(vyk::testing::UIProbe::LabelText(*rallyRows[1]->transform(), WarTracker::POWER_LABEL), "9010");
  EXPECT_FALSE(PressIn(rallyRows[1], WarTracker::DISBAND_BUTTON)) << "the disband control shows on the leader's rows only";
  EXPECT_FALSE(rallyRows[1]->transform()->Find(WarTracker::DISBAND_BUTTON)->gameObject()->activeSelf());
  EXPECT_TRUE(rallyRows[0]->transform()->Find(WarTracker::DISBAND_BUTTON)->gameObject()->activeSelf());
  // The disband reads the leader's id itself: a rally the player does not lead asks nothing.
  ASSERT_TRUE(PressIn(rallyRows[2], WarTracker::DISBAND_BUTTON));
  // The press on rally 902 was taken, since its flag shows the control. The frames run here give a
  // wrongly raised prompt the chance to appear before its absence is checked.
  Settle(2);
  EXPECT_EQ(Top<PromptUI>(PromptUIData::LAYER_NAME), nullptr) << "only the leader may disband";
  ASSERT_TRUE(PressIn(rallyRows[0], WarTracker::DISBAND_BUTTON));
  ASSERT_TRUE(WaitFor([&] { return Top<PromptUI>(PromptUIData::LAYER_NAME) != nullptr; })) << "no prompt";
  EXPECT_TRUE(rallies->withdrawn.empty()) << "nothing before the confirmation";
  // The confirmation takes presses once the prompt has opened.
  PromptButton* confirm = nullptr;
  // The button is searched for anew on each try and the pointer cleared first, so one found in an
  // earlier frame is never kept. Until the prompt has opened there may be no prompt, or a button
  // that is not yet interactable, and both mean another frame.
  ASSERT_TRUE(WaitFor([&] {
    PromptUI* prompt = Top<PromptUI>(PromptUIData::LAYER_NAME);
    confirm = nullptr;
    for (PromptButton* button : prompt != nullptr ? prompt->Buttons() : std::vector<PromptButton*>{}) {
      auto* pressable = button->gameObject()->GetComponent<engine::Button>();
      if (button->Type() == PromptButtonType::Positive && pressable != nullptr && pressable->IsInteractable()) confirm = button;
    }
    return confirm != nullptr;
  })) << "the confirmation takes no press";
  ASSERT_TRUE(vyk::testing::UIProbe::Press(*confirm->gameObject(), ""));
  EXPECT_EQ(rallies->withdrawn, (std::vector<int64_t>{900}));
  // Leaving asks no question: the id is recorded straight after the press, and rally 901, which
  // the player does not lead, is allowed to be left.
  ASSERT_TRUE(PressIn(rallyRows[1], WarTracker::LEAVE_BUTTON));
  EXPECT_EQ(rallies->withdrawn, (std::vector<int64_t>{900, 901}));
  ASSERT_TRUE(PressIn(rallyRows[1], WarTracker::JOIN_BUTTON));
  ASSERT_TRUE(WaitFor([&] { return Deployment() != nullptr; })) << "joining opens the deployment window";
  EXPECT_EQ(Deployment()->RallyId, 901);
  EXPECT_EQ(Deployment()->DeployReason, DeployReason::RallyJoin);
}

// The tracker's popup control opens the same lists in the popup window; there a march row shows
// its cell, and a press on that cell closes the popups and takes the player towards it (from the
// base, the way to the map at that cell).
TEST_F(WarTrackerOnTheHudTest, ThePopupControlOpensTheListsInAPopupWhoseRowCellTakesThePlayerThere) {
  WarTracker* tracker = OpenBaseHud();
  ASSERT_NE(tracker, nullptr);
  ASSERT_TRUE(SlideIn(tracker));
  ASSERT_TRUE(Press(tracker, "Menu/" + std::string(WarTracker::POPUP_BUTTON)));
  WarTrackerPopupUI* popup = nullptr;
  // The pointer is set inside the condition, so once the wait succeeds it holds the very window
  // that was found.
  ASSERT_TRUE(WaitFor([&] {
    popup = vyk::testing_support::FirstWindowOn<WarTrackerPopupUI>(windows->PlayerBaseStack(), WarTrackerPopupUIData::LAYER_NAME);
    return popup != nullptr;
  })) << "the popup control opened no popup";
  // The rows are collected afresh on each call, because the popup may not have filled its list yet
  // when it is first seen.
  const auto marchRows = [&] {
    std::vector<engine::GameObject*> rows;
    engine::Transform* list = popup->transform()->Find(WarContentLoader::PERSONAL_OUTGOING_MARCHES);
    if (list != nullptr) rows = vyk::testing::UIProbe::ShownChildren(*list);
    return rows;
  };
  ASSERT_TRUE(WaitFor([&] { return marchRows().size() == 1U; })) << "the player's march has no row in the popup";
  engine::GameObject* row = marchRows()[0];
  std::string cell;
  // The march is under way, so its present cell is not fixed in advance. The test takes whatever
  // the label says and later expects the transition to aim at exactly that cell. The outcome of
  // the wait is judged by the parse that follows, which fails on an empty text.
  WaitFor([&] {
    cell = vyk::testing::UIProbe::LabelText(*row->transform(), WarTrackerPopupUI::LOCATION);
    return !cell.empty();
  });
  const auto parsed = library::Point2D::TryParseFromString(cell);
  ASSERT_TRUE(parsed) << "the row's cell reads '" << cell << "'";
  // The row names the march's owner and where it is going; the popup counts the player's marches.
  EXPECT_EQ(vyk::testing::UIProbe::LabelText(*row->transform(), WarTrackerPopupUI::OWNER), "Me");
  EXPECT_EQ(vyk::testing::UIProbe::LabelText(*row->transform(), WarTrackerPopupUI::DESTINATION), library::Point2D(120, 230).ToString());
  for (const char* count : {WarContentLoader::PERSONAL_OUTGOING_MARCHES_COUNT, WarContentLoader::PERSONAL_MARCHES_COUNT}) {
    EXPECT_EQ(vyk::testing::UIProbe::LabelText(*popup->transform(), count), "1") << count;
  }
  ASSERT_TRUE(PressIn(row, WarTrackerPopupUI::LOCATION));
  ASSERT_TRUE(WaitFor([&] { return Transition() != nullptr; })) << "the cell's press led nowhere";
  EXPECT_EQ(Transition()->Transition(), TransitionContext::Map);
  EXPECT_EQ(Transition()->MapPoint(), *parsed);
  EXPECT_TRUE(WaitFor([&] {
    return vyk::testing_support::FirstWindowOn<WarTrackerPopupUI>(windows->PlayerBaseStack(), WarTrackerPopupUIData::LAYER_NAME) == nullptr;
  })) << "the popups stay open";
}

// A deployment row's details raise the drill-downs with their record: the tracker's army details
// list then shows one item per mercenary of that march, and its rally members list the rally.
TEST_F(WarTrackerOnTheHudTest, TheArmyDetailsDrillDownListsTheMarchsMercenaries) {
  WarTracker* tracker = OpenBaseHud();
  ASSERT_NE(tracker, nullptr);
  ASSERT_TRUE(SlideIn(tracker));
  // March 12 is not among the player's stored armies, which hold only 41, so the list can be
  // filled only from the record that the notification carries.
  DetailedArmyData withMercenaries = March(12, {110, 210});
  network::servermessages::MarchingArmyData army;
  army.Mercenaries.emplace();
  for (const auto& [id, level] : std::vector<std::pair<int32_t, int32_t>>{{101, 3}, {102, 9}}) {
    network::servermessages::MarchingMercenaryData mercenary;
    mercenary.Id = id;
    mercenary.Mercenary = std::make_shared<network::servermessages::MarchingMercenaryDetails>();
    mercenary.Mercenary->Id = id;
    mercenary.Mercenary->Level = level;
    army.Mercenaries->push_back(mercenary);
  }
  withMercenaries.March->Armies.emplace(std::vector<network::servermessages::MarchingArmyData>{army});
  // The pointer is cast to the interface because the payload's type has to be the one the first
  // drill-down test sends, a shared pointer to IArmyData.
  h.bus->Notify(RadarNotifications::RADAR_VIEW_ARMY_DETAILS,
                std::static_pointer_cast<army::IArmyData>(std::make_shared<army::ArmyData>(withMercenaries, true, BASE)));
  Settle(2);
  EXPECT_EQ(ListState(tracker), WarTracker::ARMY_DETAILS_LIST);
  engine::Transform* items = radarscene::FindDeep(tracker->transform(), "Mercenaries");
  ASSERT_NE(items, nullptr);
  std::vector<std::string> levels;
  for (engine::GameObject* item : vyk::testing::UIProbe::ShownChildren(*items)) {
    // An item that is active itself but lies under a hidden parent cannot be seen by the player,
    // so it is not counted. The levels 3 and 9 are then expected in the order of the march's
    // mercenaries.
    if (!item->activeInHierarchy()) continue;
    levels.push_back(vyk::testing::UIProbe::LabelText(*item->transform(), "Level"));
  }
  EXPECT_EQ(levels, (std::vector<std::string>{"3", "9"})) << "one item per mercenary, with its level";
}

}  // namespace
}  // namespace vyk::quillon::gametest

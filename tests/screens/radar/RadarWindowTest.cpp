// The radar window over the real window stacks, with its scene built by code: the centre cell,
// the markers per kind (one base per player id, the player's own first), the pools shrinking and
// growing with the records, the three deployment lists, the drill-down stack and back, the
// rally members' button states, the army details' mercenaries and their selection by tap, the
// selected marker's panel and its buttons, the location rows' go-to and delete, and the war
// tracker's slide and gestures.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <string>
#include <vector>

#include "assets/input/FingerGesturesController.h"
#include "assets/input/PinchGesture.h"
#include "assets/input/SwipeGesture.h"
#include "platform/engine/Input.h"
#include "binding/context/SceneModelContext.h"
#include "map/armies/ArmySharedData.h"
#include "map/armies/IRallyManager.h"
#include "map/armies/RallyData.h"
#include "logic/actions/MapWindowUIData.h"
#include "ui/windows/widgets/PromptButton.h"
#include "map/model/MapPlayerSharedDataInternal.h"
#include "map/model/MapSharedData.h"
#include "core/NotificationCenter.h"
#include "map/model/MapNotifications.h"
#include "platform/engine/Button.h"
#include "platform/engine/Canvas.h"
#include "ui/windows/stack/ScreenCanvasCamera.h"
#include "platform/engine/Text.h"
#include <cmath>
#include "platform/engine/RectTransformUtility.h"
#include "platform/engine/Screen.h"
#include "screens/radar/RadarLocationRows.h"
#include "social/radar/RadarLocationItem.h"
#include "net/messages/SharedMessages.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "screens/radar/RadarEntitySelected.h"
#include "heroes/cards/UIMercenaryModelContext.h"
#include "screens/radar/RadarOffscreenArrows.h"
#include "screens/radar/RadarSceneParts.h"
#include "screens/radar/RadarUI.h"
#include "screens/radar/RadarViewHandler.h"
#include "screens/radar/WarTracker.h"
#include "app/services/IGamePrompts.h"
#include "app/services/GameColorDefinition.h"
#include "app/services/IGameColorDefinition.h"
#include "data/text/GameText.h"
#include "data/core/MercenariesGameData.h"
#include "data/core/SkillGameData.h"
#include "tests/app/NullGameData.h"
#include "tests/support/TestTexts.h"
#include "ui/windows/library/UIUtils.h"
#include "ui/game/GamePrompts.h"
#include "ui/game/PromptUI.h"
#include <algorithm>
#include "social/alliance/AllianceInfo.h"
#include "social/alliance/AllianceSharedDataInternal.h"
#include "social/radar/RadarManager.h"
#include "tests/binding/BindingFixture.h"
#include "tests/support/LocalUserRecord.h"
#include "tests/support/PlayerWrittenTexts.h"
#include "tests/support/UIProbe.h"
#include "tests/ui/game/GameWindowTestSupport.h"

namespace vyk::quillon::gametest {
namespace {

using army::ArmyJourneyStatus;
using army::DetailedArmyData;
using network::servermessages::ElapsedTimeData;
using network::servermessages::MarchData;
using network::servermessages::MarchIntent;

// The local player's id. It is the user record's id, one of the three alliance members, the owner
// of the outgoing marches and the target of the incoming ones, so every side shown in the tests is
// judged against it.
constexpr int64_t ME = 7;
// The player's base cell. The map record, the player's own member entry and the fixture's marches
// share it, so a change here moves the start of marches 1 and 2 and the end of marches 3 and 4
// together.
constexpr library::Point2D BASE{100, 200};

// Builds a running march of 10 s in total, of which pRemainingMs are left. The default of 8000
// therefore means a fifth of the way is done, and 5000 means half way. Owner and target are named
// after their ids ("P7", "T50") and get no alliance; a test that needs one replaces the owner
// afterwards.
DetailedArmyData March(int64_t pId, MarchIntent pIntent, int64_t pOwner, int64_t pTarget, library::Point2D pFrom,
                       library::Point2D pTo, int64_t pRemainingMs = 8000) {
  DetailedArmyData data;
  data.ArmyId = pId;
  data.Intent = pIntent;
  data.StartLocation = {pFrom.x, pFrom.y};
  data.EndLocation = {pTo.x, pTo.y};
  data.Status = ArmyJourneyStatus::InProgress;
  data.TimeToArrive = std::make_shared<ElapsedTimeData>(10000, network::RelativeTime(pRemainingMs));
  data.Owner = std::make_shared<GenericPlayerData>(pOwner, "P" + std::to_string(pOwner), 1, 0, nullptr);
  data.Target = std::make_shared<GenericPlayerData>(pTarget, "T" + std::to_string(pTarget), 1, 0, nullptr);
  // The inner record repeats the intent, so both places agree on it. Its army list is left unset
  // here, and the mercenary test fills it in itself.
  data.March = std::make_shared<MarchData>();
  data.March->Intent = pIntent;
  return data;
}

// A rally record whose few facts the tests choose: id, leader and armies. The getters return
// references to members, so a value such as the empty target has to be a member too and not a
// temporary. The counts and the power stay 0, and there is no target player.
class Rally final : public IRallyData {
 public:
  // The constructor gives the rally a leader but no army. The leader's own army has to be added
  // with Join like the others: Rally(900, 8) has leader 8 and an empty army list until Join(31,
  // 8).
  Rally(int64_t pId, int64_t pLeader) : id(pId), start(100.0F, 50.0F) {
    leader = std::make_shared<rally::RallyPlayerData>(pLeader, library::SerializablePoint2D(40, 40), nullptr, "L");
  }
  int64_t RallyId() const override { return id; }
  const std::shared_ptr<IRallyPlayerData>& Leader() const override { return leader; }
  const std::shared_ptr<IRallyAllianceData>& AttackingAlliance() const override { return alliance; }
  int64_t TargetID() const override { return 0; }
  const network::servermessages::MarchCoord& TargetCoord() const override { return coord; }
  const std::shared_ptr<IRallyPlayerData>& TargetPlayer() const override { return target; }
  const std::shared_ptr<IRallyPlayerData>& TargetRaider() const override { return nobody; }
  const library::ElapsedTime& StartTime() const override { return start; }
  // No test sets an attack time, so the rally counts as still gathering. The pools test relies on
  // this when it expects a row in the list but no march marker for it.
  const std::optional<library::ElapsedTime>& AttackTime() const override { return attack; }
  const Armies& RallyArmies() const override { return armies; }
  const Armies& EnemyArmies() const override { return none; }
  int32_t rallyMercCount() const override { return 0; }
  int32_t enemyMercCount() const override { return 0; }
  int64_t power() const override { return 0; }
  std::shared_ptr<LoadTask> LazyLoadPlayerInfo(library::ITaskRunner&, std::shared_ptr<IUserProfileManager>,
                                               std::shared_ptr<IScanManager>, int32_t) override {
    return nullptr;
  }
  // Armies keep the order in which they joined. The tests join the leader's army first, and the
  // drill-down test takes the second one by its index, so the order of the calls matters.
  void Join(int64_t pArmy, int64_t pOwner) {
    armies.push_back(std::make_shared<rally::RallyDetailedArmyData>(
        pArmy, std::make_shared<rally::RallyPlayerData>(pOwner, library::SerializablePoint2D(1, 1), nullptr, "M"),
        library::ElapsedTime(10, 5), IRallyDetailedArmyData::Mercenaries{}, library::SerializablePoint2D(0, 0),
        library::SerializablePoint2D(4, 4), 0));
  }
  int64_t id;
  std::shared_ptr<IRallyPlayerData> leader, target, nobody;
  std::shared_ptr<IRallyAllianceData> alliance;
  network::servermessages::MarchCoord coord;
  library::ElapsedTime start;
  std::optional<library::ElapsedTime> attack;
  Armies armies, none;
};

// The rally record as a plain vector that the tests edit directly. An edit alone tells nobody:
// with the window already open, a test has to call NotifyChange on the rally container afterwards,
// while a rally added before Open is found by the window's first mapping.
class Rallies final : public RallySharedData {
 public:
  // Appends to the caller's vector and leaves what it already holds in place.
  void GetRallies(std::vector<std::shared_ptr<IRallyData>>& pRally) const override {
    pRally.insert(pRally.end(), list.begin(), list.end());
  }
  // Gives null for an id that is not in the list, which is how a rally that has ended looks to
  // whoever asks for it by id.
  std::shared_ptr<IRallyData> GetRally(int64_t pId) const override {
    for (const auto& rally : list) {
      if (rally->RallyId() == pId) return rally;
    }
    return nullptr;
  }
  std::vector<std::shared_ptr<IRallyData>> list;
};

// The colour table's sides: the player green, enemies red, everything else white.
class SideColours final : public IGameColorDefinition {
 public:
  // Three plainly different tints, so that a row's side can be checked by comparing exact colours:
  // {1, 0, 0, 1} on an enemy row and {0, 1, 0, 1} on the player's own.
  engine::Vector4 GetTintForColorID(std::string_view pColorID) const override {
    if (pColorID == "PlayerSelf") return {0, 1, 0, 1};
    if (pColorID == "PlayerEnemy") return {1, 0, 0, 1};
    return {1, 1, 1, 1};
  }
  // Hands the text back without colour mark-up, so labels can be compared with plain strings.
  std::string ColorCodeText(std::string_view pText, std::string_view) override { return std::string(pText); }
  std::string GetHexColorOfColorID(std::string_view) override { return "FFFFFF"; }
};

// The fixture fills the records before a window opens, and each test calls Open itself, so a test
// can still add to the records or bind a service first. Once the window is open, a test changes a
// record, notifies through its container and, where views have to follow, lets frames pass with
// Settle.
class RadarWindowTest : public GameWindowFixture {
 protected:
  // The bindings come before InitializeGameSystems. A test that has to give the model contexts
  // another service resets them, binds it and initializes them again, as the mercenary test does
  // with its game data.
  void SetUp() override {
    GameWindowFixture::SetUp();
    RadarUI::RegisterScene();
    // The flag is read once, here, so a derived fixture has to set it in its constructor. Setting
    // it after this SetUp has run would leave the empty controller bound.
    if (realGestures) {
      // The radar's own swipe and pinch, as the client's settings give every gesture set.
      auto* holder = engine::GameObject::Create("RadarGestures");
      // Replaces the empty controller before it is bound below, so that the window and the test
      // hold the same object.
      radarGestures = FingerGesturesController::FromComponents({holder->AddComponent<SwipeGesture>(), holder->AddComponent<PinchGesture>()});
    }
    // The window gets this very controller under the radar's id. That is why the tests can ask
    // radarGestures->IsEnabled() to learn whether the menu or the panel is holding the gestures.
    container.BindInstance<IFingerGesturesController>(radarGestures, IFingerGesturesController::RADAR_ID);
    container.BindInstance<IGameColorDefinition>(colours);
    // The rows' labels read the process-wide colour table: give them an empty one.
    GameColorDefinition::SetInstance(std::make_shared<GameColorDefinition>());
    container.BindInstance<IGamePrompts>(std::make_shared<GamePrompts>(windows));
    UIModelContextBase::InitializeGameSystems();
    h.dataCenter->CreateDataContainer<UserSharedData>(UserSharedData::KEY, std::make_shared<testing::LocalUserRecord>(ME));
    auto player = std::make_shared<map::MapPlayerSharedDataInternal>();
    player->SetPlayerBaseCell(BASE);
    h.dataCenter->CreateDataContainer<MapPlayerSharedData>(MapPlayerSharedData::KEY, player);
    auto info = std::make_shared<AllianceInfo>();
    info->AllianceId = 55;
    info->Tag = "TAG";
    alliance->ReceiveMyAllianceInfo(info);
    // The three members cover three cases for the base markers. The player has the own base
    // marker, member 8 at (90, 90) is also the owner of incoming march 4 and must not be marked
    // twice, and member 9 has no march, so only the member list can bring up a marker at (150,
    // 150).
    for (const auto& [id, cell] : std::vector<std::pair<int64_t, library::Point2D>>{{ME, BASE}, {8, {90, 90}}, {9, {150, 150}}}) {
      alliance->ReceiveMyAllianceMemberInfo(
          std::make_shared<AllianceMemberInfo>(id, "member" + std::to_string(id), 0, cell, 1, 0, 0, 0, 0, 1, false));
    }
    h.dataCenter->CreateDataContainer<AllianceSharedData>(AllianceSharedData::KEY, alliance);
    // The flag is true for marches the player sent and false for those that end on the player's
    // base. March 1 has 3 s left and march 2 has 6 s, so a list sorted by remaining time shows
    // march 1 first.
    armies->UpdatePersonalArmies({March(1, MarchIntent::Attack, ME, 50, BASE, {120, 200}, 3000),
                                  March(2, MarchIntent::Reinforcement, ME, 60, BASE, {130, 210}, 6000)},
                                 true, BASE);
    // One incoming march per side: player 70 is in no alliance record and counts as an enemy,
    // while player 8 is a member and counts as an ally. Each therefore adds one row to a different
    // list.
    armies->UpdatePersonalArmies({March(3, MarchIntent::Attack, 70, ME, {300, 300}, BASE),
                                  March(4, MarchIntent::Reinforcement, 8, ME, {90, 90}, BASE)},
                                 false, BASE);
    // The containers are kept because NotifyChange on them is what makes an open window map the
    // records again after a test has edited armies or rallies.
    armyContainer = h.dataCenter->CreateDataContainer<army::ArmySharedData>(army::ArmySharedData::KEY, armies);
    rallyContainer = h.dataCenter->CreateDataContainer<RallySharedData>(RallySharedData::KEY, rallies);
  }

  // Game systems, texts and the colour table are process-wide. They are cleared here so that the
  // next test in the same process does not start with this one's texts or services, and the base
  // fixture goes down last.
  void TearDown() override {
    UIModelContextBase::ResetGameSystems();
    GameText::Clear();
    GameColorDefinition::SetInstance(nullptr);
    GameWindowFixture::TearDown();
  }
  // Frames until pDone holds, for at most 20 s of wall-clock time.
  bool WaitFor(const std::function<bool()>& pDone) {
    // The limit is wall-clock time and not a number of frames, since some of the awaited steps may
    // need real time to pass. The short sleep lets that time run between the frames.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!pDone() && std::chrono::steady_clock::now() < end) {
      h.Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The condition is asked once more after the loop, so it may run many times and has to be
    // repeatable. Predicates here that fill a captured variable assign it afresh on each call for
    // that reason.
    return pDone();
  }
  // The map is shown first because the radar is opened on the map's stack. Without pData the
  // window gets data with no cell and opens on the player's base. The result is null when no radar
  // stands on the stack after settling.
  RadarUI* Open(std::shared_ptr<RadarUIData> pData = std::make_shared<RadarUIData>()) {
    ::vyk::quillon::testing::ErrorCapture errors;
    windows->ViewMap();
    windows->MapStack()->OpenWindow(std::move(pData));
    Settle();
    // Error lines written while the window opens count as failures of the test, even if the window
    // itself comes up.
    for (const auto& line : errors.errors) ADD_FAILURE() << line;
    return OpenRadar();
  }
  // Slides the side menu in, as the player's press on its toggle does, and waits until it stands.
  bool SlideMenuIn(RadarUI* pWindow) {
    // Refuses to press when the menu is already in, since the same toggle would then slide it out.
    // The result is false for a null window, an absent toggle or a press that is not taken, so
    // callers assert on it.
    engine::GameObject* toggle = pWindow != nullptr ? radarscene::PartObject(pWindow->transform(), "SlideToggle") : nullptr;
    if (toggle == nullptr || !pWindow->ListHidden() || !vyk::testing::UIProbe::Press(*toggle, "")) return false;
    // At most 100 frames, so a slide that does not end gives a false result below and not an
    // endless loop.
    for (int i = 0; i < 100 && pWindow->ListMoving(); ++i) h.Frame();
    return !pWindow->ListHidden() && !pWindow->ListMoving();
  }
  // Looks for a radar on the map stack's HUD layer as it stands now. Null means that none is
  // there, and the tests use this to tell that a back press has closed the window.
  RadarUI* OpenRadar() const {
    const LayerData* layer = WindowUIStackHelper::FindLayer("HUD", windows->MapStack()->GetStackLayerIndexMap(),
                                                            windows->MapStack()->GetStackLayers());
    if (layer == nullptr) return nullptr;
    // With RADAR_DEBUG set in the environment, each layer's windows are printed to stderr, which
    // helps when the radar is not found on the layer expected here.
    if (getenv("RADAR_DEBUG")) {
      for (const auto& l : windows->MapStack()->GetStackLayers()) {
        for (const auto& w : l.windows) fprintf(stderr, "layer %s window %p\n", l.layerName.c_str(), static_cast<void*>(w.Get()));
      }
    }
    RadarUI* found = nullptr;
    for (const auto& window : layer->windows) {
      // The cast gives null for the layer's other windows. Should there be several radars, the
      // last one in the layer's list is returned.
      if (auto* radar = dynamic_cast<RadarUI*>(window.Get())) found = radar;
    }
    return found;
  }

  // Tests that drive fingers or the wheel need the radar's real swipe and pinch; the others leave
  // this false.
  bool realGestures = false;
  // A controller without any gesture component. The tests that keep it ask it only whether it is
  // enabled.
  std::shared_ptr<FingerGesturesController> radarGestures = FingerGesturesController::FromComponents({});
  std::shared_ptr<SideColours> colours = std::make_shared<SideColours>();
  std::shared_ptr<AllianceSharedDataInternal> alliance = std::make_shared<AllianceSharedDataInternal>();
  std::shared_ptr<army::ArmySharedDataInternal> armies = std::make_shared<army::ArmySharedDataInternal>();
  std::shared_ptr<Rallies> rallies = std::make_shared<Rallies>();
  std::shared_ptr<library::DataContainer<army::ArmySharedData>> armyContainer;
  std::shared_ptr<library::DataContainer<RallySharedData>> rallyContainer;
};

// Presses the control named pName anywhere below pRoot, as a player's tap does.
bool PressPart(const engine::Component& pRoot, const std::string& pName) {
  // False stands for two cases, no part of that name or a part that takes no press. The tests use
  // it both to drive the window and to show that a control is out of reach.
  engine::GameObject* control = radarscene::PartObject(pRoot.transform(), pName);
  return control != nullptr && vyk::testing::UIProbe::Press(*control, "");
}
// The same search started at one game object. Passing a row finds that row's own "DetailsButton",
// where a search from the window would meet those of other rows as well.
bool PressPart(const engine::GameObject& pRoot, const std::string& pName) {
  engine::GameObject* control = radarscene::PartObject(pRoot.transform(), pName);
  return control != nullptr && vyk::testing::UIProbe::Press(*control, "");
}

// Writes each pooled base marker's cell as one number, x * 1000 + y, in pool order: (120, 200)
// becomes 120200 and (90, 90) becomes 90090. The code is unique while y lies between 0 and 999.
// The player's own base is not part of this pool.
std::vector<int64_t> BaseCells(const RadarUIMap& pMap) {
  std::vector<int64_t> cells;
  for (size_t i = 0; i < pMap.PlayerBases().Count(); ++i) {
    const engine::Vector2 at = pMap.PlayerBases().At(i)->GetPos();
    cells.push_back(static_cast<int64_t>(at.x) * 1000 + static_cast<int64_t>(at.y));
  }
  return cells;
}

// Runs on the fixture's records alone. Marches 1 and 2 belong to the player, 3 comes from an enemy
// and 4 from an ally, which gives two, one and one rows in the lists and four march markers on the
// map.
TEST_F(RadarWindowTest, OpensOnTheBaseWithOneBaseMarkerPerPlayerAndTheThreeLists) {
  RadarUI* window = Open();
  ASSERT_NE(window, nullptr);
  RadarUIMap* map = window->radarMap.Get();
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(window->CentreCell(), BASE);
  // The view's own coordinates are checked besides the centre cell, so that the camera really
  // stands over the base and the window does not merely report it.
  EXPECT_NEAR(map->RadarView->GetViewCoord().x, 100, 0.01F);
  EXPECT_NEAR(map->RadarView->GetViewCoord().y, 200, 0.01F);
  ASSERT_NE(map->OwnBase(), nullptr);
  // The own base is kept apart from the pooled ones and still counts as a marked cell. That is
  // what stops a second marker from being put there for the player's member entry.
  EXPECT_TRUE(map->IsMarked(BASE.x, BASE.y));
  EXPECT_EQ(map->OwnBase()->allegiance, DeploymentAllegiance::YOU);
  // Attack target 50 at its cell, reinforcement target 60, incoming owners 70 and 8 at their
  // starts, member 9 idle; the player (7) and member 8 a second time never.
  EXPECT_EQ(BaseCells(*map), (std::vector<int64_t>{120200, 130210, 300300, 90090, 150150}));
  EXPECT_EQ(map->PlayerBases().At(4)->allegiance, DeploymentAllegiance::ALLY) << "the idle member";
  EXPECT_EQ(map->PlayerBases().At(2)->allegiance, DeploymentAllegiance::ENEMY) << "the attacker";
  EXPECT_EQ(map->Marches().Count(), 4U) << "two outgoing, two incoming";
  EXPECT_EQ(window->OwnRows().size(), 2U);
  ASSERT_EQ(window->AllyRows().size(), 1U);
  EXPECT_EQ(window->AllyRows()[0]->GetOwnerID(), 8);
  ASSERT_EQ(window->EnemyRows().size(), 1U);
  EXPECT_EQ(window->EnemyRows()[0]->GetOwnerID(), 70);
  EXPECT_LE(window->OwnRows()[0]->GetRemainingTime(), window->OwnRows()[1]->GetRemainingTime()) << "by remaining time";
  EXPECT_EQ(window->yourDelpoymentItemCollection->CollectionCount(), 2);
  // A tap on a march marker's body opens the panel with the march.
  ASSERT_NE(map->Marches().At(0)->GetComponent<engine::Button>(), nullptr);
  EXPECT_TRUE(vyk::testing::UIProbe::Press(*map->Marches().At(0)->gameObject(), ""));
  // The argument true includes inactive children, so the lookup also finds the panel while it is
  // closed.
  RadarEntitySelected* panel = window->GetComponentInChildren<RadarEntitySelected>(true);
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->IsOpen());
  // rfind with position 0 can match only at the very start, so a result of 0 means that the title
  // begins with this text. What follows it is the owner's name.
  EXPECT_EQ(panel->TitleLabel->text().rfind("Marching Army : ", 0), 0U) << panel->TitleLabel->text();
  EXPECT_TRUE(panel->Slider1Root->activeSelf()) << "the march's arrival as a countdown";
}

// A march marker's panel names the march's owner by their alliance tag and name as they wrote
// them: never the game's text of a text id one is spelled like, and none of their mark-up or links
// live; the header's format (the game's text) stays as written.
TEST_F(RadarWindowTest, AMarchsPanelShowsItsOwnersTagAndNameAsWrittenWithNothingOfThemLive) {
  // The two header formats are given as the game's texts: a tag "Wolf" would show as "[Wolf]". The
  // square brackets come from the format and not from the player, so they have to survive as they
  // are.
  const ::vyk::testing::WrittenNameTexts texts({{"HEADER_TAG_TEXT", "[{0}]"}, {"HEADER_NAME_TEXT", "{0}"}});
  RadarUI* window = Open();
  ASSERT_NE(window, nullptr);
  RadarUIMap* map = window->radarMap.Get();
  RadarEntitySelected* panel = window->GetComponentInChildren<RadarEntitySelected>(true);
  ASSERT_NE(panel, nullptr);
  // The fixture's marches are taken away so that the marker at index 0 is the march under test in
  // each round.
  armies->RemovePersonalArmies({1, 2, 3, 4});
  int64_t id = 40;
  // One round per text a player may write. Each round uses a new march id, from 41 on, and gives
  // the same text as owner name and as alliance tag, so both places in the header are checked with
  // it.
  for (const ::vyk::testing::PlayerWrittenText& c : ::vyk::testing::PlayerWrittenTexts()) {
    SCOPED_TRACE(c.what);
    DetailedArmyData march = March(++id, MarchIntent::Attack, 70, ME, {102, 202}, BASE, 9000);
    march.Owner = std::make_shared<GenericPlayerData>(70, c.written, 1, 0, std::make_shared<GenericAllianceData>(31, "Wolves", c.written));
    armies->UpdatePersonalArmies({march}, false, BASE);
    armyContainer->NotifyChange();
    Settle(2);
    ASSERT_EQ(map->Marches().Count(), 1U);
    ASSERT_TRUE(vyk::testing::UIProbe::Press(*map->Marches().At(0)->gameObject(), "")) << "the marker's body takes taps";
    Settle(2);
    ASSERT_TRUE(panel->IsOpen());
    const std::string tag = "[" + ::vyk::testing::AsWritten(c.written) + "] ";
    EXPECT_TRUE(::vyk::testing::ShowsAsWritten(panel->CompactHeaderLabel.Get(), c.written, tag));
    EXPECT_TRUE(::vyk::testing::ShowsAsWritten(panel->TitleLabel.Get(), c.written, "Marching Army : " + tag));
    // The panel is closed and the march removed before the next round, so the next tap has to open
    // the panel afresh with that round's owner.
    ASSERT_TRUE(vyk::testing::UIProbe::Press(*panel->SelectRoot.Get(), "CloseButton"));
    armies->RemovePersonalArmies({id});
  }
}

// Follows the march pool from four markers to one and up to three again, and then adds a rally.
// The row lists are checked along the way, because the same change notifications drive them.
TEST_F(RadarWindowTest, PoolsShrinkAndGrowWithTheRecordsAndARallyChangeRebuildsEveryList) {
  RadarUI* window = Open();
  ASSERT_NE(window, nullptr);
  RadarUIMap* map = window->radarMap.Get();
  // A Ref reads as null once its object has been destroyed. It can therefore be compared later,
  // where a raw pointer to the destroyed marker could not be used.
  engine::Ref<RadarMarchEntity> kept(map->Marches().At(0));
  engine::Ref<RadarMarchEntity> surplus(map->Marches().At(3));
  // Leaves march 1 alone. One marker has to remain and three have to go, and the one that remains
  // must be the same object as before.
  armies->RemovePersonalArmies({2, 3, 4});
  armyContainer->NotifyChange();
  Settle(2);
  EXPECT_EQ(map->Marches().Count(), 1U);
  EXPECT_EQ(kept.Get(), map->Marches().At(0)) << "the first marker is reused";
  EXPECT_EQ(surplus.Get(), nullptr) << "the surplus is destroyed";
  EXPECT_EQ(window->EnemyRows().size(), 0U);
  armies->UpdatePersonalArmies({March(5, MarchIntent::Attack, 70, ME, {300, 300}, BASE),
                                March(6, MarchIntent::Attack, 71, ME, {310, 300}, BASE)},
                               false, BASE);
  armyContainer->NotifyChange();
  // No frame runs between the notification and this check, so the change itself has to map the
  // records. The three are march 1, which stayed, and the new marches 5 and 6.
  EXPECT_EQ(map->Marches().Count(), 3U) << "grown again";
  // The leader, player 70, is not in the alliance, so the rally belongs in the enemy list.
  // Together with marches 5 and 6 this makes three rows.
  auto rally = std::make_shared<Rally>(900, 70);
  rallies->list.push_back(rally);
  rallyContainer->NotifyChange();
  EXPECT_EQ(window->EnemyRows().size(), 3U) << "two marches and the enemy rally";
  EXPECT_EQ(map->Rallies().Count(), 0U) << "a gathering rally has no march marker";
}

// A notification for a rally and one for an army of it each put a state on the menu's stack, so
// the depth is 2. CloseWindow works as a back step: it takes one state off while there is one, and
// with an empty stack it closes the window.
TEST_F(RadarWindowTest, TwoDrillDownsThenThreeBacksCloseTheWindowAndATabForgetsThem) {
  RadarUI* window = Open();
  ASSERT_NE(window, nullptr);
  auto rally = std::make_shared<Rally>(900, 8);
  rally->Join(31, 8);
  rally->Join(32, 9);
  rallies->list.push_back(rally);
  rallyContainer->NotifyChange();
  h.bus->Notify(RadarNotifications::RADAR_VIEW_RALLY_DETAILS, std::shared_ptr<IRallyData>(rally));
  EXPECT_EQ(window->ListStateObject->CurrentStateName(), RadarUI::RALLY_MEMBERS_LIST);
  EXPECT_EQ(window->RallyMembersList->ButtonState(), RadarUIRallyMembersList::JOIN_BUTTONS) << "an ally not in it";
  h.bus->Notify(RadarNotifications::RADAR_VIEW_RALLY_ARMY_DETAILS, rally->armies[1]);
  EXPECT_EQ(window->ListStateObject->CurrentStateName(), RadarUI::ARMY_DETAILS_LIST);
  EXPECT_EQ(window->GetMenuStateStackCount(), 2U);
  // Back from depth 2 leads to the rally's members, and the next back leads to the list shown
  // before the first drill-down.
  window->CloseWindow();
  EXPECT_EQ(window->ListStateObject->CurrentStateName(), RadarUI::RALLY_MEMBERS_LIST);
  window->CloseWindow();
  EXPECT_EQ(window->ListStateObject->CurrentStateName(), RadarUI::YOUR_DEPLOYMENT_LIST);
  EXPECT_EQ(OpenRadar(), window) << "still open";
  h.bus->Notify(RadarNotifications::RADAR_VIEW_RALLY_DETAILS, std::shared_ptr<IRallyData>(rally));
  // Choosing a main list empties the stack. The single CloseWindow below then closes the window at
  // once, although a drill-down was open a moment ago.
  window->SetToLocationsMenu();
  EXPECT_EQ(window->GetMenuStateStackCount(), 0U) << "a tab forgets the drill-downs";
  window->CloseWindow();
  Settle();
  EXPECT_EQ(OpenRadar(), nullptr) << "an empty stack: back closes";
}

// Sets the members list up directly with the viewer's id and side, so four relations to one rally
// can be checked without opening the window for different players.
TEST_F(RadarWindowTest, RallyMembersShowTheButtonsOfThePlayersRelationAndAVanishedRallyNone) {
  RadarUI* window = Open();
  ASSERT_NE(window, nullptr);
  RadarUIRallyMembersList* members = window->RallyMembersList.Get();
  auto rally = std::make_shared<Rally>(900, ME);
  rally->Join(30, ME);
  rally->Join(31, 8);
  // The table covers leader, member, ally outside the rally and enemy. The last row repeats the
  // leader's id with ally set to false and still expects the enemy state, so the side decides
  // before the id is looked at.
  struct Case {
    int64_t me;
    bool ally;
    const char* state;
    bool joinable;
  } cases[] = {{ME, true, RadarUIRallyMembersList::LEADER_BUTTONS, false},
               {8, true, RadarUIRallyMembersList::ALLY_RALLY_BUTTONS, false},
               {9, true, RadarUIRallyMembersList::JOIN_BUTTONS, true},
               {ME, false, RadarUIRallyMembersList::ENEMY_RALLY_BUTTONS, false}};
  for (const Case& c : cases) {
    members->Setup(rally, c.me, c.ally);
    EXPECT_EQ(members->ButtonState(), c.state) << c.me;
    EXPECT_EQ(members->JoinRoot->activeSelf(), c.joinable) << c.me;
    ASSERT_NE(members->LeaderItem(), nullptr);
    // The rally has two armies, 30 of the leader and 31 of player 8. The leader's army has its own
    // item, so the collection holds one entry and not two.
    EXPECT_EQ(members->LeaderItem()->Context()->GetOwnerID(), ME) << "the leader's army first";
    EXPECT_EQ(members->rallyMemberItemCollection->CollectionCount(), 1) << "then the others";
  }
  members->Setup(rally, 9, true);
  // The record holds no rally 900 when the change is notified. The list, set up just before with
  // the join button showing, then has to drop its buttons and its members.
  rallies->list.clear();
  rallyContainer->NotifyChange();
  EXPECT_EQ(members->ButtonState(), RadarUIRallyMembersList::NO_BUTTONS);
  EXPECT_FALSE(members->JoinRoot->activeSelf());
  EXPECT_EQ(members->rallyMemberItemCollection->CollectionCount(), 0);
  // The list keeps to the id it was set up with. Rally 901 turning up in the record is no reason
  // to fill it again.
  rallies->list.push_back(std::make_shared<Rally>(901, 8));
  rallyContainer->NotifyChange();
  EXPECT_EQ(members->ButtonState(), RadarUIRallyMembersList::NO_BUTTONS) << "another rally does not bring it back";
}

// The gestures are held from the moment the menu starts to slide in until it has slid out
// completely, so a finger on the menu cannot pan the radar behind it. The dark screen is checked
// at both ends of that span.
TEST_F(RadarWindowTest, TheSlideToggleHoldsTheRadarGesturesUntilTheMenuHasSlidAway) {
  RadarUI* window = Open();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(radarGestures->IsEnabled());
  EXPECT_TRUE(PressPart(*window, "SlideToggle")) << "the toggle is a button of the scene";
  EXPECT_FALSE(radarGestures->IsEnabled());
  EXPECT_TRUE(window->DarkScreenRoot->activeSelf());
  // StepMenu moves the slide by a chosen time and needs no frames, which makes it possible to stop
  // in the middle. After 0.1 the slide is still under way, and a further 1.0 ends it.
  window->StepMenu(0.1F);
  window->TriggerMenuSlideTween();
  EXPECT_FALSE(window->ListHidden()) << "a toggle while moving is ignored";
  window->StepMenu(1.0F);
  EXPECT_FALSE(window->ListMoving());
  window->HideMenu();
  window->StepMenu(0.1F);
  EXPECT_FALSE(radarGestures->IsEnabled()) << "still sliding away";
  window->StepMenu(1.0F);
  EXPECT_TRUE(radarGestures->IsEnabled());
  EXPECT_FALSE(window->DarkScreenRoot->activeSelf());
}

// Declared here because the next test needs it; the definition stands further down with the
// deployment row tests.
std::vector<engine::GameObject*> ShownRows(UIArray* pList);

// Slid away, the side menu's panel is off the screen and its controls take nothing, neither a
// press nor a tap at their place; the slide toggle gives them back at once, and a slide away (the
// toggle, or a marker's selection) takes them at its end. The toggle, map and server buttons stay.
TEST_F(RadarWindowTest, SlidAwayTheSideMenusControlsTakeNoPressAndNoTap) {
  using vyk::testing::UIProbe;
  RadarUI* window = Open();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(window->ListHidden());
  // The deployment and raider tabs are named after the list state they open, with "Tab" added. The
  // locations tab does not follow this: it is called "LocationsTab" and opens the resource list.
  const std::string allyTab = std::string(RadarUI::ALLY_DEPLOYMENT_LIST) + "Tab";
  // Counts as pressed only if there is a shown row and its button takes the press. With an empty
  // list it is false as well.
  const auto detailsOfFirstRow = [&] {
    const auto rows = ShownRows(window->yourDelpoymentItemCollection.Get());
    return !rows.empty() && PressPart(*rows[0], "DetailsButton");
  };
  // Tests the way of a real finger. PressPart addresses the control itself, while this asks what
  // lies at the centre of the tab on the screen and whether that would react, so an object in
  // front of the tab or a tab off the screen gives false.
  const auto tapReaches = [&] {
    engine::GameObject* tab = radarscene::PartObject(window->transform(), allyTab);
    if (tab == nullptr) return false;
    const UIProbe::TapTarget target = UIProbe::TapTargetAt(UIProbe::Centre(*tab));
    return target.clicks && target.at == tab->transform();
  };
  // Run three times: after opening, after a slide by the toggle and after one caused by a marker.
  // It expects an empty drill-down stack at its end, so the menu must hold no drill-down when it
  // is called.
  const auto slidAwayControlsTakeNothing = [&](const char* pWhen) {
    SCOPED_TRACE(pWhen);
    EXPECT_FALSE(PressPart(*window, allyTab)) << "a press on a slid-away tab";
    EXPECT_FALSE(PressPart(*window, std::string(RadarUI::RAIDER_LIST) + "Tab"));
    EXPECT_FALSE(PressPart(*window, "LocateButton")) << "a drill-down's control";
    EXPECT_FALSE(detailsOfFirstRow()) << "a slid-away row's details";
    EXPECT_FALSE(tapReaches()) << "a tap where the slid-away tab is";
    EXPECT_EQ(window->GetMenuStateStackCount(), 0U);
  };
  slidAwayControlsTakeNothing("after opening");
  EXPECT_EQ(window->ListStateObject->CurrentStateName(), RadarUI::YOUR_DEPLOYMENT_LIST);
  ASSERT_TRUE(PressPart(*window, "SlideToggle")) << "the toggle stays on the screen";
  EXPECT_TRUE(PressPart(*window, allyTab)) << "sliding in: the tabs take presses at once";
  EXPECT_EQ(window->ListStateObject->CurrentStateName(), RadarUI::ALLY_DEPLOYMENT_LIST);
  for (int i = 0; i < 100 && window->ListMoving(); ++i) h.Frame();
  ASSERT_FALSE(window->ListMoving());
  EXPECT_TRUE(tapReaches()) << "slid in";
  ASSERT_TRUE(PressPart(*window, std::string(RadarUI::YOUR_DEPLOYMENT_LIST) + "Tab"));
  EXPECT_TRUE(detailsOfFirstRow()) << "slid in, a row's details drill down";
  EXPECT_EQ(window->ListStateObject->CurrentStateName(), RadarUI::ARMY_DETAILS_LIST);
  // Takes the army details off the stack again, so that the later check for an empty stack speaks
  // about the presses made there and not about this one.
  window->CloseWindow();
  // The toggle slides it away; on its way it is still on the screen.
  ASSERT_TRUE(PressPart(*window, "SlideToggle"));
  // One frame lets the slide begin without ending it; the press on the tab below has to land in
  // between.
  h.Frame();
  ASSERT_TRUE(window->ListMoving());
  EXPECT_TRUE(PressPart(*window, allyTab)) << "still sliding away: still on the screen";
  for (int i = 0; i < 100 && window->ListMoving(); ++i) h.Frame();
  slidAwayControlsTakeNothing("slid away by the toggle");
  // A marker's selection slides it away too.
  ASSERT_TRUE(SlideMenuIn(window));
  ASSERT_TRUE(UIProbe::Press(*window->radarMap->Marches().At(0)->gameObject(), ""));
  // ListHidden turns true as soon as the slide away starts, while ListMoving tells when it has
  // ended. The controls are therefore checked only after the loop that waits for the end.
  EXPECT_TRUE(window->ListHidden());
  for (int i = 0; i < 100 && window->ListMoving(); ++i) h.Frame();
  slidAwayControlsTakeNothing("slid away by a marker's selection");
  EXPECT_TRUE(PressPart(*window, "ServerButton")) << "the server button stays on the screen";
}

TEST_F(RadarWindowTest, ACellWithMinusOneOpensOnTheBaseAndASelectFlagSelectsTheMarkerThere) {
  // A -1 in one of the coordinates is enough to count as no cell: (12, -1) opens on the base at
  // (100, 200) and not somewhere in column 12.
  RadarUI* window = Open(std::make_shared<RadarUIData>(library::Point2D{12, -1}, false));
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->CentreCell(), BASE);
  window->CloseWindow();
  Settle();
  // The listener is added after the first window has closed and before the second opens, so the
  // one entry expected here can come only from the selection made while opening.
  std::vector<RadarBaseEntity*> selected;
  const auto listener = library::NotifyDelegate<RadarBaseEntity*>([&](RadarBaseEntity* pEntity) { selected.push_back(pEntity); });
  h.bus->AddListener(RadarNotifications::RADAR_ENTITY_SELECTED, listener);
  RadarUI* again = Open(std::make_shared<RadarUIData>(library::Point2D{130, 210}, true));
  ASSERT_NE(again, nullptr);
  ASSERT_EQ(selected.size(), 1U);
  EXPECT_TRUE(selected[0]->IsAt(130, 210));
  RadarEntitySelected* panel = again->GetComponentInChildren<RadarEntitySelected>(true);
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->IsOpen());
  EXPECT_FALSE(radarGestures->IsEnabled()) << "the panel holds the radar gestures";
  // The listener writes to a vector local to this test, while the bus belongs to the fixture and
  // lives longer. It has to be removed before the vector goes out of scope.
  h.bus->RemoveListener(RadarNotifications::RADAR_ENTITY_SELECTED, listener);
}

// The window's controls that lead nowhere yet: each server quadrant opens the prompt that says so.
TEST_F(RadarWindowTest, TheServerQuadrantsSayTheyAreNotBuiltYet) {
  RadarUI* window = Open();
  ASSERT_NE(window, nullptr);
  testing::UseTexts({{"UNDER_CONSTRUCTION_PROMPT_TITLE", "Soon"}});
  // The server's name, its four quadrants and the six rings have no captions yet.
  for (const char* label : {"ServerName", "ServerTL", "ServerTR", "ServerBL", "ServerBR", "Ring1", "Ring2", "Ring3", "Ring4",
                            "Ring5", "Ring6"}) {
    auto* text = radarscene::Part<engine::Text>(window->transform(), label);
    ASSERT_NE(text, nullptr) << label;
    EXPECT_EQ(text->text(), "???") << label;
  }
  for (const char* control : {RadarUIMap::TOP_LEFT_SERVER_BUTTON, RadarUIMap::TOP_RIGHT_SERVER_BUTTON,
                              RadarUIMap::BOTTOM_LEFT_SERVER_BUTTON, RadarUIMap::BOTTOM_RIGHT_SERVER_BUTTON}) {
    SCOPED_TRACE(control);
    // Each round must start without a prompt, otherwise the prompt of the previous quadrant could
    // pass for the answer to this press.
    ASSERT_EQ(Top<PromptUI>(PromptUIData::LAYER_NAME), nullptr);
    EXPECT_TRUE(PressPart(*window, control));
    ASSERT_TRUE(WaitFor([&] { return Top<PromptUI>(PromptUIData::LAYER_NAME) != nullptr; })) << "no prompt";
    PromptUI* prompt = Top<PromptUI>(PromptUIData::LAYER_NAME);
    EXPECT_EQ(prompt->TitleText(), "Soon");
    // Its buttons take presses once it has opened: any of them closes it.
    PromptButton* choice = nullptr;
    // A prompt is on the stack before its buttons are ready. The predicate therefore looks through
    // the buttons in each frame and starts again from null, so that choice is a button that takes
    // a press at that moment.
    ASSERT_TRUE(WaitFor([&] {
      choice = nullptr;
      for (PromptButton* button : prompt->Buttons()) {
        auto* pressable = button->gameObject()->GetComponent<engine::Button>();
        if (pressable != nullptr && pressable->IsInteractable()) choice = button;
      }
      return choice != nullptr;
    })) << "the prompt's buttons take no press";
    ASSERT_TRUE(vyk::testing::UIProbe::Press(*choice->gameObject(), ""));
    // The prompt leaves the stack some frames after the press, and the next round relies on it
    // being gone.
    ASSERT_TRUE(WaitFor([&] { return Top<PromptUI>(PromptUIData::LAYER_NAME) == nullptr; })) << "the prompt stayed";
  }
}

// The transition window's stand-in: it only holds its data.
class TransitionStub final : public engine::Cloneable<TransitionStub, AshveldUI<WindowUIData>> {};

// The shown rows of a deployment list.
std::vector<engine::GameObject*> ShownRows(UIArray* pList) {
  // A null list gives no rows. Children that are switched off or carry no deployment view are left
  // out, so counting the result counts the rows a player would see.
  std::vector<engine::GameObject*> rows;
  for (int i = 0; pList != nullptr && i < pList->transform()->childCount(); ++i) {
    engine::GameObject* row = pList->transform()->GetChild(i)->gameObject();
    if (row->activeSelf() && row->GetComponent<UIDeploymentModelView>() != nullptr) rows.push_back(row);
  }
  return rows;
}

TEST_F(RadarWindowTest, ADeploymentRowMarksItsKindListsARallysArmiesAndItsControlsDrillDownAndGoTo) {
  // The go-to opens a window whose scene has this name. Registering a scene with a plain window
  // object lets it come up on the system stack, and the test then reads nothing but the data it
  // was opened with.
  engine::SceneManager::RegisterScene("TransitionUI", [](engine::Scene) {
    engine::GameObject::CreateUI("TransitionUI")->AddComponent<TransitionStub>();
  });
  auto rally = std::make_shared<Rally>(900, 70);
  rally->Join(31, 70);
  rally->Join(32, 71);
  // Added before the window opens, so the first mapping of the lists contains the rally and no
  // notification is needed for it.
  rallies->list.push_back(rally);
  RadarUI* window = Open();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(SlideMenuIn(window));
  // With the game's texts loaded, as the client has them, the rows' views show their rows.
  testing::UseTexts({{"UNDER_CONSTRUCTION_PROMPT_TITLE", "Soon"}});
  const auto tab = [&](const char* pList) {
    return PressPart(*window, std::string(pList) + "Tab");
  };
  ASSERT_TRUE(tab(RadarUI::ENEMY_DEPLOYMENT_LIST));
  Settle(2);
  // The enemy list: the attack march and the rally, each marked by its kind and tinted by its
  // side; the rally lists its two armies, one portrait each.
  const auto enemy = ShownRows(window->enemyDelpoymentItemCollection.Get());
  ASSERT_EQ(enemy.size(), 2U);
  std::vector<std::string> kinds;
  for (engine::GameObject* row : enemy) {
    kinds.push_back(radarscene::Part<StatefulObject>(row->transform(), "Kind")->CurrentStateName());
    // The row's kind decides what is expected of it: a rally row shows its two armies as members,
    // a single march has an empty member list.
    const bool isRally = row->GetComponent<UIDeploymentModelView>()->IsContext<IRallyData>();
    UIArray* members = radarscene::Part<UIArray>(row->transform(), "Members");
    ASSERT_NE(members, nullptr);
    EXPECT_EQ(members->CollectionCount(), isRally ? 2 : 0);
    EXPECT_EQ(radarscene::Part<engine::Image>(row->transform(), "Allegiance")->color(), (engine::Vector4{1, 0, 0, 1})) << "the enemy's tint";
  }
  // The order of the two rows is not what is tested here, so the kinds are sorted before the
  // comparison. The expected pair has to be written in sorted order as well.
  std::sort(kinds.begin(), kinds.end());
  EXPECT_EQ(kinds, (std::vector<std::string>{UIDeploymentStateView::ARMY_STATE, UIDeploymentStateView::RALLY_STATE}));
  // The player's first march: its go-to leads to it, its details drill the menu down.
  ASSERT_TRUE(tab(RadarUI::YOUR_DEPLOYMENT_LIST));
  rallyContainer->NotifyChange();  // the lists are mapped again, now with the texts there
  Settle(2);
  const auto own = ShownRows(window->yourDelpoymentItemCollection.Get());
  ASSERT_FALSE(own.empty());
  EXPECT_EQ(radarscene::Part<engine::Image>(own[0]->transform(), "Allegiance")->color(), (engine::Vector4{0, 1, 0, 1})) << "the player's tint";
  // The id is read from the row, so the checks on the transition and on the details below hold
  // whichever march stands first.
  const int64_t army = own[0]->GetComponent<UIDeploymentModelView>()->GetArmyID();
  EXPECT_TRUE(PressPart(*own[0], "GoToButton"));
  std::shared_ptr<TransitionUIData> transition;
  ASSERT_TRUE(WaitFor([&] {
    transition = gametest::ShownWindowData<TransitionUIData>({windows->SystemStack()});
    return transition != nullptr;
  })) << "off the map the go-to opens the way there";
  EXPECT_EQ(transition->TargetID(), army);
  EXPECT_EQ(transition->AfterTransitionTarget(), TransitionTarget::MarchingArmy);
  EXPECT_TRUE(PressPart(*own[0], "DetailsButton"));
  EXPECT_EQ(window->ListStateObject->CurrentStateName(), RadarUI::ARMY_DETAILS_LIST);
  ASSERT_TRUE(window->ArmyDetailsGroup->ArmyData());
  EXPECT_EQ(window->ArmyDetailsGroup->ArmyData()->ArmyId(), army);
  // The details' defence button leads nowhere yet, and says so.
  EXPECT_TRUE(PressPart(*window, "DefenseButton"));
  ASSERT_TRUE(WaitFor([&] { return Top<PromptUI>(PromptUIData::LAYER_NAME) != nullptr; })) << "no prompt";
  EXPECT_EQ(Top<PromptUI>(PromptUIData::LAYER_NAME)->TitleText(), "Soon");
}

// The rows' pictures are drawn only: with the menu slid in, a tap on the owner's portrait, the
// side's tint or a rally army's portrait is not stopped there, and each row control takes the tap
// at its own place.
TEST_F(RadarWindowTest, ADeploymentRowsPicturesLetTheTapPassAndItsControlsTakeTheirOwn) {
  using vyk::testing::UIProbe;
  auto rally = std::make_shared<Rally>(900, 70);
  rally->Join(31, 70);
  rallies->list.push_back(rally);
  RadarUI* window = Open();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(PressPart(*window, "SlideToggle"));
  // Ends the slide in one step. The rows have to be on the screen, because this test works with
  // screen positions.
  window->StepMenu(1.0F);
  ASSERT_FALSE(window->ListHidden());
  ASSERT_TRUE(PressPart(*window, std::string(RadarUI::ENEMY_DEPLOYMENT_LIST) + "Tab"));
  Settle(2);
  const auto rows = ShownRows(window->enemyDelpoymentItemCollection.Get());
  ASSERT_EQ(rows.size(), 2U);
  // Counted so that the test cannot pass without having looked at a picture.
  int pictures = 0;
  for (engine::GameObject* row : rows) {
    for (engine::Image* image : row->GetComponentsInChildren<engine::Image>(false)) {
      // An image on the same object as a selectable is the face of a control and is meant to take
      // the tap, so it does not belong to the pictures checked here.
      if (image->gameObject()->GetComponent<engine::Selectable>() != nullptr) continue;
      ++pictures;
      // Asks what a tap at the picture's centre would reach. Another target, or none at all, is
      // fine; the picture itself must not be the answer.
      const UIProbe::TapTarget target = UIProbe::TapTargetAt(UIProbe::Centre(*image->gameObject()));
      EXPECT_NE(target.at, image->transform()) << "the tap stops at the picture " << image->gameObject()->name();
    }
    for (const char* name : {"DetailsButton", "GoToButton"}) {
      engine::GameObject* control = radarscene::PartObject(row->transform(), name);
      ASSERT_NE(control, nullptr) << name;
      const UIProbe::TapTarget target = UIProbe::TapTargetAt(UIProbe::Centre(*control));
      EXPECT_TRUE(target.clicks && target.at == control->transform())
          << "the tap at " << name << " reaches " << (target.at != nullptr ? target.at->gameObject()->name() : std::string("nothing"));
    }
  }
  EXPECT_GE(pictures, 4) << "at least the two portraits and the two tints";
}

// A march's travel line runs on the screen, where the cells lie diagonally, from the march's
// marker on its end cell back towards the marker of the base it left.
TEST_F(RadarWindowTest, EachTravelLinePointsOnTheScreenFromItsMarchBackToTheBaseItLeft) {
  using vyk::testing::UIProbe;
  RadarUI* window = Open();
  ASSERT_NE(window, nullptr);
  RadarUIMap* map = window->radarMap.Get();
  ASSERT_NE(map, nullptr);
  Settle(2);
  int checked = 0;
  for (size_t i = 0; i < map->Marches().Count(); ++i) {
    RadarMarchEntity* march = map->Marches().At(i);
    const engine::Vector2 end = march->GetPos();
    // A marker stands on the march's end cell and distance is end minus start, so subtracting it
    // gives the start back. March 3 runs from (300, 300) to (100, 200) and has the distance (-200,
    // -100): 100 + 200 = 300 and 200 + 100 = 300.
    const library::Point2D start{static_cast<int32_t>(end.x) - march->distance.x, static_cast<int32_t>(end.y) - march->distance.y};
    RadarPlayerBaseEntity* from = nullptr;
    // Looks in the pool of other players' bases; the player's own base is held separately. A march
    // whose start has no marker in this pool is passed over, and checked counts those that were
    // really compared.
    for (size_t b = 0; b < map->PlayerBases().Count(); ++b) {
      if (map->PlayerBases().At(b)->IsAt(start)) from = map->PlayerBases().At(b);
    }
    if (from == nullptr) continue;
    ++checked;
    ASSERT_NE(march->ArmySliderRect.Get(), nullptr);
    const engine::GameObject& line = *march->ArmySliderRect->gameObject();
    ASSERT_TRUE(line.activeInHierarchy()) << start.ToString();
    // The line's local origin and a point one unit along its x axis, both taken to the screen.
    // Their difference is the direction in which the line is drawn there, with the tilt of the
    // cells already in it.
    const engine::Vector2 origin = UIProbe::ScreenPoint(line, {0, 0});
    const engine::Vector2 along = UIProbe::ScreenPoint(line, {1, 0}) - origin;
    const engine::Vector2 towards = UIProbe::Centre(*from->gameObject()) - UIProbe::Centre(*march->gameObject());
    // The angle between the two directions in degrees: atan2 of their cross and dot products,
    // times 180 / pi. The lengths cancel out, so pixels need no scaling. A line drawn the opposite
    // way gives about 180 and not 0, so it fails as well.
    const float turn = std::atan2(along.x * towards.y - along.y * towards.x, along.x * towards.x + along.y * towards.y) * 57.29578F;
    EXPECT_NEAR(turn, 0, 1) << "the line from the march at " << end.x << "," << end.y << " misses the base at " << start.ToString();
  }
  EXPECT_GE(checked, 2) << "at least the player's two marches from the base";
}

// The window the client opens is drawn on a screen canvas through the screen's canvas camera, as
// every other window of the stacks is.
TEST_F(RadarWindowTest, TheWindowIsDrawnOnAScreenCanvasThroughTheScreensCanvasCamera) {
  RadarUI* window = Open();
  ASSERT_NE(window, nullptr);
  Settle(1);
  const auto* canvas = window->GetComponent<engine::Canvas>();
  ASSERT_NE(canvas, nullptr) << "the window's root has no canvas";
  EXPECT_EQ(canvas->renderMode(), engine::RenderMode::ScreenSpaceCamera);
  // The camera is looked up by its name and compared with the canvas's as an object, so a canvas
  // with some other camera of its own would fail the test.
  engine::GameObject* camera = engine::GameObject::Find(ScreenCanvasCamera::CAMERA_NAME);
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(canvas->worldCamera(), camera->GetComponent<engine::Camera>());
}

// The rally service as the radar's rally members list uses it: withdrawals recorded.
class RecordingRallies final : public IRallyManager {
 public:
  // The container stays null in this service. The window nevertheless shows the rallies, because
  // its lists are filled from the rally container the fixture puts into the data centre.
  const std::shared_ptr<library::DataContainer<RallySharedData>>& SharedData() const override { return container; }
  std::shared_ptr<IdTask> JoinRally(int64_t, const Army&) override { return nullptr; }
  bool IsLeaderOf(int64_t) const override { return false; }
  // Notes the rally id in the order of the calls and returns no task, so a test can tell both how
  // often and for which rally a withdrawal was sent.
  std::shared_ptr<CommandTask> WithdrawRally(int64_t pRallyId) override {
    withdrawn.push_back(pRallyId);
    return nullptr;
  }
  std::shared_ptr<CommandTask> InstantWithdrawRally(int64_t, int64_t) override { return nullptr; }
  std::shared_ptr<IdTask> CreateRally(int32_t, library::Point2D, const Army&, bool, int32_t, bool) override { return nullptr; }
  std::shared_ptr<CommandTask> KickRallyMember(int32_t, int64_t, int64_t) override { return nullptr; }
  void FetchAllRalliesFromServer() override {}
  bool IsMemberInRally(int64_t, int64_t) const override { return false; }
  bool IsMemberInAnyRally(int64_t) const override { return false; }
  void SetMapManager(std::shared_ptr<map::IMapManager>) override {}
  void GetAllRallies(std::vector<std::shared_ptr<IRallyData>>&, int64_t) const override {}
  std::shared_ptr<IRallyData> GetRallyByID(int64_t) const override { return nullptr; }
  int32_t GetCountForType(const std::string&) override { return 0; }
  const ContextItems& GetContextItemsForType(const std::string&) override { return items; }

  std::shared_ptr<library::DataContainer<RallySharedData>> container;
  std::vector<int64_t> withdrawn;
  // Kept as a member only because GetContextItemsForType returns a reference.
  ContextItems items;
};

// The deployment window's stand-in: it only holds its data.
class DeploymentStub final : public engine::Cloneable<DeploymentStub, AshveldUI<WindowUIData>> {};

// The rally members' buttons as a player meets them: the rally's row drills down to its members;
// the leader's disband and a member's withdraw each ask first (cancel sends nothing, confirm
// withdraws from that rally), and an ally outside the rally joins it through the deployment window.
TEST_F(RadarWindowTest, TheRallyMembersButtonsAskBeforeWithdrawingAndTheJoinButtonOpensTheDeployment) {
  // The join button opens the deployment window by this scene name. The registered scene gives the
  // stack a window to show, whose data names the rally.
  engine::SceneManager::RegisterScene(NewDeploymentUIData::SCENE_NAME, [](engine::Scene) {
    engine::GameObject::CreateUI(NewDeploymentUIData::SCENE_NAME)->AddComponent<DeploymentStub>();
  });
  auto service = std::make_shared<RecordingRallies>();
  // Bound before the window opens, so that the service is there by the time the members list and
  // its buttons are used.
  container.BindInstance<IRallyManager>(service);
  // Three rallies for three relations: 900 is led by the player, 901 was joined by the player, 902
  // has no army of the player. All three leaders are in the player's alliance, so all three rows
  // stand in the ally list, the player's own rally included.
  auto led = std::make_shared<Rally>(900, ME);
  led->Join(30, ME);
  led->Join(31, 8);
  auto joined = std::make_shared<Rally>(901, 8);
  joined->Join(40, 8);
  joined->Join(41, ME);
  auto outside = std::make_shared<Rally>(902, 9);
  outside->Join(50, 9);
  rallies->list = {led, joined, outside};
  RadarUI* window = Open();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(SlideMenuIn(window));
  testing::UseTexts({{"DISBAND_CONFIRM_TITLE", "Disband?"}, {"WITHDRAW_CONFIRM_TITLE", "Withdraw?"},
                     {"CANCEL_TEXT", "No"}, {"CONFIRM_TEXT", "Yes"}});
  ASSERT_TRUE(PressPart(*window, std::string(RadarUI::ALLY_DEPLOYMENT_LIST) + "Tab"));
  Settle(2);
  // Finds the row by the rally's id and not by its position. The context is checked to be a rally
  // first, because the same list also holds marches, such as the incoming march of member 8.
  const auto drillDown = [&](int64_t pRally) {
    for (engine::GameObject* row : ShownRows(window->allyDelpoymentItemCollection.Get())) {
      const auto* view = row->GetComponent<UIDeploymentModelView>();
      if (view->IsContext<IRallyData>() && view->Context()->GetDeploymentAs<IRallyData>()->RallyId() == pRally) {
        return PressPart(*row, "DetailsButton");
      }
    }
    return false;
  };
  // Answers the prompt that opened with pTitle by its button labelled pChoice.
  const auto answer = [&](const std::string& pTitle, const std::string& pChoice) {
    // Each step that does not happen ends in false, so the caller's assertion names the place
    // where the answer failed.
    if (!WaitFor([&] { return Top<PromptUI>(PromptUIData::LAYER_NAME) != nullptr; })) return false;
    PromptUI* prompt = Top<PromptUI>(PromptUIData::LAYER_NAME);
    EXPECT_EQ(prompt->TitleText(), pTitle);
    std::vector<std::string> labels;
    PromptButton* chosen = nullptr;
    // Waits until the wanted button takes presses. The labels are collected anew on each call;
    // without the clear, every further frame would add the same two again and the comparison below
    // would fail.
    if (!WaitFor([&] {
          labels.clear();
          chosen = nullptr;
          for (PromptButton* button : prompt->Buttons()) {
            labels.push_back(button->Label());
            auto* pressable = button->gameObject()->GetComponent<engine::Button>();
            if (button->Label() == pChoice && pressable != nullptr && pressable->IsInteractable()) chosen = button;
          }
          return chosen != nullptr;
        })) {
      return false;
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"No", "Yes"})) << "cancel, then confirm";
    EXPECT_TRUE(prompt->IsCloseButtonShown());
    if (!vyk::testing::UIProbe::Press(*chosen->gameObject(), "")) return false;
    // Either answer closes the prompt.
    return WaitFor([&] { return Top<PromptUI>(PromptUIData::LAYER_NAME) == nullptr; });
  };
  RadarUIRallyMembersList* members = window->RallyMembersList.Get();
  ASSERT_NE(members, nullptr);

  ASSERT_TRUE(drillDown(900)) << "no row of the player's own rally";
  EXPECT_EQ(window->ListStateObject->CurrentStateName(), RadarUI::RALLY_MEMBERS_LIST);
  EXPECT_EQ(members->ButtonState(), RadarUIRallyMembersList::LEADER_BUTTONS);
  ASSERT_TRUE(PressPart(*window, "DisbandButton"));
  ASSERT_TRUE(answer("Disband?", "No"));
  EXPECT_TRUE(service->withdrawn.empty()) << "a cancelled prompt sends nothing";
  ASSERT_TRUE(PressPart(*window, "DisbandButton"));
  ASSERT_TRUE(answer("Disband?", "Yes"));
  EXPECT_EQ(service->withdrawn, (std::vector<int64_t>{900}));

  // The tab leads back to the ally list and drops the drill-down into rally 900, so the next row
  // can be looked up there.
  ASSERT_TRUE(PressPart(*window, std::string(RadarUI::ALLY_DEPLOYMENT_LIST) + "Tab"));
  Settle(2);
  ASSERT_TRUE(drillDown(901)) << "no row of the rally the player joined";
  EXPECT_EQ(members->ButtonState(), RadarUIRallyMembersList::ALLY_RALLY_BUTTONS);
  // The button belongs to the leader's state. In rally 901 the player is a member, so the press
  // finds nothing to take it.
  EXPECT_FALSE(PressPart(*window, "DisbandButton")) << "only the leader disbands";
  ASSERT_TRUE(PressPart(*window, "WithdrawButton"));
  ASSERT_TRUE(answer("Withdraw?", "Yes"));
  EXPECT_EQ(service->withdrawn, (std::vector<int64_t>{900, 901}));

  ASSERT_TRUE(PressPart(*window, std::string(RadarUI::ALLY_DEPLOYMENT_LIST) + "Tab"));
  Settle(2);
  ASSERT_TRUE(drillDown(902)) << "no row of the ally's rally";
  EXPECT_EQ(members->ButtonState(), RadarUIRallyMembersList::JOIN_BUTTONS);
  EXPECT_FALSE(PressPart(*window, "WithdrawButton")) << "the player has no army there to withdraw";
  ASSERT_TRUE(PressPart(*window, "JoinButton"));
  std::shared_ptr<NewDeploymentUIData> deployment;
  ASSERT_TRUE(WaitFor([&] {
    deployment = gametest::ShownWindowData<NewDeploymentUIData>({windows->MapStack()});
    return deployment != nullptr;
  })) << "the join opened no deployment window";
  EXPECT_EQ(deployment->RallyId, 902);
  EXPECT_EQ(deployment->DeployReason, DeployReason::RallyJoin);
  // Still the two withdrawals from before: joining went through the deployment window and sent
  // none.
  EXPECT_EQ(service->withdrawn.size(), 2U);
}

// The mercenary table of the army details: mercenary 101 with its display package (head shot and
// name); 102 is missing from it.
class DetailsTables final : public testing::NullGameData {
 public:
  // Mercenary 102 is left out on purpose, so one item of the list has a table row behind it and
  // the other has nothing but what the march itself says.
  DetailsTables() {
    data::MercenariesData table;
    data::MercenaryData row;
    row.Id = 101;
    data::DisplayPackageData package;
    package.contents["Icon"] = "headshot_101";
    package.contents["LocNameReference"] = "loc_merc_101";
    row.DisplayPackage = package;
    table.mercenaries.push_back(row);
    mercenaries = std::make_shared<MercenariesGameData>(std::move(table));
    // The skill table has no entries but does exist, so code that asks for it gets an object and
    // not null.
    skills = std::make_shared<SkillGameData>(data::SkillDataRoot{});
  }
  std::shared_ptr<const MercenariesGameData> Mercenaries() const override { return mercenaries; }
  std::shared_ptr<const SkillGameData> Skills() const override { return skills; }
  std::shared_ptr<const MercenariesGameData> mercenaries;
  std::shared_ptr<const SkillGameData> skills;
};

TEST_F(RadarWindowTest, TheArmyDetailsListTheMarchsMercenariesAndATapOnOneShowsOrHidesItsDetails) {
  // The fixture has already initialized the model contexts without this game data. They are reset,
  // the tables are bound and the contexts are initialized again, all before the window opens.
  UIModelContextBase::ResetGameSystems();
  container.BindInstance<IGameData>(std::make_shared<DetailsTables>());
  UIModelContextBase::InitializeGameSystems();
  testing::UseTexts({{"loc_merc_101", "Ada"}});
  // The sprites the client's collections hold.
  UIUtils::SetSpriteSwap([](engine::Image* pImage, const std::string& pName) {
    pImage->SetSprite(pName);
    return true;
  });
  // The player's march with two mercenaries, of levels 3 and 9.
  DetailedArmyData withMercenaries = March(12, MarchIntent::Attack, ME, 50, BASE, {110, 210}, 1000);
  network::servermessages::MarchingArmyData army;
  // The mercenary list is optional in the record. It has to be created before entries can be
  // added, just as the army list is further down.
  army.Mercenaries.emplace();
  // The levels 3 and 9 differ so that the selected mercenary can be recognised by its level alone.
  for (const auto& [id, level] : std::vector<std::pair<int32_t, int32_t>>{{101, 3}, {102, 9}}) {
    network::servermessages::MarchingMercenaryData mercenary;
    mercenary.Id = id;
    mercenary.Mercenary = std::make_shared<network::servermessages::MarchingMercenaryDetails>();
    mercenary.Mercenary->Id = id;
    mercenary.Mercenary->Level = level;
    army.Mercenaries->push_back(mercenary);
  }
  withMercenaries.March->Armies.emplace(std::vector<network::servermessages::MarchingArmyData>{army});
  armies->UpdatePersonalArmies({withMercenaries}, true, BASE);
  RadarUI* window = Open();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(SlideMenuIn(window));
  Settle(2);
  engine::GameObject* row = nullptr;
  // The fixture's own marches are in the list too, so the row is found by army id 12.
  for (engine::GameObject* shown : ShownRows(window->yourDelpoymentItemCollection.Get())) {
    if (shown->GetComponent<UIDeploymentModelView>()->GetArmyID() == 12) row = shown;
  }
  ASSERT_NE(row, nullptr) << "no row of the march";
  ASSERT_TRUE(PressPart(*row, "DetailsButton"));
  EXPECT_EQ(window->ListStateObject->CurrentStateName(), RadarUI::ARMY_DETAILS_LIST);
  RadarUIArmyDetailsGroup* group = window->ArmyDetailsGroup.Get();
  ASSERT_NE(group, nullptr);
  UIArray* list = group->MercenaryArray.Get();
  ASSERT_NE(list, nullptr);
  std::vector<engine::GameObject*> items;
  for (engine::GameObject* item : vyk::testing::UIProbe::ShownChildren(*list->transform())) {
    // The array may have other shown children; only those with a model context are mercenary
    // items.
    if (item->GetComponent<UIModelContextBase>() != nullptr) items.push_back(item);
  }
  ASSERT_EQ(items.size(), 2U) << "one item per mercenary";
  // What the player reads of each: its level, and for the one the tables know its head shot and
  // name; the other shows no empty picture or name.
  Settle(2);
  EXPECT_EQ(vyk::testing::UIProbe::LabelText(*items[0]->transform(), std::string(RadarUI::MERCENARY_LEVEL) + "/Text"), "3");
  EXPECT_EQ(vyk::testing::UIProbe::LabelText(*items[1]->transform(), std::string(RadarUI::MERCENARY_LEVEL) + "/Text"), "9");
  EXPECT_EQ(vyk::testing::UIProbe::ShownSprite(*items[0]->transform(), std::string(RadarUI::MERCENARY_HEAD_SHOT) + "/Image"),
            "headshot_101");
  EXPECT_EQ(vyk::testing::UIProbe::LabelText(*items[0]->transform(), std::string(RadarUI::MERCENARY_NAME) + "/Text"), "Ada");
  EXPECT_EQ(vyk::testing::UIProbe::ShownSprite(*items[1]->transform(), std::string(RadarUI::MERCENARY_HEAD_SHOT) + "/Image"),
            "(hidden)");
  EXPECT_FALSE(items[1]->transform()->Find(std::string(RadarUI::MERCENARY_NAME) + "/Text")->gameObject()->activeSelf());
  // Reads the value held by the context of the selected mercenary and not a label. This shows
  // below that hiding the details leaves their values as they were.
  const auto shownLevel = [&] { return Read<int32_t>(group->Context.Get(), "Level"); };
  const auto showsSelected = [&] { return Read<bool>(group->Context.Get(), RadarUIArmyDetailsGroup::SHOW_SELECTED_KEY); };
  EXPECT_TRUE(showsSelected()) << "the first mercenary is selected at once";
  EXPECT_EQ(shownLevel(), 3);
  // What the player sees: every item and the selected mercenary marked busy with the march, and the
  // selection's mark while one is selected.
  for (engine::GameObject* item : items) EXPECT_TRUE(item->transform()->Find("OccupiedState/Occupied")->gameObject()->activeInHierarchy());
  engine::Transform* selectedShown = group->Context->transform();
  EXPECT_TRUE(selectedShown->Find("OccupiedState/Occupied")->gameObject()->activeInHierarchy());
  EXPECT_TRUE(selectedShown->Find("ShowSelected/Mark")->gameObject()->activeInHierarchy());
  // The taps that follow go through each change. The second item replaces the first (level 9), the
  // same item again hides the details, and the first item brings them back with level 3.
  ASSERT_TRUE(vyk::testing::UIProbe::Press(*items[1], "")) << "a mercenary item takes taps";
  EXPECT_TRUE(showsSelected());
  EXPECT_EQ(shownLevel(), 9) << "the tapped mercenary's details";
  ASSERT_TRUE(vyk::testing::UIProbe::Press(*items[1], ""));
  EXPECT_FALSE(showsSelected()) << "a second tap on the selected one hides its details";
  // The context's value changes with the tap itself, but the mark is a view of it and needs frames
  // to follow.
  Settle(2);
  EXPECT_FALSE(selectedShown->Find("ShowSelected/Mark")->gameObject()->activeInHierarchy()) << "the mark follows";
  EXPECT_EQ(shownLevel(), 9) << "the details keep their values";
  ASSERT_TRUE(vyk::testing::UIProbe::Press(*items[0], ""));
  EXPECT_TRUE(showsSelected());
  EXPECT_EQ(shownLevel(), 3);
  // The sprite hook is process-wide and has to be taken off, or later tests would have their
  // images set by it.
  UIUtils::SetSpriteSwap(nullptr);
}

// The transitions shown on the system stack, oldest first.
std::vector<std::shared_ptr<TransitionUIData>> Transitions(WindowUIStack* pStack) {
  std::vector<std::shared_ptr<TransitionUIData>> found;
  for (const LayerData& layer : pStack->GetStackLayers()) {
    for (const auto& shown : layer.windows) {
      // Other windows on the stack give a null cast and are left out, as is an entry whose window
      // is already gone.
      if (auto data = shown.Get() != nullptr ? std::dynamic_pointer_cast<TransitionUIData>(shown.Get()->WindowData()) : nullptr) {
        found.push_back(data);
      }
    }
  }
  return found;
}

TEST_F(RadarWindowTest, AMarchMarkersPanelGoesToThePresentCellTruncatedTowardZeroAndItsLeftButtonSharesTheAction) {
  engine::SceneManager::RegisterScene("TransitionUI", [](engine::Scene) {
    engine::GameObject::CreateUI("TransitionUI")->AddComponent<TransitionStub>();
  });
  RadarUI* window = Open();
  ASSERT_NE(window, nullptr);
  // Half way from (0, 0) to (-3, -3): it stands at (-1.5, -1.5), whose cell toward zero is (-1, -1).
  armies->UpdatePersonalArmies({March(11, MarchIntent::Attack, ME, 50, {0, 0}, {-3, -3}, 5000)}, true, BASE);
  // The march was added after the window had opened, so its marker comes up only through this
  // notification.
  armyContainer->NotifyChange();
  Settle(2);
  RadarUIMap* map = window->radarMap.Get();
  RadarMarchEntity* marker = nullptr;
  for (size_t i = 0; i < map->Marches().Count(); ++i) {
    // Four marches of the fixture are on the map as well, so the marker is found by army id 11. A
    // marker without an army is passed over before its id is read.
    if (map->Marches().At(i)->army && map->Marches().At(i)->army->ArmyId() == 11) marker = map->Marches().At(i);
  }
  ASSERT_NE(marker, nullptr) << "no marker for the march";
  // Panned to the march's end (out of the view the radar opened with, its marker takes no tap).
  map->RadarView->SetView(-3, -3);
  Settle(2);
  ASSERT_TRUE(vyk::testing::UIProbe::Press(*marker->gameObject(), "")) << "the marker's body takes taps";
  RadarEntitySelected* panel = window->GetComponentInChildren<RadarEntitySelected>(true);
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(panel->IsOpen());
  EXPECT_FALSE(PressPart(*window, "LeftButton")) << "a march's panel shows the centre button only";
  ASSERT_TRUE(PressPart(*window, "CenterButton"));
  ASSERT_TRUE(WaitFor([&] { return !Transitions(windows->SystemStack()).empty(); })) << "off the map the go-to opens the way there";
  const auto first = Transitions(windows->SystemStack()).back();
  // Negative cells are used because the two ways of rounding differ there: -1.5 becomes -1 toward
  // zero, but -2 when rounded down. From a third up to just before two thirds of the way the
  // result stays (-1, -1), so a little progress does not change it.
  EXPECT_EQ(first->MapPoint(), (library::Point2D{-1, -1}));
  EXPECT_EQ(first->TargetID(), 11);
  EXPECT_EQ(first->AfterTransitionTarget(), TransitionTarget::MarchingArmy);
  // The side buttons shown, as a two-button panel shows them: the left one runs the centre's action.
  const size_t before = Transitions(windows->SystemStack()).size();
  // A march's panel hides this button, so it is switched on by hand. Both buttons lead to the same
  // cell, so the new transition is recognised by the stack holding more of them than before the
  // press.
  radarscene::PartObject(window->transform(), "LeftButton")->SetActive(true);
  ASSERT_TRUE(PressPart(*window, "LeftButton"));
  ASSERT_TRUE(WaitFor([&] { return Transitions(windows->SystemStack()).size() > before; })) << "the left button ran nothing";
  EXPECT_EQ(Transitions(windows->SystemStack()).back()->MapPoint(), (library::Point2D{-1, -1}));
}

// A resource tile of the map record: wood (type 1) of level 2 at (40, 50), 1,500 left.
class WoodTile final : public map::IMapResourceEntity {
 public:
  // The cell and the id can be chosen, so another test can put the tile close to the base. The
  // defaults place it away from the base.
  explicit WoodTile(library::Point2D pCell = {40, 50}, int64_t pId = 4242) : cell(pCell), id(pId) {}
  map::MapEntityId Id() const override { return {id, map::MapEntityType::Resource}; }
  int32_t RealmId() const override { return 1; }
  library::Point2D Location() const override { return cell; }
  engine::Vector2 Focus() const override { return {static_cast<float>(cell.x), static_cast<float>(cell.y)}; }
  library::Point2D Size() const override { return {1, 1}; }
  // The tile is one cell in size, so it contains exactly its own location.
  bool Contains(library::Point2D pCell) const override { return pCell == Location(); }
  bool IsMovingEntity() const override { return false; }
  engine::GameObject* SceneObject() const override { return nullptr; }
  int32_t ResourceType() const override { return 1; }
  int32_t Level() const override { return 2; }
  int64_t CurrentResourceAmount() const override { return 1500; }
  map::AllianceDisplayPtr AllianceDisplayData() const override { return nullptr; }
  // No occupying army, which agrees with IsOccupied returning false.
  std::shared_ptr<const map::IMapResourceArmyInfo> OccupyingArmyInfo() const override { return nullptr; }
  bool IsOccupied() const override { return false; }
  library::Point2D cell;
  int64_t id;
};

TEST_F(RadarWindowTest, TheLocationsListShowsTheMapsResourceTilesAndARowsGoToRunsItsMarkersGoTo) {
  engine::SceneManager::RegisterScene("TransitionUI", [](engine::Scene) {
    engine::GameObject::CreateUI("TransitionUI")->AddComponent<TransitionStub>();
  });
  testing::UseTexts({{"AmountAvailable", "{Amount} left"}});
  // The fixture sets up no map record. This test makes one with a single tile and puts it into the
  // data centre before the window opens, so the first mapping already finds the tile.
  auto world = std::make_shared<map::MapSharedDataInternal>();
  std::vector<map::MapEntityPtr> removed;
  world->Data()->Rearrange({std::make_shared<WoodTile>()}, {map::MapEntityTable::npos}, removed);
  h.dataCenter->CreateDataContainer<map::MapSharedData>(map::MapSharedData::KEY, world);
  RadarUI* window = Open();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(SlideMenuIn(window));
  // This tab takes the menu to the state called RESOURCE_LIST, whose rows are location items and
  // not deployment rows, so ShownRows cannot be used for them.
  ASSERT_TRUE(PressPart(*window, "LocationsTab"));
  Settle(2);
  EXPECT_EQ(window->ListStateObject->CurrentStateName(), RadarUI::RESOURCE_LIST);
  engine::Transform* list = radarscene::FindDeep(window->transform(), RadarUI::RESOURCE_LIST);
  ASSERT_NE(list, nullptr);
  std::vector<engine::GameObject*> rows;
  for (int i = 0; i < list->childCount(); ++i) {
    engine::GameObject* row = list->GetChild(i)->gameObject();
    // Skips children that are switched off or are not location rows, so the count below is that of
    // the tiles shown.
    if (row->activeSelf() && row->GetComponent<RadarLocationItem>() != nullptr) rows.push_back(row);
  }
  ASSERT_EQ(rows.size(), 1U) << "one row per tile of the map";
  // The expected amount goes through the game's own number formatting, so the test does not depend
  // on how 1500 is written. The text around it comes from the format set at the start.
  EXPECT_EQ(radarscene::Part<engine::Text>(rows[0]->transform(), "resourceAmount")->text(),
            GameText::GetAmountStringOf(int64_t{1500}) + " left");
  EXPECT_FALSE(radarscene::Part<engine::Text>(rows[0]->transform(), "distance")->text().empty());
  // And the resource's icon, the "icon" its row carries.
  std::string icon;
  ASSERT_TRUE(rows[0]->GetComponent<UIModelContextBase>()->SearchWithKey("icon", icon, false));
  EXPECT_EQ(vyk::testing::UIProbe::ShownSprite(*rows[0]->transform(), RadarLocationRows::ICON), icon);
  // The row's go-to is its marker's: off the map, the way to the tile's cell.
  ASSERT_TRUE(PressPart(*rows[0], RadarLocationRows::GO_TO_BUTTON));
  std::shared_ptr<TransitionUIData> transition;
  ASSERT_TRUE(WaitFor([&] {
    transition = gametest::ShownWindowData<TransitionUIData>({windows->SystemStack()});
    return transition != nullptr;
  })) << "the row's go-to led nowhere";
  EXPECT_EQ(transition->MapPoint(), library::Point2D(40, 50));
  // Both sides are compared as the interface the row stores. The cast turns the marker's pointer
  // into a pointer to that base, so the two refer to the same subobject.
  EXPECT_EQ(rows[0]->GetComponent<RadarLocationItem>()->Entity(), static_cast<RadarLocationTarget*>(window->radarMap->Resources().At(0)))
      << "the row found the marker of its own tile";
}

// Where a player taps the radar: each marker at its cell as the radar camera shows it (the view's
// centre in the middle of the screen, the camera's 120 cells of height over the screen's height,
// the cells' x axis 45 degrees up), so that the markers of neighbouring places keep apart (the base
// and a tile two cells along x and one along y); the incoming marches that end on the base lie
// below it; and while the panel is open, a marker under its icon background takes the tap and
// refills it.
TEST_F(RadarWindowTest, EachMarkerTakesTheTapAtItsPointOnTheRadarAlsoUnderTheOpenPanel) {
  using vyk::testing::UIProbe;
  auto world = std::make_shared<map::MapSharedDataInternal>();
  std::vector<map::MapEntityPtr> removed;
  // The tile stands at (102, 201), close enough to the base for a wrong scale or a wrong angle to
  // put one marker over the other.
  world->Data()->Rearrange({std::make_shared<WoodTile>(library::Point2D{BASE.x + 2, BASE.y + 1}, 4243)}, {map::MapEntityTable::npos},
                           removed);
  h.dataCenter->CreateDataContainer<map::MapSharedData>(map::MapSharedData::KEY, world);
  std::vector<RadarBaseEntity*> selected;
  const auto listener = library::NotifyDelegate<RadarBaseEntity*>([&](RadarBaseEntity* pEntity) { selected.push_back(pEntity); });
  h.bus->AddListener(RadarNotifications::RADAR_ENTITY_SELECTED, listener);
  RadarUI* window = Open();
  ASSERT_NE(window, nullptr);
  RadarUIMap* map = window->radarMap.Get();
  Settle(2);
  // Returns an assertion result and not a bool, so a failure names the object that got the tap and
  // says whether it would have reacted.
  const auto takesItsTap = [](const RadarBaseEntity& pMarker) {
    const UIProbe::TapTarget target = UIProbe::TapTargetAt(UIProbe::Centre(*pMarker.gameObject()));
    return ::testing::AssertionResult(target.clicks && target.at == pMarker.transform())
           << "the tap at " << pMarker.gameObject()->name() << " reaches "
           << (target.at != nullptr ? target.at->gameObject()->name() : std::string("nothing")) << (target.clicks ? "" : " (no click)");
  };
  const float width = static_cast<float>(engine::Screen::width());
  const float height = static_cast<float>(engine::Screen::height());
  // The size of one cell in pixels: with a screen height of 1080, a cell would be 1080 / 120 = 9
  // pixels.
  const float cell = height / 120;
  // Sine and cosine of 45 degrees, about 0.7071.
  const float diagonal = std::sqrt(0.5F);
  RadarPlayerBaseEntity* own = map->OwnBase();
  ASSERT_NE(own, nullptr);
  const engine::Vector2 middle = UIProbe::Centre(*own->gameObject());
  EXPECT_NEAR(middle.x, width / 2, 0.5F) << "the view opened on the base";
  EXPECT_NEAR(middle.y, height / 2, 0.5F);
  ASSERT_EQ(map->Resources().Count(), 1U);
  RadarResourceEntity* tile = map->Resources().At(0);
  const engine::Vector2 at = UIProbe::Centre(*tile->gameObject());
  // The tile is 2 cells along x and 1 along y from the base. Both axes rise on the screen, but
  // they go to opposite sides, so across the screen they subtract and upwards they add. With 9
  // pixels per cell this is about 6.4 to the right and 19.1 up.
  EXPECT_NEAR(at.x - middle.x, (2 - 1) * diagonal * cell, 0.5F);
  EXPECT_NEAR(at.y - middle.y, (2 + 1) * diagonal * cell, 0.5F);
  EXPECT_TRUE(takesItsTap(*own)) << "the marches ending on the base lie below it";
  EXPECT_TRUE(takesItsTap(*tile));
  // The base selected: the panel opens with its information block.
  ASSERT_EQ(UIProbe::Tap(*own->gameObject()), own->gameObject());
  Settle(2);
  RadarEntitySelected* panel = window->GetComponentInChildren<RadarEntitySelected>(true);
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(panel->IsOpen());
  ASSERT_TRUE(panel->RegularIconBG->gameObject()->activeInHierarchy());
  // One tap selects exactly one marker. The marches that end on the same cell must not be selected
  // along with the base.
  ASSERT_EQ(selected, (std::vector<RadarBaseEntity*>{own}));
  // A member whose base lies on the screen where the panel's icon background is.
  const engine::Vector2 cover = UIProbe::Centre(*panel->RegularIconBG->gameObject());
  // The offset from the middle of the screen in cells, the measure in which the camera's rotation
  // can be undone.
  const float sx = (cover.x - width / 2) / cell;
  const float sy = (cover.y - height / 2) / cell;
  // Turns the screen offset back into cells, the reverse of the projection checked above. An
  // offset of (10, -20) gives x = -10 * 0.7071, rounded to -7, and y = -30 * 0.7071, rounded to
  // -21; projected again this is (9.9, -19.8). Rounding to a whole cell moves the point slightly,
  // so the test later confirms that it still lies under the background.
  const library::Point2D under{BASE.x + static_cast<int32_t>(std::lround((sx + sy) * diagonal)),
                               BASE.y + static_cast<int32_t>(std::lround((sy - sx) * diagonal))};
  alliance->ReceiveMyAllianceMemberInfo(std::make_shared<AllianceMemberInfo>(10, "member10", 0, under, 1, 0, 0, 0, 0, 1, false));
  // The fixture keeps no container for the alliance, so it is fetched from the data centre to
  // announce the new member.
  h.dataCenter->GetDataContainer<AllianceSharedData>(AllianceSharedData::KEY)->NotifyChange();
  Settle(2);
  RadarPlayerBaseEntity* member = nullptr;
  for (size_t i = 0; i < map->PlayerBases().Count(); ++i) {
    if (map->PlayerBases().At(i)->IsAt(under)) member = map->PlayerBases().At(i);
  }
  ASSERT_NE(member, nullptr) << under.ToString();
  const auto* background = dynamic_cast<const engine::RectTransform*>(panel->RegularIconBG->transform());
  // Confirms the set-up: if the marker did not lie under the background, the tap below would prove
  // nothing about the open panel.
  ASSERT_TRUE(engine::RectTransformUtility::RectangleContainsScreenPoint(background, UIProbe::Centre(*member->gameObject())))
      << "the icon background lies over the member's base";
  EXPECT_TRUE(takesItsTap(*member));
  ASSERT_EQ(UIProbe::Tap(*member->gameObject()), member->gameObject());
  EXPECT_EQ(selected.back(), member);
  EXPECT_TRUE(panel->IsOpen()) << "refilled without closing";
  // The listener refers to the vector above, so it leaves the bus before this test ends.
  h.bus->RemoveListener(RadarNotifications::RADAR_ENTITY_SELECTED, listener);
}

TEST_F(RadarWindowTest, SixRingOutlinesStandAroundTheWonderEachOneRingWidthInsideTheLast) {
  RadarUI* window = Open();
  ASSERT_NE(window, nullptr);
  for (int ring = 1; ring <= 6; ++ring) {
    SCOPED_TRACE(ring);
    auto* outline = radarscene::Part<RadarMapRing>(window->transform(), "Ring" + std::to_string(ring) + "Outline");
    ASSERT_NE(outline, nullptr);
    // Half the side of the ring's square, in cells: 384 for ring 1, then 64 less for each further
    // ring down to 64 for ring 6.
    const float bound = 64.0F * static_cast<float>(7 - ring);
    const engine::Vector3 top = outline->Line1->transform()->localPosition();
    EXPECT_FLOAT_EQ(top.y, bound - 1.0F) << "the top side, its 2-cell line inside the bound";
    // The side is as long as the whole square less one line width: for ring 1 it is 2 * 384 - 2 =
    // 766.
    EXPECT_FLOAT_EQ(outline->Line1->transform()->localScale().x, 2.0F * bound - 2.0F);
    EXPECT_FLOAT_EQ(outline->Line2->transform()->localPosition().x, -(bound - 1.0F)) << "the left side";
    EXPECT_FLOAT_EQ(outline->transform()->localPosition().x, 384.0F) << "centred on the wonder";
  }
}

// The radar camera's view decides the off-screen arrows: opened on the base, the own base marker is
// seen and has no arrow; a tap on a far marker makes the view follow it, and once the base has left
// the camera's view its arrow shows on the border towards it (below and to the left).
// The radar window with the radar's own swipe and pinch, driven by fingers and the wheel.
class RadarWindowGestureTest : public RadarWindowTest {
 protected:
  // Set in the constructor because the base fixture's SetUp reads it when it binds the controller.
  RadarWindowGestureTest() { realGestures = true; }
  void TearDown() override {
    // Touches, wheel and mouse are process-wide input state. They are put back so that no later
    // test starts with a finger down or a turning wheel.
    engine::Input::SetTouches({});
    engine::Input::SetAxis(PinchGesture::MOUSE_SCROLL_WHEEL_AXIS, 0);
    engine::Input::SetMousePresent(false);
    RadarWindowTest::TearDown();
  }
  // A finger held still a moment, then drawn pDx pixels to the right in steps of ten, then lifted.
  void Drag(float pX, float pY, int pDx) {
    // The finger rests for five frames before it moves, so the gesture has seen it at its starting
    // point and the whole way counts as movement.
    for (int i = 0; i < 5; ++i) {
      engine::Input::SetTouches({engine::TouchPoint{3, pX, pY}});
      h.Frame();
    }
    // One frame per ten pixels with the same finger id, which keeps it one touch. Only whole steps
    // are made: 60 takes six frames, and 65 would stop at 60 too.
    for (int moved = 10; moved <= pDx; moved += 10) {
      engine::Input::SetTouches({engine::TouchPoint{3, pX + static_cast<float>(moved), pY}});
      h.Frame();
    }
    // The frame after lifting lets the gestures notice the end of the touch, so a second Drag
    // starts a new one.
    engine::Input::SetTouches({});
    h.Frame();
  }
};

TEST_F(RadarWindowGestureTest, AFingerDrawnAcrossPansTheRadarDiagonallyAndTheWheelZoomsItUnlessTheMenuHoldsThem) {
  RadarUI* window = Open();
  ASSERT_NE(window, nullptr);
  RadarUIMap* map = window->radarMap.Get();
  ASSERT_NE(map, nullptr);
  RadarViewHandler* view = map->RadarView.Get();
  ASSERT_NE(view, nullptr);
  engine::Camera* camera = view->MapCamera.Get();
  ASSERT_NE(camera, nullptr);
  // The height is a divisor in the next line.
  ASSERT_GT(engine::Screen::height(), 0);
  const float pixelScale = 1920.0F / static_cast<float>(engine::Screen::height());
  const engine::Vector3 before = camera->transform()->localPosition();
  const float zoom = camera->orthographicSize;
  // Sixty pixels to the right: the swipe reports the way back (-60, 0), scaled to a 1920-pixel
  // screen; along the screen's x the view moves along the cells' (+1, -1), by the move weight at
  // the reference zoom.
  const float x = static_cast<float>(engine::Screen::width()) * 0.25F;
  const float y = static_cast<float>(engine::Screen::height()) * 0.75F;
  Drag(x, y, 60);
  // The move grows with the zoom, so that a finger covers more cells when the view is wide. At the
  // reference zoom on a screen 1920 pixels high the step is simply the move weight times 60.
  const float step = view->MoveInputWeight * zoom / view->ReferenceZoomValue * 60.0F * pixelScale;
  const engine::Vector3 after = camera->transform()->localPosition();
  // The view goes by (-1, +1) in cells, which is to the left on the screen, so the map itself
  // follows the finger to the right.
  EXPECT_NEAR(after.x, before.x - step, 1e-3F);
  EXPECT_NEAR(after.y, before.y + step, 1e-3F);
  EXPECT_FLOAT_EQ(camera->orthographicSize, zoom) << "a pan keeps the zoom";

  // The wheel's turn is the pinch amount: the zoom value falls by the zoom weight times it.
  engine::Input::SetMousePresent(true);
  engine::Input::SetAxis(PinchGesture::MOUSE_SCROLL_WHEEL_AXIS, 0.1F);
  // The wheel is turned for exactly one frame and is back at 0 for the next. Its amount therefore
  // counts once, which is what the expected zoom below assumes.
  h.Frame();
  engine::Input::SetAxis(PinchGesture::MOUSE_SCROLL_WHEEL_AXIS, 0);
  h.Frame();
  engine::Input::SetMousePresent(false);
  EXPECT_NEAR(camera->orthographicSize, zoom - view->ZoomInputWeight * 0.1F, 1e-3F);
  const float zoomed = camera->orthographicSize;

  // With the side menu slid in, the radar's gestures are held: a drag moves nothing.
  ASSERT_TRUE(SlideMenuIn(window));
  ASSERT_FALSE(radarGestures->IsEnabled());
  // Position and zoom are taken after the menu has slid in, so the comparison covers nothing but
  // the drag made while the gestures are held.
  const engine::Vector3 held = camera->transform()->localPosition();
  Drag(x, y, 60);
  EXPECT_FLOAT_EQ(camera->transform()->localPosition().x, held.x);
  EXPECT_FLOAT_EQ(camera->transform()->localPosition().y, held.y);
  EXPECT_FLOAT_EQ(camera->orthographicSize, zoomed);
}

TEST_F(RadarWindowTest, TheOwnBasesArrowShowsOnlyOnceTheRadarCameraNoLongerSeesIt) {
  RadarUI* window = Open();
  ASSERT_NE(window, nullptr);
  auto* arrows = window->GetComponentInChildren<RadarOffscreenArrowHandler>(true);
  ASSERT_NE(arrows, nullptr);
  RadarPlayerBaseEntity* own = window->radarMap->OwnBase();
  ASSERT_NE(own, nullptr);
  RadarOffScreenArrowObject* arrow = own->offScreenArrowObject.Get();
  ASSERT_NE(arrow, nullptr);
  // A few frames for the camera's view of the marker to be worked out before the arrow is asked
  // about it.
  for (int frame = 0; frame < 3; ++frame) h.Frame();
  EXPECT_TRUE(arrow->IsVisible()) << "the radar camera sees the base it opened on";
  EXPECT_FALSE(arrow->GetStatus());
  RadarOffscreenArrowIcon* icon = arrows->IconOf(arrow);
  // An arrow may have no icon yet or one that is switched off; both mean that the player sees
  // none.
  EXPECT_TRUE(icon == nullptr || !icon->gameObject()->activeSelf()) << "an arrow towards a marker in view";
  // The attacker's base far up and to the right, out of the view: it takes no tap there. Panned to
  // it, a tap on it selects it and the view follows.
  RadarBaseEntity* far = window->radarMap->GetEntityAt({300, 300});
  ASSERT_NE(far, nullptr);
  EXPECT_FALSE(vyk::testing::UIProbe::Press(*far->gameObject(), "")) << "a marker out of the view";
  // From the base, (300, 300) is 200 cells along x and 100 along y, which is about 71 cells to the
  // right and 212 up on the screen. The view shows 120 cells of height, 60 to each side of the
  // middle, so the marker is far outside until the view is moved.
  window->radarMap->RadarView->SetView(300, 300);
  Settle(2);
  ASSERT_EQ(vyk::testing::UIProbe::Tap(*far->gameObject()), far->gameObject());
  ASSERT_TRUE(WaitFor([&] {
    RadarOffscreenArrowIcon* shown = arrows->IconOf(arrow);
    return shown != nullptr && shown->gameObject()->activeSelf();
  })) << "no arrow once the base left the view";
  EXPECT_FALSE(arrow->IsVisible());
  icon = arrows->IconOf(arrow);
  // Seen from (300, 300), the base lies about 212 cells down and 71 to the left. The way down is
  // much the longer one, so the arrow sits on the bottom border, left of its middle.
  EXPECT_EQ(icon->transform()->parent(), static_cast<engine::Transform*>(arrows->BottomRoot.Get())) << "the base lies below";
  EXPECT_FLOAT_EQ(icon->Rect()->anchorMin().y, 0.0F) << "pinned to the bottom edge";
  EXPECT_LT(icon->Rect()->anchorMin().x, 0.5F) << "left of the middle";
}

// A finger drawn across the radar moves the shown arrows with the view while it moves: the own
// base's arrow turns along the border.
TEST_F(RadarWindowGestureTest, ADragReplacesTheShownArrowsAsItGoes) {
  RadarUI* window = Open();
  ASSERT_NE(window, nullptr);
  auto* arrows = window->GetComponentInChildren<RadarOffscreenArrowHandler>(true);
  ASSERT_NE(arrows, nullptr);
  RadarPlayerBaseEntity* own = window->radarMap->OwnBase();
  ASSERT_NE(own, nullptr);
  RadarOffScreenArrowObject* arrow = own->offScreenArrowObject.Get();
  ASSERT_NE(arrow, nullptr);
  // Moves the view directly and not by a tap, because this test needs no selection, only a base
  // that is out of sight and has its arrow shown.
  window->radarMap->RadarView->SetView(300, 300);
  ASSERT_TRUE(WaitFor([&] {
    RadarOffscreenArrowIcon* shown = arrows->IconOf(arrow);
    return shown != nullptr && shown->gameObject()->activeSelf();
  })) << "no arrow once the base left the view";
  RadarOffscreenArrowIcon* icon = arrows->IconOf(arrow);
  // Place and direction are copied before the drag, since the same icon is moved and read again
  // afterwards.
  const engine::Vector2 before = icon->Rect()->anchorMin();
  const float turnedBefore = icon->transform()->localRotation().z;
  const float x = static_cast<float>(engine::Screen::width()) * 0.25F;
  const float y = static_cast<float>(engine::Screen::height()) * 0.75F;
  Drag(x, y, 200);
  ASSERT_FALSE(arrow->IsVisible()) << "the base is still out of the view";
  ASSERT_TRUE(icon->gameObject()->activeSelf());
  const engine::Vector2 after = icon->Rect()->anchorMin();
  // The two changes are added up because the icon may slide along a side border as well as along
  // the bottom one.
  EXPECT_GT(std::abs(after.x - before.x) + std::abs(after.y - before.y), 1e-3F) << "the arrow kept its place";
  EXPECT_NE(icon->transform()->localRotation().z, turnedBefore) << "the arrow kept its direction";
}

// The panel's rescue blocks: no marker fills them, but their mercenary items (the single one and
// a copy of the several's template) are set up with their mercenary and shown when handed to it.
TEST_F(RadarWindowTest, ThePanelSetsARescueMercenaryItemUpAndShowsIt) {
  RadarUI* window = Open();
  ASSERT_NE(window, nullptr);
  RadarEntitySelected* panel = window->GetComponentInChildren<RadarEntitySelected>(true);
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(panel->MercContext.Get(), nullptr);
  ASSERT_TRUE(panel->MercContext->transform()->IsChildOf(panel->RescueMercInfoRoot->transform()));
  ASSERT_NE(panel->MercContextTemplate.Get(), nullptr);
  ASSERT_TRUE(panel->MercContextTemplate->transform()->IsChildOf(window->transform())) << "the window's own template";
  EXPECT_FALSE(panel->MercContextTemplate->activeSelf());
  // The template itself stays switched off. A copy of it is placed where the items of the
  // several's block go and is handed to MapData like the single item.
  engine::GameObject* copy = engine::Instantiate(panel->MercContextTemplate.Get(), panel->RescueMercItemRoot.Get(), false);
  auto* several = copy->GetComponent<UIMercenaryModelContext>();
  ASSERT_NE(several, nullptr) << "the template is a mercenary item";
  // Switched off first, so that the check for an active item shows what MapData did and not how
  // the scene was built.
  panel->MercContext->gameObject()->SetActive(false);
  auto row = std::make_shared<data::MercenaryData>();
  row->Id = 321;
  for (UIMercenaryModelContext* item : {panel->MercContext.Get(), several}) {
    panel->MapData(item, row, nullptr);
    EXPECT_TRUE(item->gameObject()->activeSelf());
    EXPECT_EQ(item->MercenaryID(), 321);
  }
  panel->MapData(nullptr, row, nullptr);  // no item: nothing
}

// At shutdown the notification centre is disposed before the scene objects: the radar's panel, its
// view, its off-screen arrows and their handler then go down without an error line (the centre
// took their listeners with it).
TEST_F(RadarWindowTest, ItsPartsGoDownQuietlyAfterTheNotificationCentreWasDisposed) {
  RadarUI* window = Open();
  ASSERT_NE(window, nullptr);
  // Held as Refs because destroying one part may take another with it. Such a part then reads as
  // null and is not destroyed twice.
  std::vector<engine::Ref<engine::GameObject>> parts;
  for (engine::Component* part : std::initializer_list<engine::Component*>{
           window->GetComponentInChildren<RadarEntitySelected>(true), window->GetComponentInChildren<RadarOffScreenArrowObject>(true),
           window->GetComponentInChildren<RadarOffscreenArrowHandler>(true), window->GetComponentInChildren<RadarViewHandler>(true)}) {
    ASSERT_NE(part, nullptr);
    // Each part has to sit on an object of its own. Were it on the window's root, destroying it
    // would take the whole window and the other parts along.
    ASSERT_NE(part->gameObject(), window->gameObject());
    parts.emplace_back(part->gameObject());
  }
  ::vyk::quillon::testing::ErrorCapture errors;
  // The capture starts just before this, so it collects the lines of the disposal and of the parts
  // going down, not those from opening the window.
  h.bus->Dispose();
  for (const auto& part : parts) {
    // Destroyed at once and not at the end of a frame, so the parts' shutdown code runs while the
    // error lines are still being captured.
    if (engine::GameObject* live = part.Get()) engine::DestroyImmediate(live);
  }
  for (const auto& line : errors.errors) ADD_FAILURE() << line;
}

// --- location rows ------------------------------------------------------------------------------

// A marker that counts its go-tos.
class CountingMarker final : public RadarLocationTarget {
 public:
  void OnGoToClicked() override { ++goTos; }
  int goTos = 0;
};

// A location list as the radar's side menu and the map HUD's search panel build it, over a list of
// the panel's own model context; its rows are pressed.
class RadarLocationRowTest : public testing::BindingFixture {
 protected:
  static constexpr const char* KEY = "rows";
  void SetUp() override {
    container.BindInstance<library::INotificationCenter>(bus);
    BindingFixture::SetUp();
    engine::GameObject* panel = MakeUI("Panel");
    // The panel is inactive while its context and rows are built and is switched on last, so its
    // components start with everything they refer to in place.
    panel->SetActive(false);
    context = panel->AddComponent<SceneModelContext>();
    RadarLocationRows::Build(MakeUI("Rows", panel), KEY, {"title"}, true);
    panel->SetActive(true);
    list = panel->transform()->Find("Rows");
    // The two listeners record which cell the rows ask the camera to move to and which bookmark
    // they ask to delete. They are the results most tests below look at.
    bus->AddListener(map::MapNotifications::MAP_CAMERA_MOVE_TO_CELL,
                     library::NotifyDelegate<library::Point2D>([this](library::Point2D pCell) { moves.push_back(pCell); }));
    bus->AddListener(map::MapNotifications::DELETE_BOOKMARK,
                     library::NotifyDelegate<library::Point2D>([this](library::Point2D pCell) { deletes.push_back(pCell); }));
  }
  // The list's rows, one per entry, each holding "location" = the value given.
  void Show(const std::vector<library::Value>& pLocations, const library::Value& pEntity = library::Value()) {
    // Replaces the whole list in the context. A second call with the same number of entries meets
    // rows that already exist, which the marker test uses.
    auto rows = std::make_shared<library::ValueList>();
    for (const library::Value& location : pLocations) {
      auto entry = std::make_shared<library::ValueDictionary>();
      entry->insert_or_assign("title", library::Value(std::string("row")));
      entry->insert_or_assign(RadarLocationItem::LOCATION_KEY, location);
      // Without a marker the key is left out of the entry, and not set to a null value, so the row
      // sees an entry that does not mention one.
      if (!pEntity.IsNull()) entry->insert_or_assign(RadarLocationItem::RADAR_ENTITY_KEY, pEntity);
      rows->push_back(library::Value(entry));
    }
    context->SetValue(KEY, library::Value(rows));
    // The rows follow the context's value in a frame, so they can be read only after this one.
    Frame();
  }
  std::vector<engine::GameObject*> Rows() const {
    std::vector<engine::GameObject*> shown;
    // Rows are fetched anew on each call, since Show may have changed them. Shown children without
    // a location item are left out.
    for (engine::GameObject* row : vyk::testing::UIProbe::ShownChildren(*list)) {
      if (row->GetComponent<RadarLocationItem>() != nullptr) shown.push_back(row);
    }
    return shown;
  }
  static bool GoTo(engine::GameObject* pRow) { return vyk::testing::UIProbe::Press(*pRow, RadarLocationRows::GO_TO_BUTTON); }
  static bool Delete(engine::GameObject* pRow) { return vyk::testing::UIProbe::Press(*pRow, RadarLocationRows::DELETE_BUTTON); }

  std::shared_ptr<library::NotificationCenter> bus = std::make_shared<library::NotificationCenter>(nullptr);
  SceneModelContext* context = nullptr;
  engine::Transform* list = nullptr;
  std::vector<library::Point2D> moves;
  std::vector<library::Point2D> deletes;
};

// The plain case: the entry holds a cell as a value, and both the go-to and the delete pass on
// exactly that cell.
TEST_F(RadarLocationRowTest, ABookmarkCellMovesTheCameraAndIsDeleted) {
  Show({library::Value::Box(library::Point2D(12, 345))});
  ASSERT_EQ(Rows().size(), 1U);
  ASSERT_TRUE(GoTo(Rows()[0]));
  ASSERT_TRUE(Delete(Rows()[0]));
  EXPECT_EQ(moves, (std::vector<library::Point2D>{{12, 345}}));
  EXPECT_EQ(deletes, (std::vector<library::Point2D>{{12, 345}}));
}

TEST_F(RadarLocationRowTest, TheTextFormOfACellMovesTheCameraOtherTextNothingAndNeitherTheRowsLastCell) {
  // One row for each form a location can take here: the text of a cell, a text that is no cell,
  // and a number that is neither cell nor text. The rows react differently, so each is pressed on
  // its own.
  Show({library::Value(library::Point2D(12, 345).ToString()), library::Value(std::string("nowhere")), library::Value(int64_t{5})});
  const auto rows = Rows();
  ASSERT_EQ(rows.size(), 3U);
  ASSERT_TRUE(GoTo(rows[0]));
  EXPECT_EQ(moves, (std::vector<library::Point2D>{{12, 345}}));
  ASSERT_TRUE(Delete(rows[0]));
  EXPECT_TRUE(deletes.empty()) << "delete reads a cell, not its text";
  ASSERT_TRUE(GoTo(rows[1]));
  EXPECT_EQ(moves.size(), 1U) << "a text that does not parse moves nothing";
  ASSERT_TRUE(GoTo(rows[2]));
  // A number is not treated like the unreadable text. The row still moves the camera, using the
  // cell it last knew, which is (0, 0) for a row that has had none.
  ASSERT_EQ(moves.size(), 2U);
  EXPECT_EQ(moves.back(), library::Point2D(0, 0)) << "neither form: the row's last cell, (0, 0) at first";
  // Row 0 moves to (12, 345) again just before row 2 is pressed. If the last cell were shared
  // between rows, row 2 would now repeat it.
  ASSERT_TRUE(GoTo(rows[0]));
  ASSERT_TRUE(GoTo(rows[2]));
  EXPECT_EQ(moves.back(), library::Point2D(0, 0)) << "each row keeps its own last cell";
}

TEST_F(RadarLocationRowTest, AMarkerRunsItsOwnGoToAndIsKept) {
  auto* marker = engine::GameObject::Create("Marker")->AddComponent<CountingMarker>();
  // The entry holds both a cell and a marker. The test shows which of the two wins: the marker's
  // go-to runs and the cell is not used.
  Show({library::Value::Box(library::Point2D(1, 1))},
       library::Value::Record(std::make_shared<const engine::Ref<RadarLocationTarget>>(marker)));
  ASSERT_EQ(Rows().size(), 1U);
  engine::GameObject* row = Rows()[0];
  ASSERT_TRUE(GoTo(row));
  EXPECT_EQ(marker->goTos, 1);
  EXPECT_TRUE(moves.empty()) << "with a marker the camera is not moved by the row";
  // The same list again, this time without a marker in the entry. The row has to go on using the
  // one it found the first time.
  Show({library::Value::Box(library::Point2D(1, 1))});
  ASSERT_EQ(Rows().size(), 1U);
  // The statement about the kept marker makes sense only if this is the same row object, so that
  // is checked first.
  ASSERT_EQ(Rows()[0], row) << "the list reuses its row";
  ASSERT_TRUE(GoTo(row));
  EXPECT_EQ(marker->goTos, 2) << "the first marker found is kept";
  EXPECT_TRUE(moves.empty());
}

// --- war tracker --------------------------------------------------------------------------------

class WarTrackerTest : public testing::BindingFixture {
 protected:
  void SetUp() override {
    // The bindings are made before the base SetUp, in the same order as in the location row
    // fixture.
    container.BindInstance<library::IDataCenter>(dataCenter);
    container.BindInstance<library::INotificationCenter>(bus);
    BindingFixture::SetUp();
    dataCenter->CreateDataContainer<UserSharedData>(UserSharedData::KEY, std::make_shared<testing::LocalUserRecord>(ME));
    engine::GameObject* object = MakeUI("WarTracker");
    // Inactive while its parts are assigned by hand, so that the tracker starts with its context,
    // slide, gestures and window manager already set.
    object->SetActive(false);
    tracker = object->AddComponent<WarTracker>();
    tracker->MainContext = object->AddComponent<SceneModelContext>();
    auto* tween = object->AddComponent<UITween>();
    MoveRectTransform slide;
    slide.Target = dynamic_cast<engine::RectTransform*>(MakeUI("Panel", object)->transform());
    // The slide lasts one second, so the steps in the test below read directly as parts of the
    // way. The value is set before the operation is added, because the list receives a copy.
    slide.TransitionTime = 1.0F;
    tween->MoveRectTransformOperations.push_back(slide);
    tracker->MenuTween = tween;
    tracker->gestureController = gestures;
    tracker->windowUIManager = windows;
    object->SetActive(true);
    // Counts the notification itself, whichever way the menu moves when it is raised.
    bus->AddListener(TrackerNotifications::ON_WARTRACKER_OPENED, library::NotifyDelegate<>([this] { ++opened; }));
  }
  std::shared_ptr<library::DataCenter> dataCenter = std::make_shared<library::DataCenter>();
  std::shared_ptr<library::NotificationCenter> bus = std::make_shared<library::NotificationCenter>(nullptr);
  std::shared_ptr<FingerGesturesController> gestures = FingerGesturesController::FromComponents({});

  // A window manager reduced to records: the windows asked for and the number of closings. The
  // stack it hands out is its own member, so the pointer is valid for as long as the manager
  // lives.
  class Windows final : public IWindowUIManager {
   public:
    void Reset() override {}
    IWorldUIManager* WorldUIManager() override { return nullptr; }
    IWindowUIStack* CurrentGameStack() override { return &stack; }
    void CloseCurrentToHUD() override { ++closed; }
    struct Stack final : IWindowUIStack {
      void OpenWindow(std::shared_ptr<WindowUIData> pData) override { opened.push_back(pData); }
      std::vector<std::shared_ptr<WindowUIData>> opened;
    } stack;
    int closed = 0;
  };
  std::shared_ptr<Windows> windows = std::make_shared<Windows>();
  WarTracker* tracker = nullptr;
  int opened = 0;
};

// Follows one slide by its time: in to 0.4, turned back, 0.3 after a step of 0.1, then 0.1, then
// out. The gestures have to stay held through the turn and be released only at the end.
TEST_F(WarTrackerTest, ASlideTurnsBackMidWayAndTheGesturesAreHeldOnceUntilItIsOut) {
  tracker->TriggerMenuSlideTween();
  EXPECT_EQ(opened, 1);
  EXPECT_FALSE(gestures->IsEnabled());
  tracker->StepSlide(0.4F);
  // Unlike the radar's side menu, the tracker takes a toggle while it is moving and turns round.
  tracker->TriggerMenuSlideTween();
  EXPECT_EQ(opened, 2) << "closing raises it too";
  tracker->StepSlide(0.1F);
  EXPECT_NEAR(tracker->MenuSlideTime(), 0.3F, 1e-5F) << "turned back from where it was";
  tracker->StepSlide(0.2F);
  EXPECT_FALSE(gestures->IsEnabled()) << "not out yet";
  // Only 0.1 of the way is left, so a step of 0.2 goes past the end and the slide stops there.
  tracker->StepSlide(0.2F);
  EXPECT_FALSE(tracker->ListMoving());
  // Two toggles were made but only one slide came to its end. Had each toggle added a hold of its
  // own, this one release would leave the gestures disabled.
  EXPECT_TRUE(gestures->IsEnabled()) << "the reason was held once";
  // The menu is already out, so hiding it leaves the count at the two toggles.
  tracker->HideMenu();
  EXPECT_EQ(opened, 2) << "hiding raises nothing";
}

}  // namespace
}  // namespace vyk::quillon::gametest

// The deployment row views over a march, a rally and a rally member army: the row's side, colour
// and title, the labels by kind (time labels refreshing themselves), the slider's end states, the
// state switch, the member list, and the row's buttons (details, profiles, go to the map).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/services/IGameColorDefinition.h"
#include "app/services/IWindowUIManager.h"
#include "app/services/IWindowUIStack.h"
#include "binding/context/SceneModelContext.h"
#include "core/DataCenter.h"
#include "core/NotificationCenter.h"
#include "logic/actions/ProfileUIData.h"
#include "net/messages/GenericAllianceData.h"
#include "social/alliance/AllianceSharedDataInternal.h"
#include "social/radar/DeploymentViews.h"
#include "social/radar/RadarManager.h"
#include "tests/app/FakeTime.h"
#include "tests/binding/BindingFixture.h"
#include "tests/support/LocalUserRecord.h"
#include "tests/support/PlayerWrittenTexts.h"

namespace vyk::quillon {
namespace {

using library::ElapsedTime;
using library::Point2D;

// The three ids are told apart by SetUp alone: 10 is the local user's record, 11 is entered as a
// member of the player's alliance, and 12 appears in neither. A row owned by 10, 11 or 12 is
// therefore expected to come out as YOU, ALLY or ENEMY.
constexpr int64_t ME = 10;
constexpr int64_t FRIEND = 11;
constexpr int64_t STRANGER = 12;

// Gives the three allegiance ids three different pure colours, so a test that compares colours
// also finds out which id the view asked for.
class Tints final : public IGameColorDefinition {
 public:
  engine::Vector4 GetTintForColorID(std::string_view pColorID) const override {
    if (pColorID == "PlayerSelf") return {0, 1, 0, 1};
    if (pColorID == "PlayerAlly") return {0, 0, 1, 1};
    if (pColorID == "PlayerEnemy") return {1, 0, 0, 1};
    // Any other id gives a grey that no expectation uses. A view that asks for a misspelled id
    // fails the colour check instead of passing by chance.
    return {0.5f, 0.5f, 0.5f, 1};
  }
  std::string ColorCodeText(std::string_view pText, std::string_view) override { return std::string(pText); }
  std::string GetHexColorOfColorID(std::string_view) override { return "FFFFFF"; }
};

// Keeps the opened windows in call order instead of showing them. Holding shared pointers keeps
// the window data alive until the test has cast and read it.
class RecordingStack final : public IWindowUIStack {
 public:
  void OpenWindow(std::shared_ptr<WindowUIData> pWindowData) override { opened.push_back(pWindowData); }
  std::vector<std::shared_ptr<WindowUIData>> opened;
};

// Holds two separate stacks, so a test sees which stack a window was sent to as well as that it
// was opened. The button test expects profiles on `game` and the map transition on `system`.
class RecordingWindows final : public IWindowUIManager {
 public:
  void Reset() override {}
  IWorldUIManager* WorldUIManager() override { return nullptr; }
  IWindowUIStack* CurrentGameStack() override { return &game; }
  // The interface makes this getter const but wants a mutable stack back, hence the cast. The
  // fixture creates the object as non-const, so writing through the pointer is well defined.
  IWindowUIStack* SystemStack() const override { return const_cast<RecordingStack*>(&system); }
  RecordingStack game;
  RecordingStack system;
};

// A march whose kind is chosen by the class.
class March : public virtual army::IArmyData {
 public:
  // The countdown takes total, then remaining, then the clock; swapping the first two would turn
  // 60 s with 30 left into a fraction that makes no sense. The owner's name is fixed, only the id
  // varies, because the id is what decides the side.
  March(int64_t pOwner, library::ITime& pClock, float pTotal, float pRemaining)
      : time(pTotal, pRemaining, pClock), owner(std::make_shared<GenericPlayerData>(pOwner, "Ada", 3, 1, nullptr)) {}
  army::ArmyDataStatus DataStatus() const override { return army::ArmyDataStatus::Valid; }
  // The fixed id 70 comes back as the transition window's TargetID in the button test, so the two
  // numbers have to change together.
  int64_t ArmyId() const override { return 70; }
  // True for a stranger's march as well. The reinforcement owned by STRANGER is still expected to
  // be ENEMY, so the side cannot rest on this flag alone.
  bool IsOwnedByPlayer() const override { return true; }
  bool IsReturning() const override { return false; }
  const std::shared_ptr<GenericPlayerData>& Owner() const override { return owner; }
  const std::optional<std::vector<army::DetailedMercenaryData>>& DeprecatedMercenaryData() const override { return deprecated; }
  const std::shared_ptr<std::vector<std::shared_ptr<NewMercenaryData>>>& MercenaryData() const override { return mercenaries; }
  army::ArmyJourneyStatus JourneyStatus() const override { return status; }
  Point2D FromLocation() const override { return {1, 2}; }
  Point2D ToLocation() const override { return {3, 4}; }
  // Differs from both FromLocation and ToLocation and has fractions on purpose: the map jump is
  // expected at (5, 6), which only the current place with its fractions dropped can give.
  army::MapVector CurrentLocation() const override { return {5.5f, 6.5f}; }
  army::MapVector Direction() const override { return {}; }
  const library::ElapsedTime& ElapsedTime() const override { return time; }

  library::ElapsedTime time;
  std::shared_ptr<GenericPlayerData> owner;
  std::optional<std::vector<army::DetailedMercenaryData>> deprecated;
  std::shared_ptr<std::vector<std::shared_ptr<NewMercenaryData>>> mercenaries;
  army::ArmyJourneyStatus status = army::ArmyJourneyStatus::InProgress;
};
// The interface in the base list is what makes this a reinforcement; no field says so. March takes
// IArmyData as a virtual base so that a kind interface built on the same base does not bring in a
// second copy of it.
class ReinforceMarch final : public March, public army::IReinforcementArmyData {
 public:
  using March::March;
  const std::shared_ptr<GenericPlayerData>& Target() const override { return owner; }
};
// Adds nothing but its type. The title test also sets the journey status to Staying, so the record
// it calls idle has both the class and the status.
class StationaryMarch final : public March, public army::IStationaryArmyData {
 public:
  using March::March;
};

// The getters return references to public fields, so a test can change a rally after handing it to
// a row. The member list test relies on this when it adds an army to a rally already on show.
class Rally final : public IRallyData {
 public:
  int64_t RallyId() const override { return 1; }
  const std::shared_ptr<IRallyPlayerData>& Leader() const override { return leader; }
  const std::shared_ptr<IRallyAllianceData>& AttackingAlliance() const override { return alliance; }
  int64_t TargetID() const override { return 0; }
  const network::servermessages::MarchCoord& TargetCoord() const override { return coord; }
  const std::shared_ptr<IRallyPlayerData>& TargetPlayer() const override { return target; }
  const std::shared_ptr<IRallyPlayerData>& TargetRaider() const override { return raider; }
  const library::ElapsedTime& StartTime() const override { return start; }
  const std::optional<library::ElapsedTime>& AttackTime() const override { return attack; }
  const Armies& RallyArmies() const override { return armies; }
  const Armies& EnemyArmies() const override { return enemies; }
  int32_t rallyMercCount() const override { return 6; }
  int32_t enemyMercCount() const override { return 4; }
  int64_t power() const override { return 99; }
  std::shared_ptr<LoadTask> LazyLoadPlayerInfo(library::ITaskRunner&, std::shared_ptr<IUserProfileManager>,
                                               std::shared_ptr<IScanManager>, int32_t) override {
    return nullptr;
  }
  std::shared_ptr<IRallyPlayerData> leader, target, raider;
  std::shared_ptr<IRallyAllianceData> alliance;
  network::servermessages::MarchCoord coord;
  library::ElapsedTime start{0, 0};
  std::optional<library::ElapsedTime> attack;
  Armies armies, enemies;
};

// The name is built from the id, for example "P11" for FRIEND, and the player has no alliance
// object.
std::shared_ptr<IRallyPlayerData> Player(int64_t pId) {
  return std::make_shared<rally::RallyPlayerData>(pId, library::SerializablePoint2D(2, 2), nullptr, "P" + std::to_string(pId));
}
// Takes the army's id and its owner's id apart, because the rows look armies up by owner and then
// report the army id. The countdown is halfway, 5 s left of 10.
std::shared_ptr<IRallyDetailedArmyData> Member(int64_t pArmy, int64_t pOwner, library::ITime& pClock) {
  return std::make_shared<rally::RallyDetailedArmyData>(pArmy, Player(pOwner), ElapsedTime(10, 5, pClock),
                                                        IRallyDetailedArmyData::Mercenaries{}, library::SerializablePoint2D(0, 0),
                                                        library::SerializablePoint2D(4, 4), 0);
}

// Builds one row with a row model on it, and the tests hang views below that row. The data centre,
// bus, alliance and window recorder are members, so a test can reach the same instances the row
// works with.
class DeploymentViews : public testing::BindingFixture {
 protected:
  void SetUp() override {
    container.BindInstance<IGameColorDefinition>(std::make_shared<Tints>());
    container.BindInstance<library::IDataCenter>(dataCenter);
    container.BindInstance<library::INotificationCenter>(bus);
    BindingFixture::SetUp();
    // DeploymentName puts an allegiance prefix before the kind text, while MemberTitle shows the
    // allegiance alone. For the player these are two ids, giving "Your March" but "You"; allies
    // and enemies use one text for both, giving "Allied Rally" and "Allied".
    UseTexts({{"ARMY_ALLEGIANCE_SELF_PREFIX", "Your"}, {"ARMY_ALLEGIANCE_SELF", "You"},
              {"ARMY_ALLEGIANCE_ALLIANCE", "Allied"}, {"ARMY_ALLEGIANCE_OTHER", "Enemy"},
              {"ARMY_MARCH_TEXT", "March"}, {"RADAR_RALLY_TEXT", "Rally"}, {"RADAR_REENFORCE_TEXT", "Reinforcement"},
              {"ARMY_IDLE_TEXT", "Idle"}, {"ARRIVING_IN_TEXT", "Arriving in {0}"}});
    // Makes ME the local user. Without this record nothing would mark a row owned by 10 as the
    // player's own.
    dataCenter->CreateDataContainer<UserSharedData>(UserSharedData::KEY, std::make_shared<testing::LocalUserRecord>(ME));
    // This entry is what turns FRIEND into an ally. STRANGER is left out, which is the whole
    // difference between the two sides.
    alliance->ReceiveMyAllianceMemberInfo(
        std::make_shared<AllianceMemberInfo>(FRIEND, "friend", 0, Point2D{}, 1, 0, 0, 0, 0, 1, false));
    dataCenter->CreateDataContainer<AllianceSharedData>(AllianceSharedData::KEY, alliance);
    rowObject = MakeUI("Row");
    row = rowObject->AddComponent<UIDeploymentModelView>();
    // Only the template row gets its services by hand. The copied-row test depends on this being
    // the single call, since it checks that a copy has them without a call of its own.
    row->SetServices(nullptr, windows);
  }
  void TearDown() override { BindingFixture::TearDown(); }

  // Adds a view below the row in a fixed order: the object is switched off, the view is added,
  // pSetUp fills its fields, and only then is it switched on. The view thus never becomes active
  // with its component reference or type still unset. The frame at the end lets it start before
  // the test goes on.
  template <class V>
  V* Add(const std::function<void(V&)>& pSetUp) {
    engine::GameObject* object = MakeUI("View", rowObject);
    object->SetActive(false);
    V* view = object->AddComponent<V>();
    pSetUp(*view);
    object->SetActive(true);
    Frame();
    return view;
  }
  // The text component is created inside the callback, because the object it belongs to exists
  // only once Add has made it. It is captured by reference and handed back so the test can read
  // what the view writes.
  engine::Text* Label(UIDeploymentLabelView::TextType pType) {
    engine::Text* text = nullptr;
    Add<UIDeploymentLabelView>([&](UIDeploymentLabelView& v) {
      text = v.gameObject()->AddComponent<engine::Text>();
      v.TextComponent = text;
      v.Type = pType;
    });
    return text;
  }
  // The total is fixed at 60 s, so pRemaining sets the elapsed fraction: 0 left gives 1, 15 gives
  // 0.75, 30 gives 0.5 and 45 gives 0.25.
  std::shared_ptr<IDeploymentContext> MarchRow(int64_t pOwner, float pRemaining = 30) {
    return std::make_shared<ArmyDeploymentContext>(std::make_shared<March>(pOwner, clock, 60, pRemaining));
  }

  // The countdowns with a running time are built on this one clock, so setting realTime moves them
  // together without any sleeping.
  library::testing::FakeTime clock;
  std::shared_ptr<library::DataCenter> dataCenter = std::make_shared<library::DataCenter>();
  std::shared_ptr<library::NotificationCenter> bus = std::make_shared<library::NotificationCenter>(nullptr);
  std::shared_ptr<AllianceSharedDataInternal> alliance = std::make_shared<AllianceSharedDataInternal>();
  std::shared_ptr<RecordingWindows> windows = std::make_shared<RecordingWindows>();
  engine::GameObject* rowObject = nullptr;
  UIDeploymentModelView* row = nullptr;
};

TEST_F(DeploymentViews, TheSideColourAndTitleFollowTheOwnerAndTheRecordKind) {
  // The three views are created once and stay in place while the row is set up again for each
  // case. The loop therefore also checks that a later subject replaces what the earlier one left
  // in the labels and the tint.
  engine::Text* name = Label(UIDeploymentLabelView::TextType::DeploymentName);
  engine::Text* member = Label(UIDeploymentLabelView::TextType::MemberTitle);
  auto* tint = Add<UIDeploymentAllegianceColorView>([](UIDeploymentAllegianceColorView& v) {
    v.MaskableGraphicComponent = v.gameObject()->AddComponent<engine::Image>();
  });
  struct Case {
    const char* name;
    std::shared_ptr<IDeploymentContext> context;
    DeploymentAllegiance side;
    const char* title;
    const char* memberTitle;
    engine::Vector4 colour;
  };
  auto rally = std::make_shared<Rally>();
  // For a rally the side comes from its leader, so a FRIEND leading makes it an allied row.
  rally->leader = Player(FRIEND);
  auto stationary = std::make_shared<StationaryMarch>(ME, clock, 10, 0);
  stationary->status = army::ArmyJourneyStatus::Staying;
  // Covers each side and each title kind. The last case shows that an army inside a rally is
  // titled as a march and takes its side from its own owner.
  const std::vector<Case> cases{
      {"own march", MarchRow(ME), DeploymentAllegiance::YOU, "Your March", "You", {0, 1, 0, 1}},
      {"an ally's rally", std::make_shared<RallyDeploymentContext>(rally), DeploymentAllegiance::ALLY, "Allied Rally", "Allied",
       {0, 0, 1, 1}},
      {"a stranger's reinforcement", std::make_shared<ArmyDeploymentContext>(std::make_shared<ReinforceMarch>(STRANGER, clock, 10, 5)),
       DeploymentAllegiance::ENEMY, "Enemy Reinforcement", "Enemy", {1, 0, 0, 1}},
      {"own idle army", std::make_shared<ArmyDeploymentContext>(stationary), DeploymentAllegiance::YOU, "Your Idle", "You",
       {0, 1, 0, 1}},
      {"a member army", std::make_shared<RallyArmyDeploymentContext>(Member(5, STRANGER, clock)), DeploymentAllegiance::ENEMY,
       "Enemy March", "Enemy", {1, 0, 0, 1}},
  };
  for (const Case& c : cases) {
    row->Setup(c.context);
    // The labels and the tint are read only after a frame has passed since Setup.
    Frame();
    EXPECT_EQ(row->GetAllegiance(), c.side) << c.name;
    EXPECT_EQ(name->text(), c.title) << c.name;
    EXPECT_EQ(member->text(), c.memberTitle) << c.name;
    EXPECT_EQ(tint->MaskableGraphicComponent->color(), c.colour) << c.name;
  }
}

// A rally's owner and target headers name the leader and the target as they wrote their names:
// never the game's text of a text id one is spelled like, and none of their mark-up or links live.
TEST_F(DeploymentViews, TheHeadersNameTheLeaderAndTheTargetAsWrittenWithNothingOfThemLive) {
  // The name format is a bare {0}, so the game adds no characters of its own around the name and
  // the label can be compared with the written text directly. The players below have no alliance,
  // so no tag belongs in front.
  const ::vyk::testing::WrittenNameTexts texts({{"HEADER_TAG_TEXT", "[{0}]"}, {"HEADER_NAME_TEXT", "{0}"}});
  engine::Text* owner = Label(UIDeploymentLabelView::TextType::OwnerHeader);
  engine::Text* target = Label(UIDeploymentLabelView::TextType::TargetHeader);
  // The same written text goes to both the leader and the target, so the two headers are held to
  // the same cases. The trace names the case when one fails.
  for (const ::vyk::testing::PlayerWrittenText& c : ::vyk::testing::PlayerWrittenTexts()) {
    SCOPED_TRACE(c.what);
    auto rally = std::make_shared<Rally>();
    rally->leader = std::make_shared<rally::RallyPlayerData>(FRIEND, library::SerializablePoint2D(2, 2), nullptr, c.written);
    rally->target = std::make_shared<rally::RallyPlayerData>(STRANGER, library::SerializablePoint2D(3, 3), nullptr, c.written);
    row->Setup(std::make_shared<RallyDeploymentContext>(rally));
    Frame();
    EXPECT_TRUE(::vyk::testing::ShowsAsWritten(owner, c.written)) << "the leader";
    EXPECT_TRUE(::vyk::testing::ShowsAsWritten(target, c.written)) << "the target";
  }
}

TEST_F(DeploymentViews, TimeLabelsRefreshThemselvesAndShowNothingBelowOneSecond) {
  engine::Text* left = Label(UIDeploymentLabelView::TextType::TimeLeft);
  engine::Text* amount = Label(UIDeploymentLabelView::TextType::TimeLeftAmountOnly);
  engine::Text* power = Label(UIDeploymentLabelView::TextType::PowerAmount);
  // 1.0 s is the smallest remaining time that still shows, so the test starts on the edge and then
  // steps just below it.
  auto march = std::make_shared<March>(ME, clock, 60, 1.0f);
  row->Setup(std::make_shared<ArmyDeploymentContext>(march));
  Frame();
  EXPECT_EQ(left->text(), GameText::FormatGet("ARRIVING_IN_TEXT", GameText::GetTimeStringFrom(1)));
  EXPECT_EQ(amount->text(), GameText::GetTimeStringFrom(1)) << "1.0 s left";
  EXPECT_EQ(power->text(), GameText::GetAmountStringOf(int64_t{0})) << "a march shows power 0";
  // Leaves 0.9 s. Setup is not called again, so a changed text can only come from the labels
  // refreshing themselves.
  clock.realTime = 0.1f;
  for (int i = 0; i < 6; ++i) Frame();  // the labels' own 0.1 s refresh, no new context
  EXPECT_EQ(amount->text(), "") << "0.9 s left: nothing";
  // The sentence label keeps its wording and formats the time string for 0: the remaining 0.9 s is
  // cut to whole seconds, not rounded up to 1.
  EXPECT_EQ(left->text(), GameText::FormatGet("ARRIVING_IN_TEXT", GameText::GetTimeStringFrom(0)));
}

TEST_F(DeploymentViews, TheSliderHidesOrFillsAtTheEndAndShowsAgainForANewRow) {
  // Two sliders sit on the same row and differ only in their end state, so one Setup shows both
  // behaviours for the same fraction.
  engine::Slider* hidden = nullptr;
  engine::Slider* full = nullptr;
  Add<UIDeploymentSliderView>([&](UIDeploymentSliderView& v) {
    hidden = v.gameObject()->AddComponent<engine::Slider>();
    v.SliderComponent = hidden;
    v.EndStateType = UIDeploymentSliderView::EndState::HideSlider;
  });
  Add<UIDeploymentSliderView>([&](UIDeploymentSliderView& v) {
    full = v.gameObject()->AddComponent<engine::Slider>();
    v.SliderComponent = full;
    v.EndStateType = UIDeploymentSliderView::EndState::ShowFullSlider;
  });
  row->Setup(MarchRow(ME, 0));  // elapsed fraction exactly 1
  Frame();
  // The slider sits on the same object as its view, so hiding it switches the view's own object
  // off too. The next Setup must still reach that inactive view, which is what the second half of
  // the test checks.
  EXPECT_FALSE(hidden->gameObject()->activeSelf());
  EXPECT_TRUE(full->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(full->value(), 1);
  // 45 s left of 60 means 15 s have passed, and 15 / 60 = 0.25.
  row->Setup(MarchRow(ME, 45));
  Frame();
  EXPECT_TRUE(hidden->gameObject()->activeSelf()) << "shown again below 1";
  EXPECT_FLOAT_EQ(hidden->value(), 0.25f);
}

TEST_F(DeploymentViews, TheStateSwitchAndTheMemberListFollowTheRow) {
  StatefulObject* states = nullptr;
  Add<UIDeploymentStateView>([&](UIDeploymentStateView& v) {
    states = v.gameObject()->AddComponent<StatefulObject>();
    // Each state name gets an object of its own below the view. "Start" is there as a third state
    // that neither the march nor the rally is expected to select.
    for (const char* state : {"Army", "Rally", "Start"}) {
      states->stateEntries.push_back({state, engine::Ref<engine::GameObject>(MakeUI(state, v.gameObject()))});
    }
    v.StatefulObjectComponent = states;
  });
  UIArray* list = nullptr;
  Add<UIDeploymentArrayView>([&](UIDeploymentArrayView& v) {
    list = v.gameObject()->AddComponent<UIArray>();
    engine::GameObject* item = MakeUI("Item", v.gameObject());
    // The items are read back through their model context, so the template has to carry one for
    // each copy to have its own keys.
    item->AddComponent<SceneModelContext>();
    // The template is switched off and serves only as the pattern for the items; GetItems is later
    // expected to count the armies, not the template.
    item->SetActive(false);
    list->Template = item;
    v.UIArrayComponent = list;
  });
  row->Setup(MarchRow(ME));
  Frame();
  EXPECT_EQ(states->CurrentStateName(), "Army");
  auto rally = std::make_shared<Rally>();
  rally->leader = Player(ME);
  // The stranger's army comes first and the leader's second. A row that simply took the first army
  // would report id 1, while looking for the leader's own army gives 2.
  rally->armies = {Member(1, STRANGER, clock), Member(2, ME, clock)};
  row->Setup(std::make_shared<RallyDeploymentContext>(rally));
  Frame();
  EXPECT_EQ(states->CurrentStateName(), "Rally");
  const auto items = list->GetItems();
  // Stops the test here if the count is wrong, because items[1] below would otherwise read past
  // the end.
  ASSERT_EQ(items.size(), 2u);
  // The starting values 0 and -1 differ from the expected 10 and 1, so a key that is not found
  // cannot pass as a match.
  int64_t player = 0;
  int32_t index = -1;
  items[1]->GetComponent<UIModelContextBase>()->SearchWithKey("PlayerID", player, false);
  items[1]->GetComponent<UIModelContextBase>()->SearchWithKey("Index", index, false);
  EXPECT_EQ(player, ME);
  EXPECT_EQ(index, 1);
  EXPECT_EQ(row->GetArmyID(), 2) << "the first army of the leader";
  // Changes the record behind the row without a new Setup. The six frames give the list time for
  // its own refresh, after which it must show the third army.
  rally->armies.push_back(Member(3, STRANGER, clock));
  for (int i = 0; i < 6; ++i) Frame();
  EXPECT_EQ(list->GetItems().size(), 3u) << "the list refreshes itself from the live record";
  // The state was "Rally" before this Setup. A member army selects no state of its own, so the
  // switch keeps whatever the previous subject chose.
  row->Setup(std::make_shared<RallyArmyDeploymentContext>(Member(9, ME, clock)));
  Frame();
  EXPECT_EQ(states->CurrentStateName(), "Rally") << "a member army changes nothing";
  // Leaves the rally with a stranger's army only. The lookup then has no match and answers -1,
  // which can be told from the ids used here.
  rally->armies = {Member(1, STRANGER, clock)};
  row->Setup(std::make_shared<RallyDeploymentContext>(rally));
  // Read without a frame in between: the row answers from its context at once, unlike the views,
  // which are read after a frame.
  EXPECT_EQ(row->GetArmyID(), -1) << "no army of the leader";
}

TEST_F(DeploymentViews, TheButtonsRaiseDetailsOpenProfilesAndGoToTheMap) {
  std::vector<std::string> details;
  // Each notification carries a different payload type, so each listener is registered with the
  // type of its own subject. The listeners add to `details`, which makes both the kind and the
  // order of the calls visible.
  bus->AddListener(RadarNotifications::RADAR_VIEW_ARMY_DETAILS,
                   library::NotifyDelegate<std::shared_ptr<army::IArmyData>>([&](auto) { details.push_back("army"); }));
  bus->AddListener(RadarNotifications::RADAR_VIEW_RALLY_DETAILS,
                   library::NotifyDelegate<std::shared_ptr<IRallyData>>([&](auto) { details.push_back("rally"); }));
  bus->AddListener(RadarNotifications::RADAR_VIEW_RALLY_ARMY_DETAILS,
                   library::NotifyDelegate<std::shared_ptr<IRallyDetailedArmyData>>([&](auto) { details.push_back("member"); }));
  auto rally = std::make_shared<Rally>();
  rally->leader = Player(FRIEND);
  for (const auto& context : std::vector<std::shared_ptr<IDeploymentContext>>{
           MarchRow(ME), std::make_shared<RallyDeploymentContext>(rally),
           std::make_shared<RallyArmyDeploymentContext>(Member(4, STRANGER, clock))}) {
    row->Setup(context);
    row->ViewDetails();
  }
  // Three subjects give exactly three entries, so each call raised the notification of its own
  // kind and none of the other two.
  EXPECT_EQ(details, (std::vector<std::string>{"army", "rally", "member"}));

  row->Setup(std::make_shared<RallyDeploymentContext>(rally));
  row->ViewLeaderProfile();
  row->ViewTargetProfile();  // no target: id 0
  // Checked before the first entry is used. The count of 1 covers both calls above: the leader's
  // profile opened and the missing target's did not.
  ASSERT_EQ(windows->game.opened.size(), 1u) << "no profile of player 0";
  // The stack stores the window's base type, so the cast checks that it is a player profile before
  // the id is read.
  auto profile = std::dynamic_pointer_cast<PlayerProfileUIData>(windows->game.opened[0]);
  ASSERT_TRUE(profile);
  EXPECT_EQ(profile->PlayerID, FRIEND);

  // Off the map: the transition window, following the moving march.
  row->Setup(MarchRow(ME, 30));
  row->GoToMapPosition();
  // The transition goes to the system stack, while the profiles above went to the game stack.
  ASSERT_EQ(windows->system.opened.size(), 1u);
  auto transition = std::dynamic_pointer_cast<TransitionUIData>(windows->system.opened[0]);
  ASSERT_TRUE(transition);
  // The target kind and the army id together name the march itself, not just a place. The map
  // point is where the march is now, (5.5, 6.5) cut to (5, 6), and not its start or destination.
  EXPECT_EQ(transition->AfterTransitionTarget(), TransitionTarget::MarchingArmy);
  EXPECT_EQ(transition->TargetID(), 70);
  EXPECT_EQ(transition->MapPoint(), Point2D(5, 6));
}

// A list's rows are copies of one template row: each copy is a context of its own whose views write
// into the copy's own label, state object and member list, with the template's services.
TEST_F(DeploymentViews, EachCopiedRowShowsItsOwnSubjectInItsOwnParts) {
  // The template is switched off before its parts are added, so their fields can be filled
  // directly after AddComponent, and the copies made from it start switched off too.
  rowObject->SetActive(false);
  engine::GameObject* name = MakeUI("Name", rowObject);
  // Type is not set here, so the label works with its default. The title expected below, "Your
  // March", shows that the default is the deployment name.
  auto* label = name->AddComponent<UIDeploymentLabelView>();
  label->TextComponent = name->AddComponent<engine::Text>();
  engine::GameObject* kind = MakeUI("Kind", rowObject);
  auto* states = kind->AddComponent<StatefulObject>();
  for (const char* state : {"Army", "Rally"}) {
    states->stateEntries.push_back({state, engine::Ref<engine::GameObject>(MakeUI(state, kind))});
  }
  kind->AddComponent<UIDeploymentStateView>()->StatefulObjectComponent = states;
  engine::GameObject* left = MakeUI("Left", rowObject);
  auto* slider = left->AddComponent<UIDeploymentSliderView>();
  slider->SliderComponent = left->AddComponent<engine::Slider>();

  // Both copies are made before either is switched on or set up. The references between views and
  // components must be redirected to the copy's own children, or both rows would write into the
  // template's parts.
  engine::GameObject* first = engine::Instantiate(rowObject);
  engine::GameObject* second = engine::Instantiate(rowObject);
  first->SetActive(true);
  second->SetActive(true);
  Frame();
  auto* firstRow = first->GetComponent<UIDeploymentModelView>();
  auto* secondRow = second->GetComponent<UIDeploymentModelView>();
  // If this were the template's row, the checks that follow would say nothing about copies.
  ASSERT_NE(firstRow, row);
  EXPECT_EQ(firstRow->Context(), nullptr) << "a copy starts without a subject";
  // The two copies get different subjects, so a part shared between them would show the wrong
  // state for at least one. 15 s left of 60 puts the first slider at 0.75.
  firstRow->Setup(MarchRow(ME, 15));
  auto rally = std::make_shared<Rally>();
  rally->leader = Player(FRIEND);
  secondRow->Setup(std::make_shared<RallyDeploymentContext>(rally));
  Frame();

  // The parts are looked up by name below each copy, so these checks read the copy's own
  // components and not the pointers kept from building the template.
  EXPECT_EQ(first->transform()->Find("Name")->gameObject()->GetComponent<engine::Text>()->text(), "Your March");
  EXPECT_EQ(first->transform()->Find("Kind")->gameObject()->GetComponent<StatefulObject>()->CurrentStateName(), "Army");
  EXPECT_EQ(second->transform()->Find("Kind")->gameObject()->GetComponent<StatefulObject>()->CurrentStateName(), "Rally");
  EXPECT_FLOAT_EQ(first->transform()->Find("Left")->gameObject()->GetComponent<engine::Slider>()->value(), 0.75f);
  // The template never got a subject, so its text must still be empty. Text here would mean that a
  // copy's view still pointed at the template's label.
  EXPECT_EQ(label->TextComponent.Get()->text(), "") << "the template's label was written";

  // SetServices was called on the template only. A window arriving in this recorder shows that the
  // copy took over the service.
  secondRow->ViewLeaderProfile();
  ASSERT_EQ(windows->game.opened.size(), 1u) << "the copy keeps the template's window service";
}

}  // namespace
}  // namespace vyk::quillon

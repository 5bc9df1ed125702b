// The mercenary card's model context and its views: labels and bars by type, owned states,
// rarity colours, and the edge cases of a card that is not owned, the last level and divisors
// of 0.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include <optional>

#include "binding/context/SceneModelContext.h"
#include "binding/views/StatefulObject.h"
#include "core/DataCenter.h"
#include "core/NotificationCenter.h"
#include "data/core/MercenariesGameData.h"
#include "data/core/SimMercenary.h"
#include "data/core/UnitGameData.h"
#include "heroes/cards/HeroRarityColorDefinition.h"
#include "heroes/cards/UIMercenaryModelContext.h"
#include "heroes/cards/UIMercenaryViews.h"
#include "platform/engine/Slider.h"
#include "platform/engine/Text.h"
#include "tests/app/NullGameData.h"
#include "tests/binding/BindingFixture.h"

namespace vyk::quillon {
namespace {

// Mercenary 3 (rarity 4, required intel 10, progression 50) and mercenary 4 (required intel 0,
// progression 60). Progression 50: level 1 needs 100 (troops 0), level 2 needs 200 (troops 40),
// level 3 is the last (needs 0). Progression 60 has no rows.
class CardGameData final : public testing::NullGameData {
 public:
  // Both tables are built in local storages and moved into shared const objects at the end of
  // their block, so rows have to be added before the move.
  CardGameData() {
    data::MercenariesData root;
    data::MercenaryData three;
    three.Id = 3;
    three.ProgressionId = 50;
    three.Rarity = 4;
    three.PreferredPosition = 2;
    three.VehicleRole = 1;
    three.Acquisition = data::MercenaryAcquisitionData{10, 0};
    data::DisplayPackageData package;
    package.contents.try_emplace("LocNameReference", std::string("MERC_THREE"));
    three.DisplayPackage = package;
    root.mercenaries.push_back(three);
    data::MercenaryData four;
    four.Id = 4;
    four.ProgressionId = 60;
    four.Acquisition = data::MercenaryAcquisitionData{0, 0};
    root.mercenaries.push_back(four);
    data::Map<int32_t, std::optional<data::MercenaryLevelData>> levels;
    levels[1] = data::MercenaryLevelData{100, 0, std::nullopt};
    levels[2] = data::MercenaryLevelData{200, 40, std::nullopt};
    // The 50 troops of the last level give the power test its value: 50 times 100 is 5000.
    levels[3] = data::MercenaryLevelData{0, 50, std::nullopt};
    root.levelDataByProgressionId[50] = levels;
    mercenaries = std::make_shared<const MercenariesGameData>(std::move(root));
    // The assault vehicle of tier 1, the only vehicle of mercenary 3's role.
    data::UnitGameDataStorage storage;
    data::UnitData assault;
    assault.UnitId = 77;
    assault.Role = data::UnitRole::VehicleAssault;
    assault.Tier = 1;
    storage.units = std::vector<std::optional<data::UnitData>>{assault};
    units = std::make_shared<const UnitGameData>(std::move(storage));
  }
  std::shared_ptr<const MercenariesGameData> Mercenaries() const override { return mercenaries; }
  std::shared_ptr<const UnitGameData> Unit() const override { return units; }
  // Uses the aliasing constructor of shared_ptr: the result points at the row inside the table but
  // shares ownership of the whole table, so the row stays valid as long as a card holds it.
  std::shared_ptr<const data::MercenaryData> Row(int32_t pId) const {
    return std::shared_ptr<const data::MercenaryData>(mercenaries, mercenaries->GetMercenaryFromId(pId));
  }
  std::shared_ptr<const MercenariesGameData> mercenaries;
  std::shared_ptr<const UnitGameData> units;
};

// The shared power calculation: 100 per troop of the army's mercenaries, or a failure.
class TroopPower final : public IArmyPowerCalculator {
 public:
  // Forty troops, the limit of level 2, give 4000. An empty result stands for a calculation that
  // failed, which is different from a power of 0.
  std::optional<double> CalculatePower(const std::vector<SimPlayerArmy>& pArmies) override {
    if (failing) return std::nullopt;
    double power = 0;
    for (const SimPlayerArmy& army : pArmies) {
      for (const SimMercenary& mercenary : army.mercenaries) power += 100.0 * static_cast<double>(mercenary.unit.amount);
    }
    return power;
  }
  // Read on each call, so a test can switch it on between two cards.
  bool failing = false;
};

// A player mercenary whose level, experience and status are set by the test and who wears and
// knows nothing: gear queries answer false, -1 or an empty list, and skill levels are 0.
class Owned final : public IPlayerMercenary {
 public:
  Owned(int32_t pId, int32_t pLevel, int64_t pExp, MercenaryStatus pStatus = MercenaryStatus::Idle)
      : id(pId), level(pLevel), exp(pExp), status(pStatus) {}
  int32_t MercenaryId() const override { return id; }
  int64_t Experience() const override { return exp; }
  int32_t Level() const override { return level; }
  MercenaryStatus Status() const override { return status; }
  bool HasGearAssignedToSlotIndex(int32_t) const override { return false; }
  int64_t GetGearIdAssignedToSlotIndex(int32_t) const override { return -1; }
  std::vector<int64_t> GetGearIDs() const override { return {}; }
  bool HasGearEquipped(int64_t) const override { return false; }
  const std::map<int32_t, int64_t>& GetAllGearBySlotIndex() const override { return noGear; }
  int32_t GetSlotIndexOfGear(int64_t) const override { return -1; }
  int64_t GetSkillLevel(int32_t) const override { return 0; }
  std::array<double, 2> GetPotentialStats() const override { return {power, 0}; }
  void UpdateWithDeprecatedData(const MercenaryServerDataDEPRECATED*) override {}
  // Has to be a member because GetAllGearBySlotIndex returns a reference, and a temporary would be
  // gone before the caller read it.
  std::map<int32_t, int64_t> noGear;
  int32_t id;
  int32_t level;
  int64_t exp;
  MercenaryStatus status;
  // Unlike the 4000 and 5000 of the calculator, so a label that showed this carried value would
  // fail the power tests.
  double power = 2500;
};

// Ownership and readiness for rescue are two separate containers here. The rescue answer ignores
// the data center, so it does not follow the amount in Intel.
class Roster final : public MercenarySharedData {
 public:
  bool HasMercenary(int32_t pId) const override { return owned.contains(pId); }
  std::shared_ptr<const IPlayerMercenary> GetMercenaryInstance(int32_t pId) const override {
    auto found = owned.find(pId);
    return found == owned.end() ? nullptr : found->second;
  }
  bool IsMercenaryReadyToRescue(int32_t pId, library::IDataCenter*) const override { return rescuable.contains(pId); }
  std::map<int32_t, std::shared_ptr<Owned>> owned;
  std::set<int32_t> rescuable;
};

// Answers for one pair, type 3 and subtype 3, which is the intel of mercenary 3. Other pairs read
// 0, whatever the amount is.
class Intel final : public InventorySharedData {
 public:
  bool DoesPlayerHaveObtainable(int32_t pType, int32_t pSub) const override { return GetObtainableQuantity(pType, pSub) > 0; }
  int64_t GetObtainableQuantity(int32_t pType, int32_t pSub) const override {
    return pType == 3 && pSub == 3 ? intel : 0;
  }
  int64_t intel = 0;
};

// Holds one card with a model context. The label and bar views are made as children of that card,
// and showing a mercenary goes through the context's Setup, after which the tests read the text or
// slider value the views have written.
class MercenaryCardsTest : public testing::BindingFixture {
 protected:
  // The base fixture goes first, since the card needs its container and its UI. The data center
  // has to exist before its instance is taken, and inventory and power calculator are registered
  // before the context gets its services.
  void SetUp() override {
    BindingFixture::SetUp();
    // The placeholders are filled by the views: {0}/{1} becomes 150/200, and the unit cap text
    // takes the role name, which gives Assault cap.
    UseTexts({{"MERC_THREE", "Vera"},
              {"LEVEL_SHORT_TEXT", "Lv"},
              {"DIVIDE_SYMBOL", "{0}/{1}"},
              {"EXP_SYMBOL", "XP"},
              {"PLAYER_STRENGTH_TEXT", "Power"},
              {"UNIT_CAP", "{0} cap"},
              {"VEHICLEASSAULT", "Assault"},
              {"BATTLE_POSITION_2", "Rear"},
              {"4_RARITY_TEXT", "Epic"}});
    library::DataCenter::Create();
    dataCenter = library::DataCenter::Instance();
    // The container shares the Intel object with the fixture, so a later change to its amount is
    // what a reader of the container gets.
    dataCenter->CreateDataContainer<InventorySharedData>(InventorySharedData::KEY, std::shared_ptr<InventorySharedData>(intel));
    container.BindInstance<IArmyPowerCalculator>(power);
    card = MakeUI("Card");
    context = card->AddComponent<UIMercenaryModelContext>();
    context->SetServices(gameData, dataCenter, nullptr);
  }
  // Runs in the reverse order of SetUp: the fixture lets go of its reference, then the data center
  // is destroyed, then the base fixture cleans up.
  void TearDown() override {
    dataCenter.reset();
    library::DataCenter::Destroy();
    BindingFixture::TearDown();
  }
  // The object stays inactive until type, format and text component are set, so the view is not
  // activated half configured. The starting text tells a label that was not written from one that
  // was written empty.
  UIMercenaryLabelView* Label(UIMercenaryLabelView::LabelType pType, const std::string& pFormat = "") {
    engine::GameObject* object = MakeUI("Label", card);
    object->SetActive(false);
    auto* text = object->AddComponent<engine::Text>();
    text->SetText("unchanged");
    auto* view = object->AddComponent<UIMercenaryLabelView>();
    view->Type = pType;
    view->TextFormat = pFormat;
    view->TextComponent = text;
    object->SetActive(true);
    return view;
  }
  UIMercenaryBarValueView* Bar(UIMercenaryBarValueView::ValueType pType) {
    engine::GameObject* object = MakeUI("Bar", card);
    object->SetActive(false);
    auto* slider = object->AddComponent<engine::Slider>();
    // Starts at half, so an expected 0 proves that the view wrote the slider.
    slider->SetValue(0.5F);
    auto* view = object->AddComponent<UIMercenaryBarValueView>();
    view->Type = pType;
    view->SliderComponent = slider;
    object->SetActive(true);
    return view;
  }
  static std::string Shown(UIMercenaryLabelView* pView) { return pView->TextComponent.Get()->text(); }
  static float Value(UIMercenaryBarValueView* pView) { return pView->SliderComponent.Get()->value(); }
  // Puts the mercenary into the roster and hands the same instance to the card, so both agree on
  // ownership. A later call with the same id replaces the earlier instance. Frames run before and
  // after Setup so that the views have had a turn before a test reads them.
  void ShowOwned(int32_t pId, int32_t pLevel, int64_t pExp, MercenaryStatus pStatus = MercenaryStatus::Idle) {
    auto hero = std::make_shared<Owned>(pId, pLevel, pExp, pStatus);
    roster->owned[pId] = hero;
    Frame();
    context->Setup(gameData->Row(pId), std::shared_ptr<const IPlayerMercenary>(hero), roster);
    Frame();
  }
  // Uses the Setup overload without a player instance, which makes a card that is not owned. It
  // does not take anyone out of the roster, so a test that needs both kinds shows the record
  // before it calls ShowOwned for that id.
  void ShowRecord(int32_t pId) {
    Frame();
    context->Setup(gameData->Row(pId), roster, nullptr);
    Frame();
  }

  // Member initialisers run before SetUp, which needs these objects for its registrations. The
  // test framework makes a new fixture for each test, so changes to them do not carry over.
  std::shared_ptr<CardGameData> gameData = std::make_shared<CardGameData>();
  std::shared_ptr<TroopPower> power = std::make_shared<TroopPower>();
  std::shared_ptr<library::IDataCenter> dataCenter;
  std::shared_ptr<Roster> roster = std::make_shared<Roster>();
  std::shared_ptr<Intel> intel = std::make_shared<Intel>();
  engine::GameObject* card = nullptr;
  UIMercenaryModelContext* context = nullptr;
};

using LT = UIMercenaryLabelView::LabelType;
using VT = UIMercenaryBarValueView::ValueType;

// Mercenary 3 at level 2 with 150 experience: the level needs 200, leads 40 troops (power 4000)
// and is the second of three. No intel is held, so that label reads 0 of 10.
TEST_F(MercenaryCardsTest, LabelsShowTheirTypesValueForAnOwnedMercenary) {
  struct Case {
    LT type;
    std::string format;
    std::string expected;
  };
  const std::vector<Case> cases{
      {LT::Name, "", "Vera"},
      {LT::Level, "", "Lv 2"},
      {LT::IntelProgress, "", "0/10"},
      {LT::PowerRating, "", "Power 4000"},
      {LT::ExperienceProgress, "", "150/200"},
      {LT::LevelProgress, "", "Lv 2/3"},
      {LT::RoleUnitCapText, "", "Assault cap"},
      {LT::RoleUnitCapValue, "", "40"},
      {LT::PreferredPosition, "", "Rear"},
      {LT::LevelAmount, "[{0}]", "[2]"},
      {LT::Tier, "", "Epic"},
  };
  std::vector<UIMercenaryLabelView*> views;
  // The labels exist before the card is set up, so this also covers views that receive their
  // mercenary after they were activated.
  for (const Case& c : cases) views.push_back(Label(c.type, c.format));
  ShowOwned(3, 2, 150);
  for (size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(Shown(views[i]), cases[i].expected) << "label type " << static_cast<int>(cases[i].type);
  }
}

// The power label follows the mercenary's level (its troop limit with its role's vehicle), not
// a value the mercenary carries; a calculation that fails shows as unknown, never as -1.
TEST_F(MercenaryCardsTest, ThePowerLabelShowsTheMaximumPowerAtTheLevelOrUnknown) {
  auto* label = Label(LT::PowerRating);
  ShowOwned(3, 3, 0);
  EXPECT_EQ(Shown(label), "Power 5000") << "level 3 leads 50 troops";
  power->failing = true;
  // The level changes from 3 to 2 as well, so neither the old 5000 nor the 4000 of a working
  // calculation may appear.
  ShowOwned(3, 2, 0);
  EXPECT_EQ(Shown(label), "Power ?");
}

TEST_F(MercenaryCardsTest, ACardOfARecordOnlyShowsLevelOneAndEmptyOwnedValues) {
  auto* level = Label(LT::Level);
  auto* experience = Label(LT::Experience);
  auto* progress = Label(LT::ExperienceProgress);
  auto* levels = Label(LT::LevelProgress);
  auto* amount = Label(LT::LevelAmount);
  auto* power = Label(LT::PowerRating);
  std::vector<UIMercenaryBarValueView*> bars{Bar(VT::XPProgress), Bar(VT::IntelProgress), Bar(VT::LevelProgress),
                                             Bar(VT::UnitCount)};
  // Half of the required 10. An owned mercenary would have a half-full intel bar, so the 0 below
  // follows from the lack of ownership and not from the amount.
  intel->intel = 5;
  ShowRecord(3);
  EXPECT_EQ(context->MercenaryInstanceLevel(), 1);
  EXPECT_EQ(context->DeploymentStatus(), MercenaryStatus::Idle);
  EXPECT_FALSE(context->IsOwned());
  for (auto* view : {level, experience, progress, levels, power}) EXPECT_EQ(Shown(view), "");
  // The plain level amount keeps the default level 1, while the other labels that need a player
  // mercenary are empty.
  EXPECT_EQ(Shown(amount), "1");
  for (auto* bar : bars) EXPECT_EQ(Value(bar), 0.0F) << "every bar shows 0 without a player mercenary";
}

TEST_F(MercenaryCardsTest, BarsAreClampedFractionsAndADivisorOfZeroShowsZero) {
  auto* experience = Bar(VT::XPProgress);
  auto* intelBar = Bar(VT::IntelProgress);
  auto* levels = Bar(VT::LevelProgress);
  auto* units = Bar(VT::UnitCount);
  // 25 held against 10 required is 2.5 before clamping.
  intel->intel = 25;
  ShowOwned(3, 2, 150);
  EXPECT_FLOAT_EQ(Value(experience), 0.75F);
  EXPECT_FLOAT_EQ(Value(intelBar), 1.0F) << "25 of 10 is clamped";
  EXPECT_FLOAT_EQ(Value(levels), 2.0F / 3.0F);

  // Level 3 has a row that asks for 0 experience, which means there is nothing left to earn, so
  // the bar is full whatever the experience is.
  ShowOwned(3, 3, 40);
  EXPECT_FLOAT_EQ(Value(experience), 1.0F) << "the last level (needs 0) is full";

  // Level 1 has a troop limit of 0. A float division by 0 does not stop the program but gives
  // infinity or a NaN, so the view has to handle the divisor itself.
  ShowOwned(3, 1, 40);
  EXPECT_FLOAT_EQ(Value(units), 0.0F) << "a troop limit of 0";
  EXPECT_FALSE(std::isnan(Value(units)));

  // The 25 intel are still held, so the required amount of 0 alone empties that bar. Mercenary 4
  // has no level rows, which gives an experience bar of 0, unlike the last level of mercenary 3,
  // whose row exists.
  ShowOwned(4, 1, 40);
  EXPECT_FLOAT_EQ(Value(intelBar), 0.0F) << "a required intel of 0";
  EXPECT_FLOAT_EQ(Value(experience), 0.0F) << "no level row";
  EXPECT_EQ(context->MaxTroopLimit(), 1) << "no level row: 1";
}

TEST_F(MercenaryCardsTest, OwnedStatesFollowOwnershipRescueAndTheMaximumLevel) {
  engine::GameObject* object = MakeUI("States", card);
  object->SetActive(false);
  auto* states = object->AddComponent<StatefulObject>();
  // Three states have entries. Mastered has none, so the last check can tell that OwnedState was
  // left but not that another state is shown.
  for (const char* name : {"RescuableState", "NotOwnedState", "OwnedState"}) {
    engine::GameObject* child = MakeUI(name, object);
    states->stateEntries.push_back(StatefulObject::StateEntry{name, child});
  }
  auto* view = object->AddComponent<UIMercenaryOwnedStateView>();
  view->StateComponent = states;
  object->SetActive(true);
  // The rescuable set is changed before each ShowRecord, because the view takes its state from the
  // card as it is set up.
  roster->rescuable = {3};
  ShowRecord(3);
  EXPECT_EQ(states->CurrentStateName(), "RescuableState");
  roster->rescuable.clear();
  ShowRecord(3);
  EXPECT_EQ(states->CurrentStateName(), "NotOwnedState");
  ShowOwned(3, 2, 0);
  EXPECT_EQ(states->CurrentStateName(), "OwnedState");
  ShowOwned(3, 3, 0);
  EXPECT_NE(states->CurrentStateName(), "OwnedState") << "at the maximum level it asks for Mastered";
}

// The format is shown as it stands, since it has no placeholder. For an idle mercenary the text
// component is disabled while its game object stays active.
TEST_F(MercenaryCardsTest, ADeploymentLabelIsEnabledOnlyForADeployedOwnedMercenary) {
  auto* label = Label(LT::DeploymentStatus, "Away");
  ShowOwned(3, 2, 0, MercenaryStatus::Marching);
  EXPECT_TRUE(label->TextComponent.Get()->enabled());
  EXPECT_EQ(Shown(label), "Away");
  ShowOwned(3, 2, 0, MercenaryStatus::Idle);
  EXPECT_FALSE(label->TextComponent.Get()->enabled());
}

TEST_F(MercenaryCardsTest, TappingACardSetToSelectRaisesTheSquadSelectionWithTheCard) {
  auto notifications = std::make_shared<library::NotificationCenter>(heartbeat);
  // SetUp passed no notification center; the services are set again here so that the tap has
  // somewhere to raise its notification.
  context->SetServices(gameData, dataCenter, notifications);
  std::vector<UIMercenaryModelContext*> selected;
  notifications->AddListener(DeployUINotifications::SELECT_HERO_FOR_SQUAD,
                             library::NotifyDelegate<std::shared_ptr<UIMercenaryModelContext>>(
                                 [&](const std::shared_ptr<UIMercenaryModelContext>& pCard) { selected.push_back(pCard.get()); }));
  ShowRecord(3);
  // The tap does what this field says, so it has to be set before OnBodyClicked.
  context->bodyClickFunction = BodyClickFunction::SelectForSquad;
  context->OnBodyClicked();
  ASSERT_EQ(selected.size(), 1U);
  EXPECT_EQ(selected[0], context);
  EXPECT_EQ(DeployUINotifications::SELECT_HERO_FOR_SQUAD.OriginalValue(), "DeployUINotifications.SELECT_HERO_FOR_SQUAD");
  // The listener holds a reference to the local list, so the center is disposed while that list
  // still exists.
  notifications->Dispose();
}

TEST(HeroRarityColors, RaritiesOneToFiveHaveTheirTintsAndHexIsRedGreenBlueAlpha) {
  auto definition = HeroRarityColorDefinition::FromJson(R"({
    "CommonTint": {"r": 0.5, "g": 0.5, "b": 0.5, "a": 1}, "UncommonTint": {"r": 0, "g": 1, "b": 0, "a": 1},
    "RareTint": {"r": 0, "g": 0, "b": 1, "a": 1}, "EpicTint": {"r": 1, "g": 0, "b": 1, "a": 1},
    "LegendaryTint": {"r": 1, "g": 0, "b": 0, "a": 1}})");
  // Two hex digits per channel: {1, 0, 0, 1} becomes FF, 00, 00, FF. The alpha comes last and is
  // written even when it is 1.
  EXPECT_EQ(definition->GetHexColorOfRarity(5), "FF0000FF");
  EXPECT_EQ(definition->GetHexColorOfRarity(2), "00FF00FF");
  EXPECT_EQ(definition->GetHexColorOfRarity(0), "FFFFFFFF") << "rarity 0 is white";
  EXPECT_EQ(definition->GetHexColorOfRarity(6), "FFFFFFFF") << "rarity 6 is white";
  EXPECT_EQ(HeroRarityColorDefinition::ChannelToHex(0.5F), "80") << "127.5 rounds to even 128";
  EXPECT_EQ(HeroRarityColorDefinition::ChannelToHex(std::nanf("")), "00") << "a channel that is no number is 0";
  EXPECT_EQ(HeroRarityColorDefinition::ColorToHex(engine::Vector4{1, 0, 0, 1}), "FF0000FF");
  EXPECT_EQ(definition->ColorCodeText("Vera", 3), "<color=#0000FFFF>Vera</color>");
  // A tint has to be an object with channels; a bare number is refused with an exception and is
  // not read as white.
  EXPECT_THROW(HeroRarityColorDefinition::FromJson(R"({"CommonTint": 3})"), std::runtime_error);
}

}  // namespace
}  // namespace vyk::quillon

namespace vyk::quillon {
namespace {

// The experience label and the level-state view read any context through their keys: mercenary
// 3's levels need 100, 200 and (the last) 0; its maximum level is 3.
class ExperienceAndLevelViewsTest : public MercenaryCardsTest {
 protected:
  void SetUp() override {
    MercenaryCardsTest::SetUp();
    // Has to come before the systems are initialised again below, which is when the new binding
    // can take effect. No services are set on the holder's context directly, unlike the card's.
    container.BindInstance<IGameData>(gameData);
    // The shared systems again, now with the game data bound.
    UIModelContextBase::ResetGameSystems();
    UIModelContextBase::InitializeGameSystems();
    holder = MakeUI("Holder");
    holderContext = holder->AddComponent<SceneModelContext>();
  }
  // Clears the earlier values first, so an id or level that a case leaves out is really absent and
  // not left over from the case before.
  void Show(std::optional<int32_t> pId, std::optional<int32_t> pLevel, int64_t pXp) {
    holderContext->ClearValues();
    if (pId) holderContext->SetValue("id", library::Value(*pId));
    if (pLevel) holderContext->SetValue("level", library::Value(*pLevel));
    holderContext->SetValue("xp", library::Value(pXp));
    Frame();
    Frame();
  }
  engine::GameObject* holder = nullptr;
  SceneModelContext* holderContext = nullptr;
};

TEST_F(ExperienceAndLevelViewsTest, TheExperienceLabelFillsItsFormatAndLeavesARequirementOfZeroEmpty) {
  engine::GameObject* object = MakeUI("Experience", holder);
  object->SetActive(false);
  auto* text = object->AddComponent<engine::Text>();
  auto* view = object->AddComponent<UIModelExperienceLabelView>();
  view->TextComponent = text;
  view->TextFormat = "{prevXP}|{currentXP}/{nextXP}";
  object->SetActive(true);
  struct Case {
    int32_t level;
    int64_t xp;
    const char* shown;
  };
  // The previous value is the requirement of the level below: none at level 1, 100 at level 2, 200
  // at level 3. Level 3 needs 0, which leaves the part after the slash empty.
  for (const Case& c : std::vector<Case>{{1, 20, "|20/100"}, {2, 150, "100|150/200"}, {3, 40, "200|40/"}}) {
    SCOPED_TRACE(c.level);
    Show(3, c.level, c.xp);
    EXPECT_EQ(text->text(), c.shown);
  }
  // The same level and experience as the second case, so the change in the text comes from the
  // empty format alone.
  view->TextFormat.clear();
  Show(3, 2, 150);
  EXPECT_EQ(text->text(), "150") << "without a format, the experience alone";
}

TEST_F(ExperienceAndLevelViewsTest, TheLevelStateShowsTheReachedStateFromTheMaximumWithItsOffset) {
  engine::GameObject* object = MakeUI("LevelStates", holder);
  object->SetActive(false);
  auto* states = object->AddComponent<StatefulObject>();
  for (const char* name : {"Default", "ReachedMaxLevelState"}) states->stateEntries.push_back(StatefulObject::StateEntry{name, MakeUI(name, object)});
  auto* view = object->AddComponent<UIModelLevelStateView>();
  view->Key = "level";
  view->StatefulObjectComponent = states;
  object->SetActive(true);
  struct Case {
    std::optional<int32_t> id;
    std::optional<int32_t> level;
    int32_t offset;
    const char* state;
  };
  // The state is reached when level plus offset gets to the maximum: 2 + 0 stays below 3, 2 + 1
  // and 3 + 0 reach it. An absent level counts as 1, which is below 3.
  const std::vector<Case> cases = {
      {3, 2, 0, "Default"},
      {3, 2, 1, "ReachedMaxLevelState"},
      {3, 3, 0, "ReachedMaxLevelState"},
      {3, std::nullopt, 0, "Default"},        // no level reads as 1
      {std::nullopt, 1, 0, "ReachedMaxLevelState"},  // no id: its own level is the maximum
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "level " << c.level.value_or(-1) << " offset " << c.offset);
    view->LevelOffset = c.offset;
    Show(c.id, c.level, 0);
    EXPECT_EQ(states->CurrentStateName(), c.state);
  }
}

}  // namespace
}  // namespace vyk::quillon

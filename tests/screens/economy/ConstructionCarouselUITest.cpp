// The construction carousel window opened on the current game stack: its delayed start-up over the
// provider's entries, the default item, and the wait that closes it when a running job ends.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/runtime/ElapsedTime.h"
#include "records/ManufacturingDataStorage.h"
#include "app/services/ItemListDataProvider.h"
#include "platform/engine/Slider.h"
#include "platform/engine/Text.h"
#include "platform/engine/Transform.h"
#include "economy/boosts/UIModelBoostableNumberView.h"
#include "screens/economy/production/ConstructionCarouselUI.h"
#include "screens/economy/production/IConstructionUIControl.h"
#include "screens/economy/production/ProductionWindowScenes.h"
#include "app/services/GoToAccess.h"
#include "app/services/IScriptingManager.h"
#include "binding/context/UIModelContextBase.h"
#include "records/ConditionDataStorage.h"
#include "tests/economy/ProductionTestSupport.h"
#include "tests/support/TestTexts.h"
#include "tests/support/UIProbe.h"
#include "tests/ui/game/GameWindowTestSupport.h"

namespace vyk::quillon::gametest {
namespace {

using library::Value;
using manufacturing::ConstructionCarouselUI;

// Controls of a building whose job, when one runs, ends after a set time; the close rule is the
// test's.
class ScriptedControls final : public IConstructionUIControl {
 public:
  explicit ScriptedControls(int64_t pBuilding) : building(pBuilding) {}
  int64_t BuildingID() const override { return building; }
  // The job pointer decides, not its remaining time, so a job that has run out still counts as in
  // progress until the pointer is cleared. No test clears it while its window is open.
  bool IsConstructionInProgress() const override { return job != nullptr; }
  Value GetConstructionInstance() const override { return Value(); }
  // Hands out a plain pointer into the controls, null when no job is set. It is valid as long as
  // these controls keep the job.
  const library::ElapsedTime* GetConstructionTimeRemaining(UIModelContextBase*) const override { return job.get(); }
  // Quantity is the whole requirement here, which lets a test see that 0 starts nothing without
  // setting up resources or conditions.
  bool DoesMeetRequirements(UIModelContextBase*, int32_t pQuantity) const override { return pQuantity > 0; }
  bool CanConstructInstant(UIModelContextBase*, int32_t) const override { return false; }
  void SetupRequirementUI(UIModelContextBase*, UIArray*, int32_t) override {}
  // An empty list says "costs nothing", which differs from an absent optional. With it,
  // affordability never limits the quantity in these tests.
  std::optional<std::vector<data::Obtainable>> GetCosts(UIModelContextBase*, bool, int32_t) const override {
    return std::vector<data::Obtainable>{};
  }
  // Logs the kind of start and the quantity and reports success each time, so a missing entry in
  // builds means that the window never got as far as asking.
  bool TryBuild(UIModelContextBase*, bool pInstant, int32_t pQuantity) override {
    builds.emplace_back(pInstant, pQuantity);
    return true;
  }
  // Writes the quantity the window passes in, and the tests read it back from the selected context
  // as "SelectedQuantity".
  void SetupMainDisplay(UIModelContextBase* pTarget, int32_t pQuantity) override {
    if (pTarget != nullptr) pTarget->SetValue("SelectedQuantity", Value(pQuantity));
  }
  UIModelContextBase* GetHandleRequirementContext(UIModelContextBase*) const override { return nullptr; }
  bool CloseWindowOnBuildSuccess() const override { return closeWhenDone; }
  void HandleBuildSuccess() override {}

  int64_t building;
  std::unique_ptr<library::ElapsedTime> job;
  // Must be set before the job runs out, since the window asks for it through
  // CloseWindowOnBuildSuccess.
  bool closeWhenDone = false;
  std::vector<std::pair<bool, int32_t>> builds;
};

class Provider final : public ItemListDataProvider {
 public:
  std::string DataType() const override { return "Manufacture"; }
  // Counts the calls and nothing more, so a test can tell that closing the window purged its
  // provider once.
  void Purge() override { ++purges; }
  int purges = 0;
};

// Differs from Provider in its data type, and that is what makes the window show the repair slider
// in place of the default one.
class RepairProvider final : public ItemListDataProvider {
 public:
  std::string DataType() const override { return "Repair"; }
};

// An entry as the manufacturing list writes it: the merchandise under "Context".
library::ValueDictionaryPtr Entry(int32_t pIndex, const char* pState, int64_t pMaxQuantity, const char* pCondition = nullptr) {
  auto merchandise = std::make_shared<data::ManufacturingMerchandise>();
  // Left unset unless a test names a condition, so an ordinary entry brings no requirement rows
  // with it.
  if (pCondition != nullptr) merchandise->Condition = std::string(pCondition);
  // The second number sets the products apart: entry 0 makes 100, entry 2 makes 102.
  merchandise->Obtainable = data::Obtainable{7, 100 + pIndex, 1};
  merchandise->CostInSecondsPerOrder = std::make_shared<data::BoostableFloat>(5.0F, std::vector<int32_t>{}, "");
  // The cost list is present but empty. The affordable maximum is then unlimited, and the quantity
  // a test expects is simply the entry's MaxQuantity.
  merchandise->costPerOrder = std::vector<data::Obtainable>{};
  auto entry = std::make_shared<library::ValueDictionary>();
  entry->insert_or_assign("Context", Value::Record(merchandise));
  entry->insert_or_assign("MerchandiseIndex", Value(pIndex));
  entry->insert_or_assign("MaxQuantity", Value(pMaxQuantity));
  // The state also steers the default selection: an entry in "LockedState" is passed over when the
  // window picks its first item.
  entry->insert_or_assign("LockedState", Value(std::string(pState)));
  return entry;
}

class ConstructionCarouselUITest : public GameWindowFixture {
 protected:
  void SetUp() override {
    GameWindowFixture::SetUp();
    manufacturing::ProductionWindowScenes::Register();
  }
  // Replaces the fixture's controls and provider on each call, so builds and purges start from
  // nothing for every window. Anything to be checked on the earlier pair has to be read before the
  // next Open. The result is null when the top window of the layer is not the carousel.
  ConstructionCarouselUI* Open(int64_t pBuilding, ItemListDataProvider::DisplayList pEntries) {
    controls = std::make_shared<ScriptedControls>(pBuilding);
    provider = std::make_shared<Provider>();
    provider->constructionControls = controls;
    provider->SetFormattedDisplayData(std::move(pEntries));
    auto data = manufacturing::ConstructionCarouselWindowData("Workshop", provider);
    // The building is not passed to the window data on its own; it has to come from the controls
    // attached to the provider, so they are set first.
    EXPECT_EQ(data->BuildingUID, pBuilding);
    Stack()->OpenWindow(data);
    // The window selects its first item in a delayed start-up; without this wait the tests would
    // look at it before anything is selected.
    Settle();
    return Window();
  }
  ConstructionCarouselUI* Window() const { return Top<ConstructionCarouselUI>("HUD"); }
  // A building no earlier test started at: the remembered items live as long as the process.
  static int64_t FreshBuilding() {
    // The counter is raised before it is returned, so the first building is 910001. Sharing a
    // number between tests would let an item started in one become the default in another.
    static int64_t next = 910'000;
    return ++next;
  }

  std::shared_ptr<ScriptedControls> controls;
  std::shared_ptr<Provider> provider;
};

TEST_F(ConstructionCarouselUITest, TheDelayedStartUpSelectsTheLastAvailableItemAtItsAffordableMaximum) {
  // Kept in a variable because the second Open must use the same building to meet the remembered
  // item.
  const int64_t building = FreshBuilding();
  ConstructionCarouselUI* window =
      Open(building, {Entry(0, "DefaultState", 5), Entry(1, "DefaultState", 8), Entry(2, "LockedState", 3)});
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->SelectedIndex(), 1) << "the last entry in the default state";
  UIModelContextBase* main = window->SelectedContext();
  EXPECT_EQ(Read<int32_t>(main, "MerchandiseIndex"), 1);
  EXPECT_NE(main->GetContextData().AsRecord<data::ManufacturingMerchandise>(), nullptr) << "the entry's merchandise";
  EXPECT_EQ(Read<int32_t>(main, "SelectedQuantity"), 8) << "no costs: up to MaxQuantity";
  EXPECT_EQ(Read<std::string>(main, "CanAfford"), "True");
  EXPECT_EQ(Read<std::string>(window->ScreenContext(), "ScreenState"), "Manufacture");
  EXPECT_EQ(Read<int32_t>(window->ScreenContext(), "CarouselItemCount"), 3);

  // A start is remembered for the building: the reopened window selects it.
  window->SelectItem(0);
  ASSERT_TRUE(vyk::testing::UIProbe::Press(*window->gameObject(), ConstructionCarouselUI::BUILD_BUTTON));
  ASSERT_EQ(controls->builds.size(), 1U);
  // False marks a normal start, and 5 is the MaxQuantity of entry 0: selecting the item replaced
  // the 8 of entry 1.
  EXPECT_EQ(controls->builds[0], (std::pair<bool, int32_t>{false, 5}));
  window->CloseWindow();
  Settle();
  // Checked before the second Open, which puts a new provider with a count of 0 in this member.
  EXPECT_EQ(provider->purges, 1) << "the tear-down purges the provider";
  ConstructionCarouselUI* again = Open(building, {Entry(0, "DefaultState", 5), Entry(1, "DefaultState", 8)});
  ASSERT_NE(again, nullptr);
  // By the default rule the last available entry, index 1, would be chosen; 0 can only come from
  // the start made earlier.
  EXPECT_EQ(again->SelectedIndex(), 0);
}

// The player picks what to make by tapping its item: the tapped item is marked, the main display
// and the quantity follow it, and the build button starts it.
TEST_F(ConstructionCarouselUITest, TappingAnItemChoosesWhatTheBuildButtonStarts) {
  ConstructionCarouselUI* window =
      Open(FreshBuilding(), {Entry(0, "DefaultState", 5), Entry(1, "DefaultState", 8), Entry(2, "LockedState", 3)});
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(window->SelectedIndex(), 1);
  // The carousel keeps its items under a child named "Items". The tests need these row objects to
  // press them and to look at their marks.
  engine::Transform* items = window->transform()->Find(std::string(ConstructionCarouselUI::CAROUSEL_NAME) + "/Items");
  ASSERT_NE(items, nullptr);
  const auto rows = vyk::testing::UIProbe::ShownChildren(*items);
  ASSERT_EQ(rows.size(), 3U) << "one item per entry";
  // An item without a mark object counts as unmarked, so the check of row 1 before the tap also
  // proves that the layout has the mark at all.
  const auto marked = [&](size_t pRow) {
    engine::Transform* mark = rows[pRow]->transform()->Find(ConstructionCarouselUI::ITEM_SELECTED_MARK);
    return mark != nullptr && mark->gameObject()->activeSelf();
  };
  EXPECT_TRUE(marked(1));

  ASSERT_TRUE(vyk::testing::UIProbe::Press(*rows[0], "")) << "an item takes a tap";
  Settle(1);
  EXPECT_EQ(window->SelectedIndex(), 0);
  EXPECT_TRUE(marked(0));
  // Marking the new item is not enough; the old mark has to go, or two items would look chosen.
  EXPECT_FALSE(marked(1));
  EXPECT_EQ(Read<int32_t>(window->SelectedContext(), "MerchandiseIndex"), 0);
  EXPECT_EQ(Read<int32_t>(window->SelectedContext(), "SelectedQuantity"), 5) << "the tapped item's own maximum";
  ASSERT_TRUE(vyk::testing::UIProbe::Press(*window->gameObject(), ConstructionCarouselUI::BUILD_BUTTON));
  ASSERT_EQ(controls->builds.size(), 1U);
  EXPECT_EQ(controls->builds[0], (std::pair<bool, int32_t>{false, 5}));
}

TEST_F(ConstructionCarouselUITest, ARunningJobClosesTheWindowWhenItEndsOnlyWhenTheControlsAskForIt) {
  // Both passes use the same job and timing and differ in the close rule alone, so a different
  // ending can be put down to that rule.
  for (const bool close : {true, false}) {
    SCOPED_TRACE(close ? "closes" : "stays");
    controls.reset();
    // Open cannot be used here: it makes its own controls without a job and lets the start-up run
    // before it returns. The job would then come too late for the window to wait on it.
    auto job = std::make_unique<library::ElapsedTime>(10.0F, 5.0F);
    // The controls are made by Open; the job and the rule go in before the delayed start-up.
    Stack()->CloseAll("HUD");
    Settle();
    controls = std::make_shared<ScriptedControls>(FreshBuilding());
    controls->job = std::move(job);
    controls->closeWhenDone = close;
    provider = std::make_shared<Provider>();
    provider->constructionControls = controls;
    provider->SetFormattedDisplayData({Entry(0, "DefaultState", 5)});
    Stack()->OpenWindow(manufacturing::ConstructionCarouselWindowData("Workshop", provider));
    Settle();
    ConstructionCarouselUI* window = Window();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Read<std::string>(window->ScreenContext(), "ScreenState"), "ConstructionInProgressState");
    EXPECT_TRUE(window->IsWaitingForJobEnd());
    Settle(10);
    EXPECT_NE(Window(), nullptr) << "the job has not ended yet";
    Settle(40);
    // The order of the two tests matters: after a close the old pointer may no longer be valid,
    // and the comparison keeps it from being used unless that window is still on top.
    EXPECT_FALSE(window == Window() && window->IsWaitingForJobEnd()) << "the wait is over";
    EXPECT_EQ(Window() == nullptr, close);
  }
}

// The main display's stat labels show the selected unit's boostable stats (no boost record: the
// base values); a stat the entry lacks, or holds as a plain number, shows nothing.
TEST_F(ConstructionCarouselUITest, TheStatLabelsFollowTheSelectedUnit) {
  testing::UseTexts({});
  // A speed of 0 leaves "DisplaySpeed" out of the entry altogether, which is the "lacks the stat"
  // case; it does not store a zero.
  const auto unit = [](int32_t pIndex, int32_t pHealth, int32_t pSpeed) {
    auto entry = Entry(pIndex, "DefaultState", 1);
    entry->insert_or_assign("DisplayHealth", Value::Record(std::make_shared<const data::BoostableInt>(pHealth, std::vector<int32_t>{1}, "")));
    if (pSpeed > 0) {
      entry->insert_or_assign("DisplaySpeed", Value::Record(std::make_shared<const data::BoostableInt>(pSpeed, std::vector<int32_t>{}, "")));
    }
    return entry;
  };
  // The third unit does hold a speed, but as the bare number 45. The expected empty label shows
  // that it is not printed as it stands.
  auto plainSpeed = unit(2, 90, 0);
  plainSpeed->insert_or_assign("DisplaySpeed", Value(int32_t{45}));
  ConstructionCarouselUI* window = Open(FreshBuilding(), {unit(0, 120, 30), unit(1, 250, 0), plainSpeed});
  ASSERT_NE(window, nullptr);
  // Returns a text of its own when the label is missing, so a broken layout cannot pass for a
  // label that is rightly empty.
  const auto shown = [window](const char* pStat) {
    engine::Transform* label = window->SelectedContext()->transform()->Find(std::string(ConstructionCarouselUI::UNIT_STATS) + "/" + pStat);
    auto* text = label != nullptr ? label->gameObject()->GetComponent<engine::Text>() : nullptr;
    return text != nullptr ? text->text() : std::string("<no label>");
  };
  struct Shown {
    int32_t index;
    const char* health;
    const char* speed;
  };
  // Item 0 comes up again at the end to show that a label emptied by items 1 and 2 fills once
  // more; an empty label must not keep the earlier 30 either.
  for (const Shown& each : {Shown{0, "120", "30"}, Shown{1, "250", ""}, Shown{2, "90", ""}, Shown{0, "120", "30"}}) {
    window->SelectItem(each.index);
    Settle();
    EXPECT_EQ(shown("DisplayHealth"), each.health) << "item " << each.index;
    EXPECT_EQ(shown("DisplaySpeed"), each.speed) << "item " << each.index;
  }

  // A layout that captions the stat: a boostable number goes into the caption; a value that is
  // not one shows an empty label, not the caption alone.
  engine::Transform* speed = window->SelectedContext()->transform()->Find(std::string(ConstructionCarouselUI::UNIT_STATS) + "/DisplaySpeed");
  ASSERT_NE(speed, nullptr);
  // The caption is set on the live view, and it takes effect from the next value shown: 30 turns
  // into "Speed 30".
  speed->gameObject()->GetComponent<boosts::UIModelBoostableNumberView>()->SetFormat("Speed {0}");
  // Starts with item 2 because item 0 is still selected from the loop before, so each step is a
  // real change of selection. The speed label alone is checked here.
  for (const Shown& each : {Shown{2, "90", ""}, Shown{0, "120", "Speed 30"}, Shown{1, "250", ""}, Shown{2, "90", ""}}) {
    window->SelectItem(each.index);
    Settle();
    EXPECT_EQ(shown("DisplaySpeed"), each.speed) << "item " << each.index;
  }
}

TEST_F(ConstructionCarouselUITest, AnEmptyListOnlyRefreshes) {
  ConstructionCarouselUI* window = Open(FreshBuilding(), {});
  ASSERT_NE(window, nullptr);
  // With no entry to choose, the index stays at -1, while the screen values are still written, as
  // the count of 0 shows.
  EXPECT_EQ(window->SelectedIndex(), -1);
  EXPECT_EQ(Read<int32_t>(window->ScreenContext(), "CarouselItemCount"), 0);
  // The result of the press is not checked, since it makes no difference whether the button
  // refuses it; what counts is that no build reaches the controls.
  vyk::testing::UIProbe::Press(*window->gameObject(), ConstructionCarouselUI::BUILD_BUTTON);
  EXPECT_TRUE(controls->builds.empty());
}

// The slider in use shows the quantity and the selected item's maximum; a player's move sets the
// quantity (capped by the maximum) that the build button starts. A repair list uses the repair
// slider and hides the other.
TEST_F(ConstructionCarouselUITest, TheSliderInUseSetsTheQuantityTheBuildButtonStarts) {
  // Gives null when the object or its Slider is missing, which lets a test stop with a clear
  // failure before it reads a value.
  const auto slider = [](ConstructionCarouselUI* pWindow, const char* pName) {
    engine::Transform* found = pWindow->transform()->Find(pName);
    return found != nullptr ? found->gameObject()->GetComponent<engine::Slider>() : nullptr;
  };
  ConstructionCarouselUI* window = Open(FreshBuilding(), {Entry(0, "DefaultState", 6)});
  ASSERT_NE(window, nullptr);
  engine::Slider* quantity = slider(window, ConstructionCarouselUI::DEFAULT_STATE_SLIDER);
  ASSERT_NE(quantity, nullptr);
  ASSERT_TRUE(IsOwnPart(quantity, window));
  EXPECT_TRUE(quantity->gameObject()->activeSelf());
  EXPECT_FALSE(slider(window, ConstructionCarouselUI::REPAIR_STATE_SLIDER)->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(quantity->maxValue(), 6.0F);
  EXPECT_FLOAT_EQ(quantity->value(), 6.0F) << "no costs: the affordable maximum, capped";
  // Setting the value plays the player's drag. The tick after it gives the window time to carry
  // the 2 into the context, and the slider must then still show 2 and not jump back to 6.
  quantity->SetValue(2.0F);
  Settle(1);
  EXPECT_EQ(Read<int32_t>(window->SelectedContext(), "SelectedQuantity"), 2);
  EXPECT_FLOAT_EQ(quantity->value(), 2.0F);
  ASSERT_TRUE(vyk::testing::UIProbe::Press(*window->gameObject(), ConstructionCarouselUI::BUILD_BUTTON));
  ASSERT_EQ(controls->builds.size(), 1U);
  EXPECT_EQ(controls->builds[0], (std::pair<bool, int32_t>{false, 2}));
  // At 0 the build is refused, so the list keeps its one entry from the start before. The press
  // itself may or may not be taken.
  quantity->SetValue(0.0F);
  Settle(1);
  vyk::testing::UIProbe::Press(*window->gameObject(), ConstructionCarouselUI::BUILD_BUTTON);
  EXPECT_EQ(controls->builds.size(), 1U) << "quantity 0 starts nothing";

  window->CloseWindow();
  Settle();
  // New controls give the second window an empty build list; otherwise the start made above would
  // be counted with it.
  controls = std::make_shared<ScriptedControls>(FreshBuilding());
  auto repairs = std::make_shared<RepairProvider>();
  repairs->constructionControls = controls;
  // The window is opened by hand because Open would attach the "Manufacture" provider, and the
  // data type is what picks the slider.
  repairs->SetFormattedDisplayData({Entry(0, "RepairState", 4)});
  Stack()->OpenWindow(manufacturing::ConstructionCarouselWindowData("Garage", repairs));
  Settle();
  window = Window();
  ASSERT_NE(window, nullptr);
  engine::Slider* repair = slider(window, ConstructionCarouselUI::REPAIR_STATE_SLIDER);
  ASSERT_NE(repair, nullptr);
  EXPECT_TRUE(repair->gameObject()->activeSelf());
  EXPECT_FALSE(slider(window, ConstructionCarouselUI::DEFAULT_STATE_SLIDER)->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(repair->maxValue(), 4.0F);
  // Three of four is below the maximum on purpose: it shows that the slider's value is started and
  // not the 4 selected at first.
  repair->SetValue(3.0F);
  Settle(1);
  ASSERT_TRUE(vyk::testing::UIProbe::Press(*window->gameObject(), ConstructionCarouselUI::BUILD_BUTTON));
  ASSERT_EQ(controls->builds.size(), 1U);
  EXPECT_EQ(controls->builds[0], (std::pair<bool, int32_t>{false, 3}));
}

class RecordingScripts final : public IScriptingManager {
 public:
  void SendGlobalEvent(const std::string&, const std::vector<library::Value>&) override {}
  void StartScriptProcess(const std::string& pPath, const library::ValueDictionaryPtr& pParameters, const ReturnCallback&) override {
    // Keeps the path with its parameters, so a test can check both which script ran and which
    // condition it was given.
    started.emplace_back(pPath, pParameters);
  }
  std::vector<std::pair<std::string, library::ValueDictionaryPtr>> started;
};

// The requirement panel lists the selected item's condition as a row; the row's go-to button
// hands that row to the window, whose go-to starts the go-to script on the row's condition.
TEST_F(ConstructionCarouselUITest, ARequirementRowsGoToButtonRunsTheGoToOfItsCondition) {
  auto gameData = std::make_shared<productiontest::ProductionGameData>();
  gameData->AddCondition("HQ_LEVEL_3");
  // Bound before the window opens, because the entry carries just the name "HQ_LEVEL_3" and the
  // panel needs the game data to turn it into a condition.
  container.BindInstance<IGameData>(gameData);
  auto scripts = std::make_shared<RecordingScripts>();
  container.BindInstance<IScriptingManager>(scripts);
  ConstructionCarouselUI* window = Open(FreshBuilding(), {Entry(0, "DefaultState", 2, "HQ_LEVEL_3")});
  ASSERT_NE(window, nullptr);
  engine::Transform* rows = window->transform()->Find(std::string(ConstructionCarouselUI::REQUIREMENTS) + "/RequirementRows");
  ASSERT_NE(rows, nullptr);
  const auto shown = vyk::testing::UIProbe::ShownChildren(*rows);
  ASSERT_EQ(shown.size(), 1U) << "one row for the one condition";
  ASSERT_TRUE(vyk::testing::UIProbe::Press(*shown[0], "GoToButton"));
  ASSERT_EQ(scripts->started.size(), 1U);
  EXPECT_EQ(scripts->started[0].first, GoToAccess::GOTO_HANDLER_SCRIPT);
  // Compares the record itself and not its contents, so an equal copy of the condition would fail.
  EXPECT_EQ(scripts->started[0].second->at(std::string(GoToAccess::REQUIREMENT_PARAMETER)).AsRecord<data::ConditionData>(),
            gameData->conditions.at("HQ_LEVEL_3"));
}

// A condition standing for two others lists one row for each; each row's go-to button carries
// its own GoToAccess over its own row, and a press takes the player to that row's condition.
TEST_F(ConstructionCarouselUITest, EachRequirementRowsGoToButtonTakesThePlayerToItsOwnCondition) {
  auto gameData = std::make_shared<productiontest::ProductionGameData>();
  gameData->AddCondition("HQ_LEVEL_3");
  gameData->AddCondition("FARM_LEVEL_2");
  auto both = std::make_shared<data::ConditionData>();
  both->Reference = "HQ_AND_FARM";
  // The list has to exist before the loop, which adds to it through the pointer-like member.
  both->conditions = std::vector<data::Condition>{};
  for (const char* other : {"HQ_LEVEL_3", "FARM_LEVEL_2"}) {
    data::Condition sub;
    // This type makes a part refer to another condition, whose name stands in SubType. The set
    // thus holds two names and no requirement of its own.
    sub.Type = std::string("OtherConditionIsTrue");
    sub.SubType = std::string(other);
    both->conditions->push_back(sub);
  }
  // Stored by hand under the name the entry uses, as this condition has parts that must be built
  // first.
  gameData->conditions["HQ_AND_FARM"] = both;
  container.BindInstance<IGameData>(gameData);
  auto scripts = std::make_shared<RecordingScripts>();
  container.BindInstance<IScriptingManager>(scripts);
  ConstructionCarouselUI* window = Open(FreshBuilding(), {Entry(0, "DefaultState", 2, "HQ_AND_FARM")});
  ASSERT_NE(window, nullptr);
  engine::Transform* rows = window->transform()->Find(std::string(ConstructionCarouselUI::REQUIREMENTS) + "/RequirementRows");
  ASSERT_NE(rows, nullptr);
  const auto shown = vyk::testing::UIProbe::ShownChildren(*rows);
  // The set itself gets no row: two conditions behind one name give two rows, not one and not
  // three. The check also keeps expected[i] in range in the loop below.
  ASSERT_EQ(shown.size(), 2U) << "one row for each condition the set stands for";
  const std::vector<std::string> expected = {"HQ_LEVEL_3", "FARM_LEVEL_2"};
  for (size_t i = 0; i < shown.size(); ++i) {
    SCOPED_TRACE(expected[i]);
    engine::Transform* button = shown[i]->transform()->Find("GoToButton");
    ASSERT_NE(button, nullptr);
    auto* access = button->gameObject()->GetComponent<GoToAccess>();
    ASSERT_NE(access, nullptr) << "the go-to button carries its GoToAccess";
    // Each button must point to the context of the row it sits in. Buttons sharing one context
    // would all lead to the same condition.
    EXPECT_EQ(access->sceneModelContext.Get(), shown[i]->GetComponent<UIModelContextBase>()) << "over its own row";
    // Emptied for each row so that the size of 1 and entry 0 below belong to this press and not to
    // the one before.
    scripts->started.clear();
    ASSERT_TRUE(vyk::testing::UIProbe::Press(*shown[i], "GoToButton"));
    ASSERT_EQ(scripts->started.size(), 1U);
    EXPECT_EQ(scripts->started[0].first, GoToAccess::GOTO_HANDLER_SCRIPT);
    EXPECT_EQ(scripts->started[0].second->at(std::string(GoToAccess::REQUIREMENT_PARAMETER)).AsRecord<data::ConditionData>(),
              gameData->conditions.at(expected[i]));
  }
}

}  // namespace
}  // namespace vyk::quillon::gametest

// The carousel that draws, over the real window stacks: the "ItemsCarouselUI" scene draws the
// selected gacha, refuses a second draw and closing while one runs, opens the chest and reveals
// after its delay on hand-driven frames, frees itself after a failed draw, and sorts the results
// by value with ties in the server's order; the feed events it hides while drawing, the grant
// effects at the chest animation's end, the result keys of intel and gear, and the odds of the
// selected draw's reward tree on the main display.
#include <gtest/gtest.h>

#include <cmath>

#include <map>
#include <memory>
#include <set>
#include <optional>
#include <stdexcept>
#include <utility>
#include <string>
#include <vector>

#include "app/runtime/TaskRunner.h"
#include "app/services/ItemListDataProvider.h"
#include "logic/actions/IQuestActions.h"
#include "economy/store/GachaManager.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Text.h"
#include "platform/engine/Transform.h"
#include "records/GachaDataStorage.h"
#include "records/CSVToJSONUtil.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/ProbabilityTreeGameData.h"
#include "logic/cheats/CheatManager.h"
#include "data/text/GameText.h"
#include "tests/support/TestTexts.h"
#include "screens/economy/inventory/InventoryWindowScenes.h"
#include "screens/economy/inventory/RewardListUI.h"
#include "screens/hud/UIModelContextFunctions.h"
#include "screens/economy/production/ProductionWindowScenes.h"
#include "screens/economy/store/GachaCarouselUI.h"
#include "platform/tween/TweenScale.h"
#include "platform/engine/PointerEventDispatcher.h"
#include "platform/engine/Screen.h"
#include "platform/engine/ScrollRect.h"
#include "tests/support/UIProbe.h"
#include "ui/game/widgets/ItemBarUI.h"
#include "screens/economy/production/ItemsCarouselModelViewer.h"
#include "binding/context/UIModelViewUtils.h"
#include "binding/lists/UICarousel.h"
#include "tests/data/core/HeroTablesFixture.h"
#include "tests/app/NullGameData.h"
#include "economy/store/StoreGenericManager.h"
#include "platform/engine/Button.h"
#include "tests/economy/InventoryTestSupport.h"
#include "tests/economy/ProductionTestSupport.h"
#include "tests/logic/LogicTestSupport.h"
#include "tests/ui/game/GameWindowTestSupport.h"
#include "ui/game/PromptUI.h"
#include "ui/game/VariableContentUI.h"

namespace vyk::quillon::gametest {
namespace {

using library::Value;

// A provider filled by hand: a test hands it ready-made entries through SetFormattedDisplayData
// and gives it to the window as the carousel's list.
class Offers final : public ItemListDataProvider {
 public:
  std::string DataType() const override { return "Gacha"; }
};

// Records each draw that reaches it and leaves the reply open. The test answers through pending
// with Set or SetException when it wants, so it controls what happens between request and reply.
class ScriptedGacha final : public IGachaManager {
 public:
  explicit ScriptedGacha(std::shared_ptr<library::TaskRunner> pRunner) : runner(std::move(pRunner)) {}
  std::shared_ptr<DrawTask> RunGacha(const std::string& pGachaNameId) override {
    drawn.push_back(pGachaNameId);
    // Each request replaces pending, so a test has to answer the running draw before it causes
    // another; the earlier task can no longer be reached from here.
    pending = runner->CreateDummyTask<std::shared_ptr<const std::vector<data::Obtainable>>>();
    return pending;
  }
  std::shared_ptr<library::TaskRunner> runner;
  std::shared_ptr<library::IDummyTask<std::shared_ptr<const std::vector<data::Obtainable>>>> pending;
  // A draw the window refuses never reaches RunGacha, so the length of this list tells how many
  // were really sent.
  std::vector<std::string> drawn;
};

// The overlay as the window reaches it: what it was asked to hide, show and play.
class RecordingOverlay final : public INotificationPlayer {
 public:
  void PlayNotification(const std::string&, const std::optional<std::string>&, bool) override {}
  void PlayNotificationRaw(const std::string&, const std::optional<std::string>&, bool) override {}
  void ToggleShowFeedEvents(bool pShow, float pTimeout) override { toggles.emplace_back(pShow, pTimeout); }
  // Keeps the list and flag of the latest call and counts the calls, so a grant played twice shows
  // up in the count.
  void FakeGrantObtainables(const std::vector<data::Obtainable>& pObtainables, bool pDoShowRewardsListPopup) override {
    granted = pObtainables;
    withList = pDoShowRewardsListPopup;
    ++grants;
  }
  // Each entry is the show flag and the timeout in seconds, in call order.
  std::vector<std::pair<bool, float>> toggles;
  std::vector<data::Obtainable> granted;
  // Starts as true, so a test that expects false can pass only after a call that really passed
  // false.
  bool withList = true;
  int grants = 0;
};

// The player's gear: pieces by gear table id.
class PiecesByGear final : public GearSharedData {
 public:
  // Only the ids of pieces are supplied here; asking for a single piece gives null.
  std::shared_ptr<const IGearData> GetGear(int64_t) const override { return nullptr; }
  // Adds the ids to the caller's list without clearing it. The result is false for an unknown gear
  // id and also for a known one with no pieces.
  bool GetInstancesOfGear(int32_t pDataId, std::vector<int64_t>& pInstancesUIDs) const override {
    const auto found = pieces.find(pDataId);
    if (found == pieces.end()) return false;
    pInstancesUIDs.insert(pInstancesUIDs.end(), found->second.begin(), found->second.end());
    return !found->second.empty();
  }
  // The number of ids is what the tests vary: one piece under a won gear id makes the result new,
  // two do not.
  std::map<int32_t, std::vector<int64_t>> pieces;
};

// Builds one carousel entry with the gacha record under "Context". No reward tree and no
// displayable costs are set; the tests that need "Tree" or "Costs" add them to the returned
// dictionary.
library::ValueDictionaryPtr Offer(const char* pReference, std::vector<data::Obtainable> pCosts = {}) {
  auto gacha = std::make_shared<data::Gacha>();
  gacha->Reference = std::string(pReference);
  for (const auto& cost : pCosts) gacha->costs.emplace_back(cost);
  auto entry = std::make_shared<library::ValueDictionary>();
  entry->insert_or_assign("Context", Value::Record(std::shared_ptr<const data::Gacha>(gacha)));
  entry->insert_or_assign("UniqueID", Value(int64_t{11}));
  // The chest strip test expects this 2 back on the count label of every chest.
  entry->insert_or_assign("InventoryCount", Value(int64_t{2}));
  // Decided only by whether costs were given: an offer without costs is affordable and one with
  // costs is marked as not, whatever the wallet holds.
  entry->insert_or_assign("CanAfford", Value(pCosts.empty()));
  return entry;
}

using vyk::testing::UIProbe;

// Binds the scripted draws, the economy tables and the recording overlay, then lets each test open
// the carousel. The tables are a replaceable member so that a derived fixture can swap them before
// SetUp binds them.
class GachaCarouselUITest : public GameWindowFixture {
 protected:
  void SetUp() override {
    GameWindowFixture::SetUp();
    manufacturing::ProductionWindowScenes::Register();
    InventoryWindowScenes::Register();
    container.BindInstance<IGachaManager>(gacha);
    // Binds the tables that the member points to at this moment; assigning another object to it
    // later would not change the binding.
    container.BindInstance<IGameData>(economy);
    container.BindInstance<INotificationPlayer>(overlay);
  }
  // A test that draws therefore has to bring its draw to an end, by answering it and running past
  // the reveal, by letting it fail, or by disabling or removing the window.
  void TearDown() override {
    // The draw flag is one for the process: no case leaves it set for the next.
    EXPECT_FALSE(GachaCarouselUI::IsRolling());
    GameWindowFixture::TearDown();
  }
  // Opens the carousel with a single offer and returns it from the "HUD" layer, or null. The costs
  // passed here also decide whether the offer is marked affordable.
  GachaCarouselUI* Open(const char* pReference, std::vector<data::Obtainable> pCosts = {}) {
    auto offers = std::make_shared<Offers>();
    offers->SetFormattedDisplayData({Offer(pReference, std::move(pCosts))});
    Stack()->OpenWindow(std::make_shared<ItemsCarouselUIData>("GACHA", offers));
    Settle();
    return Top<GachaCarouselUI>("HUD");
  }
  // A press on the window's draw control.
  static bool PressDraw(GachaCarouselUI* pWindow) {
    engine::Transform* control = pWindow->transform()->Find(GachaCarouselUI::DRAW_BUTTON_NAME);
    auto* button = control != nullptr ? control->gameObject()->GetComponent<engine::Button>() : nullptr;
    // A hidden control counts as not pressed, since a player could not reach it. True says that
    // the click was taken, not that a draw was sent.
    return button != nullptr && control->gameObject()->activeInHierarchy() && button->Click();
  }
  // A press on the shown button of the type of the top prompt.
  bool PressPrompt(PromptButtonType pType) {
    PromptUI* prompt = Top<PromptUI>("Popup");
    if (prompt == nullptr) return false;
    for (PromptButton* button : prompt->Buttons()) {
      auto* pressable = button->gameObject()->GetComponent<engine::Button>();
      // A button of the wanted type that is hidden is passed over and the search goes on, so only
      // one the player can see is clicked.
      if (button->Type() == pType && pressable != nullptr && button->gameObject()->activeInHierarchy()) return pressable->Click();
    }
    return false;
  }
  // Reads the animator's "open" flag; a parameter that does not exist counts as closed. The model
  // object and its animator must be present, as neither is checked.
  static bool ChestOpen(GachaCarouselUI* pWindow) {
    auto* animator = pWindow->transform()->Find("Model")->gameObject()->GetComponent<engine::Animator>();
    return animator->GetBool("open").value_or(false);
  }
  // Wraps the rewards in the shared, constant list that the draw task delivers. Won({}) is a
  // successful draw that brought nothing, which is not the same as a reply without any list.
  static auto Won(std::vector<data::Obtainable> pList) {
    return std::make_shared<const std::vector<data::Obtainable>>(std::move(pList));
  }

  // "GoldPromptThreshold" 100; gold is resource 2 of type 1.
  std::shared_ptr<economytest::EconomyGameData> economy = std::make_shared<economytest::EconomyGameData>(100);
  // Uses the harness's own task runner, which the base fixture has constructed before this member
  // is initialised.
  std::shared_ptr<ScriptedGacha> gacha = std::make_shared<ScriptedGacha>(h.taskRunner);
  std::shared_ptr<RecordingOverlay> overlay = std::make_shared<RecordingOverlay>();
};

// Follows one draw through waiting for the reply, the 2 s reveal and the end. Closing is tried in
// all three phases and works only in the last.
TEST_F(GachaCarouselUITest, TheItemsCarouselDrawsOnceRefusesClosingAndRevealsAfterTheDelay) {
  GachaCarouselUI* window = Open("Chest_A");
  ASSERT_NE(window, nullptr) << "the items carousel scene hosts the draw";
  int revealed = 0;
  // The counter has to stay at 0 during the delay and end at exactly 1, so an event that fires
  // early or twice is caught.
  window->OnGachaResultReceived.AddListener([&revealed] { ++revealed; });
  ASSERT_TRUE(PressDraw(window));
  // The result of this press is ignored on purpose: the refusal shows in the list of sent draws,
  // not in the click.
  PressDraw(window);
  EXPECT_EQ(gacha->drawn, (std::vector<std::string>{"Chest_A"})) << "a second draw while one runs is refused";
  window->CloseWindow();
  Settle();
  ASSERT_EQ(Top<GachaCarouselUI>("HUD"), window) << "closing is refused while drawing";

  // The reply is handled inside this call, so the chest is already open on the next line, with no
  // frame in between.
  gacha->pending->Set(Won({{0, 7, 1}}));
  EXPECT_TRUE(ChestOpen(window));
  Settle(15);  // 1.5 s of the 2 s delay
  EXPECT_TRUE(GachaCarouselUI::IsRolling());
  EXPECT_EQ(revealed, 0);
  window->CloseWindow();
  // One more step makes 1.6 s, still inside the delay, so this close has to be refused as well.
  Settle(1);
  ASSERT_EQ(Top<GachaCarouselUI>("HUD"), window) << "closing is refused during the reveal";
  // Ten further steps bring the total to 2.6 s, past the 2 s delay.
  Settle(10);
  EXPECT_FALSE(GachaCarouselUI::IsRolling());
  EXPECT_EQ(revealed, 1);
  window->CloseWindow();
  Settle();
  EXPECT_EQ(Top<GachaCarouselUI>("HUD"), nullptr);
}

// The draw window's chests lie on a strip that rests on the selected chest; a drag that leaves
// the strip nearer another chest glides there and selects it; the info control slides the strip
// and the title bar aside and back.
TEST_F(GachaCarouselUITest, TheChestStripRestsOnTheSelectionAndADragSelectsTheChestItStopsAt) {
  // The screen size is set before the window is laid out, so the strip's positions are worked out
  // for a known size.
  engine::Screen::SetResolution(1920, 1080);
  auto offers = std::make_shared<Offers>();
  // Three chests are needed for a strip that can move, so the entries are built here instead of
  // through Open(), which makes one.
  offers->SetFormattedDisplayData({Offer("Chest_A"), Offer("Chest_B"), Offer("Chest_C")});
  Stack()->OpenWindow(std::make_shared<ItemsCarouselUIData>("GACHA", offers));
  Settle();
  GachaCarouselUI* window = Top<GachaCarouselUI>("HUD");
  ASSERT_NE(window, nullptr);
  // The strip, the carousel and the scroll area are three components of this one object, and the
  // test checks that they agree.
  engine::Transform* carouselObject = window->transform()->Find(GachaCarouselUI::ITEM_BAR_NAME);
  ASSERT_NE(carouselObject, nullptr);
  auto* bar = carouselObject->gameObject()->GetComponent<ItemBarUI>();
  auto* carousel = carouselObject->gameObject()->GetComponent<UICarousel>();
  auto* scroll = carouselObject->gameObject()->GetComponent<engine::ScrollRect>();
  ASSERT_TRUE(bar != nullptr && carousel != nullptr && scroll != nullptr);
  ASSERT_EQ(bar->ItemList.size(), 3U) << "one strip item per chest";
  ASSERT_GE(carousel->SelectedIndex(), 0);
  // Which chest is selected at the start is not assumed. A negative index is ruled out before it
  // is cast to an unsigned one below.
  const int32_t first = bar->FocusChild;
  ASSERT_GE(first, 0);
  // Compares the context objects themselves, so the focused strip item and the carousel's
  // selection have to be the very same chest.
  EXPECT_EQ(static_cast<ChestBarItem*>(bar->ItemList[static_cast<size_t>(first)])->Context.Get(), carousel->GetSelected())
      << "the strip rests on the selected chest";
  EXPECT_FLOAT_EQ(bar->ScrollPosition(), bar->ItemFocusPositions[static_cast<size_t>(first)]);
  bool focused = false;
  ASSERT_TRUE(carousel->GetSelected()->SearchWithKey(ChestBarItem::CHEST_FOCUSED_KEY, focused, false));
  EXPECT_TRUE(focused);
  // What the player sees of it: the selected chest alone shows the focus and the selection marks.
  for (size_t i = 0; i < bar->ItemList.size(); ++i) {
    engine::Transform* chest = static_cast<ChestBarItem*>(bar->ItemList[i])->Context->transform();
    const bool isFirst = static_cast<int32_t>(i) == first;
    // The inner "Mark" is tested for being active in the hierarchy, so it also counts as hidden
    // when the object around it is switched off.
    EXPECT_EQ(chest->Find(std::string(GachaCarouselUI::CHEST_FOCUSED_MARK) + "/Mark")->gameObject()->activeInHierarchy(), isFirst) << i;
    EXPECT_EQ(chest->Find(std::string(GachaCarouselUI::CHEST_SELECTED_MARK) + "/Mark")->gameObject()->activeInHierarchy(), isFirst) << i;
    // And every chest how many of its item the player holds, and that it costs nothing here.
    EXPECT_EQ(UIProbe::LabelText(*chest, GachaCarouselUI::CHEST_COUNT_LABEL), "2") << i;
    EXPECT_TRUE(chest->Find(std::string(GachaCarouselUI::CHEST_AFFORDABLE_MARK) + "/Mark")->gameObject()->activeInHierarchy()) << i;
  }

  // A finger drags the strip to just short of the last chest and lifts.
  const int32_t last = 2;
  // Stops 0.01 short of the last chest's resting position: near enough that this chest is the
  // closest, yet not on it, so the strip still has to glide the rest.
  const float target = bar->ItemFocusPositions[static_cast<size_t>(last)] - 0.01F;
  // The drag is played as begin, move and end on the scroll area. The position is set in between
  // because the strip looks for the nearest chest when the drag ends.
  scroll->OnBeginDrag(engine::PointerEventData{});
  EXPECT_TRUE(bar->isDragging);
  scroll->SetHorizontalNormalizedPosition(target);
  scroll->OnEndDrag(engine::PointerEventData{});
  // The glide takes several frames, and the comparison below expects the exact resting position.
  Settle(10);
  EXPECT_EQ(bar->FocusChild, last);
  EXPECT_FLOAT_EQ(bar->ScrollPosition(), bar->ItemFocusPositions[static_cast<size_t>(last)]);
  UIModelContextBase* lastContext = static_cast<ChestBarItem*>(bar->ItemList[static_cast<size_t>(last)])->Context.Get();
  EXPECT_EQ(carousel->GetSelected(), lastContext) << "the chest the strip stopped at is selected";

  // The info control slides the strip aside; pressed again, it brings it back.
  ASSERT_TRUE(UIProbe::Press(*window->gameObject(), GachaCarouselUI::CHEST_INFO_BUTTON));
  Settle(10);
  ASSERT_NE(bar->BarTransition.Get(), nullptr);
  EXPECT_TRUE(bar->BarTransition->IsInInfoState());
  // Both states are checked on the scroll area too: it has to be switched off here and on again
  // after the second press, or the strip could no longer be dragged.
  EXPECT_FALSE(scroll->enabled()) << "no drags in the info state";
  ASSERT_TRUE(UIProbe::Press(*window->gameObject(), GachaCarouselUI::CHEST_INFO_BUTTON));
  Settle(10);
  EXPECT_TRUE(bar->BarTransition->IsInSelectState());
  EXPECT_TRUE(scroll->enabled());
  window->CloseWindow();
  Settle();
}

// A finger held on a turn control turns the chest model a step at the press and a step in every
// frame it stays down; lifted, the model stays where it is.
TEST_F(GachaCarouselUITest, HoldingATurnControlTurnsTheModelEveryFrameUntilTheFingerLifts) {
  GachaCarouselUI* window = Open("Chest_A");
  ASSERT_NE(window, nullptr);
  engine::Transform* model = window->transform()->Find(GachaCarouselUI::MODEL_NAME);
  ASSERT_NE(model, nullptr);
  // Turns the model's forward direction into degrees around the vertical axis: facing +z is 0 and
  // facing +x is 90. The result lies between -180 and 180, so comparing it with three steps holds
  // only while three steps stay below half a turn.
  const auto yaw = [model] {
    const engine::Vector3 forward = model->localRotation() * engine::Vector3{0.0F, 0.0F, 1.0F};
    return std::atan2(forward.x, forward.z) * 180.0F / 3.14159265F;
  };
  ASSERT_NEAR(yaw(), 0.0F, 1e-3F);
  engine::Transform* control = window->transform()->Find(GachaCarouselUI::TURN_RIGHT_BUTTON);
  ASSERT_NE(control, nullptr);
  // The press goes to a point on the screen, so the control must really lie there; the two checks
  // below catch one that was never laid out on the visible area.
  const engine::Vector2 point = UIProbe::Centre(*control->gameObject());
  ASSERT_GT(point.x, 0.0F) << "on the screen";
  ASSERT_GT(point.y, 0.0F);
  // A click has no time during which the finger is down, so the press and the release are sent
  // separately, with frames between them.
  engine::PointerEventDispatcher finger;
  // One step comes from the press and one from each of the two frames that follow, so three in
  // all. The frame after the release must add nothing.
  finger.Press(point);
  EXPECT_NEAR(yaw(), GachaCarouselUI::MODEL_TURN_STEP, 1e-2F) << "a step at the press";
  h.Frame();
  h.Frame();
  EXPECT_NEAR(yaw(), 3 * GachaCarouselUI::MODEL_TURN_STEP, 1e-2F) << "a step in every frame held";
  finger.Release(point);
  h.Frame();
  EXPECT_NEAR(yaw(), 3 * GachaCarouselUI::MODEL_TURN_STEP, 1e-2F) << "lifted: no more";
  window->CloseWindow();
  Settle();
}

// Covers the two replies that bring no rewards, an error and a success without a list. The first
// ends the draw at once, while the second is given time for the normal reveal.
TEST_F(GachaCarouselUITest, AFailedDrawFreesTheCarouselAtOnce) {
  GachaCarouselUI* window = Open("Chest_A");
  ASSERT_NE(window, nullptr);
  window->RollGacha();
  // No frames run before the next check, so the error has to clear the draw flag within this call.
  gacha->pending->SetException(std::make_exception_ptr(std::runtime_error("refused")));
  EXPECT_FALSE(GachaCarouselUI::IsRolling());
  EXPECT_FALSE(ChestOpen(window)) << "no result, no chest";
  window->RollGacha();
  EXPECT_EQ(gacha->drawn.size(), 2U) << "the next draw is sent";
  // A successful reply whose list is null. The 2.5 s that follow take the reveal past its delay,
  // so the flag is clear again when TearDown looks at it.
  gacha->pending->Set(nullptr);
  Settle(25);
  EXPECT_TRUE(window->LatestGachaResults().empty()) << "a reply without items is an empty result";
}

TEST_F(GachaCarouselUITest, TheMainDisplayCarriesTheModelViewerOfTheWindowsOwnModel) {
  GachaCarouselUI* window = Open("Chest_A");
  ASSERT_NE(window, nullptr);
  // The path goes from the window through the carousel and its main display to the viewer, so a
  // viewer placed anywhere else is not accepted.
  engine::Transform* viewerObject = window->transform()->Find(std::string(ItemsCarouselUI::CAROUSEL_NAME) + "/" +
                                                              UICarousel::MAIN_DISPLAY_NAME + "/" + ItemsCarouselUI::MODEL_VIEWER_NAME);
  ASSERT_NE(viewerObject, nullptr);
  auto* viewer = viewerObject->gameObject()->GetComponent<ItemsCarouselModelViewer>();
  ASSERT_NE(viewer, nullptr);
  ASSERT_NE(viewer->ModelRoot.Get(), nullptr);
  // A reference still pointing at the template's model would be non-null too, so the parent is
  // compared instead of testing for null alone.
  EXPECT_EQ(viewer->ModelRoot->transform()->parent(), viewerObject) << "the window's own model root, not the template's";
  ASSERT_NE(viewer->cameraDolly.Get(), nullptr);
  EXPECT_EQ(viewer->CameraParent(), viewerObject) << "the dolly's parent remembered at enabling";
}

TEST_F(GachaCarouselUITest, AnEmptyReferenceSendsNothing) {
  GachaCarouselUI* window = Open("");
  ASSERT_NE(window, nullptr);
  // The draw flag must not stay set by a draw that was never sent; TearDown checks that.
  window->RollGacha();
  EXPECT_TRUE(gacha->drawn.empty());
}

TEST_F(GachaCarouselUITest, ResultsSortJunkBeforeItemsAndEqualKeysKeepTheServersOrder) {
  GachaCarouselUI* window = Open("Chest_A");
  ASSERT_NE(window, nullptr);
  window->RollGacha();
  // The server's order is item, junk, item, resource. By value that becomes 4000, 5000, 5750 and
  // 5750, so the resource moves between the junk and the two items.
  gacha->pending->Set(Won({{0, 1, 5}, {5, 9, 1}, {0, 2, 6}, {1, 0, 100}}));
  Settle(25);
  // The end of the reveal has already mapped the results once. This second mapping must replace
  // the list, so four entries are expected below and not eight.
  window->MapGachaResults();
  const auto& sorted = window->LatestGachaResults();
  ASSERT_EQ(sorted.size(), 4U);
  // Junk (20..60 at 0.5: 4000), items (40..75: 5750) in their order, another type (0..100: 5000).
  EXPECT_EQ(sorted[0].Type, 5);
  EXPECT_EQ(sorted[1].Type, 1);
  // Both items have the value 5750 in spite of their amounts 5 and 6, so their order shows that
  // the sort is stable.
  EXPECT_EQ(sorted[2].SubType, 1);
  EXPECT_EQ(sorted[3].SubType, 2);
  // The value is a point in the type's range times 100. For junk, half of the way from 20 to 60 is
  // 40, giving 4000; for items, half of the way from 40 to 75 is 57.5, giving 5750.
  EXPECT_FLOAT_EQ(window->SortValue({5, 9, 1}), 4000.0F);
  EXPECT_FLOAT_EQ(window->SortValue({0, 1, 5}), 5750.0F);
  library::ValueListPtr results;
  ASSERT_TRUE(window->ScreenContext()->SearchWithKey("GachaResults", results, false));
  ASSERT_EQ(results->size(), 4U);
  std::string state;
  EXPECT_TRUE(window->ScreenContext()->SearchWithKey("GachaID", state, false));
  EXPECT_EQ(state, "Chest_A");
}

// The show and hide calls are read as one sequence over two draws: hidden, shown after the
// failure, hidden again, and shown when the chest has finished opening.
TEST_F(GachaCarouselUITest, DrawingHidesTheFeedAFailureShowsItAgainAndTheAnimationsEndPlaysTheGrantWithoutTheList) {
  GachaCarouselUI* window = Open("Chest_A");
  ASSERT_NE(window, nullptr);
  window->RollGacha();
  ASSERT_EQ(overlay->toggles.size(), 1U);
  EXPECT_EQ(overlay->toggles[0], (std::pair<bool, float>{false, 5.0F})) << "hidden for at most 5 s while drawing";
  gacha->pending->SetException(std::make_exception_ptr(std::runtime_error("refused")));
  ASSERT_EQ(overlay->toggles.size(), 2U);
  EXPECT_TRUE(overlay->toggles[1].first) << "a failed draw shows the feed again";
  EXPECT_EQ(overlay->grants, 0) << "nothing was won";

  window->RollGacha();
  gacha->pending->Set(Won({{1, 0, 500}, {5, 9, 2}}));
  // At 2.5 s the 2 s reveal is over but the chest's 3 s opening is not, so no fourth toggle may
  // have come yet.
  Settle(25);
  EXPECT_EQ(overlay->toggles.size(), 3U) << "the reveal leaves the feed hidden until the animation ends";
  Settle(10);  // the chest's 3 s opening ends
  EXPECT_EQ(overlay->grants, 1) << "the end of the chest's opening";
  EXPECT_FALSE(overlay->withList) << "the effects only: the scene shows its own result popup";
  // The grant receives the whole draw, with the junk moved in front of the resource although the
  // server sent it second.
  ASSERT_EQ(overlay->granted.size(), 2U);
  EXPECT_EQ(overlay->granted[0].Type, 5) << "in the sorted order";
  ASSERT_EQ(overlay->toggles.size(), 4U);
  EXPECT_EQ(overlay->toggles[3], (std::pair<bool, float>{true, 5.0F}));
}

// One draw mixes the kinds of results so that the keys of each kind can be compared side by side,
// including those that a generic item must not carry.
TEST_F(GachaCarouselUITest, IntelOfAMercenaryReadyToBeRescuedSortsLastAndResultsCarryTheirTypesKeys) {
  constexpr int32_t READY = 41;
  constexpr int32_t HELD = 42;
  constexpr int32_t OTHER = 43;
  auto roster = std::make_shared<quillon::testing::HeldRoster>();
  // Three mercenaries cover the cases: one ready to be rescued, one already held and one that is
  // neither. The held one has a null record, as its id alone is what the test needs.
  roster->rescuable = {READY};
  roster->held[HELD] = nullptr;
  auto gear = std::make_shared<PiecesByGear>();
  gear->pieces[301] = {9001};
  gear->pieces[302] = {9002, 9003};
  // Both rosters are published before the window opens and well before the reward keys are worked
  // out from them.
  h.dataCenter->CreateDataContainer<MercenarySharedData>(MercenarySharedData::KEY, roster);
  h.dataCenter->CreateDataContainer<GearSharedData>(GearSharedData::KEY, gear);
  GachaCarouselUI* window = Open("Chest_A");
  ASSERT_NE(window, nullptr);
  window->RollGacha();
  // Intel of 20 pieces of a mercenary the tables do not rate: v = 0.1 in its range.
  gacha->pending->Set(Won({{3, READY, 20}, {3, OTHER, 20}, {4, 301, 1}, {4, 302, 1}, {3, HELD, 20}, {0, 7, 1}}));
  Settle(25);
  // A tenth of the way from 90 to 100 is 91, giving 9100. For the other range, a tenth of the way
  // from 80 to 89 is 80.9, giving 8090.
  EXPECT_FLOAT_EQ(window->SortValue({3, READY, 20}), 9100.0F) << "the rescuable range (90, 100)";
  EXPECT_FLOAT_EQ(window->SortValue({3, OTHER, 20}), 8090.0F) << "the other range (80, 89)";
  window->MapGachaResults();
  const auto& sorted = window->LatestGachaResults();
  ASSERT_EQ(sorted.size(), 6U);
  // No other reward of this draw reaches 9100, so the rescuable mercenary's intel comes last even
  // though the server sent it first.
  EXPECT_EQ(sorted.back().SubType, READY);

  library::ValueListPtr results;
  ASSERT_TRUE(window->ScreenContext()->SearchWithKey("GachaResults", results, false));
  ASSERT_EQ(results->size(), 6U);
  std::map<std::pair<int32_t, int32_t>, library::ValueDictionaryPtr> byResult;
  // Entry i of the mapped list belongs to entry i of the sorted rewards, which is what makes this
  // lookup valid. The type and sub type pairs of this draw are all different, so none overwrites
  // another.
  for (size_t i = 0; i < sorted.size(); ++i) byResult[{sorted[i].Type, sorted[i].SubType}] = *(*results)[i].GetIf<library::ValueDictionaryPtr>();
  // Both readers are for keys that must exist: a missing key makes at() throw. Keys that must be
  // absent are checked with contains() at the end.
  const auto text = [](const library::ValueDictionaryPtr& pEntry, const char* pKey) { return *pEntry->at(pKey).GetIf<std::string>(); };
  const auto flag = [](const library::ValueDictionaryPtr& pEntry, const char* pKey) { return *pEntry->at(pKey).GetIf<bool>(); };
  // The reference stays valid through the lookups that follow, because a std::map does not move
  // its elements.
  const auto& ready = byResult[{3, READY}];
  EXPECT_EQ(text(ready, "TypeState"), "Intel");
  EXPECT_TRUE(flag(ready, "IsRescuable"));
  EXPECT_FALSE(flag(ready, "IsOwned"));
  EXPECT_FALSE(flag(byResult[{3, HELD}], "IsRescuable"));
  EXPECT_TRUE(flag(byResult[{3, HELD}], "IsOwned"));
  EXPECT_EQ(text(byResult[{4, 301}], "TypeState"), "Gear");
  // The won piece is already among the player's pieces when this is worked out, so a count of one
  // means that it is the first.
  EXPECT_TRUE(flag(byResult[{4, 301}], "IsNew")) << "the one piece the player now owns";
  EXPECT_FALSE(flag(byResult[{4, 302}], "IsNew")) << "a second piece is not new";
  EXPECT_EQ(text(byResult[{0, 7}], "TypeState"), "Generic");
  const auto& generic = byResult[std::pair{0, 7}];
  // The keys of other kinds are left out entirely for a generic item, not written as false.
  EXPECT_FALSE(generic->contains("IsNew"));
  EXPECT_FALSE(generic->contains("IsRescuable"));
}

// The whole path from the button to the grant without calling the window's own draw or mapping
// methods, so the listeners wired in the scene have to do that work.
TEST_F(GachaCarouselUITest, APressDrawsTheRevealShowsTheSortedResultsInTheRewardsPopupAndTheChestsEndPlaysTheGrant) {
  GachaCarouselUI* window = Open("Chest_A");
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(PressDraw(window));
  EXPECT_EQ(gacha->drawn, (std::vector<std::string>{"Chest_A"}));
  gacha->pending->Set(Won({{0, 1, 5}, {5, 9, 1}}));
  // At 1.5 s the reply is in and the chest is opening, but the popup has to wait for the 2 s
  // delay.
  Settle(15);
  EXPECT_EQ(Top<VariableContentUI>("StackablePopup"), nullptr) << "nothing shows before the delay";
  Settle(10);
  library::ValueListPtr results;
  // Nothing in this test asks for the mapping, so finding the list shows that the result event
  // did.
  ASSERT_TRUE(window->ScreenContext()->SearchWithKey("GachaResults", results, false)) << "the result event maps the results";
  ASSERT_EQ(window->LatestGachaResults().size(), 2U);
  EXPECT_EQ(window->LatestGachaResults()[0].Type, 5) << "junk first";
  auto* popup = Top<VariableContentUI>("StackablePopup");
  ASSERT_NE(popup, nullptr) << "the result event opens the rewards popup";
  Settle(3);  // the content arrives from its template
  ASSERT_NE(popup->Contents(), nullptr) << "the \"RewardsCenteredPopup\" content template is found";
  engine::Transform* list = popup->Contents()->transform()->Find(GachaCarouselUI::REWARDS_LIST_NAME);
  ASSERT_NE(list, nullptr);
  std::vector<UIModelContextBase*> shown;
  for (int32_t i = 0; i < list->childCount(); ++i) {
    engine::GameObject* entry = list->GetChild(i)->gameObject();
    // Hidden children of the list are left out, so the count is of the entries a player sees.
    if (entry->activeSelf()) shown.push_back(entry->GetComponent<UIModelContextBase>());
  }
  EXPECT_EQ(shown.size(), 2U) << "one entry per won obtainable";
  // A multiset ignores the order but keeps duplicates, so an amount shown twice would fail the
  // comparison.
  std::multiset<std::string> amounts;
  for (UIModelContextBase* entry : shown) {
    engine::Transform* label = entry->transform()->Find("Amount");
    if (label != nullptr) amounts.insert(label->gameObject()->GetComponent<engine::Text>()->text());
  }
  EXPECT_EQ(amounts, (std::multiset<std::string>{"5", "1"})) << "each entry shows its amount";
  // 28 steps have passed since the reply, 2.8 s of the 3 s opening, so the grant has to be still
  // to come.
  EXPECT_EQ(overlay->grants, 0) << "the chest is still opening";

  // Brings the total to 3.8 s.
  Settle(10);  // past the opening's end
  EXPECT_EQ(overlay->grants, 1) << "the opening's end plays the grant effects";
  EXPECT_FALSE(overlay->withList);
  ASSERT_FALSE(overlay->toggles.empty());
  EXPECT_TRUE(overlay->toggles.back().first) << "and shows the feed again";
}

// The economy's tables with display packages: gold (resource 2) has a package of its own, an
// inventory item has none and is presented by the general package named after its type.
class PresentedEconomy final : public economytest::EconomyGameData {
 public:
  PresentedEconomy() {
    data::DisplayPackageDataStorage storage;
    // A package here holds nothing but the key of its name text; the name itself comes from the
    // texts the fixture loads.
    const auto package = [](const char* pName) {
      data::DisplayPackageData made;
      made.contents.insert_or_assign("LocNameReference", std::optional<std::string>(pName));
      return made;
    };
    DisplayPackageGameData::Packages resources;
    // The outer table goes by type and the inner one by sub type, so this is obtainable (1, 2).
    resources.insert_or_assign(2, package("loc_gold"));
    storage.obtainablePackages.insert_or_assign(1, resources);
    // General packages are keyed by the hash of the type's name. The item (0, 1) of the test has
    // no entry of its own and has to be found through this one.
    storage.generalPackages.insert_or_assign(CSVToJSONUtil::GetStringHash("InventoryItem"), package("loc_any_item"));
    packages = std::make_shared<DisplayPackageGameData>(std::move(storage));
  }
  std::shared_ptr<const DisplayPackageGameData> DisplayPackages() const override { return packages; }
  std::shared_ptr<const DisplayPackageGameData> packages;
};

// The window over game data of its own (pEconomy) and with the texts pTexts loaded, cleared after.
class GachaWithTextsTest : public GachaCarouselUITest {
 protected:
  // The order matters: the tables are swapped before the base SetUp, which binds whatever the
  // member points to then, and the texts are loaded before a test opens a window.
  void SetUpWith(std::shared_ptr<economytest::EconomyGameData> pEconomy,
                 const std::vector<std::pair<std::string, std::string>>& pTexts) {
    economy = std::move(pEconomy);
    GachaCarouselUITest::SetUp();
    testing::UseTexts(pTexts);
  }
  // The texts are shared by the whole process, so they are cleared here and do not reach the next
  // test.
  void TearDown() override {
    GameText::Clear();
    GachaCarouselUITest::TearDown();
  }
};

// The text keys have to match those in the packages of PresentedEconomy; the two names differ so
// that the test can tell which package was used.
class GachaRewardNamesTest : public GachaWithTextsTest {
 protected:
  void SetUp() override { SetUpWith(std::make_shared<PresentedEconomy>(), {{"loc_gold", "Gold"}, {"loc_any_item", "Supplies"}}); }
};

// A won obtainable without a package of its own shows the name of its type's general package.
TEST_F(GachaRewardNamesTest, ARewardWithoutAPackageOfItsOwnShowsItsTypesName) {
  GachaCarouselUI* window = Open("Chest_A");
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(PressDraw(window));
  // Gold has a package of its own and the item has none, so one draw covers the direct lookup and
  // the fallback.
  gacha->pending->Set(Won({{1, 2, 7}, {0, 1, 5}}));
  Settle(25);
  auto* popup = Top<VariableContentUI>("StackablePopup");
  ASSERT_NE(popup, nullptr);
  Settle(3);
  ASSERT_NE(popup->Contents(), nullptr);
  engine::Transform* list = popup->Contents()->transform()->Find(GachaCarouselUI::REWARDS_LIST_NAME);
  ASSERT_NE(list, nullptr);
  std::multiset<std::string> names;
  // Reads the names from the labels the player sees, not from the mapped results, so the fallback
  // has to reach the popup.
  for (engine::GameObject* entry : UIProbe::ShownChildren(*list)) names.insert(UIProbe::LabelText(*entry->transform(), "Name"));
  EXPECT_EQ(names, (std::multiset<std::string>{"Gold", "Supplies"}));
  Settle(10);  // past the opening's end
}

// The economy's tables with a reward tree: two passes without repeats over food (weight 3) and
// gold (weight 1); each chance converts to that resource with the leaf's value as its amount.
class OddsEconomy final : public economytest::EconomyGameData {
 public:
  OddsEconomy() {
    data::ProbabilityTreeDataStorage trees;
    trees.Trees.emplace();
    // The weights add up to 4, so food has 3 of 4, or 75%, and gold 1 of 4, or 25%. The leaf
    // values 50 and 5 are the amounts.
    trees.Trees->insert_or_assign("ChestTree", testing::Branch("ChestTree", 1, 2, false,
                                                               {testing::Leaf("Food", 3, "", 50, "Resource"),
                                                                testing::Leaf("Gold", 1, "", 5, "Resource")}));
    table = std::make_shared<const ProbabilityTreeGameData>(std::move(trees));
    data::DisplayPackageDataStorage storage;
    const auto package = [](const char* pName) {
      data::DisplayPackageData made;
      made.contents.insert_or_assign("LocNameReference", std::optional<std::string>(pName));
      return made;
    };
    DisplayPackageGameData::Packages resources;
    // The sub types 0 and 2 have to be the ones ConvertToObtainables gives out below, or the rows
    // would find no name.
    resources.insert_or_assign(0, package("loc_food"));
    resources.insert_or_assign(2, package("loc_gold"));
    storage.obtainablePackages.insert_or_assign(1, resources);
    packages = std::make_shared<DisplayPackageGameData>(std::move(storage));
  }
  std::shared_ptr<const ProbabilityTreeGameData> Probability() const override { return table; }
  std::shared_ptr<const DisplayPackageGameData> DisplayPackages() const override { return packages; }
  // Turns each chance into one obtainable in the same order. The level plays no part here, and a
  // fraction in the value would be cut off by the cast.
  std::vector<data::Obtainable> ConvertToObtainables(const std::vector<data::ProbabilityChanceData>& pChances,
                                                     int32_t /*pLevel*/) const override {
    std::vector<data::Obtainable> obtainables;
    for (const auto& chance : pChances) {
      // The food leaf with value 50 becomes {1, 0, 50}. Any reference other than "Gold" is taken
      // as food.
      obtainables.push_back(data::Obtainable{1, chance.Reference == "Gold" ? 2 : 0, static_cast<int64_t>(chance.Value)});
    }
    return obtainables;
  }
  std::shared_ptr<const ProbabilityTreeGameData> table;
  std::shared_ptr<const DisplayPackageGameData> packages;
};

// Adds what the odds need beyond the tables: a developer service that computes them and game
// systems that read the new bindings. All of it is in place before the test opens its window.
class GachaOddsTest : public GachaWithTextsTest {
 protected:
  void SetUp() override {
    SetUpWith(std::make_shared<OddsEconomy>(), {{"loc_food", "Food"}, {"loc_gold", "Gold"}});
    // The developer service's executor, made at its start-up job, computes the odds.
    cheats = std::make_shared<CheatManager>(economy, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    // The service gets the same tables object that the base SetUp has just bound, so the odds and
    // the displayed names come from one source.
    container.BindInstance<ICheatManager>(cheats);
    cheats->InitializeManager();
    // The views' game systems read the tables bound above.
    UIModelContextBase::ResetGameSystems();
    UIModelContextBase::InitializeGameSystems();
  }
  // The odds rows the main display shows, as "name amount chance".
  static std::vector<std::string> OddsRows(GachaCarouselUI* pWindow) {
    // If the list is not found the result is empty, so the comparison fails with a clear
    // difference instead of a null access.
    std::vector<std::string> rows;
    engine::Transform* list = pWindow->transform()->Find(std::string(GachaCarouselUI::ITEM_BAR_NAME) + "/" +
                                                         UICarousel::MAIN_DISPLAY_NAME + "/" + GachaCarouselUI::MAIN_DISPLAY_ODDS +
                                                         "/" + GachaCarouselUI::ODDS_ROWS);
    if (list == nullptr) return rows;
    for (engine::GameObject* row : UIProbe::ShownChildren(*list)) {
      rows.push_back(UIProbe::LabelText(*row->transform(), GachaCarouselUI::ODDS_ROW_NAME) + " " +
                     UIProbe::LabelText(*row->transform(), GachaCarouselUI::ODDS_ROW_AMOUNT) + " " +
                     UIProbe::LabelText(*row->transform(), GachaCarouselUI::ODDS_ROW_CHANCE));
    }
    return rows;
  }
  std::shared_ptr<CheatManager> cheats;
};

// The selected draw's reward tree shows on the main display as odds: each reward with its amount
// and chance, and the most rewards one draw brings.
TEST_F(GachaOddsTest, TheMainDisplayShowsTheOddsOfTheSelectedDrawsRewardTree) {
  auto offers = std::make_shared<Offers>();
  library::ValueDictionaryPtr offer = Offer("Chest_A");
  // The tree is named in the entry itself; it is the one key that sets this offer apart from those
  // of the other tests.
  offer->insert_or_assign("Tree", Value(std::string("ChestTree")));
  offers->SetFormattedDisplayData({offer});
  Stack()->OpenWindow(std::make_shared<ItemsCarouselUIData>("GACHA", offers));
  Settle();
  GachaCarouselUI* window = Top<GachaCarouselUI>("HUD");
  ASSERT_NE(window, nullptr);
  // The chance is the share of the weights, although the tree makes two passes; the number of
  // passes shows only in the label checked below.
  EXPECT_EQ(OddsRows(window), (std::vector<std::string>{"Food 50 75%", "Gold 5 25%"}));
  engine::Transform* odds = window->transform()->Find(std::string(GachaCarouselUI::ITEM_BAR_NAME) + "/" +
                                                      UICarousel::MAIN_DISPLAY_NAME + "/" + GachaCarouselUI::MAIN_DISPLAY_ODDS);
  ASSERT_NE(odds, nullptr);
  EXPECT_EQ(UIProbe::LabelText(*odds, GachaCarouselUI::ODDS_MOST_LABEL), "2") << "two passes over the tree";
}

// The threshold is 100, so the two offers sit on either side of it: 100 draws at once and 101
// asks. The comparison is therefore strictly greater.
TEST_F(GachaCarouselUITest, AGoldCostAboveTheThresholdIsConfirmedFirstAndOneAtItIsDrawnAtOnce) {
  // 1000 gold covers both prices several times over, so only the threshold can make a difference
  // between the two draws.
  auto wallet = std::make_shared<productiontest::CountedInventory>(
      std::initializer_list<std::pair<const std::pair<int32_t, int32_t>, int64_t>>{{{1, 2}, 1000}});
  h.dataCenter->CreateDataContainer<InventorySharedData>(InventorySharedData::KEY, wallet);
  // The real store manager runs here, given just the data centre and the tables; its other
  // collaborators are null.
  container.BindInstance<IStoreGenericManager>(
      std::make_shared<StoreGenericManager>(h.dataCenter, economy, nullptr, nullptr, nullptr, nullptr, nullptr));

  GachaCarouselUI* cheap = Open("Chest_A", {{1, 2, 100}});
  ASSERT_NE(cheap, nullptr);
  ASSERT_TRUE(PressDraw(cheap));
  Settle();
  EXPECT_EQ(Top<PromptUI>("Popup"), nullptr) << "a cost at the threshold asks nothing";
  EXPECT_EQ(gacha->drawn, (std::vector<std::string>{"Chest_A"}));
  // The first draw is answered with nothing and run past its reveal, because a running draw would
  // refuse both the closing and the next draw.
  gacha->pending->Set(Won({}));
  Settle(25);
  // Takes away the window on the popup layer first, so the second carousel starts without anything
  // left over from the first draw.
  Stack()->CloseTopWindow("StackablePopup");
  cheap->CloseWindow();
  Settle();

  GachaCarouselUI* dear = Open("Chest_B", {{1, 2, 101}});
  ASSERT_NE(dear, nullptr);
  ASSERT_TRUE(PressDraw(dear));
  Settle();
  ASSERT_NE(Top<PromptUI>("Popup"), nullptr) << "a cost above the threshold asks first";
  EXPECT_EQ(gacha->drawn.size(), 1U) << "nothing is sent before the answer";
  ASSERT_TRUE(PressPrompt(PromptButtonType::Negative));
  Settle();
  // The count is still 1 from the first offer, so neither the prompt nor its cancelling has sent
  // anything.
  EXPECT_EQ(gacha->drawn.size(), 1U) << "a cancelled confirmation sends nothing";
  EXPECT_FALSE(GachaCarouselUI::IsRolling());

  // The same offer is pressed again after the cancel, which also shows that cancelling left
  // nothing locked.
  ASSERT_TRUE(PressDraw(dear));
  Settle();
  engine::Transform* flash = dear->transform()->Find(GachaCarouselUI::CONFIRM_FLASH_NAME);
  ASSERT_NE(flash, nullptr);
  // Checked before the answer, so that the flash seen afterwards can only come from the
  // confirmation.
  EXPECT_FALSE(flash->gameObject()->activeSelf());
  ASSERT_TRUE(PressPrompt(PromptButtonType::Positive));
  // The confirmation's sequence shows its flash and grows it in, then hides it.
  EXPECT_TRUE(flash->gameObject()->activeSelf());
  auto* grow = flash->gameObject()->GetComponent<tween::TweenScale>();
  ASSERT_NE(grow, nullptr);
  EXPECT_TRUE(grow->isPlaying());
  // The flash started within the answer itself; the draw is looked for only after frames have run.
  Settle();
  EXPECT_EQ(gacha->drawn, (std::vector<std::string>{"Chest_A", "Chest_B"})) << "the confirmation sends the draw";
  gacha->pending->Set(Won({}));
  // Long enough for the reveal to end and for the flash to grow in and hide.
  Settle(25);
  EXPECT_FALSE(flash->gameObject()->activeSelf()) << "hidden once grown in";
}

// A chest and the main display show the draw's price: each cost's amount, how much of it the
// player holds and, while that is enough, the mark.
TEST_F(GachaCarouselUITest, AChestAndTheMainDisplayShowEachCostWithTheAmountThePlayerHolds) {
  testing::UseTexts({});  // the game's amounts, in the language's number format
  // The wallet holds 1000 of the first cost and nothing of the second, so one cell has to carry
  // the mark and the other has to miss it.
  auto wallet = std::make_shared<productiontest::CountedInventory>(
      std::initializer_list<std::pair<const std::pair<int32_t, int32_t>, int64_t>>{{{1, 2}, 1000}});
  h.dataCenter->CreateDataContainer<InventorySharedData>(InventorySharedData::KEY, wallet);
  library::ValueDictionaryPtr offer = Offer("Chest_A", {{1, 2, 150}, {1, 3, 5}});
  // The same two costs as in the offer, as shared pointers because the conversion below takes them
  // in that form. The numbers have to be kept equal in both places.
  std::vector<std::shared_ptr<data::Obtainable>> costs{std::make_shared<data::Obtainable>(data::Obtainable{1, 2, 150}),
                                                       std::make_shared<data::Obtainable>(data::Obtainable{1, 3, 5})};
  // The costs as the gacha list writes them: with the player's current amounts.
  offer->insert_or_assign("Costs", Value(UIModelViewUtils::ToDisplayableType(costs, true, h.dataCenter.get(), nullptr, economy.get())));
  auto offers = std::make_shared<Offers>();
  offers->SetFormattedDisplayData({offer});
  Stack()->OpenWindow(std::make_shared<ItemsCarouselUIData>("GACHA", offers));
  Settle();
  GachaCarouselUI* window = Top<GachaCarouselUI>("HUD");
  ASSERT_NE(window, nullptr);
  engine::Transform* carouselObject = window->transform()->Find(GachaCarouselUI::ITEM_BAR_NAME);
  ASSERT_NE(carouselObject, nullptr);
  auto* bar = carouselObject->gameObject()->GetComponent<ItemBarUI>();
  ASSERT_EQ(bar->ItemList.size(), 1U);
  engine::Transform* chest = static_cast<ChestBarItem*>(bar->ItemList[0])->Context->transform();
  engine::Transform* main = carouselObject->Find(UICarousel::MAIN_DISPLAY_NAME);
  ASSERT_NE(main, nullptr);
  // The chest and the main display have to show the same cells, so both go through the same
  // checks; the trace names the one that failed.
  for (engine::Transform* holder : {chest, main}) {
    SCOPED_TRACE(holder->gameObject()->name());
    engine::Transform* list = holder->Find(GachaCarouselUI::CHEST_COSTS);
    ASSERT_NE(list, nullptr);
    const std::vector<engine::GameObject*> cells = UIProbe::ShownChildren(*list);
    ASSERT_EQ(cells.size(), 2U) << "one cell per cost";
    EXPECT_EQ(UIProbe::LabelText(*cells[0]->transform(), GachaCarouselUI::CHEST_COST_AMOUNT), "150");
    // The expected text goes through the game's own formatter, so the check does not depend on how
    // the language groups thousands.
    EXPECT_EQ(UIProbe::LabelText(*cells[0]->transform(), GachaCarouselUI::CHEST_COST_OWNED), GameText::GetAmountStringOf(1000.0));
    EXPECT_TRUE(cells[0]->transform()->Find(std::string(GachaCarouselUI::CHEST_COST_ENOUGH) + "/Mark")->gameObject()->activeInHierarchy());
    EXPECT_EQ(UIProbe::LabelText(*cells[1]->transform(), GachaCarouselUI::CHEST_COST_AMOUNT), "5");
    EXPECT_EQ(UIProbe::LabelText(*cells[1]->transform(), GachaCarouselUI::CHEST_COST_OWNED), "0");
    // The mark belongs to each cost on its own: it is missing here although the first cost is
    // covered.
    EXPECT_FALSE(cells[1]->transform()->Find(std::string(GachaCarouselUI::CHEST_COST_ENOUGH) + "/Mark")->gameObject()->activeInHierarchy())
        << "the player holds none of the second cost";
  }
}

// The window is disabled twice, once while it waits for the reply and once during the reveal. Each
// time the flag has to clear, or no carousel could draw or close afterwards.
TEST_F(GachaCarouselUITest, AResultForAnInactiveWindowOrAWindowDisabledDuringItsRevealFreesTheDraw) {
  GachaCarouselUI* window = Open("Chest_A");
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(PressDraw(window));
  window->gameObject()->SetActive(false);
  EXPECT_FALSE(GachaCarouselUI::IsRolling()) << "a window disabled during its draw ends it";
  // The reply arrives after the window was switched off. It must not set the flag again, as there
  // is no active window to finish a reveal.
  gacha->pending->Set(Won({{0, 7, 1}}));
  EXPECT_FALSE(GachaCarouselUI::IsRolling()) << "the result of an inactive window starts no reveal";
  window->gameObject()->SetActive(true);
  Settle();

  // The same window draws again once it is active, so the interrupted draw left no lock behind.
  ASSERT_TRUE(PressDraw(window));
  ASSERT_EQ(gacha->drawn.size(), 2U) << "the next draw is sent";
  gacha->pending->Set(Won({{0, 7, 1}}));
  // Half a second into the 2 s delay, so the reveal is surely still running when the window is
  // switched off.
  Settle(5);
  ASSERT_TRUE(GachaCarouselUI::IsRolling()) << "revealing";
  window->gameObject()->SetActive(false);
  EXPECT_FALSE(GachaCarouselUI::IsRolling()) << "a window disabled during the reveal, whose routine stops, ends the draw";
  window->gameObject()->SetActive(true);
  Settle();
  // Closing is refused while a draw runs, so a close that works here confirms that the flag is
  // clear.
  window->CloseWindow();
  Settle();
  EXPECT_EQ(Top<GachaCarouselUI>("HUD"), nullptr) << "the carousel closes again";
}

// The flag is shared by all carousels, so one left set by a removed window would block the next
// one. The second window proves that it can draw.
TEST_F(GachaCarouselUITest, AWindowReturnedDuringTheRevealFreesTheDrawForTheNextWindow) {
  GachaCarouselUI* first = Open("Chest_A");
  ASSERT_NE(first, nullptr);
  ASSERT_TRUE(PressDraw(first));
  gacha->pending->Set(Won({{0, 7, 1}}));
  Settle(5);
  ASSERT_TRUE(GachaCarouselUI::IsRolling());
  Stack()->CloseTopWindow("HUD");  // the stack returns the window, past its refusal
  Settle();
  EXPECT_FALSE(GachaCarouselUI::IsRolling()) << "the torn-down window's draw ends with it";
  GachaCarouselUI* second = Open("Chest_B");
  ASSERT_NE(second, nullptr);
  ASSERT_TRUE(PressDraw(second));
  EXPECT_EQ(gacha->drawn.back(), "Chest_B") << "a later draw is not refused";
  // The refusal still works for the new window; had the flag only been ignored, this close would
  // have gone through.
  second->CloseWindow();
  Settle();
  EXPECT_NE(Top<GachaCarouselUI>("HUD"), nullptr) << "closing is refused while the new draw runs";
  // Ends the second draw so that the flag is clear before TearDown checks it.
  gacha->pending->Set(Won({}));
  Settle(25);
}

// The rewards popup's own controls: every won obtainable in the reward list window in the
// popup's order, those kept without the gold in its saved state, and the drawn offer once more
// (one draw at a time).
TEST_F(GachaCarouselUITest, TheRewardsPopupsControlsListTheWonObtainablesAllOrWithoutGoldAndDrawTheOfferAgain) {
  RewardListUI::RegisterScene();
  // The popup's draw-again control has a lock separate from the carousel's draw flag. It is kept
  // for the whole process as well, so it is cleared before the test relies on it.
  UIModelContextFunctions::ResetRollingGacha();
  GachaCarouselUI* window = Open("Chest_A");
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(PressDraw(window));
  gacha->pending->Set(Won({{1, 2, 50}, {0, 7, 1}, {5, 9, 1}}));  // gold, an item, junk
  // The reveal takes 2 s; the remaining steps give the popup's content time to arrive.
  Settle(28);
  auto* popup = Top<VariableContentUI>("StackablePopup");
  ASSERT_NE(popup, nullptr);
  ASSERT_NE(popup->Contents(), nullptr);
  // Used for presses as long as the first popup stays open. After that popup is closed further
  // down, the test fetches the new one instead.
  const engine::GameObject& content = *popup->Contents()->gameObject();  // the first draw's popup
  // Returns a copy of the rewards in the list window, or an empty list when no such window is
  // open, so emptiness also stands for nothing having been opened.
  const auto listed = [this]() -> std::vector<data::Obtainable> {
    auto* list = Top<RewardListUI>("Popup");
    return list != nullptr && list->Data() != nullptr ? list->Data()->rewardList : std::vector<data::Obtainable>{};
  };
  const auto state = [this]() -> std::string {
    auto* list = Top<RewardListUI>("Popup");
    return list != nullptr && list->Data() != nullptr ? list->Data()->StateValue() : std::string();
  };

  ASSERT_TRUE(UIProbe::Press(content, GachaCarouselUI::ALL_REWARDS_BUTTON));
  Settle(20);
  ASSERT_EQ(listed().size(), 3U) << "every won obtainable, the gold included";
  EXPECT_EQ(listed()[0].Type, window->LatestGachaResults()[0].Type) << "in the popup's order";
  EXPECT_EQ(state(), "AwardState");
  // Closes the list window's layer only. The rewards popup lives on "StackablePopup" and stays
  // open, so its other controls can be pressed next.
  Stack()->CloseAll("Popup");
  Settle(20);

  ASSERT_TRUE(UIProbe::Press(content, GachaCarouselUI::SAVED_REWARDS_BUTTON));
  Settle(20);
  const std::vector<data::Obtainable> kept = listed();
  ASSERT_EQ(kept.size(), 2U) << "the gold is left out";
  // Sub type 2 is the gold; the item with 7 and the junk with 9 are the two that remain.
  for (const data::Obtainable& each : kept) EXPECT_NE(each.SubType, 2);
  EXPECT_EQ(state(), "SavedState");
  Stack()->CloseAll("Popup");
  Settle(20);

  // Both clicks are taken but only one draw follows: the list holds the first draw and one more.
  ASSERT_TRUE(UIProbe::Press(content, GachaCarouselUI::DRAW_AGAIN_BUTTON));
  ASSERT_TRUE(UIProbe::Press(content, GachaCarouselUI::DRAW_AGAIN_BUTTON));
  EXPECT_EQ(gacha->drawn, (std::vector<std::string>{"Chest_A", "Chest_A"})) << "the drawn offer once more, one draw at a time";
  gacha->pending->SetException(std::make_exception_ptr(std::runtime_error("draw refused")));
  Settle(20);
  EXPECT_FALSE(UIModelContextFunctions::IsRollingGacha()) << "a failed draw unlocks the next";
  EXPECT_TRUE(listed().empty()) << "and shows no rewards";
  // The control has to work again after the failure, which makes this the third draw sent.
  ASSERT_TRUE(UIProbe::Press(content, GachaCarouselUI::DRAW_AGAIN_BUTTON));
  ASSERT_EQ(gacha->drawn.size(), 3U);
  // The amount 2 differs from the 1 of the first draw, so the list checked below cannot be the
  // earlier rewards shown again.
  gacha->pending->Set(Won({{0, 7, 2}}));
  Settle(20);
  EXPECT_FALSE(UIModelContextFunctions::IsRollingGacha());
  ASSERT_EQ(listed().size(), 1U) << "the new draw's rewards in the reward list window";
  EXPECT_EQ(listed()[0].Amount, 2);
  Stack()->CloseAll("Popup");
  // Now the first popup goes too, leaving the carousel free for a last draw of its own.
  Stack()->CloseAll("StackablePopup");
  Settle(25);

  // A draw of gold alone: nothing of it is kept, and the saved list opens nothing.
  ASSERT_TRUE(PressDraw(window));
  // With the gold left out nothing remains, which is the case where the saved list must not open
  // an empty window.
  gacha->pending->Set(Won({{1, 2, 50}}));
  Settle(28);
  popup = Top<VariableContentUI>("StackablePopup");
  ASSERT_NE(popup, nullptr);
  ASSERT_NE(popup->Contents(), nullptr);
  // The press itself still succeeds; what has to be missing is the window it would open.
  ASSERT_TRUE(UIProbe::Press(*popup->Contents()->gameObject(), GachaCarouselUI::SAVED_REWARDS_BUTTON));
  Settle(20);
  EXPECT_EQ(Top<RewardListUI>("Popup"), nullptr) << "a saved list of gold alone opens nothing";
  Stack()->CloseAll("StackablePopup");
  Settle(25);
}

}  // namespace
}  // namespace vyk::quillon::gametest

/*
 * Drives the rules behind the construction carousel with no window: how many items a player can
 * afford, how the chosen quantity is rounded and capped, and what a press of build starts. The
 * fixture keeps two model contexts, one for the selected item and one for the screen; the steps
 * read the merchandise from the first and write quantity, price and state back as named values.
 * Starts end up in a recording manager, prompts and opened windows in recording stacks, and the
 * store double decides whether gold needs a confirmation. A typical test makes the steps, fills
 * the selected context, sets a quantity and then attempts the build, since the attempt works on
 * the quantity set before it.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "app/services/IStoreGenericManager.h"
#include "core/DataCenter.h"
#include "economy/bundles/BundleUIData.h"
#include "app/services/ItemListDataProvider.h"
#include "screens/economy/production/ConstructionCarouselSteps.h"
#include "economy/production/ManufacturingSharedData.h"
#include "screens/economy/production/ManufacturingUIControl.h"
#include "tests/economy/ProductionTestSupport.h"
#include "tests/binding/BindingFixture.h"
#include "binding/context/UIModelContextBase.h"
#include "ui/game/PromptUI.h"
#include "app/services/GoToAccess.h"
#include "app/services/IScriptingManager.h"
#include "records/ConditionDataStorage.h"
#include "screens/economy/production/SpeedUpTargetListDataProvider.h"

namespace vyk::quillon {
namespace {

using manufacturing::ConstructionCarouselSteps;
using manufacturing::ManufacturingUIControl;
using productiontest::CountedInventory;
using productiontest::RecordingManager;
using Order = RecordingManager::Order;

// RESOURCE is the first number of a data::Obtainable and FOOD, WOOD or GOLD the second, with the
// amount third. The inventory is keyed by the first two, so a cost of {RESOURCE, FOOD, 100} is
// paid from held[{RESOURCE, FOOD}].
constexpr int32_t RESOURCE = 1;
constexpr int32_t FOOD = 0;
constexpr int32_t WOOD = 1;
constexpr int32_t GOLD = 2;

// The type given here decides the mode of the steps: "Repair" turns on IsRepairMode, and
// "Manufacture" comes back as the ScreenState while no job runs.
class Provider final : public ItemListDataProvider {
 public:
  explicit Provider(std::string pType) : type(std::move(pType)) {}
  std::string DataType() const override { return type; }
  std::string type;
};

class Store final : public IStoreGenericManager {
 public:
  library::ValueDictionaryPtr GetModelContextForStore(const std::string&) override { return nullptr; }
  // Returning true means the player still has to confirm, not that he agreed; false lets the start
  // run at once. The price is logged in both cases, so a test can check what was judged even when
  // no prompt opened.
  bool ShowPremiumCurrencyPrompt(int64_t pCost) override {
    asked.push_back(pCost);
    return confirm;
  }
  bool confirm = false;
  std::vector<int64_t> asked;
};

// The script processes started, by path, with their parameters.
class RecordingScripts final : public IScriptingManager {
 public:
  void SendGlobalEvent(const std::string&, const std::vector<library::Value>&) override {}
  // The parameter dictionary is kept by pointer for a later look at its entries. The callback is
  // dropped, so code waiting for a script to finish would wait forever here.
  void StartScriptProcess(const std::string& pPath, const library::ValueDictionaryPtr& pParameters,
                          const ReturnCallback&) override {
    started.emplace_back(pPath, pParameters);
  }
  std::vector<std::pair<std::string, library::ValueDictionaryPtr>> started;
};

class ConstructionCarouselStepsTest : public testing::BindingFixture {
 protected:
  void SetUp() override {
    container.BindInstance<IGameData>(gameData);
    BindingFixture::SetUp();
    // The container registered under the key is the same object as the fixture's inventory member.
    // A test can therefore change inventory->held directly and the steps see the new stock.
    center->CreateDataContainer<InventorySharedData>(InventorySharedData::KEY, std::shared_ptr<InventorySharedData>(inventory));
    selected = MakeUI("Selected")->AddComponent<UIModelContextBase>();
    screen = MakeUI("Screen")->AddComponent<UIModelContextBase>();
  }
  // pCosts is the normal price of one order and pGold the price of an instant one. With the
  // default of 10 gold, a quantity of 2 gives a "Cost" of 20.
  static std::shared_ptr<data::ManufacturingMerchandise> Merchandise(std::vector<data::Obtainable> pCosts, int64_t pGold = 10) {
    auto merchandise = std::make_shared<data::ManufacturingMerchandise>();
    merchandise->Obtainable = data::Obtainable{3, 1, 1};
    merchandise->CostInSecondsPerOrder = std::make_shared<data::BoostableFloat>(5.0F, std::vector<int32_t>{}, "");
    merchandise->costPerOrder = std::move(pCosts);
    merchandise->premiumCostPerOrder = std::vector<data::Obtainable>{{RESOURCE, GOLD, pGold}};
    merchandise->NumPerPremium = 1;
    return merchandise;
  }
  // Fills the selected context as the list would, but recomputes nothing. A test has to follow it
  // with a quantity change or OnItemSelectionChanged before quantity and price fit the new item.
  void Select(const std::shared_ptr<data::ManufacturingMerchandise>& pMerchandise, int32_t pIndex, int64_t pMaxQuantity) {
    selected->SetContextData(library::Value::Record(pMerchandise));
    selected->SetValue("MerchandiseIndex", library::Value(pIndex));
    selected->SetValue("MaxQuantity", library::Value(pMaxQuantity));
  }
  // Builds steps over a provider with two empty entries, which makes 0 and 1 the valid default
  // indices and 2 the expected CarouselItemCount. Several steps made in one test share the same
  // two contexts, manager and windows, but each has its own cached amount.
  std::unique_ptr<ConstructionCarouselSteps> Steps(const std::string& pType, int64_t pBuilding, bool pWithStore = true) {
    auto provider = std::make_shared<Provider>(pType);
    provider->constructionControls = std::make_shared<ManufacturingUIControl>(manager, center, pBuilding, 4);
    provider->SetFormattedDisplayData({std::make_shared<library::ValueDictionary>(), std::make_shared<library::ValueDictionary>()});
    auto steps = std::make_unique<ConstructionCarouselSteps>(
        provider, ConstructionCarouselSteps::Services{center, gameData, windows, pWithStore ? store : nullptr});
    steps->SelectedContext = selected;
    steps->ScreenContext = screen;
    return steps;
  }
  // Searches from the newest window back and skips whatever is not a prompt. Null means that no
  // prompt is in the list, so a test that wants to prove "no new prompt" must clear the list first
  // if an older one is there.
  std::shared_ptr<PromptConfig> LastPrompt() {
    for (auto it = windows->game.opened.rbegin(); it != windows->game.opened.rend(); ++it) {
      if (auto prompt = std::dynamic_pointer_cast<PromptUIData>(*it)) return prompt->config;
    }
    return nullptr;
  }
  // Runs the positive action without taking the prompt off the list. The same prompt can thus be
  // confirmed twice, which one test uses after its steps are gone.
  static void Confirm(PromptConfig& pPrompt) {
    for (auto& button : pPrompt.buttons) {
      if (button.type == PromptButtonType::Positive && button.action) button.action();
    }
  }

  std::shared_ptr<library::IDataCenter> center = std::make_shared<library::DataCenter>();
  std::shared_ptr<productiontest::ProductionGameData> gameData = std::make_shared<productiontest::ProductionGameData>();
  std::shared_ptr<CountedInventory> inventory =
      std::make_shared<CountedInventory>(CountedInventory{{{RESOURCE, FOOD}, 250}, {{RESOURCE, WOOD}, 1000}, {{RESOURCE, GOLD}, 1000}});
  std::shared_ptr<RecordingManager> manager = std::make_shared<RecordingManager>();
  std::shared_ptr<economytest::RecordingWindows> windows = std::make_shared<economytest::RecordingWindows>();
  std::shared_ptr<Store> store = std::make_shared<Store>();
  // Plain pointers to components made in SetUp; the steps receive the same pointers, so whatever
  // they write can be read back here.
  UIModelContextBase* selected = nullptr;
  UIModelContextBase* screen = nullptr;
};

TEST_F(ConstructionCarouselStepsTest, TheAffordableMaximumIsTheSmallestShareAndFreeEntriesLimitNothing) {
  constexpr int64_t ALL = std::numeric_limits<int64_t>::max();
  struct Case {
    std::vector<data::Obtainable> costs;
    int64_t most;
  } cases[] = {
      {{{RESOURCE, FOOD, 100}, {RESOURCE, WOOD, 300}}, 2},  // 250 / 100 and 1000 / 300
      {{}, ALL},
      {{{RESOURCE, FOOD, 0}}, ALL},  // a cost of 0 divides nothing
      {{{RESOURCE, FOOD, 0}, {RESOURCE, WOOD, 300}}, 3},
      {{{RESOURCE, FOOD, -5}, {RESOURCE, FOOD, 100}}, 2},
      {{{RESOURCE, GOLD + 7, 1}}, 0},  // nothing held
  };
  // The smallest quotient wins and entries of 0 or less are passed over: in the fourth case only
  // 1000 / 300 = 3 counts, and in the fifth -5 is skipped, leaving 250 / 100 = 2. The last case
  // asks for a subtype with no stock, and 0 / 1 gives 0.
  for (const auto& c : cases) {
    selected->SetContextData(library::Value::Record(Merchandise(c.costs)));
    EXPECT_EQ(ConstructionCarouselSteps::GetMaxMerchandisePlayerCanAffordToManufacture(selected, center.get()), c.most)
        << c.costs.size();
  }
  // A context without merchandise yields -1, which keeps "nothing to judge" apart from 0, "cannot
  // afford one".
  auto* empty = MakeUI("Empty")->AddComponent<UIModelContextBase>();
  EXPECT_EQ(ConstructionCarouselSteps::GetMaxMerchandisePlayerCanAffordToManufacture(empty, center.get()), -1);
}

TEST_F(ConstructionCarouselStepsTest, QuantitiesAreCappedByMaxQuantityAndSaturate) {
  auto steps = Steps("Manufacture", 501);
  Select(Merchandise({}), 0, 25);
  // Without costs the affordable maximum is the largest int64_t. As a float that rounds up to
  // 2^63, one past the range of the type, so converting it back needs the saturation checked next.
  steps->SetQuantitySelectionToMaxICanAffordToManufacture();
  EXPECT_EQ(steps->cachedSelectionAmount, std::numeric_limits<int64_t>::max()) << "the largest maximum saturates";
  // The cached amount stays at its huge value; the cap is applied when the quantity is calculated.
  // That is why the same cached amount can give another quantity once MaxQuantity changes.
  EXPECT_EQ(steps->CalculateSelectedQuantity(), 25) << "an item without costs is made up to its MaxQuantity";
  EXPECT_EQ(steps->amountSlider->maxValue, 25.0F);
  int32_t shown = 0;
  ASSERT_TRUE(selected->SearchWithKey("SelectedQuantity", shown, false));
  EXPECT_EQ(shown, 25);

  // The expected values fit adding a half and cutting toward zero: 2.5 becomes 3, while -0.6
  // becomes -0.1 and then 0. Negative amounts are not raised to 0, as -1e30 ends at the smallest
  // int64_t.
  struct Case {
    float amount;
    int64_t cached;
  } cases[] = {{2.4F, 2}, {2.5F, 3}, {-0.6F, 0}, {-1.0F, 0}, {1e30F, std::numeric_limits<int64_t>::max()},
               {-1e30F, std::numeric_limits<int64_t>::min()}};
  for (const auto& c : cases) {
    steps->OnQuantitySelectionChanged(c.amount);
    EXPECT_EQ(steps->cachedSelectionAmount, c.cached) << c.amount;
  }
  // With the cap gone, 7 falls to 1. The price follows the capped quantity and not the 7 asked
  // for, so "Cost" below is 1 * 10 = 10, well within the 1000 gold held.
  selected->ClearValue("MaxQuantity");
  steps->OnQuantitySelectionChanged(7.0F);
  EXPECT_EQ(steps->CalculateSelectedQuantity(), 1) << "a missing MaxQuantity allows one";
  std::string affordable;
  ASSERT_TRUE(selected->SearchWithKey("CanAffordGold", affordable, false));
  EXPECT_EQ(affordable, "True");
  int64_t cost = 0;
  ASSERT_TRUE(selected->SearchWithKey("Cost", cost, false));
  EXPECT_EQ(cost, 10);
}

TEST_F(ConstructionCarouselStepsTest, InstantStartsAskTheGoldConfirmationUnlessTheStoreWaivesIt) {
  auto steps = Steps("Manufacture", 502);
  Select(Merchandise({{RESOURCE, FOOD, 100}}), 6, 10);
  steps->OnQuantitySelectionChanged(2.0F);

  steps->AttemptBuild(true);  // "Cost" 20, the store waives the confirmation
  EXPECT_EQ(store->asked, std::vector<int64_t>{20});
  // An Order reads as building, merchandise index, quantity and whether it is instant: here
  // building 502, item 6, two pieces, paid with gold.
  EXPECT_EQ(manager->orders, (std::vector<Order>{{502, 6, 2, true}}));
  EXPECT_FALSE(LastPrompt());

  // From here the start waits in the action of the prompt's positive button, so the order count
  // may grow only after Confirm.
  store->confirm = true;
  steps->AttemptBuild(true);
  ASSERT_TRUE(LastPrompt()) << "the store asks for a confirmation of 20";
  EXPECT_EQ(LastPrompt()->promptType, PromptType::PremiumCurrency);
  EXPECT_EQ(manager->orders.size(), 1U) << "nothing starts before the player confirms";
  Confirm(*LastPrompt());
  EXPECT_EQ(manager->orders.size(), 2U);

  // Without "Cost" the price judged is 0.
  windows->game.opened.clear();
  store->confirm = false;
  selected->ClearValue("Cost");
  steps->AttemptBuild(true);
  EXPECT_EQ(store->asked.back(), 0);
  EXPECT_FALSE(LastPrompt());
  EXPECT_EQ(manager->orders.size(), 3U);

  // Without a store manager to judge the price nothing is asked: the start runs at once.
  auto withoutStore = Steps("Manufacture", 502, false);
  // New steps do not inherit the amount cached by the earlier ones, so the quantity has to be set
  // again before the build.
  withoutStore->OnQuantitySelectionChanged(2.0F);
  withoutStore->AttemptBuild(true);
  EXPECT_FALSE(LastPrompt()) << "a missing store manager asks nothing";
  ASSERT_EQ(manager->orders.size(), 4U);
  EXPECT_EQ(manager->orders.back(), (Order{502, 6, 2, true}));
}

TEST_F(ConstructionCarouselStepsTest, AConfirmationStartsWhatItWasOpenedForAfterTheSelectionMoved) {
  store->confirm = true;
  auto steps = Steps("Repair", 503);
  ASSERT_TRUE(steps->IsRepairMode());
  int moves = 0;
  // Stands in for the window's move to the next item. It overwrites the shared selected context
  // while the prompt is still open, which is the situation under test.
  steps->SelectNextItem = [&] {
    ++moves;
    Select(Merchandise({{RESOURCE, WOOD, 1}}, 1), 8, 40);
  };
  // MaxQuantity 2 matches the quantity set next, and this makes it a full repair that triggers the
  // move. The item moved to costs 1 wood, so 1000 could be afforded and its MaxQuantity cuts that
  // to 40.
  Select(Merchandise({{RESOURCE, FOOD, 100}}), 2, 2);
  steps->OnQuantitySelectionChanged(2.0F);
  steps->AttemptBuild(true);
  EXPECT_EQ(moves, 1) << "a full MaxQuantity repair moves on at once, the prompt still open";
  EXPECT_EQ(steps->CalculateSelectedQuantity(), 40) << "the next item takes its affordable maximum";
  const auto prompt = LastPrompt();
  ASSERT_TRUE(prompt);
  Confirm(*prompt);
  // Reading the context again on confirmation would give item 8 and quantity 40; the expected
  // order proves that the prompt holds its own copy of both.
  EXPECT_EQ(manager->orders, (std::vector<Order>{{503, 2, 2, true}})) << "the item and quantity the prompt was opened for";
  EXPECT_EQ(steps->SelectDefaultTierUnit(1), std::optional<int32_t>(1)) << "repair mode ignores the remembered item";
  // The prompt outlives the steps here, so its action must not reach back into them. Confirming it
  // again still adds a second order.
  steps.reset();
  Confirm(*prompt);
  EXPECT_EQ(manager->orders.size(), 2U) << "a confirmation after the window closed still starts safely";
}

TEST_F(ConstructionCarouselStepsTest, NormalStartsTestCostsAndRememberTheItemPerBuilding) {
  // The remembered items live as long as the process: a repeated run starts without one.
  ConstructionCarouselSteps::cachedUnitIndicesByBuildingUID().erase(504);
  auto steps = Steps("Manufacture", 504);
  // With nothing remembered for the building, the suggested index comes back if the list has it: 1
  // is within the two entries, 5 is not.
  EXPECT_EQ(steps->SelectDefaultTierUnit(1), std::optional<int32_t>(1));
  EXPECT_EQ(steps->SelectDefaultTierUnit(5), std::nullopt) << "an index outside the list selects nothing";
  Select(Merchandise({{RESOURCE, FOOD, 100}}), 3, 10);
  steps->OnQuantitySelectionChanged(3.0F);
  steps->AttemptBuild(false);  // 300 food, 250 held
  EXPECT_TRUE(manager->orders.empty());
  ASSERT_TRUE(LastPrompt()) << "the insufficient-resources prompt";
  // The prompt list is emptied after this so that the checks below show that neither a normal nor
  // an instant attempt opens anything at quantity 0.
  steps->OnQuantitySelectionChanged(0.0F);
  windows->game.opened.clear();
  steps->AttemptBuild(false);
  steps->AttemptBuild(true);
  EXPECT_TRUE(manager->orders.empty()) << "quantity 0 starts nothing";
  EXPECT_TRUE(windows->game.opened.empty());
  // Two pieces cost 200 food of the 250 held, so this normal start passes the cost test that three
  // pieces failed.
  steps->OnQuantitySelectionChanged(2.0F);
  steps->AttemptBuild(false);
  EXPECT_EQ(manager->orders, (std::vector<Order>{{504, 3, 2, false}}));
  // The second steps object has no link to the first except the static map by building, so the 3
  // it returns in place of the suggested 1 must come from there.
  auto reopened = Steps("Manufacture", 504);
  EXPECT_EQ(reopened->SelectDefaultTierUnit(1), std::optional<int32_t>(3)) << "the item last started there";

  steps->RefreshUI();
  std::string state;
  ASSERT_TRUE(screen->SearchWithKey("ScreenState", state, false));
  EXPECT_EQ(state, "Manufacture");
  int32_t count = 0;
  ASSERT_TRUE(screen->SearchWithKey("CarouselItemCount", count, false));
  EXPECT_EQ(count, 2);
}

TEST_F(ConstructionCarouselStepsTest, MissingGoldOpensTheGoldStore) {
  // One order costs 10 gold, so 5 is too little and the instant start has to stop before the
  // manager.
  inventory->held[{RESOURCE, GOLD}] = 5;
  auto steps = Steps("Manufacture", 505);
  Select(Merchandise({}), 1, 10);
  steps->OnQuantitySelectionChanged(1.0F);
  steps->AttemptBuild(true);
  EXPECT_TRUE(manager->orders.empty());
  // The store window goes to the base stack, not to the game stack that holds the prompts, so
  // LastPrompt would not find it.
  ASSERT_FALSE(windows->base.opened.empty());
  EXPECT_TRUE(std::dynamic_pointer_cast<BundleUIData>(windows->base.opened.back())) << "the gold store";
}

TEST_F(ConstructionCarouselStepsTest, RecordChangesAndNewSelectionsRecomputeTheQuantity) {
  auto steps = Steps("Manufacture", 506);
  // Without this subscription a change of the inventory would leave the selected context as it
  // was.
  steps->SubscribeToRecords();
  Select(Merchandise({{RESOURCE, FOOD, 100}}), 1, 10);
  steps->OnItemSelectionChanged();
  EXPECT_EQ(steps->CalculateSelectedQuantity(), 2) << "250 food make two";
  std::string affordable;
  ASSERT_TRUE(selected->SearchWithKey("CanAfford", affordable, false));
  EXPECT_EQ(affordable, "True");

  // The quantity stays at 2 and is not lowered to the 1 that 150 food would allow: 200 is needed,
  // so "CanAfford" turns false. Writing to held tells no one, hence the NotifyChange that follows.
  inventory->held[{RESOURCE, FOOD}] = 150;
  center->GetDataContainer<InventorySharedData>(InventorySharedData::KEY)->NotifyChange();
  ASSERT_TRUE(selected->SearchWithKey("CanAfford", affordable, false));
  EXPECT_EQ(affordable, "False") << "the remembered 2 no longer fit";

  steps->TearDown();
  // 250 food would cover the 200 again, so listening steps would write "True"; the "False" that
  // remains shows that the tear-down ended the subscription.
  inventory->held[{RESOURCE, FOOD}] = 250;
  center->GetDataContainer<InventorySharedData>(InventorySharedData::KEY)->NotifyChange();
  ASSERT_TRUE(selected->SearchWithKey("CanAfford", affordable, false));
  EXPECT_EQ(affordable, "False") << "a torn-down window no longer listens";
}

TEST_F(ConstructionCarouselStepsTest, ARunningJobFillsTheScreenWithItsRecord) {
  auto steps = Steps("Manufacture", 507);
  steps->RefreshUI();
  std::string state;
  ASSERT_TRUE(screen->SearchWithKey("ScreenState", state, false));
  EXPECT_EQ(state, "Manufacture");
  library::Value absent;
  EXPECT_FALSE(screen->SearchWithKey("ManufacturingId", absent, false));

  // The job container is created after the steps and their first refresh. The second refresh has
  // to find it, so the steps may not settle on "no job" once and for all.
  auto queues = std::make_shared<manufacturing::ManufacturingSharedDataInternal>();
  queues->UpdateManufacturing("building_slot_4", 100.0F, 40.0F, 9001, data::Obtainable{3, 1, 6},
                              {data::Obtainable{RESOURCE, GOLD, 12}});
  center->CreateDataContainer<manufacturing::ManufacturingSharedData>(
      manufacturing::ManufacturingSharedData::KEY, std::shared_ptr<manufacturing::ManufacturingSharedData>(queues));
  steps->RefreshUI();
  ASSERT_TRUE(screen->SearchWithKey("ScreenState", state, false));
  EXPECT_EQ(state, "ConstructionInProgressState");
  EXPECT_FLOAT_EQ(steps->remainingTime, 40.0F);
  std::string id;
  ASSERT_TRUE(screen->SearchWithKey("ManufacturingId", id, false));
  EXPECT_EQ(id, "building_slot_4");
  int64_t timer = 0;
  ASSERT_TRUE(screen->SearchWithKey("TimerId", timer, false));
  EXPECT_EQ(timer, 9001);
  library::Value made;
  ASSERT_TRUE(screen->SearchWithKey("ManufacturingObtainable", made, false));
  ASSERT_TRUE(made.AsDictionary());
  EXPECT_EQ(made.AsDictionary()->at("Amount"), library::Value(int64_t{6}));
  library::Value gold;
  ASSERT_TRUE(screen->SearchWithKey("PremiumCost", gold, false));
  ASSERT_TRUE(gold.AsList());
  ASSERT_EQ(gold.AsList()->size(), 1U);
  EXPECT_EQ(gold.AsList()->at(0).AsDictionary()->at("Amount"), library::Value(int64_t{12}));
  // The countdown is stored as an ElapsedTime record and not as a bare number, so its remaining
  // seconds are asked of the record.
  library::Value countdown;
  ASSERT_TRUE(screen->SearchWithKey("RemainingTime", countdown, false));
  ASSERT_TRUE(countdown.AsRecord<library::ElapsedTime>());
  EXPECT_FLOAT_EQ(countdown.AsRecord<library::ElapsedTime>()->Remaining(), 40.0F);
}

TEST_F(ConstructionCarouselStepsTest, TheSpeedUpOpensForTheRunningJobOnlyAndTheShownCountdownIsHandedOn) {
  auto steps = Steps("Manufacture", 508);
  std::vector<float> shown;
  steps->OnJobCountdownShown = [&shown](float pSeconds) { shown.push_back(pSeconds); };
  // Pressed once before any job exists; the refresh after it must not report a countdown either.
  steps->OnSpeedupButtonPressed();
  steps->RefreshUI();
  EXPECT_TRUE(windows->game.opened.empty()) << "no job, no speed-up";
  EXPECT_TRUE(shown.empty());

  auto queues = std::make_shared<manufacturing::ManufacturingSharedDataInternal>();
  queues->UpdateManufacturing("building_slot_4", 100.0F, 40.0F, 9001, data::Obtainable{3, 17, 6}, {});
  center->CreateDataContainer<manufacturing::ManufacturingSharedData>(
      manufacturing::ManufacturingSharedData::KEY, std::shared_ptr<manufacturing::ManufacturingSharedData>(queues));
  steps->RefreshUI();
  EXPECT_EQ(shown, (std::vector<float>{40.0F}));
  steps->OnSpeedupButtonPressed();
  ASSERT_EQ(windows->game.opened.size(), 1U);
  const auto speedUps = std::dynamic_pointer_cast<SpeedUpsCarouselUIData>(windows->game.opened.back());
  ASSERT_NE(speedUps, nullptr);
  EXPECT_EQ(speedUps->WindowSceneName(), "SpeedUpsCarouselUI");
  EXPECT_EQ(speedUps->WindowStackLayer(), "HUD");
  EXPECT_FALSE(speedUps->EnablePooling());
  EXPECT_EQ(speedUps->SpeedUpType, SpeedUpsCarouselUIData::SpeedUpTargetTypes::Manufacturing);
  // The job makes {3, 17, 6}, and the focus is the second number, not the amount 6.
  EXPECT_EQ(speedUps->FocusTarget, 17) << "the subtype the job makes";
  EXPECT_EQ(speedUps->TitleText, GameText::Get("SPEED_UP"));
  EXPECT_NE(std::dynamic_pointer_cast<SpeedUpTargetListDataProvider>(speedUps->DataProvider), nullptr);
}

TEST_F(ConstructionCarouselStepsTest, TheGachaAndARequirementsGoToOpenWhatTheyName) {
  auto scripts = std::make_shared<RecordingScripts>();
  container.BindInstance<IScriptingManager>(scripts);
  auto steps = Steps("Manufacture", 509);
  steps->OpenMercenaryGatcha();
  ASSERT_EQ(windows->game.opened.size(), 1U);
  const auto gacha = std::dynamic_pointer_cast<ItemsCarouselUIData>(windows->game.opened.back());
  ASSERT_NE(gacha, nullptr);
  EXPECT_EQ(gacha->WindowSceneName(), "ItemsCarouselUI");
  EXPECT_EQ(gacha->WindowStackLayer(), "HUD");
  EXPECT_EQ(gacha->TitleText, GameText::Get("GACHA"));
  ASSERT_NE(gacha->DataProvider, nullptr);
  EXPECT_EQ(gacha->DataProvider->DataType(), "Gacha");
  EXPECT_EQ(gacha->FocusTarget, 0);

  auto* row = MakeUI("Row")->AddComponent<UIModelContextBase>();
  // The condition can stay empty because the check below compares pointers: the script must
  // receive this very record.
  auto condition = std::make_shared<data::ConditionData>();
  row->SetContextData(library::Value::Record(condition));
  steps->OnHandleRequirementButton(row);
  // A null row must be ignored without a crash, which is why a single start is expected after two
  // calls.
  steps->OnHandleRequirementButton(nullptr);
  ASSERT_EQ(scripts->started.size(), 1U) << "the row's go-to, none for no row";
  EXPECT_EQ(scripts->started[0].first, GoToAccess::GOTO_HANDLER_SCRIPT);
  EXPECT_EQ(scripts->started[0].second->at(std::string(GoToAccess::REQUIREMENT_PARAMETER)).AsRecord<data::ConditionData>(),
            condition);
}

}  // namespace
}  // namespace vyk::quillon

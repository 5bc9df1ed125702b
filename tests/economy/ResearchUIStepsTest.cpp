/*
 * Drives a ResearchUISteps through its click handlers and its data-change hook, then reads the
 * outcome from the text bound into two model contexts, the windows a recording double has opened,
 * and the ids its callbacks have logged. The steps and the requirements panel work on the same
 * data center, game data and evaluator, so a test changes the situation by mutating those shared
 * objects. State text is checked after a call to OnTechDataChanged, while the clicks are judged by
 * what they start or open.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/runtime/Time.h"
#include "app/services/IStoreGenericManager.h"
#include "core/DataCenter.h"
#include "economy/bundles/BundleUIData.h"
#include "economy/research/ResearchRequirementsUI.h"
#include "economy/research/ResearchUISteps.h"
#include "economy/research/TechSharedDataInternal.h"
#include "tests/economy/ProductionTestSupport.h"
#include "tests/ui/binding/BindingFixture.h"
#include "ui/binding/context/UIModelContextBase.h"
#include "ui/game/PromptUI.h"

namespace vyk::quillon {
namespace {

using productiontest::CountedInventory;
constexpr int32_t TECH = economytest::EconomyGameData::TECH;
constexpr int32_t OTHER = economytest::EconomyGameData::TECH_TWO;

// The answer to the prompt question is the confirm flag, whatever the price, so a test can switch
// the gold confirmation off without choosing a special amount.
class Store final : public IStoreGenericManager {
 public:
  library::ValueDictionaryPtr GetModelContextForStore(const std::string&) override { return nullptr; }
  bool ShowPremiumCurrencyPrompt(int64_t) override { return confirm; }
  bool confirm = true;
};

class ResearchUIStepsTest : public testing::BindingFixture {
 protected:
  // The game data goes into the container before the base SetUp runs, so it is already bound for
  // anything that set-up creates. The two shared-data containers must exist before steps are built
  // on this data center.
  void SetUp() override {
    container.BindInstance<IGameData>(gameData);
    BindingFixture::SetUp();
    center->CreateDataContainer<InventorySharedData>(InventorySharedData::KEY, std::shared_ptr<InventorySharedData>(inventory));
    // The container is kept because a test later announces a change through it after altering
    // techs directly.
    techsContainer = center->CreateDataContainer<TechSharedData>(TechSharedData::KEY, std::shared_ptr<TechSharedData>(techs));
    // Both levels of TECH pass their conditions by default. A test clears this set to see the tech
    // become locked.
    evaluator->researchable = {{TECH, 1}, {TECH, 2}};
    context = MakeUI("Research")->AddComponent<UIModelContextBase>();
    panel.Context = MakeUI("Panel")->AddComponent<UIModelContextBase>();
    panel.DataCenter = center;
    panel.GameData = gameData;
    panel.ConditionEvaluator = evaluator;
  }
  // Builds steps that report into the fixture's vectors and fill the fixture's panel. The
  // callbacks capture this and the panel is passed by address, so the steps must not outlive the
  // fixture. Nothing is bound here: a test calls OnTechDataChanged first when it wants to read
  // states.
  std::unique_ptr<ResearchUISteps> Steps(bool pWithStore = true) {
    ResearchUISteps::Actions actions{[this](int32_t pId) { started.push_back({pId, false}); },
                                     [this](int32_t pId) { started.push_back({pId, true}); },
                                     [this](int32_t pId) { finished.push_back(pId); }};
    auto steps = std::make_unique<ResearchUISteps>(
        TECH, ResearchUISteps::Services{center, gameData, evaluator, windows, pWithStore ? store : nullptr}, actions);
    steps->ModelContext = context;
    steps->requirementsUI = &panel;
    return steps;
  }
  // The search result is dropped, so a caller gets whatever the string holds afterwards, and it
  // starts out empty.
  std::string Text(UIModelContextBase* pContext, const char* pKey) {
    std::string text;
    pContext->SearchWithKey(pKey, text, false);
    return text;
  }
  // Looks at the newest window alone. It gives null when no window was opened and also when the
  // newest one is something other than a prompt, such as the bundle store.
  std::shared_ptr<PromptConfig> LastPrompt() {
    auto data = windows->game.opened.empty() ? nullptr : std::dynamic_pointer_cast<PromptUIData>(windows->game.opened.back());
    return data ? data->config : nullptr;
  }
  // Runs the positive action but leaves the window in the recorded list, which is why tests clear
  // that list before looking for a new prompt.
  static void Confirm(PromptConfig& pPrompt) {
    for (auto& button : pPrompt.buttons) {
      if (button.type == PromptButtonType::Positive && button.action) button.action();
    }
  }

  std::shared_ptr<library::IDataCenter> center = std::make_shared<library::DataCenter>();
  std::shared_ptr<productiontest::ProductionGameData> gameData = std::make_shared<productiontest::ProductionGameData>();
  // The entry {1, 2} is the gold: 100 is enough for the instant research, and lowering it to 5
  // makes the player short.
  std::shared_ptr<CountedInventory> inventory = std::make_shared<CountedInventory>(CountedInventory{{{1, 0}, 500}, {{1, 2}, 100}});
  std::shared_ptr<TechSharedDataInternal> techs = std::make_shared<TechSharedDataInternal>();
  std::shared_ptr<library::DataContainer<TechSharedData>> techsContainer;
  std::shared_ptr<productiontest::SetEvaluator> evaluator = std::make_shared<productiontest::SetEvaluator>();
  std::shared_ptr<economytest::RecordingWindows> windows = std::make_shared<economytest::RecordingWindows>();
  std::shared_ptr<Store> store = std::make_shared<Store>();
  ResearchRequirementsUI panel;
  UIModelContextBase* context = nullptr;
  // The flag is true for an instant start and false for a normal one, so one list shows which of
  // the two callbacks ran.
  std::vector<std::pair<int32_t, bool>> started;
  std::vector<int32_t> finished;
};

TEST_F(ResearchUIStepsTest, AnInstantResearchAsksTheGoldConfirmationFirst) {
  auto steps = Steps();
  steps->OnTechDataChanged();
  EXPECT_EQ(Text(context, "TechState"), "Unlocked");
  EXPECT_EQ(Text(context, "ResearchProgressState"), "ResearchAvailable");
  steps->OnResearchNowClicked();
  EXPECT_TRUE(started.empty()) << "nothing starts before the player confirms";
  ASSERT_TRUE(LastPrompt());
  EXPECT_EQ(LastPrompt()->promptType, PromptType::PremiumCurrency);
  Confirm(*LastPrompt());
  EXPECT_EQ(started, (std::vector<std::pair<int32_t, bool>>{{TECH, true}}));

  store->confirm = false;
  steps->OnResearchNowClicked();
  EXPECT_EQ(started.size(), 2U) << "the store waives the confirmation of this price";
  // Without this, LastPrompt would still find the prompt confirmed earlier and the check below
  // would prove nothing.
  windows->game.opened.clear();
  auto withoutStore = Steps(false);
  withoutStore->OnTechDataChanged();
  withoutStore->OnResearchNowClicked();
  EXPECT_EQ(started.size(), 2U);
  EXPECT_TRUE(LastPrompt()) << "a missing store manager asks";

  // The stock drops without another OnTechDataChanged, so the click itself has to notice the
  // missing gold. The single window shows that the bundle store replaces the confirmation and does
  // not follow it.
  inventory->held[{1, 2}] = 5;
  windows->game.opened.clear();
  withoutStore->OnResearchNowClicked();
  ASSERT_EQ(windows->game.opened.size(), 1U);
  EXPECT_TRUE(std::dynamic_pointer_cast<BundleUIData>(windows->game.opened[0])) << "short of gold: the bundle store";
}

TEST_F(ResearchUIStepsTest, AnotherResearchLocksTheNormalStartOnly) {
  const float now = library::Time::Default().RealTime();
  // The other research ends 600 ahead of the current time, so it is still running during the whole
  // test and keeps the queue busy.
  techs->ReceiveTechInfo(1, OTHER, 0, now + 600.0F);
  techs->UpdatedOrderedTechs();
  // With the confirmation waived, the instant click reaches the start callback directly and no
  // prompt has to be answered.
  store->confirm = false;
  auto steps = Steps();
  steps->OnTechDataChanged();
  EXPECT_EQ(Text(context, "ResearchProgressState"), "ResearchLocked");
  steps->OnResearchClicked();
  EXPECT_TRUE(started.empty()) << "the queue is busy";
  steps->OnResearchNowClicked();
  EXPECT_EQ(started, (std::vector<std::pair<int32_t, bool>>{{TECH, true}})) << "the instant research still starts";
  library::Value rows;
  ASSERT_TRUE(panel.Context->SearchWithKey("RequirementsList", rows, false));
  ASSERT_FALSE(rows.AsList()->empty());
  EXPECT_EQ(rows.AsList()->at(0).AsDictionary()->at("RequirementMet"), library::Value(false)) << "the queue-busy row comes first";
  EXPECT_TRUE(rows.AsList()->at(0).AsDictionary()->at("Context").AsRecord<UserTechInfo>());
  // Being locked by the queue does not count as being unable to pay: the panel reports both facts
  // separately.
  EXPECT_EQ(Text(panel.Context, "CanAfford"), "True");
  int64_t cost = 0;
  ASSERT_TRUE(panel.Context->SearchWithKey("Cost", cost, false));
  EXPECT_EQ(cost, 20);
}

TEST_F(ResearchUIStepsTest, AMasteredTechnologyKeepsThePanelAndStartsNothing) {
  auto steps = Steps();
  steps->OnTechDataChanged();
  library::Value before;
  ASSERT_TRUE(panel.Context->SearchWithKey("CostsList", before, false));
  // Level 2 is the highest one this tech reaches, so no next level is left to show a time or a
  // price for.
  techs->ReceiveTechInfo(1, TECH, 2, 0.0F);
  techsContainer->NotifyChange();
  steps->OnTechDataChanged();
  EXPECT_EQ(Text(context, "TechState"), "Mastered");
  EXPECT_EQ(Text(context, "TechRequiredTime"), "");
  EXPECT_EQ(Text(context, "TechPremiumCost"), "");
  steps->OnResearchClicked();
  // Both clicks must be ignored quietly, with neither a start nor a window such as the gold
  // prompt.
  steps->OnResearchNowClicked();
  EXPECT_TRUE(started.empty());
  EXPECT_TRUE(windows->game.opened.empty());
  library::Value after;
  ASSERT_TRUE(panel.Context->SearchWithKey("CostsList", after, false));
  EXPECT_EQ(after, before) << "the panel keeps its previous content";

  evaluator->researchable.clear();
  // Level 1 is held again but no condition passes any more. The state turns to Locked, so holding
  // a level does not shield a tech from its level-1 conditions.
  techs->ReceiveTechInfo(1, TECH, 1, 0.0F);
  steps->OnTechDataChanged();
  EXPECT_EQ(Text(context, "TechState"), "Locked") << "level-1 conditions failing lock a tech the player holds";
}

}  // namespace
}  // namespace vyk::quillon

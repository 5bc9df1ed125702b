/*
 * Drives the research logic of one technology without opening its window: the steps object gets
 * recording callbacks, stub services and two UI contexts, and the tests read back what it wrote
 * there. State goes in through the shared technology data and the inventory. A test then calls
 * OnTechDataChanged itself, or calls Setup first and lets a container change do the refresh.
 * Clicks end up in the started and finished lists or among the recorded windows. Time moves when a
 * test steps the engine, which makes countdowns exact. Replaced packages, texts and variables have
 * to be in place before the steps are set up.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/runtime/Time.h"
#include "app/services/IStoreGenericManager.h"
#include "base/ui/InfoTableScene.h"
#include "core/DataCenter.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/GameVariablesGameData.h"
#include "data/text/GameText.h"
#include "economy/bundles/BundleUIData.h"
#include "screens/economy/production/SpeedUpTargetListDataProvider.h"
#include "screens/economy/research/ResearchRequirementsUI.h"
#include "screens/economy/research/ResearchUISteps.h"
#include "screens/economy/research/ResearchUI.h"
#include "screens/economy/research/TechLevelTable.h"
#include "economy/research/TechSharedDataInternal.h"
#include "tests/economy/ProductionTestSupport.h"
#include "tests/binding/BindingFixture.h"
#include "tests/binding/ConverterKeys.h"
#include "tests/support/TestTexts.h"
#include "tests/support/UIProbe.h"
#include "binding/context/UIModelContextBase.h"
#include "ui/game/PromptUI.h"

namespace vyk::quillon {
namespace {

using productiontest::CountedInventory;
// TECH is the technology the steps are built for; OTHER serves to occupy the research queue.
constexpr int32_t TECH = economytest::EconomyGameData::TECH;
constexpr int32_t OTHER = economytest::EconomyGameData::TECH_TWO;

// Answers whether a gold price needs a prompt with the confirm flag, whatever the price: true
// makes the instant research ask first, false lets it start on the click.
class Store final : public IStoreGenericManager {
 public:
  library::ValueDictionaryPtr GetModelContextForStore(const std::string&) override { return nullptr; }
  bool ShowPremiumCurrencyPrompt(int64_t) override { return confirm; }
  bool confirm = true;
};

// Holds the services, both contexts and the recorders for one test. The steps from Steps() point
// back into this object, so they must not outlive it; the tests keep them as locals.
class ResearchUIStepsTest : public testing::BindingFixture {
 protected:
  void SetUp() override {
    container.BindInstance<IGameData>(gameData);
    BindingFixture::SetUp();
    // The container shares the very object the fixture keeps, so a test can change inventory->held
    // or techs directly and the steps see the new state.
    center->CreateDataContainer<InventorySharedData>(InventorySharedData::KEY, std::shared_ptr<InventorySharedData>(inventory));
    techsContainer = center->CreateDataContainer<TechSharedData>(TechSharedData::KEY, std::shared_ptr<TechSharedData>(techs));
    // The conditions of both levels count as met from the start; a test that wants the technology
    // locked clears this set.
    evaluator->researchable = {{TECH, 1}, {TECH, 2}};
    context = MakeUI("Research")->AddComponent<UIModelContextBase>();
    // The panel has a context separate from the window's. Checks on requirements and costs read
    // panel.Context, checks on the technology's state read context.
    panel.Context = MakeUI("Panel")->AddComponent<UIModelContextBase>();
    panel.DataCenter = center;
    panel.GameData = gameData;
    panel.ConditionEvaluator = evaluator;
  }
  // Builds steps wired to the recorders but does not call Setup, so a test decides whether they
  // listen to changes. Passing false leaves the store service null, which is a supported case: the
  // instant research then starts without a prompt.
  std::unique_ptr<ResearchUISteps> Steps(bool pWithStore = true) {
    // The flag in started tells the two ways apart: false is the normal research, true the instant
    // one paid in gold.
    ResearchUISteps::Actions actions{[this](int32_t pId) { started.push_back({pId, false}); },
                                     [this](int32_t pId) { started.push_back({pId, true}); },
                                     [this](int32_t pId) { finished.push_back(pId); }};
    auto steps = std::make_unique<ResearchUISteps>(
        TECH, ResearchUISteps::Services{center, gameData, evaluator, windows, pWithStore ? store : nullptr, mainLoop}, actions);
    steps->ModelContext = context;
    steps->requirementsUI = &panel;
    return steps;
  }
  // The search's result is not checked and the text starts empty, so an expected "" does not tell
  // a missing key from an empty value. Tests that need the difference call SearchWithKey
  // themselves.
  std::string Text(UIModelContextBase* pContext, const char* pKey) {
    std::string text;
    pContext->SearchWithKey(pKey, text, false);
    return text;
  }
  // Looks at the last opened window alone. Null means that nothing was opened or that the last
  // window was something other than a prompt.
  std::shared_ptr<PromptConfig> LastPrompt() {
    auto data = windows->game.opened.empty() ? nullptr : std::dynamic_pointer_cast<PromptUIData>(windows->game.opened.back());
    return data ? data->config : nullptr;
  }
  // The gold threshold of the economy data and the free-finish time of research.
  void UseFreeFinishSeconds(int64_t pSeconds) {
    data::GameVariablesDataStorage variables;
    // The whole variable table is replaced below, so the threshold has to be given again beside
    // the free-finish time.
    for (const auto& [name, value] : std::vector<std::pair<std::string, int64_t>>{
             {"GoldPromptThreshold", 100}, {"FinishForFreeResearchSeconds", pSeconds}}) {
      variables.PlayerVariableByName.insert_or_assign(
          name, data::PlayerVariable(name, 1, std::make_shared<data::BoostableLong>(value, std::vector<int32_t>{}, "")));
    }
    gameData->variableTable = std::make_shared<GameVariablesGameData>(std::move(variables));
  }
  // Adds display packages and then rebuilds the technology table. Both are new objects put into
  // gameData, so call this before the steps are set up.
  void UsePackages() {
    data::DisplayPackageDataStorage storage;
    data::DisplayPackageData tech;
    tech.contents.insert_or_assign("LocDescriptionReference", "TECH_DESC");
    tech.contents.insert_or_assign("Icon", "tech.png");
    storage.techPackages.insert_or_assign(TECH, tech);
    data::DisplayPackageData gold;
    gold.contents.insert_or_assign("Icon", "gold.png");
    data::DisplayPackageDataStorage::Packages resources;
    resources.insert_or_assign(2, gold);
    storage.obtainablePackages.insert_or_assign(1, resources);
    data::DisplayPackageData boost;
    boost.contents.insert_or_assign("LocDescriptionReference", "BOOST_DESC");
    storage.boostPackages.insert_or_assign(BOOST, boost);
    gameData->packages = std::make_shared<DisplayPackageGameData>(std::move(storage));

    // The technology's own package and a boost on its second level.
    data::TechDataStorage techRows;
    techRows.techs.emplace();
    // The rows are copied out of the old table before it is replaced. TECH goes in first, which is
    // why at(0) below is TECH's row.
    for (int32_t id : {TECH, OTHER}) techRows.techs->push_back(*gameData->techTable->GetTech(id));
    techRows.techs->at(0)->DisplayPackage = tech;
    // Index 1 is the second level. Its boost of 5 is what later appears as "Attack +5", while the
    // first level has no such line.
    techRows.techs->at(0)->Levels->at(1).boosts.push_back(data::Boost(BOOST, 5, 0.0F));
    gameData->techTable = std::make_shared<TechGameData>(std::move(techRows));
  }
  static constexpr int32_t BOOST = 77;
  // Frames of a quarter second, the trigger's check interval.
  void Seconds(float pSeconds) {
    // The frame count is cut to a whole number: 29.5 s gives 118 frames, and a remainder under a
    // quarter second would be dropped.
    for (int i = 0; i < static_cast<int>(pSeconds * 4.0F); ++i) engine.Step(0.25F);
  }
  // Records the technology at level 0 with a research ending pSecondsLeft from now, then updates
  // the ordered list. It sends no container notification itself, so a set-up window needs
  // NotifyChange afterwards.
  void Research(int32_t pTechId, float pSecondsLeft) {
    techs->ReceiveTechInfo(1, pTechId, 0, library::Time::Default().RealTime() + pSecondsLeft);
    techs->UpdatedOrderedTechs();
  }
  // Presses the prompt's positive button by running its action; a positive button without an
  // action is passed over.
  static void Confirm(PromptConfig& pPrompt) {
    for (auto& button : pPrompt.buttons) {
      if (button.type == PromptButtonType::Positive && button.action) button.action();
    }
  }

  std::shared_ptr<library::IDataCenter> center = std::make_shared<library::DataCenter>();
  std::shared_ptr<productiontest::ProductionGameData> gameData = std::make_shared<productiontest::ProductionGameData>();
  // Keys are type and id. The 100 of {1, 2} is the gold that pays for the instant research.
  std::shared_ptr<CountedInventory> inventory = std::make_shared<CountedInventory>(CountedInventory{{{1, 0}, 500}, {{1, 2}, 100}});
  std::shared_ptr<TechSharedDataInternal> techs = std::make_shared<TechSharedDataInternal>();
  std::shared_ptr<library::DataContainer<TechSharedData>> techsContainer;
  std::shared_ptr<productiontest::SetEvaluator> evaluator = std::make_shared<productiontest::SetEvaluator>();
  std::shared_ptr<economytest::RecordingWindows> windows = std::make_shared<economytest::RecordingWindows>();
  std::shared_ptr<Store> store = std::make_shared<Store>();
  ResearchRequirementsUI panel;
  UIModelContextBase* context = nullptr;
  std::vector<std::pair<int32_t, bool>> started;
  std::vector<int32_t> finished;
};

// Follows one click through its outcomes: prompt, waived prompt, no store at all, and too little
// gold. The started list keeps growing across them, so the expected sizes 1, 2 and 3 build on each
// other.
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
  // The first prompt is still in the recorded list; without clearing it LastPrompt() would find it
  // again below.
  windows->game.opened.clear();
  auto withoutStore = Steps(false);
  withoutStore->OnTechDataChanged();
  withoutStore->OnResearchNowClicked();
  EXPECT_EQ(started.size(), 3U) << "without a store manager to judge the price the research starts at once";
  EXPECT_FALSE(LastPrompt()) << "and nothing is asked";

  // The steps are not refreshed after this change, so the click itself must look at the gold held
  // now. The shortage is handled ahead of the start, and the started list is not touched.
  inventory->held[{1, 2}] = 5;
  windows->game.opened.clear();
  withoutStore->OnResearchNowClicked();
  ASSERT_EQ(windows->game.opened.size(), 1U);
  EXPECT_TRUE(std::dynamic_pointer_cast<BundleUIData>(windows->game.opened[0])) << "short of gold: the bundle store";
}

// One research at a time blocks the normal start, but the instant one does not need the queue.
TEST_F(ResearchUIStepsTest, AnotherResearchLocksTheNormalStartOnly) {
  const float now = library::Time::Default().RealTime();
  techs->ReceiveTechInfo(1, OTHER, 0, now + 600.0F);
  techs->UpdatedOrderedTechs();
  // With the prompt waived, the instant click reaches the start callback directly and the two
  // buttons can be compared.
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
  // Whether the cost can be paid is judged apart from the queue, so it stays "True" although the
  // busy row is unmet.
  EXPECT_EQ(Text(panel.Context, "CanAfford"), "True");
  int64_t cost = 0;
  ASSERT_TRUE(panel.Context->SearchWithKey("Cost", cost, false));
  EXPECT_EQ(cost, 20);
}

// Level 2 is the last of the fixture's two levels, so there is no next level to price or to start.
// The panel is then left alone rather than emptied, which the comparison of the cost lists before
// and after shows.
TEST_F(ResearchUIStepsTest, AMasteredTechnologyKeepsThePanelAndStartsNothing) {
  auto steps = Steps();
  steps->OnTechDataChanged();
  library::Value before;
  ASSERT_TRUE(panel.Context->SearchWithKey("CostsList", before, false));
  techs->ReceiveTechInfo(1, TECH, 2, 0.0F);
  techsContainer->NotifyChange();
  // Setup was not called in this test, so the refresh is made by hand.
  steps->OnTechDataChanged();
  EXPECT_EQ(Text(context, "TechState"), "Mastered");
  EXPECT_EQ(Text(context, "TechRequiredTime"), "");
  EXPECT_EQ(Text(context, "TechPremiumCost"), "");
  steps->OnResearchClicked();
  steps->OnResearchNowClicked();
  EXPECT_TRUE(started.empty());
  EXPECT_TRUE(windows->game.opened.empty());
  library::Value after;
  ASSERT_TRUE(panel.Context->SearchWithKey("CostsList", after, false));
  EXPECT_EQ(after, before) << "the panel keeps its previous content";

  // The player goes back to level 1 with no level's conditions met. The state comes from the
  // conditions and not from the level held, so the result is "Locked".
  evaluator->researchable.clear();
  techs->ReceiveTechInfo(1, TECH, 1, 0.0F);
  steps->OnTechDataChanged();
  EXPECT_EQ(Text(context, "TechState"), "Locked") << "level-1 conditions failing lock a tech the player holds";
}

}  // namespace
}  // namespace vyk::quillon

namespace vyk::quillon {
namespace {

// The research becomes free once the time left is within the free-finish time. Either that already
// holds at the refresh, or a trigger is set for the moment it will.
TEST_F(ResearchUIStepsTest, TheFreeFinishComesAtOnceOrThroughTheTrigger) {
  UseFreeFinishSeconds(30);
  Research(TECH, 20.0F);
  auto steps = Steps();
  steps->Setup();
  EXPECT_EQ(Text(context, "ResearchProgressState"), "ResearchFinishFree") << "20 s left, 30 s free";
  // Already free, so there is no later moment to wait for.
  EXPECT_FALSE(steps->TechBecameFree->IsRunning());
  steps->OnFinishFreeClicked();
  EXPECT_EQ(finished, std::vector<int32_t>{TECH});

  // 60 s left of 100: free after 30 s, told by the trigger (the change refreshes through the listener).
  Research(TECH, 60.0F);
  // No frame is stepped between this reading and the change, so both use the same clock value. The
  // trigger's time is 60 - 30 = 30 s after it.
  const float changedAt = library::Time::Default().RealTime();
  techsContainer->NotifyChange();
  EXPECT_EQ(Text(context, "ResearchProgressState"), "ResearchInProgress");
  ASSERT_TRUE(steps->TechBecameFree->IsRunning());
  EXPECT_NEAR(steps->TechBecameFree->TriggerTimeStamp(), changedAt + 30.0F, 0.01F);
  // Stops half a second short of the 30 s; the further second takes the clock to 30.5 s, past the
  // trigger.
  Seconds(29.5F);
  EXPECT_EQ(Text(context, "ResearchProgressState"), "ResearchInProgress");
  Seconds(1.0F);
  EXPECT_EQ(Text(context, "ResearchProgressState"), "ResearchFinishFree");
  EXPECT_FALSE(steps->TechBecameFree->IsRunning());
}

// The steps are a plain object that the engine does not update, so the test calls LateUpdate
// itself after moving the clock.
TEST_F(ResearchUIStepsTest, TheLateStepMovesTheProgressOfBothContexts) {
  Research(TECH, 60.0F);
  auto steps = Steps();
  steps->Setup();
  float progress = 0.0F;
  ASSERT_TRUE(context->SearchWithKey("ResearchProgress", progress, false));
  EXPECT_NEAR(progress, 0.4F, 0.001F) << "40 s of 100 done";
  EXPECT_EQ(Text(context, "ResearchProgressText"), "1m 0s");
  ASSERT_TRUE(steps->elapsedTime);
  // 42 frames make 10.5 s, so 50.5 of 100 s are done, which is 0.505, and 49.5 s remain.
  Seconds(10.5F);
  steps->LateUpdate();
  for (UIModelContextBase* target : {context, panel.Context}) {
    ASSERT_TRUE(target->SearchWithKey("ResearchProgress", progress, false));
    EXPECT_NEAR(progress, 0.505F, 0.001F);
    EXPECT_EQ(Text(target, "ResearchProgressText"), "50s") << "49.5 s left, rounded up";
  }

  // Without a running research no countdown is kept and the late step writes nothing.
  techs->ReceiveTechInfo(1, TECH, 1, 0.0F);
  techs->UpdatedOrderedTechs();
  techsContainer->NotifyChange();
  EXPECT_FALSE(steps->elapsedTime);
  // A marker text: had the late step written anything to this key, the marker would be gone.
  panel.Context->SetValue("ResearchProgressText", library::Value(std::string("kept")));
  steps->LateUpdate();
  EXPECT_EQ(Text(panel.Context, "ResearchProgressText"), "kept");

  // After the tear-down changes no longer refresh the window.
  steps->TearDown();
  techs->ReceiveTechInfo(1, TECH, 2, 0.0F);
  techsContainer->NotifyChange();
  // The shared data now says level 2, but the context must still hold the 1 written before the
  // tear-down.
  int32_t level = 0;
  ASSERT_TRUE(context->SearchWithKey("TechLevel", level, false));
  EXPECT_EQ(level, 1);
}

// Walks the technology from level 0 to its maximum. The main description is that of the level to
// be gained and the current one that of the level held; at the maximum both describe level 2.
TEST_F(ResearchUIStepsTest, TheTechnologyTextsIconsAndLevelTable) {
  UsePackages();
  UseTexts({{"DIVIDE_SYMBOL", "{0}/{1}"}, {"TECH_DESC", "Sharper blades"}, {"BOOST_DESC", "Attack {Boost:AdditiveShowOperation}"}});
  auto steps = Steps();
  steps->Setup();
  library::Value display;
  ASSERT_TRUE(context->SearchWithKey("Display", display, false)) << "the display package is written";
  ASSERT_TRUE(data::DisplayPackageData::TextsOf(display));
  EXPECT_EQ(testing::ContentsText(display, "Icon"), "tech.png");
  EXPECT_EQ(Text(context, "TechLevelOfMaxLevel"), "0/2");
  EXPECT_EQ(Text(context, "techDescription"), "Sharper blades");
  library::Value absent;
  EXPECT_FALSE(context->SearchWithKey("currentTechDescription", absent, false)) << "not written at level 0";
  EXPECT_EQ(Text(context, "TechPremiunCostIcon"), "gold.png");
  EXPECT_EQ(Text(context, "DataType"), "TechData");
  // Starts at -1 so that the 0 read below must have come from the context.
  int32_t level = -1;
  ASSERT_TRUE(context->SearchWithKey("Level", level, false));
  EXPECT_EQ(level, 0);
  library::Value row;
  ASSERT_TRUE(context->SearchWithKey("Context", row, false));
  ASSERT_TRUE(row.AsRecord<data::TechData>());
  EXPECT_EQ(row.AsRecord<data::TechData>()->TechId, TECH);

  // At level 1 the next level is 2, the one with the boost, so its line joins the package's
  // description; the current description has none.
  techs->ReceiveTechInfo(1, TECH, 1, 0.0F);
  techsContainer->NotifyChange();
  EXPECT_EQ(Text(context, "techDescription"), "Sharper blades\nAttack +5") << "the next level's";
  EXPECT_EQ(Text(context, "currentTechDescription"), "Sharper blades");

  techs->ReceiveTechInfo(1, TECH, 2, 0.0F);
  techsContainer->NotifyChange();
  EXPECT_EQ(Text(context, "TechLevelOfMaxLevel"), "2/2");
  EXPECT_EQ(Text(context, "techDescription"), "Sharper blades\nAttack +5") << "the maximum level's";
  EXPECT_EQ(Text(context, "currentTechDescription"), "Sharper blades\nAttack +5");
  EXPECT_EQ(Text(context, "TechPremiunCostIcon"), "") << "no gold price at the maximum";
  ASSERT_TRUE(context->SearchWithKey("Level", level, false));
  EXPECT_EQ(level, 2);
}

// The window's scene carries the technology's level table: it builds from the row and level the
// steps write, one level column with a cell per level row, and follows the level.
TEST_F(ResearchUIStepsTest, TheScenesLevelTableBuildsFromTheRowAndLevelTheWindowWrites) {
  testing::UseTexts({{ResearchUI::LEVEL_HEADER, "Level"}});
  // The table is added before any steps exist, so its first frame runs against a context without
  // row or level and must build nothing.
  TechLevelTable* table = ResearchUI::AddLevelTable(context->gameObject());
  ASSERT_NE(table, nullptr);
  engine.Step(0.25F);
  EXPECT_TRUE(table->ShownColumns().empty()) << "nothing written yet";
  auto steps = Steps();
  steps->Setup();
  engine.Step(0.25F);
  ASSERT_EQ(table->ShownColumns().size(), 1U);
  ASSERT_EQ(table->TableHeaders.size(), 1U);
  EXPECT_EQ(table->TableHeaders[0].HeaderRef, ResearchUI::LEVEL_COLUMN);
  EXPECT_EQ(table->TableHeaders[0].HeaderLoc, ResearchUI::LEVEL_HEADER);
  // What the player reads: the header's text over one "Value" label per level row, in order.
  const auto* row = gameData->techTable->GetTech(TECH);
  ASSERT_NE(row, nullptr);
  ASSERT_TRUE(row->Levels);
  engine::Transform* levels = table->transform();
  // Gives an empty list when the parent is not found, so a wrong path shows up as a failed
  // comparison and not as a null access.
  const auto shownTexts = [&](const std::string& pParent, const std::string& pLabel) {
    std::vector<std::string> texts;
    engine::Transform* parent = levels->Find(pParent);
    if (parent == nullptr) return texts;
    for (engine::GameObject* shown : ::vyk::testing::UIProbe::ShownChildren(*parent)) {
      texts.push_back(::vyk::testing::UIProbe::LabelText(*shown->transform(), pLabel));
    }
    return texts;
  };
  engine.Step(0.25F);  // the cells' labels show their values in the frame after
  EXPECT_EQ(shownTexts(infotable::HEADERS, infotable::HEADER_TEXT), std::vector<std::string>{"Level"}) << "the header's text";
  std::vector<std::string> expected;
  for (const auto& level : *row->Levels) expected.push_back(std::to_string(level.LevelId));
  ASSERT_EQ(expected.size(), 2U) << "the fixture's two levels";
  EXPECT_EQ(shownTexts(std::string(infotable::SCROLL) + "/" + infotable::CONTENT + "/" + infotable::GRID, infotable::VALUE), expected)
      << "one cell per level row, showing its level";
  // A new level rebuilds it (same rows, so the same cells), through the level key.
  table->TableHeaders.clear();
  techs->ReceiveTechInfo(1, TECH, 1, 0.0F);
  techsContainer->NotifyChange();
  engine.Step(0.25F);
  EXPECT_EQ(table->TableHeaders.size(), 1U) << "built again for level 1";
  // The texts are global, so they are cleared and do not reach the next test.
  GameText::Clear();
}

TEST_F(ResearchUIStepsTest, TheSpeedUpOpensForResearchFocusedOnTheTechnologyAndTheGachaOpensItsCarousel) {
  auto steps = Steps();
  steps->Setup();
  // Drops whatever was opened before, so the sizes 1 and 2 below count the two clicks alone.
  windows->game.opened.clear();
  steps->OnSpeedUPClicked();
  ASSERT_EQ(windows->game.opened.size(), 1U);
  const auto speedUps = std::dynamic_pointer_cast<SpeedUpsCarouselUIData>(windows->game.opened.back());
  ASSERT_NE(speedUps, nullptr);
  EXPECT_EQ(speedUps->SpeedUpType, SpeedUpsCarouselUIData::SpeedUpTargetTypes::Research);
  EXPECT_EQ(speedUps->FocusTarget, TECH);
  EXPECT_EQ(speedUps->TitleText, GameText::Get("SPEED_UP"));
  EXPECT_NE(std::dynamic_pointer_cast<SpeedUpTargetListDataProvider>(speedUps->DataProvider), nullptr);
  steps->OpenMercenaryGatcha();
  ASSERT_EQ(windows->game.opened.size(), 2U);
  const auto gacha = std::dynamic_pointer_cast<ItemsCarouselUIData>(windows->game.opened.back());
  ASSERT_NE(gacha, nullptr);
  EXPECT_EQ(gacha->WindowSceneName(), "ItemsCarouselUI");
  EXPECT_EQ(gacha->DataProvider->DataType(), "Gacha");
}

TEST_F(ResearchUIStepsTest, TheBusyRowOfAnUnsetOrUnknownPackageNameShowsTheEmptyPackage) {
  UsePackages();
  techs->ReceiveTechInfo(1, OTHER, 0, library::Time::Default().RealTime() + 600.0F);
  techs->UpdatedOrderedTechs();
  // Null means there is no row to look at; an empty dictionary means the row is there but its
  // package has no contents. The checks below rely on that difference.
  const auto busyDisplay = [&]() -> library::ValueDictionaryPtr {
    library::Value rows;
    if (!panel.Context->SearchWithKey("RequirementsList", rows, false) || !rows.AsList() || rows.AsList()->empty()) return nullptr;
    return rows.AsList()->at(0).AsDictionary()->at("Display").AsDictionary();
  };
  struct Case {
    const char* name;
    size_t entries;
  } cases[] = {{"", 0}, {"NoSuchPackage", 0}};
  for (const Case& c : cases) {
    panel.QueueBusyResearchingDisplayPackageName = c.name;
    // Wipes the rows of the previous case, which could otherwise pass for this one's result.
    panel.Context->ClearValues();
    auto steps = Steps();
    ASSERT_NO_THROW(steps->OnTechDataChanged()) << "'" << c.name << "'";
    const auto display = busyDisplay();
    ASSERT_NE(display, nullptr) << "'" << c.name << "'";
    EXPECT_EQ(display->size(), c.entries) << "'" << c.name << "'";
  }
}

}  // namespace
}  // namespace vyk::quillon

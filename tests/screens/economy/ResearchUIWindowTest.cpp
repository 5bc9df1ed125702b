// The research window opened on the current game stack: the rows of its requirement panel and
// their go-to buttons.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/runtime/Time.h"
#include "app/services/GoToAccess.h"
#include "app/services/IScriptingManager.h"
#include "economy/research/TechSharedDataInternal.h"
#include "logic/conditions/IConditionEvaluator.h"
#include "platform/engine/Transform.h"
#include "screens/economy/production/ProductionWindowScenes.h"
#include "screens/economy/research/ResearchUI.h"
#include "tests/economy/ProductionTestSupport.h"
#include "tests/support/TestTexts.h"
#include "tests/support/UIProbe.h"
#include "tests/ui/game/GameWindowTestSupport.h"

namespace vyk::quillon::gametest {
namespace {

class RecordingScripts final : public IScriptingManager {
 public:
  void SendGlobalEvent(const std::string&, const std::vector<library::Value>&) override {}
  void StartScriptProcess(const std::string& pPath, const library::ValueDictionaryPtr& pParameters, const ReturnCallback&) override {
    started.emplace_back(pPath, pParameters);
  }
  std::vector<std::pair<std::string, library::ValueDictionaryPtr>> started;
};

class ResearchUIWindowTest : public GameWindowFixture {
 protected:
  void SetUp() override {
    GameWindowFixture::SetUp();
    container.BindInstance<IGameData>(gameData);
    container.BindInstance<IScriptingManager>(scripts);
    h.dataCenter->CreateDataContainer<TechSharedData>(TechSharedData::KEY, std::shared_ptr<TechSharedData>(techs));
    manufacturing::ProductionWindowScenes::Register();
  }

  std::shared_ptr<productiontest::ProductionGameData> gameData = std::make_shared<productiontest::ProductionGameData>();
  std::shared_ptr<RecordingScripts> scripts = std::make_shared<RecordingScripts>();
  std::shared_ptr<TechSharedDataInternal> techs = std::make_shared<TechSharedDataInternal>();
};

// While another technology is researched, the panel's first row is the busy queue; its go-to
// button hands the row to the window, whose go-to starts the go-to script on the running research.
TEST_F(ResearchUIWindowTest, TheBusyQueueRowsGoToButtonRunsTheGoToOfTheRunningResearch) {
  techs->ReceiveTechInfo(1, economytest::EconomyGameData::TECH_TWO, 0, library::Time::Default().RealTime() + 600.0F);
  techs->UpdatedOrderedTechs();
  Stack()->OpenWindow(std::make_shared<ResearchUIData>(economytest::EconomyGameData::TECH));
  Settle();
  ResearchUI* window = Top<ResearchUI>(ResearchUIData::LAYER_NAME);
  ASSERT_NE(window, nullptr);
  engine::Transform* rows = window->transform()->Find(std::string(ResearchUI::REQUIREMENTS) + "/RequirementRows");
  ASSERT_NE(rows, nullptr);
  const auto shown = vyk::testing::UIProbe::ShownChildren(*rows);
  ASSERT_FALSE(shown.empty());
  ASSERT_TRUE(vyk::testing::UIProbe::Press(*shown[0], "GoToButton"));
  ASSERT_EQ(scripts->started.size(), 1U);
  EXPECT_EQ(scripts->started[0].first, GoToAccess::GOTO_HANDLER_SCRIPT);
  const auto running = scripts->started[0].second->at(std::string(GoToAccess::REQUIREMENT_PARAMETER)).AsRecord<UserTechInfo>();
  ASSERT_NE(running, nullptr) << "the busy row's context is the running research";
  EXPECT_EQ(running->TechId, economytest::EconomyGameData::TECH_TWO);
}

// A technology that needs another one (at level 0) and a condition at its first level. The
// other technology recorded still at level 0 is not had: the window shows the technology locked
// and its requirement row unmet, first; once researched to level 1 the row is met and the
// technology opens. The condition's row shows the condition's description.
TEST_F(ResearchUIWindowTest, ATechnologyStillAtLevelZeroMeetsNoRequirementAndAConditionRowShowsItsDescription) {
  using economytest::EconomyGameData;
  quillon::testing::UseTexts({{"COND_DESC", "Reach the harbour"}});
  data::TechDataStorage rows;
  rows.techs.emplace();
  for (int32_t id : {EconomyGameData::TECH, EconomyGameData::TECH_TWO}) rows.techs->push_back(*gameData->techTable->GetTech(id));
  rows.techs->at(0)->UnlockTechConditions = {data::requirement::Technology{EconomyGameData::TECH_TWO, 0}};
  rows.techs->at(0)->Levels->at(0).conditions = {"harbour"};
  gameData->techTable = std::make_shared<TechGameData>(std::move(rows));
  auto condition = std::make_shared<data::ConditionData>();
  condition->Reference = std::string("harbour");
  condition->DisplayPackage.emplace().contents.insert_or_assign("LocDescriptionReference", "COND_DESC");
  gameData->conditions["harbour"] = condition;
  auto evaluator = std::make_shared<productiontest::SetEvaluator>();
  evaluator->researchable = {{EconomyGameData::TECH, 1}};
  container.BindInstance<IConditionEvaluator>(evaluator);
  techs->ReceiveTechInfo(1, EconomyGameData::TECH_TWO, 0, -1.0F);
  techs->UpdatedOrderedTechs();

  Stack()->OpenWindow(std::make_shared<ResearchUIData>(EconomyGameData::TECH));
  Settle();
  ResearchUI* window = Top<ResearchUI>(ResearchUIData::LAYER_NAME);
  ASSERT_NE(window, nullptr);
  const auto face = [window](const char* pState) {
    engine::Transform* found =
        window->transform()->Find(std::string(ResearchUI::TECHNOLOGY) + "/" + ResearchUI::TECH_STATE + "/" + pState);
    return found != nullptr && found->gameObject()->activeSelf();
  };
  // The rows as a player reads them: the required technology's level, or the description, and
  // whether the met mark shows.
  const auto shownRows = [window] {
    std::vector<std::pair<std::string, bool>> shown;
    engine::Transform* list = window->transform()->Find(std::string(ResearchUI::REQUIREMENTS) + "/RequirementRows");
    if (list == nullptr) return shown;
    for (engine::GameObject* row : vyk::testing::UIProbe::ShownChildren(*list)) {
      std::string text = vyk::testing::UIProbe::LabelText(*row->transform(), "Level");
      if (text.empty()) text = vyk::testing::UIProbe::LabelText(*row->transform(), "Description");
      engine::Transform* mark = row->transform()->Find("Met/Mark");
      shown.emplace_back(text, mark != nullptr && mark->gameObject()->activeInHierarchy());
    }
    return shown;
  };
  EXPECT_TRUE(face("Locked"));
  EXPECT_FALSE(face("Unlocked"));
  using Rows = std::vector<std::pair<std::string, bool>>;
  EXPECT_EQ(shownRows(), (Rows{{"Lvl 0", false}, {"Reach the harbour", true}}))
      << "a technology still at level 0 meets not even a level-0 requirement";

  techs->ReceiveTechInfo(1, EconomyGameData::TECH_TWO, 1, -1.0F);
  h.dataCenter->GetDataContainer<TechSharedData>(TechSharedData::KEY)->NotifyChange();
  Settle();
  EXPECT_TRUE(face("Unlocked"));
  EXPECT_FALSE(face("Locked"));
  EXPECT_EQ(shownRows(), (Rows{{"Lvl 0", true}, {"Reach the harbour", true}}));
}

}  // namespace
}  // namespace vyk::quillon::gametest

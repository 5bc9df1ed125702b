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
#include "platform/engine/Transform.h"
#include "screens/economy/production/ProductionWindowScenes.h"
#include "screens/economy/research/ResearchUI.h"
#include "tests/economy/ProductionTestSupport.h"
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

}  // namespace
}  // namespace vyk::quillon::gametest

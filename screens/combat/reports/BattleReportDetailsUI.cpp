#include "screens/combat/reports/BattleReportDetailsUI.h"

#include <fmt/format.h>

#include "binding/context/SceneModelContext.h"
#include "binding/context/UIModelContextBase.h"
#include "binding/views/StatefulObject.h"
#include "data/text/GameText.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "screens/base/SceneParts.h"
#include "ui/game/TitleBar.h"

namespace vyk::quillon {

using network::servermessages::BattleReport;

void BattleReportDetailsUI::BuildTemplate(engine::GameObject* pRoot) {
  auto* window = pRoot->AddComponent<BattleReportDetailsUI>();
  window->ModelContext = pRoot->AddComponent<SceneModelContext>();
  window->Title = sceneparts::Child(pRoot->transform(), "TitleBar")->AddComponent<TitleBar>();
  engine::GameObject* panel = sceneparts::Child(pRoot->transform(), "Panel");
  sceneparts::Child(panel->transform(), "Loading");
  sceneparts::Child(panel->transform(), PANEL_STATE);
  window->PanelStateObject = panel->AddComponent<StatefulObject>();
  window->PanelStateObject->SetupValuesFromTarget(panel);
  engine::GameObject* tabs = sceneparts::Child(pRoot->transform(), "RoundTabs");
  for (int32_t round = 1; round <= ROUND_TABS; ++round) {
    const std::string name = fmt::format("Round{}_Tab", round);
    sceneparts::Child(tabs->transform(), name.c_str());
    engine::GameObject* off = sceneparts::Child(pRoot->transform(), (name + "_Off").c_str());
    off->SetActive(false);
    window->RoundTabsOffRoots.emplace_back(off);
  }
  window->RoundTabsStateObject = tabs->AddComponent<StatefulObject>();
  window->RoundTabsStateObject->SetupValuesFromTarget(tabs);
}

void BattleReportDetailsUI::RegisterScene() {
  engine::SceneManager::RegisterScene(BattleReporDetailstUIData::SCENE_NAME, [](engine::Scene) {
    BuildTemplate(engine::GameObject::CreateUI(BattleReporDetailstUIData::SCENE_NAME));
  });
}

std::string BattleReportDetailsUI::TitleTextId(const BattleReport& pReport) {
  const bool attacked = pReport.OwnerId == pReport.AttackerId;
  const bool won = pReport.Victor && pReport.Victor->PlayerData && pReport.Victor->PlayerData->Id == pReport.OwnerId;
  if (attacked) return won ? "DEPLOY_VICTORY_TITLE" : "DEPLOY_DEFEAT_TITLE";
  return won ? "DEFENSE_VICTORY_TITLE" : "DEFENSE_DEFEAT_TITLE";
}

void BattleReportDetailsUI::Setup(BattleReporDetailstUIData& pData) {
  if (TitleBar* title = Title.Get()) title->SetData(GameText::Get(TITLE_TEXT_ID), [this] { CloseWindow(); });
  ShowReport(pData.BattleReport);
  AshveldUI::Setup(pData);
}

void BattleReportDetailsUI::ShowReport(const std::shared_ptr<const BattleReport>& pReport) {
  if (StatefulObject* panel = PanelStateObject.Get()) panel->SetState(PANEL_STATE);
  if (!pReport || !pReport->Location || !pReport->Loser || !pReport->Victor) {
    CloseWindow();
    return;
  }
  if (TitleBar* title = Title.Get()) title->SetData(GameText::Get(TitleTextId(*pReport)), [this] { CloseWindow(); });
  if (UIModelContextBase* context = ModelContext.Get()) {
    context->ClearValues();
    context->SetValue(REPORT_KEY, library::Value::Record(std::const_pointer_cast<BattleReport>(pReport)));
  }
  const size_t rounds = pReport->Victor->PostRoundArmy ? pReport->Victor->PostRoundArmy->size() : 0;
  for (size_t i = 0; i < RoundTabsOffRoots.size(); ++i) {
    if (engine::GameObject* root = RoundTabsOffRoots[i].Get()) root->SetActive(i < rounds);
  }
  OnRoundSelected(1);
}

void BattleReportDetailsUI::OnRoundSelected(int32_t pRound) {
  const std::string state = fmt::format("Round{}_Tab", pRound);
  if (StatefulObject* tabs = RoundTabsStateObject.Get()) {
    if (tabs->HasState(state)) {
      tabs->SetState(state);
    } else {
      tabs->SetToDefaultState();
    }
  }
  if (UIModelContextBase* context = ModelContext.Get()) context->SetValue(ROUND_KEY, library::Value(pRound));
}

}  // namespace vyk::quillon

/*
 * Builds and drives the window that shows one battle report round by round. BuildTemplate lays out
 * the title, the panel and the round tabs, and BuildReportPanel hangs a view on the parts that
 * show report data. At set-up ShowReport writes the report into the model context and ends in
 * OnRoundSelected, which writes the round; the tab buttons call OnRoundSelected again later. The
 * context is the state shared by the window and its views: the window writes it and the views read
 * it, so no label or sprite of the panel is set directly here.
 */
#include "screens/combat/reports/BattleReportDetailsUI.h"

#include <fmt/format.h>

#include "binding/context/SceneModelContext.h"
#include "binding/context/UIModelContextBase.h"
#include "binding/views/StatefulObject.h"
#include "data/text/GameText.h"
#include "platform/engine/CloneRemap.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Image.h"
#include "platform/engine/Slider.h"
#include "platform/engine/Text.h"
#include "screens/base/SceneParts.h"
#include "screens/combat/reports/BattleReportViews.h"
#include "ui/game/TitleBar.h"
#include "ui/windows/input/AshButton.h"

namespace vyk::quillon {

// The references are first copied as they are and so still point at the parts of the window that
// was copied. The fix-up swaps them for their counterparts in the copy; without it a press or a
// new report here would change the original's title, tabs and context.
BattleReportDetailsUI::BattleReportDetailsUI(const BattleReportDetailsUI& pOther)
    : Cloneable(pOther),
      Title(pOther.Title),
      ModelContext(pOther.ModelContext),
      PanelStateObject(pOther.PanelStateObject),
      RoundTabsStateObject(pOther.RoundTabsStateObject),
      RoundTabsOffRoots(pOther.RoundTabsOffRoots) {
  engine::CloneRemap::AddFixup([self = LifeToken(), this](const engine::CloneRemap& pMap) {
    // The fix-up holds a bare this, so the life token has to tell whether the window still exists
    // before its members are touched.
    if (self.expired()) return;
    Title = pMap.CopyOfAs(Title.Get());
    ModelContext = pMap.CopyOfAs(ModelContext.Get());
    PanelStateObject = pMap.CopyOfAs(PanelStateObject.Get());
    RoundTabsStateObject = pMap.CopyOfAs(RoundTabsStateObject.Get());
    // The order is kept: index i stays the button of round i + 1, which ShowReport relies on.
    for (auto& root : RoundTabsOffRoots) root = pMap.CopyOf(root.Get());
  });
}

using network::servermessages::BattleReport;

// The child objects are created before SetupValuesFromTarget is called on their parent. The names
// under "RoundTabs" must match the state names that OnRoundSelected builds, and PANEL_STATE names
// both the report panel and the state ShowReport selects.
void BattleReportDetailsUI::BuildTemplate(engine::GameObject* pRoot) {
  auto* window = pRoot->AddComponent<BattleReportDetailsUI>();
  window->ModelContext = pRoot->AddComponent<SceneModelContext>();
  window->Title = TitleBar::BuildInto(sceneparts::Child(pRoot->transform(), "TitleBar"));
  engine::GameObject* panel = sceneparts::Child(pRoot->transform(), "Panel");
  sceneparts::Child(panel->transform(), "Loading");
  BuildReportPanel(sceneparts::Child(panel->transform(), PANEL_STATE));
  window->PanelStateObject = panel->AddComponent<StatefulObject>();
  window->PanelStateObject->SetupValuesFromTarget(panel);
  engine::GameObject* tabs = sceneparts::Child(pRoot->transform(), "RoundTabs");
  // Rounds count from 1, and the buttons are appended in the same order, so round 1 lands at index
  // 0 of RoundTabsOffRoots and round 5 at index 4.
  for (int32_t round = 1; round <= ROUND_TABS; ++round) {
    const std::string name = fmt::format("Round{}_Tab", round);
    sceneparts::Child(tabs->transform(), name.c_str());
    // The round's tab button, shown for the rounds the report has; a press selects its round.
    engine::GameObject* off = sceneparts::Child(pRoot->transform(), (name + "_Off").c_str());
    off->AddComponent<engine::Image>();
    off->AddComponent<AshButton>()->onClick.AddPersistentListener(
        window, [round](BattleReportDetailsUI& pWindow) { pWindow.OnRoundSelected(round); });
    // Off until ShowReport knows how many rounds the report has.
    off->SetActive(false);
    window->RoundTabsOffRoots.emplace_back(off);
  }
  window->RoundTabsStateObject = tabs->AddComponent<StatefulObject>();
  window->RoundTabsStateObject->SetupValuesFromTarget(tabs);
}

namespace {

// Views write the component on their own object (their targets stay unset, so the copies of an
// item template write their own).
template <class View>
View* Placed(engine::GameObject* pObject) {
  return pObject->AddComponent<View>();
}

void Label(engine::Transform* pParent, const char* pName, ReportLabelType pType) {
  engine::GameObject* object = sceneparts::Child(pParent, pName);
  object->AddComponent<engine::Text>();
  Placed<BattleReportLabelModelView>(object)->LabelType = pType;
}

void Sprite(engine::Transform* pParent, const char* pName, ReportSpriteType pType) {
  engine::GameObject* object = sceneparts::Child(pParent, pName);
  object->AddComponent<engine::Image>();
  Placed<BattleReportSpriteModelView>(object)->SpriteType = pType;
}

void Colour(engine::Transform* pParent, const char* pName, BattleColorType pType) {
  engine::GameObject* object = sceneparts::Child(pParent, pName);
  // The colour view looks for a Graphic on its own object; this Image is the one it tints.
  object->AddComponent<engine::Image>();
  Placed<BattleReportColorModelView>(object)->ColorType = pType;
}

void Root(engine::Transform* pParent, const char* pName, ReportRootType pType) {
  Placed<BattleReportRootModelView>(sceneparts::Child(pParent, pName))->RootType = pType;
}

// One side's mercenary list: an item per mercenary with its name, icons, level, round troops,
// troop sliders, level-up arrow and death mark.
void MercenaryList(engine::Transform* pParent, const char* pName, ReportItemType pType) {
  engine::GameObject* list = sceneparts::Child(pParent, pName);
  engine::GameObject* item = sceneparts::Child(list->transform(), "Mercenary");
  // The template stays off: only its copies bind.
  item->SetActive(false);
  // A copied item has a context of its own, which MapMercs fills with one mercenary's data. That
  // is how views built alike show different mercenaries.
  auto* itemContext = item->AddComponent<SceneModelContext>();
  engine::Transform* parts = item->transform();
  Label(parts, "Name", ReportLabelType::MercName);
  Label(parts, "Level", ReportLabelType::MercLevel);
  Label(parts, "Experience", ReportLabelType::MercExpGain);
  Label(parts, "Troop", ReportLabelType::RoundTroopName);
  Label(parts, "TotalUnits", ReportLabelType::RoundTotalUnits);
  Label(parts, "Survived", ReportLabelType::RoundSurvived);
  Label(parts, "Destroyed", ReportLabelType::RoundDestroyed);
  Label(parts, "Kills", ReportLabelType::RoundTotalKills);
  Sprite(parts, "Icon", ReportSpriteType::MercIcon);
  Sprite(parts, "IconBacking", ReportSpriteType::MercIconBacking);
  Sprite(parts, "UnitIcon", ReportSpriteType::MercUnitIcon);
  Colour(parts, "Rarity", BattleColorType::MercRarity);
  Colour(parts, "LevelColour", BattleColorType::MercLevel);
  Colour(parts, "Backing", BattleColorType::SelectedMercAllegianceBacking);
  // Both bars take the troop count before the fight as full. They differ by one round, since the
  // start of a round is the end of the one before it.
  for (const auto& [name, type] : {std::pair{"TroopsAtStart", ReportSliderType::MercSurvivingTroopsRoundStart},
                                   std::pair{"TroopsAtEnd", ReportSliderType::MercSurvivingTroopsRoundEnd}}) {
    engine::GameObject* bar = sceneparts::Child(parts, name);
    bar->AddComponent<engine::Slider>();
    Placed<BattleReportSliderModelView>(bar)->SliderType = type;
  }
  Root(parts, "LevelUpArrow", ReportRootType::MercLevelUpArrow);
  Root(parts, "Dead", ReportRootType::MercIsDead);
  auto* view = list->AddComponent<BattleReportItemModelView>();
  view->ItemType = pType;
  view->ItemTemplate = itemContext;
}

}  // namespace

void BattleReportDetailsUI::BuildReportPanel(engine::GameObject* pPanel) {
  engine::Transform* parts = pPanel->transform();
  Label(parts, "Outcome", ReportLabelType::BattleOutcome);
  Label(parts, "Date", ReportLabelType::BattleDate);
  Label(parts, "Location", ReportLabelType::BattleLocationCoord);
  Sprite(parts, "LocationIcon", ReportSpriteType::BattleLocationIcon);
  Root(parts, "Rounds", ReportRootType::HasRounds);
  for (const bool owner : {true, false}) {
    engine::GameObject* side = sceneparts::Child(parts, owner ? "Owner" : "Opponent");
    engine::Transform* at = side->transform();
    Label(at, "Name", owner ? ReportLabelType::OwnerName : ReportLabelType::OpponentName);
    Label(at, "Allegiance", owner ? ReportLabelType::OwnerAllegiance : ReportLabelType::OpponentAllegiance);
    Label(at, "PowerDelta", owner ? ReportLabelType::OwnerPowerDelta : ReportLabelType::OpponentPowerDelta);
    Label(at, "VIP", owner ? ReportLabelType::OwnerVIP : ReportLabelType::OpponentVIP);
    Label(at, "Coord", owner ? ReportLabelType::OwnerCoord : ReportLabelType::OpponentCoord);
    // The five summary types are reached by adding to the first, so their enumerators must be
    // consecutive and in the order of the names below. With i = 3 the part "Destroyed" gets first
    // + 3, which SummaryText turns back into member 3, the destroyed units.
    const int32_t first = static_cast<int32_t>(owner ? ReportLabelType::OwnerBattleTotalUnits : ReportLabelType::OpponentBattleTotalUnits);
    const char* summaries[] = {"TotalUnits", "Survived", "Damaged", "Destroyed", "TotalKills"};
    for (int32_t i = 0; i < 5; ++i) Label(at, summaries[i], static_cast<ReportLabelType>(first + i));
    Sprite(at, "Icon", owner ? ReportSpriteType::OwnerPlayerIcon : ReportSpriteType::OpponentPlayerIcon);
    Colour(at, "AllegianceColour", owner ? BattleColorType::OwnerAllegiance : BattleColorType::OpponentAllegiance);
    Root(at, "DefeatedSlash", owner ? ReportRootType::OwnerDefeatedSlash : ReportRootType::OpponentDefeatedSlash);
    MercenaryList(at, "Mercenaries", owner ? ReportItemType::OwnerMercs : ReportItemType::OpponentMercs);
  }
}

void BattleReportDetailsUI::RegisterScene() {
  engine::SceneManager::RegisterScene(BattleReporDetailstUIData::SCENE_NAME, [](engine::Scene) {
    BuildTemplate(engine::GameObject::CreateUI(BattleReporDetailstUIData::SCENE_NAME));
  });
}

// The owner has won when the victor's player id is the owner's; a victor without player data reads
// as a defeat. With owner 7, attacker 7 and victor 9 the result is "DEPLOY_DEFEAT_TITLE"; with
// attacker 9 and victor 7 it is "DEFENSE_VICTORY_TITLE".
std::string BattleReportDetailsUI::TitleTextId(const BattleReport& pReport) {
  const bool attacked = pReport.OwnerId == pReport.AttackerId;
  const bool won = pReport.Victor && pReport.Victor->PlayerData && pReport.Victor->PlayerData->Id == pReport.OwnerId;
  if (attacked) return won ? "DEPLOY_VICTORY_TITLE" : "DEPLOY_DEFEAT_TITLE";
  return won ? "DEFENSE_VICTORY_TITLE" : "DEFENSE_DEFEAT_TITLE";
}

void BattleReportDetailsUI::Setup(BattleReporDetailstUIData& pData) {
  // The general title and its back button are in place before the report is checked. ShowReport
  // replaces the text for a complete report, so a rejected one leaves this title.
  if (TitleBar* title = Title.Get()) title->SetData(GameText::Get(TITLE_TEXT_ID), [this] { CloseWindow(); });
  ShowReport(pData.BattleReport);
  AshveldUI::Setup(pData);
}

void BattleReportDetailsUI::ShowReport(const std::shared_ptr<const BattleReport>& pReport) {
  if (StatefulObject* panel = PanelStateObject.Get()) panel->SetState(PANEL_STATE);
  // The victor is dereferenced further down without another check, so an incomplete report has to
  // leave here, before anything is written to the context.
  if (!pReport || !pReport->Location || !pReport->Loser || !pReport->Victor) {
    CloseWindow();
    return;
  }
  if (TitleBar* title = Title.Get()) title->SetData(GameText::Get(TitleTextId(*pReport)), [this] { CloseWindow(); });
  if (UIModelContextBase* context = ModelContext.Get()) {
    // Old values go first, so a round chosen for an earlier report is not combined with the new
    // one.
    context->ClearValues();
    // The cast removes const from a report that was handed in as const, so readers of the record
    // must not write to it. The item lists put copies of its entries into their items' contexts.
    context->SetValue(REPORT_KEY, library::Value::Record(std::const_pointer_cast<BattleReport>(pReport)));
  }
  // A victor without post-round armies counts as 0 rounds and hides the buttons. With 3 rounds the
  // indexes 0 to 2 are shown and 3 and 4 hidden; with 7 the five buttons there are show.
  const size_t rounds = pReport->Victor->PostRoundArmy ? pReport->Victor->PostRoundArmy->size() : 0;
  for (size_t i = 0; i < RoundTabsOffRoots.size(); ++i) {
    if (engine::GameObject* root = RoundTabsOffRoots[i].Get()) root->SetActive(i < rounds);
  }
  // The round follows the report because the mercenary lists need both values. It is 1 even for a
  // report without rounds; RoundData then finds no entry, and the level, survivor and loss labels
  // stay empty.
  OnRoundSelected(1);
}

void BattleReportDetailsUI::OnRoundSelected(int32_t pRound) {
  const std::string state = fmt::format("Round{}_Tab", pRound);
  if (StatefulObject* tabs = RoundTabsStateObject.Get()) {
    if (tabs->HasState(state)) {
      tabs->SetState(state);
    } else {
      // A round without a tab state gets the default look, while the context below still receives
      // its number.
      tabs->SetToDefaultState();
    }
  }
  if (UIModelContextBase* context = ModelContext.Get()) context->SetValue(ROUND_KEY, library::Value(pRound));
}

}  // namespace vyk::quillon

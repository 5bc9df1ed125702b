/*
 * Shows one static mission before the fight: its enemies, its rewards, its conditions and a fight
 * button. BuildTemplate lays out views that name string keys, and Setup and GetStaticMissionInfo
 * later write values under those keys into two contexts, one for the enemies and one for the
 * mission, so a key must be spelt alike on both sides. The mission reference taken from the window
 * data drives every lookup. From here control leaves by the fight button, which opens the
 * deployment window, by a condition's go-to, or by closing. Between Setup and TearDown the window
 * is registered for tech and inventory changes.
 */
#include "screens/combat/missions/StaticMissionPreviewUI.h"

#include <algorithm>

#include "app/runtime/GameContainer.h"
#include "app/services/IGameData.h"
#include "app/services/IWindowUIManager.h"
#include "app/services/IWindowUIStack.h"
#include "binding/context/SceneModelContext.h"
#include "binding/context/UIModelContextBase.h"
#include "binding/context/UIModelViewUtils.h"
#include "binding/lists/UICollectionModelView.h"
#include "binding/views/UIModelNumberLabelView.h"
#include "binding/views/UIModelTextView.h"
#include "binding/converters/ModelContextExtensions.h"
#include "binding/views/StatefulObject.h"
#include "binding/views/UIModelStateViews.h"
#include "combat/missions/IStaticMissionManager.h"
#include "core/DataContainer.h"
#include "core/IDataCenter.h"
#include "data/core/ConditionGameData.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/GameUtil.h"
#include "data/core/MarchlessPvEGameData.h"
#include "data/core/PlayerHoldings.h"
#include "data/core/TechSharedData.h"
#include "data/text/GameText.h"
#include "economy/inventory/UIModelObtainableView.h"
#include "logic/actions/MapWindowUIData.h"
#include "logic/cheats/ICheatManager.h"
#include "logic/conditions/IConditionEvaluator.h"
#include "platform/engine/Button.h"
#include "platform/engine/CloneRemap.h"
#include "platform/engine/Image.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Text.h"
#include "screens/base/SceneParts.h"
#include "screens/armies/SceneRows.h"
#include "ui/game/TitleBar.h"
#include "ui/windows/views/UIModelSpriteViews.h"
#include "ui/windows/input/AshButton.h"

namespace vyk::quillon {

// The copy first holds the source's four references, then swaps them for its own parts once the
// clone map is complete. No other member of this class is taken from pOther, so a new reference to
// a scene part has to be added both to the initialiser list and to the fixup.
StaticMissionPreviewUI::StaticMissionPreviewUI(const StaticMissionPreviewUI& pOther)
    : Cloneable(pOther),
      Title(pOther.Title),
      statefulButtonObject(pOther.statefulButtonObject),
      EnemyPartyContext(pOther.EnemyPartyContext),
      StaticMissionContext(pOther.StaticMissionContext) {
  // The fixup runs later than this constructor, and the copy may be gone by then; the life token
  // is tested before anything is touched through this.
  engine::CloneRemap::AddFixup([self = LifeToken(), this](const engine::CloneRemap& pMap) {
    if (self.expired()) return;
    Title = pMap.CopyOfAs(Title.Get());
    statefulButtonObject = pMap.CopyOfAs(statefulButtonObject.Get());
    EnemyPartyContext = pMap.CopyOfAs(EnemyPartyContext.Get());
    StaticMissionContext = pMap.CopyOfAs(StaticMissionContext.Get());
  });
}
namespace {

using library::Value;
using library::ValueDictionary;
using library::ValueList;

// Turns a display package into a dictionary that views can address by paths such as
// "Display/Icon". An entry without a text is left out altogether, so its key is absent rather than
// present with an empty value.
library::ValueDictionaryPtr Contents(const data::DisplayPackageData& pPackage) {
  auto contents = std::make_shared<ValueDictionary>();
  for (const auto& [key, text] : pPackage.contents) {
    if (text) contents->insert_or_assign(key, Value(*text));
  }
  return contents;
}

// A label pName under pParent showing pKey (pLocalise: a text id is looked up); it takes no taps.
void AddLabel(engine::GameObject* pParent, const char* pName, const char* pKey, bool pLocalise) {
  engine::GameObject* holder = sceneparts::Child(pParent->transform(), pName);
  auto* view = holder->AddComponent<UIModelLabelView>();
  view->Key = pKey;
  view->AttemptLocalizeKey = pLocalise;
  view->TextComponent = holder->AddComponent<engine::Text>();
  view->TextComponent->SetRaycastTarget(false);
}

// An object pName under pParent whose child "Mark" shows while the boolean pKey is true.
void AddMark(engine::GameObject* pParent, const char* pName, const char* pKey) {
  engine::GameObject* holder = sceneparts::Child(pParent->transform(), pName);
  auto* view = holder->AddComponent<UIModelActiveView>();
  view->Key = pKey;
  // The view sits on the holder and switches the child, so hiding the mark leaves the object that
  // carries the view active.
  view->Target = engine::Ref<engine::GameObject>(sceneparts::Child(holder->transform(), "Mark"));
}

}  // namespace

// Builds the object tree once, with one sample row for each of the three lists; the rows' data
// arrives only in Setup. The order matters in places: the contexts are made before the parts under
// them, and a row before the list that takes it as its ItemTemplate.
void StaticMissionPreviewUI::BuildTemplate(engine::GameObject* pRoot) {
  pRoot->AddComponent<SceneModelContext>();
  auto* window = pRoot->AddComponent<StaticMissionPreviewUI>();
  window->Title = TitleBar::BuildInto(sceneparts::Child(pRoot->transform(), "TitleBar"));
  window->StaticMissionContext = sceneparts::Child(pRoot->transform(), "Mission")->AddComponent<SceneModelContext>();
  window->EnemyPartyContext = sceneparts::Child(pRoot->transform(), "Enemies")->AddComponent<SceneModelContext>();
  // The camp's enemies, one row each: the mercenary's head shot, its name, its level and its power.
  {
    engine::GameObject* party = sceneparts::Child(window->EnemyPartyContext->transform(), ENEMY_LIST_NAME);
    engine::GameObject* enemy = sceneparts::Child(party->transform(), ENEMY_ROW_NAME);
    // This row is only the pattern for the list's entries, so it is switched off and does not
    // itself stand as an enemy.
    enemy->SetActive(false);
    auto* enemyContext = enemy->AddComponent<SceneModelContext>();
    engine::GameObject* headshot = sceneparts::Child(enemy->transform(), ENEMY_ICON_NAME);
    auto* headshotView = headshot->AddComponent<UIModelSpriteView>();
    headshotView->Key = "Display/Icon";
    headshotView->ImageComponent = headshot->AddComponent<engine::Image>();
    headshotView->ImageComponent->SetRaycastTarget(false);
    AddLabel(enemy, ENEMY_NAME_NAME, "Display/LocNameReference", true);
    AddLabel(enemy, ENEMY_LEVEL_NAME, "Level", false);
    engine::GameObject* power = sceneparts::Child(enemy->transform(), ENEMY_POWER_NAME);
    auto* powerView = power->AddComponent<UIModelNumberLabelView>();
    powerView->Key = "Power";
    powerView->AttemptLocalizeKey = false;
    powerView->TextComponent = power->AddComponent<engine::Text>();
    powerView->TextComponent->SetRaycastTarget(false);
    auto* enemies = party->AddComponent<UICollectionModelView>();
    enemies->Key = ENEMY_PARTY;
    enemies->ItemTemplate = engine::Ref<UIModelContextBase>(enemyContext);
  }
  // The mission's name (when its display package has one); whether every condition to attack is met, and otherwise the first one
  // unmet and the mark that its go-to leads there.
  engine::GameObject* mission = window->StaticMissionContext->gameObject();
  scenerows::AddLabelWhenSet(mission, MISSION_NAME, "Display/LocNameReference");
  AddLabel(mission, CONDITION_DISPLAY, CONDITION_DISPLAY, false);
  AddMark(mission, CONDITIONS_MET_MARK, "ConditionState");
  AddMark(mission, SHOW_GO_TO_MARK, "ShowGoTo");
  // The conditions, each with its description, whether it is met and its go-to button.
  engine::GameObject* conditions = sceneparts::Child(window->StaticMissionContext->transform(), CONDITIONS_NAME);
  engine::GameObject* row = sceneparts::Child(conditions->transform(), "Row");
  auto* rowContext = row->AddComponent<SceneModelContext>();
  AddLabel(row, CONDITION_DESCRIPTION_NAME, "description", false);
  AddMark(row, CONDITION_MET_MARK, "completed");
  engine::GameObject* goTo = sceneparts::Child(row->transform(), GOTO_BUTTON_NAME);
  goTo->AddComponent<engine::Image>();
  // The listener is bound to the row's context and finds the window by walking up from it. A
  // window pointer captured here would go on naming the template's window after the scene is
  // copied.
  goTo->AddComponent<AshButton>()->onClick.AddPersistentListener(rowContext, [](UIModelContextBase& pRow) {
    if (auto* owner = pRow.gameObject()->GetComponentInParent<StaticMissionPreviewUI>(true)) owner->OnGotoClicked(&pRow);
  });
  auto* list = conditions->AddComponent<UICollectionModelView>();
  list->Key = "Conditions";
  list->ItemTemplate = engine::Ref<UIModelContextBase>(rowContext);

  // The rewards, one row each. The obtainable view of a row's "Shown" part reads the reward's
  // "Type", "SubType" and "Amount" from the row and writes its display package and amount into
  // the part's own context, where the icon, the name and the amount are read.
  engine::GameObject* rewards = sceneparts::Child(window->StaticMissionContext->transform(), REWARDS_NAME);
  engine::GameObject* reward = sceneparts::Child(rewards->transform(), REWARD_ROW_NAME);
  auto* rewardContext = reward->AddComponent<SceneModelContext>();
  engine::GameObject* shown = sceneparts::Child(reward->transform(), REWARD_SHOWN_NAME);
  auto* obtainable = shown->AddComponent<UIModelObtainableView>();
  obtainable->ObtainableTypeKey = "Type";
  obtainable->ObtainableSubTypeKey = "SubType";
  obtainable->ObtainableAmountKey = "Amount";
  obtainable->TargetContext = shown->AddComponent<SceneModelContext>();
  engine::GameObject* icon = sceneparts::Child(shown->transform(), REWARD_ICON_NAME);
  auto* iconView = icon->AddComponent<UIModelSpriteView>();
  iconView->Key = "Icon";
  iconView->ImageComponent = icon->AddComponent<engine::Image>();
  iconView->ImageComponent->SetRaycastTarget(false);
  engine::GameObject* name = sceneparts::Child(shown->transform(), REWARD_NAME_NAME);
  auto* nameView = name->AddComponent<UIModelLabelView>();
  nameView->Key = "LocNameReference";
  nameView->TextComponent = name->AddComponent<engine::Text>();
  nameView->TextComponent->SetRaycastTarget(false);
  engine::GameObject* amount = sceneparts::Child(shown->transform(), REWARD_AMOUNT_NAME);
  auto* amountView = amount->AddComponent<UIModelNumberLabelView>();
  amountView->Key = "Amount";
  amountView->TextComponent = amount->AddComponent<engine::Text>();
  amountView->TextComponent->SetRaycastTarget(false);
  auto* rewardList = rewards->AddComponent<UICollectionModelView>();
  // Lower case here and in GetStaticMissionInfo, unlike "Conditions".
  rewardList->Key = "rewards";
  rewardList->ItemTemplate = engine::Ref<UIModelContextBase>(rewardContext);

  engine::GameObject* button = sceneparts::Child(pRoot->transform(), FIGHT_BUTTON_NAME);
  // These two children bear the state names that GetStaticMissionInfo passes to SetState, and they
  // exist before SetupValuesFromTarget is given the button.
  sceneparts::Child(button->transform(), CHALLENGE_MET_TRUE);
  sceneparts::Child(button->transform(), CHALLENGE_MET_FALSE);
  auto* states = button->AddComponent<StatefulObject>();
  states->SetupValuesFromTarget(button);
  window->statefulButtonObject = states;
  button->AddComponent<engine::Image>();
  button->AddComponent<AshButton>()->onClick.AddPersistentListener(window, [](StaticMissionPreviewUI& pWindow) {
    pWindow.FightButtonClicked();
  });
  engine::GameObject* close = sceneparts::Child(pRoot->transform(), CLOSE_BUTTON_NAME);
  close->AddComponent<engine::Image>();
  close->AddComponent<AshButton>()->onClick.AddPersistentListener(window, [](StaticMissionPreviewUI& pWindow) {
    pWindow.CloseButtonClicked();
  });
}

// Registration only stores the builder; the tree is made when the scene manager calls it.
void StaticMissionPreviewUI::RegisterScene() {
  engine::SceneManager::RegisterScene(StaticMissionPreviewUIData::SCENE_NAME, [](engine::Scene) {
    BuildTemplate(engine::GameObject::CreateUI(StaticMissionPreviewUIData::SCENE_NAME));
  });
}

// The methods below test the mission manager and the condition evaluator before use: without the
// manager the enemy list is empty, and without the evaluator each condition counts as unmet.
void StaticMissionPreviewUI::SelfInject() {
  SelfInjectClean();
  staticMissionManager = library::GameContainer::Resolve<IStaticMissionManager>();
  cheatManager = library::GameContainer::Resolve<ICheatManager>();
  conditionEvaluator = library::GameContainer::Resolve<IConditionEvaluator>();
}

// Fills the window for the mission named in pData. The enemy rows are built here and not in
// GetStaticMissionInfo, so calling that method alone refreshes enemyParty and the mission panel
// but leaves the rows already shown as they are.
void StaticMissionPreviewUI::Setup(StaticMissionPreviewUIData& pData) {
  if (TitleBar* title = Title.Get()) title->SetData(GameText::Get(TITLE_TEXT_ID), [this] { CloseWindow(); });
  // The flag keeps a second Setup without a TearDown between from registering the same callbacks
  // twice.
  if (dataCenter() && !listening) {
    dataCenter()->RegisterOnDataChanged<TechSharedData>(
        TechSharedData::KEY, library::DataContainer<TechSharedData>::Callback::From(this, &StaticMissionPreviewUI::OnTechChanged));
    dataCenter()->RegisterOnDataChanged<InventorySharedData>(
        InventorySharedData::KEY,
        library::DataContainer<InventorySharedData>::Callback::From(this, &StaticMissionPreviewUI::OnInventoryChanged));
    listening = true;
  }
  if (UIModelContextBase* enemies = EnemyPartyContext.Get()) enemies->ClearValues();
  // Must be set before the next call, which looks everything up by this reference and fills the
  // enemyParty that the loop below reads.
  staticMissionRef = pData.MissionReference;
  GetStaticMissionInfo();
  auto items = std::make_shared<ValueList>();
  for (SimMercenary& enemy : enemyParty) {
    library::ValueDictionaryPtr item =
        ModelContextExtensions::ToModelContext(enemy, gameData().get(), dataCenter().get(), nullptr, false);
    // An enemy that yields no dictionary still gets a row, holding just IsFriendly and Power, so
    // the number of rows equals the size of enemyParty.
    if (!item) item = std::make_shared<ValueDictionary>();
    item->insert_or_assign("IsFriendly", Value(false));
    // Power needs both the game data and the data center; with either one absent the row shows 0.
    const double power = gameData() && dataCenter() ? enemy.CalculatePower(*gameData(), *dataCenter()) : 0.0;
    item->insert_or_assign("Power", Value(power));
    items->push_back(Value(item));
  }
  if (UIModelContextBase* enemies = EnemyPartyContext.Get()) enemies->SetValue(ENEMY_PARTY, Value(items));
  AshveldUI::Setup(pData);
}

void StaticMissionPreviewUI::TearDown() {
  Unlisten();
  AshveldUI::TearDown();
}

// Undoes Setup's registrations with the same keys, object and methods. Calling it again does
// nothing, because the flag is dropped first, even when there is no data center left to unregister
// from.
void StaticMissionPreviewUI::Unlisten() {
  if (!listening) return;
  listening = false;
  if (!dataCenter()) return;
  dataCenter()->UnregisterOnDataChanged<TechSharedData>(
      TechSharedData::KEY, library::DataContainer<TechSharedData>::Callback::From(this, &StaticMissionPreviewUI::OnTechChanged));
  dataCenter()->UnregisterOnDataChanged<InventorySharedData>(
      InventorySharedData::KEY,
      library::DataContainer<InventorySharedData>::Callback::From(this, &StaticMissionPreviewUI::OnInventoryChanged));
}

// Recomputes the mission panel and the fight button from staticMissionRef. The panel is emptied
// first, so a key not written again, such as CONDITION_DISPLAY for a mission without conditions,
// does not keep its earlier text.
void StaticMissionPreviewUI::GetStaticMissionInfo() {
  UIModelContextBase* panel = StaticMissionContext.Get();
  if (panel != nullptr) panel->ClearValues();
  enemyParty = staticMissionManager ? staticMissionManager->GetEnemies(staticMissionRef) : std::vector<SimMercenary>{};
  const auto table = gameData() ? gameData()->Marchless() : nullptr;
  // The row is null without game data, for an empty reference or for an unknown mission. The
  // mission then counts as having no conditions and no rewards: allMet stays true, the button
  // takes its met state and the list shows the single "none" row.
  const data::MarchlessStaticMission* row = table && !staticMissionRef.empty() ? table->GetStaticMission(staticMissionRef) : nullptr;
  failedConditions.clear();
  bool allMet = true;
  std::vector<std::string> conditions = row ? row->ConditionsToAttempt : std::vector<std::string>{};
  for (const std::string& condition : conditions) {
    if (conditionEvaluator && conditionEvaluator->EvaluateCondition(condition, static_cast<IConditionEvaluator::Failures*>(nullptr))) {
      continue;
    }
    // Kept by name, since the partition and the rows below look conditions up in it; a condition
    // listed twice gives two rows with the same mark.
    failedConditions.insert(condition);
    allMet = false;
  }
  if (panel != nullptr) {
    const auto packages = gameData() ? gameData()->DisplayPackages() : nullptr;
    panel->SetValue("Display", Value(packages ? Contents(packages->GetFromName(staticMissionRef)) : std::make_shared<ValueDictionary>()));
    panel->SetValue("ConditionState", Value(allMet));
    panel->SetValue("ShowGoTo", Value(!allMet));
    auto rewards = std::make_shared<ValueList>();
    if (row != nullptr) {
      for (const data::Obtainable& reward : row->Rewards) {
        // Each reward is copied into its own shared object, so the view content does not point
        // into the table's row.
        rewards->push_back(Value(UIModelViewUtils::ToModelViewContent(std::make_shared<data::Obtainable>(reward), false,
                                                                     dataCenter().get(), gameData().get())));
      }
    }
    panel->SetValue("rewards", Value(rewards));
  }
  // Set outside the panel check, so the button follows the conditions even without a mission
  // panel.
  if (StatefulObject* button = statefulButtonObject.Get()) button->SetState(allMet ? CHALLENGE_MET_TRUE : CHALLENGE_MET_FALSE);

  auto items = std::make_shared<ValueList>();
  if (!conditions.empty()) {
    // The unmet conditions first (the order within each group is not kept).
    std::stable_partition(conditions.begin(), conditions.end(),
                          [this](const std::string& pCondition) { return failedConditions.contains(pCondition); });
    // The first entry after the partition supplies the headline text. With A, B and C where only C
    // is unmet, the order becomes C, A, B and C's description is shown; with all three met it is
    // A's, while ConditionState is true.
    bool first = true;
    for (const std::string& condition : conditions) {
      // A condition without data keeps its row, with an empty description and an empty Context.
      const auto set = gameData() ? gameData()->GetConditionData(condition) : nullptr;
      const std::string description = set ? ConditionGameData::GetLocalizedDescription(*set) : std::string();
      if (first && panel != nullptr) panel->SetValue(CONDITION_DISPLAY, Value(description));
      first = false;
      auto item = std::make_shared<ValueDictionary>();
      // The record is shared with the game data, not copied; the cast merely removes const, so a
      // write through this value would change the game data's own record.
      item->insert_or_assign("Context", set ? Value::Record(std::const_pointer_cast<data::ConditionData>(set)) : Value());
      item->insert_or_assign("completed", Value(!failedConditions.contains(condition)));
      item->insert_or_assign("description", Value(description));
      items->push_back(Value(item));
    }
  } else {
    // This stand-alone row is marked completed and carries no Context, so it offers OnGotoClicked
    // no condition of its own.
    auto item = std::make_shared<ValueDictionary>();
    item->insert_or_assign("completed", Value(true));
    item->insert_or_assign("description", Value(GameText::Get(NONE_TEXT_ID)));
    items->push_back(Value(item));
  }
  if (panel != nullptr) panel->SetValue("Conditions", Value(items));
}

// Hands the mission over to the deployment window. The enemies are asked for afresh instead of
// passing enemyParty on.
void StaticMissionPreviewUI::FightButtonClicked() {
  // The conditions are shown (the button's state, the condition rows); the fight itself is not
  // held back by them.
  auto deployment = std::make_shared<NewDeploymentUIData>();
  deployment->SetStaticMission(staticMissionRef, staticMissionManager ? staticMissionManager->GetEnemies(staticMissionRef)
                                                                      : std::vector<SimMercenary>{});
  // The stack is fetched before closing, and after CloseWindow only local variables are used, so
  // the last step does not depend on this window's state. Preloading comes before the close and
  // opening after it; without a stack the window just closes.
  IWindowUIStack* stack = windowUIManager() ? windowUIManager()->CurrentGameStack() : nullptr;
  if (stack != nullptr) stack->PreloadWindow(DEPLOYMENT_SCENE, StaticMissionPreviewUIData::LAYER_NAME);
  CloseWindow();
  if (stack != nullptr) stack->OpenWindow(deployment);
}

// Finds the condition record that GetStaticMissionInfo stored in the tapped row and passes it on
// under the same "Context" key. A null context, a failed search or a null record ends the call
// with no effect.
void StaticMissionPreviewUI::OnGotoClicked(UIModelContextBase* pItemContext) {
  if (pItemContext == nullptr) return;
  std::shared_ptr<data::ConditionData> row;
  if (!pItemContext->SearchWithKey("Context", row, true) || !row) return;
  auto request = std::make_shared<ValueDictionary>();
  request->insert_or_assign("Context", Value::Record(row));
  GameUtil::HandleGoTo(request);
}

}  // namespace vyk::quillon

/*
 * Opens the windows that production screens share and builds their requirement rows in code.
 * BuildRequirementRows makes a single template row whose views read their keys from the row's
 * model context, then gives that row to a list view as its item template. A click on the row's
 * button hands the row context to the function passed in, which the header's template overload
 * routes to the window above. HandleRequirementGoTo looks below such a context for the GoToAccess
 * that AddRequirementGoTo put on the button.
 */
#include "screens/economy/production/ProductionWindowActions.h"

#include <memory>

#include "app/services/GoToAccess.h"
#include "app/services/IWindowUIManager.h"
#include "data/core/GameUtil.h"
#include "data/text/GameText.h"
#include "screens/economy/production/SpeedUpTargetListDataProvider.h"
#include "screens/economy/store/GachaItemListDataProvider.h"
#include "binding/context/SceneModelContext.h"
#include "binding/context/UIModelContextBase.h"
#include "binding/lists/UICollectionModelView.h"
#include "binding/views/UIModelStateViews.h"
#include "binding/views/UIModelTimeViews.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Text.h"
#include "screens/economy/ShownValues.h"
#include "platform/engine/Transform.h"
#include "screens/base/RequirementsUI.h"
#include "ui/game/ButtonWiring.h"

namespace vyk::quillon {

namespace {
IWindowUIStack* GameStack(IWindowUIManager* pWindows) { return pWindows != nullptr ? pWindows->CurrentGameStack() : nullptr; }
}  // namespace

bool ProductionWindowActions::OpenSpeedUps(IWindowUIManager* pWindows, SpeedUpsCarouselUIData::SpeedUpTargetTypes pKind,
                                           int64_t pFocus) {
  IWindowUIStack* stack = GameStack(pWindows);
  if (stack == nullptr) return false;
  stack->OpenWindow(std::make_shared<SpeedUpsCarouselUIData>(
      GameText::Get(SPEED_UP_TITLE), std::make_shared<SpeedUpTargetListDataProvider>(), pKind, pFocus));
  return true;
}

bool ProductionWindowActions::OpenMercenaryGatcha(IWindowUIManager* pWindows) {
  IWindowUIStack* stack = GameStack(pWindows);
  if (stack == nullptr) return false;
  stack->OpenWindow(
      std::make_shared<ItemsCarouselUIData>(GameText::Get(GACHA_TITLE), std::make_shared<GachaItemListDataProvider>()));
  return true;
}

// A GoToAccess below the row takes precedence. The fallback wraps the raw pointer in a shared_ptr
// with an empty owner: it deletes nothing, but it does not keep the row alive either, so it is
// good only as long as the row exists.
void ProductionWindowActions::HandleRequirementGoTo(UIModelContextBase* pRequirementContext) {
  if (pRequirementContext == nullptr) return;
  if (auto* access = pRequirementContext->GetComponentInChildren<GoToAccess>(true)) {
    access->GoTo();
    return;
  }
  // The row stays owned by its scene object; the pointer only carries it through the call.
  GameUtil::HandleGoTo(std::shared_ptr<library::IUIModelContext>(std::shared_ptr<library::IUIModelContext>{}, pRequirementContext));
}

GoToAccess* ProductionWindowActions::AddRequirementGoTo(engine::GameObject* pButton, UIModelContextBase* pRow) {
  auto* access = pButton->AddComponent<GoToAccess>();
  access->sceneModelContext = engine::Ref<engine::Component>(pRow);
  return access;
}

engine::GameObject* ProductionWindowActions::BuildRequirementRows(engine::GameObject* pPanel,
                                                                 void (*pGoTo)(UIModelContextBase&)) {
  engine::GameObject* rows = engine::GameObject::CreateUI(REQUIREMENT_ROWS);
  rows->transform()->SetParent(pPanel->transform(), false);
  engine::GameObject* row = engine::GameObject::CreateUI(REQUIREMENT_ROW);
  // The row is a pattern for the list's entries and not an entry itself, so it is switched off
  // before it joins the panel.
  row->SetActive(false);
  row->transform()->SetParent(rows->transform(), false);
  // The views added below find their values through this context, and the go-to button, the click
  // listener and the list's template all use this same pointer.
  auto* rowContext = row->AddComponent<SceneModelContext>();
  // What the row says: the required technology's name and level, the running research's name
  // with its time left, or the condition's icon and description; and whether it is met.
  shownvalues::ShownLabel(row, REQUIREMENT_NAME, "TechReqName", true);
  shownvalues::ShownLabel(row, REQUIREMENT_LEVEL, "TechReqLevel", false);
  shownvalues::ShownLabel(row, REQUIREMENT_TEXT, "RequirementText", true);
  shownvalues::ShownLabel(row, REQUIREMENT_DESCRIPTION, "DescriptionText", false);
  shownvalues::ShownIcon(row, REQUIREMENT_ICON, "Display/Icon");
  engine::GameObject* time = engine::GameObject::CreateUI(REQUIREMENT_TIME);
  time->transform()->SetParent(row->transform(), false);
  auto* timeView = time->AddComponent<UIModelNumberAsTimeView>();
  timeView->Key = "TimeRemaining";
  timeView->Label = time->AddComponent<engine::Text>();
  // Uses the key the time view reads, so the label follows the presence of a countdown; a row for
  // a technology or a condition need not have one.
  shownvalues::ShowWhilePresent(row, time, "TimeRemaining");
  // The met mark's view sits on its holder (a view binds to the context above its own object).
  engine::GameObject* met = engine::GameObject::CreateUI(REQUIREMENT_MET);
  met->transform()->SetParent(row->transform(), false);
  engine::GameObject* mark = engine::GameObject::CreateUI(REQUIREMENT_MET_MARK);
  mark->transform()->SetParent(met->transform(), false);
  auto* metView = met->AddComponent<UIModelActiveView>();
  metView->Key = "RequirementMet";
  // The target is the child and not the holder, so the object carrying the view is not the one
  // being switched.
  metView->Target = mark;
  engine::GameObject* goTo = engine::GameObject::CreateUI(REQUIREMENT_GO_TO_BUTTON);
  goTo->transform()->SetParent(row->transform(), false);
  AddRequirementGoTo(goTo, rowContext);
  // pGoTo is a plain function pointer and cannot capture a window, so the row context travels as
  // the listener's argument and the window is looked up from it at click time.
  buttonwiring::AddButton(goTo)->onClick.AddPersistentListener(static_cast<UIModelContextBase*>(rowContext), pGoTo);
  auto* view = rows->AddComponent<UICollectionModelView>();
  view->Key = RequirementsUI::REQUIREMENTS_LIST_KEY;
  view->ItemTemplate = engine::Ref<UIModelContextBase>(rowContext);
  return rows;
}

}  // namespace vyk::quillon

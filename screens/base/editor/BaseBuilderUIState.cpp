/*
 * Runs the modes of the base editor: picking from the tray, placing a new item, and moving or
 * removing a placed one. The window forwards input to the current state, which drives the cursor,
 * publishes what to show through WriteKeys and asks the state machine for the next state. The tray
 * selection and the cursor's selected object are static, so the states share them instead of
 * passing them along. A tray pick leads to Create and an edited scene object leads to Edit. The
 * object has to be on the cursor before Edit is entered, because entry records the pose that Undo
 * later restores.
 */
#include "screens/base/editor/BaseBuilderUIState.h"

#include <vector>

#include "app/runtime/ITask.h"
#include "app/services/IGameData.h"
#include "app/services/ScriptingTag.h"
#include "base/IPlayerBaseManager.h"
#include "base/SceneObjectInputHandler.h"
#include "base/editor/BaseBuilderCollider.h"
#include "base/scene/BasePropHandler.h"
#include "base/scene/IMoveableObject.h"
#include "binding/context/UIModelContextBase.h"
#include "core/ExceptionText.h"
#include "core/IDataCenter.h"
#include "data/core/PlayerHoldings.h"
#include "economy/inventory/TransactionUtil.h"
#include "log/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "records/BuildingDataStorage.h"
#include "records/ConditionDataStorage.h"
#include "records/Obtainable.h"
#include "screens/base/editor/BaseBuilderCursor.h"
#include "screens/base/editor/BaseBuilderItemUI.h"
#include "screens/base/editor/BaseBuilderUI.h"

namespace vyk::quillon {
namespace {

constexpr const char* ENABLE_BUTTONS = BaseBuilderUI::ENABLE_BUTTONS_KEY;
constexpr const char* SHOW_DESTROY = BaseBuilderUI::SHOW_DESTROY_BUTTON_KEY;
constexpr const char* SHOW_TRAY = BaseBuilderUI::SHOW_TRAY_KEY;

UIModelContextBase* SelectedItemContext() {
  BaseBuilderItemUI* item = BaseBuilderItemUI::SelectedItem();
  return item != nullptr ? item->ModelContext() : nullptr;
}

// A cast of null gives null, so callers see "nothing selected" and "selected but not movable" as
// the same case.
IMoveableObject* CursorMoveable() { return dynamic_cast<IMoveableObject*>(BaseBuilderCursor::SelectedObject()); }

}  // namespace

std::shared_ptr<const data::BuildingData> BaseBuilderUI::SelectedItemBuilding() {
  UIModelContextBase* context = SelectedItemContext();
  if (context == nullptr) return nullptr;
  const library::Value data = context->GetContextData();
  // The record may be held as const or non-const, so both are tried; an item that stands for a
  // prop matches neither and gives null.
  if (auto building = data.AsRecord<const data::BuildingData>()) return building;
  return data.AsRecord<data::BuildingData>();
}

std::shared_ptr<const data::Obtainable> BaseBuilderUI::SelectedItemProp() {
  UIModelContextBase* context = SelectedItemContext();
  if (context == nullptr) return nullptr;
  const library::Value data = context->GetContextData();
  if (auto prop = data.AsRecord<data::Obtainable>()) return prop;
  return data.AsRecord<const data::Obtainable>();
}

// --- the common base ---

UIModelContextBase* BaseBuilderUIState::ScreenContext() const { return screen != nullptr ? screen->GetScreenModelContext() : nullptr; }

BaseBuilderCursor* BaseBuilderUIState::cursor() const { return screen != nullptr ? screen->GetCursor() : nullptr; }

void BaseBuilderUIState::SetState(const std::string& pStateId) {
  if (stateMachine != nullptr) stateMachine->SetState(pStateId);
}

// An empty optional leaves its key as it was, so a state can change one key without knowing the
// others. For example (true, nullopt, "False", false) shows the buttons, greys the confirmation,
// hides the tray and leaves the destroy button alone.
void BaseBuilderUIState::WriteKeys(std::optional<bool> pEnableButtons, std::optional<bool> pShowDestroy,
                                   std::optional<std::string> pConfirmation, std::optional<bool> pShowTray) {
  UIModelContextBase* context = ScreenContext();
  if (context == nullptr) return;
  if (pEnableButtons) context->SetValue(ENABLE_BUTTONS, library::Value(*pEnableButtons));
  if (pShowDestroy) context->SetValue(SHOW_DESTROY, library::Value(*pShowDestroy));
  if (pConfirmation) context->SetValue(BaseBuilderUI::CAN_BUILD_AT_LOCATION_KEY, library::Value(*pConfirmation));
  if (pShowTray) context->SetValue(SHOW_TRAY, library::Value(*pShowTray));
}

void BaseBuilderUIState::OnCancelButtonPressed() { SetState(DEFAULT_STATE); }

void BaseBuilderUIState::OnEditObject(SceneObjectInputHandler* pTarget) {
  // The cursor takes the target before the switch, because Edit's OnEnter remembers the pose of
  // whatever the cursor has selected at that moment.
  if (BaseBuilderCursor* target = cursor()) target->SetupCursor(pTarget);
  SetState(EDIT_STATE);
}

void BaseBuilderUIState::OnItemListSelectionCancelled() {
  if (BaseBuilderItemUI* item = BaseBuilderItemUI::SelectedItem()) item->SetSelectedItem(nullptr);
  if (BaseBuilderCursor* target = cursor()) {
    target->EnableCursor(false);
    target->Clean();
  }
}

// --- Default ---

void BaseBuilderUIState_Default::OnEnter(SimpleState* /*pPrevious*/) {
  // Gestures are blocked only in this state; Create and Edit release them on entry.
  if (screen != nullptr) screen->BlockGestures(true);
  if (BaseBuilderCursor* target = cursor()) target->Clean();
  WriteKeys(false, false, std::nullopt, true);
}

void BaseBuilderUIState_Default::OnItemListSelectionChanged() {
  if (BaseBuilderItemUI::SelectedItem() != nullptr) SetState(CREATE_STATE);
}

void BaseBuilderUIState_Default::OnItemListSelectionAutoPlace() {
  // The placing itself is Create's work, so the state is switched first and the call is then
  // passed to whichever state is current.
  SetState(CREATE_STATE);
  if (screen == nullptr) return;
  BaseBuilderUIState* now = screen->CurrentState();
  // If the switch did not take place, the current state is still this one, and forwarding would
  // call this method again without end.
  if (now != nullptr && now != this) now->OnItemListSelectionAutoPlace();
}

// --- Create ---

void BaseBuilderUIState_Create::ShowPanelsForSelection(bool pPropsToo) {
  // A building takes precedence over a prop. With pPropsToo false, a selected prop counts as no
  // selection and hides the panel; entry passes true, a later change of selection passes false.
  if (screen == nullptr) return;
  if (auto building = BaseBuilderUI::SelectedItemBuilding()) {
    screen->ShowBuildingConditions(true, building.get(), building->GetConstructionData());
  } else if (auto prop = pPropsToo ? BaseBuilderUI::SelectedItemProp() : nullptr) {
    screen->ShowBuildingConditions(true, *prop);
  } else {
    screen->ShowBuildingConditions(false);
  }
}

void BaseBuilderUIState_Create::OnEnter(SimpleState* /*pPrevious*/) {
  if (screen != nullptr) screen->BlockGestures(false);
  if (BaseBuilderCursor* target = cursor()) target->Clean();
  WriteKeys(false, false, std::string("True"), false);
  if (BaseBuilderItemUI::SelectedItem() != nullptr) ShowPanelsForSelection(true);
}

// Takes down what placing put up: the requirement panel, the cursor and the buttons. The tray
// comes back here, so the next state has to hide it again if it does not want it, as Edit does.
void BaseBuilderUIState_Create::OnExit(SimpleState* /*pNext*/) {
  if (screen != nullptr) screen->ShowBuildingConditions(false);
  if (BaseBuilderCursor* target = cursor()) target->EnableCursor(false);
  WriteKeys(false, false, std::string("True"), true);
}

void BaseBuilderUIState_Create::OnItemListSelectionChanged() {
  BaseBuilderCursor* target = cursor();
  if (target != nullptr) target->Clean();
  if (BaseBuilderItemUI::SelectedItem() == nullptr) {
    if (target != nullptr) target->Clean();
    SetState(DEFAULT_STATE);
    return;
  }
  ShowPanelsForSelection(false);
}

void BaseBuilderUIState_Create::OnItemListSelectionMoveStart() {
  // While this flag is set, OnCursorSelectObject returns at once, so a selection reported during
  // the cursor's set-up is not mistaken for a tap on a placed object, which would switch to Edit.
  onSelected = true;
  BaseBuilderCursor* target = cursor();
  if (BaseBuilderItemUI::SelectedItem() != nullptr) {
    if (target != nullptr) target->SetupCursor();
    // Props keep this value; only buildings are tested against their cost.
    std::string confirmation = "True";
    if (auto building = BaseBuilderUI::SelectedItemBuilding()) {
      const data::BuildingLevelData* level = building->GetConstructionData();
      // A building without construction data or without a requirement has an empty cost list, and
      // that list is tested like any other.
      const std::vector<data::Obtainable> costs =
          level != nullptr && level->RequirementToUpgrade ? level->RequirementToUpgrade->GetCosts() : std::vector<data::Obtainable>{};
      TransactionUtil::Services services;
      services.dataCenter = screen != nullptr ? screen->dataCenter().get() : nullptr;
      services.gameData = screen != nullptr ? screen->gameData().get() : nullptr;
      confirmation = TransactionUtil::TestTransaction(costs, false, services) ? "True" : "False";
    }
    WriteKeys(true, std::nullopt, confirmation, false);
  } else {
    if (target != nullptr) target->EnableCursor(false);
    WriteKeys(false, std::nullopt, std::nullopt, true);
  }
  onSelected = false;
}

// The cursor can be destroyed during the wait, so the routine holds a Ref and looks it up again
// afterwards; a raw pointer could dangle.
engine::Routine BaseBuilderUIState_Create::EnableCursorAfterDelay(engine::Ref<BaseBuilderCursor> pCursor, float pDelay, bool pEnable) {
  co_await engine::WaitForSeconds{pDelay};
  if (BaseBuilderCursor* target = pCursor.Get()) target->EnableCursor(pEnable);
}

void BaseBuilderUIState_Create::OnItemListSelectionAutoPlace() {
  // Puts the selected item on the cursor and writes the keys first; the steps below only look for
  // a place for it.
  OnItemListSelectionMoveStart();
  BaseBuilderCursor* target = cursor();
  if (target == nullptr) return;
  const auto condition = screen != nullptr && screen->gameData() ? screen->gameData()->GetConditionData(TUTORIAL_CONDITION) : nullptr;
  std::vector<ScriptingTag*> spots;
  // Without the row the tutorial spots are not tried (the search below always finds a spot).
  if (condition != nullptr && !condition->SucceedOnAny && ScriptingTag::TryGet(BaseBuilderCursor::PRESET_SPOTS_TAG, spots) &&
      !spots.empty() && spots.front() != nullptr) {
    engine::Transform* parent = spots.front()->transform();
    // The children are tried in order and the first valid one wins: if child 0 is blocked and
    // child 1 is free, child 2 is never tried. That path returns without starting the delayed
    // cursor routine.
    for (int i = 0; i < parent->childCount(); ++i) {
      target->PlaceAt(parent->GetChild(i)->position(), false);
      if (target->IsValidPlacement() == BaseBuilderCursor::ValidPlacementLevel::Valid) {
        target->FocusSelection();
        return;
      }
    }
  }
  // Reached when the preset spots are not used or none of them is valid.
  target->SpiralOutFromMiddleOfScreen();
  target->FocusSelection();
  if (screen != nullptr) screen->StartCursorRoutine(EnableCursorAfterDelay(target, CURSOR_ENABLE_DELAY, true));
}

void BaseBuilderUIState_Create::OnCursorSelectObject() {
  if (onSelected || BaseBuilderCursor::SelectedObject() == nullptr) return;
  if (BaseBuilderCursor* target = cursor()) target->Clean();
  SetState(EDIT_STATE);
}

void BaseBuilderUIState_Create::OnConfirmButtonPressed() {
  if (screen == nullptr) return;
  if (BaseBuilderUI::SelectedItemBuilding()) {
    const auto task = screen->ConstructBuildingAtCursor();
    if (!task) return;
    // The task may finish after the window is gone, so the callback holds a Ref and closes the
    // window only if it still exists.
    engine::Ref<BaseBuilderUI> window = screen;
    // A refused construction leaves the window open on the placement.
    task->ThenRunInMainThread([window](const std::shared_ptr<IPlayerBaseBuilding>&) {
          if (BaseBuilderUI* open = window.Get()) open->CloseWindow();
        })
        ->RecoverInMainThreadWith([](std::exception_ptr pError) {
          Debug::LogWarning("BaseBuilder", "The construction at the cursor failed: " + library::ExceptionText(pError));
        });
    return;
  }
  if (BaseBuilderUI::SelectedItemProp()) ConfirmProp();
}

// The caller has already checked the screen, which is used here without a test.
void BaseBuilderUIState_Create::ConfirmProp() {
  const auto prop = BaseBuilderUI::SelectedItemProp();
  UIModelContextBase* context = SelectedItemContext();
  if (!prop || context == nullptr) return;
  std::string templateName;
  context->SearchWithKey(BaseBuilderCursor::PROP_TEMPLATE_KEY, templateName, true);
  const auto manager = screen->playerBaseManager();
  int64_t placed = 0;
  if (manager) {
    // Counts the placed props of the same SubType; instances that give no obtainable are left out.
    for (BasePropHandler* instance : manager->GetBasePropInstances()) {
      const auto obtainable = instance != nullptr ? instance->GetAsObtainable() : std::nullopt;
      if (obtainable && obtainable->SubType == prop->SubType) ++placed;
    }
  }
  const auto inventory = screen->dataCenter() ? screen->dataCenter()->GetData<InventorySharedData>(InventorySharedData::KEY) : nullptr;
  const int64_t held = inventory ? inventory->GetObtainableQuantity(prop->Type, prop->SubType) : 0;
  // Placed props still count as held, so the limit is the total owned. With 3 held and 2 placed,
  // the third goes through; with 3 placed, nothing happens. A missing inventory gives 0 held, so 0
  // >= 0 refuses too.
  if (placed >= held) return;
  BaseBuilderCursor* target = cursor();
  if (IMoveableObject* moveable = CursorMoveable(); moveable != nullptr && manager && target != nullptr) {
    std::string graphId;
    BaseBuilderCollider::TryGetPositionInformation(BaseBuilderCursor::SelectedObject()->gameObject(), graphId);
    // The new prop gets its instance id before the selection is freed and saved below.
    moveable->SetInstanceId(manager->SaveNewProp(prop->SubType, templateName, target->gameObject(), graphId));
  }
  // Keeps OnCursorSelectObject from switching to Edit while the cursor lets go of the prop.
  onSelected = true;
  if (target != nullptr) target->FreeSelectionAndSave();
  onSelected = false;
  SetState(DEFAULT_STATE);
}

// Cancelling a placement goes through the window's end-of-editing path, unlike the base version,
// which returns to Default.
void BaseBuilderUIState_Create::OnCancelButtonPressed() {
  if (screen != nullptr) screen->OnEndEditBase();
}

// --- Edit ---

void BaseBuilderUIState_Edit::Remember(SceneObjectInputHandler* pTarget) {
  auto* moveable = dynamic_cast<IMoveableObject*>(pTarget);
  if (moveable == nullptr) return;
  WriteKeys(std::nullopt, moveable->CanDelete(), std::nullopt, std::nullopt);
  if (engine::Transform* root = moveable->MoveableRoot()) {
    originalPosition = root->position();
    originalRotation = root->rotation();
  }
}

void BaseBuilderUIState_Edit::OnEnter(SimpleState* /*pPrevious*/) {
  if (screen != nullptr) screen->BlockGestures(false);
  BaseBuilderItemUI::ClearCurrentSelection();
  // Cleared before Remember, so that a target without a pose cannot be sent to one left from an
  // earlier edit.
  originalPosition.reset();
  originalRotation.reset();
  WriteKeys(true, std::nullopt, std::nullopt, std::nullopt);
  Remember(BaseBuilderCursor::SelectedObject());
  WriteKeys(std::nullopt, std::nullopt, std::string("True"), false);
}

void BaseBuilderUIState_Edit::OnExit(SimpleState* /*pNext*/) {
  // Has to come before the resets and the cursor's Clean, since it needs both the stored pose and
  // the selected object.
  Undo();
  originalPosition.reset();
  originalRotation.reset();
  if (BaseBuilderCursor* target = cursor()) {
    target->EnableCursor(false);
    target->Clean();
  }
  SceneObjectInputHandler::ClearSelection();
  WriteKeys(false, false, std::nullopt, true);
}

// Moves the cursor's current object, not the one the pose was taken from, so the two must match
// when this runs. The pose is kept afterwards, so a second call, such as cancel followed by
// OnExit, writes the same values again.
void BaseBuilderUIState_Edit::Undo() {
  IMoveableObject* moveable = CursorMoveable();
  if (moveable == nullptr) return;
  if (originalPosition) {
    if (BaseBuilderCursor* target = cursor()) target->PlaceAtWorldPoint(*originalPosition, true);
    moveable->Move(*originalPosition);
  }
  if (originalRotation) {
    if (engine::Transform* root = moveable->MoveableRoot()) root->SetRotation(*originalRotation);
  }
}

void BaseBuilderUIState_Edit::OnEditObject(SceneObjectInputHandler* pTarget) {
  // The order matters. With A dragged from x = 0 to x = 5 and B tapped at x = 9, Undo puts A back
  // at 0 and Remember then stores 9; the other way round, A would be sent to 9.
  Undo();
  Remember(pTarget);
  BaseBuilderUIState::OnEditObject(pTarget);
}

void BaseBuilderUIState_Edit::OnConfirmButtonPressed() {
  BaseBuilderCursor* target = cursor();
  if (target != nullptr) {
    // Saves the new pose; unlike cancelling, this handler does not call Undo itself.
    target->FreeSelectionAndSave();
    target->Clean();
  }
  BaseBuilderItemUI::CancelCurrentSelection();
}

void BaseBuilderUIState_Edit::OnCancelButtonPressed() {
  Undo();
  BaseBuilderItemUI::CancelCurrentSelection();
  if (BaseBuilderCursor* target = cursor()) target->Clean();
}

void BaseBuilderUIState_Edit::OnDestroyButtonConfirmed() {
  // The object is reached through the cursor's selection, so it is deleted before the selection
  // and the cursor are cleaned up.
  if (IMoveableObject* moveable = CursorMoveable()) moveable->Delete();
  BaseBuilderItemUI::CancelCurrentSelection();
  if (BaseBuilderCursor* target = cursor()) target->Clean();
}

void BaseBuilderUIState_Edit::OnDestroyButtonRescinded() {
  Undo();
  BaseBuilderItemUI::CancelCurrentSelection();
  if (BaseBuilderCursor* target = cursor()) {
    target->EnableCursor(false);
    target->Clean();
  }
}

void BaseBuilderUIState_Edit::CloseWindow() { Undo(); }

void BaseBuilderUIState_Edit::OnItemListSelectionChanged() {
  // An emptied tray selection does not end the edit; only a newly picked item does, after the
  // unsaved move is taken back.
  if (BaseBuilderItemUI::SelectedItem() == nullptr) return;
  Undo();
  SetState(CREATE_STATE);
}

}  // namespace vyk::quillon

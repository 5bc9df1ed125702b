#pragma once
// The layout editor's states. The window, its tray items and its cursor forward every input to the
// current state, which acts and may switch the machine ("Default", "Create", "Edit").
//
//   Default: browsing the tray; gestures blocked, the cursor clean. Selecting or tapping a tray
//     item enters Create; a tapped movable object enters Edit.
//   Create: a tray item is being placed. Auto-placement (a tap) tries the children of the first
//     spot tagged "BuildingTutorialPresetSpots" while the condition "HQLevel5" has SucceedOnAny
//     unset, else searches the view from its middle and enables the cursor 0.7 s of game time
//     later. Confirming a building asks the window to construct at the cursor and closes it when
//     the request completes; confirming a prop saves it while a copy is left. Selection changes
//     the state causes itself (onSelected) are not taken for the player's.
//   Edit: a placed object is selected for moving or demolition; leaving or cancelling puts an
//     unconfirmed object back where and how it stood.
//
// Screen keys per moment (booleans unless quoted):
//   Default entered: EnableButtons false, ShowDestroyButton false, ShowTray true.
//   Create entered: false, false, ConfirmationEnabled "True", ShowTray false; left: false, false,
//     "True", true.
//   Edit entered: true, CanDelete() of the selection (unchanged without one), "True", false;
//     left: false, false, ShowTray true.
//
// Main thread only.

#include <optional>
#include <string>

#include "base/editor/SimpleStateMachine.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace vyk::quillon {

class BaseBuilderCursor;
class BaseBuilderUI;
class SceneObjectInputHandler;
class UIModelContextBase;

class BaseBuilderUIState : public SimpleState {
 public:
  static constexpr const char* DEFAULT_STATE = "Default";
  static constexpr const char* CREATE_STATE = "Create";
  static constexpr const char* EDIT_STATE = "Edit";

  explicit BaseBuilderUIState(BaseBuilderUI* pScreen) : screen(pScreen) {}

  UIModelContextBase* ScreenContext() const;
  BaseBuilderCursor* cursor() const;
  BaseBuilderUI* Screen() const { return screen; }

  virtual void OnCursorSelectObject() {}
  virtual void OnCursorDragRelease() {}
  virtual void OnItemListSelectionChanged() {}
  virtual void OnItemListSelectionMoveStart() {}
  virtual void OnItemListSelectionAutoPlace() {}
  virtual void OnItemListDrag() {}
  virtual void OnItemListSelectionMoveEnd() {}
  virtual void OnConfirmButtonPressed() {}
  virtual void OnCancelButtonPressed();
  virtual void OnEditObject(SceneObjectInputHandler* pTarget);
  virtual void OnDestroyButtonConfirmed() {}
  virtual void OnDestroyButtonRescinded() {}
  virtual void CloseWindow() {}
  // The window closes: drops the tray selection, disables and cleans the cursor.
  void OnItemListSelectionCancelled();

 protected:
  void SetState(const std::string& pStateId);
  void WriteKeys(std::optional<bool> pEnableButtons, std::optional<bool> pShowDestroy, std::optional<std::string> pConfirmation,
                 std::optional<bool> pShowTray);

  BaseBuilderUI* screen;
};

class BaseBuilderUIState_Default final : public BaseBuilderUIState {
 public:
  using BaseBuilderUIState::BaseBuilderUIState;
  void OnEnter(SimpleState* pPrevious) override;
  void OnItemListSelectionChanged() override;
  void OnItemListSelectionAutoPlace() override;
};

class BaseBuilderUIState_Create final : public BaseBuilderUIState {
 public:
  static constexpr float CURSOR_ENABLE_DELAY = 0.7F;
  static constexpr const char* TUTORIAL_CONDITION = "HQLevel5";

  using BaseBuilderUIState::BaseBuilderUIState;
  void OnEnter(SimpleState* pPrevious) override;
  void OnExit(SimpleState* pNext) override;
  void OnItemListSelectionChanged() override;
  void OnItemListSelectionMoveStart() override;
  void OnItemListSelectionAutoPlace() override;
  void OnCursorSelectObject() override;
  void OnConfirmButtonPressed() override;
  void OnCancelButtonPressed() override;
  void OnEditObject(SceneObjectInputHandler* /*pTarget*/) override {}

  bool OnSelected() const { return onSelected; }
  // Waits pDelay seconds of game time, then enables (or disables) the cursor while it exists.
  static engine::Routine EnableCursorAfterDelay(engine::Ref<BaseBuilderCursor> pCursor, float pDelay, bool pEnable);

 private:
  void ShowPanelsForSelection(bool pPropsToo);
  void ConfirmProp();
  bool onSelected = false;
};

class BaseBuilderUIState_Edit final : public BaseBuilderUIState {
 public:
  using BaseBuilderUIState::BaseBuilderUIState;
  void OnEnter(SimpleState* pPrevious) override;
  void OnExit(SimpleState* pNext) override;
  void OnEditObject(SceneObjectInputHandler* pTarget) override;
  void OnConfirmButtonPressed() override;
  void OnCancelButtonPressed() override;
  void OnDestroyButtonConfirmed() override;
  void OnDestroyButtonRescinded() override;
  void CloseWindow() override;
  void OnItemListSelectionChanged() override;

  void Undo();
  const std::optional<engine::Vector3>& OriginalPosition() const { return originalPosition; }

 private:
  void Remember(SceneObjectInputHandler* pTarget);
  std::optional<engine::Vector3> originalPosition;
  std::optional<engine::Quaternion> originalRotation;
};

}  // namespace vyk::quillon

/*
 * Passes a tray item's drag events to the surrounding scroll view and keeps one selected item
 * shared by all instances. A selection change runs through SetSelectedItem, which unmarks the
 * previous item, stores and marks the new one, then tells the window's current state. The drag
 * handlers report to that same state. Awake and Start cache the context and the window, and the
 * accessors search again while a cached reference is empty.
 */
#include "screens/base/editor/BaseBuilderItemUI.h"

#include "binding/context/UIModelContextBase.h"
#include "platform/engine/GameObject.h"
#include "screens/base/editor/BaseBuilderUI.h"
#include "screens/base/editor/BaseBuilderUIState.h"

namespace vyk::quillon {
namespace {

BaseBuilderUIState* StateOf(BaseBuilderUI* pWindow) { return pWindow != nullptr ? pWindow->CurrentState() : nullptr; }

}  // namespace

library::ActionSet<>& BaseBuilderItemUI::OnSelectionCancelled() {
  // Built on the first call and shared by every item afterwards.
  static library::ActionSet<> cancelled(CANCELLED_MAX_ACTIONS);
  return cancelled;
}

void BaseBuilderItemUI::Awake() { modelContext = GetComponent<UIModelContextBase>(); }

void BaseBuilderItemUI::Start() {
  baseBuilderUI = gameObject()->GetComponentInParent<BaseBuilderUI>(true);
  if (ScrollRect.Get() == nullptr) ScrollRect = gameObject()->GetComponentInParent<engine::ScrollRect>(true);
  // Derived from the shared selection, so an item selected before its Start keeps DragState.
  SetSelectedState(SelectedItem() == this);
}

UIModelContextBase* BaseBuilderItemUI::ModelContext() const {
  if (UIModelContextBase* context = modelContext.Get()) return context;
  return GetComponent<UIModelContextBase>();
}

BaseBuilderUI* BaseBuilderItemUI::Window() const {
  if (BaseBuilderUI* window = baseBuilderUI.Get()) return window;
  return gameObject() != nullptr ? gameObject()->GetComponentInParent<BaseBuilderUI>(true) : nullptr;
}

void BaseBuilderItemUI::SetSelectedState(bool pSelected) {
  if (UIModelContextBase* context = ModelContext()) context->SetValue(STATE_KEY, library::Value(std::string(pSelected ? DRAG_STATE : DEFAULT_STATE)));
}

void BaseBuilderItemUI::SetSelectedItem(BaseBuilderItemUI* pItem) {
  // Selecting the same item again also works: it drops to DefaultState here and returns to
  // DragState below.
  if (BaseBuilderItemUI* previous = SelectedItem()) previous->SetSelectedState(false);
  selectedItem = pItem;
  if (pItem != nullptr) pItem->SetSelectedState(true);
  lockScrollRect = SelectedItem() != nullptr;
  if (BaseBuilderUIState* state = StateOf(Window())) state->OnItemListSelectionChanged();
}

void BaseBuilderItemUI::CancelCurrentSelection() {
  if (BaseBuilderItemUI* item = SelectedItem()) {
    item->lockScrollRect = false;
    item->SetSelectedItem(nullptr);
  }
  OnSelectionCancelled().Invoke();
}

void BaseBuilderItemUI::ClearCurrentSelection() {
  if (BaseBuilderItemUI* item = SelectedItem()) item->SetSelectedItem(nullptr);
}

void BaseBuilderItemUI::OnBeginDrag(const engine::PointerEventData& pEventData) {
  if (engine::ScrollRect* scroll = ScrollRect.Get()) scroll->OnBeginDrag(pEventData);
  // A new gesture starts unlocked; a selection made through this item afterwards locks it again.
  lockScrollRect = false;
}

void BaseBuilderItemUI::OnDrag(const engine::PointerEventData& pEventData) {
  if (lockScrollRect) return;
  // Clearing the selection also leaves lockScrollRect false, so the scrolling below goes on.
  if (SelectedItem() != nullptr && SelectedItem() != this) SetSelectedItem(nullptr);
  if (engine::ScrollRect* scroll = ScrollRect.Get()) scroll->OnDrag(pEventData);
  if (BaseBuilderUIState* state = StateOf(Window())) state->OnItemListDrag();
}

void BaseBuilderItemUI::OnEndDrag(const engine::PointerEventData& pEventData) {
  if (BaseBuilderUIState* state = StateOf(Window())) state->OnItemListSelectionMoveEnd();
  if (engine::ScrollRect* scroll = ScrollRect.Get()) scroll->OnEndDrag(pEventData);
}

}  // namespace vyk::quillon

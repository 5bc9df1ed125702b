#pragma once
// BaseBuilderItemUI: one item of the layout editor's tray. It passes drags on to the tray's
// scroll view while no item is selected, holds the program-wide selected tray item and tells the
// editor's current state when the selection changes and while the tray is dragged.
//
// Guarantees:
//   - SelectedItem is the one selected item; a destroyed item counts as none. The selected item's
//     "State" is "DragState", every other item's "DefaultState".
//   - SetSelectedItem tells the window's current state OnItemListSelectionChanged after the
//     selection changed; CancelCurrentSelection raises OnSelectionCancelled in every case.
//   - While an item is selected the tray does not scroll under a drag (lockScrollRect).
//
// Main thread only.

#include "core/ActionSet.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/PointerEvents.h"
#include "platform/engine/ScrollRect.h"

namespace vyk::quillon {

class BaseBuilderUI;
class UIModelContextBase;

class BaseBuilderItemUI final : public engine::Cloneable<BaseBuilderItemUI>,
                                public engine::IBeginDragHandler,
                                public engine::IDragHandler,
                                public engine::IEndDragHandler {
 public:
  static constexpr const char* STATE_KEY = "State";
  static constexpr const char* DRAG_STATE = "DragState";
  static constexpr const char* DEFAULT_STATE = "DefaultState";
  static constexpr int32_t CANCELLED_MAX_ACTIONS = 50;

  BaseBuilderItemUI() = default;
  BaseBuilderItemUI(const BaseBuilderItemUI& pOther) : engine::Cloneable<BaseBuilderItemUI>(pOther), ScrollRect(pOther.ScrollRect) {}

  // The tray's scroll view (default: the nearest one among the parents).
  engine::Ref<engine::ScrollRect> ScrollRect;

  static BaseBuilderItemUI* SelectedItem() { return selectedItem.Get(); }
  static library::ActionSet<>& OnSelectionCancelled();
  static void CancelCurrentSelection();
  static void ClearCurrentSelection();

  void SetSelectedItem(BaseBuilderItemUI* pItem);
  void SetSelectedState(bool pSelected);
  UIModelContextBase* ModelContext() const;
  BaseBuilderUI* Window() const;
  bool LockScrollRect() const { return lockScrollRect; }

  void OnBeginDrag(const engine::PointerEventData& pEventData) override;
  void OnDrag(const engine::PointerEventData& pEventData) override;
  void OnEndDrag(const engine::PointerEventData& pEventData) override;

 protected:
  void Awake() override;
  void Start() override;

 private:
  static inline engine::Ref<BaseBuilderItemUI> selectedItem;
  engine::Ref<BaseBuilderUI> baseBuilderUI;
  engine::Ref<UIModelContextBase> modelContext;
  bool lockScrollRect = false;
};

}  // namespace vyk::quillon

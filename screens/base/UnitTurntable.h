#pragma once
// UnitTurntable: a carousel of unit models standing on a virtual turntable inside a window. Item i
// stands at angle currentAngle - i x (2 pi / n) on an ellipse (Width sin a, Height cos a,
// Depth cos a); at pi an item stands lowest and in front, and the lowest item is the focused
// one, shown in CenterItem.
//
//   - A drag turns the table at (x - x at drag start) / -200 radians per second, x in canvas
//     units; at its end the goal snaps to the nearest item stop, pi + k x step (k rounded half
//     to even).
//   - A click (ignored while dragging) turns toward its side of the control area's centre: a
//     half turn straight above, none straight below, a quarter turn to a side, then snaps. A
//     click exactly on the centre, and any snap on an empty table, leave the goal where it is.
//   - Each frame the angle follows the drag, or moves toward the goal at SeekSpeed radians per
//     second (landing on it when closer); the items are placed again unless the angle already
//     stood at the goal.
//   - OnFocusChanged is raised with the newly focused item only while it has subscribers.
//   - Init makes one item per index of its list, fills each with that merchandise of the shop,
//     and links each item to the one before it and the one after it on the ring.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <numbers>
#include <optional>
#include <vector>

#include "binding/lists/UICollection.h"
#include "platform/engine/CloneRemap.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/PointerEvents.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/UIEvent.h"
#include "records/ManufacturingDataStorage.h"
#include "screens/economy/production/TurnTableItemUI.h"

namespace vyk::quillon {

class UnitTurntable : public engine::Cloneable<UnitTurntable>,
                      public engine::IDragHandler,
                      public engine::IEndDragHandler,
                      public engine::IPointerClickHandler {
 public:
  static constexpr float DRAG_DIVISOR = -200.0F;

  // Scene fields.
  engine::Ref<engine::RectTransform> UICanvasRect;
  engine::Ref<engine::RectTransform> ControlArea;
  engine::Ref<TurnTableItemUI> CenterItem;
  engine::Ref<TurnTableItemUI> ItemTemplate;
  engine::Ref<engine::Transform> ItemRoot;
  float Width = 300.0F;
  float Height = 60.0F;
  float Depth = 100.0F;
  float SeekSpeed = 6.0F;

  engine::UIEvent<TurnTableItemUI*> OnFocusChanged;

  UnitTurntable() = default;
  // A copy (the turntable of a window made from its template) takes the scene's fields, pointed
  // at its own copied parts; it has no items, subscribers or angle state of the original's and is
  // set up by its own Init.
  UnitTurntable(const UnitTurntable& pOther)
      : Cloneable(pOther),
        UICanvasRect(pOther.UICanvasRect),
        ControlArea(pOther.ControlArea),
        CenterItem(pOther.CenterItem),
        ItemTemplate(pOther.ItemTemplate),
        ItemRoot(pOther.ItemRoot),
        Width(pOther.Width),
        Height(pOther.Height),
        Depth(pOther.Depth),
        SeekSpeed(pOther.SeekSpeed) {}
  UnitTurntable& operator=(const UnitTurntable&) = delete;
  void RemapCopiedParts(const engine::CloneRemap& pMap) {
    engine::RemapToCopy(UICanvasRect, pMap);
    engine::RemapToCopy(ControlArea, pMap);
    engine::RemapToCopy(CenterItem, pMap);
    engine::RemapToCopy(ItemTemplate, pMap);
    engine::RemapToCopy(ItemRoot, pMap);
  }

  void Init(const std::vector<int32_t>& pItemIndexList, std::shared_ptr<const data::ManufacturingData> pManufacturingData);
  TurnTableItemUI* FocusTarget() const { return target.Get(); }

  void OnClicked(const engine::PointerEventData& pEventData);
  void OnDrag(const engine::PointerEventData& pEventData) override;
  void OnDragEnd(const engine::PointerEventData& pEventData);
  void OnEndDrag(const engine::PointerEventData& pEventData) override { OnDragEnd(pEventData); }
  void OnPointerClick(const engine::PointerEventData& pEventData) override { OnClicked(pEventData); }

  void UpdateUI();
  void CalculateItemPositions();
  void CheckFocusedItem();
  TurnTableItemUI* GetNearestItem() const;
  void FocusedItemChanged();
  engine::Vector2 ScreenToUIPoint(engine::Vector2 pPoint) const;
  static engine::Vector2 LocalPositionToUIpoint(engine::RectTransform* pRect, engine::RectTransform* pUICanvasRect);
  // The nearest item stop to pAngle; pAngle itself on an empty table.
  float SnapToItemStop(float pAngle) const;

  float CurrentAngle() const { return currentAngle; }
  float GoalAngle() const { return goalAngle; }
  float ItemAngleInc() const { return itemAngleInc; }
  float DragAmount() const { return dragAmount; }
  bool IsDragging() const { return isDragging; }
  size_t ItemCount() const { return itemCollection ? itemCollection->ItemList.size() : 0; }
  TurnTableItemUI* Item(size_t pIndex) const;

  // The frame step (also the engine's per-frame callback).
  void Step(float pDeltaTime);

 protected:
  void Start() override;
  void Update() override;

 private:
  std::unique_ptr<UICollection<TurnTableItemUI>> itemCollection;
  std::shared_ptr<const data::ManufacturingData> manufacturingData;
  float itemAngleInc = 0.0F;
  float currentAngle = std::numbers::pi_v<float>;
  float goalAngle = std::numbers::pi_v<float>;
  bool isDragging = false;
  float dragAmount = 0.0F;
  engine::Vector2 DragStartPoint;
  engine::Ref<TurnTableItemUI> target;
  engine::Vector2 controlAreaUICenter;
  float xFactor = 1.0F;
  float xOffset = 0.0F;
  float yFactor = 1.0F;
  float yOffset = 0.0F;
};

}  // namespace vyk::quillon

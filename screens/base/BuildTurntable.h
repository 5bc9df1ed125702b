#pragma once
// The construction carousel of a slot type inside a window.
//
// BuildingItem draws one building type: its model by type (14 solar, 15 scrap, 16 derrick,
// 17 house, any other the farm) on the building view and the floor model on the floor view; its
// alpha is its canvas group's.
//
// BuildTurntable holds 3 x n items for the n building types of a slot type (item k shows type
// k mod n) on an ellipse: item k stands at angle currentAngle - k x (2 pi / items), at
// (Width sin a, Height cos a, Depth cos a) with alpha clamp(-50 cos a, 0, 1), so only the near
// half shows. The lowest item is the focused one; it turns transparent, the centre item shows its
// building, and the select callback gets the focused type and its neighbours' (left and right,
// wrapping). Dragging turns the ring at (x - x at drag start) / -200 radians per second; at the
// drag's end the goal snaps to pi + k x step and the ring seeks it at SeekSpeed. While exactly
// one rotate button is held, the centre item's rotate transform turns at RotateSpeed degrees per
// second (up for the right button).
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <numbers>
#include <optional>
#include <vector>

#include "binding/lists/UICollection.h"
#include "platform/engine/CanvasGroup.h"
#include "platform/engine/CloneRemap.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/PointerEvents.h"
#include "platform/engine/RectTransform.h"
#include "records/BuildingDataStorage.h"
#include "screens/economy/production/TurnTableItemUI.h"

namespace vyk::quillon {

class IGameData;

class BuildingItem final : public engine::Cloneable<BuildingItem> {
 public:
  static constexpr int32_t SOLAR_TYPE = 14;
  static constexpr int32_t SCRAP_TYPE = 15;
  static constexpr int32_t DERRICK_TYPE = 16;
  static constexpr int32_t HOUSE_TYPE = 17;

  IMeshModelView* BuildingMeshUI = nullptr;
  IMeshModelView* FloorMeshUI = nullptr;
  engine::Ref<engine::CanvasGroup> ItemCanvasGroup;
  engine::Ref<engine::GameObject> FarmModel;
  engine::Ref<engine::GameObject> SolarModel;
  engine::Ref<engine::GameObject> ScrapModel;
  engine::Ref<engine::GameObject> DerrickModel;
  engine::Ref<engine::GameObject> HouseModel;
  engine::Ref<engine::GameObject> FloorModel;

  BuildingItem() = default;
  // A copy of an item (a carousel item made from the template) takes the canvas group and models
  // of its own copy.
  BuildingItem(const BuildingItem& pOther);

  void SetData(const data::BuildingData& pData);
  void SetBuildingModel(int32_t pTypeID);
  int32_t GetID() const { return data ? data->Type : 0; }
  void SetAlpha(float pAlpha);
  float Alpha() const;
  const std::optional<data::BuildingData>& Data() const { return data; }

 protected:
  void Start() override;

 private:
  std::optional<data::BuildingData> data;
};

class BuildTurntable : public engine::Cloneable<BuildTurntable>, public engine::IDragHandler, public engine::IEndDragHandler {
 public:
  static constexpr float DRAG_DIVISOR = -200.0F;
  static constexpr int32_t COPIES = 3;

  engine::Ref<engine::RectTransform> UICanvasRect;
  engine::Ref<engine::RectTransform> ControlArea;
  engine::Ref<BuildingItem> CenterItem;
  engine::Ref<BuildingItem> ItemTemplate;
  engine::Ref<engine::Transform> ItemRoot;
  float Width = 300.0F;
  float Height = 60.0F;
  float Depth = 100.0F;
  float SeekSpeed = 6.0F;
  float RotateSpeed = 90.0F;

  using SelectCallback = std::function<void(int32_t pFocused, int32_t pLeft, int32_t pRight)>;

  BuildTurntable() = default;
  // A copy (the carousel of a window made from its template) takes the scene's fields, pointed at
  // its own copied parts; it has no items, callback or angle state of the original's and is set
  // up by its own Init.
  BuildTurntable(const BuildTurntable& pOther)
      : Cloneable(pOther),
        UICanvasRect(pOther.UICanvasRect),
        ControlArea(pOther.ControlArea),
        CenterItem(pOther.CenterItem),
        ItemTemplate(pOther.ItemTemplate),
        ItemRoot(pOther.ItemRoot),
        Width(pOther.Width),
        Height(pOther.Height),
        Depth(pOther.Depth),
        SeekSpeed(pOther.SeekSpeed),
        RotateSpeed(pOther.RotateSpeed) {}
  BuildTurntable& operator=(const BuildTurntable&) = delete;
  void RemapCopiedParts(const engine::CloneRemap& pMap) {
    engine::RemapToCopy(UICanvasRect, pMap);
    engine::RemapToCopy(ControlArea, pMap);
    engine::RemapToCopy(CenterItem, pMap);
    engine::RemapToCopy(ItemTemplate, pMap);
    engine::RemapToCopy(ItemRoot, pMap);
  }

  void Init(int32_t pSlotType, engine::Transform* pCenterItemRotate, std::shared_ptr<IGameData> pGameData);
  void SetSelectCallback(SelectCallback pCallback) { selectCallback = std::move(pCallback); }
  void UpdateUI();
  void CalculateItemPositions();
  void CheckFocusedItem();

  void OnDrag(const engine::PointerEventData& pEventData) override;
  void OnDragEnd(const engine::PointerEventData& pEventData);
  void OnEndDrag(const engine::PointerEventData& pEventData) override { OnDragEnd(pEventData); }
  void OnRotateLeft(bool pHeld) { isRotatingLeft = pHeld; }
  void OnRotateRight(bool pHeld) { isRotatingRight = pHeld; }

  engine::Vector2 ScreenToUIPoint(engine::Vector2 pPoint) const;
  static engine::Vector2 LocalPositionToUIpoint(engine::RectTransform* pRect, engine::RectTransform* pUICanvasRect);

  // The frame step (also the engine's per-frame callback).
  void Step(float pDeltaTime);

  size_t ItemCount() const { return itemCollection ? itemCollection->ItemList.size() : 0; }
  BuildingItem* Item(size_t pIndex) const;
  BuildingItem* CurrentItem() const { return currentItem.Get(); }
  engine::Transform* CenterItemRotateRoot() const { return CenterItemRotate.Get(); }
  bool IsRotatingLeft() const { return isRotatingLeft; }
  bool IsRotatingRight() const { return isRotatingRight; }
  float CurrentAngle() const { return currentAngle; }
  float GoalAngle() const { return goalAngle; }
  float ItemAngleInc() const { return itemAngleInc; }

 protected:
  void Start() override;
  void Update() override;

 private:
  std::shared_ptr<IGameData> gameData;
  std::unique_ptr<UICollection<BuildingItem>> itemCollection;
  engine::Ref<engine::Transform> CenterItemRotate;
  float dragAmount = 0.0F;
  float itemAngleInc = 0.0F;
  float currentAngle = std::numbers::pi_v<float>;
  float goalAngle = std::numbers::pi_v<float>;
  bool isDragging = false;
  engine::Ref<BuildingItem> currentItem;
  SelectCallback selectCallback;
  bool isRotatingRight = false;
  bool isRotatingLeft = false;
  float xFactor = 1.0F;
  float xOffset = 0.0F;
  float yFactor = 1.0F;
  float yOffset = 0.0F;
  engine::Vector2 DragStartPoint;
};

}  // namespace vyk::quillon

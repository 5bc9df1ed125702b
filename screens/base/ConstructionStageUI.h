#pragma once
// ConstructionStageUI: the window that shows what can be built on the lots of a slot type (scene
// "ConstructionStageUI", layer "HUD"), opened from a zone's unlock window for the lots the zone
// frees.
//
//   - "Stage": the stage of four buildings (BuildUI3D) turned by its "LeftArrow" and
//     "RightArrow" buttons; a drag on its "DragArea" reaches the stage's drag handlers.
//   - "Carousel": the carousel of the slot type's buildings (BuildTurntable) turned by a drag on
//     its "ControlArea"; while "RotateLeft" or "RotateRight" is held, the centre item turns.
//     The focused building and its neighbours are named by "FocusedNameLabel",
//     "LeftNameLabel" and "RightNameLabel".
//   - "Preview": the focused building's model at level 1 with its name and levels
//     (UseItemsUI3D).
//   - "Units": the units the focused building makes, on a turntable (UnitTurntable) over the
//     shop of its last level that names one; empty when it makes none. "Units/FocusedUnit"
//     names the unit in front, with its tier, icon and tier colour (the unit views).
//   - "TitleBar": back in the top-left corner, the gold shortcut (or close) in the top-right,
//     above the stage's drag area, where a finger reaches them.
//   - "Preview/ModelTemplate" loads the focused building's model by its display package's
//     "PlayerBaseTemplateName" at level 1 (UIModelBuildingTemplateView).
//
// Main thread only.

#include <cstdint>
#include <memory>

#include "app/services/IWindowUIStack.h"
#include "platform/engine/Component.h"
#include "platform/engine/PointerEvents.h"
#include "platform/engine/UIEvent.h"
#include "ui/game/AshveldUI.h"

namespace vyk::quillon {

class BuildTurntable;
class TitleBar;
class TurnTableItemUI;
class BuildUI3D;
class UnitTurntable;
class UseItemsUI3D;

struct ConstructionStageUIData final : WindowUIData {
  static constexpr const char* SCENE_NAME = "ConstructionStageUI";
  static constexpr const char* LAYER_NAME = "HUD";
  ConstructionStageUIData(int32_t pSlotType, int32_t pSlotId) : SlotType(pSlotType), SlotId(pSlotId) {
    sceneName = SCENE_NAME;
    layer = LAYER_NAME;
  }
  const int32_t SlotType;
  const int32_t SlotId;
};

// A control that reports when a finger goes down on it (true) and when it is lifted or leaves it
// (false).
class HoldControl final : public engine::Cloneable<HoldControl>,
                          public engine::IPointerDownHandler,
                          public engine::IPointerUpHandler,
                          public engine::IPointerExitHandler {
 public:
  HoldControl() = default;
  HoldControl(const HoldControl& pOther) : Cloneable(pOther), onHeldChanged(pOther.onHeldChanged) {}
  HoldControl& operator=(const HoldControl&) = delete;

  // Wired in the scene.
  engine::UIEvent<bool> onHeldChanged;

  bool IsHeld() const { return held; }
  void OnPointerDown(const engine::PointerEventData& /*pEventData*/) override { SetHeld(true); }
  void OnPointerUp(const engine::PointerEventData& /*pEventData*/) override { SetHeld(false); }
  void OnPointerExit(const engine::PointerEventData& /*pEventData*/) override { SetHeld(false); }

 protected:
  void OnDisable() override { SetHeld(false); }

 private:
  void SetHeld(bool pHeld) {
    if (held == pHeld) return;
    held = pHeld;
    onHeldChanged.Invoke(pHeld);
  }
  bool held = false;
};

class ConstructionStageUI final : public engine::Cloneable<ConstructionStageUI, AshveldUI<ConstructionStageUIData>> {
 public:
  static constexpr const char* SCENE_NAME = ConstructionStageUIData::SCENE_NAME;
  static constexpr const char* TITLE_TEXT = "CONSTRUCTION_STAGE_TITLE";
  static constexpr const char* STAGE = "Stage";
  static constexpr const char* CAROUSEL = "Carousel";
  static constexpr const char* PREVIEW = "Preview";
  static constexpr const char* UNITS = "Units";
  // Under each turntable item: the mesh views of its unit model and of the floor model.
  static constexpr const char* TURNTABLE_UNIT_MESH = "UnitMesh";
  static constexpr const char* TURNTABLE_FLOOR_MESH = "FloorMesh";
  static constexpr const char* UNIT_DISPLAY = "FocusedUnit";
  static constexpr const char* MODEL_TEMPLATE = "ModelTemplate";
  static constexpr const char* TEMPLATE_NAME_KEY = "PlayerBaseTemplateName";
  static constexpr const char* BUILDING_LEVEL_KEY = "BuildingLevel";
  static constexpr const char* BUILDING_RESOURCES = "Debug/Building";
  // The title bar's controls in the window's top corners (the window spans 1920 by 1080 units).
  static constexpr float TITLE_CORNER_X = 880.0F;
  static constexpr float TITLE_CORNER_Y = 480.0F;
  static constexpr float TITLE_BUTTON_WIDTH = 120.0F;
  static constexpr float TITLE_BUTTON_HEIGHT = 80.0F;

  static void BuildTemplate(engine::GameObject* pRoot);
  static void RegisterScene();
  // The window's parts, each built under pRoot (the window's object) with its controls wired.
  static TitleBar* BuildTitleBar(engine::GameObject* pRoot);
  static BuildUI3D* BuildStage(engine::GameObject* pRoot);
  static BuildTurntable* BuildCarousel(engine::GameObject* pRoot);
  static UseItemsUI3D* BuildPreview(engine::GameObject* pRoot);
  static UnitTurntable* BuildUnits(engine::GameObject* pRoot);

  BuildUI3D* Stage() const;
  BuildTurntable* Carousel() const;
  UseItemsUI3D* Preview() const;
  UnitTurntable* Units() const;
  int32_t SlotType() const { return slotType; }
  int32_t SlotId() const { return slotId; }
  // The building the carousel has in front (0 before any).
  int32_t FocusedType() const { return focusedType; }
  // The building the stage shows last (0 before any arrived).
  int32_t StageType() const { return stageType; }

  // The carousel's report: the building in front and its neighbours.
  void ShowFocusedBuilding(int32_t pFocused, int32_t pLeft, int32_t pRight);
  // The turntable's report: the unit in front (none: no unit).
  void ShowFocusedUnit(const TurnTableItemUI* pItem);

 protected:
  void Setup(ConstructionStageUIData& pData) override;

 private:
  int32_t slotType = 0;
  int32_t slotId = 0;
  int32_t focusedType = 0;
  int32_t stageType = 0;
  bool unitsWired = false;
};

}  // namespace vyk::quillon

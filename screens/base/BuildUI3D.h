#pragma once
// BuildUI3D: the construction stage of a slot type inside a window: a ring of four small
// buildings that turns in 30 degree steps under two arrow buttons, four large building objects of
// which the selected one stands on the render stage while its neighbours slide to the sides, and
// the selected building's texts (its name, its neighbours' names, its hourly resource production).
//
//   - Positions 1 to 4 show list entries 1, 2, 3 and 0; the ring's wanted turn is
//     (position - 3) x 30 degrees. The left arrow steps down (from 1 to 4, turn 30), the right one
//     up (from 4 to 1, turn -60); either starts the change phase.
//   - Each frame the ring turns toward its wanted angle (the shorter way, factor 6 x frame time);
//     during the change phase (0.75 s) the selected position's neighbours slide to the end poses;
//     at its end every large building returns to the middle pose on the layer "Default", the
//     selected one goes to "RenderStage" with the selected shader on its small part, its model is
//     loaded (type, level 1), and its entry animation runs after 0.3 s for 1 s.
//   - A loaded model's graphics and ground plane are renamed "<name>(Graphic)" and
//     "<name>(GroundPlane)", the ground plane goes under the graphics, the graphics to
//     "RenderStage", and the model itself is destroyed; then SetInfoForBuilding and the texts.
//   - Neighbours wrap over the first four list entries; a type not in the list gives entry 0's.
//   - A building without resource production shows the amount 0 and the icon "NoImage".
//   The stage needs at least four buildings for its slot type; with fewer, Init keeps it idle.
//
// Main thread only.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Image.h"
#include "platform/engine/Object.h"
#include "platform/engine/PointerEvents.h"
#include "platform/engine/CloneRemap.h"
#include "platform/engine/Shader.h"
#include "platform/engine/Text.h"
#include "records/BuildingDataStorage.h"

namespace vyk::quillon {

class IBuildingAssetManager;
class IGameData;

class BuildUI3D : public engine::Cloneable<BuildUI3D>,
                  public engine::IBeginDragHandler,
                  public engine::IDragHandler,
                  public engine::IEndDragHandler {
 public:
  static constexpr const char* RENDER_STAGE_LAYER = "RenderStage";
  static constexpr const char* DEFAULT_LAYER = "Default";
  static constexpr const char* NO_IMAGE = "NoImage";
  static constexpr float ANIM_END_SECONDS = 1.0F;
  static constexpr float ANIM_DELAY_SECONDS = 0.3F;
  static constexpr float BUILDING_CHANGE_DELAY_SECONDS = 0.75F;
  static constexpr float STEP_DEGREES = 30.0F;

  engine::Ref<engine::Transform> SmallBuildingRotateRoot;
  engine::Ref<engine::GameObject> SmallBuilding_1_modelPart, SmallBuilding_2_modelPart, SmallBuilding_3_modelPart, SmallBuilding_4_modelPart;
  engine::Ref<engine::GameObject> BigBuilding_1, BigBuilding_2, BigBuilding_3, BigBuilding_4;
  engine::Ref<engine::Transform> BigBuildingEndPos_Mid, BigBuildingEndPos_Left, BigBuildingEndPos_Right;
  const engine::Shader* SmallBuildingDefaultShader = nullptr;
  const engine::Shader* SmallBuildingSelectedShader = nullptr;
  engine::Ref<engine::Text> SelectedNameLabel, SelectedStatLabel, LeftBuildingNameLabel, RightBuildingNameLabel;
  engine::Ref<engine::Image> SelectedBuildingIcon;
  // Carried by the stage's scene; the stage's logic does not use them.
  engine::Ref<engine::Transform> ModelRoot, ModelCameraRotateRoot;
  engine::Ref<engine::GameObject> SmallBuilding_1, SmallBuilding_2, SmallBuilding_3, SmallBuilding_4;

  BuildUI3D() = default;
  // A copy (the stage of a window made from its template) takes the scene's fields, pointed at
  // its own copied parts; it is set up by its own Init.
  BuildUI3D(const BuildUI3D& pOther);
  BuildUI3D& operator=(const BuildUI3D&) = delete;
  void RemapCopiedParts(const engine::CloneRemap& pMap);

  std::shared_ptr<IBuildingAssetManager> buildingAssetManager;
  std::shared_ptr<IGameData> gameData;

  // The shown name of a building type (its display package's name text); empty when unknown.
  static std::string BuildingName(const IGameData* pGameData, int32_t pType);

  void Init(std::function<void(int32_t)> pCallback, int32_t pSlotType, int32_t pStartType);
  void OnLeftArrowPress(bool pPressed);
  void OnRightArrowPress(bool pPressed);
  void OnDragBegin() {}
  void OnDrag() {}
  void OnDragEnd() {}
  // A drag on the stage's area reaches the three drag handlers (which do nothing).
  void OnBeginDrag(const engine::PointerEventData& /*pEventData*/) override { OnDragBegin(); }
  void OnDrag(const engine::PointerEventData& /*pEventData*/) override { OnDrag(); }
  void OnEndDrag(const engine::PointerEventData& /*pEventData*/) override { OnDragEnd(); }

  // The type beside pType: the right one when pRight, else the left one.
  int32_t GetSideType(int32_t pType, bool pRight) const;
  void SetStageUI(int32_t pCenterType, int32_t pLeftType, int32_t pRightType);
  void Step(float pDeltaTime);

  int32_t SelectedBuildingID() const { return selectedBuildingID; }
  float NewAngle() const { return newAngle; }
  float AngleWanted() const { return AngleWantedValue; }
  bool IsBuildingChanged() const { return isBuildingChanged; }
  const std::vector<data::BuildingData>& BuildingDataList() const { return buildingDataList; }
  std::function<void(int32_t)> SetInfoForBuilding;

 protected:
  void Update() override;

 private:
  engine::GameObject* Big(int32_t pPosition) const;
  engine::GameObject* SmallPart(int32_t pPosition) const;
  int32_t EntryOf(int32_t pPosition) const { return pPosition % 4; }
  void LoadSelected();
  void OnModelLoaded(engine::GameObject* pModel, int64_t pTypeId);
  void Slide(int32_t pPosition, engine::Transform* pTarget, float pFactor);

  float newAngle = 0.0F;
  float AngleWantedValue = 0.0F;
  int32_t selectedBuildingID = 3;
  bool isBuildingChanged = false;
  std::array<bool, 4> isBigBuildingAnim{};
  float animEndTimer = ANIM_END_SECONDS;
  float animDelayTimer = ANIM_DELAY_SECONDS;
  float buildingChangeDelayTimer = BUILDING_CHANGE_DELAY_SECONDS;
  std::vector<data::BuildingData> buildingDataList;
  bool initialized = false;
};

}  // namespace vyk::quillon

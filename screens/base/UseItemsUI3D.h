#pragma once
// UseItemsUI3D: a panel previewing a building model at a level, with the building's name and
// its current and next level. It keeps at most one model: every SetModelBuilding and Reset
// destroys the one shown. The model's graphics part is shown under ModelRoot on the render
// layer "RenderStage", at DefaultBuildingScale, or at ((MenuSize - 400) / -250 + 1) * 0.3 + 0.2
// when the model carries building anchors (0.68 for the anchors' usual 250); the rest of the
// loaded object is destroyed. A model that never arrives leaves the panel empty with its labels.
//
// Main thread only.

#include <cstdint>
#include <memory>

#include "app/services/IGameData.h"
#include "base/scene/IBuildingAssetManager.h"
#include "platform/engine/CloneRemap.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Text.h"
#include "platform/engine/Transform.h"
#include "records/BuildingDataStorage.h"

namespace vyk::quillon {

class UseItemsUI3D final : public engine::Cloneable<UseItemsUI3D> {
 public:
  static constexpr const char* RENDER_STAGE_LAYER = "RenderStage";

  UseItemsUI3D() = default;
  // A copy (the panel of a window made from its template) takes the scene's fields, pointed at its
  // own copied parts; it shows no model and injects its own services.
  UseItemsUI3D(const UseItemsUI3D& pOther)
      : Cloneable(pOther),
        ModelRoot(pOther.ModelRoot),
        ModelCameraRotateRoot(pOther.ModelCameraRotateRoot),
        BuildingInfoRoot(pOther.BuildingInfoRoot),
        BuildingInfoBackdropRoot(pOther.BuildingInfoBackdropRoot),
        BuildingNameLabel(pOther.BuildingNameLabel),
        BuildingLevelLabel(pOther.BuildingLevelLabel),
        BuildingNextLevelLabel(pOther.BuildingNextLevelLabel),
        DefaultBuildingScale(pOther.DefaultBuildingScale) {}
  UseItemsUI3D& operator=(const UseItemsUI3D&) = delete;
  void RemapCopiedParts(const engine::CloneRemap& pMap) {
    engine::RemapToCopy(ModelRoot, pMap);
    engine::RemapToCopy(ModelCameraRotateRoot, pMap);
    engine::RemapToCopy(BuildingInfoRoot, pMap);
    engine::RemapToCopy(BuildingInfoBackdropRoot, pMap);
    engine::RemapToCopy(BuildingNameLabel, pMap);
    engine::RemapToCopy(BuildingLevelLabel, pMap);
    engine::RemapToCopy(BuildingNextLevelLabel, pMap);
  }

  void Init();
  void SetEmpty() { Reset(); }
  void Reset();
  void SetModelBuilding(const data::BuildingData& pBuildingData, int32_t pLevel);
  void LoadAsset(int32_t pTypeID, int32_t pLevel);
  void AssetLoaded(engine::GameObject* pAsset, int64_t pTypeID);
  engine::Transform* GetCameraRotateRoot() const { return ModelCameraRotateRoot.Get(); }
  engine::GameObject* ShownModel() const { return modelRoot.Get(); }
  // The scale a loaded model is shown at.
  static float ScaleFor(engine::GameObject* pAsset, float pDefaultScale);

  engine::Ref<engine::Transform> ModelRoot;
  engine::Ref<engine::Transform> ModelCameraRotateRoot;
  engine::Ref<engine::GameObject> BuildingInfoRoot;
  engine::Ref<engine::GameObject> BuildingInfoBackdropRoot;
  engine::Ref<engine::Text> BuildingNameLabel;
  engine::Ref<engine::Text> BuildingLevelLabel;
  engine::Ref<engine::Text> BuildingNextLevelLabel;
  float DefaultBuildingScale = 0.32F;

  std::shared_ptr<IBuildingAssetManager> BuildingAssetManager;
  std::shared_ptr<IGameData> GameData;

 private:
  void ShowInfo(bool pShow);
  engine::Ref<engine::GameObject> modelRoot;
};

}  // namespace vyk::quillon

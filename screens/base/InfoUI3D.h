#pragma once
// InfoUI3D: the building model of the information window, on the window's render stage. The
// information view shows it under InfoBuildingModelRoot (InfoModelRoot shown), the upgrade view
// under UpgradeBuildingModelRoot (UpgradeModelRoot shown); the other root is hidden.
//
//   - Each SetBuildingInfo / SetBuildingUpgrade destroys the model shown and loads the model of
//     the level again (level 0, a slot's construction view, shows the level-1 model).
//   - A loaded model's graphics are kept, on the render layer "RenderStage", named after the
//     model with "(Graphic)"; the rest of the loaded object is destroyed. The model parent is
//     scaled by DefaultBuildingScale, or by ((MenuSize - 400) / -250 + 1) * 0.3 + 0.2 when the
//     model carries building anchors; the graphics take the template's relative scale and
//     position offset (TemplateScaleDeclarator, TemplatePosOffsetDeclarator).
//   - A model that arrives after the panel is gone is destroyed; a model without graphics shows
//     nothing.
//
// Main thread only.

#include <cstdint>
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {

namespace data {
struct BuildingData;
}

class IBuildingAssetManager;
class IGameData;

class InfoUI3D final : public engine::Cloneable<InfoUI3D> {
 public:
  static constexpr const char* RENDER_STAGE_LAYER = "RenderStage";

  void SetBuildingInfo(const data::BuildingData& pRow, int32_t pLevel);
  void SetBuildingUpgrade(const data::BuildingData& pRow, int32_t pLevel);
  void LoadAsset(int32_t pTypeId, int32_t pLevel);
  void AssetLoaded(engine::GameObject* pModel, int64_t pId);
  void ResetUI();
  // Takes the building asset manager and the game data from the service container once (the
  // ones already set stay).
  void InjectData();

  engine::GameObject* ShownModel() const { return modelRoot.Get(); }
  engine::Transform* ModelParent() const { return buildingModelParent.Get(); }

  engine::Ref<engine::Transform> InfoModelRoot;
  engine::Ref<engine::Transform> UpgradeModelRoot;
  engine::Ref<engine::Transform> InfoBuildingModelRoot;
  engine::Ref<engine::Transform> UpgradeBuildingModelRoot;
  float DefaultBuildingScale = 0.32F;
  std::shared_ptr<IBuildingAssetManager> buildingAssetManager;
  std::shared_ptr<IGameData> gameData;

 private:
  void Show(engine::Transform* pRoot, engine::Transform* pParent, const data::BuildingData& pRow, int32_t pLevel);

  engine::Ref<engine::Transform> buildingModelParent;
  engine::Ref<engine::GameObject> modelRoot;
  bool injected = false;
};

}  // namespace vyk::quillon

/*
 * Shows one building model at a time. Both public setters pick a root and a model parent and go
 * through Show, which clears the stage, remembers the parent and asks the asset manager for the
 * model. The model comes back through a callback into AssetLoaded, which moves its graphics under
 * the remembered parent and destroys the rest. The two halves share buildingModelParent and
 * modelRoot, so Show has to set the parent before it starts the load.
 */
#include "screens/base/InfoUI3D.h"

#include <algorithm>

#include "app/runtime/GameContainer.h"
#include "app/services/IGameData.h"
#include "base/ambience/TemplateScaleDeclarator.h"
#include "base/scene/IBuildingAssetManager.h"
#include "base/scene/PlayerBaseBuildingGraphicsHandler.h"
#include "data/core/GameUtil.h"
#include "platform/engine/Physics.h"
#include "records/BuildingDataStorage.h"
#include "screens/base/UseItemsUI3D.h"

namespace vyk::quillon {

namespace {

void SetActive(const engine::Ref<engine::Transform>& pRoot, bool pActive) {
  if (engine::Transform* root = pRoot.Get()) root->gameObject()->SetActive(pActive);
}

}  // namespace

void InfoUI3D::InjectData() {
  if (injected) return;
  // Set before the container is checked, so the lookup is tried a single time and later calls
  // return at once.
  injected = true;
  di::Container* container = library::GameContainer::Container();
  if (container == nullptr) return;
  if (!buildingAssetManager) buildingAssetManager = container->TryResolve<IBuildingAssetManager>();
  if (!gameData) gameData = container->TryResolve<IGameData>();
}

void InfoUI3D::ResetUI() {
  if (engine::GameObject* model = modelRoot.Get()) engine::Destroy(model);
  modelRoot = nullptr;
  SetActive(InfoModelRoot, false);
  SetActive(UpgradeModelRoot, false);
}

void InfoUI3D::Show(engine::Transform* pRoot, engine::Transform* pParent, const data::BuildingData& pRow, int32_t pLevel) {
  InjectData();
  // ResetUI hides both roots, so the chosen one has to be switched on after it.
  ResetUI();
  buildingModelParent = pParent;
  if (pRoot != nullptr) pRoot->gameObject()->SetActive(true);
  LoadAsset(pRow.Type, pLevel);
}

void InfoUI3D::SetBuildingInfo(const data::BuildingData& pRow, int32_t pLevel) {
  Show(InfoModelRoot.Get(), InfoBuildingModelRoot.Get(), pRow, pLevel);
}

void InfoUI3D::SetBuildingUpgrade(const data::BuildingData& pRow, int32_t pLevel) {
  Show(UpgradeModelRoot.Get(), UpgradeBuildingModelRoot.Get(), pRow, pLevel);
}

void InfoUI3D::LoadAsset(int32_t pTypeId, int32_t pLevel) {
  if (!buildingAssetManager) return;
  // The callback captures an engine reference rather than a bare this, so Get can tell that the
  // panel was destroyed while the load ran.
  buildingAssetManager->LoadBuilding(pTypeId, std::max(1, pLevel), [self = engine::Ref<InfoUI3D>(this)](engine::GameObject* pModel, int64_t pId) {
    if (InfoUI3D* panel = self.Get()) {
      panel->AssetLoaded(pModel, pId);
    } else if (pModel != nullptr) {
      engine::Destroy(pModel);
    }
  }, pTypeId);
}

void InfoUI3D::AssetLoaded(engine::GameObject* pModel, int64_t /*pId*/) {
  if (pModel == nullptr) return;
  // Read on arrival, not captured with the request: a model lands under the parent set by the
  // latest Show.
  engine::Transform* parent = buildingModelParent.Get();
  const float scale = UseItemsUI3D::ScaleFor(pModel, DefaultBuildingScale);
  if (parent != nullptr) parent->SetLocalScale({scale, scale, scale});
  auto* handler = pModel->GetComponentInChildren<PlayerBaseBuildingGraphicsHandler>(true);
  engine::Transform* graphics = handler != nullptr ? handler->Graphics() : nullptr;
  const auto* relative = pModel->GetComponentInChildren<TemplateScaleDeclarator>(true);
  const auto* offset = pModel->GetComponentInChildren<TemplatePosOffsetDeclarator>(true);
  const float relativeScale = relative != nullptr ? relative->RelativeScale : 1.0F;
  const engine::Vector3 position = offset != nullptr ? offset->posOffset : engine::Vector3{0.0F, 0.0F, 0.0F};
  // Graphics that are the loaded root itself are not kept, because pModel is destroyed below and
  // would take them with it.
  if (graphics != nullptr && graphics->gameObject() != pModel) {
    graphics->SetParent(parent, false);
    graphics->SetLocalPosition(position);
    graphics->SetLocalScale({relativeScale, relativeScale, relativeScale});
    // Hidden while it is renamed and moved to the render layer, and shown again only once it is
    // fully set up.
    graphics->gameObject()->SetActive(false);
    graphics->gameObject()->SetName(pModel->name() + "(Graphic)");
    const int layer = engine::LayerMask::NameToLayer(RENDER_STAGE_LAYER);
    // NameToLayer gives -1 for an unknown layer name; the graphics then stay on the layers they
    // came with.
    if (layer >= 0) GameUtil::ChangeLayer(graphics->gameObject(), layer);
    // ResetUI emptied the stage at the request, but another load may have delivered since; its
    // model gives way to this one.
    if (engine::GameObject* shown = modelRoot.Get()) engine::Destroy(shown);
    modelRoot = graphics->gameObject();
    graphics->gameObject()->SetActive(true);
  }
  engine::Destroy(pModel);
}

}  // namespace vyk::quillon

/*
 * Loads a building model for a preview panel and puts its graphics under ModelRoot beside the name
 * and level labels. SetModelBuilding clears the panel, writes the labels and starts the load;
 * AssetLoaded later takes the graphics out of the delivered object and destroys the rest. Init
 * must have found the asset manager before that, or no model is requested.
 */
#include "screens/base/UseItemsUI3D.h"

#include <string>

#include "app/runtime/GameContainer.h"
#include "base/scene/PlayerBaseBuildingAnchors.h"
#include "base/scene/PlayerBaseBuildingGraphicsHandler.h"
#include "data/core/GameUtil.h"
#include "data/text/GameText.h"
#include "platform/engine/Physics.h"

namespace vyk::quillon {

// Services that are already set are kept; only empty ones are resolved.
void UseItemsUI3D::Init() {
  di::Container* container = library::GameContainer::Container();
  if (container == nullptr) return;
  if (!BuildingAssetManager) BuildingAssetManager = container->TryResolve<IBuildingAssetManager>();
  if (!GameData) GameData = container->TryResolve<IGameData>();
}

void UseItemsUI3D::ShowInfo(bool pShow) {
  if (engine::GameObject* root = BuildingInfoRoot.Get()) root->SetActive(pShow);
  if (engine::GameObject* root = BuildingInfoBackdropRoot.Get()) root->SetActive(pShow);
}

// modelRoot is the model now shown and is destroyed here; ModelRoot, differing only in its
// capital, is the lasting parent and stays.
void UseItemsUI3D::Reset() {
  if (engine::GameObject* model = modelRoot.Get()) engine::Destroy(model);
  modelRoot = nullptr;
  ShowInfo(false);
}

void UseItemsUI3D::SetModelBuilding(const data::BuildingData& pBuildingData, int32_t pLevel) {
  Reset();
  const std::string name = pBuildingData.DisplayPackage ? pBuildingData.DisplayPackage->Get("LocNameReference") : std::string();
  if (engine::Text* label = BuildingNameLabel.Get()) label->SetText(GameText::Get(name));
  if (engine::Text* label = BuildingLevelLabel.Get()) label->SetText(GameText::Get("LEVEL_SHORT_TEXT") + " " + std::to_string(pLevel));
  if (engine::Text* label = BuildingNextLevelLabel.Get()) {
    label->SetText(GameText::Get("LEVEL_SHORT_TEXT") + " " + std::to_string(pLevel + 1));
  }
  ShowInfo(true);
  LoadAsset(pBuildingData.Type, pLevel);
}

void UseItemsUI3D::LoadAsset(int32_t pTypeID, int32_t pLevel) {
  if (!BuildingAssetManager) return;
  // The delivered object belongs to the receiver, so when the panel is gone by then it is
  // destroyed here instead of being left behind.
  BuildingAssetManager->LoadBuilding(pTypeID, pLevel, [self = engine::Ref<UseItemsUI3D>(this)](engine::GameObject* pAsset, int64_t pId) {
    if (UseItemsUI3D* panel = self.Get()) {
      panel->AssetLoaded(pAsset, pId);
    } else if (pAsset != nullptr) {
      engine::Destroy(pAsset);
    }
  }, pTypeID);
}

float UseItemsUI3D::ScaleFor(engine::GameObject* pAsset, float pDefaultScale) {
  const auto* anchors = pAsset != nullptr ? pAsset->GetComponentInChildren<PlayerBaseBuildingAnchors>(true) : nullptr;
  if (anchors == nullptr) return pDefaultScale;
  // A larger MenuSize gives a smaller scale: 150 gives 0.8, 400 gives 0.5 and 650 gives 0.2.
  return ((anchors->MenuSize - 400.0F) / -250.0F + 1.0F) * 0.3F + 0.2F;
}

void UseItemsUI3D::AssetLoaded(engine::GameObject* pAsset, int64_t pTypeID) {
  (void)pTypeID;
  if (pAsset == nullptr) return;
  const float scale = ScaleFor(pAsset, DefaultBuildingScale);
  if (engine::Transform* root = ModelRoot.Get()) root->SetLocalScale({scale, scale, scale});
  auto* handler = pAsset->GetComponentInChildren<PlayerBaseBuildingGraphicsHandler>(true);
  engine::Transform* graphics = handler != nullptr ? handler->Graphics() : nullptr;
  if (graphics != nullptr) {
    // The graphics must leave pAsset before it is destroyed below, or they would go with it. Their
    // own scale is set to 1 because ModelRoot already carries the computed one.
    graphics->SetParent(ModelRoot.Get(), false);
    graphics->SetLocalPosition({0.0F, 0.0F, 0.0F});
    graphics->SetLocalScale({1.0F, 1.0F, 1.0F});
    // Kept inactive until it is on its layer and the previous model is gone.
    graphics->gameObject()->SetActive(false);
    graphics->gameObject()->SetName(pAsset->name() + "(Graphic)");
    const int layer = engine::LayerMask::NameToLayer(RENDER_STAGE_LAYER);
    if (layer >= 0) GameUtil::ChangeLayer(graphics->gameObject(), layer);
    // Two loads started in quick succession can both arrive after the last Reset; the later
    // arrival replaces the earlier one here.
    if (engine::GameObject* shown = modelRoot.Get()) engine::Destroy(shown);
    modelRoot = graphics->gameObject();
    graphics->gameObject()->SetActive(true);
  }
  engine::Destroy(pAsset);
}

}  // namespace vyk::quillon

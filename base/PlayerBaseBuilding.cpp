/*
 * Carries out the parts of a building record that touch its scene model. The model is the only
 * handle stored: both handlers are looked up on it at each call, so they change with it and are
 * null when there is none. SetSceneObject swaps models, DestroyBuilding removes the current one,
 * and SelectBuilding does nothing without a graphics handler.
 */
#include "base/PlayerBaseBuilding.h"

#include <fmt/format.h>

#include "base/scene/PlayerBaseBuildingGraphicsHandler.h"
#include "base/scene/PlayerBaseBuildingInputHandler.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {

std::string PlayerBaseBuilding::ToString() const {
  return fmt::format("[UniqueId={}, SlotId={}, BuildingType={}, BuildingLevel={}, UpgradeTimestamp={}]", uniqueId, slotId,
                     buildingType, buildingLevel, upgradeTimestamp);
}

PlayerBaseBuildingInputHandler* PlayerBaseBuilding::InputHandler() const {
  engine::GameObject* model = sceneObject.Get();
  return model != nullptr ? model->GetComponent<PlayerBaseBuildingInputHandler>() : nullptr;
}

PlayerBaseBuildingGraphicsHandler* PlayerBaseBuilding::GraphicsHandler() const {
  engine::GameObject* model = sceneObject.Get();
  return model != nullptr ? model->GetComponent<PlayerBaseBuildingGraphicsHandler>() : nullptr;
}

// The pose moves over only when both models exist and differ; setting the same model again only
// rewires its input handler. That wiring needs the record to be owned by a shared_ptr, or
// shared_from_this throws.
void PlayerBaseBuilding::SetSceneObject(engine::GameObject* pObject) {
  engine::GameObject* old = sceneObject.Get();
  if (old != nullptr && old != pObject && pObject != nullptr) {
    engine::Transform* from = old->transform();
    engine::Transform* to = pObject->transform();
    to->SetParent(from->parent(), false);
    to->SetLocalPosition(from->localPosition());
    to->SetLocalRotation(from->localRotation());
    to->SetLocalScale(from->localScale());
    engine::DestroyImmediate(old);
  }
  sceneObject = pObject;
  if (PlayerBaseBuildingInputHandler* input = InputHandler()) input->SetBuilding(shared_from_this());
}

void PlayerBaseBuilding::DestroyBuilding() {
  if (engine::GameObject* model = sceneObject.Get()) engine::DestroyImmediate(model);
  sceneObject = nullptr;
}

void PlayerBaseBuilding::SelectBuilding(bool pSelected) {
  if (PlayerBaseBuildingGraphicsHandler* graphics = GraphicsHandler()) graphics->UpdateSelectionEffect(pSelected);
}

}  // namespace vyk::quillon

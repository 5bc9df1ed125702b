/*
 * Ties a slot's record to its scene handler and to the one building standing on it, moving the
 * building's model under the slot or out again. Who takes taps follows from that: the slot's own
 * input goes off on attaching and on again on detaching. The scene side is reached through
 * references that read null once the handler is destroyed, so calls then skip it while the
 * attached building stays recorded.
 */
#include "base/scene/PlayerBaseSlot.h"

#include "base/scene/IConstructionAnimationHandler.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {

PlayerBaseSlot::PlayerBaseSlot(int32_t pSlotType, PlayerBaseSlotHandler* pHandler)
    : handler(pHandler), inputHandler(pHandler), slotType(pSlotType) {
  if (pHandler != nullptr) {
    if (IConstructionAnimationHandler* visuals = pHandler->ConstructionAnimationHandler()) {
      visuals->DisplayAnimatedArtifacts(false);
    }
  }
}

// 0 is returned once the handler is gone, but it is also a handler's default id, so it does not
// prove a dead handler.
int32_t PlayerBaseSlot::SlotId() const {
  const PlayerBaseSlotHandler* live = handler.Get();
  return live != nullptr ? live->SlotId() : 0;
}

engine::GameObject* PlayerBaseSlot::SceneObject() const {
  const PlayerBaseSlotHandler* live = handler.Get();
  return live != nullptr ? live->gameObject() : nullptr;
}

void PlayerBaseSlot::AttachBuilding(const std::shared_ptr<IPlayerBaseBuilding>& pBuilding, bool pIgnoreSceneObject) {
  // Another building keeps the slot; the same one is placed on it again.
  if ((attachedBuilding && attachedBuilding != pBuilding) || pIgnoreSceneObject || !pBuilding) return;
  // Recorded before the model is looked at: a building without a model yet still takes the slot,
  // and a second call with the same building places the model.
  attachedBuilding = pBuilding;
  EnableRenderers(false);
  PlayerBaseSlotHandler* live = handler.Get();
  if (engine::GameObject* model = pBuilding->SceneObject(); model != nullptr && live != nullptr) {
    model->transform()->SetParent(live->transform(), true);
    model->transform()->SetLocalPosition(engine::Vector3::zero());
  }
  if (ISceneObjectInputHandler* input = inputHandler.Get()) input->Enable(false);
}

std::shared_ptr<PlayerBaseBuilding> PlayerBaseSlot::DetachBuilding() {
  if (!attachedBuilding) return nullptr;
  if (engine::GameObject* model = attachedBuilding->SceneObject()) model->transform()->SetParent(nullptr, true);
  // Null comes back for an attached building of another class too, though the slot is emptied all
  // the same.
  auto detached = std::dynamic_pointer_cast<PlayerBaseBuilding>(attachedBuilding);
  attachedBuilding.reset();
  EnableSlot(true);
  return detached;
}

void PlayerBaseSlot::EnableSlot(bool pEnable) {
  if (ISceneObjectInputHandler* input = inputHandler.Get()) input->Enable(pEnable);
  EnableRenderers(false);
}

void PlayerBaseSlot::EnableRenderers(bool) {
  // The marker graphics are hidden whatever is asked: nothing shows them again.
  if (PlayerBaseSlotHandler* live = handler.Get()) live->ShowSlotGraphic(false);
}

IConstructionAnimationHandler* PlayerBaseSlot::Visuals() const {
  const PlayerBaseSlotHandler* live = handler.Get();
  return live != nullptr ? live->ConstructionAnimationHandler() : nullptr;
}

void PlayerBaseSlot::StartConstruction(bool pImmediate) {
  if (auto* visuals = Visuals()) visuals->StartConstruction(pImmediate);
}

void PlayerBaseSlot::FinishConstruction(bool pImmediate) {
  if (auto* visuals = Visuals()) visuals->FinishConstruction(pImmediate);
}

void PlayerBaseSlot::StartUpgradeFX() {
  if (auto* visuals = Visuals()) visuals->StartUpdateFX();
}

void PlayerBaseSlot::ActivateMaxLevelVFX() {
  if (auto* visuals = Visuals()) visuals->ActivateMaxLevelVFX();
}

void PlayerBaseSlot::Dispose() {
  // The visuals are found through the handler, so they must be hidden before the references are
  // cleared.
  if (auto* visuals = Visuals()) visuals->DisplayAnimatedArtifacts(false);
  handler = nullptr;
  inputHandler = nullptr;
}

}  // namespace vyk::quillon

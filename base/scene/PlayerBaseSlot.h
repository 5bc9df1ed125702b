#pragma once
// PlayerBaseSlot: the run-time record of a slot of the base: its type from the slot table, its
// scene handler and the building attached to it.
//
// Guarantees:
//   - AttachBuilding does nothing while another building is attached, nor with the ignore flag;
//     otherwise it parents the building's model under the slot at local position zero, hides the
//     slot's marker graphics and switches the slot's own input off, so taps go to the building.
//   - DetachBuilding unparents the model and switches the slot's input on again; with nothing
//     attached it returns null and changes nothing.
//   - The construction and effect calls forward to the slot's construction visuals when it has
//     some, and do nothing otherwise.
//
// Main thread only.

#include <cstdint>
#include <memory>

#include "base/PlayerBaseBuilding.h"
#include "base/scene/PlayerBaseSlotHandler.h"
#include "logic/conditions/IPlayerBaseSlot.h"
#include "logic/conditions/ISelectableBaseData.h"
#include "platform/di/IDisposable.h"
#include "platform/engine/Object.h"

namespace vyk::quillon {

class PlayerBaseSlot final : public IPlayerBaseSlot, public ISelectableBaseData, public di::IDisposable {
 public:
  PlayerBaseSlot(int32_t pSlotType, PlayerBaseSlotHandler* pHandler);

  int32_t SlotId() const override;
  int32_t SlotType() const override { return slotType; }
  std::shared_ptr<IPlayerBaseBuilding> AttachedBuilding() const override { return attachedBuilding; }
  engine::GameObject* SceneObject() const override;
  bool IsThereBuildingAttached() const { return attachedBuilding != nullptr; }
  PlayerBaseSlotHandler* Handler() const { return handler.Get(); }
  ISceneObjectInputHandler* InputHandler() const { return inputHandler.Get(); }

  void AttachBuilding(const std::shared_ptr<IPlayerBaseBuilding>& pBuilding, bool pIgnoreSceneObject);
  std::shared_ptr<PlayerBaseBuilding> DetachBuilding();
  void EnableSlot(bool pEnable);
  void EnableRenderers(bool pEnable);
  void StartConstruction(bool pImmediate);
  void FinishConstruction(bool pImmediate);
  void StartUpgradeFX();
  void ActivateMaxLevelVFX();
  void Dispose() override;

 private:
  // The slot's construction visuals, or null (no live handler, or none under it).
  IConstructionAnimationHandler* Visuals() const;

  engine::Ref<PlayerBaseSlotHandler> handler;
  engine::Ref<SceneObjectInputHandler> inputHandler;
  std::shared_ptr<IPlayerBaseBuilding> attachedBuilding;
  int32_t slotType;
};
VYK_TYPE_NAME(PlayerBaseSlot, "VYK.Quillon.PlayerBase.PlayerBaseSlot")

}  // namespace vyk::quillon

#pragma once
// PlayerBaseSlotHandler: the scene component of a slot of the base: it carries the slot id, takes
// taps on the slot and lets the layout editor move the slot on the base grid.
//
// Guarantees:
//   - A tap that selects the slot, with a building attached, opens the building's radial menu,
//     pans the base camera to the building, selects the building in the selection record and
//     raises BUILDING_SELECTION; an empty slot opens nothing and leaves the record alone. A
//     deselection raises RESET_SELECTION.
//   - Move glides the slot to the position (a tenth of the rest per physics step, exactly onto
//     it within 0.01); Save puts it on its target at once and stores the pose under the slot id.
//     A slot cannot be deleted.
//   - ShowSlotGraphic switches the marker graphics' object (nothing when there is none).
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "base/SceneObjectInputHandler.h"
#include "base/scene/IMoveableObject.h"

namespace vyk::quillon {

class IConstructionAnimationHandler;

class PlayerBaseSlotHandler final : public engine::Cloneable<PlayerBaseSlotHandler, SceneObjectInputHandler>,
                                    public IMoveableObject {
 public:
  static constexpr float GLIDE_STOP_DISTANCE = 0.01F;

  int32_t SlotId() const { return slotId; }
  void SetSlotId(int32_t pSlotId) { slotId = pSlotId; }
  void ShowSlotGraphic(bool pShow);
  IConstructionAnimationHandler* ConstructionAnimationHandler() const;

  void OnSelected(const void* pInputData, bool pSelected) override;

  int64_t InstanceId() const override { return int64_t{slotId}; }
  engine::Transform* MoveableRoot() const override { return transform(); }
  engine::Vector3 MoveableGridSnappedPosition() const override { return GridSnappedPosition(); }
  void SetInstanceId(int64_t) override {}
  void Move(engine::Vector3 pPosition) override;
  void SetPosition(engine::Vector3 pPosition) override;
  void Save(const std::string& pGraphId) override;
  void Delete() override {}
  bool CanDelete() const override { return false; }
  std::shared_ptr<MoveableObjectPrefs> GetPref() const override;

  int32_t slotId = 0;
  engine::Ref<engine::Transform> graphicsParent;
  bool IsSceneSlot = false;
};

}  // namespace vyk::quillon

#pragma once
// PlayerBaseBuildingInputHandler: the touch handler of a building's model. It selects the building
// (it blinks), opens its radial menu and pans the camera to it; the layout editor moves the slot
// the building stands on through it, saves that slot's pose and deletes movable buildings.
//
// Guarantees:
//   - A model that stands on no slot (a preview) ignores selection entirely.
//   - Move glides the slot under the building (a tenth of the rest per physics step, exactly onto
//     the target within 0.001); Save puts it on its target at once and stores the pose.
//   - Delete (only for a movable building) sends the instant demolition; the slot's layout entry
//     is removed when the server reports the building demolished.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "base/MultipleColliderSceneObjectInputHandler.h"
#include "base/PlayerBaseBuilding.h"
#include "base/scene/IMoveableObject.h"

namespace vyk::quillon {

class PlayerBaseBuildingInputHandler final
    : public engine::Cloneable<PlayerBaseBuildingInputHandler, MultipleColliderSceneObjectInputHandler>,
      public IMoveableObject {
 public:
  static constexpr float GLIDE_STOP_DISTANCE = 0.001F;

  std::shared_ptr<PlayerBaseBuilding> Building() const { return building.lock(); }
  void SetBuilding(const std::shared_ptr<PlayerBaseBuilding>& pBuilding) { building = pBuilding; }

  void OnSelected(const void* pInputData, bool pSelected) override;
  void OnEdit() override;

  int64_t InstanceId() const override;
  engine::Transform* MoveableRoot() const override;
  engine::Vector3 MoveableGridSnappedPosition() const override { return GridSnappedPosition(); }
  void SetInstanceId(int64_t) override {}
  void Move(engine::Vector3 pPosition) override;
  void SetPosition(engine::Vector3 pPosition) override;
  void Save(const std::string& pGraphId) override;
  void Delete() override;
  bool CanDelete() const override;
  std::shared_ptr<MoveableObjectPrefs> GetPref() const override;

 private:
  bool IsMoveable() const;
  std::weak_ptr<PlayerBaseBuilding> building;
};

}  // namespace vyk::quillon

#pragma once
// BasePropHandler: the input handler of a decorative prop of the base: a tappable object the
// layout editor moves, saves and deletes. Its instance id is the key of its entry in the base
// layout (0 until it is given one; a copy starts at 0 too).
//
// Guarantees:
//   - While enabled it is registered with the base service (and its position becomes its
//     GridSnappedPosition); disabled, it is unregistered. SetInstanceId re-registers it.
//   - Move glides (a tenth of the rest per physics step, exactly onto the target within 0.01);
//     Save puts it on its target at once and stores the pose; Delete removes the entry and the
//     object, and does nothing when the layout holds no entry for it.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "base/SceneObjectInputHandler.h"
#include "base/scene/IMoveableObject.h"
#include "records/Obtainable.h"

namespace vyk::quillon {

class BasePropHandler final : public engine::Cloneable<BasePropHandler, SceneObjectInputHandler>, public IMoveableObject {
 public:
  static constexpr float GLIDE_STOP_DISTANCE = 0.01F;

  BasePropHandler() = default;
  // A copy is a new prop: it has no key in the layout until it is given one.
  BasePropHandler(const BasePropHandler& pOther)
      : engine::Cloneable<BasePropHandler, SceneObjectInputHandler>(pOther), IMoveableObject(pOther) {}
  BasePropHandler& operator=(const BasePropHandler&) = delete;

  int64_t InstanceId() const override { return instanceId; }
  engine::Transform* MoveableRoot() const override { return transform(); }
  engine::Vector3 MoveableGridSnappedPosition() const override { return GridSnappedPosition(); }
  void SetInstanceId(int64_t pInstanceId) override;
  void Move(engine::Vector3 pPosition) override;
  void SetPosition(engine::Vector3 pPosition) override;
  void Save(const std::string& pGraphId) override;
  void Delete() override;
  bool CanDelete() const override { return true; }
  std::shared_ptr<MoveableObjectPrefs> GetPref() const override;
  // The prop as an inventory amount (BuildingProp, its definition, 1); none without an entry.
  std::optional<data::Obtainable> GetAsObtainable() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  int64_t instanceId = 0;
};

}  // namespace vyk::quillon

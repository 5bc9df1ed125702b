#pragma once
// IPlayerBaseSlot: a place of the player base where one building stands, as readers see it: its
// slot id, its slot type (from the slot table), the building attached to it (null while none is,
// or while the building's model has not loaded) and the slot's scene object (null once it is gone).
//
// Main thread only.

#include <cstdint>
#include <memory>

#include "core/TypeName.h"
#include "logic/conditions/IPlayerBaseBuilding.h"

namespace vyk::quillon {

class IPlayerBaseSlot {
 public:
  virtual ~IPlayerBaseSlot() = default;
  virtual int32_t SlotId() const = 0;
  virtual int32_t SlotType() const = 0;
  virtual std::shared_ptr<IPlayerBaseBuilding> AttachedBuilding() const = 0;
  virtual engine::GameObject* SceneObject() const = 0;
};
VYK_TYPE_NAME(IPlayerBaseSlot, "VYK.Quillon.PlayerBase.IPlayerBaseSlot")

}  // namespace vyk::quillon

#pragma once
// IMoveableObject: an object the layout editor can move, save and delete (a slot, a building, a
// prop): its instance id, the transform that moves, the grid position it heads for, and the moves.
//   Move glides to the position; SetPosition puts the root there at once; Save puts it on its
//   GridSnappedPosition at once and stores the pose in the base layout; GetPref is the stored
//   entry (null when none).
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/Math.h"

namespace vyk::engine {
class Transform;
}

namespace vyk::quillon {

struct MoveableObjectPrefs;

class IMoveableObject {
 public:
  virtual ~IMoveableObject() = default;
  virtual int64_t InstanceId() const = 0;
  virtual engine::Transform* MoveableRoot() const = 0;
  virtual engine::Vector3 MoveableGridSnappedPosition() const = 0;
  virtual void SetInstanceId(int64_t pInstanceId) = 0;
  virtual void Move(engine::Vector3 pPosition) = 0;
  virtual void SetPosition(engine::Vector3 pPosition) = 0;
  virtual void Save(const std::string& pGraphId) = 0;
  virtual void Delete() = 0;
  virtual bool CanDelete() const = 0;
  virtual std::shared_ptr<MoveableObjectPrefs> GetPref() const = 0;
};

}  // namespace vyk::quillon

#pragma once
// IResourceManager: application-wide pools of scene-object copies, keyed by the
// template's name. See ResourceManager for the guarantees.

#include <string>
#include <unordered_map>
#include <vector>

#include "core/Delegate.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"

namespace vyk::library {

class IResourceManager {
 public:
  using Pool = std::vector<engine::Ref<engine::GameObject>>;
  using Pools = std::unordered_map<std::string, Pool>;

  using Callback = Delegate<void()>;

  virtual ~IResourceManager() = default;
  virtual bool IsInitialized() const = 0;
  // Runs pCallback at once when initialised; otherwise once, when the start-up job has
  // initialised the pools (in the order added; a reset keeps the waiting ones).
  virtual void InvokeWhenInitialized(const Callback& pCallback) = 0;
  // A copy of the template: a pooled one as it was parked, or a new one placed
  // under pParent with the rotation and scale.
  virtual engine::GameObject* Acquire(const engine::GameObject* pTemplate, engine::Transform* pParent,
                                      engine::Quaternion pRotation, engine::Vector3 pScale) = 0;
  // Parks the object in the pool of its name; false when there is no such pool
  // (or the object is already parked).
  virtual bool Release(engine::GameObject* pObject) = 0;
  virtual const Pools& GetPools() const = 0;
};

}  // namespace vyk::library

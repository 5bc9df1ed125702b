#pragma once
// SerializedSceneComponent: raises configured event lists at the moments of
// its life: created (woken), before its first frame (started), each enable,
// each disable, and destroyed. Each list is called in order.

#include <vector>

#include "core/Delegate.h"
#include "platform/engine/GameObject.h"

namespace vyk::library {

class SerializedSceneComponent : public engine::Cloneable<SerializedSceneComponent> {
 public:
  using Callbacks = std::vector<Delegate<void()>>;

  Callbacks WhenWokenCallbacks;
  Callbacks WhenStartedCallbacks;
  Callbacks WhenEnabledCallbacks;
  Callbacks WhenDisabledCallbacks;
  Callbacks WhenDestroyedCallbacks;

 protected:
  void Awake() override { Raise(WhenWokenCallbacks); }
  void Start() override { Raise(WhenStartedCallbacks); }
  void OnEnable() override { Raise(WhenEnabledCallbacks); }
  void OnDisable() override { Raise(WhenDisabledCallbacks); }
  void OnDestroy() override { Raise(WhenDestroyedCallbacks); }

 private:
  static void Raise(const Callbacks& pCallbacks) {
    const Callbacks snapshot = pCallbacks;  // a callback may edit the list
    for (const auto& callback : snapshot) {
      if (callback) callback();
    }
  }
};

}  // namespace vyk::library

#pragma once
// SceneComponentBase: a scene component that caches its own scene object when it wakes.
// The base of the heartbeat and the singleton holder.
//
// Main thread only.

#include "platform/engine/Component.h"

namespace vyk::library {

class SceneComponentBase : public engine::Component {
 public:
  engine::GameObject* sceneObject() const { return sceneObject_; }

 protected:
  // Caches the scene object; subclasses that override it call the base first.
  void Awake() override { sceneObject_ = gameObject(); }

 private:
  engine::GameObject* sceneObject_ = nullptr;
};

}  // namespace vyk::library

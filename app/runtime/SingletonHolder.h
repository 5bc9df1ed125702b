#pragma once
// SingletonHolder: the component of the permanent scene object. When it wakes it
// publishes its object's transform as PermanentSceneObjectParent (other permanent objects
// may be placed under it) and, while the application is running, keeps the object alive
// across scene loads.
//
// Main thread only.

#include "app/runtime/SceneComponentBase.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

namespace vyk::library {

class SingletonHolder : public SceneComponentBase {
 public:
  // The holder's transform, or null when no holder is alive.
  static engine::Transform* PermanentSceneObjectParent();

 protected:
  void Awake() override;

 private:
  static engine::Ref<engine::Transform> permanentParent;
};

}  // namespace vyk::library

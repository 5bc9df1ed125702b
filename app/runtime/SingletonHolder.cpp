#include "app/runtime/SingletonHolder.h"

#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"

namespace vyk::library {

// Shared by all holders; empty until the first one wakes.
engine::Ref<engine::Transform> SingletonHolder::permanentParent;

engine::Transform* SingletonHolder::PermanentSceneObjectParent() { return permanentParent.Get(); }

void SingletonHolder::Awake() {
  SceneComponentBase::Awake();
  // The last holder to wake wins, replacing the transform published by an earlier one.
  permanentParent = engine::Ref<engine::Transform>(transform());
  if (engine::Application::isPlaying()) engine::DontDestroyOnLoad(gameObject());
}

}  // namespace vyk::library

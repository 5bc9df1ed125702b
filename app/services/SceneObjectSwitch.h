#pragma once
// SceneObjectSwitch: a pair of scene objects of which one is shown and the other hidden (a
// toggle's "on" and "off" looks, set in the scene).
//
// What holds:
//   - SetActive(true) activates OnSceneObject and deactivates OffSceneObject; SetActive(false)
//     the other way round. An unset or destroyed object is skipped; the other one is still
//     switched.
//   - IsActive() answers whether OnSceneObject is itself active (its own flag, not its place in
//     the hierarchy); false when it is unset or destroyed.
//   - The objects are weak references: a switch never touches a destroyed object.
//
// Main thread only.

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace vyk::quillon {

struct SceneObjectSwitch {
  engine::Ref<engine::GameObject> OnSceneObject;
  engine::Ref<engine::GameObject> OffSceneObject;

  void SetActive(bool pIsActive) const {
    if (engine::GameObject* on = OnSceneObject.Get()) on->SetActive(pIsActive);
    if (engine::GameObject* off = OffSceneObject.Get()) off->SetActive(!pIsActive);
  }

  bool IsActive() const {
    const engine::GameObject* on = OnSceneObject.Get();
    return on != nullptr && on->activeSelf();
  }
};

}  // namespace vyk::quillon

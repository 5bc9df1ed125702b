#pragma once
// Small helpers the base windows' code-built scenes share: a UI child made under a parent, and a
// component found by its path below a window.

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon::sceneparts {

inline engine::GameObject* Child(engine::Transform* pParent, const char* pName) {
  engine::GameObject* child = engine::GameObject::CreateUI(pName);
  child->transform()->SetParent(pParent, false);
  return child;
}

template <typename T>
T* Named(const engine::Component& pOwner, const char* pName) {
  engine::Transform* found = pOwner.transform()->Find(pName);
  return found != nullptr ? found->gameObject()->GetComponent<T>() : nullptr;
}

}  // namespace vyk::quillon::sceneparts

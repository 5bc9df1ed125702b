#pragma once
// Small helpers of the radar's code-built scenes: a UI child under a parent, a part found by name
// below a root, and the fix-up a copied component runs on its references into the copied subtree.

#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <functional>
#include <stdexcept>

#include "platform/engine/Button.h"
#include "platform/engine/CloneRemap.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon::radarscene {

// Runs pForget, the removal of a part's listeners from the notification bus or the data centre.
// Either may have been disposed before the radar's parts at shut-down: its listeners went with
// it, and there is nothing left to remove.
template <class F>
void ForgetListeners(F&& pForget) {
  try {
    std::forward<F>(pForget)();
  } catch (const std::logic_error&) {
  }
}

inline engine::GameObject* Child(engine::GameObject* pParent, std::string_view pName) {
  engine::GameObject* child = engine::GameObject::CreateUI(std::string(pName));
  if (pParent != nullptr) child->transform()->SetParent(pParent->transform(), false);
  return child;
}

template <class T>
T* ChildWith(engine::GameObject* pParent, std::string_view pName) {
  return Child(pParent, pName)->AddComponent<T>();
}

// The first descendant of the name, depth first (inactive ones too).
inline engine::Transform* FindDeep(const engine::Transform* pRoot, std::string_view pName) {
  if (pRoot == nullptr) return nullptr;
  for (int i = 0; i < pRoot->childCount(); ++i) {
    engine::Transform* child = pRoot->GetChild(i);
    if (child->gameObject()->name() == pName) return child;
    if (engine::Transform* found = FindDeep(child, pName)) return found;
  }
  return nullptr;
}

template <class T>
T* Part(const engine::Transform* pRoot, std::string_view pName) {
  engine::Transform* found = FindDeep(pRoot, pName);
  return found != nullptr ? found->gameObject()->GetComponent<T>() : nullptr;
}

inline engine::GameObject* PartObject(const engine::Transform* pRoot, std::string_view pName) {
  engine::Transform* found = FindDeep(pRoot, pName);
  return found != nullptr ? found->gameObject() : nullptr;
}

// A reference of a copy made by Instantiate moved to the copy of what it named.
template <class T>
void Remap(const engine::CloneRemap& pMap, engine::Ref<T>& pRef) {
  if constexpr (std::is_same_v<T, engine::GameObject>) {
    pRef = pMap.CopyOf(pRef.Get());
  } else {
    pRef = pMap.CopyOfAs(pRef.Get());
  }
}
template <class T>
void Remap(const engine::CloneRemap& pMap, std::vector<engine::Ref<T>>& pRefs) {
  for (engine::Ref<T>& ref : pRefs) Remap(pMap, ref);
}
template <class... R>
void RemapAll(const engine::CloneRemap& pMap, R&... pRefs) {
  (Remap(pMap, pRefs), ...);
}

// The button of the part named pName runs pAction alone; nothing without such a part.
inline void Wire(const engine::Transform* pRoot, std::string_view pName, std::function<void()> pAction) {
  auto* button = Part<engine::Button>(pRoot, pName);
  if (button == nullptr) return;
  button->onClick.RemoveAllListeners();
  button->onClick.AddListener(std::move(pAction));
}

inline void SetActive(const engine::Ref<engine::GameObject>& pObject, bool pActive) {
  if (engine::GameObject* object = pObject.Get()) object->SetActive(pActive);
}

}  // namespace vyk::quillon::radarscene

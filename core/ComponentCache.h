#pragma once
// ComponentCache: a registry of components by exact run-time type and scene
// node, for fast "nearest ancestor with a component of type T" look-ups.
//
// A component is found only under the exact type it was registered with
// (asking for a base type does not find a derived component). The cache never
// removes a type or a node; Unregister only takes the component out of its
// list, and a node whose list became empty is passed over. Components
// unregister themselves before they are destroyed (the cacheable component
// base does so), so the cache never hands out a destroyed component.
//
// Process-wide static data; main thread only, no lock.

#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/engine/GameObject.h"

namespace vyk::library {

class ComponentCache {
 public:
  // Files the component under its exact type and its node, once.
  static void Register(engine::Component* pComponent);
  static void Unregister(engine::Component* pComponent);

  template <typename T>
  static T* GetComponentInParents(const engine::GameObject* pObject) {
    const auto* nodes = NodesOf(typeid(T));
    if (nodes == nullptr || pObject == nullptr) return nullptr;
    for (const engine::Transform* node = pObject->transform()->parent(); node != nullptr; node = node->parent()) {
      auto it = nodes->find(node->gameObject());
      if (it != nodes->end() && !it->second.empty()) return static_cast<T*>(it->second.front());
    }
    return nullptr;
  }

  // Appends every entry of the first ancestor whose list for T is not empty.
  template <typename T>
  static bool GetComponentsInParents(const engine::GameObject* pObject, std::vector<T*>& pList) {
    const auto* nodes = NodesOf(typeid(T));
    if (nodes == nullptr || pObject == nullptr) return false;
    for (const engine::Transform* node = pObject->transform()->parent(); node != nullptr; node = node->parent()) {
      auto it = nodes->find(node->gameObject());
      if (it != nodes->end() && !it->second.empty()) {
        for (engine::Component* c : it->second) pList.push_back(static_cast<T*>(c));
        return true;
      }
    }
    return false;
  }

  static void LogComponentInstances() {}

  // Forgets everything (tests).
  static void Clear();

 private:
  using NodeMap = std::unordered_map<const engine::GameObject*, std::vector<engine::Component*>>;
  static const NodeMap* NodesOf(std::type_index pType);
  static std::unordered_map<std::type_index, NodeMap>& Cache();
};

}  // namespace vyk::library

#pragma once
// SceneObjectExtensions and TransformExtensions: helpers on scene objects and
// the scene hierarchy shared by the presentation code.
//
// "Below an object" means the object itself and all its descendants, depth
// first, the object first. Parent searches never look at the object itself.
// A null object is answered with null / nothing / the empty string.
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/RendererType.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Renderer.h"

namespace vyk::library {

struct SceneObjectExtensions {
  // The first ancestor's component of type T, going upwards from the parent.
  // A positive pMaxRecursionCount limits the ancestors examined (1: the parent
  // only); 0 and negative values mean no limit.
  template <typename T>
  static T* GetComponentInParents(const engine::GameObject* pObject, int32_t pMaxRecursionCount = -1) {
    if (pObject == nullptr) return nullptr;
    int32_t examined = 0;
    for (engine::Transform* node = pObject->transform()->parent(); node != nullptr; node = node->parent()) {
      if (pMaxRecursionCount > 0 && examined++ >= pMaxRecursionCount) return nullptr;
      if (T* found = node->gameObject()->GetComponent<T>()) return found;
    }
    return nullptr;
  }

  // Null without a parent; else the parent's components of type T, then the
  // grandparent's, and so on to the top.
  template <typename T>
  static std::unique_ptr<std::vector<T*>> GetComponentsInParents(const engine::GameObject* pObject) {
    if (pObject == nullptr || pObject->transform()->parent() == nullptr) return nullptr;
    auto out = std::make_unique<std::vector<T*>>();
    for (engine::Transform* node = pObject->transform()->parent(); node != nullptr; node = node->parent()) {
      for (T* found : node->gameObject()->GetComponents<T>()) out->push_back(found);
    }
    return out;
  }

  template <typename T>
  static T* GetComponentInChildren(const engine::GameObject* pObject, bool pIncludeInactive) {
    return pObject ? pObject->GetComponentInChildren<T>(pIncludeInactive) : nullptr;
  }

  // The object's own component of type T (which may be an interface).
  template <typename T>
  static T* GetComponentWithInterface(const engine::GameObject* pObject) {
    return pObject ? pObject->GetComponent<T>() : nullptr;
  }

  template <typename T>
  static T* GetOrAddComponent(engine::GameObject* pObject) {
    if (pObject == nullptr) return nullptr;
    if (T* found = pObject->GetComponent<T>()) return found;
    return pObject->AddComponent<T>();
  }

  static void SetLayer(engine::GameObject* pObject, int pLayer, bool pRecursive);
  // The empty string when pRoot is the object's own node; otherwise the names
  // from below pRoot (or from the top when pRoot is not an ancestor) down to
  // the object, joined by "/".
  static std::string GetTransformPath(const engine::GameObject* pObject, const engine::Transform* pRoot);
  // The object's name with at most pRecursiveCount ancestors' names in front.
  static std::string GetTransformPath(const engine::GameObject* pObject, int32_t pRecursiveCount);
  static void ToggleActive(engine::GameObject* pObject);
};

struct TransformExtensions {
  // The tag of renderers that selection highlighting leaves alone.
  static constexpr std::string_view IGNORE_SELECTION_SHADERS_TAG = "IgnoreSelectionShaders";

  // Appends to pOutput (not emptied first), in search order, every renderer
  // below pParent (inactive ones too with pIncludeInactive) whose exact kind
  // is a mesh, skinned mesh or particle system renderer not set in
  // pIgnoreRenderers, and whose object's tag is not "IgnoreSelectionShaders".
  // Renderers of any other kind are never appended. Uses one process-wide
  // scratch list, emptied before and after (main thread only; not re-entrant).
  static void GetRenderersInChildren(const engine::Transform* pParent, std::vector<engine::Renderer*>& pOutput,
                                     RendererType pIgnoreRenderers, bool pIncludeInactive);

  // Walks pPath ("A/B") down from pRoot, each part a direct child by name. At
  // the first missing part: with pAbsoluteParent, returns the last node found
  // and leaves pTarget where it is; without, stops there. Otherwise pTarget
  // becomes a child of the last node found (keeping its world placement),
  // which is returned.
  static engine::Transform* SetParent(engine::Transform* pTarget, engine::Transform* pRoot, std::string_view pPath,
                                      bool pAbsoluteParent);
};

}  // namespace vyk::library

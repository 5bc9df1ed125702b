#pragma once
// GameObject: a node of the scene hierarchy: a name, its own active flag, a
// layer, a tag, a Transform and a list of components.
//
// Scene objects are owned by the engine (Engine), which must exist; they are
// made with GameObject::Create or Instantiate and end with Destroy (at the
// end of the frame) or DestroyImmediate (at once). Destroying an object
// destroys its children and components; every Ref to them answers nullptr
// afterwards.
//
// activeSelf is the object's own flag; activeInHierarchy is true when the
// object and all its ancestors are active. Only objects active in the
// hierarchy get frame calls and can run routines.
//
// Component look-ups (GetComponent<T> and friends) match T and any class
// derived from it, in the order the components were added. "In children"
// searches the object itself first, then its descendants depth first in
// sibling order; without pIncludeInactive only objects active in the
// hierarchy are searched.
//
// Instantiate copies an object and its whole subtree: names (the copy's top
// object gets the suffix "(Clone)"), active flags, layers, tags, local
// placement and every component through Component::Clone. When a component
// cannot be copied, nothing is made and std::logic_error names it. The copy
// gets its Awake / OnEnable calls once it is complete and placed.
//
// Main thread only.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Scene.h"

namespace vyk::engine {

class Engine;
class Transform;
namespace detail {
struct EngineImpl;
}

enum class PrimitiveType : int32_t { Cube = 3, Quad = 5 };

class GameObject final : public Object {
 public:
  ~GameObject() override;

  // A new, active, empty object (a Transform only) as the last root of the
  // active scene, or of the scene whose builder is running. Needs an engine.
  static GameObject* Create(std::string pName = "GameObject");
  // The same, for a UI element: its Transform is a RectTransform
  // (RectTransform.h). The kind of Transform is fixed for the object's life;
  // Instantiate gives a copy the same kind.
  static GameObject* CreateUI(std::string pName = "GameObject");
  // A primitive shape: for a cube, an object named "Cube" with a unit cube mesh (24 vertices, one
  // quad of 4 per face, outward normals), a mesh renderer and a unit box collider.
  static GameObject* CreatePrimitive(PrimitiveType pType);
  // The first object active in the hierarchy with that name, searching the
  // loaded scenes in load order, each depth first; nullptr when none.
  static GameObject* Find(std::string_view pName);

  const std::string& name() const { return name_; }
  void SetName(std::string pName) { name_ = std::move(pName); }
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool pActive);
  int layer() const { return layer_; }
  void SetLayer(int pLayer) { layer_ = pLayer; }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string pTag) { tag_ = std::move(pTag); }
  bool CompareTag(std::string_view pTag) const { return tag_ == pTag; }

  Transform* transform() const { return transform_; }
  Scene scene() const;
  Engine& engine() const { return *engine_; }

  // Adds a new component constructed from the arguments. On an object
  // active in the hierarchy its Awake and (when enabled) OnEnable run before
  // this returns.
  template <class T, class... Args>
  T* AddComponent(Args&&... pArgs) {
    static_assert(std::is_base_of_v<Component, T>, "T must derive from Component");
    auto component = std::make_unique<T>(std::forward<Args>(pArgs)...);
    T* raw = component.get();
    Attach(std::move(component));
    return raw;
  }

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
    }
    return out;
  }
  template <class T>
  T* GetComponentInChildren(bool pIncludeInactive = false) const {
    T* found = nullptr;
    Walk(pIncludeInactive, [&](const GameObject& o) {
      found = o.GetComponent<T>();
      return found == nullptr;
    });
    return found;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool pIncludeInactive = false) const {
    std::vector<T*> out;
    Walk(pIncludeInactive, [&](const GameObject& o) {
      for (T* t : o.GetComponents<T>()) out.push_back(t);
      return true;
    });
    return out;
  }
  // The first component of type T on the object or its ancestors, nearest first.
  template <class T>
  T* GetComponentInParent(bool pIncludeInactive = false) const {
    for (const GameObject* o = this; o; o = o->Parent()) {
      if (!pIncludeInactive && !o->activeInHierarchy_) continue;
      if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
  }
  // Every component, in the order added (the Transform first).
  std::vector<Component*> GetAllComponents() const;

 private:
  friend class Engine;
  friend class Transform;
  friend class Component;
  friend class SceneManager;
  friend struct detail::EngineImpl;
  GameObject(Engine& pEngine, std::string pName);
  void Attach(std::unique_ptr<Component> pComponent);
  // Swaps the fresh object's plain Transform for a RectTransform.
  void UseRectTransform();
  const GameObject* Parent() const;
  int ChildCount() const;
  const GameObject* ChildAt(int pIndex) const;
  // Depth-first walk, self first; the visitor returns false to stop.
  template <class F>
  bool Walk(bool pIncludeInactive, F&& pVisit) const;

  Engine* engine_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroying_ = false;  // being torn down now
  int sceneHandle_ = 0;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
};

// Destroys the object (with its children) or the component at the end of
// the current frame. Nothing for nullptr or something already destroyed.
// A Transform cannot be destroyed on its own (logged; nothing happens).
void Destroy(GameObject* pObject);
void Destroy(Component* pComponent);
// The same, at once: OnDisable and OnDestroy run inside the call.
void DestroyImmediate(GameObject* pObject);
void DestroyImmediate(Component* pComponent);

// A copy of pOriginal (see the header comment), a root of the active scene
// with the original's world placement.
GameObject* Instantiate(const GameObject* pOriginal);
// A copy under pParent: with pWorldPositionStays false the original's local
// placement is taken relative to pParent; with true its world placement is kept.
GameObject* Instantiate(const GameObject* pOriginal, Transform* pParent,
                        bool pWorldPositionStays = false);
// A copy at a world position and rotation, optionally under a parent.
GameObject* Instantiate(const GameObject* pOriginal, Vector3 pPosition, Quaternion pRotation,
                        Transform* pParent = nullptr);
// Copies the component's whole object; returns the copy's matching component.
template <class T>
T* Instantiate(const T* pOriginal, Transform* pParent = nullptr, bool pWorldPositionStays = false) {
  static_assert(std::is_base_of_v<Component, T>, "T must derive from Component");
  if (!pOriginal) return nullptr;
  const GameObject* source = pOriginal->gameObject();
  const auto all = source->GetAllComponents();
  size_t index = 0;
  while (index < all.size() && all[index] != pOriginal) ++index;
  GameObject* copy = Instantiate(source, pParent, pWorldPositionStays);
  const auto copies = copy->GetAllComponents();
  return index < copies.size() ? dynamic_cast<T*>(copies[index]) : nullptr;
}

// Moves a root object (or the root of the given object) into the scene that
// is never unloaded, so that loading a scene in Single mode keeps it.
void DontDestroyOnLoad(GameObject* pObject);

template <class F>
bool GameObject::Walk(bool pIncludeInactive, F&& pVisit) const {
  if (!pIncludeInactive && !activeInHierarchy_) return true;
  if (!pVisit(*this)) return false;
  const int count = ChildCount();
  for (int i = 0; i < count; ++i) {
    if (!ChildAt(i)->Walk(pIncludeInactive, pVisit)) return false;
  }
  return true;
}

template <class T>
T* Component::GetComponent() const {
  return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}
template <class T>
T* Component::GetComponentInChildren(bool pIncludeInactive) const {
  return gameObject_ ? gameObject_->GetComponentInChildren<T>(pIncludeInactive) : nullptr;
}

}  // namespace vyk::engine

// Most users of scene objects also place them.
#include "platform/engine/Transform.h"

#pragma once
// Component: the base of everything attached to a scene object.
//
// The engine calls a component's hooks on the main thread:
// - Awake: once, when its object is first active in the hierarchy (at once
//   from AddComponent on an active object; at the first activation
//   otherwise), whether or not the component is enabled.
// - OnEnable / OnDisable: each time the component becomes, or stops being,
//   enabled on an object active in the hierarchy (Awake always comes first).
// - Start: once, before its first FixedUpdate and Update, at the start of
//   the first frame in which it is enabled and active. A component added
//   during a frame's update pass starts in the next frame.
// - Update, LateUpdate, OnGUI: once per frame while started, enabled and active;
//   every Update of the frame runs before every LateUpdate, and every LateUpdate
//   before every OnGUI (the immediate-mode pass, GUI.h).
// - OnDrawGizmos / OnDrawGizmosSelected: in a debug-shape pass (Engine::DrawGizmos, Gizmos.h),
//   for enabled components on active objects; the second only when the object or one of its
//   ancestors is among the pass's selected objects. Never part of a frame.
// - FixedUpdate: at each fixed time step (EngineTime::fixedDeltaTime) that
//   scaled time has crossed, before the frame's Update.
// - OnDestroy: once, when the component or its object is destroyed (at the
//   end of the frame for Destroy, at once for DestroyImmediate), after
//   OnDisable; only for components whose Awake ran.
// - OnRenderImage: after a camera on the same object renders (Graphics.h).
// - OnRectTransformDimensionsChange: when the object's UI rectangle changes size or pivot
//   (RectTransform.h), for enabled components on active objects.
// - OnTransformChildrenChanged: when a child is added to or removed from the object's
//   transform, for enabled components on active objects.
// - OnApplicationPause, OnApplicationFocus, OnApplicationQuit, OnLowMemory:
//   the application events (Engine::SetApplicationPaused,
//   Engine::SetApplicationFocused, Engine::RaiseApplicationQuit,
//   Engine::RaiseLowMemory), for components on active objects.
//
// An exception thrown by a hook is caught by the engine and logged through
// vyk::Debug::LogError under the component's DebugFilter(); the frame goes on
// with the other components. The failed hook counts as called (a failed Start
// is not retried).
//
// The component's enabled flag is separate from its object's active flag:
// isActiveAndEnabled() needs both.
//
// Copies: Instantiate copies a scene object by calling Clone() on each of its
// components. The default Clone() returns nullptr and makes Instantiate of
// that object fail; derive from Cloneable<YourType> to copy the component
// with its copy constructor (pointers it holds are copied as they are).
//
// Routines: StartCoroutine runs the routine's first step inside the call;
// the routine then belongs to this component's object and stops when the
// object is deactivated or destroyed (disabling the component does not stop
// it, as with the engine this stands in for).
//
// Main thread only.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/CloneRemap.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace vyk::engine {

class Camera;
class Engine;
class GameObject;
class RenderTexture;
class RectTransform;
class Transform;
namespace detail {
struct EngineImpl;
}

class Component : public Object {
 public:
  ~Component() override;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  // The object's name.
  const std::string& name() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool pEnabled);
  // Enabled, and its object active in the hierarchy.
  bool isActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool pIncludeInactive = false) const;

  // Starts a routine owned by this component's object. Runs its first step
  // at once. Returns an empty handle (and logs an error) when the object is
  // not active in the hierarchy.
  Coroutine StartCoroutine(Routine pRoutine);
  // Stops a routine started on this component; nothing for another's or an
  // empty handle. Safe from inside the routine itself.
  void StopCoroutine(const Coroutine& pRoutine);
  // Stops every routine started on this component.
  void StopAllCoroutines();

  // A copy of this component for Instantiate; see the header comment.
  virtual std::unique_ptr<Component> Clone() const { return nullptr; }
  // The log filter under which failures of this component's hooks and
  // routines are reported; empty for none.
  virtual std::string_view DebugFilter() const { return {}; }
  // The readable class name used in log lines.
  std::string TypeName() const;

 protected:
  Component() = default;
  // Copies the enabled flag only; the copy is attached to no object.
  Component(const Component& pOther) : Object(pOther), enabled_(pOther.enabled_) {}

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  // The immediate-mode pass (GUI.h), after every LateUpdate of the frame.
  virtual void OnGUI() {}
  // The debug-shape pass (Gizmos.h).
  virtual void OnDrawGizmos() {}
  virtual void OnDrawGizmosSelected() {}
  virtual void FixedUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*pPaused*/) {}
  virtual void OnApplicationFocus(bool /*pFocused*/) {}
  // The post-processing pass of a camera on the same object (Graphics.h).
  virtual void OnRenderImage(const RenderTexture* /*pSource*/, const RenderTexture* /*pDestination*/) {}
  virtual void OnApplicationQuit() {}
  virtual void OnRectTransformDimensionsChange() {}
  virtual void OnTransformChildrenChanged() {}
  virtual void OnLowMemory() {}

 private:
  friend class Camera;
  friend class Engine;
  friend class GameObject;
  friend class RectTransform;
  friend class Transform;
  friend struct detail::EngineImpl;
  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool onEnabled_ = false;  // OnEnable ran and OnDisable has not since
  bool started_ = false;
  bool destroyed_ = false;  // OnDestroy has been called (or skipped)
  bool hasCallbacks_ = true;  // false for Transform
};

// Gives Derived a Clone() made with its copy constructor. A Derived that holds references to other
// parts of its own subtree (its labels, its buttons' contexts) names them in a public
// RemapCopiedParts(const CloneRemap&): a copy made by Instantiate then has them pointed at the
// copies of those parts once the whole subtree is copied, so the copy acts on its own parts, not
// on the original's.
//   class Spinner : public Cloneable<Spinner> { ... };
//   void Panel::RemapCopiedParts(const CloneRemap& pMap) { Label = pMap.CopyOfAs(Label.Get()); }
template <class Derived, class Base = Component>
class Cloneable : public Base {
 public:
  using Base::Base;
  std::unique_ptr<Component> Clone() const override {
    auto* copy = new Derived(static_cast<const Derived&>(*this));
    if constexpr (requires(Derived& pCopy, const CloneRemap& pMap) { pCopy.RemapCopiedParts(pMap); }) {
      CloneRemap::AddFixup([copy, life = copy->LifeToken()](const CloneRemap& pMap) {
        if (!life.expired()) copy->RemapCopiedParts(pMap);
      });
    }
    return std::unique_ptr<Component>(copy);
  }
};

// Points pRef at the copy of what it refers to (CloneRemap::CopyOf): the step of a
// RemapCopiedParts for each part of the copied subtree a component holds.
template <class T>
void RemapToCopy(Ref<T>& pRef, const CloneRemap& pMap) {
  if constexpr (std::is_same_v<T, GameObject>) {
    pRef = Ref<T>(pMap.CopyOf(pRef.Get()));
  } else {
    pRef = Ref<T>(pMap.CopyOfAs(pRef.Get()));
  }
}

}  // namespace vyk::engine

// The component templates need the complete scene object.
#include "platform/engine/GameObject.h"

#pragma once
// Object: the common base of scene objects and components, and Ref<T>, a weak
// reference that notices when its target is gone.
//
// Scene objects and components are owned by the engine; code elsewhere holds
// raw pointers for the duration of a call, and Ref<T> for anything longer.
// A Ref answers nullptr from the moment its target's memory is released (at
// the end of the frame for Destroy, at once for DestroyImmediate); while the
// target's OnDestroy runs it still answers the target. IsDestroyed() tells
// that a destroy has been requested but not yet carried out.
//
// Main thread only (as the whole scene is).
//
//   Ref<GameObject> keep(obj);
//   ...
//   if (GameObject* o = keep.Get()) o->SetActive(false);

#include <memory>

namespace vyk::engine {

namespace detail {
struct EngineImpl;
}

class Object {
 public:
  virtual ~Object() = default;

  // True once Destroy or DestroyImmediate has been asked for this object (or
  // an owner of it); the object stays usable until it is released.
  bool IsDestroyed() const { return destroyRequested_; }

  // The token whose lifetime is the object's; Ref<T> watches it.
  std::weak_ptr<const void> LifeToken() const { return life_; }

 protected:
  Object() = default;
  // A copy is a new object with a life of its own.
  Object(const Object&) : life_(std::make_shared<int>(0)) {}
  Object& operator=(const Object&) = delete;

 private:
  friend struct detail::EngineImpl;
  std::shared_ptr<const void> life_ = std::make_shared<int>(0);
  bool destroyRequested_ = false;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* pTarget)  // NOLINT: implicit like a pointer
      : ptr_(pTarget) {
    if (pTarget) life_ = static_cast<const Object*>(pTarget)->LifeToken();
  }

  // The target, or nullptr once it has been released (or for an empty Ref).
  T* Get() const { return life_.expired() ? nullptr : ptr_; }
  T* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }

 private:
  std::weak_ptr<const void> life_;
  T* ptr_ = nullptr;
};

}  // namespace vyk::engine

#pragma once
// CloneRemap: what a copy made by Instantiate knows of the originals it copies.
//
// While Instantiate copies a subtree, every scene object and component copied so far is mapped
// to its copy (a transform to the copy's transform). A component copied in that call may ask, from its copy
// constructor, for a fix-up; the fix-ups run once the whole subtree is copied, in the order they
// were asked for, before any hook of the copy runs, and may then ask for the copy of a component
// or object they refer to. A reference outside the copied subtree stays as it is.
//
// Outside a copy nothing is recorded and a fix-up asked for is dropped. A copy that fails (a
// component without Clone) runs no fix-up.
//
// Main thread only.
//
//   MyWidget(const MyWidget& pOther) : target_(pOther.target_) {
//     CloneRemap::AddFixup([self = LifeToken(), this](const CloneRemap& pMap) {
//       if (!self.expired()) target_ = pMap.CopyOf(target_);
//     });
//   }

#include <functional>
#include <unordered_map>
#include <vector>

namespace vyk::engine {

class Component;
class GameObject;

class CloneRemap {
 public:
  using Fixup = std::function<void(const CloneRemap&)>;

  // True while Instantiate copies components.
  static bool IsCopying();
  // Runs pFixup once the copy is complete (see the header comment).
  static void AddFixup(Fixup pFixup);

  // The copy of pOriginal made by this copy, or pOriginal itself when it was not copied.
  Component* CopyOf(Component* pOriginal) const;
  GameObject* CopyOf(GameObject* pOriginal) const;
  // The same for a component of a known type.
  template <class T>
  T* CopyOfAs(T* pOriginal) const {
    return pOriginal != nullptr ? dynamic_cast<T*>(CopyOf(static_cast<Component*>(pOriginal))) : nullptr;
  }

 private:
  friend class CloneSession;
  std::unordered_map<const Component*, Component*> copies_;
  std::unordered_map<const GameObject*, GameObject*> objectCopies_;
  std::vector<Fixup> fixups_;
};

// One copy in progress: records the copies and runs the fix-ups (internal to the engine).
class CloneSession {
 public:
  CloneSession();
  ~CloneSession();
  CloneSession(const CloneSession&) = delete;
  CloneSession& operator=(const CloneSession&) = delete;

  static void Record(const Component* pOriginal, Component* pCopy);
  static void Record(const GameObject* pOriginal, GameObject* pCopy);
  // Runs the fix-ups asked for; a fix-up runs outside the copy (one it asks for is dropped).
  void Finish();

 private:
  CloneRemap remap_;
  CloneSession* previous_;
};

}  // namespace vyk::engine

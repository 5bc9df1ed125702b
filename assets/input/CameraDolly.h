#pragma once
// CameraCollection and CameraDolly: reference cameras placed in a model or scene, and the rig that
// jumps its viewer camera between them.
//
//   - CameraCollection: its cameras are stored viewpoints only: when the collection first runs,
//     each is switched off and its object deactivated (last to first). The player base's building
//     models carry one (their viewpoints for the item carousel's model viewer).
//   - CameraDolly: references by their objects' names (the first camera of a name stays; a
//     collection or a list is registered from its last camera to its first, so there the last of
//     a name stays); ClearReferences empties them and registers DefaultCamera again; SetAs(name) puts the rig at
//     the reference's world position and rotation and, with ParentOnDollyComplete, under its
//     transform; SetAsDefault goes to DefaultCamera. At start it registers DefaultCamera and goes
//     there when it is at no reference.
//   - DollyTo(name, seconds) moves the rig to a reference over time (DollyToRoutine is the same
//     move as a routine a caller runs and waits for): the rig's pose is tweened from the current
//     reference (or, at none, its parent) to the target, and the viewer's field of view from the
//     current reference's to the target's when there is a current reference. At the end the rig
//     rides with the target (ParentOnDollyComplete) and the target is current. An unknown name
//     ends the move at once, the rig unchanged. A new SetAs or DollyTo stops a running move, its
//     tweens included, before it acts; the current reference stays the one the old move left.
//   - A copy of a template (a model with its collection, a window with its rig) refers to the
//     copies of the cameras it named inside the copied template; a rig's copy starts idle, with
//     no references registered.
//
// Main thread only.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/Component.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace vyk::quillon {

class CameraCollection final : public engine::Cloneable<CameraCollection> {
 public:
  CameraCollection() = default;
  CameraCollection(const CameraCollection& pOther);
  CameraCollection& operator=(const CameraCollection&) = delete;

  std::vector<engine::Ref<engine::Camera>> Collection;
  std::vector<engine::Camera*> GetCameraReferences() const;

  // Authoring: the command "Collect in Children" fills Collection with every camera of the object
  // and below it, inactive ones included, in hierarchy order; the authoring reset does the same
  // when Collection is empty.
  static constexpr const char* COLLECT_IN_CHILDREN = "Collect in Children";
  void CollectInChildren();
  void Reset();

 protected:
  void Start() override;
};

class CameraDolly final : public engine::Cloneable<CameraDolly> {
 public:
  CameraDolly() = default;
  CameraDolly(const CameraDolly& pOther);
  CameraDolly& operator=(const CameraDolly&) = delete;

  engine::Ref<engine::Camera> Viewer;
  engine::Ref<engine::Camera> DefaultCamera;
  bool ParentOnDollyComplete = true;

  void AddReference(engine::Camera* pCamera);
  void AddReference(const CameraCollection& pCollection);
  void AddReference(const std::vector<engine::Camera*>& pCameras);
  void RemoveReference(const std::string& pName) { cameraReferencesByName.erase(pName); }
  void RemoveReference(const CameraCollection& pCollection);
  void ClearReferences();
  int32_t GetCameraReferenceCount() const { return static_cast<int32_t>(cameraReferencesByName.size()); }
  engine::Camera* GetCameraByName(const std::string& pName) const;
  engine::Camera* GetCurrentCameraReference() const { return currentCameraReference.Get(); }
  engine::Camera* GetNextCameraReference() const { return nextCameraReference.Get(); }
  std::vector<std::string> GetCameraReferenceNames() const;
  std::vector<engine::Camera*> GetCameraReferences() const;
  void SetAs(const std::string& pName);
  void SetAsDefault();
  void DollyTo(const std::string& pName, float pSeconds);
  engine::Routine DollyToRoutine(std::string pName, float pSeconds);
  bool IsTransitioning() const { return isTransitioning; }
  // Authoring reset: the viewer is the camera on the rig's own object.
  void Reset() { Viewer = GetComponent<engine::Camera>(); }

 protected:
  void Start() override;

 private:
  std::map<std::string, engine::Ref<engine::Camera>> cameraReferencesByName;
  // Stops the running move and the tweens it started.
  void StopMove();

  engine::Ref<engine::Camera> currentCameraReference;
  engine::Ref<engine::Camera> nextCameraReference;
  engine::Coroutine currentRoutine;
  // Raised by every jump and move: a move whose number is no longer the last one stops acting.
  uint32_t moveNumber = 0;
  bool isTransitioning = false;
};

}  // namespace vyk::quillon

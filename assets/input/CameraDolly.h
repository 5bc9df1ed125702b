#pragma once
// CameraCollection and CameraDolly: reference cameras placed in a model or scene, and the rig that
// jumps its viewer camera between them.
//
//   - CameraCollection: its cameras are stored viewpoints only: when the collection first runs,
//     each is switched off and its object deactivated (last to first).
//   - CameraDolly: references by their objects' names (the first camera of a name stays);
//     ClearReferences empties them and registers DefaultCamera again; SetAs(name) puts the rig at
//     the reference's world position and rotation and, with ParentOnDollyComplete, under its
//     transform; SetAsDefault goes to DefaultCamera. At start it registers DefaultCamera and goes
//     there when it is at no reference.
//
// Main thread only.

#include <map>
#include <string>
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace vyk::quillon {

class CameraCollection final : public engine::Cloneable<CameraCollection> {
 public:
  std::vector<engine::Ref<engine::Camera>> Collection;
  std::vector<engine::Camera*> GetCameraReferences() const;

 protected:
  void Start() override;
};

class CameraDolly final : public engine::Cloneable<CameraDolly> {
 public:
  engine::Ref<engine::Camera> Viewer;
  engine::Ref<engine::Camera> DefaultCamera;
  bool ParentOnDollyComplete = true;

  void AddReference(engine::Camera* pCamera);
  void AddReference(const CameraCollection& pCollection);
  void RemoveReference(const std::string& pName) { cameraReferencesByName.erase(pName); }
  void ClearReferences();
  int32_t GetCameraReferenceCount() const { return static_cast<int32_t>(cameraReferencesByName.size()); }
  engine::Camera* GetCameraByName(const std::string& pName) const;
  engine::Camera* GetCurrentCameraReference() const { return currentCameraReference.Get(); }
  void SetAs(const std::string& pName);
  void SetAsDefault();
  bool IsTransitioning() const { return isTransitioning; }

 protected:
  void Start() override;

 private:
  std::map<std::string, engine::Ref<engine::Camera>> cameraReferencesByName;
  engine::Ref<engine::Camera> currentCameraReference;
  bool isTransitioning = false;
};

}  // namespace vyk::quillon

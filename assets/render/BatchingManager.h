#pragma once
// BatchingManager: turns batching groups into objects that draw them and uploads a group's changed
// vertex positions once per frame, in the late update, alternating between two meshes so that the
// mesh on display is never the one being written.
//
// Guarantees:
//   - BatchToOneObject makes an object at the world origin with a mesh filter showing the first
//     of two meshes filled from the group (positions, texture coordinates, indices, normals;
//     bounds and normals recomputed) and a mesh renderer with the material that receives and
//     casts shadows exactly when pReceiveShadows is true; the new group is
//     dirty, so the next late update uploads it.
//   - UpdateObject updates the object in the first group that holds it; however often that
//     happens in a frame, the group is uploaded once, positions only.
//   - Dispose unsubscribes from the late update, disposes every group and clears the meshes.
//
// Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "assets/render/BatchingGroup.h"
#include "core/IMainLoopUtility.h"
#include "platform/engine/Mesh.h"

namespace vyk::quillon {

class BatchingManager {
 public:
  struct BatchingRenderGroup {
    engine::GameObject* batchedObject = nullptr;
    std::shared_ptr<BatchingGroup> batchingGroup;
    engine::MeshFilter* meshFilter = nullptr;
    std::shared_ptr<engine::Mesh> meshA, meshB;
    bool meshSwitcher = true;
    bool isDirty = true;
    bool receiveShadows = false;
  };

  explicit BatchingManager(std::shared_ptr<library::IMainLoopUtility> pMainLoop);
  ~BatchingManager();

  engine::GameObject* BatchToOneObject(const std::string& pName, std::shared_ptr<BatchingGroup> pGroup,
                                       const std::string& pMaterial, bool pReceiveShadows);
  void UpdateObject(engine::GameObject* pSceneObject);
  // The late update's work: uploads every dirty group.
  void OnLateUpdate();
  void Dispose();
  const std::vector<BatchingRenderGroup>& RenderGroups() const { return renderGroups; }

 private:
  std::shared_ptr<library::IMainLoopUtility> mainLoop;
  library::IMainLoopUtility::UpdateDelegate lateUpdate;
  std::vector<BatchingRenderGroup> renderGroups;
  bool subscribed = false;
};

}  // namespace vyk::quillon

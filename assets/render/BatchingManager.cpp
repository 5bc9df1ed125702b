/*
 * Draws each batching group through one scene object and keeps its positions up to date. Creating
 * a batch fills two meshes from the group's arrays and shows the first. Updates then change only
 * those arrays and mark the group dirty; the late update writes the positions into the mesh not on
 * show and swaps it in.
 */
#include "assets/render/BatchingManager.h"

#include "platform/engine/Renderer.h"

namespace vyk::quillon {

// Without a main loop nothing is subscribed, and dirty groups are uploaded only when OnLateUpdate
// is called directly.
BatchingManager::BatchingManager(std::shared_ptr<library::IMainLoopUtility> pMainLoop)
    : mainLoop(std::move(pMainLoop)), lateUpdate([this] { OnLateUpdate(); }) {
  if (mainLoop) {
    mainLoop->SubscribeOnLateUpdate(lateUpdate);
    subscribed = true;
  }
}

BatchingManager::~BatchingManager() {
  // The delegate captures this, so it must not outlive the manager. The flag skips a second
  // unsubscribe after Dispose.
  if (subscribed) mainLoop->UnsubscribeOnLateUpdate(lateUpdate);
}

engine::GameObject* BatchingManager::BatchToOneObject(const std::string& pName, std::shared_ptr<BatchingGroup> pGroup,
                                                      const std::string& pMaterial, bool pReceiveShadows) {
  auto* object = engine::GameObject::Create(pName);
  // The merged vertices are already in world space, so any other placement here would be applied
  // on top of theirs.
  object->transform()->SetPosition(engine::Vector3(0, 0, 0));
  object->transform()->SetRotation(engine::Quaternion::identity());
  object->transform()->SetLocalScale(engine::Vector3(1, 1, 1));
  BatchingRenderGroup group;
  // Both meshes get the full data, since later uploads replace positions only and rely on the
  // indices and texture coordinates set here.
  for (auto* mesh : {&group.meshA, &group.meshB}) {
    *mesh = std::make_shared<engine::Mesh>();
    (*mesh)->SetVertices(pGroup->Vertices);
    (*mesh)->uv = pGroup->UV;
    (*mesh)->uv2 = pGroup->UV2;
    (*mesh)->triangles = pGroup->Triangles;
    (*mesh)->normals = pGroup->Normals;
    (*mesh)->RecalculateBounds();
    (*mesh)->RecalculateNormals();
  }
  group.meshFilter = object->AddComponent<engine::MeshFilter>();
  group.meshFilter->SetSharedMesh(group.meshA);
  auto* renderer = object->AddComponent<engine::MeshRenderer>();
  // The one choice rules both: a batch that receives shadows casts them too.
  renderer->receiveShadows = pReceiveShadows;
  renderer->shadowCastingMode = pReceiveShadows ? engine::ShadowCastingMode::On : engine::ShadowCastingMode::Off;
  if (!pMaterial.empty()) renderer->SetSharedMaterial(pMaterial);
  group.batchedObject = object;
  group.batchingGroup = std::move(pGroup);
  group.receiveShadows = pReceiveShadows;
  renderGroups.push_back(std::move(group));
  return object;
}

void BatchingManager::UpdateObject(engine::GameObject* pSceneObject) {
  for (auto& group : renderGroups) {
    if (group.batchingGroup->ContainsSceneObject(pSceneObject)) {
      group.batchingGroup->UpdateObject(pSceneObject);
      group.isDirty = true;
      return;
    }
  }
}

void BatchingManager::OnLateUpdate() {
  for (auto& group : renderGroups) {
    if (!group.isDirty) continue;
    group.isDirty = false;
    // The switcher starts true while meshA is shown, so the first upload goes to meshB, the second
    // to meshA, and so on.
    const bool useB = group.meshSwitcher;
    group.meshSwitcher = !group.meshSwitcher;
    const auto& mesh = useB ? group.meshB : group.meshA;
    mesh->SetVertices(group.batchingGroup->Vertices);
    group.meshFilter->SetSharedMesh(mesh);
  }
}

void BatchingManager::Dispose() {
  // Unsubscribing comes first so that no late update uploads from the emptied groups.
  if (subscribed) {
    mainLoop->UnsubscribeOnLateUpdate(lateUpdate);
    subscribed = false;
  }
  for (auto& group : renderGroups) {
    group.batchingGroup->Dispose();
    group.meshA->Clear();
    group.meshB->Clear();
  }
}

}  // namespace vyk::quillon

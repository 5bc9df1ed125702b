/*
 * Merges the meshes of many scene objects into shared arrays of fixed size. Adding an object
 * checks its mesh, reserves the range after the previous object's, copies its data there and
 * shifts its indices to match. The untransformed vertices are kept per object, so a later update
 * recomputes the placed ones from the transform and writes them over the same range. The ranges
 * are contiguous and in order of adding, and both the next free slot and the totals are read from
 * the last object.
 */
#include "assets/render/BatchingGroup.h"

#include <algorithm>

#include "log/Debug.h"
#include "platform/engine/Mesh.h"

namespace vyk::quillon {

// Transforms the origin and the three unit points once, so that each vertex then costs only
// Apply's sums. With a position of (5, 0, 0) and a scale of 2, the point (1, 0, 0) lands on (7, 0,
// 0), which gives an xAxis of (2, 0, 0); Apply then takes (3, 0, 0) to (11, 0, 0).
AffinePlacement AffinePlacement::Of(const engine::Transform& pTransform) {
  AffinePlacement placement;
  placement.origin = pTransform.TransformPoint(engine::Vector3(0, 0, 0));
  placement.xAxis = pTransform.TransformPoint(engine::Vector3(1, 0, 0)) - placement.origin;
  placement.yAxis = pTransform.TransformPoint(engine::Vector3(0, 1, 0)) - placement.origin;
  placement.zAxis = pTransform.TransformPoint(engine::Vector3(0, 0, 1)) - placement.origin;
  return placement;
}

// At least one vertex is allocated even for a limit of zero or less, so that maxVertices - 1, the
// filler for unused index slots, is a valid index.
BatchingGroup::BatchingGroup(int32_t pMaxVertices, int32_t pMaxTriangles, BatchFlags pFlags)
    : batchingFlags(pFlags), maxVertices(std::max(pMaxVertices, 1)), maxTriangles(std::max(pMaxTriangles, 0)) {
  const auto vertices = static_cast<size_t>(maxVertices);
  if (HasFlag(pFlags, BatchFlags::UVs)) UV.assign(vertices, {});
  if (HasFlag(pFlags, BatchFlags::UV2s)) UV2.assign(vertices, {});
  if (HasFlag(pFlags, BatchFlags::Normals)) Normals.assign(vertices, {});
  if (HasFlag(pFlags, BatchFlags::Tangents)) Tangents.assign(vertices, {});
  Vertices.assign(vertices, {});
  Triangles.assign(static_cast<size_t>(maxTriangles) * 3, maxVertices - 1);
}

void BatchingGroup::AddObjects(const std::vector<engine::GameObject*>& pObjects) {
  for (auto* object : pObjects) AddObject(object);
}

bool BatchingGroup::AddObject(engine::GameObject* pSceneObject) {
  auto* filter = pSceneObject ? pSceneObject->GetComponent<engine::MeshFilter>() : nullptr;
  const engine::Mesh* mesh = filter ? filter->sharedMesh().get() : nullptr;
  if (mesh == nullptr) {
    Debug::LogWarning(DEBUG_FILTER, "An object without a mesh is not batched.");
    return false;
  }
  BatchObject object;
  object.sceneObject = pSceneObject;
  object.transform = pSceneObject->transform();
  // The new part starts where the last one ends: after a first object with 24 vertices and 36
  // indices, the second starts at vertex 24 and index slot 36. trianglesIndex and triangleCount
  // count index slots, three to a triangle.
  if (!objectsToBatch.empty()) {
    object.vertexIndex = objectsToBatch.back().vertexIndex + objectsToBatch.back().vertexCount;
    object.trianglesIndex = objectsToBatch.back().trianglesIndex + objectsToBatch.back().triangleCount;
  }
  const int64_t vertexCount = static_cast<int64_t>(mesh->vertices.size());
  const int64_t indexCount = static_cast<int64_t>(mesh->triangles.size());
  // The sums are made in 64 bits, so a huge mesh cannot overflow and pass as fitting.
  if (object.vertexIndex + vertexCount > maxVertices || object.trianglesIndex + indexCount > int64_t{maxTriangles} * 3) {
    Debug::LogWarning(DEBUG_FILTER, "'" + pSceneObject->name() + "' does not fit the batch: not batched.");
    return false;
  }
  // The whole index list is checked before the first write, so a refusal leaves the merged arrays
  // as they were.
  for (const int32_t index : mesh->triangles) {
    if (index < 0 || index >= vertexCount) {
      Debug::LogWarning(DEBUG_FILTER, "'" + pSceneObject->name() + "' has an index past its vertices: not batched.");
      return false;
    }
  }
  object.vertices = mesh->vertices;
  object.vertexCount = static_cast<int32_t>(vertexCount);
  object.triangleCount = static_cast<int32_t>(indexCount);
  // Skips a channel that the group did not allocate or the mesh does not have. The count is capped
  // at the mesh's vertex count so that a longer source cannot run into the next object's range;
  // after a shorter one the remaining slots keep their initial values.
  auto copyInto = [&](auto& pTarget, const auto& pSource) {
    if (pTarget.empty() || pSource.empty()) return;
    const size_t count = std::min(pSource.size(), static_cast<size_t>(vertexCount));
    std::copy_n(pSource.begin(), count, pTarget.begin() + object.vertexIndex);
  };
  copyInto(UV, mesh->uv);
  copyInto(UV2, mesh->uv2);
  copyInto(Normals, mesh->normals);
  ComputeVertices(object);
  for (int64_t i = 0; i < indexCount; ++i) {
    // Mesh indices count from the object's own first vertex: index 2 of an object placed at vertex
    // 24 becomes 26.
    Triangles[static_cast<size_t>(object.trianglesIndex + i)] = mesh->triangles[static_cast<size_t>(i)] + object.vertexIndex;
  }
  sceneObjectToIndex[pSceneObject] = static_cast<int32_t>(objectsToBatch.size());
  objectsToBatch.push_back(std::move(object));
  return true;
}

// Writes the range afresh from the stored mesh vertices, so repeated updates do not add up. This
// also undoes an earlier HideObject, unless the object is inactive in the hierarchy.
void BatchingGroup::ComputeVertices(const BatchObject& pObject) {
  const AffinePlacement placement = AffinePlacement::Of(*pObject.transform);
  engine::Vector3* out = Vertices.data() + pObject.vertexIndex;
  for (int32_t i = 0; i < pObject.vertexCount; ++i) out[i] = placement.Apply(pObject.vertices[static_cast<size_t>(i)]);
  if (!pObject.sceneObject->activeInHierarchy()) HideObject(pObject);
}

// An object the group does not hold yet is added instead, and may be refused there.
void BatchingGroup::UpdateObject(engine::GameObject* pSceneObject) {
  auto it = sceneObjectToIndex.find(pSceneObject);
  if (it == sceneObjectToIndex.end()) {
    AddObject(pSceneObject);
    return;
  }
  ComputeVertices(objectsToBatch[static_cast<size_t>(it->second)]);
}

void BatchingGroup::UpdateAllObjects() {
  for (const auto& object : objectsToBatch) ComputeVertices(object);
}

void BatchingGroup::HideObject(engine::GameObject* pSceneObject) {
  auto it = sceneObjectToIndex.find(pSceneObject);
  if (it != sceneObjectToIndex.end()) HideObject(objectsToBatch[static_cast<size_t>(it->second)]);
}

void BatchingGroup::HideObject(const BatchObject& pObject) {
  for (int32_t i = 0; i < pObject.vertexCount; ++i) {
    Vertices[static_cast<size_t>(pObject.vertexIndex + i)] += INVISIBLE_VERTEX;
  }
}

int32_t BatchingGroup::VertexCount() const {
  return objectsToBatch.empty() ? 0 : objectsToBatch.back().vertexIndex + objectsToBatch.back().vertexCount;
}

// The end of the last range is in index slots, hence the division: a last part at slot 36 with 6
// slots gives 42 / 3 = 14 triangles.
int32_t BatchingGroup::TriangleCount() const {
  return objectsToBatch.empty() ? 0 : (objectsToBatch.back().trianglesIndex + objectsToBatch.back().triangleCount) / 3;
}

void BatchingGroup::Dispose() {
  for (auto& object : objectsToBatch) {
    if (object.sceneObject != nullptr) engine::Destroy(object.sceneObject);
    object.vertices.clear();
  }
  objectsToBatch.clear();
  sceneObjectToIndex.clear();
  Vertices.clear();
  Normals.clear();
  Tangents.clear();
  UV.clear();
  UV2.clear();
  Triangles.clear();
}

}  // namespace vyk::quillon

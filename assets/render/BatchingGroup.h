#pragma once
// BatchingGroup: many small static meshes that share one material merged into one set of vertex,
// texture coordinate, normal and index arrays, with the place of each source object's part, so
// that one object can be moved or hidden in the merged mesh.
//
// Guarantees:
//   - The arrays are allocated once, at the capacities given, and never grow; adding and
//     updating objects writes into them in place. Index slots past the added objects hold the
//     last vertex (MaxVertices − 1), so those triangles collapse onto one point.
//   - AddObject refuses (answers false, logs, changes nothing) an object without a mesh, one whose
//     vertices or indices do not fit the remaining capacity, and one whose mesh has an index
//     outside its own vertices: every merged index stays inside the group's vertices.
//   - An object's merged vertices are its mesh's vertices through its transform's local-to-world
//     placement (rotation, scale and translation); an object not active in the hierarchy is drawn
//     INVISIBLE_VERTEX away. HideObject moves an object away once more at each call.
//   - Source objects are the caller's until Dispose, which destroys them.
//
// Main thread only.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {

enum class BatchFlags : int32_t {
  Vertices = 1,
  Triangles = 2,
  UVs = 4,
  UV2s = 8,
  Normals = 16,
  Tangents = 32,
  Default = 20,
  All = 60,
};
constexpr bool HasFlag(BatchFlags pFlags, BatchFlags pFlag) {
  return (static_cast<int32_t>(pFlags) & static_cast<int32_t>(pFlag)) != 0;
}

struct BatchObject {
  engine::GameObject* sceneObject = nullptr;
  engine::Transform* transform = nullptr;
  std::vector<engine::Vector3> vertices;
  int32_t trianglesIndex = 0;
  int32_t vertexIndex = 0;
  int32_t vertexCount = 0;
  int32_t triangleCount = 0;
};

class BatchingGroup {
 public:
  static constexpr engine::Vector3 INVISIBLE_VERTEX{300.0f, 0.0f, 0.0f};
  static constexpr const char* DEBUG_FILTER = "Batching";

  BatchingGroup(int32_t pMaxVertices, int32_t pMaxTriangles, BatchFlags pFlags = BatchFlags::Default);

  void AddObjects(const std::vector<engine::GameObject*>& pObjects);
  // False when refused (see above).
  bool AddObject(engine::GameObject* pSceneObject);
  void UpdateObject(engine::GameObject* pSceneObject);
  void UpdateAllObjects();
  void HideObject(engine::GameObject* pSceneObject);
  void HideObject(const BatchObject& pObject);
  bool ContainsSceneObject(engine::GameObject* pSceneObject) const { return sceneObjectToIndex.count(pSceneObject) != 0; }
  void Dispose();

  int32_t VertexCount() const;
  int32_t TriangleCount() const;
  int32_t MaxVertices() const { return maxVertices; }
  int32_t MaxTiangles() const { return maxTriangles; }
  BatchFlags Flags() const { return batchingFlags; }
  const std::vector<BatchObject>& Objects() const { return objectsToBatch; }

  std::vector<engine::Vector3> Vertices;
  std::vector<engine::Vector3> Normals;
  std::vector<engine::Vector3> Tangents;
  std::vector<engine::Vector2> UV;
  std::vector<engine::Vector2> UV2;
  std::vector<int32_t> Triangles;

 private:
  void ComputeVertices(const BatchObject& pObject);

  std::vector<BatchObject> objectsToBatch;
  std::unordered_map<engine::GameObject*, int32_t> sceneObjectToIndex;
  BatchFlags batchingFlags;
  int32_t maxVertices;
  int32_t maxTriangles;
};

// The local-to-world placement of a transform as an affine map (its origin and the images of
// the three unit axes): what the group applies to each vertex.
struct AffinePlacement {
  engine::Vector3 origin, xAxis, yAxis, zAxis;
  static AffinePlacement Of(const engine::Transform& pTransform);
  engine::Vector3 Apply(engine::Vector3 p) const { return origin + xAxis * p.x + yAxis * p.y + zAxis * p.z; }
};

}  // namespace vyk::quillon

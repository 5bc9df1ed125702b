#include "platform/engine/Mesh.h"

#include <algorithm>

namespace vyk::engine {

void Mesh::RecalculateBounds() {
  if (vertices.empty()) {
    boundsMin = boundsMax = Vector3{};
    return;
  }
  boundsMin = boundsMax = vertices.front();
  for (const Vector3& v : vertices) {
    boundsMin = Vector3(std::min(boundsMin.x, v.x), std::min(boundsMin.y, v.y), std::min(boundsMin.z, v.z));
    boundsMax = Vector3(std::max(boundsMax.x, v.x), std::max(boundsMax.y, v.y), std::max(boundsMax.z, v.z));
  }
}

void Mesh::RecalculateNormals() {
  normals.assign(vertices.size(), Vector3{});
  const auto count = static_cast<int64_t>(vertices.size());
  for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
    const int32_t a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
    if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
    const Vector3 face = Vector3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
    normals[a] = normals[a] + face;
    normals[b] = normals[b] + face;
    normals[c] = normals[c] + face;
  }
  for (Vector3& n : normals) n = n.normalized();
}

void Mesh::Clear() {
  vertices.clear();
  uv.clear();
  uv2.clear();
  normals.clear();
  triangles.clear();
  colors.clear();
  boundsMin = boundsMax = Vector3{};
}

}  // namespace vyk::engine

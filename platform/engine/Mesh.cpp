/*
 * Derives bounds and normals from a mesh's geometry, converts its colours to and from 8-bit
 * channels, and merges several meshes into one. The geometry arrays are public and nothing here
 * watches them, so after editing vertices directly a caller has to run the recalculations itself.
 * Combining refreshes the bounds but takes normals from the sources rather than recomputing them.
 */
#include "platform/engine/Mesh.h"

#include <algorithm>

namespace vyk::engine {

void Mesh::RecalculateBounds() {
  if (vertices.empty()) {
    boundsMin = boundsMax = Vector3{};
    return;
  }
  // Starts from a real vertex; starting from zero would stretch the box to the origin for a mesh
  // that lies away from it.
  boundsMin = boundsMax = vertices.front();
  for (const Vector3& v : vertices) {
    boundsMin = Vector3(std::min(boundsMin.x, v.x), std::min(boundsMin.y, v.y), std::min(boundsMin.z, v.z));
    boundsMax = Vector3(std::max(boundsMax.x, v.x), std::max(boundsMax.y, v.y), std::max(boundsMax.z, v.z));
  }
}

void Mesh::RecalculateNormals() {
  normals.assign(vertices.size(), Vector3{});
  const auto count = static_cast<int64_t>(vertices.size());
  // Adding 2 to i, rather than subtracting from the unsigned size, keeps an empty list from
  // wrapping around. Leftover indices are ignored: 7 indices make two triangles.
  for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
    const int32_t a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
    if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
    // Left unnormalised on purpose of weight: the cross product's length is twice the triangle's
    // area, so larger faces pull a shared vertex's normal further.
    const Vector3 face = Vector3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
    normals[a] = normals[a] + face;
    normals[b] = normals[b] + face;
    normals[c] = normals[c] + face;
  }
  // A vertex that no valid triangle uses keeps a zero normal, since normalising zero gives zero.
  for (Vector3& n : normals) n = n.normalized();
}

std::vector<Color32> Mesh::GetColors32() const {
  std::vector<Color32> out;
  out.reserve(colors.size());
  for (const Color& c : colors) out.push_back(Color32::From(c));
  return out;
}

void Mesh::SetColors32(const std::vector<Color32>& pColors) {
  colors.clear();
  colors.reserve(pColors.size());
  for (const Color32& c : pColors) {
    // Maps 0..255 onto 0..1, so 51 becomes 0.2 and 255 exactly 1.
    colors.push_back({static_cast<float>(c.r) / 255.0f, static_cast<float>(c.g) / 255.0f, static_cast<float>(c.b) / 255.0f,
                      static_cast<float>(c.a) / 255.0f});
  }
}

void Mesh::CombineMeshes(const std::vector<CombineInstance>& pEntries, bool /*pMergeSubMeshes*/, bool pUseMatrices) {
  // An optional array is filled for every vertex or left empty, so its indices stay aligned with
  // the vertices. That needs a full pass over the entries before the first vertex is appended.
  bool anyUv = false, anyUv2 = false, anyNormals = false, anyTangents = false, anyColors = false;
  for (const CombineInstance& entry : pEntries) {
    if (!entry.mesh) continue;
    anyUv = anyUv || !entry.mesh->uv.empty();
    anyUv2 = anyUv2 || !entry.mesh->uv2.empty();
    anyNormals = anyNormals || !entry.mesh->normals.empty();
    anyTangents = anyTangents || !entry.mesh->tangents.empty();
    anyColors = anyColors || !entry.mesh->colors.empty();
  }
  // Built apart from this mesh, so an entry may refer to this very mesh and still be read intact.
  Mesh combined;
  for (const CombineInstance& entry : pEntries) {
    if (!entry.mesh) continue;
    const Mesh& source = *entry.mesh;
    const Matrix4x4 matrix = pUseMatrices ? entry.transform : Matrix4x4::identity();
    // Taken before this entry's vertices are appended: after a mesh of 4 vertices, index 2 of the
    // next one becomes 6.
    const auto base = static_cast<int32_t>(combined.vertices.size());
    const size_t count = source.vertices.size();
    for (size_t i = 0; i < count; ++i) {
      combined.vertices.push_back(matrix.MultiplyPoint(source.vertices[i]));
      if (anyUv) combined.uv.push_back(i < source.uv.size() ? source.uv[i] : Vector2{});
      if (anyUv2) combined.uv2.push_back(i < source.uv2.size() ? source.uv2[i] : Vector2{});
      if (anyNormals) {
        combined.normals.push_back(i < source.normals.size() ? matrix.MultiplyVector(source.normals[i]).normalized() : Vector3{});
      }
      if (anyTangents) {
        Vector4 tangent{};
        if (i < source.tangents.size()) {
          const Vector4& t = source.tangents[i];
          const Vector3 direction = matrix.MultiplyVector(Vector3{t.x, t.y, t.z}).normalized();
          tangent = Vector4{direction.x, direction.y, direction.z, t.w};
        }
        combined.tangents.push_back(tangent);
      }
      if (anyColors) combined.colors.push_back(i < source.colors.size() ? source.colors[i] : Color::white());
    }
    const auto limit = static_cast<int32_t>(count);
    for (size_t t = 0; t + 2 < source.triangles.size(); t += 3) {
      const int32_t a = source.triangles[t], b = source.triangles[t + 1], c = source.triangles[t + 2];
      if (a < 0 || b < 0 || c < 0 || a >= limit || b >= limit || c >= limit) continue;
      combined.triangles.push_back(base + a);
      combined.triangles.push_back(base + b);
      combined.triangles.push_back(base + c);
    }
  }
  // The move below overwrites every field, so the name and upload count are saved first; the whole
  // combine counts as one upload.
  const std::string keptName = name;
  const int32_t uploads = vertexUploads;
  *this = std::move(combined);
  name = keptName;
  vertexUploads = uploads + 1;
  RecalculateBounds();
}

// Leaves the name and the upload count as they are.
void Mesh::Clear() {
  vertices.clear();
  uv.clear();
  uv2.clear();
  normals.clear();
  triangles.clear();
  tangents.clear();
  colors.clear();
  boundsMin = boundsMax = Vector3{};
}

}  // namespace vyk::engine

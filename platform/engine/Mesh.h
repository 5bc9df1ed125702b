#pragma once
// Mesh and MeshFilter: the engine's triangle meshes, headless. A mesh holds its arrays for
// inspection (nothing is drawn); its bounds and normals can be recomputed from its geometry. A
// mesh filter shows one shared mesh on its object.
//
// Vertex colours are kept as floats (colors) and read or written as 8-bit channels through
// GetColors32 / SetColors32 (one array seen two ways). CombineMeshes replaces the mesh by the
// meshes given, one after the other, their sub-meshes merged into one triangle list: positions
// through each entry's matrix (MultiplyPoint), normals and the tangents' direction through its
// rotation and scale (renormalised; a tangent keeps its w); texture coordinates, colours and
// normals filled with defaults (zero, white, zero) for an entry that lacks them while another has
// them; indices shifted by the vertices before the entry, and indices outside their own mesh
// dropped with their triangle.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Matrix4x4.h"
#include "platform/engine/VertexHelper.h"

namespace vyk::engine {

class Mesh;

struct CombineInstance {
  std::shared_ptr<Mesh> mesh;
  Matrix4x4 transform;
};

class Mesh {
 public:
  std::string name;
  std::vector<Vector3> vertices;
  std::vector<Vector2> uv;
  std::vector<Vector2> uv2;
  std::vector<Vector3> normals;
  // One tangent per vertex (direction and handedness in w); empty when the mesh has none.
  std::vector<Vector4> tangents;
  std::vector<int32_t> triangles;
  // One colour per vertex; empty when the mesh has none.
  std::vector<Color> colors;
  // Axis-aligned bounds of the vertices (both zero for none).
  Vector3 boundsMin{};
  Vector3 boundsMax{};
  // Times the vertex positions were set (uploads, for inspection).
  int32_t vertexUploads = 0;

  void SetVertices(std::vector<Vector3> pVertices) {
    vertices = std::move(pVertices);
    ++vertexUploads;
  }
  std::vector<Color32> GetColors32() const;
  void SetColors32(const std::vector<Color32>& pColors);
  // See the header comment; pUseMatrices false takes every entry as it stands.
  void CombineMeshes(const std::vector<CombineInstance>& pEntries, bool pMergeSubMeshes = true, bool pUseMatrices = true);
  void RecalculateBounds();
  // Each vertex's normal: the normalised sum of the face normals of the triangles that use it;
  // indices outside the vertices are skipped.
  void RecalculateNormals();
  void Clear();
};

class MeshFilter final : public Cloneable<MeshFilter> {
 public:
  const std::shared_ptr<Mesh>& sharedMesh() const { return sharedMesh_; }
  void SetSharedMesh(std::shared_ptr<Mesh> pMesh) { sharedMesh_ = std::move(pMesh); }
  // The object's own mesh: the first access replaces the shared mesh with a copy of it (an
  // empty mesh when there is none), which later accesses give again.
  const std::shared_ptr<Mesh>& mesh() {
    // A copy of this filter (a cloned object) shares the mesh until its own first access.
    if (!ownMesh_ || sharedMesh_ != ownMesh_ || ownMeshOf_ != this) {
      ownMesh_ = sharedMesh_ ? std::make_shared<Mesh>(*sharedMesh_) : std::make_shared<Mesh>();
      sharedMesh_ = ownMesh_;
      ownMeshOf_ = this;
    }
    return ownMesh_;
  }

 private:
  std::shared_ptr<Mesh> sharedMesh_;
  std::shared_ptr<Mesh> ownMesh_;
  const MeshFilter* ownMeshOf_ = nullptr;
};

}  // namespace vyk::engine

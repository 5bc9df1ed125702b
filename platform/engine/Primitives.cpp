// GameObject::CreatePrimitive: the built-in shapes.

#include <array>
#include <memory>

#include "platform/engine/GameObject.h"
#include "platform/engine/Mesh.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Renderer.h"

namespace vyk::engine {

namespace {

// Gives every face four vertices of its own, 24 in all with 36 indices, because the three faces
// meeting at a corner need different normals there.
std::shared_ptr<Mesh> MakeCubeMesh() {
  auto mesh = std::make_shared<Mesh>();
  mesh->name = "Cube";
  // Each face: its outward normal and two edge directions, the quad spanning the face's centre
  // +-0.5 along both.
  struct Face {
    Vector3 normal, u, v;
  };
  // In every row u cross v equals the outward normal, as (1,0,0) x (0,1,0) = (0,0,1) in the first.
  // The fixed index pattern below relies on this: swapping u and v in one row would turn that face
  // inside out.
  const std::array<Face, 6> faces{{{{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
                                   {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
                                   {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},
                                   {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
                                   {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
                                   {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}}}};
  std::vector<Vector3> vertices;
  for (const Face& face : faces) {
    const Vector3 centre = face.normal * 0.5F;
    // Read before the face's vertices are added, so it is the index of the first of them: the
    // second face gets 4 and the triangles 4,5,6 and 6,5,7.
    const int32_t first = static_cast<int32_t>(vertices.size());
    vertices.push_back(centre - face.u * 0.5F - face.v * 0.5F);
    vertices.push_back(centre + face.u * 0.5F - face.v * 0.5F);
    vertices.push_back(centre - face.u * 0.5F + face.v * 0.5F);
    vertices.push_back(centre + face.u * 0.5F + face.v * 0.5F);
    for (int i = 0; i < 4; ++i) mesh->normals.push_back(face.normal);
    mesh->uv.insert(mesh->uv.end(), {{0, 0}, {1, 0}, {0, 1}, {1, 1}});
    mesh->triangles.insert(mesh->triangles.end(), {first, first + 1, first + 2, first + 2, first + 1, first + 3});
  }
  mesh->SetVertices(std::move(vertices));
  mesh->RecalculateBounds();
  return mesh;
}

// A unit square in the object's x-y plane around its origin, facing -z (its normal), with a flat
// box collider around it.
std::shared_ptr<Mesh> MakeQuadMesh() {
  auto mesh = std::make_shared<Mesh>();
  mesh->name = "Quad";
  mesh->SetVertices({{-0.5F, -0.5F, 0}, {0.5F, -0.5F, 0}, {-0.5F, 0.5F, 0}, {0.5F, 0.5F, 0}});
  mesh->normals.assign(4, Vector3{0, 0, -1});
  mesh->uv = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
  // Both triangles wind so that the cross product of their edges points to -z, agreeing with the
  // normals and with the winding rule of the cube.
  mesh->triangles = {0, 3, 1, 3, 0, 2};
  mesh->RecalculateBounds();
  return mesh;
}

}  // namespace

// Builds a new mesh on each call, so primitives made here do not share one.
GameObject* GameObject::CreatePrimitive(PrimitiveType pType) {
  switch (pType) {
    case PrimitiveType::Cube: {
      GameObject* cube = Create("Cube");
      cube->AddComponent<MeshFilter>()->SetSharedMesh(MakeCubeMesh());
      cube->AddComponent<MeshRenderer>();
      cube->AddComponent<BoxShapeCollider>();
      return cube;
    }
    case PrimitiveType::Quad: {
      GameObject* quad = Create("Quad");
      quad->AddComponent<MeshFilter>()->SetSharedMesh(MakeQuadMesh());
      // Bounds and collider are both set flat in z to match the mesh.
      quad->AddComponent<MeshRenderer>()->localBounds = Bounds{{0, 0, 0}, {1, 1, 0}};
      quad->AddComponent<BoxShapeCollider>()->size = {1, 1, 0};
      return quad;
    }
  }
  // Reached only for a value that matches neither case; no object has been created then.
  return nullptr;
}

}  // namespace vyk::engine

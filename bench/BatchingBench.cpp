// BatchingGroup::UpdateAllObjects over 1,000 objects of 24 vertices each (placed, rotated and
// scaled), against a plain loop that does the same products: each object's placement from its
// transform, then every vertex through it into one flat array.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "assets/render/BatchingGroup.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Mesh.h"
#include "platform/engine/Transform.h"

namespace {

using vyk::engine::GameObject;
using vyk::engine::Vector3;

constexpr int kObjects = 1000;
constexpr int kVertices = 24;

// Gives all objects one shared mesh and sets them on a grid 40 wide, each with its own turn about
// y: object 85 stands at (5, 0, 2), turned by 85. Both benchmarks construct an Engine before
// calling this.
std::vector<GameObject*> MakeObjects() {
  auto mesh = std::make_shared<vyk::engine::Mesh>();
  for (int i = 0; i < kVertices; ++i) mesh->vertices.push_back(Vector3(i * 0.1f, (i % 4) * 0.5f, (i % 3) * 0.25f));
  // Consecutive vertex triples form the triangles, so 24 vertices give 8 triangles and no vertex
  // is used twice.
  for (int i = 0; i + 2 < kVertices; i += 3) mesh->triangles.insert(mesh->triangles.end(), {i, i + 1, i + 2});
  std::vector<GameObject*> objects;
  for (int i = 0; i < kObjects; ++i) {
    auto* object = GameObject::Create("Prop");
    object->AddComponent<vyk::engine::MeshFilter>()->SetSharedMesh(mesh);
    object->transform()->SetPosition(Vector3(static_cast<float>(i % 40), 0, static_cast<float>(i / 40)));
    object->transform()->SetRotation(vyk::engine::Quaternion::Euler(0, static_cast<float>(i), 0));
    object->transform()->SetLocalScale(Vector3(1.5f, 1.5f, 1.5f));
    objects.push_back(object);
  }
  return objects;
}

void BM_BatchingGroupUpdateAllObjects(benchmark::State& state) {
  vyk::engine::Engine engine;
  const auto objects = MakeObjects();
  // Sized for exactly this scene: 24,000 vertices and 8,000, the number of triangles in all
  // objects together.
  vyk::quillon::BatchingGroup group(kObjects * kVertices, kObjects * kVertices / 3);
  group.AddObjects(objects);
  for (auto _ : state) {
    group.UpdateAllObjects();
    benchmark::DoNotOptimize(group.Vertices.data());
    // With the line above, this makes the compiler treat the written vertices as observed, so the
    // work of a pass cannot be dropped.
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kObjects * kVertices);
}
BENCHMARK(BM_BatchingGroupUpdateAllObjects);

void BM_PlainVertexLoop(benchmark::State& state) {
  vyk::engine::Engine engine;
  const auto objects = MakeObjects();
  std::vector<std::vector<Vector3>> local;
  // The vertices are copied out before timing starts, in the order of objects, so index o below
  // names the same object in both lists.
  for (auto* object : objects) local.push_back(object->GetComponent<vyk::engine::MeshFilter>()->sharedMesh()->vertices);
  std::vector<Vector3> out(static_cast<size_t>(kObjects * kVertices));
  for (auto _ : state) {
    Vector3* write = out.data();
    // One running pointer fills out from start to end: 1,000 objects of 24 vertices write exactly
    // its 24,000 elements.
    for (size_t o = 0; o < objects.size(); ++o) {
      // Taken from the transform again on every pass, although nothing moves, because computing
      // the placement is part of the measured work.
      const auto placement = vyk::quillon::AffinePlacement::Of(*objects[o]->transform());
      for (const Vector3& v : local[o]) *write++ = placement.Apply(v);
    }
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kObjects * kVertices);
}
BENCHMARK(BM_PlainVertexLoop);

}  // namespace

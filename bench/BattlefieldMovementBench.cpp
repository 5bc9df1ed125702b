// One frame of 64 ground models chasing their path points with separation: the battlefield's
// movement controllers (scene objects, the flocking registry, ray casts against a ground collider)
// against a plain loop over arrays doing the same work (a ground test against the same box,
// the same neighbour test and push, the same smoothing and turning).

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "combat/battlefield/BasicPath.h"
#include "combat/battlefield/BattlefieldEnvironmentTile.h"
#include "combat/battlefield/BattlefieldMovementController.h"
#include "combat/battlefield/BattlefieldPathFollower.h"
#include "combat/battlefield/Flocking.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Motion.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Transform.h"

namespace {

using vyk::engine::Quaternion;
using vyk::engine::Vector3;
namespace engine = vyk::engine;
namespace quillon = vyk::quillon;

constexpr int kModels = 64;
constexpr float kDt = 1.0f / 30;

// An 8 by 8 grid with 1.5 between neighbours: model 10 starts at (3, 0, 1.5) and its goal is (3,
// 0, 13.5).
Vector3 Start(int i) { return {static_cast<float>(i % 8) * 1.5f, 0, static_cast<float>(i / 8) * 1.5f}; }
Vector3 Goal(int i) { return Start(i) + Vector3(0, 0, 12); }

void ControllersOneFrame(benchmark::State& state) {
  engine::Engine theEngine;
  engine::GameObject* floor = engine::GameObject::Create("Floor");
  floor->SetLayer(8);
  // The box is 1 high and centred at -0.5, which puts its top at y = 0; its sides reach 100 from
  // the origin in x and z. The plain loop has these numbers written in, so change both together.
  floor->transform()->SetPosition(Vector3(0, -0.5f, 0));
  floor->AddComponent<engine::BoxShapeCollider>()->size = Vector3(200, 1, 200);
  std::vector<quillon::BattlefieldMovementController*> models;
  // Each model gets its own tile with a single path of one waypoint, so no two models share a
  // goal.
  for (int i = 0; i < kModels; ++i) {
    auto* tile = engine::GameObject::Create("Tile")->AddComponent<quillon::BattlefieldEnvironmentTile>();
    auto* path = engine::GameObject::Create("Path")->AddComponent<quillon::BasicPath>();
    engine::GameObject* waypoint = engine::GameObject::Create("Waypoint");
    waypoint->transform()->SetPosition(Goal(i));
    path->Waypoints.push_back(waypoint->transform());
    tile->WeightedPaths.push_back({1, path});
    engine::GameObject* unit = engine::GameObject::Create("Unit");
    unit->transform()->SetPosition(Start(i));
    auto* follower = unit->AddComponent<quillon::BattlefieldPathFollower>();
    follower->AttachTo(tile);
    follower->EnableMovement(true);
    unit->AddComponent<quillon::Seperation>();
    auto* controller = unit->AddComponent<quillon::BattlefieldMovementController>();
    // Runs after the follower and the separation component have been added to the unit; keep that
    // order.
    controller->CollectOwnComponents();
    // The mask bit of layer 8, the layer the floor was put on above; the two must change together.
    controller->TargetLayer = 1 << 8;
    models.push_back(controller);
  }
  for (auto _ : state) {
    // Models keep their state between iterations, so each pass is the next frame of one continuing
    // run, not the first frame repeated.
    for (auto* model : models) model->Step(kDt);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(ControllersOneFrame);

struct PlainModel {
  Vector3 position;
  // Carried from frame to frame: SmoothDamp reads and updates it, so clearing it would restart the
  // smoothing.
  Vector3 velocity;
  Quaternion rotation;
  Vector3 goal;
  float radius = 1;
};

void PlainLoopOneFrame(benchmark::State& state) {
  std::vector<PlainModel> models(kModels);
  for (int i = 0; i < kModels; ++i) models[static_cast<size_t>(i)] = {Start(i), {}, {}, Goal(i), 1};
  std::vector<const PlainModel*> neighbours;
  neighbours.reserve(kModels);
  const float minDist = 1;
  const float castDistance = 0.5f;
  for (auto _ : state) {
    for (PlainModel& self : models) {
      // Ground: a ray straight down from above the model against the floor box (its top at y = 0).
      const Vector3 origin = self.position + Vector3::up() * (self.radius + castDistance);
      // With radius 1 and a cast distance of 0.5 the ray starts 1.5 above the model and reaches 2
      // down. A model at y = 0 hits at 1.5 and is grounded; one above y = 0.5 is not.
      const float reachDown = 2 * castDistance + self.radius;
      const bool inside = std::fabs(origin.x) <= 100 && std::fabs(origin.z) <= 100;
      const float hitDistance = origin.y - 0.0f;
      const bool grounded = inside && origin.y > -1 && hitDistance >= 0 && hitDistance <= reachDown;
      neighbours.clear();
      for (const PlainModel& other : models) {
        // The reach is 1 + 1 + 1 = 3 for these radii; comparing squares spares a square root per
        // pair.
        const float reach = minDist + self.radius + other.radius;
        if ((other.position - self.position).sqrMagnitude() < reach * reach) neighbours.push_back(&other);
      }
      Vector3 push;
      for (const PlainModel* other : neighbours) {
        // The model is at distance 0 from itself and so is in its own list; it must not push
        // itself.
        if (other == &self) continue;
        const Vector3 away = self.position - other->position;
        // The push points away from the neighbour and weakens with distance: 1.5 strong at 1.5
        // apart, and zero at 3, where the neighbour test also ends.
        push += away.normalized() * (minDist + self.radius + other->radius - away.magnitude());
      }
      // The push shifts the target, not the model, so separation goes through the same smoothing
      // as the chase.
      Vector3 next = engine::SmoothDamp(self.position, self.goal + push, self.velocity, 0.5f, kDt);
      // Replaces the smoothed height, so y follows the floor or the goal at once; only x and z are
      // eased.
      next.y = grounded ? 0 : self.goal.y;
      // The heading comes from the step just computed, so self.position must still hold the old
      // place here. The turn limit is kDt per frame, and twice that for the up direction.
      const Vector3 forward = engine::RotateTowards(self.rotation * Vector3::forward(), next - self.position, kDt, 0);
      const Vector3 up = engine::RotateTowards(self.rotation * Vector3::up(), Vector3::up(), 2 * kDt, 0);
      self.rotation = Quaternion::LookRotation(forward, up);
      // Written in place, so models later in the loop already see this one's new position in the
      // same frame.
      self.position = next;
    }
    benchmark::ClobberMemory();
  }
}
BENCHMARK(PlainLoopOneFrame);

}  // namespace

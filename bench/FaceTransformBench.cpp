// The late update of 200 world-space windows (FaceTransform) following one turning camera
// (FaceTransformTarget), against a plain loop that sets the same 200 rotations. Both sides run
// one engine frame per iteration over the same scene: a camera with one component and 200
// windows with one component each (the frame's walk over the components costs the same on both
// sides). Ours lets the components follow the camera in the frame's late update; in the
// reference the components do nothing and a plain loop writes the camera's rotation into the 200
// transforms after the frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "assets/input/FaceTransform.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace {

// A component with no work: the reference scene's stand-in for the facing components.
class Idle final : public vyk::engine::Component {};

using vyk::engine::Engine;
using vyk::engine::GameObject;
using vyk::engine::Quaternion;
using vyk::engine::Transform;

constexpr int kWindows = 200;

void BM_FaceTransformLateUpdate(benchmark::State& state) {
  Engine engine;
  auto* camera = GameObject::Create("Camera");
  auto* target = camera->AddComponent<vyk::quillon::FaceTransformTarget>();
  std::vector<Transform*> windows;
  for (int i = 0; i < kWindows; ++i) {
    auto* window = GameObject::Create("Window");
    window->transform()->SetPosition({static_cast<float>(i), 0, 10});
    window->AddComponent<vyk::quillon::FaceTransform>()->SetTarget(target);
    windows.push_back(window->transform());
  }
  engine.Step(1.0f / 30);
  float angle = 0;
  for (auto _ : state) {
    angle += 0.5f;
    camera->transform()->SetRotation(Quaternion::Euler(10, angle, 0));
    engine.Step(1.0f / 30);
    benchmark::DoNotOptimize(windows.back()->rotation());
  }
  state.SetItemsProcessed(state.iterations() * kWindows);
}
BENCHMARK(BM_FaceTransformLateUpdate);

void BM_PlainRotationLoop(benchmark::State& state) {
  Engine engine;
  auto* camera = GameObject::Create("Camera");
  camera->AddComponent<Idle>();
  std::vector<Transform*> windows;
  for (int i = 0; i < kWindows; ++i) {
    auto* window = GameObject::Create("Window");
    window->transform()->SetPosition({static_cast<float>(i), 0, 10});
    window->AddComponent<Idle>();
    windows.push_back(window->transform());
  }
  engine.Step(1.0f / 30);
  float angle = 0;
  for (auto _ : state) {
    angle += 0.5f;
    camera->transform()->SetRotation(Quaternion::Euler(10, angle, 0));
    engine.Step(1.0f / 30);
    const Quaternion rotation = camera->transform()->rotation();
    for (Transform* window : windows) window->SetRotation(rotation);
    benchmark::DoNotOptimize(windows.back()->rotation());
  }
  state.SetItemsProcessed(state.iterations() * kWindows);
}
BENCHMARK(BM_PlainRotationLoop);

}  // namespace

// One tick of a behaviour tree with 500 running Wait nodes (the tree's frame step: the tick set
// invoked with the frame time, each Wait testing and adding it) against the plainest loop doing
// the same work: 500 callbacks in a vector, each testing and adding to its own elapsed time.
#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

#include "logic/behaviour/BehaviourTreeBase.h"
#include "logic/behaviour/CompositeNodes.h"
#include "logic/behaviour/Wait.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Transform.h"

namespace {

using namespace vyk;
using namespace vyk::quillon::behaviourtree;

constexpr int WAIT_COUNT = 500;

void BM_BehaviourTreeTick500Waits(benchmark::State& pState) {
  engine::Engine engine;
  auto* treeObject = engine::GameObject::Create("tree");
  treeObject->SetActive(false);
  auto* tree = treeObject->AddComponent<BehaviourTreeBase>();
  auto* parallelObject = engine::GameObject::Create("parallel");
  parallelObject->transform()->SetParent(treeObject->transform());
  parallelObject->AddComponent<Parallel>();
  for (int i = 0; i < WAIT_COUNT; ++i) {
    auto* waitObject = engine::GameObject::Create("wait");
    waitObject->transform()->SetParent(parallelObject->transform());
    waitObject->AddComponent<Wait>()->Duration = 1e30F;  // never finishes
  }
  treeObject->SetActive(true);
  if (tree->OnTick->InvocationCount() != WAIT_COUNT + 1) pState.SkipWithError("the waits are not running");
  for (auto _ : pState) {
    tree->OnTick->Invoke(1.0F / 30);
  }
  pState.SetItemsProcessed(pState.iterations() * WAIT_COUNT);
}
BENCHMARK(BM_BehaviourTreeTick500Waits);

void BM_PlainLoop500Callbacks(benchmark::State& pState) {
  struct Timer {
    float elapsed = 0;
    float duration = 1e30F;
    bool finished = false;
  };
  std::vector<Timer> timers(WAIT_COUNT + 1);
  std::vector<std::function<void(float)>> callbacks;
  for (auto& timer : timers) {
    callbacks.emplace_back([&timer](float pDelta) {
      if (timer.elapsed > timer.duration) {
        timer.finished = true;
        return;
      }
      timer.elapsed += pDelta;
    });
  }
  for (auto _ : pState) {
    for (const auto& callback : callbacks) callback(1.0F / 30);
    benchmark::DoNotOptimize(timers.data());
  }
  pState.SetItemsProcessed(pState.iterations() * WAIT_COUNT);
}
BENCHMARK(BM_PlainLoop500Callbacks);

}  // namespace

// One objective event routed through the objective registry to 1,000 objectives of its type (no
// condition, no giver, no completion) against a plain loop adding the same amount to 1,000
// counters. The registry walks its list from the back and applies each objective's rule (the
// condition check, the add, the completion test); the target is within 2x of the plain loop.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "social/quests/objectives/SimulatedObjectives.h"

namespace {

constexpr int kObjectives = 1000;

vyk::quillon::data::Objective Row() {
  vyk::quillon::data::Objective row;
  row.ParentReference = std::string("build");
  row.ObjectiveType = std::string("UpgradeBuilding");
  row.Condition = std::string();
  row.TargetNumber = 2000000000;
  row.TargetScaleType = std::string("Absolute");
  return row;
}

void BM_ObjectiveRegistryEvaluateEvent(benchmark::State& state) {
  using namespace vyk::quillon::objectives;
  SimulatedObjectives registry(nullptr);
  std::vector<std::shared_ptr<SimObjective>> objectives;
  for (int i = 0; i < kObjectives; ++i) {
    objectives.push_back(std::make_shared<SimObjective>(Row(), 1, std::weak_ptr<IObjectiveGiver>()));
    registry.Register(objectives.back());
  }
  const std::string event = "UpgradeBuilding";
  for (auto _ : state) {
    benchmark::DoNotOptimize(registry.EvaluateEvent(event, 1));
  }
  state.SetItemsProcessed(state.iterations() * kObjectives);
}
BENCHMARK(BM_ObjectiveRegistryEvaluateEvent);

void BM_PlainProgressLoop(benchmark::State& state) {
  struct Counter {
    int64_t progress = 0;
    int64_t target = 2000000000;
  };
  std::vector<std::unique_ptr<Counter>> counters;
  for (int i = 0; i < kObjectives; ++i) counters.push_back(std::make_unique<Counter>());
  for (auto _ : state) {
    bool any = false;
    for (size_t i = counters.size(); i-- > 0;) {
      counters[i]->progress += 1;
      any = any || counters[i]->progress >= counters[i]->target;
    }
    benchmark::DoNotOptimize(any);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kObjectives);
}
BENCHMARK(BM_PlainProgressLoop);

}  // namespace

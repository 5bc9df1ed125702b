// Writes of a big nested dictionary into a model context: a key holding 32 regions of 32 cells
// of four values (about 5,000 entries) is replaced by another dictionary as big, and cleared,
// with 100 views bound to other keys and none below it, one delivery after each write; against
// the plainest store doing the write: an unordered_map of values. The views below a replaced
// or cleared value are told its entries are gone; with no view there, the write does not walk
// the old value (the new value's entries are still marked, for the views that bind before the
// delivery). The last case has eight views bound below the key, whose paths alone are walked.

#include <benchmark/benchmark.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "bench/AllocationCounter.h"
#include "core/Value.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "binding/context/UIModelContextBase.h"

namespace {

using vyk::library::Value;
using vyk::quillon::BlackboardValueEventData;
using vyk::quillon::ContextKeyChangedCallback;
using vyk::quillon::UIModelContextBase;

constexpr int kRegions = 32;
constexpr int kCells = 32;
constexpr int kBoundElsewhere = 100;
const std::string kKey = "World";

Value BigDictionary(int pSeed) {
  Value world = Value::NewDictionary();
  for (int r = 0; r < kRegions; ++r) {
    Value region = Value::NewDictionary();
    for (int c = 0; c < kCells; ++c) {
      Value cell = Value::NewDictionary();
      auto& entries = *cell.AsDictionary();
      entries.insert_or_assign("name", Value("cell " + std::to_string(r) + "," + std::to_string(c)));
      entries.insert_or_assign("level", Value(pSeed + c));
      entries.insert_or_assign("owner", Value(int64_t{5000} + r));
      entries.insert_or_assign("shown", Value((c & 1) == 0));
      region.AsDictionary()->insert_or_assign("cell" + std::to_string(c), cell);
    }
    world.AsDictionary()->insert_or_assign("region" + std::to_string(r), region);
  }
  return world;
}

struct Panel {
  vyk::engine::Engine engine;
  UIModelContextBase* context =
      vyk::engine::GameObject::Create("Panel")->AddComponent<UIModelContextBase>();
  int64_t delivered = 0;
  ContextKeyChangedCallback Counter() {
    return ContextKeyChangedCallback([this](const BlackboardValueEventData&) { ++delivered; });
  }
  explicit Panel(int pViewsBelow) {
    for (int i = 0; i < kBoundElsewhere; ++i) context->RegisterForKeyChanged("key" + std::to_string(i), Counter());
    for (int i = 0; i < pViewsBelow; ++i) {
      context->RegisterForKeyChanged(kKey + "/region" + std::to_string(i * 3) + "/cell" + std::to_string(i) + "/name",
                                     Counter());
    }
  }
};

// Replaces the big dictionary by another one as big, one delivery a write.
void ReplaceBigDictionary(benchmark::State& state, int pViewsBelow) {
  Panel panel(pViewsBelow);
  const Value worlds[2] = {BigDictionary(0), BigDictionary(1)};
  panel.context->SetValue(kKey, worlds[0]);
  panel.context->NotifyContextChange();
  size_t next = 1;
  const uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    panel.context->SetValue(kKey, worlds[next]);
    panel.context->NotifyContextChange();
    next ^= 1;
  }
  benchmark::DoNotOptimize(panel.delivered);
  state.counters["allocs_per_write"] = bench::PerStep(before, state.iterations());
  state.SetItemsProcessed(state.iterations());
}

void BM_ContextReplacesABigDictionary(benchmark::State& state) { ReplaceBigDictionary(state, 0); }
BENCHMARK(BM_ContextReplacesABigDictionary)->Unit(benchmark::kMicrosecond);

void BM_ContextReplacesABigDictionaryWithViewsBelow(benchmark::State& state) { ReplaceBigDictionary(state, 8); }
BENCHMARK(BM_ContextReplacesABigDictionaryWithViewsBelow)->Unit(benchmark::kMicrosecond);

void BM_PlainMapReplacesABigDictionary(benchmark::State& state) {
  std::unordered_map<std::string, Value> store;
  const Value worlds[2] = {BigDictionary(0), BigDictionary(1)};
  store[kKey] = worlds[0];
  size_t next = 1;
  for (auto _ : state) {
    store.insert_or_assign(kKey, worlds[next]);
    benchmark::DoNotOptimize(store);
    next ^= 1;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PlainMapReplacesABigDictionary)->Unit(benchmark::kMicrosecond);

// Clears the key holding the big dictionary, one delivery a clear. The dictionary is put back
// into the store directly between two clears, unmarked, so only the clear is measured.
void BM_ContextClearsABigDictionary(benchmark::State& state) {
  Panel panel(0);
  const Value world = BigDictionary(0);
  const uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    state.PauseTiming();
    panel.context->GetBlackboardObject()->insert_or_assign(kKey, world);
    state.ResumeTiming();
    panel.context->ClearValue(kKey);
    panel.context->NotifyContextChange();
  }
  benchmark::DoNotOptimize(panel.delivered);
  state.counters["allocs_per_clear"] = bench::PerStep(before, state.iterations());
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ContextClearsABigDictionary)->Unit(benchmark::kMicrosecond);

void BM_PlainMapErasesABigDictionary(benchmark::State& state) {
  std::unordered_map<std::string, Value> store;
  const Value world = BigDictionary(0);
  for (auto _ : state) {
    state.PauseTiming();
    store.insert_or_assign(kKey, world);
    state.ResumeTiming();
    store.erase(kKey);
    benchmark::DoNotOptimize(store);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PlainMapErasesABigDictionary)->Unit(benchmark::kMicrosecond);

}  // namespace

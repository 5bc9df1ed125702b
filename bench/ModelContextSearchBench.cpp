// The model context's key searches over a 3-level context (10 groups of 10 sections of 10
// values): a "/" path search of the deepest values and a depth-first search of a key that only
// the last section holds, against the plainest code doing the same: splitting the path and
// walking the same maps with find, and a recursive walk of the same maps. The target is within
// 1.5x of the plain walks; the path search allocates nothing.

#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "bench/AllocationCounter.h"
#include "core/Value.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "ui/binding/context/UIModelContextBase.h"

namespace {

using vyk::library::Value;
using vyk::library::ValueDictionary;
using vyk::library::ValueDictionaryPtr;

constexpr int kWidth = 10;

struct Context {
  vyk::engine::Engine engine;
  vyk::quillon::UIModelContextBase* context = nullptr;
  std::vector<std::string> paths;
  Context() {
    context = vyk::engine::GameObject::Create("Panel")->AddComponent<vyk::quillon::UIModelContextBase>();
    for (int g = 0; g < kWidth; ++g) {
      auto group = std::make_shared<ValueDictionary>();
      for (int s = 0; s < kWidth; ++s) {
        auto section = std::make_shared<ValueDictionary>();
        for (int v = 0; v < kWidth; ++v) section->insert_or_assign("value" + std::to_string(v), g * 100 + s * 10 + v);
        if (g == kWidth - 1 && s == kWidth - 1) section->insert_or_assign("needle", 1);
        group->insert_or_assign("section" + std::to_string(s), Value(section));
      }
      context->GetBlackboardObject()->insert_or_assign("group" + std::to_string(g), Value(group));
    }
    for (int g = 0; g < kWidth; ++g) {
      paths.push_back("group" + std::to_string(g) + "/section" + std::to_string(g) + "/value" + std::to_string(g));
    }
  }
};

// The plain path walk: split at '/', find each part, convert the last value.
bool PlainPath(const ValueDictionary& pRoot, std::string_view pPath, int32_t& pOut) {
  const ValueDictionary* current = &pRoot;
  size_t start = 0;
  while (true) {
    const size_t at = pPath.find('/', start);
    const std::string_view part = pPath.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start);
    const Value* found = current->TryGet(std::string(part));
    if (found == nullptr) return false;
    if (at == std::string_view::npos) return found->TryConvertTo(pOut);
    const ValueDictionaryPtr& next = found->AsDictionary();
    if (!next) return false;
    current = next.get();
    start = at + 1;
  }
}

bool PlainRecursive(const ValueDictionary& pData, const std::string& pKey, int32_t& pOut) {
  for (const auto& [key, value] : pData) {
    if (key == pKey) return value.TryConvertTo(pOut);
    if (const auto& nested = value.AsDictionary()) {
      if (PlainRecursive(*nested, pKey, pOut)) return true;
    }
  }
  return false;
}

void BM_ContextPathSearch(benchmark::State& state) {
  Context fixture;
  int64_t sum = 0;
  const uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    for (const std::string& path : fixture.paths) {
      int32_t value = 0;
      fixture.context->SearchWithKey(path, value, true);
      sum += value;
    }
  }
  benchmark::DoNotOptimize(sum);
  state.counters["allocs_per_step"] = bench::PerStep(before, state.iterations());
}
BENCHMARK(BM_ContextPathSearch);

void BM_PlainPathWalk(benchmark::State& state) {
  Context fixture;
  int64_t sum = 0;
  for (auto _ : state) {
    for (const std::string& path : fixture.paths) {
      int32_t value = 0;
      PlainPath(fixture.context->Blackboard(), path, value);
      sum += value;
    }
  }
  benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_PlainPathWalk);

void BM_ContextRecursiveSearch(benchmark::State& state) {
  Context fixture;
  int64_t sum = 0;
  const std::string key = "needle";
  for (auto _ : state) {
    int32_t value = 0;
    fixture.context->SearchWithKey(key, value, true);
    sum += value;
  }
  benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_ContextRecursiveSearch);

void BM_PlainRecursiveWalk(benchmark::State& state) {
  Context fixture;
  int64_t sum = 0;
  const std::string key = "needle";
  for (auto _ : state) {
    int32_t value = 0;
    PlainRecursive(fixture.context->Blackboard(), key, value);
    sum += value;
  }
  benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_PlainRecursiveWalk);

}  // namespace

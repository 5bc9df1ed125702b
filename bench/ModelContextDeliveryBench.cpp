// One frame of a model context: 200 writes (150 keys and 50 "/" paths into ten nested
// dictionaries), then one delivery to 100 key callbacks, against the plainest store doing the
// same work: an unordered_map of values (paths into nested dictionaries, each segment and the
// whole key marked), a pending list with one entry per key (last value, first place) and a
// callback map walked once. The context also keeps its display copy and raises its key-change
// hook; the target is within 2x of the plain store.

#include <benchmark/benchmark.h>

#include <functional>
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

constexpr int kKeys = 150;
constexpr int kPaths = 50;
constexpr int kCallbacks = 100;

struct Workload {
  std::vector<std::string> keys;
  Workload() {
    for (int i = 0; i < kKeys; ++i) keys.push_back("key" + std::to_string(i));
    for (int i = 0; i < kPaths; ++i) keys.push_back("group" + std::to_string(i % 10) + "/item" + std::to_string(i));
  }
};

void BM_ModelContextFrame(benchmark::State& state) {
  vyk::engine::Engine engine;
  auto* context = vyk::engine::GameObject::Create("Panel")->AddComponent<vyk::quillon::UIModelContextBase>();
  const Workload work;
  int64_t delivered = 0;
  for (int i = 0; i < kCallbacks; ++i) {
    context->RegisterForKeyChanged(work.keys[static_cast<size_t>(i)],
                                   vyk::quillon::ContextKeyChangedCallback(
                                       [&delivered](const vyk::quillon::BlackboardValueEventData& e) {
                                         delivered += e.value.Is<int32_t>() ? 1 : 0;
                                       }));
  }
  int32_t frame = 0;
  const uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    ++frame;
    for (const std::string& key : work.keys) context->SetValue(key, frame);
    context->NotifyContextChange();
  }
  benchmark::DoNotOptimize(delivered);
  state.counters["allocs_per_frame"] = bench::PerStep(before, state.iterations());
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(work.keys.size()));
}
BENCHMARK(BM_ModelContextFrame);

// The plain store: the same writes, marks and delivery with standard containers.
class PlainStore {
 public:
  void Write(const std::string& pKey, const Value& pValue) {
    const size_t slash = pKey.find('/');
    if (slash == std::string::npos) {
      store[pKey] = pValue;
    } else {
      std::vector<std::string> segments;
      size_t start = 0;
      for (size_t at = pKey.find('/'); at != std::string::npos; at = pKey.find('/', start)) {
        segments.push_back(pKey.substr(start, at - start));
        start = at + 1;
      }
      segments.push_back(pKey.substr(start));
      Value& top = store[segments[0]];
      if (!top.AsDictionary()) top = Value::NewDictionary();
      vyk::library::ValueDictionaryPtr level = top.AsDictionary();
      for (size_t k = 1; k < segments.size(); ++k) {
        if (k + 1 == segments.size()) {
          level->insert_or_assign(segments[k], pValue);
        } else {
          Value& next = (*level)[segments[k]];
          if (!next.AsDictionary()) next = Value::NewDictionary();
          level = next.AsDictionary();
        }
        Mark(segments[k], pValue);
      }
    }
    Mark(pKey, pValue);
  }
  void Deliver() {
    for (const auto& [key, value] : pending) {
      auto found = callbacks.find(key);
      if (found == callbacks.end()) continue;
      for (const auto& callback : found->second) callback(value);
    }
    pending.clear();
    pendingIndex.clear();
  }
  std::unordered_map<std::string, std::vector<std::function<void(const Value&)>>> callbacks;

 private:
  void Mark(const std::string& pKey, const Value& pValue) {
    auto [it, made] = pendingIndex.try_emplace(pKey, pending.size());
    if (made) {
      pending.emplace_back(pKey, pValue);
    } else {
      pending[it->second].second = pValue;
    }
  }
  std::unordered_map<std::string, Value> store;
  std::vector<std::pair<std::string, Value>> pending;
  std::unordered_map<std::string, size_t> pendingIndex;
};

void BM_PlainStoreFrame(benchmark::State& state) {
  PlainStore plain;
  const Workload work;
  int64_t delivered = 0;
  for (int i = 0; i < kCallbacks; ++i) {
    plain.callbacks[work.keys[static_cast<size_t>(i)]].emplace_back(
        [&delivered](const Value& v) { delivered += v.Is<int32_t>() ? 1 : 0; });
  }
  int32_t frame = 0;
  const uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    ++frame;
    for (const std::string& key : work.keys) plain.Write(key, frame);
    plain.Deliver();
  }
  benchmark::DoNotOptimize(delivered);
  state.counters["allocs_per_frame"] = bench::PerStep(before, state.iterations());
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(work.keys.size()));
}
BENCHMARK(BM_PlainStoreFrame);

}  // namespace

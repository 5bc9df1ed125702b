// LightweightAction::Invoke with 1,000 subscribers against a plain loop over
// std::vector<std::function<void()>> calling the same bodies. Invoke walks the live list in
// place (no copy, no allocation), and a small lambda lives inside its delegate as it lives
// inside a std::function, so the two should be within a few percent. allocs_per_step counts
// the heap blocks one Invoke takes (none). Member-function subscribers are measured against
// std::function objects calling the same member.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "bench/AllocationCounter.h"
#include "core/LightweightAction.h"

namespace {

constexpr int kSubscribers = 1000;

void BM_LightweightActionInvoke(benchmark::State& state) {
  vyk::library::LightweightAction<> event(kSubscribers);
  int64_t counter = 0;
  for (int i = 0; i < kSubscribers; ++i) {
    event += vyk::library::LightweightAction<>::SimpleDelegate([&counter, i] { counter += i; });
  }
  const uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    event.Invoke();
    benchmark::DoNotOptimize(counter);
  }
  state.counters["allocs_per_step"] = bench::PerStep(before, state.iterations());
  state.SetItemsProcessed(state.iterations() * kSubscribers);
}
BENCHMARK(BM_LightweightActionInvoke);

void BM_StdFunctionVectorLoop(benchmark::State& state) {
  std::vector<std::function<void()>> subscribers;
  subscribers.reserve(kSubscribers);
  int64_t counter = 0;
  for (int i = 0; i < kSubscribers; ++i) subscribers.emplace_back([&counter, i] { counter += i; });
  const uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    for (size_t i = subscribers.size(); i-- > 0;) subscribers[i]();
    benchmark::DoNotOptimize(counter);
  }
  state.counters["allocs_per_step"] = bench::PerStep(before, state.iterations());
  state.SetItemsProcessed(state.iterations() * kSubscribers);
}
BENCHMARK(BM_StdFunctionVectorLoop);

struct Listener {
  int64_t counter = 0;
  void OnEvent() { ++counter; }
};

// Member-function subscribers, the usual kind for services and managers.
void BM_LightweightActionInvokeMembers(benchmark::State& state) {
  vyk::library::LightweightAction<> event(kSubscribers);
  std::vector<Listener> listeners(kSubscribers);
  for (auto& l : listeners) event += vyk::library::LightweightAction<>::SimpleDelegate::From(&l, &Listener::OnEvent);
  for (auto _ : state) {
    event.Invoke();
    benchmark::DoNotOptimize(listeners.data());
  }
  state.SetItemsProcessed(state.iterations() * kSubscribers);
}
BENCHMARK(BM_LightweightActionInvokeMembers);

// The same subscribers with the member fixed at compile time (From<&T::Method>), which lets the
// call reach the member's body directly as the std::function's lambda does.
void BM_LightweightActionInvokeFixedMembers(benchmark::State& state) {
  vyk::library::LightweightAction<> event(kSubscribers);
  std::vector<Listener> listeners(kSubscribers);
  for (auto& l : listeners) event += vyk::library::LightweightAction<>::SimpleDelegate::From<&Listener::OnEvent>(&l);
  for (auto _ : state) {
    event.Invoke();
    benchmark::DoNotOptimize(listeners.data());
  }
  state.SetItemsProcessed(state.iterations() * kSubscribers);
}
BENCHMARK(BM_LightweightActionInvokeFixedMembers);

// The plain reference of the member subscribers: std::function objects calling the same member.
void BM_StdFunctionMemberLoop(benchmark::State& state) {
  std::vector<Listener> listeners(kSubscribers);
  std::vector<std::function<void()>> subscribers;
  subscribers.reserve(kSubscribers);
  for (auto& l : listeners) subscribers.emplace_back([&l] { l.OnEvent(); });
  for (auto _ : state) {
    for (size_t i = subscribers.size(); i-- > 0;) subscribers[i]();
    benchmark::DoNotOptimize(listeners.data());
  }
  state.SetItemsProcessed(state.iterations() * kSubscribers);
}
BENCHMARK(BM_StdFunctionMemberLoop);

}  // namespace

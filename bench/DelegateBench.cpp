// Invoking 1,000 listeners stored as Delegate<void()> against the same listeners stored as
// std::function<void()>: the cost of the identity the delegate carries. allocs_per_step counts
// the heap blocks one walk takes (none: invoking never allocates).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "bench/AllocationCounter.h"
#include "core/Delegate.h"

namespace {

using vyk::library::Delegate;

// The target of every call in all four benchmarks. The work is one increment, so the cost of the
// call itself dominates.
struct Counter {
  int64_t hits = 0;
  void Hit() { ++hits; }
};

constexpr int kListeners = 1000;

void BM_DelegateMemberInvoke(benchmark::State& state) {
  // Gets its full size here and never grows, because the listeners keep pointers to its elements.
  std::vector<Counter> counters(kListeners);
  std::vector<Delegate<void()>> listeners;
  // The member function is passed as a run-time value along with the object.
  for (auto& c : counters) listeners.push_back(Delegate<void()>::From(&c, &Counter::Hit));
  // Read after the listeners are built, so blocks taken while storing them are not counted.
  const uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    for (const auto& l : listeners) l();
    // Makes the compiler treat memory as read and written here, so it can't drop the increments or
    // merge them across iterations.
    benchmark::ClobberMemory();
  }
  state.counters["allocs_per_step"] = bench::PerStep(before, state.iterations());
  // One iteration is 1,000 calls, so the reported rate is calls per second and not walks per
  // second.
  state.SetItemsProcessed(state.iterations() * kListeners);
}
BENCHMARK(BM_DelegateMemberInvoke);

void BM_DelegateFixedMemberInvoke(benchmark::State& state) {
  std::vector<Counter> counters(kListeners);
  std::vector<Delegate<void()>> listeners;
  // Here the member function is a template argument, so the target is known at compile time. Only
  // the object pointer is supplied at run time.
  for (auto& c : counters) listeners.push_back(Delegate<void()>::From<&Counter::Hit>(&c));
  const uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    for (const auto& l : listeners) l();
    benchmark::ClobberMemory();
  }
  state.counters["allocs_per_step"] = bench::PerStep(before, state.iterations());
  state.SetItemsProcessed(state.iterations() * kListeners);
}
BENCHMARK(BM_DelegateFixedMemberInvoke);

void BM_StdFunctionMemberInvoke(benchmark::State& state) {
  std::vector<Counter> counters(kListeners);
  std::vector<std::function<void()>> listeners;
  // Captures a single pointer. BM_DelegateLambdaInvoke stores the same lambda, so those two
  // results differ only by the wrapper type.
  for (auto& c : counters) listeners.emplace_back([p = &c] { p->Hit(); });
  const uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    for (const auto& l : listeners) l();
    benchmark::ClobberMemory();
  }
  state.counters["allocs_per_step"] = bench::PerStep(before, state.iterations());
  state.SetItemsProcessed(state.iterations() * kListeners);
}
BENCHMARK(BM_StdFunctionMemberInvoke);

// Goes through the delegate's constructor for callables instead of From, which makes it the direct
// counterpart of the std::function case.
void BM_DelegateLambdaInvoke(benchmark::State& state) {
  std::vector<Counter> counters(kListeners);
  std::vector<Delegate<void()>> listeners;
  for (auto& c : counters) listeners.emplace_back([p = &c] { p->Hit(); });
  const uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    for (const auto& l : listeners) l();
    benchmark::ClobberMemory();
  }
  state.counters["allocs_per_step"] = bench::PerStep(before, state.iterations());
  state.SetItemsProcessed(state.iterations() * kListeners);
}
BENCHMARK(BM_DelegateLambdaInvoke);

}  // namespace

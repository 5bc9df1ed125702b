// Invoking 1,000 listeners stored as Delegate<void()> against the same listeners stored as
// std::function<void()>: the cost of the identity the delegate carries.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <vector>

#include "core/Delegate.h"

namespace {

using vyk::library::Delegate;

struct Counter {
  int64_t hits = 0;
  void Hit() { ++hits; }
};

constexpr int kListeners = 1000;

void BM_DelegateMemberInvoke(benchmark::State& state) {
  std::vector<Counter> counters(kListeners);
  std::vector<Delegate<void()>> listeners;
  for (auto& c : counters) listeners.push_back(Delegate<void()>::From(&c, &Counter::Hit));
  for (auto _ : state) {
    for (const auto& l : listeners) l();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kListeners);
}
BENCHMARK(BM_DelegateMemberInvoke);

void BM_DelegateFixedMemberInvoke(benchmark::State& state) {
  std::vector<Counter> counters(kListeners);
  std::vector<Delegate<void()>> listeners;
  for (auto& c : counters) listeners.push_back(Delegate<void()>::From<&Counter::Hit>(&c));
  for (auto _ : state) {
    for (const auto& l : listeners) l();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kListeners);
}
BENCHMARK(BM_DelegateFixedMemberInvoke);

void BM_StdFunctionMemberInvoke(benchmark::State& state) {
  std::vector<Counter> counters(kListeners);
  std::vector<std::function<void()>> listeners;
  for (auto& c : counters) listeners.emplace_back([p = &c] { p->Hit(); });
  for (auto _ : state) {
    for (const auto& l : listeners) l();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kListeners);
}
BENCHMARK(BM_StdFunctionMemberInvoke);

void BM_DelegateLambdaInvoke(benchmark::State& state) {
  std::vector<Counter> counters(kListeners);
  std::vector<Delegate<void()>> listeners;
  for (auto& c : counters) listeners.emplace_back([p = &c] { p->Hit(); });
  for (auto _ : state) {
    for (const auto& l : listeners) l();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kListeners);
}
BENCHMARK(BM_DelegateLambdaInvoke);

}  // namespace

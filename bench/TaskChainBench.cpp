// A 100,000-task chain through a fake main loop against posting the same lambdas to an
// asio::thread_pool.
//
//   BM_TaskChainPool         every step a ThenRun continuation (pool thread), the last one
//                            handed to the main loop; the chain is built on a pending task
//                            and started by completing it.
//   BM_TaskChainAlternating  steps alternate between ThenRun and ThenRunInMainThread, so half
//                            the steps cross to the main loop and back.
//   BM_AsioChain             each lambda posts the next one to an asio::thread_pool.
//   BM_AsioPostAll           the same lambdas posted at once (no ordering between them).
//
// Each measure next to its plain reference (allocs_per_step: heap blocks per step, counted by
// the benchmark binary's operator new):
//   BM_MainThreadChain       100,000 (and 1,000) ThenRunInMainThread steps built on a pending
//                            task and completed on the main thread (they all run before Done
//                            returns)
//   BM_DequeOfFunctionsLoop  the same lambdas pushed to a std::deque<std::function> and
//                            drained in a loop
//   BM_TaskChainPool         (above) against
//   BM_OneThreadAsioChain    a one-thread asio::thread_pool where each step posts the next
//                            and the last one is handed to the same main loop

#include <benchmark/benchmark.h>

#include <asio/post.hpp>
#include <asio/thread_pool.hpp>
#include <atomic>
#include <deque>
#include <functional>
#include <memory>

#include "app/runtime/TaskRunner.h"
#include "bench/AllocationCounter.h"
#include "core/IMainLoopUtility.h"
#include "tests/app/FakeMainLoop.h"

namespace {

constexpr int kChainLength = 100000;

// The main loop of the app tests: the constructing thread is the main thread; queued actions
// run when PumpUntil is called.
using BenchMainLoop = vyk::library::testing::FakeMainLoop;

void RunChain(benchmark::State& state, bool pAlternate) {
  auto loop = std::make_shared<BenchMainLoop>();
  vyk::library::TaskRunner runner(loop);
  for (auto _ : state) {
    int64_t counter = 0;  // each step runs after the previous one: no race
    auto root = runner.CreateDummyTask();
    std::shared_ptr<vyk::library::ITask<>> tail = root;
    for (int i = 0; i < kChainLength - 1; ++i) {
      auto step = [&counter] { ++counter; };
      tail = (pAlternate && (i % 2 == 1)) ? tail->ThenRunInMainThread(step) : tail->ThenRun(step);
    }
    tail = tail->ThenRunInMainThread([&counter] { ++counter; });
    root->Done();
    loop->PumpUntil([&] { return tail->IsFinished(); });
    benchmark::DoNotOptimize(counter);
  }
  state.SetItemsProcessed(state.iterations() * kChainLength);
}

void BM_TaskChainPool(benchmark::State& state) {
  const uint64_t before = bench::AllocationCount();
  RunChain(state, false);
  state.counters["allocs_per_step"] = bench::PerStep(before, state.iterations() * kChainLength);
}
BENCHMARK(BM_TaskChainPool)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TaskChainAlternating(benchmark::State& state) {
  const uint64_t before = bench::AllocationCount();
  RunChain(state, true);
  state.counters["allocs_per_step"] = bench::PerStep(before, state.iterations() * kChainLength);
}
BENCHMARK(BM_TaskChainAlternating)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MainThreadChain(benchmark::State& state) {
  const int length = static_cast<int>(state.range(0));
  auto loop = std::make_shared<BenchMainLoop>();
  vyk::library::TaskRunner runner(loop);
  const uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    int64_t counter = 0;
    auto root = runner.CreateDummyTask();
    std::shared_ptr<vyk::library::ITask<>> tail = root;
    for (int i = 0; i < length; ++i) tail = tail->ThenRunInMainThread([&counter] { ++counter; });
    root->Done();
    if (!tail->IsFinished() || counter != length) state.SkipWithError("chain did not run inside Done");
    benchmark::DoNotOptimize(counter);
  }
  state.counters["allocs_per_step"] = bench::PerStep(before, state.iterations() * length);
  state.SetItemsProcessed(state.iterations() * length);
}
BENCHMARK(BM_MainThreadChain)->Arg(kChainLength)->Arg(1000)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_DequeOfFunctionsLoop(benchmark::State& state) {
  const int length = static_cast<int>(state.range(0));
  const uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    int64_t counter = 0;
    std::deque<std::function<void()>> queue;
    for (int i = 0; i < length; ++i) queue.emplace_back([&counter] { ++counter; });
    while (!queue.empty()) {
      std::function<void()> step = std::move(queue.front());
      queue.pop_front();
      step();
    }
    benchmark::DoNotOptimize(counter);
  }
  state.counters["allocs_per_step"] = bench::PerStep(before, state.iterations() * length);
  state.SetItemsProcessed(state.iterations() * length);
}
BENCHMARK(BM_DequeOfFunctionsLoop)->Arg(kChainLength)->Arg(1000)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_OneThreadAsioChain(benchmark::State& state) {
  auto loop = std::make_shared<BenchMainLoop>();
  asio::thread_pool pool(1);
  const uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    int64_t counter = 0;
    std::atomic<bool> done{false};
    std::function<void(int)> step = [&](int pRemaining) {
      ++counter;
      if (pRemaining > 1) {
        asio::post(pool, [&step, pRemaining] { step(pRemaining - 1); });
      } else {
        loop->RunOnMainThread([&] { done = true; });
      }
    };
    asio::post(pool, [&] { step(kChainLength); });
    loop->PumpUntil([&] { return done.load(); });
    benchmark::DoNotOptimize(counter);
  }
  pool.join();
  state.counters["allocs_per_step"] = bench::PerStep(before, state.iterations() * kChainLength);
  state.SetItemsProcessed(state.iterations() * kChainLength);
}
BENCHMARK(BM_OneThreadAsioChain)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_AsioChain(benchmark::State& state) {
  asio::thread_pool pool(std::max(2u, std::thread::hardware_concurrency()));
  for (auto _ : state) {
    int64_t counter = 0;
    std::atomic<bool> done{false};
    std::mutex lock;
    std::condition_variable finished;
    std::function<void(int)> step = [&](int pRemaining) {
      ++counter;
      if (pRemaining > 1) {
        asio::post(pool, [&step, pRemaining] { step(pRemaining - 1); });
      } else {
        std::lock_guard<std::mutex> guard(lock);
        done = true;
        finished.notify_one();
      }
    };
    asio::post(pool, [&] { step(kChainLength); });
    std::unique_lock<std::mutex> guard(lock);
    finished.wait(guard, [&] { return done.load(); });
    benchmark::DoNotOptimize(counter);
  }
  pool.join();
  state.SetItemsProcessed(state.iterations() * kChainLength);
}
BENCHMARK(BM_AsioChain)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_AsioPostAll(benchmark::State& state) {
  asio::thread_pool pool(std::max(2u, std::thread::hardware_concurrency()));
  for (auto _ : state) {
    std::atomic<int64_t> counter{0};
    std::atomic<int> remaining{kChainLength};
    std::mutex lock;
    std::condition_variable finished;
    for (int i = 0; i < kChainLength; ++i) {
      asio::post(pool, [&] {
        counter.fetch_add(1, std::memory_order_relaxed);
        if (remaining.fetch_sub(1) == 1) {
          std::lock_guard<std::mutex> guard(lock);
          finished.notify_one();
        }
      });
    }
    std::unique_lock<std::mutex> guard(lock);
    finished.wait(guard, [&] { return remaining.load() == 0; });
    benchmark::DoNotOptimize(counter.load());
  }
  pool.join();
  state.SetItemsProcessed(state.iterations() * kChainLength);
}
BENCHMARK(BM_AsioPostAll)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

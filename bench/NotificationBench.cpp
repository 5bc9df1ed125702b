// The notification bus against a plain loop over std::function listeners, and the cross-thread
// queue drained by one heartbeat.

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/AllocationCounter.h"
#include "core/LightweightAction.h"
#include "core/NotificationCenter.h"
#include "core/Point2D.h"

namespace {

using vyk::library::IHeartbeat;
using vyk::library::LightweightAction;
using vyk::library::NotificationCenter;
using vyk::library::NotificationCenterParametersScriptableVariable;
using vyk::library::NotificationKey;
using vyk::library::NotifyDelegate;
using vyk::library::Point2D;
using vyk::library::ScriptableVariableDatabase;

// A heartbeat driven by hand: it keeps the update subscriptions and runs them when Beat is called,
// so a benchmark chooses the moment the center's queue is drained. Late update, fixed update and
// pause subscriptions are dropped, so a handler registered there would not run.
class BenchHeartbeat final : public IHeartbeat {
 public:
  void SubscribeOnUpdate(const UpdateDelegate& p) override { update.Subscribe(p); }
  void UnsubscribeOnUpdate(const UpdateDelegate& p) override { update.Unsubscribe(p); }
  void SubscribeOnLateUpdate(const UpdateDelegate&) override {}
  void UnsubscribeOnLateUpdate(const UpdateDelegate&) override {}
  void SubscribeOnFixedUpdate(const UpdateDelegate&) override {}
  void UnsubscribeOnFixedUpdate(const UpdateDelegate&) override {}
  void SubscribeOnApplicationPaused(const PauseDelegate&) override {}
  void UnsubscribeOnApplicationPaused(const PauseDelegate&) override {}
  void Beat() { update.Invoke(); }

 private:
  LightweightAction<> update;
};

// Adds up what it receives, so deliveries have a visible result that the compiler must keep.
// Listeners hold a sink's address, so a sink must stay where it is while it is registered.
struct Sink {
  int64_t sum = 0;
  void OnCell(Point2D p) { sum += p.x + p.y; }
};

const NotificationKey<Point2D> CELL = "VYK.Quillon.MapNotifications.MAP_CAMERA_MOVE_TO_CELL";

// The benchmark argument is the number of listeners; 0 gives the cost of a notification nobody
// hears.
void BM_NotifyPoint2D(benchmark::State& state) {
  BenchHeartbeat heartbeat;
  NotificationCenter center(&heartbeat);
  // Sized once, before any address is taken: growing the vector later would move the sinks and
  // leave the delegates pointing at freed memory.
  std::vector<Sink> sinks(static_cast<size_t>(state.range(0)));
  for (auto& sink : sinks) center.AddListener(CELL, NotifyDelegate<Point2D>::From(&sink, &Sink::OnCell));
  Point2D p(1, 2);
  // Read after the listeners are registered, so the setup's allocations stay out of the counter.
  const uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    center.Notify(CELL, p);
    benchmark::ClobberMemory();
  }
  state.counters["allocs_per_step"] = bench::PerStep(before, state.iterations());
  // Each delivery adds 1 + 2 = 3, so with 8 listeners a step raises this total by 24.
  int64_t total = 0;
  for (const auto& sink : sinks) total += sink.sum;
  benchmark::DoNotOptimize(total);
}
BENCHMARK(BM_NotifyPoint2D)->Arg(0)->Arg(1)->Arg(8)->Arg(64);

// The same with a variable database held, as in the client: the key's name lists no variable.
void BM_NotifyPoint2DWithDatabase(benchmark::State& state) {
  auto database = std::make_shared<ScriptableVariableDatabase>();
  for (int32_t i = 0; i < 64; ++i) {
    database->notificationKeyMapping.push_back(
        {"VYK.Quillon.MapNotifications.OTHER_" + std::to_string(i),
         {std::make_shared<NotificationCenterParametersScriptableVariable>("Other" + std::to_string(i))}});
  }
  // The instance is static state, so it is set before the nested run creates its center and
  // cleared afterwards; otherwise later benchmarks would run with the database too.
  ScriptableVariableDatabase::SetInstance(database);
  BM_NotifyPoint2D(state);
  ScriptableVariableDatabase::SetInstance(nullptr);
}
BENCHMARK(BM_NotifyPoint2DWithDatabase)->Arg(0)->Arg(8);

void BM_PlainFunctionLoop(benchmark::State& state) {
  std::vector<Sink> sinks(static_cast<size_t>(state.range(0)));
  std::vector<std::function<void(Point2D)>> listeners;
  // The closures capture sinks by reference, so this vector must not be resized either.
  for (auto& sink : sinks) listeners.emplace_back([&sink](Point2D p) { sink.OnCell(p); });
  Point2D p(1, 2);
  for (auto _ : state) {
    for (const auto& listener : listeners) listener(p);
    benchmark::ClobberMemory();
  }
  int64_t total = 0;
  for (const auto& sink : sinks) total += sink.sum;
  benchmark::DoNotOptimize(total);
}
BENCHMARK(BM_PlainFunctionLoop)->Arg(0)->Arg(1)->Arg(8)->Arg(64);

// 10,000 notifications raised on a worker thread (not timed), then drained by one heartbeat.
void BM_DrainCrossThread10k(benchmark::State& state) {
  BenchHeartbeat heartbeat;
  NotificationCenter center(&heartbeat);
  Sink sink;
  center.AddListener(CELL, NotifyDelegate<Point2D>::From(&sink, &Sink::OnCell));
  for (auto _ : state) {
    state.PauseTiming();
    // The join ends before timing resumes, so the whole batch is queued when Beat runs and the
    // thread's cost is left out.
    std::thread([&] {
      for (int32_t i = 0; i < 10000; ++i) center.Notify(CELL, Point2D(i, 1));
    }).join();
    state.ResumeTiming();
    heartbeat.Beat();
  }
  benchmark::DoNotOptimize(sink.sum);
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_DrainCrossThread10k)->Unit(benchmark::kMicrosecond);

// The raising side: 10,000 queued from a worker thread.
void BM_RaiseCrossThread10k(benchmark::State& state) {
  BenchHeartbeat heartbeat;
  NotificationCenter center(&heartbeat);
  Sink sink;
  center.AddListener(CELL, NotifyDelegate<Point2D>::From(&sink, &Sink::OnCell));
  for (auto _ : state) {
    // Here the timed part is starting the thread, its 10,000 calls and the join.
    std::thread([&] {
      for (int32_t i = 0; i < 10000; ++i) center.Notify(CELL, Point2D(i, 1));
    }).join();
    state.PauseTiming();
    // Empties the queue untimed, so the next iteration does not add to a growing backlog.
    heartbeat.Beat();
    state.ResumeTiming();
  }
  benchmark::DoNotOptimize(sink.sum);
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_RaiseCrossThread10k)->Unit(benchmark::kMicrosecond);

}  // namespace

// The boost record's boosted numbers against the plainest loop doing the same work.
//
// 10,000 boostable numbers, each raised by 4 boost ids, through BoostSharedData::GetBoostedNumber
// (player boost of the id, else the alliance's), against a hand-written loop over two
// std::unordered_map tables with the same single-precision formula. The target: within 1.5x of
// the plain loop, with no allocation per read.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "bench/AllocationCounter.h"
#include "core/SaturatingCast.h"
#include "data/core/BoostSharedData.h"

namespace {

using vyk::quillon::BoostSharedData;
using vyk::quillon::data::Boost;
using vyk::quillon::data::BoostableInt;

constexpr int kNumbers = 10000;
constexpr int kIds = 64;

struct Fixture {
  Fixture() {
    for (int32_t id = 0; id < kIds; ++id) {
      const Boost boost(id, id % 5, 0.01F * static_cast<float>(id % 7));
      if (id % 3 == 0) {
        record.SetAllianceBoost(boost);
        alliance.emplace(id, boost);
      } else {
        record.SetPlayerBoost(boost);
        player.emplace(id, boost);
      }
    }
    numbers.reserve(kNumbers);
    for (int32_t i = 0; i < kNumbers; ++i) {
      // Ids 0 .. kIds + 7: a few are held by nobody.
      numbers.emplace_back(100 + i, std::vector<int32_t>{i % (kIds + 8), (i * 7) % (kIds + 8), (i * 13) % kIds, 3}, "Player");
    }
  }
  BoostSharedData record;
  std::unordered_map<int32_t, Boost> player;
  std::unordered_map<int32_t, Boost> alliance;
  std::vector<BoostableInt> numbers;
};

Fixture& Shared() {
  static Fixture fixture;
  return fixture;
}

void BM_BoostedNumbers(benchmark::State& state) {
  Fixture& f = Shared();
  const uint64_t before = bench::AllocationCount();
  int64_t steps = 0;
  for (auto _ : state) {
    int64_t sum = 0;
    for (const auto& number : f.numbers) sum += f.record.GetBoostedNumber(number);
    benchmark::DoNotOptimize(sum);
    ++steps;
  }
  state.counters["allocs_per_pass"] = bench::PerStep(before, steps);
  state.SetItemsProcessed(state.iterations() * kNumbers);
}
BENCHMARK(BM_BoostedNumbers);

void BM_BoostedNumbersPlainLoop(benchmark::State& state) {
  Fixture& f = Shared();
  const uint64_t before = bench::AllocationCount();
  int64_t steps = 0;
  for (auto _ : state) {
    int64_t sum = 0;
    for (const auto& number : f.numbers) {
      int64_t additive = 0;
      float percent = 0.0F;
      for (const int32_t id : number.boostIds) {
        const Boost* boost = nullptr;
        if (auto own = f.player.find(id); own != f.player.end()) {
          boost = &own->second;
        } else if (auto other = f.alliance.find(id); other != f.alliance.end()) {
          boost = &other->second;
        }
        if (boost == nullptr) continue;
        additive += boost->additive;
        percent += boost->percent;
      }
      const float x = static_cast<float>(static_cast<int64_t>(number.Value) + additive);
      sum += vyk::library::SaturatingCast<int32_t>(x + percent * x);
    }
    benchmark::DoNotOptimize(sum);
    ++steps;
  }
  state.counters["allocs_per_pass"] = bench::PerStep(before, steps);
  state.SetItemsProcessed(state.iterations() * kNumbers);
}
BENCHMARK(BM_BoostedNumbersPlainLoop);

}  // namespace

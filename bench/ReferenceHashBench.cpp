// The reference id of the game data over 10,000 references: CSVToJSONUtil::GetStringHash on the
// UTF-8 texts as the game holds them, against the plainest loop doing the same work, the
// one-at-a-time hash over UTF-16 units transcoded ahead of time. Target: within 1.5x of the
// plain loop, and no allocation (the "allocations" counter, per hash, must stay 0).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "bench/AllocationCounter.h"
#include "core/Utf16.h"
#include "records/CSVToJSONUtil.h"

namespace {

constexpr int kReferences = 10000;

const std::vector<std::string>& References() {
  static const std::vector<std::string> references = [] {
    static const char* const kStems[] = {"Building_Farm_", "Unit_Tank_", "Item_Speedup_", "Research_\xC3\x96lfeld_",
                                         "loc_hero_name_", "Condition_HasBuilding_"};
    std::vector<std::string> out;
    out.reserve(kReferences);
    for (int i = 0; i < kReferences; ++i) out.push_back(kStems[i % 6] + std::to_string(i));
    return out;
  }();
  return references;
}

void BM_ReferenceIds(benchmark::State& pState) {
  const auto& references = References();
  int64_t allocations = 0;
  for (auto _ : pState) {
    const int64_t before = static_cast<int64_t>(bench::AllocationCount());
    int32_t sum = 0;
    for (const std::string& reference : references) sum ^= vyk::quillon::CSVToJSONUtil::GetStringHash(reference);
    benchmark::DoNotOptimize(sum);
    allocations += static_cast<int64_t>(bench::AllocationCount()) - before;
  }
  pState.counters["allocations"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(kReferences),
                         benchmark::Counter::kAvgIterations);
  pState.SetItemsProcessed(pState.iterations() * kReferences);
}
BENCHMARK(BM_ReferenceIds);

void BM_ReferenceIdsPlainLoop(benchmark::State& pState) {
  std::vector<std::u16string> units;
  for (const std::string& reference : References()) units.push_back(vyk::library::ToUtf16(reference));
  for (auto _ : pState) {
    int32_t sum = 0;
    for (const std::u16string& text : units) {
      uint32_t h = 0;
      for (char16_t c : text) {
        h += c;
        h += h << 10;
        h = static_cast<uint32_t>(static_cast<int32_t>(h) ^ (static_cast<int32_t>(h) >> 6));
      }
      h += h << 3;
      h = static_cast<uint32_t>(static_cast<int32_t>(h) ^ (static_cast<int32_t>(h) >> 11));
      h += h << 15;
      sum ^= static_cast<int32_t>(h);
    }
    benchmark::DoNotOptimize(sum);
  }
  pState.SetItemsProcessed(pState.iterations() * kReferences);
}
BENCHMARK(BM_ReferenceIdsPlainLoop);

}  // namespace

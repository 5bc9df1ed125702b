// The reference hash of 50,000 references (names like the game data's, some with non-ASCII
// letters) straight from their UTF-8 text, against the plainest form of the same work: utfcpp
// converts each reference to UTF-16, then the one-at-a-time loop runs over the units.
#include <benchmark/benchmark.h>

#include <utf8cpp/utf8.h>

#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "records/StringUtil.h"

namespace {

using vyk::quillon::StringUtil;

constexpr int kReferences = 50000;

const std::vector<std::string>& References() {
  static const std::vector<std::string> references = [] {
    const char* stems[] = {"Headquarters", "Barracks_Level", "tech_mining_", "LOC_BUILDING_NAME_", "Caf\xC3\xA9_",
                           "\xC3\x96lfeld_", "GiftBar_Summer_", "\xE5\xBB\xBA\xE7\xAD\x91_"};
    std::vector<std::string> out;
    out.reserve(kReferences);
    for (int i = 0; i < kReferences; ++i) out.push_back(std::string(stems[i % 8]) + std::to_string(i));
    return out;
  }();
  return references;
}

int32_t PlainReferenceHash(const std::string& pText) {
  std::u16string units;
  utf8::utf8to16(pText.begin(), pText.end(), std::back_inserter(units));
  int32_t h = 0;
  for (char16_t c : units) h = StringUtil::HashBody(h, c);
  return StringUtil::HashEnd(h);
}

void BM_GetStringHash(benchmark::State& state) {
  const auto& references = References();
  for (auto _ : state) {
    int32_t sum = 0;
    for (const auto& reference : references) sum += StringUtil::GetStringHash(reference);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kReferences);
}
BENCHMARK(BM_GetStringHash);

void BM_PlainUtf16ThenHash(benchmark::State& state) {
  const auto& references = References();
  for (auto _ : state) {
    int32_t sum = 0;
    for (const auto& reference : references) sum += PlainReferenceHash(reference);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kReferences);
}
BENCHMARK(BM_PlainUtf16ThenHash);

}  // namespace

// Shared map positions in chat texts turned into go-to links: 10,000 lines, one in ten holding a
// position, through the game-wide rule against the plainest form of the same work: the same
// pattern compiled once (JIT) with one match block, and a loop that appends the pieces.
#include <benchmark/benchmark.h>

// pcre2.h needs this width before it is included. With 8, the unsuffixed pcre2 names mean the
// byte-string functions, which fits the std::string texts here.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <string>
#include <string_view>
#include <vector>

#include "bench/AllocationCounter.h"
#include "data/core/GameUtil.h"

namespace {

using vyk::quillon::GameUtil;

constexpr int kLines = 10000;

// Built on the first call and shared. Both benchmarks fetch it before their timed loop, so
// building the texts is never measured.
const std::vector<std::string>& Lines() {
  static const std::vector<std::string> lines = [] {
    std::vector<std::string> out;
    out.reserve(kLines);
    for (int i = 0; i < kLines; ++i) {
      // Picks 1,000 of the 10,000 lines. For i = 13 the text holds "R:6 X:13 Y: 91". The other
      // lines carry an x and a y but no "r:" before them, so the pattern must reject them.
      if (i % 10 == 3) {
        out.push_back("rally at R:" + std::to_string(i % 7) + " X:" + std::to_string(i % 500) +
                      " Y: " + std::to_string((i * 7) % 500) + " before the reset, bring scouts");
      } else {
        out.push_back("line " + std::to_string(i) + ": who has spare wood for the barracks? x: 3 y: 4 r");
      }
    }
    return out;
  }();
  return lines;
}

class PlainReplace {
 public:
  PlainReplace() {
    int error = 0;
    PCRE2_SIZE offset = 0;
    const char* pattern = R"([rR]:\s*(\d+)\s*[xX]:\s*(\d+)\s*[yY]:\s*(\d+))";
    code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern), PCRE2_ZERO_TERMINATED, PCRE2_UTF, &error, &offset,
                         nullptr);
    // Once this succeeds, pcre2_match uses the compiled machine code by itself. Where JIT is
    // unavailable, it falls back to the interpreter with the same results.
    pcre2_jit_compile(code, PCRE2_JIT_COMPLETE);
    // Sized from the pattern: one offset pair for the whole match and one for each of the three
    // groups.
    data = pcre2_match_data_create_from_pattern(code, nullptr);
  }
  ~PlainReplace() {
    pcre2_match_data_free(data);
    pcre2_code_free(code);
  }
  // Copies the text before each match, then the link, then goes on behind the match. Every call
  // reuses the one match block, so calls on the same object must not overlap.
  std::string Run(std::string_view text) const {
    std::string out;
    out.reserve(text.size());
    size_t at = 0;
    // No match and errors, such as invalid UTF-8, both return a negative number. Either ends the
    // loop, and the rest of the text is copied unchanged.
    while (at < text.size() &&
           pcre2_match(code, reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), at, 0, data, nullptr) > 0) {
      // Offsets count from the start of the text, not from at, so they can be used on text
      // directly. The next match overwrites them.
      const PCRE2_SIZE* v = pcre2_get_ovector_pointer(data);
      auto group = [&](int i) { return text.substr(v[2 * i], v[2 * i + 1] - v[2 * i]); };
      out.append(text.substr(at, v[0] - at));
      out.append("<hyperlink:GoToSharedLocation(").append(group(1)).append(",").append(group(2)).append(",");
      out.append(group(3)).append(")>").append(group(0)).append("</hyperlink>");
      // A match is never empty, so at grows each time and the loop ends.
      at = v[1];
    }
    // Without a match this copies the whole line. When a match ends the text, at equals the size
    // and substr gives an empty view.
    out.append(text.substr(at));
    return out;
  }

 private:
  pcre2_code* code = nullptr;
  pcre2_match_data* data = nullptr;
};

void BM_ChatCoordsToHyperlinks(benchmark::State& state) {
  const auto& lines = Lines();
  const uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    size_t total = 0;
    for (const auto& line : lines) total += GameUtil::ChatCoordsToHyperlinks(line).size();
    benchmark::DoNotOptimize(total);
  }
  state.counters["allocs_per_line"] = bench::PerStep(before, state.iterations() * kLines);
  state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_ChatCoordsToHyperlinks);

void BM_ChatCoordsPlainReplaceLoop(benchmark::State& state) {
  const auto& lines = Lines();
  // Constructed before the allocation count is read, so compiling the pattern is part of neither
  // the time nor allocs_per_line.
  static const PlainReplace plain;
  const uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    size_t total = 0;
    for (const auto& line : lines) total += plain.Run(line).size();
    benchmark::DoNotOptimize(total);
  }
  state.counters["allocs_per_line"] = bench::PerStep(before, state.iterations() * kLines);
  state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_ChatCoordsPlainReplaceLoop);

}  // namespace

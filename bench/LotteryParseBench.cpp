// The lottery formula parser on nested and chained formulas, against the plainest one-pass work
// over the same texts: a scanner that walks the characters once, counting tokens and bracket
// depth. The parser reads each term once, so the ratio between the two stays flat as formulas
// grow (nesting up to the parser's nesting bound; flat chains, which do not nest, to 10,000 terms).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "core/lottery/LotteryParser.h"

namespace {

using vyk::quillon::lottery::LotteryParser;

// "(((a) and b) or c) ..." nested pDepth + 1 levels.
std::string Nested(int pDepth) {
  std::string text;
  for (int i = 0; i < pDepth; ++i) text += "(";
  text += "a";
  for (int i = 0; i < pDepth; ++i) text += i % 2 == 0 ? ") and b" : ") or c";
  return "(" + text + ")";
}

// "[x0:0.5] or (x1 mul 2) and x2 or ..." with pTerms terms.
std::string Chain(int pTerms) {
  std::string text;
  for (int i = 0; i < pTerms; ++i) {
    if (i > 0) text += i % 2 == 0 ? " and " : " or ";
    if (i % 3 == 0) {
      text += "[x" + std::to_string(i) + ":0.5]";
    } else if (i % 3 == 1) {
      text += "(x" + std::to_string(i) + " mul 2)";
    } else {
      text += "x" + std::to_string(i);
    }
  }
  return text;
}

// One pass over the characters: identifiers, numbers and punctuation counted, depth tracked.
size_t Scan(const std::string& pText) {
  size_t tokens = 0;
  int depth = 0;
  int deepest = 0;
  for (size_t i = 0; i < pText.size();) {
    const unsigned char c = static_cast<unsigned char>(pText[i]);
    if (std::isspace(c)) {
      ++i;
    } else if (std::isalnum(c) || c == '_' || c == '.') {
      while (i < pText.size() && (std::isalnum(static_cast<unsigned char>(pText[i])) || pText[i] == '_' || pText[i] == '.')) ++i;
      ++tokens;
    } else {
      if (c == '(' || c == '[') deepest = std::max(deepest, ++depth);
      if (c == ')' || c == ']') --depth;
      ++i;
      ++tokens;
    }
  }
  return tokens + static_cast<size_t>(deepest);
}

std::string Formula(int pKind, int pSize) { return pKind == 0 ? Nested(pSize) : Chain(pSize); }

void BM_ParseString(benchmark::State& pState) {
  const std::string text = Formula(static_cast<int>(pState.range(0)), static_cast<int>(pState.range(1)));
  for (auto _ : pState) benchmark::DoNotOptimize(LotteryParser::ParseString(text));
  pState.SetBytesProcessed(static_cast<int64_t>(pState.iterations()) * static_cast<int64_t>(text.size()));
}

void BM_PlainScan(benchmark::State& pState) {
  const std::string text = Formula(static_cast<int>(pState.range(0)), static_cast<int>(pState.range(1)));
  for (auto _ : pState) benchmark::DoNotOptimize(Scan(text));
  pState.SetBytesProcessed(static_cast<int64_t>(pState.iterations()) * static_cast<int64_t>(text.size()));
}

// (kind, size): kind 0 nests size levels, kind 1 chains size terms.
BENCHMARK(BM_ParseString)
    ->Args({0, 4})->Args({0, 16})->Args({0, 32})->Args({0, 63})
    ->Args({1, 12})->Args({1, 96})->Args({1, 1000})->Args({1, 10000});
BENCHMARK(BM_PlainScan)
    ->Args({0, 4})->Args({0, 16})->Args({0, 32})->Args({0, 63})
    ->Args({1, 12})->Args({1, 96})->Args({1, 1000})->Args({1, 10000});

}  // namespace

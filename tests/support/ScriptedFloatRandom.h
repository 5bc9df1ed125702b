#pragma once
// A random source for tests: answers the float draws it is given, in order (then the
// start of the range), and records the ranges asked for; integer draws give the range's start.

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "core/IRandom.h"

namespace vyk::quillon::testing {

class ScriptedFloatRandom final : public library::IRandom {
 public:
  explicit ScriptedFloatRandom(std::vector<float> pDraws) : draws(std::move(pDraws)) {}
  float value() override { return 0; }
  int32_t Range(int32_t pStart, int32_t) override { return pStart; }
  float Range(float pStart, float pEnd) override {
    ranges.emplace_back(pStart, pEnd);
    return next < draws.size() ? draws[next++] : pStart;
  }
  int32_t Next() override { return 0; }
  std::vector<float> draws;
  size_t next = 0;
  std::vector<std::pair<float, float>> ranges;
};

}  // namespace vyk::quillon::testing

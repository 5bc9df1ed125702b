#pragma once
// IntegrationTest: the platform test tool's runner of in-scene integration tests, headless. A
// component under test marks the running test passed or failed; the runner records each verdict
// in order with its reason, so a harness reads what a run decided.
//
// Main thread only.

#include <string>
#include <string_view>
#include <vector>

namespace vyk::engine {

class IntegrationTest {
 public:
  struct Verdict {
    bool passed = false;
    std::string reason;
  };

  IntegrationTest() = delete;

  static void Pass(std::string_view pReason = {});
  static void Fail(std::string_view pReason = {});
  // Every verdict since the last Reset, in order.
  static const std::vector<Verdict>& Verdicts();
  static void Reset();
};

}  // namespace vyk::engine

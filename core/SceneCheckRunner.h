#pragma once
// SceneCheckRunner: where the self-check components of a check scene report a passed check.
// A check passes once it has reported at least once; the runner only records, the tool or test
// that runs the scene reads the result.
//
// Main thread only.

#include <string>
#include <string_view>
#include <vector>

namespace vyk::library::tests {

class SceneCheckRunner {
 public:
  SceneCheckRunner() = delete;

  static void Pass(std::string_view pCheckName);
  // The reports in arrival order (a check that reports twice appears twice).
  static const std::vector<std::string>& Passes();
  static bool HasPassed(std::string_view pCheckName);
  static void Reset();
};

}  // namespace vyk::library::tests

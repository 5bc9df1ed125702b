/*
 * Keeps the verdicts in one process-wide list that Pass and Fail append to. Verdicts returns that
 * list itself, so later calls, Reset included, show through the reference.
 */
#include "platform/engine/IntegrationTest.h"

namespace vyk::engine {
namespace {
std::vector<IntegrationTest::Verdict>& Recorded() {
  static std::vector<IntegrationTest::Verdict> verdicts;
  return verdicts;
}
}  // namespace

void IntegrationTest::Pass(std::string_view pReason) { Recorded().push_back({true, std::string(pReason)}); }
void IntegrationTest::Fail(std::string_view pReason) { Recorded().push_back({false, std::string(pReason)}); }
const std::vector<IntegrationTest::Verdict>& IntegrationTest::Verdicts() { return Recorded(); }
void IntegrationTest::Reset() { Recorded().clear(); }

}  // namespace vyk::engine

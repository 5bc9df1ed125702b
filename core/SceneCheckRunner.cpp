/*
 * Keeps one process-wide list of reported check names, which stays filled from scene to scene
 * until Reset empties it.
 */
#include "core/SceneCheckRunner.h"

#include <algorithm>

namespace vyk::library::tests {

namespace {
std::vector<std::string>& Reports() {
  // Built on first use, so a report is possible however early it comes.
  static std::vector<std::string> reports;
  return reports;
}
}  // namespace

void SceneCheckRunner::Pass(std::string_view pCheckName) { Reports().emplace_back(pCheckName); }
const std::vector<std::string>& SceneCheckRunner::Passes() { return Reports(); }
bool SceneCheckRunner::HasPassed(std::string_view pCheckName) {
  const auto& reports = Reports();
  return std::find(reports.begin(), reports.end(), pCheckName) != reports.end();
}
void SceneCheckRunner::Reset() { Reports().clear(); }

}  // namespace vyk::library::tests

/*
 * Declares the start-up job that sets the account platform answering on engine frames; it fails
 * with an exception without a manager, but only warns when AnswerEachFrame returns false.
 */
#include "app/startup/TolvManagerDeclarations.h"

#include <stdexcept>

#include "diag/Debug.h"

namespace vyk::quillon {

const std::vector<MethodDeclaration<TolvManagerDeclarations>>& TolvManagerDeclarations::StartupMethods() {
  static const std::vector<MethodDeclaration<TolvManagerDeclarations>> table = {
      {"InitializeData", &TolvManagerDeclarations::InitializeData,
       InitializingMethodAttribute(JOB_NAME, InitializingFlag::ForceIgnoreLiveUpdate, 0, {"LANAGUAGE_DATA_INITIALIZE"}),
       std::nullopt},
  };
  return table;
}

void TolvManagerDeclarations::InitializeData() {
  if (!manager) {
    Debug::LogError(DEBUG_FILTER, "No account platform manager to initialise.");
    throw std::runtime_error("The account platform manager is missing.");
  }
  if (!manager->AnswerEachFrame()) {
    Debug::LogWarning(DEBUG_FILTER, "No engine runs: the account platform answers only when its owner pumps it.");
  }
  // Set after the warning too, so the flag does not prove that frames drive the platform.
  dataInitialized = true;
}

}  // namespace vyk::quillon

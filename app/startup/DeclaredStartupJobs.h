#pragma once
// DeclaredStartupJobs: the complete table of the start-up jobs and reset callbacks the client
// declares, kept as data. Together the rows fix the start-up order of the client; each
// manager's own declaration table (app/startup/StartupDeclarations.h) must agree with its rows here,
// and a test runs the whole table through the registration rules and the dependency checker.
//
// A row's JobName is the declared name, or, where HasDeclaredName is false, the default name
// "<namespace>.<Class>::<Method>" of the declaring class. Two rows name BLOB_MANAGER_READY:
// only the server-backed blob store is bound by the installers (the file-backed one is
// marked not registered). BootWindow belongs to the developer start-up, which alone
// registers its dependency AltStart.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace vyk::quillon {

struct DeclaredStartupJob {
  std::string_view JobName;
  bool HasDeclaredName;
  std::string_view ClassName;
  std::string_view Method;
  bool IsRoutine;
  int32_t Flags;
  int32_t LoadingLevel;
  std::vector<std::string_view> DeclaredDependencies;
  // False for declarations no installer registers in the normal start.
  bool RegisteredInNormalStart = true;
};

struct DirectStartupJob {
  std::string_view JobName;
  bool IsRoutine;
  int32_t LoadingLevel;
  // ALL_LOADING_LEVELS_COMPLETE depends on the blocking job set instead.
  std::vector<std::string_view> Dependencies;
  bool DependsOnBlockingJobs = false;
};

struct DeclaredResetCallback {
  std::string_view ClassName;
  std::string_view Method;
  int32_t Flags;
  int32_t Priority;
};

class DeclaredStartupJobs {
 public:
  // The 87 declarations.
  static std::span<const DeclaredStartupJob> Jobs();
  // The jobs registered in code rather than declared.
  static std::span<const DirectStartupJob> DirectJobs();
  // The 77 reset declarations.
  static std::span<const DeclaredResetCallback> ResetCallbacks();
};

}  // namespace vyk::quillon

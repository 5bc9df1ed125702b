#pragma once
// InitializationUtil: turns the declarations of one object (app/startup/StartupDeclarations.h) into
// jobs of the start-up job graph and entries of the two reset lists.
//
// Rules:
//   - Methods are taken in declaration order. A method with a start-up declaration becomes
//     one job; a method returning nothing with a reset declaration becomes a reset entry; a
//     routine method is never a reset entry. A method may carry both declarations.
//   - Job name: the declared JobName; otherwise the namespace of the object's own class, ".",
//     the class name, "::" and the method name ("VYK.Quillon.UserManager::InitializeManager";
//     ".ResourceManager::InitializeSystem" for a class outside any namespace).
//   - Dependencies, in this order: GAME_DATA_LOADED (flag 1), LIVE_GAME_UP_TO_DATE (flag 2),
//     APP_AND_MAINTENANCE_UP_TO_DATE (flag 16), LIVE_UPDATE_ARTIFICIAL_DEPENDENCY (unless
//     flag 8), then every declared dependency not already listed, in declared order.
//   - A routine method becomes a routine job (RegisterJob), a plain one a synchronous job
//     (RegisterSynchJob), at the declared level. A job the graph refuses (duplicate name,
//     graph not in Reset) is not recorded; the object's reset entries are still registered.
//   - A reset entry with flag 2 joins the game-reset list, with flag 1 the session-reset
//     list (flag 3: the same action in both), at the declared priority.
//
// Developer builds also have the timing export: GenerateGanttDataJsonFile writes one GanttData
// (app/startup/GanttData.h) per finished job of the graph, in registration order, as JSON of the
// default serialisation helper, replacing the file at the path whole. Nothing in the start-up
// path calls it.
//
// Main thread only (the scratch list of the dependency computation is shared).

#include <optional>
#include <string>
#include <vector>

#include "app/startup/GanttData.h"
#include "app/startup/IDependencyLoader.h"
#include "app/startup/InitializingMethodAttribute.h"
#include "app/runtime/PriorityCallbackList.h"
#include "app/startup/StartupDeclarations.h"

namespace vyk::quillon {

// One registered start-up job and the flags of its declaration.
struct InitializingMethodData {
  std::shared_ptr<IJobData> Job;
  InitializingFlag Flags = InitializingFlag::Nothing;
};

class InitializationUtil {
 public:
  static void SetupInstanceMethods(const StartupDeclarations& pInstance, IDependencyLoader& pLoader,
                                   PriorityCallbackList& pGameResetCallbacks,
                                   PriorityCallbackList& pSessionResetCallbacks,
                                   std::vector<InitializingMethodData>& pRegistered);
  static void SetupInitializingMethods(const StartupDeclarations& pInstance, IDependencyLoader& pLoader,
                                       const InitializingMethodAttribute& pDeclaration, const DeclaredMethod& pMethod,
                                       std::vector<InitializingMethodData>& pRegistered);
  static void SetupResettingMethods(const ResettingMethodAttribute& pDeclaration, const DeclaredMethod& pMethod,
                                    PriorityCallbackList& pGameResetCallbacks,
                                    PriorityCallbackList& pSessionResetCallbacks);
  static std::string GetJobName(const InitializingMethodAttribute& pDeclaration, std::string_view pMethodName,
                                std::string_view pTypeFullName);
  // "<namespace>.<Class>::<Method>" for a full class name.
  static std::string DefaultJobName(std::string_view pTypeFullName, std::string_view pMethodName);
  static std::vector<std::string> RetrieveDependencies(const InitializingMethodAttribute& pDeclaration);

#if defined(VYK_DEBUG)
  // One record per job with a finished run (of one loading level in the second form). False
  // (logged) when the file could not be written; the old file is then left as it was.
  static std::vector<GanttData> CollectGanttData(const IDependencyLoader& pLoader, std::optional<int32_t> pLevel);
  static bool GenerateGanttDataJsonFile(const IDependencyLoader& pLoader, const std::string& pPath);
  static bool GenerateGanttDataJsonFile(const IDependencyLoader& pLoader, int32_t pLevel, const std::string& pPath);
#endif
};

}  // namespace vyk::quillon

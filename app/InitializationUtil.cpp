/*
 * Turns the start-up and reset declarations of an instance's methods into loader jobs and
 * prioritised reset callbacks. SetupInstanceMethods walks the methods and sends each declaration
 * to the matching set-up step. For a job, the dependencies and the name are worked out first, then
 * the body is registered with the loader and the resulting job is recorded with its flags. The
 * dependency computation uses one shared scratch list, which ties registration to a single thread.
 */
#include "app/InitializationUtil.h"

#include <algorithm>

namespace vyk::quillon {

namespace {
// Reused by every dependency computation; registration runs on the main thread only.
std::vector<std::string>& ScratchList() {
  static std::vector<std::string> list = [] {
    std::vector<std::string> names;
    // Only saves reallocations; the list can grow past 16.
    names.reserve(16);
    return names;
  }();
  return list;
}
}  // namespace

// Puts the dependencies implied by the flags first, then the declared ones in their order. With
// DependOnData set and GAME_DATA_LOADED, "A", "A" declared, the result is GAME_DATA_LOADED,
// LIVE_UPDATE_ARTIFICIAL_DEPENDENCY, "A".
std::vector<std::string> InitializationUtil::RetrieveDependencies(const InitializingMethodAttribute& pDeclaration) {
  std::vector<std::string>& list = ScratchList();
  list.clear();
  const InitializingFlag flags = pDeclaration.Flags();
  if (HasFlag(flags, InitializingFlag::DependOnData)) list.emplace_back(IDependencyLoader::GAME_DATA_LOADED);
  if (HasFlag(flags, InitializingFlag::DependOnUpdate)) list.emplace_back(IDependencyLoader::LIVE_GAME_UP_TO_DATE);
  if (HasFlag(flags, InitializingFlag::WaitForAppUpdateAndMaintenance)) {
    list.emplace_back(IDependencyLoader::APP_AND_MAINTENANCE_UP_TO_DATE);
  }
  // This test is inverted: a declaration with no flags at all still gets this dependency, and only
  // ForceIgnoreLiveUpdate leaves it out.
  if (!HasFlag(flags, InitializingFlag::ForceIgnoreLiveUpdate)) {
    list.emplace_back(IDependencyLoader::LIVE_UPDATE_ARTIFICIAL_DEPENDENCY);
  }
  for (const std::string& dependency : pDeclaration.Dependencies()) {
    // The search covers the flag entries as well as the declared names already added, so no
    // declared name is added twice.
    if (std::find(list.begin(), list.end(), dependency) == list.end()) list.push_back(dependency);
  }
  // Returned by value, so the caller holds a copy that the next call's clear does not touch.
  return list;
}

// "Game.Loader" with "Init" gives "Game.Loader::Init", while "Loader" with "Init" gives
// ".Loader::Init".
std::string InitializationUtil::DefaultJobName(std::string_view pTypeFullName, std::string_view pMethodName) {
  // A class outside any namespace has no dot in its full name: the name begins with the dot.
  std::string name = pTypeFullName.find('.') == std::string_view::npos ? "." : "";
  name += pTypeFullName;
  name += "::";
  name += pMethodName;
  return name;
}

std::string InitializationUtil::GetJobName(const InitializingMethodAttribute& pDeclaration,
                                           std::string_view pMethodName, std::string_view pTypeFullName) {
  // A name given in the declaration is used as it stands, without the type or method name.
  if (pDeclaration.JobName()) return *pDeclaration.JobName();
  return DefaultJobName(pTypeFullName, pMethodName);
}

void InitializationUtil::SetupInitializingMethods(const StartupDeclarations& pInstance, IDependencyLoader& pLoader,
                                                  const InitializingMethodAttribute& pDeclaration,
                                                  const DeclaredMethod& pMethod,
                                                  std::vector<InitializingMethodData>& pRegistered) {
  const std::vector<std::string> dependencies = RetrieveDependencies(pDeclaration);
  const std::string name = GetJobName(pDeclaration, pMethod.MethodName, pInstance.TypeFullName);
  std::shared_ptr<IJobData> job;
  if (pMethod.IsRoutine()) {
    // The body is copied into the job's callable, so the job does not refer back to pMethod after
    // this call. The same holds for the plain branch.
    const RoutineMethodBody body = pMethod.Routine;
    job = pLoader.RegisterJob(name, [body] { return body(); }, pDeclaration.LoadingLevel(), dependencies);
  } else {
    const PlainMethodBody body = pMethod.Plain;
    job = pLoader.RegisterSynchJob(name, [body] { body(); }, pDeclaration.LoadingLevel(), dependencies);
  }
  // When the loader returns no job, nothing is recorded. The flags are stored beside the job.
  if (job) pRegistered.push_back({std::move(job), pDeclaration.Flags()});
}

void InitializationUtil::SetupResettingMethods(const ResettingMethodAttribute& pDeclaration,
                                               const DeclaredMethod& pMethod,
                                               PriorityCallbackList& pGameResetCallbacks,
                                               PriorityCallbackList& pSessionResetCallbacks) {
  // Reset callbacks are plain calls, so a routine or a method without a plain body is skipped
  // without an error.
  if (pMethod.IsRoutine() || !pMethod.Plain) return;
  if (HasFlag(pDeclaration.Flags(), ResettingFlags::GameReset)) {
    pGameResetCallbacks.AddCalback(pDeclaration.Priority(), pMethod.Plain);
  }
  // Tested separately from the game reset, so a method with both flags joins both lists at the
  // same priority.
  if (HasFlag(pDeclaration.Flags(), ResettingFlags::SessionReset)) {
    pSessionResetCallbacks.AddCalback(pDeclaration.Priority(), pMethod.Plain);
  }
}

void InitializationUtil::SetupInstanceMethods(const StartupDeclarations& pInstance, IDependencyLoader& pLoader,
                                              PriorityCallbackList& pGameResetCallbacks,
                                              PriorityCallbackList& pSessionResetCallbacks,
                                              std::vector<InitializingMethodData>& pRegistered) {
  // A method may carry both declarations and is then set up as a job and as a reset callback; one
  // with neither is passed over.
  for (const DeclaredMethod& method : pInstance.Methods) {
    if (method.Initializing) SetupInitializingMethods(pInstance, pLoader, *method.Initializing, method, pRegistered);
    if (method.Resetting) SetupResettingMethods(*method.Resetting, method, pGameResetCallbacks, pSessionResetCallbacks);
  }
}

}  // namespace vyk::quillon

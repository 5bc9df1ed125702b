/*
 * Walks the method table of one object and hands each declared start-up method to the job graph
 * and each declared reset method to the priority lists. SetupInstanceMethods drives this. For a
 * start-up declaration it first has the dependency names and the job name worked out, then
 * registers the job and appends the accepted ones to the caller's list. Debug builds can later
 * read the same graph back, turning its finished jobs into timing rows that are written out as
 * JSON. The dependency computation shares one static list between calls, so it must not run on two
 * threads at once.
 */
#include "app/startup/InitializationUtil.h"

#include <algorithm>
#include <chrono>

#if defined(VYK_DEBUG)
#include "app/runtime/ReplaceFileText.h"
#include "core/JsonHelpers.h"
#include "core/SaturatingCast.h"
#include "log/Debug.h"
#endif

namespace vyk::quillon {

namespace {
// Reused by every dependency computation; registration runs on the main thread only.
std::vector<std::string>& ScratchList() {
  // Built on the first call and kept for the life of the process. Clearing a vector keeps its
  // capacity, so later computations of up to 16 names do not grow it again.
  static std::vector<std::string> list = [] {
    std::vector<std::string> names;
    names.reserve(16);
    return names;
  }();
  return list;
}
}  // namespace

std::vector<std::string> InitializationUtil::RetrieveDependencies(const InitializingMethodAttribute& pDeclaration) {
  std::vector<std::string>& list = ScratchList();
  // The list still holds the names of the previous declaration; without this they would leak into
  // the next job.
  list.clear();
  const InitializingFlag flags = pDeclaration.Flags();
  if (HasFlag(flags, InitializingFlag::DependOnData)) list.emplace_back(IDependencyLoader::GAME_DATA_LOADED);
  if (HasFlag(flags, InitializingFlag::DependOnUpdate)) list.emplace_back(IDependencyLoader::LIVE_GAME_UP_TO_DATE);
  if (HasFlag(flags, InitializingFlag::WaitForAppUpdateAndMaintenance)) {
    list.emplace_back(IDependencyLoader::APP_AND_MAINTENANCE_UP_TO_DATE);
  }
  // This test is inverted: a declaration with no flags at all still gets this one dependency.
  // RegularManager (19 = 1 + 2 + 16) lacks bit 8, so it yields all four fixed names.
  if (!HasFlag(flags, InitializingFlag::ForceIgnoreLiveUpdate)) {
    list.emplace_back(IDependencyLoader::LIVE_UPDATE_ARTIFICIAL_DEPENDENCY);
  }
  for (const std::string& dependency : pDeclaration.Dependencies()) {
    // The search covers the names added by this loop too, so a name declared twice is also kept
    // once. With flag 1, declared names GAME_DATA_LOADED, A, A add only A.
    if (std::find(list.begin(), list.end(), dependency) == list.end()) list.push_back(dependency);
  }
  // Returns a copy, as the list is a reference to the static; the caller's names survive the next
  // computation.
  return list;
}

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
  // Presence decides, not content: a declared empty name is passed on as it is, and the graph
  // refuses it.
  if (pDeclaration.JobName()) return *pDeclaration.JobName();
  // The default name depends on class and method only, so a second object of the same class
  // produces the same name and its job is refused while the first is registered.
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
    // The body is copied into the closure, so the job does not refer to the declaration table when
    // it runs later.
    const RoutineMethodBody body = pMethod.Routine;
    job = pLoader.RegisterJob(name, [body] { return body(); }, pDeclaration.LoadingLevel(), dependencies);
  } else {
    const PlainMethodBody body = pMethod.Plain;
    job = pLoader.RegisterSynchJob(name, [body] { body(); }, pDeclaration.LoadingLevel(), dependencies);
  }
  if (job) pRegistered.push_back({std::move(job), pDeclaration.Flags()});
}

void InitializationUtil::SetupResettingMethods(const ResettingMethodAttribute& pDeclaration,
                                               const DeclaredMethod& pMethod,
                                               PriorityCallbackList& pGameResetCallbacks,
                                               PriorityCallbackList& pSessionResetCallbacks) {
  // An empty plain body is dropped here, before it could enter a list as an entry with nothing to
  // call.
  if (pMethod.IsRoutine() || !pMethod.Plain) return;
  if (HasFlag(pDeclaration.Flags(), ResettingFlags::GameReset)) {
    pGameResetCallbacks.AddCalback(pDeclaration.Priority(), pMethod.Plain);
  }
  if (HasFlag(pDeclaration.Flags(), ResettingFlags::SessionReset)) {
    pSessionResetCallbacks.AddCalback(pDeclaration.Priority(), pMethod.Plain);
  }
}

void InitializationUtil::SetupInstanceMethods(const StartupDeclarations& pInstance, IDependencyLoader& pLoader,
                                              PriorityCallbackList& pGameResetCallbacks,
                                              PriorityCallbackList& pSessionResetCallbacks,
                                              std::vector<InitializingMethodData>& pRegistered) {
  // Table order becomes registration order, which also decides the order of reset entries with
  // equal priority.
  for (const DeclaredMethod& method : pInstance.Methods) {
    if (method.Initializing) SetupInitializingMethods(pInstance, pLoader, *method.Initializing, method, pRegistered);
    if (method.Resetting) SetupResettingMethods(*method.Resetting, method, pGameResetCallbacks, pSessionResetCallbacks);
  }
}

#if defined(VYK_DEBUG)
std::vector<GanttData> InitializationUtil::CollectGanttData(const IDependencyLoader& pLoader,
                                                           std::optional<int32_t> pLevel) {
  std::vector<GanttData> rows;
  for (const std::shared_ptr<IJobData>& job : pLoader.GetJobData()) {
    // Tests whether a level was given, not its value, so level 0 filters like any other.
    if (pLevel && job->LoadingLevel() != *pLevel) continue;
    const std::shared_ptr<const IJobExecutionData> run = pLoader.GetJobExecutionData(job->Name());
    if (!run) continue;  // not finished in this run
    GanttData row;
    // Id repeats the job name because the dependency text below refers to jobs by name.
    row.Id = job->Name();
    row.Name = job->Name();
    // Seconds times 1000 in single precision, truncated, as the duration is kept.
    row.Duration = library::SaturatingCast<int64_t>(run->Duration() * 1000.0f);
    row.StartTimestamp =
        std::chrono::duration_cast<std::chrono::milliseconds>(run->StartTimeUtc().time_since_epoch()).count();
    for (const std::string& dependency : job->Dependencies()) {
      // The comma goes before every name but the first: A and B give "A,B", and a job without
      // dependencies keeps an empty text.
      if (!row.Dependencies.empty()) row.Dependencies += ",";
      row.Dependencies += dependency;
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

namespace {
bool WriteGanttFile(const std::vector<GanttData>& pRows, const std::string& pPath) {
  // The whole text is built in memory before the file is touched. With no finished job the rows
  // are empty, and a file is still written.
  const std::string text = library::JsonHelpers::DefaultSerializationHelper().SerializeJson(pRows);
  std::string error;
  if (!ReplaceFileText(pPath, text, &error)) {
    Debug::LogWarning("Initialization", "The start-up timing was not written: " + error);
    return false;
  }
  return true;
}
}  // namespace

bool InitializationUtil::GenerateGanttDataJsonFile(const IDependencyLoader& pLoader, const std::string& pPath) {
  return WriteGanttFile(CollectGanttData(pLoader, std::nullopt), pPath);
}

bool InitializationUtil::GenerateGanttDataJsonFile(const IDependencyLoader& pLoader, int32_t pLevel,
                                                   const std::string& pPath) {
  return WriteGanttFile(CollectGanttData(pLoader, pLevel), pPath);
}
#endif

}  // namespace vyk::quillon

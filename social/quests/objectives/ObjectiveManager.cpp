/*
 * Feeds named events to a registry of simulated objectives and keeps their progress in a blob.
 * InitializeManager builds the registry and reads the blob into a map by giver key; LoadFromGiver
 * later turns a giver's entry of that map into live, registered objectives. EvaluateEvent is the
 * path for progress: it refreshes the telemetry map, runs the registry and asks for a save if
 * something moved. OnUserDataProgress reads that same telemetry map, so the map must be filled
 * before the registry runs.
 */
#include "social/quests/objectives/ObjectiveManager.h"

#include <fmt/format.h>

#include "data/core/ObjectiveGameData.h"
#include "log/Debug.h"
#include "logic/conditions/ObjectiveEvent.h"

namespace vyk::quillon::objectives {

namespace {
constexpr std::string_view kFilter = "Quests";
}

const library::NotificationKey<std::string> ObjectiveManager::ObjectiveEventNotificationKey{
    "Check out this Objective Event!"};

ObjectiveManager::ObjectiveManager(std::shared_ptr<IGameData> pGameData, std::shared_ptr<IBlobManager> pBlobManager,
                                   std::shared_ptr<library::INotificationCenter> pNotificationCenter,
                                   std::shared_ptr<ITelemetryManager> pTelemetry,
                                   std::shared_ptr<IConditionEvaluator> pConditionEvaluator,
                                   std::shared_ptr<library::IScheduler> pRetryScheduler)
    : gameData(std::move(pGameData)),
      blobManager(std::move(pBlobManager)),
      notificationCenter(std::move(pNotificationCenter)),
      telemetry(std::move(pTelemetry)),
      conditionEvaluator(std::move(pConditionEvaluator)) {
  // The callback reads the registry when it is called, not when the save was asked for, so several
  // requests can be met by one write of the latest progress. It returns null while there is no
  // blob manager or no registry yet.
  saver = BlobSaver::Create(std::string(BlobKey), std::move(pRetryScheduler), [this]() -> std::shared_ptr<library::ITask<void>> {
    if (!blobManager || !simulatedObjectives) return nullptr;
    return blobManager->SaveData(std::string(BlobKey), simulatedObjectives->GetObjectiveProgressByGiverKey());
  });
}

const std::vector<MethodDeclaration<ObjectiveManager>>& ObjectiveManager::StartupMethods() {
  static const std::vector<MethodDeclaration<ObjectiveManager>> table = {
      {"InitializeManager", &ObjectiveManager::InitializeManager,
       InitializingMethodAttribute(std::string(JOB_NAME), 2, {"BLOB_MANAGER_READY"}), std::nullopt},
      {"ResetManager", &ObjectiveManager::ResetManager, std::nullopt, ResettingMethodAttribute(ResettingFlags::AnyReset, 0)},
  };
  return table;
}

// Starts the blob read, builds the registry and the telemetry objectives while the read runs, then
// waits frame by frame for the result. FinishInitialization comes last because givers may call
// LoadFromGiver once the job is done, and that needs the loaded map.
engine::Routine ObjectiveManager::InitializeManager() {
  if (!PrepareForInitialization()) co_return;
  std::shared_ptr<library::ITask<SavedObjectivesByGiverKey>> read;
  if (blobManager) read = blobManager->GetData<SavedObjectivesByGiverKey>(std::string(BlobKey));
  // The new registry replaces the one from an earlier start-up, along with what was registered
  // there. The telemetry pairs are cleared with it, as they hold objectives of the old registry.
  simulatedObjectives = std::make_unique<SimulatedObjectives>(conditionEvaluator);
  userDataEventByObjective.clear();
  const auto objectives = gameData ? gameData->Objectives() : nullptr;
  if (objectives) {
    for (const auto& event : objectives->GetUserDataTelemetryEvents()) {
      const auto* row = objectives->GetObjectives(event.Objective.value_or(std::string()));
      if (row == nullptr || row->objectives.empty()) {
        Debug::LogWarning(kFilter, fmt::format("The user-data telemetry objective \"{}\" is not in the objective table.",
                                               event.Objective.value_or(std::string())));
        continue;
      }
      // Uses the first objective of the row at level 1. The empty giver pointer keeps it out of
      // the progress saved by giver key, so its count begins anew at each start-up.
      auto objective = std::make_shared<SimObjective>(row->objectives.front(), 1, std::weak_ptr<IObjectiveGiver>());
      simulatedObjectives->Register(objective);
      objective->AddOnProgressMade(SimObjective::ProgressHook::From(this, &ObjectiveManager::OnUserDataProgress));
      userDataEventByObjective.emplace_back(objective, event);
    }
  }
  while (read && !read->IsFinished()) co_await engine::WaitForNextFrame{};
  // Cleared before the result is looked at, so a failed read leaves an empty map and not the
  // entries of an earlier session. With no blob manager there is no task, and both branches are
  // passed without a warning.
  loadedObjectivesByGiverKey.clear();
  if (read && !read->Exception()) {
    loadedObjectivesByGiverKey = read->Result();
  } else if (read) {
    Debug::LogWarning(kFilter, fmt::format("The blob \"{}\" could not be read; every giver starts afresh.", BlobKey));
  }
  FinishInitialization();
}

void ObjectiveManager::QuickInitializeManager() {
  simulatedObjectives = std::make_unique<SimulatedObjectives>(conditionEvaluator);
}

SimFluidContext& ObjectiveManager::FluidContext() { return conditionEvaluator->Context(); }

void ObjectiveManager::EvaluateEvent(const std::string& pEventName, int64_t pProgress) {
  if (notificationCenter) notificationCenter->Notify(ObjectiveEventNotificationKey, pEventName);
  // Emptied first, so that no value of the previous event remains when there is no evaluator to
  // fill the map.
  currentTelemetryData = library::ValueDictionary();
  if (conditionEvaluator) conditionEvaluator->Context().GetCurrentContextMap(currentTelemetryData);
  const auto objectives = gameData ? gameData->Objectives() : nullptr;
  if (telemetry && objectives && objectives->GetTrackedEvents().contains(pEventName)) {
    telemetry->SendData(pEventName, currentTelemetryData);
  }
  // The registry's answer decides on the save: an event that moved no objective causes no write.
  if (simulatedObjectives && simulatedObjectives->EvaluateEvent(pEventName, pProgress)) Save();
}

void ObjectiveManager::Save() { saver->Save(); }

void ObjectiveManager::EvaluateRenameEvent(const std::string& pNewName) {
  if (!conditionEvaluator) {
    EvaluateEvent(ObjectiveEvent::RenamePlayer, 1);
    return;
  }
  // The local keeps the step object alive until the function returns, so the new name is in the
  // context while the event is evaluated.
  auto step = conditionEvaluator->Context().StepUp();
  conditionEvaluator->Context().Set(SimFluidContext::Key::Name, library::Value(pNewName));
  EvaluateEvent(ObjectiveEvent::RenamePlayer, 1);
}

void ObjectiveManager::Register(const std::shared_ptr<SimObjective>& pObjective) {
  if (simulatedObjectives) simulatedObjectives->Register(pObjective);
}

void ObjectiveManager::UnRegister(const std::shared_ptr<SimObjective>& pObjective) {
  if (simulatedObjectives) simulatedObjectives->UnRegister(pObjective);
}

// Saves after registering, unlike the single form. LoadFromGiver uses the single form, so
// restoring progress that is already in the blob asks for no write.
void ObjectiveManager::Register(const std::vector<std::shared_ptr<SimObjective>>& pObjectives) {
  if (!simulatedObjectives) return;
  simulatedObjectives->Register(pObjectives);
  Save();
}

void ObjectiveManager::UnRegister(const std::vector<std::shared_ptr<SimObjective>>& pObjectives) {
  if (simulatedObjectives) simulatedObjectives->UnRegister(pObjectives);
}

std::shared_ptr<ISimulatedObjective> ObjectiveManager::CreateSimObjective(const data::Objective& pRow, int32_t pLevel) {
  return std::make_shared<SimObjective>(pRow, pLevel, std::weak_ptr<IObjectiveGiver>());
}

// Keeps the entries that are SimObjectives, since the registry takes no other type; the rest, null
// pointers included, are passed over.
void ObjectiveManager::UnRegister(const std::vector<std::shared_ptr<ISimulatedObjective>>& pObjectives) {
  std::vector<std::shared_ptr<SimObjective>> tracked;
  for (const auto& objective : pObjectives) {
    if (auto simulated = std::dynamic_pointer_cast<SimObjective>(objective)) tracked.push_back(std::move(simulated));
  }
  if (!tracked.empty()) UnRegister(tracked);
}

// Hands a giver its saved objectives once: the entry is erased at the end, so a second call for
// the same key returns an empty list until the blob is read again.
std::vector<std::shared_ptr<SimObjective>> ObjectiveManager::LoadFromGiver(const std::shared_ptr<IObjectiveGiver>& pGiver) {
  std::vector<std::shared_ptr<SimObjective>> result;
  if (!pGiver) return result;
  auto found = loadedObjectivesByGiverKey.find(pGiver->giverKey());
  if (found == loadedObjectivesByGiverKey.end()) return result;
  const auto objectives = gameData ? gameData->Objectives() : nullptr;
  for (const auto& [reference, save] : found->second) {
    const auto* row = objectives ? objectives->GetObjectives(reference) : nullptr;
    if (row == nullptr) {
      Debug::LogWarning(kFilter, fmt::format("The saved objective \"{}\" of \"{}\" is not in the objective table; skipped.",
                                             reference, pGiver->giverKey()));
      continue;
    }
    // One saved reference can stand for several objectives of a row, and each gets the same saved
    // numbers. With two objectives and a save of progress 3 and target 10, both resume at 3 of 10,
    // whatever target level 1 gave them.
    for (const auto& objective : row->objectives) {
      auto simulated = std::make_shared<SimObjective>(objective, 1, pGiver);
      simulated->SetCurrentProgress(save.currentProgress);
      simulated->SetScaledTarget(save.scaledTarget);
      Register(simulated);
      result.push_back(std::move(simulated));
    }
  }
  // Must stay after the loop, because reference and save point into this entry.
  loadedObjectivesByGiverKey.erase(found);
  return result;
}

ObjectiveList ObjectiveManager::GetObjectivesForKey(const std::string&, ObjectiveList* pOutput) {
  return pOutput ? *pOutput : ObjectiveList{};
}

ObjectivesBySource ObjectiveManager::GetObjectivesForKeyPrefix(const std::string&, ObjectivesBySource* pOutput) {
  return pOutput ? *pOutput : ObjectivesBySource{};
}

// Finds the telemetry event by pointer identity, so it works for the very objects made in
// InitializeManager. Without an override key the value sent is 1; with one, it is what the current
// event's context holds under that key, or an empty value if the key is absent.
void ObjectiveManager::OnUserDataProgress(const std::shared_ptr<SimObjective>& pObjective) {
  if (!telemetry) return;
  for (const auto& [objective, event] : userDataEventByObjective) {
    if (objective != pObjective) continue;
    library::Value value(int32_t{1});
    const std::string overrideKey = event.ValueKeyOverride.value_or(std::string());
    if (!overrideKey.empty()) {
      auto entry = currentTelemetryData.find(overrideKey);
      value = entry == currentTelemetryData.end() ? library::Value() : entry->second;
    }
    ITelemetryManager::EventData data;
    data[event.ReadableName.value_or(std::string())] = value;
    telemetry->SetUserData(data);
    return;
  }
}

}  // namespace vyk::quillon::objectives

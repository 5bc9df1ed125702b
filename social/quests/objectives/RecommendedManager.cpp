/*
 * Leads the player through a table of recommended actions, one at a time, and claims the reward of
 * each finished one from the server. SetNextAction walks the table, picks the first action that is
 * neither skipped nor completed and registers its objectives. When the last of these completes,
 * ObjectiveCompleted lists it for collection; CollectObjective sends the claim, and OnClaimed
 * records it and walks the table again. The completed and collected ids in storage drive the walk
 * and are saved in a blob, while objective progress is kept by the objective manager.
 */
#include "social/quests/objectives/RecommendedManager.h"

#include <algorithm>

#include <fmt/format.h>

#include "data/core/AchievementGameData.h"
#include "data/core/ObjectiveGameData.h"
#include "log/Debug.h"
#include "net/messages/TasksMessages.h"

namespace vyk::quillon::recommended {

using namespace network::servermessages;

namespace {
constexpr std::string_view kFilter = "Quests";
// The objective manager files this giver's progress under this key; with another key, progress
// already saved would no longer be found.
const std::string kGiverKey = "Recommended";

bool Contains(const std::vector<int32_t>& pIds, int32_t pId) {
  return std::find(pIds.begin(), pIds.end(), pId) != pIds.end();
}

// Keeps the id lists free of duplicates, as the same action can be marked completed more than
// once, for example when it is put up for collection again after a restart.
void AddMissing(std::vector<int32_t>& pIds, int32_t pId) {
  if (!Contains(pIds, pId)) pIds.push_back(pId);
}
}  // namespace

const library::NotificationKey<std::shared_ptr<SimObjective>> RecommendedManager::RecommendedActionReadyToCollect{
    "... because we need to over-complicate things with Recommended Next Actions"};
const library::NotificationKey<data::RecommendedNextAction, std::string>
    RecommendedManager::RecommendedActionCompleteNotificationKey{"You got stuff from Recommended Next Actions! Yay!"};

// Takes the first objective that differs from the current one. With A current, the list A, B makes
// B current; a list of A alone, or an empty one, changes nothing.
void RecommendedSharedDataInternal::SetCurrentObjective(const std::vector<std::shared_ptr<SimObjective>>& pObjectives) {
  for (const auto& objective : pObjectives) {
    if (objective != currentObjective) {
      currentObjective = objective;
      return;
    }
  }
}

// Compares references, not pointers, because PutUpForCollection makes new objects for an action
// that may be listed already.
void RecommendedSharedDataInternal::AddToNotCollectedList(const std::shared_ptr<SimObjective>& pObjective) {
  for (const auto& listed : completedButNotCollectedList) {
    if (listed->DataReference() == pObjective->DataReference()) return;
  }
  completedButNotCollectedList.push_back(pObjective);
}

void RecommendedSharedDataInternal::RemoveFromNotCollectedList(const std::shared_ptr<SimObjective>& pObjective) {
  auto it = std::find(completedButNotCollectedList.begin(), completedButNotCollectedList.end(), pObjective);
  if (it != completedButNotCollectedList.end()) completedButNotCollectedList.erase(it);
}

RecommendedManager::RecommendedManager(std::shared_ptr<library::IDataCenter> pDataCenter, std::shared_ptr<IGameData> pGameData,
                                       std::shared_ptr<library::INotificationCenter> pNotificationCenter,
                                       std::shared_ptr<objectives::IObjectiveManager> pObjectiveManager,
                                       std::shared_ptr<IBlobManager> pBlobManager,
                                       std::shared_ptr<network::IQuillonServerConnection> pServerConnection,
                                       std::shared_ptr<ITelemetryManager> pTelemetry,
                                       std::shared_ptr<library::IScheduler> pRetryScheduler)
    : dataCenter(std::move(pDataCenter)),
      gameData(std::move(pGameData)),
      notificationCenter(std::move(pNotificationCenter)),
      objectiveManager(std::move(pObjectiveManager)),
      blobManager(std::move(pBlobManager)),
      serverConnection(std::move(pServerConnection)),
      telemetry(std::move(pTelemetry)),
      internalData(std::make_shared<RecommendedSharedDataInternal>()) {
  // The container and internalData share one object, so changes made through internalData reach
  // readers of the container at once; NotifyChange is what tells them to look.
  std::shared_ptr<RecommendedSharedData> published = internalData;
  if (dataCenter) sharedData = dataCenter->CreateDataContainer<RecommendedSharedData>(RecommendedSharedData::KEY, published);
  // Covers a missing data center or a container that was not created, so later code can call
  // sharedData without a null check.
  if (!sharedData) sharedData = std::make_shared<library::DataContainer<RecommendedSharedData>>(published, RecommendedSharedData::KEY);
  // The id lists are put into the storage object when the write starts, so the write carries their
  // state at that moment. The object is made here if start-up has not done so yet.
  saver = BlobSaver::Create(std::string(BlobKey), std::move(pRetryScheduler), [this]() -> std::shared_ptr<library::ITask<void>> {
    if (!blobManager) return nullptr;
    if (!recommendedActionDataStorage) {
      recommendedActionDataStorage = std::make_shared<CompressedStorageData<RecommendedActionDataStorage>>(std::string(BlobKey));
    }
    recommendedActionDataStorage->SetData(storage);
    return blobManager->SaveDataStorage(recommendedActionDataStorage);
  });
}

const std::vector<MethodDeclaration<RecommendedManager>>& RecommendedManager::StartupMethods() {
  // OBJECTIVES_MANAGER_READY has to be among the prerequisites: InitializeManager calls
  // LoadFromGiver, which finds nothing until the objective manager has read its blob.
  static const std::vector<MethodDeclaration<RecommendedManager>> table = {
      {"InitializeManager", &RecommendedManager::InitializeManager,
       InitializingMethodAttribute(InitializingFlag::RegularManager, 5,
                                   {"PLAYER_BASE_BUILDINGS", "GAME_HUDS", "PRELOAD_UI", "UI_PLAYER_BASE_WORLD_UI",
                                    "OBJECTIVES_MANAGER_READY", "STATIC_MISSION_MANAGER_READY", "SHARED_SCRIPTING_READY"}),
       std::nullopt},
      {"ResetManager", &RecommendedManager::ResetManager, std::nullopt, ResettingMethodAttribute(ResettingFlags::AnyReset, 0)},
  };
  return table;
}

const std::string& RecommendedManager::giverKey() const { return kGiverKey; }

// Restores the id lists first, then the objectives in progress, and then chooses the action, since
// SetNextAction compares the restored objectives with the action's row. A failed read, a blob that
// does not decode and an empty result all lead to empty lists.
engine::Routine RecommendedManager::InitializeManager() {
  if (!PrepareForInitialization()) co_return;
  std::shared_ptr<library::ITask<std::shared_ptr<CompressedStorageData<RecommendedActionDataStorage>>>> read;
  if (blobManager) read = blobManager->GetDataStorage<CompressedStorageData<RecommendedActionDataStorage>>(std::string(BlobKey));
  while (read && !read->IsFinished()) co_await engine::WaitForNextFrame{};
  recommendedActionDataStorage = nullptr;
  if (read && read->Exception()) {
    Debug::LogWarning(kFilter, fmt::format("The blob \"{}\" could not be read; starting afresh.", BlobKey));
  } else if (read) {
    recommendedActionDataStorage = read->Result();
    if (recommendedActionDataStorage && !recommendedActionDataStorage->Data()) {
      Debug::LogWarning(kFilter, fmt::format("The blob \"{}\" does not decode; starting afresh.", BlobKey));
      recommendedActionDataStorage = nullptr;
    }
  }
  if (!recommendedActionDataStorage) {
    recommendedActionDataStorage = std::make_shared<CompressedStorageData<RecommendedActionDataStorage>>(std::string(BlobKey));
    recommendedActionDataStorage->SetData(RecommendedActionDataStorage{});
  }
  // The working copy: the other methods change storage, and the saver callback puts it back into
  // the storage object.
  storage = *recommendedActionDataStorage->Data();
  currentObjectives.clear();
  if (objectiveManager) currentObjectives = objectiveManager->LoadFromGiver(shared_from_this());
  // Restored objectives were built by the objective manager and lack this hook; those built in
  // SetNextAction get it there.
  for (const auto& objective : currentObjectives) {
    objective->AddOnProgressMade(SimObjective::ProgressHook::From(this, &RecommendedManager::OnProgress));
  }
  // Tells SetNextAction that this is the start-up walk, where completed but unclaimed actions must
  // be listed again, because the list itself is not part of the blob. SetNextAction sets the flag
  // back.
  loading = true;
  SetNextAction();
  FinishInitialization();
}

void RecommendedManager::ResetManager() {
  internalData->ClearObjectives();
  internalData->SetNextAction(nullptr);  // the rows may be reloaded before the next start-up
  claimInFlight = false;
  ResetInitialization();
}

// An action without a condition counts as not skipped, and so does one that cannot be evaluated
// because the manager or evaluator is absent.
bool RecommendedManager::IsSkipped(const data::RecommendedNextAction& pAction) const {
  const std::string condition = pAction.SkipConditionRef.value_or(std::string());
  if (condition.empty() || !objectiveManager) return false;
  const auto evaluator = objectiveManager->ConditionEvaluator();
  return evaluator && evaluator->EvaluateCondition(condition, static_cast<IConditionEvaluator::Failures*>(nullptr));
}

// Walks the actions in table order and stops at the first one still to do. At start-up with
// completed ids 1 and 2 and collected id 1, and nothing skipped, action 1 is passed, 2 is put up
// for collection, 3 becomes the next action and later rows are not looked at.
void RecommendedManager::SetNextAction() {
  const auto table = gameData ? gameData->Recommended() : nullptr;
  const auto objectivesTable = gameData ? gameData->Objectives() : nullptr;
  if (table) {
    const auto& actions = table->GetAllNextActions();
    for (size_t index = 0; index < actions.size(); ++index) {
      const auto& action = actions[index];
      const bool skipped = IsSkipped(action);
      const bool completed = Contains(storage.completedActions, action.Id);
      const bool collected = Contains(storage.collectedActions, action.Id);
      if (!skipped && !completed) {
        // A pointer into the table's rows, valid while the table stays loaded; ResetManager clears
        // it for that reason.
        internalData->SetNextAction(&action);
        const auto* row = objectivesTable ? objectivesTable->GetObjectives(action.ObjectiveRef.value_or(std::string())) : nullptr;
        // One current objective that belongs to the action's row is enough to keep the whole
        // current list, and with it the progress restored from the blob. Otherwise the list is
        // replaced by new objectives.
        bool keep = false;
        if (row != nullptr) {
          for (const auto& current : currentObjectives) {
            for (const auto& objective : row->objectives) {
              if (current->DataReference() == objective.ParentReference.value_or(std::string())) keep = true;
            }
          }
        }
        if (!keep) {
          // Objectives of another action leave the registry before the list is cleared; afterwards
          // there would be no pointer left here to unregister them with.
          if (objectiveManager) objectiveManager->UnRegister(currentObjectives);
          currentObjectives.clear();
          if (row == nullptr) {
            Debug::LogWarning(kFilter, fmt::format("The recommended action \"{}\" names the unknown objective \"{}\".",
                                                   action.Reference.value_or(std::string()), action.ObjectiveRef.value_or(std::string())));
          } else {
            for (const auto& objective : row->objectives) {
              // The objective refers to its giver weakly, so it does not keep this manager alive.
              auto simulated = std::make_shared<SimObjective>(objective, 1, weak_from_this());
              if (objectiveManager) objectiveManager->Register(simulated);
              simulated->AddOnProgressMade(SimObjective::ProgressHook::From(this, &RecommendedManager::OnProgress));
              currentObjectives.push_back(std::move(simulated));
            }
          }
          // Sent when the first action of the table begins without kept objectives; a player who
          // resumes it with restored progress does not trigger it.
          if (index == 0 && telemetry) {
            ITelemetryManager::EventData data;
            data["has_purchased"] = library::Value(int32_t{0});
            telemetry->SetUserData(data);
          }
        }
        break;
      }
      // At start-up this lists actions that were completed but not claimed. On later walks it
      // lists unclaimed actions whose skip condition holds, so a skipped action still yields its
      // reward; at start-up a skipped action that was not completed is just passed by.
      if ((completed && !collected && loading) || (skipped && !loading && !collected)) PutUpForCollection(action);
    }
  }
  internalData->SetCurrentObjective(currentObjectives);
  loading = false;
  sharedData->NotifyChange();
}

// Builds finished objectives for an action without registering them, so events do not reach them.
// The action's id is marked completed even if its row is not found.
void RecommendedManager::PutUpForCollection(const data::RecommendedNextAction& pAction) {
  const auto objectivesTable = gameData ? gameData->Objectives() : nullptr;
  const auto* row = objectivesTable ? objectivesTable->GetObjectives(pAction.ObjectiveRef.value_or(std::string())) : nullptr;
  if (row != nullptr) {
    for (const auto& objective : row->objectives) {
      auto simulated = std::make_shared<SimObjective>(objective, 1, weak_from_this());
      // Progress is set to the target, so a target of 5 shows as 5 of 5.
      simulated->SetCurrentProgress(simulated->ScaledTarget());
      internalData->AddToNotCollectedList(simulated);
      if (notificationCenter) notificationCenter->Notify(RecommendedActionReadyToCollect, simulated);
    }
  }
  AddMissing(storage.completedActions, pAction.Id);
}

// An action may have several objectives and is completed with the last of them. With two, the
// first completion only moves the display to the other one; the second marks the action, lists
// that objective for collection and saves.
void RecommendedManager::ObjectiveCompleted(const std::shared_ptr<SimObjective>& pObjective, int64_t) {
  if (objectiveManager) objectiveManager->UnRegister(pObjective);
  auto it = std::find(currentObjectives.begin(), currentObjectives.end(), pObjective);
  if (it != currentObjectives.end()) currentObjectives.erase(it);
  if (!currentObjectives.empty()) {
    internalData->SetCurrentObjective(currentObjectives);
    sharedData->NotifyChange();
    return;
  }
  // The next action is still the finished one at this point. It stays so until the claim succeeds,
  // as SetNextAction is not called here.
  if (const auto* action = internalData->GetNextAction()) AddMissing(storage.completedActions, action->Id);
  internalData->AddToNotCollectedList(pObjective);
  Save();
  if (notificationCenter) notificationCenter->Notify(RecommendedActionReadyToCollect, pObjective);
}

void RecommendedManager::OnProgress(const std::shared_ptr<SimObjective>&) { sharedData->NotifyChange(); }

void RecommendedManager::CollectRecommendedObjective(const library::Value& pSimObjective) {
  CollectObjective(pSimObjective.AsRecord<SimObjective>());
}

// Finds the action by the objective's reference and sends one claim for it. The objective stays in
// the not-collected list until the server has answered.
void RecommendedManager::CollectObjective(const std::shared_ptr<SimObjective>& pObjective) {
  if (!pObjective) return;
  const auto table = gameData ? gameData->Recommended() : nullptr;
  if (!table) return;
  const data::RecommendedNextAction* found = nullptr;
  // The loop runs to the end, so if several actions name the same objective, the last one is
  // claimed.
  for (const auto& action : table->GetAllNextActions()) {
    if (action.ObjectiveRef.value_or(std::string()) == pObjective->DataReference()) found = &action;
  }
  if (found == nullptr) return;
  // One claim at a time. A second request is dropped, not queued: its objective stays listed and
  // has to be collected again later.
  if (claimInFlight) {
    Debug::LogWarning(kFilter, fmt::format("A claim is already running; the collection of \"{}\" waits.",
                                           found->Reference.value_or(std::string())));
    return;
  }
  // Checked before the flag is set; the other way round, a missing connection would leave the flag
  // on and block later claims.
  if (!serverConnection) return;
  claimInFlight = true;
  auto request = std::make_shared<ClaimOneTimeRewardsNetRequest>();
  request->reward = found->Reference.value_or(std::string());
  // The callbacks hold a plain this, so they first check this token and return if it has expired,
  // before touching any member.
  std::weak_ptr<bool> weak = alive;
  // A copy: the reply may come after the table was reloaded.
  auto action = std::make_shared<const data::RecommendedNextAction>(*found);
  auto task = serverConnection->SendMessageTask(request, true);
  // Any reply that arrives here counts as success; its content is not read. The callback holds the
  // objective, so it is still there for OnClaimed even if it has left the list.
  task->ThenRunInMainThread([this, weak, action, pObjective](const std::shared_ptr<BaseResponseMessage>&) {
    if (weak.expired()) return;
    claimInFlight = false;
    OnClaimed(*action, pObjective);
  });
  // A failure clears the flag and changes no list, so the same objective can be collected again.
  task->RecoverInMainThreadWith([this, weak, action](std::exception_ptr pError) {
    if (weak.expired()) return;
    claimInFlight = false;
    Debug::LogWarning(kFilter, fmt::format("The claim of \"{}\" failed ({}); it stays ready to collect.",
                                           action->Reference.value_or(std::string()), FailureText(pError)));
  });
}

void RecommendedManager::OnClaimed(const data::RecommendedNextAction& pAction, const std::shared_ptr<SimObjective>& pObjective) {
  // Recorded before the save, so the write includes it, and before SetNextAction, which would
  // otherwise put a skipped action up for collection again.
  AddMissing(storage.collectedActions, pAction.Id);
  Debug::Log(kFilter, fmt::format("Recommended action \"{}\" claimed.", pAction.Reference.value_or(std::string())));
  Save();
  if (notificationCenter) {
    notificationCenter->Notify(RecommendedActionCompleteNotificationKey, pAction, pObjective->GetLocalizedString(gameData.get()));
  }
  if (telemetry) {
    ITelemetryManager::EventData data;
    data["RecommendedAction"] = library::Value(pAction.Reference.value_or(std::string()));
    telemetry->SendData("RecommendedActionComplete", data);
  }
  // Taken off the list before SetNextAction, whose change notice then shows the list without it.
  internalData->RemoveFromNotCollectedList(pObjective);
  SetNextAction();
}

}  // namespace vyk::quillon::recommended

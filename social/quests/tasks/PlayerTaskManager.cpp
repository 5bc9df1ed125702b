/*
 * Keeps the player's repeatable tasks as instances built from the player document or a server
 * reply, and publishes them as display cards. Both sources are turned into TaskRecord lists,
 * RebuildInstances replaces the two indexes from them, and RebuildPublishedList makes the cards
 * and notifies the shared container. Pushes, calendar ticks, boosts and objective changes lead
 * back to that last step. Collect claims finished tasks and rebuilds from the answer. The set of
 * seen objective ids outlives each rebuild and is saved as a blob, so flags are derived again from
 * it whenever instances or cards are made.
 */
#include "social/quests/tasks/PlayerTaskManager.h"

#include <algorithm>

#include <fmt/format.h>

#include "app/runtime/ElapsedTime.h"
#include "data/core/AchievementGameData.h"
#include "data/core/BoostableUtil.h"
#include "data/core/CalendarGameData.h"
#include "data/core/DisplayPackageGameData.h"
#include "log/Debug.h"
#include "platform/engine/PlayerPrefs.h"
#include "player/PlayerDocumentProtobufDataExtensions.h"
#include "player/StandaloneLeaderboardManager.h"
#include "social/quests/objectives/ObjectiveDisplay.h"
#include "binding/context/UIModelViewUtils.h"

namespace vyk::quillon::tasks {

using namespace network::servermessages;

namespace {
constexpr std::string_view kFilter = "Quests";
constexpr const char* kTasksBadge = "Noticeable.PlayerTasks";
constexpr const char* kCompletedBadge = "Noticeable.CompletedPlayerTasks";

// The rewards as telemetry values: each obtainable's members ("Type", "SubType", "Amount").
library::ValueListPtr RewardValues(const std::vector<data::Obtainable>& pRewards) {
  auto list = std::make_shared<library::ValueList>();
  for (const auto& reward : pRewards) {
    auto entry = std::make_shared<library::ValueDictionary>();
    library::AppendPublicMembers(reward, *entry);
    list->push_back(library::Value(std::move(entry)));
  }
  return list;
}

// Converts the list of a server reply into the records RebuildInstances takes. An absent list
// gives no records, so a rebuild from it leaves no instances at all.
std::vector<TaskRecord> ToRecords(const std::optional<std::vector<InProgressTaskServerDataDEPRECATED>>& pList) {
  std::vector<TaskRecord> records;
  if (!pList) return records;
  for (const auto& entry : *pList) records.push_back(entry.ToNonDeprecated());
  return records;
}
}  // namespace

// The flag changes the unit that is counted. With it, each complete instance counts once and the
// reference is ignored; without it, the objectives of incomplete instances are counted. An
// incomplete instance with two matching objectives therefore adds 2, and one whose objectives have
// not arrived adds 0.
int32_t PlayerTaskSharedData::NumberOfCurrentObjective(const std::string& pObjectiveReference, bool onlyCountCollectible) const {
  int32_t count = 0;
  for (const auto& [id, instance] : instanceByObjectiveId) {
    if (onlyCountCollectible) {
      if (instance->complete) ++count;
      continue;
    }
    if (instance->complete) continue;
    for (const auto& objective : instance->objectives) {
      const auto* row = objective->Data();
      // An empty reference matches every objective, even one without a data row; a given reference
      // needs a row whose parent reference is equal to it.
      if (pObjectiveReference.empty() || (row && row->ParentReference.value_or(std::string()) == pObjectiveReference)) ++count;
    }
  }
  return count;
}

// Walks the lists by task rather than the index by id. If two records shared an objective id, both
// would be counted here, while GetCurrentTasks would return only the later one.
int32_t PlayerTaskSharedData::NumberOfUnseenTasks() const {
  int32_t count = 0;
  for (const auto& [reference, list] : instancesByTask) {
    for (const auto& instance : list) {
      if (!instance->seen) ++count;
    }
  }
  return count;
}

std::vector<std::shared_ptr<TaskInstance>> PlayerTaskSharedData::GetCurrentTasks() const {
  std::vector<std::shared_ptr<TaskInstance>> tasks;
  for (const auto& [id, instance] : instanceByObjectiveId) tasks.push_back(instance);
  return tasks;
}

PlayerTaskManager::PlayerTaskManager(std::shared_ptr<library::IDataCenter> pDataCenter, std::shared_ptr<IGameData> pGameData,
                                     std::shared_ptr<objectives::IObjectiveManager> pObjectiveManager,
                                     std::shared_ptr<IBlobManager> pBlobManager, std::shared_ptr<ICalendarManager> pCalendarManager,
                                     std::shared_ptr<servertime::IServerTimeManager> pServerTimeManager,
                                     std::shared_ptr<network::IQuillonServerConnection> pServerConnection,
                                     std::shared_ptr<library::INotificationCenter> pNotificationCenter,
                                     std::shared_ptr<IPlayerDocumentManager> pDocumentManager,
                                     std::shared_ptr<ITelemetryManager> pTelemetry,
                                     std::shared_ptr<library::IScheduler> pRetryScheduler)
    : dataCenter(std::move(pDataCenter)),
      gameData(std::move(pGameData)),
      objectiveManager(std::move(pObjectiveManager)),
      blobManager(std::move(pBlobManager)),
      calendarManager(std::move(pCalendarManager)),
      serverTimeManager(std::move(pServerTimeManager)),
      serverConnection(std::move(pServerConnection)),
      notificationCenter(std::move(pNotificationCenter)),
      documentManager(std::move(pDocumentManager)),
      telemetry(std::move(pTelemetry)),
      internalData(std::make_shared<PlayerTaskSharedData>()) {
  calendarUtility.SetTimeSpan(std::chrono::milliseconds(0));
  if (dataCenter) sharedData = dataCenter->CreateDataContainer<PlayerTaskSharedData>(PlayerTaskSharedData::KEY, internalData);
  // Without a data centre, or when it yields no container, a private container takes its place, so
  // RebuildPublishedList can call NotifyChange without a null check. Either way the container is
  // given the same object as internalData, which is why changes are made there first and announced
  // afterwards.
  if (!sharedData) sharedData = std::make_shared<library::DataContainer<PlayerTaskSharedData>>(internalData, PlayerTaskSharedData::KEY);
  // The saver calls this lambda when it wants to write, so the seen set is read at that moment and
  // not when the save was requested. Without a blob manager there is no task to return.
  saver = BlobSaver::Create(std::string(BlobKey), std::move(pRetryScheduler), [this]() -> std::shared_ptr<library::ITask<void>> {
    if (!blobManager) return nullptr;
    if (!dataStorage) dataStorage = std::make_shared<SeenTasksStorage>(std::string(BlobKey));
    dataStorage->SetData(seenObjectiveIds);
    return blobManager->SaveDataStorage(dataStorage);
  });
}

PlayerTaskManager::~PlayerTaskManager() {
  *alive = false;
  // The listeners are bound to this object by address, so they must be gone before its members are
  // destroyed.
  RemoveListeners();
}

const std::vector<MethodDeclaration<PlayerTaskManager>>& PlayerTaskManager::StartupMethods() {
  static const std::vector<MethodDeclaration<PlayerTaskManager>> table = {
      {"InitializeManager", &PlayerTaskManager::InitializeManager,
       InitializingMethodAttribute(std::string(JOB_NAME), 1,
                                   {"SHARED_SCRIPTING_READY", "BLOB_MANAGER_READY", "OBJECTIVES_MANAGER_SERVER_READY",
                                    "CALENDAR_MANAGER_READY", "SERVER_TIME_MANAGER_READY", "PLAYER_DOCUMENT_FETCH"}),
       std::nullopt},
      {"Reset", &PlayerTaskManager::Reset, std::nullopt, ResettingMethodAttribute(ResettingFlags::AnyReset, 0)},
  };
  return table;
}

// Runs as a routine over several frames. The blob read is started first and the instances are
// built while it is pending, so the seen set may still be empty or old at that point. This does no
// harm to the cards, because InstanceCard looks up each seen flag again when the list is published
// at the end.
engine::Routine PlayerTaskManager::InitializeManager() {
  if (!PrepareForInitialization()) co_return;
  std::shared_ptr<library::ITask<std::shared_ptr<SeenTasksStorage>>> read;
  if (blobManager) read = blobManager->GetDataStorage<SeenTasksStorage>(std::string(BlobKey));
  RebuildFromDocument();
  while (read && !read->IsFinished()) co_await engine::WaitForNextFrame{};
  // Drops the storage of an earlier run, so that a failed or absent read falls through to a new
  // empty one instead of reusing old data.
  dataStorage = nullptr;
  if (read && read->Exception()) {
    Debug::LogWarning(kFilter, fmt::format("The blob \"{}\" could not be read; every task starts unseen.", BlobKey));
  } else if (read) {
    dataStorage = read->Result();
  }
  if (!dataStorage) dataStorage = std::make_shared<SeenTasksStorage>(std::string(BlobKey));
  // The storage can exist without decoded data. Giving it an empty set here is what makes the
  // dereference below valid.
  if (!dataStorage->Data()) {
    Debug::LogWarning(kFilter, fmt::format("The blob \"{}\" does not decode; every task starts unseen.", BlobKey));
    dataStorage->SetData(SeenObjectiveIdSet{});
  }
  seenObjectiveIds = *dataStorage->Data();
  // A second initialization without a reset in between must not subscribe again, or each event
  // would be handled twice.
  if (!listening) {
    if (calendarManager) {
      calendarManager->SubscribeCalendarTicked(
          ICalendarManager::CalendarTickedEvent::SimpleDelegate::From(this, &PlayerTaskManager::OnCalendarTicked));
    }
    if (dataCenter) {
      // Held, so the listener can be removed after the data centre itself was disposed.
      boostContainer = dataCenter->GetDataContainer<BoostSharedData>(BoostSharedData::KEY);
      boostContainer->SubscribeOnDataChanged(
          library::DataContainer<BoostSharedData>::Callback::From(this, &PlayerTaskManager::OnBoostRecord));
    }
    if (serverConnection) {
      serverConnection->RegisterMessageListener<TasksCompletedNetPush>(
          network::IQuillonServerConnection::ListenerCallback<TasksCompletedNetPush>::From(this, &PlayerTaskManager::OnTasksCompleted));
    }
    if (objectiveManager) {
      objectiveManager->SubscribeObjectiveProgressed(
          objectives::IObjectiveManager::ObjectiveProgressedHandler::From(this, &PlayerTaskManager::OnObjectiveProgressed));
      objectiveManager->SubscribeSourceObjectivesAdded(
          objectives::IObjectiveManager::SourceObjectivesAddedHandler::From(this, &PlayerTaskManager::OnSourceObjectivesAdded));
    }
    listening = true;
  }
  // The clock difference has to be set before the list is published, since the placeholders take
  // their countdowns from calendarUtility.
  if (serverTimeManager) calendarUtility.SetTimeSpan(serverTimeManager->GetClientServerTimeDifference());
  RebuildPublishedList();
  FinishInitialization();
}

// Undoes the subscriptions of InitializeManager with delegates made from the same object and
// methods. Clearing the flag first makes repeated calls harmless, as when Reset is followed by the
// destructor.
void PlayerTaskManager::RemoveListeners() {
  if (!listening) return;
  listening = false;
  if (calendarManager) {
    calendarManager->UnsubscribeCalendarTicked(
        ICalendarManager::CalendarTickedEvent::SimpleDelegate::From(this, &PlayerTaskManager::OnCalendarTicked));
  }
  if (boostContainer) {
    boostContainer->UnsubscribeOnDataChanged(
        library::DataContainer<BoostSharedData>::Callback::From(this, &PlayerTaskManager::OnBoostRecord));
    boostContainer.reset();
  }
  if (serverConnection) {
    serverConnection->UnregisterMessageListener<TasksCompletedNetPush>(
        network::IQuillonServerConnection::ListenerCallback<TasksCompletedNetPush>::From(this, &PlayerTaskManager::OnTasksCompleted));
  }
  if (objectiveManager) {
    objectiveManager->UnsubscribeObjectiveProgressed(
        objectives::IObjectiveManager::ObjectiveProgressedHandler::From(this, &PlayerTaskManager::OnObjectiveProgressed));
    objectiveManager->UnsubscribeSourceObjectivesAdded(
        objectives::IObjectiveManager::SourceObjectivesAddedHandler::From(this, &PlayerTaskManager::OnSourceObjectivesAdded));
  }
}

// Keeps the instances and the seen ids; the next InitializeManager replaces them. Clearing the
// claim flag lets Collect send again without waiting for the answer to an earlier claim.
void PlayerTaskManager::Reset() {
  RemoveListeners();
  claimInFlight = false;
  ResetInitialization();
}

// Flattens the in-progress entries of all document tasks into one record list, the same form a
// server reply is turned into. Without a document the existing instances stay, whereas a document
// without tasks clears them.
void PlayerTaskManager::RebuildFromDocument() {
  const auto document = documentManager ? documentManager->playerDoc() : nullptr;
  if (!document) return;
  std::vector<TaskRecord> records;
  if (document->tasks) {
    for (const auto& task : document->tasks->tasks) {
      for (const auto& entry : task.inProgress) {
        TaskRecord record;
        record.taskReference = entry.taskReference.value_or(std::string());
        record.objectiveInstance = entry.objectiveInstance.value_or(std::string());
        record.completed = entry.completed;
        auto reward = std::make_shared<TaskReward>();
        if (entry.rewards) {
          for (const auto& [type, bySubType] : PlayerDocumentProtobufDataExtensions::ToObtainableTable(entry.rewards->stackables)) {
            // Amounts are assigned, not added, under their type and subtype, so each pair holds
            // one amount.
            for (const auto& [subType, amount] : bySubType) (*reward->stackables)[type][subType] = amount;
          }
        }
        record.rewards = std::move(reward);
        records.push_back(std::move(record));
      }
    }
  }
  RebuildInstances(records);
}

// Replaces all instances; none is updated in place. Pointers taken earlier still work but refer to
// objects that no longer receive changes. The objective id serves as the key for the objectives,
// the seen flag and the index, and a repeated id overwrites the index entry while both instances
// stay in their task's list.
void PlayerTaskManager::RebuildInstances(const std::vector<TaskRecord>& pRecords) {
  internalData->instancesByTask.clear();
  internalData->instanceByObjectiveId.clear();
  emptyObjectives.clear();
  for (const auto& record : pRecords) {
    auto& list = internalData->instancesByTask[record.taskReference];
    auto instance = std::make_shared<TaskInstance>();
    instance->taskReference = record.taskReference;
    instance->rewards = record.rewards ? record.rewards->GetObtainables() : std::vector<data::Obtainable>{};
    instance->objectiveId = record.objectiveInstance;
    if (objectiveManager) instance->objectives = objectiveManager->GetObjectivesForKey(record.objectiveInstance, nullptr);
    instance->complete = record.completed;
    instance->seen = seenObjectiveIds.count(record.objectiveInstance) != 0;
    internalData->instanceByObjectiveId[record.objectiveInstance] = instance;
    list.push_back(instance);
    // Objectives may reach the client after the task does. Such instances are remembered so that
    // OnSourceObjectivesAdded can fill them in later.
    if (instance->objectives.empty()) emptyObjectives.push_back(instance);
  }
}

library::ValueListPtr PlayerTaskManager::RewardsDisplay(const std::vector<data::Obtainable>& pRewards) const {
  std::vector<std::shared_ptr<data::Obtainable>> rewards;
  rewards.reserve(pRewards.size());
  for (const auto& reward : pRewards) rewards.push_back(std::make_shared<data::Obtainable>(reward));
  return UIModelViewUtils::ToDisplayableType(rewards, false, nullptr, nullptr, gameData.get());
}

// Builds the card of one instance and refreshes its seen flag. The objective text is stored in the
// player preferences while objectives exist, so that a task whose objectives are gone can still
// show its description; with no stored text the card reads "COMPLETED". The stored entry is
// removed when the claim succeeds.
library::ValueDictionaryPtr PlayerTaskManager::InstanceCard(TaskInstance& pInstance) {
  library::ValueDictionaryPtr card;
  const std::string key = SavedTextKey(pInstance.objectiveId);
  if (!pInstance.objectives.empty()) {
    card = objectives::ObjectiveDisplay::ToModelContext(pInstance.objectives.back().get(), gameData.get());
    // Writes the text only once per objective id, because this method runs on every republish and
    // each save goes to the preferences.
    if (!engine::PlayerPrefs::HasKey(key)) {
      engine::PlayerPrefs::SetString(key, pInstance.objectives.front()->GetLocalizedString(gameData.get()));
      engine::PlayerPrefs::Save();
    }
  } else {
    card = std::make_shared<library::ValueDictionary>();
    (*card)["description"] = library::Value(engine::PlayerPrefs::HasKey(key) ? engine::PlayerPrefs::GetString(key) : std::string("COMPLETED"));
  }
  pInstance.seen = seenObjectiveIds.count(pInstance.objectiveId) != 0;
  (*card)["objectiveId"] = library::Value(pInstance.objectiveId);
  (*card)["rewards"] = library::Value(RewardsDisplay(pInstance.rewards));
  (*card)["seen"] = library::Value(pInstance.seen);
  (*card)["completed"] = library::Value(pInstance.complete);
  return card;
}

// Goes through the repeatable rows of the game data, so an instance whose task reference has no
// row there gets no card. Each row shows its instances first and then placeholders for the free
// slots. A row with neither is left out of the list.
void PlayerTaskManager::RebuildPublishedList() {
  internalData->modelContextCollection.clear();
  auto rows = std::make_shared<library::ValueList>();
  const auto table = gameData ? gameData->Tasks() : nullptr;
  const auto calendars = gameData ? gameData->Calendar() : nullptr;
  const auto packages = gameData ? gameData->DisplayPackages() : nullptr;
  if (table) {
    for (const auto& row : table->GetRepeatableTasks()) {
      const std::string reference = row.Reference.value_or(std::string());
      auto cards = std::make_shared<library::ValueList>();
      auto found = internalData->instancesByTask.find(reference);
      size_t instances = 0;
      if (found != internalData->instancesByTask.end()) {
        instances = found->second.size();
        for (const auto& instance : found->second) cards->push_back(library::Value(InstanceCard(*instance)));
      }
      // The number of slots goes through the boosts when a data centre is there, is the plain
      // value without one, and is zero when the row sets none.
      const int32_t wanted = row.NumberSimultaneous && dataCenter ? BoostableUtil::GetValue(*row.NumberSimultaneous, *dataCenter)
                             : row.NumberSimultaneous ? row.NumberSimultaneous->Value : 0;
      const auto* calendar = calendars ? calendars->GetFromReference(row.Calendar.value_or(std::string())) : nullptr;
      // Fills the slots that have no instance: with 1 instance and 3 wanted, i runs over 0 and 1
      // and gives two placeholders, each asking for the countdown at its own index. With more
      // instances than slots none is added. The cast keeps the comparison signed, so a negative
      // wanted value also gives none.
      for (int32_t i = 0; static_cast<int64_t>(instances) + i < wanted; ++i) {
        auto placeholder = std::make_shared<library::ValueDictionary>();
        auto countdown = calendarUtility.GetNextTickElapsedTime(calendar, i);
        (*placeholder)["time"] =
            countdown ? library::Value::Record(std::make_shared<const library::ElapsedTime>(*countdown)) : library::Value();
        (*placeholder)["rewards"] = library::Value(emptyRewards);
        (*placeholder)["ObjectiveInfo"] = library::Value(std::string());
        (*placeholder)["Completed"] = library::Value(std::string("False"));
        cards->push_back(library::Value(placeholder));
      }
      if (cards->empty()) continue;
      auto entry = std::make_shared<library::ValueDictionary>();
      (*entry)["Reference"] = library::Value(reference);
      if (packages) {
        const auto& package = packages->GetFromName(reference);
        auto contents = std::make_shared<library::StringDictionary>();
        for (const auto& [key, value] : package.GetContents()) (*contents)[key] = value.value_or(std::string());
        (*entry)["DisplayPackage"] = contents->empty() ? library::Value() : library::Value(contents);
      } else {
        (*entry)["DisplayPackage"] = library::Value();
      }
      (*entry)["Tasks"] = library::Value(cards);
      rows->push_back(library::Value(entry));
    }
  }
  internalData->modelContextCollection["allTasks"] = library::Value(rows);
  sharedData->NotifyChange();
}

// Asks the server for the in-progress tasks once for each row that uses the ticked calendar. Every
// valid answer carries the whole list and replaces all instances, not just those of the row that
// caused the request.
void PlayerTaskManager::OnCalendarTicked(const std::string& pCalendarReference, int32_t) {
  const auto table = gameData ? gameData->Tasks() : nullptr;
  if (!table || !serverConnection) return;
  for (const auto& row : table->GetRepeatableTasks()) {
    if (row.Calendar.value_or(std::string()) != pCalendarReference) continue;
    std::weak_ptr<bool> weak = alive;
    serverConnection->SendMessageTask(std::make_shared<GetInProgressTasksNetRequest>(), false)
        ->ThenRunInMainThread([this, weak](const std::shared_ptr<BaseResponseMessage>& pReply) {
          if (weak.expired()) return;
          auto reply = std::dynamic_pointer_cast<GetInProgressTasksNetResponse>(pReply);
          // The cast gives null for a missing reply as well as for one of another type, and both
          // leave the current instances in place.
          if (!reply) {
            Debug::LogWarning(kFilter, "The in-progress tasks request was not answered with the task list; nothing changes.");
            return;
          }
          RebuildInstances(ToRecords(reply->inProgress));
          RebuildPublishedList();
        });
  }
}

void PlayerTaskManager::OnTasksCompleted(const std::shared_ptr<TasksCompletedNetPush>& pPush) {
  if (!pPush || !pPush->completedObjectiveInstances) return;
  for (const auto& id : *pPush->completedObjectiveInstances) {
    // Ids are noted even when no instance has them yet. They stay in this list until a claim
    // succeeds, which then takes them out of the seen set.
    prepareToBeUnseen.push_back(id);
    auto found = internalData->instanceByObjectiveId.find(id);
    if (found != internalData->instanceByObjectiveId.end()) found->second->complete = true;
  }
  // Publishes the completed state before any automatic claim, so listeners see it without waiting
  // for the server's answer.
  RebuildPublishedList();
  if (autoCollect) Collect();
}

void PlayerTaskManager::OnObjectiveProgressed(const std::shared_ptr<objectives::IObjective>& pObjective, int64_t) {
  // The source key of an objective is compared with the objective ids of the instances, the same
  // ids used to fetch objectives. Progress that belongs to other systems causes no rebuild.
  if (pObjective && internalData->instanceByObjectiveId.contains(pObjective->SourceKey())) RebuildPublishedList();
}

void PlayerTaskManager::OnSourceObjectivesAdded(const std::string&, const objectives::ObjectiveList&) {
  bool left = false;
  // Runs from the end because entries are erased on the way: removing index 2 shifts only entries
  // that were already visited. The test decrements i after comparing it, so index 0 is still
  // handled and the unsigned counter ends the loop cleanly.
  for (size_t i = emptyObjectives.size(); i-- > 0;) {
    auto instance = emptyObjectives[i];
    instance->objectives = objectiveManager ? objectiveManager->GetObjectivesForKey(instance->objectiveId, nullptr)
                                            : objectives::ObjectiveList{};
    if (instance->objectives.empty()) continue;
    emptyObjectives.erase(emptyObjectives.begin() + static_cast<std::ptrdiff_t>(i));
    // Overwrites any stored text, unlike InstanceCard, since the objectives have only now become
    // known.
    engine::PlayerPrefs::SetString(SavedTextKey(instance->objectiveId), instance->objectives.front()->GetLocalizedString(gameData.get()));
    engine::PlayerPrefs::Save();
    left = true;
  }
  if (left) RebuildPublishedList();
}

// Boosts can change the number of simultaneous tasks, and with it how many placeholders a row
// needs.
void PlayerTaskManager::OnBoostsChanged() { RebuildPublishedList(); }

void PlayerTaskManager::OnBoostRecord(const std::shared_ptr<BoostSharedData>&) { OnBoostsChanged(); }

void PlayerTaskManager::TaskSeen(const std::string& pObjectiveId) {
  auto found = internalData->instanceByObjectiveId.find(pObjectiveId);
  if (found == internalData->instanceByObjectiveId.end()) return;
  found->second->seen = true;
  // The insert tells whether the id is new. Seeing a task again neither saves nor republishes, and
  // an id without an instance was already turned away above.
  if (seenObjectiveIds.insert(pObjectiveId).second) {
    SaveSeen();
    RebuildPublishedList();
  }
}

// Claims all complete tasks with a single request that names none of them. One claim runs at a
// time; the flag is cleared by a reply of any kind and by a failure, so a refused claim can be
// tried again.
void PlayerTaskManager::Collect() {
  if (!serverConnection) return;
  if (claimInFlight) {
    Debug::Log(kFilter, "A task claim is already running; this one is not sent.");
    return;
  }
  claimInFlight = true;
  // Rewards and instances are gathered before sending, because the reply handler rebuilds the
  // indexes and the claimed tasks could not be found there afterwards. The shared pointers keep
  // the old instances alive for the cleanup and telemetry.
  auto rewards = std::make_shared<std::vector<data::Obtainable>>();
  auto completed = std::make_shared<std::vector<std::shared_ptr<TaskInstance>>>();
  for (const auto& [id, instance] : internalData->instanceByObjectiveId) {
    if (!instance->complete) continue;
    rewards->insert(rewards->end(), instance->rewards.begin(), instance->rewards.end());
    completed->push_back(instance);
  }
  std::weak_ptr<bool> weak = alive;
  auto task = serverConnection->SendMessageTask(std::make_shared<ClaimCompletedTasksNetRequest>(), false);
  task->ThenRunInMainThread([this, weak, rewards, completed](const std::shared_ptr<BaseResponseMessage>& pReply) {
    if (weak.expired()) return;
    claimInFlight = false;
    auto reply = std::dynamic_pointer_cast<ClaimCompletedTasksNetResponse>(pReply);
    if (!reply) {
      Debug::LogWarning(kFilter, fmt::format("The task claim was refused ({}); nothing changes.", pReply ? std::string(pReply->ClassName()) : std::string("no reply")));
      return;
    }
    RebuildInstances(ToRecords(reply->inProgress));
    // Forgets the seen state of the tasks reported complete. The ids are dropped from the waiting
    // list only here, so after a refused claim they are still there for the next one. The
    // republish at the end brings the flags on the cards up to date.
    for (const auto& id : prepareToBeUnseen) seenObjectiveIds.erase(id);
    SaveSeen();
    prepareToBeUnseen.clear();
    for (const auto& instance : *completed) {
      const std::string key = SavedTextKey(instance->objectiveId);
      if (engine::PlayerPrefs::HasKey(key)) {
        engine::PlayerPrefs::DeleteKey(key);
        engine::PlayerPrefs::Save();
      }
      // The task's name is taken from the row of its first objective, so an instance without
      // objectives sends no event.
      if (!instance->objectives.empty() && telemetry) {
        ITelemetryManager::EventData data;
        const auto* row = instance->objectives.front()->Data();
        data["Task"] = library::Value(row ? row->ParentReference.value_or(std::string()) : std::string());
        data["Reward"] = library::Value(RewardValues(instance->rewards));
        telemetry->SendData("TaskComplete", data);
      }
    }
    Debug::Log(kFilter, fmt::format("{} tasks claimed.", completed->size()));
    if (notificationCenter) notificationCenter->Notify(GameNotifications::SHOW_REWARDS, *rewards);
    RebuildPublishedList();
  });
  task->RecoverInMainThreadWith([this, weak](std::exception_ptr pError) {
    if (weak.expired()) return;
    claimInFlight = false;
    Debug::LogWarning(kFilter, fmt::format("The task claim got no answer ({}); nothing changes.", FailureText(pError)));
  });
}

// The two badges count different things: the first counts open objectives, the second complete
// task instances. Other references give 0.
int32_t PlayerTaskManager::GetCountForType(const std::string& pNoticableRef) {
  if (pNoticableRef == kTasksBadge) return internalData->NumberOfCurrentObjective(std::string(), false);
  if (pNoticableRef == kCompletedBadge) return internalData->NumberOfCurrentObjective(std::string(), true);
  return 0;
}

// Returns a reference to a member, so the list must outlive the call; it is empty for every type.
const std::vector<library::ValueDictionaryPtr>& PlayerTaskManager::GetContextItemsForType(const std::string&) {
  noticeableList.clear();
  return noticeableList;
}

}  // namespace vyk::quillon::tasks

#pragma once
// PlayerTaskManager: the player's repeatable, server-owned tasks. It mirrors the granted task
// instances from the document section "tasks" at start-up ("PLAYER_TASK_MANAGER_READY") and from
// the server's replies afterwards, asks for fresh tasks whenever a task row's calendar ticks,
// learns from TasksCompletedNetPush which tasks were completed, claims all completed tasks with
// one ClaimCompletedTasksNetRequest, keeps the "seen" marks in the blob "PlayerTasksSeen", and
// publishes the display list "allTasks" in PlayerTaskSharedData ("VYK.Quillon.PlayerTaskSharedData").
// It is the source of the HUD badges "Noticeable.PlayerTasks" (objectives of unfinished tasks) and
// "Noticeable.CompletedPlayerTasks" (tasks waiting to be claimed).
//
// Guarantees:
//   - A claim answered by an error reply, or not answered, changes nothing: no reward display,
//     the saved texts and the pending seen marks stay for the next claim. Only a
//     ClaimCompletedTasksNetResponse rebuilds the tables, drops the seen marks of the tasks the
//     pushes reported complete, raises GameNotifications::SHOW_REWARDS and rebuilds the list.
//     One claim is in flight at a time.
//   - An in-progress request answered by anything but GetInProgressTasksNetResponse changes
//     nothing.
//   - The seen marks are saved as a CompressedStorageData of a set of texts (the Base64 of field 1
//     once per id, in the order the ids were marked), through one BlobSaver (one write in flight,
//     latest state next, back-off retries); a failure is logged. A saved record that cannot be
//     read or decoded is logged and every task starts unseen.
//   - A placeholder card's "time" is the countdown (an ElapsedTime record) to the calendar tick
//     on which the server grants it; a card's "rewards" are the rewards' display dictionaries
//     ("Type", "SubType", "Amount", "Display", "Context", and "Tree" for an item that draws).
//   - Look-ups that miss (display package, calendar row, objectives of an id) give empty values.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "app/runtime/IScheduler.h"
#include "app/services/IBlobManager.h"
#include "app/services/IGameData.h"
#include "app/services/ITelemetryManager.h"
#include "app/startup/BaseGameManager.h"
#include "core/DataContainer.h"
#include "core/IDataCenter.h"
#include "core/INotificationCenter.h"
#include "core/OrderedSet.h"
#include "core/TypeName.h"
#include "core/Value.h"
#include "records/Obtainable.h"
#include "data/core/BoostSharedData.h"
#include "logic/actions/IQuestActions.h"
#include "net/startup/IServerTimeManager.h"
#include "net/IQuillonServerConnection.h"
#include "net/messages/TasksMessages.h"
#include "platform/di/IDisposable.h"
#include "player/CompressedStorageData.h"
#include "player/ICalendarManager.h"
#include "player/IPlayerDocumentManager.h"
#include "social/quests/BlobSaver.h"
#include "social/quests/objectives/IObjectiveManager.h"
#include "ui/game/INoticeableSource.h"
#include "ui/windows/stack/WindowUIRewardNotifications.h"

namespace vyk::quillon::tasks {

using TaskRecord = network::servermessages::InProgressTaskServerData;
// The objective instance ids the player has seen, in the order they were marked.
using SeenObjectiveIdSet = library::OrderedSet<std::string>;
using SeenTasksStorage = CompressedStorageData<SeenObjectiveIdSet>;

// The task service is a badge source of the HUD.
using ::vyk::quillon::INoticeableSource;

struct TaskInstance {
  std::string taskReference;
  std::string objectiveId;
  objectives::ObjectiveList objectives;
  std::vector<data::Obtainable> rewards;
  bool seen = false;
  bool complete = false;
};

class PlayerTaskSharedData {
 public:
  static constexpr const char* KEY = "VYK.Quillon.PlayerTaskSharedData";
  virtual ~PlayerTaskSharedData() = default;
  int32_t NumberOfCurrentObjective(const std::string& pObjectiveReference, bool onlyCountCollectible = false) const;
  int32_t NumberOfUnseenTasks() const;
  std::vector<std::shared_ptr<TaskInstance>> GetCurrentTasks() const;
  const library::ValueDictionary& ModelContextCollection() const { return modelContextCollection; }

 protected:
  library::ValueDictionary modelContextCollection;
  library::OrderedMap<std::string, std::vector<std::shared_ptr<TaskInstance>>> instancesByTask;
  library::OrderedMap<std::string, std::shared_ptr<TaskInstance>> instanceByObjectiveId;
  friend class PlayerTaskManager;
};
VYK_TYPE_NAME(PlayerTaskSharedData, "VYK.Quillon.PlayerTaskSharedData")

class IPlayerTaskManager : public INoticeableSource {
 public:
  virtual const std::shared_ptr<library::DataContainer<PlayerTaskSharedData>>& SharedData() const = 0;
  virtual void TaskSeen(const std::string& pObjectiveId) = 0;
  virtual void Collect() = 0;
  virtual void SetAutoCollect(bool pSet) = 0;
};

class PlayerTaskManager final : public BaseGameManager,
                                public IPlayerTaskManager,
                                public IPlayerTaskCollector,
                                public di::IDisposable {
 public:
  static constexpr std::string_view BlobKey = "PlayerTasksSeen";
  // "Congrats! Player Task complete!": raised elsewhere with a completed task's rewards and
  // objectives; the window manager's listener key is this very key.
  static constexpr const auto& PlayerTaskCompleteNotificationKey = WindowUIRewardNotifications::PLAYER_TASK_COMPLETE;
  static constexpr std::string_view JOB_NAME = "PLAYER_TASK_MANAGER_READY";

  PlayerTaskManager(std::shared_ptr<library::IDataCenter> pDataCenter, std::shared_ptr<IGameData> pGameData,
                    std::shared_ptr<objectives::IObjectiveManager> pObjectiveManager, std::shared_ptr<IBlobManager> pBlobManager,
                    std::shared_ptr<ICalendarManager> pCalendarManager,
                    std::shared_ptr<servertime::IServerTimeManager> pServerTimeManager,
                    std::shared_ptr<network::IQuillonServerConnection> pServerConnection,
                    std::shared_ptr<library::INotificationCenter> pNotificationCenter,
                    std::shared_ptr<IPlayerDocumentManager> pDocumentManager, std::shared_ptr<ITelemetryManager> pTelemetry,
                    std::shared_ptr<library::IScheduler> pRetryScheduler = nullptr);
  ~PlayerTaskManager() override;

  static const std::vector<MethodDeclaration<PlayerTaskManager>>& StartupMethods();
  StartupDeclarations GetStartupDeclarations() override { return DeclarationsOf(*this); }
  engine::Routine InitializeManager();
  void Reset();

  const std::shared_ptr<library::DataContainer<PlayerTaskSharedData>>& SharedData() const override { return sharedData; }
  void TaskSeen(const std::string& pObjectiveId) override;
  void Collect() override;
  void SetAutoCollect(bool pSet) override { autoCollect = pSet; }
  int32_t GetCountForType(const std::string& pNoticableRef) override;
  const std::vector<library::ValueDictionaryPtr>& GetContextItemsForType(const std::string& pNoticableRef) override;
  void Dispose() override { RemoveListeners(); }

  // Handlers (bound by the start-up job).
  void OnCalendarTicked(const std::string& pCalendarReference, int32_t pTick);
  void OnTasksCompleted(const std::shared_ptr<network::servermessages::TasksCompletedNetPush>& pPush);
  void OnBoostsChanged();

  const std::vector<std::string>& PrepareToBeUnseen() const { return prepareToBeUnseen; }
  const SeenObjectiveIdSet& SeenObjectiveIds() const { return seenObjectiveIds; }
  bool IsClaiming() const { return claimInFlight; }
  // The preference key under which a task's objective text is kept.
  static std::string SavedTextKey(const std::string& pObjectiveId) { return pObjectiveId; }

 private:
  void RebuildFromDocument();
  void RebuildInstances(const std::vector<TaskRecord>& pRecords);
  void RebuildPublishedList();
  library::ValueDictionaryPtr InstanceCard(TaskInstance& pInstance);
  void OnObjectiveProgressed(const std::shared_ptr<objectives::IObjective>& pObjective, int64_t pAmount);
  void OnSourceObjectivesAdded(const std::string& pSourceKey, const objectives::ObjectiveList& pObjectives);
  void OnBoostRecord(const std::shared_ptr<BoostSharedData>& pRecord);
  void RemoveListeners();
  void SaveSeen() { saver->Save(); }
  library::ValueListPtr RewardsDisplay(const std::vector<data::Obtainable>& pRewards) const;

  std::shared_ptr<library::IDataCenter> dataCenter;
  std::shared_ptr<library::DataContainer<BoostSharedData>> boostContainer;
  std::shared_ptr<IGameData> gameData;
  std::shared_ptr<objectives::IObjectiveManager> objectiveManager;
  std::shared_ptr<IBlobManager> blobManager;
  std::shared_ptr<ICalendarManager> calendarManager;
  std::shared_ptr<servertime::IServerTimeManager> serverTimeManager;
  std::shared_ptr<network::IQuillonServerConnection> serverConnection;
  std::shared_ptr<library::INotificationCenter> notificationCenter;
  std::shared_ptr<IPlayerDocumentManager> documentManager;
  std::shared_ptr<ITelemetryManager> telemetry;
  std::shared_ptr<PlayerTaskSharedData> internalData;
  std::shared_ptr<library::DataContainer<PlayerTaskSharedData>> sharedData;
  CalendarUtility calendarUtility;
  bool autoCollect = false;
  SeenObjectiveIdSet seenObjectiveIds;
  std::shared_ptr<SeenTasksStorage> dataStorage;
  std::vector<std::shared_ptr<TaskInstance>> emptyObjectives;
  std::vector<std::string> prepareToBeUnseen;
  std::vector<library::ValueDictionaryPtr> noticeableList;
  // The one empty reward list of every placeholder card.
  library::ValueListPtr emptyRewards = std::make_shared<library::ValueList>();
  std::shared_ptr<BlobSaver> saver;
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
  bool listening = false;
  bool claimInFlight = false;
};
VYK_TYPE_NAME(PlayerTaskManager, "VYK.Quillon.PlayerTasks.PlayerTaskManager")

}  // namespace vyk::quillon::tasks

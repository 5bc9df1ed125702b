/*
 * Lets quest managers run with no real data, storage or reporting behind them, and lets a test see
 * what they did. A test fills plain storage structs and the game data fixture turns them into
 * tables when a manager asks, keeping some of them until a helper adds rows. The other fixtures
 * answer from public members that the test sets before the call, or append what they were given to
 * public lists that it reads afterwards. Nothing is locked, so test and manager are expected to
 * share one thread.
 */
#pragma once
// Fixtures of the quest tests: game data tables of the test's own (objectives, recommended
// actions, achievements, tasks, calendars), a condition evaluator answering from a set, an
// in-memory blob store whose writes the test completes or fails by hand, and a telemetry
// recorder.

#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/runtime/TaskRunner.h"
#include "app/services/IBlobManager.h"
#include "app/services/ITelemetryManager.h"
#include "data/core/AchievementGameData.h"
#include "data/core/CalendarGameData.h"
#include "data/core/ConditionGameData.h"
#include "data/core/ObjectiveGameData.h"
#include "logic/conditions/IConditionEvaluator.h"
#include "player/IPlayerDocumentManager.h"
#include "tests/app/FakeMainLoop.h"
#include "tests/app/NullGameData.h"

namespace vyk::quillon::queststest {

// The condition is assigned even when the argument is left out; it is then the empty string, which
// SetConditions passes. pReference has to match the name given to AddGroup, since AddGroup does
// not fill it in.
inline data::Objective Row(const std::string& pReference, const std::string& pType, int32_t pTarget,
                           const std::string& pCondition = {}) {
  data::Objective objective;
  objective.ParentReference = pReference;
  objective.ObjectiveType = pType;
  objective.Condition = pCondition;
  objective.TargetNumber = pTarget;
  objective.TargetScaleType = std::string("Absolute");
  return objective;
}

// The public storages are the source and the getters wrap them. Objective, recommended and
// calendar tables are kept after the first request, so rows written straight into a storage belong
// before that request. AddGroup and AddAction may be called later too, because they drop the kept
// table.
class QuestGameData final : public testing::NullGameData {
 public:
  std::shared_ptr<const ObjectiveGameData> Objectives() const override {
    if (!objectiveTable) objectiveTable = std::make_shared<ObjectiveGameData>(objectives);
    return objectiveTable;
  }
  std::shared_ptr<const RecommendedGameData> Recommended() const override {
    if (!recommended) recommended = std::make_shared<RecommendedGameData>(recommendedRows);
    return recommended;
  }
  std::shared_ptr<const AchievementGameData> Achievement() const override {
    // Built anew on each call, as in Tasks, so rows edited between two calls reach the next table
    // without any reset. Two calls never give the same pointer.
    return std::make_shared<AchievementGameData>(achievements);
  }
  std::shared_ptr<const TaskGameData> Tasks() const override { return std::make_shared<TaskGameData>(tasks); }
  std::shared_ptr<const CalendarGameData> Calendar() const override {
    // No helper resets this table, so calendars must be filled before the first call.
    if (!calendar) calendar = std::make_shared<CalendarGameData>(calendars);
    return calendar;
  }
  // Null until the test assigns conditionTable.
  std::shared_ptr<const ConditionGameData> Conditions() const override { return conditionTable; }
  // Looks in the storage itself, not in the kept table, and hands out a fresh copy each time. An
  // unknown name and an entry without a value both give null.
  std::shared_ptr<const data::ObjectiveData> GetObjectives(const std::string& pName) const override {
    auto found = objectives.objectivesByName.find(pName);
    if (found == objectives.objectivesByName.end() || !found->second) return nullptr;
    return std::make_shared<data::ObjectiveData>(*found->second);
  }

  // One objective group with the given objectives.
  void AddGroup(const std::string& pReference, std::vector<data::Objective> pObjectives) {
    data::ObjectiveData group;
    group.Reference = pReference;
    group.objectives = std::move(pObjectives);
    // A second group under the same reference replaces the first.
    objectives.objectivesByName[pReference] = std::move(group);
    // The next Objectives() call builds a table with the new group. A holder of the earlier table
    // keeps it alive through its own pointer.
    objectiveTable = nullptr;
  }
  void AddAction(const std::string& pReference, int32_t pId, const std::string& pObjectiveRef,
                 const std::string& pSkip = {}) {
    data::RecommendedNextAction action;
    action.Reference = pReference;
    action.Id = pId;
    action.ObjectiveRef = pObjectiveRef;
    action.SkipConditionRef = pSkip;
    // Appended without looking for duplicates, so the order of the calls is the order of the rows
    // and the same reference added twice gives two rows.
    recommendedRows.nextActions.push_back(std::move(action));
    recommended = nullptr;
  }

  data::ObjectiveGameDataStorage objectives;
  data::RecommendedGameDataStorage recommendedRows;
  data::AchievementGameDataStorage achievements;
  data::TaskGameDataStorage tasks;
  data::CalendarGameDataStorage calendars;
  std::shared_ptr<const ConditionGameData> conditionTable;

 private:
  // Mutable because the const getters fill these on first use.
  mutable std::shared_ptr<const ObjectiveGameData> objectiveTable;
  mutable std::shared_ptr<const RecommendedGameData> recommended;
  mutable std::shared_ptr<const CalendarGameData> calendar;
};

// Passes the empty condition and those in `passing`; records what it was asked.
class SetConditions final : public IConditionEvaluator {
 public:
  SimFluidContext& Context() override { return context; }
  bool EvaluateCondition(const std::string& pCondition, const std::shared_ptr<IScriptTable>&) override {
    return Evaluate(pCondition);
  }
  bool EvaluateCondition(const std::string& pCondition, Failures*) override { return Evaluate(pCondition); }
  // Stops at the first condition that fails, so later ones never reach `asked`. With only "B" in
  // `passing`, the list {"A", "B"} returns false and records just "A". An empty list passes.
  bool EvaluateConditions(const std::vector<std::string>& pConditions, Failures*) override {
    for (const auto& condition : pConditions) {
      if (!Evaluate(condition)) return false;
    }
    return true;
  }
  // Upgrade and research checks pass whatever the arguments and leave no trace in `asked`. No
  // method here writes to the Failures pointer.
  bool EvaluateUpgrade(const IPlayerBaseBuilding&, Failures*) override { return true; }
  bool EvaluateUpgrade(int32_t, int32_t, Failures*) override { return true; }
  bool EvaluateResearch(int32_t, int32_t, Failures*) override { return true; }
  std::shared_ptr<IScriptTable> GetLuaContext() override { return nullptr; }

  bool Evaluate(const std::string& pCondition) {
    // Recorded before the answer is worked out, so failing, empty and repeated conditions are all
    // listed, in the order asked.
    asked.push_back(pCondition);
    return pCondition.empty() || passing.count(pCondition) != 0;
  }
  SimFluidContext context;
  std::set<std::string> passing;
  std::vector<std::string> asked;
};

// Blobs in memory. Reads complete at once; each save's text is recorded when the save is asked
// for, and its task stays pending until the test completes (or fails) it, unless autoComplete.
class ManualBlobs final : public IBlobManager {
 public:
  explicit ManualBlobs(std::shared_ptr<library::IMainLoopUtility> pMainLoop) : runner(std::move(pMainLoop)) {}
  std::shared_ptr<library::ITask<std::string>> GetStringData(const std::string& pKey) override {
    auto task = runner.CreateDummyTask<std::string>();
    const auto it = texts.find(pKey);
    // A missing key completes with an empty string and is not an error; GetCachedStringData tells
    // the two apart by returning nullopt.
    task->Set(it == texts.end() ? std::string() : it->second);
    return task;
  }
  bool IsReady() override { return true; }
  bool IsDataReady() override { return true; }

  // Ends the oldest pending write.
  void CompleteNext(bool pSucceed) {
    // Needs at least one pending write, because front() on an empty deque is undefined.
    auto task = pending.front();
    // Removed before it is ended, so a save asked for while Done runs joins a queue that no longer
    // holds this task.
    pending.pop_front();
    if (pSucceed) {
      task->Done();
    } else {
      // Only the task fails. The text stays in `texts` and `writes`, where the save put it.
      task->Done(std::make_exception_ptr(std::runtime_error("store unavailable")));
    }
  }

  std::map<std::string, std::string> texts;
  std::vector<std::pair<std::string, std::string>> writes;  // key, text, in order asked
  std::deque<std::shared_ptr<library::IDummyTask<void>>> pending;
  // Read at each save. Switching it on later does not end tasks already pending; those still need
  // CompleteNext.
  bool autoComplete = true;

 protected:
  library::ITaskRunner& BlobTaskRunner() override { return runner; }
  std::optional<std::string> GetCachedStringData(const std::string& pKey) override {
    const auto it = texts.find(pKey);
    return it == texts.end() ? std::nullopt : std::optional<std::string>(it->second);
  }
  std::shared_ptr<library::ITask<void>> SaveStorageRecord(std::shared_ptr<IStorage> pRecord,
                                                          std::function<std::string()> pSerialize) override {
    // Serialized at the moment of the call, so changes made to the record while the task is
    // pending are not in this text.
    const std::string text = pSerialize();
    writes.emplace_back(pRecord->Key(), text);
    // Visible to reads at once, even while the write is still pending.
    texts[pRecord->Key()] = text;
    auto task = runner.CreateDummyTask();
    if (autoComplete) {
      task->Done();
    } else {
      pending.push_back(task);
    }
    return task;
  }

 private:
  library::TaskRunner runner;
};

class RecordingTelemetry final : public ITelemetryManager {
 public:
  // This overload keeps the name only and pairs it with empty event data; the one below also
  // stores a copy of the data as it stood at the call.
  void SendData(const std::string& pMetricName, const library::Value&) override { sent.emplace_back(pMetricName, EventData{}); }
  void SendData(const std::string& pMetricName, EventData& pData) override { sent.emplace_back(pMetricName, pData); }
  void PreLoginSendData(const std::string&, const EventData&) override {}
  void SendPurchaseData(const std::string&, double, int32_t, const EventData&) override {}
  void SetUserData(const EventData& pData) override { userData.push_back(pData); }
  std::vector<std::pair<std::string, EventData>> sent;
  std::vector<EventData> userData;
};

// A document held by the test.
class HeldDocument final : public IPlayerDocumentManager {
 public:
  std::shared_ptr<PlayerBaseDocumentDTOProto> playerDoc() const override { return document; }
  // Gives null, not a finished task, so there is nothing for a caller to wait on.
  std::shared_ptr<library::ITask<std::shared_ptr<PlayerBaseDocumentDTOProto>>> UpdateDocument(
      std::optional<std::vector<std::string>>) override {
    return nullptr;
  }
  // The same object is returned by every playerDoc() call, so a test's edits show up in documents
  // already handed out.
  std::shared_ptr<PlayerBaseDocumentDTOProto> document = std::make_shared<PlayerBaseDocumentDTOProto>();
};

}  // namespace vyk::quillon::queststest

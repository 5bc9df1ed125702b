/*
 * Answers the quest requests from one locked state that the handlers, the document patch and
 * SetFailing share. A handler takes the lock, checks whether its class is set to fail, then
 * changes the state and builds its reply and pushes from it. Tasks move through three steps: an
 * objective event marks the sample task completed, a claim drops completed tasks, and TasksSection
 * turns what is left into the document's section. Registered objectives go into a list per source
 * key, and the two removal requests take them out again.
 */
#include "tools/localserver/QuestScript.h"

#include <algorithm>
#include <exception>
#include <string>

#include "codec/documents/PlayerDocumentBuilders.h"
#include "codec/documents/SamplePlayerDocument.h"

namespace vyk::localserver {

namespace {
using Json = nlohmann::ordered_json;

constexpr int64_t kSampleObjectiveId = 9001;
// Progress starts at 1200 in the state, so events adding up to 3800 reach this target.
constexpr int64_t kSampleObjectiveTarget = 5000;

std::string Tag(const std::string& pClass) {
  return "VYK.Quillon.Network.ServerMessages." + pClass + ", VYK.Quillon.ServerMessages";
}

Json Success() { return {{"$type", Tag("SuccessNetResponse")}}; }

// The code and message are the same for every request; only clazz tells which request class
// failed.
Json Failure(const std::string& pClass) {
  return {{"$type", Tag("ErrorNetResponse")}, {"errorCode", QuestScript::SCRIPTED_FAILURE}, {"errorMsg", "SCRIPTED_FAILURE"},
          {"clazz", pClass}};
}
}  // namespace

QuestScript::QuestScript(QuestOptions pOptions) : state(std::make_shared<State>()) {
  // Only null brings in the sample task. An empty array stays empty and means a player without
  // tasks.
  if (pOptions.inProgressTasks.is_null()) pOptions.inProgressTasks = Json::array({SampleTask(false)});
  state->options = std::move(pOptions);
  // The sample objective is entered as held from the start, so a removal request can find it like
  // a registered one.
  state->held["daily"] = {kSampleObjectiveId};
}

Json QuestScript::AchievementsCompletedPush(const std::vector<int32_t>& pIds) {
  return {{"$type", Tag("AchievementsCompletedNetPush")}, {"completed", pIds}};
}

// The instance name must stay the one the objective event handler looks for, or reaching the
// target would no longer mark this task. The rewards nest type, then sub-type, then amount: type
// "1", sub-type "0", 1000 units.
Json QuestScript::SampleTask(bool pCompleted) {
  return {{"taskReference", "task_daily"},
          {"objectiveInstance", "oi_daily_1"},
          {"rewards", {{"inventoryByType", {{"1", {{"0", 1000}}}}}}},
          {"completed", pCompleted}};
}

// Groups the tasks by reference. Tasks with the references A, B, A give two entries in the order
// A, B, the first with two in-progress items. Input that is no array gives an empty section.
quillon::network::playerdocument::protobuf::PlayerTasksSectionDTOProto QuestScript::TasksSection(const Json& pTasks) {
  namespace pd = quillon::network::playerdocument::protobuf;
  pd::PlayerTasksSectionDTOProto section;
  if (!pTasks.is_array()) return section;
  for (const auto& task : pTasks) {
    // The reference is the grouping key, so a task without a textual one cannot be placed and is
    // skipped.
    if (!task.is_object() || !task.contains("taskReference") || !task["taskReference"].is_string()) continue;
    const std::string reference = task["taskReference"].get<std::string>();
    pd::InProgressTaskDTOProto entry;
    entry.taskReference = reference;
    if (task.contains("objectiveInstance") && task["objectiveInstance"].is_string()) {
      entry.objectiveInstance = task["objectiveInstance"].get<std::string>();
    }
    entry.completed = task.contains("completed") && task["completed"].is_boolean() && task["completed"].get<bool>();
    // Falls back to a null value when a level is missing, which the object test below turns down,
    // so the entry's rewards stay unset.
    const Json byType = task.contains("rewards") && task["rewards"].is_object() && task["rewards"].contains("inventoryByType")
                            ? task["rewards"]["inventoryByType"]
                            : Json();
    if (byType.is_object()) {
      // The rewards are created before the items are read, so an empty inventory gives rewards
      // that are present but hold no stackables.
      auto& rewards = entry.rewards.emplace();
      for (const auto& [type, bySubType] : byType.items()) {
        if (!bySubType.is_object()) continue;
        for (const auto& [subType, amount] : bySubType.items()) {
          if (!amount.is_number_integer()) continue;
          // JSON object keys are text, so type and sub-type must be parsed. std::stoi throws both
          // on text without a leading number and on a number too large for int; either way only
          // that one item is lost.
          try {
            rewards.stackables.push_back(codec::builders::Item(std::stoi(type), std::stoi(subType), amount.get<int64_t>()));
          } catch (const std::exception&) {
            // A type or sub-type that is no number: left out.
          }
        }
      }
    }
    // A linear search keeps the entries in order of first appearance, which a map keyed by
    // reference would not.
    auto owner = std::find_if(section.tasks.begin(), section.tasks.end(),
                              [&reference](const pd::PlayerTaskDTOProto& pTask) { return pTask.taskReference == reference; });
    if (owner == section.tasks.end()) {
      pd::PlayerTaskDTOProto added;
      added.taskReference = reference;
      // 3'600'000 ms puts the last grant one hour before the sample time.
      added.lastGrantTime = codec::kSampleNowMs - 3'600'000;
      section.tasks.push_back(std::move(added));
      // push_back may move the vector's storage and invalidate the old iterator, so the position
      // is taken afresh before it is used below.
      owner = section.tasks.end() - 1;
    }
    owner->inProgress.push_back(std::move(entry));
  }
  return section;
}

// The handlers look at the set on each request, so a switch counts from the next one on, even
// after Install. Adding a class twice or removing an absent one changes nothing.
void QuestScript::SetFailing(const std::string& pClassName, bool pFailing) {
  std::lock_guard guard(state->lock);
  if (pFailing) {
    state->options.failing.insert(pClassName);
  } else {
    state->options.failing.erase(pClassName);
  }
}

void QuestScript::Install(GameProtocol& pProtocol) {
  // The lambdas hold the state and never this object, so a temporary script can be installed and
  // then destroyed, as SampleWorld.cpp does.
  auto s = state;
  if (s->options.serveTasksInDocument) {
    pProtocol.AddDocumentPatch([s](quillon::network::playerdocument::protobuf::PlayerBaseDocumentDTOProto& pDocument) {
      // A document without a tasks section is left without one; an existing section is replaced as
      // a whole.
      if (!pDocument.tasks) return;
      std::lock_guard guard(s->lock);
      pDocument.tasks = TasksSection(s->options.inProgressTasks);
    });
  }
  // Reads the set without locking, so the caller must already hold the lock. Taking it here too
  // would deadlock, as std::mutex is not recursive.
  const auto failing = [s](const std::string& pClass) -> bool { return s->options.failing.count(pClass) != 0; };
  for (const char* name : {"ClaimOneTimeRewardsNetRequest", "ClaimCompletedAchievementNetRequest"}) {
    const std::string className = name;
    pProtocol.SetHandler(className, [s, failing, className](const Json&) {
      std::lock_guard guard(s->lock);
      return std::vector<ScriptedAction>{ScriptedAction::Reply(failing(className) ? Failure(className) : Success())};
    });
  }
  pProtocol.SetHandler("GetInProgressTasksNetRequest", [s, failing](const Json&) {
    std::lock_guard guard(s->lock);
    if (failing("GetInProgressTasksNetRequest")) {
      return std::vector<ScriptedAction>{ScriptedAction::Reply(Failure("GetInProgressTasksNetRequest"))};
    }
    return std::vector<ScriptedAction>{ScriptedAction::Reply(
        {{"$type", Tag("GetInProgressTasksNetResponse")}, {"inProgress", s->options.inProgressTasks}})};
  });
  pProtocol.SetHandler("ClaimCompletedTasksNetRequest", [s, failing](const Json&) {
    std::lock_guard guard(s->lock);
    if (failing("ClaimCompletedTasksNetRequest")) {
      return std::vector<ScriptedAction>{ScriptedAction::Reply(Failure("ClaimCompletedTasksNetRequest"))};
    }
    Json kept = Json::array();
    for (const auto& task : s->options.inProgressTasks) {
      // value() throws on a task that is no object or whose completed member is no boolean, so the
      // scripted tasks have to be well formed here. A task without the member counts as not
      // completed and is kept.
      if (!task.value("completed", false)) kept.push_back(task);
    }
    // The reply and the stored list are the same, so a second claim finds no completed task unless
    // an event has marked one since.
    s->options.inProgressTasks = kept;
    return std::vector<ScriptedAction>{
        ScriptedAction::Reply({{"$type", Tag("ClaimCompletedTasksNetResponse")}, {"inProgress", kept}})};
  });
  pProtocol.SetHandler("DebugRegisterPlayerObjectivesNetRequest", [s, failing](const Json& pRequest) {
    std::lock_guard guard(s->lock);
    if (failing("DebugRegisterPlayerObjectivesNetRequest")) {
      return std::vector<ScriptedAction>{ScriptedAction::Reply(Failure("DebugRegisterPlayerObjectivesNetRequest"))};
    }
    Json bySource = Json::object();
    const Json listed = pRequest.is_object() && pRequest.contains("objectives") ? pRequest["objectives"] : Json();
    if (listed.is_object()) {
      for (const auto& [source, references] : listed.items()) {
        Json objectives = Json::array();
        if (references.is_array()) {
          for (const auto& reference : references) {
            if (!reference.is_string()) continue;
            // The id is stored first and counted up in the statement below, so the held list and
            // the push name the same one. Two references in a first request get 20001 and 20002,
            // and removed ids are not given out again.
            s->held[source].push_back(s->nextRegisteredId);
            objectives.push_back({{"id", s->nextRegisteredId++},
                                  {"progress", 0},
                                  {"scaledTarget", 10},
                                  {"numCompleted", 0},
                                  {"objectiveRef", reference}});
          }
        }
        // A source whose value is no array, or lists no text, still appears in the push with an
        // empty array, but adds nothing to the held objectives.
        bySource[source] = objectives;
      }
    }
    return std::vector<ScriptedAction>{
        ScriptedAction::Reply(Success()),
        ScriptedAction::Push({{"$type", Tag("UpdatePlayerObjectivesProgressNetResponse")}, {"objectives", bySource}})};
  });
  // Removes the listed ids of a source key from what the server holds, answering those it held.
  const auto removeHeld = [s](const std::string& pSource, const std::vector<int64_t>& pIds) {
    Json removed = Json::array();
    auto source = s->held.find(pSource);
    if (source == s->held.end()) return removed;
    for (const int64_t id : pIds) {
      auto found = std::find(source->second.begin(), source->second.end(), id);
      if (found == source->second.end()) continue;
      source->second.erase(found);
      removed.push_back(id);
    }
    return removed;
  };
  const auto removal = [](Json pBySource) {
    return std::vector<ScriptedAction>{
        ScriptedAction::Reply(Success()),
        ScriptedAction::Push({{"$type", Tag("RemovePlayerObjectivesNetResponse")}, {"objectives", std::move(pBySource)}})};
  };
  pProtocol.SetHandler("DebugRemovePlayerObjectivesNetRequest", [s, failing, removeHeld, removal](const Json& pRequest) {
    std::lock_guard guard(s->lock);
    if (failing("DebugRemovePlayerObjectivesNetRequest")) {
      return std::vector<ScriptedAction>{ScriptedAction::Reply(Failure("DebugRemovePlayerObjectivesNetRequest"))};
    }
    Json bySource = Json::object();
    const Json listed = pRequest.is_object() && pRequest.contains("objectives") ? pRequest["objectives"] : Json();
    if (listed.is_object()) {
      for (const auto& [source, ids] : listed.items()) {
        std::vector<int64_t> wanted;
        if (ids.is_array()) {
          for (const auto& id : ids) {
            // Ids that are no integers are passed over without failing the request.
            if (id.is_number_integer()) wanted.push_back(id.get<int64_t>());
          }
        }
        // Each listed source gets an entry, even when none of its ids were held.
        bySource[source] = removeHeld(source, wanted);
      }
    }
    return removal(std::move(bySource));
  });
  pProtocol.SetHandler("DebugRemovePlayerObjectivesForSourceNetRequest", [s, failing, removeHeld, removal](const Json& pRequest) {
    std::lock_guard guard(s->lock);
    if (failing("DebugRemovePlayerObjectivesForSourceNetRequest")) {
      return std::vector<ScriptedAction>{ScriptedAction::Reply(Failure("DebugRemovePlayerObjectivesForSourceNetRequest"))};
    }
    const Json source = pRequest.is_object() && pRequest.contains("objectiveSource") ? pRequest["objectiveSource"] : Json();
    Json bySource = Json::object();
    if (source.is_string()) {
      const std::string key = source.get<std::string>();
      const auto held = s->held.find(key);
      // The conditional expression yields a copy of the held ids, which matters because removeHeld
      // erases from the original list while it walks the ids it was given. Handing over the
      // original itself would invalidate that loop.
      bySource[key] = removeHeld(key, held != s->held.end() ? held->second : std::vector<int64_t>{});
    }
    return removal(std::move(bySource));
  });
  pProtocol.SetHandler("DebugEvalObjectiveEventNetRequest", [s, failing](const Json& pRequest) {
    std::lock_guard guard(s->lock);
    if (failing("DebugEvalObjectiveEventNetRequest")) {
      return std::vector<ScriptedAction>{ScriptedAction::Reply(Failure("DebugEvalObjectiveEventNetRequest"))};
    }
    const Json progress = pRequest.is_object() && pRequest.contains("progress") ? pRequest["progress"] : Json();
    // A missing or non-integer progress adds nothing, but the push below still goes out with the
    // current total. A negative value lowers the total.
    if (progress.is_number_integer()) s->objectiveProgress += progress.get<int64_t>();
    std::vector<ScriptedAction> actions{ScriptedAction::Reply(Success())};
    // The total is not reset at the target, and the integer division counts full rounds: 4999
    // gives 0 completed, 5000 gives 1 and 10000 gives 2.
    actions.push_back(ScriptedAction::Push(
        {{"$type", Tag("UpdatePlayerObjectivesProgressNetResponse")},
         {"objectives",
          {{"daily",
            Json::array({{{"id", kSampleObjectiveId},
                          {"progress", s->objectiveProgress},
                          {"scaledTarget", kSampleObjectiveTarget},
                          {"numCompleted", s->objectiveProgress / kSampleObjectiveTarget},
                          {"objectiveRef", "obj_collect_food"}}})}}}}));
    if (s->objectiveProgress >= kSampleObjectiveTarget) {
      for (auto& task : s->options.inProgressTasks) {
        // This mark is what the next claim and the next served document read; tasks of other
        // instances stay as they are.
        if (task.value("objectiveInstance", "") == "oi_daily_1") task["completed"] = true;
      }
      actions.push_back(ScriptedAction::Push(
          {{"$type", Tag("TasksCompletedNetPush")}, {"completedObjectiveInstances", Json::array({"oi_daily_1"})}}));
    }
    return actions;
  });
}

}  // namespace vyk::localserver

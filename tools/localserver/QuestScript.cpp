#include "tools/localserver/QuestScript.h"

namespace vyk::localserver {

namespace {
using Json = nlohmann::ordered_json;

constexpr int64_t kSampleObjectiveId = 9001;
constexpr int64_t kSampleObjectiveTarget = 5000;

std::string Tag(const std::string& pClass) {
  return "VYK.Quillon.Network.ServerMessages." + pClass + ", VYK.Quillon.ServerMessages";
}

Json Success() { return {{"$type", Tag("SuccessNetResponse")}}; }

Json Failure(const std::string& pClass) {
  return {{"$type", Tag("ErrorNetResponse")}, {"errorCode", QuestScript::SCRIPTED_FAILURE}, {"errorMsg", "SCRIPTED_FAILURE"},
          {"clazz", pClass}};
}
}  // namespace

QuestScript::QuestScript(QuestOptions pOptions) : state(std::make_shared<State>()) {
  if (pOptions.inProgressTasks.is_null()) pOptions.inProgressTasks = Json::array({SampleTask(false)});
  state->options = std::move(pOptions);
}

Json QuestScript::SampleTask(bool pCompleted) {
  return {{"taskReference", "task_daily"},
          {"objectiveInstance", "oi_daily_1"},
          {"rewards", {{"inventoryByType", {{"1", {{"0", 1000}}}}}}},
          {"completed", pCompleted}};
}

void QuestScript::SetFailing(const std::string& pClassName, bool pFailing) {
  std::lock_guard guard(state->lock);
  if (pFailing) {
    state->options.failing.insert(pClassName);
  } else {
    state->options.failing.erase(pClassName);
  }
}

void QuestScript::Install(GameProtocol& pProtocol) {
  auto s = state;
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
      if (!task.value("completed", false)) kept.push_back(task);
    }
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
            objectives.push_back({{"id", s->nextRegisteredId++},
                                  {"progress", 0},
                                  {"scaledTarget", 10},
                                  {"numCompleted", 0},
                                  {"objectiveRef", reference}});
          }
        }
        bySource[source] = objectives;
      }
    }
    return std::vector<ScriptedAction>{
        ScriptedAction::Reply(Success()),
        ScriptedAction::Push({{"$type", Tag("UpdatePlayerObjectivesProgressNetResponse")}, {"objectives", bySource}})};
  });
  pProtocol.SetHandler("DebugEvalObjectiveEventNetRequest", [s, failing](const Json& pRequest) {
    std::lock_guard guard(s->lock);
    if (failing("DebugEvalObjectiveEventNetRequest")) {
      return std::vector<ScriptedAction>{ScriptedAction::Reply(Failure("DebugEvalObjectiveEventNetRequest"))};
    }
    const Json progress = pRequest.is_object() && pRequest.contains("progress") ? pRequest["progress"] : Json();
    if (progress.is_number_integer()) s->objectiveProgress += progress.get<int64_t>();
    std::vector<ScriptedAction> actions{ScriptedAction::Reply(Success())};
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
        if (task.value("objectiveInstance", "") == "oi_daily_1") task["completed"] = true;
      }
      actions.push_back(ScriptedAction::Push(
          {{"$type", Tag("TasksCompletedNetPush")}, {"completedObjectiveInstances", Json::array({"oi_daily_1"})}}));
    }
    return actions;
  });
}

}  // namespace vyk::localserver

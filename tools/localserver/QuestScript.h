#pragma once
// QuestScript: the local server's answers to the quest requests (test scaffolding), installed as
// handlers on a GameProtocol:
//   - "ClaimOneTimeRewardsNetRequest" and "ClaimCompletedAchievementNetRequest": a
//     SuccessNetResponse;
//   - "GetInProgressTasksNetRequest": the scripted in-progress tasks;
//   - "ClaimCompletedTasksNetRequest": the scripted tasks without the completed ones (which
//     are then forgotten);
//   - "DebugEvalObjectiveEventNetRequest": a SuccessNetResponse, then a progress push
//     (UpdatePlayerObjectivesProgressNetResponse) of the sample document's objective 9001
//     (source "daily") by the request's progress, then, when it reaches its target, a
//     TasksCompletedNetPush naming the sample task "oi_daily_1";
//   - "DebugRegisterPlayerObjectivesNetRequest": a SuccessNetResponse, then a progress push
//     that gives every listed reference a new objective under its source key (ids counting up
//     from 20001, progress 0, target 10).
//   - "DebugRemovePlayerObjectivesNetRequest": a SuccessNetResponse, then a removal push
//     (RemovePlayerObjectivesNetResponse) of the held ones among the listed ids, per source key;
//     "DebugRemovePlayerObjectivesForSourceNetRequest" the same for every objective held under
//     the request's source key.
// With serveTasksInDocument, the served player documents' "tasks" section (when served) holds
// the scripted in-progress tasks as they stand (one task entry per task reference, in first
// appearance order; an entry's rewards are the task's "inventoryByType" stackables), so a
// claim or a completion shows in the next start's document too.
// Every request class named in the failing set is answered with an ErrorNetResponse of code
// 500 ("SCRIPTED_FAILURE") instead; SetFailing switches a class at run time.
//
// Thread safety: the handlers run on the server's TCP thread; SetFailing may come from any
// thread (one lock).

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "codec/records/PlayerDocProgressSections.h"
#include "tools/localserver/GameProtocol.h"

namespace vyk::localserver {

struct QuestOptions {
  std::set<std::string> failing;
  // The in-progress tasks (InProgressTaskServerDataDEPRECATED objects); the sample task when
  // left null.
  nlohmann::ordered_json inProgressTasks;
  bool serveTasksInDocument = false;
};

class QuestScript {
 public:
  static constexpr int32_t SCRIPTED_FAILURE = 500;
  explicit QuestScript(QuestOptions pOptions = {});
  void Install(GameProtocol& pProtocol);
  void SetFailing(const std::string& pClassName, bool pFailing);
  // The server's push of achievements just completed (their ids).
  static nlohmann::ordered_json AchievementsCompletedPush(const std::vector<int32_t>& pIds);
  // The sample task of the sample document, as the server lists it.
  static nlohmann::ordered_json SampleTask(bool pCompleted);
  // The document section of a list of in-progress tasks (InProgressTaskServerDataDEPRECATED
  // objects); members of the wrong type are left out.
  static quillon::network::playerdocument::protobuf::PlayerTasksSectionDTOProto TasksSection(
      const nlohmann::ordered_json& pTasks);

 private:
  struct State {
    std::mutex lock;
    QuestOptions options;
    int64_t objectiveProgress = 1200;
    int64_t nextRegisteredId = 20001;
    // The objectives held per source key: the sample document's and those registered since.
    std::map<std::string, std::vector<int64_t>> held;
  };
  std::shared_ptr<State> state;
};

}  // namespace vyk::localserver

#pragma once
// IDebugObjectiveManager: the server's objective cheats, for developer builds only. Each sends
// its developer request and answers the request's task, failed by an error reply:
//   DebugRegisterObjectives   DebugRegisterPlayerObjectivesNetRequest, the references to give the
//                             player under their source keys (one key, or a whole map);
//   DebugEvalObjective        DebugEvalObjectiveEventNetRequest, an event with its progress;
//   DebugRemoveObjectives     DebugRemovePlayerObjectivesNetRequest for the ids of a source key,
//                             or DebugRemovePlayerObjectivesForSourceNetRequest for the whole key
//                             when no ids are given.

#if defined(VYK_DEBUG)

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/OrderedMap.h"
#include "net/IQuillonServerConnection.h"

namespace vyk::quillon::objectives {

class IDebugObjectiveManager {
 public:
  using ReferencesBySource = library::OrderedMap<std::string, std::vector<std::string>>;

  virtual ~IDebugObjectiveManager() = default;
  virtual std::shared_ptr<network::ResponseTask> DebugRegisterObjectives(const std::string& pSourceKey,
                                                                         const std::vector<std::string>& pReferences) = 0;
  virtual std::shared_ptr<network::ResponseTask> DebugRegisterObjectives(const ReferencesBySource& pObjectives) = 0;
  virtual std::shared_ptr<network::ResponseTask> DebugEvalObjective(const std::string& pEventName,
                                                                    int64_t pProgress) = 0;
  virtual std::shared_ptr<network::ResponseTask> DebugRemoveObjectives(const std::string& pSourceKey,
                                                                       const std::vector<int64_t>* pIds) = 0;
};

}  // namespace vyk::quillon::objectives

#endif

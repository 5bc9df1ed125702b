#pragma once
// IAllianceCommands: the alliance commands the server actions send. The alliance service
// implements it. A member is passed as the panel's context record (an alliance member record);
// the service checks what the client can check and answers null when there is nothing to send
// (not a member record, no own member record, a rank that may not do it). Every returned task
// fails on an error reply, on a connection failure and on a time-out.
//
// Main thread only.

#include <cstdint>
#include <memory>

#include "app/runtime/ITask.h"
#include "core/OrderedMap.h"
#include "core/Value.h"

namespace vyk::quillon {

class IAllianceCommands {
 public:
  virtual ~IAllianceCommands() = default;
  // Sent when the local player's rank is above the target's and holds "Kick_Members".
  virtual std::shared_ptr<library::ITask<void>> KickMemberIfAllowed(int64_t pAllianceId,
                                                                    const library::Value& pTarget) = 0;
  // Sent when the local player leads the alliance.
  virtual std::shared_ptr<library::ITask<void>> TransferLeadershipIfLeader(int64_t pAllianceId,
                                                                           const library::Value& pTarget) = 0;
  virtual std::shared_ptr<library::ITask<void>> DisbandAllianceById(int64_t pAllianceId) = 0;
  // What the player puts into a research of the own alliance (research item id to amount);
  // outside an alliance nothing is sent and the task has succeeded.
  virtual std::shared_ptr<library::ITask<void>> ContributeToResearch(
      int32_t pResearchId, const library::OrderedMap<int32_t, int32_t>& pContributions) = 0;
  // Reports leaving to the objectives and sends the request.
  virtual std::shared_ptr<library::ITask<void>> QuitOwnAlliance() = 0;
};

}  // namespace vyk::quillon

#pragma once
// IAllianceCommands: the alliance commands the server actions send. The alliance service
// implements it. A member is passed as the panel's context record (an alliance member record),
// which the service reads for the action. The service checks no rank or privilege: the actions
// test them beforehand with the alliance table's rules. Every returned task fails on an error
// reply, on a connection failure and on a time-out.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>

#include "app/runtime/ITask.h"
#include "core/OrderedMap.h"
#include "core/Value.h"
#include "data/text/GameTextID.h"

namespace vyk::quillon {

class IAllianceCommands {
 public:
  virtual ~IAllianceCommands() = default;
  // A panel's context record read as an alliance member: its id and rank.
  struct MemberRecord {
    int64_t UserId = 0;
    AllianceMemberRank Rank = AllianceMemberRank::None;
  };
  // Nullopt when the record is no alliance member record.
  virtual std::optional<MemberRecord> ReadMember(const library::Value& pRecord) const = 0;
  // The local player's rank, from the player's own member record; nullopt without one.
  virtual std::optional<AllianceMemberRank> LocalMemberRank() const = 0;
  // Sent as asked.
  virtual std::shared_ptr<library::ITask<void>> KickMember(int64_t pAllianceId, int64_t pMemberId) = 0;
  virtual std::shared_ptr<library::ITask<void>> TransferLeadership(int64_t pAllianceId, int64_t pNewLeaderId) = 0;
  virtual std::shared_ptr<library::ITask<void>> DisbandAllianceById(int64_t pAllianceId) = 0;
  // What the player puts into a research of the own alliance (research item id to amount);
  // outside an alliance nothing is sent and the task has succeeded.
  virtual std::shared_ptr<library::ITask<void>> ContributeToResearch(
      int32_t pResearchId, const library::OrderedMap<int32_t, int32_t>& pContributions) = 0;
  // Reports leaving to the objectives and sends the request.
  virtual std::shared_ptr<library::ITask<void>> QuitOwnAlliance() = 0;
};

}  // namespace vyk::quillon

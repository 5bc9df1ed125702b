#pragma once
// AllianceSharedData: the local player's alliance as published in the data centre, under
// "AllianceSharedData" (notified on every change, members included) and "NoMemberUpdate"
// (notified only after alliance-level updates). One record object stands under both keys.
//
// Readers use only these read operations; only the alliance manager writes, through
// AllianceSharedDataInternal. Look-ups that miss answer null, None or 0; nothing here fails.
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/OrderedMap.h"
#include "core/TypeName.h"
#include "data/text/GameTextID.h"
#include "social/alliance/AllianceInfo.h"

namespace vyk::library {
class IDataCenter;
}

namespace vyk::quillon {

class AllianceSharedData {
 public:
  static constexpr const char* KEY = "AllianceSharedData";
  static constexpr const char* KEY_NOMEMBERUPDATE = "NoMemberUpdate";
  using MemberMap = library::OrderedMap<int64_t, std::shared_ptr<AllianceMemberInfo>>;

  virtual ~AllianceSharedData() = default;

  // Invoked with the new information each time it is replaced.
  std::function<void(const std::shared_ptr<AllianceInfo>&)> OnAllianceInfoChangedEvent;

  // -1 when the player is in no alliance.
  virtual int64_t MyAllianceId() const = 0;
  virtual std::shared_ptr<AllianceInfo> MyAllianceInfo() const = 0;
  // The same map object for the life of the record; empty when nothing is known.
  virtual const MemberMap& MyAllianceMemberInfo() const = 0;
  virtual std::shared_ptr<AllianceMemberInfo> GetMyMemberInfo(library::IDataCenter& pDataCenter) const = 0;
  virtual std::shared_ptr<AllianceMemberInfo> GetMemberInfo(int64_t pPlayerId) const = 0;
  virtual bool IsUserAnAlly(int64_t pPlayerId) const = 0;
  virtual AllianceMemberRank GetMyRank(library::IDataCenter& pDataCenter) const = 0;
  virtual AllianceMemberRank GetMemberRank(int64_t pPlayerId) const = 0;
  // A copy of the research list in its current order (highest sort order first).
  virtual std::vector<std::shared_ptr<AllianceResearchData>> GetAllianceResearchList() const = 0;
  virtual std::shared_ptr<AllianceResearchData> GetAllianceResearch(int32_t pResearchId) const = 0;

  // The relic cities the local player's alliance owns, read from the record under KEY; empty
  // when nothing is published there, the player is in no alliance or the alliance owns none.
  static RelicCityIdList GetOwnedRelicCities(library::IDataCenter& pDataCenter);
};
VYK_TYPE_NAME(AllianceSharedData, "VYK.Quillon.AllianceSharedData")

}  // namespace vyk::quillon

#pragma once
// BoostSharedDataInternal: the boost service's writable form of the published boost record.
// Beyond the tables' writers of its base it sets the timed boosts from the server's records.
//
//   SetTimedBoosts(records, server clock): an absent array leaves the list as it is; otherwise
//   the list becomes one timed boost per record, in order, each counting down on the record's
//   time source from (EndTime - now) / 1000 s with a total of (EndTime - StartTime) / 1000 s
//   (64-bit divisions truncating toward zero; the countdown clamps into [0, total]). A record
//   without its boost is logged and left out.
//
// Main thread only.

#include <optional>
#include <vector>

#include "app/runtime/ITime.h"
#include "data/core/BoostSharedData.h"
#include "net/messages/ProductionMessages.h"
#include "net/startup/IServerTimeManager.h"

namespace vyk::quillon::boosts {

class BoostSharedDataInternal final : public BoostSharedData {
 public:
  explicit BoostSharedDataInternal(library::ITime* pTime = nullptr);

  void SetTimedBoosts(const std::optional<std::vector<network::servermessages::TemporaryBoostData>>& pRecords,
                      const servertime::IServerTimeManager* pServerTime);

  static data::Boost FromServer(const network::servermessages::Boost& pBoost) {
    return data::Boost(pBoost.id, pBoost.additive, pBoost.percent);
  }

 private:
  library::ITime* time;
};

}  // namespace vyk::quillon::boosts

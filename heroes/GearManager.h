#pragma once
// GearManager: the gear service as the server actions and panels reach it: the upgrade of one of
// the player's gear pieces with junk, and the breakdown of pieces. Owned gear is what the published gear record
// (GearSharedData::KEY in the data centre) holds; without that record nothing is owned.
//
// Guarantees:
//   - Gear the player does not own: no task, nothing sent.
//   - Otherwise one UpgradeGearNetRequest (the gear's unique id, junk id to amount); its task
//     fails on an error reply, a connection failure and a time-out.
//   - A breakdown of no piece, or of a piece the player does not own: no task, nothing sent.
//     Otherwise one GearBreakdownNetRequest; its task ends with the reply's obtainables (type to
//     sub type to amount, in the reply's order) and fails as the upgrade's does.
//
// Main thread only.

#include <cstdint>
#include <memory>

#include "core/IDataCenter.h"
#include "logic/actions/IGearBreakdown.h"
#include "logic/actions/IGearUpgrades.h"
#include "net/IQuillonServerConnection.h"

namespace vyk::quillon::gear {

class GearManager final : public IGearUpgrades, public IGearBreakdown {
 public:
  GearManager(std::shared_ptr<network::IQuillonServerConnection> pConnection,
              std::shared_ptr<library::IDataCenter> pDataCenter);

  std::shared_ptr<network::ResponseTask> UpgradeGear(int64_t pGearUniqueId,
                                                     const library::OrderedMap<int32_t, int64_t>& pJunkMap) override;
  std::shared_ptr<library::ITask<std::vector<data::Obtainable>>> BreakDownGear(
      const std::vector<int64_t>& pGearUniqueIds) override;

 private:
  bool OwnsGear(int64_t pGearUniqueId) const;

  std::shared_ptr<network::IQuillonServerConnection> connection;
  std::shared_ptr<library::IDataCenter> dataCenter;
};

}  // namespace vyk::quillon::gear

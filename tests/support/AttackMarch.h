#pragma once
// An army record for tests: an attack march under way from (0, 0) to (10, 0), ten seconds from its
// end, owned by the given player.

#include <cstdint>
#include <memory>

#include "map/armies/ArmySharedData.h"
#include "net/messages/SharedMessages.h"

namespace vyk::quillon::testing {

inline army::DetailedArmyData AttackMarch(int64_t pId, int64_t pOwner) {
  army::DetailedArmyData data;
  data.ArmyId = pId;
  data.Intent = army::MarchIntent::Attack;
  data.StartLocation = {0, 0};
  data.EndLocation = {10, 0};
  data.Status = army::ArmyJourneyStatus::InProgress;
  data.TimeToArrive = std::make_shared<network::servermessages::ElapsedTimeData>(10000, network::RelativeTime(10000));
  data.Owner = std::make_shared<GenericPlayerData>(pOwner, "Owner", 1, 0, nullptr);
  data.March = std::make_shared<network::servermessages::MarchData>();
  data.March->Intent = army::MarchIntent::Attack;
  return data;
}

}  // namespace vyk::quillon::testing

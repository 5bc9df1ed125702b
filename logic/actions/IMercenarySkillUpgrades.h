#pragma once
// IMercenarySkillUpgrades: the skill upgrade the server actions send for one of the player's
// mercenaries. The mercenary service implements it; no task (null) for a mercenary the player
// does not hold, else the request's task, which fails on an error reply, a connection failure
// and a time-out.
//
// Main thread only.

#include <cstdint>
#include <memory>

#include "net/NetCallbacks.h"

namespace vyk::quillon {

class IMercenarySkillUpgrades {
 public:
  virtual ~IMercenarySkillUpgrades() = default;
  virtual std::shared_ptr<network::ResponseTask> UpgradeMercenarySkill(int32_t pMercenaryId, int32_t pSkillId,
                                                                       int32_t pSkillNextLevel) = 0;
};

}  // namespace vyk::quillon

#pragma once
// IMercenaryManager: the player's mercenary roster and squads (SharedData, the record
// MercenarySharedData under "HeroSharedData") and the mercenary requests.
//
// Requests for a mercenary the game data does not know or the player does not hold send
// nothing (the gear and skill requests answer null). Every task answered fails on an error
// reply and on a time-out or lost connection; the instant hire answers false instead.
//
// Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "app/runtime/ITask.h"
#include "core/DataContainer.h"
#include "core/Point2D.h"
#include "data/core/PlayerHoldings.h"
#include "net/NetCallbacks.h"
#include "net/messages/SharedMessages.h"
#include "ui/game/INoticeableSource.h"

namespace vyk::quillon::mercenary {

class IMercenaryManager : public INoticeableSource {
 public:
  virtual const std::shared_ptr<library::DataContainer<MercenarySharedData>>& SharedData() const = 0;
  // Sends the experience items without waiting for a reply; nothing for an unknown item, an item
  // of another use, or a mercenary that is unknown or not held.
  virtual void AddExperience(int32_t pMercId, int32_t pMercItem, int64_t itemCount) = 0;
  // The rescue march; the task yields the march id.
  virtual std::shared_ptr<library::ITask<int64_t>> RescueMercenary(
      const std::vector<network::servermessages::HeroArmy>& pArmy, int32_t pRealmId, library::Point2D pDestination) = 0;
  // The instant hire; true exactly when the server answered with success.
  virtual std::shared_ptr<library::ITask<bool>> RescueMercenary(int32_t mercId) = 0;
  virtual std::shared_ptr<network::ResponseTask> SetMercenaryGear(int32_t pMercId,
                                                                  const std::map<int32_t, int64_t>& pSlotIdToGearUniqueId) = 0;
  virtual std::shared_ptr<network::ResponseTask> UpgradeMercenarySkill(int32_t pMercenaryId, int32_t pSkillId,
                                                                       int32_t pSkillNextLevel) = 0;
};

}  // namespace vyk::quillon::mercenary

#pragma once
// IRallyManager: the rally commands and membership questions (map/armies/RallyManager.h).
// A command whose local precondition fails (an unknown rally, a kick by a non-leader, an
// instant withdrawal by the leader) sends nothing and returns null.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "app/runtime/ITask.h"
#include "core/DataContainer.h"
#include "core/Point2D.h"
#include "logic/actions/IRallyWithdrawals.h"
#include "map/armies/RallySharedData.h"
#include "net/messages/SharedMessages.h"
#include "ui/game/INoticeableSource.h"

namespace vyk::quillon::map {
class IMapManager;
}

namespace vyk::quillon {

class IRallyManager : public INoticeableSource, public IRallyWithdrawals {
 public:
  using IdTask = library::ITask<int64_t>;
  using CommandTask = library::ITask<void>;
  using Army = std::vector<network::servermessages::HeroArmy>;

  virtual const std::shared_ptr<library::DataContainer<RallySharedData>>& SharedData() const = 0;
  virtual std::shared_ptr<IdTask> JoinRally(int64_t pRallyId, const Army& pHeroArmy) = 0;
  bool IsLeaderOf(int64_t pRallyId) const override = 0;
  std::shared_ptr<CommandTask> WithdrawRally(int64_t pRallyId) override = 0;
  std::shared_ptr<CommandTask> InstantWithdrawRally(int64_t pArmyId, int64_t pRallyId) override = 0;
  virtual std::shared_ptr<IdTask> CreateRally(int32_t pRealmId, library::Point2D pLocation, const Army& pHeroArmy,
                                              bool pIncludeCommander, int32_t pCountdownTimeInSeconds,
                                              bool pIsRelicCity) = 0;
  // pID (the local user's id) is not used.
  virtual std::shared_ptr<CommandTask> KickRallyMember(int32_t pID, int64_t pMemberID, int64_t pRallyID) = 0;
  virtual void FetchAllRalliesFromServer() = 0;
  virtual bool IsMemberInRally(int64_t pPlayerId, int64_t pRallyId) const = 0;
  virtual bool IsMemberInAnyRally(int64_t pPlayerId) const = 0;
  virtual void SetMapManager(std::shared_ptr<map::IMapManager> pMapManager) = 0;
  // Appends every rally; unless playerID is -1, then keeps only those the player is in.
  virtual void GetAllRallies(std::vector<std::shared_ptr<IRallyData>>& pRallyList, int64_t playerID) const = 0;
  virtual std::shared_ptr<IRallyData> GetRallyByID(int64_t rallyID) const = 0;
};

}  // namespace vyk::quillon

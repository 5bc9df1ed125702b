#pragma once
// IArmyManager: sending, returning, kicking and speeding up armies on the world map, deploying
// on a map entity by reason, and march time estimates. The marches themselves are read from
// SharedData (ArmySharedData); they change only when the server's march messages arrive.
//
// Every task answered runs its continuation on the main thread and fails with the server's
// error (code and message) on an error reply, with code -1 on a reply of another type, and with
// the connection's error on a time-out or lost connection.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "app/runtime/ITask.h"
#include "core/DataContainer.h"
#include "core/Point2D.h"
#include "records/UnitGameDataStorage.h"
#include "logic/actions/IArmyReturns.h"
#include "logic/actions/IReinforcementKicker.h"
#include "map/armies/ArmySharedData.h"
#include "map/armies/DeployReason.h"
#include "net/messages/SharedMessages.h"
#include "ui/game/INoticeableSource.h"

namespace vyk::quillon::army {

using network::servermessages::HeroArmy;
using MarchTask = std::shared_ptr<library::ITask<int64_t>>;
using ArmyCommandTask = std::shared_ptr<library::ITask<void>>;

class IArmyManager : public INoticeableSource, public IReinforcementKicker, public IArmyReturns {
 public:
  using Army = std::vector<HeroArmy>;

  virtual const std::shared_ptr<library::DataContainer<ArmySharedData>>& SharedData() const = 0;
  // Null for reasons and entity types that send nothing.
  virtual MarchTask HandleDeploymentOnMapEntity(DeployReason pReason, const DeploymentTarget& pEntity,
                                                const Army& pArmy, int32_t pRealmID,
                                                library::Point2D pDestination) = 0;
  virtual MarchTask ReinforcePlayer(const Army& pArmy, int32_t pRealmId, library::Point2D pDestination) = 0;
  virtual MarchTask AttackPlayer(const Army& pArmy, int32_t pRealmId, library::Point2D pDestination) = 0;
  virtual MarchTask AttackRaider(const Army& pArmy, int32_t pRealmId, library::Point2D pDestination) = 0;
  virtual MarchTask GatherResources(const Army& pArmy, int32_t pRealmId, library::Point2D pDestination) = 0;
  virtual MarchTask AttackRelicCity(const Army& pArmy, int32_t pRealmId, library::Point2D pDestination) = 0;
  virtual MarchTask ReinforceRelicCity(const Army& pArmy, int32_t pRealmId, library::Point2D pDestination) = 0;
  virtual MarchTask OccupyTile(const Army& pArmy, int32_t pRealmId, library::Point2D pDestination) = 0;
  ArmyCommandTask ReturnArmy(int64_t pArmyId) override = 0;
  ArmyCommandTask ReturnReinforcement(int64_t pArmyId) override = 0;
  ArmyCommandTask InstantReturnArmy(int64_t pArmyId) override = 0;
  // The reinforcements among the player's own outgoing marches.
  std::vector<OutgoingReinforcement> GetOutgoingReinforcements() const override {
    std::vector<OutgoingReinforcement> result;
    const auto& container = SharedData();
    const auto armies = container ? container->Data() : nullptr;
    if (!armies) return result;
    std::vector<std::shared_ptr<IReinforcementArmyData>> reinforcements;
    armies->GetPersonalOutgoing<IReinforcementArmyData>(reinforcements);
    for (const auto& army : reinforcements) result.push_back({army->ArmyId(), army->ToLocation()});
    return result;
  }
  // The task yields the kicked march's id.
  MarchTask KickReinforcement(int64_t localPlayerID, int64_t armyID) override = 0;
  virtual ArmyCommandTask SpeedupArmy(int64_t pArmyId, int32_t pCostItemId) = 0;
  virtual bool HasReinforcedLocation(library::Point2D pLocation) const = 0;
  virtual bool IsAllianceMarch(int64_t pMarchID) const = 0;
  // Seconds; 0 when the player has no base location or the squad or the map has no speed.
  virtual int32_t GetPlayerMarchTimeToLocation(const std::vector<const data::UnitData*>& pMarchingSquadUnits,
                                               library::Point2D pDestination) const = 0;
};

}  // namespace vyk::quillon::army

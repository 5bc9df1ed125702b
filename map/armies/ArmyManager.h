#pragma once
// ArmyManager: mirrors the player's and the alliance's marches that the game server reports
// into ArmySharedData (published under its KEY from construction) and sends the army commands.
//
//   - Start-up (routine, RegularManager, level 5, after ALLIANCE_MANAGER_READY): registers the
//     eleven march listeners and the base-move listener, asks for the marches and, for a player
//     in an alliance, for the alliance's marches, waiting for both replies (success or failure
//     alike); outside an alliance it finishes at once.
//   - Each march message applied ends with exactly one change notification; a base move
//     rewrites the personal records' base cell without one.
//   - The seven sends build one PlayerSendArmyNetRequest each; four of them tell the objective
//     engine at once (before any reply), so a refused attack still counts. Nothing changes the
//     model on a reply: only the server's march messages do.
//   - Every task fails on an error reply (the server's code), on a reply of another type
//     (code -1) and on a time-out or lost connection.
//   - Reset (session and game) unregisters everything and clears the record, every held march
//     turning Invalid.
//
// Main thread only.

#include <memory>
#include <vector>

#include "app/startup/BaseGameManager.h"
#include "core/DataContainer.h"
#include "core/IDataCenter.h"
#include "logic/conditions/IObjectiveManager.h"
#include "map/armies/IAllianceMembership.h"
#include "map/armies/IArmyManager.h"
#include "map/armies/IPlayerBaseLocation.h"
#include "net/IQuillonServerConnection.h"
#include "net/messages/ApplicationsMessages.h"
#include "net/messages/MarchesMessages.h"
#include "platform/di/IDisposable.h"
#include "platform/engine/Routine.h"

namespace vyk::quillon {
class IGameData;
}

namespace vyk::quillon::army {

class ArmyManager final : public BaseGameManager, public IArmyManager, public di::IDisposable {
 public:
  ArmyManager(std::shared_ptr<network::IQuillonServerConnection> pServerConnection,
              std::shared_ptr<library::IDataCenter> pDataCenter, std::shared_ptr<IGameData> pGameData,
              std::shared_ptr<IObjectiveManager> pObjectiveManager,
              std::shared_ptr<IAllianceMembership> pAllianceManager,
              std::shared_ptr<IPlayerBaseLocation> pPlayerBaseLocation = nullptr);
  ~ArmyManager() override;

  static const std::vector<MethodDeclaration<ArmyManager>>& StartupMethods();
  StartupDeclarations GetStartupDeclarations() override { return DeclarationsOf(*this); }
  engine::Routine InitializeManager();
  void ResetManager();
  void Dispose() override;
  // The base location source bound after this service (the map); its moved listener follows.
  void SetPlayerBaseLocation(std::shared_ptr<IPlayerBaseLocation> pPlayerBaseLocation);

  const std::shared_ptr<library::DataContainer<ArmySharedData>>& SharedData() const override { return container; }
  MarchTask HandleDeploymentOnMapEntity(DeployReason pReason, const DeploymentTarget& pEntity, const Army& pArmy,
                                        int32_t pRealmID, library::Point2D pDestination) override;
  MarchTask ReinforcePlayer(const Army& pArmy, int32_t pRealmId, library::Point2D pDestination) override;
  MarchTask AttackPlayer(const Army& pArmy, int32_t pRealmId, library::Point2D pDestination) override;
  MarchTask AttackRaider(const Army& pArmy, int32_t pRealmId, library::Point2D pDestination) override;
  MarchTask GatherResources(const Army& pArmy, int32_t pRealmId, library::Point2D pDestination) override;
  MarchTask AttackRelicCity(const Army& pArmy, int32_t pRealmId, library::Point2D pDestination) override;
  MarchTask ReinforceRelicCity(const Army& pArmy, int32_t pRealmId, library::Point2D pDestination) override;
  MarchTask OccupyTile(const Army& pArmy, int32_t pRealmId, library::Point2D pDestination) override;
  ArmyCommandTask ReturnArmy(int64_t pArmyId) override;
  ArmyCommandTask ReturnReinforcement(int64_t pArmyId) override;
  ArmyCommandTask InstantReturnArmy(int64_t pArmyId) override;
  MarchTask KickReinforcement(int64_t localPlayerID, int64_t armyID) override;
  ArmyCommandTask SpeedupArmy(int64_t pArmyId, int32_t pCostItemId) override;
  bool HasReinforcedLocation(library::Point2D pLocation) const override;
  bool IsAllianceMarch(int64_t pMarchID) const override;
  int32_t GetPlayerMarchTimeToLocation(const std::vector<const data::UnitData*>& pMarchingSquadUnits,
                                       library::Point2D pDestination) const override;
  int32_t GetCountForType(const std::string& pNoticableRef) override;
  const ContextItems& GetContextItemsForType(const std::string& pNoticableRef) override;

  // d / ((s x m) / t) rounded half to even; 0 when s or t is (nearly) 0 or the result is not finite.
  static int32_t MarchSeconds(float pDistance, float pSpeed, float pSpeedMod, float pTilesFactor);

 private:
  using Response = std::shared_ptr<network::servermessages::BaseResponseMessage>;
  MarchTask SendArmy(const Army& pArmy, int32_t pRealmId, library::Point2D pDestination,
                     network::servermessages::MarchIntent pIntent, const char* pObjectiveEvent);
  ArmyCommandTask SendCommand(std::shared_ptr<network::servermessages::BaseMessage> pRequest);
  library::Point2D BaseCell() const;
  void Listen(bool pOn);
  void Announce();

  void OnMarches(const std::shared_ptr<network::servermessages::MarchesNetResponse>& pMessage);
  void OnIncoming(const std::shared_ptr<network::servermessages::IncomingArmyListNetResponse>& pMessage);
  void OnOutgoing(const std::shared_ptr<network::servermessages::OutgoingArmyListNetResponse>& pMessage);
  void OnRemoved(const std::shared_ptr<network::servermessages::ArmyRemovedNetResponse>& pMessage);
  void OnAllianceMarches(const std::shared_ptr<network::servermessages::AllianceMarchesNetResponse>& pMessage);
  void OnAllianceInboundAdded(const std::shared_ptr<network::servermessages::AllianceInboundMarchAddedNetPush>& pMessage);
  void OnAllianceInboundUpdated(
      const std::shared_ptr<network::servermessages::AllianceInboundMarchUpdatedNetPush>& pMessage);
  void OnAllianceInboundRemoved(
      const std::shared_ptr<network::servermessages::AllianceInboundMarchRemovedNetPush>& pMessage);
  void OnAllianceOutboundAdded(
      const std::shared_ptr<network::servermessages::AllianceOutboundMarchAddedNetPush>& pMessage);
  void OnAllianceOutboundUpdated(
      const std::shared_ptr<network::servermessages::AllianceOutboundMarchUpdatedNetPush>& pMessage);
  void OnAllianceOutboundRemoved(
      const std::shared_ptr<network::servermessages::AllianceOutboundMarchRemovedNetPush>& pMessage);
  void OnBaseMoved(library::Point2D pLocation);

  std::shared_ptr<network::IQuillonServerConnection> serverConnection;
  std::shared_ptr<library::IDataCenter> dataCenter;
  std::shared_ptr<IGameData> gameData;
  std::shared_ptr<IObjectiveManager> objectiveManager;
  std::shared_ptr<IAllianceMembership> allianceManager;
  std::shared_ptr<IPlayerBaseLocation> playerBaseLocation;
  std::shared_ptr<ArmySharedDataInternal> sharedData;
  std::shared_ptr<library::DataContainer<ArmySharedData>> container;
  ContextItems contextItems;
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
  bool listening = false;
};
VYK_TYPE_NAME(ArmyManager, "VYK.Quillon.Army.ArmyManager")

}  // namespace vyk::quillon::army

#pragma once
// RallyManager: the one rally service. It mirrors every rally the server tells the client
// about into RallySharedData (published under its KEY from construction), sends the rally
// commands and answers the membership questions and the two rally badges.
//
//   - Start-up (RegularManager, level 5, after SERVER_TIME_MANAGER_READY and
//     ALLIANCE_MANAGER_READY): registers the seven rally listeners and the alliance change
//     listener, then asks for all rallies without waiting.
//   - A list reply empties the store and applies inbound then outbound, notifying after each
//     list and once more at the end (three notifications); a list push applies without
//     emptying; an added push replaces the record of its id; a removal push removes and
//     notifies even for an unknown id. Every record is rebuilt whole from the server's.
//   - Leaving the alliance (no alliance any more) empties the store and fetches again.
//   - Every command task fails on an error reply (the server's code), on a reply of another
//     type (code -1) and on a time-out or lost connection; nothing changes locally on a reply.
//   - Reset (session and game) unregisters everything and empties the store silently.
//
// Main thread only.

#include <memory>
#include <vector>

#include "app/runtime/Time.h"
#include "app/startup/BaseGameManager.h"
#include "core/IDataCenter.h"
#include "map/armies/IAllianceChanges.h"
#include "map/armies/IAllianceMembership.h"
#include "map/armies/IRallyManager.h"
#include "net/IQuillonServerConnection.h"
#include "net/messages/RalliesMessages.h"
#include "platform/di/IDisposable.h"

namespace vyk::quillon::servertime {
class IServerTimeManager;
}

namespace vyk::quillon::rally {

class RallyManager final : public BaseGameManager, public IRallyManager, public di::IDisposable {
 public:
  static constexpr const char* OUTGOING_BADGE = "Noticeable.HasOutgoingRally";
  static constexpr const char* INCOMING_BADGE = "Noticeable.HasIncomingRally";

  RallyManager(std::shared_ptr<library::IDataCenter> pDataCenter,
               std::shared_ptr<network::IQuillonServerConnection> pServerConnection,
               std::shared_ptr<servertime::IServerTimeManager> pServerTimeManager,
               std::shared_ptr<army::IAllianceMembership> pAllianceMembership = nullptr,
               std::shared_ptr<army::IAllianceChanges> pAllianceChanges = nullptr,
               library::ITime& pTime = library::Time::Default());
  ~RallyManager() override;

  static const std::vector<MethodDeclaration<RallyManager>>& StartupMethods();
  StartupDeclarations GetStartupDeclarations() override { return DeclarationsOf(*this); }
  void InitializeManager();
  void ResetManager();
  void Dispose() override;

  const std::shared_ptr<library::DataContainer<RallySharedData>>& SharedData() const override { return container; }
  std::shared_ptr<IdTask> JoinRally(int64_t pRallyId, const Army& pHeroArmy) override;
  bool IsLeaderOf(int64_t pRallyId) const override;
  std::shared_ptr<CommandTask> WithdrawRally(int64_t pRallyId) override;
  std::shared_ptr<CommandTask> InstantWithdrawRally(int64_t pArmyId, int64_t pRallyId) override;
  std::shared_ptr<IdTask> CreateRally(int32_t pRealmId, library::Point2D pLocation, const Army& pHeroArmy,
                                      bool pIncludeCommander, int32_t pCountdownTimeInSeconds, bool pIsRelicCity) override;
  std::shared_ptr<CommandTask> KickRallyMember(int32_t pID, int64_t pMemberID, int64_t pRallyID) override;
  void FetchAllRalliesFromServer() override;
  bool IsMemberInRally(int64_t pPlayerId, int64_t pRallyId) const override;
  bool IsMemberInAnyRally(int64_t pPlayerId) const override;
  void SetMapManager(std::shared_ptr<map::IMapManager> pMapManager) override { mapManager = std::move(pMapManager); }
  void GetAllRallies(std::vector<std::shared_ptr<IRallyData>>& pRallyList, int64_t playerID) const override;
  std::shared_ptr<IRallyData> GetRallyByID(int64_t rallyID) const override { return store->GetRally(rallyID); }
  int32_t GetCountForType(const std::string& pNoticableRef) override;
  const ContextItems& GetContextItemsForType(const std::string& pNoticableRef) override;

  const std::shared_ptr<map::IMapManager>& MapManager() const { return mapManager; }
  // The alliance service comes after this service is made; before the start-up job runs.
  void SetAllianceServices(std::shared_ptr<army::IAllianceMembership> pMembership,
                           std::shared_ptr<army::IAllianceChanges> pChanges);

 private:
  using Response = std::shared_ptr<network::servermessages::BaseResponseMessage>;
  template <class Reply>
  std::shared_ptr<CommandTask> Send(std::shared_ptr<network::servermessages::BaseMessage> pRequest);
  int64_t LocalUserId() const;
  bool CanJoin(const IRallyData& pRally, int64_t pUserId) const;
  void Listen(bool pOn);
  void Announce();
  void Process(const std::optional<std::vector<network::servermessages::ServerRallyData>>& pRallies);
  void Store(const network::servermessages::ServerRallyData& pRally);

  void OnRallies(const std::shared_ptr<network::servermessages::RalliesNetResponse>& pMessage);
  void OnIncomingRallies(const std::shared_ptr<network::servermessages::IncomingRalliesNetPush>& pMessage);
  void OnIncomingAdded(const std::shared_ptr<network::servermessages::IncomingRallyAddedNetPush>& pMessage);
  void OnIncomingRemoved(const std::shared_ptr<network::servermessages::IncomingRallyRemovedNetPush>& pMessage);
  void OnOutgoingRallies(const std::shared_ptr<network::servermessages::OutgoingRalliesNetPush>& pMessage);
  void OnOutgoingAdded(const std::shared_ptr<network::servermessages::OutgoingRallyAddedNetPush>& pMessage);
  void OnOutgoingRemoved(const std::shared_ptr<network::servermessages::OutgoingRallyRemovedNetPush>& pMessage);
  void OnAllianceDataChanged(bool pHasAlliance);

  std::shared_ptr<library::IDataCenter> dataCenter;
  std::shared_ptr<network::IQuillonServerConnection> serverConnection;
  std::shared_ptr<servertime::IServerTimeManager> serverTimeManager;
  std::shared_ptr<army::IAllianceMembership> allianceMembership;
  std::shared_ptr<army::IAllianceChanges> allianceChanges;
  library::ITime* time;
  std::shared_ptr<RallySharedDataInternal> store;
  std::shared_ptr<library::DataContainer<RallySharedData>> container;
  std::shared_ptr<map::IMapManager> mapManager;
  ContextItems contextItems;
  bool listening = false;
};
VYK_TYPE_NAME(RallyManager, "VYK.Quillon.Rally.RallyManager")

}  // namespace vyk::quillon::rally

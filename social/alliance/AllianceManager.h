#pragma once
// AllianceManager: the one service that talks to the game server about alliances. It keeps the
// local player's alliance in the shared record (AllianceSharedData, published under
// "AllianceSharedData" and "NoMemberUpdate"), answers look-ups of the own and of other
// alliances, runs alliance search and sends every alliance command.
//
// Guarantees:
//   - Every effect on the shared record comes from a server reply or push, except the rank
//     change, which is written at once and restored when the server refuses it or the request
//     fails.
//   - The tasks it returns fail on an error reply as on a time-out or a lost connection; the
//     look-up callbacks still answer on an error reply (own alliance: the record's values;
//     other alliance: null and null).
//   - A rank change is sent as asked: the callers test the ranks and privileges beforehand, and
//     the server decides.
//   - The own alliance is asked for again only when 30 s of real time have passed since the last
//     own-alliance request or reply.
//
// Start-up job "ALLIANCE_MANAGER_READY" (flags 19, level 5); reset on both reset kinds.
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "map/armies/IAllianceMembership.h"
#include "app/runtime/ITask.h"
#include "app/runtime/ITaskRunner.h"
#include "app/runtime/ITime.h"
#include "app/services/IGameData.h"
#include "app/startup/BaseGameManager.h"
#include "core/DataContainer.h"
#include "core/IDataCenter.h"
#include "core/INotificationCenter.h"
#include "data/core/ILevelConditionEvaluator.h"
#include "logic/actions/IAllianceCommands.h"
#include "logic/actions/IAllianceRelations.h"
#include "logic/conditions/IObjectiveManager.h"
#include "net/IQuillonServerConnection.h"
#include "net/messages/AlliancesMessages.h"
#include "net/messages/ApplicationsMessages.h"
#include "platform/di/IDisposable.h"
#include "platform/engine/Routine.h"
#include "social/alliance/AllianceNotifications.h"
#include "social/alliance/AllianceSharedDataInternal.h"
#include "social/alliance/IRallyRefresher.h"

namespace vyk::quillon {

class AllianceManager final : public BaseGameManager,
                              public di::IDisposable,
                              public army::IAllianceMembership,
                              public IAllianceCommands,
                              public IAllianceRelations {
 public:
  static constexpr float REFRESH_COOLDOWN = 30.0F;
  using MembersList = std::vector<std::shared_ptr<AllianceMemberInfo>>;
  using AllianceDataCallback = std::function<void(std::shared_ptr<AllianceInfo>, std::shared_ptr<MembersList>)>;
  using AllianceListCallback =
      std::function<void(std::vector<std::shared_ptr<AllianceInfo>>, int32_t pCount, int32_t pPageIndex, int32_t pPageCount)>;
  using ResponseTask = network::ResponseTask;

  AllianceManager(std::shared_ptr<network::IQuillonServerConnection> pConnection,
                  std::shared_ptr<library::IDataCenter> pDataCenter,
                  std::shared_ptr<library::INotificationCenter> pNotificationCenter,
                  std::shared_ptr<IObjectiveManager> pObjectiveManager, std::shared_ptr<IRallyRefresher> pRallyManager,
                  std::shared_ptr<IGameData> pGameData, std::shared_ptr<library::ITaskRunner> pTaskRunner,
                  std::shared_ptr<ILevelConditionEvaluator> pConditionEvaluator = nullptr,
                  std::shared_ptr<library::ITime> pTime = nullptr);
  ~AllianceManager() override;

  static const std::vector<MethodDeclaration<AllianceManager>>& StartupMethods();
  StartupDeclarations GetStartupDeclarations() override { return DeclarationsOf(*this); }
  engine::Routine InitializeManager();
  void ResetManager();
  void Dispose() override;

  const std::shared_ptr<AllianceSharedDataInternal>& SharedData() const { return allianceData; }

  // Queries.
  bool IsLocalPlayerInAnAlliance() const override { return allianceData->MyAllianceInfo() != nullptr; }
  bool IsPlayerAnAlly(int64_t pPlayerId) const override {
    return IsLocalPlayerInAnAlliance() && allianceData->IsUserAnAlly(pPlayerId);
  }
  // IAllianceRelations: the published alliance as it stands.
  std::optional<int64_t> OwnAllianceId() const override {
    const auto info = allianceData->MyAllianceInfo();
    return info ? std::optional<int64_t>(info->AllianceId) : std::nullopt;
  }
  bool IsUserAnAlly(int64_t pPlayerId) const override { return allianceData->IsUserAnAlly(pPlayerId); }
  bool IsAllianceDataStale() const;
  void RequestRefresh();
  std::shared_ptr<AllianceInfo> GetMyAllianceInfoFromSharedData() const { return allianceData->MyAllianceInfo(); }
  std::shared_ptr<MembersList> GetMyAllianceMembersListFromSharedData() const;
  // A member map of the server as a member list, in the map's order: each member's id is its map
  // key (the player id the map is keyed by), whatever id its record holds.
  static std::shared_ptr<MembersList> ConvertServerMembers(
      const library::OrderedMap<int64_t, network::servermessages::AllianceMemberData>& pMembers);
  static std::shared_ptr<MembersList> ConvertServerMembers(const network::servermessages::GetAllianceMemberListNetResponse& pReply);
  void GetMyAllianceData(const AllianceDataCallback& pCallback);
  // The same with the information alone, and with the member list alone.
  using AllianceInfoCallback = std::function<void(std::shared_ptr<AllianceInfo>)>;
  using MembersListCallback = std::function<void(std::shared_ptr<MembersList>)>;
  void GetMyAllianceData(const AllianceInfoCallback& pCallback) {
    if (!pCallback) return;
    pCallback(GetMyAllianceInfoFromSharedData());
    RequestRefresh();
  }
  void GetMyAllianceData(const MembersListCallback& pCallback) {
    if (!pCallback) return;
    pCallback(GetMyAllianceMembersListFromSharedData());
    RequestRefresh();
  }

  // Requests.
  std::shared_ptr<ResponseTask> TryCreateAlliance(const AllianceInfo& pInfo);
  std::shared_ptr<library::ITask<void>> RequestMyAllianceInfo();
  void GetAllianceList(const library::OrderedMap<std::string, std::string>& pParameters, int32_t pPage,
                       const AllianceListCallback& pCallback);
  // Answers (null, null) when no alliance comes back, also when the request fails (time-out).
  void GetAllianceData(int64_t pAllianceId, const AllianceDataCallback& pCallback);
  std::shared_ptr<ResponseTask> ChangeMemberRank(int64_t pAllianceId, int64_t pMemberId, int64_t pRank);
  void GetAllianceResearch();
  std::shared_ptr<library::ITask<void>> ContributeToAllianceResearch(
      int32_t pResearchId, const library::OrderedMap<int32_t, int32_t>& pContributions);
  void SetAllianceResearchOrder(const library::OrderedMap<int32_t, int32_t>& pOrderMap);
  std::shared_ptr<ResponseTask> QuitAlliance();
  std::shared_ptr<ResponseTask> DisbandAlliance(int64_t pAllianceId);
  std::shared_ptr<ResponseTask> KickAllianceMember(int64_t pAllianceId, int64_t pMemberId);
  std::shared_ptr<ResponseTask> TransferAllianceLeadership(int64_t pAllianceId, int64_t pNewLeaderId);

  // The commands as the server actions send them.
  std::optional<MemberRecord> ReadMember(const library::Value& pRecord) const override;
  std::optional<AllianceMemberRank> LocalMemberRank() const override;
  std::shared_ptr<library::ITask<void>> KickMember(int64_t pAllianceId, int64_t pMemberId) override {
    return KickAllianceMember(pAllianceId, pMemberId);
  }
  std::shared_ptr<library::ITask<void>> TransferLeadership(int64_t pAllianceId, int64_t pNewLeaderId) override {
    return TransferAllianceLeadership(pAllianceId, pNewLeaderId);
  }
  std::shared_ptr<library::ITask<void>> DisbandAllianceById(int64_t pAllianceId) override {
    return DisbandAlliance(pAllianceId);
  }
  std::shared_ptr<library::ITask<void>> QuitOwnAlliance() override { return QuitAlliance(); }
  std::shared_ptr<library::ITask<void>> ContributeToResearch(
      int32_t pResearchId, const library::OrderedMap<int32_t, int32_t>& pContributions) override {
    return ContributeToAllianceResearch(pResearchId, pContributions);
  }

 private:
  void Listen(bool pOn);
  void ListenToKeys(bool pOn);
  float Now() const;
  std::optional<int64_t> LocalPlayerId() const;
  void NotifyAll();
  void NotifyNoMember();
  void RecordAllianceEvent(const std::string& pTarget);
  void RefeshMyAllianceInfo(const network::servermessages::GetMyAllianceInfoNetResponse& pReply);
  // The own-alliance reply applied and announced; any other reply (an error one included) is
  // ignored.
  void OnRefreshSuccess(const std::shared_ptr<network::servermessages::BaseResponseMessage>& pReply);
  // Another alliance's record as the server sends it.
  static std::shared_ptr<AllianceInfo> ProccessServerAllianceInfo(const network::servermessages::AllianceData& pData) {
    return AllianceInfo::FromServer(pData);
  }
  void SetServerAllianceInfoToMyAlliance(const network::servermessages::AllianceData& pData);

  void OnMyAllianceInfo(const std::shared_ptr<network::servermessages::GetMyAllianceInfoNetResponse>& pReply);
  void OnUpdateAllianceDataReply(const std::shared_ptr<network::servermessages::UpdateAllianceDataNetResponse>& pReply);
  void OnUpdateAllianceDataPush(const std::shared_ptr<network::servermessages::UpdateAllianceDataNetPush>& pPush);
  void OnCreateAlliance(const std::shared_ptr<network::servermessages::CreateAllianceNetResponse>& pReply);
  void OnApplication(const std::shared_ptr<network::servermessages::AllianceApplicationNetResponse>& pReply);
  void OnQuit(const std::shared_ptr<network::servermessages::QuitAllianceMemberNetResponse>& pReply);
  void OnMemberAdded(const std::shared_ptr<network::servermessages::AllianceMemberAddedNetPush>& pPush);
  void OnMemberUpdated(const std::shared_ptr<network::servermessages::AllianceMemberUpdatedNetPush>& pPush);
  void OnMemberRemoved(const std::shared_ptr<network::servermessages::AllianceMemberRemovedNetPush>& pPush);
  void OnRequirements(const std::shared_ptr<network::servermessages::SetAllianceRequirementsNetResponse>& pReply);
  void OnDisbanded(const std::shared_ptr<network::servermessages::AllianceDisbandedNetPush>& pPush);
  void OnResearchReply(const std::shared_ptr<network::servermessages::AllianceResearchNetResponse>& pReply);
  void OnResearchPush(const std::shared_ptr<network::servermessages::AllianceResearchNetPush>& pPush);

  // Notification-key listeners.
  void OnQuitKey() { QuitAlliance(); }
  void OnRemoveMemberKey(int64_t pAllianceId, int64_t pMemberId) { KickAllianceMember(pAllianceId, pMemberId); }
  void OnLeaderMessageKey(std::string pText);
  void OnNameKey(std::string pName);
  void OnTagKey(std::string pTag);
  void OnRecruitTypeKey(RecruitType pType);
  void OnBannerKey(int32_t pBannerId, int32_t pColorId);
  void OnLanguageKey(int32_t pLanguageId);
  void OnDisbandKey(int64_t pAllianceId) { DisbandAlliance(pAllianceId); }
  void OnTransferKey(int64_t pAllianceId, int64_t pNewLeaderId) { TransferAllianceLeadership(pAllianceId, pNewLeaderId); }
  void OnPowerRequiredKey(int64_t pPower);

  std::shared_ptr<network::IQuillonServerConnection> connection;
  std::shared_ptr<library::IDataCenter> dataCenter;
  std::shared_ptr<library::INotificationCenter> notificationCenter;
  std::shared_ptr<IObjectiveManager> objectiveManager;
  std::shared_ptr<IRallyRefresher> rallyManager;
  std::shared_ptr<IGameData> gameData;
  std::shared_ptr<library::ITaskRunner> taskRunner;
  std::shared_ptr<ILevelConditionEvaluator> conditionEvaluator;
  std::shared_ptr<library::ITime> time;

  std::shared_ptr<AllianceSharedDataInternal> allianceData;
  std::shared_ptr<library::DataContainer<AllianceSharedData>> allianceDataContainer;
  std::shared_ptr<library::DataContainer<AllianceSharedData>> allianceNoMemberDataContainer;
  float lastAllianceInfoResponse = 0.0F;
  bool listening = false;
  bool keysListening = false;
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
  struct Listeners;
  std::unique_ptr<Listeners> listeners;
};
VYK_TYPE_NAME(AllianceManager, "VYK.Quillon.AllianceManager")

}  // namespace vyk::quillon

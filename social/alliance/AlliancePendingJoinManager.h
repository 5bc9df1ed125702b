#pragma once
// AlliancePendingJoinManager: the four lists of pending joins (the player's applications and
// received invitations, the applications to the player's alliance and the invitations it sent),
// published under the four keys of AlliancePendingJoinSharedData (one record), and the badge
// source of their four badge types.
//
//   - Start-up (after the alliance manager's and the shared scripts' jobs): listens for the
//     pushes; asks for the two personal lists; with an alliance, asks for its applications when
//     the player's rank may accept members and for its invitations when it may invite. It does not
//     wait for the replies. A reply of another kind (an error) changes and signals nothing.
//   - Pushes replace a list and signal its key. The disband push empties the two alliance lists
//     and signals all four keys (alliance invitations, alliance applications, personal
//     applications, personal invitations); the reply to an alliance creation signals the two
//     personal keys and changes nothing.
//   - Badge counts are the stored lists' lengths; the rows of the two alliance types are empty
//     without alliance information (and so is the count the badge service shows: it counts the
//     rows' source only through GetCountForType, which answers 0 without alliance information).
//   - Each row's actions share one throttle of 1 s of real time: a second press within the
//     second does nothing. The same row list object is handed out on every call for a type.
//   - A reply to the player's application that is an AllianceApplicationNetResponse shows
//     "SENT_ALLIANCE_APPLICATION" as a top notification and reports the objective event
//     "Alliance" with the target "Join"; any other reply does nothing.
//   - Reset: stops listening and lets the start-up run again; the lists stay until replaced.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "app/runtime/ITime.h"
#include "app/services/IGameData.h"
#include "app/startup/BaseGameManager.h"
#include "core/DataContainer.h"
#include "core/IDataCenter.h"
#include "core/INotificationCenter.h"
#include "core/TypeName.h"
#include "data/core/ILevelConditionEvaluator.h"
#include "logic/conditions/IObjectiveManager.h"
#include "data/text/GameTextID.h"
#include "net/IQuillonServerConnection.h"
#include "net/messages/AlliancesMessages.h"
#include "net/startup/IServerTimeManager.h"
#include "platform/di/IDisposable.h"
#include "social/alliance/AlliancePendingJoinSharedData.h"
#include "social/alliance/IAlliancePendingJoinManager.h"

namespace vyk::quillon {

class AllianceManager;

class AlliancePendingJoinManager final : public BaseGameManager,
                                         public IAlliancePendingJoinManager,
                                         public di::IDisposable {
 public:
  static constexpr float ACTION_THROTTLE_SECONDS = 1.0F;
  static constexpr const char* SENT_APPLICATION_TEXT = "SENT_ALLIANCE_APPLICATION";

  AlliancePendingJoinManager(std::shared_ptr<network::IQuillonServerConnection> pConnection,
                             std::shared_ptr<library::IDataCenter> pDataCenter, std::shared_ptr<IGameData> pGameData,
                             std::shared_ptr<IObjectiveManager> pObjectiveManager,
                             std::shared_ptr<servertime::IServerTimeManager> pServerTime,
                             std::shared_ptr<ILevelConditionEvaluator> pConditionEvaluator,
                             std::shared_ptr<AllianceManager> pAllianceManager,
                             std::shared_ptr<library::INotificationCenter> pNotificationCenter = nullptr);
  ~AlliancePendingJoinManager() override;

  static const std::vector<MethodDeclaration<AlliancePendingJoinManager>>& StartupMethods();
  StartupDeclarations GetStartupDeclarations() override { return DeclarationsOf(*this); }
  void InitializeManager();
  void ResetManager();
  void Dispose() override;

  void PlayerSendApplication(int64_t pAllianceId) override;
  void PlayerWithrawApplication(int64_t pAllianceId) override;
  void PlayerAcceptInvite(int64_t pAllianceId) override;
  void PlayerRejectInvite(int64_t pAllianceId) override;
  void AllianceSendInvite(int64_t pAllianceId, int64_t pPlayerId) override;
  void AllianceWithdrawInvite(int64_t pAllianceId, int64_t pPlayerId) override;
  void AllianceAcceptApplication(int64_t pAllianceId, int64_t pPlayerId) override;
  void AllianceRejectApplication(int64_t pAllianceId, int64_t pPlayerId) override;
  bool DoesPlayerHaveAnApplicationWithAlliance(int64_t pPlayerId) const override {
    return sharedData->AllianceContainsApplication(pPlayerId);
  }
  bool DoesPlayerHaveAnInvitationFromAlliance(int64_t pPlayerId) const override {
    return sharedData->AllianceContainsInvitation(pPlayerId);
  }

  int32_t GetCountForType(const std::string& pNoticableRef) override;
  const ContextItems& GetContextItemsForType(const std::string& pNoticableRef) override;
  // Null for a type the manager does not answer.
  const ContextItems* FindContextItemsForType(const std::string& pNoticableRef);

  const std::shared_ptr<AlliancePendingJoinSharedDataInternal>& SharedData() const { return sharedData; }
 private:
  struct MyAllianceInfoStruct {
    int64_t allianceID = -1;
    bool hasApplicationPermission = false;
    bool hasInvitationPermission = false;
    bool isAllianceLeader = false;
  };
  struct Listeners;

  void Listen(bool pOn);
  void Send(std::shared_ptr<network::servermessages::BaseMessage> pMessage);
  void RequestList(std::shared_ptr<network::servermessages::BaseMessage> pMessage, const char* pName);
  bool HasPermission(AllianceMemberRank pRank, const char* pPrivilege) const;
  MyAllianceInfoStruct MyAlliance() const;
  std::string DateText(int64_t pTimestamp) const;
  void RecordAllianceEvent(const std::string& pTarget);
  void OnJoinSuccess(const std::shared_ptr<network::servermessages::BaseResponseMessage>& pReply);
  void NotifyContainer(const std::shared_ptr<library::DataContainer<AlliancePendingJoinSharedData>>& pContainer);
  void OnReply(const std::shared_ptr<network::servermessages::BaseResponseMessage>& pReply);

  void OnPlayerApplicationsPush(const std::shared_ptr<network::servermessages::PlayerAllianceApplicationsNetPush>& pPush);
  void OnPlayerInvitationsPush(const std::shared_ptr<network::servermessages::PlayerAllianceInvitationsNetPush>& pPush);
  void OnAllianceApplicationsPush(const std::shared_ptr<network::servermessages::AllianceApplicationsNetPush>& pPush);
  void OnAllianceInvitationsPush(const std::shared_ptr<network::servermessages::AllianceInvitationsNetPush>& pPush);
  void OnDisbanded(const std::shared_ptr<network::servermessages::AllianceDisbandedNetPush>& pPush);
  void OnCreateAlliance(const std::shared_ptr<network::servermessages::CreateAllianceNetResponse>& pReply);

  library::ValueDictionaryPtr GetPlayerApplicationContext(const network::servermessages::PlayerApplicationData& pEntry,
                                                          const MyAllianceInfoStruct& pMine);
  library::ValueDictionaryPtr GetPlayerInvitationContext(const network::servermessages::PlayerInvitationData& pEntry,
                                                         const MyAllianceInfoStruct& pMine);
  library::ValueDictionaryPtr GetAllianceApplicationContext(
      const network::servermessages::AllianceApplicationData& pEntry, const MyAllianceInfoStruct& pMine);
  library::ValueDictionaryPtr GetAllianceInvitationContext(const network::servermessages::AllianceInvitationData& pEntry,
                                                           const MyAllianceInfoStruct& pMine);
  // Empties the type's row list, then adds one row per entry in order; the same list object.
  template <class T, class F>
  const ContextItems& GetContextListFromData(ContextItems& pRows, const std::vector<T>& pList, F&& pBuild);
  library::ValueDictionaryPtr PlayerAllianceContext(int64_t pAllianceId, int64_t pPlayerId, int64_t pTimestamp,
                                                    const MyAllianceInfoStruct& pMine);

  std::shared_ptr<network::IQuillonServerConnection> connection;
  std::shared_ptr<library::IDataCenter> dataCenter;
  std::shared_ptr<IGameData> gameData;
  std::shared_ptr<IObjectiveManager> objectiveManager;
  std::shared_ptr<servertime::IServerTimeManager> serverTime;
  std::shared_ptr<ILevelConditionEvaluator> conditionEvaluator;
  std::shared_ptr<AllianceManager> allianceManager;
  std::shared_ptr<library::INotificationCenter> notificationCenter;
  std::shared_ptr<AlliancePendingJoinSharedDataInternal> sharedData;
  std::shared_ptr<library::DataContainer<AlliancePendingJoinSharedData>> personalApplicationsContainer;
  std::shared_ptr<library::DataContainer<AlliancePendingJoinSharedData>> personalInvitationsContainer;
  std::shared_ptr<library::DataContainer<AlliancePendingJoinSharedData>> allianceApplicationsContainer;
  std::shared_ptr<library::DataContainer<AlliancePendingJoinSharedData>> allianceInvitationsContainer;
  ContextItems personalApplicationsContextList;
  ContextItems personalInvitationsContextList;
  ContextItems allianceApplicationsContextList;
  ContextItems allianceInvitationsContextList;
  std::unique_ptr<Listeners> listeners;
  bool listening = false;
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};
VYK_TYPE_NAME(AlliancePendingJoinManager, "VYK.Quillon.AlliancePendingJoinManager")

}  // namespace vyk::quillon

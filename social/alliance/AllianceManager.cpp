/*
 * Holds the player's own alliance, its members and its research in one record and sends the
 * alliance operations to the server. Sending leaves the record alone, apart from ChangeMemberRank;
 * the handlers for replies and pushes write it and announce the change. A full reply goes through
 * RefeshMyAllianceInfo, which empties the record first, while member pushes edit it. Server
 * listeners run from InitializeManager until ResetManager or Dispose, whereas the notification
 * keys are heard from construction until Dispose. The alive token keeps late replies from reaching
 * a destroyed manager.
 */
#include "social/alliance/AllianceManager.h"

#include <fmt/format.h>

#include <stdexcept>

#include "app/runtime/Time.h"
#include "core/UserSharedData.h"
#include "data/core/AllianceGameData.h"
#include "log/Debug.h"
#include "logic/conditions/ObjectiveEvent.h"

namespace vyk::quillon {

using namespace network::servermessages;

namespace {
constexpr const char* LOG_FILTER = "Alliance";

template <class T>
using Listener = network::IQuillonServerConnection::ListenerCallback<T>;

// The task of a request whose error reply fails it, like a time-out does.
std::shared_ptr<network::ResponseTask> SendFailingOnError(network::IQuillonServerConnection& pConnection,
                                                          std::shared_ptr<BaseMessage> pMessage) {
  // True turns an error reply into a failed task. Calls in this class that pass false get the
  // error reply in their handler instead and have to test its type.
  return pConnection.SendMessageTask(std::move(pMessage), true);
}
}  // namespace

// Keeps the callbacks so that Listen registers and unregisters the same objects. A further message
// needs a field here, an entry at the same place in the constructor's list and a line in both
// branches of Listen. Without the unregistering line, the connection would keep a callback to a
// destroyed manager.
struct AllianceManager::Listeners {
  Listener<GetMyAllianceInfoNetResponse> myAlliance;
  Listener<UpdateAllianceDataNetResponse> updateReply;
  Listener<UpdateAllianceDataNetPush> updatePush;
  Listener<CreateAllianceNetResponse> create;
  Listener<AllianceApplicationNetResponse> application;
  Listener<QuitAllianceMemberNetResponse> quit;
  Listener<AllianceMemberAddedNetPush> added;
  Listener<AllianceMemberUpdatedNetPush> updated;
  Listener<AllianceMemberRemovedNetPush> removed;
  Listener<SetAllianceRequirementsNetResponse> requirements;
  Listener<AllianceDisbandedNetPush> disbanded;
  Listener<AllianceResearchNetResponse> researchReply;
  Listener<AllianceResearchNetPush> researchPush;
};

// The data centre, notification centre, objectives and rallies may be null and are tested where
// they are used. When no clock is given, the shared default one is wrapped with an empty deleter,
// since this class does not own it and must not delete it. The listeners bind to this, so the
// object has to stay at one address.
AllianceManager::AllianceManager(std::shared_ptr<network::IQuillonServerConnection> pConnection,
                                 std::shared_ptr<library::IDataCenter> pDataCenter,
                                 std::shared_ptr<library::INotificationCenter> pNotificationCenter,
                                 std::shared_ptr<IObjectiveManager> pObjectiveManager,
                                 std::shared_ptr<IRallyRefresher> pRallyManager, std::shared_ptr<IGameData> pGameData,
                                 std::shared_ptr<library::ITaskRunner> pTaskRunner,
                                 std::shared_ptr<ILevelConditionEvaluator> pConditionEvaluator,
                                 std::shared_ptr<library::ITime> pTime)
    : connection(std::move(pConnection)),
      dataCenter(std::move(pDataCenter)),
      notificationCenter(std::move(pNotificationCenter)),
      objectiveManager(std::move(pObjectiveManager)),
      rallyManager(std::move(pRallyManager)),
      gameData(std::move(pGameData)),
      taskRunner(std::move(pTaskRunner)),
      conditionEvaluator(std::move(pConditionEvaluator)),
      time(pTime ? std::move(pTime) : std::shared_ptr<library::ITime>(&library::Time::Default(), [](library::ITime*) {})),
      allianceData(std::make_shared<AllianceSharedDataInternal>()),
      listeners(std::make_unique<Listeners>(Listeners{
          Listener<GetMyAllianceInfoNetResponse>::From(this, &AllianceManager::OnMyAllianceInfo),
          Listener<UpdateAllianceDataNetResponse>::From(this, &AllianceManager::OnUpdateAllianceDataReply),
          Listener<UpdateAllianceDataNetPush>::From(this, &AllianceManager::OnUpdateAllianceDataPush),
          Listener<CreateAllianceNetResponse>::From(this, &AllianceManager::OnCreateAlliance),
          Listener<AllianceApplicationNetResponse>::From(this, &AllianceManager::OnApplication),
          Listener<QuitAllianceMemberNetResponse>::From(this, &AllianceManager::OnQuit),
          Listener<AllianceMemberAddedNetPush>::From(this, &AllianceManager::OnMemberAdded),
          Listener<AllianceMemberUpdatedNetPush>::From(this, &AllianceManager::OnMemberUpdated),
          Listener<AllianceMemberRemovedNetPush>::From(this, &AllianceManager::OnMemberRemoved),
          Listener<SetAllianceRequirementsNetResponse>::From(this, &AllianceManager::OnRequirements),
          Listener<AllianceDisbandedNetPush>::From(this, &AllianceManager::OnDisbanded),
          Listener<AllianceResearchNetResponse>::From(this, &AllianceManager::OnResearchReply),
          Listener<AllianceResearchNetPush>::From(this, &AllianceManager::OnResearchPush)})) {
  if (dataCenter) {
    // One record is published under two keys, so readers of either see the same data and differ
    // just in when they are told. The two update handlers notify both keys; member and research
    // changes are announced under the first key alone.
    std::shared_ptr<AllianceSharedData> record = allianceData;
    allianceDataContainer = dataCenter->CreateDataContainer<AllianceSharedData>(AllianceSharedData::KEY, record);
    allianceNoMemberDataContainer =
        dataCenter->CreateDataContainer<AllianceSharedData>(AllianceSharedData::KEY_NOMEMBERUPDATE, record);
  }
  // The keys are heard from here on, before start-up has run. InitializeManager and ResetManager
  // do not switch them, so they stay on across a reset.
  ListenToKeys(true);
}

// Dispose runs while the members still exist, so the listeners are off before the things they
// point to go away. Reply handlers hold a weak reference to alive and stop once it has expired.
AllianceManager::~AllianceManager() {
  *alive = false;
  Dispose();
}

const std::vector<MethodDeclaration<AllianceManager>>& AllianceManager::StartupMethods() {
  // Built on the first call and shared by later ones. A row fills either the start-up slot or the
  // reset slot and leaves the other nullopt.
  static const std::vector<MethodDeclaration<AllianceManager>> table = {
      {"InitializeManager", &AllianceManager::InitializeManager,
       InitializingMethodAttribute("ALLIANCE_MANAGER_READY", InitializingFlag::RegularManager, 5), std::nullopt},
      {"ResetManager", &AllianceManager::ResetManager, std::nullopt,
       ResettingMethodAttribute(ResettingFlags::AnyReset, 0)},
  };
  return table;
}

void AllianceManager::Listen(bool pOn) {
  // Without a connection the flag stays false, so nothing is unregistered later either. With one,
  // the flag keeps a repeated call from registering twice, or from unregistering again when the
  // destructor disposes after ResetManager.
  if (!connection || listening == pOn) return;
  auto& l = *listeners;
  if (pOn) {
    connection->RegisterMessageListener(l.myAlliance);
    connection->RegisterMessageListener(l.updateReply);
    connection->RegisterMessageListener(l.updatePush);
    connection->RegisterMessageListener(l.create);
    connection->RegisterMessageListener(l.application);
    connection->RegisterMessageListener(l.quit);
    connection->RegisterMessageListener(l.added);
    connection->RegisterMessageListener(l.updated);
    connection->RegisterMessageListener(l.removed);
    connection->RegisterMessageListener(l.requirements);
    connection->RegisterMessageListener(l.disbanded);
    connection->RegisterMessageListener(l.researchReply);
    connection->RegisterMessageListener(l.researchPush);
  } else {
    connection->UnregisterMessageListener(l.myAlliance);
    connection->UnregisterMessageListener(l.updateReply);
    connection->UnregisterMessageListener(l.updatePush);
    connection->UnregisterMessageListener(l.create);
    connection->UnregisterMessageListener(l.application);
    connection->UnregisterMessageListener(l.quit);
    connection->UnregisterMessageListener(l.added);
    connection->UnregisterMessageListener(l.updated);
    connection->UnregisterMessageListener(l.removed);
    connection->UnregisterMessageListener(l.requirements);
    connection->UnregisterMessageListener(l.disbanded);
    connection->UnregisterMessageListener(l.researchReply);
    connection->UnregisterMessageListener(l.researchPush);
  }
  listening = pOn;
}

// Binds the request notifications to their handlers. A delegate's argument types belong to its
// key: member removal and leader transfer carry two 64-bit values, for instance, while the disband
// carries one. A further key needs a delegate and a line in both branches.
void AllianceManager::ListenToKeys(bool pOn) {
  if (!notificationCenter || keysListening == pOn) return;
  using N = AllianceNotifications;
  auto& c = *notificationCenter;
  // The delegates are built anew on each call instead of being stored, so removal relies on two
  // delegates from the same object and method being taken as the same listener.
  auto quit = library::NotifyDelegate<>::From(this, &AllianceManager::OnQuitKey);
  auto remove = library::NotifyDelegate<int64_t, int64_t>::From(this, &AllianceManager::OnRemoveMemberKey);
  auto leader = library::NotifyDelegate<std::string>::From(this, &AllianceManager::OnLeaderMessageKey);
  auto name = library::NotifyDelegate<std::string>::From(this, &AllianceManager::OnNameKey);
  auto tag = library::NotifyDelegate<std::string>::From(this, &AllianceManager::OnTagKey);
  auto recruit = library::NotifyDelegate<::vyk::quillon::RecruitType>::From(this, &AllianceManager::OnRecruitTypeKey);
  auto banner = library::NotifyDelegate<int32_t, int32_t>::From(this, &AllianceManager::OnBannerKey);
  auto language = library::NotifyDelegate<int32_t>::From(this, &AllianceManager::OnLanguageKey);
  auto disband = library::NotifyDelegate<int64_t>::From(this, &AllianceManager::OnDisbandKey);
  auto transfer = library::NotifyDelegate<int64_t, int64_t>::From(this, &AllianceManager::OnTransferKey);
  auto power = library::NotifyDelegate<int64_t>::From(this, &AllianceManager::OnPowerRequiredKey);
  if (pOn) {
    c.AddListener(N::QUIT_ALLIANCE_MEMBER_REQUEST, quit);
    c.AddListener(N::REMOVE_ALLIANCE_MEMBER_REQUEST, remove);
    c.AddListener(N::UPDATE_ALLIANCE_LEADER_MESSAGE_REQUEST, leader);
    c.AddListener(N::UPDATE_ALLIANCE_NAME_REQUEST, name);
    c.AddListener(N::UPDATE_ALLIANCE_TAG_REQUEST, tag);
    c.AddListener(N::UPDATE_ALLIANCE_RECRUIT_TYPE_REQUEST, recruit);
    c.AddListener(N::UPDATE_ALLIANCE_BANNER_REQUEST, banner);
    c.AddListener(N::UPDATE_ALLIANCE_LANGUAGE_REQUEST, language);
    c.AddListener(N::DISBAND_ALLIANCE_REQUEST, disband);
    c.AddListener(N::TRANSFORM_ALLIANCE_LEADER_REQUEST, transfer);
    c.AddListener(N::UPDATE_ALLIANCE_POWER_REQUIRED_REQUEST, power);
  } else {
    c.RemoveListener(N::QUIT_ALLIANCE_MEMBER_REQUEST, quit);
    c.RemoveListener(N::REMOVE_ALLIANCE_MEMBER_REQUEST, remove);
    c.RemoveListener(N::UPDATE_ALLIANCE_LEADER_MESSAGE_REQUEST, leader);
    c.RemoveListener(N::UPDATE_ALLIANCE_NAME_REQUEST, name);
    c.RemoveListener(N::UPDATE_ALLIANCE_TAG_REQUEST, tag);
    c.RemoveListener(N::UPDATE_ALLIANCE_RECRUIT_TYPE_REQUEST, recruit);
    c.RemoveListener(N::UPDATE_ALLIANCE_BANNER_REQUEST, banner);
    c.RemoveListener(N::UPDATE_ALLIANCE_LANGUAGE_REQUEST, language);
    c.RemoveListener(N::DISBAND_ALLIANCE_REQUEST, disband);
    c.RemoveListener(N::TRANSFORM_ALLIANCE_LEADER_REQUEST, transfer);
    c.RemoveListener(N::UPDATE_ALLIANCE_POWER_REQUIRED_REQUEST, power);
  }
  keysListening = pOn;
}

engine::Routine AllianceManager::InitializeManager() {
  if (!PrepareForInitialization(false, false)) co_return;
  // Server messages are heard before the first request goes out, so a push that arrives while the
  // reply is under way is not missed.
  Listen(true);
  // Calls the request directly and not through RequestRefresh. ResetManager does not clear the
  // time of the last request, so after a quick reset the cooldown could hold the refresh back and
  // leave the record empty.
  auto task = RequestMyAllianceInfo();
  while (!task->IsFinished()) co_await engine::WaitForNextFrame{};
  // Comes after the wait because it needs the alliance id that the reply has just stored; without
  // an alliance it sends nothing. Start-up does not wait for the research, which arrives later in
  // OnResearchReply.
  GetAllianceResearch();
  FinishInitialization();
}

void AllianceManager::ResetManager() {
  // Listening stops before the record is emptied, so that no push can fill it again until the next
  // start-up.
  Listen(false);
  allianceData->ResetMyAllianceInfo();
  ResetInitialization();
}

// Turns off both kinds of listener. Either call does nothing the second time, so an owner may
// dispose before the destructor does so again.
void AllianceManager::Dispose() {
  Listen(false);
  ListenToKeys(false);
}

float AllianceManager::Now() const { return time->RealTime(); }

std::optional<int64_t> AllianceManager::LocalPlayerId() const {
  // Looks for the container before reading from it, then tests both the record and its user. The
  // id is therefore nullopt until the player's data is there, and OnMemberRemoved relies on that.
  if (!dataCenter || !dataCenter->FindContainer(UserSharedData::KEY)) return std::nullopt;
  auto user = dataCenter->GetData<UserSharedData>(UserSharedData::KEY);
  if (!user || !user->CurrentUserInfo()) return std::nullopt;
  return user->CurrentUserInfo()->Id();
}

void AllianceManager::NotifyAll() {
  // Without a data centre there is no container: the record is still updated, but nobody is told.
  if (allianceDataContainer) allianceDataContainer->NotifyChange();
}

void AllianceManager::NotifyNoMember() {
  if (allianceNoMemberDataContainer) allianceNoMemberDataContainer->NotifyChange();
}

// Passes an alliance event to the objectives with its target text and a value: 1 for Create and
// Join, 0 for another target such as Leave. Without an objective manager the event is dropped.
void AllianceManager::RecordAllianceEvent(const std::string& pTarget) {
  if (!objectiveManager) return;
  auto& context = objectiveManager->FluidContext();
  // The result is kept in a local so that it lives until after EvaluateEvent. If it were
  // discarded, it would be destroyed at the end of this statement, before the values are set.
  auto step = context.StepUp();
  context.Set(SimFluidContext::Key::Target, library::Value(pTarget));
  context.Set(SimFluidContext::Key::Value, library::Value(int32_t{pTarget == "Create" || pTarget == "Join" ? 1 : 0}));
  objectiveManager->EvaluateEvent(ObjectiveEvent::Alliance, 1);
}

// --- queries -------------------------------------------------------------------------------

bool AllianceManager::IsAllianceDataStale() const { return Now() >= lastAllianceInfoResponse + REFRESH_COOLDOWN; }

// The time it tests is moved both when RequestMyAllianceInfo sends and when a full reply is
// stored, so calls in quick succession cost one request. A call exactly at the end of the cooldown
// already sends, since the comparison includes equality.
void AllianceManager::RequestRefresh() {
  if (IsAllianceDataStale()) RequestMyAllianceInfo();
}

std::shared_ptr<AllianceManager::MembersList> AllianceManager::GetMyAllianceMembersListFromSharedData() const {
  // A new list is built per call, so the caller may change it, but the member objects in it are
  // shared with the record. With no members the list is empty, not null.
  auto list = std::make_shared<MembersList>();
  for (const auto& [id, member] : allianceData->MyAllianceMemberInfo()) list->push_back(member);
  return list;
}

void AllianceManager::GetMyAllianceData(const AllianceDataCallback& pCallback) {
  if (!pCallback) return;
  // The callback runs at once with the record as it stands. What the refresh brings does not come
  // back through this callback; it reaches readers through NotifyAll.
  pCallback(GetMyAllianceInfoFromSharedData(), GetMyAllianceMembersListFromSharedData());
  RequestRefresh();
}

// --- requests ------------------------------------------------------------------------------

std::shared_ptr<network::ResponseTask> AllianceManager::TryCreateAlliance(const AllianceInfo& pInfo) {
  // Takes the tag, name, description, recruit type, language, banner and colour from pInfo and
  // ignores its other fields. The record is not touched here: OnCreateAlliance stores the alliance
  // that the server returns.
  auto request = std::make_shared<CreateAllianceNetRequest>();
  request->Tag = pInfo.Tag;
  request->Name = pInfo.Name;
  request->Description = pInfo.Description;
  request->AllianceType = static_cast<network::servermessages::RecruitType>(pInfo.RecruitType);
  request->LanguageId = pInfo.LanguageID;
  request->BannerId = pInfo.BannerId;
  request->ColorId = pInfo.ColorId;
  return SendFailingOnError(*connection, request);
}

std::shared_ptr<library::ITask<void>> AllianceManager::RequestMyAllianceInfo() {
  // The cooldown starts when the request leaves, so RequestRefresh does not send again while one
  // is under way. A request that fails therefore also holds off the next refresh.
  lastAllianceInfoResponse = Now();
  auto request = std::make_shared<GetMyAllianceInfoNetRequest>();
  request->IncludeMembers = true;
  std::weak_ptr<bool> weak = alive;
  // The task returned is the chained one, so when it ends well the record has already been filled.
  // InitializeManager counts on this when it asks for the research next.
  return SendFailingOnError(*connection, request)
      ->ThenRunInMainThread([this, weak](const std::shared_ptr<BaseResponseMessage>& pReply) {
        if (!weak.expired()) OnRefreshSuccess(pReply);
      });
}

void AllianceManager::OnRefreshSuccess(const std::shared_ptr<BaseResponseMessage>& pReply) {
  // A reply of another type changes nothing and is not announced.
  if (auto reply = std::dynamic_pointer_cast<GetMyAllianceInfoNetResponse>(pReply)) {
    RefeshMyAllianceInfo(*reply);
    NotifyAll();
  }
}

// Asks the server for one page of alliances. The record is not involved, and the objects built
// here belong to the callback's list.
void AllianceManager::GetAllianceList(const library::OrderedMap<std::string, std::string>& pParameters, int32_t pPage,
                                      const AllianceListCallback& pCallback) {
  if (!pCallback) return;
  auto request = std::make_shared<FindAlliancesNetRequest>();
  request->Parameters = pParameters;
  request->PageIndex = pPage;
  std::weak_ptr<bool> weak = alive;
  connection->SendMessageTask(request, false)
      ->ThenRunInMainThread([weak, pCallback](const std::shared_ptr<BaseResponseMessage>& pReply) {
        // The handler does not use this; the token is tested to drop the answer once the manager
        // is gone.
        if (weak.expired()) return;
        auto reply = std::dynamic_pointer_cast<FindAlliancesNetResponse>(pReply);
        // An error reply arrives here as another type, because the request was sent with false.
        // The callback is not called for it.
        if (!reply) return;
        std::vector<std::shared_ptr<AllianceInfo>> list;
        // Without a map of alliances the callback still runs, with an empty list and the reply's
        // page numbers.
        if (reply->Alliances) {
          for (const auto& [id, alliance] : *reply->Alliances) list.push_back(AllianceInfo::FromServer(alliance));
        }
        pCallback(std::move(list), reply->Count, reply->PageIndex, reply->PageCount);
      });
}

// Takes one of three routes. The player's own alliance with known members comes from the record;
// without members it is asked for again, and the reply also refills the record. Another alliance
// is requested by id, and its answer goes to the callback alone. A failed request answers with two
// nulls.
void AllianceManager::GetAllianceData(int64_t pAllianceId, const AllianceDataCallback& pCallback) {
  if (!pCallback) return;
  std::weak_ptr<bool> weak = alive;
  if (IsLocalPlayerInAnAlliance() && pAllianceId == allianceData->MyAllianceId()) {
    // The information can be held without members, for example when a create reply did not include
    // the leader. Serving the record then would show an empty list, so the server is asked.
    if (!allianceData->MyAllianceMemberInfo().empty()) {
      GetMyAllianceData(pCallback);
      return;
    }
    auto request = std::make_shared<GetMyAllianceInfoNetRequest>();
    request->IncludeMembers = true;
    connection->SendMessageTask(request, false)
        ->ThenRunInMainThread([this, weak, pCallback](const std::shared_ptr<BaseResponseMessage>& pReply) {
          if (weak.expired()) return;
          if (auto reply = std::dynamic_pointer_cast<GetMyAllianceInfoNetResponse>(pReply)) {
            RefeshMyAllianceInfo(*reply);
            NotifyAll();
          }
          // Also runs after a reply of another type; the record is then unchanged and the callback
          // gets what it holds.
          pCallback(GetMyAllianceInfoFromSharedData(), GetMyAllianceMembersListFromSharedData());
        })
        ->RecoverInMainThreadWith([weak, pCallback](std::exception_ptr) {
          // A request that failed (time-out, lost connection) answers too: no alliance.
          if (!weak.expired()) pCallback(nullptr, nullptr);
        });
    return;
  }
  auto request = std::make_shared<GetAllianceInfoNetRequest>();
  request->AllianceId = pAllianceId;
  request->IncludeMembers = true;
  connection->SendMessageTask(request, false)
      ->ThenRunInMainThread([weak, pCallback](const std::shared_ptr<BaseResponseMessage>& pReply) {
        if (weak.expired()) return;
        auto reply = std::dynamic_pointer_cast<GetAllianceInfoNetResponse>(pReply);
        // An error reply, or one without an alliance, is answered with nulls so that the caller is
        // not left waiting. An alliance that comes without a member map gives an empty list
        // instead, so the two cases can be told apart.
        if (!reply || !reply->Alliance) {
          pCallback(nullptr, nullptr);
          return;
        }
        auto members = reply->Alliance->Members ? ConvertServerMembers(*reply->Alliance->Members)
                                                : std::make_shared<MembersList>();
        pCallback(ProccessServerAllianceInfo(*reply->Alliance), members);
      })
      ->RecoverInMainThreadWith([weak, pCallback](std::exception_ptr) {
        if (!weak.expired()) pCallback(nullptr, nullptr);
      });
}

std::shared_ptr<AllianceManager::MembersList> AllianceManager::ConvertServerMembers(
    const library::OrderedMap<int64_t, AllianceMemberData>& pMembers) {
  auto members = std::make_shared<MembersList>();
  // The map key is used as the member's id, over the one inside the record.
  for (const auto& [id, member] : pMembers) members->push_back(AllianceMemberInfo::FromServer(member, id));
  return members;
}

std::shared_ptr<AllianceManager::MembersList> AllianceManager::ConvertServerMembers(
    const GetAllianceMemberListNetResponse& pReply) {
  // An absent map gives an empty list, not null, so callers can walk the result directly.
  return pReply.AllianceMemberMap ? ConvertServerMembers(*pReply.AllianceMemberMap) : std::make_shared<MembersList>();
}

std::shared_ptr<network::ResponseTask> AllianceManager::ChangeMemberRank(int64_t pAllianceId, int64_t pMemberId,
                                                                         int64_t pRank) {
  // The caller has tested the ranks and privileges; the server has the last word.
  auto member = allianceData->GetMemberInfo(pMemberId);
  auto request = std::make_shared<PromoteAllianceMemberNetRequest>();
  request->AllianceId = pAllianceId;
  request->TargetMemberId = pMemberId;
  request->TargetRank = pRank;
  auto task = SendFailingOnError(*connection, request);
  // Copied before the update below, since the recovery needs the rank the member had until now.
  // For a member who is not held it is 0, and the recovery then finds nobody to restore.
  const int32_t previous = member ? member->Rank : 0;
  // The new rank goes into the record at once, ahead of the server's answer; the recovery below
  // takes it back if the request fails.
  allianceData->UpdateMemberRank(pMemberId, static_cast<int32_t>(pRank));
  std::weak_ptr<bool> weak = alive;
  task->RecoverInMainThreadWith([this, weak, pMemberId, previous, pRank](std::exception_ptr) {
    if (weak.expired()) return;
    auto current = allianceData->GetMemberInfo(pMemberId);
    // A member push that arrived meanwhile carries the server's rank; keep it.
    if (current && current->Rank == static_cast<int32_t>(pRank)) {
      allianceData->UpdateMemberRank(pMemberId, previous);
      Debug::LogWarning(LOG_FILTER, fmt::format("Rank change of {} failed; rank {} restored.", pMemberId, previous));
    }
  });
  // This is the request's own task, not the one that recovers, so the caller still sees the
  // failure after the rank has been restored.
  return task;
}

// Sends without waiting. The answer arrives at OnResearchReply through the message listener, so it
// is heard just while Listen is on.
void AllianceManager::GetAllianceResearch() {
  if (!IsLocalPlayerInAnAlliance()) return;
  auto request = std::make_shared<AllianceResearchNetRequest>();
  request->AllianceId = allianceData->MyAllianceId();
  connection->SendMessage(request);
}

std::shared_ptr<library::ITask<void>> AllianceManager::ContributeToAllianceResearch(
    int32_t pResearchId, const library::OrderedMap<int32_t, int32_t>& pContributions) {
  if (!IsLocalPlayerInAnAlliance()) {
    // The caller gets a finished task instead of null and can wait on it as usual. It ends without
    // a failure, so success alone does not prove that a contribution was sent.
    auto done = taskRunner->CreateDummyTask<void>();
    done->Done();
    return done;
  }
  auto request = std::make_shared<AllianceResearchContributionNetRequest>();
  request->AllianceId = allianceData->MyAllianceId();
  request->ResearchId = pResearchId;
  request->Contributions = pContributions;
  return SendFailingOnError(*connection, request);
}

void AllianceManager::SetAllianceResearchOrder(const library::OrderedMap<int32_t, int32_t>& pOrderMap) {
  if (!IsLocalPlayerInAnAlliance()) return;
  auto request = std::make_shared<ChangeAllianceResearchOrderNetRequest>();
  request->AllianceId = allianceData->MyAllianceId();
  request->Orders = pOrderMap;
  // The success reply is ignored, and the order held in the record is not changed here.
  connection->SendMessage(request, network::SuccessCallback([](const std::shared_ptr<SuccessNetResponse>&) {}));
}

std::shared_ptr<network::ResponseTask> AllianceManager::QuitAlliance() {
  // Recorded as the request is sent, without waiting for the answer, whereas Create and Join are
  // recorded when their replies arrive. The record itself is emptied later, by OnQuit.
  RecordAllianceEvent("Leave");
  return SendFailingOnError(*connection, std::make_shared<QuitAllianceMemberNetRequest>());
}

std::shared_ptr<network::ResponseTask> AllianceManager::DisbandAlliance(int64_t pAllianceId) {
  // The record keeps the alliance until the disband push reaches OnDisbanded.
  auto request = std::make_shared<DisbandAllianceNetRequest>();
  request->AllianceId = pAllianceId;
  return SendFailingOnError(*connection, request);
}

std::shared_ptr<network::ResponseTask> AllianceManager::KickAllianceMember(int64_t pAllianceId, int64_t pMemberId) {
  // The member stays in the record, and in the member count, until the removal push reaches
  // OnMemberRemoved.
  auto request = std::make_shared<RemoveAllianceMemberNetRequest>();
  request->AllianceId = pAllianceId;
  request->TargetMemberId = pMemberId;
  return SendFailingOnError(*connection, request);
}

std::shared_ptr<network::ResponseTask> AllianceManager::TransferAllianceLeadership(int64_t pAllianceId,
                                                                                   int64_t pNewLeaderId) {
  auto request = std::make_shared<TransformAllianceLeaderNetRequest>();
  request->AllianceId = pAllianceId;
  request->TargetMemberId = pNewLeaderId;
  return SendFailingOnError(*connection, request);
}

std::optional<IAllianceCommands::MemberRecord> AllianceManager::ReadMember(const library::Value& pRecord) const {
  // A value that does not hold an AllianceMemberInfo gives nullopt, so the caller can tell a wrong
  // record from a member.
  const auto member = pRecord.AsRecord<AllianceMemberInfo>();
  if (!member) return std::nullopt;
  return MemberRecord{member->UserId, static_cast<AllianceMemberRank>(member->Rank)};
}

std::optional<AllianceMemberRank> AllianceManager::LocalMemberRank() const {
  // The data centre is needed to find out who the player is. Without it, or when the player's
  // member record is not found, the rank is nullopt and not some lowest rank.
  const auto own = dataCenter ? allianceData->GetMyMemberInfo(*dataCenter) : nullptr;
  if (!own) return std::nullopt;
  return static_cast<AllianceMemberRank>(own->Rank);
}

// This handler and those down to OnLanguageKey read the alliance id from the record at the moment
// the key fires and send without waiting. They do not write the new value into the record.
void AllianceManager::OnLeaderMessageKey(std::string pText) {
  auto request = std::make_shared<UpdateAllianceDescriptionNetRequest>();
  request->AllianceId = allianceData->MyAllianceId();
  request->Description = std::move(pText);
  connection->SendMessage(request);
}

void AllianceManager::OnNameKey(std::string pName) {
  auto request = std::make_shared<UpdateAllianceNameNetRequest>();
  request->AllianceId = allianceData->MyAllianceId();
  request->Name = std::move(pName);
  connection->SendMessage(request);
}

void AllianceManager::OnTagKey(std::string pTag) {
  auto request = std::make_shared<UpdateAllianceTagNetRequest>();
  request->AllianceId = allianceData->MyAllianceId();
  request->Tag = std::move(pTag);
  connection->SendMessage(request);
}

void AllianceManager::OnRecruitTypeKey(::vyk::quillon::RecruitType pType) {
  auto request = std::make_shared<ChangeAllianceTypeNetRequest>();
  request->AllianceId = allianceData->MyAllianceId();
  request->AllianceType = static_cast<network::servermessages::RecruitType>(pType);
  connection->SendMessage(request);
}

void AllianceManager::OnBannerKey(int32_t pBannerId, int32_t pColorId) {
  auto request = std::make_shared<UpdateAllianceBannerNetRequest>();
  request->AllianceId = allianceData->MyAllianceId();
  request->BannerId = pBannerId;
  // Banner and colour travel in one message, so whoever raises the key has to give both, even to
  // change one.
  request->ColorId = pColorId;
  connection->SendMessage(request);
}

void AllianceManager::OnLanguageKey(int32_t pLanguageId) {
  auto request = std::make_shared<UpdateAllianceLanguageNetRequest>();
  request->AllianceId = allianceData->MyAllianceId();
  request->LanguageId = pLanguageId;
  connection->SendMessage(request);
}

void AllianceManager::OnPowerRequiredKey(int64_t pPower) {
  auto request = std::make_shared<SetAllianceRequirementsNetRequest>();
  // The message holds the power as a double, which is exact for whole numbers up to 2^53 and
  // rounds above that. Unlike the handlers before it, this request carries no alliance id.
  request->MinPlayerPower = static_cast<double>(pPower);
  connection->SendMessage(request);
}

// --- server messages -----------------------------------------------------------------------

void AllianceManager::RefeshMyAllianceInfo(const GetMyAllianceInfoNetResponse& pReply) {
  // The reply restarts the cooldown. This also covers the request that GetAllianceData sends
  // itself, which does not set the time on sending.
  lastAllianceInfoResponse = Now();
  // The reset comes first so that the reply replaces the old state instead of being merged into
  // it. Announcing is left to the caller, once the record is complete.
  allianceData->ResetMyAllianceInfo();
  // An absent alliance, or an id of 0 or below, means that the player has none; the record then
  // stays as the reset left it.
  if (pReply.Alliance && pReply.Alliance->AllianceId > 0) SetServerAllianceInfoToMyAlliance(*pReply.Alliance);
  if (auto info = allianceData->MyAllianceInfo()) {
    Debug::Log(LOG_FILTER, fmt::format("Alliance {} [{}]: {} members known, {} researches.", info->AllianceId,
                                       info->Tag, allianceData->MyAllianceMemberInfo().size(),
                                       allianceData->GetAllianceResearchList().size()));
  } else {
    Debug::Log(LOG_FILTER, "The player is in no alliance.");
  }
}

void AllianceManager::SetServerAllianceInfoToMyAlliance(const AllianceData& pData) {
  allianceData->ReceiveMyAllianceInfo(AllianceInfo::FromServer(pData));
  // An absent or empty member map is skipped, so an update push may carry the alliance information
  // alone.
  if (pData.Members && !pData.Members->empty()) {
    for (const auto& [id, member] : *pData.Members) {
      allianceData->ReceiveMyAllianceMemberInfo(AllianceMemberInfo::FromServer(member));
    }
  }
}

void AllianceManager::OnMyAllianceInfo(const std::shared_ptr<GetMyAllianceInfoNetResponse>& pReply) {
  if (!pReply) return;
  RefeshMyAllianceInfo(*pReply);
  NotifyAll();
}

void AllianceManager::OnUpdateAllianceDataReply(const std::shared_ptr<UpdateAllianceDataNetResponse>& pReply) {
  if (!pReply) return;
  // Takes the alliance information alone; members in the reply are not read. A reply without an
  // alliance still announces under both keys.
  if (pReply->Alliance) allianceData->ReceiveMyAllianceInfo(AllianceInfo::FromServer(*pReply->Alliance));
  NotifyAll();
  NotifyNoMember();
}

void AllianceManager::OnUpdateAllianceDataPush(const std::shared_ptr<UpdateAllianceDataNetPush>& pPush) {
  if (!pPush) return;
  // Unlike the reply, a push may bring members too. An id of 0 or below is ignored here and not
  // taken as leaving; OnQuit, OnDisbanded and OnMemberRemoved empty the record for that.
  if (pPush->Alliance && pPush->Alliance->AllianceId > 0) SetServerAllianceInfoToMyAlliance(*pPush->Alliance);
  NotifyAll();
  NotifyNoMember();
}

void AllianceManager::OnCreateAlliance(const std::shared_ptr<CreateAllianceNetResponse>& pReply) {
  if (!pReply || !pReply->Alliance) {
    Debug::LogWarning(LOG_FILTER, "A create reply without an alliance; nothing stored.");
    return;
  }
  const auto& alliance = *pReply->Alliance;
  allianceData->ReceiveMyAllianceInfo(AllianceInfo::FromServer(alliance));
  if (alliance.Members) {
    // The founder is looked up by the leader's id, which also becomes the id of the stored member.
    // If the map lacks the leader, the alliance is kept without this member.
    if (auto it = alliance.Members->find(alliance.LeaderId); it != alliance.Members->end()) {
      allianceData->ReceiveMyAllianceMemberInfo(AllianceMemberInfo::FromServer(it->second, alliance.LeaderId));
    }
  }
  NotifyAll();
  // Comes after the record has been filled and announced, so an objective that looks at the
  // alliance finds it in place.
  RecordAllianceEvent("Create");
}

void AllianceManager::OnApplication(const std::shared_ptr<AllianceApplicationNetResponse>& pReply) {
  // An application that did not lead to joining ends here. After a join this handler records the
  // event and has the rallies fetched, but it does not write the alliance record itself.
  if (!pReply || !pReply->IsJoinedAlliance) return;
  RecordAllianceEvent("Join");
  if (rallyManager) rallyManager->FetchAllRalliesFromServer();
}

void AllianceManager::OnQuit(const std::shared_ptr<QuitAllianceMemberNetResponse>& pReply) {
  // A reply saying that the player has not left keeps the record as it is.
  if (!pReply || !pReply->IsQuitedAlliance) return;
  allianceData->ResetMyAllianceInfo();
  NotifyAll();
}

void AllianceManager::OnMemberAdded(const std::shared_ptr<AllianceMemberAddedNetPush>& pPush) {
  if (!pPush || !pPush->MemberInfo) return;
  auto member = AllianceMemberInfo::FromServer(*pPush->MemberInfo);
  // The test has to come before the member is stored, because afterwards the id would count as
  // known and the number would not rise. With 20 members a new id gives 21, and the same push
  // again leaves 21.
  if (auto info = allianceData->MyAllianceInfo(); info && !allianceData->IsUserAnAlly(member->UserId)) {
    info->UpdateMemberCount(info->MemberCount + 1);
  }
  allianceData->ReceiveMyAllianceMemberInfo(std::move(member));
  NotifyAll();
}

void AllianceManager::OnMemberUpdated(const std::shared_ptr<AllianceMemberUpdatedNetPush>& pPush) {
  if (!pPush || !pPush->MemberInfo) return;
  // The count is left alone. The server's rank comes in here too, and ChangeMemberRank respects it
  // if its own request fails later.
  allianceData->ReceiveMyAllianceMemberInfo(AllianceMemberInfo::FromServer(*pPush->MemberInfo));
  NotifyAll();
}

void AllianceManager::OnMemberRemoved(const std::shared_ptr<AllianceMemberRemovedNetPush>& pPush) {
  if (!pPush) return;
  // An unknown local player is nullopt, which equals no id, so the push is then treated as being
  // about another member. When the player is the one removed, the whole record is emptied and not
  // just one entry.
  if (LocalPlayerId() == pPush->MemberId) {
    allianceData->ResetMyAllianceInfo();
  } else if (auto info = allianceData->MyAllianceInfo(); info && allianceData->IsUserAnAlly(pPush->MemberId)) {
    // Reached just for a member who is held, so a repeated push does not lower the count twice: 21
    // becomes 20 and stays there. info keeps the alliance object alive across the removal.
    allianceData->RemoveMember(pPush->MemberId);
    info->UpdateMemberCount(info->MemberCount - 1);
  }
  NotifyAll();
}

void AllianceManager::OnRequirements(const std::shared_ptr<SetAllianceRequirementsNetResponse>&) {}

void AllianceManager::OnDisbanded(const std::shared_ptr<AllianceDisbandedNetPush>& pPush) {
  if (!pPush) return;
  // Empties the record without a further request; the announcement that follows tells readers that
  // the alliance is gone.
  allianceData->ResetMyAllianceInfo();
  NotifyAll();
}

void AllianceManager::OnResearchReply(const std::shared_ptr<AllianceResearchNetResponse>& pReply) {
  if (!pReply) return;
  // The game data may be null and is lent as a raw pointer for this call. A reply without research
  // leaves the record alone but is still announced.
  if (pReply->Research) allianceData->UpdateAllianceResearch(*pReply->Research, gameData.get());
  Debug::Log(LOG_FILTER, fmt::format("Alliance research: {} researches known.", allianceData->GetAllianceResearchList().size()));
  NotifyAll();
}

void AllianceManager::OnResearchPush(const std::shared_ptr<AllianceResearchNetPush>& pPush) {
  if (!pPush) return;
  // Takes the same path as OnResearchReply, so pushed and requested research are stored alike.
  if (pPush->Research) allianceData->UpdateAllianceResearch(*pPush->Research, gameData.get());
  NotifyAll();
}

}  // namespace vyk::quillon

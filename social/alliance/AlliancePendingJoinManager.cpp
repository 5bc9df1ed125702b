/*
 * Keeps the local player's pending applications and invitations, and those of the player's
 * alliance, in step with the server and serves them as counts and UI rows. Startup registers the
 * push listeners and then requests the lists; replies and pushes both write into one shared record
 * and notify the data container of the list that changed. Row actions send requests back to the
 * server without editing the lists. Counts and rows are worked out when asked for, with the
 * player's alliance, rank and permissions read again at that moment.
 */
#include "social/alliance/AlliancePendingJoinManager.h"

#include <chrono>
#include <ctime>

#include <fmt/format.h>

#include "core/TextMarkup.h"
#include "core/UserSharedData.h"
#include "core/Value.h"
#include "data/core/AllianceGameData.h"
#include "data/text/GameText.h"
#include "log/Debug.h"
#include "logic/conditions/ObjectiveEvent.h"
#include "net/messages/AlliancesMessages.h"
#include "social/alliance/AllianceManager.h"
#include "social/alliance/AlliancePrivileges.h"
#include "social/alliance/AllianceSharedData.h"
#include "ui/windows/input/InteractionThrottle.h"

namespace vyk::quillon {

using namespace network::servermessages;

namespace {

constexpr std::string_view LOG_FILTER = "Alliance";

template <class T>
using Listener = network::IQuillonServerConnection::ListenerCallback<T>;

// The top notification's key (the notification overlay listens to it): body, title ("" for
// none), and whether to skip the queue.
const library::NotificationKey<std::string, std::string, bool> NOTIFY_RAW{"NOTIFICATION_UI_NOTIFY_RAW"};

// An action of a row, run only when its throttle accepts the call.
library::Value Throttled(const std::shared_ptr<InteractionThrottle>& pThrottle, std::function<void()> pAction) {
  // The action owns a share of the throttle, so it outlives the function that built the row. Two
  // actions given the same throttle draw on a single allowance.
  return library::Value(library::ValueAction([pThrottle, action = std::move(pAction)] {
    if (pThrottle->CanRun()) action();
  }));
}

}  // namespace

// The listener objects, held so that Listen can hand the very same ones to the connection for
// registering and unregistering. The field order is also the initialisation order: the constructor
// fills this aggregate by position, so a new listener must be added at the matching place there
// and in both branches of Listen.
struct AlliancePendingJoinManager::Listeners {
  Listener<PlayerAllianceApplicationsNetPush> playerApplications;
  Listener<PlayerAllianceInvitationsNetPush> playerInvitations;
  Listener<AllianceApplicationsNetPush> allianceApplications;
  Listener<AllianceInvitationsNetPush> allianceInvitations;
  Listener<AllianceDisbandedNetPush> disbanded;
  Listener<CreateAllianceNetResponse> created;
};

// Only builds the listeners, each bound to this object; nothing is received until
// InitializeManager calls Listen(true).
AlliancePendingJoinManager::AlliancePendingJoinManager(
    std::shared_ptr<network::IQuillonServerConnection> pConnection, std::shared_ptr<library::IDataCenter> pDataCenter,
    std::shared_ptr<IGameData> pGameData, std::shared_ptr<IObjectiveManager> pObjectiveManager,
    std::shared_ptr<servertime::IServerTimeManager> pServerTime,
    std::shared_ptr<ILevelConditionEvaluator> pConditionEvaluator, std::shared_ptr<AllianceManager> pAllianceManager,
    std::shared_ptr<library::INotificationCenter> pNotificationCenter)
    : connection(std::move(pConnection)),
      dataCenter(std::move(pDataCenter)),
      gameData(std::move(pGameData)),
      objectiveManager(std::move(pObjectiveManager)),
      serverTime(std::move(pServerTime)),
      conditionEvaluator(std::move(pConditionEvaluator)),
      allianceManager(std::move(pAllianceManager)),
      notificationCenter(std::move(pNotificationCenter)),
      sharedData(std::make_shared<AlliancePendingJoinSharedDataInternal>()),
      listeners(std::make_unique<Listeners>(Listeners{
          Listener<PlayerAllianceApplicationsNetPush>::From(this, &AlliancePendingJoinManager::OnPlayerApplicationsPush),
          Listener<PlayerAllianceInvitationsNetPush>::From(this, &AlliancePendingJoinManager::OnPlayerInvitationsPush),
          Listener<AllianceApplicationsNetPush>::From(this, &AlliancePendingJoinManager::OnAllianceApplicationsPush),
          Listener<AllianceInvitationsNetPush>::From(this, &AlliancePendingJoinManager::OnAllianceInvitationsPush),
          Listener<AllianceDisbandedNetPush>::From(this, &AlliancePendingJoinManager::OnDisbanded),
          Listener<CreateAllianceNetResponse>::From(this, &AlliancePendingJoinManager::OnCreateAlliance)})) {
  // Without a data center the containers stay null. The lists are still kept, and NotifyContainer
  // skips the null pointers.
  if (dataCenter) {
    // Converted to the base type, which is what the containers expose; the Update calls in this
    // file go through the Internal type held in sharedData.
    std::shared_ptr<AlliancePendingJoinSharedData> record = sharedData;
    using K = AlliancePendingJoinSharedData;
    // All four containers share one record but have their own keys, so a change to one list can be
    // announced without disturbing the readers of the other three.
    personalApplicationsContainer = dataCenter->CreateDataContainer<K>(K::PERSONAL_APPLICATIONS_KEY, record);
    personalInvitationsContainer = dataCenter->CreateDataContainer<K>(K::PERSONAL_INVITATIONS_KEY, record);
    allianceApplicationsContainer = dataCenter->CreateDataContainer<K>(K::ALLIANCE_APPLICATIONS_KEY, record);
    allianceInvitationsContainer = dataCenter->CreateDataContainer<K>(K::ALLIANCE_INVITATIONS_KEY, record);
  }
}

// Takes the listeners off the connection while they still exist, since they point back to this
// object.
AlliancePendingJoinManager::~AlliancePendingJoinManager() {
  *alive = false;
  Dispose();
}

const std::vector<MethodDeclaration<AlliancePendingJoinManager>>& AlliancePendingJoinManager::StartupMethods() {
  // Each entry fills one attribute and leaves the other empty: InitializeManager takes part in
  // startup only, ResetManager in resets only. The initializing entry names the alliance manager's
  // ready signal, and the method does read the alliance shared data to choose its requests.
  static const std::vector<MethodDeclaration<AlliancePendingJoinManager>> table = {
      {"InitializeManager", &AlliancePendingJoinManager::InitializeManager,
       InitializingMethodAttribute(InitializingFlag::RegularManager, 5,
                                   {"ALLIANCE_MANAGER_READY", "SHARED_SCRIPTING_READY"}),
       std::nullopt},
      {"ResetManager", &AlliancePendingJoinManager::ResetManager, std::nullopt,
       ResettingMethodAttribute(ResettingFlags::AnyReset, 0)},
  };
  return table;
}

// Switches all listeners on or off together. Calling it again with the current state does nothing,
// so a reset followed by destruction unregisters only once.
void AlliancePendingJoinManager::Listen(bool pOn) {
  if (!connection || listening == pOn) return;
  auto& l = *listeners;
  if (pOn) {
    connection->RegisterMessageListener(l.playerApplications);
    connection->RegisterMessageListener(l.playerInvitations);
    connection->RegisterMessageListener(l.allianceApplications);
    connection->RegisterMessageListener(l.allianceInvitations);
    connection->RegisterMessageListener(l.disbanded);
    connection->RegisterMessageListener(l.created);
  } else {
    connection->UnregisterMessageListener(l.playerApplications);
    connection->UnregisterMessageListener(l.playerInvitations);
    connection->UnregisterMessageListener(l.allianceApplications);
    connection->UnregisterMessageListener(l.allianceInvitations);
    connection->UnregisterMessageListener(l.disbanded);
    connection->UnregisterMessageListener(l.created);
  }
  // Set only after the calls above, and never without a connection, so the flag tells what was
  // really registered.
  listening = pOn;
}

// Both the evaluator and the game data are passed on by reference, so the two pointers must be
// checked before they are dereferenced.
bool AlliancePendingJoinManager::HasPermission(AllianceMemberRank pRank, const char* pPrivilege) const {
  if (!conditionEvaluator || !gameData) return false;  // no rules: denied
  return AllianceGameData::HasPermission(pRank, pPrivilege, *conditionEvaluator, *gameData);
}

void AlliancePendingJoinManager::InitializeManager() {
  if (!PrepareForInitialization(false, false)) return;
  // Listening starts before the requests go out, so a push that arrives while the replies are
  // still on their way is not missed.
  Listen(true);
  // Starts at 2 for the two personal requests, which are sent whatever the alliance. A member who
  // may accept applicants but not invite ends with 3.
  int32_t sent = 2;
  RequestList(std::make_shared<PlayerAllianceApplicationsNetRequest>(), "personal applications");
  RequestList(std::make_shared<PlayerAllianceInvitationsNetRequest>(), "personal invitations");
  // The container is looked up before its data is read; if it is absent, the player is treated as
  // having no alliance and only the personal lists are requested.
  const auto alliance =
      dataCenter && dataCenter->FindContainer(AllianceSharedData::KEY)
          ? dataCenter->GetData<AllianceSharedData>(AllianceSharedData::KEY)
          : nullptr;
  if (alliance && alliance->MyAllianceInfo()) {
    // The rank decides which alliance lists are requested at all. This is checked once, here: a
    // right gained later does not trigger a request from this method.
    const AllianceMemberRank rank = alliance->GetMyRank(*dataCenter);
    if (HasPermission(rank, AlliancePrivileges::ACCEPT_MEMBERS)) {
      auto request = std::make_shared<GetAllianceApplicationsNetRequest>();
      request->AllianceId = alliance->MyAllianceId();
      RequestList(request, "alliance applications");
      ++sent;
    }
    if (HasPermission(rank, AlliancePrivileges::INVITE_PLAYERS)) {
      auto request = std::make_shared<GetAllianceInvitationsNetRequest>();
      request->AllianceId = alliance->MyAllianceId();
      RequestList(request, "alliance invitations");
      ++sent;
    }
  }
  Debug::Log(LOG_FILTER, fmt::format("The pending-join lists are asked for ({} of 4 lists).", sent));
  // Does not wait for the replies, so the manager can count as initialized while the lists are
  // still empty. Readers learn of the data through the containers.
  FinishInitialization();
}

// Sends one list request and handles its reply on the main thread. pName is used only for logging,
// but the callbacks keep the bare pointer until the reply comes, so it must be a string literal or
// live as long.
void AlliancePendingJoinManager::RequestList(std::shared_ptr<BaseMessage> pMessage, const char* pName) {
  if (!connection) return;
  // The callback holds a weak pointer beside this, and tests it before touching any member,
  // because the reply may come after the manager is gone.
  std::weak_ptr<bool> weak = alive;
  connection->SendMessageTask(std::move(pMessage), false)
      ->ThenRunInMainThread([this, weak, pName](const std::shared_ptr<BaseResponseMessage>& pReply) {
        if (weak.expired()) return;
        OnReply(pReply);
        // Logged after OnReply so that the counts include the list just received. An error reply
        // reaches this line too and shows unchanged counts.
        Debug::Log(LOG_FILTER, fmt::format("Pending joins: {} personal applications, {} personal invitations, {} "
                                           "alliance applications, {} alliance invitations (after the {} reply).",
                                           sharedData->GetPlayerApplicationsCount(),
                                           sharedData->GetPlayerInvitationsCount(),
                                           sharedData->GetAllianceApplicationsCount(),
                                           sharedData->GetAllianceInvitationsCount(), pName));
      })
      ->RecoverInMainThreadWith([pName](std::exception_ptr) {
        // A failed request is only logged: there is no retry, and the list keeps what it had. This
        // callback uses no member, so it needs no lifetime check.
        Debug::LogWarning(LOG_FILTER, fmt::format("The {} request failed", pName));
      });
}

// The type of the reply decides which list it belongs to, so one handler serves all four requests.
// A null reply fails every cast and falls through.
void AlliancePendingJoinManager::OnReply(const std::shared_ptr<BaseResponseMessage>& pReply) {
  if (auto reply = std::dynamic_pointer_cast<PlayerAllianceApplicationsNetResponse>(pReply)) {
    // The record is updated before the container is notified, so that a reader woken by the
    // notification finds the new list. The other branches and the push handlers keep the same
    // order.
    sharedData->UpdatePlayerApplications(reply->Applications);
    NotifyContainer(personalApplicationsContainer);
  } else if (auto invitations = std::dynamic_pointer_cast<PlayerAllianceInvitationsNetResponse>(pReply)) {
    sharedData->UpdatePlayerInvitations(invitations->Invitations);
    NotifyContainer(personalInvitationsContainer);
  } else if (auto applicants = std::dynamic_pointer_cast<AllianceApplicationsNetResponse>(pReply)) {
    sharedData->UpdateAllianceApplications(applicants->Applicants);
    NotifyContainer(allianceApplicationsContainer);
  } else if (auto invited = std::dynamic_pointer_cast<AllianceInvitationsNetResponse>(pReply)) {
    sharedData->UpdateAllianceInvitations(invited->Invitations);
    NotifyContainer(allianceInvitationsContainer);
  }
  // Any other reply (an error one) changes nothing.
}

void AlliancePendingJoinManager::NotifyContainer(
    const std::shared_ptr<library::DataContainer<AlliancePendingJoinSharedData>>& pContainer) {
  if (pContainer) pContainer->NotifyChange();
}

// Stops listening and lets the manager be initialized again. The lists themselves are not cleared
// here.
void AlliancePendingJoinManager::ResetManager() {
  Listen(false);
  ResetInitialization();
}

void AlliancePendingJoinManager::Dispose() { Listen(false); }

// --- pushes -----------------------------------------------------------------------------------

void AlliancePendingJoinManager::OnPlayerApplicationsPush(const std::shared_ptr<PlayerAllianceApplicationsNetPush>& pPush) {
  // Pushes take the same route as the replies in OnReply: the same Update call and the same
  // container. An empty pointer is ignored, which leaves the list as it is.
  if (!pPush) return;
  sharedData->UpdatePlayerApplications(pPush->Applications);
  NotifyContainer(personalApplicationsContainer);
}

void AlliancePendingJoinManager::OnPlayerInvitationsPush(const std::shared_ptr<PlayerAllianceInvitationsNetPush>& pPush) {
  if (!pPush) return;
  sharedData->UpdatePlayerInvitations(pPush->Invitations);
  NotifyContainer(personalInvitationsContainer);
}

void AlliancePendingJoinManager::OnAllianceApplicationsPush(const std::shared_ptr<AllianceApplicationsNetPush>& pPush) {
  if (!pPush) return;
  sharedData->UpdateAllianceApplications(pPush->Applicants);
  NotifyContainer(allianceApplicationsContainer);
}

void AlliancePendingJoinManager::OnAllianceInvitationsPush(const std::shared_ptr<AllianceInvitationsNetPush>& pPush) {
  if (!pPush) return;
  sharedData->UpdateAllianceInvitations(pPush->Invitations);
  NotifyContainer(allianceInvitationsContainer);
}

// The message itself is not read. Besides the alliance containers the personal ones are notified
// as well, because their rows carry selfLeader, which depends on the player's alliance.
void AlliancePendingJoinManager::OnDisbanded(const std::shared_ptr<AllianceDisbandedNetPush>&) {
  sharedData->ClearAllianceLists();
  NotifyContainer(allianceInvitationsContainer);
  NotifyContainer(allianceApplicationsContainer);
  NotifyContainer(personalApplicationsContainer);
  NotifyContainer(personalInvitationsContainer);
}

// No list changes here. The notification lets readers ask for the personal rows again, whose
// selfLeader value may differ now that there is an alliance.
void AlliancePendingJoinManager::OnCreateAlliance(const std::shared_ptr<CreateAllianceNetResponse>&) {
  NotifyContainer(personalApplicationsContainer);
  NotifyContainer(personalInvitationsContainer);
}

// --- requests ---------------------------------------------------------------------------------

void AlliancePendingJoinManager::Send(std::shared_ptr<BaseMessage> pMessage) {
  // Without a connection the request is dropped silently, so callers need no check of their own.
  if (!connection) return;
  // The lists change only through the pushes that follow.
  connection->SendMessage(std::move(pMessage), network::SuccessCallback([](const std::shared_ptr<SuccessNetResponse>&) {}));
}

// Does not go through Send, because the reply is needed: OnJoinSuccess shows a message and records
// the event. Like the other requests it adds nothing to the list itself.
void AlliancePendingJoinManager::PlayerSendApplication(int64_t pAllianceId) {
  if (!connection) return;
  auto request = std::make_shared<AllianceApplicationNetRequest>();
  request->AllianceId = pAllianceId;
  std::weak_ptr<bool> weak = alive;
  connection->SendMessageTask(request, false)
      ->ThenRunInMainThread([this, weak](const std::shared_ptr<BaseResponseMessage>& pReply) {
        if (!weak.expired()) OnJoinSuccess(pReply);
      })
      ->RecoverInMainThreadWith([](std::exception_ptr) {
        Debug::LogWarning(LOG_FILTER, "The alliance application could not be sent");
      });
}

void AlliancePendingJoinManager::OnJoinSuccess(const std::shared_ptr<BaseResponseMessage>& pReply) {
  // Reaching the success path only means that some reply arrived. Any type other than the
  // application response, or null, ends here, so no message is shown and no objective progress is
  // made.
  if (!std::dynamic_pointer_cast<AllianceApplicationNetResponse>(pReply)) return;
  // Sent with an empty title and false for the last argument, so the message has only a body and
  // waits its turn in the queue.
  if (notificationCenter) notificationCenter->Notify(NOTIFY_RAW, GameText::Get(SENT_APPLICATION_TEXT), std::string(), false);
  RecordAllianceEvent("Join");
}

// Reports an alliance event to the objectives, with the target and value placed in the evaluation
// context first, since EvaluateEvent is called without them.
void AlliancePendingJoinManager::RecordAllianceEvent(const std::string& pTarget) {
  if (!objectiveManager) return;
  auto& context = objectiveManager->FluidContext();
  // Held in a named variable so that it lives until the function returns and covers both Set calls
  // and the evaluation; as an unnamed temporary it would end on this line.
  auto step = context.StepUp();
  context.Set(SimFluidContext::Key::Target, library::Value(pTarget));
  // The value is 1 for "Join" and "Create" and 0 for any other target. The explicit int32_t fixes
  // the type stored in the Value.
  context.Set(SimFluidContext::Key::Value, library::Value(int32_t{pTarget == "Create" || pTarget == "Join" ? 1 : 0}));
  objectiveManager->EvaluateEvent(ObjectiveEvent::Alliance, 1);
}

// The player's own requests name only the alliance. The row stays in the list after this call
// until a later update removes it.
void AlliancePendingJoinManager::PlayerWithrawApplication(int64_t pAllianceId) {
  auto request = std::make_shared<WithdrawAllianceApplicationNetRequest>();
  request->AllianceId = pAllianceId;
  Send(request);
}

void AlliancePendingJoinManager::PlayerAcceptInvite(int64_t pAllianceId) {
  auto request = std::make_shared<AcceptAllianceInvitationNetRequest>();
  request->AllianceId = pAllianceId;
  Send(request);
}

void AlliancePendingJoinManager::PlayerRejectInvite(int64_t pAllianceId) {
  auto request = std::make_shared<RejectAllianceInvitationNetRequest>();
  request->AllianceId = pAllianceId;
  Send(request);
}

// Requests made on behalf of an alliance name both the alliance and the player concerned. No
// permission is checked here; the rows only publish the permission flags for the UI.
void AlliancePendingJoinManager::AllianceSendInvite(int64_t pAllianceId, int64_t pPlayerId) {
  auto request = std::make_shared<AllianceInvitationNetRequest>();
  request->AllianceId = pAllianceId;
  request->InviteeId = pPlayerId;
  Send(request);
}

void AlliancePendingJoinManager::AllianceWithdrawInvite(int64_t pAllianceId, int64_t pPlayerId) {
  auto request = std::make_shared<WithdrawAllianceInvitationNetRequest>();
  request->AllianceId = pAllianceId;
  request->InviteeId = pPlayerId;
  Send(request);
}

// Applicants are named through TargetMemberId, unlike the invitation messages, which use
// InviteeId.
void AlliancePendingJoinManager::AllianceAcceptApplication(int64_t pAllianceId, int64_t pPlayerId) {
  auto request = std::make_shared<AcceptAllianceApplicationNetRequest>();
  request->AllianceId = pAllianceId;
  request->TargetMemberId = pPlayerId;
  Send(request);
}

void AlliancePendingJoinManager::AllianceRejectApplication(int64_t pAllianceId, int64_t pPlayerId) {
  auto request = std::make_shared<RejectAllianceApplicationNetRequest>();
  request->AllianceId = pAllianceId;
  request->TargetMemberId = pPlayerId;
  Send(request);
}

// --- badges -----------------------------------------------------------------------------------

AlliancePendingJoinManager::MyAllianceInfoStruct AlliancePendingJoinManager::MyAlliance() const {
  // A snapshot of the player's standing, taken anew on each call. The early returns hand back the
  // struct's defaults, and callers recognise the lack of an alliance by an allianceID of -1.
  MyAllianceInfoStruct mine;
  if (!dataCenter || !dataCenter->FindContainer(AllianceSharedData::KEY)) return mine;
  const auto alliance = dataCenter->GetData<AllianceSharedData>(AllianceSharedData::KEY);
  const auto info = alliance ? alliance->MyAllianceInfo() : nullptr;
  if (!info) return mine;
  mine.allianceID = info->AllianceId;
  // Leadership needs the current user's id as well. If the user container is missing the flag
  // keeps its default; if it exists without a current user the flag is set to false.
  if (dataCenter->FindContainer(UserSharedData::KEY)) {
    const auto user = dataCenter->GetData<UserSharedData>(UserSharedData::KEY);
    const auto current = user ? user->CurrentUserInfo() : nullptr;
    mine.isAllianceLeader = current && info->LeaderId == current->Id();
  }
  const AllianceMemberRank rank = alliance->GetMyRank(*dataCenter);
  // Evaluated once per snapshot and then copied into the rows, so a change of rank shows only when
  // the rows are built again.
  mine.hasInvitationPermission = HasPermission(rank, AlliancePrivileges::INVITE_PLAYERS);
  mine.hasApplicationPermission = HasPermission(rank, AlliancePrivileges::ACCEPT_MEMBERS);
  return mine;
}

// The personal counts come straight from the record. For the alliance types the player must be in
// an alliance: with 3 applications stored and an allianceID of -1 the result is 0. An unknown
// reference also gives 0.
int32_t AlliancePendingJoinManager::GetCountForType(const std::string& pNoticableRef) {
  if (pNoticableRef == "Noticeable.PersonalApplications") return sharedData->GetPlayerApplicationsCount();
  if (pNoticableRef == "Noticeable.PersonalInvites") return sharedData->GetPlayerInvitationsCount();
  const bool alliance = pNoticableRef == "Noticeable.AllianceApplications" || pNoticableRef == "Noticeable.AllianceInvites";
  if (!alliance) return 0;
  // The lists of an alliance the player left are not the player's any more.
  if (MyAlliance().allianceID == -1) return 0;
  return pNoticableRef == "Noticeable.AllianceApplications" ? sharedData->GetAllianceApplicationsCount()
                                                           : sharedData->GetAllianceInvitationsCount();
}

const INoticeableSource::ContextItems& AlliancePendingJoinManager::GetContextItemsForType(const std::string& pNoticableRef) {
  // A lasting empty list, so that an unknown reference can still be answered with a valid
  // reference instead of a dangling one.
  static const ContextItems none;
  const ContextItems* found = FindContextItemsForType(pNoticableRef);
  return found ? *found : none;
}

// Turns a server timestamp into text in UTC. Without the time manager it is read as plain
// milliseconds since the epoch: 86400000 gives "01/02/1970 00:00:00", month first.
std::string AlliancePendingJoinManager::DateText(int64_t pTimestamp) const {
  using namespace std::chrono;
  const auto at = serverTime ? serverTime->GetClientTimeFromServerEpoch(pTimestamp)
                             : servertime::IServerTimeManager::Clock::time_point(milliseconds(pTimestamp));
  // Carries the time since the epoch over to system_clock unchanged, so it relies on both clocks
  // counting from the same epoch. A fraction of a second is not shown.
  const std::time_t seconds = system_clock::to_time_t(time_point_cast<system_clock::duration>(
      system_clock::time_point(duration_cast<system_clock::duration>(at.time_since_epoch()))));
  // gmtime_r writes into this local struct, whereas gmtime would return a shared static buffer.
  // tm_mon counts from 0 and tm_year from 1900, hence the corrections in the format call.
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  // The general date and time form of the invariant culture.
  return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}", utc.tm_mon + 1, utc.tm_mday, utc.tm_year + 1900, utc.tm_hour,
                     utc.tm_min, utc.tm_sec);
}

// Builds the row shared by the two personal lists. The two flags are set at once; the rest is
// written by fill, which works whether it is called before this method returns or later. Until
// then the row is usable but incomplete.
library::ValueDictionaryPtr AlliancePendingJoinManager::PlayerAllianceContext(int64_t pAllianceId, int64_t pPlayerId,
                                                                             int64_t pTimestamp,
                                                                             const MyAllianceInfoStruct& pMine) {
  auto row = std::make_shared<library::ValueDictionary>();
  (*row)["isInAlliance"] = library::Value(pAllianceId != -1);
  (*row)["selfLeader"] = library::Value(pMine.isAllianceLeader);
  const std::string date = DateText(pTimestamp);
  // A weak pointer, so a waiting callback does not keep a discarded row alive. The callback needs
  // nothing from this manager: the date is formatted beforehand and copied in.
  std::weak_ptr<library::ValueDictionary> weakRow = row;
  auto fill = [weakRow, pPlayerId, date](std::shared_ptr<AllianceInfo> pInfo,
                                         std::shared_ptr<AllianceManager::MembersList> pMembers) {
    auto target = weakRow.lock();
    if (!target) return;
    auto& r = *target;
    // With no alliance info the alliance fields are left out of the row, not set to blanks, so
    // readers must cope with missing keys.
    if (pInfo) {
      r["AllianceId"] = library::Value(pInfo->AllianceId);
      r["BannerId"] = library::Value(pInfo->BannerId);
      r["BannerColorId"] = library::Value(pInfo->ColorId);
      r["AlliancePower"] = library::Value(pInfo->AlliancePower);
      // Name and tag pass through EscapeTags so that tags inside them appear as text and are not
      // read as markup. The member name below gets the same treatment.
      r["AllianceName"] = library::Value::Literal(library::TextMarkup::EscapeTags(pInfo->Name));
      r["AllianceTag"] = library::Value::Literal(library::TextMarkup::EscapeTags(pInfo->Tag));
      r["AllianceMemberCount"] = library::Value(pInfo->MemberCount);
      r["AllianceMemberMax"] = library::Value(pInfo->MaxPlayerCapacity);
      r["AllianceMemberText"] = library::Value(GameText::FormatGet("DIVIDE_SYMBOL", pInfo->MemberCount, pInfo->MaxPlayerCapacity));
      // An unknown language leaves the icon key out, while a known language with no image sets it
      // to an empty string.
      if (auto language = GameText::GetLanguageData(pInfo->LanguageID)) {
        r["AllianceLanguageIcon"] = library::Value(language->Image.value_or(""));
      }
      // Invitation rows pass a player id to look up; application rows pass -1 and skip this part,
      // so they have no PlayerId or PersonName.
      if (pMembers && pPlayerId != -1) {
        r["PlayerId"] = library::Value(pPlayerId);
        for (const auto& member : *pMembers) {
          // isAllianceLeader speaks of this member, selfLeader of the local player. If the id is
          // not among the members, PlayerId is set but the name and the leader flag stay absent.
          if (member && member->UserId == pPlayerId) {
            r["PersonName"] = library::Value::Literal(library::TextMarkup::EscapeTags(member->UserName));
            r["isAllianceLeader"] = library::Value(member->UserId == pInfo->LeaderId);
            break;
          }
        }
      }
    }
    // Written outside the check for alliance info, so the date appears even when the alliance
    // could not be found.
    r["DateText"] = library::Value(date);
  };
  if (allianceManager) {
    allianceManager->GetAllianceData(pAllianceId, fill);
  } else {
    // Called by hand so that the row still receives its date when there is no manager to ask.
    fill(nullptr, nullptr);
  }
  return row;
}

library::ValueDictionaryPtr AlliancePendingJoinManager::GetPlayerApplicationContext(
    const network::servermessages::PlayerApplicationData& pEntry, const MyAllianceInfoStruct& pMine) {
  // The entry's Id is the alliance's id here. The -1 says that no member is to be looked up.
  auto row = PlayerAllianceContext(pEntry.Id, -1, pEntry.Timestamp, pMine);
  auto throttle = std::make_shared<InteractionThrottle>(ACTION_THROTTLE_SECONDS);
  // Copied out because the action runs long after pEntry, a reference into the list, may have been
  // replaced. The captured this means the action may be run only while the manager exists.
  const int64_t alliance = pEntry.Id;
  (*row)["WithdrawAction"] = Throttled(throttle, [this, alliance] { PlayerWithrawApplication(alliance); });
  return row;
}

library::ValueDictionaryPtr AlliancePendingJoinManager::GetPlayerInvitationContext(
    const network::servermessages::PlayerInvitationData& pEntry, const MyAllianceInfoStruct& pMine) {
  auto row = PlayerAllianceContext(pEntry.Id, pEntry.PlayerId, pEntry.Timestamp, pMine);
  // One throttle serves both buttons, so a tap on accept followed quickly by one on reject is
  // limited as if both were the same button.
  auto throttle = std::make_shared<InteractionThrottle>(ACTION_THROTTLE_SECONDS);
  const int64_t alliance = pEntry.Id;
  (*row)["AcceptAction"] = Throttled(throttle, [this, alliance] { PlayerAcceptInvite(alliance); });
  (*row)["RejectAction"] = Throttled(throttle, [this, alliance] { PlayerRejectInvite(alliance); });
  return row;
}

// Unlike the personal rows, this one is complete on return: it asks for no alliance data and gives
// only the applicant's id, leaving a name to whoever displays it.
library::ValueDictionaryPtr AlliancePendingJoinManager::GetAllianceApplicationContext(
    const network::servermessages::AllianceApplicationData& pEntry, const MyAllianceInfoStruct& pMine) {
  auto row = std::make_shared<library::ValueDictionary>();
  auto throttle = std::make_shared<InteractionThrottle>(ACTION_THROTTLE_SECONDS);
  // The alliance is fixed when the row is built. The caller returns early for an allianceID of -1,
  // so the actions always carry a real alliance.
  const int64_t alliance = pMine.allianceID;
  const int64_t player = pEntry.UserId;
  (*row)["HasPermissionApplication"] = library::Value(pMine.hasApplicationPermission);
  (*row)["selfLeader"] = library::Value(pMine.isAllianceLeader);
  (*row)["DateText"] = library::Value(DateText(pEntry.Timestamp));
  (*row)["PlayerId"] = library::Value(player);
  (*row)["AcceptAction"] = Throttled(throttle, [this, alliance, player] { AllianceAcceptApplication(alliance, player); });
  (*row)["RejectAction"] = Throttled(throttle, [this, alliance, player] { AllianceRejectApplication(alliance, player); });
  return row;
}

library::ValueDictionaryPtr AlliancePendingJoinManager::GetAllianceInvitationContext(
    const network::servermessages::AllianceInvitationData& pEntry, const MyAllianceInfoStruct& pMine) {
  auto row = std::make_shared<library::ValueDictionary>();
  auto throttle = std::make_shared<InteractionThrottle>(ACTION_THROTTLE_SECONDS);
  // The entry holds just the invited player, so the alliance id has to come from the snapshot, as
  // in the application rows.
  const int64_t alliance = pMine.allianceID;
  const int64_t player = pEntry.UserId;
  (*row)["selfLeader"] = library::Value(pMine.isAllianceLeader);
  (*row)["HasPermissionInvitation"] = library::Value(pMine.hasInvitationPermission);
  (*row)["PlayerId"] = library::Value(player);
  (*row)["DateText"] = library::Value(DateText(pEntry.Timestamp));
  (*row)["WithdrawAction"] = Throttled(throttle, [this, alliance, player] { AllianceWithdrawInvite(alliance, player); });
  return row;
}

template <class T, class F>
const INoticeableSource::ContextItems& AlliancePendingJoinManager::GetContextListFromData(ContextItems& pRows,
                                                                                           const std::vector<T>& pList,
                                                                                           F&& pBuild) {
  // Rebuilds the member list in place and returns a reference to it. The reference stays usable,
  // but the next request for the same type replaces the rows, so iterators into it must not be
  // kept.
  pRows.clear();
  for (const T& entry : pList) pRows.push_back(pBuild(entry));
  return pRows;
}

const INoticeableSource::ContextItems* AlliancePendingJoinManager::FindContextItemsForType(const std::string& pNoticableRef) {
  // Taken once before any row is built, so all rows of one answer agree on leadership and
  // permissions. The builders below capture it by reference, which holds because they run before
  // this method returns.
  const MyAllianceInfoStruct mine = MyAlliance();
  if (pNoticableRef == "Noticeable.PersonalApplications") {
    return &GetContextListFromData(personalApplicationsContextList, sharedData->GetPlayerApplications(),
                                   [&](const auto& pEntry) { return GetPlayerApplicationContext(pEntry, mine); });
  }
  if (pNoticableRef == "Noticeable.PersonalInvites") {
    return &GetContextListFromData(personalInvitationsContextList, sharedData->GetPlayerInvitations(),
                                   [&](const auto& pEntry) { return GetPlayerInvitationContext(pEntry, mine); });
  }
  if (pNoticableRef == "Noticeable.AllianceApplications") {
    // Entries may still be stored for an alliance the player is no longer in. The row list is
    // emptied, so this agrees with the 0 from GetCountForType, and rows built earlier are
    // released.
    if (mine.allianceID == -1) {
      allianceApplicationsContextList.clear();
      return &allianceApplicationsContextList;
    }
    return &GetContextListFromData(allianceApplicationsContextList, sharedData->GetAllianceApplications(),
                                   [&](const auto& pEntry) { return GetAllianceApplicationContext(pEntry, mine); });
  }
  if (pNoticableRef == "Noticeable.AllianceInvites") {
    if (mine.allianceID == -1) {
      allianceInvitationsContextList.clear();
      return &allianceInvitationsContextList;
    }
    return &GetContextListFromData(allianceInvitationsContextList, sharedData->GetAllianceInvitations(),
                                   [&](const auto& pEntry) { return GetAllianceInvitationContext(pEntry, mine); });
  }
  // Null means an unknown reference, as distinct from a known type with no entries, which returns
  // an empty list.
  return nullptr;
}

}  // namespace vyk::quillon

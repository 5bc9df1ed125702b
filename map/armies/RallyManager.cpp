/*
 * Server messages flow through the On... handlers into one store, where incoming and outgoing
 * rallies lie together under their ids, and Announce then tells the readers of the published
 * container. Commands go the other way: they check the store, send a request and leave the store
 * alone, so their effect shows up here only when the server sends a list or a push. Membership,
 * leadership and badge answers are worked out from the store at the moment of the call. Listen
 * must be on before a fetch, because the reply to a fetch is taken up by a listener and not by the
 * task of the request.
 */
#include "map/armies/RallyManager.h"

#include <fmt/format.h>

#include "core/TextMarkup.h"
#include "core/UserSharedData.h"
#include "log/Debug.h"
#include "map/model/IMapManager.h"
#include "map/model/MarchIntent.h"
#include "map/armies/MessageListening.h"
#include "net/MessageUtil.h"
#include "net/startup/IServerTimeManager.h"

namespace vyk::quillon::rally {

using namespace network::servermessages;

namespace {
constexpr const char* LOG_FILTER = "Rally";
}

// The time source is kept as a plain pointer and handed to each record built later, so it must
// outlive this service.
RallyManager::RallyManager(std::shared_ptr<library::IDataCenter> pDataCenter,
                           std::shared_ptr<network::IQuillonServerConnection> pServerConnection,
                           std::shared_ptr<servertime::IServerTimeManager> pServerTimeManager,
                           std::shared_ptr<army::IAllianceMembership> pAllianceMembership,
                           std::shared_ptr<army::IAllianceChanges> pAllianceChanges, library::ITime& pTime)
    : dataCenter(std::move(pDataCenter)),
      serverConnection(std::move(pServerConnection)),
      serverTimeManager(std::move(pServerTimeManager)),
      allianceMembership(std::move(pAllianceMembership)),
      allianceChanges(std::move(pAllianceChanges)),
      time(&pTime),
      store(std::make_shared<RallySharedDataInternal>()) {
  if (dataCenter) {
    // The container shares the very object that store points to, so changes to the store are
    // visible to readers at once and Announce only has to signal them. Without a data centre the
    // container stays null and Announce does nothing.
    container = dataCenter->CreateDataContainer<RallySharedData>(RallySharedData::KEY,
                                                                 std::shared_ptr<RallySharedData>(store));
  }
}

RallyManager::~RallyManager() { Dispose(); }

const std::vector<MethodDeclaration<RallyManager>>& RallyManager::StartupMethods() {
  static const std::vector<MethodDeclaration<RallyManager>> table = {
      {"InitializeManager", &RallyManager::InitializeManager,
       InitializingMethodAttribute(InitializingFlag::RegularManager, 5,
                                   {"SERVER_TIME_MANAGER_READY", "ALLIANCE_MANAGER_READY"}),
       std::nullopt},
      {"ResetManager", &RallyManager::ResetManager, std::nullopt, ResettingMethodAttribute(ResettingFlags::AnyReset, 0)},
  };
  return table;
}

void RallyManager::Listen(bool pOn) {
  // Makes repeated calls harmless: a second registration would deliver messages twice, and Dispose
  // followed by the destructor runs Listen(false) twice.
  if (listening == pOn) return;
  listening = pOn;
  if (allianceChanges) {
    // Adding and removing each use a newly made listener, so removal depends on both being built
    // from the same object and the same method.
    const auto changed = army::IAllianceChanges::ChangedListener::From(this, &RallyManager::OnAllianceDataChanged);
    if (pOn) {
      allianceChanges->AddAllianceChangedListener(changed);
    } else {
      allianceChanges->RemoveAllianceChangedListener(changed);
    }
  }
  if (!serverConnection) return;
  auto& connection = *serverConnection;
  army::ListenTo<RalliesNetResponse>(connection, pOn, this, &RallyManager::OnRallies);
  army::ListenTo<IncomingRalliesNetPush>(connection, pOn, this, &RallyManager::OnIncomingRallies);
  army::ListenTo<IncomingRallyAddedNetPush>(connection, pOn, this, &RallyManager::OnIncomingAdded);
  army::ListenTo<IncomingRallyRemovedNetPush>(connection, pOn, this, &RallyManager::OnIncomingRemoved);
  army::ListenTo<OutgoingRalliesNetPush>(connection, pOn, this, &RallyManager::OnOutgoingRallies);
  army::ListenTo<OutgoingRallyAddedNetPush>(connection, pOn, this, &RallyManager::OnOutgoingAdded);
  army::ListenTo<OutgoingRallyRemovedNetPush>(connection, pOn, this, &RallyManager::OnOutgoingRemoved);
}

void RallyManager::SetAllianceServices(std::shared_ptr<army::IAllianceMembership> pMembership,
                                       std::shared_ptr<army::IAllianceChanges> pChanges) {
  const bool wasListening = listening;
  // Listen works on the current member pointers, so the old alliance service has to be
  // unsubscribed before it is replaced. Swapping first would leave this object registered with the
  // old service. The last step restores the earlier state, so nothing gets registered if listening
  // had not begun.
  Listen(false);
  allianceMembership = std::move(pMembership);
  allianceChanges = std::move(pChanges);
  Listen(wasListening);
}

void RallyManager::InitializeManager() {
  if (!PrepareForInitialization(false, false)) return;
  Listen(true);
  FetchAllRalliesFromServer();
  FinishInitialization();
}

void RallyManager::ResetManager() {
  // Listening stops before the store is emptied, so that no later push fills it again. It also
  // clears the flag, without which the next InitializeManager would return early from Listen(true)
  // and register nothing.
  Listen(false);
  store->Reset();
  ResetInitialization();
}

void RallyManager::Dispose() {
  Listen(false);
  store->Reset();
}

void RallyManager::Announce() {
  if (container) container->NotifyChange();
}

void RallyManager::Store(const ServerRallyData& pRally) {
  // The new record starts from the server's data alone: whatever LazyLoadPlayerInfo had put into
  // the old record of this id is not carried over. Anyone still holding the old pointer keeps
  // seeing the old record.
  store->AddRally(std::make_shared<RallyData>(pRally, *time, serverTimeManager.get()));
}

// Store does not notify, so a list of ten rallies causes one notification and not ten. An absent
// list stores nothing but still notifies.
void RallyManager::Process(const std::optional<std::vector<ServerRallyData>>& pRallies) {
  if (pRallies) {
    for (const auto& rally : *pRallies) Store(rally);
  }
  Announce();
}

void RallyManager::OnRallies(const std::shared_ptr<RalliesNetResponse>& pMessage) {
  // FetchAllRalliesFromServer has emptied the store already, but pushes handled between request
  // and reply may have added records. Emptying again leaves exactly what the reply lists; a rally
  // found in both lists keeps its outbound record.
  store->Reset();
  Process(pMessage->Inbound);
  Process(pMessage->Outbound);
  Debug::Log(LOG_FILTER, fmt::format("Rallies: {} recorded.", store->Count()));
  Announce();
}

void RallyManager::OnIncomingRallies(const std::shared_ptr<IncomingRalliesNetPush>& pMessage) { Process(pMessage->Rallies); }
void RallyManager::OnOutgoingRallies(const std::shared_ptr<OutgoingRalliesNetPush>& pMessage) { Process(pMessage->Rallies); }

void RallyManager::OnIncomingAdded(const std::shared_ptr<IncomingRallyAddedNetPush>& pMessage) {
  if (pMessage->Rally) Store(*pMessage->Rally);
  Announce();
}

void RallyManager::OnOutgoingAdded(const std::shared_ptr<OutgoingRallyAddedNetPush>& pMessage) {
  if (pMessage->Rally) Store(*pMessage->Rally);
  Announce();
}

void RallyManager::OnIncomingRemoved(const std::shared_ptr<IncomingRallyRemovedNetPush>& pMessage) {
  // Removal goes by id alone, since the store does not note whether a record came as incoming or
  // outgoing.
  store->RemoveRally(pMessage->RallyID);
  Announce();
}

void RallyManager::OnOutgoingRemoved(const std::shared_ptr<OutgoingRallyRemovedNetPush>& pMessage) {
  store->RemoveRally(pMessage->RallyID);
  Announce();
}

void RallyManager::OnAllianceDataChanged(bool pHasAlliance) {
  if (!pHasAlliance) FetchAllRalliesFromServer();
}

void RallyManager::FetchAllRalliesFromServer() {
  // Emptied without a notification, so readers are first told of the change when the reply or a
  // push is handled.
  store->Reset();
  if (serverConnection) serverConnection->SendMessageTask(std::make_shared<RalliesNetRequest>(), false);
}

// --- commands ---

template <class Reply>
std::shared_ptr<IRallyManager::CommandTask> RallyManager::Send(std::shared_ptr<BaseMessage> pRequest) {
  // The caller's task carries no value; the reply is checked only so that a bad one fails the
  // task. Callers test serverConnection before they come here.
  return serverConnection->SendMessageTask(std::move(pRequest), false)->ThenRunInMainThread([](const Response& pReply) {
    network::MessageUtil::ValidateResponse<Reply>(pReply);
  });
}

std::shared_ptr<IRallyManager::IdTask> RallyManager::JoinRally(int64_t pRallyId, const Army& pHeroArmy) {
  auto request = std::make_shared<JoinRallyNetRequest>();
  request->RallyId = pRallyId;
  request->Units = pHeroArmy;
  return serverConnection->SendMessageTask(std::move(request), false)->ThenRunInMainThread([](const Response& pReply) {
    return network::MessageUtil::ValidateResponse<JoinRallyNetResponse>(pReply)->ArmyId;
  });
}

std::shared_ptr<IRallyManager::IdTask> RallyManager::CreateRally(int32_t pRealmId, library::Point2D pLocation,
                                                                 const Army& pHeroArmy, bool pIncludeCommander,
                                                                 int32_t pCountdownTimeInSeconds, bool pIsRelicCity) {
  const auto intent = pIsRelicCity ? MarchIntent::AttackRelicCity : MarchIntent::Attack;
  auto request = std::make_shared<CreateRallyNetRequest>(pCountdownTimeInSeconds, pRealmId, pLocation.x, pLocation.y,
                                                         pIncludeCommander, pHeroArmy, static_cast<int32_t>(intent));
  return serverConnection->SendMessageTask(std::move(request), false)->ThenRunInMainThread([](const Response& pReply) {
    return network::MessageUtil::ValidateResponse<RallyCreatedNetResponse>(pReply)->RallyId;
  });
}

// Null means that nothing was sent, because the rally is unknown or there is no connection, so
// callers must test the result before using the task. KickRallyMember and InstantWithdrawRally do
// the same when the leader check turns the order down.
std::shared_ptr<IRallyManager::CommandTask> RallyManager::WithdrawRally(int64_t pRallyId) {
  if (!store->GetRally(pRallyId) || !serverConnection) return nullptr;
  // The leader's withdrawal cancels the whole rally, while another member takes back only an army.
  if (IsLeaderOf(pRallyId)) {
    auto request = std::make_shared<CancelRallyNetRequest>();
    request->RallyId = pRallyId;
    return Send<CancelRallyNetResponse>(std::move(request));
  }
  auto request = std::make_shared<WithdrawRallyArmyNetRequest>();
  request->RallyId = pRallyId;
  return Send<WithdrawRallyArmyNetResponse>(std::move(request));
}

std::shared_ptr<IRallyManager::CommandTask> RallyManager::KickRallyMember(int32_t, int64_t pMemberID,
                                                                          int64_t pRallyID) {
  if (!store->GetRally(pRallyID) || !IsLeaderOf(pRallyID) || !serverConnection) return nullptr;
  auto request = std::make_shared<KickRallyMemberNetRequest>();
  request->memberId = pMemberID;
  request->rallyId = pRallyID;
  return Send<KickRallyMemberNetResponse>(std::move(request));
}

std::shared_ptr<IRallyManager::CommandTask> RallyManager::InstantWithdrawRally(int64_t pArmyId, int64_t pRallyId) {
  if (!store->GetRally(pRallyId) || IsLeaderOf(pRallyId) || !serverConnection) return nullptr;
  auto request = std::make_shared<InstantWithdrawRallyArmyNetRequest>();
  request->ArmyId = pArmyId;
  request->RallyId = pRallyId;
  // The instant request is answered with the same reply type as the ordinary withdrawal, so that
  // is the type to check for.
  return Send<WithdrawRallyArmyNetResponse>(std::move(request));
}

// --- questions ---

int64_t RallyManager::LocalUserId() const {
  if (!dataCenter) return 0;
  const auto user = dataCenter->GetData<UserSharedData>(UserSharedData::KEY);
  const auto info = user ? user->CurrentUserInfo() : nullptr;
  // Zero stands for a user who is not known yet; callers that compare ids must rule it out first.
  return info ? info->Id() : 0;
}

bool RallyManager::IsLeaderOf(int64_t pRallyId) const {
  const auto rally = store->GetRally(pRallyId);
  if (!rally || !rally->Leader()) return false;
  const int64_t user = LocalUserId();
  return user != 0 && rally->Leader()->Id() == user;
}

bool RallyManager::IsMemberInRally(int64_t pPlayerId, int64_t pRallyId) const {
  const auto rally = store->GetRally(pRallyId);
  if (!rally) return false;
  // Membership means owning one of the rally's armies. The leader gets no special treatment and
  // counts only through an army of his own.
  for (const auto& army : rally->RallyArmies()) {
    if (army->Owner() && army->Owner()->Id() == pPlayerId) return true;
  }
  return false;
}

bool RallyManager::IsMemberInAnyRally(int64_t pPlayerId) const {
  for (const auto& rally : store->GetRallyDataList()) {
    if (IsMemberInRally(pPlayerId, rally->RallyId())) return true;
  }
  return false;
}

void RallyManager::GetAllRallies(std::vector<std::shared_ptr<IRallyData>>& pRallyList, int64_t playerID) const {
  store->GetRallies(pRallyList);
  // Only -1 turns the filter off; any other id, 0 included, keeps just the rallies in which that
  // player has an army.
  if (playerID == -1) return;
  std::erase_if(pRallyList, [&](const std::shared_ptr<IRallyData>& pRally) {
    return !pRally || !IsMemberInRally(playerID, pRally->RallyId());
  });
}

bool RallyManager::CanJoin(const IRallyData& pRally, int64_t pUserId) const {
  const auto& target = pRally.TargetPlayer();
  // Rallies with no target player are not offered, nor are those aimed at the user.
  if (!target || target->Id() == pUserId) return false;
  // With a gathering time of 300 seconds, 60 elapsed seconds give 0.2 and the rally is still open;
  // at 300 the value is 1.0 and it is closed.
  if (pRally.StartTime().ElapsedPercentage() >= 1.0F) return false;
  return !IsMemberInRally(pUserId, pRally.RallyId());
}

int32_t RallyManager::GetCountForType(const std::string& pNoticableRef) {
  const int64_t user = LocalUserId();
  int32_t count = 0;
  if (pNoticableRef == OUTGOING_BADGE) {
    for (const auto& rally : store->GetRallyDataList()) {
      const int64_t leader = rally->Leader() ? rally->Leader()->Id() : 0;
      // A missing leader is read as id 0, so without the test for a known user such a rally would
      // count as the user's own before login data is there.
      const bool mine = user != 0 && leader == user;
      if (mine || (allianceMembership && allianceMembership->IsPlayerAnAlly(leader))) ++count;
    }
  } else if (pNoticableRef == INCOMING_BADGE) {
    for (const auto& rally : store->GetRallyDataList()) {
      if (user != 0 && rally->TargetID() == user) ++count;
    }
  }
  return count;
}

const INoticeableSource::ContextItems& RallyManager::GetContextItemsForType(const std::string& pNoticableRef) {
  // The result refers to a member that the next call clears and refills, whichever badge it asks
  // for, so callers must not rely on it beyond that.
  contextItems.clear();
  if (pNoticableRef != OUTGOING_BADGE) return contextItems;
  const int64_t user = LocalUserId();
  for (const auto& rally : store->GetRallyDataList()) {
    // Rows are stricter than the badge count. With three allied rallies, one of which the user has
    // already joined, GetCountForType gives 3 while at most two rows appear here.
    if (!CanJoin(*rally, user)) continue;
    auto item = std::make_shared<library::ValueDictionary>();
    item->insert_or_assign("RallyID", library::Value(rally->RallyId()));
    // Players' names: literal with their tags escaped, so a badge row shows them as written.
    const auto named = [](const std::string& pName) { return library::Value::Literal(library::TextMarkup::EscapeTags(pName)); };
    item->insert_or_assign("LeaderName", named(rally->Leader() ? rally->Leader()->Name() : std::string()));
    item->insert_or_assign("TargetName", named(rally->TargetPlayer() ? rally->TargetPlayer()->Name() : std::string()));
    // Counts armies, so a player with two armies in the rally adds 2.
    item->insert_or_assign("MemberCount", library::Value(static_cast<int32_t>(rally->RallyArmies().size())));
    contextItems.push_back(std::move(item));
  }
  return contextItems;
}

}  // namespace vyk::quillon::rally

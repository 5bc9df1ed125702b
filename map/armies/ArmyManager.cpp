/*
 * Keeps a local copy of the marches the game server reports and sends the player's army orders.
 * Server messages enter through the handlers that Listen registers; each handler changes the
 * shared record and then calls Announce, so readers of the published container learn of it. Orders
 * go the other way: they become requests whose replies only complete the returned task, and the
 * record waits for the next march message. Listening has to start before the first march request
 * goes out, and has to stop before the record is cleared or the manager is destroyed. The
 * remaining methods answer questions from the record and from game data, such as march times and
 * badge counts.
 */
#include "map/armies/ArmyManager.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>

#include "app/services/IGameData.h"
#include "core/SaturatingCast.h"
#include "data/core/BoostableUtil.h"
#include "data/core/GameVariablesGameData.h"
#include "data/core/LogisticsGameData.h"
#include "data/core/RelicCityGameData.h"
#include "log/Debug.h"
#include "map/armies/MessageListening.h"
#include "net/MessageUtil.h"
#include "net/messages/RalliesMessages.h"
#include "logic/conditions/ObjectiveEvent.h"

namespace vyk::quillon::army {

using namespace network::servermessages;

namespace {

constexpr const char* LOG_FILTER = "Army";
constexpr const char* INCOMING_BADGE = "Noticeable.HasIncomingArmy";
constexpr const char* OUTGOING_BADGE = "Noticeable.HasOutgoingArmy";
// Stands in for the base cell while the real one is unknown, so march records can still be built
// before the base location is available.
const library::Point2D NO_BASE(-1, -1);

// The limit is eight times the smallest positive float, about 1.1e-44, so this catches zero and
// almost nothing else: a speed of 0.001 passes as a real speed. NaN compares false and passes too,
// which is why MarchSeconds also checks its result.
bool NearlyZero(float pValue) { return std::fabs(pValue) < std::numeric_limits<float>::denorm_min() * 8.0F; }

template <class T>
const std::vector<T>& OrEmpty(const std::optional<std::vector<T>>& pList) {
  // One shared empty vector per element type lets an absent list be read without a copy or a null
  // check. The result refers either to it or into the optional passed in, so it must not be used
  // after that optional is gone.
  static const std::vector<T> empty;
  return pList ? *pList : empty;
}

}  // namespace

ArmyManager::ArmyManager(std::shared_ptr<network::IQuillonServerConnection> pServerConnection,
                         std::shared_ptr<library::IDataCenter> pDataCenter, std::shared_ptr<IGameData> pGameData,
                         std::shared_ptr<IObjectiveManager> pObjectiveManager,
                         std::shared_ptr<IAllianceMembership> pAllianceManager,
                         std::shared_ptr<IPlayerBaseLocation> pPlayerBaseLocation)
    : serverConnection(std::move(pServerConnection)),
      dataCenter(std::move(pDataCenter)),
      gameData(std::move(pGameData)),
      objectiveManager(std::move(pObjectiveManager)),
      allianceManager(std::move(pAllianceManager)),
      playerBaseLocation(std::move(pPlayerBaseLocation)),
      sharedData(std::make_shared<ArmySharedDataInternal>()) {
  // The container is given the same object that sharedData points to, so changes made by the
  // handlers are visible to its readers without copying. Without a data centre the container stays
  // null and the manager still keeps its record.
  if (dataCenter) {
    container = dataCenter->CreateDataContainer<ArmySharedData>(ArmySharedData::KEY,
                                                                std::shared_ptr<ArmySharedData>(sharedData));
  }
}

ArmyManager::~ArmyManager() {
  *alive = false;
  // The listeners were registered with this object's pointer, so they must be gone before the
  // object is. If Dispose has already run, Listen(false) returns at once.
  Dispose();
}

const std::vector<MethodDeclaration<ArmyManager>>& ArmyManager::StartupMethods() {
  static const std::vector<MethodDeclaration<ArmyManager>> table = {
      {"InitializeManager", &ArmyManager::InitializeManager,
       InitializingMethodAttribute(InitializingFlag::RegularManager, 5, {"ALLIANCE_MANAGER_READY"}), std::nullopt},
      {"ResetManager", &ArmyManager::ResetManager, std::nullopt, ResettingMethodAttribute(ResettingFlags::AnyReset, 0)},
  };
  return table;
}

// Registers or unregisters everything through one list of calls, so what is added is also what is
// removed. The flag makes repeated calls harmless: a second Listen(true) would otherwise register
// each handler twice and apply every message twice.
void ArmyManager::Listen(bool pOn) {
  if (listening == pOn) return;
  listening = pOn;
  if (playerBaseLocation) {
    // The listener is built afresh on each call, so removal relies on one made from the same
    // object and method matching the one added earlier.
    const auto moved = IPlayerBaseLocation::MovedListener::From(this, &ArmyManager::OnBaseMoved);
    if (pOn) {
      playerBaseLocation->AddBaseMovedListener(moved);
    } else {
      playerBaseLocation->RemoveBaseMovedListener(moved);
    }
  }
  if (!serverConnection) return;
  auto& connection = *serverConnection;
  ListenTo<MarchesNetResponse>(connection, pOn, this, &ArmyManager::OnMarches);
  ListenTo<IncomingArmyListNetResponse>(connection, pOn, this, &ArmyManager::OnIncoming);
  ListenTo<OutgoingArmyListNetResponse>(connection, pOn, this, &ArmyManager::OnOutgoing);
  ListenTo<ArmyRemovedNetResponse>(connection, pOn, this, &ArmyManager::OnRemoved);
  ListenTo<AllianceMarchesNetResponse>(connection, pOn, this, &ArmyManager::OnAllianceMarches);
  ListenTo<AllianceInboundMarchAddedNetPush>(connection, pOn, this, &ArmyManager::OnAllianceInboundAdded);
  ListenTo<AllianceInboundMarchUpdatedNetPush>(connection, pOn, this, &ArmyManager::OnAllianceInboundUpdated);
  ListenTo<AllianceInboundMarchRemovedNetPush>(connection, pOn, this, &ArmyManager::OnAllianceInboundRemoved);
  ListenTo<AllianceOutboundMarchAddedNetPush>(connection, pOn, this, &ArmyManager::OnAllianceOutboundAdded);
  ListenTo<AllianceOutboundMarchUpdatedNetPush>(connection, pOn, this, &ArmyManager::OnAllianceOutboundUpdated);
  ListenTo<AllianceOutboundMarchRemovedNetPush>(connection, pOn, this, &ArmyManager::OnAllianceOutboundRemoved);
}

// The order matters: the old source must still be in place when Listen(false) runs, or its
// listener would never be removed and it would go on calling this manager. The message listeners
// are taken off and put back along the way. Records already held keep their base cell until the
// new source reports a move.
void ArmyManager::SetPlayerBaseLocation(std::shared_ptr<IPlayerBaseLocation> pPlayerBaseLocation) {
  const bool wasListening = listening;
  Listen(false);
  playerBaseLocation = std::move(pPlayerBaseLocation);
  if (wasListening) Listen(true);
}

engine::Routine ArmyManager::InitializeManager() {
  if (!PrepareForInitialization(false, false)) co_return;
  // Listening comes before the requests because the replies are applied by OnMarches and
  // OnAllianceMarches; this routine only watches whether the tasks have finished.
  Listen(true);
  auto marches = serverConnection->SendMessageTask(std::make_shared<MarchesNetRequest>(), false);
  // On this path nobody waits for the march reply, so initialization can finish while the personal
  // record is still empty; the reply fills it later.
  if (!allianceManager || !allianceManager->IsLocalPlayerInAnAlliance()) {
    FinishInitialization();
    co_return;
  }
  // Both requests are under way before the first wait, so the waits overlap: replies after 2 and 3
  // seconds cost about 3 seconds, not 5.
  auto alliance = serverConnection->SendMessageTask(std::make_shared<AllianceMarchesNetRequest>(), false);
  while (!marches->IsFinished()) co_await engine::WaitForNextFrame{};
  while (!alliance->IsFinished()) co_await engine::WaitForNextFrame{};
  FinishInitialization();
}

void ArmyManager::ResetManager() {
  // Unregistering first keeps a late message from refilling the record after it has been cleared.
  Listen(false);
  sharedData->Clear();
  ResetInitialization();
}

void ArmyManager::Dispose() {
  Listen(false);
  sharedData->Clear();
}

void ArmyManager::Announce() {
  // There is no container when the manager was built without a data centre; checking here lets the
  // handlers call this unconditionally.
  if (container) container->NotifyChange();
}

library::Point2D ArmyManager::BaseCell() const {
  const auto base = playerBaseLocation ? playerBaseLocation->GetPlayerBaseLocation() : std::nullopt;
  return base ? *base : NO_BASE;
}

// --- the march messages ---

void ArmyManager::OnMarches(const std::shared_ptr<MarchesNetResponse>& pMessage) {
  // The base is read once so that both lists are recorded against the same cell. The flag in the
  // two updates is false for incoming and true for outgoing marches, and readers are told only
  // after both are in.
  const auto base = BaseCell();
  sharedData->UpdatePersonalArmies(OrEmpty(pMessage->Inbound), false, base);
  sharedData->UpdatePersonalArmies(OrEmpty(pMessage->Outbound), true, base);
  Debug::Log(LOG_FILTER, fmt::format("Armies: {} incoming and {} outgoing marches from the server, {} recorded.",
                                     OrEmpty(pMessage->Inbound).size(), OrEmpty(pMessage->Outbound).size(),
                                     sharedData->PersonalCount()));
  Announce();
}

void ArmyManager::OnIncoming(const std::shared_ptr<IncomingArmyListNetResponse>& pMessage) {
  sharedData->UpdatePersonalArmies(OrEmpty(pMessage->ArmyData), false, BaseCell());
  Announce();
}

void ArmyManager::OnOutgoing(const std::shared_ptr<OutgoingArmyListNetResponse>& pMessage) {
  sharedData->UpdatePersonalArmies(OrEmpty(pMessage->ArmyData), true, BaseCell());
  Announce();
}

void ArmyManager::OnRemoved(const std::shared_ptr<ArmyRemovedNetResponse>& pMessage) {
  // No direction is passed, so the sender of the message need not say whether a removed march was
  // incoming or outgoing.
  sharedData->RemovePersonalArmies(OrEmpty(pMessage->RemovedArmies));
  Announce();
}

void ArmyManager::OnAllianceMarches(const std::shared_ptr<AllianceMarchesNetResponse>& pMessage) {
  // This reply replaces the whole alliance record, unlike the pushes below, which change single
  // entries. Both directions are emptied first so that marches absent from the reply do not
  // linger.
  sharedData->ClearAllianceMarches(true);
  sharedData->ClearAllianceMarches(false);
  ArmySharedDataInternal::Records outgoing;
  ArmySharedDataInternal::Records incoming;
  // The list a march arrives in does not decide where it is filed; its owner does. An ally's march
  // found in InboundMarches is still recorded as outgoing, and a stranger's march in
  // OutboundMarches as incoming.
  for (const auto* list : {&pMessage->InboundMarches, &pMessage->OutboundMarches}) {
    for (const auto& march : OrEmpty(*list)) {
      // Without an owner the direction cannot be decided, so the march is left out.
      if (!march.Owner) continue;
      // With no alliance manager nobody counts as an ally, and all owned marches are filed as
      // incoming.
      if (allianceManager && allianceManager->IsPlayerAnAlly(march.Owner->Id)) {
        outgoing.push_back(march);
      } else {
        incoming.push_back(march);
      }
    }
  }
  sharedData->UpdateAllianceArmies(outgoing, true);
  sharedData->UpdateAllianceArmies(incoming, false);
  Debug::Log(LOG_FILTER, fmt::format("Armies: {} alliance marches recorded.", sharedData->AllianceCount()));
  Announce();
}

void ArmyManager::OnAllianceInboundAdded(const std::shared_ptr<AllianceInboundMarchAddedNetPush>& pMessage) {
  // The pushes are filed by the kind of message, with no look at the owner.
  sharedData->UpdateAllianceArmies(OrEmpty(pMessage->Marches), false);
  Announce();
}

void ArmyManager::OnAllianceInboundUpdated(const std::shared_ptr<AllianceInboundMarchUpdatedNetPush>& pMessage) {
  // The single march is wrapped in a one-element list to use the same update as the added marches.
  // A push without a march changes nothing but still notifies.
  if (pMessage->March) sharedData->UpdateAllianceArmies({*pMessage->March}, false);
  Announce();
}

void ArmyManager::OnAllianceInboundRemoved(const std::shared_ptr<AllianceInboundMarchRemovedNetPush>& pMessage) {
  sharedData->RemoveAllianceArmies({pMessage->MarchID});
  Announce();
}

void ArmyManager::OnAllianceOutboundAdded(const std::shared_ptr<AllianceOutboundMarchAddedNetPush>& pMessage) {
  sharedData->UpdateAllianceArmies(OrEmpty(pMessage->Marches), true);
  Announce();
}

void ArmyManager::OnAllianceOutboundUpdated(const std::shared_ptr<AllianceOutboundMarchUpdatedNetPush>& pMessage) {
  if (pMessage->March) sharedData->UpdateAllianceArmies({*pMessage->March}, true);
  Announce();
}

void ArmyManager::OnAllianceOutboundRemoved(const std::shared_ptr<AllianceOutboundMarchRemovedNetPush>& pMessage) {
  sharedData->RemoveAllianceArmies({pMessage->MarchID});
  Announce();
}

// Only records already held need this; later ones take the current cell from BaseCell when their
// message arrives.
void ArmyManager::OnBaseMoved(library::Point2D pLocation) { sharedData->UpdateExistingArmiesWithBaseLocation(pLocation); }

// --- commands ---

MarchTask ArmyManager::SendArmy(const Army& pArmy, int32_t pRealmId, library::Point2D pDestination, MarchIntent pIntent,
                                const char* pObjectiveEvent) {
  auto request = std::make_shared<PlayerSendArmyNetRequest>(false, pArmy, pRealmId, pDestination.x, pDestination.y,
                                                            pIntent);
  auto task = serverConnection->SendMessageTask(request, false);
  // A null event name means the order has no objective to report.
  if (pObjectiveEvent != nullptr && objectiveManager) {
    auto& context = objectiveManager->FluidContext();
    // The local keeps this step alive until the end of the block, past the evaluation. The army
    // and destination must be set before EvaluateEvent so that the conditions can read them.
    auto step = context.StepUp();
    // The army is copied, so the context does not depend on the caller's reference staying valid.
    context.Set(SimFluidContext::Key::Reward, library::Value::Record(std::make_shared<const Army>(pArmy)));
    context.Set(SimFluidContext::Key::Target, library::Value::Box(pDestination));
    objectiveManager->EvaluateEvent(pObjectiveEvent, 1);
  }
  return task->ThenRunInMainThread([](const Response& pReply) -> int64_t {
    return network::MessageUtil::ValidateResponse<PlayerSendArmyNetResponse>(pReply)->ArmyId;
  });
}

// For orders whose success reply carries nothing of use: the reply is validated only so that a
// refusal fails the task.
ArmyCommandTask ArmyManager::SendCommand(std::shared_ptr<BaseMessage> pRequest) {
  return serverConnection->SendMessageTask(std::move(pRequest), false)->ThenRunInMainThread([](const Response& pReply) {
    network::MessageUtil::ValidateResponse<SuccessNetResponse>(pReply);
  });
}

MarchTask ArmyManager::ReinforcePlayer(const Army& pArmy, int32_t pRealmId, library::Point2D pDestination) {
  return SendArmy(pArmy, pRealmId, pDestination, MarchIntent::Reinforcement, ObjectiveEvent::ReinforcePlayer);
}
MarchTask ArmyManager::AttackPlayer(const Army& pArmy, int32_t pRealmId, library::Point2D pDestination) {
  return SendArmy(pArmy, pRealmId, pDestination, MarchIntent::Attack, ObjectiveEvent::AttackPlayer);
}
// Sends exactly the same request as AttackPlayer, intent included; only the objective event
// differs. Calling the wrong one therefore still sends the march but credits the wrong objective.
MarchTask ArmyManager::AttackRaider(const Army& pArmy, int32_t pRealmId, library::Point2D pDestination) {
  return SendArmy(pArmy, pRealmId, pDestination, MarchIntent::Attack, ObjectiveEvent::AttackRaider);
}
MarchTask ArmyManager::GatherResources(const Army& pArmy, int32_t pRealmId, library::Point2D pDestination) {
  return SendArmy(pArmy, pRealmId, pDestination, MarchIntent::Gather, ObjectiveEvent::GatherResource);
}
MarchTask ArmyManager::AttackRelicCity(const Army& pArmy, int32_t pRealmId, library::Point2D pDestination) {
  return SendArmy(pArmy, pRealmId, pDestination, MarchIntent::AttackRelicCity, nullptr);
}
MarchTask ArmyManager::ReinforceRelicCity(const Army& pArmy, int32_t pRealmId, library::Point2D pDestination) {
  return SendArmy(pArmy, pRealmId, pDestination, MarchIntent::ReinforceRelicCity, nullptr);
}
MarchTask ArmyManager::OccupyTile(const Army& pArmy, int32_t pRealmId, library::Point2D pDestination) {
  return SendArmy(pArmy, pRealmId, pDestination, MarchIntent::Explore, nullptr);
}

// Picks the send method for a deployment chosen on the map. The result is a null task when no
// march fits the reason or the entity, so callers must check it before waiting on it.
MarchTask ArmyManager::HandleDeploymentOnMapEntity(DeployReason pReason, const DeploymentTarget& pEntity,
                                                   const Army& pArmy, int32_t pRealmID, library::Point2D pDestination) {
  switch (pReason) {
    case DeployReason::Deploy:
      // Deploy is the one reason that looks at the entity type; the others go by the reason alone
      // or by the destination.
      switch (pEntity.EntityType) {
        case DeploymentTarget::NEUTRAL_ARMY_CAMP: return AttackRaider(pArmy, pRealmID, pDestination);
        case DeploymentTarget::PLAYER_BASE: return AttackPlayer(pArmy, pRealmID, pDestination);
        case DeploymentTarget::STATIONARY_ARMY: return OccupyTile(pArmy, pRealmID, pDestination);
        case DeploymentTarget::RELIC_CITY: return AttackRelicCity(pArmy, pRealmID, pDestination);
        default: return nullptr;
      }
    case DeployReason::Encamp:
      return OccupyTile(pArmy, pRealmID, pDestination);
    case DeployReason::Reinforce: {
      // Reinforcing a cell that has relic city data needs a different intent from reinforcing a
      // player. Without game data the check cannot succeed and the march goes out as a player
      // reinforcement.
      const auto relics = gameData ? gameData->RelicCity() : nullptr;
      if (relics && relics->HasCityMapData(pDestination)) return ReinforceRelicCity(pArmy, pRealmID, pDestination);
      return ReinforcePlayer(pArmy, pRealmID, pDestination);
    }
    case DeployReason::Collect:
      return GatherResources(pArmy, pRealmID, pDestination);
    default:
      return nullptr;  // rallies, rescues and missions go through their own services
  }
}

ArmyCommandTask ArmyManager::ReturnArmy(int64_t pArmyId) {
  auto request = std::make_shared<ReturnArmyNetRequest>();
  request->ArmyId = pArmyId;
  return SendCommand(std::move(request));
}

ArmyCommandTask ArmyManager::ReturnReinforcement(int64_t pArmyId) {
  auto request = std::make_shared<ReturnReinforcementsNetRequest>();
  request->ArmyId = pArmyId;
  return SendCommand(std::move(request));
}

ArmyCommandTask ArmyManager::InstantReturnArmy(int64_t pArmyId) {
  auto request = std::make_shared<InstantReturnArmyNetRequest>();
  // This request carries the id in MarchId, where the two return requests above use ArmyId.
  request->MarchId = pArmyId;
  return SendCommand(std::move(request));
}

ArmyCommandTask ArmyManager::SpeedupArmy(int64_t pArmyId, int32_t pCostItemId) {
  auto request = std::make_shared<SpeedUpArmyNetRequest>();
  request->ArmyId = pArmyId;
  request->ItemId = pCostItemId;
  return SendCommand(std::move(request));
}

MarchTask ArmyManager::KickReinforcement(int64_t localPlayerID, int64_t armyID) {
  auto request = std::make_shared<KickReinforcementNetRequest>();
  request->PlayerID = localPlayerID;
  request->marchId = armyID;
  // SendCommand does not fit here: this reply has its own type and carries an army id, and
  // SendCommand would reject it as the wrong type.
  return serverConnection->SendMessageTask(std::move(request), false)->ThenRunInMainThread([](const Response& pReply) {
    return network::MessageUtil::ValidateResponse<KickReinforcementNetResponse>(pReply)->ArmyId;
  });
}

// --- questions ---

bool ArmyManager::HasReinforcedLocation(library::Point2D pLocation) const {
  std::vector<std::shared_ptr<IReinforcementArmyData>> reinforcements;
  // Only the player's own outgoing reinforcements are searched. Their destination is compared and
  // no journey status is checked here, so a march need not have arrived to count.
  sharedData->GetPersonalOutgoing<IReinforcementArmyData>(reinforcements);
  for (const auto& record : reinforcements) {
    if (record->ToLocation() == pLocation) return true;
  }
  return false;
}

bool ArmyManager::IsAllianceMarch(int64_t pMarchID) const { return sharedData->IsAllianceMarch(pMarchID); }

int32_t ArmyManager::MarchSeconds(float pDistance, float pSpeed, float pSpeedMod, float pTilesFactor) {
  if (NearlyZero(pSpeed) || NearlyZero(pTilesFactor)) return 0;
  // Distance 5, speed 2, modifier 1 and factor 1 give 2.5, which rounds to 2; distance 7 gives
  // 3.5, which rounds to 4. A larger factor lengthens the march, a larger modifier shortens it.
  const float seconds = pDistance / ((pSpeed * pSpeedMod) / pTilesFactor);
  // The modifier is not checked beforehand: at 0 the division yields infinity, or NaN for distance
  // 0, and both end here as 0 seconds.
  if (!std::isfinite(seconds)) return 0;
  return library::SaturatingCast<int32_t>(library::RoundToEven(seconds));
}

int32_t ArmyManager::GetPlayerMarchTimeToLocation(const std::vector<const data::UnitData*>& pMarchingSquadUnits,
                                                  library::Point2D pDestination) const {
  const auto base = playerBaseLocation ? playerBaseLocation->GetPlayerBaseLocation() : std::nullopt;
  if (!base || !dataCenter) return 0;
  const float distance = (pDestination - *base).Magnitude();
  // Zero doubles as "no unit seen yet". With speeds 40, 25 and 30 the value goes 40, 25, 25, so
  // the squad moves at the pace of its slowest unit. An empty squad leaves 0, which MarchSeconds
  // turns into 0 seconds.
  int32_t speed = 0;
  for (const auto* unit : pMarchingSquadUnits) {
    if (unit == nullptr) continue;
    const int32_t unitSpeed = BoostableUtil::GetValue(std::shared_ptr<const data::BoostableInt>(unit->Speed), *dataCenter);
    speed = speed == 0 ? unitSpeed : std::min(speed, unitSpeed);
  }
  const auto variables = gameData ? gameData->GameVariables() : nullptr;
  float tiles = 0.0F;
  try {
    tiles = variables ? variables->GetMarchSpeedPerTile() : 0.0F;
  } catch (const VariableFormatError& error) {
    // Bad game data: no march time (0) rather than an exception out of the window that asked.
    Debug::LogError(LOG_FILTER, error.what());
    return 0;
  }
  // A modifier of 1 leaves the speed unchanged, which is the outcome when there is no logistics
  // data or no band covers the two cells.
  float mod = 1.0F;
  if (const auto logistics = gameData ? gameData->Logistics() : nullptr) {
    const std::string band = logistics->GetLogisticsReferenceBetween(*base, pDestination, *dataCenter);
    if (!band.empty()) mod = logistics->GetMarchSpeedMod(band, *dataCenter);
  }
  return MarchSeconds(distance, static_cast<float>(speed), mod, tiles);
}

int32_t ArmyManager::GetCountForType(const std::string& pNoticableRef) {
  if (pNoticableRef == INCOMING_BADGE) return sharedData->GetIncomingAttackingOrScoutingArmyCount();
  if (pNoticableRef == OUTGOING_BADGE) {
    // Marches in a rally, or waiting for one to start, are kept out of the outgoing badge.
    return sharedData->GetOutgoingArmyCount([](const IArmyData& pRecord) {
      return pRecord.JourneyStatus() != ArmyJourneyStatus::InRally &&
             pRecord.JourneyStatus() != ArmyJourneyStatus::PendingRallyStart;
    });
  }
  return 0;
}

const INoticeableSource::ContextItems& ArmyManager::GetContextItemsForType(const std::string&) {
  // There are no context items for any badge, so the list is always empty. It is a member because
  // the caller receives a reference, which must outlive this call.
  contextItems.clear();
  return contextItems;
}

}  // namespace vyk::quillon::army

#include "base/PlayerBaseManager.h"

#include <fmt/format.h>

#include <limits>
#include <utility>

#include "log/Debug.h"
#include "net/messages/PlayerDocumentMessages.h"

namespace vyk::quillon {

namespace sm = network::servermessages;

namespace {
constexpr const char* LOG_FILTER = "PlayerBase";

// Whole seconds of the truncating division plus the remaining milliseconds, each on its own.
float MillisecondsToSeconds(int64_t pMilliseconds) {
  return static_cast<float>(pMilliseconds / 1000) + static_cast<float>(pMilliseconds % 1000) / 1000.0f;
}
}  // namespace

PlayerBaseManager::PlayerBaseManager(std::shared_ptr<network::IQuillonServerConnection> pServerConnection,
                                     std::shared_ptr<library::INotificationCenter> pNotificationCenter,
                                     std::shared_ptr<library::IDataCenter> pDataCenter,
                                     std::shared_ptr<library::ITaskRunner> pTaskRunner,
                                     std::shared_ptr<library::IMainLoopUtility> pMainLoopUtility,
                                     std::shared_ptr<servertime::IServerTimeManager> pServerTimeManager,
                                     const library::ITime& pTime)
    : serverConnection(std::move(pServerConnection)),
      notificationCenter(std::move(pNotificationCenter)),
      dataCenter(std::move(pDataCenter)),
      taskRunner(std::move(pTaskRunner)),
      mainLoopUtility(std::move(pMainLoopUtility)),
      serverTimeManager(std::move(pServerTimeManager)),
      time(pTime),
      sharedData(std::make_shared<PlayerBaseSharedDataInternal>(buildings)),
      commands(serverConnection, dataCenter, taskRunner),
      upgradeListener(decltype(upgradeListener)::From(this, &PlayerBaseManager::OnUpgradeBuildingReply)),
      speedupListener(decltype(speedupListener)::From(this, &PlayerBaseManager::OnSpeedupBuildingReply)),
      sectionCallback(PlayerDocumentSharedData::SectionCallback::From(this, &PlayerBaseManager::OnBuildingsSection)),
      updateDelegate(library::IHeartbeat::UpdateDelegate::From(this, &PlayerBaseManager::Update)) {
  if (dataCenter) {
    sharedDataContainer = dataCenter->CreateDataContainer<PlayerBaseSharedData>(
        PlayerBaseSharedData::DATA_KEY, std::shared_ptr<PlayerBaseSharedData>(sharedData));
  }
  if (serverConnection) {
    serverConnection->RegisterMessageListener<sm::UpgradeBuildingNetResponse>(upgradeListener);
    serverConnection->RegisterMessageListener<sm::SpeedupBuildingNetResponse>(speedupListener);
    listening = true;
  }
  if (mainLoopUtility) {
    mainLoopUtility->SubscribeOnUpdate(updateDelegate);
    updating = true;
  }
  // The buildings come with every player document that carries their section; one already
  // held is read at once.
  documentSource = dataCenter ? dataCenter->GetData<PlayerDocumentSharedData>(PlayerDocumentSharedData::KEY) : nullptr;
  if (documentSource) documentSource->RegisterForSectionChange(BUILDINGS_SECTION, sectionCallback, true);
}

PlayerBaseManager::~PlayerBaseManager() { Dispose(); }

void PlayerBaseManager::Dispose() {
  if (listening) {
    serverConnection->UnregisterMessageListener<sm::UpgradeBuildingNetResponse>(upgradeListener);
    serverConnection->UnregisterMessageListener<sm::SpeedupBuildingNetResponse>(speedupListener);
    listening = false;
  }
  if (updating) {
    mainLoopUtility->UnsubscribeOnUpdate(updateDelegate);
    updating = false;
  }
  if (documentSource) {
    documentSource->UnregisterForSectionChange(BUILDINGS_SECTION, sectionCallback);
    documentSource.reset();
  }
}

// --- look-ups -------------------------------------------------------------------------------------

std::shared_ptr<IPlayerBaseBuilding> PlayerBaseManager::GetBuildingAttachedToSlot(int32_t pSlotId) const {
  for (const auto& [id, building] : *buildings) {
    if (building->SlotId() == pSlotId) return building;
  }
  return nullptr;
}

std::shared_ptr<IPlayerBaseBuilding> PlayerBaseManager::TryGetConstructedBuildingByUniqueID(int64_t pUniqueId) const {
  return sharedData->GetBuilding(pUniqueId);
}

// --- commands -------------------------------------------------------------------------------------

std::shared_ptr<network::ResponseTask> PlayerBaseManager::UpgradeBuilding(int64_t pUniqueId, bool pInstant) {
  const auto* found = buildings->TryGet(pUniqueId);
  const bool refused = found == nullptr || (*found)->IsBeingUpgraded() || (*found)->IsBeingDemolished();
  if (!refused && notificationCenter) {
    notificationCenter->Notify(
        pInstant ? PlayerBaseNotifications::DO_INSTANT_BUILDING_UPGRADE : PlayerBaseNotifications::START_BUILDING_UPGRADE,
        pUniqueId);
  }
  // The commands read this service's record: a refused building gets the succeeded task there,
  // the others their request, whose task fails on an error reply.
  return commands.UpgradeBuilding(pUniqueId, pInstant);
}

std::shared_ptr<network::ResponseTask> PlayerBaseManager::FinishFreeBuildingConstruction(int64_t pBuildingId) {
  return commands.FinishFreeBuildingConstruction(pBuildingId);
}

// --- the server's state ---------------------------------------------------------------------------

void PlayerBaseManager::OnBuildingsSection(const std::shared_ptr<PlayerBaseDocumentDTOProto>& pDocument) {
  static const std::vector<network::playerdocument::protobuf::BuildingInstanceDTOProto> none;
  ProcessPlayerBaseSetup(pDocument && pDocument->buildings ? pDocument->buildings->buildings : none);
}

void PlayerBaseManager::ProcessPlayerBaseSetup(
    const std::vector<network::playerdocument::protobuf::BuildingInstanceDTOProto>& pBuildings) {
  // One entry per slot, the later one winning, in the order the slots first appear.
  library::OrderedMap<int32_t, const network::playerdocument::protobuf::BuildingInstanceDTOProto*> bySlot;
  for (const auto& entry : pBuildings) bySlot.insert_or_assign(entry.slot, &entry);
  buildings->clear();
  const int64_t serverNow = serverTimeManager ? serverTimeManager->GetCurrentServerEpochTime() : 0;
  for (const auto& [slot, entry] : bySlot) {
    buildings->insert_or_assign(
        int64_t{slot}, std::make_shared<PlayerBaseBuilding>(int64_t{slot}, slot, entry->buildingType, entry->currentLevel,
                                                            FromCompletion(entry->upgradeCompletionTime, serverNow),
                                                            FromCompletion(entry->destroyCompletionTime, serverNow)));
  }
  Debug::Log(LOG_FILTER, fmt::format("The player base holds {} buildings.", buildings->size()));
  NotifyChange();
}

void PlayerBaseManager::OnUpgradeBuildingReply(const std::shared_ptr<sm::UpgradeBuildingNetResponse>& pReply) {
  if (pReply && pReply->Building) {
    const float timestamp = FromRemaining(pReply->Building->TimeToUpgradeCompletion);
    if (const auto* found = buildings->TryGet(pReply->Building->BuildingServerId)) {
      const auto building = *found;
      building->SetUpgradeTimestamp(timestamp);
      RaiseBuilding(PlayerBaseNotifications::BUILDING_UPGRADE_STARTED, building);
    }
  }
  NotifyChange();
}

void PlayerBaseManager::OnSpeedupBuildingReply(const std::shared_ptr<sm::SpeedupBuildingNetResponse>& pReply) {
  if (!pReply || !pReply->Building) return;
  SpeedUpdate(pReply->Building->BuildingServerId, FromRemaining(pReply->Building->TimeToUpgradeCompletion),
              FromRemaining(pReply->Building->TimeToDemolitionCompletion));
}

void PlayerBaseManager::SpeedUpdate(int64_t pBuildingId, float pUpgradeTime, float pDemolitionTime) {
  const auto* found = buildings->TryGet(pBuildingId);
  if (found == nullptr) return;
  const auto building = *found;
  if (building->IsBeingUpgraded()) {
    building->SetUpgradeTimestamp(pUpgradeTime);
  } else if (building->IsBeingDemolished()) {
    building->SetDemolitionTimestamp(pDemolitionTime);
  }
  NotifyChange();
  RaiseBuilding(PlayerBaseNotifications::BUILDING_SPEEDUP_APPLIED, building);
}

// --- the frame step -------------------------------------------------------------------------------

void PlayerBaseManager::Update() {
  const float now = time.RealTime();
  // Collected first: listeners of the notifications below may reach the map.
  std::vector<std::shared_ptr<PlayerBaseBuilding>> upgraded;
  std::vector<std::shared_ptr<PlayerBaseBuilding>> demolished;
  for (const auto& [id, building] : *buildings) {
    if (building->UpgradeTimestamp() >= 0.0f && building->UpgradeTimestamp() < now) upgraded.push_back(building);
    if (building->DemolitionTimestamp() >= 0.0f && building->DemolitionTimestamp() < now) demolished.push_back(building);
  }
  for (const auto& building : upgraded) {
    building->UpgradeBuilding();
    NotifyChange();
    RaiseBuilding(PlayerBaseNotifications::BUILDING_UPGRADED, building);
    FlushServerData();
  }
  for (const auto& building : demolished) {
    if (buildings->erase(building->UniqueId()) == 0) continue;
    NotifyChange();
    FlushServerData();
  }
}

// --- helpers --------------------------------------------------------------------------------------

float PlayerBaseManager::FromRemaining(network::RelativeTime pRemaining) const {
  const float now = time.RealTime();
  if (pRemaining.Milliseconds == std::numeric_limits<int64_t>::min()) return now;
  return now + pRemaining.Seconds();
}

float PlayerBaseManager::FromCompletion(int64_t pCompletionMs, int64_t pServerNowMs) const {
  int64_t difference = 0;
  // A difference beyond the 64-bit range is no timer, as the smallest value is.
  if (__builtin_sub_overflow(pCompletionMs, pServerNowMs, &difference) ||
      difference == std::numeric_limits<int64_t>::min()) {
    return PlayerBaseBuilding::INVALID_TIMESTAMP;
  }
  return MillisecondsToSeconds(difference) + time.RealTime();
}

void PlayerBaseManager::NotifyChange() {
  if (sharedDataContainer) sharedDataContainer->NotifyChange();
}

void PlayerBaseManager::RaiseBuilding(const PlayerBaseNotifications::BuildingKey& pKey,
                                      const std::shared_ptr<PlayerBaseBuilding>& pBuilding) {
  if (notificationCenter) notificationCenter->Notify(pKey, std::shared_ptr<const IPlayerBaseBuilding>(pBuilding));
}

void PlayerBaseManager::FlushServerData() {
  if (serverConnection) serverConnection->SendMessage(std::make_shared<sm::PlayerDocFlushNetRequest>());
}

}  // namespace vyk::quillon

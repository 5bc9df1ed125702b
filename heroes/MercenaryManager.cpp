/*
 * Keeps the player's mercenaries and squads in one shared record and sends the mercenary requests.
 * Start-up listens for server pushes, waits until the squads have been read and then fills the
 * roster from the player document; later pushes update the same record. Both paths may place a
 * small roster into the first squad, and both announce the record afterwards. Inventory changes
 * leave the record as it is and announce it only when some mercenary is ready to be rescued.
 * Callbacks that use the manager after a wait first test a weak pointer to alive, because the
 * manager may be gone by then.
 */
#include "heroes/MercenaryManager.h"

#include <fmt/format.h>

#include "app/services/IGameData.h"
#include "data/core/GameUtil.h"
#include "data/core/ItemGameData.h"
#include "records/EnumerationNames.h"
#include "data/core/MercenariesGameData.h"
#include "data/core/SkillGameData.h"
#include "economy/inventory/ObtainableExtensions.h"
#include "log/Debug.h"
#include "net/MessageUtil.h"
#include "net/messages/MarchesMessages.h"
#include "net/messages/MercenariesMessages.h"
#include "logic/conditions/ObjectiveEvent.h"

namespace vyk::quillon::mercenary {

using namespace network::servermessages;

namespace {

constexpr const char* LOG_FILTER = "Mercenary";
// Compared with the number of records received, including those the game data does not know: a
// list of 7 is not auto-assigned even if only 4 of them are known.
constexpr size_t MAX_AUTO_ASSIGN_RECORDS = 6;
// Compared with the mercenaries held in the record once the received ones are stored; with 5 held,
// nothing is placed or posted.
constexpr size_t MAX_AUTO_ASSIGN_OWNED = 4;
// This and the next constant are the kind passed to DoesPlayerHaveObtainable, whose second
// argument is the id within that kind.
constexpr int32_t MERCENARY_INTEL = 3;
constexpr int32_t INVENTORY_ITEM = 0;

}  // namespace

// The shared record is built from the members gameData and blobManager, since the parameters have
// been moved from by then. This relies on both members being declared before sharedData in the
// class.
MercenaryManager::MercenaryManager(std::shared_ptr<network::IQuillonServerConnection> pServerConnection,
                                   std::shared_ptr<library::IDataCenter> pDataCenter,
                                   std::shared_ptr<IObjectiveManager> pObjectiveManager,
                                   std::shared_ptr<IGameData> pGameData, std::shared_ptr<IBlobManager> pBlobManager,
                                   std::shared_ptr<IPlayerDocumentManager> pPlayerDocumentManager,
                                   std::shared_ptr<crashhandling::ICrashWrapper> pCrashWrapper)
    : serverConnection(std::move(pServerConnection)),
      dataCenter(std::move(pDataCenter)),
      objectiveManager(std::move(pObjectiveManager)),
      gameData(std::move(pGameData)),
      blobManager(std::move(pBlobManager)),
      playerDocumentManager(std::move(pPlayerDocumentManager)),
      crashWrapper(std::move(pCrashWrapper)),
      sharedData(std::make_shared<MercenarySharedDataInternal>(gameData, blobManager)) {
  // Without a data centre there is no container, and Announce then does nothing.
  if (dataCenter) {
    sharedDataContainer = dataCenter->CreateDataContainer<MercenarySharedData>(
        MercenarySharedData::KEY, std::shared_ptr<MercenarySharedData>(sharedData));
  }
}

MercenaryManager::~MercenaryManager() {
  *alive = false;
  Dispose();
}

// The table is built on the first call and shared by all instances, which works because it holds
// member pointers and no object. The player document must have been fetched before
// InitializeManager runs, as the roster is filled from it.
const std::vector<MethodDeclaration<MercenaryManager>>& MercenaryManager::StartupMethods() {
  static const std::vector<MethodDeclaration<MercenaryManager>> table = {
      {"InitializeManager", &MercenaryManager::InitializeManager,
       InitializingMethodAttribute(InitializingFlag::BlockingManager, 2,
                                   {"OBJECTIVES_MANAGER_READY", "BLOB_MANAGER_READY", "PLAYER_DOCUMENT_FETCH"}),
       std::nullopt},
      {"ResetManager", &MercenaryManager::ResetManager, std::nullopt,
       ResettingMethodAttribute(ResettingFlags::AnyReset, 0)},
  };
  return table;
}

// Appends the squads in defensive priority order; what the caller's list already holds stays. The
// intermediate list is needed because the record hands out another pointer type.
void MercenaryManager::GetPlayerSquads(std::vector<std::shared_ptr<const IPlayerSquad>>& pOutput) const {
  std::vector<MercenarySharedDataInternal::SquadPtr> squads;
  sharedData->GetAllSquadsByDefensivePrio(squads);
  pOutput.insert(pOutput.end(), squads.begin(), squads.end());
}

// Asking for the state already in force does nothing, so the push listener is not registered
// twice. The callback is built anew on each call, so removal relies on two callbacks made from the
// same object and method being taken as equal.
void MercenaryManager::ListenToPushes(bool pOn) {
  if (!serverConnection || listeningToPushes == pOn) return;
  listeningToPushes = pOn;
  const auto callback = network::IQuillonServerConnection::ListenerCallback<MercsUpdatedNetMessage>::From(
      this, &MercenaryManager::OnMercsUpdated);
  if (pOn) {
    serverConnection->RegisterMessageListener<MercsUpdatedNetMessage>(callback);
  } else {
    serverConnection->UnregisterMessageListener<MercsUpdatedNetMessage>(callback);
  }
}

void MercenaryManager::ListenToInventory(bool pOn) {
  const auto callback = library::DataContainer<InventorySharedData>::Callback::From(this, &MercenaryManager::OnInventoryChanged);
  if (pOn) {
    // The held container doubles as the sign that the listener is on, so a second call does not
    // subscribe again.
    if (!dataCenter || inventoryContainer) return;
    inventoryContainer = dataCenter->GetDataContainer<InventorySharedData>(InventorySharedData::KEY);
    inventoryContainer->SubscribeOnDataChanged(callback);
    // Run once by hand, so that an inventory filled before the subscription is looked at without
    // waiting for its next change.
    OnInventoryChanged(inventoryContainer->Data());
  } else if (inventoryContainer) {
    // Removed from the container itself, which outlives a disposed data centre.
    inventoryContainer->UnsubscribeOnDataChanged(callback);
    inventoryContainer.reset();
  }
}

engine::Routine MercenaryManager::InitializeManager() {
  if (!PrepareForInitialization(false, false)) co_return;
  ListenToPushes(true);
  isMercRescueDataReceived = false;
  // Cleared before the read starts. If the answer came back at once and the flag were cleared
  // afterwards, the wait below would never end.
  hasLoadedSquads = false;
  auto weak = std::weak_ptr<bool>(alive);
  squadsReadFailed = false;
  // A failed read ends the wait as well, so start-up goes on; the failure is only remembered, and
  // AssignSmallRoster then leaves the squads alone.
  sharedData->GetSquadsFromServerData([this, weak](bool pRead) {
    if (weak.expired()) return;
    squadsReadFailed = !pRead;
    hasLoadedSquads = true;
  });
  while (!hasLoadedSquads) co_await engine::WaitForNextFrame{};
  // Comes after the wait because placing a small roster looks up the squads the read has brought.
  LoadFromPlayerDocument();
  FinishInitialization();
}

void MercenaryManager::ResetManager() {
  ListenToPushes(false);
  sharedData->Clear();
  // The flag is set right after the inventory listener was asked for, so it tells whether there is
  // one to remove. Clearing it lets the next start-up subscribe again.
  if (isMercRescueDataReceived) ListenToInventory(false);
  isMercRescueDataReceived = false;
  hasLoadedSquads = false;
  ResetInitialization();
}

// Can run more than once, as the destructor calls it again: listeners that are already off are
// skipped. Unlike ResetManager it leaves the record and the initialisation state as they are.
void MercenaryManager::Dispose() {
  ListenToPushes(false);
  if (isMercRescueDataReceived) ListenToInventory(false);
  isMercRescueDataReceived = false;
}

void MercenaryManager::Announce() {
  if (sharedDataContainer) sharedDataContainer->NotifyChange();
}

// True only when the game data has a row for the mercenary and the player holds it; without a
// mercenary table the answer is false. The experience, gear and skill requests ask this before
// sending, while the rescue requests do not.
bool MercenaryManager::ValidateMercenary(int32_t pMercId) const {
  const auto table = gameData ? gameData->Mercenaries() : nullptr;
  return table && table->DoesMercenaryExist(pMercId) && sharedData->HasMercenary(pMercId);
}

void MercenaryManager::LoadFromPlayerDocument() {
  // The roster is emptied first, so a mercenary absent from the document does not linger. With no
  // document it stays empty, and the record is announced all the same.
  sharedData->ClearOwnedMercs();
  const auto document = playerDocumentManager ? playerDocumentManager->playerDoc() : nullptr;
  if (document && document->mercenaries) {
    const auto& records = document->mercenaries->mercenaries;
    const auto table = gameData ? gameData->Mercenaries() : nullptr;
    std::vector<AssignmentEntry> entries;
    for (const auto& record : records) {
      if (!table || !table->DoesMercenaryExist(record.id)) continue;
      sharedData->SetMercenary(record);
    }
    for (const auto& record : records) entries.push_back({record.id, static_cast<MercenaryStatus>(record.assignment)});
    // Two limits apply in turn. With 6 different records of which 2 are unknown, this test passes
    // and, with 4 then held, so does the one in AssignSmallRoster; with 7 records the method is
    // not called at all.
    if (records.size() <= MAX_AUTO_ASSIGN_RECORDS) AssignSmallRoster(entries);
  }
  std::vector<MercenarySharedDataInternal::SquadPtr> squads;
  sharedData->GetAllSquadsByDefensivePrio(squads);
  Debug::Log(LOG_FILTER, fmt::format("Mercenaries: {} from the player document, {} squads.",
                                     document && document->mercenaries ? document->mercenaries->mercenaries.size() : 0,
                                     squads.size()));
  Announce();
  // Subscribing runs the inventory check at once, and that check skips mercenaries already held,
  // so the roster has to be filled before this point.
  if (!isMercRescueDataReceived) ListenToInventory(true);
  isMercRescueDataReceived = true;
}

// Places mercenaries that are not yet members into the first stored squad, or into a new squad
// when none is stored, and then posts the squad data. It reads the held mercenaries from the
// record, so callers store the received ones first.
void MercenaryManager::AssignSmallRoster(const std::vector<AssignmentEntry>& pEntries) {
  // Squads that could not be read are never saved over.
  if (squadsReadFailed) return;
  std::vector<std::shared_ptr<const IPlayerMercenary>> owned;
  sharedData->GetOwnedMercenaries(owned);
  if (owned.size() > MAX_AUTO_ASSIGN_OWNED) return;
  std::shared_ptr<PlayerSquad> target;
  const auto& stored = sharedData->GetCurrentSquadsData();
  if (stored && !stored->SquadsData.empty() && stored->SquadsData.front()) {
    const int32_t id = stored->SquadsData.front()->ID;
    // The stored list and the squads of the record are looked up separately. When the stored id is
    // missing from the record, the mismatch is logged with all known ids and target stays null, so
    // nobody is placed and no second squad is created.
    if (sharedData->HasSquad(id)) {
      target = sharedData->GetSquadByID(id);
    } else {
      std::vector<MercenarySharedDataInternal::SquadPtr> squads;
      sharedData->GetAllSquadsByDefensivePrio(squads);
      std::string ids;
      for (const auto& squad : squads) ids += fmt::format("{}, ", squad->ID());
      const std::string reason = fmt::format(
          "MercManager: Trying to find a default defender squad to auto-assign mercs to.\nA squad exists but it's ID "
          "wasn't found in the sharedData.\nFoundSquadID: {}\nsharedDataIDs: {}\n",
          id, ids);
      Debug::LogError(LOG_FILTER, reason);
      if (crashWrapper) crashWrapper->LogCustomException("Exception accessing squads", reason, "");
    }
  } else {
    target = sharedData->CreateAndAddNewSquad();
    if (target) target->SetIcon(DEFAULT_SQUAD_EMBLEM);
  }
  if (target) {
    for (const auto& entry : pEntries) {
      // Skipping members keeps a repeated push from placing the same mercenary twice. Entries with
      // status Hired, and those whose display filter is Turret, are not placed either.
      if (target->HasMember(entry.id) || entry.status == MercenaryStatus::Hired) continue;
      if (sharedData->DisplayFilterOf(entry.id) == "Turret") continue;
      // The result is not looked at: whether or not this one found a position, the loop goes on
      // with the next entry.
      target->TryAddMemberAtPreferredPosition(entry.id, sharedData.get(), gameData.get());
    }
  }
  // Reached even when nobody was placed, so a newly created squad and its emblem are posted too.
  sharedData->PostSquadDataToServer();
}

void MercenaryManager::OnMercsUpdated(const std::shared_ptr<MercsUpdatedNetMessage>& pPush) {
  // A push without a list counts as an empty one. The conditional yields a temporary vector in
  // both cases, and binding it to the const reference keeps it alive until the method ends.
  const auto& records = pPush->Mercs ? *pPush->Mercs : std::vector<network::servermessages::MercenaryServerDataDEPRECATED>{};
  std::vector<AssignmentEntry> entries;
  for (const auto& record : records) {
    // A held mercenary is refreshed in place, so every holder of its record sees the push and
    // the skills the push does not name keep their levels.
    if (auto held = sharedData->GetMercenary(record.MercId)) {
      held->UpdateWithDeprecatedData(record);
    } else {
      sharedData->SetMercenaryDEPRECATED(record);
    }
    entries.push_back({record.MercId, static_cast<MercenaryStatus>(record.State)});
  }
  if (records.size() <= MAX_AUTO_ASSIGN_RECORDS) {
    const auto table = gameData ? gameData->Mercenaries() : nullptr;
    std::vector<AssignmentEntry> known;
    for (const auto& entry : entries) {
      // Ids without a row in the game data are dropped before placing; with no mercenary table
      // none remain.
      if (table && table->DoesMercenaryExist(entry.id)) known.push_back(entry);
    }
    AssignSmallRoster(known);
  }
  Announce();
}

bool MercenaryManager::DoesPlayerOwnItem(int32_t pItemId) const {
  const auto inventory = dataCenter ? dataCenter->GetData<InventorySharedData>(InventorySharedData::KEY) : nullptr;
  return inventory && inventory->DoesPlayerHaveObtainable(INVENTORY_ITEM, pItemId);
}

// Runs the inventory check on demand against the current inventory, outside the container's own
// change calls.
void MercenaryManager::CheckIntelData() {
  if (dataCenter) OnInventoryChanged(dataCenter->GetData<InventorySharedData>(InventorySharedData::KEY));
}

void MercenaryManager::OnInventoryChanged(std::shared_ptr<InventorySharedData> pInventory) {
  if (!pInventory || !gameData || !gameData->Mercenaries()) return;
  for (const auto* definition : gameData->Mercenaries()->GetMercenaries()) {
    const int32_t id = definition->Id;
    // Mercenaries already held, or for which the player has no intel, drop out here, so readiness
    // is asked only for the rest.
    if (sharedData->HasMercenary(id) || !pInventory->DoesPlayerHaveObtainable(MERCENARY_INTEL, id)) continue;
    if (sharedData->IsMercenaryReadyToRescue(id, dataCenter.get())) {
      // One announcement covers the whole record, so the search ends at the first mercenary that
      // is ready, however many more there are.
      Announce();
      return;
    }
  }
}

void MercenaryManager::AddExperience(int32_t pMercId, int32_t pMercItem, int64_t itemCount) {
  const auto items = gameData ? gameData->Items() : nullptr;
  const auto item = items ? items->GetItem(pMercItem) : nullptr;
  // The item must exist and be one that gives hero experience; otherwise nothing is sent, and the
  // caller is not told.
  if (!item || item->UseCase() != data::ItemUseCase::AddHeroXP || !ValidateMercenary(pMercId)) return;
  auto request = std::make_shared<UseMercXpItemsNetRequest>();
  request->MercId = pMercId;
  request->Items.emplace();
  // The request carries one entry, item id to count: 5 pieces of item 12 go out as 12 -> 5. The id
  // is widened to the key type of the map.
  request->Items->insert_or_assign(static_cast<int64_t>(pMercItem), itemCount);
  serverConnection->SendMessage(std::move(request));
}

std::shared_ptr<library::ITask<int64_t>> MercenaryManager::RescueMercenary(const std::vector<HeroArmy>& pArmy,
                                                                           int32_t pRealmId,
                                                                           library::Point2D pDestination) {
  auto request = std::make_shared<PlayerSendArmyNetRequest>(false, pArmy, pRealmId, pDestination.x, pDestination.y,
                                                            MarchIntent::Intel);
  // With false, an error reply is not turned into a failed task by the connection but reaches
  // ValidateResponse, which checks it before the march id is read.
  return serverConnection->SendMessageTask(std::move(request), false)
      ->ThenRunInMainThread([](const std::shared_ptr<BaseResponseMessage>& pReply) {
        return network::MessageUtil::ValidateResponse<PlayerSendArmyNetResponse>(pReply)->ArmyId;
      });
}

std::shared_ptr<library::ITask<bool>> MercenaryManager::RescueMercenary(int32_t mercId) {
  return InstantHire(mercId, false);
}

std::shared_ptr<library::ITask<bool>> MercenaryManager::RescueCapturedMercenary(int32_t pMercenaryId) {
  return InstantHire(pMercenaryId, true);
}

// pFailOnError decides what an error reply becomes: with false it reaches the cast below and the
// task yields false, with true the task itself fails. RescueMercenary uses the first,
// RescueCapturedMercenary the second.
std::shared_ptr<library::ITask<bool>> MercenaryManager::InstantHire(int32_t pMercenaryId, bool pFailOnError) {
  auto request = std::make_shared<InstantHireMercNetRequest>();
  request->MercId = pMercenaryId;
  return serverConnection->SendMessageTask(std::move(request), pFailOnError)
      ->ThenRunInMainThread([](const std::shared_ptr<BaseResponseMessage>& pReply) {
        return std::dynamic_pointer_cast<SuccessNetResponse>(pReply) != nullptr;
      });
}

std::shared_ptr<network::ResponseTask> MercenaryManager::SetMercenaryGear(
    int32_t pMercId, const std::map<int32_t, int64_t>& pSlotIdToGearUniqueId) {
  if (!ValidateMercenary(pMercId)) return nullptr;
  auto request = std::make_shared<SetMercGearNetRequest>();
  request->MercId = pMercId;
  // The slot map has to exist before the loop writes through it; with no slots given it is sent
  // empty.
  request->SlotConfig.emplace();
  for (const auto& [slot, gear] : pSlotIdToGearUniqueId) request->SlotConfig->insert_or_assign(slot, gear);
  // An error reply fails the task: a refused gear change is never reported as done.
  return serverConnection->SendMessageTask(std::move(request), true);
}

std::shared_ptr<network::ResponseTask> MercenaryManager::UpgradeMercenarySkill(int32_t pMercenaryId, int32_t pSkillId,
                                                                               int32_t pSkillNextLevel) {
  if (!ValidateMercenary(pMercenaryId)) return nullptr;
  const auto mercenary = sharedData->GetMercenary(pMercenaryId);
  auto request = std::make_shared<UpgradeMercSkillNetRequest>();
  request->MercId = pMercenaryId;
  request->Skill = pSkillId;
  request->TargetLevel = mercenary->Level() + 1;
  auto weak = std::weak_ptr<bool>(alive);
  return serverConnection->SendMessageTask(std::move(request), true)
      ->ThenRunInMainThread([this, weak, pMercenaryId, pSkillId, pSkillNextLevel](
                                const std::shared_ptr<BaseResponseMessage>& pReply) {
        // The reply is handed on in every case; a manager that is gone, or a missing objective
        // manager, only means that no objective is evaluated.
        if (weak.expired() || !objectiveManager) return pReply;
        auto& context = objectiveManager->FluidContext();
        auto step = context.StepUp();
        context.Set(SimFluidContext::Key::Target, library::Value(pSkillId));
        context.Set(SimFluidContext::Key::MercenaryId, library::Value(pMercenaryId));
        context.Set(SimFluidContext::Key::Level, library::Value(pSkillNextLevel));
        // The context is filled completely before the event is evaluated, because EvaluateEvent
        // receives just the event and the count 1; which mercenary, skill and level are meant is
        // found only in the context.
        SetSkillUpgradeContext(context, pMercenaryId, pSkillId, pSkillNextLevel);
        objectiveManager->EvaluateEvent(ObjectiveEvent::MercenarySkillLevelUp, 1);
        return pReply;
      });
}

void MercenaryManager::SetSkillUpgradeContext(SimFluidContext& pContext, int32_t pMercenaryId, int32_t pSkillId,
                                              int32_t pSkillNextLevel) const {
  const auto skills = gameData ? gameData->Skills() : nullptr;
  const auto mercenaries = gameData ? gameData->Mercenaries() : nullptr;
  const data::SkillData* skill = skills ? skills->GetSkillFromId(pSkillId) : nullptr;
  const data::MercenaryData* definition = mercenaries ? mercenaries->GetMercenaryFromId(pMercenaryId) : nullptr;
  // The name is set in every case, as an empty string when the skill is unknown or has no
  // reference.
  pContext.Set(SimFluidContext::Key::Name, library::Value(skill && skill->Reference ? *skill->Reference : std::string()));
  if (definition) {
    pContext.Set(SimFluidContext::Key::Value, library::Value(EnumMemberName<data::UnitRole>(definition->VehicleRole)));
  }
  const std::vector<data::Obtainable>* cost = nullptr;
  // The cost comes from one of two places. Next level 3 takes the upgrade cost for level 3 from
  // the skill's progression; next level 1 is an unlock, priced in the mercenary's own skill entry.
  // If neither gives a cost, the Cost key is not set here.
  if (pSkillNextLevel > 1) {
    if (skill && skills) cost = skills->GetSkillUpgradeCost(skill->ProgressionReference, pSkillNextLevel);
  } else if (definition) {
    for (const auto& entry : definition->skillData) {
      if (entry.SkillId == pSkillId) {
        cost = &entry.unlockCost;
        break;
      }
    }
  }
  if (cost) pContext.Set(SimFluidContext::Key::Cost, ObtainableExtensions::ToValueList(*cost));
}

// Answers 0 for a reference it does not know and when the game data is missing. The rescue count
// goes through every mercenary of the game data, the skill count only through those held.
int32_t MercenaryManager::GetCountForType(const std::string& pNoticableRef) {
  if (pNoticableRef == "Noticeable.RescueMerc") {
    int32_t count = 0;
    if (gameData && gameData->Mercenaries()) {
      for (const auto* definition : gameData->Mercenaries()->GetMercenaries()) {
        if (sharedData->IsMercenaryReadyToRescue(definition->Id, dataCenter.get())) ++count;
      }
    }
    return count;
  }
  if (pNoticableRef == "Noticeable.SkillUpgrade") {
    if (!gameData) return 0;
    std::vector<std::shared_ptr<const IPlayerMercenary>> owned;
    sharedData->GetOwnedMercenaries(owned);
    int32_t count = 0;
    for (const auto& mercenary : owned) {
      // Counts mercenaries, not skills: one with two skills ready to upgrade adds 1.
      if (mercenary && GameUtil::GetMercenarySkillsBreadCrumbState(*mercenary, gameData.get(), dataCenter.get())) ++count;
    }
    return count;
  }
  return 0;
}

// Answers a reference to a member list that is emptied and refilled on each call, so a caller must
// be done with it, or have copied it, before asking again. The two known references get one empty
// dictionary, others an empty list.
const INoticeableSource::ContextItems& MercenaryManager::GetContextItemsForType(const std::string& pNoticableRef) {
  noticeableList.clear();
  if (pNoticableRef == "Noticeable.SkillUpgrade" || pNoticableRef == "Noticeable.GearEquip") {
    noticeableList.push_back(std::make_shared<library::ValueDictionary>());
  }
  return noticeableList;
}

}  // namespace vyk::quillon::mercenary

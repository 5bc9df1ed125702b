/*
 * Keeps the player's held amounts in step with the server and tells the rest of the game when they
 * change. Data arrives from the player document at start-up and from server messages afterwards;
 * both end in the shared inventory object, with the touched types collected in one list. Server
 * updates then open a short wait that a per-frame step watches, and when it ends the listeners of
 * the whole inventory and of the listed types are notified. Energy is worked out on demand from a
 * held amount, a recharge table and a calendar. Start-up must run first, because it registers the
 * message listeners and takes the clock offset the calendar uses.
 */
#include "economy/inventory/InventoryManager.h"

#include <fmt/format.h>

#include <algorithm>

#include "app/runtime/FrameRoutines.h"
#include "app/runtime/Time.h"
#include "app/services/IGameData.h"
#include "data/core/BoostableUtil.h"
#include "data/core/CalendarGameData.h"
#include "data/core/EnergyGameData.h"
#include "data/core/ItemGameData.h"
#include "data/core/UnitGameData.h"
#include "log/Debug.h"
#include "economy/boosts/IBoostManager.h"
#include "net/MessageUtil.h"
#include "player/CalendarUtility.h"
#include "player/PlayerDocumentProtobufDataExtensions.h"
#include "player/StandaloneLeaderboardManager.h"

namespace vyk::quillon {

using namespace network::servermessages;

// Raised for each non-null delta push, with an empty list when the push carries no deltas.
const library::NotificationKey<std::vector<data::Obtainable>> InventoryNotifications::DID_GET_DELTAS =
    "VYK.Quillon.InventoryNotifications.DID_GET_DELTAS";
const library::NotificationKey<data::ItemUseCase, std::string> InventoryNotifications::SIGNAL_ITEM_USED =
    "VYK.Quillon.InventoryNotifications.SIGNAL_ITEM_USED";

namespace {

constexpr const char* LOG_FILTER = "Inventory";
constexpr float BOOST_REFRESH_DELAY = 0.5F;

// Wall-clock milliseconds, comparable with server epoch times. The notification wait uses
// time->RealTime() instead, which is in seconds.
int64_t DeviceNowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace

InventoryManager::InventoryManager(std::shared_ptr<network::IQuillonServerConnection> pServerConnection,
                                   std::shared_ptr<library::IDataCenter> pDataCenter,
                                   std::shared_ptr<IGameData> pGameData,
                                   std::shared_ptr<servertime::IServerTimeManager> pServerTimeManager,
                                   std::shared_ptr<library::IMainLoopUtility> pMainLoopUtility,
                                   std::shared_ptr<IPlayerDocumentManager> pDocumentManager,
                                   std::shared_ptr<library::INotificationCenter> pNotificationCenter,
                                   std::shared_ptr<boosts::IBoostManager> pBoostManager, library::ITime* pTime)
    : serverConnection(std::move(pServerConnection)),
      dataCenter(std::move(pDataCenter)),
      gameData(std::move(pGameData)),
      serverTimeManager(std::move(pServerTimeManager)),
      mainLoopUtility(std::move(pMainLoopUtility)),
      documentManager(std::move(pDocumentManager)),
      notificationCenter(std::move(pNotificationCenter)),
      boostManager(std::move(pBoostManager)),
      time(pTime != nullptr ? pTime : &library::Time::Default()),
      inventoryData(std::make_shared<InventorySharedDataInternal>(time)),
      updateListener(decltype(updateListener)::From(this, &InventoryManager::OnUpdatePlayerInventoryNetResponse)),
      deltaListener(decltype(deltaListener)::From(this, &InventoryManager::OnResourceTransactionNetPush)) {
  // Publishes the same object this manager writes to, so readers of the container see later
  // changes without a copy. Without a data center the container stays null, and NotifyStep checks
  // for that.
  if (dataCenter) {
    inventoryDataContainer = dataCenter->CreateDataContainer<InventorySharedData>(
        InventorySharedData::KEY, std::shared_ptr<InventorySharedData>(inventoryData));
  }
  // Merge reuses these two buffers on each call, so it seldom has to allocate.
  forRemoval.reserve(8);
  majorKeyRemoval.reserve(4);
}

// The frame delegate and both message listeners are bound to this object, so they are detached
// before its members go. Callbacks still in flight hold only a weak reference to the alive flag
// and find it expired once the manager is destroyed.
InventoryManager::~InventoryManager() {
  *alive = false;
  StopNotification();
  Dispose();
}

const std::vector<MethodDeclaration<InventoryManager>>& InventoryManager::StartupMethods() {
  // Built once and shared by all instances. The two names in braces are the jobs that must be done
  // before the inventory can read server time and the document.
  static const std::vector<MethodDeclaration<InventoryManager>> table = {
      {"InitializeInventory", &InventoryManager::InitializeInventory,
       InitializingMethodAttribute("INVENTORY_MANAGER_READY", InitializingFlag::Nothing, 1,
                                   {"SERVER_TIME_MANAGER_READY", "PLAYER_DOCUMENT_FETCH"}),
       std::nullopt},
      {"ResetManager", &InventoryManager::ResetManager, std::nullopt,
       ResettingMethodAttribute(ResettingFlags::AnyReset, 0)},
  };
  return table;
}

// Registers or removes both listeners as a pair. The listening flag makes a repeated call do
// nothing, so reset, Dispose and the destructor can each call it without unregistering twice.
void InventoryManager::Listen(bool pOn) {
  if (!serverConnection || listening == pOn) return;
  if (pOn) {
    serverConnection->RegisterMessageListener<UpdatePlayerInventoryNetResponse>(updateListener);
    serverConnection->RegisterMessageListener<ResourceTransactionNetPush>(deltaListener);
  } else {
    serverConnection->UnregisterMessageListener<UpdatePlayerInventoryNetResponse>(updateListener);
    serverConnection->UnregisterMessageListener<ResourceTransactionNetPush>(deltaListener);
  }
  listening = pOn;
}

engine::Routine InventoryManager::InitializeInventory() {
  if (!PrepareForInitialization(false, false)) co_return;
  // Taken once per initialization and used only by TicksSince. GetLastRefreshForEnergy works out
  // its own offset on each call.
  if (serverTimeManager) serverOffset = serverTimeManager->GetClientServerTimeDifference();
  Listen(true);
  // Must come before the document is read: the types marked by that read stay in the list and go
  // out with the first later notification.
  changedObtainableTypeSet.clear();
  lastNotifyTimestamp = -1.0F;
  if (documentManager) {
    if (const auto document = documentManager->playerDoc(); document && document->inventory) {
      UpdateFromPlayerDocument(*document->inventory);
    }
  }
  Debug::Log(LOG_FILTER, fmt::format("Inventory: {} entries from the player document.", inventoryData->Count()));
  co_yield nullptr;
  FinishInitialization();
}

void InventoryManager::ResetManager() {
  Listen(false);
  inventoryData->Clear();
  StopNotification();
  ResetInitialization();
}

void InventoryManager::Dispose() { Listen(false); }

// Drops a pending notification and returns the wait to its idle value of -1, so the next change
// starts again at the full NOTIFY_WAIT. The list of changed types is left alone;
// InitializeInventory empties it.
void InventoryManager::StopNotification() {
  if (notifying && mainLoopUtility) {
    mainLoopUtility->UnsubscribeOnUpdate(library::IHeartbeat::UpdateDelegate::From(this, &InventoryManager::NotifyStep));
  }
  notifying = false;
  measuredElapsed.reset();
  expectedNotifyWait = -1.0F;
}

// The growth of a held amount recorded in the document: seconds since the snapshot on the server
// clock, and the rate per second.
std::pair<float, float> InventoryManager::DocumentGrowth(int64_t pServerNow, int64_t pSnapshotTime,
                                                         double pHourlyRate) {
  // The subtraction is done unsigned so that extreme timestamps wrap instead of overflowing a
  // signed integer, which would be undefined.
  const auto sinceSnapshot = static_cast<int64_t>(static_cast<uint64_t>(pServerNow) - static_cast<uint64_t>(pSnapshotTime));
  // The pair is elapsed seconds first, rate second. A snapshot 90000 ms old with 7200 per hour
  // gives {90, 2}.
  return {static_cast<float>(sinceSnapshot) / 1000.0F, static_cast<float>(pHourlyRate / 60.0 / 60.0)};
}

// Keeps each type once, in the order first marked. A linear search is enough for a list that is
// emptied after each notification.
void InventoryManager::MarkChanged(int32_t pType) {
  if (std::find(changedObtainableTypeSet.begin(), changedObtainableTypeSet.end(), pType) ==
      changedObtainableTypeSet.end()) {
    changedObtainableTypeSet.push_back(pType);
  }
}

void InventoryManager::UpdateFromPlayerDocument(
    const network::playerdocument::protobuf::PlayerDocInventorySectionDTOProto& pSection) {
  const int64_t serverNow = serverTimeManager ? serverTimeManager->GetCurrentServerEpochTime() : 0;
  inventoryData->Clear();
  if (pSection.stackables) {
    for (const auto& held : PlayerDocumentProtobufDataExtensions::ToObtainableList(pSection.stackables->items)) {
      std::pair<float, float> growth{0.0F, 0.0F};
      // Production is stored apart from the amounts, so each held item looks for its matching
      // record. An item without one keeps a rate and elapsed time of zero and does not grow.
      const auto production = std::find_if(pSection.production.begin(), pSection.production.end(), [&](const auto& p) {
        return p.mainType == held.Type && p.subType == held.SubType;
      });
      if (production != pSection.production.end()) {
        growth = DocumentGrowth(serverNow, production->snapshotTime, production->hourlyProductionRate);
      }
      // UpdateObtainable takes the rate before the elapsed time, the reverse of the order in the
      // growth pair.
      if (inventoryData->UpdateObtainable(held.Type, held.SubType, held.Amount, growth.second, growth.first)) {
        MarkChanged(held.Type);
      }
    }
  }
  EnergyRechargeTimeDictionary.clear();
  for (const auto& charge : pSection.energyLastRechargeMap) EnergyRechargeTimeDictionary[charge.id] = charge.time;
}

// Same result as the overload above, but here the amounts are already grouped by type, so a type
// is marked once after its entries instead of once per entry.
void InventoryManager::UpdateFromPlayerDocument(const PlayerDocInventorySection& pSection) {
  const int64_t serverNow = serverTimeManager ? serverTimeManager->GetCurrentServerEpochTime() : 0;
  inventoryData->Clear();
  if (pSection.stackables && pSection.stackables->inventoryByType) {
    for (const auto& [type, entries] : *pSection.stackables->inventoryByType) {
      bool changed = false;
      for (const auto& [subType, quantity] : entries) {
        std::pair<float, float> growth{0.0F, 0.0F};
        if (const ProductionDocData* production = pSection.production ? pSection.production->Find(type, subType) : nullptr) {
          growth = DocumentGrowth(serverNow, production->snapShotTime, production->hourlyProductionRate);
        }
        changed |= inventoryData->UpdateObtainable(type, subType, quantity, growth.second, growth.first);
      }
      if (changed) MarkChanged(type);
    }
  }
  ReadRecharges(pSection.energyLastRechargeMap);
}

// The table is emptied even when no map is given; each energy then reports a last refresh of 0
// until a later map fills it.
void InventoryManager::ReadRecharges(const std::optional<library::OrderedMap<int32_t, int64_t>>& pMap) {
  EnergyRechargeTimeDictionary.clear();
  if (!pMap) return;
  for (const auto& [id, when] : *pMap) EnergyRechargeTimeDictionary[id] = when;
}

// Makes the held entries match the server's full list. Removals are collected first and applied
// after the loop, since erasing while walking the map would disturb the iteration. Holding type 1
// with subtypes 10 and 11 and type 2 with 5, a report of only type 1 with 10 removes the pair (1,
// 11) and the whole of type 2.
void InventoryManager::Merge(const ServerInventory& pInventory) {
  forRemoval.clear();
  majorKeyRemoval.clear();
  for (const auto& [type, entries] : inventoryData->Data()) {
    auto reported = pInventory.find(type);
    if (reported == pInventory.end()) {
      majorKeyRemoval.push_back(type);
      continue;
    }
    for (const auto& [subType, entry] : entries) {
      if (!reported->second.contains(subType)) forRemoval.emplace_back(type, subType);
    }
  }
  for (const auto& [type, subType] : forRemoval) {
    inventoryData->Remove(type, subType);
    MarkChanged(type);
  }
  for (int32_t type : majorKeyRemoval) {
    inventoryData->RemoveType(type);
    MarkChanged(type);
  }
  for (const auto& [type, entries] : pInventory) {
    bool changed = false;
    for (const auto& [subType, quantity] : entries) {
      const float rate = quantity.ProductionSpeedPerHour / 60.0F / 60.0F;
      // The |= operator does not short-circuit, so each entry is updated even after an earlier one
      // has reported a change. A logical || would skip the call.
      changed |= inventoryData->UpdateObtainable(type, subType, quantity.Quantity, rate,
                                                 quantity.ElapsedTimeInMilliseconds.Seconds());
    }
    if (changed) MarkChanged(type);
  }
  NotifyInventoryChange();
}

// Either inventory may be absent, and what is absent stays as it was. When both are present and
// nothing is pending, Merge opens a 0.4 s wait and the second call halves it to 0.2 s.
void InventoryManager::OnUpdatePlayerInventoryNetResponse(const std::shared_ptr<UpdatePlayerInventoryNetResponse>& pUpdate) {
  if (!pUpdate) return;
  if (pUpdate->UpdatedInventory) Merge(*pUpdate->UpdatedInventory);
  if (pUpdate->AssignedInventory) {
    inventoryData->SetAssigned(*pUpdate->AssignedInventory);
    NotifyInventoryChange();
  }
  ReadRecharges(pUpdate->EnergyLastRechargeMap);
}

// Clears before merging, so the reply replaces the contents outright, and a reply without an
// inventory leaves nothing held.
void InventoryManager::OnGetPlayerInventoryNetResponse(const std::shared_ptr<GetPlayerInventoryNetResponse>& pReply) {
  if (!pReply) return;
  inventoryData->Clear();
  if (pReply->UserInventory) Merge(*pReply->UserInventory);
  if (pReply->AssignedInventory) {
    inventoryData->SetAssigned(*pReply->AssignedInventory);
    NotifyInventoryChange();
  }
  ReadRecharges(pReply->EnergyLastRechargeMap);
}

void InventoryManager::OnResourceTransactionNetPush(const std::shared_ptr<ResourceTransactionNetPush>& pPush) {
  if (!pPush) return;
  std::vector<data::Obtainable> deltas;
  if (pPush->deltas) deltas = data::GetEnumerable(*pPush->deltas);
  if (notificationCenter) notificationCenter->Notify(InventoryNotifications::DID_GET_DELTAS, deltas);
}

// A positive expectedNotifyWait means a notification is already pending. Three changes in quick
// succession take the wait from 0.4 to 0.2 to 0.1 s, and the single frame subscription serves them
// all.
void InventoryManager::NotifyInventoryChange() {
  lastNotifyTimestamp = time->RealTime();
  if (expectedNotifyWait > 0.0F) {
    expectedNotifyWait *= 0.5F;
    return;
  }
  expectedNotifyWait = NOTIFY_WAIT;
  measuredElapsed.reset();
  if (!mainLoopUtility) return;
  if (!notifying) {
    mainLoopUtility->SubscribeOnUpdate(library::IHeartbeat::UpdateDelegate::From(this, &InventoryManager::NotifyStep));
    notifying = true;
  }
}

// One step per frame: the first measures, each later one acts on what the step before measured.
void InventoryManager::NotifyStep() {
  // The comparison uses the time measured on the previous frame, so the announcement comes one
  // frame after the wait was seen to be over. An empty measurement means no frame has measured
  // since the wait began.
  if (measuredElapsed && *measuredElapsed > expectedNotifyWait) {
    mainLoopUtility->UnsubscribeOnUpdate(library::IHeartbeat::UpdateDelegate::From(this, &InventoryManager::NotifyStep));
    notifying = false;
    measuredElapsed.reset();
    expectedNotifyWait = -1.0F;
    if (inventoryDataContainer) inventoryDataContainer->NotifyChange();
    if (dataCenter) {
      // Each type's container is given the same shared inventory object, not a part of it; setting
      // it is what tells that type's listeners.
      for (int32_t type : changedObtainableTypeSet) {
        dataCenter->GetDataContainer<InventorySharedData>(InventoryUtil::GetDataKey(type))
            ->SetData(std::shared_ptr<InventorySharedData>(inventoryData));
      }
    }
    changedObtainableTypeSet.clear();
    return;
  }
  measuredElapsed = time->RealTime() - lastNotifyTimestamp;
}

std::shared_ptr<network::ResponseTask> InventoryManager::UseItem(int32_t pItemId, int32_t pQuantity) {
  return UseItems({data::ItemAmount(pItemId, pQuantity)});
}

std::shared_ptr<network::ResponseTask> InventoryManager::UseItems(const std::vector<data::ItemAmount>& pItems) {
  library::OrderedMap<int32_t, int64_t> table;
  for (const auto& item : pItems) {
    // Amounts of a repeated item are added together: {7, 2} and {7, 3} are sent as item 7 with 5.
    // The sum is unsigned so that it wraps instead of overflowing.
    auto [entry, added] = table.try_emplace(item.ItemId, int64_t{0});
    entry->second = static_cast<int64_t>(static_cast<uint64_t>(entry->second) + static_cast<uint64_t>(int64_t{item.Amount}));
  }
  auto request = std::make_shared<ConsumeItemsNetRequest>(table);
  return serverConnection->SendMessageTask(request, false)
      ->ThenRunInMainThread([this, weak = std::weak_ptr<bool>(alive), table](const std::shared_ptr<BaseResponseMessage>& pReply) {
        // An error reply fails the task here: no rewards shown, no boost refresh.
        network::MessageUtil::ThrowExceptionIfErrorMessage(pReply);
        // The manager may have been destroyed while the request was under way, so this check comes
        // before any member is used. The reply is still passed on to the caller.
        if (weak.expired()) return pReply;
        if (auto consumed = std::dynamic_pointer_cast<ConsumeItemsNetResponse>(pReply)) {
          std::vector<data::Obtainable> gained;
          if (consumed->inventories) gained = data::GetEnumerable(*consumed->inventories);
          for (const auto& instance : consumed->instances.value_or(std::vector<ConsumeItemInstance>{})) {
            // An instance carries no quantity, so each is shown as one piece.
            gained.push_back(data::Obtainable{instance.Type, instance.SubType, 1});
          }
          if (!gained.empty() && notificationCenter) {
            notificationCenter->Notify(GameNotifications::SHOW_IMPORTANT_REWARDS, std::string("UseItem"), gained);
          }
        }
        RefreshBoostsAfterUse(table);
        return pReply;
      });
}

// The delayed call captures copies of what it needs rather than this, and gives up if the manager
// is gone by then. One refresh serves all the used items, so the loop stops at the first timed
// boost.
void InventoryManager::RefreshBoostsAfterUse(const library::OrderedMap<int32_t, int64_t>& pItems) {
  if (!mainLoopUtility || !boostManager || !gameData) return;
  auto refresh = [weak = std::weak_ptr<bool>(alive), boosts = boostManager, items = gameData->Items(), pItems] {
    if (weak.expired() || !items) return;
    for (const auto& [itemId, count] : pItems) {
      const auto item = items->GetItem(itemId);
      if (item && item->UseCase() == data::ItemUseCase::TemporaryBoost) {
        boosts->GetUpdatedBoosts();
        return;
      }
    }
  };
  mainLoopUtility->StartRoutine(library::FrameRoutines::DelayAfterTime(BOOST_REFRESH_DELAY, std::move(refresh), false));
}

int64_t InventoryManager::GetLastRefreshForEnergy(int32_t pEnergyId) const {
  auto found = EnergyRechargeTimeDictionary.find(pEnergyId);
  if (found == EnergyRechargeTimeDictionary.end()) return 0;
  const int64_t serverNow = serverTimeManager ? serverTimeManager->GetCurrentServerEpochTime() : DeviceNowMs();
  // Moves a server timestamp onto the device clock by adding the current difference. With the
  // device 5000 ms ahead, a recharge at 1000000 becomes 1005000.
  return found->second + (DeviceNowMs() - serverNow);
}

// The starts of the calendar's repetitions after pLastRefreshDeviceMs and up to now.
int64_t InventoryManager::TicksSince(const std::string& pCalendar, int64_t pLastRefreshDeviceMs) const {
  const auto calendars = gameData ? gameData->Calendar() : nullptr;
  const data::CalendarData* row = calendars ? calendars->GetFromReference(pCalendar) : nullptr;
  if (row == nullptr) return 0;
  const CalendarUtility utility([offset = serverOffset] { return offset; });
  const int64_t current = utility.GetCurrentTick(row);
  if (current < 0) return 0;
  const auto last = CalendarUtility::Clock::time_point(std::chrono::milliseconds(pLastRefreshDeviceMs));
  // The repetitions already started at the last refresh.
  int64_t low = -1;
  int64_t high = current;
  // Binary search for the last repetition started by the refresh; it relies on start times rising
  // with the tick number. Low is a tick known to have started, or -1 for none, and mid rounds up
  // so that low = mid always makes progress. With current 5 and tick 2 the last one started, it
  // tries 2, 4 and 3, ends at 2 and returns 3.
  while (low < high) {
    const int64_t mid = low + (high - low + 1) / 2;
    if (utility.GetStartTimeForCalendarTick(row, mid) <= last) {
      low = mid;
    } else {
      high = mid - 1;
    }
  }
  return current - low;
}

int64_t InventoryManager::GetCurrentEnergyAmount(int32_t pEnergyId) {
  const auto energies = gameData ? gameData->Energy() : nullptr;
  const data::EnergyData* energy = energies ? energies->GetFromId(pEnergyId) : nullptr;
  if (energy == nullptr) return 0;
  const int64_t current = inventoryData->ItemExists(energy->ObtainableType, energy->ObtainableSubType)
                              ? inventoryData->GetObtainableQuantity(energy->ObtainableType, energy->ObtainableSubType)
                              : 0;
  const int64_t limit = energy->Limit && dataCenter ? BoostableUtil::GetValue(*energy->Limit, *dataCenter) : 0;
  const int64_t perTick =
      energy->RestoredPerTick && dataCenter ? BoostableUtil::GetValue(*energy->RestoredPerTick, *dataCenter) : 0;
  const int64_t ticks = TicksSince(energy->Calendar.value_or(std::string()), GetLastRefreshForEnergy(pEnergyId));
  // The wider type keeps the product of rate and ticks from overflowing before the limit is
  // applied.
  const __int128 refilled = static_cast<__int128>(current) + static_cast<__int128>(perTick) * ticks;
  const int64_t capped = refilled < limit ? static_cast<int64_t>(refilled) : limit;
  // Refilling stops at the limit but never takes away what is held. With a limit of 10, 8 held
  // plus 5 ticks of 1 gives 10, while 15 held stays 15.
  return std::max(current, capped);
}

// Works as a flag rather than a count: the first damaged result held ends the search with 1. An
// unknown reference or missing game data gives 0.
int32_t InventoryManager::GetCountForType(const std::string& pNoticeableRef) {
  if (pNoticeableRef != REPAIRABLE_REF || !gameData) return 0;
  const auto units = gameData->Unit();
  if (!units) return 0;
  for (const auto& unit : units->GetDataList()) {
    if (!unit) continue;
    for (const auto& damaged : unit->damagedResults) {
      if (inventoryData->GetObtainableQuantity(damaged.Type, damaged.SubType) > 0) return 1;
    }
  }
  return 0;
}

const INoticeableSource::ContextItems& InventoryManager::GetContextItemsForType(const std::string&) {
  noticeableList.clear();
  return noticeableList;
}

}  // namespace vyk::quillon

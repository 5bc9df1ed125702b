/*
 * Keeps a local table of manufacturing queues in step with the server and sends the player's
 * production commands. Queues enter the table from the player document at start-up and from server
 * pushes afterwards; Update takes out the ended ones each frame, and speed-up replies rewrite or
 * remove them. Readers see the same table through the published data container, so a change to it
 * is followed by Announce. Reports to objectives and notifications go through ReportManufacture,
 * and callbacks that may outlive the manager check a weak pointer to its alive member first.
 */
#include "economy/production/ManufacturingManager.h"

#include <fmt/format.h>

#include <limits>
#include <stdexcept>

#include "app/services/IGameData.h"
#include "logic/conditions/PlayerBaseSharedData.h"
#include "data/core/BuildingGameData.h"
#include "data/core/ManufacturingGameData.h"
#include "data/text/TimeUtil.h"
#include "log/Debug.h"
#include "economy/inventory/ObtainableExtensions.h"
#include "net/MessageUtil.h"
#include "player/PlayerDocumentProtobufDataExtensions.h"
#include "logic/conditions/ObjectiveEvent.h"

namespace vyk::quillon::manufacturing {

using namespace network::servermessages;

const library::NotificationKey<std::string, library::ValueDictionaryPtr, int64_t>
    ManufacturingNotifications::MANUFACTURING_COMPLETE = "VYK.Quillon.ManufacturingNotifications.MANUFACTURING_COMPLETE";

namespace {

constexpr const char* LOG_FILTER = "Manufacturing";
constexpr const char* MANUFACTURE_EVENT = ObjectiveEvent::Manufacture;

// a + b - c in 64 bits, saturating instead of overflowing.
int64_t SaturatingSum(int64_t pA, int64_t pB, int64_t pC) {
  // The 128-bit intermediate holds any result of three 64-bit values, so only the final result is
  // clamped: max + 5 - 10 gives max - 5, where clamping after the addition would give max - 10.
  const __int128 sum = static_cast<__int128>(pA) + pB - pC;
  if (sum > std::numeric_limits<int64_t>::max()) return std::numeric_limits<int64_t>::max();
  if (sum < std::numeric_limits<int64_t>::min()) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(sum);
}

float ToSeconds(int64_t pMilliseconds) { return TimeUtil::FromMillisecondsToSeconds(pMilliseconds); }

}  // namespace

ManufacturingManager::ManufacturingManager(std::shared_ptr<library::INotificationCenter> pNotificationCenter,
                                           std::shared_ptr<library::IMainLoopUtility> pMainLoopUtility,
                                           std::shared_ptr<network::IQuillonServerConnection> pServerConnection,
                                           std::shared_ptr<library::IDataCenter> pDataCenter,
                                           std::shared_ptr<IObjectiveManager> pObjectiveManager,
                                           std::shared_ptr<IGameData> pGameData,
                                           std::shared_ptr<IPlayerBaseManager> pPlayerBaseManager,
                                           std::shared_ptr<IPlayerDocumentManager> pPlayerDocumentManager,
                                           std::shared_ptr<servertime::IServerTimeManager> pServerTimeManager,
                                           library::ITime* pTime)
    : notificationCenter(std::move(pNotificationCenter)),
      mainLoopUtility(std::move(pMainLoopUtility)),
      serverConnection(std::move(pServerConnection)),
      dataCenter(std::move(pDataCenter)),
      objectiveManager(std::move(pObjectiveManager)),
      gameData(std::move(pGameData)),
      playerBaseManager(std::move(pPlayerBaseManager)),
      playerDocumentManager(std::move(pPlayerDocumentManager)),
      serverTimeManager(std::move(pServerTimeManager)),
      internalData(std::make_shared<ManufacturingSharedDataInternal>(pTime)),
      updatedListener(decltype(updatedListener)::From(this, &ManufacturingManager::OnManufacturingsUpdated)) {
  if (dataCenter) {
    // The container shares ownership of the very object behind internalData, seen through its base
    // type. The manager writes through internalData and readers see the change at once, but they
    // are only told of it by Announce. Without a data center the container stays null and Announce
    // does nothing.
    container = dataCenter->CreateDataContainer<ManufacturingSharedData>(
        ManufacturingSharedData::KEY, std::shared_ptr<ManufacturingSharedData>(internalData));
  }
  auxiliarManufacturingList.reserve(16);
}

ManufacturingManager::~ManufacturingManager() {
  *alive = false;
  // The push listener and the frame delegate are bound to this object, so both must be detached
  // before its members go.
  Dispose();
}

const std::vector<MethodDeclaration<ManufacturingManager>>& ManufacturingManager::StartupMethods() {
  static const std::vector<MethodDeclaration<ManufacturingManager>> table = {
      {"InitializeInventory", &ManufacturingManager::InitializeInventory,
       InitializingMethodAttribute(InitializingFlag::RegularManager, 5, {"OBJECTIVES_MANAGER_READY", "PLAYER_DOCUMENT_FETCH"}),
       std::nullopt},
      {"ResetManager", &ManufacturingManager::ResetManager, std::nullopt,
       ResettingMethodAttribute(ResettingFlags::AnyReset, 0)},
  };
  return table;
}

// Switches both subscriptions on or off. Each has its own flag, so repeated calls are harmless: a
// reset followed by destruction unregisters once. A flag changes only when its service exists, so
// it records what was really subscribed.
void ManufacturingManager::Listen(bool pOn) {
  if (serverConnection && listening != pOn) {
    if (pOn) {
      serverConnection->RegisterMessageListener<ManufacturingsUpdatedNetResponse>(updatedListener);
    } else {
      serverConnection->UnregisterMessageListener<ManufacturingsUpdatedNetResponse>(updatedListener);
    }
    listening = pOn;
  }
  if (mainLoopUtility && stepping != pOn) {
    // Built anew on each call, so unsubscribing relies on delegates made from the same object and
    // method comparing equal.
    const auto step = library::IHeartbeat::UpdateDelegate::From(this, &ManufacturingManager::Update);
    if (pOn) {
      mainLoopUtility->SubscribeOnUpdate(step);
    } else {
      mainLoopUtility->UnsubscribeOnUpdate(step);
    }
    stepping = pOn;
  }
}

void ManufacturingManager::Announce() {
  if (container) container->NotifyChange();
}

void ManufacturingManager::InitializeInventory() {
  if (!PrepareForInitialization(false, false)) return;
  // Emptied before loading, because loading adds or updates queues by id and would leave entries
  // from an earlier session in place.
  internalData->Reset();
  if (playerDocumentManager && playerDocumentManager->playerDoc()) LoadFromPlayerDocument();
  Listen(true);  // the push listener and the per-frame step
  FinishInitialization();
}

void ManufacturingManager::ResetManager() {
  // Detached first, so neither a push nor a frame step works on the table once it has been reset.
  Listen(false);
  internalData->Reset();
  ResetInitialization();
}

void ManufacturingManager::Dispose() { Listen(false); }

// Fills the table from the document's stored queues. The caller has checked that the manager and
// its document exist; a document without a manufacturing part adds nothing, yet the change is
// still announced.
void ManufacturingManager::LoadFromPlayerDocument() {
  const auto document = playerDocumentManager->playerDoc();
  const int64_t now = serverTimeManager ? serverTimeManager->GetCurrentServerEpochTime() : 0;
  if (document->manufacturing) {
    // The record's own remaining time is not used: what is left runs from the start time on the
    // server clock, and a queue read from the document has no timer id.
    const auto& records = document->manufacturing->manufacturingQueues;
    // The loop below pairs records[n] with queues[n], so the conversion must yield one entry per
    // record in the same order.
    const auto queues = PlayerDocumentProtobufDataExtensions::ToManufacturingServerDataList(records);
    for (size_t n = 0; n < queues.size(); ++n) {
      const auto& queue = queues[n];
      // With a start of 1,000,000 ms, a total of 60,000 and a server time of 1,045,000, 15,000 ms
      // remain, stored as 15 seconds. At 1,070,000 the result is -10,000, and the queue counts as
      // already ended.
      const int64_t remaining = SaturatingSum(records[n].startTime, queue.TotalTimeInMs, now);
      internalData->UpdateManufacturing(queue.ManufacturingId, ToSeconds(queue.TotalTimeInMs), ToSeconds(remaining), 0,
                                        queue.ManufacturingObtainable,
                                        queue.PremiumCost.value_or(std::vector<data::Obtainable>{}));
    }
  }
  Debug::Log(LOG_FILTER, fmt::format("Manufacturing: {} queues from the player document.", internalData->Count()));
  Announce();
}

// Merges a server push into the table by queue id. Here the remaining time and timer id come from
// the push itself, unlike the document load. Queues the push does not mention are not removed
// here, and a push without a list changes nothing but is still announced.
void ManufacturingManager::OnManufacturingsUpdated(const std::shared_ptr<ManufacturingsUpdatedNetResponse>& pPush) {
  if (!pPush) return;
  for (const auto& queue : pPush->Manufacturings.value_or(std::vector<ManufacturingServerData>{})) {
    internalData->UpdateManufacturing(queue.ManufacturingId, ToSeconds(queue.TotalTimeInMs),
                                      queue.RemainingTimeInMs.Seconds(), queue.TimerId,
                                      queue.ManufacturingObtainable,
                                      queue.PremiumCost.value_or(std::vector<data::Obtainable>{}));
  }
  Announce();
}

std::shared_ptr<IPlayerBaseBuilding> ManufacturingManager::FindBuilding(int64_t pBuildingUniqueId) const {
  // The published base record knows every building by its unique id; the slot look-up of the
  // base service is asked with the id's low 32 bits when no record is published.
  if (dataCenter) {
    auto stored = std::dynamic_pointer_cast<library::DataContainer<PlayerBaseSharedData>>(
        dataCenter->FindContainer(PlayerBaseSharedData::KEY));
    if (stored && stored->Data()) {
      if (auto building = stored->Data()->GetBuilding(pBuildingUniqueId)) return building;
    }
  }
  // Also reached when a record is published but does not hold the building. The casts keep the low
  // 32 bits without a range check: id 4294967301 (2^32 + 5) asks for 5.
  if (playerBaseManager) {
    return playerBaseManager->GetBuildingAttachedToSlot(
        static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(pBuildingUniqueId))));
  }
  return nullptr;
}

// Walks from building type to level definition, to the shop that level refers to, to the entry at
// the index. Any missing link, including a null building or an empty entry, gives nullptr. The
// result points into the game data and is not owned by the caller, so use it at once or copy from
// it.
const data::ManufacturingMerchandise* ManufacturingManager::FindMerchandise(
    const std::shared_ptr<IPlayerBaseBuilding>& pBuilding, int32_t pManufacturingIndex) const {
  if (!pBuilding || !gameData) return nullptr;
  const auto buildings = gameData->Building();
  const auto shops = gameData->Manufacturing();
  if (!buildings || !shops) return nullptr;
  const data::BuildingData* definition = buildings->GetBuildingByType(pBuilding->BuildingType());
  const data::BuildingLevelData* level = definition ? definition->GetLevelData(pBuilding->BuildingLevel()) : nullptr;
  if (level == nullptr) return nullptr;
  const data::ManufacturingData* shop = shops->GetShop(level->ManufacturingReference.value_or(std::string()));
  if (shop == nullptr || !shop->merchandiseByIndex) return nullptr;
  auto found = shop->merchandiseByIndex->find(pManufacturingIndex);
  return found == shop->merchandiseByIndex->end() || !found->second ? nullptr : &*found->second;
}

// Tells the rest of the game about production. Costs present means an order was placed, and the
// objectives evaluate a Manufacture event; nullopt skips them. pNotify separately controls the
// completion notification, which comes after the objectives.
void ManufacturingManager::ReportManufacture(const data::Obtainable& pItem,
                                             const std::optional<std::vector<data::Obtainable>>& pCosts,
                                             int64_t pAmount, const std::string& pId, bool pNotify) {
  // Everything is captured by value because the closure may run after the caller returns, when
  // Update has cleared its list or the merchandise pointer is no longer held. The weak pointer
  // stops it if the manager has gone by then.
  auto report = [this, weak = std::weak_ptr<bool>(alive), pItem, pCosts, pAmount, pId, pNotify] {
    if (weak.expired()) return;
    if (pCosts && objectiveManager) {
      auto& context = objectiveManager->FluidContext();
      auto step = context.StepUp();
      // Target and cost are set within the new context step, before the evaluation that needs
      // them. For merchandise of 5 units ordered 3 times the target is 15 units, while the event
      // itself is given the amount 3.
      context.Set(SimFluidContext::Key::Target, library::Value::Box(pItem * static_cast<float>(pAmount)));
      context.Set(SimFluidContext::Key::Cost, ObtainableExtensions::ToValueList(*pCosts));
      objectiveManager->EvaluateEvent(MANUFACTURE_EVENT, pAmount);
    }
    if (pNotify && notificationCenter) {
      auto kind = std::make_shared<library::ValueDictionary>();
      kind->insert_or_assign("obtainableType", library::Value(pItem.Type));
      kind->insert_or_assign("obtainableSubType", library::Value(pItem.SubType));
      notificationCenter->Notify(ManufacturingNotifications::MANUFACTURING_COMPLETE, pId, kind, pAmount);
    }
  };
  if (mainLoopUtility) {
    mainLoopUtility->RunOnMainThread(std::move(report));
  } else {
    report();
  }
}

std::shared_ptr<network::ResponseTask> ManufacturingManager::StartManufacturingForBuilding(int64_t pBuildingUniqueId,
                                                                                         int32_t pManufacturingIndex,
                                                                                         int32_t pAmount) {
  auto task = serverConnection->SendMessageTask(
      std::make_shared<StartManufacturingForBuildingNetRequest>(pBuildingUniqueId, pManufacturingIndex, pAmount), true);
  // The objectives hear of the order once the server has taken it; the returned task ends after
  // that report.
  return task->ThenRunInMainThread([this, weak = std::weak_ptr<bool>(alive), pBuildingUniqueId, pManufacturingIndex,
                                    pAmount](const std::shared_ptr<BaseResponseMessage>& pReply) {
    // Every path returns the reply, so the caller gets the server's answer even when the order
    // cannot be reported.
    if (weak.expired()) return pReply;
    const auto building = FindBuilding(pBuildingUniqueId);
    const auto* merchandise = FindMerchandise(building, pManufacturingIndex);
    if (merchandise == nullptr || !merchandise->Obtainable) {
      Debug::LogWarning(LOG_FILTER, fmt::format("No merchandise {} for building {}: the order is not reported.",
                                                pManufacturingIndex, pBuildingUniqueId));
      return pReply;
    }
    std::vector<data::Obtainable> costs;
    // The game data holds the cost of one order, so it is scaled here: 200 per order and an amount
    // of 3 report 600.
    for (const auto& cost : merchandise->GetCostPerOrder()) costs.push_back(cost * static_cast<float>(pAmount));
    ReportManufacture(*merchandise->Obtainable, costs, pAmount,
                      fmt::format("{}{}", ManufacturingUtil::BUILDING_PREFIX, pBuildingUniqueId), false);
    return pReply;
  });
}

std::shared_ptr<library::ITask<void>> ManufacturingManager::StartInstantManufacturingForBuilding(
    int64_t pBuildingUniqueId, int32_t pManufacturingIndex, int32_t pAmount) {
  return serverConnection
      ->SendMessageTask(
          std::make_shared<StartInstantManufacturingForBuildingNetRequest>(pBuildingUniqueId, pManufacturingIndex, pAmount),
          true)
      ->ThenRunInMainThread([this, weak = std::weak_ptr<bool>(alive), pBuildingUniqueId, pManufacturingIndex,
                             pAmount](const std::shared_ptr<BaseResponseMessage>&) {
        if (weak.expired()) return;
        const auto building = FindBuilding(pBuildingUniqueId);
        const auto* merchandise = FindMerchandise(building, pManufacturingIndex);
        if (merchandise == nullptr || !merchandise->Obtainable) {
          const std::string why =
              fmt::format("No merchandise {} for building {}: the instant order is not reported.", pManufacturingIndex,
                          pBuildingUniqueId);
          Debug::LogWarning(LOG_FILTER, why);
          // Throwing fails the returned task although the server has accepted the order, so a
          // failure here does not prove that nothing was made.
          throw std::runtime_error(why);
        }
        // The building cannot be null here, since FindMerchandise returns nullptr for a null one.
        // The premium cost is asked for the whole amount and needs no scaling. An instant order
        // never enters the table, so its completion is notified right here.
        ReportManufacture(*merchandise->Obtainable, merchandise->GetPremiumCostForAmount(pAmount), pAmount,
                          ManufacturingUtil::GetIdForBuildingAtSlot(building->SlotId()), true);
      });
}

std::shared_ptr<library::ITask<void>> ManufacturingManager::SpeedUpManufacturingWithItems(
    const std::string& pManufacturingId, const library::OrderedMap<int32_t, int64_t>& pItems) {
  return serverConnection
      ->SendMessageTask(std::make_shared<SpeedUpManufacturingWithItemsNetRequest>(pManufacturingId, pItems), false)
      ->ThenRunInMainThread([this, weak = std::weak_ptr<bool>(alive),
                             pManufacturingId](const std::shared_ptr<BaseResponseMessage>& pReply) {
        // Checked before the lifetime test, so a bad reply fails the task even when the manager
        // has gone.
        auto reply = network::MessageUtil::ValidateResponse<SpeedUpManufacturingWithItemsNetResponse>(pReply);
        if (weak.expired()) return;
        const auto queue = internalData->GetManufacturing(pManufacturingId);
        // The queue may have ended in Update, or been removed, while the request was under way.
        // Failing here keeps the late reply from putting it back in the table.
        if (!queue) throw std::runtime_error(fmt::format("The queue {} has gone.", pManufacturingId));
        // Only the remaining time is new: a reply of 45,000 ms becomes 45 seconds. The total is
        // carried over so that progress is still measured against the full duration, as are the
        // timer id, product and premium cost.
        internalData->UpdateManufacturing(pManufacturingId, queue->RemainingTime().Total(),
                                          static_cast<float>(reply->RemainingTimeInMs) * 0.001F, queue->TimerId(),
                                          queue->ManufacturingObtainable(), queue->PremiumCost());
        Announce();
      });
}

std::shared_ptr<library::ITask<void>> ManufacturingManager::SpeedUpManufacturingWithPremium(
    const std::string& pManufacturingId) {
  auto request = std::make_shared<SpeedUpManufacturingsWithPremiumNetRequest>(std::vector<std::string>{pManufacturingId});
  // The request is captured so that the ids removed on success are exactly those that were sent.
  // Nothing leaves the table before the reply has been validated.
  return serverConnection->SendMessageTask(request, false)
      ->ThenRunInMainThread([this, weak = std::weak_ptr<bool>(alive), request](const std::shared_ptr<BaseResponseMessage>& pReply) {
        network::MessageUtil::ValidateResponse<SuccessNetResponse>(pReply);
        if (weak.expired()) return;
        for (const auto& id : request->ManufacturingIds.value_or(std::vector<std::string>{})) {
          internalData->RemoveManufacturing(id);
        }
        Announce();
      });
}

// Runs once per frame. Ended queues leave the table before they are reported, so each is reported
// once and a handler that reads the table no longer finds it.
void ManufacturingManager::Update() {
  // A member list reused between frames; clearing keeps its capacity, so idle frames need no new
  // memory.
  auxiliarManufacturingList.clear();
  internalData->RemoveFinishedManufacturings(auxiliarManufacturingList);
  if (auxiliarManufacturingList.empty()) return;
  for (const auto& queue : auxiliarManufacturingList) {
    std::optional<SimFluidContext::Step> step;
    if (objectiveManager) step.emplace(objectiveManager->FluidContext().StepUp());
    // No costs are passed, so no Manufacture event is evaluated: StartManufacturingForBuilding
    // reports that when the order is accepted, and a second one would count it twice. The amount
    // is the queue's own product amount.
    ReportManufacture(queue->ManufacturingObtainable(), std::nullopt, queue->ManufacturingObtainable().Amount,
                      queue->ManufacturingId(), true);
  }
  Debug::Log(LOG_FILTER, fmt::format("Manufacturing: {} queues ended here; finish request sent.",
                                     auxiliarManufacturingList.size()));
  // Drops the shared references to the ended queues now instead of holding them until the next
  // frame.
  auxiliarManufacturingList.clear();
  // The request carries no queue ids, so one message serves however many queues ended in this
  // frame.
  serverConnection->SendMessage(std::make_shared<FinishManufacturingsNetRequest>());
  Announce();
}

}  // namespace vyk::quillon::manufacturing

/*
 * Tracks gift cooldowns, requests gifts from the server and answers whether a gift can be
 * collected. The table in giftingData starts from the player document; server pushes and the
 * replies to gift requests then go through ApplyCooldowns, and a step on each main loop update
 * sweeps out what has finished. Gift requests for buildings and relic cities share Acquire, which
 * updates the cooldowns before it hands the gifts to the caller. CanCollectGift checks conditions
 * locally and sends nothing.
 */
#include "economy/gifts/GiftingManager.h"

#include <fmt/format.h>

#include "app/services/IGameData.h"
#include "data/core/BuildingGameData.h"
#include "data/core/ConditionGameData.h"
#include "data/core/RelicCityGameData.h"
#include "log/Debug.h"
#include "economy/inventory/ObtainableExtensions.h"
#include "logic/conditions/PlayerBaseSharedData.h"
#include "net/MessageUtil.h"

namespace vyk::quillon {

using namespace network::servermessages;

namespace {

constexpr const char* LOG_FILTER = "Gifting";

// Milliseconds as seconds: whole seconds by truncating division plus the remainder as a fraction.
float Seconds(int64_t pMilliseconds) {
  // 12345 gives 12 + 0.345, and -1500 gives -1 - 0.5 = -1.5, since quotient and remainder both
  // carry the sign. Dividing first keeps the number turned into a float small, so less precision
  // is lost on long times.
  return static_cast<float>(pMilliseconds / 1000) + static_cast<float>(pMilliseconds % 1000) / 1000.0F;
}

std::vector<std::pair<std::string, std::string>> TreeConditions(
    const std::optional<data::Map<std::string, data::Text>>& pConditions) {
  std::vector<std::pair<std::string, std::string>> list;
  if (pConditions) {
    // A tree without a condition gets an empty text, which CheckConditions takes as nothing to
    // check.
    for (const auto& [tree, condition] : *pConditions) list.emplace_back(tree, condition.value_or(std::string()));
  }
  return list;
}

}  // namespace

GiftingManager::GiftingManager(std::shared_ptr<network::IQuillonServerConnection> pServerConnection,
                               std::shared_ptr<library::IMainLoopUtility> pMainLoopUtility,
                               std::shared_ptr<library::IDataCenter> pDataCenter, std::shared_ptr<IGameData> pGameData,
                               std::shared_ptr<IConditionEvaluator> pConditionEvaluator,
                               std::shared_ptr<IPlayerDocumentManager> pDocumentManager,
                               std::shared_ptr<servertime::IServerTimeManager> pServerTimeManager,
                               std::shared_ptr<ITelemetryManager> pTelemetry,
                               std::shared_ptr<library::ITaskRunner> pTaskRunner, library::ITime* pTime)
    : serverConnection(std::move(pServerConnection)),
      mainLoopUtility(std::move(pMainLoopUtility)),
      dataCenter(std::move(pDataCenter)),
      gameData(std::move(pGameData)),
      conditionEvaluator(std::move(pConditionEvaluator)),
      documentManager(std::move(pDocumentManager)),
      serverTimeManager(std::move(pServerTimeManager)),
      telemetry(std::move(pTelemetry)),
      taskRunner(std::move(pTaskRunner)),
      giftingData(std::make_shared<GiftingSharedDataInternal>(pTime)),
      pushListener(decltype(pushListener)::From(this, &GiftingManager::OnGiftCooldownsUpdated)) {
  if (dataCenter) {
    // Readers get the same object the manager updates, through its base type, so a change needs
    // only a notification and no new copy.
    giftingDataContainer = dataCenter->CreateDataContainer<GiftingSharedData>(
        GiftingSharedData::KEY, std::shared_ptr<GiftingSharedData>(giftingData));
  }
  // A scratch list that GetCountForType reuses for each city; the room is set aside once to spare
  // repeated allocations.
  NoticeableGiftsOutput.reserve(8);
}

GiftingManager::~GiftingManager() {
  *alive = false;
  // Listen returns at once when the listeners are already off, so an earlier Dispose or reset does
  // no harm.
  Dispose();
}

const std::vector<MethodDeclaration<GiftingManager>>& GiftingManager::StartupMethods() {
  static const std::vector<MethodDeclaration<GiftingManager>> table = {
      {"InitializeInventory", &GiftingManager::InitializeInventory,
       InitializingMethodAttribute(InitializingFlag::RegularManager, 5, {"PLAYER_DOCUMENT_FETCH"}), std::nullopt},
      {"ResetManager", &GiftingManager::ResetManager, std::nullopt, ResettingMethodAttribute(ResettingFlags::AnyReset, 0)},
  };
  return table;
}

void GiftingManager::Listen(bool pOn) {
  if (listening == pOn) return;
  // Built anew on each call, so the unsubscription has to match by object and method rather than
  // by a kept delegate. The push listener, by contrast, is a member.
  const auto step = library::IHeartbeat::UpdateDelegate::From(this, &GiftingManager::UpdateCooldowns);
  if (serverConnection) {
    if (pOn) {
      serverConnection->RegisterMessageListener<GiftCooldownsUpdatedNetResponse>(pushListener);
    } else {
      serverConnection->UnregisterMessageListener<GiftCooldownsUpdatedNetResponse>(pushListener);
    }
  }
  if (mainLoopUtility) {
    if (pOn) {
      mainLoopUtility->SubscribeOnUpdate(step);
    } else {
      mainLoopUtility->UnsubscribeOnUpdate(step);
    }
  }
  listening = pOn;
}

// Finishes within the one call, with no request to wait for: the start-up table places it after
// PLAYER_DOCUMENT_FETCH, and the cooldowns are read from that document.
void GiftingManager::InitializeInventory() {
  if (!PrepareForInitialization(false, false)) return;
  Listen(true);
  ReadPlayerDocument();
  FinishInitialization();
}

void GiftingManager::ResetManager() {
  // The cooldowns themselves stay in the table until ReadPlayerDocument clears it at the next
  // initialization.
  Listen(false);
  ResetInitialization();
}

void GiftingManager::Dispose() { Listen(false); }

void GiftingManager::ReadPlayerDocument() {
  giftingData->Clear();
  const int64_t now = serverTimeManager ? serverTimeManager->GetCurrentServerEpochTime() : 0;
  const auto document = documentManager ? documentManager->playerDoc() : nullptr;
  if (document && document->giftCoolDowns) {
    for (const auto& cooldown : document->giftCoolDowns->coolDowns) {
      const std::string key = cooldown.key.value_or(std::string());
      // The document holds the end of a cooldown and the table wants the time left: an end of
      // 10000 at a server time of 4000 leaves 6000 ms, or 6 seconds. One already past comes out
      // negative. The subtraction is done unsigned because signed overflow would be undefined,
      // while unsigned values simply wrap.
      const auto leftMs = static_cast<int64_t>(static_cast<uint64_t>(cooldown.cooldown) - static_cast<uint64_t>(now));
      // A document entry has a single key, so it serves as both gifting id and probability tree
      // id. It carries no timer id either, and 0 is stored in its place.
      giftingData->UpdateGiftCooldown(key, key, Seconds(leftMs), 0);
    }
  }
  Debug::Log(LOG_FILTER, fmt::format("Gifts: {} cooldowns from the player document.", giftingData->Count()));
}

// Unlike ReadPlayerDocument this does not clear the table first, so the server may send just the
// cooldowns that changed. A missing list counts as an empty one. The change is announced once per
// batch, after the last entry, and also when the batch is empty.
void GiftingManager::ApplyCooldowns(const std::optional<std::vector<GiftCooldownServerData>>& pCooldowns) {
  for (const auto& cooldown : pCooldowns.value_or(std::vector<GiftCooldownServerData>{})) {
    giftingData->UpdateGiftCooldown(cooldown.GiftingId, cooldown.ProbabilityTreeId,
                                    Seconds(cooldown.RemainingTimeInMillisecs.Milliseconds), cooldown.TimerId);
  }
  if (giftingDataContainer) giftingDataContainer->NotifyChange();
}

void GiftingManager::OnGiftCooldownsUpdated(const std::shared_ptr<GiftCooldownsUpdatedNetResponse>& pPush) {
  if (pPush) ApplyCooldowns(pPush->GiftCooldowns);
}

void GiftingManager::UpdateCooldowns() {
  // The sweep stands on the left so that it runs even without a container; listeners are told only
  // on updates where it reports a change.
  if (giftingData->SweepFinished() && giftingDataContainer) giftingDataContainer->NotifyChange();
}

// Sends the request and returns a task that yields the acquired items. pReport decides whether a
// non-empty result is also reported to telemetry; building requests pass false and relic city
// requests true.
std::shared_ptr<IGiftingManager::GiftsTask> GiftingManager::Acquire(std::shared_ptr<BaseMessage> pRequest, bool pReport) {
  return serverConnection->SendMessageTask(std::move(pRequest), false)
      ->ThenRunInMainThread([this, weak = std::weak_ptr<bool>(alive), pReport](const std::shared_ptr<BaseResponseMessage>& pReply) {
        // An error reply fails the request's task: the caller must not take it for "no gifts".
        network::MessageUtil::ThrowExceptionIfErrorMessage(pReply);
        std::vector<data::Obtainable> acquired;
        // When the manager is gone the caller still gets a result, an empty list, and no member is
        // touched.
        if (weak.expired()) return acquired;
        // Points into the reply, not to a copy. The cast pointers below end with their branches,
        // but pReply keeps the message alive until this function returns.
        const std::optional<std::vector<GiftCooldownServerData>>* cooldowns = nullptr;
        if (auto building = std::dynamic_pointer_cast<AcquireGiftsForBuildingNetResponse>(pReply)) {
          acquired = building->AcquiredObtainables.value_or(std::vector<data::Obtainable>{});
          cooldowns = &building->GiftCooldowns;
        } else if (auto gifts = std::dynamic_pointer_cast<AcquireGiftsNetResponse>(pReply)) {
          acquired = gifts->AcquiredObtainables.value_or(std::vector<data::Obtainable>{});
          cooldowns = &gifts->GiftCooldowns;
        } else {
          // A reply of any other type is logged and yields no gifts, and the cooldowns stay as
          // they were.
          Debug::LogError(LOG_FILTER, "Got a response back for Gifts that wasn't Old or New, please investigate");
          return acquired;
        }
        // Done before the items are returned, so code that continues on the task already finds the
        // new cooldowns in the table.
        ApplyCooldowns(*cooldowns);
        if (pReport && !acquired.empty() && telemetry) {
          ITelemetryManager::EventData event;
          event.insert_or_assign("Source", library::Value(std::string("Building")));
          event.insert_or_assign("Reward", ObtainableExtensions::ToValueList(acquired));
          telemetry->SendData("GiftCollected", event);
        }
        return acquired;
      });
}

std::shared_ptr<IGiftingManager::GiftsTask> GiftingManager::RequestGiftsForBuilding(int64_t pBuildingUniqueId) {
  return Acquire(std::make_shared<AcquireGiftsForBuildingNetRequest>(pBuildingUniqueId, std::nullopt), false);
}

std::shared_ptr<IGiftingManager::GiftsTask> GiftingManager::RequestGiftsForRelicCity(
    const RelicCityId& pRelicCityId, const std::vector<std::string>& pGiftTreeNames) {
  // The id is copied into an object of its own, because the caller's reference need not last as
  // long as the request.
  return Acquire(std::make_shared<AcquireGiftsForRelicCityNetRequest>(std::make_shared<RelicCityId>(pRelicCityId),
                                                                      pGiftTreeNames),
                 true);
}

std::shared_ptr<IGiftingManager::GiftsTask> GiftingManager::CollectRelicCityGifts(
    const RelicCityId& pRelicCityId, const std::vector<std::string>& pGiftTreeNames) {
  // The same request, with the same reporting, as RequestGiftsForRelicCity sends.
  return Acquire(std::make_shared<AcquireGiftsForRelicCityNetRequest>(std::make_shared<RelicCityId>(pRelicCityId),
                                                                      pGiftTreeNames),
                 true);
}

// Works in two steps: the reset is requested first, and only when its reply is not an error does a
// second request collect the gifts. The caller gets no task and so learns of neither result
// directly.
void GiftingManager::RequestInstantCooldownCompletion(int64_t pBuildingUniqueId) {
  serverConnection->SendMessageTask(std::make_shared<InstantBuildingGiftResetCooldownNetRequest>(pBuildingUniqueId), false)
      ->ThenRunInMainThread([this, weak = std::weak_ptr<bool>(alive), pBuildingUniqueId](const std::shared_ptr<BaseResponseMessage>& pReply) {
        if (weak.expired()) return;
        // A refused reset collects nothing (the gold was not taken, the cooldown still runs).
        if (std::dynamic_pointer_cast<ErrorNetResponse>(pReply)) {
          Debug::LogWarning(LOG_FILTER, fmt::format("Instant gift reset refused for building {}.", pBuildingUniqueId));
          return;
        }
        // The returned task is dropped, so the item list reaches nobody from here; the new
        // cooldowns still arrive through ApplyCooldowns.
        RequestGiftsForBuilding(pBuildingUniqueId);
      });
}

// Stops at the first condition that fails, so the description concerns that one alone. Callers
// must go by the return value, not by the text: the text stays empty when the failed condition has
// no row in the game data.
bool GiftingManager::CheckConditions(const std::vector<std::pair<std::string, std::string>>& pTreeConditions,
                                     std::string& pFailDescription) {
  pFailDescription.clear();
  for (const auto& [tree, condition] : pTreeConditions) {
    // A tree with no condition passes, and without an evaluator all of them do.
    if (condition.empty() || !conditionEvaluator) continue;
    // No failure list is asked for; the verdict is enough, as the text is taken from the
    // condition's own row.
    if (conditionEvaluator->EvaluateCondition(condition, static_cast<IConditionEvaluator::Failures*>(nullptr))) continue;
    const auto row = gameData ? gameData->GetConditionData(condition) : nullptr;
    if (row) pFailDescription = ConditionGameData::GetLocalizedDescription(*row);
    return false;
  }
  return true;
}

bool GiftingManager::CanCollectGift(int64_t pBuildingUniqueId, std::string& pFailDescription) {
  pFailDescription.clear();
  const auto base = dataCenter ? dataCenter->GetData<PlayerBaseSharedData>(PlayerBaseSharedData::KEY) : nullptr;
  const auto building = base ? base->GetBuilding(pBuildingUniqueId) : nullptr;
  const auto buildings = gameData ? gameData->Building() : nullptr;
  // Each lookup passes a null on to the next, so an unknown building, type or level ends in the
  // single check of level below.
  const data::BuildingData* type = building && buildings ? buildings->GetBuildingByType(building->BuildingType()) : nullptr;
  const data::BuildingLevelData* level = type ? type->GetLevelData(building->BuildingLevel()) : nullptr;
  if (level == nullptr) return true;  // nothing to check against
  std::vector<std::pair<std::string, std::string>> conditions;
  // The conditions depend on the building's current level, so they are gathered afresh on every
  // call.
  for (const auto& tree : level->GetGiftTrees()) conditions.emplace_back(tree, level->GetConditionByGiftTree(tree));
  return CheckConditions(conditions, pFailDescription);
}

bool GiftingManager::CanCollectGift(const std::string& pRelicCityGiftsReference, std::string& pFailDescription) {
  pFailDescription.clear();
  const auto cities = gameData ? gameData->RelicCity() : nullptr;
  const data::RelicCityGiftData* gifts = cities ? cities->GetGiftsByName(pRelicCityGiftsReference) : nullptr;
  // An unknown reference counts as collectable, just as an unknown building does in the other
  // overload.
  if (gifts == nullptr) return true;
  return CheckConditions(TreeConditions(gifts->giftConditionByGiftTree), pFailDescription);
}

// Counts the owned cities in which no cooldown is running. With one city that has no cooldowns,
// one whose cooldowns are all finished and one with a finished and a running one, the result is 2.
// Other references, or an unset city source, give 0.
int32_t GiftingManager::GetCountForType(const std::string& pNoticeableRef) {
  if (pNoticeableRef != GIFT_READY_REF || !ownedRelicCities) return 0;
  int32_t ready = 0;
  for (const auto& city : ownedRelicCities()) {
    // Emptied for each city, so that a running cooldown of the city before cannot count against
    // this one.
    NoticeableGiftsOutput.clear();
    giftingData->GetGiftingCooldownsForRelicCity(city.ReferenceId, city.RealmId, NoticeableGiftsOutput);
    bool running = false;
    for (const auto& cooldown : NoticeableGiftsOutput) running |= !cooldown->RemainingTime().IsFinished();
    if (!running) ++ready;
  }
  return ready;
}

const INoticeableSource::ContextItems& GiftingManager::GetContextItemsForType(const std::string&) {
  // There are no context items for any type. The caller gets a reference to a member, which is
  // valid only as long as the manager.
  noticeableList.clear();
  return noticeableList;
}

}  // namespace vyk::quillon

/*
 * Tracks the player's technologies and their running research. Levels and completion moments come
 * first from the player document, then from server replies and pushes, and are written to one
 * internal record that the data centre publishes. After each batch of changes the ordered list is
 * refreshed and then the change is announced, in that order, because the per-frame update walks
 * that list to complete due research locally. Requests only send messages; the record changes when
 * the reply arrives. Listening starts at initialization and ends on reset or disposal.
 */
#include "economy/research/TechManager.h"

#include <fmt/format.h>

#include <stdexcept>

#include "app/runtime/Time.h"
#include "app/services/IGameData.h"
#include "data/core/GlobalTypeGameData.h"
#include "data/core/TechGameData.h"
#include "log/Debug.h"
#include "economy/inventory/ObtainableExtensions.h"
#include "logic/conditions/PlayerBaseNotifications.h"
#include "net/MessageUtil.h"
#include "net/messages/PlayerDocumentMessages.h"

namespace vyk::quillon {

using namespace network::servermessages;

namespace {

constexpr const char* LOG_FILTER = "Research";
constexpr int32_t RESOURCE_TYPE = 1;

}  // namespace

TechManager::TechManager(std::shared_ptr<network::IQuillonServerConnection> pServerConnection,
                         std::shared_ptr<IGameData> pGameData, std::shared_ptr<library::IDataCenter> pDataCenter,
                         std::shared_ptr<IObjectiveManager> pObjectiveManager,
                         std::shared_ptr<library::IMainLoopUtility> pMainLoopUtility,
                         std::shared_ptr<library::ITaskRunner> pTaskRunner,
                         std::shared_ptr<IPlayerDocumentManager> pDocumentManager,
                         std::shared_ptr<servertime::IServerTimeManager> pServerTimeManager,
                         std::shared_ptr<library::INotificationCenter> pNotificationCenter, library::ITime* pTime)
    : serverConnection(std::move(pServerConnection)),
      gameData(std::move(pGameData)),
      dataCenter(std::move(pDataCenter)),
      objectiveManager(std::move(pObjectiveManager)),
      mainLoopUtility(std::move(pMainLoopUtility)),
      taskRunner(std::move(pTaskRunner)),
      documentManager(std::move(pDocumentManager)),
      serverTimeManager(std::move(pServerTimeManager)),
      notificationCenter(std::move(pNotificationCenter)),
      time(pTime != nullptr ? pTime : &library::Time::Default()),
      internalData(std::make_shared<TechSharedDataInternal>(time)),
      upgradeListener(decltype(upgradeListener)::From(this, &TechManager::OnUpgradeUserTechNetResponse)),
      finishListener(decltype(finishListener)::From(this, &TechManager::OnInstantFinishUserTechNetResponse)),
      speedupListener(decltype(speedupListener)::From(this, &TechManager::OnSpeedupTechNetResponse)),
      completeListener(decltype(completeListener)::From(this, &TechManager::OnUpgradeUserTechCompleteNetResponse)) {
  // The container shares internalData, so writes are visible to readers at once and Announce only
  // tells them to look. Without a data centre the container stays null and Announce does nothing.
  if (dataCenter) {
    container = dataCenter->CreateDataContainer<TechSharedData>(TechSharedData::KEY,
                                                                std::shared_ptr<TechSharedData>(internalData));
  }
}

TechManager::~TechManager() {
  *alive = false;
  Dispose();
}

const std::vector<MethodDeclaration<TechManager>>& TechManager::StartupMethods() {
  // Initialization waits for the player document step because it reads the technologies from that
  // document.
  static const std::vector<MethodDeclaration<TechManager>> table = {
      {"InitializeManager", &TechManager::InitializeManager,
       InitializingMethodAttribute("TECH_READY", InitializingFlag::RegularManager, 0, {"PLAYER_DOCUMENT_FETCH"}),
       std::nullopt},
      {"ResetManager", &TechManager::ResetManager, std::nullopt, ResettingMethodAttribute(ResettingFlags::AnyReset, 0)},
  };
  return table;
}

void TechManager::Listen(bool pOn) {
  // Makes repeated calls harmless: Dispose after a reset, or the destructor after Dispose,
  // unregisters nothing twice.
  if (listening == pOn) return;
  // The delegate is made anew on each call instead of being stored, so unsubscribing relies on two
  // delegates of the same object and method comparing equal.
  const auto step = library::IHeartbeat::UpdateDelegate::From(this, &TechManager::UpdateManager);
  if (serverConnection) {
    if (pOn) {
      serverConnection->RegisterMessageListener<UpgradeUserTechNetResponse>(upgradeListener);
      serverConnection->RegisterMessageListener<InstantFinishUserTechNetResponse>(finishListener);
      serverConnection->RegisterMessageListener<SpeedupTechNetResponse>(speedupListener);
      serverConnection->RegisterMessageListener<UpgradeUserTechCompleteNetResponse>(completeListener);
    } else {
      serverConnection->UnregisterMessageListener<UpgradeUserTechNetResponse>(upgradeListener);
      serverConnection->UnregisterMessageListener<InstantFinishUserTechNetResponse>(finishListener);
      serverConnection->UnregisterMessageListener<SpeedupTechNetResponse>(speedupListener);
      serverConnection->UnregisterMessageListener<UpgradeUserTechCompleteNetResponse>(completeListener);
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

void TechManager::Announce() {
  if (container) container->NotifyChange();
}

void TechManager::InitializeManager() {
  if (!PrepareForInitialization(false, false)) return;
  Listen(true);
  UpdateTechsFromPlayerDoc();
  FinishInitialization();
}

void TechManager::ResetManager() {
  // Listening stops before the record is emptied, so neither a reply nor the per-frame update
  // works on it until the next initialization.
  Listen(false);
  internalData->Reset();
  ResetInitialization();
}

void TechManager::Dispose() { Listen(false); }

// Turns seconds left into a moment on the client clock: 30 seconds left at time 100 gives 130.
// Zero gives the current moment, which the next update treats as due; a negative value means no
// research is running.
float TechManager::GetTechCompletionTime(float pSecondsLeft) const {
  return pSecondsLeft < 0.0F ? TechSharedData::INVALID_TIMESTAMP : time->RealTime() + pSecondsLeft;
}

void TechManager::UpdateTechsFromPlayerDoc() {
  const int64_t serverNow = serverTimeManager ? serverTimeManager->GetCurrentServerEpochTime() : 0;
  const auto document = documentManager ? documentManager->playerDoc() : nullptr;
  // Without a document the record keeps what it has, and nothing is announced.
  if (!document) return;
  if (document->tech) {
    for (const auto& tech : document->tech->techList) {
      // Both times are in milliseconds: 90000 against 60000 leaves 30000, or 30 seconds.
      // Subtracting as unsigned wraps on extreme values, where signed overflow would be undefined.
      const auto leftMs = static_cast<int64_t>(static_cast<uint64_t>(tech.completionTime) - static_cast<uint64_t>(serverNow));
      const float moment = GetTechCompletionTime(static_cast<float>(leftMs) * 0.001F);
      // The document stores the level reached once research is done, so a running one is recorded
      // one lower: 4 when done is 3 for now, and completion adds the level back.
      const int32_t level = moment > 0.0F ? tech.levelWhenDone - 1 : tech.levelWhenDone;
      internalData->ReceiveTechInfo(document->userId, tech.techId, level, moment);
    }
  }
  internalData->UpdatedOrderedTechs();
  Debug::Log(LOG_FILTER, fmt::format("Research: {} technologies from the player document, {} running.",
                                     internalData->Count(), internalData->OrderedTechs().size()));
  Announce();
}

std::shared_ptr<library::ITask<void>> TechManager::UpgradeTech(int32_t pTechID) {
  return UpgradeUserTechHandler(pTechID, false);
}

std::shared_ptr<library::ITask<void>> TechManager::UpgradeTechNow(int32_t pTechID) {
  return UpgradeUserTechHandler(pTechID, true);
}

std::shared_ptr<library::ITask<void>> TechManager::UpgradeUserTechHandler(int32_t pTechId, bool pIsInstant) {
  const auto techs = gameData ? gameData->Tech() : nullptr;
  if (!techs || !techs->Exists(pTechId)) {
    // Nothing is sent for an id the research table lacks, and the caller hears of it.
    auto failed = taskRunner->CreateDummyTask<void>();
    failed->Done(std::make_exception_ptr(std::invalid_argument(fmt::format("Unknown technology {}.", pTechId))));
    return failed;
  }
  auto request = std::make_shared<UpgradeUserTechNetRequest>(pTechId, pIsInstant);
  return serverConnection->SendMessageTask(request, false)
      ->ThenRunInMainThread([this, weak = std::weak_ptr<bool>(alive), pTechId,
                             pIsInstant](const std::shared_ptr<BaseResponseMessage>& pReply) {
        // An error reply throws here, so refused research is never reported to the objectives.
        // This check does not touch the manager and can run before the next line.
        network::MessageUtil::ThrowExceptionIfErrorMessage(pReply);
        // The reply may arrive after the manager is gone. The captured this may be used only while
        // the alive flag still exists.
        if (weak.expired()) return;
        ReportResearch(pTechId, pIsInstant);
      });
}

void TechManager::ReportResearch(int32_t pTechId, bool pIsInstant) {
  if (!objectiveManager) return;
  const auto techs = gameData ? gameData->Tech() : nullptr;
  auto& context = objectiveManager->FluidContext();
  auto step = context.StepUp();
  // A technology the player has never researched counts as level 0.
  const int32_t level = internalData->HasUserTech(pTechId) ? internalData->GetUserTech(pTechId)->Level : 0;
  // The costs belong to the level being started: at level 3 they come from row 4. At the maximum
  // there is no next row, so the current one is used.
  const int32_t rowLevel = techs && techs->IsMaxTechLevel(pTechId, level) ? level : level + 1;
  const data::TechLevelData* row = techs ? techs->GetTechLevel(pTechId, rowLevel) : nullptr;
  const data::TechData* tech = techs ? techs->GetTech(pTechId) : nullptr;
  std::vector<data::Obtainable> costs;
  if (row != nullptr) {
    if (pIsInstant) {
      // The factor 1.0 prices the whole duration, as an instant start skips all of it;
      // GetPremiumFinishCost passes only the share still left.
      costs = TechGameData::GetInProgressPremiumCosts(*row, 1.0F, gameData->GlobalTypeGameData().get());
    } else if (row->ResourceRequirements) {
      for (const auto& resource : *row->ResourceRequirements) {
        costs.push_back(data::Obtainable{RESOURCE_TYPE, resource.ResourceType, resource.Amount});
      }
    }
  }
  context.Set(SimFluidContext::Key::Target, library::Value(pTechId));
  context.Set(SimFluidContext::Key::Level, library::Value(level + 1));
  context.Set(SimFluidContext::Key::Name, library::Value(tech && tech->TechName ? *tech->TechName : std::string()));
  context.Set(SimFluidContext::Key::Cost, ObtainableExtensions::ToValueList(costs));
  objectiveManager->EvaluateEvent(RESEARCH_EVENT, 1);
}

std::optional<data::Obtainable> TechManager::GetPremiumFinishCost(int32_t pTechID) const {
  const auto techs = gameData ? gameData->Tech() : nullptr;
  const auto tech = internalData->GetUserTech(pTechID);
  if (!techs || !tech) return std::nullopt;
  const data::TechLevelData* row = techs->GetTechLevel(pTechID, tech->Level + 1);
  // Besides a missing row this rules out a zero duration, which is the divisor below.
  if (row == nullptr || row->DurationCost <= 0) return std::nullopt;
  const float left = tech->IsBeingUpgraded(time->RealTime()) ? tech->CompletionTime - time->RealTime() : 0.0F;
  // With a duration of 200 seconds and 50 left the fraction is 0.25. Research that is not running
  // has 0 left, so its fraction is 0.
  const float fraction = left / static_cast<float>(row->DurationCost);
  const auto costs = TechGameData::GetInProgressPremiumCosts(*row, fraction, gameData->GlobalTypeGameData().get());
  if (costs.empty()) return std::nullopt;
  return costs.front();
}

void TechManager::SpeedupTech(int32_t pTechID, int32_t pItemID, int32_t pAmount) {
  SpeedupTech(pTechID, std::map<int32_t, int32_t>{{pItemID, pAmount}});
}

void TechManager::SpeedupTech(int32_t pTechID, const std::map<int32_t, int32_t>& pItems) {
  library::OrderedMap<int32_t, int32_t> items;
  for (const auto& [id, count] : pItems) items.insert_or_assign(id, count);
  // Nothing changes locally here. The new completion time arrives with the reply, whose handler
  // reads the technology id back from this request.
  serverConnection->SendMessage(std::make_shared<SpeedupTechNetRequest>(pTechID, items));
}

void TechManager::FinishTechForPremium(int32_t pTechID) {
  serverConnection->SendMessage(std::make_shared<InstantFinishUserTechNetRequest>(pTechID));
}

void TechManager::ApplyUpdatedTech(const std::shared_ptr<UserTech>& pTech) {
  if (!pTech) return;
  // A reply carries the current level and the time left, so unlike the document's value the level
  // is stored without subtracting one.
  const float moment = GetTechCompletionTime(pTech->TimeUntilCompletion.Seconds());
  const auto record = internalData->ReceiveTechInfo(pTech->UserId, pTech->TechId, pTech->Level, moment);
  internalData->UpdatedOrderedTechs();
  // The ordered list is already refreshed at this point, so a receiver that reads the shared data
  // sees the new state.
  if (notificationCenter) notificationCenter->Notify(PlayerBaseNotifications::TECH_RESEARCH_UPDATED, *record);
  Announce();
}

void TechManager::OnUpgradeUserTechNetResponse(const std::shared_ptr<UpgradeUserTechNetResponse>& pReply) {
  if (pReply) ApplyUpdatedTech(pReply->UpdatedTech);
}

void TechManager::OnInstantFinishUserTechNetResponse(const std::shared_ptr<InstantFinishUserTechNetResponse>& pReply) {
  if (pReply) ApplyUpdatedTech(pReply->UpdatedTech);
}

void TechManager::OnSpeedupTechNetResponse(const std::shared_ptr<SpeedupTechNetResponse>& pReply) {
  if (!pReply) return;
  // A reply that matched no speed-up request names no technology: nothing to apply.
  const auto request = std::dynamic_pointer_cast<SpeedupTechNetRequest>(pReply->Request);
  if (!request) return;
  const int32_t id = request->TechId;
  // The reply gives only the time left, so the level stays as it is. A negative time marks the
  // research as no longer running.
  internalData->UpdateTechCompletionTimestamp(id, GetTechCompletionTime(pReply->TimeToComplete.Seconds()));
  internalData->UpdatedOrderedTechs();
  Announce();
  const auto record = internalData->GetUserTech(id);
  if (notificationCenter) {
    // When the player has no record of the technology, receivers still get its id, paired with the
    // invalid timestamp.
    notificationCenter->Notify(PlayerBaseNotifications::TECH_RESEARCH_UPDATED,
                               record ? *record : UserTechInfo{id, TechSharedData::INVALID_TIMESTAMP});
  }
}

void TechManager::OnUpgradeUserTechCompleteNetResponse(const std::shared_ptr<UpgradeUserTechCompleteNetResponse>& pPush) {
  if (!pPush) return;
  // A push without a list is read as an empty one. The loop keeps the temporary vector alive until
  // it ends.
  for (const auto& delta : pPush->Techs.value_or(std::vector<DeltaTechData>{})) {
    // The level is passed as the level reached, not as a step, so a push for research already
    // completed locally does not add a second level.
    internalData->UpdateCompletedTechInfo(delta.Id, delta.Level);
  }
  internalData->UpdatedOrderedTechs();
  Announce();
}

void TechManager::UpdateManager() {
  const float now = time->RealTime();
  bool completed = false;
  for (const auto& tech : internalData->OrderedTechs()) {
    // Stopping here relies on the list running from the earliest completion to the latest. At time
    // 130, moments 100 and 130 complete and 150 ends the loop.
    if (tech->CompletionTime > now) break;
    internalData->UpdateCompletedTechInfo(tech->TechId, tech->Level + 1);
    completed = true;
  }
  if (!completed) return;
  Debug::Log(LOG_FILTER, "Research completed here; player document flush sent.");
  // One flush is sent however many technologies completed in this pass, and none in a frame where
  // nothing did.
  serverConnection->SendMessage(std::make_shared<PlayerDocFlushNetRequest>());
  // The list is refreshed only now because the loop above was walking it.
  internalData->UpdatedOrderedTechs();
  Announce();
}

int32_t TechManager::GetCountForType(const std::string& pNoticeableRef) {
  // The count is 1 only for the research reference while the queue is free; any other reference
  // gives 0.
  return pNoticeableRef == CAN_RESEARCH_REF && !IsTechQueueBusy() ? 1 : 0;
}

const INoticeableSource::ContextItems& TechManager::GetContextItemsForType(const std::string&) {
  // The method returns a reference, so the empty list is static and outlives the call.
  static const ContextItems none;
  return none;
}

}  // namespace vyk::quillon

/*
 * Feeds one shared boost record from three sources: replies to a boosts request, server pushes and
 * the player document. Each path converts its records, writes them through internalData and then
 * calls Announce, which tells the container's subscribers. Timed boosts take one more step,
 * because every id in the list also gets a trigger that later calls back into OnTimedBoostExpired.
 * Work that outlives a call checks a weak pointer to alive before it touches the manager.
 */
#include "economy/boosts/BoostManager.h"

#include <fmt/format.h>

#include "log/Debug.h"
#include "net/MessageUtil.h"
#include "player/PlayerDocumentProtobufDataExtensions.h"

namespace vyk::quillon::boosts {

using namespace network::servermessages;

namespace {
constexpr const char* LOG_FILTER = "Boosts";
}

BoostManager::BoostManager(std::shared_ptr<library::ITaskRunner> pTaskRunner,
                           std::shared_ptr<network::IQuillonServerConnection> pServerConnection,
                           std::shared_ptr<library::IDataCenter> pDataCenter,
                           std::shared_ptr<IPlayerDocumentManager> pPlayerDocumentManager,
                           std::shared_ptr<servertime::IServerTimeManager> pServerTimeManager,
                           std::shared_ptr<library::IMainLoopUtility> pMainLoopUtility)
    : taskRunner(std::move(pTaskRunner)),
      serverConnection(std::move(pServerConnection)),
      dataCenter(std::move(pDataCenter)),
      playerDocumentManager(std::move(pPlayerDocumentManager)),
      serverTimeManager(std::move(pServerTimeManager)),
      mainLoopUtility(std::move(pMainLoopUtility)),
      internalData(std::make_shared<BoostSharedDataInternal>()),
      updatedListener(decltype(updatedListener)::From(this, &BoostManager::OnBoostsUpdated)),
      allianceListener(decltype(allianceListener)::From(this, &BoostManager::OnAllianceUpdated)) {
  if (dataCenter) {
    // The container receives the same object that internalData writes to, not a copy, so later
    // updates only need Announce. Without a data center, container stays null and Announce does
    // nothing.
    container = dataCenter->CreateDataContainer<BoostSharedData>(BoostSharedData::KEY,
                                                                 std::shared_ptr<BoostSharedData>(internalData));
  }
}

BoostManager::~BoostManager() {
  *alive = false;
  // Both listeners call into this object, so they have to leave the connection before the members
  // are destroyed.
  Dispose();
}

const std::vector<MethodDeclaration<BoostManager>>& BoostManager::StartupMethods() {
  // Built once on the first call and shared by all instances; it holds member pointers, so no
  // manager is tied to it.
  static const std::vector<MethodDeclaration<BoostManager>> table = {
      {"InitializeManager", &BoostManager::InitializeManager,
       InitializingMethodAttribute(InitializingFlag::RegularManager, 5, {}), std::nullopt},
      {"ResetManager", &BoostManager::ResetManager, std::nullopt, ResettingMethodAttribute(ResettingFlags::AnyReset, 0)},
  };
  return table;
}

void BoostManager::Listen(bool pOn) {
  // Repeating the current state does nothing, so reset, Dispose and the destructor can each switch
  // listening off in any order without unregistering twice.
  if (!serverConnection || listening == pOn) return;
  if (pOn) {
    serverConnection->RegisterMessageListener<BoostsUpdatedNetResponse>(updatedListener);
    serverConnection->RegisterMessageListener<UpdateAllianceDataNetPush>(allianceListener);
  } else {
    serverConnection->UnregisterMessageListener<BoostsUpdatedNetResponse>(updatedListener);
    serverConnection->UnregisterMessageListener<UpdateAllianceDataNetPush>(allianceListener);
  }
  listening = pOn;
}

void BoostManager::Announce() {
  if (container) container->NotifyChange();
}

engine::Routine BoostManager::InitializeManager() {
  if (!PrepareForInitialization(false, false)) co_return;
  // Listening starts before the request goes out, so a push that arrives while the reply is
  // pending is not missed.
  Listen(true);
  std::weak_ptr<bool> weak = alive;
  auto task = serverConnection->SendMessageTask(std::make_shared<GetBoostsNetRequest>(), false)
                  ->ThenRunInMainThread([this, weak](const std::shared_ptr<BaseResponseMessage>& pReply) {
                    // The reply can come after the manager is gone; alive dies with the manager,
                    // so an expired pointer means that this must not be used.
                    if (weak.expired()) return;
                    HandleBoosts(std::dynamic_pointer_cast<GetBoostsNetResponse>(pReply));
                  });
  while (!task->IsFinished()) co_await engine::WaitForNextFrame{};
  FinishInitialization();
}

void BoostManager::ResetManager() {
  // Clearing the listening state also matters for the next start-up, since Listen(true) would
  // otherwise return without registering.
  Listen(false);
  internalData->Clear();
  internalData->ClearAllianceBoosts();
  ResetInitialization();
}

void BoostManager::Dispose() { Listen(false); }

void BoostManager::HandleBoosts(const std::shared_ptr<GetBoostsNetResponse>& pReply) {
  // A null reply, which is also what an error reply becomes after the cast, leaves the tables
  // untouched but still reaches Announce.
  if (pReply) {
    // Emptying the table first drops boosts that the server no longer lists: with ids 1 and 2
    // stored and a reply holding only 2, id 1 goes. A reply without the array leaves the player
    // table empty.
    internalData->Clear();
    for (const auto& boost : pReply->Boosts.value_or(std::vector<Boost>{})) {
      internalData->UpdateBoost(BoostSharedDataInternal::FromServer(boost));
    }
    SetTimedBoosts(pReply->TemporaryBoosts);
    Debug::Log(LOG_FILTER, fmt::format("Boosts: {} of the player, {} of the alliance, {} timed.",
                                       internalData->PlayerBoosts().size(), internalData->AllianceBoosts().size(),
                                       internalData->GetTimedBoosts().size()));
  }
  Announce();
}

void BoostManager::OnBoostsUpdated(const std::shared_ptr<BoostsUpdatedNetResponse>& pPush) {
  if (!pPush) return;
  // There is no Clear here, because deltas name only what changed; a push without them can still
  // bring new timed boosts.
  if (pPush->Deltas) {
    for (const auto& boost : *pPush->Deltas) internalData->UpdateBoost(BoostSharedDataInternal::FromServer(boost));
  }
  SetTimedBoosts(pPush->TemporaryBoosts);
  Announce();
}

void BoostManager::OnAllianceUpdated(const std::shared_ptr<UpdateAllianceDataNetPush>& pPush) {
  if (!pPush || !pPush->Alliance || !pPush->Alliance->Boosts) {
    Debug::LogWarning(LOG_FILTER, "An alliance update without alliance or boosts; the alliance boosts stay as they are.");
    return;
  }
  // An alliance with an empty boost map passes the check above and so empties the table, unlike
  // one whose map is absent. The map's key is ignored, as the id comes from the boost itself.
  internalData->ClearAllianceBoosts();
  for (const auto& [id, boost] : *pPush->Alliance->Boosts) {
    internalData->UpdateAllianceBoost(BoostSharedDataInternal::FromServer(boost));
  }
  Announce();
}

void BoostManager::SetTimedBoosts(const std::optional<std::vector<TemporaryBoostData>>& pRecords) {
  internalData->SetTimedBoosts(pRecords, serverTimeManager.get());
  // This walks the stored list, not pRecords, so an absent array re-arms the triggers from the
  // boosts already held. An id seen before reuses its trigger: two entries of one id with 60 and
  // then 30 seconds left end up armed for 30.
  for (const auto& timed : internalData->GetTimedBoosts()) {
    const int32_t id = timed.Boost().id;
    auto& trigger = timedBoostCachedExpirationDates[id];
    if (!trigger) trigger = std::make_unique<TriggerTime>([this, id = id] { OnTimedBoostExpired(id); }, mainLoopUtility);
    trigger->SetTrigger(timed.ElapsedTime().Remaining());
  }
}

void BoostManager::OnTimedBoostExpired(int32_t pId) {
  retiredTriggers.clear();  // none of them is delivering a tick now
  if (auto it = timedBoostCachedExpirationDates.find(pId); it != timedBoostCachedExpirationDates.end()) {
    it->second->Dispose();
    // This method runs inside the trigger's own action, so destroying the trigger here would
    // destroy the function being executed. It is parked instead and freed at the next expiry or
    // with the manager.
    retiredTriggers.push_back(std::move(it->second));
    timedBoostCachedExpirationDates.erase(it);
  }
  if (internalData->CheckExpiredTimeBoosts()) {
    Debug::Log(LOG_FILTER, fmt::format("Timed boost {} expired; {} timed boosts left.", pId,
                                       internalData->GetTimedBoosts().size()));
    Announce();
  }
}

std::shared_ptr<library::ITask<std::vector<data::Boost>>> BoostManager::GetUpdatedBoosts() {
  // This task is completed by hand in the continuations below, which share its ownership, so the
  // caller still gets an outcome if the manager is destroyed meanwhile.
  auto result = taskRunner->CreateDummyTask<std::vector<data::Boost>>();
  std::weak_ptr<bool> weak = alive;
  serverConnection->SendMessageTask(std::make_shared<GetBoostsNetRequest>(), false)
      ->ThenRunInMainThread([this, weak, result](const std::shared_ptr<BaseResponseMessage>& pReply) {
        auto reply = std::dynamic_pointer_cast<GetBoostsNetResponse>(pReply);
        // The record is updated before the result is set, so a caller that continues on the result
        // already finds the new tables.
        if (!weak.expired()) HandleBoosts(reply);
        if (!reply) {
          try {
            // Whatever ValidateResponse throws for the wrong reply becomes the failure of the
            // caller's task.
            network::MessageUtil::ValidateResponse<GetBoostsNetResponse>(pReply);
          } catch (...) {
            result->SetException(std::current_exception());
          }
          return;
        }
        std::vector<data::Boost> boosts;
        for (const auto& boost : reply->Boosts.value_or(std::vector<Boost>{})) {
          boosts.push_back(BoostSharedDataInternal::FromServer(boost));
        }
        result->Set(std::move(boosts));
      })
      ->RecoverInMainThreadWith([result](std::exception_ptr pError) {
        // An error may also arrive after the result was set, and a finished task must not be
        // completed again.
        if (!result->IsFinished()) result->SetException(pError);
      });
  return result;
}

void BoostManager::UpdatePlayerBoostsFromPlayerDoc() {
  // The player table is emptied before the document is checked, so without a document or its
  // boosts it stays empty while the alliance table keeps its contents.
  internalData->Clear();
  auto document = playerDocumentManager ? playerDocumentManager->playerDoc() : nullptr;
  if (!document || !document->boosts) return;
  using Converters = PlayerDocumentProtobufDataExtensions;
  for (const auto& record : document->boosts->playerBoosts) internalData->UpdateBoost(Converters::ToBoostData(record));
  internalData->ClearAllianceBoosts();
  for (const auto& record : document->boosts->allianceBoosts) {
    internalData->UpdateAllianceBoost(Converters::ToBoostData(record));
  }
  Announce();
}

}  // namespace vyk::quillon::boosts

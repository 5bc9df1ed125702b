/*
 * Answers realm list requests, from a short-lived cache where allowed, and runs the prompts that
 * lead to a realm transfer. TransferRealms picks an item and passes one task on to ConfirmTransfer
 * or LeaveAlliancePrompt. That task is the caller's only view of the outcome, so each way out of a
 * prompt has to finish it. The callbacks capture the task, the connection and the cache by shared
 * pointer instead of the manager itself, so a late reply does not depend on the manager still
 * existing.
 */
#include "map/armies/RealmManager.h"

#include <array>
#include <stdexcept>
#include <utility>

#include "app/runtime/GameContainer.h"
#include "data/core/GameUtil.h"
#include "data/core/ItemGameData.h"
#include "data/core/PlayerHoldings.h"
#include "data/text/GameText.h"
#include "log/Debug.h"
#include "net/MessageUtil.h"
#include "net/messages/ScansMessages.h"

namespace vyk::quillon::army {

using network::servermessages::GetRealmListSummaryNetRequest;
using network::servermessages::GetRealmListSummaryNetResponse;
using network::servermessages::TransferRealmNetRequest;

namespace {

// The condition of an item that carries one.
const data::Text* ConditionOf(const data::PlayerItemData& pItem) {
  // Two item types carry a condition, and any other type gives null, which ConditionHolds reads as
  // no restriction. The pointer reaches into pItem and is valid only as long as that item.
  if (const auto* consumable = dynamic_cast<const data::PlayerConsumableItemData*>(&pItem)) return &consumable->Condition;
  if (const auto* tree = dynamic_cast<const data::ProbabilityTreeItemData*>(&pItem)) return &tree->Condition;
  return nullptr;
}

// Looked up again on each call, so a stack replaced in the meantime is not used. The caller does
// not own the pointer and should not keep it.
IWindowUIStack* CurrentGameStack() {
  const auto windows = library::GameContainer::Resolve<IWindowUIManager>();
  return windows ? windows->CurrentGameStack() : nullptr;
}

class PromptUnavailableError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace

RealmManager::RealmManager(std::shared_ptr<network::IQuillonServerConnection> pConnection,
                           std::shared_ptr<library::ITaskRunner> pTaskRunner,
                           std::shared_ptr<library::IDataCenter> pDataCenter, std::shared_ptr<IGameData> pGameData,
                           std::shared_ptr<IConditionEvaluator> pConditions,
                           std::shared_ptr<IAllianceRelations> pAlliances, library::ITime& pTime)
    : connection(std::move(pConnection)),
      taskRunner(std::move(pTaskRunner)),
      dataCenter(std::move(pDataCenter)),
      gameData(std::move(pGameData)),
      conditions(std::move(pConditions)),
      alliances(std::move(pAlliances)),
      time(&pTime) {
  // Only these two are required. The data center, game data, condition evaluator and alliance
  // service may be null and are tested where they are used.
  if (!connection || !taskRunner) throw std::invalid_argument("The realm service needs the connection and task runner.");
}

const std::vector<MethodDeclaration<RealmManager>>& RealmManager::StartupMethods() {
  static const std::vector<MethodDeclaration<RealmManager>> table = {
      {"InitializeInventory", &RealmManager::InitializeInventory,
       InitializingMethodAttribute(InitializingFlag::RegularManager, 5, {"PLAYER_DOCUMENT_FETCH"}), std::nullopt},
      {"ResetManager", &RealmManager::ResetManager, std::nullopt, ResettingMethodAttribute(ResettingFlags::AnyReset, 0)},
  };
  return table;
}

void RealmManager::InitializeInventory() {
  // FinishInitialization runs only when the preparation step agrees to go ahead.
  if (PrepareForInitialization(false, false)) FinishInitialization();
}

// With pIsUsingCached false a request is sent even if the kept list is fresh, and its reply renews
// that list for later callers.
std::shared_ptr<library::ITask<std::vector<RealmSummary>>> RealmManager::RequestRealms(bool pIsUsingCached) {
  auto result = taskRunner->CreateDummyTask<std::vector<RealmSummary>>();
  // The start value -1 fails the first test, so an empty cache is never served before the first
  // reply. The limit is inclusive: a list stored at 100 s is served up to and including 160 s, and
  // a call at 160.5 s sends a request.
  if (pIsUsingCached && *lastCached >= 0.0F && time->RealTime() <= *lastCached + cacheExpireTime) {
    // A copy: holders of the answer never reach into the kept list.
    result->Set(*cache);
    return result;
  }
  auto sent = connection->SendMessageTask(std::make_shared<GetRealmListSummaryNetRequest>(), false);
  // The clock is captured as a plain pointer, so it must outlive the reply. The cache and its time
  // stamp are shared pointers and need no such care.
  sent->ThenRunInMainThread([result, cache = cache, lastCached = lastCached,
                             time = time](const std::shared_ptr<network::servermessages::BaseResponseMessage>& pReply) {
    std::shared_ptr<GetRealmListSummaryNetResponse> reply;
    try {
      reply = network::MessageUtil::ValidateResponse<GetRealmListSummaryNetResponse>(pReply);
    } catch (...) {
      // The recovery handler below is attached to the sent task and not to this callback, so a
      // reply that fails validation has to be passed on here or the caller would wait forever. The
      // cache keeps its earlier list and time.
      result->SetException(std::current_exception());
      return;
    }
    // A reply without a list counts as an empty list and is cached like any other.
    std::vector<RealmSummary> realms = reply->RealmSummaries.value_or(std::vector<RealmSummary>{});
    *cache = realms;
    *lastCached = time->RealTime();
    result->Set(std::move(realms));
  });
  sent->RecoverInMainThreadWith([result](std::exception_ptr pError) { result->SetException(pError); });
  return result;
}

// Missing game data or a missing item table gives an empty list, which callers treat as no
// transfer items existing. The table's order is kept, and TransferRealms relies on it to choose.
std::vector<std::shared_ptr<const data::PlayerItemData>> RealmManager::TransferItems() const {
  const auto items = gameData ? gameData->Items() : nullptr;
  if (!items) return {};
  static constexpr std::array<data::ItemUseCase, 1> USES{data::ItemUseCase::RealmTransfer};
  return items->GetItemsForUses(USES);
}

// The realm does not matter here; the answer is the same for each id.
bool RealmManager::CanTransfer(int32_t) const { return HasTransferItems(); }

// Tests possession only. Item conditions are evaluated later, in TransferRealms, so true here does
// not promise that the confirmation will open.
bool RealmManager::HasTransferItems() const {
  const auto held = dataCenter ? dataCenter->GetData<InventorySharedData>(InventorySharedData::KEY) : nullptr;
  if (!held) return false;
  for (const auto& item : TransferItems()) {
    if (held->DoesPlayerHaveObtainable(item->ObtainableType, item->ItemId)) return true;
  }
  return false;
}

bool RealmManager::ConditionHolds(const data::PlayerItemData& pItem) const {
  const data::Text* condition = ConditionOf(pItem);
  // No condition field, an unset text and an empty text all mean unrestricted. A real condition
  // without an evaluator does not hold.
  if (condition == nullptr || !*condition || (*condition)->empty()) return true;
  return conditions && conditions->EvaluateCondition(**condition, nullptr);
}

std::shared_ptr<library::ITask<void>> RealmManager::TransferRealms(int32_t pRealmId) {
  auto task = taskRunner->CreateDummyTask();
  const auto transferItems = TransferItems();
  // Without any transfer item there is nothing to use or to offer, so the caller gets a task that
  // is already finished.
  if (transferItems.empty()) {
    task->Done();
    return task;
  }
  const auto held = dataCenter ? dataCenter->GetData<InventorySharedData>(InventorySharedData::KEY) : nullptr;
  for (const auto& item : transferItems) {
    // An item must be both held and allowed. If the first item is held but its condition fails and
    // the second is held and allowed, the second one is used.
    if (!held || !held->DoesPlayerHaveObtainable(item->ObtainableType, item->ItemId) || !ConditionHolds(*item)) continue;
    // A missing alliance service counts as not being in an alliance.
    if (alliances && alliances->OwnAllianceId()) {
      LeaveAlliancePrompt(task);
    } else {
      ConfirmTransfer(pRealmId, item->ItemId, task);
    }
    // The first usable item decides, so at most one prompt opens. After ConfirmTransfer the task
    // may still be open and is finished by the prompt's callbacks.
    return task;
  }
  // Reached only when no held item was usable, so possession is not tested again. The break keeps
  // it to one purchase offer.
  for (const auto& item : transferItems) {
    if (!ConditionHolds(*item)) continue;
    GameUtil::PromptBuyItem(item->ItemId, gameData.get());
    break;
  }
  task->Done();
  return task;
}

void RealmManager::ConfirmTransfer(int32_t pRealmId, int32_t pItemId, const std::shared_ptr<library::IDummyTask<void>>& pTask) {
  IWindowUIStack* stack = CurrentGameStack();
  if (stack == nullptr) {
    // Fails the task instead of just ending it, so the caller can tell this from a cancelled
    // transfer.
    pTask->Done(std::make_exception_ptr(PromptUnavailableError(NO_WINDOW_STACK)));
    return;
  }
  // However the prompt goes away unconfirmed (its close control, a cleared stack), the flow ends.
  auto confirmed = std::make_shared<bool>(false);
  auto config = std::make_shared<PromptConfig>(
      PromptType::Normal, GameText::Get("REALM_TRANSFER_CONFIRM_TITLE", true),
      GameText::Get("REALM_TRANSFER_CONFIRM_CONTENTS", true), true, [pTask, confirmed] {
        // If this runs after the confirm button, the flag leaves the task open for the server's
        // reply. The IsFinished test covers the cancel button, which may already have ended the
        // task.
        if (!*confirmed && !pTask->IsFinished()) pTask->Done();
      });
  config->AddButton(PromptButtonData(PromptButtonType::Negative, GameText::Get("CANCEL_TEXT", true), [pTask] {
    if (!pTask->IsFinished()) pTask->Done();
  }));
  config->AddButton(PromptButtonData(
      PromptButtonType::Positive, GameText::Get("CONFIRM_TEXT", true),
      [pTask, pRealmId, pItemId, confirmed, connection = connection] {
        // Once the flow has ended, a late press must not send a transfer.
        if (pTask->IsFinished()) return;
        *confirmed = true;
        // An error reply fails the task: a refused transfer is never reported as done.
        auto sent = connection->SendMessageTask(std::make_shared<TransferRealmNetRequest>(pRealmId, pItemId), true);
        sent->ThenRunInMainThread([pTask](const std::shared_ptr<network::servermessages::BaseResponseMessage>&) {
          if (!pTask->IsFinished()) pTask->Done();
        });
        sent->RecoverInMainThreadWith([pTask](std::exception_ptr pError) {
          if (!pTask->IsFinished()) pTask->Done(pError);
        });
      }));
  stack->OpenWindow(std::make_shared<PromptUIData>(config));
}

// Informs the player only: nothing is sent, and the task ends at once without waiting for the
// prompt to close. That is why the button has no handler.
void RealmManager::LeaveAlliancePrompt(const std::shared_ptr<library::IDummyTask<void>>& pTask) {
  IWindowUIStack* stack = CurrentGameStack();
  if (stack != nullptr) {
    auto config = std::make_shared<PromptConfig>(PromptType::Normal, GameText::Get("REALM_TRANSFER_CONFIRM_TITLE", true),
                                                 GameText::Get("CANNOT_TRANSFER_REALM_IN_ALLIANCE_CONTENTS", true), true);
    config->AddButton(PromptButtonData(PromptButtonType::Negative, GameText::Get("OK_TEXT", true), nullptr));
    stack->OpenWindow(std::make_shared<PromptUIData>(config));
  }
  pTask->Done();
}

}  // namespace vyk::quillon::army

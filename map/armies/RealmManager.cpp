#include "map/armies/RealmManager.h"

#include <array>
#include <stdexcept>
#include <utility>

#include "app/runtime/GameContainer.h"
#include "data/core/GameUtil.h"
#include "data/core/ItemGameData.h"
#include "data/core/PlayerHoldings.h"
#include "data/text/GameText.h"
#include "net/messages/ScansMessages.h"

namespace vyk::quillon::army {

using network::servermessages::TransferRealmNetRequest;

namespace {

// The condition of an item that carries one.
const data::Text* ConditionOf(const data::PlayerItemData& pItem) {
  if (const auto* consumable = dynamic_cast<const data::PlayerConsumableItemData*>(&pItem)) return &consumable->Condition;
  if (const auto* tree = dynamic_cast<const data::ProbabilityTreeItemData*>(&pItem)) return &tree->Condition;
  return nullptr;
}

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
                           std::shared_ptr<IAllianceRelations> pAlliances)
    : connection(std::move(pConnection)),
      taskRunner(std::move(pTaskRunner)),
      dataCenter(std::move(pDataCenter)),
      gameData(std::move(pGameData)),
      conditions(std::move(pConditions)),
      alliances(std::move(pAlliances)) {
  if (!connection || !taskRunner) throw std::invalid_argument("The realm service needs the connection and task runner.");
}

bool RealmManager::ConditionHolds(const data::PlayerItemData& pItem) const {
  const data::Text* condition = ConditionOf(pItem);
  if (condition == nullptr || !*condition || (*condition)->empty()) return true;
  return conditions && conditions->EvaluateCondition(**condition, nullptr);
}

std::shared_ptr<library::ITask<void>> RealmManager::TransferRealms(int32_t pRealmId) {
  auto task = taskRunner->CreateDummyTask();
  const auto items = gameData ? gameData->Items() : nullptr;
  if (!items) {
    task->Done();
    return task;
  }
  static constexpr std::array<data::ItemUseCase, 1> USES{data::ItemUseCase::RealmTransfer};
  const auto transferItems = items->GetItemsForUses(USES);
  const auto held = dataCenter ? dataCenter->GetData<InventorySharedData>(InventorySharedData::KEY) : nullptr;
  for (const auto& item : transferItems) {
    if (!held || !held->DoesPlayerHaveObtainable(item->ObtainableType, item->ItemId) || !ConditionHolds(*item)) continue;
    if (alliances && alliances->OwnAllianceId()) {
      LeaveAlliancePrompt(task);
    } else {
      ConfirmTransfer(pRealmId, item->ItemId, task);
    }
    return task;
  }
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
    pTask->Done(std::make_exception_ptr(PromptUnavailableError(NO_WINDOW_STACK)));
    return;
  }
  auto config = std::make_shared<PromptConfig>(PromptType::Normal, GameText::Get("REALM_TRANSFER_CONFIRM_TITLE", true),
                                               GameText::Get("REALM_TRANSFER_CONFIRM_CONTENTS", true), true);
  config->AddButton(PromptButtonData(PromptButtonType::Negative, GameText::Get("CANCEL_TEXT", true), [pTask] {
    if (!pTask->IsFinished()) pTask->Done();
  }));
  config->AddButton(PromptButtonData(
      PromptButtonType::Positive, GameText::Get("CONFIRM_TEXT", true), [pTask, pRealmId, pItemId, connection = connection] {
        if (pTask->IsFinished()) return;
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

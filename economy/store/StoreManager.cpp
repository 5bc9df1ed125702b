#include "economy/store/StoreManager.h"

#include "app/runtime/GameContainer.h"
#include "app/services/IWindowUIManager.h"
#include "platform/di/Container.h"
#include "data/text/GameText.h"
#include "economy/store/StoreGenericManager.h"
#include "net/MessageUtil.h"
#include "net/messages/StoreMessages.h"

namespace vyk::quillon {

namespace sm = network::servermessages;

StoreManager::StoreManager(std::shared_ptr<network::IQuillonServerConnection> pServerConnection,
                           std::shared_ptr<library::ITaskRunner> pTaskRunner, std::shared_ptr<IWindowUIManager> pWindows,
                           std::shared_ptr<StoreGenericManager> pGenericStores)
    : serverConnection(std::move(pServerConnection)),
      taskRunner(std::move(pTaskRunner)),
      windows(std::move(pWindows)),
      genericStores(std::move(pGenericStores)) {}

std::shared_ptr<library::ITask<void>> StoreManager::BuyItemRequest(int32_t pItemId, int32_t pItemQuantity,
                                                                  const std::string& pResourceType) {
  auto task = taskRunner->CreateDummyTask<void>();
  // The window manager may be bound after this service.
  if (!windows && library::GameContainer::Container() != nullptr) {
    windows = library::GameContainer::Container()->TryResolve<IWindowUIManager>();
  }
  IWindowUIStack* stack = windows ? windows->CurrentGameStack() : nullptr;
  if (pResourceType == "Gold" && genericStores && !genericStores->DontShowGoldConfirmPopup() && stack != nullptr) {
    auto config = std::make_shared<PromptConfig>(PromptType::PremiumCurrency, GameText::Get("SPEND_PREMIUM_CURRENCY_PROMPT_TITLE"),
                                                 GameText::Get("SPEND_PREMIUM_CURRENCY_PROMPT_CONTENT"), true);
    std::weak_ptr<library::IDummyTask<void>> pending = task;
    config->AddButton(PromptButtonData(PromptButtonType::Positive, GameText::Get("CONFIRM_TEXT"), [this, pItemId, pItemQuantity, pending] {
      if (const auto held = pending.lock()) Send(pItemId, pItemQuantity, held);
    }));
    config->AddButton(PromptButtonData(PromptButtonType::Negative, GameText::Get("CANCEL_TEXT"), nullptr));
    // The prompt's confirm button keeps the task alive until the player answers.
    config->closeCallback = [task] {};
    stack->OpenWindow(std::make_shared<PromptUIData>(std::move(config)));
    return task;
  }
  Send(pItemId, pItemQuantity, task);
  return task;
}

void StoreManager::Send(int32_t pItemId, int32_t pItemQuantity, const std::shared_ptr<library::IDummyTask<void>>& pTask) {
  if (!serverConnection) {
    pTask->Done(std::make_exception_ptr(std::runtime_error("The item store has no server connection.")));
    return;
  }
  serverConnection->SendMessageTask(std::make_shared<sm::BuyItemNetRequest>(pItemId, pItemQuantity), false)
      ->ThenRunInMainThread([pTask](const std::shared_ptr<sm::BaseResponseMessage>& pReply) {
        try {
          network::MessageUtil::ThrowExceptionIfErrorMessage(pReply);
        } catch (...) {
          pTask->Done(std::current_exception());
          return;
        }
        pTask->Done();
      })
      ->RecoverInMainThreadWith([pTask](std::exception_ptr pError) { pTask->Done(pError); });
}

}  // namespace vyk::quillon

// The generic store's purchase action: a gold purchase asks for the player's confirmation first.

#include <limits>
#include <memory>
#include <string>

#include "app/runtime/GameContainer.h"
#include "app/runtime/ITaskRunner.h"
#include "app/services/IStoreGenericManager.h"
#include "app/services/IWindowUIManager.h"
#include "app/services/IWindowUIStack.h"
#include "core/CollectionErrors.h"
#include "data/text/GameText.h"
#include "logic/actions/IStorePurchases.h"
#include "logic/actions/ServerRelayFunctionMap.h"

namespace vyk::quillon {

namespace {

using TaskPtr = ServerRelayFunctionMap::TaskPtr;

}  // namespace

TaskPtr ServerRelayFunctionMap::BuyGeneralStoreItem(UIModelContextBase* pContext) {
  if (!StorePurchaseManager || !TaskRunner) throw library::InvalidOperationError("The store actions need the store service.");
  int32_t storeId = 0;
  int32_t dynamicIndex = 0;
  int32_t storeItemIndex = 0;
  if (pContext == nullptr || !pContext->SearchWithKey("StoreId", storeId, true) ||
      !pContext->SearchWithKey("DynamicIndex", dynamicIndex, true) ||
      !pContext->SearchWithKey("StoreItemIndex", storeItemIndex, true)) {
    return Completed();
  }
  bool premium = false;
  pContext->SearchWithKey("IsPremiumPurchase", premium, true);
  // A gold price that is missing or does not read as a whole number counts as above every
  // threshold: only a switched-off confirmation skips the prompt.
  int64_t cost = 0;
  if (!pContext->SearchWithKey("Cost", cost, true)) cost = std::numeric_limits<int64_t>::max();
  auto task = TaskRunner->CreateDummyTask();
  const auto buy = [purchases = StorePurchaseManager, storeId, dynamicIndex, storeItemIndex] {
    return purchases->BuyItem(storeId, dynamicIndex, storeItemIndex, 1);
  };
  auto store = library::GameContainer::Resolve<IStoreGenericManager>();
  const bool ask = premium && (store ? store->ShowPremiumCurrencyPrompt(cost) : true);
  if (!ask) {
    FinishFrom(buy(), task);
    return task;
  }
  IWindowUIStack* stack = windowUIManager ? windowUIManager->CurrentGameStack() : nullptr;
  if (stack == nullptr) return FailedWith(PROMPT_UNAVAILABLE);
  // Closing the prompt without confirming (its cancel button only closes it) buys nothing and
  // succeeds; once confirmed, the purchase's own outcome decides.
  auto confirmed = std::make_shared<bool>(false);
  auto config = std::make_shared<PromptConfig>(
      PromptType::PremiumCurrency, GameText::Get("SPEND_PREMIUM_CURRENCY_PROMPT_TITLE", true),
      GameText::Get("SPEND_PREMIUM_CURRENCY_PROMPT_CONTENT", true), false, [task, confirmed] {
        if (!*confirmed && !task->IsFinished()) task->Done();
      });
  config->AddButton(PromptButtonData(PromptButtonType::Negative, GameText::Get("CANCEL_TEXT", true), nullptr));
  config->AddButton(PromptButtonData(PromptButtonType::Positive, GameText::Get("CONFIRM_TEXT", true), [task, confirmed, buy] {
    if (*confirmed || task->IsFinished()) return;
    *confirmed = true;
    try {
      ServerRelayFunctionMap::FinishFrom(buy(), task);
    } catch (...) {
      task->Done(std::current_exception());
    }
  }));
  stack->OpenWindow(std::make_shared<PromptUIData>(config));
  return task;
}

}  // namespace vyk::quillon

/*
 * Puts a spending prompt in front of a start callback when one is needed. The callback runs either
 * inside the call or later from the prompt's confirm button, so a false result does not say
 * whether it ran: it also comes back when there was no stack to ask on.
 */
#include "screens/economy/production/PremiumConfirmation.h"

#include <memory>

#include "app/services/IStoreGenericManager.h"
#include "app/services/IWindowUIManager.h"
#include "data/text/GameText.h"
#include "data/text/GameTextID.h"
#include "ui/game/PromptUI.h"

namespace vyk::quillon {

bool RunWithPremiumConfirmation(IWindowUIManager* pWindows, IStoreGenericManager* pStore, std::optional<int64_t> pCost,
                                std::function<void()> pStart) {
  // Without a price or a store manager to judge it the player is asked.
  const bool ask = !pCost || pStore == nullptr || pStore->ShowPremiumCurrencyPrompt(*pCost);
  if (!ask) {
    if (pStart) pStart();
    return false;
  }
  IWindowUIStack* stack = pWindows != nullptr ? pWindows->CurrentGameStack() : nullptr;
  if (stack == nullptr) return false;  // nowhere to ask: nothing is spent unasked
  auto config = std::make_shared<PromptConfig>(PromptType::PremiumCurrency,
                                               GameText::Get(GameTextID::SPEND_PREMIUM_CURRENCY_PROMPT_TITLE),
                                               GameText::Get(GameTextID::SPEND_PREMIUM_CURRENCY_PROMPT_CONTENT), true);
  config->AddButton(PromptButtonData(PromptButtonType::Negative, GameText::Get("CANCEL_TEXT"), nullptr));
  // The callback moves into the button and outlives this call, so what it captures must still be
  // valid when the player answers.
  config->AddButton(PromptButtonData(PromptButtonType::Positive, GameText::Get("CONFIRM_TEXT"), std::move(pStart)));
  stack->OpenWindow(std::make_shared<PromptUIData>(std::move(config)));
  return true;
}

}  // namespace vyk::quillon

#pragma once
// PremiumConfirmation: the gold spending confirmation before a production start paid in gold.
//
//   RunWithPremiumConfirmation(windows, store, cost, start): when the store manager asks for a
//   confirmation of that cost, or there is no store manager or no cost to judge (nullopt), a
//   premium-currency prompt ("SPEND_PREMIUM_CURRENCY_PROMPT_TITLE" / "_CONTENT", close button,
//   "CANCEL_TEXT" without action, "CONFIRM_TEXT" running start) opens on the current game
//   stack; else start runs at once. Without a stack to ask on nothing starts. Returns whether
//   the prompt was opened.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <optional>

namespace vyk::quillon {

class IStoreGenericManager;
class IWindowUIManager;

bool RunWithPremiumConfirmation(IWindowUIManager* pWindows, IStoreGenericManager* pStore, std::optional<int64_t> pCost,
                                std::function<void()> pStart);

}  // namespace vyk::quillon

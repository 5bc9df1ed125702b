#include "economy/store/StoreGenericManager.h"

#include "economy/inventory/TransactionUtil.h"

namespace vyk::quillon {

library::ValueDictionaryPtr StoreGenericManager::GetModelContextForStore(const std::string&) { return nullptr; }

bool StoreGenericManager::ShowPremiumCurrencyPrompt(int64_t pCost) {
  if (dontShowGoldConfirmPopup) return false;
  if (!gameData || !dataCenter) return true;
  return TransactionUtil::PremiumThresholdCheck(pCost, TransactionServices{dataCenter.get(), gameData.get(), nullptr});
}

}  // namespace vyk::quillon

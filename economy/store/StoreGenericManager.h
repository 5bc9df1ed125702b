#pragma once
// StoreGenericManager: the generic stores' service as far as the client has it: the gold
// confirmation rule every gold spend asks, and the player's choice to switch it off.
//
//   - ShowPremiumCurrencyPrompt(cost): true exactly when the cost is above the player variable
//     "GoldPromptThreshold" (read as a signed 32-bit number, TransactionUtil::PremiumThresholdCheck)
//     and DontShowGoldConfirmPopup is false. Without game data or a data centre it cannot tell the
//     threshold, and asks.
//   - DontShowGoldConfirmPopup: false until the player switches it on; kept for the process's life.
//   - GetModelContextForStore: the stores' contents are not kept here yet, so every name gives
//     null (the store windows show nothing rather than stale offers).
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "app/services/IStoreGenericManager.h"
#include "core/IDataCenter.h"
#include "app/services/IGameData.h"

namespace vyk::quillon {

class StoreGenericManager final : public IStoreGenericManager {
 public:
  StoreGenericManager(std::shared_ptr<IGameData> pGameData, std::shared_ptr<library::IDataCenter> pDataCenter)
      : gameData(std::move(pGameData)), dataCenter(std::move(pDataCenter)) {}

  library::ValueDictionaryPtr GetModelContextForStore(const std::string& pStoreReference) override;
  bool ShowPremiumCurrencyPrompt(int64_t pCost) override;
  bool DontShowGoldConfirmPopup() const override { return dontShowGoldConfirmPopup; }
  void SetDontShowGoldConfirmPopup(bool pValue) override { dontShowGoldConfirmPopup = pValue; }

 private:
  std::shared_ptr<IGameData> gameData;
  std::shared_ptr<library::IDataCenter> dataCenter;
  bool dontShowGoldConfirmPopup = false;
};

}  // namespace vyk::quillon

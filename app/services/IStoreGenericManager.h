#pragma once
// The generic stores as the UI reads them: the published store record (its changes tell that a
// store's contents moved) and the manager's display dictionary of one store.
//
// Main thread only.

#include <cstdint>
#include <string>

#include "core/TypeName.h"
#include "core/Value.h"

namespace vyk::quillon {

class StoreGenericSharedData {
 public:
  static constexpr const char* KEY = "VYK.Quillon.StoreGenericSharedData";
  virtual ~StoreGenericSharedData() = default;
};
VYK_TYPE_NAME(StoreGenericSharedData, "VYK.Quillon.StoreGenericSharedData")

class IStoreGenericManager {
 public:
  virtual ~IStoreGenericManager() = default;
  // The display dictionary of the store of that reference name, null when there is none.
  virtual library::ValueDictionaryPtr GetModelContextForStore(const std::string& pStoreReference) = 0;
  // True when a gold spend of pCost asks for the player's confirmation first: pCost is above the
  // player variable "GoldPromptThreshold" and the player has not switched the confirmation off.
  // A manager that cannot tell asks.
  virtual bool ShowPremiumCurrencyPrompt(int64_t /*pCost*/) { return true; }
  // True when the player switched the confirmation of gold spends off (false until then; a
  // manager that keeps no such choice never has it switched off).
  virtual bool DontShowGoldConfirmPopup() const { return false; }
  virtual void SetDontShowGoldConfirmPopup(bool /*pValue*/) {}
};

}  // namespace vyk::quillon

#pragma once
// The generic stores as the UI reads them: the published store record (its model-context tree,
// rebuilt at every refresh; its changes tell that a store's contents moved) and the manager's
// display dictionary of one store.
//
// The purchase of an offer is the store service's IStorePurchases (it answers with a server
// reply, which this layer does not know).
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "core/TypeName.h"
#include "core/Value.h"

namespace vyk::quillon {

class StoreGenericSharedData {
 public:
  static constexpr const char* KEY = "VYK.Quillon.StoreGenericSharedData";
  virtual ~StoreGenericSharedData() = default;
  // "StoresModelContext" -> {"Stores": open store contexts, "DealsInventory": []}; empty until
  // the first store map arrived. Created with the record and never replaced.
  const library::ValueDictionaryPtr& ModelContext() const { return modelContext; }

 protected:
  library::ValueDictionaryPtr modelContext = std::make_shared<library::ValueDictionary>();
};
VYK_TYPE_NAME(StoreGenericSharedData, "VYK.Quillon.StoreGenericSharedData")

class IStoreGenericManager {
 public:
  virtual ~IStoreGenericManager() = default;
  // The display dictionary of the store of that reference name, null when there is none.
  virtual library::ValueDictionaryPtr GetModelContextForStore(const std::string& pStoreReference) = 0;
  // Rebuilds the published tree from the tables and the last store map (nothing before the
  // first map).
  virtual void RefreshStores() {}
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

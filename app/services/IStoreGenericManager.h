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
  // Whether spending that much gold needs the player's confirmation first (a manager that
  // cannot tell asks).
  virtual bool ShowPremiumCurrencyPrompt(int64_t /*pCost*/) { return true; }
};

}  // namespace vyk::quillon

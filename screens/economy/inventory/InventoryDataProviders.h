#pragma once
// InventoryDataProviders: the item list providers a window's data may name by class name
// ("JunkInventoryDataProvider", "GachaItemListDataProvider"). Make answers a new provider of that
// class, or null for a name no provider of this build has; each unknown name is logged once per
// process.
//
// Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "app/services/ItemListDataProvider.h"

namespace vyk::quillon {

struct InventoryDataProviders {
  static std::shared_ptr<ItemListDataProvider> Make(const std::string& pClassName);
  // One provider per known name, in order; unknown names are skipped.
  static std::vector<std::shared_ptr<ItemListDataProvider>> MakeAll(const std::vector<std::string>& pClassNames);
  // The class name a window uses as the name of the provider's layout state.
  static std::string ClassNameOf(const ItemListDataProvider& pProvider);
};

}  // namespace vyk::quillon

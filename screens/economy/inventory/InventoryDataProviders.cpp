/*
 * Turns class names into new provider objects and gives back the name for an existing provider.
 * Make compares the name with each known class in turn, and MakeAll builds a list on top of it.
 */
#include "screens/economy/inventory/InventoryDataProviders.h"

#include <set>

#include "log/Debug.h"
#include "screens/economy/inventory/JunkInventoryDataProvider.h"
#include "screens/economy/store/GachaItemListDataProvider.h"
#include "screens/heroes/GearInventoryDataProvider.h"
#include "screens/heroes/MercenaryInventoryDataProvider.h"

namespace vyk::quillon {

std::shared_ptr<ItemListDataProvider> InventoryDataProviders::Make(const std::string& pClassName) {
  if (pClassName == JunkInventoryDataProvider::CLASS_NAME) return std::make_shared<JunkInventoryDataProvider>();
  if (pClassName == "GachaItemListDataProvider") return std::make_shared<GachaItemListDataProvider>();
  if (pClassName == GearInventoryDataProvider::CLASS_NAME) return std::make_shared<GearInventoryDataProvider>();
  if (pClassName == MercenaryInventoryDataProvider::CLASS_NAME) return std::make_shared<MercenaryInventoryDataProvider>();
  static std::set<std::string> logged;
  // The insert succeeds only for a name not seen before, so a window that is opened repeatedly
  // does not repeat the warning.
  if (logged.insert(pClassName).second) {
    Debug::LogWarning("Inventory", "No item list provider is named " + pClassName + "; its tab is left out.");
  }
  return nullptr;
}

// The result can be shorter than the input, so its positions do not match those of the names; a
// name given twice yields two separate providers.
std::vector<std::shared_ptr<ItemListDataProvider>> InventoryDataProviders::MakeAll(const std::vector<std::string>& pClassNames) {
  std::vector<std::shared_ptr<ItemListDataProvider>> made;
  for (const std::string& name : pClassNames) {
    if (auto provider = Make(name)) made.push_back(std::move(provider));
  }
  return made;
}

std::string InventoryDataProviders::ClassNameOf(const ItemListDataProvider& pProvider) {
  if (std::string own = pProvider.ClassName(); !own.empty()) return own;
  // Other providers name their state after their data type.
  return pProvider.DataType() + "DataProvider";
}

}  // namespace vyk::quillon

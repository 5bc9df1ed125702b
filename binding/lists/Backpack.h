#pragma once
// Backpack: a backpack over the player's inventory. While running it rebuilds its list at once
// and at every change of the published inventory record: the obtainables that pass its filters,
// each as its model-view dictionary (without inventory data) plus the custom keys.
//
// Filters (either, both or none):
//   - CollectionReference: the obtainable types of that item collection of the item table
//     (an unknown collection, or no game data, has none), included or excluded;
//   - DisplayFilterList: every entry must pass: an obtainable whose display package has the
//     entry's key with one of its values (ordinal) passes Include and fails Exclude; otherwise
//     the reverse (so an obtainable without a package passes only Exclude entries).
// Starting also publishes the contents of the display package named CollectionReference
// under "backpackDisplay".
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "binding/lists/BackpackBase.h"
#include "core/DataContainer.h"
#include "data/core/PlayerHoldings.h"
#include "records/DisplayPackageData.h"
#include "records/Obtainable.h"

namespace vyk::quillon {

enum class BackpackFilterType : int32_t { Include = 0, Exclude = 1 };

struct DisplayEntry {
  BackpackFilterType DisplayFilterType = BackpackFilterType::Include;
  std::string DisplayKey;
  std::vector<std::string> DisplayValues;
};

struct BackpackUtil {
  // Every entry passes (an empty list passes); a null package has no keys.
  static bool CheckDisplayFiltered(const data::DisplayPackageData* pPackage, const std::vector<DisplayEntry>& pEntries);
  static bool CheckSingleDisplayFiltered(const data::DisplayPackageData* pPackage, const DisplayEntry& pEntry);
};

class Backpack : public engine::Cloneable<Backpack, BackpackBase> {
 public:
  static constexpr const char* BACKPACK_DISPLAY_KEY = "backpackDisplay";

  BackpackFilterType CollectionReferenceFilterType = BackpackFilterType::Include;
  std::string CollectionReference;
  std::vector<DisplayEntry> DisplayFilterList;

  Backpack() = default;
  Backpack(const Backpack& pOther);

  const std::vector<data::Obtainable>& BackpackInventory() const { return backpackInventory; }

 protected:
  void OnStartPopulating() override;
  void OnEndPopulating() override;
  void OnSetCustomDataPopulation() override;

 private:
  void OnInventoryChanged(std::shared_ptr<InventorySharedData> pInventory);
  const std::vector<int32_t>& MajorTypes();
  library::DataContainer<InventorySharedData>::Callback InventoryCallback();

  std::vector<data::Obtainable> backpackInventory;
  std::optional<std::vector<int32_t>> majorObtainableTypeFilterList;
};

}  // namespace vyk::quillon

#pragma once
// JunkInventoryDataProvider: the item list of the junk tab (data type "Junk"): one entry per junk
// the player owns (obtainable type 5), in the inventory's own order, with "FilterTag" (the junk's
// display package value, absent when the package has none), "PropertyList" (one {"Display": the
// property's package} per property id of the junk row), "quantity" (the amount as text),
// "InventoryCount" (the amount), "Display", "Context" (the inventory's obtainable),
// "SortRarityValue" (the row's rarity) and "SortQuantityValue" (the amount as a 32-bit number,
// held at 2147483647 above it, so a large stack still sorts first).
//
// Sorts offered: "Rarity" (highest first, equal rarities keep their order), "Quantity" (highest
// first, then the highest rarity) and "Recent" (the inventory's order); the first is the sort
// control's default. The list is rebuilt whole at Setup and on every inventory change until Purge.
// A junk without a row in the gear table is left out (logged).
//
// Main thread only.

#include <memory>
#include <string>

#include "app/services/ItemListDataProvider.h"
#include "core/DataContainer.h"
#include "data/core/PlayerHoldings.h"

namespace vyk::quillon {

class JunkInventoryDataProvider final : public ItemListDataProvider {
 public:
  static constexpr const char* CLASS_NAME = "JunkInventoryDataProvider";
  static constexpr const char* DATA_TYPE = "Junk";
  static constexpr const char* SORT_KEY_RARITY = "SortRarityValue";
  static constexpr const char* SORT_KEY_QUANTITY = "SortQuantityValue";
  static constexpr int32_t JUNK_TYPE = 5;

  ~JunkInventoryDataProvider() override;
  std::string DataType() const override { return DATA_TYPE; }
  std::string ClassName() const override { return CLASS_NAME; }
  std::shared_ptr<SortOptionList> SortOptions() const override;
  ItemListDataProvider& Setup(std::shared_ptr<library::IDataCenter> pDataCenter,
                              std::shared_ptr<IGameData> pGameData) override;
  void Purge() override;

  static DisplayList SortByRarity(DisplayList pList);
  static DisplayList SortByQuantity(DisplayList pList);
  static DisplayList SortByRecent(DisplayList pList) { return pList; }

 private:
  void OnInventoryChanged(std::shared_ptr<InventorySharedData> pInventory);
  std::shared_ptr<library::DataContainer<InventorySharedData>> inventoryContainer;
};

}  // namespace vyk::quillon

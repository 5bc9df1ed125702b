#pragma once
// GachaItemListDataProvider: the item list of the gacha offers behind the gacha carousel (data
// type "Gacha"). One entry per gacha of the table, in table order, that is visible (its display
// package's "isVisible", "TRUE" by default, equals "TRUE" ignoring case) or affordable:
// "Context" (the gacha row), "UniqueID" (the id hash of the package's "GachaReference", 0 when
// the package has none; the gacha is still listed), "Display", "Costs" (with the player's
// amounts), "InventoryCount" (held items of the id of the gacha's reference), "CanAfford",
// "RarityAvailableValue" ("MercenaryRarityGacha" for a "Hero" gacha, "GearRarityGacha" for a
// "Gear" one, else 0) and "Tree" (the reward tree's reference).
//
// The list is rebuilt at Setup and at every inventory or technology change; Purge ends both
// subscriptions.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "app/services/ItemListDataProvider.h"
#include "core/DataContainer.h"
#include "data/core/PlayerHoldings.h"
#include "data/core/TechSharedData.h"

namespace vyk::quillon {

class GachaItemListDataProvider final : public ItemListDataProvider {
 public:
  static constexpr const char* DATA_TYPE = "Gacha";
  ~GachaItemListDataProvider() override;
  std::string DataType() const override { return DATA_TYPE; }
  std::string ClassName() const override { return "GachaItemListDataProvider"; }
  ItemListDataProvider& Setup(std::shared_ptr<library::IDataCenter> pDataCenter,
                              std::shared_ptr<IGameData> pGameData) override;
  void Purge() override;
  void BuildContextList();

 private:
  void OnInventoryChanged(std::shared_ptr<InventorySharedData>) { BuildContextList(); }
  void OnTechChanged(std::shared_ptr<TechSharedData>) { BuildContextList(); }
  bool subscribed = false;
  std::shared_ptr<library::DataContainer<InventorySharedData>> inventoryContainer;
  std::shared_ptr<library::DataContainer<TechSharedData>> techContainer;
};

}  // namespace vyk::quillon

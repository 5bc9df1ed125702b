#pragma once
// MercenaryInventoryDataProvider: the item list of the player's owned mercenaries (data type
// "Mercenary"): each the record's display entries at the top level, then "Context" (the record),
// "ContextInstance" (the player mercenary), "Display" and "InventoryCount" 1.
//
//   - SelectionFilter (null: every mercenary) chooses the mercenaries listed; Sort (null: the
//     roster's order) orders the owned list before the filter.
//   - A mercenary whose record the game data lacks is left out with an error line.
//   - Setup subscribes to the roster and builds at once; Purge unsubscribes.
//
// Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/services/ItemListDataProvider.h"
#include "core/DataContainer.h"
#include "data/core/IPlayerMercenary.h"
#include "data/core/PlayerHoldings.h"
#include "records/MercenariesData.h"

namespace vyk::quillon {

class MercenaryInventoryDataProvider final : public ItemListDataProvider {
 public:
  using Filter = std::function<bool(const IPlayerMercenary&, const data::MercenaryData&)>;
  using Sorter = std::function<std::vector<std::shared_ptr<const IPlayerMercenary>>(std::vector<std::shared_ptr<const IPlayerMercenary>>)>;
  static constexpr const char* CLASS_NAME = "MercenaryInventoryDataProvider";
  static constexpr const char* DATA_TYPE = "Mercenary";

  Filter SelectionFilter;
  Sorter Sort;

  MercenaryInventoryDataProvider() = default;
  MercenaryInventoryDataProvider(Filter pFilter, Sorter pSort) : SelectionFilter(std::move(pFilter)), Sort(std::move(pSort)) {}
  ~MercenaryInventoryDataProvider() override;

  std::string DataType() const override { return DATA_TYPE; }
  std::string ClassName() const override { return CLASS_NAME; }
  ItemListDataProvider& Setup(std::shared_ptr<library::IDataCenter> pDataCenter, std::shared_ptr<IGameData> pGameData) override;
  void Purge() override;
  void OnMercenaryDataChanged(std::shared_ptr<MercenarySharedData> pData);

 private:
  std::shared_ptr<library::DataContainer<MercenarySharedData>> heroContainer;
};

}  // namespace vyk::quillon

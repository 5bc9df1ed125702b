#pragma once
// GearInventoryDataProvider: the item list of gear pieces (data type "Gear"): every owned piece
// the selection filter accepts (every piece without one), as gear item dictionaries with the sort
// values "SortRarityValue", "SortLevelValue", "SortRecentValue" (0), "SortEquippedValue" and, for a
// worn piece, "SortEquippedLevelValue" and "SortEquippedRarityValue". The list is ordered by rarity,
// then level, highest first; equal pieces keep the record's order.
//
//   - Setup subscribes to the gear record and builds at once; Purge unsubscribes.
//   - ChangeFilter replaces the filter without building; ForceUpdate builds from a record.
//   - The three sort options ("Rarity", "Level", "Equipped") leave the list as it is.
//
// Main thread only.

#include <functional>
#include <memory>
#include <string>

#include "app/services/ItemListDataProvider.h"
#include "core/DataContainer.h"
#include "data/core/PlayerHoldings.h"
#include "records/GearGameDataStorage.h"

namespace vyk::quillon {

class GearInventoryDataProvider final : public ItemListDataProvider {
 public:
  using SelectionFilter = std::function<bool(const IGearData&, const data::GearData&)>;
  static constexpr const char* CLASS_NAME = "GearInventoryDataProvider";
  static constexpr const char* DATA_TYPE = "Gear";
  static constexpr const char* SORT_KEY_RARITY = "SortRarityValue";
  static constexpr const char* SORT_KEY_LEVEL = "SortLevelValue";
  static constexpr const char* SORT_KEY_EQUIPPED = "SortEquippedValue";
  static constexpr const char* SORT_KEY_RECENT = "SortRecentValue";
  static constexpr const char* SORT_KEY_EQUIPPED_LEVEL = "SortEquippedLevelValue";
  static constexpr const char* SORT_KEY_EQUIPPED_RARITY = "SortEquippedRarityValue";

  explicit GearInventoryDataProvider(SelectionFilter pFilter = nullptr) : selectionFilter(std::move(pFilter)) {}
  ~GearInventoryDataProvider() override;

  std::string DataType() const override { return DATA_TYPE; }
  std::string ClassName() const override { return CLASS_NAME; }
  std::shared_ptr<SortOptionList> SortOptions() const override;
  ItemListDataProvider& Setup(std::shared_ptr<library::IDataCenter> pDataCenter,
                              std::shared_ptr<IGameData> pGameData) override;
  void Purge() override;
  void ChangeFilter(SelectionFilter pFilter) { selectionFilter = std::move(pFilter); }
  void ForceUpdate(std::shared_ptr<GearSharedData> pData) { Build(std::move(pData)); }

 private:
  void Build(std::shared_ptr<GearSharedData> pData);

  SelectionFilter selectionFilter;
  std::shared_ptr<library::DataContainer<GearSharedData>> gearContainer;
};

}  // namespace vyk::quillon

#pragma once
// ResourceBuildingListDataProvider (data type "ResourceBuilding"): the building types that fit a
// slot type, in table order, behind the construction carousel of an empty slot. Each entry holds
// the row's members, "InventoryCount" (the player's buildings of the type, any level),
// "Context" (the row) and "Display" (its display package). The list is rebuilt whole on every
// change of the published base record while set up. Its construction controls build on the
// slot given to the constructor.
//
// Main thread only.

#include <cstdint>
#include <memory>

#include "app/services/ItemListDataProvider.h"
#include "core/DataContainer.h"
#include "logic/conditions/PlayerBaseSharedData.h"

namespace vyk::quillon {

class ResourceBuildingListDataProvider final : public ItemListDataProvider {
 public:
  static constexpr const char* DATA_TYPE = "ResourceBuilding";

  ResourceBuildingListDataProvider(int32_t pSlotType, int32_t pSlotId);
  ~ResourceBuildingListDataProvider() override;

  std::string DataType() const override { return DATA_TYPE; }
  ItemListDataProvider& Setup(std::shared_ptr<library::IDataCenter> pDataCenter, std::shared_ptr<IGameData> pGameData) override;
  void Purge() override;
  void BuildContextList();

  int32_t TargetSlotType() const { return targetSlotType; }

 private:
  void OnBaseChanged(const std::shared_ptr<PlayerBaseSharedData>& pData);

  int32_t targetSlotType;
  library::DataContainer<PlayerBaseSharedData>::Callback baseListener;
  bool subscribed = false;
};

}  // namespace vyk::quillon

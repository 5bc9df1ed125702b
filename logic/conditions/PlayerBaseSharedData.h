#pragma once
// PlayerBaseSharedData: the shared-data record of the player's buildings, published in the data
// centre under DATA_KEY (also spelled KEY) by the player base service, which derives it.
// GetBuilding gives the building of a unique id, or null when the base has none;
// GetAllBuildings appends every building, in slot order, without clearing the output;
// GetNextCompletedBuilding is the building whose running upgrade ends first, or null;
// GetAllBusyBuildings appends, in slot order and each once, every building with an upgrade
// (construction included) or a demolition timer running (timestamp 0 or more). The record is
// the game data rules' busy-buildings view (data/core/PlayerActivityViews.h).
//
// Main thread only (it is a shared-data record).

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "core/TypeName.h"
#include "data/core/PlayerActivityViews.h"
#include "logic/conditions/IPlayerBaseBuilding.h"

namespace vyk::quillon {

class PlayerBaseSharedData : public IBusyBuildingsView {
 public:
  static constexpr const char* DATA_KEY = "VYK.Quillon.PlayerBaseSharedData";
  static constexpr const char* KEY = DATA_KEY;
  static_assert(std::string_view(DATA_KEY) == IBusyBuildingsView::KEY);

  virtual ~PlayerBaseSharedData() = default;
  virtual std::shared_ptr<IPlayerBaseBuilding> GetBuilding(int64_t pUniqueId) const = 0;
  virtual void GetAllBuildings(std::vector<std::shared_ptr<IPlayerBaseBuilding>>& pOutput) const = 0;
  virtual std::shared_ptr<IPlayerBaseBuilding> GetNextCompletedBuilding() const = 0;
  virtual void GetAllBusyBuildings(std::vector<std::shared_ptr<IPlayerBaseBuilding>>& pOutput) const {
    std::vector<std::shared_ptr<IPlayerBaseBuilding>> all;
    GetAllBuildings(all);
    for (auto& building : all) {
      if (building && (building->UpgradeTimestamp() >= 0.0f || building->DemolitionTimestamp() >= 0.0f)) {
        pOutput.push_back(std::move(building));
      }
    }
  }
  int32_t GetBusyBuildingCount() const override {
    std::vector<std::shared_ptr<IPlayerBaseBuilding>> busy;
    GetAllBusyBuildings(busy);
    return static_cast<int32_t>(busy.size());
  }
};
VYK_TYPE_NAME(PlayerBaseSharedData, "VYK.Quillon.PlayerBaseSharedData")

}  // namespace vyk::quillon

#pragma once
// PlayerBaseSharedData: the shared-data record of the player's buildings, published in the data
// centre under DATA_KEY (also spelled KEY) by the player base service, which derives it.
// GetBuilding gives the building of a unique id, or null when the base has none;
// GetAllBuildings appends every building, in slot order, without clearing the output;
// GetNextCompletedBuilding is the building whose running upgrade ends first, or null.
//
// Main thread only (it is a shared-data record).

#include <cstdint>
#include <memory>
#include <vector>

#include "core/TypeName.h"
#include "logic/conditions/IPlayerBaseBuilding.h"

namespace vyk::quillon {

class PlayerBaseSharedData {
 public:
  static constexpr const char* DATA_KEY = "VYK.Quillon.PlayerBaseSharedData";
  static constexpr const char* KEY = DATA_KEY;

  virtual ~PlayerBaseSharedData() = default;
  virtual std::shared_ptr<IPlayerBaseBuilding> GetBuilding(int64_t pUniqueId) const = 0;
  virtual void GetAllBuildings(std::vector<std::shared_ptr<IPlayerBaseBuilding>>& pOutput) const = 0;
  virtual std::shared_ptr<IPlayerBaseBuilding> GetNextCompletedBuilding() const = 0;
};
VYK_TYPE_NAME(PlayerBaseSharedData, "VYK.Quillon.PlayerBaseSharedData")

}  // namespace vyk::quillon

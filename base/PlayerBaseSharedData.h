#pragma once
// PlayerBaseSharedData: the published record of the player base's buildings (data-centre key
// KEY). GetBuilding answers null for an id the base lacks; GetAllBuildings appends every
// building, in slot order, without clearing the output; GetNextCompletedBuilding is the
// building whose running upgrade ends first, or null.
//
// Main thread only (it is a shared-data record).

#include <cstdint>
#include <memory>
#include <vector>

#include "logic/conditions/IPlayerBaseBuilding.h"
#include "core/TypeName.h"

namespace vyk::quillon {

class PlayerBaseSharedData {
 public:
  static constexpr const char* KEY = "VYK.Quillon.PlayerBaseSharedData";

  virtual ~PlayerBaseSharedData() = default;
  virtual std::shared_ptr<IPlayerBaseBuilding> GetBuilding(int64_t pUniqueId) const = 0;
  virtual void GetAllBuildings(std::vector<std::shared_ptr<IPlayerBaseBuilding>>& pOutput) const = 0;
  virtual std::shared_ptr<IPlayerBaseBuilding> GetNextCompletedBuilding() const = 0;
};
VYK_TYPE_NAME(PlayerBaseSharedData, "VYK.Quillon.PlayerBaseSharedData")

}  // namespace vyk::quillon

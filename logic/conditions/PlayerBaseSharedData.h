#pragma once
// PlayerBaseSharedData: the shared-data record of the player's buildings, published in the data
// centre under DATA_KEY by the player base service, which derives it. GetBuilding gives the
// building of a unique id, or null when the base has none.
//
// Main thread only (it is a shared-data record).

#include <cstdint>
#include <memory>

#include "core/TypeName.h"
#include "logic/conditions/IPlayerBaseBuilding.h"

namespace vyk::quillon {

class PlayerBaseSharedData {
 public:
  static constexpr const char* DATA_KEY = "VYK.Quillon.PlayerBaseSharedData";

  virtual ~PlayerBaseSharedData() = default;
  virtual std::shared_ptr<const IPlayerBaseBuilding> GetBuilding(int64_t pUniqueId) const = 0;
};
VYK_TYPE_NAME(PlayerBaseSharedData, "VYK.Quillon.PlayerBaseSharedData")

}  // namespace vyk::quillon

#pragma once
// IRallyLookup: the rallies as the deployment window's data reads them: for a rally id the
// number of mercenaries already in it, the cell of its leader's base and the cell it attacks.
// The rally service's adapter (map/armies/RallyLookup.h) implements it.
//
// Main thread only.

#include <cstdint>
#include <optional>

#include "core/Point2D.h"

namespace vyk::quillon {

struct RallyLookupInfo {
  int32_t MercCount = 0;
  library::Point2D LeaderLocation;
  library::Point2D TargetCell;
};

class IRallyLookup {
 public:
  virtual ~IRallyLookup() = default;
  // None for a rally the service does not hold.
  virtual std::optional<RallyLookupInfo> GetRallyInfo(int64_t pRallyId) const = 0;
};

}  // namespace vyk::quillon

#pragma once
// RallyLookup: the rally service as the deployment window's data reads it (IRallyLookup): the
// rally record's mercenary count, its leader's base cell and its target cell.
//
// Main thread only.

#include <memory>
#include <optional>
#include <utility>

#include "logic/actions/IRallyLookup.h"
#include "map/armies/IRallyManager.h"

namespace vyk::quillon {

class RallyLookup final : public IRallyLookup {
 public:
  explicit RallyLookup(std::shared_ptr<IRallyManager> pRallies) : rallies(std::move(pRallies)) {}
  std::optional<RallyLookupInfo> GetRallyInfo(int64_t pRallyId) const override {
    const auto rally = rallies ? rallies->GetRallyByID(pRallyId) : nullptr;
    if (!rally) return std::nullopt;
    RallyLookupInfo info;
    info.MercCount = rally->rallyMercCount();
    if (const auto& leader = rally->Leader()) info.LeaderLocation = leader->MapLocation();
    const auto& coord = rally->TargetCoord().Coord;
    info.TargetCell = library::Point2D(coord.x, coord.y);
    return info;
  }

 private:
  std::shared_ptr<IRallyManager> rallies;
};

}  // namespace vyk::quillon

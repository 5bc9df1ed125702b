#pragma once
// PlayerBaseSharedDataInternal: the published base record (PlayerBaseSharedData) as the base
// service makes it: a live view of the service's building map, so every answer is computed from
// the map at the moment it is asked and never goes stale; the service decides when listeners are
// told of a change. The record never adds or removes buildings.
//
// Walks follow the map's order (the order in which the buildings were first stored); of two
// upgrades ending at the same moment, GetNextCompletedBuilding answers the one met first.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "base/PlayerBaseBuilding.h"
#include "core/OrderedMap.h"
#include "logic/conditions/PlayerBaseSharedData.h"

namespace vyk::quillon {

using PlayerBaseBuildingMap = library::OrderedMap<int64_t, std::shared_ptr<PlayerBaseBuilding>>;

class PlayerBaseSharedDataInternal final : public PlayerBaseSharedData {
 public:
  explicit PlayerBaseSharedDataInternal(std::shared_ptr<const PlayerBaseBuildingMap> pBuildings)
      : buildings(std::move(pBuildings)) {}

  bool HasBuildingWithUniqueId(int64_t pUniqueId) const { return buildings->contains(pUniqueId); }
  std::shared_ptr<IPlayerBaseBuilding> GetBuilding(int64_t pUniqueId) const override;
  void GetAllBuildings(std::vector<std::shared_ptr<IPlayerBaseBuilding>>& pOutput) const override;
  std::shared_ptr<IPlayerBaseBuilding> GetNextCompletedBuilding() const override;

 private:
  std::shared_ptr<const PlayerBaseBuildingMap> buildings;
};

}  // namespace vyk::quillon

#pragma once
// MapEntityRadialTarget: a map entity as the radial selection menu's actions read it. It answers
// from the view of the entity's kind (base, marching army, stationary army, resource tile, relic
// city, teleport placement); a value that view does not carry, or that the entity lacks because
// it is not of that kind, is none. The entity is shared: the menu sees its newer values as the map updates it.
// It is also the resource tile the deployment window's target snapshot reads (IMapResourceTile):
// a resource entity's type, current amount and level, 0 for an entity of any other kind.
//
// Main thread only.

#include <memory>
#include <optional>

#include "logic/actions/MapWindowUIData.h"
#include "logic/actions/RadialMenu.h"
#include "map/model/IMapEntity.h"

namespace vyk::quillon::map {

class MapEntityRadialTarget final : public IRadialMenuTarget, public IMapResourceTile {
 public:
  explicit MapEntityRadialTarget(MapEntityPtr pEntity);

  RadialTargetType IdType() const override;
  int32_t RealmId() const override { return entity->RealmId(); }
  library::Point2D Location() const override { return entity->Location(); }
  engine::Vector2 Focus() const override { return entity->Focus(); }
  bool IsMovingEntity() const override { return entity->IsMovingEntity(); }
  std::optional<int64_t> PlayerId() const override;
  std::optional<int64_t> ArmyId() const override;
  std::optional<int64_t> RallyId() const override;
  std::optional<library::Point2D> Origin() const override;
  std::optional<library::Point2D> Destination() const override;
  std::optional<int32_t> Intent() const override;
  bool MarkForReturn() override;
  bool IsOccupied() const override;
  std::optional<Occupant> OccupyingArmy() const override;
  std::optional<int32_t> RelicCityAllianceId() const override;
  // The teleport placement marker's availability; none for every other entity.
  std::optional<bool> IsAvailableToTeleport() const override;
  int32_t ResourceType() const override;
  int64_t CurrentResourceAmount() const override;
  int32_t Level() const override;

  const MapEntityPtr& Entity() const { return entity; }

 private:
  MapEntityPtr entity;
};

}  // namespace vyk::quillon::map

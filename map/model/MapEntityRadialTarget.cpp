/*
 * Presents one shared map entity to the radial menu by probing it with dynamic_cast for the
 * interface that carries the wanted value. The probes go by the interfaces the object implements,
 * while IdType alone reads the type in its id. No answer is stored, so two calls can differ if the
 * entity changed in between. The constructor refuses a null entity, which lets the other methods
 * use the pointer unchecked.
 */
#include "map/model/MapEntityRadialTarget.h"

#include "map/model/MarchIntent.h"

#include <stdexcept>
#include <utility>

#include "map/model/MapTeleportDraggable.h"

namespace vyk::quillon::map {

MapEntityRadialTarget::MapEntityRadialTarget(MapEntityPtr pEntity) : entity(std::move(pEntity)) {
  // Tests the member, because pEntity has already been moved from.
  if (!entity) throw std::invalid_argument("A radial menu target needs a map entity.");
}

int32_t MapEntityRadialTarget::ResourceType() const {
  const auto* field = dynamic_cast<const IMapResourceEntity*>(entity.get());
  // The return type has no empty state, so 0 stands for "not a resource"; the amount and level
  // below do the same.
  return field != nullptr ? field->ResourceType() : 0;
}

int64_t MapEntityRadialTarget::CurrentResourceAmount() const {
  const auto* field = dynamic_cast<const IMapResourceEntity*>(entity.get());
  return field != nullptr ? field->CurrentResourceAmount() : 0;
}

int32_t MapEntityRadialTarget::Level() const {
  const auto* field = dynamic_cast<const IMapResourceEntity*>(entity.get());
  return field != nullptr ? field->Level() : 0;
}

// Converts by number, so both enumerations must keep matching values: RelicCity becomes the
// RadialTargetType of value 7. Renumbering one alone would still compile and give the menu the
// wrong kind.
RadialTargetType MapEntityRadialTarget::IdType() const { return static_cast<RadialTargetType>(entity->Id().Type); }

// An occupied resource tile still answers none here; its occupant's player is found through
// OccupyingArmy.
std::optional<int64_t> MapEntityRadialTarget::PlayerId() const {
  if (const auto* base = dynamic_cast<const IMapBaseEntity*>(entity.get())) return base->PlayerId();
  if (const auto* march = dynamic_cast<const IMapMarchingArmyEntity*>(entity.get())) return march->PlayerId();
  if (const auto* army = dynamic_cast<const IMapStationaryArmyEntity*>(entity.get())) return army->PlayerId();
  return std::nullopt;
}

std::optional<int64_t> MapEntityRadialTarget::ArmyId() const {
  if (const auto* march = dynamic_cast<const IMapMarchingArmyEntity*>(entity.get())) return march->ArmyId();
  if (const auto* army = dynamic_cast<const IMapStationaryArmyEntity*>(entity.get())) return army->ArmyId();
  return std::nullopt;
}

std::optional<int64_t> MapEntityRadialTarget::RallyId() const {
  const auto* march = dynamic_cast<const IMapMarchingArmyEntity*>(entity.get());
  // None only says that the entity is not a march; whatever id a march holds is passed on, zero
  // included.
  return march ? std::optional<int64_t>(march->RallyId()) : std::nullopt;
}

std::optional<library::Point2D> MapEntityRadialTarget::Origin() const {
  const auto* march = dynamic_cast<const IMapMarchingArmyEntity*>(entity.get());
  return march ? std::optional<library::Point2D>(march->Origin()) : std::nullopt;
}

std::optional<library::Point2D> MapEntityRadialTarget::Destination() const {
  const auto* march = dynamic_cast<const IMapMarchingArmyEntity*>(entity.get());
  return march ? std::optional<library::Point2D>(march->Destination()) : std::nullopt;
}

// Intent hands out a bare number, so this stops the build if the attack value the menu knows
// drifts from MarchIntent. The other intents are not covered.
static_assert(static_cast<int32_t>(MarchIntent::Attack) == IRadialMenuTarget::ATTACK_INTENT);

std::optional<int32_t> MapEntityRadialTarget::Intent() const {
  const auto* march = dynamic_cast<const IMapMarchingArmyEntity*>(entity.get());
  return march ? std::optional<int32_t>(static_cast<int32_t>(march->Intent())) : std::nullopt;
}

// Changes the shared entity itself, so its other holders see the mark as well. True means the call
// was passed on to a march, false that nothing was touched.
bool MapEntityRadialTarget::MarkForReturn() {
  auto* march = dynamic_cast<IMapMarchingArmyEntity*>(entity.get());
  if (march == nullptr) return false;
  march->MarkForReturn();
  return true;
}

bool MapEntityRadialTarget::IsOccupied() const {
  const auto* resource = dynamic_cast<const IMapResourceEntity*>(entity.get());
  return resource != nullptr && resource->IsOccupied();
}

std::optional<IRadialMenuTarget::Occupant> MapEntityRadialTarget::OccupyingArmy() const {
  const auto* resource = dynamic_cast<const IMapResourceEntity*>(entity.get());
  const auto info = resource ? resource->OccupyingArmyInfo() : nullptr;
  // Depends on the army info alone, not on IsOccupied, and copies both ids, so the result does not
  // follow later changes.
  if (!info) return std::nullopt;
  return Occupant{info->ArmyId(), info->PlayerId()};
}

std::optional<int32_t> MapEntityRadialTarget::RelicCityAllianceId() const {
  const auto* city = dynamic_cast<const IMapRelicCityEntity*>(entity.get());
  const auto data = city ? city->ServerData() : nullptr;
  // Keeps the 32-bit id that GetOwnerID widens for its own comparisons.
  return data ? std::optional<int32_t>(data->AllianceId()) : std::nullopt;
}

std::optional<bool> MapEntityRadialTarget::IsAvailableToTeleport() const {
  const auto* marker = dynamic_cast<const ITeleportDraggableEntity*>(entity.get());
  // Three outcomes: none for other kinds, otherwise true or false. Callers must look at the held
  // value, since an optional holding false still tests as true.
  return marker ? std::optional<bool>(marker->IsAvailableToTeleport()) : std::nullopt;
}

}  // namespace vyk::quillon::map

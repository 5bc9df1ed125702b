/*
 * Reduces ownership of a map entity to one 64-bit number and builds the own, allied and ownerless
 * tests on it. GetOwnerID picks the interface by the id's type, and the other methods compare its
 * result with the user or alliance passed in. The number is a player id for bases, armies and
 * occupied fields but an alliance id for relic cities, so IsSelf and IsAlly divert cities before
 * comparing. Nothing is cached, so each call reads the entity's present state.
 */
#include "map/model/MapEntityExtensions.h"

#include "core/IUserInfo.h"

namespace vyk::quillon::map {

namespace {

template <class Kind>
int64_t PlayerOf(const IMapEntity& pEntity) {
  const auto* kind = dynamic_cast<const Kind*>(&pEntity);
  return kind ? kind->PlayerId() : -1;
}

}  // namespace

int64_t MapEntityExtensions::GetOwnerID(const IMapEntity& pEntity) {
  switch (pEntity.Id().Type) {
    case MapEntityType::PlayerBase:
      return PlayerOf<IMapBaseEntity>(pEntity);
    case MapEntityType::MarchingArmy:
      return PlayerOf<IMapMarchingArmyEntity>(pEntity);
    case MapEntityType::StationaryArmy:
      return PlayerOf<IMapStationaryArmyEntity>(pEntity);
    case MapEntityType::Resource: {
      const auto* field = dynamic_cast<const IMapResourceEntity*>(&pEntity);
      // A free field and an occupied one whose army info is null both end at -1.
      if (!field || !field->IsOccupied()) return -1;
      const auto army = field->OccupyingArmyInfo();
      return army ? army->PlayerId() : -1;
    }
    case MapEntityType::RelicCity: {
      const auto* city = dynamic_cast<const IMapRelicCityEntity*>(&pEntity);
      if (!city || !city->HasServerData()) return -1;
      const auto data = city->ServerData();
      return data ? static_cast<int64_t>(data->AllianceId()) : -1;
    }
    default:
      return -1;
  }
}

bool MapEntityExtensions::IsSelf(const IMapEntity& pEntity, const UserSharedData& pUser,
                                 const IMapAllianceState& pAlliance) {
  // Alliance and player ids must not be compared: a city held by alliance 7 would otherwise pass
  // as owned by user 7.
  if (pEntity.Id().Type == MapEntityType::RelicCity) return IsOwnedRelicCity(pEntity, pAlliance);
  const auto user = pUser.CurrentUserInfo();
  // Without a current user this is false, even for an owner of -1.
  return user && GetOwnerID(pEntity) == user->Id();
}

bool MapEntityExtensions::IsOwnedRelicCity(const IMapEntity& pEntity, const IMapAllianceState& pAlliance) {
  const std::optional<int64_t> alliance = pAlliance.MyAllianceId();
  return alliance && GetOwnerID(pEntity) == *alliance;
}

bool MapEntityExtensions::IsAlly(const IMapEntity& pEntity, const IMapAllianceState& pAlliance) {
  if (pEntity.Id().Type == MapEntityType::RelicCity) return IsOwnedRelicCity(pEntity, pAlliance);
  return pAlliance.IsUserAnAlly(GetOwnerID(pEntity));
}

bool MapEntityExtensions::IsOwnerless(const IMapEntity& pEntity) {
  // GetOwnerID gives -1 for camps too, so they are ruled out by type first; terrain and teleport
  // placements do count as ownerless.
  return pEntity.Id().Type != MapEntityType::NeutralArmyCamp && GetOwnerID(pEntity) == -1;
}

}  // namespace vyk::quillon::map

/*
 * Works out how a map target stands to the player and turns that into a text and a colour name. Of
 * gets an id from OwnerOf, compares it with the user and alliance data, and fills the flags. Text
 * and Color test those flags in the same order, so word and colour agree.
 */
#include "screens/armies/TargetAllegiance.h"

#include "core/UserSharedData.h"
#include "data/text/GameText.h"
#include "social/alliance/AllianceSharedData.h"

namespace vyk::quillon {

int64_t TargetAllegiance::OwnerOf(const IRadialMenuTarget& pTarget) {
  switch (pTarget.IdType()) {
    case RadialTargetType::PlayerBase:
    case RadialTargetType::StationaryArmy:
    case RadialTargetType::MarchingArmy:
      return pTarget.PlayerId().value_or(-1);
    case RadialTargetType::Resource: {
      const auto occupant = pTarget.IsOccupied() ? pTarget.OccupyingArmy() : std::nullopt;
      return occupant ? occupant->PlayerId : -1;
    }
    case RadialTargetType::RelicCity:
      return pTarget.RelicCityAllianceId().value_or(-1);
    default:
      return -1;
  }
}

TargetAllegiance TargetAllegiance::Of(const IRadialMenuTarget* pTarget, library::IDataCenter* pDataCenter) {
  TargetAllegiance out;
  if (pTarget == nullptr) return out;
  const auto users = pDataCenter ? pDataCenter->GetData<UserSharedData>(UserSharedData::KEY) : nullptr;
  const auto user = users ? users->CurrentUserInfo() : nullptr;
  const auto alliance = pDataCenter ? pDataCenter->GetData<AllianceSharedData>(AllianceSharedData::KEY) : nullptr;
  out.owner = OwnerOf(*pTarget);
  const bool relic = pTarget->IdType() == RadialTargetType::RelicCity;
  // A relic city's owner is an alliance id, not a player id, so each kind is compared with its own
  // counterpart.
  out.self = relic ? alliance && alliance->MyAllianceInfo() && out.owner == alliance->MyAllianceId()
                   : user && out.owner == user->Id();
  out.ally = relic ? out.self : alliance && alliance->IsUserAnAlly(out.owner);
  // OwnerOf gives -1 for a NeutralArmyCamp too; without this exception the camp would read as
  // PlayerNeutral instead of PlayerEnemy.
  out.ownerless = pTarget->IdType() != RadialTargetType::NeutralArmyCamp && out.owner == -1;
  return out;
}

std::string TargetAllegiance::Text() const {
  return GameText::Get(self ? "ARMY_ALLEGIANCE_SELF" : ally ? "ARMY_ALLEGIANCE_ALLIANCE" : ownerless ? "NONE_TEXT" : "ARMY_ALLEGIANCE_OTHER");
}

std::string TargetAllegiance::Color() const {
  return self ? "PlayerSelf" : ally ? "PlayerAlly" : ownerless ? "PlayerNeutral" : "PlayerEnemy";
}

}  // namespace vyk::quillon

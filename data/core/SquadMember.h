#pragma once
// SquadMember: one mercenary of a squad as the squad and deployment editors show it: its table
// row, the player's mercenary when the player owns it, the troops assigned to it with their
// tier, the troop limits at its level and its place in the squad. Built by
// GameUtil::GetSquadMember. HeroData points into the mercenary table and stays valid while that
// table is loaded; it is null for an id the table lacks.

#include <cstdint>
#include <memory>

#include "records/MercenariesData.h"
#include "data/core/IPlayerMercenary.h"
#include "net/messages/SharedMessages.h"

namespace vyk::quillon {

struct SquadMember {
  const data::MercenaryData* HeroData = nullptr;
  std::shared_ptr<const IPlayerMercenary> PlayerHero;
  network::servermessages::Platoon Troop;
  int32_t TroopTier = 0;  // 0 when the unit type is not in the unit table
  int64_t TroopMax = 0;   // 0 when not owned
  int64_t TroopMin = 0;   // 0 when not owned
  network::servermessages::HeroArmyPosition Position = network::servermessages::HeroArmyPosition::Front;

  void UpdatePosition(network::servermessages::HeroArmyPosition pPosition) { Position = pPosition; }
  void UpdateTroops(const network::servermessages::Platoon& pTroop, int32_t pTier) {
    Troop = pTroop;
    TroopTier = pTier;
  }
  void UpdateTroops(int32_t pUnitType, int64_t pAmount, int32_t pTier) {
    Troop = network::servermessages::Platoon(pUnitType, pAmount);
    TroopTier = pTier;
  }
  // The army entry of this member: its mercenary id (0 without a table row), its one platoon, its row.
  network::servermessages::HeroArmy ToHeroArmy() const {
    return network::servermessages::HeroArmy(HeroData != nullptr ? HeroData->Id : 0,
                                             std::vector<network::servermessages::Platoon>{Troop}, Position);
  }
  // A member with the same values; the table row and the player's mercenary are shared.
  SquadMember Copy() const { return *this; }
};

}  // namespace vyk::quillon

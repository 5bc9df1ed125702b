#pragma once
// IPlayerSquad: what readers outside the mercenary service see of one of the player's squads:
// its id, emblem, members with their rows, and the power and capacity the squad windows set.
// The roster (MercenarySharedData) hands squads out through it.
//
// Main thread only.

#include <cstdint>
#include <vector>

#include "net/messages/SharedMessages.h"

namespace vyk::quillon {

class IPlayerSquad {
 public:
  virtual ~IPlayerSquad() = default;
  virtual int32_t ID() const = 0;
  virtual int32_t GetSquadIcon() const = 0;
  virtual int32_t GetSquadSize() const = 0;
  virtual bool IsEmpty() const = 0;
  virtual bool HasMember(int32_t pMercID) const = 0;
  // The member ids in order of joining.
  virtual const std::vector<int32_t>& GetMemberMercIDs() const = 0;
  // The row of a member; throws std::out_of_range for a non-member.
  virtual network::servermessages::HeroArmyPosition GetMercCurrentPosition(int32_t pMercID) const = 0;
  virtual double GetSquadPotentialPower() const = 0;
  virtual int64_t GetSquadPotentialCapacity() const = 0;
};

}  // namespace vyk::quillon

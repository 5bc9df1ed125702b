#pragma once
// IPlayerSquad: what readers outside the mercenary service see of one of the player's squads:
// its id, emblem, members with their rows, and the power and capacity the squad windows set.
// The roster (MercenarySharedData) hands squads out through it. ISquadRoster: the mercenary
// service as the display conversion reads it (the player's mercenaries and squads). The mercenary
// service implements both.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "net/messages/SharedMessages.h"

namespace vyk::quillon {

class IGameData;
class IPlayerMercenary;
class ISquadRoster;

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
  // Appends the player's instance of every member in member order; ids the player does not
  // hold are skipped.
  virtual void GetAllSquadMercenaries(std::vector<std::shared_ptr<const IPlayerMercenary>>& pOutput,
                                      const ISquadRoster& pMercenaryManager) const = 0;
  // The image name of the squad's emblem, none when the game data has no icon for it.
  virtual std::optional<std::string> GetSquadIconName(const IGameData* pGameData) const = 0;
};

class ISquadRoster {
 public:
  virtual ~ISquadRoster() = default;
  // The player's mercenary of that id, null when the player holds none.
  virtual std::shared_ptr<const IPlayerMercenary> GetMercenaryInstance(int32_t pMercenaryId) const = 0;
  // Appends the player's squads in defensive priority order (the default defender first).
  virtual void GetPlayerSquads(std::vector<std::shared_ptr<const IPlayerSquad>>& pOutput) const = 0;
};

}  // namespace vyk::quillon

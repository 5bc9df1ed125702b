#pragma once
// The squads as the display conversion reads them: a squad's members and emblem (IPlayerSquad)
// and the mercenary service that holds the player's squads and mercenaries (ISquadRoster). The
// mercenary service implements both.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vyk::quillon {

class IGameData;
class IPlayerMercenary;
class ISquadRoster;

class IPlayerSquad {
 public:
  virtual ~IPlayerSquad() = default;
  virtual int32_t ID() const = 0;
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

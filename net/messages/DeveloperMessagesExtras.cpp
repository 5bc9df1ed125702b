// Hand-written parts of the developer vocabulary (net/schema/developer.msg).
#include <fmt/format.h>

#include "net/messages/DeveloperMessages.h"

namespace vyk::quillon::network::servermessages {

DebugRetrieveMapTileStateNetResponse::DebugRetrieveMapTileStateNetResponse(std::string pState)
    : State(std::make_shared<TileState>(std::move(pState))) {}

// One line, every member with its label, in declaration order.
std::string DebugBattleReport::ToString() const {
  return fmt::format(
      "BattleReport BattleId: {} AttackerUserId: {} DefenderUserId: {} VictorUserId: {} AttackerForces: {} "
      "DefenderForces: {} AttackerResults: {} DefenderResults: {} PositionX: {} PositionY: {} Date: {} "
      "AttackerHero: {} DefenderHero: {} AttackerCommander: {} DefenderCommander: {}",
      BattleId, AttackerUserId, DefenderUserId, VictorUserId, AttackerForces, DefenderForces, AttackerResults,
      DefenderResults, PositionX, PositionY, Date, AttackerHero, DefenderHero, AttackerCommander, DefenderCommander);
}

}  // namespace vyk::quillon::network::servermessages

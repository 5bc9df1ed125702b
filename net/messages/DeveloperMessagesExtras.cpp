// Hand-written parts of the developer vocabulary (net/schema/developer.msg).
#include <fmt/format.h>

#include "net/messages/DeveloperMessages.h"

namespace vyk::quillon::network::servermessages {

// The text is wrapped in a new TileState, so State is not null after this constructor, even for an
// empty text.
DebugRetrieveMapTileStateNetResponse::DebugRetrieveMapTileStateNetResponse(std::string pState)
    : State(std::make_shared<TileState>(std::move(pState))) {}

// One line, every member with its label, in declaration order.
std::string DebugBattleReport::ToString() const {
  // Labels and values are matched by position alone: fifteen placeholders, fifteen arguments.
  // Swapping two arguments still compiles but prints them under the wrong labels, so change both
  // lists together.
  return fmt::format(
      "BattleReport BattleId: {} AttackerUserId: {} DefenderUserId: {} VictorUserId: {} AttackerForces: {} "
      "DefenderForces: {} AttackerResults: {} DefenderResults: {} PositionX: {} PositionY: {} Date: {} "
      "AttackerHero: {} DefenderHero: {} AttackerCommander: {} DefenderCommander: {}",
      BattleId, AttackerUserId, DefenderUserId, VictorUserId, AttackerForces, DefenderForces, AttackerResults,
      DefenderResults, PositionX, PositionY, Date, AttackerHero, DefenderHero, AttackerCommander, DefenderCommander);
}

}  // namespace vyk::quillon::network::servermessages

namespace vyk::quillon::network::servermessages {

// The two integers become Position. Units keeps the difference between an absent list and an empty
// one.
DebugCreateArmyRequest::DebugCreateArmyRequest(int64_t pUserId, int16_t pHeroType, int32_t pX, int32_t pY,
                                               std::optional<std::vector<Platoon>> pUnits)
    : UserId(pUserId), HeroType(pHeroType), Position(pX, pY), Units(std::move(pUnits)) {}

}  // namespace vyk::quillon::network::servermessages

// Hand-written constructor of the rally vocabulary (net/schema/rallies.msg): the target cell
// comes as two integers.
#include "net/messages/RalliesMessages.h"

namespace vyk::quillon::network::servermessages {

CreateRallyNetRequest::CreateRallyNetRequest(int32_t pRallyStartTimeInSeconds, int32_t pKingdomId, int32_t pX,
                                             int32_t pY, bool pIsCommanderIn,
                                             std::optional<std::vector<HeroArmy>> pUnits, int32_t pIntent)
    : RallyStartTimeInSeconds(pRallyStartTimeInSeconds),
      KingdomId(pKingdomId),
      MapCoordinate(pX, pY),
      IsCommanderIn(pIsCommanderIn),
      Units(std::move(pUnits)),
      Intent(pIntent) {}

}  // namespace vyk::quillon::network::servermessages

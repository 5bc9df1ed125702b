// Hand-written parts of the mercenary vocabulary (net/schema/mercenaries.msg).
#include "net/messages/MercenariesMessages.h"

namespace vyk::quillon::network::servermessages {

RescuableMercServerData::RescuableMercServerData(int32_t pMercId, bool pInProgress, int32_t pX, int32_t pY)
    : MercId(pMercId), InProgress(pInProgress), Coord(pX, pY) {}

}  // namespace vyk::quillon::network::servermessages

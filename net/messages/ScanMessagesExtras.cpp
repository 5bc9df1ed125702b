// Hand-written constructor of the scan vocabulary (net/schema/scans.msg): the tile as two
// integers.
#include "net/messages/ScansMessages.h"

namespace vyk::quillon::network::servermessages {

MapTileScanNetRequest::MapTileScanNetRequest(int64_t pRealmId, int32_t pX, int32_t pY,
                                             std::optional<std::vector<std::string>> pInfoKeys, bool pAuthorizeCosts,
                                             std::string pCostsCondition)
    : RealmId(pRealmId), Coord(pX, pY) {
  InfoKeys = std::move(pInfoKeys);
  AuthorizeCosts = pAuthorizeCosts;
  CostsCondition = std::move(pCostsCondition);
}

}  // namespace vyk::quillon::network::servermessages

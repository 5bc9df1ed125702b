// Hand-written constructors of the player base vocabulary (net/schema/buildings.msg).
#include "net/messages/BuildingsMessages.h"

namespace vyk::quillon::network::servermessages {

// The reply built from the building's values, the remaining times as 32-bit milliseconds.
UpgradeBuildingNetResponse::UpgradeBuildingNetResponse(int64_t pBuildingServerId, int32_t pSlotId,
                                                       int32_t pBuildingTypeId, int32_t pLevel,
                                                       int32_t pRemainingUpgradeMs, int32_t pRemainingDemolitionMs)
    : Building(std::make_shared<PlayerBuildingServerData>(pBuildingServerId, pSlotId, pBuildingTypeId, pLevel,
                                                          RelativeTime(pRemainingUpgradeMs),
                                                          RelativeTime(pRemainingDemolitionMs))) {}

}  // namespace vyk::quillon::network::servermessages

// Hand-written constructors of the march vocabulary (net/schema/marches.msg): the ones that
// take map cells as two integers.
#include "net/messages/MarchesMessages.h"

namespace vyk::quillon::network::servermessages {

MarchCoord::MarchCoord(int64_t pPlayerId, int64_t pAllianceId, int32_t pX, int32_t pY)
    : Coord(pX, pY), PlayerId(pPlayerId), AllianceId(pAllianceId) {}

DetailedArmyData::DetailedArmyData(int64_t pArmyId, std::shared_ptr<GenericPlayerData> pOwner,
                                   std::shared_ptr<GenericPlayerData> pTarget,
                                   std::optional<std::vector<DetailedMercenaryData>> pMercenaryData,
                                   data::ResourceAmount pGatheredResources, std::shared_ptr<DetailedRaiderData> pRaider,
                                   int32_t pStartX, int32_t pStartY, int32_t pEndX, int32_t pEndY,
                                   ArmyJourneyStatus pStatus, std::shared_ptr<ElapsedTimeData> pTimeToArrive,
                                   MarchIntent pIntent)
    : ArmyId(pArmyId),
      Owner(std::move(pOwner)),
      MercenaryData(std::move(pMercenaryData)),
      StartLocation(pStartX, pStartY),
      EndLocation(pEndX, pEndY),
      Status(pStatus),
      TimeToArrive(std::move(pTimeToArrive)),
      Intent(pIntent),
      Target(std::move(pTarget)),
      Raider(std::move(pRaider)),
      GatheredResources(pGatheredResources) {}

MapForViewNetRequest::MapForViewNetRequest(int32_t pTopLeftX, int32_t pTopLeftY, int32_t pBottomRightX,
                                           int32_t pBottomRightY)
    : TopLeft(pTopLeftX, pTopLeftY), BottomRight(pBottomRightX, pBottomRightY) {}

}  // namespace vyk::quillon::network::servermessages

namespace vyk::quillon::network::servermessages {

PlayerSendArmyNetRequest::PlayerSendArmyNetRequest(bool pIsAttachedCommander,
                                                   std::optional<std::vector<HeroArmy>> pUnits, int32_t pKingdomId,
                                                   int32_t pX, int32_t pY, MarchIntent pIntent)
    : IsAttachedCommander(pIsAttachedCommander),
      Units(std::move(pUnits)),
      KingdomId(pKingdomId),
      Destination(pX, pY),
      Intent(pIntent) {}

}  // namespace vyk::quillon::network::servermessages

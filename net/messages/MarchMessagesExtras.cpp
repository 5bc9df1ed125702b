// Hand-written members of the march vocabulary (net/schema/marches.msg): the constructors that
// take map cells as two integers, and the text form of the send-army request.
#include "net/messages/MarchesMessages.h"

#include <fmt/format.h>

#include "core/Point2D.h"

namespace vyk::quillon::network::servermessages {

// The ids come before the cell in the parameters, and both are 64-bit integers, so the compiler
// does not notice if a caller swaps player and alliance.
MarchCoord::MarchCoord(int64_t pPlayerId, int64_t pAllianceId, int32_t pX, int32_t pY)
    : Coord(pX, pY), PlayerId(pPlayerId), AllianceId(pAllianceId) {}

// The four integers are start x, start y, end x and end y, in that order. The owner, target,
// raider and time objects are shared, not cloned, so a change made through another holder's
// pointer shows here too; a null pointer stays null.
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

// The corners are stored as given, without sorting: 10, 20, 30, 40 gives TopLeft (10, 20) and
// BottomRight (30, 40).
MapForViewNetRequest::MapForViewNetRequest(int32_t pTopLeftX, int32_t pTopLeftY, int32_t pBottomRightX,
                                           int32_t pBottomRightY)
    : TopLeft(pTopLeftX, pTopLeftY), BottomRight(pBottomRightX, pBottomRightY) {}

}  // namespace vyk::quillon::network::servermessages

namespace vyk::quillon::network::servermessages {

// Destination is built from the x and y that follow the kingdom id; all three are 32-bit integers,
// so their order at the call matters.
PlayerSendArmyNetRequest::PlayerSendArmyNetRequest(bool pIsAttachedCommander,
                                                   std::optional<std::vector<HeroArmy>> pUnits, int32_t pKingdomId,
                                                   int32_t pX, int32_t pY, MarchIntent pIntent)
    : IsAttachedCommander(pIsAttachedCommander),
      Units(std::move(pUnits)),
      KingdomId(pKingdomId),
      Destination(pX, pY),
      Intent(pIntent) {}

}  // namespace vyk::quillon::network::servermessages

namespace vyk::quillon::network::servermessages {

namespace {

// The views refer to string literals and so stay valid after the return.
std::string_view IntentName(MarchIntent pIntent) {
  // There is no default case, which lets a compiler warn when an enumerator is added without a
  // name here.
  switch (pIntent) {
    case MarchIntent::Standard: return "Standard";
    case MarchIntent::Explore: return "Explore";
    case MarchIntent::Attack: return "Attack";
    case MarchIntent::Gather: return "Gather";
    case MarchIntent::Rally: return "Rally";
    case MarchIntent::Reinforcement: return "Reinforcement";
    case MarchIntent::Intel: return "Intel";
    case MarchIntent::Scout: return "Scout";
    case MarchIntent::Supply: return "Supply";
    case MarchIntent::AttackRelicCity: return "AttackRelicCity";
    case MarchIntent::ReinforceRelicCity: return "ReinforceRelicCity";
  }
  // Reached for a number that matches no case; the empty view tells the caller to print the number
  // instead.
  return {};
}

}  // namespace

// Of each unit only the hero id is shown. An absent list and an empty one both print as "[]".
std::string PlayerSendArmyNetRequest::ToString() const {
  std::string units = "[";
  if (Units) {
    // The separator goes before each entry but the first, so hero ids 7 and 9 give "[7, 9".
    for (size_t i = 0; i < Units->size(); ++i) units += fmt::format("{}{}", i == 0 ? "" : ", ", (*Units)[i].HeroId);
  }
  units += "]";
  // An intent without a name (a value the enumeration lacks) shows its number.
  const std::string_view name = IntentName(Intent);
  const std::string intent = name.empty() ? std::to_string(static_cast<int32_t>(Intent)) : std::string(name);
  // The label in the text differs from the class name, so search logs for the label. The commander
  // flag is not printed.
  return fmt::format("[SendArmyFromBaseNetRequest: Units={}, KingdomId={}, Destination={}, Intent={}]", units, KingdomId,
                     library::Point2D(Destination).ToString(), intent);
}

}  // namespace vyk::quillon::network::servermessages

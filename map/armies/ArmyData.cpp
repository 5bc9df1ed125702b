/*
 * Turns the detailed data of a march into an army record that can tell where the army is and which
 * way it heads. ArmyDataFactory picks the record type from the march's intent, and each type is
 * made from the same four arguments. The ArmyData constructor copies the places, status and
 * mercenaries once and starts a countdown on the given time source. CurrentLocation then follows
 * that countdown between the two places, while Direction and IsReturning depend on the stored
 * places alone.
 */
#include "map/armies/ArmyData.h"

#include <cmath>

#include "data/text/TimeUtil.h"

namespace vyk::quillon::army {

namespace {

float ToSeconds(int64_t pMilliseconds) { return TimeUtil::FromMillisecondsToSeconds(pMilliseconds); }

// Total arrives in milliseconds and is converted, while Remaining gives seconds itself, so both
// reach the countdown in one unit. Without TimeToArrive both are 0.
library::ElapsedTime CountdownOf(const DetailedArmyData& pData, library::ITime& pTime) {
  const int64_t total = pData.TimeToArrive ? pData.TimeToArrive->Total : 0;
  const float remaining = pData.TimeToArrive ? pData.TimeToArrive->Remaining.Seconds() : 0.0F;
  return library::ElapsedTime(ToSeconds(total), remaining, pTime);
}

// The mercenaries of the march's first army, in their order; entries without details are left out.
std::shared_ptr<std::vector<std::shared_ptr<NewMercenaryData>>> MercenariesOf(const DetailedArmyData& pData) {
  // Null means that there is no march or no army in it. An army without mercenaries, or with none
  // that has details, gives an empty list instead, so readers must tell the two apart.
  if (!pData.March || !pData.March->Armies || pData.March->Armies->empty()) return nullptr;
  auto list = std::make_shared<std::vector<std::shared_ptr<NewMercenaryData>>>();
  const auto& first = pData.March->Armies->front();
  for (const auto& entry : first.Mercenaries.value_or(std::vector<network::servermessages::MarchingMercenaryData>{})) {
    if (!entry.Mercenary) continue;
    // The skill and gear maps are made even when the entry has none, so a record gets an empty map
    // and not null.
    auto skills = std::make_shared<std::map<int32_t, int32_t>>();
    if (entry.Mercenary->Skills) {
      // The casts keep the low 32 bits of a level: 4294967301 becomes 5.
      for (const auto& [id, skill] : *entry.Mercenary->Skills) {
        (*skills)[id] = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(skill.Level)));
      }
    }
    auto gear = std::make_shared<std::map<int32_t, network::servermessages::DocumentGearData>>();
    if (entry.Gear) {
      for (const auto& [slot, piece] : *entry.Gear) gear->insert_or_assign(slot, piece);
    }
    list->push_back(std::make_shared<NewMercenaryData>(entry.Id, LevelProgressData(entry.Mercenary->Level, 0),
                                                       std::move(gear), std::move(skills), MercenaryStatus::Marching));
  }
  return list;
}

}  // namespace

ArmyData::ArmyData(const DetailedArmyData& pData, bool pIsOwned, library::Point2D pPlayerBaseLocation,
                   library::ITime& pTime)
    : armyId(pData.ArmyId),
      isOwnedByPlayer(pIsOwned),
      owner(pData.Owner),
      deprecatedMercenaryData(pData.MercenaryData),
      mercenaryData(MercenariesOf(pData)),
      journeyStatus(pData.Status),
      fromLocation(pData.StartLocation),
      toLocation(pData.EndLocation),
      elapsedTime(CountdownOf(pData, pTime)),
      intent(pData.Intent),
      playerBaseLocation(pPlayerBaseLocation) {}

// An own army returns when it heads for the player's base; another's army returns when it set out
// from there. With the base at (10, 10), an own march from (40, 5) to (10, 10) is returning, and
// so is a foreign one from (10, 10) to (40, 5).
bool ArmyData::IsReturning() const {
  return isOwnedByPlayer ? toLocation == playerBaseLocation : fromLocation == playerBaseLocation;
}

MapVector ArmyData::CurrentLocation() const {
  // In these states the army stands at its destination, whatever the countdown says.
  switch (journeyStatus) {
    case ArmyJourneyStatus::ArrivedAndHandled:
    case ArmyJourneyStatus::PendingRallyStart:
    case ArmyJourneyStatus::Gathering:
    case ArmyJourneyStatus::Staying:
      return {static_cast<float>(toLocation.x), static_cast<float>(toLocation.y)};
    default:
      break;
  }
  // Straight line between the two places: from (10, 20) to (30, 60) at a fraction of 0.25 the army
  // is at (15, 30).
  const float fraction = elapsedTime.ElapsedPercentage();
  const float fromX = static_cast<float>(fromLocation.x);
  const float fromY = static_cast<float>(fromLocation.y);
  return {fromX + (static_cast<float>(toLocation.x) - fromX) * fraction,
          fromY + (static_cast<float>(toLocation.y) - fromY) * fraction};
}

MapVector ArmyData::Direction() const {
  // Each coordinate is converted before the subtraction, so the difference cannot overflow an
  // integer.
  const float dx = static_cast<float>(toLocation.x) - static_cast<float>(fromLocation.x);
  const float dy = static_cast<float>(toLocation.y) - static_cast<float>(fromLocation.y);
  const float length = std::sqrt(dx * dx + dy * dy);
  // Start and destination are the same place; dividing by this length would give no valid numbers.
  // Otherwise the result has length 1: a difference of (3, 4) has length 5 and gives (0.6, 0.8).
  if (length <= 0.0F) return {};
  return {dx / length, dy / length};
}

// The result can be null, so callers must test it before use.
std::shared_ptr<ArmyData> ArmyDataFactory::CreateData(const DetailedArmyData& pData, bool pIsOwned,
                                                      library::Point2D pBase, library::ITime& pTime) {
  switch (pData.Intent) {
    case MarchIntent::Explore:
      return std::make_shared<StationaryArmyData>(pData, pIsOwned, pBase, pTime);
    case MarchIntent::Attack:
      // Only a target with an id other than DEFAULT_NPC_ID counts as a player; an attack without a
      // target falls through to the raider record.
      if (pData.Target && pData.Target->Id != DEFAULT_NPC_ID) {
        return std::make_shared<AttackPlayerArmyData>(pData, pIsOwned, pBase, pTime);
      }
      return std::make_shared<AttackRaiderArmyData>(pData, pIsOwned, pBase, pTime);
    case MarchIntent::Gather:
      return std::make_shared<ResourceGatheringArmyData>(pData, pIsOwned, pBase, pTime);
    case MarchIntent::Rally:
      return std::make_shared<RallyArmyData>(pData, pIsOwned, pBase, pTime);
    case MarchIntent::Reinforcement:
    case MarchIntent::ReinforceRelicCity:
      return std::make_shared<ReinforcementArmyData>(pData, pIsOwned, pBase, pTime);
    case MarchIntent::Intel:
      return std::make_shared<MercRescueArmyData>(pData, pIsOwned, pBase, pTime);
    case MarchIntent::AttackRelicCity:
      return std::make_shared<AttackRelicCityData>(pData, pIsOwned, pBase, pTime);
    default:
      return nullptr;  // Standard, Scout, Supply and unknown numbers have no record
  }
}

}  // namespace vyk::quillon::army

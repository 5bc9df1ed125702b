/*
 * Keeps two maps of march records keyed by army id, one personal and one for the alliance, and
 * answers counts and position lookups from them. Each update runs a server record through
 * ArmyDataFactory::CreateData and skips null results, then files the record by its ArmyId. Queries
 * hand out shared pointers, so a record can outlive its place in a map; the replace and clear
 * paths therefore call InvalidateData to tell holders that it is stale.
 */
#include "map/armies/ArmySharedData.h"

#include "core/SaturatingCast.h"

namespace vyk::quillon::army {

// Counts the personal map alone, although FindMarch also looks among alliance marches. An empty
// filter accepts every outgoing record.
int32_t ArmySharedData::GetOutgoingArmyCount(const std::function<bool(const IArmyData&)>& pFilter) const {
  int32_t count = 0;
  for (const auto& [id, record] : PersonalMarchesMap) {
    if (record->IsOwnedByPlayer() && (!pFilter || pFilter(*record))) ++count;
  }
  return count;
}

std::optional<IOutgoingMarchesView::MarchPosition> ArmySharedData::FindMarch(int64_t pArmyId) const {
  const auto army = GetArmyData<IArmyData>(pArmyId);
  if (!army) return std::nullopt;
  const MapVector at = army->CurrentLocation();
  return MarchPosition{library::Point2D(library::SaturatingCast<int32_t>(at.x), library::SaturatingCast<int32_t>(at.y)),
                       army->JourneyStatus() == ArmyJourneyStatus::InProgress};
}

void ArmySharedDataInternal::UpdatePersonalArmies(const Records& pArmies, bool pIsOutgoing,
                                                  library::Point2D pMyBaseLocation) {
  for (const auto& detailed : pArmies) {
    auto record = ArmyDataFactory::CreateData(detailed, pIsOutgoing, pMyBaseLocation, *time);
    if (!record) continue;
    auto held = PersonalMarchesMap.find(record->ArmyId());
    if (held != PersonalMarchesMap.end()) {
      // An outgoing copy of a march is never replaced by an incoming one.
      if (held->second->IsOwnedByPlayer() && !pIsOutgoing) continue;
      // Mark the old record before the pointer is overwritten, since afterwards the map no longer
      // leads to it.
      held->second->InvalidateData();
      held->second = std::move(record);
      continue;
    }
    PersonalMarchesMap.insert_or_assign(record->ArmyId(), std::move(record));
  }
}

void ArmySharedDataInternal::UpdateAllianceArmies(const Records& pArmies, bool pIsOutgoing) {
  for (const auto& detailed : pArmies) {
    const library::Point2D base = pIsOutgoing ? library::Point2D(detailed.StartLocation)
                                              : library::Point2D(detailed.EndLocation);
    // March can be null, so it is tested before Intent is read.
    const bool owned = pIsOutgoing || (detailed.March && detailed.March->Intent == MarchIntent::ReinforceRelicCity);
    auto record = ArmyDataFactory::CreateData(detailed, owned, base, *time);
    if (!record) continue;
    auto held = AllianceMarchesMap.find(record->ArmyId());
    if (held != AllianceMarchesMap.end()) held->second->InvalidateData();
    if (detailed.Owner && detailed.Owner->Id != ArmyDataFactory::DEFAULT_NPC_ID) {
      AllianceMarchesMap.insert_or_assign(record->ArmyId(), std::move(record));
    }
  }
}

void ArmySharedDataInternal::RemovePersonalArmies(const std::vector<int64_t>& pArmies) {
  for (const int64_t id : pArmies) PersonalMarchesMap.erase(id);
}

void ArmySharedDataInternal::RemoveAllianceArmies(const std::vector<int64_t>& pArmies) {
  for (const int64_t id : pArmies) AllianceMarchesMap.erase(id);
}

void ArmySharedDataInternal::ClearSide(Map& pMap, bool pOutgoing) {
  // Collect first, then erase, so the map is not changed while it is being walked. The list also
  // keeps each record alive after its erase, which the InvalidateData call relies on; the last
  // clear lets them go.
  auxiliarList.clear();
  for (const auto& [id, record] : pMap) {
    if (record->IsOwnedByPlayer() == pOutgoing) auxiliarList.push_back(record);
  }
  for (const auto& record : auxiliarList) {
    pMap.erase(record->ArmyId());
    record->InvalidateData();
  }
  auxiliarList.clear();
}

void ArmySharedDataInternal::Clear() {
  for (auto* map : {&PersonalMarchesMap, &AllianceMarchesMap}) {
    for (const auto& [id, record] : *map) record->InvalidateData();
    map->clear();
  }
}

// Alliance records are left alone: their base came from their own start or end cell, not from the
// player's base.
void ArmySharedDataInternal::UpdateExistingArmiesWithBaseLocation(library::Point2D pMyBaseLocation) {
  for (const auto& [id, record] : PersonalMarchesMap) record->SetPlayerBaseLocation(pMyBaseLocation);
}

// Incoming personal marches with intents Attack, Scout and ReinforceRelicCity give 2.
int32_t ArmySharedDataInternal::GetIncomingAttackingOrScoutingArmyCount() const {
  int32_t count = 0;
  for (const auto& [id, record] : PersonalMarchesMap) {
    if (!record->IsOwnedByPlayer() && (record->Intent() == MarchIntent::Attack || record->Intent() == MarchIntent::Scout)) {
      ++count;
    }
  }
  return count;
}

}  // namespace vyk::quillon::army

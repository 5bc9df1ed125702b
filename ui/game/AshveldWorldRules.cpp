/*
 * Answers who owns a map entity and derives from that how it stands to the local player, which
 * deployment suits it and how it is labelled. GetOwnerID is the base of the ownership checks, with
 * -1 standing for no owner. Relic cities take a separate path through IsOwnRelicCity because their
 * owner is an alliance and not a player. The raider helpers at the end keep no state: they derive
 * a list entry from the cell and level, so the same camp shows the same name and icon while the
 * game data is unchanged.
 */
#include "ui/game/AshveldWorldRules.h"

#include <algorithm>
#include <cstdlib>

#include "app/services/IGameData.h"
#include "core/MapPlayerSharedData.h"
#include "data/core/MapTileGameData.h"
#include "data/text/GameText.h"

namespace vyk::quillon {

const std::vector<std::string> AshveldWorldRules::raiderCampNames{
    "RAIDER_CAMP_NAME_FIREBUG",  "RAIDER_CAMP_NAME_KILLDARK",   "RAIDER_CAMP_NAME_SUPERIAN",
    "RAIDER_CAMP_NAME_BLEAKER",  "RAIDER_CAMP_NAME_DOOMWALKER", "add more names please"};
// RaiderNameIndex limits its result by the length of raiderCampNames alone, so this list must have
// at least as many entries as that one.
const std::vector<std::string> AshveldWorldRules::raiderCampIcons{
    "icon_character_face_01_01", "icon_character_face_01_02", "icon_character_face_01_03",
    "icon_character_face_01_04", "icon_character_face_01_06", "icon_character_face_01_09"};

// The result mixes two id spaces, player ids and, for a relic city, alliance ids. Check the
// entity's kind before comparing it with a user id, or alliance 42 would pass for user 42.
int64_t AshveldWorldRules::GetOwnerID(const IRadialMenuTarget* pEntity) {
  if (pEntity == nullptr) return -1;
  switch (pEntity->IdType()) {
    case RadialTargetType::PlayerBase:
    case RadialTargetType::StationaryArmy:
    case RadialTargetType::MarchingArmy:
      return pEntity->PlayerId().value_or(-1);
    case RadialTargetType::Resource: {
      const auto occupant = pEntity->OccupyingArmy();
      // A field marked occupied whose army is unknown has no owner, so IsOwnerless accepts it
      // although isEntityUnoccupiedResource does not.
      return pEntity->IsOccupied() && occupant ? occupant->PlayerId : -1;
    }
    case RadialTargetType::RelicCity: {
      const auto alliance = pEntity->RelicCityAllianceId();
      return alliance ? static_cast<int64_t>(*alliance) : -1;
    }
    default:
      return -1;
  }
}

bool AshveldWorldRules::IsOwnRelicCity(const IRadialMenuTarget* pEntity, const IAllianceRelations* pAlliance) {
  if (pEntity == nullptr || pAlliance == nullptr) return false;
  const std::optional<int64_t> own = pAlliance->OwnAllianceId();
  return own.has_value() && GetOwnerID(pEntity) == *own;
}

bool AshveldWorldRules::IsSelf(const IRadialMenuTarget* pEntity, std::optional<int64_t> pCurrentUserId,
                               const IAllianceRelations* pAlliance) {
  if (pEntity == nullptr) return false;
  if (pEntity->IdType() == RadialTargetType::RelicCity) return IsOwnRelicCity(pEntity, pAlliance);
  return pCurrentUserId.has_value() && GetOwnerID(pEntity) == *pCurrentUserId;
}

// An entity without an owner still reaches IsUserAnAlly, with -1 as the id.
bool AshveldWorldRules::IsAlly(const IRadialMenuTarget* pEntity, const IAllianceRelations* pAlliance) {
  if (pEntity == nullptr) return false;
  if (pEntity->IdType() == RadialTargetType::RelicCity) return IsOwnRelicCity(pEntity, pAlliance);
  return pAlliance != nullptr && pAlliance->IsUserAnAlly(GetOwnerID(pEntity));
}

bool AshveldWorldRules::IsOwnerless(const IRadialMenuTarget* pEntity) {
  if (pEntity == nullptr) return true;
  // This test must come before the owner lookup: GetOwnerID has no case for a camp and gives -1,
  // which would make it ownerless.
  if (pEntity->IdType() == RadialTargetType::NeutralArmyCamp) return false;
  return GetOwnerID(pEntity) == -1;
}

DeployReason AshveldWorldRules::MostLikelyDeployReason(const IRadialMenuTarget* pEntity,
                                                       std::optional<int64_t> pCurrentUserId,
                                                       const IAllianceRelations* pAlliance) {
  if (pEntity == nullptr) return DeployReason::Encamp;
  switch (pEntity->IdType()) {
    case RadialTargetType::PlayerBase:
    case RadialTargetType::RelicCity:
      return IsAlly(pEntity, pAlliance) || IsSelf(pEntity, pCurrentUserId, pAlliance) ? DeployReason::Reinforce
                                                                                      : DeployReason::Deploy;
    case RadialTargetType::Resource:
      return DeployReason::Collect;
    case RadialTargetType::StaticTerrain:
      return DeployReason::Rescue;
    default:
      return DeployReason::Deploy;
  }
}

// The order of the tests matters because the flags can overlap: for the player's own relic city
// IsSelf and IsAlly both hold, and self wins.
std::string AshveldWorldRules::GetAllegianceColor(bool pIsSelf, bool pIsAlly, bool pNoAllegiance) {
  if (pIsSelf) return "PlayerSelf";
  if (pIsAlly) return "PlayerAlly";
  if (pNoAllegiance) return "PlayerNeutral";
  return "PlayerEnemy";
}

std::string AshveldWorldRules::GetAllegianceText(bool pIsSelf, bool pIsAlly, bool pNoAllegiance) {
  if (pIsSelf) return GameText::Get("ARMY_ALLEGIANCE_SELF");
  if (pIsAlly) return GameText::Get("ARMY_ALLEGIANCE_ALLIANCE");
  if (pNoAllegiance) return GameText::Get("NONE_TEXT");
  return GameText::Get("ARMY_ALLEGIANCE_OTHER");
}

bool AshveldWorldRules::isMyBaseArmyDestination(const IRadialMenuTarget* pEntity, const MapPlayerSharedData* pMapPlayer) {
  if (pEntity == nullptr || pEntity->IdType() != RadialTargetType::MarchingArmy || pMapPlayer == nullptr) return false;
  const std::optional<library::Point2D> home = pMapPlayer->GetPlayerBaseCell();
  // An unknown base cell is ruled out before the comparison, so it can never count as a match.
  return home.has_value() && pEntity->Destination() == home;
}

bool AshveldWorldRules::DoesLocationHaveReinforcements(const std::vector<OutgoingReinforcement>& pMarches,
                                                       library::Point2D pCell, bool MovingOnly) {
  // Walks from the newest entry back and stops at the first hit. With two marches to the cell, the
  // earlier in progress and the later not, MovingOnly gives false.
  for (auto it = pMarches.rbegin(); it != pMarches.rend(); ++it) {
    if (it->ToLocation == pCell) return !MovingOnly || it->InProgress;
  }
  return false;
}

bool AshveldWorldRules::isEntityUnoccupiedResource(const IRadialMenuTarget* pEntity) {
  return pEntity != nullptr && pEntity->IdType() == RadialTargetType::Resource && !pEntity->IsOccupied();
}

bool AshveldWorldRules::isEntityAttackingRally(const IRadialMenuTarget* pEntity) {
  if (pEntity == nullptr || pEntity->IdType() != RadialTargetType::MarchingArmy) return false;
  const auto rally = pEntity->RallyId();
  if (!rally || *rally == 0 || *rally == 1) return false;
  return pEntity->Intent() == IRadialMenuTarget::ATTACK_INTENT;
}

size_t AshveldWorldRules::RaiderNameIndex(library::Point2D pCell, int32_t pCount) {
  // The cell's hash: x in the high half, y added, in 32-bit wrap-around.
  const uint32_t wrapped = static_cast<uint32_t>(pCell.x) * 65536U + static_cast<uint32_t>(pCell.y);
  // Reads the wrapped bits as signed: x = -1, y = 0 wraps to 4294901760 and becomes -65536. The
  // 64-bit type lets llabs below represent the magnitude of even the lowest 32-bit value.
  const int64_t hash = static_cast<int32_t>(wrapped);
  // Guards the modulo against a zero divisor; an unknown count selects the first entry.
  if (pCount <= 0) return 0;
  // Cell (2, 3) hashes to 2 * 65536 + 3 = 131075. A count of 4 gives entry 3; a count of 100 gives
  // 75, which the next line lowers to 5, the last of the six names.
  const auto index = static_cast<size_t>(std::llabs(hash) % pCount);
  return std::min(index, raiderCampNames.size() - 1);
}

namespace {

// Missing game data, a missing tile table or a level without a camp tile all give 0, which
// RaiderNameIndex accepts.
int32_t RaiderCampCount(int32_t pLevel, const IGameData* pGameData) {
  const auto tiles = pGameData != nullptr ? pGameData->MapTiles() : nullptr;
  const auto tile = tiles ? tiles->GetArmyCampTileData(pLevel) : nullptr;
  return tile ? tile->Count : 0;
}

}  // namespace

std::string AshveldWorldRules::getFakeRaiderNameUntilThisIsDrivenProperly(int32_t pLevel, library::Point2D pLocation,
                                                                          const IGameData* pGameData) {
  return GameText::Get(raiderCampNames[RaiderNameIndex(pLocation, RaiderCampCount(pLevel, pGameData))]);
}

// Uses the same index as the name, so name and icon stay paired for a cell and level. The icon
// entry is returned as it stands, whereas the name entry is a key looked up through GameText.
std::string AshveldWorldRules::getFakeRaiderIconUntilThisIsDrivenProperly(int32_t pLevel, library::Point2D pLocation,
                                                                          const IGameData* pGameData) {
  return raiderCampIcons[RaiderNameIndex(pLocation, RaiderCampCount(pLevel, pGameData))];
}

}  // namespace vyk::quillon

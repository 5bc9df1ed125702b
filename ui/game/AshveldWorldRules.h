#pragma once
// AshveldWorldRules: the ownership and allegiance rules that the world windows (nameplates, map
// menus) and the radial menu share, over the map entity as the menus read it (IRadialMenuTarget)
// and the local player's alliance (IAllianceRelations). AshveldWorldUI<T> offers them with the
// services it was given; the radial menu calls them with its own records.
//
// What holds (owner ids are 64-bit player or alliance ids, -1 for none):
//   - GetOwnerID: none for no entity; a base, a stationary or a marching army: its player; a
//     resource field: the occupying army's player while occupied; a relic city: the alliance of
//     its server data widened with its sign; every other kind none.
//   - IsOwnRelicCity: the player is in an alliance and the entity's owner is that alliance.
//   - IsSelf: a relic city answers IsOwnRelicCity; otherwise the owner is the current user (none
//     known: not self). IsAlly: a relic city answers IsOwnRelicCity; otherwise the owner is a
//     member of the player's alliance.
//   - IsOwnerless: no entity is ownerless, a raider camp never is, any other entity is when it
//     has no owner.
//   - MostLikelyDeployReason: Encamp for no entity; Reinforce for an own or allied base or relic
//     city, Deploy for any other; Collect for a resource field; Rescue for static terrain;
//     Deploy otherwise.
//   - GetAllegianceColor and GetAllegianceText: the first of self, ally, no allegiance that
//     holds picks "PlayerSelf", "PlayerAlly", "PlayerNeutral" (texts "ARMY_ALLEGIANCE_SELF",
//     "ARMY_ALLEGIANCE_ALLIANCE", "NONE_TEXT"), else "PlayerEnemy" ("ARMY_ALLEGIANCE_OTHER").
//   - isMyBaseArmyDestination: a marching army bound for the cell of the player's base.
//   - DoesLocationHaveReinforcements: the last of the outgoing reinforcement marches whose
//     target is the cell decides: true, or with MovingOnly whether it is still under way; none
//     to that cell: false.
//   - isEntityUnoccupiedResource: a free resource field. isEntityAttackingRally: a marching
//     army of a rally (id neither 0 nor 1) whose intent is Attack.
//   - The raider name and icon: entry |hash of the cell| modulo the count of the raider camp
//     tiles of that level, never past the last entry of the lists.
//
// Main thread only.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/Point2D.h"
#include "logic/actions/DeployReason.h"
#include "logic/actions/IAllianceRelations.h"
#include "logic/actions/RadialMenu.h"

namespace vyk::quillon {

class IGameData;
class MapPlayerSharedData;

// One of the player's outgoing reinforcement marches: where it goes and whether it is under way.
struct OutgoingReinforcement {
  library::Point2D ToLocation;
  bool InProgress = false;
};

struct AshveldWorldRules {
  static const std::vector<std::string> raiderCampNames;
  static const std::vector<std::string> raiderCampIcons;

  static int64_t GetOwnerID(const IRadialMenuTarget* pEntity);
  static bool IsOwnRelicCity(const IRadialMenuTarget* pEntity, const IAllianceRelations* pAlliance);
  static bool IsSelf(const IRadialMenuTarget* pEntity, std::optional<int64_t> pCurrentUserId,
                     const IAllianceRelations* pAlliance);
  static bool IsAlly(const IRadialMenuTarget* pEntity, const IAllianceRelations* pAlliance);
  static bool IsOwnerless(const IRadialMenuTarget* pEntity);
  static DeployReason MostLikelyDeployReason(const IRadialMenuTarget* pEntity, std::optional<int64_t> pCurrentUserId,
                                             const IAllianceRelations* pAlliance);
  static std::string GetAllegianceColor(bool pIsSelf, bool pIsAlly, bool pNoAllegiance);
  static std::string GetAllegianceText(bool pIsSelf, bool pIsAlly, bool pNoAllegiance);
  static bool isMyBaseArmyDestination(const IRadialMenuTarget* pEntity, const MapPlayerSharedData* pMapPlayer);
  static bool DoesLocationHaveReinforcements(const std::vector<OutgoingReinforcement>& pMarches, library::Point2D pCell,
                                             bool MovingOnly);
  static bool isEntityUnoccupiedResource(const IRadialMenuTarget* pEntity);
  static bool isEntityAttackingRally(const IRadialMenuTarget* pEntity);
  // The entry of the raider lists for the cell among pCount raider camp tiles.
  static size_t RaiderNameIndex(library::Point2D pCell, int32_t pCount);
  static std::string getFakeRaiderNameUntilThisIsDrivenProperly(int32_t pLevel, library::Point2D pLocation,
                                                                const IGameData* pGameData);
  static std::string getFakeRaiderIconUntilThisIsDrivenProperly(int32_t pLevel, library::Point2D pLocation,
                                                                const IGameData* pGameData);
};

}  // namespace vyk::quillon

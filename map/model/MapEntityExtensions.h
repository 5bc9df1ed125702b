#pragma once
// MapEntityExtensions: who owns a map entity, as the windows, the radar and the selection menus
// tell own, allied and ownerless entities apart. An owner is a 64-bit id, -1 for none.
//
//   GetOwnerID        player base, stationary and marching army: the player id; resource field: the
//                     occupying army's player id (-1 when free); relic city: the alliance id of its
//                     server data widened with its sign (-1 without server data); any other kind -1.
//                     The kind is chosen by Id().Type; an entity that does not carry its kind's
//                     interface has no owner.
//   IsSelf            relic city: IsOwnedRelicCity; otherwise the owner is the current user.
//   IsOwnedRelicCity  the player is in an alliance and the owner is that alliance's id.
//   IsAlly            relic city: IsOwnedRelicCity; otherwise the owner is a member of the
//                     player's alliance.
//   IsOwnerless       never a neutral army camp; otherwise the owner is -1.
//
// Main thread only.

#include <cstdint>
#include <optional>

#include "core/UserSharedData.h"
#include "map/model/IMapEntity.h"

namespace vyk::quillon::map {

// What the owner helpers need of the local player's alliance; the alliance service adapts its
// shared data to it.
class IMapAllianceState {
 public:
  virtual ~IMapAllianceState() = default;
  // None while the player is in no alliance.
  virtual std::optional<int64_t> MyAllianceId() const = 0;
  // Whether the player is a member of the local player's alliance.
  virtual bool IsUserAnAlly(int64_t pPlayerId) const = 0;
};

struct MapEntityExtensions {
  static int64_t GetOwnerID(const IMapEntity& pEntity);
  static bool IsSelf(const IMapEntity& pEntity, const UserSharedData& pUser, const IMapAllianceState& pAlliance);
  static bool IsOwnedRelicCity(const IMapEntity& pEntity, const IMapAllianceState& pAlliance);
  static bool IsAlly(const IMapEntity& pEntity, const IMapAllianceState& pAlliance);
  static bool IsOwnerless(const IMapEntity& pEntity);
};

}  // namespace vyk::quillon::map

#pragma once
// MapWorldScript: the local server's answers to the map view requests (test scaffolding),
// installed as a handler on a GameProtocol:
//   - "MapForViewNetRequest" ({"topLeft": {"x","y"}, "bottomRight": {"x","y"}}) answers a full
//     map view document of the scripted world's entities whose cell lies in [topLeft,
//     bottomRight) on both axes (marches by their origin cell), in the world's order;
//   - with `delayNextReply` set, the answer to the next request is held back and sent right after
//     the answer to the request that follows it (a slow answer for an old area arriving late);
//   - Push(kind, world) makes the binary frame of a pushed document (add, update or delete) of
//     the given entities, with no request id.
//   - "GetMapBaseForUserNetRequest" answers the scripted user's base cell; while the user has
//     none it answers (-1, -1), or, with forceSpawn, places a base on the first free cell at or
//     after `spawnCell` (row by row) and answers that;
//   - "TeleportPlayerBaseNetRequest" to a free cell moves the base there and answers a
//     TeleportPlayerBaseNetResponse, followed by the map's pushes of the move (the user's base
//     entity deleted where it stood and added at the new cell); a cell outside the map or under
//     an entity gets an error;
//   - RandomTeleport() moves the base on the server's own account to the first free cell at or
//     after `randomTeleportCell` (row by row): the TeleportPlayerBaseNetResponse push (answering
//     no request) and the map's pushes of the move, to send with whatever answer caused it;
//   - RemoveMarch(armyId) takes the marching entities of that army off the world: the map's
//     delete push of them (none when none stands there);
//   - "DebugRetrieveMapTileStateNetRequest" ({"kingdomId", "x", "y"}) answers the cell's state
//     type: "PlayerBase", "Resource", "NeutralArmyCamp", "RelicCity", "StationaryArmy" (the first
//     that stands there, in that order) or "Empty"; a cell outside the map gets an error;
//   - "RetrieveRadarLocationsNetRequest" answers the world's radar locations: every resource
//     field, then every raider camp, in the world's order, each as its entity id and cell (an
//     entity whose id does not fit 32 bits is left out);
//   - QueuePush(message) sends a JSON message (a teleport, realm transfer or map update push)
//     right after the next answer of this script.
//   - MoveBase(x, y) moves the user's base on the server's own account (a relocation): the base
//     stands at (x, y) and a MapBaseForUserNetResponse push (id -1) follows the next answer.
//
// Thread safety: the handler runs on the server's TCP thread; the delay switch is atomic.

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "codec/records/MapViewData.h"
#include "tools/localserver/GameProtocol.h"

namespace vyk::localserver {

class MapWorldScript {
 public:
  using MapViewData = quillon::network::servermessages::protobuf::MapViewData;
  using MapViewUpdateType = quillon::network::servermessages::protobuf::MapViewUpdateType;

  explicit MapWorldScript(MapViewData pWorld);
  // Handlers still installed answer nothing once the script is gone (the server thread may be
  // answering while the script's owner ends).
  ~MapWorldScript();
  MapWorldScript(const MapWorldScript&) = delete;
  MapWorldScript& operator=(const MapWorldScript&) = delete;
  // The run's world: the sample map view's entities (its relic city is one the sample game data
  // knows) with the local user's base first, more bases, resource fields, camps, a stationary
  // army of the local user around it (no march).
  static MapViewData SampleWorld(int64_t pLocalUserId);
  void Install(GameProtocol& pProtocol);

  // The entities of the world inside [pLeft, pRight) x [pTop, pBottom), as a full view.
  MapViewData ViewOf(int32_t pLeft, int32_t pTop, int32_t pRight, int32_t pBottom) const;
  // The frame of a pushed document of the given entities.
  static std::vector<uint8_t> Push(MapViewUpdateType pKind, MapViewData pEntities);

  void QueuePush(ScriptedAction pPush);
  std::vector<ScriptedAction> RandomTeleport();
  std::vector<ScriptedAction> RemoveMarch(int64_t pArmyId);
  void MoveBase(int32_t pX, int32_t pY);
  // The scripted user and its base (none until set or spawned).
  void SetUser(int64_t pUserId, std::optional<std::pair<int32_t, int32_t>> pBaseCell);
  std::optional<std::pair<int32_t, int32_t>> BaseCell() const;
  bool IsFree(int32_t pX, int32_t pY) const;

  std::atomic<bool> delayNextReply{false};
  std::pair<int32_t, int32_t> spawnCell{384, 384};
  std::pair<int32_t, int32_t> randomTeleportCell{40, 40};
  static constexpr int32_t MAP_SIZE = 768;
  static constexpr int32_t TELEPORT_ERROR_CODE = 409;

 private:
  std::vector<ScriptedAction> Answer(const nlohmann::ordered_json& pRequest);
  std::vector<ScriptedAction> AnswerBase(const nlohmann::ordered_json& pRequest);
  std::vector<ScriptedAction> AnswerTeleport(const nlohmann::ordered_json& pRequest);
  std::vector<ScriptedAction> AnswerTileState(const nlohmann::ordered_json& pRequest);
  std::vector<ScriptedAction> AnswerRadarLocations(const nlohmann::ordered_json& pRequest);
  std::vector<ScriptedAction> WithPushes(std::vector<ScriptedAction> pActions);
  bool IsFreeLocked(int32_t pX, int32_t pY) const;
  // Moves the user's base entity of the world to the cell: the map's pushes of the move.
  std::vector<ScriptedAction> MoveOwnBaseLocked(int32_t pX, int32_t pY);

  MapViewData world;
  mutable std::mutex lock;
  std::vector<ScriptedAction> pushes;
  int64_t userId = 1;
  std::optional<std::pair<int32_t, int32_t>> baseCell;
  std::optional<std::vector<uint8_t>> heldBack;
  // The installed handlers reach the script through this: cleared, under its lock, when the
  // script ends, and held by every handler.
  struct Installed {
    std::mutex lock;
    MapWorldScript* script = nullptr;
  };
  std::shared_ptr<Installed> installed = std::make_shared<Installed>();
};

}  // namespace vyk::localserver

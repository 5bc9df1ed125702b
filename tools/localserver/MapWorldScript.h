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
  void Install(GameProtocol& pProtocol);

  // The entities of the world inside [pLeft, pRight) x [pTop, pBottom), as a full view.
  MapViewData ViewOf(int32_t pLeft, int32_t pTop, int32_t pRight, int32_t pBottom) const;
  // The frame of a pushed document of the given entities.
  static std::vector<uint8_t> Push(MapViewUpdateType pKind, MapViewData pEntities);

  std::atomic<bool> delayNextReply{false};

 private:
  std::vector<ScriptedAction> Answer(const nlohmann::ordered_json& pRequest);

  MapViewData world;
  std::mutex lock;
  std::optional<std::vector<uint8_t>> heldBack;
};

}  // namespace vyk::localserver

/*
 * Plays the map side of the server from one world held in memory. Map views are cut out of that
 * world and sent as binary frames, while base, teleport, tile and radar requests get JSON replies.
 * Moving the base by teleport updates both baseCell and the base entity in the world, and
 * announces the change as a delete frame followed by an add frame. Pushes queued in between ride
 * along with the next view, base or teleport answer. Handlers reach the script through a shared
 * record that its destructor clears, so the protocol may outlive it.
 */
#include "tools/localserver/MapWorldScript.h"

#include <limits>

#include "codec/DocumentCodec.h"

namespace vyk::localserver {

namespace {

using Json = nlohmann::ordered_json;

std::string Tag(const std::string& pClass) {
  return "VYK.Quillon.Network.ServerMessages." + pClass + ", VYK.Quillon.ServerMessages";
}

// Reads a coordinate from a nested point such as topLeft.x. A missing point, a missing field or a
// value that is no integer counts as 0, so a request without corners asks for an empty rectangle.
int32_t IntAt(const Json& pObject, const char* pKey, const char* pField) {
  if (!pObject.is_object() || !pObject.contains(pKey)) return 0;
  const Json& point = pObject[pKey];
  if (!point.is_object() || !point.contains(pField) || !point[pField].is_number_integer()) return 0;
  return point[pField].get<int32_t>();
}

// Copies the entries whose cell lies in the rectangle; left and top are inside, right and bottom
// are outside. With pLeft 10 and pRight 16, columns 10 to 15 match and 16 does not. Equal edges
// match nothing.
template <class List>
void CopyInside(const List& pFrom, List& pTo, int32_t pLeft, int32_t pTop, int32_t pRight, int32_t pBottom) {
  for (const auto& entry : pFrom) {
    // Without Basic an entry has no cell to test, so it appears in no view.
    if (!entry.Basic) continue;
    const auto& cell = *entry.Basic;
    if (cell.CellX >= pLeft && cell.CellX < pRight && cell.CellY >= pTop && cell.CellY < pBottom) pTo.push_back(entry);
  }
}

// Encodes a view as one binary frame. pSequenceId is the id of the request being answered, or -1
// for a frame the server sends on its own.
std::vector<uint8_t> FrameOf(const MapWorldScript::MapViewData& pView, int32_t pSequenceId) {
  const codec::BinaryBody body = codec::EncodeBinaryBody(codec::BinaryDocument(pView));
  return GameProtocol::MakeBinaryFrame(static_cast<uint16_t>(body.messageType), pSequenceId,
                                       std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(body.body.data()), body.body.size()), false);
}

}  // namespace

MapWorldScript::MapWorldScript(MapViewData pWorld) : world(std::move(pWorld)) {}

MapWorldScript::MapViewData MapWorldScript::SampleWorld(int64_t pLocalUserId) {
  namespace rec = quillon::network::servermessages::protobuf;
  MapViewData world = GameProtocol::SampleMapView();
  // The first base becomes the local player's, which requires SampleMapView to deliver at least
  // one base.
  world.BaseBuildings.front().PlayerId = pLocalUserId;
  world.BaseBuildings.front().PlayerName = "Leader";
  for (int32_t i = 0; i < 4; ++i) {
    rec::MapBaseEntityData base;
    // The four neighbours land on (16,14), (22,19), (28,14) and (34,19). The second one, player
    // 5001 at (22,19), has the id, name and cell that IncomingRallyOptions uses by default for its
    // joiner, so changing this formula separates the two.
    base.Basic = rec::GeneralEntityData{1100 + i, 16 + 6 * i, 14 + (i % 2) * 5, {}};
    base.PlayerId = 5000 + i;
    base.PlayerName = "Neighbour " + std::to_string(i + 1);
    base.BaseLevel = 2 + i;
    world.BaseBuildings.push_back(base);
  }
  // A food field (level 1), a coin field (level 2) and a scrap field (level 3): the resources of
  // the sample world's resource tiles.
  constexpr int32_t FIELD_RESOURCES[] = {0, 4, 6};
  for (int32_t i = 0; i < 3; ++i) {
    rec::ResourceEntityData field;
    // The fields stand in one row at (8,22), (12,22) and (16,22), with levels 1 to 3.
    field.Basic = rec::GeneralEntityData{2100 + i, 8 + 4 * i, 22, {}};
    field.ResourceType = FIELD_RESOURCES[i];
    field.ResourceLevel = 1 + i;
    field.ResourceQuantityAtLootStart = 4000;
    world.ResourceBuildings.push_back(field);
  }
  rec::RaiderCampEntityData camp;
  camp.Basic = rec::GeneralEntityData{3100, 26, 8, {}};
  camp.ArmyId = 10;
  camp.ArmyTypeId = 2;
  camp.Level = 3;
  camp.Health = 3000;
  world.NeutralArmyCamps.push_back(camp);
  rec::StationaryArmyEntityData standing;
  standing.Basic = rec::GeneralEntityData{5100, 15, 9, {}};
  standing.PlayerId = pLocalUserId;
  standing.ArmyId = 9002;
  world.StationaryArmies.push_back(standing);
  return world;
}

// Builds a full view of the rectangle, with the same edge rule for each of the six entity lists.
// IsFreeLocked and AnswerTileState use it with a rectangle of one cell to ask what stands there.
MapWorldScript::MapViewData MapWorldScript::ViewOf(int32_t pLeft, int32_t pTop, int32_t pRight, int32_t pBottom) const {
  MapViewData view;
  view.UpdateType = static_cast<int32_t>(MapViewUpdateType::FullView);
  view.KingdomId = world.KingdomId;
  CopyInside(world.BaseBuildings, view.BaseBuildings, pLeft, pTop, pRight, pBottom);
  CopyInside(world.ResourceBuildings, view.ResourceBuildings, pLeft, pTop, pRight, pBottom);
  CopyInside(world.MarchingArmies, view.MarchingArmies, pLeft, pTop, pRight, pBottom);
  CopyInside(world.StationaryArmies, view.StationaryArmies, pLeft, pTop, pRight, pBottom);
  CopyInside(world.NeutralArmyCamps, view.NeutralArmyCamps, pLeft, pTop, pRight, pBottom);
  CopyInside(world.RelicCities, view.RelicCities, pLeft, pTop, pRight, pBottom);
  return view;
}

std::vector<uint8_t> MapWorldScript::Push(MapViewUpdateType pKind, MapViewData pEntities) {
  // Overwrites whatever UpdateType the caller's data held, so callers need to fill in only the
  // kingdom and the entities.
  pEntities.UpdateType = static_cast<int32_t>(pKind);
  return FrameOf(pEntities, -1);
}

std::vector<ScriptedAction> MapWorldScript::Answer(const Json& pRequest) {
  const int32_t id = pRequest.contains("id") && pRequest["id"].is_number_integer() ? pRequest["id"].get<int32_t>() : -1;
  const MapViewData view = ViewOf(IntAt(pRequest, "topLeft", "x"), IntAt(pRequest, "topLeft", "y"),
                                  IntAt(pRequest, "bottomRight", "x"), IntAt(pRequest, "bottomRight", "y"));
  std::vector<uint8_t> frame = FrameOf(view, id);
  std::lock_guard guard(lock);
  // The flag works once: exchange clears it as it is read. The client gets nothing for this
  // request, and queued pushes stay queued because WithPushes is not reached. If a reply is
  // already held back, this one replaces it.
  if (delayNextReply.exchange(false)) {
    heldBack = std::move(frame);
    return {};
  }
  std::vector<ScriptedAction> actions{ScriptedAction::Raw(std::move(frame))};
  // The held reply goes out after the newer one, still carrying its own request id. A client that
  // asked with id 4 and then 5 receives 5 first and then 4, which exercises late replies.
  if (heldBack) {
    actions.push_back(ScriptedAction::Raw(std::move(*heldBack)));
    heldBack.reset();
  }
  return WithPushes(std::move(actions));
}

// Appends the queued pushes behind the given actions and empties the queue, so each push goes out
// once. The caller must hold the lock.
std::vector<ScriptedAction> MapWorldScript::WithPushes(std::vector<ScriptedAction> pActions) {
  for (auto& push : pushes) pActions.push_back(std::move(push));
  pushes.clear();
  return pActions;
}

void MapWorldScript::QueuePush(ScriptedAction pPush) {
  std::lock_guard guard(lock);
  pushes.push_back(std::move(pPush));
}

// Records the new cell and queues a push about it. Nothing is sent from here: the push waits for
// the next answer that passes through WithPushes.
void MapWorldScript::MoveBase(int32_t pX, int32_t pY) {
  std::lock_guard guard(lock);
  baseCell = {pX, pY};
  pushes.push_back(ScriptedAction::Push({{"$type", Tag("MapBaseForUserNetResponse")},
                                         {"buildingId", userId},
                                         {"kingdomId", world.KingdomId},
                                         {"cellX", pX},
                                         {"cellY", pY},
                                         {"id", -1}}));
}

// Passing no cell means the user has no base yet, the state in which AnswerBase may place one.
void MapWorldScript::SetUser(int64_t pUserId, std::optional<std::pair<int32_t, int32_t>> pBaseCell) {
  std::lock_guard guard(lock);
  userId = pUserId;
  baseCell = pBaseCell;
}

std::optional<std::pair<int32_t, int32_t>> MapWorldScript::BaseCell() const {
  std::lock_guard guard(lock);
  return baseCell;
}

bool MapWorldScript::IsFree(int32_t pX, int32_t pY) const {
  std::lock_guard guard(lock);
  return IsFreeLocked(pX, pY);
}

// Tells whether a base could stand on the cell; the caller must hold the lock. Cells off the map
// are not free. Marching armies do not count as occupants, whereas stationary ones do.
bool MapWorldScript::IsFreeLocked(int32_t pX, int32_t pY) const {
  if (pX < 0 || pY < 0 || pX >= MAP_SIZE || pY >= MAP_SIZE) return false;
  // Checked apart from the world because AnswerBase and MoveBase set baseCell without adding a
  // base entity there.
  if (baseCell && baseCell->first == pX && baseCell->second == pY) return false;
  const MapViewData here = ViewOf(pX, pY, pX + 1, pY + 1);
  return here.BaseBuildings.empty() && here.ResourceBuildings.empty() && here.NeutralArmyCamps.empty() &&
         here.RelicCities.empty() && here.StationaryArmies.empty();
}

std::vector<ScriptedAction> MapWorldScript::AnswerBase(const Json& pRequest) {
  const bool force = pRequest.contains("forceSpawn") && pRequest["forceSpawn"].is_boolean() && pRequest["forceSpawn"].get<bool>();
  std::lock_guard guard(lock);
  // An existing base is reported as it is, even with forceSpawn. Without a base and without
  // forceSpawn the reply carries the cell (-1,-1).
  if (!baseCell && force) {
    for (int32_t y = spawnCell.second; y < MAP_SIZE && !baseCell; ++y) {
      // Scans row by row from spawnCell; only the first row starts at its column, later rows start
      // at 0. From (3,5) the scan tries (3,5), (4,5) and on to the row's end, then (0,6). Cells
      // before the start are not tried.
      for (int32_t x = y == spawnCell.second ? spawnCell.first : 0; x < MAP_SIZE; ++x) {
        if (IsFreeLocked(x, y)) {
          baseCell = {x, y};
          break;
        }
      }
    }
  }
  const auto cell = baseCell.value_or(std::pair<int32_t, int32_t>{-1, -1});
  return WithPushes({ScriptedAction::Reply({{"$type", Tag("MapBaseForUserNetResponse")},
                                            {"buildingId", userId},
                                            {"kingdomId", world.KingdomId},
                                            {"cellX", cell.first},
                                            {"cellY", cell.second}})});
}

std::vector<ScriptedAction> MapWorldScript::AnswerTeleport(const Json& pRequest) {
  // A missing or non-integer coordinate becomes -1, which IsFreeLocked rejects as off the map, so
  // such a request gets the error reply.
  const auto integer = [&](const char* pName) {
    return pRequest.contains(pName) && pRequest[pName].is_number_integer() ? pRequest[pName].get<int32_t>() : -1;
  };
  const int32_t x = integer("x");
  const int32_t y = integer("y");
  std::lock_guard guard(lock);
  // The same error covers occupied cells, cells off the map and the cell where the base already
  // stands. Nothing has changed at this point.
  if (!IsFreeLocked(x, y)) {
    return WithPushes({ScriptedAction::Reply({{"$type", Tag("ErrorNetResponse")},
                                              {"errorCode", TELEPORT_ERROR_CODE},
                                              {"errorMsg", "CELL_OCCUPIED"},
                                              {"clazz", "TeleportPlayerBaseNetRequest"}})});
  }
  baseCell = {x, y};
  std::vector<ScriptedAction> actions{ScriptedAction::Reply({{"$type", Tag("TeleportPlayerBaseNetResponse")},
                                                             {"realmId", integer("realmId")},
                                                             {"x", x},
                                                             {"y", y},
                                                             {"userId", userId}})};
  // The reply comes first, then the delete and add frames, then any queued pushes.
  for (auto& frame : MoveOwnBaseLocked(x, y)) actions.push_back(std::move(frame));
  return WithPushes(std::move(actions));
}

// Moves the user's base entity within the world and returns the two frames that tell the client.
// The result is empty when the world holds no base of this user. The caller must hold the lock and
// sets baseCell itself.
std::vector<ScriptedAction> MapWorldScript::MoveOwnBaseLocked(int32_t pX, int32_t pY) {
  std::vector<ScriptedAction> frames;
  for (auto& base : world.BaseBuildings) {
    if (base.PlayerId != userId || !base.Basic) continue;
    MapViewData gone;
    gone.KingdomId = world.KingdomId;
    // Copied before the cell changes, so the delete frame names the old cell and the add frame the
    // new one.
    gone.BaseBuildings.push_back(base);
    base.Basic->CellX = pX;
    base.Basic->CellY = pY;
    MapViewData moved;
    moved.KingdomId = world.KingdomId;
    moved.BaseBuildings.push_back(base);
    frames.push_back(ScriptedAction::Raw(Push(MapViewUpdateType::DeleteEntity, std::move(gone))));
    frames.push_back(ScriptedAction::Raw(Push(MapViewUpdateType::AddEntity, std::move(moved))));
    break;
  }
  return frames;
}

// Moves the base to the first free cell found from randomTeleportCell on, so the outcome is
// repeatable. The frames are returned for the caller to send, and queued pushes are left for a
// later answer.
std::vector<ScriptedAction> MapWorldScript::RandomTeleport() {
  std::lock_guard guard(lock);
  std::optional<std::pair<int32_t, int32_t>> cell;
  for (int32_t y = randomTeleportCell.second; y < MAP_SIZE && !cell; ++y) {
    for (int32_t x = y == randomTeleportCell.second ? randomTeleportCell.first : 0; x < MAP_SIZE; ++x) {
      if (IsFreeLocked(x, y)) {
        cell = {x, y};
        break;
      }
    }
  }
  // With no free cell the base stays where it is and there is nothing to send.
  if (!cell) return {};
  baseCell = cell;
  // The server's own move: a push answering no request.
  std::vector<ScriptedAction> actions{ScriptedAction::Push({{"$type", Tag("TeleportPlayerBaseNetResponse")},
                                                            {"realmId", world.KingdomId},
                                                            {"x", cell->first},
                                                            {"y", cell->second},
                                                            {"userId", userId}})};
  for (auto& frame : MoveOwnBaseLocked(cell->first, cell->second)) actions.push_back(std::move(frame));
  return actions;
}

// Takes each march with this army id off the map and returns one delete frame naming them. An
// unknown id returns no action, so a second call for the same army sends nothing.
std::vector<ScriptedAction> MapWorldScript::RemoveMarch(int64_t pArmyId) {
  std::lock_guard guard(lock);
  MapViewData gone;
  gone.KingdomId = world.KingdomId;
  for (const auto& march : world.MarchingArmies) {
    // The entries are copied before erase_if removes them, because the frame needs their data.
    if (march.ArmyId == pArmyId) gone.MarchingArmies.push_back(march);
  }
  if (gone.MarchingArmies.empty()) return {};
  std::erase_if(world.MarchingArmies, [pArmyId](const auto& pMarch) { return pMarch.ArmyId == pArmyId; });
  return {ScriptedAction::Raw(Push(MapViewUpdateType::DeleteEntity, std::move(gone)))};
}

std::vector<ScriptedAction> MapWorldScript::AnswerTileState(const Json& pRequest) {
  const auto integer = [&](const char* pKey) {
    return pRequest.contains(pKey) && pRequest[pKey].is_number_integer() ? pRequest[pKey].get<int32_t>() : -1;
  };
  const int32_t x = integer("x");
  const int32_t y = integer("y");
  if (x < 0 || y < 0 || x >= MAP_SIZE || y >= MAP_SIZE) {
    return {ScriptedAction::Reply({{"$type", Tag("ErrorNetResponse")},
                                   {"errorCode", 400},
                                   {"errorMsg", "BAD_REQUEST"},
                                   {"clazz", "DebugRetrieveMapTileStateNetRequest"}})};
  }
  std::lock_guard guard(lock);
  const MapViewData here = ViewOf(x, y, x + 1, y + 1);
  std::string type = "Empty";
  // The first match decides, so a base hides anything else on the cell. Looking at baseCell as
  // well reports a base that has no entity in the world. A cell with only a marching army is
  // "Empty".
  if (!here.BaseBuildings.empty() || (baseCell && baseCell->first == x && baseCell->second == y)) {
    type = "PlayerBase";
  } else if (!here.ResourceBuildings.empty()) {
    type = "Resource";
  } else if (!here.NeutralArmyCamps.empty()) {
    type = "NeutralArmyCamp";
  } else if (!here.RelicCities.empty()) {
    type = "RelicCity";
  } else if (!here.StationaryArmies.empty()) {
    type = "StationaryArmy";
  }
  return {ScriptedAction::Reply({{"$type", Tag("DebugRetrieveMapTileStateNetResponse")},
                                 {"coord", {{"x", x}, {"y", y}}},
                                 {"state", {{"type", type}}}})};
}

std::vector<ScriptedAction> MapWorldScript::AnswerRadarLocations(const Json&) {
  Json locations = Json::array();
  const auto add = [&locations](const auto& pEntities) {
    for (const auto& entity : pEntities) {
      if (!entity.Basic) continue;
      const auto id = entity.Basic->EntityId;
      // An id outside the signed 32-bit range, such as 2147483648, is left out of the list;
      // 2147483647 still passes.
      if (id < std::numeric_limits<int32_t>::min() || id > std::numeric_limits<int32_t>::max()) continue;
      locations.push_back({{"locationId", id}, {"coordX", entity.Basic->CellX}, {"coordY", entity.Basic->CellY}});
    }
  };
  add(world.ResourceBuildings);
  add(world.NeutralArmyCamps);
  return {ScriptedAction::Reply({{"$type", Tag("RetrieveRadarLocationsNetResponse")}, {"locations", std::move(locations)}})};
}

MapWorldScript::~MapWorldScript() {
  // Handlers hold this same lock for a whole answer, so destruction waits for a running one; later
  // requests find a null script and get an empty list of actions.
  std::lock_guard guard(installed->lock);
  installed->script = nullptr;
}

void MapWorldScript::Install(GameProtocol& pProtocol) {
  {
    std::lock_guard guard(installed->lock);
    installed->script = this;
  }
  using Answerer = std::vector<ScriptedAction> (MapWorldScript::*)(const Json&);
  // Each handler captures the shared record instead of this, so it stays callable after the script
  // has gone. The member pointer selects which answer method it runs.
  const auto handler = [shared = installed](Answerer pAnswer) {
    return [shared, pAnswer](const Json& pRequest) {
      std::lock_guard guard(shared->lock);
      return shared->script != nullptr ? (shared->script->*pAnswer)(pRequest) : std::vector<ScriptedAction>{};
    };
  };
  pProtocol.SetHandler("MapForViewNetRequest", handler(&MapWorldScript::Answer));
  pProtocol.SetHandler("GetMapBaseForUserNetRequest", handler(&MapWorldScript::AnswerBase));
  pProtocol.SetHandler("TeleportPlayerBaseNetRequest", handler(&MapWorldScript::AnswerTeleport));
  pProtocol.SetHandler("DebugRetrieveMapTileStateNetRequest", handler(&MapWorldScript::AnswerTileState));
  pProtocol.SetHandler("RetrieveRadarLocationsNetRequest", handler(&MapWorldScript::AnswerRadarLocations));
}

}  // namespace vyk::localserver

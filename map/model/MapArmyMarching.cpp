/*
 * Places a march between its two ends and drives its scene handler. RefreshSceneHandler is the
 * meeting point: a new scene object, a newer record and the arrival of an end entity all lead to
 * it. It first asks ResolveEnd for both world positions, then turns the timing into a fraction and
 * a speed. Each EndPoint is untouched, waiting or found; ResolveEnd and the two arrival callbacks
 * move it forward, and DropEnd resets it.
 */
#include "map/model/MapArmyMarching.h"

#include <algorithm>
#include <cmath>

#include "core/MapPlayerSharedData.h"
#include "core/UserSharedData.h"

namespace vyk::quillon::map {

namespace {
// A t that is not finite counts as 0 and gives a. The test comes before the clamp because
// std::clamp lets a NaN through. With a = 10 and b = 20, t = 1.5 gives 20.
float Lerp01(float a, float b, float t) {
  t = std::clamp(std::isfinite(t) ? t : 0.0F, 0.0F, 1.0F);
  return a + (b - a) * t;
}
}  // namespace

// The arrival is kept as an absolute time: a snapshot stamped 100 with 30 seconds left arrives at
// 130. That initialiser reads timeKeeper, so timeKeeper must stay declared before
// arrivalTimestamp. The world ends hold the bare cell coordinates until the first refresh.
MapArmyMarching::MapArmyMarching(int64_t pId, int32_t pRealm, int64_t pArmyId, int64_t pRallyId, MarchIntent pIntent,
                                 int64_t pPlayerId, std::string pPlayerName, AllianceDisplayPtr pAlliance,
                                 library::Point2D pOrigin, library::Point2D pDestination, float pWalkedFraction,
                                 float pRemainingSeconds, std::shared_ptr<library::IDataCenter> pDataCenter,
                                 std::shared_ptr<IMapManager> pMapManager, std::shared_ptr<IMarchAllegiance> pAllegiance,
                                 library::ITime* pTime)
    : GenericMapEntity(MapEntityId(pId, MapEntityType::MarchingArmy), pOrigin, pRealm),
      playerId(pPlayerId),
      playerName(std::move(pPlayerName)),
      armyId(pArmyId),
      rallyId(pRallyId),
      intent(pIntent),
      alliance(std::move(pAlliance)),
      destination(pDestination),
      worldOrigin{static_cast<float>(pOrigin.x), 0.0F, static_cast<float>(pOrigin.y)},
      worldDestination{static_cast<float>(pDestination.x), 0.0F, static_cast<float>(pDestination.y)},
      walkingPercentage(pWalkedFraction),
      timeKeeper(TimeKeeper::Default(pTime)),
      arrivalTimestamp(timeKeeper.Timestamp + pRemainingSeconds),
      dataCenter(std::move(pDataCenter)),
      mapManager(std::move(pMapManager)),
      allegiance(std::move(pAllegiance)) {
  // Kept as members so that registering and unregistering pass the same delegate. They are bound
  // to this object by plain pointer.
  onOriginAddedProxy = IMapManager::EntityCallback::From(this, &MapArmyMarching::OnOriginAdded);
  onDestinationAddedProxy = IMapManager::EntityCallback::From(this, &MapArmyMarching::OnDestinationAdded);
  // Read once, at construction. Without user data the id stays -1.
  if (dataCenter) {
    if (auto users = dataCenter->GetData<UserSharedData>(UserSharedData::KEY)) {
      if (auto user = users->CurrentUserInfo()) currentPlayerId = user->Id();
    }
  }
}

MapArmyMarching::~MapArmyMarching() {
  // A table dropped without removal must not leave callbacks into this object behind.
  if (auto manager = mapManager.lock()) {
    if (origin.isWaiting) manager->UnregisterForEntityAddedAtLocation(Location(), onOriginAddedProxy);
    if (target.isWaiting) manager->UnregisterForEntityAddedAtLocation(destination, onDestinationAddedProxy);
  }
}

engine::Vector2 MapArmyMarching::Focus() const {
  // The handler pointer is reassigned only in SetSceneObject, so the scene object is tested as
  // well before the handler is used. With nothing shown, the focus is the origin end.
  const float t = sceneHandler != nullptr && SceneObject() != nullptr ? sceneHandler->GetMarchRelativeLocation() : 0.0F;
  return {Lerp01(worldOrigin.x, worldDestination.x, t), Lerp01(worldOrigin.z, worldDestination.z, t)};
}

// Both -1 and 0 stand for no rally. A march with rally id 7 but another intent is still drawn as
// an army march.
bool MapArmyMarching::IsRallyMarch() const {
  return rallyId != -1 && rallyId != 0 && (intent == MarchIntent::Attack || intent == MarchIntent::AttackRelicCity);
}

// The first match wins, from the player's own march through allies to the rest. Without an
// allegiance service, a plain march of another player is ArmyEnemy.
MarchLineType MapArmyMarching::LineType() const {
  const bool ally = allegiance && allegiance->IsUserAnAlly(playerId);
  if (!IsRallyMarch()) {
    if (IsPlayersArmy()) return MarchLineType::ArmySelf;
    return ally ? MarchLineType::ArmyAlly : MarchLineType::ArmyEnemy;
  }
  // Membership is asked for the local player, not for the march's owner, so a rally led by someone
  // else becomes RallySelf once the local player has an army in it.
  if (IsPlayersArmy() || (allegiance && allegiance->IsMemberInRally(currentPlayerId, rallyId))) {
    return MarchLineType::RallySelf;
  }
  if (ally) return MarchLineType::RallyAlly;
  // A foreign rally is hostile only if it heads for the player's base cell or a cell where the
  // player's reinforcements stay. Otherwise it is neutral.
  bool atPlayerBase = false;
  if (dataCenter) {
    auto player = dataCenter->GetData<MapPlayerSharedData>(MapPlayerSharedData::KEY);
    auto location = player && player->HasPlayerBaseLocation() ? player->GetPlayerBaseLocation() : nullptr;
    atPlayerBase = location && location->Cell() == destination;
  }
  if (atPlayerBase || (allegiance && allegiance->HasStayingReinforcementAt(destination))) {
    return MarchLineType::RallyEnemy;
  }
  return MarchLineType::RallyNeutral;
}

engine::Vector3 MapArmyMarching::ResolveEnd(EndPoint& pEnd, library::Point2D pCell,
                                            const IMapManager::EntityCallback& pCallback,
                                            const IMapGridMapper* pGridMapper) {
  auto manager = mapManager.lock();
  // The map is asked only while the end is untouched. Once waiting, later refreshes skip this
  // block, so the callback is not registered twice.
  if (!pEnd.entity && !pEnd.isWaiting && manager) {
    pEnd.entity = manager->GetMapEntityAtLocation(pCell);
    if (!pEnd.entity) {
      manager->RegisterForEntityAddedAtLocation(pCell, pCallback);
      pEnd.isWaiting = true;
    }
  }
  if (pEnd.entity) {
    // The centre of the entity's footprint: location (10, 20) with size (3, 3) gives x 11.5 and z
    // 21.5.
    const library::Point2D at = pEnd.entity->Location();
    const library::Point2D size = pEnd.entity->Size();
    return {static_cast<float>(at.x) + static_cast<float>(size.x) * 0.5F, 0.0F,
            static_cast<float>(at.y) + static_cast<float>(size.y) * 0.5F};
  }
  // No entity yet, so the line ends at the cell's own centre. The arrival callbacks pass no
  // mapper; cell (5, 8) then gives x 5.5 and z 8.5.
  if (pGridMapper != nullptr) return pGridMapper->GetCellCenterPosition(pCell);
  return {static_cast<float>(pCell.x) + static_cast<float>(TILE_SIZE.x) * 0.5F, 0.0F,
          static_cast<float>(pCell.y) + static_cast<float>(TILE_SIZE.y) * 0.5F};
}

// The cell must be the one the callback was registered for, so callers drop an end before they
// change its cell.
void MapArmyMarching::DropEnd(EndPoint& pEnd, library::Point2D pCell, const IMapManager::EntityCallback& pCallback) {
  auto manager = mapManager.lock();
  if (pEnd.isWaiting && manager) manager->UnregisterForEntityAddedAtLocation(pCell, pCallback);
  pEnd = {};
}

void MapArmyMarching::RefreshSceneHandler(const IMapGridMapper* pGridMapper) {
  // Both ends are resolved before the early return, so waiting for end entities starts even when
  // no object is shown.
  worldOrigin = ResolveEnd(origin, Location(), onOriginAddedProxy, pGridMapper);
  worldDestination = ResolveEnd(target, destination, onDestinationAddedProxy, pGridMapper);
  if (sceneHandler == nullptr || SceneObject() == nullptr) return;

  const float now = timeKeeper.Now();
  const float left = arrivalTimestamp - now;
  // With 0.4 walked and 30 seconds left at the moment of the snapshot, the speed is 0.02 of the
  // way per second.
  float speed = (1.0F - walkingPercentage) / left;
  float fraction = walkingPercentage + speed * timeKeeper.ElapsedTime();
  // Written as a negated comparison so that a NaN also counts as arrived. A division by zero above
  // ends here too.
  const bool arrived = !(left > 0.0F) || !std::isfinite(speed) || !std::isfinite(fraction);
  if (arrived) {
    fraction = std::isfinite(walkingPercentage) ? walkingPercentage : 1.0F;
    speed = 1.0F;
  }
  // Also catches a march with time left but nothing left to walk: 1.2 walked with 10 seconds left
  // gives speed -0.02, and becomes fraction 1 at speed 1.
  if (arrived || !(speed > 0.0F) || fraction < 0.0F || fraction > 1.0F) {
    fraction = std::clamp(fraction, 0.0F, 1.0F);
    speed = std::max(1.0F, speed);
  }
  sceneHandler->SetMarch(worldOrigin, worldDestination, fraction, speed, IsRallyMarch(), intent, LineType());
  // The fraction just shown is the snapshot from now on: a later refresh that no newer record
  // preceded measures from here.
  walkingPercentage = fraction;
  // Restarts the clock on the same time source. With the old stamp, the stretch already added to
  // the fraction would be added again.
  timeKeeper = TimeKeeper::Default(timeKeeper.Time);
}

void MapArmyMarching::SetSceneObject(engine::GameObject* pSceneObject, const IMapGridMapper* pGridMapper) {
  if (!AcceptSceneObject(pSceneObject)) return;
  engine::GameObject* object = SceneObject();
  sceneHandler = object ? object->GetComponent<ArmyMarchingSceneHandler>() : nullptr;
  if (sceneHandler != nullptr) {
    // The handler keeps this listener, so it holds entity and manager weakly: it does not prolong
    // their lives, and a click after either is gone does nothing.
    std::weak_ptr<GenericMapEntity> weak = weak_from_this();
    sceneHandler->SetMarchingArmyClickedListener([weak, manager = mapManager] {
      auto self = weak.lock();
      auto map = manager.lock();
      if (self && map) map->SelectByMapEntity(self);
    });
  }
  RefreshSceneHandler(pGridMapper);
}

void MapArmyMarching::UpdateEntity(const IMapEntity& pUpdated, const IMapGridMapper* pGridMapper) {
  const auto* fresh = dynamic_cast<const MapArmyMarching*>(&pUpdated);
  if (fresh == nullptr) return;
  rallyId = fresh->rallyId;
  intent = fresh->intent;
  // All comparisons come before the assignments below, which would make them equal.
  const bool originChanged = fresh->Location() != Location();
  const bool destinationChanged = fresh->destination != destination;
  const bool timingChanged =
      fresh->walkingPercentage != walkingPercentage || fresh->arrivalTimestamp != arrivalTimestamp;
  if (originChanged) {
    // Dropped first, while Location() still names the cell the callback waits on.
    DropEnd(origin, Location(), onOriginAddedProxy);
    SetLocation(fresh->Location());
  }
  if (destinationChanged) {
    DropEnd(target, destination, onDestinationAddedProxy);
    destination = fresh->destination;
    isMarkedForReturn = false;
  }
  walkingPercentage = fresh->walkingPercentage;
  timeKeeper = fresh->timeKeeper;
  arrivalTimestamp = fresh->arrivalTimestamp;
  if (originChanged || destinationChanged || timingChanged) RefreshSceneHandler(pGridMapper);
}

void MapArmyMarching::RemoveEntity(std::shared_ptr<IMapAssetManager> pAssetManager, MapViewUpdateType pUpdateType) {
  // Clears the waiting flags too, so the destructor does not unregister a second time.
  DropEnd(origin, Location(), onOriginAddedProxy);
  DropEnd(target, destination, onDestinationAddedProxy);
  GenericMapEntity::RemoveEntity(std::move(pAssetManager), pUpdateType);
}

void MapArmyMarching::OnOriginAdded(MapEntityPtr pEntity) {
  // A null entity leaves the wait in place.
  if (!pEntity) return;
  if (auto manager = mapManager.lock()) manager->UnregisterForEntityAddedAtLocation(Location(), onOriginAddedProxy);
  origin = {std::move(pEntity), false};
  // Without a handler the entity is just stored, and the next refresh uses it.
  if (sceneHandler != nullptr) RefreshSceneHandler(nullptr);
}

void MapArmyMarching::OnDestinationAdded(MapEntityPtr pEntity) {
  if (!pEntity) return;
  if (auto manager = mapManager.lock()) manager->UnregisterForEntityAddedAtLocation(destination, onDestinationAddedProxy);
  target = {std::move(pEntity), false};
  if (sceneHandler != nullptr) RefreshSceneHandler(nullptr);
}

}  // namespace vyk::quillon::map

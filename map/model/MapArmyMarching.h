#pragma once
// MapArmyMarching: an army on its way from its origin cell (the entity's location) to a
// destination cell. It turns the server's snapshot (fraction walked, time left) into a fraction and
// a speed for its scene handler, finds the entities at both ends so the line runs between their
// centres (waiting for an end entity that is not on the map yet), and picks the line's colour class
// from who owns the march.
//
// Guarantees:
//   - It covers no cell (Contains is always false) and is a moving entity.
//   - A refresh computes speed = (1 - walked) / (arrival - now) and fraction = walked + speed x
//     the time since the snapshot, then makes that fraction the new snapshot (now). A march whose
//     arrival is at or before now, or whose numbers are not finite, counts as arrived: the handler
//     gets the fraction clamped to [0, 1] and speed 1, never a NaN or an infinity.
//   - A newer record that moves the origin or the destination drops the end entity found for the
//     old cell and its waiting callback, so the line follows the new cell.
//   - A newer record with another destination clears the return mark.
//   - Removal unregisters both waiting callbacks.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "core/IDataCenter.h"
#include "map/model/GenericMapEntity.h"
#include "map/model/IMapManager.h"
#include "map/model/IMarchAllegiance.h"
#include "map/model/TimeKeeper.h"
#include "map/scene/ArmyMarchingSceneHandler.h"

namespace vyk::quillon::map {

class MapArmyMarching final : public GenericMapEntity, public IMapMarchingArmyEntity {
 public:
  static constexpr library::Point2D TILE_SIZE{1, 1};

  MapArmyMarching(int64_t pId, int32_t pRealm, int64_t pArmyId, int64_t pRallyId, MarchIntent pIntent,
                  int64_t pPlayerId, std::string pPlayerName, AllianceDisplayPtr pAlliance, library::Point2D pOrigin,
                  library::Point2D pDestination, float pWalkedFraction, float pRemainingSeconds,
                  std::shared_ptr<library::IDataCenter> pDataCenter, std::shared_ptr<IMapManager> pMapManager,
                  std::shared_ptr<IMarchAllegiance> pAllegiance, library::ITime* pTime = nullptr);
  ~MapArmyMarching() override;

  int64_t PlayerId() const override { return playerId; }
  const std::string& PlayerName() const override { return playerName; }
  int64_t ArmyId() const override { return armyId; }
  int64_t RallyId() const override { return rallyId; }
  MarchIntent Intent() const override { return intent; }
  library::Point2D Origin() const override { return Location(); }
  library::Point2D Destination() const override { return destination; }
  AllianceDisplayPtr AllianceDisplayData() const override { return alliance; }
  bool IsMarkedForReturn() const override { return isMarkedForReturn; }
  void MarkForReturn() override { isMarkedForReturn = true; }

  bool IsMovingEntity() const override { return true; }
  bool Contains(library::Point2D) const override { return false; }
  engine::Vector2 Focus() const override;
  bool IsPlayersArmy() const { return playerId == currentPlayerId; }
  bool IsRallyMarch() const;
  MarchLineType LineType() const;
  float WalkingPercentage() const { return walkingPercentage; }
  engine::Vector3 WorldOrigin() const { return worldOrigin; }
  engine::Vector3 WorldDestination() const { return worldDestination; }
  bool IsWaitingForOrigin() const { return origin.isWaiting; }
  bool IsWaitingForDestination() const { return target.isWaiting; }

  void SetSceneObject(engine::GameObject* pSceneObject, const IMapGridMapper* pGridMapper) override;
  void UpdateEntity(const IMapEntity& pUpdated, const IMapGridMapper* pGridMapper) override;
  void RemoveEntity(std::shared_ptr<IMapAssetManager> pAssetManager, MapViewUpdateType pUpdateType) override;

 private:
  struct EndPoint {
    MapEntityPtr entity;
    bool isWaiting = false;
  };
  engine::Vector3 ResolveEnd(EndPoint& pEnd, library::Point2D pCell, const IMapManager::EntityCallback& pCallback,
                             const IMapGridMapper* pGridMapper);
  void DropEnd(EndPoint& pEnd, library::Point2D pCell, const IMapManager::EntityCallback& pCallback);
  void RefreshSceneHandler(const IMapGridMapper* pGridMapper);
  void OnOriginAdded(MapEntityPtr pEntity);
  void OnDestinationAdded(MapEntityPtr pEntity);

  int64_t playerId;
  std::string playerName;
  int64_t armyId;
  int64_t rallyId;
  MarchIntent intent;
  AllianceDisplayPtr alliance;
  library::Point2D destination;
  engine::Vector3 worldOrigin;
  engine::Vector3 worldDestination;
  float walkingPercentage;
  TimeKeeper timeKeeper;
  float arrivalTimestamp;
  int64_t currentPlayerId = -1;
  std::shared_ptr<library::IDataCenter> dataCenter;
  std::weak_ptr<IMapManager> mapManager;  // the manager's tables own this entity
  std::shared_ptr<IMarchAllegiance> allegiance;
  ArmyMarchingSceneHandler* sceneHandler = nullptr;
  EndPoint origin;
  EndPoint target;
  IMapManager::EntityCallback onOriginAddedProxy;
  IMapManager::EntityCallback onDestinationAddedProxy;
  bool isMarkedForReturn = false;
};

}  // namespace vyk::quillon::map

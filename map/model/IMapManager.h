#pragma once
// IMapManager: the world map service as other code sees it: the entity at a cell, callbacks for
// an entity arriving at a cell, focus and selection, and the player base's location.
//
// GetMapEntityAtLocation never answers a moving entity (a march covers no cell). A callback
// registered for a cell is called with the entity that arrives there until it is unregistered;
// callbacks unregister themselves once served.
//
// Main thread only.

#include <cstdint>
#include <memory>

#include "app/runtime/ITask.h"
#include "core/Delegate.h"
#include "core/Point2D.h"
#include "map/model/IMapEntity.h"

namespace vyk::quillon::map {

class IMapManager {
 public:
  using EntityCallback = library::Delegate<void(MapEntityPtr)>;
  using TeleportDelegate = library::Delegate<void()>;

  virtual ~IMapManager() = default;
  virtual void Update() = 0;
  virtual MapEntityPtr GetMapEntityAtLocation(library::Point2D pCell) = 0;
  virtual void RegisterForEntityAddedAtLocation(library::Point2D pCell, const EntityCallback& pCallback) = 0;
  virtual void UnregisterForEntityAddedAtLocation(library::Point2D pCell, const EntityCallback& pCallback) = 0;
  virtual void FocusOnEntity(const MapEntityPtr& pEntity) = 0;
  virtual void FocusOnLocation(library::Point2D pCell, bool pSelect) = 0;
  virtual void FocusOnPlayerBase() = 0;
  // Puts the camera on the player's base at once, with no pan (a map prepared behind a cover);
  // nothing without a base location.
  virtual void PlaceCameraOnPlayerBase() {}
  virtual void SelectByMapEntity(const MapEntityPtr& pEntity) = 0;
  virtual void SelectByArmyID(int64_t pArmyId, library::Point2D pEstimatedCell) = 0;
  virtual void SelectByMapCell(library::Point2D pCell) = 0;
  virtual void SubscribeOnLocalPlayerDidTeleport(const TeleportDelegate& pDelegate) = 0;
  virtual void UnsubscribeOnLocalPlayerDidTeleport(const TeleportDelegate& pDelegate) = 0;
  virtual std::shared_ptr<library::ITask<library::Point2D>> RetrievePlayerBaseLocation(bool pForceSpawn) = 0;
  virtual bool HasPlayerBaseLocation() const = 0;
};

}  // namespace vyk::quillon::map

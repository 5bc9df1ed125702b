#pragma once
// EntityLocationCallbackController: callbacks waiting for an entity to arrive at a cell.
//   - Several callbacks for one cell are called in registration order; unregistering removes the
//     last matching registration and the cell once nothing is left.
//   - InvokeCallbacksForEntity walks the entity's footprint column by column (x outer, y inner)
//     and calls the callbacks of the first registered cell only; it removes nothing (callbacks
//     unregister themselves). A footprint of size (0, 0) visits no cell.
//   - InvokeCallbacksForPlacedStaticTerrains asks the static terrain (or a look-up) for an entity
//     at every registered cell, calls the callbacks of the cells that have one, in cell order, then
//     drops every registration, those made by the callbacks included.
//
// Main thread only.

#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "map/model/IMapManager.h"

namespace vyk::quillon::map {

class StaticTerrainDataController;

class EntityLocationCallbackController {
 public:
  using Callback = IMapManager::EntityCallback;
  using Lookup = std::function<MapEntityPtr(library::Point2D)>;
  // One call waiting in a placed-static-terrain pass: a cell's callbacks and the entity there.
  struct EntityAtLocationCallback {
    std::vector<Callback> callback;
    MapEntityPtr mapEntity;
  };

  void RegisterForEntityAddedAtLocation(library::Point2D pCell, const Callback& pCallback);
  void UnregisterForEntityAddedAtLocation(library::Point2D pCell, const Callback& pCallback);
  void InvokeCallbacksForEntity(const MapEntityPtr& pEntity);
  void InvokeCallbacksForPlacedStaticTerrains(const StaticTerrainDataController& pStaticTerrain);
  void InvokeCallbacksForPlacedStaticTerrains(const Lookup& pLookup);
  void Reset() { registrations.clear(); }
  size_t RegisteredCells() const { return registrations.size(); }

 private:
  using Key = std::pair<int32_t, int32_t>;
  std::map<Key, std::vector<Callback>> registrations;
  std::vector<EntityAtLocationCallback> pending;
};

}  // namespace vyk::quillon::map

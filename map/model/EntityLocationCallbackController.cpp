/*
 * Keeps lists of callbacks per cell and runs them when an entity turns up there, either for one
 * added entity or in a pass over all registered cells. Both paths call from copies, because
 * callbacks may register or unregister while they run. The single-entity path leaves registrations
 * in place, while the pass ends by clearing them.
 */
#include "map/model/EntityLocationCallbackController.h"

#include "map/scenery/StaticTerrainDataController.h"

namespace vyk::quillon::map {

void EntityLocationCallbackController::RegisterForEntityAddedAtLocation(library::Point2D pCell,
                                                                        const Callback& pCallback) {
  if (!pCallback) return;
  registrations[{pCell.x, pCell.y}].push_back(pCallback);
}

void EntityLocationCallbackController::UnregisterForEntityAddedAtLocation(library::Point2D pCell,
                                                                          const Callback& pCallback) {
  auto found = registrations.find({pCell.x, pCell.y});
  if (found == registrations.end()) return;
  auto& callbacks = found->second;
  // Searches from the back to find the latest match. The base() of a reverse iterator lies one
  // element past it, so it is advanced once to give erase the matched element itself.
  for (auto it = callbacks.rbegin(); it != callbacks.rend(); ++it) {
    if (*it == pCallback) {
      callbacks.erase(std::next(it).base());
      break;
    }
  }
  if (callbacks.empty()) registrations.erase(found);
}

void EntityLocationCallbackController::InvokeCallbacksForEntity(const MapEntityPtr& pEntity) {
  if (!pEntity || registrations.empty()) return;
  const library::Point2D location = pEntity->Location();
  const library::Point2D size = pEntity->Size();
  for (int32_t dx = 0; dx < size.x; ++dx) {
    for (int32_t dy = 0; dy < size.y; ++dy) {
      // An entity at (10, 20) of size (2, 2) is tried at (10, 20), (10, 21), (11, 20), (11, 21).
      auto found = registrations.find({location.x + dx, location.y + dy});
      if (found == registrations.end()) continue;
      if (found->second.empty()) {
        registrations.erase(found);
        continue;
      }
      // A copy: the callbacks unregister themselves while they run.
      const std::vector<Callback> callbacks = found->second;
      for (const auto& callback : callbacks) callback(pEntity);
      return;
    }
  }
}

void EntityLocationCallbackController::InvokeCallbacksForPlacedStaticTerrains(const StaticTerrainDataController& pStaticTerrain) {
  InvokeCallbacksForPlacedStaticTerrains(
      [&pStaticTerrain](library::Point2D pCell) { return pStaticTerrain.GetEntityAtLocation(pCell); });
}

void EntityLocationCallbackController::InvokeCallbacksForPlacedStaticTerrains(const Lookup& pLookup) {
  pending.clear();
  for (const auto& [cell, callbacks] : registrations) {
    // An empty look-up finds nothing, so no callback runs, yet the registrations are still cleared
    // at the end.
    if (auto entity = pLookup ? pLookup({cell.first, cell.second}) : nullptr) {
      // Calls are collected before any is made, because a callback that changed registrations
      // during this loop could invalidate its iterator.
      pending.push_back(EntityAtLocationCallback{callbacks, std::move(entity)});
    }
  }
  // A moved-out copy: a callback may start another pass.
  const std::vector<EntityAtLocationCallback> calls = std::move(pending);
  pending.clear();
  for (const auto& call : calls) {
    for (const auto& callback : call.callback) callback(call.mapEntity);
  }
  registrations.clear();
}

}  // namespace vyk::quillon::map

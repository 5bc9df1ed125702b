#pragma once
// IPlayerBaseLocation: where the local player's base stands on the world map, as the army
// service reads it from the map's published player record. The map (which implements this
// interface above the army service) calls the moved listener after the record changed.
//
// Guarantees: GetPlayerBaseLocation is empty while the player has no base location; a listener
// added twice is called once; a removed listener is not called again.
//
// Main thread only.

#include <optional>

#include "core/Delegate.h"
#include "core/Point2D.h"

namespace vyk::quillon::army {

class IPlayerBaseLocation {
 public:
  using MovedListener = library::Delegate<void(library::Point2D)>;
  virtual ~IPlayerBaseLocation() = default;
  virtual std::optional<library::Point2D> GetPlayerBaseLocation() const = 0;
  virtual void AddBaseMovedListener(const MovedListener& pListener) = 0;
  virtual void RemoveBaseMovedListener(const MovedListener& pListener) = 0;
};

}  // namespace vyk::quillon::army

#pragma once
// MapEntityPoolHandler: prepares a map entity's scene object when it goes into the map pool and
// comes out again: going in, the nameplate layer ("Info") of the object's own window stack is
// closed and its moving parts are switched off; coming out they are switched back on; a reset
// switches them off and resets the window stack. Missing parts are skipped.
//
// Main thread only.

#include "assets/loaders/MapSceneObjectPool.h"
#include "base/ambience/scenery/IComponentEnabler.h"
#include "platform/engine/Component.h"
#include "ui/windows/stack/WindowUIStack.h"

namespace vyk::quillon::map {

class MapEntityPoolHandler final : public engine::Cloneable<MapEntityPoolHandler>, public IMapEntityPoolHandler {
 public:
  static constexpr const char* INFO_LAYER = "Info";

  MapEntityPoolHandler() = default;
  MapEntityPoolHandler(const MapEntityPoolHandler& pOther) : Cloneable(pOther), HandleUIStack(pOther.HandleUIStack) {}

  void Awake() override;
  void PrepareForReturningToPool() override;
  void PrepareForReturningToGame() override { SetEnablerState(true); }
  void Reset() override;

  bool HandleUIStack = true;

 private:
  void SetEnablerState(bool pEnabled);
  WindowUIStack* UIStack();

  WindowUIStack* cachedUIStack = nullptr;
  bool lookedUpStack = false;
  IComponentEnabler* cachedComponentEnabler = nullptr;
};

}  // namespace vyk::quillon::map

#pragma once
// CacheableComponent: the component base of model contexts and bound views. It files itself
// in the process-wide component cache (core/ComponentCache.h) under its concrete type and its
// scene object when it is created, and takes itself out when it is destroyed, so the cache
// never hands out a destroyed component. Overrides of the two hooks call these.
//
// Main thread only.

#include "core/ComponentCache.h"
#include "platform/engine/Component.h"

namespace vyk::quillon {

class CacheableComponent : public engine::Component {
 protected:
  void Awake() override { library::ComponentCache::Register(this); }
  void OnDestroy() override { library::ComponentCache::Unregister(this); }
};

}  // namespace vyk::quillon

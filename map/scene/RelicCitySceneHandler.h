#pragma once
// RelicCitySceneHandler: writes a relic city's state into the model context of its scene object:
// "IsProtected" (while a protection time runs; it turns false when the time has run out, checked
// by a client-clock trigger) and "RelicCityActive". Without a model nothing is written. The
// trigger ends with the handler.
//
// Main thread only.

#include <memory>

#include "economy/production/TriggerTime.h"
#include "platform/engine/CloneRemap.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "binding/context/UIModelContextBase.h"

namespace vyk::quillon::map {

class RelicCitySceneHandler final : public engine::Cloneable<RelicCitySceneHandler> {
 public:
  RelicCitySceneHandler() = default;
  // A copy writes into the copy's own model context (the template's own one is not the copy's).
  RelicCitySceneHandler(const RelicCitySceneHandler& pOther) : Cloneable(pOther), model(pOther.model) {
    if (!engine::CloneRemap::IsCopying()) return;
    engine::CloneRemap::AddFixup([self = LifeToken(), this](const engine::CloneRemap& pMap) {
      if (!self.expired()) model = pMap.CopyOfAs(model.Get());
    });
  }

  void SetRelicCityActive(bool pActive);
  // Seconds of protection left; 0 or less: unprotected.
  void SetProtectionTime(float pSeconds);
  void OnDestroy() override;

  engine::Ref<UIModelContextBase> model;

 private:
  void ProtectionEnded();

  std::unique_ptr<TriggerTime> trigger;
};

}  // namespace vyk::quillon::map

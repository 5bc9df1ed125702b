#pragma once
// MarchingArmyTapTarget: the tap target on a march's army and rally models. The models slide
// along the march's track, away from the entity object's own box, so each carries a collider of
// its own and this handler: a click on it (through the map camera's physics raycaster) is the
// march handler's OnMarchingArmyClicked, which the marching army entity binds to selecting
// itself. It takes taps only while the map context is the current one.
//
// Main thread only.

#include "platform/engine/Component.h"
#include "platform/engine/PointerEvents.h"

namespace vyk::quillon::map {

class MarchingArmyTapTarget final : public engine::Cloneable<MarchingArmyTapTarget>, public engine::IPointerClickHandler {
 public:
  void OnPointerClick(const engine::PointerEventData& pEventData) override;
};

}  // namespace vyk::quillon::map

/*
 * Passes a click on the model up to the march handler found through its parents, provided the map
 * context is current; without such a handler the click does nothing.
 */
#include "map/scene/MarchingArmyTapTarget.h"

#include "data/core/GameUtil.h"
#include "map/scene/ArmyMarchingSceneHandler.h"
#include "map/scene/MapEntityInputHandler.h"
#include "platform/engine/GameObject.h"

namespace vyk::quillon::map {

void MarchingArmyTapTarget::OnPointerClick(const engine::PointerEventData& /*pEventData*/) {
  if (!GameUtil::IsContext(MapEntityInputHandler::BOUND_CONTEXT)) return;
  if (auto* march = gameObject()->GetComponentInParent<ArmyMarchingSceneHandler>(true)) march->OnMarchingArmyClicked();
}

}  // namespace vyk::quillon::map

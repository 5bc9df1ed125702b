/*
 * Passes both ends of a drag to the nearest RecommendedQuestWidget found from this object upward,
 * inactive ones included; when there is none, the drag is ignored.
 */
#include "screens/social/quests/hud/TaskListDragRelay.h"

#include "platform/engine/GameObject.h"
#include "screens/social/quests/hud/RecommendedQuestWidget.h"

namespace vyk::quillon::recommended {

void TaskListDragRelay::OnBeginDrag(const engine::PointerEventData&) { Tell(true); }

void TaskListDragRelay::OnEndDrag(const engine::PointerEventData&) { Tell(false); }

void TaskListDragRelay::Tell(bool pDragging) {
  if (auto* widget = gameObject()->GetComponentInParent<RecommendedQuestWidget>(true)) widget->SetIsDragging(pDragging);
}

}  // namespace vyk::quillon::recommended

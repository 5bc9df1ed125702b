/*
 * Maps a press on a diamond-shaped picture to a point in a unit square and reports a hit or a miss
 * through events. Clicks go to MapPositionPicked, which converts the screen point to the picture's
 * space, tests it against the diamond and stores the result. Drags go to the scroll view and clear
 * the click flag, so one gesture does not both scroll and pick.
 */
#include "screens/armies/RegionXYPicker.h"

#include <algorithm>

#include "platform/engine/Canvas.h"
#include "platform/engine/CloneRemap.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/RectTransformUtility.h"
#include "platform/engine/ScrollRect.h"

namespace vyk::quillon {

RegionXYPicker::RegionXYPicker(const RegionXYPicker& pOther)
    : Cloneable(pOther),
      IPointerClickHandler(pOther),
      IBeginDragHandler(pOther),
      IDragHandler(pOther),
      IEndDragHandler(pOther),
      pickerRect(pOther.pickerRect),
      crosshairRect(pOther.crosshairRect),
      crosshair(pOther.crosshair),
      OnPickedEvent(pOther.OnPickedEvent),
      OnMissedEvent(pOther.OnMissedEvent),
      ScrollContainer(pOther.ScrollContainer),
      touchPoint(pOther.touchPoint) {}

// The copy constructor leaves these references on the original's parts; without this step a copy
// would move the original's crosshair.
void RegionXYPicker::RemapCopiedParts(const engine::CloneRemap& pMap) {
  engine::RemapToCopy(pickerRect, pMap);
  engine::RemapToCopy(crosshairRect, pMap);
  engine::RemapToCopy(crosshair, pMap);
  engine::RemapToCopy(ScrollContainer, pMap);
}

void RegionXYPicker::OnPointerClick(const engine::PointerEventData& pEventData) {
  // OnBeginDrag and OnDrag clear this flag on the same event data, so a press that turned into a
  // drag stops here.
  if (!pEventData.eligibleForClick) return;
  MapPositionPicked(pEventData.pressPosition);
}

void RegionXYPicker::OnBeginDrag(const engine::PointerEventData& pEventData) {
  pEventData.eligibleForClick = false;
  if (engine::ScrollRect* scroll = ScrollContainer.Get()) scroll->OnBeginDrag(pEventData);
}

void RegionXYPicker::OnDrag(const engine::PointerEventData& pEventData) {
  pEventData.eligibleForClick = false;
  if (engine::ScrollRect* scroll = ScrollContainer.Get()) scroll->OnDrag(pEventData);
}

void RegionXYPicker::OnEndDrag(const engine::PointerEventData& pEventData) {
  if (engine::ScrollRect* scroll = ScrollContainer.Get()) scroll->OnEndDrag(pEventData);
}

void RegionXYPicker::MapPositionPicked(engine::Vector2 pickPosition) {
  engine::RectTransform* picture = pickerRect.Get();
  if (picture == nullptr) {
    OnMissedEvent.Invoke();
    return;
  }
  const engine::Canvas* canvas = gameObject()->GetComponentInParent<engine::Canvas>();
  const engine::Camera* camera =
      canvas != nullptr && canvas->renderMode() != engine::RenderMode::ScreenSpaceOverlay ? canvas->worldCamera() : nullptr;
  engine::Vector2 local;
  if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(picture, pickPosition, camera, local)) {
    OnMissedEvent.Invoke();
    return;
  }
  const float width = picture->offsetMax().x - picture->offsetMin().x;
  const float height = picture->offsetMax().y - picture->offsetMin().y;
  // A picture with no area holds no point of the region.
  if (!(width > 0.0F) || !(height > 0.0F)) {
    OnMissedEvent.Invoke();
    return;
  }
  const engine::Vector2 pivot = picture->pivot();
  // Local coordinates count from the pivot: at width 200 and pivot 0.5, x runs from -100 to 100.
  // Adding the pivot back below gives u from 0 to 1.
  const float x = std::clamp(local.x, -width * pivot.x, width - width * pivot.x);
  const float y = std::clamp(local.y, -height * pivot.y, height - height * pivot.y);
  const float u = x / width + pivot.x;
  const float v = y / height + pivot.y;
  // On a 200 by 200 picture with a central pivot, local (50, 0) gives u 0.75, v 0.5, so a 0.25, b
  // 0.75: a hit. Local (80, 80) gives u and v 0.9, so b 1.3: a miss.
  const float a = v + 0.5F - u;
  const float b = u + v - 0.5F;
  if (a > 1.0F || a < 0.0F || b < 0.0F || b > 1.0F) {
    OnMissedEvent.Invoke();
    return;
  }
  if (engine::RectTransform* mark = crosshairRect.Get()) {
    // x and y are in the picture's space while a local position counts from the parent, so the
    // crosshair belongs directly under the picture.
    mark->SetLocalPosition({x, y, mark->localPosition().z});
  }
  // The event carries no position, so touchPoint has to be set before listeners run.
  touchPoint = {b, a};
  OnPickedEvent.Invoke();
}

}  // namespace vyk::quillon

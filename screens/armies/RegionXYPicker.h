#pragma once
// RegionXYPicker: a tap on the picture of a square region drawn as a diamond (the square turned
// by 45 degrees) becomes a position in the region's unit square.
//
//   - A click picks at its press position (where the touch went down); a drag never picks, and
//     each drag step goes on to ScrollContainer when there is one.
//   - MapPositionPicked(P): P in pickerRect's local space (through the camera of the nearest
//     canvas above, none for an overlay), clamped onto the rectangle; u, v across it from 0 to
//     1; a = v + 0.5 - u, b = u + v - 0.5. Outside the diamond (a or b outside [0, 1]) only
//     OnMissedEvent is raised; otherwise the crosshair moves to the point (keeping its depth),
//     touchPoint = (b, a) and OnPickedEvent is raised. The diamond's bottom corner is (0, 0),
//     its right (1, 0), its top (1, 1), its left (0, 1); edges count as inside.
//   - A rectangle of zero width or height, or a point that cannot be placed on it, is a miss.
//
// Main thread only.

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/PointerEvents.h"
#include "platform/engine/UIEvent.h"

namespace vyk::engine {
class RectTransform;
class ScrollRect;
}  // namespace vyk::engine

namespace vyk::quillon {

class RegionXYPicker final : public engine::Cloneable<RegionXYPicker>,
                             public engine::IPointerClickHandler,
                             public engine::IBeginDragHandler,
                             public engine::IDragHandler,
                             public engine::IEndDragHandler {
 public:
  RegionXYPicker() = default;
  RegionXYPicker(const RegionXYPicker& pOther);

  void OnPointerClick(const engine::PointerEventData& pEventData) override;
  void OnBeginDrag(const engine::PointerEventData& pEventData) override;
  void OnDrag(const engine::PointerEventData& pEventData) override;
  void OnEndDrag(const engine::PointerEventData& pEventData) override;

  void MapPositionPicked(engine::Vector2 pickPosition);
  // A copy made together with its picture, crosshair and scroll view works on those copies.
  void RemapCopiedParts(const engine::CloneRemap& pMap);

  // Scene settings.
  engine::Ref<engine::RectTransform> pickerRect;
  engine::Ref<engine::RectTransform> crosshairRect;
  engine::Ref<engine::GameObject> crosshair;
  engine::UIEvent<> OnPickedEvent;
  engine::UIEvent<> OnMissedEvent;
  engine::Ref<engine::ScrollRect> ScrollContainer;

  // The last picked position.
  engine::Vector2 touchPoint{0.0F, 0.0F};
};

}  // namespace vyk::quillon

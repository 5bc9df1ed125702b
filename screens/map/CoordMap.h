#pragma once
// CoordMap: relates map coordinates to points of a picture of the map that may be drawn in
// perspective, known only by its four corner rectangles (at normalised map coordinates (0, 0),
// (1, 0), (0, 1) and (1, 1)) and the camera that draws it; the mapping between the corners is
// bilinear. Map coordinates run from 0 to Size.
//
// What holds:
//   - A tap (OnClicked) inside the picture raises OnClick with its map coordinates and moves the
//     crosshair to the tapped point of the hit box; a tap outside it does neither.
//   - GetPositionFor clamps the normalised coordinates to 0 ... 1 (a Size of 0 gives 0) and, like
//     GetPositionForNormalized, gives the world point of the surface (the container given, else the
//     hit box) under the picture's point, in the surface's local space when asked; the zero
//     position when that point does not meet the surface's plane.
//   - The two directions agree inside the picture (up to rounding).
//   - Opposite edges parallel on screen (a rectangle or parallelogram) make the quadratic of the
//     inverse mapping linear: it is then solved as such, so every outline that has an inside
//     answers its taps.
//   - Without a camera the picture lies on an overlay canvas (world space is screen space).
//
// Main thread only.

#include <optional>

#include "core/LightweightAction.h"
#include "core/Point2D.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/PointerEvents.h"
#include "platform/engine/RectTransform.h"

namespace vyk::quillon {

class CoordMap final : public engine::Cloneable<CoordMap> {
 public:
  CoordMap() = default;
  // A copy takes the settings, remapped to the copied objects.
  CoordMap(const CoordMap& pOther);

  // Template settings.
  engine::Ref<engine::Camera> CoordMapCamera;
  engine::Ref<engine::RectTransform> Hitbox;
  engine::Vector2 Size;
  engine::Ref<engine::RectTransform> Point00;
  engine::Ref<engine::RectTransform> Point10;
  engine::Ref<engine::RectTransform> Point01;
  engine::Ref<engine::RectTransform> Point11;
  engine::Ref<engine::RectTransform> CrosshairRect;
  library::LightweightAction<float, float> OnClick;

  void OnClicked(const engine::PointerEventData& pEventData);
  engine::Vector3 GetPositionFor(library::Point2D pPoint, bool pIsLocal, engine::RectTransform* pContainerOveride = nullptr) const;
  engine::Vector3 GetPositionFor(float pX, float pY, bool pIsLocal, engine::RectTransform* pContainerOveride = nullptr) const;
  engine::Vector3 GetPositionForNormalized(float pX, float pY, bool pIsLocal,
                                           engine::RectTransform* pContainerOveride = nullptr) const;

  // The normalised coordinates of a screen point inside the picture, none outside it.
  std::optional<engine::Vector2> NormalizedAt(engine::Vector2 pScreenPoint) const;
  // The screen point of normalised coordinates.
  engine::Vector2 ScreenPointFor(float pX, float pY) const;
  // The parameter t at which pPoint lies on the segment from A0 + t dA to B0 + t dB.
  static std::optional<float> ParameterAlong(engine::Vector2 pPoint, engine::Vector2 pA0, engine::Vector2 pDA,
                                             engine::Vector2 pB0, engine::Vector2 pDB);

 private:
  engine::Vector2 CornerOnScreen(const engine::Ref<engine::RectTransform>& pCorner) const;
  std::optional<engine::Vector3> OnSurface(const engine::RectTransform* pSurface, engine::Vector2 pScreenPoint) const;
};

}  // namespace vyk::quillon

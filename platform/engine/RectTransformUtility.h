#pragma once
// RectTransformUtility: conversions between screen points and UI rectangles
// for an overlay canvas (drawn over the scene, with no camera) and, with a
// camera, for a canvas drawn through that camera (screen-space camera or world
// space): the camera's ray through the screen point meets the rectangle's plane.
//
// The overlay convention: world space is screen space. A world position
// (x, y, z) is drawn at the screen point (x, y); the screen's origin is its
// lower-left corner, x to the right, y up, in pixels; z points into the
// screen and does not move the point. A root canvas (Canvas.h) spans the
// screen, so its children's world positions are their screen points.
//
// Main thread only.

#include "platform/engine/Math.h"

namespace vyk::engine {

class Camera;
class Canvas;
class RectTransform;
class Transform;

class RectTransformUtility {
 public:
  RectTransformUtility() = delete;

  // The screen point of a world position, for an overlay (no camera).
  static Vector2 WorldToScreenPoint(Vector3 pWorldPosition) { return {pWorldPosition.x, pWorldPosition.y}; }

  // The point of pRect's plane seen at pScreenPoint (the line through the
  // screen point along z), in pRect's local space (from its pivot). False,
  // with pLocalPoint unchanged, for a null rectangle or one seen edge-on.
  static bool ScreenPointToLocalPointInRectangle(const RectTransform* pRect, Vector2 pScreenPoint,
                                                 Vector2& pLocalPoint);
  // The same point in world space.
  static bool ScreenPointToWorldPointInRectangle(const RectTransform* pRect, Vector2 pScreenPoint,
                                                 Vector3& pWorldPoint);
  // The same two through pCamera's ray (null: the overlay forms above). False, with the
  // output unchanged, for a null rectangle, a ray parallel to the rectangle's plane or a plane
  // that lies behind the camera.
  static bool ScreenPointToWorldPointInRectangle(const RectTransform* pRect, Vector2 pScreenPoint,
                                                 const Camera* pCamera, Vector3& pWorldPoint);
  static bool ScreenPointToLocalPointInRectangle(const RectTransform* pRect, Vector2 pScreenPoint,
                                                 const Camera* pCamera, Vector2& pLocalPoint);
  // Whether the screen point falls inside pRect's rectangle (edges included), seen as an overlay
  // (no camera) or, with pCamera, where pCamera's ray through the point meets the rectangle.
  static bool RectangleContainsScreenPoint(const RectTransform* pRect, Vector2 pScreenPoint);
  static bool RectangleContainsScreenPoint(const RectTransform* pRect, Vector2 pScreenPoint, const Camera* pCamera);
  // The same as a canvas's elements are drawn (pCanvas: the element's canvas; its root canvas
  // decides): an overlay, or a canvas without a camera, by the overlay form; a world-space canvas
  // through its worldCamera's ray; a screen-space camera canvas through its camera standing where
  // it sees the screen-shaped canvas fill its view (Canvas.h): on the canvas's centre line, at the
  // distance from which the screen's height spans its field of view. An element in the canvas's
  // plane is then seen at the overlay form's point; one in front of it or behind it, or turned,
  // in perspective.
  static bool RectangleContainsScreenPointOnCanvas(const RectTransform* pRect, Vector2 pScreenPoint,
                                                   const Canvas* pCanvas);
  // The screen point at which a world position below pCanvas is seen, by the same rules.
  static Vector2 WorldToScreenPointOnCanvas(const Canvas* pCanvas, Vector3 pWorldPosition);
  // The point snapped to whole pixels of the canvas (x and y rounded at the canvas's scale
  // factor) when the canvas is pixel-perfect and not in world space; otherwise, and without a
  // canvas, the point unchanged. The element is the one the point belongs to (unused headless).
  static Vector2 PixelAdjustPoint(Vector2 pPoint, const Transform* pElement, const Canvas* pCanvas);
};

}  // namespace vyk::engine

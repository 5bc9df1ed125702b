/*
 * Maps screen points onto the planes of UI rectangles, and world positions back to the screen.
 * There are three views: straight along z for an overlay, along a camera's ray, or from an eye
 * computed from the screen size for a screen-space camera canvas. The world-point conversions
 * intersect the plane, the local-point ones carry the hit into the rectangle's space, and the
 * containment tests compare it with rect(). The OnCanvas forms first choose the view from the
 * canvas.
 */
#include "platform/engine/RectTransformUtility.h"

#include <cmath>

#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Ray.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Screen.h"

namespace vyk::engine {

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* pRect, Vector2 pScreenPoint,
                                                              Vector3& pWorldPoint) {
  if (pRect == nullptr) return false;
  const Vector3 normal = pRect->rotation() * Vector3::forward();
  if (std::fabs(normal.z) < 1e-6f) return false;  // the plane contains the line of sight
  const Vector3 origin{pScreenPoint.x, pScreenPoint.y, 0};
  // Solves the plane equation for z at the fixed x and y. A plane through the origin turned 45
  // degrees about y, with equal x and z in its normal, gives z = -10 at x = 10; negative results
  // are valid, as the line runs both ways.
  const float along = Vector3::Dot(normal, pRect->position() - origin) / normal.z;
  pWorldPoint = {origin.x, origin.y, along};
  return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* pRect, Vector2 pScreenPoint,
                                                              Vector2& pLocalPoint) {
  Vector3 world;
  if (!ScreenPointToWorldPointInRectangle(pRect, pScreenPoint, world)) return false;
  // The hit lies in the rectangle's plane, so its local z is zero but for rounding and can be
  // dropped.
  const Vector3 local = pRect->InverseTransformPoint(world);
  pLocalPoint = {local.x, local.y};
  return true;
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* pRect, Vector2 pScreenPoint,
                                                              const Camera* pCamera, Vector3& pWorldPoint) {
  if (pCamera == nullptr) return ScreenPointToWorldPointInRectangle(pRect, pScreenPoint, pWorldPoint);
  if (pRect == nullptr) return false;
  const Vector3 normal = pRect->rotation() * Vector3::forward();
  const Ray ray = pCamera->ScreenPointToRay({pScreenPoint.x, pScreenPoint.y, 0});
  const float facing = Vector3::Dot(normal, ray.direction);
  if (std::fabs(facing) < 1e-6f) return false;  // the ray runs along the plane
  const float along = Vector3::Dot(normal, pRect->position() - ray.origin) / facing;
  // A distance of exactly 0 counts as a hit here, unlike in Plane::Raycast.
  if (along < 0) return false;  // the plane lies behind the camera
  pWorldPoint = ray.GetPoint(along);
  return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* pRect, Vector2 pScreenPoint,
                                                              const Camera* pCamera, Vector2& pLocalPoint) {
  Vector3 world;
  if (!ScreenPointToWorldPointInRectangle(pRect, pScreenPoint, pCamera, world)) return false;
  const Vector3 local = pRect->InverseTransformPoint(world);
  pLocalPoint = {local.x, local.y};
  return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* pRect, Vector2 pScreenPoint) {
  return RectangleContainsScreenPoint(pRect, pScreenPoint, nullptr);
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* pRect, Vector2 pScreenPoint,
                                                        const Camera* pCamera) {
  Vector2 local;
  // A null rectangle fails here, before rect() is read below.
  if (!ScreenPointToLocalPointInRectangle(pRect, pScreenPoint, pCamera, local)) return false;
  const Rect r = pRect->rect();
  // Comparing in local space takes the element's rotation and scale into account.
  return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

namespace {
// Where a screen-space camera canvas's camera stands for the screen-shaped canvas: on the line
// through the screen's centre, along -z, at the distance from which the screen's height fills
// the camera's vertical field of view. False for a degenerate view.
bool ScreenCanvasEye(const Camera& pCamera, Vector3& pEye) {
  constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;
  // Only the camera's field of view is used; its own position and rotation play no part.
  const float tanHalf = std::tan(pCamera.fieldOfView * 0.5f * kDegreesToRadians);
  const auto width = static_cast<float>(Screen::width());
  const auto height = static_cast<float>(Screen::height());
  // Written as negated comparisons so that a NaN tangent is refused too.
  if (!(tanHalf > 0) || !(height > 0)) return false;
  // A 1920 by 1080 screen with a 60 degree field of view puts the eye at about (960, 540, -935.3).
  pEye = {width * 0.5f, height * 0.5f, -(height * 0.5f) / tanHalf};
  return true;
}

// The camera a canvas's elements are seen through, and whether it stands for a screen canvas.
const Camera* SeenThrough(const Canvas* pCanvas, bool& pScreenCanvas) {
  pScreenCanvas = false;
  if (pCanvas == nullptr) return nullptr;
  const Camera* camera = pCanvas->eventCamera();
  // The flag is set only with a non-null camera, so callers may dereference the camera once they
  // have seen it true.
  pScreenCanvas = camera != nullptr && pCanvas->rootCanvas()->renderMode() == RenderMode::ScreenSpaceCamera;
  return camera;
}
}  // namespace

bool RectTransformUtility::RectangleContainsScreenPointOnCanvas(const RectTransform* pRect, Vector2 pScreenPoint,
                                                                const Canvas* pCanvas) {
  bool screenCanvas = false;
  const Camera* camera = SeenThrough(pCanvas, screenCanvas);
  if (!screenCanvas) return RectangleContainsScreenPoint(pRect, pScreenPoint, camera);
  Vector3 eye;
  if (pRect == nullptr || !ScreenCanvasEye(*camera, eye)) return false;
  // The line from the eye through the screen point on the canvas's plane (z = 0), kept
  // unnormalised so that a point of that plane comes out exactly.
  const Vector3 direction{pScreenPoint.x - eye.x, pScreenPoint.y - eye.y, -eye.z};
  const Vector3 normal = pRect->rotation() * Vector3::forward();
  const float facing = Vector3::Dot(normal, direction);
  if (std::fabs(facing) < 1e-6f) return false;
  // Counted in lengths of direction, not in world units: 1 is the canvas plane. With the eye at z
  // -900, an unturned element at z 100 gives 1000 / 900, about 1.11.
  const float along = Vector3::Dot(normal, pRect->position() - eye) / facing;
  if (along < 0) return false;
  const Vector3 local = pRect->InverseTransformPoint(eye + direction * along);
  const Rect r = pRect->rect();
  return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

Vector2 RectTransformUtility::WorldToScreenPointOnCanvas(const Canvas* pCanvas, Vector3 pWorldPosition) {
  bool screenCanvas = false;
  const Camera* camera = SeenThrough(pCanvas, screenCanvas);
  if (camera == nullptr) return WorldToScreenPoint(pWorldPosition);
  if (!screenCanvas) {
    const Vector3 screen = camera->WorldToScreenPoint(pWorldPosition);
    return {screen.x, screen.y};
  }
  Vector3 eye;
  // A degenerate view falls back to the overlay point here, whereas the containment test answers
  // false.
  if (!ScreenCanvasEye(*camera, eye)) return WorldToScreenPoint(pWorldPosition);
  const float depth = pWorldPosition.z - eye.z;
  // A position level with the eye has no perspective image and would divide by zero, so the
  // screen's centre is returned.
  if (depth == 0) return {eye.x, eye.y};
  // Similar triangles: with the eye at z -900, a position at z 900 has scale 0.5, so 200 right of
  // centre is seen 100 right. At z 0 the scale is 1.
  const float scale = -eye.z / depth;
  return {eye.x + (pWorldPosition.x - eye.x) * scale, eye.y + (pWorldPosition.y - eye.y) * scale};
}

Vector2 RectTransformUtility::PixelAdjustPoint(Vector2 pPoint, const Transform*, const Canvas* pCanvas) {
  if (pCanvas == nullptr || !pCanvas->pixelPerfect() || pCanvas->renderMode() == RenderMode::WorldSpace) return pPoint;
  const float scale = pCanvas->scaleFactor();
  // Rounds in pixels, then converts back: at scale factor 2, 10.3 becomes 20.6, rounds to 21 and
  // returns as 10.5.
  return {std::round(pPoint.x * scale) / scale, std::round(pPoint.y * scale) / scale};
}

}  // namespace vyk::engine

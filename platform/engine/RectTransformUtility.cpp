#include "platform/engine/RectTransformUtility.h"

#include <cmath>

#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Ray.h"
#include "platform/engine/RectTransform.h"

namespace vyk::engine {

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* pRect, Vector2 pScreenPoint,
                                                              Vector3& pWorldPoint) {
  if (pRect == nullptr) return false;
  const Vector3 normal = pRect->rotation() * Vector3::forward();
  if (std::fabs(normal.z) < 1e-6f) return false;  // the plane contains the line of sight
  const Vector3 origin{pScreenPoint.x, pScreenPoint.y, 0};
  const float along = Vector3::Dot(normal, pRect->position() - origin) / normal.z;
  pWorldPoint = {origin.x, origin.y, along};
  return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* pRect, Vector2 pScreenPoint,
                                                              Vector2& pLocalPoint) {
  Vector3 world;
  if (!ScreenPointToWorldPointInRectangle(pRect, pScreenPoint, world)) return false;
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
  Vector2 local;
  if (!ScreenPointToLocalPointInRectangle(pRect, pScreenPoint, local)) return false;
  const Rect r = pRect->rect();
  return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

Vector2 RectTransformUtility::PixelAdjustPoint(Vector2 pPoint, const Transform*, const Canvas* pCanvas) {
  if (pCanvas == nullptr || !pCanvas->pixelPerfect() || pCanvas->renderMode() == RenderMode::WorldSpace) return pPoint;
  const float scale = pCanvas->scaleFactor();
  return {std::round(pPoint.x * scale) / scale, std::round(pPoint.y * scale) / scale};
}

}  // namespace vyk::engine

/*
 * Converts between screen points and positions on a map picture whose four corners may form any
 * quadrilateral on screen, for instance under a tilted camera. A click goes through NormalizedAt,
 * which solves for two fractions along the edges, and is reported scaled by Size. GetPositionFor
 * runs the other way: it divides by Size, lets ScreenPointFor find the screen point and projects
 * that onto a surface through OnSurface. Both directions take the corners from CornerOnScreen at
 * the time of the call, so they follow a moving camera.
 */
#include "screens/map/CoordMap.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/CloneRemap.h"
#include "platform/engine/Ray.h"
#include "platform/engine/RectTransformUtility.h"

namespace vyk::quillon {

namespace {

// A parameter this close outside 0 ... 1 is rounding at the picture's border.
constexpr float kBorderSlack = 1e-5F;

// NaN needs its own test because it compares false with both bounds and would pass through. A
// value of 1.000005 is rounded to 1, while 1.01 counts as outside.
std::optional<float> InUnitRange(float t) {
  if (std::isnan(t) || t < -kBorderSlack || t > 1.0F + kBorderSlack) return std::nullopt;
  return std::clamp(t, 0.0F, 1.0F);
}

}  // namespace

CoordMap::CoordMap(const CoordMap& pOther)
    : Cloneable(pOther),
      CoordMapCamera(pOther.CoordMapCamera),
      Hitbox(pOther.Hitbox),
      Size(pOther.Size),
      Point00(pOther.Point00),
      Point10(pOther.Point10),
      Point01(pOther.Point01),
      Point11(pOther.Point11),
      CrosshairRect(pOther.CrosshairRect) {
  // The copied references still point at the original's parts until this runs; the token guards
  // against a copy destroyed before then.
  engine::CloneRemap::AddFixup([self = LifeToken(), this](const engine::CloneRemap& pMap) {
    if (self.expired()) return;
    CoordMapCamera = pMap.CopyOfAs(CoordMapCamera.Get());
    for (auto* rect : {&Hitbox, &Point00, &Point10, &Point01, &Point11, &CrosshairRect}) *rect = pMap.CopyOfAs(rect->Get());
  });
}

// A corner that is not set counts as the screen origin.
engine::Vector2 CoordMap::CornerOnScreen(const engine::Ref<engine::RectTransform>& pCorner) const {
  if (!pCorner) return engine::Vector2::zero();
  const engine::Vector3 world = pCorner->position();
  if (CoordMapCamera) {
    const engine::Vector3 screen = CoordMapCamera->WorldToScreenPoint(world);
    return {screen.x, screen.y};
  }
  return engine::RectTransformUtility::WorldToScreenPoint(world);
}

// Finds t so that p lies on the line from A0 + t dA to B0 + t dB. Setting the cross product of
// that line and p's offset to zero gives a t² + b t + c = 0. For A0 (0, 0), B0 (0, 100), both
// edges (100, 0) and p (25, 40): a = 0, b = 10000, c = -2500, so t = 0.25.
std::optional<float> CoordMap::ParameterAlong(engine::Vector2 p, engine::Vector2 A0, engine::Vector2 dA,
                                              engine::Vector2 B0, engine::Vector2 dB) {
  const double a = static_cast<double>(dB.y - dA.y) * dA.x - static_cast<double>(dB.x - dA.x) * dA.y;
  const double b = static_cast<double>(p.y - A0.y) * (dB.x - dA.x) - static_cast<double>(B0.x - A0.x) * dA.y -
                   static_cast<double>(p.x - A0.x) * (dB.y - dA.y) + static_cast<double>(B0.y - A0.y) * dA.x;
  const double c = static_cast<double>(p.y - A0.y) * (B0.x - A0.x) - static_cast<double>(p.x - A0.x) * (B0.y - A0.y);
  // Opposite edges parallel on screen: the equation is linear, b t + c = 0.
  const double scale = static_cast<double>(dA.sqrMagnitude()) + static_cast<double>(dB.sqrMagnitude());
  // The limit grows with the squared edge lengths, as a does, so the choice does not depend on the
  // picture's size on screen. Dividing by a tiny a further down would ruin the result.
  if (std::fabs(a) <= 1e-9 * std::max(scale, 1.0)) {
    if (b == 0.0) return std::nullopt;
    return InUnitRange(static_cast<float>(-c / b));
  }
  const double discriminant = b * b - 4.0 * a * c;
  if (discriminant < 0.0) return std::nullopt;
  const double root = std::sqrt(discriminant);
  // Of the two roots, the first that falls within the picture is taken.
  if (auto t1 = InUnitRange(static_cast<float>((root - b) / (2.0 * a)))) return t1;
  return InUnitRange(static_cast<float>((-b - root) / (2.0 * a)));
}

std::optional<engine::Vector2> CoordMap::NormalizedAt(engine::Vector2 p) const {
  const engine::Vector2 s00 = CornerOnScreen(Point00);
  const engine::Vector2 s10 = CornerOnScreen(Point10);
  const engine::Vector2 s01 = CornerOnScreen(Point01);
  const engine::Vector2 s11 = CornerOnScreen(Point11);
  // u runs from Point00 towards Point10 and v from Point00 towards Point01. If either has no
  // solution, the point is outside the picture.
  const auto u = ParameterAlong(p, s00, s10 - s00, s01, s11 - s01);
  const auto v = ParameterAlong(p, s00, s01 - s00, s10, s11 - s10);
  if (!u || !v) return std::nullopt;
  return engine::Vector2{*u, *v};
}

std::optional<engine::Vector3> CoordMap::OnSurface(const engine::RectTransform* pSurface, engine::Vector2 pScreenPoint) const {
  if (pSurface == nullptr) return std::nullopt;
  if (!CoordMapCamera) {
    engine::Vector3 world;
    if (!engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(pSurface, pScreenPoint, world)) return std::nullopt;
    return world;
  }
  const engine::Ray ray = CoordMapCamera->ScreenPointToRay({pScreenPoint.x, pScreenPoint.y, 0.0F});
  // The plane has no borders, so a point beyond the rectangle's edge still gets a position.
  const engine::Plane plane(pSurface->rotation() * engine::Vector3::back(), pSurface->position());
  float enter = 0.0F;
  if (!plane.Raycast(ray, enter)) return std::nullopt;
  return ray.GetPoint(enter);
}

void CoordMap::OnClicked(const engine::PointerEventData& pEventData) {
  const engine::Vector2 p = pEventData.position;
  const auto normalized = NormalizedAt(p);
  if (!normalized) return;
  // Fractions become map units here: 0.25 with a Size.x of 200 reports 50. Listeners are called
  // before the crosshair moves.
  OnClick.Invoke(normalized->x * Size.x, normalized->y * Size.y);
  if (CrosshairRect) {
    if (const auto point = OnSurface(Hitbox.Get(), p)) CrosshairRect->SetPosition(*point);
  }
}

engine::Vector3 CoordMap::GetPositionFor(library::Point2D pPoint, bool pIsLocal, engine::RectTransform* pContainerOveride) const {
  return GetPositionFor(static_cast<float>(pPoint.x), static_cast<float>(pPoint.y), pIsLocal, pContainerOveride);
}

engine::Vector3 CoordMap::GetPositionFor(float pX, float pY, bool pIsLocal, engine::RectTransform* pContainerOveride) const {
  // A zero size would divide by zero, so it maps to 0. Values beyond the map stop at its edge: 250
  // of 200 gives 1.
  const float nx = Size.x != 0.0F ? std::clamp(pX / Size.x, 0.0F, 1.0F) : 0.0F;
  const float ny = Size.y != 0.0F ? std::clamp(pY / Size.y, 0.0F, 1.0F) : 0.0F;
  return GetPositionForNormalized(nx, ny, pIsLocal, pContainerOveride);
}

// Reverses NormalizedAt. With corners (0, 0), (100, 0), (0, 100), (100, 100) and the input (0.25,
// 0.4), the lines x = 25 and y = 40 cross at t = 0.4, giving (25, 40).
engine::Vector2 CoordMap::ScreenPointFor(float pX, float pY) const {
  const engine::Vector2 s00 = CornerOnScreen(Point00);
  const engine::Vector2 s10 = CornerOnScreen(Point10);
  const engine::Vector2 s01 = CornerOnScreen(Point01);
  const engine::Vector2 s11 = CornerOnScreen(Point11);
  const engine::Vector2 p1 = s00 + (s10 - s00) * pX;
  const engine::Vector2 p2 = s01 + (s11 - s01) * pX;
  const engine::Vector2 q1 = s00 + (s01 - s00) * pY;
  const engine::Vector2 q2 = s10 + (s11 - s10) * pY;
  // Where the line of constant x meets the line of constant y.
  const engine::Vector2 r = p2 - p1;
  const engine::Vector2 s = q2 - q1;
  const float denominator = r.x * s.y - r.y * s.x;
  if (denominator == 0.0F) return p1;  // a degenerate outline: the lines do not meet
  const engine::Vector2 qp = q1 - p1;
  const float t = (qp.x * s.y - qp.y * s.x) / denominator;
  return p1 + r * t;
}

engine::Vector3 CoordMap::GetPositionForNormalized(float pX, float pY, bool pIsLocal,
                                                   engine::RectTransform* pContainerOveride) const {
  const engine::RectTransform* surface = pContainerOveride != nullptr ? pContainerOveride : Hitbox.Get();
  const auto world = OnSurface(surface, ScreenPointFor(pX, pY));
  // Also catches a null surface, which must not reach the call below. Callers cannot tell this
  // zero from a real position at the origin.
  if (!world) return engine::Vector3::zero();
  if (pIsLocal) return surface->InverseTransformPoint(*world);
  return *world;
}

}  // namespace vyk::quillon

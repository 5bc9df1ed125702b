/*
 * Evaluates points on a curve through waypoints and turns that curve into evenly spaced samples. A
 * waypoint position is clamped, split into a segment and a fraction, and handed to Curve;
 * GenerateCacheData walks the curve this way and stores its samples in local space together with
 * the waypoint length. The normalised queries and the selected drawing read those samples. The
 * authoring operations change waypoints but leave the samples alone, so the cache has to be
 * regenerated after them.
 */
#include "combat/battlefield/BasicPath.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Gizmos.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {

using engine::Transform;
using engine::Vector3;

namespace {

Vector3 Forward(const Transform& pTransform) { return pTransform.rotation() * Vector3::forward(); }

}  // namespace

// The size becomes a float before 1 is taken off, because an unsigned 0 - 1 would wrap round. No
// waypoints give -1 and one gives 0, both returned as 0; four give 3.
float BasicPath::MaxPos() const {
  const float max = static_cast<float>(Waypoints.size()) - 1.0f;
  return max < 1 ? 0 : max;
}

Vector3 BasicPath::OwnPosition() const { return transform() ? transform()->position() : Vector3::zero(); }

// A cubic Bezier curve; both waypoints must exist, as nothing is checked here. With A at z = 0 and
// B at z = 4, both facing +z, the handles lie at 1 and 3, and pT = 0.5 gives (3 + 9 + 4) / 8 = 2.
// But pT = 0.25 gives about 0.906, not 1: equal steps of pT are not equal distances, which is why
// even motion needs the samples.
Vector3 BasicPath::Curve(size_t pA, size_t pB, float pT) const {
  const Vector3 p0 = Waypoints[pA]->position();
  const Vector3 p1 = p0 + Forward(*Waypoints[pA]);
  const Vector3 p3 = Waypoints[pB]->position();
  const Vector3 p2 = p3 - Forward(*Waypoints[pB]);
  const float u = 1 - pT;
  return u * u * u * p0 + 3 * u * u * pT * p1 + 3 * u * pT * pT * p2 + pT * pT * pT * p3;
}

Vector3 BasicPath::EvaluatePosition(float pPos) const {
  if (Waypoints.empty()) return OwnPosition();
  const float pos = std::clamp(pPos, 0.0f, MaxPos());
  const float nearest = std::round(pos);
  size_t a = 0;
  size_t b = 0;
  // Float error can leave a position a hair beside a waypoint: 1.99995 snaps to 2 and needs no
  // curve and no neighbour. A position of 2.25 instead becomes segment 2 to 3 with a fraction of
  // 0.25.
  if (std::fabs(pos - nearest) <= WAYPOINT_SNAP) {
    a = b = static_cast<size_t>(nearest);
  } else {
    a = static_cast<size_t>(std::floor(pos));
    b = static_cast<size_t>(std::ceil(pos));
  }
  if (a >= Waypoints.size() || b >= Waypoints.size() || !Waypoints[a] || !Waypoints[b]) return OwnPosition();
  if (a == b) return Waypoints[a]->position();
  return Curve(a, b, pos - static_cast<float>(a));
}

Vector3 BasicPath::EvaluatePosition(float pPos, Transform*& pFirst, Transform*& pSecond) const {
  // Cleared first so that each early return leaves both null; they are set only once the segment
  // is known to be complete. Unlike the other overload, this one falls back to zero and not to the
  // path object's position.
  pFirst = pSecond = nullptr;
  if (Waypoints.empty()) return Vector3::zero();
  const float pos = std::clamp(pPos, 0.0f, MaxPos());
  const float nearest = std::round(pos);
  if (std::fabs(pos - nearest) <= WAYPOINT_SNAP) {
    const size_t a = static_cast<size_t>(nearest);
    return a < Waypoints.size() && Waypoints[a] ? Waypoints[a]->position() : Vector3::zero();
  }
  const size_t a = static_cast<size_t>(std::floor(pos));
  const size_t b = static_cast<size_t>(std::ceil(pos));
  // Checking b is enough for the range, since a is never larger.
  if (b >= Waypoints.size() || !Waypoints[a] || !Waypoints[b]) return Vector3::zero();
  pFirst = Waypoints[a];
  pSecond = Waypoints[b];
  return Curve(a, b, pos - static_cast<float>(a));
}

Vector3 BasicPath::EvaluateNormalizedPosition(float pT, int pDirection) const {
  const size_t n = CachedNormalizePath.size();
  if (n > 1) {
    // The scale is n and not n - 1, to match the i / n that GetClosestNormalizedPosFromPoint
    // returns. With 4 samples, t = 0.375 gives 1.5, halfway between samples 1 and 2; from t = 0.75
    // on the result rests on sample 3, which has no successor to blend with.
    const float scaled = static_cast<float>(n) * pT;
    const float whole = std::floor(scaled);
    const int64_t index = std::clamp<int64_t>(static_cast<int64_t>(whole), 0, static_cast<int64_t>(n) - 1);
    const int64_t stepped = index + pDirection;
    Vector3 local = CachedNormalizePath[static_cast<size_t>(index)];
    if (stepped >= 0 && stepped < static_cast<int64_t>(n) && static_cast<size_t>(index) + 1 < n) {
      local = Vector3::Lerp(local, CachedNormalizePath[static_cast<size_t>(index) + 1], scaled - whole);
    }
    // Samples are local, so a path object that was moved or turned after authoring still yields
    // correct world points.
    return transform() ? transform()->TransformPoint(local) : local;
  }
  // With fewer than two samples there is nothing to blend, so the point comes from the curve,
  // where motion is not even.
  return EvaluatePosition(MaxPos() * pT);
}

// Squared distances order the samples just as real ones would, without the root. On a tie the
// earlier sample wins. The result is a sample's i / n, so with 4 samples the largest answer is
// 0.75; without samples it is 0.
float BasicPath::GetClosestNormalizedPosFromPoint(Vector3 pPoint) const {
  const size_t n = CachedNormalizePath.size();
  if (n == 0) return 0;
  size_t best = 0;
  float bestDistance = 0;
  for (size_t i = 0; i < n; ++i) {
    const Vector3 world = transform() ? transform()->TransformPoint(CachedNormalizePath[i]) : CachedNormalizePath[i];
    const float distance = (world - pPoint).sqrMagnitude();
    if (i == 0 || distance < bestDistance) {
      best = i;
      bestDistance = distance;
    }
  }
  return static_cast<float>(best) / static_cast<float>(n);
}

float BasicPath::GetClosestPosFromPoint(Vector3 pPoint, float pSteps) const {
  if (!(pSteps > 0)) throw std::invalid_argument("BasicPath: the step count must be positive");
  const float max = MaxPos();
  if (max == 0) return 0;
  // Counted steps: a step too small to move a float position still ends the loop, and a huge
  // count is bounded before it becomes an integer.
  const float steps = std::min(pSteps, MAX_CLOSEST_STEPS);
  // With MaxPos 3 and 6 steps the step is 0.5: position 0 is measured before the loop and 0.5 to
  // 2.5 inside it, while 3 itself is not compared. A fractional count is rounded up for the loop
  // only, so 2.5 steps test 1.2 and 2.4.
  const float step = max / steps;
  float best = 0;
  float bestDistance = (EvaluatePosition(0) - pPoint).sqrMagnitude();
  const int64_t count = static_cast<int64_t>(std::ceil(steps));
  for (int64_t k = 1; k < count; ++k) {
    const float pos = static_cast<float>(k) * step;
    if (pos >= max) break;
    const float distance = (EvaluatePosition(pos) - pPoint).sqrMagnitude();
    if (distance < bestDistance) {
      best = pos;
      bestDistance = distance;
    }
  }
  return best;
}

// Sums straight distances between waypoints, not the length of the curve. Missing waypoints are
// bridged, so the sum is the same before and after GenerateCacheData drops them.
float BasicPath::WaypointLength() const {
  float length = 0;
  const Transform* previous = nullptr;
  for (const Transform* waypoint : Waypoints) {
    if (!waypoint) continue;
    if (previous) length += Vector3::Distance(previous->position(), waypoint->position());
    previous = waypoint;
  }
  return length;
}

bool BasicPath::GenerateCachedDataIfNeeded() {
  if (engine::Application::isPlaying() || CachedNormalizePath.empty()) return false;
  // Moving the whole path can leave this length as it was, which is fine for local samples.
  // Turning a waypoint bends the curve without changing the length, so that edit needs a direct
  // call of GenerateCacheData.
  if (WaypointLength() == CachedPathLength) return false;
  GenerateCacheData();
  return true;
}

void BasicPath::GenerateCacheData() {
  // Missing waypoints go first: a segment touching one would evaluate to the path object's own
  // position and pull the samples off the curve.
  Waypoints.erase(std::remove(Waypoints.begin(), Waypoints.end(), nullptr), Waypoints.end());
  CachedPathLength = WaypointLength();
  std::vector<Vector3> samples;
  Vector3 last = EvaluatePosition(0);
  samples.push_back(last);
  const float length = CachedPathLength;
  if (length > 1) {
    const Vector3 end = EvaluatePosition(MaxPos());
    float limit = length;
    // Each k looks about one unit further along the curve, and a sample is set exactly one unit
    // from the last towards that point. In the example at Curve (length 4), k = 1 reaches only
    // 0.906, too near, so the limit grows to 5 to make up for the lost turn; k = 2, 3 and 4 reach
    // 2, 3.094 and 4 and set samples at 1, 2 and 3.
    for (int64_t k = 1; static_cast<float>(k) < limit; ++k) {
      const float pos = static_cast<float>(k) / length * MaxPos();
      const Vector3 point = EvaluatePosition(pos);
      const Vector3 towards = point - last;
      if (towards.magnitude() < 1) {
        // Past the end every point is the end: nothing further can be reached.
        if (pos >= MaxPos() || Vector3::Distance(last, end) < 1) break;
        limit += 1;
        continue;
      }
      last = last + towards.normalized();
      samples.push_back(last);
    }
  }
  CachedNormalizePath.clear();
  for (const Vector3& sample : samples) {
    CachedNormalizePath.push_back(transform() ? transform()->InverseTransformPoint(sample) : sample);
  }
}

// An emptied cache stays empty: GenerateCachedDataIfNeeded skips a path without samples, so only
// GenerateCacheData fills it again.
void BasicPath::ClearCacheData() {
  CachedPathLength = 0;
  CachedNormalizePath.clear();
}

void BasicPath::UseChildrenAsWaypoints() {
  Waypoints.clear();
  if (!transform()) return;
  for (int i = 0; i < transform()->childCount(); ++i) Waypoints.push_back(transform()->GetChild(i));
}

void BasicPath::GroundWaypoints() {
  for (Transform* waypoint : Waypoints) {
    if (!waypoint) continue;
    engine::RaycastHit hit;
    // Starting above the waypoint lets one that has sunk into the ground be lifted. At height 5
    // the ray covers 6 down to 4, so ground at 5.5 raises it.
    if (engine::Physics::Raycast(waypoint->position() + Vector3::up(), Vector3::down(), hit, 2)) {
      waypoint->SetPosition(hit.point);
    }
  }
}

void BasicPath::RenameChildrenAsIndex() {
  for (size_t i = 0; i < Waypoints.size(); ++i) {
    if (Waypoints[i] && Waypoints[i]->gameObject()) Waypoints[i]->gameObject()->SetName(std::to_string(i));
  }
}

void BasicPath::InverseOrientation() {
  for (size_t i = 0; i + 1 < Waypoints.size(); ++i) {
    if (Waypoints[i] && Waypoints[i + 1]) Waypoints[i]->LookAt(Waypoints[i + 1]->position());
  }
}

void BasicPath::InversePathOrder() {
  std::reverse(Waypoints.begin(), Waypoints.end());
  for (size_t i = 0; i < Waypoints.size(); ++i) {
    if (!Waypoints[i]) continue;
    // Sending each waypoint to the end in turn leaves siblings in the new list order, so
    // UseChildrenAsWaypoints would rebuild the same order. Rotations are not touched, so the
    // handles still point the old way until the waypoints are turned.
    Waypoints[i]->SetAsLastSibling();
    if (Waypoints[i]->gameObject()) Waypoints[i]->gameObject()->SetName(std::to_string(i));
  }
}

const std::vector<BasicPath::AuthoringOperation>& BasicPath::AuthoringOperations() {
  static const std::vector<AuthoringOperation> operations = {
      {"Use Children as Waypoints", &BasicPath::UseChildrenAsWaypoints},
      {"Ground Waypoints", &BasicPath::GroundWaypoints},
      {"Rename Children as Index", &BasicPath::RenameChildrenAsIndex},
      {"Inverse orientation", &BasicPath::InverseOrientation},
      {"Inverse path order", &BasicPath::InversePathOrder},
  };
  return operations;
}

bool BasicPath::RunAuthoringOperation(std::string_view pName) {
  for (const auto& operation : AuthoringOperations()) {
    if (operation.name != pName) continue;
    (this->*operation.run)();
    return true;
  }
  return false;
}

// Must run before DrawCurve, which uses each waypoint without a null check.
bool BasicPath::PrepareDrawing() {
  std::erase(Waypoints, nullptr);
  return Waypoints.size() >= 2;
}

engine::Color BasicPath::DrawColor(bool pHighlighted) const {
  engine::Color color = Tags ? Tags->DebugColor : engine::Color::white();
  if (!pHighlighted) color.a = 0.2f;
  return color;
}

void BasicPath::DrawCurve(bool pHighlighted) const {
  const engine::Color before = engine::Gizmos::color();
  engine::Gizmos::SetColor(DrawColor(pHighlighted));
  const float step = 1.0f / DebugDrawSampling;
  if (DebugDrawSampling > 0 && std::isfinite(step) && step > 0) {
    // A sampling of 4 gives steps of 0.25, so a MaxPos of 3 is drawn in 12 pieces. Rounding up
    // covers a remainder, and the last piece is cut at MaxPos to end on the final waypoint.
    const float pieces = std::min(std::ceil(MaxPos() / step), MAX_DRAW_PIECES);
    Vector3 from = EvaluatePosition(0);
    for (float i = 1; i <= pieces; ++i) {
      const Vector3 to = EvaluatePosition(std::min(i * step, MaxPos()));
      engine::Gizmos::DrawLine(from, to);
      from = to;
    }
  }
  for (const Transform* waypoint : Waypoints) engine::Gizmos::DrawWireSphere(waypoint->position(), 0.2f);
  engine::Gizmos::SetColor(before);
}

void BasicPath::OnDrawGizmos() {
#if defined(VYK_DEBUG)
  if (PrepareDrawing()) DrawCurve(false);
#endif
}

void BasicPath::OnDrawGizmosSelected() {
#if defined(VYK_DEBUG)
  if (!PrepareDrawing()) return;
  DrawCurve(true);
  if (!DebugShowNormalizedPath) return;
  const engine::Color before = engine::Gizmos::color();
  const engine::Color color = DrawColor(true);
  const size_t n = CachedNormalizePath.size();
  for (size_t i = 0; i < n; ++i) {
    // Dividing by n - 1 makes the first sample white and the last the full path colour; a lone
    // sample takes 1, which avoids 0 / 0.
    const float along = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 1.0f;
    engine::Gizmos::SetColor(DebugShowNormalizePathDirection ? engine::Color::Lerp(engine::Color::white(), color, along)
                                                             : color);
    const Vector3 at = transform() ? transform()->TransformPoint(CachedNormalizePath[i]) : CachedNormalizePath[i];
    engine::Gizmos::DrawLine(at, at + Vector3{0, 3, 0});
  }
  engine::Gizmos::SetColor(color);
  engine::Gizmos::DrawWireSphere(EvaluateNormalizedPosition(DebugNormalizedSamplePosition / 100, +1), 1.0f);
  engine::Gizmos::SetColor(before);
#endif
}


}  // namespace vyk::quillon

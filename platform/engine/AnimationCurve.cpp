/*
 * Keeps keys in time order and evaluates a cubic Hermite segment between the two keys around a
 * time. Evaluate relies on the constructor's sort for its binary search.
 */
#include "platform/engine/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace vyk::engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> pKeys) : keys_(std::move(pKeys)) {
  // The stable sort keeps keys of equal time in the order given, which decides the value at a
  // jump.
  std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float pTimeStart, float pValueStart, float pTimeEnd, float pValueEnd) {
  // Equal times would divide by zero in the slope, so one key holding the start value is returned.
  if (pTimeStart == pTimeEnd) return AnimationCurve({{pTimeStart, pValueStart, 0, 0}});
  const float slope = (pValueEnd - pValueStart) / (pTimeEnd - pTimeStart);
  return AnimationCurve({{pTimeStart, pValueStart, 0, slope}, {pTimeEnd, pValueEnd, slope, 0}});
}

AnimationCurve AnimationCurve::Constant(float pTimeStart, float pTimeEnd, float pValue) {
  return AnimationCurve({{pTimeStart, pValue, 0, 0}, {pTimeEnd, pValue, 0, 0}});
}

float AnimationCurve::Evaluate(float pTime) const {
  if (keys_.empty()) return 0;
  // Written as a negation so that a NaN time also returns here.
  if (!(pTime > keys_.front().time)) return keys_.front().value;
  if (pTime >= keys_.back().time) return keys_.back().value;
  // The two returns above ensure that a later key exists and that it has a predecessor.
  auto next = std::upper_bound(keys_.begin(), keys_.end(), pTime,
                               [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& b = *next;
  const Keyframe& a = *(next - 1);
  const float dt = b.time - a.time;
  if (!(dt > 0)) return b.value;
  if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;  // a step
  const float t = (pTime - a.time) / dt;
  const float t2 = t * t;
  const float t3 = t2 * t;
  // Tangents are per unit of time while t runs from 0 to 1, hence the factor dt. Linear(0, 0, 2,
  // 4) at 1 gives 0 + 0.5 + 2 - 0.5 = 2.
  const float h00 = 2 * t3 - 3 * t2 + 1;
  const float h10 = t3 - 2 * t2 + t;
  const float h01 = -2 * t3 + 3 * t2;
  const float h11 = t3 - t2;
  return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace vyk::engine

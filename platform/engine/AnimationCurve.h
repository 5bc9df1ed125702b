#pragma once
// AnimationCurve: a value over time made of keys with tangents, evaluated as cubic Hermite
// segments between neighbouring keys and held at the first and last key's values outside them.
// A curve without keys is 0 everywhere. Linear(t0, v0, t1, v1) is the straight line between two
// keys (their tangents are its slope).
//
// Main thread only, like every engine object.

#include <vector>

namespace vyk::engine {

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  // Keys in any order; they are kept sorted by time.
  explicit AnimationCurve(std::vector<Keyframe> pKeys);
  static AnimationCurve Linear(float pTimeStart, float pValueStart, float pTimeEnd, float pValueEnd);
  static AnimationCurve Constant(float pTimeStart, float pTimeEnd, float pValue);

  float Evaluate(float pTime) const;
  const std::vector<Keyframe>& keys() const { return keys_; }
  int length() const { return static_cast<int>(keys_.size()); }

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace vyk::engine

#pragma once
// TweenPosition and TweenRotation: tweens of their object's position (local, or world with
// worldSpace) and of its local rotation given as Euler angles, from a start value to an end
// value (Tween.h): Sample(p) applies from + (to - from) x p (angles component by component).
//
// Main thread only.

#include "platform/engine/Math.h"
#include "platform/tween/Tween.h"

namespace vyk::tween {

// The common form of the tweens of a three-component value (start, end).
class TweenVector3 : public Tween {
 public:
  engine::Vector3 from;
  engine::Vector3 to;

 protected:
  TweenVector3() = default;
  TweenVector3(const TweenVector3&) = default;
  engine::Vector3 ValueAt(float pProgress) const { return from + (to - from) * pProgress; }
};

class TweenPosition final : public engine::Cloneable<TweenPosition, TweenVector3> {
 public:
  bool worldSpace = false;

 protected:
  void Sample(float pProgress) override;
};

class TweenRotation final : public engine::Cloneable<TweenRotation, TweenVector3> {
 protected:
  void Sample(float pProgress) override;
};

}  // namespace vyk::tween

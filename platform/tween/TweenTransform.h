#pragma once
// TweenPosition and TweenRotation: tweens of their object's position (local, or world with
// worldSpace) and of its local rotation given as Euler angles, from a start value to an end
// value (Tween.h): Sample(p) applies from + (to - from) x p (angles component by component).
// TweenTransform: moves its object in world space from one transform's pose to another's
// (position blended straight, rotation along the shorter arc). Without `from` it starts where
// the object stood when Begin was called; without `to` (or once it is gone) it moves nothing.
//
// Main thread only.

#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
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

class TweenTransform final : public engine::Cloneable<TweenTransform, Tween> {
 public:
  engine::Ref<engine::Transform> from;
  engine::Ref<engine::Transform> to;

  // The tween on the object (added when it has none), set to move from `pFrom` to `pTo` over
  // `pDuration` seconds and played forwards from the beginning.
  static TweenTransform* Begin(engine::GameObject* pObject, float pDuration, engine::Transform* pFrom, engine::Transform* pTo);

 protected:
  void Sample(float pProgress) override;

 private:
  engine::Vector3 startPosition;
  engine::Quaternion startRotation;
};

}  // namespace vyk::tween

#pragma once
// The operation kinds of a UI tween. Each sets its target at a progress p in [0, 1]:
//   FadeCanvasGroup             the canvas group's opacity, lerp(start, end, p)
//   MoveRectTransform           the rectangle's anchored position, lerp of the two points
//   ResizeRectTransform         the rectangle's size delta, lerp of the two sizes
//   Rotate2DRectTransform       the rectangle's local z angle, lerp in degrees, keeping its
//                               x and y angles
//   ToggleSceneObject           the object's active flag: StartValue below 0.5, EndValue from 0.5
//   SetTweenableComponentOperation  the custom tweenable's own SetTransition(p); its duration is
//                               the tweenable's answer (the base sum without a target)
// The first four find their target on a scene object (Setup); the last two take it from the
// scene. The "from current" and "assume" helpers capture or apply the start and end values.
//
// Main thread only.

#include <string>

#include "platform/engine/CanvasGroup.h"
#include "platform/engine/Math.h"
#include "platform/engine/RectTransform.h"
#include "ui/game/animation/TweenOperationBase.h"

namespace vyk::quillon {

class FadeCanvasGroup final : public TweenGenericComponent<engine::CanvasGroup, float> {
 public:
  void SetTransition(float pProgress) override;
  void SetStartValueFromCurrent() override;
  void SetEndValueFromCurrent() override;
  void AssumFromValue() override;
  void AssumEndValue() override;
};

class MoveRectTransform final : public TweenGenericComponent<engine::RectTransform, engine::Vector2> {
 public:
  void SetTransition(float pProgress) override;
  void SetStartValueFromCurrent() override;
  void SetEndValueFromCurrent() override;
  void AssumFromValue() override;
  void AssumEndValue() override;
};

class ResizeRectTransform final : public TweenGenericComponent<engine::RectTransform, engine::Vector2> {
 public:
  void SetTransition(float pProgress) override;
  void SetStartValueFromCurrent() override;
  void SetEndValueFromCurrent() override;
  void AssumFromValue() override;
  void AssumEndValue() override;
};

class Rotate2DRectTransform final : public TweenGenericComponent<engine::RectTransform, float> {
 public:
  void SetTransition(float pProgress) override;
  void SetStartValueFromCurrent() override;
  void SetEndValueFromCurrent() override;
  void AssumFromValue() override;
  void AssumEndValue() override;

  // The local Euler angles in degrees of a rotation made as Quaternion::Euler makes it (z, then
  // x, then y); x in [-90, 90], y and z in (-180, 180].
  static engine::Vector3 LocalEulerAngles(engine::Quaternion pRotation);

 private:
  void SetAngle(float pDegrees);
};

class ToggleSceneObject final : public TweenOperationGeneric<engine::Ref<engine::GameObject>, bool> {
 public:
  void SetTransition(float pProgress) override;
  bool IsValid() const override { return Target.Get() != nullptr; }
  std::string GetTargetName() const override;
  void RemapTarget(const engine::CloneRemap& pMap) override;
};

class SetTweenableComponentOperation final
    : public TweenOperationGeneric<engine::Ref<TweenableComponentBase>, UnusedValue> {
 public:
  void SetTransition(float pProgress) override;
  float GetDuration() const override;
  // Empty without a target.
  std::string GetTargetName() const override;
  void RemapTarget(const engine::CloneRemap& pMap) override;
};

}  // namespace vyk::quillon

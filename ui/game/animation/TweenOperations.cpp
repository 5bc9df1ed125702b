/*
 * Carries a progress into engine objects: opacity, position, size, angle, active flag or a custom
 * tweenable. Every method that uses a target resolves it first and leaves things alone when it is
 * empty, so the helpers may be called directly, without the IsValid check of the base. The capture
 * helpers read the target into StartValue or EndValue, and the assume helpers write those values
 * back to the target, bypassing delay and progress.
 */
#include "ui/game/animation/TweenOperations.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vyk::quillon {

namespace {

// Does not clamp; the callers rely on the progress already being within 0 and 1. From 10 to 20 at
// 0.25 gives 12.5.
float Lerp(float pFrom, float pTo, float pProgress) { return pFrom + (pTo - pFrom) * pProgress; }
engine::Vector2 Lerp(engine::Vector2 pFrom, engine::Vector2 pTo, float pProgress) {
  return {Lerp(pFrom.x, pTo.x, pProgress), Lerp(pFrom.y, pTo.y, pProgress)};
}

}  // namespace

void FadeCanvasGroup::SetTransition(float pProgress) {
  if (engine::CanvasGroup* group = Target.Get()) group->SetAlpha(Lerp(StartValue, EndValue, pProgress));
}
// Overwrites StartValue with the opacity shown now; without a target the old value stays.
void FadeCanvasGroup::SetStartValueFromCurrent() {
  if (const engine::CanvasGroup* group = Target.Get()) StartValue = group->alpha();
}
void FadeCanvasGroup::SetEndValueFromCurrent() {
  if (const engine::CanvasGroup* group = Target.Get()) EndValue = group->alpha();
}
void FadeCanvasGroup::AssumFromValue() {
  if (engine::CanvasGroup* group = Target.Get()) group->SetAlpha(StartValue);
}
void FadeCanvasGroup::AssumEndValue() {
  if (engine::CanvasGroup* group = Target.Get()) group->SetAlpha(EndValue);
}

// Writes both axes as an absolute position, so two moves of the same rectangle do not add up: the
// one applied last wins.
void MoveRectTransform::SetTransition(float pProgress) {
  if (engine::RectTransform* rect = Target.Get()) rect->SetAnchoredPosition(Lerp(StartValue, EndValue, pProgress));
}
void MoveRectTransform::SetStartValueFromCurrent() {
  if (const engine::RectTransform* rect = Target.Get()) StartValue = rect->anchoredPosition();
}
void MoveRectTransform::SetEndValueFromCurrent() {
  if (const engine::RectTransform* rect = Target.Get()) EndValue = rect->anchoredPosition();
}
void MoveRectTransform::AssumFromValue() {
  if (engine::RectTransform* rect = Target.Get()) rect->SetAnchoredPosition(StartValue);
}
void MoveRectTransform::AssumEndValue() {
  if (engine::RectTransform* rect = Target.Get()) rect->SetAnchoredPosition(EndValue);
}

void ResizeRectTransform::SetTransition(float pProgress) {
  if (engine::RectTransform* rect = Target.Get()) rect->SetSizeDelta(Lerp(StartValue, EndValue, pProgress));
}
void ResizeRectTransform::SetStartValueFromCurrent() {
  if (const engine::RectTransform* rect = Target.Get()) StartValue = rect->sizeDelta();
}
void ResizeRectTransform::SetEndValueFromCurrent() {
  if (const engine::RectTransform* rect = Target.Get()) EndValue = rect->sizeDelta();
}
void ResizeRectTransform::AssumFromValue() {
  if (engine::RectTransform* rect = Target.Get()) rect->SetSizeDelta(StartValue);
}
void ResizeRectTransform::AssumEndValue() {
  if (engine::RectTransform* rect = Target.Get()) rect->SetSizeDelta(EndValue);
}

// Inverts the rotation R = Ry * Rx * Rz. In that product m12 is -sin x, m02 and m22 are cos x
// times the sine and cosine of y, and m10 and m11 are cos x times the sine and cosine of z. These
// formulas hold for unit quaternions only, hence the normalizing.
engine::Vector3 Rotate2DRectTransform::LocalEulerAngles(engine::Quaternion pRotation) {
  const engine::Quaternion q = pRotation.normalized();
  // The matrix entries of R = Ry * Rx * Rz that the three angles come from.
  const float m02 = 2 * (q.x * q.z + q.w * q.y);
  const float m22 = 1 - 2 * (q.x * q.x + q.y * q.y);
  const float m10 = 2 * (q.x * q.y + q.w * q.z);
  const float m11 = 1 - 2 * (q.x * q.x + q.z * q.z);
  const float m12 = 2 * (q.y * q.z - q.w * q.x);
  const float m00 = 1 - 2 * (q.y * q.y + q.z * q.z);
  const float m20 = 2 * (q.x * q.z - q.w * q.y);
  constexpr float toDegrees = 180.0f / std::numbers::pi_v<float>;
  // Rounding can push the sine slightly beyond 1, where asin would return NaN.
  const float sinX = std::clamp(-m12, -1.0f, 1.0f);
  const float x = std::asin(sinX);
  // From about 89.7 degrees of x on, cos x is almost 0 and the general formulas would feed atan2
  // with little but rounding noise. Only y - z (x near 90) or y + z (x near -90) can still be
  // told, so that goes into y: angles 90, 30, 10 come back as 90, 20, 0.
  if (std::fabs(sinX) > 0.99999f) {
    // Looking straight up or down: z folds into y.
    return {x * toDegrees, std::atan2(-m20, m00) * toDegrees, 0};
  }
  // Here cos x is positive, so it cancels out of both atan2 calls without changing the quadrant. A
  // plain quarter turn about z has m10 = 1 and m11 = 0, which gives 90.
  return {x * toDegrees, std::atan2(m02, m22) * toDegrees, std::atan2(m10, m11) * toDegrees};
}

// The rotation is stored as a quaternion, so changing z alone means taking out all three angles
// and building the rotation anew with the current x and y.
void Rotate2DRectTransform::SetAngle(float pDegrees) {
  engine::RectTransform* rect = Target.Get();
  if (rect == nullptr) return;
  const engine::Vector3 angles = LocalEulerAngles(rect->localRotation());
  rect->SetLocalRotation(engine::Quaternion::Euler(angles.x, angles.y, pDegrees));
}
// Interpolates plain degrees without looking for the shorter way: 350 to 10 passes 180 at half
// progress, and 0 to 720 makes two full turns.
void Rotate2DRectTransform::SetTransition(float pProgress) { SetAngle(Lerp(StartValue, EndValue, pProgress)); }
// The captured angle lies within -180 and 180, so a rectangle turned to 270 is captured as -90.
// That matters for the direction of the turn when the other end is typed in by hand.
void Rotate2DRectTransform::SetStartValueFromCurrent() {
  if (const engine::RectTransform* rect = Target.Get()) StartValue = LocalEulerAngles(rect->localRotation()).z;
}
void Rotate2DRectTransform::SetEndValueFromCurrent() {
  if (const engine::RectTransform* rect = Target.Get()) EndValue = LocalEulerAngles(rect->localRotation()).z;
}
void Rotate2DRectTransform::AssumFromValue() { SetAngle(StartValue); }
void Rotate2DRectTransform::AssumEndValue() { SetAngle(EndValue); }

// Switches at half progress instead of blending; with delay 0 and time 2 the flag changes at
// second 1. SetActive is called on each update, also when the flag stays the same.
void ToggleSceneObject::SetTransition(float pProgress) {
  if (engine::GameObject* object = Target.Get()) object->SetActive(pProgress < 0.5f ? StartValue : EndValue);
}
std::string ToggleSceneObject::GetTargetName() const {
  const engine::GameObject* object = Target.Get();
  return TweenTargetName(object, object ? object->name() : std::string());
}
void ToggleSceneObject::RemapTarget(const engine::CloneRemap& pMap) {
  if (engine::GameObject* object = Target.Get()) Target = engine::Ref<engine::GameObject>(pMap.CopyOf(object));
}

void SetTweenableComponentOperation::SetTransition(float pProgress) {
  if (TweenableComponentBase* target = Target.Get()) target->SetTransition(pProgress);
}
// The tweenable's answer moves the point where UpdateTween stops running and starts to hold or
// cycle. With delay 0, time 1 and an answer of 3, progress reaches 1 at second 1, stays there
// until second 3, and only then does a Repeat begin to cycle.
float SetTweenableComponentOperation::GetDuration() const {
  const TweenableComponentBase* target = Target.Get();
  return target ? target->GetDuration(TransitionDelay, TransitionTime) : TweenOperationBase::GetDuration();
}
std::string SetTweenableComponentOperation::GetTargetName() const {
  const TweenableComponentBase* target = Target.Get();
  return target ? "[" + target->name() + "]" : std::string();
}
void SetTweenableComponentOperation::RemapTarget(const engine::CloneRemap& pMap) {
  if (TweenableComponentBase* target = Target.Get()) Target = engine::Ref<TweenableComponentBase>(pMap.CopyOfAs(target));
}

}  // namespace vyk::quillon

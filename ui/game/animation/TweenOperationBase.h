#pragma once
// TweenOperationBase: one operation of a UI tween (fade, move, resize, turn, toggle or a custom
// tweenable), set to the state it has at a time position in seconds since the tween's start.
//
// Guarantees of UpdateTween(t):
//   - Before TransitionDelay: progress 0. From the delay up to GetDuration(): progress
//     (t - delay) / TransitionTime, clamped to [0, 1]; a TransitionTime of 0 gives 1.
//   - At and past the duration: Repeat and PingPong (with a TransitionTime above 0) keep
//     cycling, at delay + repeat(t - delay, time) and delay + pingpong(t - delay, time), where
//     repeat(x, L) = x - floor(x / L) * L and pingpong(x, L) = L - |repeat(x, 2L) - L|; any other
//     case holds progress 1.
//   - Progress is linear in time: Curve is kept for editing and never read.
//   - An operation that is not valid (no target) sets nothing.
//
// TweenOperationGeneric adds the start and end values and the target; TweenGenericComponent is
// the form whose target is a component found on a scene object by Setup.
//
// Main thread only.

#include <string>

#include "platform/engine/AnimationCurve.h"
#include "platform/engine/CloneRemap.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace vyk::quillon {

enum class TransitionMode { PlayThenStop = 0, Repeat = 1, PingPong = 2 };

// The value of operations that carry none.
struct UnusedValue {};

class TweenOperationBase {
 public:
  virtual ~TweenOperationBase() = default;

  float TransitionDelay = 0;
  float TransitionTime = 1;
  quillon::TransitionMode TransitionMode = quillon::TransitionMode::PlayThenStop;
  // The engine's ease-in-out curve with all four points at 0.
  engine::AnimationCurve Curve{{engine::Keyframe{0, 0, 0, 0}, engine::Keyframe{0, 0, 0, 0}}};
  bool IsFoldedOut = false;

  virtual void SetTransition(float /*pProgress*/) {}
  virtual std::string GetTargetName() const { return {}; }
  virtual float GetDuration() const { return TransitionDelay + TransitionTime; }
  virtual bool IsValid() const { return true; }
  virtual void Setup(engine::GameObject* /*pSceneObject*/) {}
  virtual void SetStartValueFromCurrent() {}
  virtual void SetEndValueFromCurrent() {}
  virtual void AssumFromValue() {}
  virtual void AssumEndValue() {}
  // After a copy of the component holding the operation: points the target at its copy.
  virtual void RemapTarget(const engine::CloneRemap& /*pMap*/) {}

  void UpdateTween(float pTime);
  void SetStart();
  void SetEnd();
  void SetInprogress(float pTime);

  static float Repeat(float pValue, float pLength);
  static float PingPong(float pValue, float pLength);
};

template <class TTarget, class TValue>
class TweenOperationGeneric : public TweenOperationBase {
 public:
  TValue StartValue{};
  TValue EndValue{};
  TTarget Target{};
};

// "[name]" of a present target, "<No Target!>" otherwise.
std::string TweenTargetName(const engine::Object* pTarget, const std::string& pName);

template <class TComponent, class TValue>
class TweenGenericComponent : public TweenOperationGeneric<engine::Ref<TComponent>, TValue> {
 public:
  void Setup(engine::GameObject* pSceneObject) override {
    this->Target = engine::Ref<TComponent>(pSceneObject ? pSceneObject->GetComponent<TComponent>() : nullptr);
  }
  bool IsValid() const override { return this->Target.Get() != nullptr; }
  std::string GetTargetName() const override {
    const TComponent* target = this->Target.Get();
    return TweenTargetName(target, target ? target->name() : std::string());
  }
  void RemapTarget(const engine::CloneRemap& pMap) override {
    if (TComponent* target = this->Target.Get()) this->Target = engine::Ref<TComponent>(pMap.CopyOfAs(target));
  }
};

// The base of custom tweenables driven by a UI tween.
class TweenableComponentBase : public engine::Component {
 public:
  virtual void SetTransition(float /*pValue*/) {}
  virtual float GetDuration(float pTransitionDelay, float pTransitionTime) const {
    return pTransitionDelay + pTransitionTime;
  }
};

}  // namespace vyk::quillon

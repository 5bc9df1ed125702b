#pragma once
// UITweenDriverBase: advances a set of UI tweens by the frame time. Input-driven transitions
// derive from it and extend its creation step.
//
// Guarantees:
//   - At creation (Awake, which a derived driver extends): tweenLength = the longest GetLength()
//     among its tweens (0 for none), then every tween is set to 0.
//   - With AutoPlay: enabling sets every tween to 0 again, and every frame advances them by the
//     frame's scaled time. The time position is never clamped: one-shot operations hold their
//     end, repeating and ping-pong operations keep cycling.
//   - SetTweens(t) sets the position and every tween, in list order; empty entries are passed
//     over.
//
// Main thread only.

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "ui/game/animation/UITween.h"

namespace vyk::quillon {

class UITweenDriverBase : public engine::Cloneable<UITweenDriverBase> {
 public:
  UITweenDriverBase() = default;
  UITweenDriverBase(const UITweenDriverBase& pOther);

  // Set in the scene.
  std::vector<engine::Ref<UITween>> UITweens;
  bool AutoPlay = false;

  void SetTweens(float pTime);
  void UpdateTweens(float pDelta) { SetTweens(tweenPoint + pDelta); }
  // Appends the tween unless it is already driven.
  void RegisterTween(UITween* pTween);
  float TweenLength() const { return tweenLength; }
  float TweenPoint() const { return tweenPoint; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;

  float tweenLength = 0;
  float tweenPoint = 0;
};

}  // namespace vyk::quillon

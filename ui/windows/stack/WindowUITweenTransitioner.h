#pragma once
// WindowUITweenTransitioner: plays groups of tweens among the transitioner's scene object and its
// children (inactive ones included) as a window's transitions. Each of Push, Pop, Leave and Return
// selects the tweens of its setting's group (one tween may be in several lists) and plays them
// forward from their beginning, or backward from their end. With no tween in the group the
// completion callback set at that moment runs before StartTransition returns; otherwise the tweens
// are prepared, TransitionDelay seconds pass, they play, and the completion runs in the frame after
// the first check that finds none of them still playing.
//
// Main thread only.

#include <vector>

#include "platform/engine/Routine.h"
#include "platform/tween/Tween.h"
#include "ui/windows/stack/WindowUITransitioner.h"

namespace vyk::quillon {

class WindowUITweenTransitioner final : public engine::Cloneable<WindowUITweenTransitioner, WindowUITransitioner> {
 public:
  struct TransitionSetting {
    int tweenGroup = 1;
    bool forward = true;
  };

  TransitionSetting PushSettings{1, true};
  TransitionSetting PopSettings{1, false};
  TransitionSetting LeaveSettings{1, true};
  TransitionSetting ReturnedSettings{1, false};

  void Initialize() override;
  void StartTransition(TransitionType pTransition) override;

  const std::vector<engine::Ref<tween::Tween>>& Tweens(TransitionType pTransition) const;

 private:
  const TransitionSetting& Setting(TransitionType pTransition) const;
  engine::Routine Play(std::vector<engine::Ref<tween::Tween>> pTweens, bool pForward);

  std::vector<engine::Ref<tween::Tween>> pushTweens;
  std::vector<engine::Ref<tween::Tween>> popTweens;
  std::vector<engine::Ref<tween::Tween>> leaveTweens;
  std::vector<engine::Ref<tween::Tween>> returnTweens;
};

}  // namespace vyk::quillon

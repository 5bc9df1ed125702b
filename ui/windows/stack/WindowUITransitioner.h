#pragma once
// WindowUITransitioner: the component that animates a window's appearance and disappearance. The
// window base finds it on the window's scene object when the window is created and initialises
// it; a window with animated transitions starts one with StartTransition and reports the end of
// its in- or out-transition from OnTransitionCompleteCallback. This base plays nothing.
//
// Main thread only.

#include <functional>

#include "platform/engine/Component.h"

namespace vyk::quillon {

class WindowUITransitioner : public engine::Component {
 public:
  enum class TransitionType : int32_t { Push = 0, Pop = 1, Leave = 2, Return = 3 };

  float TransitionDelay = 0.1f;
  std::function<void()> OnTransitionCompleteCallback;

  bool IsTransitioning() const { return isTransitioning; }
  TransitionType State() const { return transitionState; }

  virtual void Initialize() {}
  virtual void StartTransition(TransitionType /*pTransition*/) {}

 protected:
  void TransitionCompleted() {
    isTransitioning = false;
    if (OnTransitionCompleteCallback) OnTransitionCompleteCallback();
  }

  bool isTransitioning = false;
  TransitionType transitionState = TransitionType::Push;
};

}  // namespace vyk::quillon

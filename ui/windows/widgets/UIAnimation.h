#pragma once
// UIAnimation and UIStateBehaviour: drive an animator through its integer parameter "UIMode"
// and hear back when the state a mode started has played once.
//
// What holds:
// - SetMode is ignored while a mode is in progress; otherwise it sets "UIMode", remembers the
//   mode and marks it in progress. Set plays a state (its alternative instead when the layer
//   already shows the state and an alternative is given) and sets the mode and the progress
//   flag as asked; it does nothing without an animator.
// - OnEndOfState ends the mode in progress and raises ModeCallback only for the mode last
//   requested; other modes are ignored.
// - A UIStateBehaviour on an animator state reports UIModeAtEnd to the UIAnimation on the
//   animator's object once per entry of the state: when the state has played once (normalised
//   time 1), or when it is left before that.
//
// Main thread only.

#include <cstdint>
#include <string>

#include "platform/engine/Animator.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/UIEvent.h"

namespace vyk::quillon {

class UIAnimation final : public engine::Cloneable<UIAnimation> {
 public:
  static constexpr const char* MODE_PARAMETER = "UIMode";
  using ModeEvent = engine::UIEvent<int32_t>;

  engine::UIEvent<> df;
  engine::Ref<engine::Animator> UIAnimator;
  ModeEvent ModeCallback;
  bool Trigger = false;
  int32_t Mode = 0;

  UIAnimation() = default;
  // A copy drives the copy's own animator and has no mode in progress.
  UIAnimation(const UIAnimation& pOther)
      : Cloneable(pOther), df(pOther.df), UIAnimator(pOther.UIAnimator), ModeCallback(pOther.ModeCallback), Trigger(pOther.Trigger), Mode(pOther.Mode) {}
  UIAnimation& operator=(const UIAnimation&) = delete;
  void RemapCopiedParts(const engine::CloneRemap& pMap) { engine::RemapToCopy(UIAnimator, pMap); }

  bool isInProgress() const { return inProgress; }
  int32_t UIMode() const { return uiMode; }
  void SetMode(int32_t pModeID);
  void Set(const std::string& pStateName, int32_t pMode, const std::string& altStateName, bool pInprogress, int32_t pLayer);
  void OnEndOfState(int32_t pUIMode);
  void TestCallback(int32_t /*pMode*/) {}

 protected:
  void Update() override;

 private:
  bool inProgress = false;
  int32_t uiMode = 0;
};

class UIStateBehaviour final : public engine::StateMachineBehaviour {
 public:
  int32_t UIModeAtEnd = 0;

  void OnStateEntered(engine::Animator& pAnimator, const engine::AnimatorStateInfo& pInfo, int pLayer) override;
  void OnStateUpdate(engine::Animator& pAnimator, const engine::AnimatorStateInfo& pInfo, int pLayer) override;
  void OnStateExited(engine::Animator& pAnimator, const engine::AnimatorStateInfo& pInfo, int pLayer) override;
  bool InProgress() const { return inProgress; }

 private:
  void ReportEnd(engine::Animator& pAnimator);
  bool inProgress = false;
};

}  // namespace vyk::quillon

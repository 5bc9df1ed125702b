#pragma once
// TransitionUI: the screen between the player base and the world map. Opened with a
// TransitionUIData on the system stack's "System" layer, it covers the screen with its move-in
// tween, replaces the current game context with the base or the map context (made by the game
// context factory) while covered, tells the map what to focus on, then uncovers the screen with
// its move-out tween and closes. Each transition makes a new instance (not pooled).
//
// Phases (tempWindowMode): -1 idle, 1 moving in, 0 moving out. timeElapsed grows by the frame's
// delta in every phase; the move-in starts in the window's start hook at tween time 0. At the end
// of the move-in, unused assets are swept, the elapsed time restarts at 0 and the move-out tween is
// put at 0; then the loaded audio clips are unloaded and the context switch is asked for. Once the
// new context is in place the screen raises TRANSITION_TO_MAP or TRANSITION_TO_BASE and, in the
// next frame, TRANSITION_OUT as the move-out starts (at the time already spent waiting: a switch
// longer than the move-out closes the screen at its next step).
//
// Guarantees beyond that:
//   - Set up while the context manager is busy, the screen asks for its closing and never moves in
//     or switches a context; TRANSITION_IN is still raised.
//   - A switch refused when the move-in ends (the context manager became busy, or no context can
//     be made) is logged; no TRANSITION_TO_* is raised, the screen moves out (TRANSITION_OUT) and
//     closes instead of covering everything.
//
// The template: the window on a root with a canvas group, and children "MoveIn" and "MoveOut"
// each carrying a UI tween; the tweens' lengths are the scene's.
//
// Main thread only.

#include <cstdint>
#include <memory>

#include "app/flow/IGameContextManager.h"
#include "core/Point2D.h"
#include "platform/engine/Object.h"
#include "ui/game/AshveldUI.h"
#include "ui/game/animation/UITween.h"

namespace vyk::quillon {

class TransitionUI final : public engine::Cloneable<TransitionUI, AshveldUI<TransitionUIData>> {
 public:
  static constexpr const char* DEBUG_FILTER = "Transition";
  // Lengths of the client's own scene, in seconds.
  static constexpr float SCENE_MOVE_IN_TIME = 0.5f;
  static constexpr float SCENE_MOVE_OUT_TIME = 0.5f;

  TransitionUI() = default;
  TransitionUI(const TransitionUI& pOther);

  // Builds the window's template under pRoot (the scene's first root).
  static void BuildTemplate(engine::GameObject* pRoot);

  // Template references; a copy's become its copies. Empty ones are found by name at set-up.
  engine::Ref<UITween> MoveInTween;
  engine::Ref<UITween> MoveOutTween;

  int32_t Phase() const { return tempWindowMode; }
  float TimeElapsed() const { return timeElapsed; }
  float InTime() const { return inTime; }
  float OutTime() const { return outTime; }
  bool IsInitialized() const { return isInitilized; }

 protected:
  void Setup(TransitionUIData& pData) override;
  void SelfInject() override;
  void WindowStart() override;
  void Update() override;

 private:
  void FindTweens();
  void OnAnimationFinished(int32_t pMode);
  void SwitchContext();
  void OnContextSwitched();
  void OnSwitchRefused(const char* pWhy);
  void ScheduleContextSwitched();
  void Announce(const library::NotificationKey<>& pKey);

  TransitionContext context = TransitionContext::PlayerBase;
  bool closeUISToHud = false;
  TransitionTarget afterTransitionTarget = TransitionTarget::None;
  int64_t targetId = 0;
  library::Point2D mapPoint;
  float inTime = 0;
  float outTime = 0;
  int32_t tempWindowMode = -1;
  float timeElapsed = 0;
  bool isSetUp = false;
  bool isInitilized = false;
  // Set up while the context manager was busy: the screen only closes.
  bool closedAtSetUp = false;
  // The frame in which the new context arrived; OnContextSwitched runs in a later frame.
  bool contextSwitchPending = false;
  int32_t contextSwitchedFrame = 0;
  std::shared_ptr<library::IGameContextManager> ContextManager;
};

}  // namespace vyk::quillon

#pragma once
// Tween: the base component of the tweening package: a value animated from
// its beginning (progress 0) to its end (progress 1) over a duration.
//
// What holds:
// - While the tween is enabled, on an active object and playing, each frame's
//   Update moves progress by deltaTime / duration towards the end it plays
//   to (1 forwards, 0 backwards); a duration of 0 or less jumps there at
//   once. Reaching it stops the playing; the tween stays enabled.
// - PlayForward / PlayReverse enable the tween and start playing towards 1 /
//   0 from the current progress.
// - ResetToBeginning sets progress to the beginning of the current direction
//   (0 forwards, 1 backwards) without changing whether it plays.
// - SetToEnd sets progress to 1 and stops the playing.
// - A tween that reached its end stays enabled (isPlaying() tells whether it
//   still moves).
// - delay: seconds of frame time a play waits, from PlayForward / PlayReverse, before it moves
//   (a frame's time beyond the wait is not carried into the move).
// - Every change of progress calls Sample(progress), where a kind of tween
//   applies its value (position, colour, ...); the base applies nothing.
//
// Main thread only.

#include "platform/engine/Component.h"

namespace vyk::tween {

class Tween : public engine::Cloneable<Tween> {
 public:
  float duration = 1;
  float delay = 0;
  // The group a transition selects its tweens by.
  int tweenGroup = 0;

  float progress() const { return progress_; }
  // Sets progress (clamped to 0..1) without changing whether it plays.
  void SetProgress(float pValue);
  bool isPlaying() const { return playing_; }
  bool isForward() const { return forward_; }

  void PlayForward() { Play(true); }
  void PlayReverse() { Play(false); }
  void ResetToBeginning() { SetProgress(forward_ ? 0.0f : 1.0f); }
  void SetToEnd();

 protected:
  void Update() override;
  virtual void Sample(float /*pProgress*/) {}

 private:
  void Play(bool pForward);

  float progress_ = 0;
  float delayLeft_ = 0;
  bool playing_ = false;
  bool forward_ = true;
};

}  // namespace vyk::tween

#pragma once
// Tween: the base component of the tweening package: a value animated from
// its beginning (progress 0) to its end (progress 1) over a duration, after
// an optional delay.
//
// What holds:
// - PlayForward / PlayReverse set the direction, enable the tween and start
//   playing towards 1 / 0 from the current progress. The tween first waits
//   `delay` seconds of scaled time (counted in its own frame updates), then
//   each frame's Update moves progress by deltaTime / duration. The frame
//   that uses up the delay moves nothing (its left-over time is dropped).
// - Style Once: reaching the end it plays towards stops the playing,
//   disables the tween and then raises the finished callbacks (in the order
//   they were added; a callback may play the tween again). A duration of 0
//   or less reaches the end in the first frame after the delay.
// - Style Loop: past the end, progress wraps round to the other side and the
//   tween goes on in the same direction. Style PingPong: at either end the
//   direction turns. Neither ever disables itself or raises the finished
//   callbacks; with a duration of 0 or less they stay where they are.
// - A disabled tween (or one on an inactive object) does not move and its
//   delay does not run down.
// - ResetToBeginning sets progress to the beginning of the current direction
//   (0 forwards, 1 backwards) and restarts the delay, without changing
//   whether it plays. SetToEnd sets progress to 1 and stops the playing,
//   without callbacks. SetDirection only changes the direction.
// - Every change of progress calls Sample(progress), where a kind of tween
//   applies its value (position, colour, ...); the base applies nothing.
// - A copy (Instantiate) keeps the settings, the progress and the direction;
//   finished callbacks are not copied.
//
// Main thread only.

#include <functional>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"

namespace vyk::tween {

enum class Style { Once = 0, Loop = 1, PingPong = 2 };
enum class Direction { Reverse = -1, Forward = 1 };

class Tween : public engine::Cloneable<Tween> {
 public:
  using FinishedCallback = std::function<void()>;

  Tween() = default;
  Tween(const Tween& pOther);

  // Seconds of scaled time between a play request and the first move.
  float delay = 0;
  float duration = 1;
  Style style = Style::Once;
  // The group a transition or a tween group selects its tweens by.
  int tweenGroup = 0;

  float progress() const { return progress_; }
  // Sets progress (clamped to 0..1) without changing whether it plays.
  void SetProgress(float pValue);
  bool isPlaying() const { return playing_; }
  bool isForward() const { return forward_; }
  Direction direction() const { return forward_ ? Direction::Forward : Direction::Reverse; }
  void SetDirection(Direction pDirection) { forward_ = pDirection == Direction::Forward; }

  void PlayForward() { Play(true); }
  void PlayReverse() { Play(false); }
  void ResetToBeginning();
  void SetToEnd();
  // Moves a playing tween to the end it plays towards, stops it and raises its finished
  // callbacks; nothing for a tween that is not playing.
  void Complete();
  // Stops the playing where the tween is, without callbacks (it stays enabled).
  void Stop() { playing_ = false; }

  // Returns an id for RemoveOnFinished. An empty callback is not added (id 0).
  int AddOnFinished(FinishedCallback pCallback);
  void RemoveOnFinished(int pId);
  void ClearOnFinished() { finished_.clear(); }

 protected:
  void Update() override;
  virtual void Sample(float /*pProgress*/) {}

  // The object's tween of type T (added when it has none) with its duration set: what the
  // types' Begin functions share before they set their own ends.
  template <class T>
  static T* Attach(engine::GameObject* pObject, float pDuration) {
    if (pObject == nullptr) return nullptr;
    T* tween = pObject->GetComponent<T>();
    if (tween == nullptr) tween = pObject->AddComponent<T>();
    tween->duration = pDuration;
    return tween;
  }
  // Plays forward again from the beginning.
  void Restart() {
    SetDirection(Direction::Forward);
    ResetToBeginning();
    PlayForward();
  }

 private:
  void Play(bool pForward);
  void Finish();

  float progress_ = 0;
  float delayLeft_ = 0;
  bool playing_ = false;
  bool forward_ = true;
  int nextCallbackId_ = 1;
  std::vector<std::pair<int, FinishedCallback>> finished_;
};

}  // namespace vyk::tween

#pragma once
// EngineTime: the engine's clock values for the current frame.
//
// The engine advances it once per frame (Engine::Step): frameCount rises by
// one, unscaledDeltaTime is the frame's real length, deltaTime is that times
// timeScale (capped by maximumDeltaTime before scaling), time and
// unscaledTime add them up. Inside a FixedUpdate call deltaTime is
// fixedDeltaTime and time is fixedTime, as the engine this stands in for
// does.
//
// realtimeSinceStartup is read from the clock when one is set (then it also
// advances within a frame); without a clock (the default, used by tests) it
// is a plain value that Engine::Step advances by the frame's unscaled
// length. Every value can also be set by hand.
//
// Times are kept in double and read as float, so long sessions do not drift.
//
// Main thread only.

#include <functional>
#include <limits>

namespace vyk::engine {

namespace detail {
struct EngineImpl;
}

class EngineTime {
 public:
  // Seconds on any monotonic scale.
  using Clock = std::function<double()>;

  int frameCount() const { return frameCount_; }
  float deltaTime() const { return static_cast<float>(inFixedStep_ ? fixedDeltaTime_ : deltaTime_); }
  float unscaledDeltaTime() const { return static_cast<float>(unscaledDeltaTime_); }
  float time() const { return static_cast<float>(timeAsDouble()); }
  double timeAsDouble() const { return inFixedStep_ ? fixedTime_ : time_; }
  float unscaledTime() const { return static_cast<float>(unscaledTime_); }
  float realtimeSinceStartup() const { return static_cast<float>(realtimeSinceStartupAsDouble()); }
  double realtimeSinceStartupAsDouble() const;
  float timeScale() const { return static_cast<float>(timeScale_); }
  float fixedDeltaTime() const { return static_cast<float>(fixedDeltaTime_); }
  float fixedTime() const { return static_cast<float>(fixedTime_); }
  // Largest unscaled frame length that counts (default: no limit).
  float maximumDeltaTime() const { return static_cast<float>(maximumDeltaTime_); }
  bool inFixedTimeStep() const { return inFixedStep_; }

  void SetFrameCount(int pValue) { frameCount_ = pValue; }
  void SetDeltaTime(double pValue) { deltaTime_ = pValue; }
  void SetUnscaledDeltaTime(double pValue) { unscaledDeltaTime_ = pValue; }
  void SetTime(double pValue) { time_ = pValue; }
  void SetUnscaledTime(double pValue) { unscaledTime_ = pValue; }
  // Without a clock: the value itself; with one: shifts the clock's origin.
  void SetRealtimeSinceStartup(double pValue);
  // Negative values count as 0.
  void SetTimeScale(double pValue) { timeScale_ = pValue < 0 ? 0 : pValue; }
  // Values of 0 or less are ignored.
  void SetFixedDeltaTime(double pValue) {
    if (pValue > 0) fixedDeltaTime_ = pValue;
  }
  void SetFixedTime(double pValue) { fixedTime_ = pValue; }
  void SetMaximumDeltaTime(double pValue) { maximumDeltaTime_ = pValue > 0 ? pValue : kNoLimit; }

  // Reads real time from pClock from now on; realtimeSinceStartup keeps its
  // current value at this moment. An empty clock returns to manual time.
  void SetClock(Clock pClock);
  // The process's steady clock.
  void UseSteadyClock();
  bool HasClock() const { return static_cast<bool>(clock_); }

 private:
  friend class Engine;
  friend struct detail::EngineImpl;
  static constexpr double kNoLimit = std::numeric_limits<double>::infinity();
  void BeginFrame(double pUnscaledDelta);

  int frameCount_ = 0;
  double deltaTime_ = 0;
  double unscaledDeltaTime_ = 0;
  double time_ = 0;
  double unscaledTime_ = 0;
  double manualRealtime_ = 0;
  double timeScale_ = 1;
  double fixedDeltaTime_ = 0.02;
  double fixedTime_ = 0;
  double maximumDeltaTime_ = kNoLimit;
  bool inFixedStep_ = false;
  Clock clock_;
  double clockOrigin_ = 0;
};

}  // namespace vyk::engine

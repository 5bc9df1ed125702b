#include "platform/engine/EngineTime.h"

#include <chrono>

namespace vyk::engine {

double EngineTime::realtimeSinceStartupAsDouble() const {
  return clock_ ? clock_() - clockOrigin_ : manualRealtime_;
}

void EngineTime::SetRealtimeSinceStartup(double pValue) {
  if (clock_) {
    clockOrigin_ = clock_() - pValue;
  } else {
    manualRealtime_ = pValue;
  }
}

void EngineTime::SetClock(Clock pClock) {
  const double now = realtimeSinceStartupAsDouble();
  clock_ = std::move(pClock);
  if (clock_) {
    clockOrigin_ = clock_() - now;
  } else {
    manualRealtime_ = now;
  }
}

void EngineTime::UseSteadyClock() {
  SetClock([] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
  });
}

void EngineTime::BeginFrame(double pUnscaledDelta) {
  const double frame = pUnscaledDelta < maximumDeltaTime_ ? pUnscaledDelta : maximumDeltaTime_;
  ++frameCount_;
  unscaledDeltaTime_ = frame;
  deltaTime_ = frame * timeScale_;
  time_ += deltaTime_;
  unscaledTime_ += frame;
  if (!clock_) manualRealtime_ += pUnscaledDelta;
  inFixedStep_ = false;
}

}  // namespace vyk::engine

/*
 * Serves the engine's clock through one shared ITime object that holds no state of its own. Each
 * getter looks up the current engine on every call and keeps no pointer to it, so with no engine
 * the object still answers, with a neutral value.
 */
#include "app/runtime/Time.h"

#include <cmath>

#include "platform/engine/Engine.h"

namespace vyk::library {

namespace {

class InternalDefaultTime final : public ITime {
 public:
  int CurrentFrame() const override {
    const engine::Engine* e = engine::Engine::Current();
    return e ? e->time().frameCount() : 0;
  }
  float DeltaTime() const override {
    const engine::Engine* e = engine::Engine::Current();
    return e ? e->time().deltaTime() : 0.0f;
  }
  float Time() const override {
    const engine::Engine* e = engine::Engine::Current();
    return e ? e->time().time() : 0.0f;
  }
  float RealTime() const override {
    const engine::Engine* e = engine::Engine::Current();
    return e ? e->time().realtimeSinceStartup() : 0.0f;
  }
  float TimeScale() const override {
    const engine::Engine* e = engine::Engine::Current();
    // The fallback is 1 and not 0, so code that multiplies by the scale keeps normal speed.
    return e ? e->time().timeScale() : 1.0f;
  }
};

}  // namespace

ITime& Time::Default() {
  static InternalDefaultTime internalTime;
  return internalTime;
}

int Time::GetCurrentTimeStampSec() { return static_cast<int>(std::floor(Default().RealTime())); }

float Time::GetTimeAtStartOfCurrentFrame() { return Default().Time(); }

}  // namespace vyk::library

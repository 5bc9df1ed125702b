/*
 * Keeps playback flags, a clock and counters for particle systems, with each control call applied
 * to one system or to those GetComponentsInChildren returns. Playing and paused are never both
 * true. Update advances the clock only while playing.
 */
#include "platform/engine/Particles.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace vyk::engine {

template <class F>
void ParticleSystem::ForSelfAndChildren(bool pWithChildren, F pAction) {
  if (!pWithChildren) {
    pAction(*this);
    return;
  }
  for (ParticleSystem* system : gameObject()->GetComponentsInChildren<ParticleSystem>(true)) pAction(*system);
}

void ParticleSystem::Play(bool pWithChildren) {
  ForSelfAndChildren(pWithChildren, [](ParticleSystem& s) {
    // Only a start from stopped rewinds the clock; resuming or replaying keeps the time.
    if (!s.playing_ && !s.paused_) s.time_ = 0;
    s.playing_ = true;
    s.paused_ = false;
    ++s.plays_;
    if (s.emission.enabled) ++s.particles_;
  });
}

void ParticleSystem::Stop(bool pWithChildren) {
  ForSelfAndChildren(pWithChildren, [](ParticleSystem& s) {
    s.playing_ = false;
    s.paused_ = false;
  });
}

void ParticleSystem::Pause(bool pWithChildren) {
  ForSelfAndChildren(pWithChildren, [](ParticleSystem& s) {
    // A stopped system must not become paused, or the next Play would resume its old time.
    if (!s.playing_) return;
    s.playing_ = false;
    s.paused_ = true;
  });
}

void ParticleSystem::Clear(bool pWithChildren) {
  ForSelfAndChildren(pWithChildren, [](ParticleSystem& s) { s.particles_ = 0; });
}

void ParticleSystem::Simulate(float pTime, bool pWithChildren, bool pRestart) {
  ForSelfAndChildren(pWithChildren, [pTime, pRestart](ParticleSystem& s) {
    if (pRestart) {
      s.particles_ = 0;
      s.time_ = pTime;
    } else {
      s.time_ += pTime;
    }
    // A playing system counts one particle per call, whatever the length of pTime.
    if (s.playing_ && s.emission.enabled && pTime > 0) ++s.particles_;
  });
}

void ParticleSystem::Update() {
  if (!playing_) return;
  const Engine* engine = Engine::Current();
  if (engine == nullptr) return;
  time_ += engine->time().deltaTime();
  // The time is not clamped to the duration and may end slightly past it.
  if (!main.loop && time_ >= main.duration) playing_ = false;
}

}  // namespace vyk::engine

#pragma once
// Particle systems and trails (lines: Renderer.h), headless: they keep the state a caller sets and reads (playing,
// emitting, cleared, prewarm, simulated time), nothing is drawn.
//
// ParticleSystem: Play starts it (and, with pWithChildren, every particle system below it), Stop
// ends it, Clear drops its particles (ParticleCount 0), Simulate(t, children, restart) restarts it
// at time t (restart) or advances it. While playing and emitting, each Play and Simulate counts one
// emitted particle so a test can see that emission happened. A playing system's time advances by
// the frame's scaled length every frame (Play from stopped starts it at 0); one that does not loop
// stops once its time reaches its main duration (5 s by default). Pause halts a playing system
// where it is (not playing, not emitting, its time and particles kept); Play resumes it from there.
//
// Main thread only.

#include <cstdint>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Renderer.h"

namespace vyk::engine {

class ParticleSystem final : public Cloneable<ParticleSystem> {
 public:
  struct MainModule {
    bool prewarm = false;
    bool loop = true;
    float duration = 5.0f;
    Color startColor = Color::white();
  };
  struct EmissionModule {
    bool enabled = true;
  };
  // The sheet of frames the particles draw from: tiles across (numTilesX) and down (numTilesY),
  // animated over the whole sheet or one row, the frame over time and the start frame (both
  // constants, as fractions of the sheet). Kept only.
  struct TextureSheetAnimationModule {
    enum class Animation : int32_t { WholeSheet = 0, SingleRow = 1 };
    bool enabled = false;
    int32_t numTilesX = 1;
    int32_t numTilesY = 1;
    Animation animation = Animation::WholeSheet;
    bool useRandomRow = true;
    float frameOverTime = 0;
    float startFrame = 0;
  };
  MainModule main;
  EmissionModule emission;
  TextureSheetAnimationModule textureSheetAnimation;

  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return playing_ && emission.enabled; }
  bool isPaused() const { return paused_; }
  int32_t particleCount() const { return particles_; }
  float time() const { return time_; }
  int32_t PlayCount() const { return plays_; }

  void Play(bool pWithChildren = true);
  void Stop(bool pWithChildren = true);
  void Pause(bool pWithChildren = true);
  void Clear(bool pWithChildren = true);
  void Simulate(float pTime, bool pWithChildren = true, bool pRestart = true);

 protected:
  void Update() override;

 private:
  template <class F>
  void ForSelfAndChildren(bool pWithChildren, F pAction);
  bool playing_ = false;
  bool paused_ = false;
  int32_t particles_ = 0;
  int32_t plays_ = 0;
  float time_ = 0;
};

class TrailRenderer final : public Cloneable<TrailRenderer, Renderer> {
 public:
  bool emitting = true;
  int32_t positionCount() const { return positions_; }
  // Records one trail point while enabled and emitting.
  void AddPosition() {
    if (enabled() && emitting) ++positions_;
  }
  void Clear() { positions_ = 0; }

 private:
  int32_t positions_ = 0;
};

}  // namespace vyk::engine

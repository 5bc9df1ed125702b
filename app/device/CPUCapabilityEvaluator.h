#pragma once
// CPUCapabilityEvaluator: lowers SystemCapability's CPU rating while the frame rate stays
// below a target.
//
// Made, it sets the CPU rating to High and listens to the heartbeat's per-frame event. While
// calculating, each frame updates the counter and reads it. A reading of 0 or below is no
// measurement (the counter reads 0 for the whole interval after StartCalculate resets it, and
// while no time passes) and is left out. The measured frames are judged in windows of
// RATING_WINDOW_FRAMES: a window whose mean reading is below its target by more than
// FRAMERATE_DIP_MARGIN of it (as floats) is a dip. A window's target is the tracking's target,
// or the engine's target frame rate (engine::Application::targetFrameRate) where that is lower:
// the game's own lower frame rate is no dip of the device. When the engine's rate changes, the
// counter is reset and the window begun is dropped, so no window mixes readings of two rates
// (the counter's reading lags its frames by up to an interval).
// The first window after a start is not judged, so the slow frames of a start-up (the scenes
// being built, the first answers coming in) are never held against the device. Dips add up
// across good windows (a good one never clears them) and the dip after MAX_FRAMERATE_DIPS
// lowers the rating one step, unless it is Low already (or Unknown), and starts the count again.
//
// Dispose (also run by the destructor) stops listening; it is safe twice. A heartbeat that is
// an engine component is watched: once it is gone the evaluator neither calls nor
// unsubscribes from it.
//
// Main thread only. Not copyable or movable (the heartbeat holds its address).

#include <cstdint>
#include <memory>

#include "core/IHeartbeat.h"

namespace vyk::library {

class IFPSCounter;

class CPUCapabilityEvaluator {
 public:
  // Throws std::invalid_argument for a missing heartbeat or counter.
  CPUCapabilityEvaluator(IHeartbeat* pHeartbeat, std::shared_ptr<IFPSCounter> pFPSCounter);
  ~CPUCapabilityEvaluator();
  CPUCapabilityEvaluator(const CPUCapabilityEvaluator&) = delete;
  CPUCapabilityEvaluator& operator=(const CPUCapabilityEvaluator&) = delete;

  void Dispose();
  // Resets, then tracks against the given rate.
  void StartCalculate(int32_t pTargetFpsRate);
  // Resets (tracking stops).
  void EndCalculate();
  // Resets the counter; no dips, not calculating, target 0.
  void Reset();

  int32_t FrameRateDipCount() const { return frameRateDipCount; }
  bool IsCalculating() const { return isCalculating; }
  int32_t TargetFpsRate() const { return targetFpsRate; }
  bool IsDisposed() const { return heartbeat == nullptr; }

 private:
  void Update();
  bool HeartbeatAlive() const;

  int32_t frameRateDipCount = 0;
  bool isCalculating = false;
  int32_t targetFpsRate = 0;
  // The window being measured: its readings' sum and count, and whether the start's window is over.
  double windowSum = 0;
  int32_t windowFrames = 0;
  // The frame rate the engine was asked for when the measurement (re)started.
  int32_t engineRate = 0;
  bool startWindowPassed = false;
  IHeartbeat* heartbeat = nullptr;
  // Set when the heartbeat is an engine object: its life token.
  bool heartbeatWatched = false;
  std::weak_ptr<const void> heartbeatLife;
  std::shared_ptr<IFPSCounter> fpsCounter;
};

}  // namespace vyk::library

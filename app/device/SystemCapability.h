#pragma once
// SystemCapability: the device's power ratings, a process-wide static service.
//
// Memory is rated once, from the system memory size, when the service is created: High from
// MEMORY_HIGH MB, Medium from MEMORY_MEDIUM MB, Low below. The CPU rating starts High when the
// service is created and, while tracking runs, drops one step (never below Low) each time the
// measured frame rate has dipped clearly below the target (FRAMERATE_DIP_MARGIN) more than
// MAX_FRAMERATE_DIPS times; it never rises again while tracking. A frame rate the game itself
// lowers (a window that asks the engine for 20 frames per second) is the target while it holds:
// a device that keeps it is not rated down for it. CPUCapabilityHasChanged(before, after) is raised for every
// real change of the CPU rating and never for a set to the current value.
//
// Create may be called again: it rates the memory anew and replaces the evaluator (the old
// one stops listening to its heartbeat first). Destroy disposes the evaluator; the ratings
// keep their values. A heartbeat that is an engine component may be destroyed before the
// service: the evaluator then no longer touches it.
//
// Main thread only (the heartbeat calls the evaluator on the main thread).
//
//   auto counter = std::make_shared<FPSCounter>(SystemCapabilityConsts::UPDATE_INTERVAL, Time::Default());
//   SystemCapability::Create(heartbeat, counter);
//   SystemCapability::StartTrackCPUCapability();
//   ...
//   SystemCapability::Destroy();

#include <cstdint>
#include <memory>

#include "core/IHeartbeat.h"
#include "core/LightweightAction.h"

namespace vyk::library {

class CPUCapabilityEvaluator;
class IFPSCounter;

struct SystemCapabilityConsts {
  // MB of system memory from which the memory rating is High.
  static constexpr int32_t MEMORY_HIGH = 1024;
  // MB from which it is Medium.
  static constexpr int32_t MEMORY_MEDIUM = 512;
  // Dips below the target tolerated; the next one lowers the CPU rating.
  static constexpr int32_t MAX_FRAMERATE_DIPS = 3;
  // Seconds over which the frame counter averages.
  static constexpr float UPDATE_INTERVAL = 0.5f;
  // The default target frame rate of the CPU tracking.
  static constexpr int32_t DEFAULT_FPS = 30;
  // Measured frames whose readings make one judgement of the CPU rating (their mean against the
  // target). The first window after a start is not judged: it holds the start-up's own frames.
  static constexpr int32_t RATING_WINDOW_FRAMES = 30;
  // A window is a dip only when its mean reading falls below the target by more than this
  // fraction of it (below 28.5 against 30, below 19 against 20). A loop paced to deadlines
  // reads at or above its target on average, whatever its sleeps' jitter (float readings of
  // exact 30 fps frames read 29.999998, one late wake-up per interval costs well under 1 %), so
  // only a device whose frames take longer than the interval, by some 1.8 ms a frame at 30 fps,
  // is rated down.
  static constexpr float FRAMERATE_DIP_MARGIN = 0.05f;
};

class SystemCapability {
 public:
  enum class Power : int32_t { Unknown = 0, Low = 1, Medium = 2, High = 3 };
  using CapabilityChanged = LightweightAction<Power, Power>;

  SystemCapability() = delete;

  static Power CPU();
  // Stores a different rating and raises CPUCapabilityHasChanged(before, after); the current
  // value again does nothing.
  static void SetCPU(Power pValue);
  static Power Memory();
  // The counter handed to Create (nullptr before).
  static std::shared_ptr<IFPSCounter> FPSCounter();
  // The evaluator made by Create (nullptr before, and after Destroy).
  static std::shared_ptr<CPUCapabilityEvaluator> CPUEvaluator();
  static CapabilityChanged& CPUCapabilityHasChanged();

  // Rates the memory from the system memory size, sets the CPU rating to Unknown without an
  // event, keeps the counter and makes the evaluator on the heartbeat (which raises the CPU
  // rating to High, with the event). Throws std::invalid_argument, changing nothing, for a
  // missing heartbeat or counter.
  static void Create(IHeartbeat* pHeartbeat, std::shared_ptr<IFPSCounter> pFPSCounter);
  // Disposes the evaluator (it stops listening to the heartbeat). Safe without one.
  static void Destroy();
  // Starts tracking against DEFAULT_FPS, or against the given rate. Throws std::logic_error
  // before Create (and after Destroy).
  static void StartTrackCPUCapability();
  static void StartTrackCPUCapability(int32_t pTargetFpsRate);
  // Stops tracking (the evaluator resets). Does nothing without an evaluator.
  static void EndTrackCPUCapability();
};

}  // namespace vyk::library

#pragma once
// ITime: a time source. The library's time-based tools read time through one given to them
// at construction, so tests drive them with a hand-set source; Time::Default() reads the
// engine's clock.
//
// Main thread only (the engine's clock belongs to it).

namespace vyk::library {

class ITime {
 public:
  virtual ~ITime() = default;
  // The frame counter.
  virtual int CurrentFrame() const = 0;
  // Scaled seconds of the last frame.
  virtual float DeltaTime() const = 0;
  // Scaled seconds since start-up.
  virtual float Time() const = 0;
  // Seconds since start-up, unaffected by the time scale.
  virtual float RealTime() const = 0;
  // The factor applied to scaled time.
  virtual float TimeScale() const = 0;
};

}  // namespace vyk::library

#pragma once
// BatteryTracker: a label that shows how fast the battery drains, in percent of a full charge
// per hour ("{0:F} BAT": two decimals), green while charging or steady, red while draining.
//
// Every PollIntervalInSeconds of game time it reads the battery level; once the level moved by
// at least measurementInterval since the last reading, the rate is that change per hour of real
// (UTC) time since then. A level the system does not know (below 0) is never a reading. The
// label is the Text component of the tracker's own scene object.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/engine/Component.h"

namespace vyk::engine {
class Text;
}

namespace vyk::library {

class BatteryTracker final : public engine::Cloneable<BatteryTracker> {
 public:
  BatteryTracker() = default;
  // A copy takes the settings and the clock; it takes its own label and first reading when it
  // starts.
  BatteryTracker(const BatteryTracker& pOther)
      : Cloneable(pOther),
        PollIntervalInSeconds(pOther.PollIntervalInSeconds),
        measurementInterval(pOther.measurementInterval),
        utcNowMs(pOther.utcNowMs) {}
  BatteryTracker& operator=(const BatteryTracker&) = delete;

  // Milliseconds of UTC time (tests give their own clock).
  using UtcClock = std::function<int64_t()>;

  void SetClock(UtcClock pClock) { utcNowMs = std::move(pClock); }
  void Start() override;
  void Update() override;

  // The label text and colour of a rate (fraction of a charge per hour).
  static std::string FormatRate(float pRate);
  float LastRate() const { return lastRate; }

  float PollIntervalInSeconds = 0.5f;
  float measurementInterval = 0.01f;

 private:
  void Show(float pRate);
  int64_t Now() const;

  float lastMeasurement = 0.0f;
  int64_t lastTime = 0;
  float waited = 0.0f;
  float lastRate = 0.0f;
  engine::Text* uiText = nullptr;
  UtcClock utcNowMs;
};

// HUDGameRevision: the revision label of the bottom-right corner (WIDTH x HEIGHT pixels). It
// removes its own scene object as soon as it is created, so it never shows anything.
class HUDGameRevision final : public engine::Cloneable<HUDGameRevision> {
 public:
  static constexpr int32_t WIDTH = 100;
  static constexpr int32_t HEIGHT = 40;
  void Awake() override;
};

}  // namespace vyk::library

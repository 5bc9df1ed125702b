/*
 * Turns battery readings into a signed hourly rate on a label. Start takes a baseline level and
 * time, Update measures later levels against it, and Show stores and paints the result.
 */
#include "app/device/BatteryTracker.h"

#include <fmt/format.h>

#include <chrono>
#include <cmath>

#include "platform/device/Battery.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Text.h"

namespace vyk::library {

int64_t BatteryTracker::Now() const {
  if (utcNowMs) return utcNowMs();
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void BatteryTracker::Start() {
  uiText = gameObject()->GetComponent<engine::Text>();
  lastTime = Now();
  lastMeasurement = device::Battery::batteryLevel();
  Show(0.0f);
}

void BatteryTracker::Update() {
  const auto* engine = engine::Engine::Current();
  waited += engine != nullptr ? engine->time().deltaTime() : 0.0f;
  if (waited < PollIntervalInSeconds) return;
  waited = 0.0f;
  const float level = device::Battery::batteryLevel();
  // An unknown level becomes the baseline, so the next known one only replaces it and yields no
  // rate.
  if (level < 0.0f || lastMeasurement < 0.0f) {
    lastMeasurement = level;
    lastTime = Now();
    return;
  }
  // The baseline stays put on a small change, so a slow drain adds up over several polls.
  if (std::fabs(level - lastMeasurement) < measurementInterval) return;
  const int64_t now = Now();
  const double elapsedSeconds = static_cast<double>(now - lastTime) / 1000.0;
  // From 0.50 to 0.48 in 720 seconds is -0.02 * 3600 / 720 = -0.1, shown as -10.00 BAT.
  if (elapsedSeconds > 0.0) Show(static_cast<float>((level - lastMeasurement) * 3600.0 / elapsedSeconds));
  lastMeasurement = level;
  lastTime = now;
}

std::string BatteryTracker::FormatRate(float pRate) { return fmt::format("{:.2f} BAT", pRate * 100.0f); }

void BatteryTracker::Show(float pRate) {
  lastRate = pRate;
  if (uiText == nullptr) return;
  uiText->SetText(FormatRate(pRate));
  uiText->SetColor(pRate >= 0.0f ? engine::Vector4(0, 1, 0, 1) : engine::Vector4(1, 0, 0, 1));
}

void HUDGameRevision::Awake() { engine::Destroy(gameObject()); }

}  // namespace vyk::library

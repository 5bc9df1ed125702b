#include "app/device/CPUCapabilityEvaluator.h"

#include <stdexcept>
#include <utility>

#include "app/device/IFPSCounter.h"
#include "app/device/SystemCapability.h"
#include "platform/engine/Application.h"
#include "platform/engine/Object.h"

namespace vyk::library {

CPUCapabilityEvaluator::CPUCapabilityEvaluator(IHeartbeat* pHeartbeat, std::shared_ptr<IFPSCounter> pFPSCounter)
    : heartbeat(pHeartbeat), fpsCounter(std::move(pFPSCounter)) {
  if (heartbeat == nullptr) throw std::invalid_argument("CPUCapabilityEvaluator: no heartbeat");
  if (!fpsCounter) throw std::invalid_argument("CPUCapabilityEvaluator: no frame-rate counter");
  if (const auto* object = dynamic_cast<const engine::Object*>(heartbeat)) {
    heartbeatWatched = true;
    heartbeatLife = object->LifeToken();
  }
  SystemCapability::SetCPU(SystemCapability::Power::High);
  heartbeat->SubscribeOnUpdate(IHeartbeat::UpdateDelegate::From(this, &CPUCapabilityEvaluator::Update));
}

CPUCapabilityEvaluator::~CPUCapabilityEvaluator() { Dispose(); }

bool CPUCapabilityEvaluator::HeartbeatAlive() const { return heartbeat != nullptr && (!heartbeatWatched || !heartbeatLife.expired()); }

void CPUCapabilityEvaluator::Dispose() {
  if (HeartbeatAlive()) {
    heartbeat->UnsubscribeOnUpdate(IHeartbeat::UpdateDelegate::From(this, &CPUCapabilityEvaluator::Update));
  }
  heartbeat = nullptr;
}

void CPUCapabilityEvaluator::StartCalculate(int32_t pTargetFpsRate) {
  Reset();
  targetFpsRate = pTargetFpsRate;
  isCalculating = true;
}

void CPUCapabilityEvaluator::EndCalculate() { Reset(); }

void CPUCapabilityEvaluator::Reset() {
  fpsCounter->Reset();
  frameRateDipCount = 0;
  isCalculating = false;
  targetFpsRate = 0;
  windowSum = 0;
  windowFrames = 0;
  engineRate = engine::Application::targetFrameRate();
  startWindowPassed = false;
}

void CPUCapabilityEvaluator::Update() {
  if (!isCalculating) return;
  // The game changed the frame rate it asks of the engine (a window opened or closed): the
  // counter's readings of the old rate say nothing of the device at the new one, so the
  // measurement starts again (the counter reads nothing for its next interval).
  if (const int rate = engine::Application::targetFrameRate(); rate != engineRate) {
    engineRate = rate;
    fpsCounter->Reset();
    windowSum = 0;
    windowFrames = 0;
  }
  fpsCounter->UpdateFPS();
  const float reading = fpsCounter->GetFramePerSec();
  // No reading yet (the interval after a start) or only frames in which no time passed: nothing
  // was measured, so nothing is held against the device.
  if (!(reading > 0.0f)) return;
  windowSum += reading;
  if (++windowFrames < SystemCapabilityConsts::RATING_WINDOW_FRAMES) return;
  const auto mean = static_cast<float>(windowSum / windowFrames);
  const int32_t target = engineRate > 0 && engineRate < targetFpsRate ? engineRate : targetFpsRate;
  windowSum = 0;
  windowFrames = 0;
  if (!startWindowPassed) {  // the start-up's frames
    startWindowPassed = true;
    return;
  }
  const float dipBelow = static_cast<float>(target) * (1.0f - SystemCapabilityConsts::FRAMERATE_DIP_MARGIN);
  if (!(mean < dipBelow)) return;
  ++frameRateDipCount;
  if (frameRateDipCount <= SystemCapabilityConsts::MAX_FRAMERATE_DIPS) return;
  using Power = SystemCapability::Power;
  const Power current = SystemCapability::CPU();
  if (current == Power::High || current == Power::Medium) {
    SystemCapability::SetCPU(static_cast<Power>(static_cast<int32_t>(current) - 1));
  }
  frameRateDipCount = 0;
}

}  // namespace vyk::library

/*
 * Keeps the ratings, the counter, the evaluator and the change event in one State object that the
 * static methods reach through S(). Create fills it and must come before tracking starts; the
 * tracking calls then forward to the evaluator. SetCPU stores a rating and tells the subscribers,
 * while Create writes Unknown straight into the state.
 */
#include "app/device/SystemCapability.h"

#include <stdexcept>
#include <utility>

#include "app/device/CPUCapabilityEvaluator.h"
#include "app/device/IFPSCounter.h"
#include "platform/engine/SystemInfo.h"

namespace vyk::library {
namespace {

struct State {
  SystemCapability::Power cpu = SystemCapability::Power::Unknown;
  SystemCapability::Power memory = SystemCapability::Power::Unknown;
  std::shared_ptr<IFPSCounter> fpsCounter;
  std::shared_ptr<CPUCapabilityEvaluator> evaluator;
  SystemCapability::CapabilityChanged changed;
};

// Built at the first call, so code that runs during static initialisation can use it whatever the
// order of the files.
State& S() {
  static State state;
  return state;
}

}  // namespace

SystemCapability::Power SystemCapability::CPU() { return S().cpu; }

void SystemCapability::SetCPU(Power pValue) {
  const Power before = S().cpu;
  if (before == pValue) return;
  // Stored before the event is raised, so a subscriber that calls CPU() already reads the new
  // rating.
  S().cpu = pValue;
  S().changed.Invoke(before, pValue);
}

SystemCapability::Power SystemCapability::Memory() { return S().memory; }
std::shared_ptr<IFPSCounter> SystemCapability::FPSCounter() { return S().fpsCounter; }
std::shared_ptr<CPUCapabilityEvaluator> SystemCapability::CPUEvaluator() { return S().evaluator; }
SystemCapability::CapabilityChanged& SystemCapability::CPUCapabilityHasChanged() { return S().changed; }

void SystemCapability::Create(IHeartbeat* pHeartbeat, std::shared_ptr<IFPSCounter> pFPSCounter) {
  if (pHeartbeat == nullptr) throw std::invalid_argument("SystemCapability::Create: no heartbeat");
  if (!pFPSCounter) throw std::invalid_argument("SystemCapability::Create: no frame-rate counter");
  State& state = S();
  const int32_t megabytes = engine::SystemInfo::systemMemorySize();
  // Low is the fallback and the limits are tested from the highest down: 1024 MB gives High, 1023
  // gives Medium, 511 stays Low.
  state.memory = Power::Low;
  if (megabytes >= SystemCapabilityConsts::MEMORY_HIGH) {
    state.memory = Power::High;
  } else if (megabytes >= SystemCapabilityConsts::MEMORY_MEDIUM) {
    state.memory = Power::Medium;
  }
  // Written without SetCPU, so no event is raised; the evaluator made below can then raise High as
  // a real change even if the rating was High before.
  state.cpu = Power::Unknown;
  // A second Create replaces the evaluator: the old one must stop stepping on its heartbeat.
  if (auto old = std::move(state.evaluator)) old->Dispose();
  // Copied here and moved on the next line; the other order would store an empty pointer.
  state.fpsCounter = pFPSCounter;
  state.evaluator = std::make_shared<CPUCapabilityEvaluator>(pHeartbeat, std::move(pFPSCounter));
}

void SystemCapability::Destroy() {
  // The move empties the slot first, so a second Destroy finds nothing to dispose. The counter
  // stays in the state.
  if (auto evaluator = std::move(S().evaluator)) evaluator->Dispose();
}

void SystemCapability::StartTrackCPUCapability() { StartTrackCPUCapability(SystemCapabilityConsts::DEFAULT_FPS); }

void SystemCapability::StartTrackCPUCapability(int32_t pTargetFpsRate) {
  auto evaluator = S().evaluator;
  if (!evaluator) throw std::logic_error("SystemCapability: the CPU tracking needs Create first");
  evaluator->StartCalculate(pTargetFpsRate);
}

void SystemCapability::EndTrackCPUCapability() {
  if (auto evaluator = S().evaluator) evaluator->EndCalculate();
}

}  // namespace vyk::library

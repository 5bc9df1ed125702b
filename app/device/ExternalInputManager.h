#pragma once
// ExternalInputManager: IExternalInputManager over the engine's device information. Once per
// frame (in the main-loop utility's update list) it reads the network reachability and the
// battery and raises the matching change event when a value differs from the last one read.
//
// Main thread only. Dispose (also run by the destructor) leaves the update list.

#include <memory>

#include "app/device/IExternalInputManager.h"
#include "core/IMainLoopUtility.h"
#include "platform/di/IDisposable.h"

namespace vyk::quillon {

class ExternalInputManager final : public IExternalInputManager, public di::IDisposable {
 public:
  explicit ExternalInputManager(std::shared_ptr<library::IMainLoopUtility> pMainLoopUtility);
  ~ExternalInputManager() override;
  ExternalInputManager(const ExternalInputManager&) = delete;
  ExternalInputManager& operator=(const ExternalInputManager&) = delete;

  engine::NetworkReachability CurrentConnection() const override { return connection; }
  device::BatteryStatus CurrentBatteryStatus() const override { return batteryStatus; }
  float CurrentBatteryLevel() const override { return batteryLevel; }

  void SubscribeConnectionChanged(const ConnectionChangedEvent::SimpleDelegate& pSubscriber) override {
    connectionChanged.Subscribe(pSubscriber);
  }
  void UnsubscribeConnectionChanged(const ConnectionChangedEvent::SimpleDelegate& pSubscriber) override {
    connectionChanged.Unsubscribe(pSubscriber);
  }
  void SubscribeBatteryChanged(const BatteryChangedEvent::SimpleDelegate& pSubscriber) override {
    batteryChanged.Subscribe(pSubscriber);
  }
  void UnsubscribeBatteryChanged(const BatteryChangedEvent::SimpleDelegate& pSubscriber) override {
    batteryChanged.Unsubscribe(pSubscriber);
  }

  // Reads the device now and raises what changed (the per-frame step).
  void Poll();
  void Dispose() override;

 private:
  std::shared_ptr<library::IMainLoopUtility> mainLoopUtility;
  library::IHeartbeat::UpdateDelegate pollDelegate;
  engine::NetworkReachability connection;
  device::BatteryStatus batteryStatus;
  float batteryLevel;
  ConnectionChangedEvent connectionChanged;
  BatteryChangedEvent batteryChanged;
};

}  // namespace vyk::quillon

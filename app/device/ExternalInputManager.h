#pragma once
// ExternalInputManager: IExternalInputManager over the engine's device information, and the
// dispatcher of the device back key. Its start-up job (Initialize, level 5) reads the device and
// subscribes the per-frame step to the main-loop utility; a session or game reset disposes it (all
// back-key registrations and change subscribers are dropped) until the job runs again.
//
// Per frame: when the back key (Escape) went down in this frame, the press is dispatched; the
// battery is polled every 31 seconds and the network reachability every 15 seconds of real time
// (both at the first step), each raising its change event when a value differs from the last one
// read. The poll times advance by whole intervals, so after a long pause each frame makes one poll
// step until they have caught up.
//
// Back key: consumers register under a priority (a consumer registered twice is called twice).
// A press visits the priorities from the highest down; at a priority where at least one consumer
// can consume, every consumer of it that still can, in registration order, is invoked; the press
// then goes on to the lower priorities.
//
// Main thread only. Dispose (also run by the destructor) leaves the update list.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "app/device/IDeviceBackKeyConsumer.h"
#include "app/device/IExternalInputManager.h"
#include "app/startup/BaseGameManager.h"
#include "core/IMainLoopUtility.h"
#include "core/TypeName.h"
#include "platform/di/IDisposable.h"

namespace vyk::quillon {

class ExternalInputManager final : public BaseGameManager, public IExternalInputManager, public di::IDisposable {
 public:
  static constexpr float NETWORK_UPDATE_INTERVAL = 15.0f;
  static constexpr float BATTERY_UPDATE_INTERVAL = 31.0f;

  explicit ExternalInputManager(std::shared_ptr<library::IMainLoopUtility> pMainLoopUtility);
  ~ExternalInputManager() override;
  ExternalInputManager(const ExternalInputManager&) = delete;
  ExternalInputManager& operator=(const ExternalInputManager&) = delete;

  static const std::vector<MethodDeclaration<ExternalInputManager>>& StartupMethods();
  StartupDeclarations GetStartupDeclarations() override { return DeclarationsOf(*this); }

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

  void RegisterOnBackConsumer(int32_t pPriority, IDeviceBackKeyConsumer* pConsumer);
  void UnregisterOnBackConsumer(int32_t pPriority, IDeviceBackKeyConsumer* pConsumer);
  // Visits the consumers as a back-key press does.
  void DispatchBackKey();

  // The start-up job: reads the device, subscribes the per-frame step.
  void Initialize();
  void ResetManager();
  // The per-frame step.
  void Update();
  void Dispose() override;

 private:
  std::shared_ptr<library::IMainLoopUtility> mainLoopUtility;
  library::IHeartbeat::UpdateDelegate updateDelegate;
  bool isSubscribed = false;
  std::map<int32_t, std::vector<IDeviceBackKeyConsumer*>> OnBackConsumersMap;
  engine::NetworkReachability connection;
  device::BatteryStatus batteryStatus;
  float batteryLevel;
  float lastNetworkUpdate = 0.0f;
  float lastBatteryUpdate = 0.0f;
  ConnectionChangedEvent connectionChanged;
  BatteryChangedEvent batteryChanged;
};

VYK_TYPE_NAME(ExternalInputManager, "VYK.Quillon.ExternalInputManager")

}  // namespace vyk::quillon

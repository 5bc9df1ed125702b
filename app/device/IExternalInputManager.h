#pragma once
// IExternalInputManager: the device's external state as the UI sees it: network reachability
// and battery, each with a change event. (The window system's input manager grows from this
// contract; the device status display needs only these.)
//
// Guarantees: a change event is raised on the main thread, once per change, after the current
// value has been updated; subscribers run from the last subscribed to the first.
//
// Main thread only.

#include "core/LightweightAction.h"
#include "platform/device/Battery.h"
#include "platform/engine/Application.h"

namespace vyk::quillon {

class IExternalInputManager {
 public:
  using ConnectionChangedEvent = library::LightweightAction<engine::NetworkReachability>;
  using BatteryChangedEvent = library::LightweightAction<device::BatteryStatus, float>;

  virtual ~IExternalInputManager() = default;

  virtual engine::NetworkReachability CurrentConnection() const = 0;
  virtual device::BatteryStatus CurrentBatteryStatus() const = 0;
  virtual float CurrentBatteryLevel() const = 0;

  virtual void SubscribeConnectionChanged(const ConnectionChangedEvent::SimpleDelegate& pSubscriber) = 0;
  virtual void UnsubscribeConnectionChanged(const ConnectionChangedEvent::SimpleDelegate& pSubscriber) = 0;
  virtual void SubscribeBatteryChanged(const BatteryChangedEvent::SimpleDelegate& pSubscriber) = 0;
  virtual void UnsubscribeBatteryChanged(const BatteryChangedEvent::SimpleDelegate& pSubscriber) = 0;
};

}  // namespace vyk::quillon

#pragma once
// IDeviceScalerManager: the device scaling service as the loading screen's low-end device prompt
// sees it: whether it halts the start-up for a low-end device, the event raised when that halt
// begins and ends, and the player's choice to go on anyway (the named action
// "ResumeGameFromLowEndDevicePause": stop prompting, then resume); and, for the components that
// follow the device's scaling, the row chosen for this device (none before the manager's
// start-up job has chosen one) with the event raised each time a row is applied.
//
// The event may be subscribed from any thread; it is raised on the main thread.

#include <optional>

#include "core/Delegate.h"
#include "records/DeviceScalerDataStorage.h"

namespace vyk::quillon {

class IDeviceScalerManager {
 public:
  using StatusDelegate = library::Delegate<void()>;

  virtual ~IDeviceScalerManager() = default;
  virtual bool IsHalting() const = 0;
  virtual void SubscribeOnLowEndDevicePromptStatusChanged(const StatusDelegate& pSubscriber) = 0;
  virtual void UnsubscribeOnLowEndDevicePromptStatusChanged(const StatusDelegate& pSubscriber) = 0;
  virtual void ResumeGameFromLowEndDevicePause() = 0;

  // The device-scaling row chosen for this device; none yet by default.
  virtual std::optional<data::DeviceScalerDataEntry> CurrentSettings() const { return std::nullopt; }
  virtual void SubscribeOnDeviceSettingsDidChange(const StatusDelegate& pSubscriber) { (void)pSubscriber; }
  virtual void UnsubscribeOnDeviceSettingsDidChange(const StatusDelegate& pSubscriber) { (void)pSubscriber; }
};

}  // namespace vyk::quillon

#pragma once
// IDeviceScalerManager: the device scaling service as the loading screen's low-end device prompt
// sees it: whether it halts the start-up for a low-end device, the event raised when that halt
// begins and ends, and the player's choice to go on anyway (the named action
// "ResumeGameFromLowEndDevicePause": stop prompting, then resume).
//
// The event may be subscribed from any thread; it is raised on the main thread.

#include "core/Delegate.h"

namespace vyk::quillon {

class IDeviceScalerManager {
 public:
  using StatusDelegate = library::Delegate<void()>;

  virtual ~IDeviceScalerManager() = default;
  virtual bool IsHalting() const = 0;
  virtual void SubscribeOnLowEndDevicePromptStatusChanged(const StatusDelegate& pSubscriber) = 0;
  virtual void UnsubscribeOnLowEndDevicePromptStatusChanged(const StatusDelegate& pSubscriber) = 0;
  virtual void ResumeGameFromLowEndDevicePause() = 0;
};

}  // namespace vyk::quillon

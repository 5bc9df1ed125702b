#pragma once
// IDeviceBackKeyConsumer: what the device back key reaches: the window manager (for the windows on
// screen) and every back-key component that registers itself with the external input manager.
//
// Main thread only.

namespace vyk::quillon {

class IDeviceBackKeyConsumer {
 public:
  virtual ~IDeviceBackKeyConsumer() = default;
  virtual void InvokeBackKey() = 0;
  virtual bool CanConsumeBackKeyPress() = 0;
};

}  // namespace vyk::quillon

#pragma once
// DeviceSafeAreaBufferRect: keeps a window's content clear of rounded screen corners and notches
// by insetting its rectangle from its parent by the fractions the device-scaling settings give
// for the running device ("RoundedCornerBuffer": "top;right;bottom;left", each a fraction of
// the parent's size, read in the invariant number format whatever the process's locale).
//
// Guarantees:
//   - The scaling service is asked for when the component is enabled, at once when bound,
//     else as soon as it is bound; each settings change of the service re-applies the inset,
//     and disabling stops listening.
//   - The component's own change of its rectangle does not re-enter it.
//   - No service, no settings, no buffer text, a text that is not four numbers, or no
//     rectangle on the object or its parent: the rectangle is left as it is.
//
// Main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/device/IDeviceScalerManager.h"
#include "platform/engine/Component.h"

namespace vyk::quillon {

class DeviceSafeAreaBufferRect : public engine::Cloneable<DeviceSafeAreaBufferRect> {
 public:
  float leftBufferMultiplier = 1;
  float rightBufferMultiplier = 1;
  float topBufferMultiplier = 1;
  float bottomBufferMultiplier = 1;
  int32_t leftBufferOffset = 0;
  int32_t rightBufferOffset = 0;
  int32_t topBufferOffset = 0;
  int32_t bottomBufferOffset = 0;

  DeviceSafeAreaBufferRect() = default;
  DeviceSafeAreaBufferRect(const DeviceSafeAreaBufferRect& pOther);

  void EnforceDimensions();
  // The fixed-inset mode (called by editor-wired events): 0.037 of the parent's width on the
  // sides, 0.064 of its height at the bottom, plus the pixel offsets.
  void EnforceIPhoneXDimensions();

  // "top;right;bottom;left" as four invariant decimal numbers; none for anything else.
  static std::optional<std::array<float, 4>> ParseBuffer(const std::string& pText);
  const std::shared_ptr<IDeviceScalerManager>& DeviceManager() const { return deviceManager; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnRectTransformDimensionsChange() override;

 private:
  void OnManager(std::shared_ptr<IDeviceScalerManager> pManager);
  IDeviceScalerManager::StatusDelegate ChangedDelegate();

  std::shared_ptr<IDeviceScalerManager> deviceManager;
  bool transformDimensionsChangeWasSelfCaused = false;
  bool subscribed = false;
};

}  // namespace vyk::quillon

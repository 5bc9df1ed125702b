#pragma once
// DeviceConditionToggle: shows scene objects by the device-scaling row chosen for this device,
// rather than by a condition set.
//
// Toggle (at each enabling and each time the device scaler applies a row): the device matches
// when the chosen row's name contains DeviceRef (ordinal, case-sensitive substring; an empty
// DeviceRef matches every row). Each item in order: with IsDebug set its target is hidden;
// otherwise a matching device shows the target unless the item is inverted (then hides it), and
// a device that does not match hides every target. While no row has been chosen yet (or there is
// no device scaler), the targets are left untouched.
//
// Copies (Instantiate): a copy keeps IsDebug, DeviceRef and the items, with targets inside the
// copied subtree pointed at their copies; it subscribes to the device scaler when it wakes.
//
// Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "app/device/IDeviceScalerManager.h"
#include "platform/engine/CloneRemap.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace vyk::quillon {

class DeviceConditionToggle final : public engine::Cloneable<DeviceConditionToggle> {
 public:
  DeviceConditionToggle() = default;
  // The scene settings only: the copy finds the device scaler when it wakes.
  DeviceConditionToggle(const DeviceConditionToggle& pOther)
      : engine::Cloneable<DeviceConditionToggle>(pOther), IsDebug(pOther.IsDebug), DeviceRef(pOther.DeviceRef),
        Targets(pOther.Targets) {}
  DeviceConditionToggle& operator=(const DeviceConditionToggle&) = delete;
  void RemapCopiedParts(const engine::CloneRemap& pMap) {
    for (auto& item : Targets) engine::RemapToCopy(item.Target, pMap);
  }

  struct ToggleItem {
    engine::Ref<engine::GameObject> Target;
    bool Invert = false;
  };

  bool IsDebug = false;
  std::string DeviceRef;
  std::vector<ToggleItem> Targets;

  void Toggle();
  std::string_view DebugFilter() const override { return "Conditions"; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  std::shared_ptr<IDeviceScalerManager> deviceManager;
};

}  // namespace vyk::quillon

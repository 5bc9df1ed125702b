/*
 * Shows or hides a list of targets according to the device row currently chosen, rechecking on
 * enabling and on each settings change between waking and destruction.
 */
#include "logic/conditions/DeviceConditionToggle.h"

#include "app/runtime/GameContainer.h"

namespace vyk::quillon {

void DeviceConditionToggle::Awake() {
  deviceManager = library::GameContainer::Resolve<IDeviceScalerManager>();
  if (deviceManager) {
    deviceManager->SubscribeOnDeviceSettingsDidChange(
        IDeviceScalerManager::StatusDelegate::From(this, &DeviceConditionToggle::Toggle));
  }
}

void DeviceConditionToggle::OnEnable() { Toggle(); }

void DeviceConditionToggle::OnDestroy() {
  if (!deviceManager) return;
  // Built from the same object and method as the subscription, so that it names the same handler.
  deviceManager->UnsubscribeOnDeviceSettingsDidChange(
      IDeviceScalerManager::StatusDelegate::From(this, &DeviceConditionToggle::Toggle));
  deviceManager.reset();
}

void DeviceConditionToggle::Toggle() {
  const auto row = deviceManager ? deviceManager->CurrentSettings() : std::nullopt;
  if (!row) return;
  // A row without a name is treated as an empty one, which only an empty DeviceRef matches.
  const bool matches = row->Reference.value_or("").find(DeviceRef) != std::string::npos;
  for (const auto& item : Targets) {
    auto* target = item.Target.Get();
    if (target == nullptr) continue;
    if (IsDebug) {
      target->SetActive(false);
    } else {
      target->SetActive(matches && !item.Invert);
    }
  }
}

}  // namespace vyk::quillon

/*
 * Insets the rectangle through its anchors, using four fractions parsed from the device settings.
 * Enabling requests the scaling service, whose arrival subscribes to settings changes and applies
 * the inset for the first time; later settings changes and outside changes to the rectangle apply
 * it again. A flag shared by both inset modes marks the component's own writes so that they don't
 * trigger another round.
 */
#include "ui/windows/layout/DeviceSafeAreaBufferRect.h"

#include <charconv>
#include <system_error>
#include <vector>

#include "app/runtime/GameContainer.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"

namespace vyk::quillon {

// Copies only the tuning values. The service pointer and the subscription flag start out empty, so
// a copy makes its own subscription when it is enabled.
DeviceSafeAreaBufferRect::DeviceSafeAreaBufferRect(const DeviceSafeAreaBufferRect& pOther)
    : Cloneable(pOther),
      leftBufferMultiplier(pOther.leftBufferMultiplier),
      rightBufferMultiplier(pOther.rightBufferMultiplier),
      topBufferMultiplier(pOther.topBufferMultiplier),
      bottomBufferMultiplier(pOther.bottomBufferMultiplier),
      leftBufferOffset(pOther.leftBufferOffset),
      rightBufferOffset(pOther.rightBufferOffset),
      topBufferOffset(pOther.topBufferOffset),
      bottomBufferOffset(pOther.bottomBufferOffset) {}

std::optional<std::array<float, 4>> DeviceSafeAreaBufferRect::ParseBuffer(const std::string& pText) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    const size_t end = pText.find(';', start);
    parts.push_back(pText.substr(start, end == std::string::npos ? std::string::npos : end - start));
    // Stops at a fifth part, which is enough to reject the text however long it is. A trailing
    // semicolon also counts, since it adds an empty part.
    if (end == std::string::npos || parts.size() > 4) break;
    start = end + 1;
  }
  if (parts.size() != 4) return std::nullopt;
  std::array<float, 4> values{};
  for (size_t i = 0; i < parts.size(); ++i) {
    const std::string& part = parts[i];
    size_t from = part.find_first_not_of(" \t");
    const size_t last = part.find_last_not_of(" \t");
    if (from == std::string::npos) return std::nullopt;
    // std::from_chars accepts a minus sign but no leading plus, so the plus is skipped here; a
    // lone "+" then leaves an empty range and is rejected below.
    if (part[from] == '+') ++from;
    const char* begin = part.data() + from;
    const char* finish = part.data() + last + 1;
    if (begin >= finish) return std::nullopt;
    const auto [at, error] = std::from_chars(begin, finish, values[i], std::chars_format::general);
    // The number must fill the whole trimmed part: " 0.05 " passes, "0.05x" does not.
    if (error != std::errc() || at != finish) return std::nullopt;
  }
  return values;
}

// Subscribing and unsubscribing both build their delegate here, so they name the same object and
// method.
IDeviceScalerManager::StatusDelegate DeviceSafeAreaBufferRect::ChangedDelegate() {
  return IDeviceScalerManager::StatusDelegate::From(this, &DeviceSafeAreaBufferRect::EnforceDimensions);
}

void DeviceSafeAreaBufferRect::OnEnable() {
  if (!library::GameContainer::IsAvailable()) return;
  engine::Ref<DeviceSafeAreaBufferRect> self(this);
  library::GameContainer::ResolveWhenInitialized<IDeviceScalerManager>(
      library::GameContainer::Callback<IDeviceScalerManager>([self](std::shared_ptr<IDeviceScalerManager> pManager) {
        // The service may arrive after this component was destroyed or disabled, and disabling
        // does not cancel the request, so both are checked on arrival.
        DeviceSafeAreaBufferRect* live = self.Get();
        if (live != nullptr && live->isActiveAndEnabled()) live->OnManager(std::move(pManager));
      }));
}

void DeviceSafeAreaBufferRect::OnManager(std::shared_ptr<IDeviceScalerManager> pManager) {
  if (!pManager) return;
  // Enabling more than once before the service is bound can deliver it repeatedly. The earlier
  // subscription is dropped first, while deviceManager still points to the service that holds it.
  if (subscribed && deviceManager) deviceManager->UnsubscribeOnDeviceSettingsDidChange(ChangedDelegate());
  deviceManager = std::move(pManager);
  deviceManager->SubscribeOnDeviceSettingsDidChange(ChangedDelegate());
  subscribed = true;
  EnforceDimensions();
}

void DeviceSafeAreaBufferRect::OnDisable() {
  if (subscribed && deviceManager) deviceManager->UnsubscribeOnDeviceSettingsDidChange(ChangedDelegate());
  subscribed = false;
}

void DeviceSafeAreaBufferRect::OnRectTransformDimensionsChange() {
  // An outside change gets the inset applied again; without the flag, the setters in the methods
  // below could lead back here.
  if (!transformDimensionsChangeWasSelfCaused) EnforceDimensions();
}

void DeviceSafeAreaBufferRect::EnforceDimensions() {
  if (!deviceManager) return;
  const std::optional<data::DeviceScalerDataEntry> settings = deviceManager->CurrentSettings();
  if (!settings || !settings->RoundedCornerBuffer) return;
  const std::optional<std::array<float, 4>> buffer = ParseBuffer(*settings->RoundedCornerBuffer);
  if (!buffer) return;
  auto* own = dynamic_cast<engine::RectTransform*>(transform());
  auto* parent = own != nullptr ? dynamic_cast<engine::RectTransform*>(own->parent()) : nullptr;
  if (own == nullptr || parent == nullptr) return;
  const auto [top, right, bottom, left] = *buffer;
  transformDimensionsChangeWasSelfCaused = true;
  // The parsed order is top, right, bottom, left. With all multipliers at 1, "0.02;0.05;0.03;0.04"
  // gives anchors from (0.04, 0.03) to (0.95, 0.98). Zero offsets then put the edges exactly on
  // the anchors, so the inset scales with the parent.
  own->SetAnchorMin({left * leftBufferMultiplier, bottom * bottomBufferMultiplier});
  own->SetAnchorMax({1 - right * rightBufferMultiplier, 1 - top * topBufferMultiplier});
  own->SetOffsetMin({0, 0});
  own->SetOffsetMax({0, 0});
  own->SetAnchoredPosition({0, 0});
  transformDimensionsChangeWasSelfCaused = false;
}

// Needs no scaling service. It writes only the offsets, which are measured from whatever anchors
// the rectangle has at the time. For a 1000 by 500 parent with multipliers 1 and pixel offsets 0,
// the minimum offset is (37, 32) and the maximum (-37, 0); the top edge takes its pixel offset
// alone.
void DeviceSafeAreaBufferRect::EnforceIPhoneXDimensions() {
  auto* own = dynamic_cast<engine::RectTransform*>(transform());
  auto* parent = own != nullptr ? dynamic_cast<engine::RectTransform*>(own->parent()) : nullptr;
  if (own == nullptr || parent == nullptr) return;
  const float width = parent->rect().width;
  const float height = parent->rect().height;
  transformDimensionsChangeWasSelfCaused = true;
  own->SetOffsetMin({leftBufferMultiplier * 0.037f * width + static_cast<float>(leftBufferOffset),
                     bottomBufferMultiplier * 0.064f * height + static_cast<float>(bottomBufferOffset)});
  own->SetOffsetMax({-rightBufferMultiplier * 0.037f * width - static_cast<float>(rightBufferOffset),
                     -static_cast<float>(topBufferOffset)});
  transformDimensionsChangeWasSelfCaused = false;
}

}  // namespace vyk::quillon

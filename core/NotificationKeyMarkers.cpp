/*
 * Serves one fixed, read-only table of key-holding class names with their test and example flags.
 */
#include "core/NotificationKeyMarkers.h"

#include <array>

namespace vyk::library {

std::span<const NotificationKeyContainer> KeyContainers() noexcept {
  // Static storage keeps the returned span valid after the call. The size must match the rows: a
  // missing row would leave an entry with an empty name.
  static constexpr std::array<NotificationKeyContainer, 9> containers{{
      {"BaseCameraNotifications", {false, false}},
      {"LoadingNotifications", {false, false}},
      {"UpdateMaintenanceNotifications", {false, false}},
      {"ManufacturingNotifications", {false, false}},
      {"MapNotifications", {false, false}},
      {"PlayerBaseNotifications", {false, false}},
      {"NotificationKeys", {false, false}},
      {"TransitionNotifications", {false, false}},
      {"NotificationSenderTestKeys", {true, false}},
  }};
  return containers;
}

}  // namespace vyk::library

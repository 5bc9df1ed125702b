#pragma once
// LoadingNotifications: the keys of the loading screen's notifications; each key's string is
// "VYK.Quillon.LoadingNotifications." followed by its name.
//   STARTUP_HALTED (int: the restart reason: 10000 lost server connection, -1000 game data
//     update, -10001 lost network), raised by the start-up manager when a restart brings the
//     loading screen back with a reason;
//   STARTUP_RESUMED, raised when the player base is shown;
//   STARTUP_TOLV_ERROR (string: the message), "TOLV_ERROR", raised when the account platform
//     login step fails.

#include <cstdint>
#include <string>

#include "core/NotificationKey.h"

namespace vyk::quillon {

struct LoadingNotifications {
  static inline const library::NotificationKey<int32_t> STARTUP_HALTED{
      "VYK.Quillon.LoadingNotifications.STARTUP_HALTED"};
  static inline const library::NotificationKey<> STARTUP_RESUMED{"VYK.Quillon.LoadingNotifications.STARTUP_RESUMED"};
  static inline const library::NotificationKey<std::string> STARTUP_TOLV_ERROR{
      "VYK.Quillon.LoadingNotifications.TOLV_ERROR"};
};

}  // namespace vyk::quillon

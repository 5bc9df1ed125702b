#pragma once
// LocalNotifications: the device's local notifications, the ones the operating system shows
// while the application is closed.
//
// Headless: nothing is shown. Schedule keeps the request as pending and answers a new device
// id (from 1, never reused within the process); Withdraw moves a pending request to the
// withdrawn list; WithdrawAll withdraws every pending one, in scheduling order. Tests read the
// two lists and empty them with Reset.
//
// Guarantees:
//   - A delay below zero is kept as zero (the device shows the notification at once).
//   - Withdrawing an id that is not pending does nothing (it may have been withdrawn already,
//     or never have existed).
//
// Main thread only.

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace vyk::device {

struct LocalNotificationRequest {
  std::string Title;
  std::string Message;
  std::string Ticker;
  std::string SmallIcon;
  std::string LargeIcon;
  // Red, green, blue and alpha of the small icon, each from 0 to 1.
  float Color[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  bool Sound = true;
  bool Vibrate = true;
  bool Lights = true;
  std::chrono::milliseconds Delay{0};
};

struct LocalNotification {
  int32_t Id = 0;
  LocalNotificationRequest Request;
};

class LocalNotifications {
 public:
  LocalNotifications() = delete;

  // Schedules a one-time notification after the request's delay; answers its device id.
  static int32_t Schedule(LocalNotificationRequest pRequest);
  static void Withdraw(int32_t pId);
  static void WithdrawAll();

  static const std::vector<LocalNotification>& Pending();
  static const std::vector<LocalNotification>& Withdrawn();
  // Forgets both lists (the id counter keeps counting).
  static void Reset();
};

}  // namespace vyk::device

#pragma once
// Battery: the device's battery, as the engine reports it.
//
// Headless: the values are settings (defaults: status Unknown, level -1, the engine's answer on
// a device without a battery), so that tests can play any device. ResetToDefaults restores
// them. Main thread only.

#include <cstdint>
#include <string_view>

namespace vyk::device {

enum class BatteryStatus : int32_t { Unknown = 0, Charging = 1, Discharging = 2, NotCharging = 3, Full = 4 };

// The status's name: "Unknown", "Charging", "Discharging", "NotCharging" or "Full"; "Unknown"
// for a value outside the enumeration.
constexpr std::string_view BatteryStatusName(BatteryStatus pStatus) {
  switch (pStatus) {
    case BatteryStatus::Charging: return "Charging";
    case BatteryStatus::Discharging: return "Discharging";
    case BatteryStatus::NotCharging: return "NotCharging";
    case BatteryStatus::Full: return "Full";
    case BatteryStatus::Unknown: break;
  }
  return "Unknown";
}

class Battery {
 public:
  Battery() = delete;

  static BatteryStatus batteryStatus() { return status; }
  // The charge from 0 to 1; -1 when the device reports none.
  static float batteryLevel() { return level; }
  static void SetBattery(BatteryStatus pStatus, float pLevel) {
    status = pStatus;
    level = pLevel;
  }
  static void ResetToDefaults() { SetBattery(BatteryStatus::Unknown, -1.0f); }

 private:
  static inline BatteryStatus status = BatteryStatus::Unknown;
  static inline float level = -1.0f;
};

}  // namespace vyk::device

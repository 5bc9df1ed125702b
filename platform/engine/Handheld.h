#pragma once
// Handheld: the device's vibration motor. Headless: each Vibrate is counted on the current engine
// (nothing without one), for tests to read back.
// Main thread only.

namespace vyk::engine {

class Handheld {
 public:
  Handheld() = delete;

  static void Vibrate();
  // Vibrations since the engine was made.
  static int vibrationCount();
};

}  // namespace vyk::engine

#pragma once
// Handheld: the device's vibration motor and its full-screen movie player. Headless: each Vibrate
// is counted and each movie played is kept by path on the current engine (nothing without one),
// for tests to read back. PlayFullScreenMovie answers whether the movie was played: an empty path
// or no engine plays nothing.
// Main thread only.

#include <string>
#include <string_view>
#include <vector>

namespace vyk::engine {

class Handheld {
 public:
  Handheld() = delete;

  static void Vibrate();
  // Vibrations since the engine was made.
  static int vibrationCount();
  static bool PlayFullScreenMovie(std::string_view pPath);
  // The movies played since the engine was made, oldest first.
  static std::vector<std::string> moviesPlayed();
};

}  // namespace vyk::engine

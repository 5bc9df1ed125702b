#pragma once
// Handheld: the device's vibration motor and its full-screen movie player. Headless: each Vibrate
// is counted and each movie played is kept by path on the current engine (nothing without one),
// for tests to read back. PlayFullScreenMovie answers whether the movie was played: an empty path
// or no engine plays nothing.
//
// The device's movie player holds the calling thread (and so the game loop) until the movie has
// ended or was cancelled. Headless, the call returns at once unless a playback stand-in is set
// (SetMoviePlayback): it runs inside the call with the request, standing for the time the movie
// plays.
// Main thread only.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Color.h"

namespace vyk::engine {

// Which controls the full-screen movie shows: CancelOnInput shows none and ends the movie at any
// touch.
enum class FullScreenMovieControlMode { Full = 0, Minimal = 1, CancelOnInput = 2, Hidden = 3 };
// How the movie fits the screen: AspectFit shows the whole picture, with bars where the aspects
// differ.
enum class FullScreenMovieScalingMode { None = 0, AspectFit = 1, AspectFill = 2, Fill = 3 };

struct MovieRequest {
  std::string path;
  Color background;
  FullScreenMovieControlMode controlMode = FullScreenMovieControlMode::Full;
  FullScreenMovieScalingMode scalingMode = FullScreenMovieScalingMode::AspectFit;
};

class Handheld {
 public:
  Handheld() = delete;

  static void Vibrate();
  // Vibrations since the engine was made.
  static int vibrationCount();
  static bool PlayFullScreenMovie(std::string_view pPath);
  static bool PlayFullScreenMovie(std::string_view pPath, Color pBackground, FullScreenMovieControlMode pControlMode,
                                  FullScreenMovieScalingMode pScalingMode);
  // The stand-in for the time a movie plays, run inside PlayFullScreenMovie (none: returns at once).
  static void SetMoviePlayback(std::function<void(const MovieRequest&)> pPlayback);
  // Every movie played with its options, oldest first.
  static std::vector<MovieRequest> movieRequests();
  // The movies played since the engine was made, oldest first.
  static std::vector<std::string> moviesPlayed();
};

}  // namespace vyk::engine

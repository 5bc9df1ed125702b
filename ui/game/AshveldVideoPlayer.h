#pragma once
// AshveldVideoPlayer: plays the game's full-screen videos (resource paths such as
// "Video/video_battle_victory_01") through the device's movie player.
//
// Guarantees:
//   - PlayVideo answers whether the video was started; one that cannot be (an empty name, no
//     engine) is logged as a warning.
//
// Main thread only.

#include <string_view>

namespace vyk::quillon {

class AshveldVideoPlayer {
 public:
  AshveldVideoPlayer() = delete;
  static bool PlayVideo(std::string_view pName);
};

}  // namespace vyk::quillon

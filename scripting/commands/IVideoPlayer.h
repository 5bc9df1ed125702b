#pragma once
// IVideoPlayer: the full-screen videos the game scripts play ("Video.Play"): PlayVideo plays the
// video named by its path (relative to the built-in streaming files, without extension) and gives
// a task that finishes once the video is over; null when nothing can play. The quests' video
// player implements it and the installer binds it.
//
// Main thread only.

#include <memory>
#include <string>

#include "app/runtime/ITask.h"

namespace vyk::quillon {

class IVideoPlayer {
 public:
  virtual ~IVideoPlayer() = default;
  virtual std::shared_ptr<library::ITask<void>> PlayVideo(const std::string& pVideoPath) = 0;
};

}  // namespace vyk::quillon

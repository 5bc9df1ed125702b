/*
 * Starts a full-screen movie through the engine's handheld call and turns a refusal into a logged
 * warning and false.
 */
#include "ui/game/AshveldVideoPlayer.h"

#include <string>

#include "log/Debug.h"
#include "platform/engine/Handheld.h"

namespace vyk::quillon {

bool AshveldVideoPlayer::PlayVideo(std::string_view pName) {
  if (engine::Handheld::PlayFullScreenMovie(pName)) return true;
  Debug::LogWarning("Video", "video \"" + std::string(pName) + "\" could not be played");
  return false;
}

}  // namespace vyk::quillon

#pragma once
// VideoPlayer: the engine's video player component, which plays a clip on its scene object.
// Headless: nothing is decoded. Play and Stop switch isPlaying; the player's outcomes are raised by
// hand (tests, a developer tool): ReachEnd ends playing and raises loopPointReached (the clip reached
// its end), RaiseError ends playing and raises errorReceived with the player's message. Listeners
// may destroy the player's object while they are called. A copy (Instantiate of a template)
// keeps the clip's path only: it plays nothing and has no listeners.
//
// Main thread only.

#include <string>
#include <utility>

#include "platform/engine/Component.h"
#include "platform/engine/UIEvent.h"

namespace vyk::engine {

class VideoPlayer final : public Cloneable<VideoPlayer> {
 public:
  VideoPlayer() = default;
  VideoPlayer(const VideoPlayer& pOther) : Cloneable(pOther), url(pOther.url) {}
  VideoPlayer& operator=(const VideoPlayer&) = delete;

  // The clip's path (set in the scene).
  std::string url;

  void Play() { playing_ = true; }
  void Stop() {
    playing_ = false;
    ++stops_;
  }
  bool isPlaying() const { return playing_; }
  // How many times Stop was called, for tests.
  int stops() const { return stops_; }

  UIEvent<VideoPlayer*, std::string> errorReceived;
  UIEvent<VideoPlayer*> loopPointReached;

  void ReachEnd() {
    playing_ = false;
    loopPointReached.Invoke(this);
  }
  void RaiseError(std::string pMessage) {
    playing_ = false;
    errorReceived.Invoke(this, std::move(pMessage));
  }

 private:
  bool playing_ = false;
  int stops_ = 0;
};

}  // namespace vyk::engine

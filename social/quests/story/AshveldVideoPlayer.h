#pragma once
// AshveldVideoPlayer: plays a video file full screen over the game through the device's movie
// player and answers a task that completes after playback ("Video/video_battle_victory_01" from the
// battle log window, any video of the scripts' "Video.Play"). While the movie plays the game loop
// stands still, so a keep-alive job on a pool thread pings the server every 5 seconds of the
// device clock meanwhile.
//
// Guarantees:
//   - PlayVideo(path) starts, on the main loop, the movie path + ".mov" on black, cancelled by any
//     touch and fitted whole to the screen, then waits 4 seconds of game time (counted from the
//     movie's end) and completes the task without error. It has no failure path: a missing file or
//     a cancelled movie still ends in a successful task. Null only when there is no task runner or
//     main loop to play on.
//   - The keep-alive job starts with the movie and ends within one 500 ms sleep after the task has
//     completed; it sends a ping request (reply not awaited) whenever 5 seconds have passed since
//     the last ping (or its start), so a 12 s movie pings at 5, 10 and 15 s. The finished flag it
//     reads on its pool thread is atomic. When the playing routine goes without completing (the
//     main loop torn down), the job ends all the same.
//   - The clock and the sleep of the keep-alive are injectable (KeepAliveClock); without a
//     connection no ping is sent, the job still runs.
//
// PlayVideo: main thread. The keep-alive: its pool thread.

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "app/runtime/ITask.h"
#include "app/runtime/ITaskRunner.h"
#include "core/IMainLoopUtility.h"
#include "net/IQuillonServerConnection.h"
#include "scripting/commands/IVideoPlayer.h"

namespace vyk::quillon {

class AshveldVideoPlayer {
 public:
  AshveldVideoPlayer() = delete;

  static constexpr const char* MOVIE_EXTENSION = ".mov";
  static constexpr float RETURN_DELAY_SECONDS = 4.0f;
  static constexpr std::chrono::milliseconds PING_INTERVAL{5000};
  static constexpr std::chrono::milliseconds SLEEP_STEP{500};

  struct KeepAliveClock {
    std::function<std::chrono::steady_clock::time_point()> now;
    std::function<void(std::chrono::milliseconds)> sleep;
    // The device's steady clock and a real sleep.
    static KeepAliveClock Device();
  };
  struct Services {
    std::shared_ptr<library::ITaskRunner> runner;
    std::shared_ptr<library::IMainLoopUtility> mainLoop;
    // Sends one ping request; may be empty.
    std::function<void()> ping;
    KeepAliveClock clock = KeepAliveClock::Device();
  };

  // With the game container's task runner, main loop and connection, and the process-wide clock.
  static std::shared_ptr<library::ITask<void>> PlayVideo(std::string_view pPath);
  static std::shared_ptr<library::ITask<void>> PlayVideo(std::string_view pPath, Services pServices);
  // The clock of the class-wide PlayVideo (the device's by default); tests set their own.
  static void SetKeepAliveClock(KeepAliveClock pClock);
  // A ping through the connection's plain send, dropped once the connection is gone.
  static std::function<void()> PingThrough(const std::shared_ptr<network::IQuillonServerConnection>& pConnection);

  // The keep-alive job's body (its pool thread).
  static void KeepAlive(const std::atomic<bool>& pFinished, const std::function<void()>& pPing, const KeepAliveClock& pClock);
};

// The scripts' videos over AshveldVideoPlayer.
class VideoPlayerService final : public IVideoPlayer {
 public:
  std::shared_ptr<library::ITask<void>> PlayVideo(const std::string& pVideoPath) override {
    return AshveldVideoPlayer::PlayVideo(pVideoPath);
  }
};

}  // namespace vyk::quillon

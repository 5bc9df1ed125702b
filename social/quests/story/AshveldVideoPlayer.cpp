/*
 * Runs a blocking full-screen movie from a main loop routine while a pool job pings the server.
 * PlayVideo gathers the services, starts PlayRoutine and returns the task that the routine later
 * completes. Routine and job share only an atomic flag: the routine sets it, and KeepAlive polls
 * it to know when to stop.
 */
#include "social/quests/story/AshveldVideoPlayer.h"

#include <mutex>
#include <thread>
#include <utility>

#include "app/runtime/GameContainer.h"
#include "log/Debug.h"
#include "net/messages/CoreMessages.h"
#include "platform/di/Container.h"
#include "platform/engine/Color.h"
#include "platform/engine/Handheld.h"
#include "platform/engine/Routine.h"

namespace vyk::quillon {

namespace {

constexpr const char* DEBUG_FILTER = "Video";

// Held for every read and write of the process clock. PlayVideo copies the clock under it, so a
// later SetKeepAliveClock does not affect a movie already started.
std::mutex clockLock;
AshveldVideoPlayer::KeepAliveClock& ProcessClock() {
  static AshveldVideoPlayer::KeepAliveClock clock = AshveldVideoPlayer::KeepAliveClock::Device();
  return clock;
}

// Ends the keep-alive job when the playing routine goes, finished or not.
struct FinishOnExit {
  // Shared with the pool job, which can outlive the routine's frame by up to one sleep.
  std::shared_ptr<std::atomic<bool>> finished;
  ~FinishOnExit() { finished->store(true); }
};

// The parameters are taken by value because the routine resumes after PlayVideo has returned;
// references to the caller's strings or services would dangle.
engine::Routine PlayRoutine(std::string pPath, std::shared_ptr<library::IDummyTask<void>> pTask,
                            AshveldVideoPlayer::Services pServices) {
  auto finished = std::make_shared<std::atomic<bool>>(false);
  const FinishOnExit guard{finished};
  // Started before the movie call, which holds up this thread until playback ends; a job started
  // after it would send no pings during the movie.
  pServices.runner->RunTask([finished, ping = pServices.ping, clock = pServices.clock] {
    AshveldVideoPlayer::KeepAlive(*finished, ping, clock);
  });
  engine::Handheld::PlayFullScreenMovie(pPath + AshveldVideoPlayer::MOVIE_EXTENSION, engine::Color::black(),
                                        engine::FullScreenMovieControlMode::CancelOnInput,
                                        engine::FullScreenMovieScalingMode::AspectFit);
  co_await engine::WaitForSeconds{AshveldVideoPlayer::RETURN_DELAY_SECONDS};
  Debug::Log(DEBUG_FILTER, "Will finish crazy hack for not closing client!");
  // Set before Done, so the job is already told to stop when the task's completion is seen.
  finished->store(true);
  pTask->Done(nullptr);
}

}  // namespace

AshveldVideoPlayer::KeepAliveClock AshveldVideoPlayer::KeepAliveClock::Device() {
  return {[] { return std::chrono::steady_clock::now(); }, [](std::chrono::milliseconds pFor) { std::this_thread::sleep_for(pFor); }};
}

void AshveldVideoPlayer::SetKeepAliveClock(KeepAliveClock pClock) {
  const std::lock_guard<std::mutex> guard(clockLock);
  // A clock lacking either function is replaced whole by the device's, so KeepAlive never calls an
  // empty function.
  ProcessClock() = pClock.now && pClock.sleep ? std::move(pClock) : KeepAliveClock::Device();
}

std::function<void()> AshveldVideoPlayer::PingThrough(const std::shared_ptr<network::IQuillonServerConnection>& pConnection) {
  if (!pConnection) return {};
  // Held weakly so that a playing movie does not prolong the connection's life.
  std::weak_ptr<network::IQuillonServerConnection> weak = pConnection;
  return [weak] {
    if (auto connection = weak.lock()) connection->SendMessage(std::make_shared<network::servermessages::PingNetRequest>());
  };
}

std::shared_ptr<library::ITask<void>> AshveldVideoPlayer::PlayVideo(std::string_view pPath) {
  di::Container* container = library::GameContainer::Container();
  Services services;
  if (container) {
    services.runner = container->TryResolve<library::ITaskRunner>();
    services.mainLoop = container->TryResolve<library::IMainLoopUtility>();
    services.ping = PingThrough(container->TryResolve<network::IQuillonServerConnection>());
  }
  {
    const std::lock_guard<std::mutex> guard(clockLock);
    services.clock = ProcessClock();
  }
  return PlayVideo(pPath, std::move(services));
}

std::shared_ptr<library::ITask<void>> AshveldVideoPlayer::PlayVideo(std::string_view pPath, Services pServices) {
  if (!pServices.runner || !pServices.mainLoop) {
    Debug::LogWarning(DEBUG_FILTER, "video \"" + std::string(pPath) + "\" could not be played: no task runner or main loop");
    return nullptr;
  }
  if (!pServices.clock.now || !pServices.clock.sleep) pServices.clock = KeepAliveClock::Device();
  auto task = pServices.runner->CreateDummyTask();
  // Kept apart because pServices is moved into the routine in the same expression that calls
  // StartRoutine.
  auto mainLoop = pServices.mainLoop;
  if (!mainLoop->StartRoutine(PlayRoutine(std::string(pPath), task, std::move(pServices)))) {
    // No routine runner: nothing plays, and the video counts as over.
    task->Done(nullptr);
  }
  return task;
}

// Sleeps in short steps so the flag is noticed soon. With 500 ms steps the tenth sleep reaches
// 5000 ms, the inner loop ends and a ping goes out; if the flag is set at 4.2 s, the sleep ending
// at 4.5 s sees it and the job returns without a ping. The next interval counts from after the
// ping, so time spent sending shifts later pings.
void AshveldVideoPlayer::KeepAlive(const std::atomic<bool>& pFinished, const std::function<void()>& pPing,
                                   const KeepAliveClock& pClock) {
  Debug::Log(DEBUG_FILTER, "Starting crazy hack for not closing client!");
  auto last = pClock.now();
  while (!pFinished.load()) {
    while (pClock.now() - last < PING_INTERVAL) {
      pClock.sleep(SLEEP_STEP);
      if (pFinished.load()) {
        Debug::Log(DEBUG_FILTER, "Finishing crazy hack for not closing client!");
        return;
      }
    }
    if (pPing) pPing();
    Debug::Log(DEBUG_FILTER, "Pinging server during video playing!");
    last = pClock.now();
  }
  Debug::Log(DEBUG_FILTER, "Finishing crazy hack for not closing client!");
}

}  // namespace vyk::quillon

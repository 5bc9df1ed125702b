// The game client's executable: makes the engine, holds the target frame
// rate and runs frames until --frames have run or SIGINT/SIGTERM asks it to
// stop. The application frame takes over the start-up from here.

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
// --- session start-up (run with --config-url / --server) ---
#include "app/EngineHeartbeat.h"
#include "app/MainLoopUtility.h"
#include "app/Time.h"
#include "net/startup/ServerConnectionStartupManager.h"
#include "net/startup/SessionStartup.h"
#include "platform/engine/GameObject.h"
#include "platform/sdk/ScriptedTolvManager.h"
// --- end session start-up ---

namespace {

// Written by the handler and read after the run to name the stop reason. A volatile sig_atomic_t
// may be written from a signal handler; 0 can mean "no signal" because SIGINT and SIGTERM are
// positive.
volatile std::sig_atomic_t gSignal = 0;

// Runs in signal context, where printing or allocating isn't allowed, so it only records the
// number and asks for the quit. The report is printed by main once the frame loop has ended.
extern "C" void OnQuitSignal(int pSignal) {
  gSignal = pSignal;
  vyk::engine::Engine::RequestQuit();  // sets a lock-free atomic flag only
}

void InstallQuitHandlers() {
  struct sigaction action {};
  action.sa_handler = OnQuitSignal;
  sigemptyset(&action.sa_mask);
  // With no flags the handler stays installed after the first signal, so a second Ctrl+C only
  // repeats the request instead of killing the process during shutdown.
  action.sa_flags = 0;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

// A variable that is set but empty counts as unset, or the path would turn relative. With
// XDG_DATA_HOME unset and HOME=/home/u the result is /home/u/.local/share/vyk-client; with
// neither, the folder lies under the working directory.
std::string DefaultDataDir() {
  namespace fs = std::filesystem;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return (fs::path(xdg) / "vyk-client").string();
  if (const char* home = std::getenv("HOME"); home && *home) {
    return (fs::path(home) / ".local" / "share" / "vyk-client").string();
  }
  return (fs::current_path() / "vyk-client-data").string();
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"Game client"};
  int frames = 0;
  std::string dataDir = DefaultDataDir();
  cli.add_option("--frames", frames, "Run this many frames, then exit (0: until SIGINT/SIGTERM)")
      ->check(CLI::NonNegativeNumber);
  cli.add_option("--data-dir", dataDir, "Persistent data folder (created when missing)");
  // --- session start-up options ---
  std::string configUrl;
  std::string server;
  std::string ipUrl;
  int build = 0;
  cli.add_option("--config-url", configUrl, "Remote configuration address (runs the session start-up)");
  cli.add_option("--server", server, "Game server host:port (runs the session start-up)");
  cli.add_option("--ip-url", ipUrl, "Public address echo service");
  cli.add_option("--build", build, "Client build number")->check(CLI::NonNegativeNumber);
  // --- end session start-up options ---
  CLI11_PARSE(cli, argc, argv);

  std::error_code ec;
  // The return value is also false for a folder that already exists, so success is judged by the
  // error code and the folder test below.
  std::filesystem::create_directories(dataDir, ec);
  if (ec || !std::filesystem::is_directory(dataDir)) {
    std::fprintf(stderr, "client: cannot use data folder '%s': %s\n", dataDir.c_str(),
                 ec ? ec.message().c_str() : "not a folder");
    return 1;
  }

  using vyk::engine::Application;
  using vyk::engine::Engine;
  Application::SetPersistentDataPath(dataDir);

  Engine engine;
  engine.time().UseSteadyClock();
  Engine::SetTargetFrameRate(30);
  InstallQuitHandlers();
  // Tells a supervising process (and the tests) that the quit signals are handled from here on.
  std::printf("client: running (data folder %s)\n", dataDir.c_str());
  std::fflush(stdout);

  // --- session start-up: configuration -> connect -> login -> clock, then frames run on ---
  std::unique_ptr<vyk::quillon::SessionStartup> session;
  // Either option is enough to ask for a session. Without both, the pointer stays null and the
  // frames run with no session.
  if (!configUrl.empty() || !server.empty()) {
    using vyk::quillon::SessionStartup;
    SessionStartup::Options options;
    options.configUrl = configUrl;
    options.ipEchoUrl = ipUrl;
    options.buildNumber = build;
    options.persistentDataPath = dataDir;
    if (!server.empty()) {
      auto endpoint = vyk::quillon::initialization::ServerConnectionStartupManager::ParseEndpoint(server);
      if (!endpoint) {
        std::fprintf(stderr, "client: --server must be host:port, not '%s'\n", server.c_str());
        return 1;
      }
      options.endpoints.push_back(*endpoint);
    }
    auto* heartbeat = vyk::engine::GameObject::Create("_ContainerHeartbeat")->AddComponent<vyk::library::EngineHeartbeat>();
    vyk::library::MainLoopUtility::Create(heartbeat, nullptr);
    // The process-wide time source lives as long as the process.
    std::shared_ptr<vyk::library::ITime> time(&vyk::library::Time::Default(), [](vyk::library::ITime*) {});
    session = std::make_unique<SessionStartup>(vyk::library::MainLoopUtility::Instance(), time,
                                               std::make_shared<vyk::sdk::ScriptedTolvManager>(), nullptr, options);
    // Subscribed before Start so that no phase raised by Start is missed. The callback reaches the
    // session through the captured unique_ptr, which therefore must be assigned already and must
    // stay in scope while phases can be raised.
    session->SubscribePhaseChanged(vyk::library::LightweightAction<SessionStartup::Phase>::SimpleDelegate(
        [&session](SessionStartup::Phase pPhase) {
          std::printf("client: session %s\n", SessionStartup::PhaseName(pPhase));
          if (pPhase == SessionStartup::Phase::Halted) {
            std::printf("client: halt values %s\n", session->AppUpdate().GetModelContext().dump().c_str());
          }
          if (pPhase == SessionStartup::Phase::Ready) {
            std::printf("client: server clock %lld ms\n",
                        static_cast<long long>(session->ServerTime().GetCurrentServerEpochTime()));
          }
          // Output to a pipe is buffered, so without the flush a process reading it would see
          // phases late.
          std::fflush(stdout);
        }));
    session->Start();
  }
  // --- end session start-up ---

  const auto started = std::chrono::steady_clock::now();
  // Blocks until the frame count is reached or a quit is requested; a count of 0 sets no limit.
  const int ran = engine.Run(frames);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

  session.reset();  // session start-up: the connection closes before the engine goes
  // The session was given this utility, so it is released first. A run without a session never
  // creates the utility here, hence the check.
  if (vyk::library::MainLoopUtility::HasInstance()) vyk::library::MainLoopUtility::Destroy();
  // A signal takes precedence over the frame count. With --frames 300, SIGTERM at frame 120 gives
  // "signal 15"; 300 frames without a signal give "frame limit"; a quit requested any other way
  // gives "quit".
  const std::string reason = gSignal != 0 ? fmt::format("signal {}", static_cast<int>(gSignal))
                                          : (frames > 0 && ran >= frames ? "frame limit" : "quit");
  std::printf("%s\n", fmt::format("client: {} frames in {:.2f} s at target {} fps, stopped by {}", ran, seconds,
                                  Engine::TargetFrameRate(), reason)
                          .c_str());
  return 0;
}

#pragma once
// The harness of the player's journey: the local server with the sample world and the whole
// client started as client/main starts it (the client's settings asset, its built-in resources
// and bundles, the installer with the first scene's audio and gesture templates), on
// hand-driven frames, and what a player can do to it: press a window's button, run the named
// action a button runs, press the device back key, type text into an input field.
//
// Every frame is 0.1 s of engine time; before each frame the loopback traffic is settled (the
// local server has handled what the client wrote, and the client decoded what the server wrote),
// bounded in real time. The pass conditions are states of the client, never elapsed wall time.

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/Point2D.h"
#include "platform/di/Container.h"
#include "platform/engine/Engine.h"
#include "tests/net/LocalStartupServer.h"
#include "tests/support/LoopbackTraffic.h"

namespace vyk::quillon::network {
class QuillonServerConnection;
}

namespace vyk::quillon {
class QuillonInstaller;
class WindowUIStack;
class WindowUIManager;
class IWindowUI;
}  // namespace vyk::quillon

namespace vyk::engine {
class Button;
class GameObject;
}  // namespace vyk::engine

namespace vyk::quillon::journey {

// Whether a test suite other than pSuite has run in this process: a whole-client session runs
// alone in its process (a second session does not get through the start-up), as its own CTest entry.
bool AnotherSuiteRan(const std::string& pSuite);

// The whole log of the run (every line, also from the socket threads).
class JourneyLog {
 public:
  void Add(std::string pLine);
  std::vector<std::string> Tail(size_t pCount) const;
  size_t Count(const std::string& pPart) const;
  // Lines from index pFrom on that hold pPart.
  size_t CountSince(size_t pFrom, const std::string& pPart) const;
  size_t Size() const;

 private:
  mutable std::mutex lock;
  std::vector<std::string> lines;
};

class JourneyClient {
 public:
  // pFolder: the device's persistent data folder (kept between two starts of the client).
  JourneyClient(::vyk::nettest::Server& pServer, std::filesystem::path pFolder, JourneyLog& pLog);
  ~JourneyClient();
  JourneyClient(const JourneyClient&) = delete;
  JourneyClient& operator=(const JourneyClient&) = delete;

  // Binds the services as client/main does (the installer's kickoff runs in the frames).
  void Start();
  // The context the next Start enters once the player base is shown (client/main's
  // "--context"; developer builds); empty for none.
  void SetDeveloperStartContext(std::string pContext) { developerStartContext = std::move(pContext); }
  // Quits as the application quits (the engine's quit event, which saves the preferences), then
  // ends the services and the engine.
  void Stop();

  // One frame of 0.1 s after the loopback traffic settled.
  void Frame();
  // Frames until pDone, at most pMaxFrames and 30 s of real time.
  bool RunUntil(const std::function<bool()>& pDone, int pMaxFrames = 3000);
  void RunFrames(int pFrames);
  // Whether nothing is between the client and the local server: no request held back by the
  // connection's send throttle, none the server has not handled, no answer the client has not
  // decoded.
  bool TrafficQuiet();

  di::Container& Container() const { return *container; }
  engine::Engine& Engine() const { return *engine; }
  QuillonInstaller& Installer() const { return *installer; }
  bool ReachedPlayerBase() const { return *reachedBase; }
  int PlayerBaseEntries() const { return *baseEntries; }
  bool JobFinished(const std::string& pJob) const;
  // The jobs not finished ("NAME <- DEPS"), for messages.
  std::string UnfinishedJobs() const;
  std::string CurrentContext() const;

  // --- what a player does ---------------------------------------------------------------------
  // Runs the named action a button runs (the client's general action table).
  void RunAction(const std::string& pName);
  // Presses the button at pPath below the window's object (a left-button pointer click); false
  // when there is none or it cannot be pressed (inactive, disabled, not interactable).
  bool Press(IWindowUI& pWindow, const std::string& pPath);
  // Whether the button at pPath below the window's object could be pressed now (it is there,
  // active, enabled and interactable).
  bool CanPress(IWindowUI& pWindow, const std::string& pPath) const;
  // Frames until the button at pPath below the window can be pressed, then presses it once; false
  // when it never could (at most pMaxFrames) or the window went meanwhile.
  bool PressWhenReady(IWindowUI& pWindow, const std::string& pPath, int pMaxFrames = 60);
  // A finger taps the scene object (at the centre of its first collider, seen through the
  // base camera, or the map camera with pOnTheMap): down in one frame, lifted in the next. False
  // when it has no collider or there is no such camera.
  bool TapSceneObject(engine::GameObject& pObject, bool pOnTheMap = false);
  // A finger taps the world map's ground at the centre of the cell (through the map camera), as
  // a player taps what stands there: down in one frame, lifted in the next. False when the map
  // shows no ground or has no camera.
  bool TapMapCell(library::Point2D pCell);
  // The device back key goes down in the next frame.
  void BackKey();
  // The active, pressable buttons named pName below the window's object (list items, cards), in
  // hierarchy order.
  std::vector<engine::Button*> Buttons(IWindowUI& pWindow, const std::string& pName) const;

  // --- what a player sees ---------------------------------------------------------------------
  WindowUIManager* Windows() const;
  // The top window of the scene on any of the four stacks (null when none is open).
  IWindowUI* FindWindow(const std::string& pSceneName) const;
  template <typename T>
  T* Find(const std::string& pSceneName) const {
    return dynamic_cast<T*>(FindWindow(pSceneName));
  }
  // Every open window of the four stacks, top windows of each layer last.
  std::vector<IWindowUI*> AllWindows() const;
  template <typename T>
  T* FindOfType() const {
    T* found = nullptr;
    for (IWindowUI* window : AllWindows()) {
      if (auto* typed = dynamic_cast<T*>(window)) found = typed;
    }
    return found;
  }
  // Every stack with its layers and their windows, bottom first: "PlayerBaseStack: HUD[MainHud]
  // ContextCover[...]".
  std::string WindowStacks() const;

 private:
  ::vyk::nettest::Server& server;
  std::filesystem::path folder;
  JourneyLog& log;
  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<di::Container> container;
  QuillonInstaller* installer = nullptr;
  std::unique_ptr<testsupport::LoopbackTraffic> traffic;
  std::shared_ptr<bool> reachedBase = std::make_shared<bool>(false);
  std::shared_ptr<int> baseEntries = std::make_shared<int>(0);
  bool listening = false;
  std::string developerStartContext;
  std::weak_ptr<network::QuillonServerConnection> sender;
  size_t lastQueued = 0;
  void ListenOnceHandedOver();
};

}  // namespace vyk::quillon::journey

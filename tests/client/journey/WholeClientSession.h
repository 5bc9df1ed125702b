// The set-up every whole-client session shares: a fresh data folder, the log captured whole (and
// its error lines apart), the local server with the sample world, and the client over it. Each
// session runs alone in its process, as its own CTest entry.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "log/Debug.h"
#include "tests/client/journey/JourneyHarness.h"
#include "tools/localserver/SampleWorld.h"

namespace vyk::quillon {
class UIModelContextBase;
struct WindowUIData;
namespace radial {
class RadialMenuUI;
}
}  // namespace vyk::quillon

namespace vyk::quillon::journey {

class WholeClientSession : public ::testing::Test {
 protected:
  // Skips the test (and returns false) when another suite has run in this process; pFolderTag names
  // the session's data folder.
  bool StartSession(const std::string& pSuite, const std::string& pFolderTag);
  // On a failure, adds the context, the window stacks and the last pTailLines log lines; then
  // shuts the client and the server down and removes the data folder.
  void EndSession(size_t pTailLines);

  // Starts the client and runs frames until the player base is shown with its MainHud (fatal
  // failures when it never is; call under ASSERT_NO_FATAL_FAILURE).
  void ReachTheBaseHud();
  // Presses the button at pPath on the base's MainHud once it can be pressed.
  void PressOnTheBaseHud(const std::string& pPath);
  // From the base's MainHud, the navigation bar's base/map control takes the player to the world
  // map: frames until the map context is entered and the context manager is idle, then
  // pSettleFrames more.
  void GoToTheMap(int pSettleFrames = 30);
  // ReachTheBaseHud, then GoToTheMap.
  void EnterTheMapFromTheBaseHud(int pSettleFrames = 30);

  // The data of the window of scene pScene once it is open as a D (up to 300 frames), or null.
  template <class D>
  std::shared_ptr<D> OpenedWindowData(const std::string& pScene) {
    std::shared_ptr<D> data;
    client->RunUntil([&] {
      data = std::dynamic_pointer_cast<D>(WindowDataOf(pScene));
      return data != nullptr;
    }, 300);
    return data;
  }
  // Closes the window of scene pScene on its stack; nothing when no such window is open.
  void CloseWindowOf(const std::string& pScene);

  // The shown ring button of the radial menu whose action reference is pName, or null.
  static UIModelContextBase* RingButton(radial::RadialMenuUI& pMenu, const std::string& pName);
  // The action references of the ring's shown buttons, for messages (" (none)" for none).
  static std::string Ring(radial::RadialMenuUI& pMenu);
  // The name a player reads on a ring button.
  static std::string ButtonName(UIModelContextBase& pButton);

  std::string Tail(size_t pCount) const;
  size_t ErrorCount() const;
  std::vector<std::string> ErrorsSince(size_t pFrom) const;

  // The sample world's options, as a suite's SetUp sets them before StartSession.
  localserver::SampleWorldOptions worldOptions;
  std::filesystem::path folder;
  JourneyLog log;
  Debug::LineSink oldSink;
  std::unique_ptr<::vyk::nettest::Server> server;
  std::shared_ptr<localserver::SampleWorldScripts> world;
  std::unique_ptr<JourneyClient> client;

 private:
  // The data of the open window of scene pScene, or null.
  std::shared_ptr<WindowUIData> WindowDataOf(const std::string& pScene) const;

  mutable std::mutex errorsLock;  // lines come from the socket threads too
  std::vector<std::string> errors;
};

}  // namespace vyk::quillon::journey

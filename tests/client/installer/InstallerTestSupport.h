#pragma once
// What every test of a client made by the game installer needs at its end.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <system_error>
#include <thread>
#include <unistd.h>

#include "app/device/AndroidOBBDownloader.h"
#include "app/runtime/GameContainer.h"
#include "app/flow/GameContextManager.h"
#include "app/runtime/MainLoopUtility.h"
#include "app/startup/IDependencyLoader.h"
#include "app/startup/IInitializationManager.h"
#include "core/DataCenter.h"
#include "core/NotificationCenter.h"
#include "core/ScriptableVariableDatabase.h"
#include "platform/di/Container.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Screen.h"
#include "binding/context/UIModelContextBase.h"
#include "data/text/GameText.h"

namespace vyk::quillon::testing {

// The process-wide settings a loopback test of the installed client starts from: a new empty
// data folder of its own (under the temporary folder, named after pPrefix, the process and the
// running test) as the persistent data folder, the network reachable, no stored preferences, no
// variable database and no expansion download state. Returns the folder.
inline std::filesystem::path BeginLoopbackClientTest(const std::string& pPrefix) {
  AndroidOBBDownloader::ResetState();
  library::ScriptableVariableDatabase::SetInstance(nullptr);
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / (pPrefix + "-" + std::to_string(::getpid()) + "-" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  engine::Application::SetPersistentDataPath(folder.string());
  engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
  engine::PlayerPrefs::DeleteAll();
  return folder;
}

// After TearDownInstalledClient: puts back what BeginLoopbackClientTest set (and the screen's
// settings) and removes the test's data folder.
inline void EndLoopbackClientTest(const std::filesystem::path& pFolder) {
  library::ScriptableVariableDatabase::SetInstance(nullptr);
  library::ScriptableVariableDatabase::SetResourceLoader(nullptr);
  engine::PlayerPrefs::DeleteAll();
  AndroidOBBDownloader::ResetState();
  engine::Application::ResetToDefaults();
  engine::Screen::ResetToDefaults();
  std::error_code ignored;
  std::filesystem::remove_all(pFolder, ignored);
}

// Ends the client: the container's services, the process-wide services they registered, then the
// engine (whose scene objects carry the heartbeat the services ran on).
inline void TearDownInstalledClient(std::unique_ptr<di::Container>& pContainer, std::unique_ptr<engine::Engine>& pEngine) {
  if (pContainer && !pContainer->IsDisposed()) pContainer->Dispose();
  library::GameContainer::SetDiContainer(nullptr);
  pContainer.reset();
  library::GameContextManager::Destroy();
  library::DataCenter::Destroy();
  library::NotificationCenter::Destroy();
  library::MainLoopUtility::Destroy();
  UIModelContextBase::ResetGameSystems();
  // No loaded language is left behind for the next client of the process (as in a new process).
  GameText::Clear();
  pEngine.reset();
}

// Steps frames of pDt until pDone answers true, at most pMaxFrames frames and pFailsafe of real
// time (loopback traffic and pool threads run on real time: each frame leaves them a short slice).
inline bool RunFramesUntil(engine::Engine& pEngine, const std::function<bool()>& pDone, int pMaxFrames,
                           std::chrono::seconds pFailsafe, float pDt = 0.1f) {
  const auto failsafe = std::chrono::steady_clock::now() + pFailsafe;
  for (int i = 0; i < pMaxFrames && std::chrono::steady_clock::now() < failsafe; ++i) {
    pEngine.Step(pDt);
    if (pDone()) return true;
    const auto slice = std::chrono::steady_clock::now() + std::chrono::milliseconds(2);
    while (std::chrono::steady_clock::now() < slice) std::this_thread::yield();
  }
  return pDone();
}

// The start-up's jobs that have not finished, each with the dependencies it still waits for
// ("NAME <- DEP1 DEP2"; a failed job is marked so), one per line: for the message of a test
// whose start-up stalled.
inline std::string UnfinishedJobs(di::Container* pContainer) {
  auto manager = pContainer ? pContainer->TryResolve<IInitializationManager>() : nullptr;
  if (!manager) return "(no start-up manager)";
  const IDependencyLoader& loader = manager->InitializationLoader();
  std::string text;
  for (const auto& job : loader.GetJobData()) {
    if (loader.IsJobFinished(job->Name())) continue;
    text += "\n  " + job->Name() + (loader.IsJobFailed(job->Name()) ? " (failed)" : "") + " <-";
    for (const auto& dependency : job->Dependencies()) {
      if (!loader.IsJobFinished(dependency)) text += " " + dependency;
    }
  }
  return text.empty() ? "(every job finished)" : text;
}

}  // namespace vyk::quillon::testing

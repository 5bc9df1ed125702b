#pragma once
// Shared fixtures of the player-state tests: a temporary folder per test, a published user
// record, and a loopback harness (hand-stepped engine, main-loop utility, task runner, data
// centre, a real connection to the local server with the player-state script).
//
// Every frame is 0.1 s of engine time; before it the traffic in flight lands (LoopbackTraffic),
// and between frames the socket threads get a slice of real time (a yield loop, never a sleep).
// Pass conditions are states, never elapsed wall time.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "app/runtime/EngineHeartbeat.h"
#include "app/runtime/MainLoopUtility.h"
#include "app/runtime/TaskRunner.h"
#include "app/runtime/Time.h"
#include "core/DataCenter.h"
#include "core/UserSharedData.h"
#include "net/QuillonServerConnection.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "player/UserInfo.h"
#include "tests/net/NetTestSupport.h"
#include "tests/support/LoopbackTraffic.h"
#include "tools/localserver/GameProtocol.h"
#include "tools/localserver/LocalServer.h"
#include "tools/localserver/PlayerStateScript.h"

namespace vyk::quillon::playertest {

// A folder of its own for the running test, removed afterwards.
class TempFolder {
 public:
  TempFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    path = std::filesystem::temp_directory_path() /
           ("vyk-player-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" + info->name());
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  std::string File(const std::string& pName) const { return (path / pName).string(); }
  std::filesystem::path path;
};

// The user record as the user service publishes it, with a current user (no blob store).
class TestUserRecord final : public UserSharedData {
 public:
  std::shared_ptr<IUserInfo> CurrentUserInfo() const override { return user; }
  int64_t CurrentUserPower() const override { return 0; }
  std::vector<int64_t> GetBlockedPlayerIDs() const override { return {}; }
  std::shared_ptr<library::ITask<std::vector<int64_t>>> FetchBlockedPlayerIDs() override { return nullptr; }
  std::shared_ptr<library::ITask<void>> SaveBlockedPlayerIDsToBlob() override { return nullptr; }
  std::shared_ptr<IUserInfo> user;
};

class LoopbackHarness {
 public:
  explicit LoopbackHarness(const std::filesystem::path& pDataDir, localserver::PlayerStateOptions pOptions = {})
      : playerState(std::move(pOptions)) {
    engine::Application::SetPersistentDataPath(pDataDir.string());
    engine::PlayerPrefs::Reload();
    heartbeat = engine::GameObject::Create("_ContainerHeartbeat")->AddComponent<library::EngineHeartbeat>();
    mainLoop = std::make_shared<library::MainLoopUtility>(heartbeat, heartbeat, 1000);
    taskRunner = std::make_shared<library::TaskRunner>(mainLoop);
    library::DataCenter::Create();
    dataCenter = library::DataCenter::Instance();

    playerState.Install(protocol);
    localserver::LocalServerOptions options;
    options.onTcpReceived = [this](localserver::TcpConnection& c, std::span<const uint8_t> b) { protocol.OnReceived(c, b); };
    options.log = [](std::string_view) {};
    server = std::make_unique<localserver::LocalServer>(std::move(options));
    server->Start();
    std::shared_ptr<library::ITime> engineTime(&library::Time::Default(), [](library::ITime*) {});
    connection = std::make_shared<network::QuillonServerConnection>(mainLoop, nullptr, engineTime, clock);
    traffic = std::make_unique<testsupport::LoopbackTraffic>(protocol, *connection);
  }
  ~LoopbackHarness() {
    connection->Dispose();
    connection.reset();
    server->Stop();
    dataCenter.reset();
    library::DataCenter::Destroy();
    mainLoop->Dispose();
  }

  // May be called again after a drop: the one subscription writes the harness's own flag, never a
  // local of an earlier call.
  void Connect() {
    connected = false;
    if (!connectedSubscribed) {
      connection->SubscribeConnected(network::IQuillonServerConnection::EventDelegate([this] { connected = true; }));
      connectedSubscribed = true;
    }
    connection->Connect("127.0.0.1", server->TcpPort());
    ASSERT_TRUE(RunUntil([&] { return connected; }));
  }
  // Publishes a user record with a current user.
  std::shared_ptr<TestUserRecord> PublishUser(int64_t pId) {
    auto record = std::make_shared<TestUserRecord>();
    record->user = std::make_shared<UserInfo>(pId, "Player " + std::to_string(pId), 1);
    dataCenter->CreateDataContainer<UserSharedData>(UserSharedData::KEY, std::shared_ptr<UserSharedData>(record));
    return record;
  }

  // Waits for the traffic in flight first, so engine time never runs ahead of an answer.
  void Frame(float pSeconds = 0.1f) {
    traffic->Settle();
    clock->AdvanceSeconds(pSeconds);
    engine.Step(pSeconds);
  }
  bool RunUntil(const std::function<bool()>& pDone, int pMaxFrames = 600) {
    const auto failsafe = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (int i = 0; i < pMaxFrames && std::chrono::steady_clock::now() < failsafe; ++i) {
      Frame();
      if (pDone()) return true;
      const auto slice = std::chrono::steady_clock::now() + std::chrono::milliseconds(1);
      while (std::chrono::steady_clock::now() < slice) std::this_thread::yield();
    }
    return pDone();
  }
  // A task may wait on pool work (a local store's disk write) that a loaded machine starves for
  // seconds, with nothing in flight to settle: it gets more frames than a plain wait.
  template <class Task>
  bool Finish(const std::shared_ptr<Task>& pTask) {
    return RunUntil([&] { return pTask->IsFinished(); }, 3000);
  }
  // Runs frames until the server has seen pCount requests of the class.
  bool WaitForRequests(size_t pCount, const std::string& pClass) {
    return RunUntil([&] { return protocol.Received(pClass).size() >= pCount; });
  }

  engine::Engine engine;
  library::EngineHeartbeat* heartbeat = nullptr;
  std::shared_ptr<library::MainLoopUtility> mainLoop;
  std::shared_ptr<library::TaskRunner> taskRunner;
  std::shared_ptr<library::IDataCenter> dataCenter;
  localserver::GameProtocol protocol;
  localserver::PlayerStateScript playerState;
  std::unique_ptr<localserver::LocalServer> server;
  std::shared_ptr<::vyk::nettest::ManualClock> clock = std::make_shared<::vyk::nettest::ManualClock>();
  std::shared_ptr<network::QuillonServerConnection> connection;
  std::unique_ptr<testsupport::LoopbackTraffic> traffic;
  bool connected = false;
  bool connectedSubscribed = false;
};

}  // namespace vyk::quillon::playertest

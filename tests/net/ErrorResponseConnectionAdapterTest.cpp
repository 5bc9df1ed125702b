// The connection's error replies, request time-outs and game-data pushes reaching the error
// responses through the adapter: received over a hand-driven transport, delivered by the
// connection's own delivery pass, routed by the error-response manager.

#include <gtest/gtest.h>

#include <thread>

#include "app/startup/ErrorResponseManager.h"
#include "core/NotificationCenter.h"
#include "net/ErrorResponseConnectionAdapter.h"
#include "net/QuillonServerConnection.h"
#include "net/startup/ConnectionStartupAttempts.h"
#include "net/startup/InitializationStartupControl.h"
#include "net/startup/StartupMessages.h"
#include "tests/core/ManualHeartbeat.h"
#include "tests/net/NetTestSupport.h"

namespace vyk::nettest {
namespace {

using Transport = library::AbstractServerConnection<MessageContainer>;
using quillon::ErrorResponse;

// Stands in for the socket. It reports itself connected from the start and accepts what is sent
// without passing it on, so a reply exists only when a test hands one to Receive.
class FakeTransport final : public Transport {
 public:
  bool Reconnect() override { return true; }
  bool Connect(std::string_view) override { return true; }
  void Disconnect() override { connected = false; }
  bool IsConnected() const override { return connected; }
  bool IsTryingToConnect() const override { return false; }
  bool SendMessage(const MessageContainer&) override { return true; }
  // As the socket thread would, so that delivery is posted to the main thread.
  void Receive(std::vector<std::shared_ptr<BaseMessage>> pMessages) {
    // The lambda captures pMessages by reference, which holds only because the join below keeps
    // this call open until the thread has ended. The join also means the messages are already
    // handed over when the caller runs its next frame.
    std::thread socket([&] {
      for (auto& m : pMessages) OnMessageReceived(std::make_shared<MessageContainer>(m));
    });
    socket.join();
  }
  bool connected = true;
};

class Packages final : public quillon::IErrorDisplayPackages {
 public:
  bool AreDisplayPackagesAvailable() const override { return true; }
  // Four codes have a package, and all four name the same function, OpenErrorPrompt. Any other
  // code yields nullopt, such as the code 1 that the listener test sends.
  std::optional<quillon::DisplayPackageEntries> GetFromErrorCode(int32_t pCode) const override {
    if (pCode == 17000 || pCode == -10000 || pCode == -1000 || pCode == 404) {
      return quillon::DisplayPackageEntries{{"Function", "OpenErrorPrompt"}};
    }
    return std::nullopt;
  }
};

class Functions final : public quillon::IErrorMessageFunctionMap {
 public:
  void Call(std::string_view pName, const ErrorResponse& pError, const quillon::DisplayPackageEntries&) override {
    // The brackets make empty texts visible in the log: code 404 with no message and no class
    // reads "OpenErrorPrompt 404 [] []".
    log->push_back(std::string(pName) + " " + std::to_string(pError.ErrorCode) + " [" + pError.ErrorMsg + "] [" +
                   pError.Clazz + "]");
  }
  // Not owned. The test must point it at its log before the first call, since Call dereferences it
  // unchecked; the same holds for Restarts.
  std::vector<std::string>* log = nullptr;
};

// Records the restart and halt calls in the same log as the routed errors, so a test can check the
// order between the two kinds.
class Restarts final : public quillon::IInitializationManager {
 public:
  // Throws so that a test reaching the loader stops with an exception; there is no loader to
  // return a reference to.
  quillon::IDependencyLoader& InitializationLoader() override { throw std::logic_error("unused"); }
  void RegisterInitializingMethods(quillon::IDeclaresStartupMethods&) override {}
  void HandleServerDisconnection(int32_t pErrorId) override { log->push_back("restart " + std::to_string(pErrorId)); }
  void HaltGameStartupForGameUpdate(HaltTaskFactory pFactory) override {
    // Tells whether a factory was passed but does not invoke it, so no halt task is created here.
    log->push_back(pFactory ? "halt with task" : "halt");
  }
  void RestartGame() override { log->push_back("restart game"); }
  void ShutdownGame() override {}
  std::vector<std::string> GetRegisteredBlockingJobNames() const override { return {}; }
  std::vector<std::string> GetRegisteredBlockingJobNames(int32_t) const override { return {}; }
  void FinishLoading() override {}
  void HideLoadingOverlay(bool) override {}
  std::vector<std::string>* log = nullptr;
};

// pId decides how the connection treats the reply: the id of a pending request matches it to that
// request, while -1 and 99 are used here for replies that belong to no request.
std::shared_ptr<ErrorNetResponse> Error(int32_t pId, int32_t pCode, std::string pMessage, std::string pClazz) {
  auto reply = std::make_shared<ErrorNetResponse>(pCode, std::move(pMessage), std::move(pClazz));
  reply->Id = pId;
  return reply;
}

class ErrorResponseConnectionAdapterTest : public ::testing::Test {
 protected:
  // Wires the manager but leaves InitializeManager to the tests, because whether it is listening,
  // and whether errors are queued or routed, is what they vary.
  void SetUp() override {
    RegisterTestMessages();
    functions->log = &log;
    restarts->log = &log;
    manager = std::make_unique<quillon::ErrorResponseManager>(adapter, std::make_shared<Packages>(), bus);
    manager->SetServices(functions, restarts);
    // Logs the notification separately from the function call. An error that is published but
    // still queued therefore shows one line, and a routed one shows two.
    bus->AddListener(quillon::ErrorNotifications::ERROR,
                     library::NotifyDelegate<ErrorResponse>([this](const ErrorResponse& pError) {
                       log.push_back("published " + std::to_string(pError.ErrorCode));
                     }));
  }
  // Goes from the user to the used: the manager was given the adapter, and the adapter the
  // connection. It also ends the manager while log still exists; log is the last member and would
  // otherwise be destroyed before it.
  void TearDown() override {
    manager.reset();
    adapter.reset();
    connection.reset();
  }
  // Receive only posts the delivery; the frame then runs it on the test's own thread. The whole
  // batch has been delivered when this returns, so the log can be checked at once.
  void Deliver(std::vector<std::shared_ptr<BaseMessage>> pMessages) {
    transport->Receive(std::move(pMessages));
    loop->Frame();
  }

  std::shared_ptr<FakeMainLoopUtility> loop = std::make_shared<FakeMainLoopUtility>();
  std::shared_ptr<FakeTransport> transport = std::make_shared<FakeTransport>();
  std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
  // The default initialisers run in declaration order, so loop, transport and clock must stay
  // above this line, and the connection above the adapter that takes it.
  std::shared_ptr<QuillonServerConnection> connection = std::make_shared<QuillonServerConnection>(loop, transport, clock);
  std::shared_ptr<ErrorResponseConnectionAdapter> adapter = std::make_shared<ErrorResponseConnectionAdapter>(connection);
  // Must stay above bus, which is given its address.
  library::testing::ManualHeartbeat heartbeat;
  std::shared_ptr<library::NotificationCenter> bus = std::make_shared<library::NotificationCenter>(&heartbeat);
  std::shared_ptr<Functions> functions = std::make_shared<Functions>();
  std::shared_ptr<Restarts> restarts = std::make_shared<Restarts>();
  std::unique_ptr<quillon::ErrorResponseManager> manager;
  std::vector<std::string> log;
};

TEST_F(ErrorResponseConnectionAdapterTest, ServerErrorRepliesAreQueuedThenRoutedWithTheirTexts) {
  manager->InitializeManager();
  // The returned id goes into the first error below, which makes it the reply to this request.
  const int32_t id = connection->SendMessage(std::make_shared<TestEchoNetRequest>());
  // A matched reply, and an unmatched one (a late reply to a request no longer pending).
  Deliver({Error(id, 17000, "Not enough gold", "GoldException"), Error(99, 404, "", "")});
  // Both errors are published on arrival although neither has been routed yet: no OpenErrorPrompt
  // line appears, and the queue holds two.
  EXPECT_EQ(log, (std::vector<std::string>{"published 17000", "published 404"}));
  EXPECT_EQ(manager->QueuedErrorCount(), 2u);

  // Routes the two waiting errors in order of arrival and ends the queueing, so the error
  // delivered next is published and routed within one delivery. The log is not cleared, hence the
  // first two entries in the expectation below.
  manager->ProcessQueuedErrors();
  Deliver({Error(-1, 17000, "Later", "Push")});
  EXPECT_EQ(log, (std::vector<std::string>{"published 17000", "published 404",
                                           "OpenErrorPrompt 17000 [Not enough gold] [GoldException]",
                                           "OpenErrorPrompt 404 [] []", "published 17000",
                                           "OpenErrorPrompt 17000 [Later] [Push]"}));
}

TEST_F(ErrorResponseConnectionAdapterTest, AGameDataPushRestartsAndThenRoutesTheLocalError) {
  manager->InitializeManager();
  manager->ProcessQueuedErrors();
  auto push = std::make_shared<servermessages::GameDataUpdateNetPush>();
  push->Id = -1;
  Deliver({push});
  // The restart comes before the error is published. The push carries no error texts of its own;
  // the message is empty and the class is "Local Error".
  EXPECT_EQ(log, (std::vector<std::string>{"restart -1000", "published -1000",
                                           "OpenErrorPrompt -1000 [] [Local Error]"}));
}

TEST_F(ErrorResponseConnectionAdapterTest, ARequestTimeOutIsTheLocalErrorMinusTenThousand) {
  manager->InitializeManager();
  manager->ProcessQueuedErrors();
  auto task = connection->SendMessageTask(std::make_shared<TestEchoNetRequest>(), false);
  loop->Frame();
  // Moves the manual clock past the request's time limit without any real waiting.
  clock->AdvanceSeconds(12.5);
  Deliver({std::make_shared<PingNetResponse>()});  // the delivery pass runs the sweep
  // The task ends although no reply to the echo request came; the ping was only there to cause a
  // delivery.
  ASSERT_TRUE(task->IsFinished());
  EXPECT_EQ(log, (std::vector<std::string>{"published -10000", "OpenErrorPrompt -10000 [] [Local Error]"}));
}

TEST_F(ErrorResponseConnectionAdapterTest, AfterAResetNothingFromTheConnectionReachesTheManager) {
  manager->InitializeManager();
  manager->ResetManager();
  auto push = std::make_shared<servermessages::GameDataUpdateNetPush>();
  Deliver({Error(-1, 17000, "m", "c"), push});
  EXPECT_TRUE(log.empty());
  // Initialised again, it listens again (once, not twice).
  manager->InitializeManager();
  Deliver({Error(-1, 17000, "m", "c")});
  // One entry shows a single registration; a second one would publish the error twice. No
  // OpenErrorPrompt line follows because ProcessQueuedErrors has not been called since the reset,
  // so the error is queued again.
  EXPECT_EQ(log, (std::vector<std::string>{"published 17000"}));
}

// Counts the calls through three stages: two registrations give 2 for one error, removing one of
// them gives 3 after the next error, and destroying the adapter leaves it at 3.
TEST_F(ErrorResponseConnectionAdapterTest, ListenersCountByRegistrationAndDieWithTheAdapter) {
  int calls = 0;
  const quillon::IErrorResponseConnection::ErrorDelegate counter([&](const ErrorResponse&) { ++calls; });
  auto own = std::make_shared<ErrorResponseConnectionAdapter>(connection);
  own->RegisterErrorListener(counter);
  own->RegisterErrorListener(counter);
  // A delegate that was never registered; removing it must leave both registrations of counter in
  // place.
  own->UnregisterErrorListener(quillon::IErrorResponseConnection::ErrorDelegate([](const ErrorResponse&) {}));
  Deliver({Error(-1, 1, "", "")});
  EXPECT_EQ(calls, 2);
  own->UnregisterErrorListener(counter);
  Deliver({Error(-1, 1, "", "")});
  EXPECT_EQ(calls, 3);
  own.reset();  // its remaining registration leaves the connection with it
  Deliver({Error(-1, 1, "", "")});
  EXPECT_EQ(calls, 3);
}

TEST(StartupServiceAdaptersTest, TheStartupManagerAndTheConnectSequenceAcrossTheLayers) {
  std::vector<std::string> log;
  auto restarts = std::make_shared<Restarts>();
  restarts->log = &log;
  quillon::initialization::InitializationStartupControl control(restarts);
  // The calls below go through the interface, as the start-up code of another layer would make
  // them, and must come out at the Restarts object. The lost-connection constant arrives there as
  // 10000.
  quillon::IStartupControl& steps = control;
  steps.HandleServerDisconnection(quillon::IStartupControl::LOST_SERVER_CONNECTION);
  steps.RestartGame();
  // The factory would return a null task, which does not matter here: the recorder looks only at
  // whether a factory was given.
  steps.HaltGameStartupForGameUpdate([] { return std::shared_ptr<library::ITask<void>>(); });
  EXPECT_EQ(log, (std::vector<std::string>{"restart 10000", "restart game", "halt with task"}));

  auto loop = std::make_shared<FakeMainLoopUtility>();
  auto connection = std::make_shared<QuillonServerConnection>(loop, std::make_shared<FakeTransport>(),
                                                              std::make_shared<ManualClock>());
  ManualTime time;
  auto sequence = std::make_shared<quillon::initialization::ServerConnectionStartupManager>(
      connection, loop, quillon::ServerConnectionSettings::DEFAULT(), nullptr, nullptr, time,
      quillon::initialization::ServerConnectionStartupManager::Options{});
  const quillon::initialization::ConnectionStartupAttempts attempts(sequence);
  EXPECT_EQ(attempts.ConnectionTryCount(), 1);  // the first attempt is attempt 1
  // Without a sequence there is no attempt to count, so the result is 0 and the null pointer is
  // not followed.
  EXPECT_EQ(quillon::initialization::ConnectionStartupAttempts(nullptr).ConnectionTryCount(), 0);
}

}  // namespace
}  // namespace vyk::nettest

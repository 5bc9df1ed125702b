// Error responses: published at once, queued until the screens are ready, routed by the
// display package's "Function"; request time-outs and pushed game-data updates.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/startup/ErrorResponseManager.h"
#include "app/runtime/MulticastDelegate.h"
#include "core/NotificationCenter.h"
#include "tests/core/ManualHeartbeat.h"

namespace vyk::quillon {
namespace {

// Backs each listener pair with its own multicast delegate. A test raises an event by invoking the
// public member, and reads the same member to see who is still subscribed.
class FakeConnection final : public IErrorResponseConnection {
 public:
  void SubscribeMessageTimeoutOccured(const TimeoutDelegate& p) override { timeouts.Subscribe(p); }
  void UnsubscribeMessageTimeoutOccured(const TimeoutDelegate& p) override { timeouts.Unsubscribe(p); }
  void RegisterErrorListener(const ErrorDelegate& p) override { errors.Subscribe(p); }
  void UnregisterErrorListener(const ErrorDelegate& p) override { errors.Unsubscribe(p); }
  void RegisterGameDataUpdateListener(const PushDelegate& p) override { pushes.Subscribe(p); }
  void UnregisterGameDataUpdateListener(const PushDelegate& p) override { pushes.Unsubscribe(p); }
  library::MulticastDelegate<> timeouts;
  library::MulticastDelegate<const ErrorResponse&> errors;
  library::MulticastDelegate<> pushes;
};

// Answers look-ups from a map that the fixture fills. A code absent from the map gives nullopt,
// which is how a test produces an error without a display package.
class FakePackages final : public IErrorDisplayPackages {
 public:
  bool AreDisplayPackagesAvailable() const override { return true; }
  std::optional<DisplayPackageEntries> GetFromErrorCode(int32_t pCode) const override {
    const auto found = packages.find(pCode);
    if (found == packages.end()) return std::nullopt;
    return found->second;
  }
  std::map<int32_t, DisplayPackageEntries> packages;
};

// Notes the name and code of a routed error instead of running a reaction, so routing and its
// order compare as plain text such as "OpenErrorPrompt:-10000".
class RecordingFunctionMap final : public IErrorMessageFunctionMap {
 public:
  void Call(std::string_view pName, const ErrorResponse& pError, const DisplayPackageEntries&) override {
    calls.push_back(std::string(pName) + ":" + std::to_string(pError.ErrorCode));
  }
  std::vector<std::string> calls;
};

// Writes each restart into the log that also receives the bus notifications, because one shared
// list is needed to show which of the two came first. The log pointer must be set before a
// disconnection is handled, since it is dereferenced directly.
class RestartRecorder final : public IInitializationManager {
 public:
  IDependencyLoader& InitializationLoader() override { throw std::logic_error("unused"); }
  void RegisterInitializingMethods(IDeclaresStartupMethods&) override { ++registrations; }
  void HandleServerDisconnection(int32_t pErrorId) override { log->push_back("restart:" + std::to_string(pErrorId)); }
  void HaltGameStartupForGameUpdate(HaltTaskFactory) override {}
  void RestartGame() override {}
  void ShutdownGame() override {}
  std::vector<std::string> GetRegisteredBlockingJobNames() const override { return {}; }
  std::vector<std::string> GetRegisteredBlockingJobNames(int32_t) const override { return {}; }
  void FinishLoading() override {}
  void HideLoadingOverlay(bool) override {}
  std::vector<std::string>* log = nullptr;
  int registrations = 0;
};

class ErrorResponseManagerTest : public ::testing::Test {
 protected:
  // Prepares packages with a named function, with an empty name and without a "Function" key. A
  // code outside the map covers the missing package.
  void SetUp() override {
    packages->packages[-10000] = {{"Function", "OpenErrorPrompt"}};
    packages->packages[-1000] = {{"Function", "OpenPromptBeforeDisconnect"}};
    packages->packages[7] = {{"Function", "Nothing"}};
    packages->packages[8] = {{"Function", ""}};
    packages->packages[9] = {{"LocNameReference", "x"}};
    restarts->log = &log;
    // The manager is constructed without these two. Handing them over is also what makes it
    // register its start-up methods, which the first test counts.
    manager.SetServices(functions, restarts);
    bus->AddListener(ErrorNotifications::ERROR,
                     library::NotifyDelegate<ErrorResponse>([this](const ErrorResponse& pError) {
                       log.push_back("notified:" + std::to_string(pError.ErrorCode));
                     }));
  }
  // Reaches the manager only while it is subscribed to the connection. Throw, by contrast, enters
  // the manager directly.
  void ServerError(int32_t pCode) { connection->errors.Invoke(ErrorResponse{pCode, "m", "Srv"}); }

  // Member order matters: the bus takes the heartbeat's address, and the manager is built from the
  // connection, packages and bus, so each is declared before its user. Destruction runs the other
  // way round.
  library::testing::ManualHeartbeat heartbeat;
  std::shared_ptr<library::NotificationCenter> bus = std::make_shared<library::NotificationCenter>(&heartbeat);
  std::shared_ptr<FakeConnection> connection = std::make_shared<FakeConnection>();
  std::shared_ptr<FakePackages> packages = std::make_shared<FakePackages>();
  std::shared_ptr<RecordingFunctionMap> functions = std::make_shared<RecordingFunctionMap>();
  std::shared_ptr<RestartRecorder> restarts = std::make_shared<RestartRecorder>();
  std::vector<std::string> log;
  ErrorResponseManager manager{connection, packages, bus};
};

TEST_F(ErrorResponseManagerTest, ItsDeclarationsAreRegisteredOnInjection) {
  EXPECT_EQ(restarts->registrations, 1);
  const auto declarations = manager.GetStartupDeclarations();
  ASSERT_EQ(declarations.Methods.size(), 3u);
  EXPECT_FALSE(declarations.Methods[0].Initializing->JobName().has_value());
  EXPECT_EQ(declarations.Methods[1].Initializing->JobName(), "ErrorResponseManager.ProcessQueuedErrors");
  EXPECT_EQ(declarations.Methods[2].Resetting->Flags(), ResettingFlags::AnyReset);
}

TEST_F(ErrorResponseManagerTest, ErrorsBeforeTheScreensArePublishedAtOnceAndRoutedLaterInOrder) {
  manager.InitializeManager();
  ServerError(-10000);
  // Thrown between two server errors to show that both sources share one queue and keep their
  // relative order.
  manager.Throw(7, "");
  ServerError(-1000);
  EXPECT_EQ(log, (std::vector<std::string>{"notified:-10000", "notified:7", "notified:-1000"}));
  EXPECT_TRUE(functions->calls.empty());
  EXPECT_EQ(manager.QueuedErrorCount(), 3u);
  manager.ProcessQueuedErrors();
  EXPECT_EQ(functions->calls,
            (std::vector<std::string>{"OpenErrorPrompt:-10000", "Nothing:7", "OpenPromptBeforeDisconnect:-1000"}));
  EXPECT_EQ(log.size(), 3u);  // no second notification
}

TEST_F(ErrorResponseManagerTest, RoutingFollowsTheFunctionEntry) {
  manager.InitializeManager();
  // With nothing queued this call still matters: from here on an error is routed as it arrives
  // instead of waiting in the queue.
  manager.ProcessQueuedErrors();
  struct Case {
    int32_t code;
    std::vector<std::string> calls;
  };
  const std::vector<Case> cases = {
      {7, {"Nothing:7"}},   // the reaction that does nothing is still the named one
      {8, {}},              // empty function: published only
      {9, {}},              // no function entry
      {4242, {}},           // no display package
  };
  for (const Case& c : cases) {
    functions->calls.clear();
    log.clear();
    manager.Throw(c.code, "msg");
    EXPECT_EQ(functions->calls, c.calls) << c.code;
    EXPECT_EQ(log, (std::vector<std::string>{"notified:" + std::to_string(c.code)})) << c.code;
  }
}

TEST_F(ErrorResponseManagerTest, ATimeoutRoutesTheLocalErrorWithAnEmptyMessage) {
  manager.InitializeManager();
  manager.ProcessQueuedErrors();
  ErrorResponse received;
  manager.RegisterCallback(IErrorResponseManager::Callback([&](const ErrorResponse& e) { received = e; }));
  // The event carries no arguments, so the manager fills in the response itself: code -10000, an
  // empty message and "Local Error". The code then selects the package that names OpenErrorPrompt.
  connection->timeouts.Invoke();
  EXPECT_EQ(functions->calls, (std::vector<std::string>{"OpenErrorPrompt:-10000"}));
  EXPECT_EQ(received, (ErrorResponse{-10000, "", "Local Error"}));
}

TEST_F(ErrorResponseManagerTest, AGameDataPushRestartsFirstThenRoutesTheLocalError) {
  manager.InitializeManager();
  manager.ProcessQueuedErrors();
  connection->pushes.Invoke();
  // The restart recorder and the bus listener write to the same log, so this comparison fixes the
  // order: the restart is requested before the error is published.
  EXPECT_EQ(log, (std::vector<std::string>{"restart:-1000", "notified:-1000"}));
  EXPECT_EQ(functions->calls, (std::vector<std::string>{"OpenPromptBeforeDisconnect:-1000"}));
}

TEST_F(ErrorResponseManagerTest, NothingIsListenedToBeforeInitialisationOrAfterAReset) {
  // The manager is not subscribed to the connection yet, so this error is lost: it is neither
  // published nor kept for later.
  ServerError(5);
  EXPECT_TRUE(log.empty());
  manager.Throw(5, "");  // Throw is published and queued
  EXPECT_EQ(manager.QueuedErrorCount(), 1u);
  manager.InitializeManager();
  manager.InitializeManager();  // a second run registers nothing twice
  EXPECT_TRUE(connection->errors.HasSubscribers());
  // HasSubscribers would also be true with a double subscription, so the number of entries is
  // checked.
  EXPECT_EQ(connection->errors.GetInvocationList().size(), 1u);
  int callbacks = 0;
  manager.RegisterCallback(IErrorResponseManager::Callback([&](const ErrorResponse&) { ++callbacks; }));
  // Empties the queue, leaves the three connection events, drops registered callbacks and clears
  // the initialised state, so the next load can start from the beginning.
  manager.ResetManager();
  EXPECT_EQ(manager.QueuedErrorCount(), 0u);
  EXPECT_FALSE(connection->errors.HasSubscribers());
  EXPECT_FALSE(connection->timeouts.HasSubscribers());
  EXPECT_FALSE(connection->pushes.HasSubscribers());
  EXPECT_FALSE(manager.IsInitialized());
  // The next load runs both jobs again; the dropped callback is not called.
  manager.InitializeManager();
  manager.ProcessQueuedErrors();
  manager.Throw(7, "");
  EXPECT_EQ(callbacks, 0);
  EXPECT_EQ(functions->calls.back(), "Nothing:7");
}

}  // namespace
}  // namespace vyk::quillon

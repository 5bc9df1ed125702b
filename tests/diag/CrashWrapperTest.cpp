// Crash-report breadcrumbs: the rings, the keys they set, error replies as custom exceptions,
// the running scripts, and the crash SDK stand-in's reports.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/runtime/EngineHeartbeat.h"
#include "app/runtime/MainLoopUtility.h"
#include "core/NotificationCenter.h"
#include "core/NotificationSender.h"
#include "diag/reporting/CrashWrapper.h"
#include "net/QuillonBaseServerConnection.h"
#include "ui/windows/input/AshButton.h"
#include "net/messages/CoreMessages.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace vyk::crashhandling {
namespace {

using quillon::network::servermessages::BaseMessage;
using quillon::network::servermessages::ErrorNetResponse;
using quillon::network::servermessages::PingNetRequest;
using quillon::network::servermessages::PingNetResponse;

// A connection without a transport: a sent message raises the sent event at once, and the test
// hands replies in as the socket thread would.
class LoopConnection final : public quillon::network::QuillonBaseServerConnection {
 public:
  using QuillonBaseServerConnection::QuillonBaseServerConnection;
  // Only queues the message; what a reply causes is to be checked after a Frame() call.
  void Reply(std::shared_ptr<BaseMessage> pMessage) { EnqueueReceivedMessage(std::move(pMessage)); }

 protected:
  // Runs on the caller's stack, so the keys that a sent message sets can be checked right after
  // SendMessage, without a frame.
  void QueueMessageSending(const std::shared_ptr<BaseMessage>& pMessage) override { messageSentEvent.Invoke(pMessage); }
};

class FakeScripting final : public quillon::IScriptingManager {
 public:
  void SendGlobalEvent(const std::string&, const std::vector<library::Value>&) override {}
  void SubscribeOnProcessStarted(const ProcessStartedListener& pListener) override { listeners.push_back(pListener); }
  void UnsubscribeOnProcessStarted(const ProcessStartedListener& pListener) override {
    // Erases the entries that compare equal to pListener, so the caller must pass a delegate equal
    // to the one it subscribed; anything else leaves the list as it was.
    std::erase(listeners, pListener);
  }
  std::vector<std::string> GetProcessInstanceIds() const override { return ids; }
  void Start(const std::string& pId) {
    // The id goes in before the listeners run, so a listener that asks for GetProcessInstanceIds
    // finds the new script already listed.
    ids.push_back(pId);
    for (auto& l : listeners) l(pId, nullptr);
  }
  std::vector<ProcessStartedListener> listeners;
  std::vector<std::string> ids;
};

// Members are destroyed in reverse order of declaration: the wrapper goes first, while the SDK,
// the bus, the connection and the posted list still exist, and the engine goes last.
class CrashWrapperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    heartbeat = engine::GameObject::Create("_Heartbeat")->AddComponent<library::EngineHeartbeat>();
    mainLoop = std::make_shared<library::MainLoopUtility>(heartbeat, heartbeat, 1000);
    bus = std::make_shared<library::NotificationCenter>(heartbeat);
    connection = std::make_shared<LoopConnection>(mainLoop, 12.0f);
    scripting = std::make_shared<FakeScripting>();
    sdk = std::make_shared<sdk::CrashSdk>();
    // Without an address the SDK hands nothing to its poster, as NoAddressNoPost checks, so posted
    // would stay empty.
    sdk->SetReportAddress("http://127.0.0.1:1/crash");
    sdk->SetPoster([this](const std::string&, const std::string& pBody) {
      posted.push_back(pBody);
      return true;
    });
    wrapper = std::make_unique<CrashWrapper>(sdk, nullptr, bus, connection, scripting);
  }
  void Frame() { engineInstance.Step(0.1f); }

  engine::Engine engineInstance;
  library::EngineHeartbeat* heartbeat = nullptr;
  std::shared_ptr<library::MainLoopUtility> mainLoop;
  std::shared_ptr<library::NotificationCenter> bus;
  std::shared_ptr<LoopConnection> connection;
  std::shared_ptr<FakeScripting> scripting;
  std::shared_ptr<sdk::CrashSdk> sdk;
  std::vector<std::string> posted;
  std::unique_ptr<CrashWrapper> wrapper;
};

TEST_F(CrashWrapperTest, TheThirteenthRequestDropsTheFirst) {
  for (int i = 0; i < 13; ++i) connection->SendMessage(std::make_shared<PingNetRequest>());
  const auto& ring = wrapper->Callbacks().Requests().History();
  // All thirteen requests have the same name, so the check rests on the count: 13 go in and 12
  // stay.
  ASSERT_EQ(ring.size(), 12u);
  std::string expected = "[";
  for (int i = 0; i < 12; ++i) expected += std::string(i ? "," : "") + "\"PingNetRequest\"";
  expected += "]";
  EXPECT_EQ(sdk->CustomKey("Request History"), expected);
  EXPECT_FALSE(sdk->CustomKey("Seconds From Startup").empty());
  EXPECT_EQ(sdk->CustomKey("Latency"), "0");
}

TEST_F(CrashWrapperTest, RepliesAndErrorRepliesFillTheirRings) {
  const int32_t id = connection->SendMessage(std::make_shared<PingNetRequest>());
  auto reply = std::make_shared<PingNetResponse>();
  // The reply takes the id that SendMessage gave the request, so it stands as the answer to that
  // request rather than as an unasked message.
  reply->Id = id;
  connection->Reply(reply);
  const int32_t second = connection->SendMessage(std::make_shared<PingNetRequest>());
  auto error = std::make_shared<ErrorNetResponse>(7, "no such building", "Upgrade");
  error->Id = second;
  connection->Reply(error);
  // Both replies wait in the queue until this step, which handles the two of them in one frame.
  Frame();
  // The error reply lands in both rings: by its type name here, and with its text after a colon in
  // the error ring.
  EXPECT_EQ(sdk->CustomKey("Response History"), "[\"PingNetResponse\",\"ErrorNetResponse\"]");
  EXPECT_EQ(sdk->CustomKey("Error History"), "[\"ErrorNetResponse:no such building\"]");
  ASSERT_EQ(sdk->CustomExceptions().size(), 1u);
  EXPECT_EQ(sdk->CustomExceptions()[0].name, "ErrorNetResponse");
  EXPECT_EQ(sdk->CustomExceptions()[0].reason, "no such building");
  ASSERT_EQ(posted.size(), 1u) << "the custom exception is reported";
  const auto report = nlohmann::json::parse(posted[0]);
  EXPECT_EQ(report["kind"], "exception");
  // The report already holds the error that caused it, so the error ring's key must be set before
  // the exception is recorded. The value is the key's JSON text as a string, not a nested array.
  EXPECT_EQ(report["keys"]["Error History"], "[\"ErrorNetResponse:no such building\"]");
}

TEST_F(CrashWrapperTest, ButtonsScreensAndScripts) {
  // A button eight levels deep gives its name and those of its five nearest ancestors.
  engine::Transform* parent = nullptr;
  engine::GameObject* button = nullptr;
  // Builds the chain L0 to L8, each object under the one before; button ends as L8. The path then
  // holds L3 to L8, outermost first, and L0 to L2 are left out.
  for (int i = 0; i < 9; ++i) {
    button = engine::GameObject::Create("L" + std::to_string(i));
    if (parent != nullptr) button->transform()->SetParent(parent);
    parent = button->transform();
  }
  bus->Notify(quillon::AshButton::BUTTON_CLICKED, button);
  auto* top = engine::GameObject::Create("Top");
  bus->Notify(quillon::AshButton::BUTTON_CLICKED, top);
  EXPECT_EQ(sdk->CustomKey("Buttons Clicked"), "[\"L3/L4/L5/L6/L7/L8\",\"Top\"]");

  bus->Notify(library::NotificationKeys::ON_SCREEN_WINDOW_OPENED, std::string("HeroCentreUI"));
  EXPECT_EQ(sdk->CustomKey("Screens Entered"), "[\"HeroCentreUI\"]");

  scripting->Start("tutorial");
  scripting->Start("global");
  EXPECT_EQ(sdk->CustomKey("Running Scripts"), "[\"tutorial\",\"global\"]");
}

// No event is raised before Dispose, so a key found at the end points to a subscription that was
// left in place.
TEST_F(CrashWrapperTest, DisposeRemovesEverySubscription) {
  wrapper->Dispose();
  connection->SendMessage(std::make_shared<PingNetRequest>());
  bus->Notify(library::NotificationKeys::ON_SCREEN_WINDOW_OPENED, std::string("X"));
  EXPECT_TRUE(scripting->listeners.empty());
  EXPECT_TRUE(sdk->CustomKeys().empty());
}

TEST(CrashSdkTest, NoAddressNoPost) {
  sdk::CrashSdk crash;
  int posts = 0;
  crash.SetPoster([&](const std::string&, const std::string&) { return ++posts > 0; });
  crash.RecordCustomException("a", "b", "");
  EXPECT_EQ(posts, 0);
  EXPECT_EQ(crash.CustomExceptions().size(), 1u);
  crash.SetReportAddress("http://127.0.0.1:9/crash");
  crash.SetCustomKey("k", "1");
  crash.SetCustomKey("k", "2");
  crash.LogCustomEvent("Ev", {{"x", 1}});
  // The one post is the event: setting an address does not send the exception recorded earlier,
  // and setting a key posts nothing.
  EXPECT_EQ(posts, 1);
  EXPECT_EQ(crash.CustomKeys().size(), 1u);
  EXPECT_EQ(crash.CustomKey("k"), "2");
}

// Reports are counted by kind and by what became of them: a refused one is not sent.
TEST(CrashSdkTest, CountsReportsByKindAsPostedRefusedOrKept) {
  sdk::CrashSdk crash;
  crash.RecordCustomException("kept", "no address yet", "");
  crash.SetReportAddress("http://127.0.0.1:9/crash");
  bool accept = true;
  // Captures accept by reference, so the change to false below makes the same poster refuse the
  // later reports.
  crash.SetPoster([&](const std::string&, const std::string&) { return accept; });
  crash.LogCustomEvent("A", {});
  crash.LogCustomEvent("B", {});
  crash.RecordCustomException("Boom", "posted", "");
  accept = false;
  crash.LogCustomEvent("C", {});
  crash.ForceCrash(false);
  const auto& counts = crash.ReportsByKind();
  ASSERT_EQ(counts.size(), 3u);
  EXPECT_EQ(counts.at("event").posted, 2);
  EXPECT_EQ(counts.at("event").refused, 1);
  EXPECT_EQ(counts.at("exception").posted, 1);
  EXPECT_EQ(counts.at("exception").kept, 1);
  EXPECT_EQ(counts.at("nonfatal").refused, 1);
  // Six reports are made and three count as sent: A, B and Boom. C and the nonfatal one were
  // refused, and the first exception was kept for want of an address.
  EXPECT_EQ(crash.ReportsSent(), 3);
}

}  // namespace
}  // namespace vyk::crashhandling

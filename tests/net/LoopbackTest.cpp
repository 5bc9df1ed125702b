// The whole client stack against the local server over real loopback TCP.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "log/Debug.h"
#include "net/ConnectionTimeoutController.h"
#include "net/JsonMessageProcessor.h"
#include "net/MessageLogging.h"
#include "net/QuillonServerConnection.h"
#include "net/ServerDisconnectedException.h"
#include "tests/net/NetTestSupport.h"
#include "tools/localserver/GameProtocol.h"
#include "tools/localserver/LocalServer.h"
#include "tools/localserver/StartupScript.h"

namespace vyk::nettest {
namespace {

using localserver::GameProtocol;
using localserver::ScriptedAction;
using Json = nlohmann::ordered_json;

// Builds a reply without an id. Tests that place it in a raw frame and expect it to reach a task
// add the id themselves, since a reply finds its request by that number.
Json EchoReply(const std::string& pText) { return {{"$type", Tag("TestEchoNetResponse")}, {"text", pText}}; }

// Runs a real server on its own socket threads against a client that moves on when the test runs a
// frame. The server's port is known once Start has returned, so the helpers read it from the
// server.
class LoopbackTest : public ::testing::Test {
 protected:
  // Test messages are registered first, before either side handles one. The server must be started
  // before a test can connect, and the events are subscribed before any connect, so that none is
  // missed.
  void SetUp() override {
    RegisterTestMessages();
    localserver::LocalServerOptions options;
    options.onTcpReceived = [this](localserver::TcpConnection& c, std::span<const uint8_t> b) { protocol.OnReceived(c, b); };
    options.log = [](std::string_view) {};
    server = std::make_unique<localserver::LocalServer>(std::move(options));
    server->Start();
    // The 3.0 and 5.0 are the numbers the watchdog tests count with: a ping after 3.0 s of quiet,
    // and the connection given up 5.0 s after that, at 8.0 s.
    auto settings = std::make_shared<quillon::ServerConnectionSettings>(
        false, quillon::ConnectionTimeoutSettings(3.0f, 5.0f, 10.0f), quillon::ConnectionType::Tcp);
    connection = std::make_unique<QuillonServerConnection>(loop, settings, time, clock);
    connection->SubscribeMalformedMessageOccured(IQuillonServerConnection::EventDelegate([this] { malformed.Raise(); }));
    connection->SubscribeDisconnected(IQuillonServerConnection::EventDelegate([this] { ++disconnected; }));
    connection->SubscribeConnectionAttemptFail(IQuillonServerConnection::EventDelegate([this] { ++attemptFailed; }));
    // The line arrives as a view, so it is copied into a string that outlives the call.
    connection->SetActivityLog([this](std::string_view pLine) { activity.emplace_back(pLine); });
  }
  void TearDown() override {
    // The connection goes first, while the counters and the log its delegates write to still
    // exist. Members are destroyed in reverse order, so without this reset those declared below
    // the connection would be gone before it. Resetting is harmless when a test has already ended
    // the connection itself.
    connection.reset();
    server->Stop();
  }

  // Runs frames until the connected event arrives; the subscription comes before Connect so that
  // the event cannot slip by. A failed ASSERT leaves just this helper, and the calling test
  // carries on.
  void ConnectNow(const std::string& pHost = "127.0.0.1") {
    bool connected = false;
    connection->SubscribeConnected(IQuillonServerConnection::EventDelegate([&] { connected = true; }));
    connection->Connect(pHost, server->TcpPort());
    ASSERT_TRUE(loop->FrameUntil([&] { return connected; }));
  }
  // Only queues the request and hands back its task; nothing is sent until frames run, through
  // Flush or Finish. Two calls in a row therefore put two requests in the queue, which take their
  // ids in that order.
  std::shared_ptr<ResponseTask> Echo(const std::string& pText) {
    auto request = std::make_shared<TestEchoNetRequest>();
    request->Text = pText;
    return connection->SendMessageTask(request, false);
  }
  // Frames until the send queue is empty (one message leaves per frame).
  void Flush() {
    while (connection->QueuedMessageCount() > 0) loop->Frame();
  }
  // True means that the task has ended, not that it succeeded: a task failed by a disconnect also
  // counts as finished, and its Result then throws.
  bool Finish(const std::shared_ptr<ResponseTask>& pTask) {
    Flush();
    return loop->FrameUntil([&] { return pTask->IsFinished(); });
  }

  // Declared before the server, and so destroyed after it, because the server's receive callback
  // uses it.
  GameProtocol protocol;
  std::unique_ptr<localserver::LocalServer> server;
  std::shared_ptr<FakeMainLoopUtility> loop = std::make_shared<FakeMainLoopUtility>();
  // Drives the watchdog: tests add seconds to it by hand, so quiet periods pass without real
  // waiting.
  std::shared_ptr<ManualTime> time = std::make_shared<ManualTime>();
  // Separate from the time above: the retry test advances this one to let the delay before a retry
  // run out.
  std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
  std::unique_ptr<QuillonServerConnection> connection;
  CrossThreadCounter malformed;  // raised on the socket thread
  int disconnected = 0;
  int attemptFailed = 0;
  std::vector<std::string> activity;
};

// The single received message shows that connecting sends nothing of its own, and that the first
// request gets id 0. Comparing the dumped text also fixes the member order, with the type tag
// ahead of the id.
TEST_F(LoopbackTest, PingTaskGetsItsReplyAndTheServerSeesTheEnvelope) {
  ConnectNow();
  auto task = connection->SendMessageTask(std::make_shared<PingNetRequest>(), false);
  ASSERT_TRUE(Finish(task));
  auto reply = task->Result();
  EXPECT_TRUE(std::dynamic_pointer_cast<PingNetResponse>(reply));
  ASSERT_TRUE(reply->Request);
  auto received = protocol.Received();
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].dump(), R"({"$type":")" + Tag("PingNetRequest") + R"(","id":0})");
}

TEST_F(LoopbackTest, LocalhostFallsBackToIpv4) {
  ConnectNow("localhost");
  EXPECT_TRUE(connection->IsConnected());
}

// The first script has no actions and is used up by the first echo, which so gets no answer of its
// own. The second script answers the second echo with both replies, so both tasks are pending when
// the frames arrive.
TEST_F(LoopbackTest, OutOfOrderRepliesMatchTheirRequests) {
  // Ids are 0 and 1 after the connect; the reply to 1 comes first.
  protocol.Script("TestEchoNetRequest", {}, GameProtocol::Use::Once);
  Json second = EchoReply("second");
  second["id"] = 1;
  Json first = EchoReply("first");
  first["id"] = 0;
  // Both frames go out as one block of bytes, so the client also has to find where the first frame
  // ends and the second begins.
  std::vector<uint8_t> both = GameProtocol::MakeJsonFrame(second);
  auto tail = GameProtocol::MakeJsonFrame(first);
  both.insert(both.end(), tail.begin(), tail.end());
  protocol.Script("TestEchoNetRequest", {ScriptedAction::Raw(both)}, GameProtocol::Use::Once);
  ConnectNow();
  auto a = Echo("a");
  auto b = Echo("b");
  Flush();
  ASSERT_TRUE(Finish(a) && Finish(b));
  // The task of id 0 must hold "first" although that frame came last; matching by order of arrival
  // would swap the two texts.
  EXPECT_EQ(std::dynamic_pointer_cast<TestEchoNetResponse>(a->Result())->Text, "first");
  EXPECT_EQ(std::dynamic_pointer_cast<TestEchoNetResponse>(b->Result())->Text, "second");
}

// The scripts are used up in the order they were added: "x" gets the compressed reply, "y" the one
// sent a byte at a time. The texts sent don't matter, as the scripted replies carry their own. A
// run of 3000 equal letters compresses well, and the full comparison shows that it is restored
// exactly.
TEST_F(LoopbackTest, CompressedAndByteSplitRepliesArrive) {
  protocol.Script("TestEchoNetRequest", {ScriptedAction::ReplyCompressed(EchoReply(std::string(3000, 'z')))},
                  GameProtocol::Use::Once);
  protocol.Script("TestEchoNetRequest", {ScriptedAction::ReplySplit(EchoReply("split"), 1)}, GameProtocol::Use::Once);
  ConnectNow();
  auto big = Echo("x");
  ASSERT_TRUE(Finish(big));
  EXPECT_EQ(std::dynamic_pointer_cast<TestEchoNetResponse>(big->Result())->Text, std::string(3000, 'z'));
  auto split = Echo("y");
  ASSERT_TRUE(Finish(split));
  EXPECT_EQ(std::dynamic_pointer_cast<TestEchoNetResponse>(split->Result())->Text, "split");
  EXPECT_EQ(malformed.Count(), 0);
}

// The good reply lies directly behind the bad frame in the same block, so it can be found only if
// the reader steps over exactly the bad frame's bytes.
TEST_F(LoopbackTest, MalformedFrameIsReportedAndTheValidOneBehindItIsDelivered) {
  Json reply = EchoReply("after");
  // The echo is the first request on this connection and so has id 0; the raw frame must name it
  // to finish the task.
  reply["id"] = 0;
  std::vector<uint8_t> bytes = GameProtocol::MakeServerFrame(2, 0, 0, 0, std::vector<uint8_t>{'{', '}'});
  const auto valid = GameProtocol::MakeJsonFrame(reply);
  bytes.insert(bytes.end(), valid.begin(), valid.end());
  protocol.Script("TestEchoNetRequest", {ScriptedAction::Raw(bytes)}, GameProtocol::Use::Once);
  ConnectNow();
  auto task = Echo("x");
  ASSERT_TRUE(Finish(task));
  EXPECT_EQ(std::dynamic_pointer_cast<TestEchoNetResponse>(task->Result())->Text, "after");
  // No wait is needed here: the bad frame precedes the reply in the stream, so it has been handled
  // by the time the task is finished.
  EXPECT_EQ(malformed.Count(), 1);
}

// A reply nested 100,000 deep, plain or compressed, wherever it is nested: a malformed frame
// like any other (it used to overflow the socket thread's stack), and the connection goes on.
struct DeepNestingCase {
  // Also becomes the suffix of the test's name, so it has to be unique among the cases and made of
  // letters, digits or underscores.
  const char* name;
  localserver::StartupScript::Nesting where;
  // Sends the same text compressed, so that the nesting shows up only once the body is unpacked.
  bool compress;
};

// Names the case in the test output (rather than its bytes).
[[maybe_unused]] void PrintTo(const DeepNestingCase& pCase, std::ostream* pOut) { *pOut << ::testing::PrintToString(pCase.name); }

class DeepNestingLoopbackTest : public LoopbackTest, public ::testing::WithParamInterface<DeepNestingCase> {};

// One ping triggers two frames, the deeply nested one and then a proper answer. The ping must be
// finished by the second, with one malformed event for the first. The script is then used up, and
// the next ping gets the server's ordinary answer.
TEST_P(DeepNestingLoopbackTest, ReplyNestedFarPastTheBoundIsMalformedAndTheNextReplyArrives) {
  const auto& param = GetParam();
  const std::string text =
      localserver::StartupScript::DeeplyNestedMessage(localserver::StartupScript::DEEP_NESTING_DEPTH, param.where);
  protocol.Script("PingNetRequest",
                  {ScriptedAction::Raw(GameProtocol::MakeJsonTextFrame(text, param.compress)),
                   ScriptedAction::Reply({{"$type", Tag("PingNetResponse")}})},
                  GameProtocol::Use::Once);
  ConnectNow();
  auto ping = connection->SendMessageTask(std::make_shared<PingNetRequest>(), false);
  ASSERT_TRUE(Finish(ping));
  EXPECT_TRUE(std::dynamic_pointer_cast<PingNetResponse>(ping->Result()));
  EXPECT_EQ(malformed.Count(), 1);
  auto next = connection->SendMessageTask(std::make_shared<PingNetRequest>(), false);
  ASSERT_TRUE(Finish(next));
  EXPECT_TRUE(std::dynamic_pointer_cast<PingNetResponse>(next->Result()));
  EXPECT_TRUE(connection->IsConnected());
}

// Three places for the nesting, each plain and compressed, give six cases. A new place needs both
// forms to keep this pairing.
INSTANTIATE_TEST_SUITE_P(
    Nesting, DeepNestingLoopbackTest,
    ::testing::Values(DeepNestingCase{"FreeJsonMember", localserver::StartupScript::Nesting::FreeJsonMember, false},
                      DeepNestingCase{"FreeJsonMemberLzf", localserver::StartupScript::Nesting::FreeJsonMember, true},
                      DeepNestingCase{"WrongTypedMember", localserver::StartupScript::Nesting::WrongTypedMember, false},
                      DeepNestingCase{"WrongTypedMemberLzf", localserver::StartupScript::Nesting::WrongTypedMember, true},
                      DeepNestingCase{"TypeTag", localserver::StartupScript::Nesting::TypeTag, false},
                      DeepNestingCase{"TypeTagLzf", localserver::StartupScript::Nesting::TypeTag, true}),
    [](const ::testing::TestParamInfo<DeepNestingCase>& pInfo) { return std::string(pInfo.param.name); });

TEST_F(LoopbackTest, OversizeHeaderDiscardsTheQueueAndRaisesOneMalformedEvent) {
  // The last four bytes hold the length, high byte first: 3 * 65536 + 32 * 256 + 1 = 204801, which
  // is 200 * 1024 + 1. No body follows, so the event has to come from the header alone.
  std::vector<uint8_t> header = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0x03, 0x20, 0x01};  // 204801
  protocol.Script("PingNetRequest", {ScriptedAction::Raw(header)}, GameProtocol::Use::Once);
  ConnectNow();
  // Sent without a task, because the scripted bytes never answer this ping and a task would stay
  // pending.
  connection->SendMessage(std::make_shared<PingNetRequest>());
  Flush();
  // The event queues no main-thread work: the test waits on the event itself.
  ASSERT_TRUE(malformed.WaitFor(1));
  // The connection still works afterwards.
  auto task = connection->SendMessageTask(std::make_shared<PingNetRequest>(), false);
  ASSERT_TRUE(Finish(task));
  EXPECT_TRUE(std::dynamic_pointer_cast<PingNetResponse>(task->Result()));
  // Still one after a further exchange: the rejected header left nothing behind that would spoil
  // the next frame.
  EXPECT_EQ(malformed.Count(), 1);
}

// The ping has no script and is answered as usual, which proves the connection good before the
// echo meets the cut frame and the drop.
TEST_F(LoopbackTest, PeerDroppingMidFrameFailsThePendingTask) {
  const auto frame = GameProtocol::MakeJsonFrame(EchoReply("never"));
  protocol.Script("TestEchoNetRequest",
                  {ScriptedAction::Raw(std::vector<uint8_t>(frame.begin(), frame.begin() + 20)), ScriptedAction::Drop()});
  ConnectNow();
  auto ping = connection->SendMessageTask(std::make_shared<PingNetRequest>(), false);
  ASSERT_TRUE(Finish(ping));
  auto task = Echo("a secret text");
  // Finish reports the end of the task, here a failure; the exception comes out when Result is
  // called.
  ASSERT_TRUE(Finish(task));
  EXPECT_THROW(task->Result(), quillon::ServerDisconnectedException);
  EXPECT_EQ(disconnected, 1);
  EXPECT_FALSE(connection->IsConnected());
  // The log tells the connect, the ping and its answer, and the drop with its reason; it never
  // holds what a message carried.
  const std::string address = "127.0.0.1:" + std::to_string(server->TcpPort());
  // Five lines in all: the echo adds none of its own, so the drop follows directly on the answered
  // ping.
  ASSERT_EQ(activity.size(), 5u);
  EXPECT_EQ(activity[0], "connecting to " + address);
  EXPECT_EQ(activity[1], "connected to " + address);
  EXPECT_EQ(activity[2], "ping sent (id=0)");
  // The line ends with a measured duration, which differs from run to run, so only its start is
  // compared.
  EXPECT_EQ(activity[3].rfind("ping answered (id=0) in ", 0), 0u) << activity[3];
  EXPECT_EQ(activity[4], "dropped: the connection broke [ErrorInfo: SubType=NotApplicable, Type=StreamError]");
  EXPECT_EQ(connection->LastDisconnectReason(), "the connection broke [ErrorInfo: SubType=NotApplicable, Type=StreamError]");
  for (const std::string& line : activity) EXPECT_EQ(line.find("secret"), std::string::npos) << line;
}

TEST_F(LoopbackTest, RefusedConnectIsAFailedAttempt) {
  // The port is noted before the server stops; afterwards nothing of this test listens there and
  // the connect is refused.
  const uint16_t port = server->TcpPort();
  server->Stop();
  connection->Connect("127.0.0.1", port);
  ASSERT_TRUE(loop->FrameUntil([&] { return attemptFailed == 1; }));
  EXPECT_FALSE(connection->IsConnected());
  EXPECT_FALSE(connection->IsTryingToConnect());
  const std::string address = "127.0.0.1:" + std::to_string(port);
  const std::vector<std::string> expected = {
      "connecting to " + address, "could not connect to " + address + " [ErrorInfo: SubType=NotApplicable, Type=OnConnectError]"};
  // Comparing the whole log also shows that a failed attempt writes no "dropped" line.
  EXPECT_EQ(activity, expected);
}

// The error with code 24 must not end the echo's task. The client reports the error, waits, and
// then sends a retry request that names the echo's id; the answer to that retry is what finishes
// the original task.
TEST_F(LoopbackTest, RetryCodeIsAnsweredThroughARetryRequest) {
  protocol.Script("TestEchoNetRequest",
                  {ScriptedAction::Reply({{"$type", Tag("ErrorNetResponse")}, {"errorCode", 24}, {"errorMsg", "busy"}, {"clazz", "X"}})},
                  GameProtocol::Use::Once);
  ConnectNow();
  // Listen before sending: the frames that flush the request can already deliver the error.
  int errors = 0;
  connection->SubscribeErrorResponseEvent(
      IQuillonServerConnection::ErrorResponseDelegate([&](const std::shared_ptr<ErrorNetResponse>&) { ++errors; }));
  auto task = Echo("x");
  Flush();
  ASSERT_TRUE(protocol.WaitForReceived(1, "TestEchoNetRequest"));
  // Frames until the error has been delivered (nothing completes it).
  ASSERT_TRUE(loop->FrameUntil([&] { return errors == 1; }));
  EXPECT_FALSE(task->IsFinished());
  // The retry waits on the manual clock, so no retry goes out until the test moves it forward.
  clock->AdvanceSeconds(6.01);
  ASSERT_TRUE(Finish(task));
  // The result is the server's answer to the retry, a plain success, rather than an echo reply.
  EXPECT_TRUE(std::dynamic_pointer_cast<SuccessNetResponse>(task->Result()));
  auto retries = protocol.Received("RetryNetRequest");
  ASSERT_EQ(retries.size(), 1u);
  // The echo was request 0, which the retry names, while the retry itself takes the next free id,
  // 1.
  EXPECT_EQ(retries[0]["responseId"], 0);
  EXPECT_EQ(retries[0]["id"], 1);
  // The error listener counts into this test's local: end the connection while it exists.
  connection.reset();
}

// The stalled server still records what it receives but does not answer. Frames run at 0, 2.9,
// 3.0, 7.9 and 8.0 s, so each limit is tried just before it and right at it.
TEST_F(LoopbackTest, StalledPeerIsDeclaredDeadByTheWatchdog) {
  protocol.SetStalled(true);
  ConnectNow();
  connection->StartPing();
  loop->Frame();
  time->realTime += 2.9f;
  loop->Frame();
  // At 2.9 s no ping may exist yet. An empty queue alone would not show that, since the frame
  // could already have sent one, so the request map is checked as well.
  EXPECT_EQ(connection->QueuedMessageCount(), 0u);
  EXPECT_EQ(connection->PendingRequests().RequestMapCount(), 0);
  time->realTime += 0.1f;
  loop->Frame();  // 3.0 s quiet: one ping
  ASSERT_TRUE(protocol.WaitForReceived(1, "PingNetRequest"));
  time->realTime += 4.9f;
  loop->Frame();
  EXPECT_TRUE(connection->IsConnected());
  EXPECT_EQ(protocol.Received("PingNetRequest").size(), 1u);  // one ping per quiet period
  time->realTime += 0.1f;
  loop->Frame();  // 8.0 s quiet: dead
  EXPECT_FALSE(connection->IsConnected());
  EXPECT_EQ(disconnected, 1);
  EXPECT_FALSE(connection->Watchdog()->IsRunning());
}

TEST_F(LoopbackTest, AnsweredPingRestartsTheQuietTime) {
  ConnectNow();
  connection->StartPing();
  loop->Frame();
  time->realTime += 3.0f;
  loop->Frame();
  // Both conditions are needed: the state alone could be the one from before the ping, and the
  // server's count alone does not show that the answer has come back.
  ASSERT_TRUE(loop->FrameUntil([&] { return connection->Watchdog()->State() ==
                                            ConnectionTimeoutController::PingPongState::WillPing &&
                                            protocol.Received("PingNetRequest").size() == 1; }));
  loop->Frame();
  // This is 5.9 s after the start but 2.9 s after the answered ping; a second ping here would mean
  // that the answer had not restarted the count.
  time->realTime += 2.9f;
  loop->Frame();
  EXPECT_EQ(protocol.Received("PingNetRequest").size(), 1u);
  EXPECT_TRUE(connection->IsConnected());
  // A pause of 60 s: the resume pings at once, the next frame declares it dead.
  protocol.SetStalled(true);
  // The server is stalled before this jump, so the ping sent on resuming cannot be answered ahead
  // of the frame that checks for it.
  time->realTime += 60.0f;
  loop->Pause(false);
  loop->Frame();
  EXPECT_FALSE(connection->IsConnected());
}

// The message log: every message sent and every message received, by its class's switch, in
// developer builds only.
TEST_F(LoopbackTest, DeveloperBuildsLogTheMessagesWhoseClassIsSwitchedOn) {
  // Received messages can be logged from the socket thread while the test thread logs sent ones,
  // so the lines are guarded.
  std::mutex lock;
  std::vector<std::string> lines;
  // Puts back the earlier sink and the default switches on any exit, including a failed ASSERT. It
  // is declared after the mutex and the lines, and so destroyed before them, because the sink
  // refers to both.
  struct RestoreLog {
    Debug::Sink old;
    ~RestoreLog() {
      Debug::SetSink(std::move(old));
      MessageLogging::SetToDefault();
    }
  } restore{Debug::SetSink([&](LogLevel, std::string_view pFilter, std::string_view pText) {
    if (pFilter != JsonMessageProcessor::LOG_MESSAGE_JSON) return;
    std::lock_guard guard(lock);
    lines.emplace_back(pText);
  })};
  MessageLogging::SetToDefault();
  // The switch covers one class in one direction: the echo request stays on, its response goes
  // off.
  ASSERT_TRUE(MessageLogging::SetLogging("TestEchoNetResponse", false));
  protocol.Script("TestEchoNetRequest", {ScriptedAction::Reply(EchoReply("quiet"))}, GameProtocol::Use::Once);
  ConnectNow();
  auto ping = connection->SendMessageTask(std::make_shared<PingNetRequest>(), false);
  ASSERT_TRUE(Finish(ping));
  auto echo = Echo("loud");
  ASSERT_TRUE(Finish(echo));
  std::vector<std::string> seen;
  {
    std::lock_guard guard(lock);
    // Copied under the lock so that the checks below can read the lines without holding it.
    seen = lines;
  }
  // Looks for one line with both the direction at its start and the class's tag anywhere in it.
  // The attribute is there because builds without VYK_DEBUG don't call it.
  [[maybe_unused]] const auto logged = [&](const std::string& pStart, const std::string& pClass) {
    for (const auto& line : seen) {
      if (line.rfind(pStart, 0) == 0 && line.find(Tag(pClass)) != std::string::npos) return true;
    }
    return false;
  };
#if defined(VYK_DEBUG)
  EXPECT_TRUE(logged("Sent ", "PingNetRequest"));
  EXPECT_TRUE(logged("Received ", "PingNetResponse"));
  EXPECT_TRUE(logged("Sent ", "TestEchoNetRequest"));
  EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [](const std::string& l) { return l.find("\"loud\"") != std::string::npos; }));
  EXPECT_FALSE(logged("Received ", "TestEchoNetResponse")) << "its class is switched off";
#else
  // The streamed part is evaluated only when the check fails, and then there is a first line to
  // show.
  EXPECT_TRUE(seen.empty()) << seen.front();
#endif
}

}  // namespace
}  // namespace vyk::nettest

// The TCP transport (socket level and frame level) against the local server over real
// loopback sockets: frame buffer growth, chunking, late completions and failures.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <future>
#include <mutex>

#include "net/StreamedDataMessageProcessor.h"
#include "net/TcpServerConnection.h"
#include "net/TcpSocketConnection.h"
#include "tests/net/NetTestSupport.h"
#include "tools/localserver/GameProtocol.h"
#include "tools/localserver/LocalServer.h"

namespace vyk::nettest {
namespace {

using localserver::GameProtocol;
using localserver::ScriptedAction;
using library::networkconsts::ErrorInfo;
using library::networkconsts::ErrorType;
using Frames = library::TcpServerConnection<MessageContainer>;
using Transport = library::AbstractServerConnection<MessageContainer>;
using Json = nlohmann::ordered_json;

// Waits on conditions the I/O thread fulfils; the bound guards against a hung test only.
class Events {
 public:
  void Add(const std::string& pWhat) {
    {
      std::lock_guard guard(lock);
      seen.push_back(pWhat);
    }
    changed.notify_all();
  }
  bool WaitFor(size_t pCount) {
    std::unique_lock guard(lock);
    return changed.wait_for(guard, std::chrono::seconds(10), [&] { return seen.size() >= pCount; });
  }
  std::vector<std::string> All() {
    std::lock_guard guard(lock);
    return seen;
  }

 private:
  std::mutex lock;
  std::condition_variable changed;
  std::vector<std::string> seen;
};

class TcpTransportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterTestMessages();
    localserver::LocalServerOptions options;
    options.onTcpReceived = [this](localserver::TcpConnection& c, std::span<const uint8_t> b) { protocol.OnReceived(c, b); };
    options.log = [](std::string_view) {};
    server = std::make_unique<localserver::LocalServer>(std::move(options));
    server->Start();
    frames = std::make_unique<Frames>(codec, socket, 4096, 8192);
    frames->SubscribeServerConnected(Transport::ConnectionDelegate([this](Transport*) { events.Add("connected"); }));
    frames->SubscribeServerDisconnected(Transport::ErrorDelegate([this](Transport*, ErrorInfo pError) {
      events.Add("disconnected " + std::to_string(static_cast<int>(pError.Type)));
    }));
    frames->SubscribeConnectionFailed(
        Transport::ErrorDelegate([this](Transport*, ErrorInfo) { events.Add("failed"); }));
    frames->SubscribeMessageReceived(
        Transport::MessageDelegate([this](const std::shared_ptr<MessageContainer>& pMessage, Transport*) {
          auto echo = std::dynamic_pointer_cast<TestEchoNetResponse>(pMessage->Data);
          events.Add("message " + (echo ? echo->Text : std::string("?")));
        }));
  }
  void TearDown() override {
    frames.reset();
    socket.reset();
    server->Stop();
  }

  std::string Address() const { return "tcp://127.0.0.1:" + std::to_string(server->TcpPort()); }
  void ConnectNow() {
    ASSERT_TRUE(frames->Connect(Address()));
    ASSERT_TRUE(events.WaitFor(1));
    ASSERT_EQ(events.All()[0], "connected");
  }
  static Json EchoReply(const std::string& pText, int32_t pId) {
    return {{"$type", Tag("TestEchoNetResponse")}, {"text", pText}, {"id", pId}};
  }
  std::shared_ptr<TestEchoNetRequest> Echo(const std::string& pText) {
    auto request = std::make_shared<TestEchoNetRequest>();
    request->Text = pText;
    return request;
  }

  GameProtocol protocol;
  std::unique_ptr<localserver::LocalServer> server;
  std::shared_ptr<StreamedDataMessageProcessor> codec = std::make_shared<StreamedDataMessageProcessor>();
  std::shared_ptr<library::TcpSocketConnection> socket = std::make_shared<library::TcpSocketConnection>(2048);
  std::unique_ptr<Frames> frames;
  Events events;
};

TEST_F(TcpTransportTest, FiveThousandByteFrameDoublesTheBufferOnceAndIsSentWhole) {
  protocol.Script("TestEchoNetRequest", {});  // answer nothing
  ConnectNow();
  EXPECT_EQ(frames->CurrentBufferSize(), 4096u);
  // The envelope around the text brings the frame to a little over 5000 bytes.
  auto big = Echo(std::string(4900, 'b'));
  big->Id = 1;
  ASSERT_TRUE(frames->SendMessage(MessageContainer(big)));
  EXPECT_EQ(frames->CurrentBufferSize(), 8192u);
  ASSERT_TRUE(protocol.WaitForReceived(1, "TestEchoNetRequest"));
  const auto received = protocol.Received("TestEchoNetRequest");
  EXPECT_EQ(received[0]["text"].get<std::string>(), std::string(4900, 'b'));
  EXPECT_EQ(received[0]["id"], 1);
  // The buffer keeps its size for later, smaller frames.
  auto small = Echo("s");
  ASSERT_TRUE(frames->SendMessage(MessageContainer(small)));
  ASSERT_TRUE(protocol.WaitForReceived(2, "TestEchoNetRequest"));
  EXPECT_EQ(frames->CurrentBufferSize(), 8192u);
  // A frame larger than twice the buffer doubles as often as it needs.
  ASSERT_TRUE(frames->SendMessage(MessageContainer(Echo(std::string(20000, 'c')))));
  EXPECT_EQ(frames->CurrentBufferSize(), 32768u);
  ASSERT_TRUE(protocol.WaitForReceived(3, "TestEchoNetRequest"));
  EXPECT_EQ(protocol.Received("TestEchoNetRequest")[2]["text"].get<std::string>().size(), 20000u);
}

TEST_F(TcpTransportTest, TwoFramesInOneChunkAndAFrameSplitAcrossChunks) {
  auto both = GameProtocol::MakeJsonFrame(EchoReply("one", 0));
  const auto second = GameProtocol::MakeJsonFrame(EchoReply("two", 1));
  both.insert(both.end(), second.begin(), second.end());
  protocol.Script("TestEchoNetRequest", {ScriptedAction::Raw(both)}, GameProtocol::Use::Once);
  protocol.Script("TestEchoNetRequest", {ScriptedAction::ReplySplit(EchoReply("three", 2), 3)}, GameProtocol::Use::Once);
  ConnectNow();
  ASSERT_TRUE(frames->SendMessage(MessageContainer(Echo("a"))));
  ASSERT_TRUE(events.WaitFor(3));
  ASSERT_TRUE(frames->SendMessage(MessageContainer(Echo("b"))));
  ASSERT_TRUE(events.WaitFor(4));
  EXPECT_EQ(events.All(), (std::vector<std::string>{"connected", "message one", "message two", "message three"}));
  EXPECT_EQ(frames->ReceivedByteCount(), 0u);
}

TEST_F(TcpTransportTest, ConnectWhileConnectingOrConnectedIsRefused) {
  ASSERT_TRUE(frames->Connect(Address()));
  EXPECT_FALSE(frames->Connect(Address()));  // still connecting, or connected already
  ASSERT_TRUE(events.WaitFor(1));
  EXPECT_FALSE(frames->Connect(Address()));
  EXPECT_TRUE(frames->IsConnected());
  EXPECT_EQ(events.All(), std::vector<std::string>{"connected"});
}

TEST_F(TcpTransportTest, LateReadAfterDisconnectRaisesNothing) {
  // A subscriber of the socket level that holds the I/O thread inside the delivery of the
  // first chunk; it runs before the frame level's handler (last subscribed runs first).
  std::promise<void> entered;
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::atomic<bool> first{true};
  socket->SubscribeBinaryDataReceived(library::IStreamingConnection::DataDelegate([&](const uint8_t*, size_t, size_t) {
    if (first.exchange(false)) {
      entered.set_value();
      released.wait();
    }
  }));
  protocol.Script("TestEchoNetRequest", {ScriptedAction::Reply(EchoReply("late", 0))});
  ConnectNow();
  ASSERT_TRUE(frames->SendMessage(MessageContainer(Echo("x"))));
  entered.get_future().wait();  // the reply's bytes are being delivered
  frames->Disconnect();
  EXPECT_FALSE(frames->IsConnected());
  release.set_value();
  // Ending the socket runs every completion still outstanding before it returns.
  frames.reset();
  socket.reset();
  EXPECT_EQ(events.All(), std::vector<std::string>{"connected"});
}

TEST_F(TcpTransportTest, ServerCloseIsAStreamErrorAndALaterSendAnUnknownOne) {
  protocol.Script("TestEchoNetRequest", {ScriptedAction::Drop()});
  ConnectNow();
  ASSERT_TRUE(frames->SendMessage(MessageContainer(Echo("bye"))));
  ASSERT_TRUE(events.WaitFor(2));
  EXPECT_EQ(events.All()[1], "disconnected " + std::to_string(static_cast<int>(ErrorType::StreamError)));
  EXPECT_FALSE(frames->IsConnected());
  EXPECT_FALSE(frames->SendMessage(MessageContainer(Echo("again"))));
  ASSERT_TRUE(events.WaitFor(3));
  EXPECT_EQ(events.All()[2], "disconnected " + std::to_string(static_cast<int>(ErrorType::Unknown)));
}

TEST_F(TcpTransportTest, RefusedConnectFallsBackOnceAndFails) {
  const std::string address = Address();
  server->Stop();
  ASSERT_TRUE(frames->Connect(address));
  ASSERT_TRUE(events.WaitFor(1));
  EXPECT_EQ(events.All(), std::vector<std::string>{"failed"});
  EXPECT_FALSE(frames->IsConnected());
  EXPECT_FALSE(frames->IsTryingToConnect());
}

// A host that also names an IPv6 address where nothing listens ("localhost" as ::1 and
// 127.0.0.1) against a server bound to 127.0.0.1 only: the IPv6 attempt is refused and the
// connection comes up through the IPv4 fallback.
TEST_F(TcpTransportTest, ARefusedIpv6AttemptFallsBackToIpv4AndConnects) {
  const auto port = std::to_string(server->TcpPort());
  std::mutex lookupLock;
  std::vector<std::string> attempts;
  socket->SetAddressLookup([&](const std::string& pHost, const std::string& pPort, bool pIpv6) {
    std::lock_guard guard(lookupLock);
    attempts.push_back(pHost + (pIpv6 ? " v6" : " v4"));
    const auto address = asio::ip::make_address(pIpv6 ? "::1" : "127.0.0.1");
    return std::vector<asio::ip::tcp::endpoint>{{address, static_cast<uint16_t>(std::stoi(pPort))}};
  });
  ASSERT_TRUE(frames->Connect("tcp://localhost:" + port));
  ASSERT_TRUE(events.WaitFor(1));
  EXPECT_EQ(events.All(), std::vector<std::string>{"connected"});
  EXPECT_TRUE(frames->IsConnected());
  std::lock_guard guard(lookupLock);
  EXPECT_EQ(attempts, (std::vector<std::string>{"localhost v6", "localhost v4"}));
}

// A server whose accept queue is full leaves a connect pending; a send then fails the connect
// as a failed attempt instead of being dropped quietly.
TEST_F(TcpTransportTest, ASendDuringAConnectEndsThatConnectAsAFailedAttempt) {
  asio::io_context io;
  asio::ip::tcp::acceptor listener(io);
  const asio::ip::tcp::endpoint any(asio::ip::make_address("127.0.0.1"), 0);
  listener.open(any.protocol());
  listener.bind(any);
  listener.listen(0);
  // The one connection a backlog of 0 admits; it is never accepted.
  asio::ip::tcp::socket filler(io);
  filler.connect(listener.local_endpoint());

  ASSERT_TRUE(frames->Connect("tcp://127.0.0.1:" + std::to_string(listener.local_endpoint().port())));
  ASSERT_TRUE(socket->IsTryingToConnect());
  EXPECT_FALSE(frames->SendMessage(MessageContainer(Echo("too early"))));
  ASSERT_TRUE(events.WaitFor(1));
  EXPECT_EQ(events.All(), std::vector<std::string>{"failed"});
  EXPECT_FALSE(socket->IsTryingToConnect());
  EXPECT_FALSE(frames->IsConnected());
}

}  // namespace
}  // namespace vyk::nettest

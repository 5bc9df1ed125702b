// The three binary documents end to end: the client connection asks the local server over
// real loopback TCP and the decoded reply reaches the main thread.
#include <gtest/gtest.h>

#include "net/QuillonServerConnection.h"
#include "net/messages/BinaryDocumentReplies.h"
#include "net/messages/PlayerDocumentMessages.h"
#include "tests/net/NetTestSupport.h"
#include "tools/localserver/GameProtocol.h"
#include "tools/localserver/LocalServer.h"

namespace vyk::nettest {
namespace {

using localserver::GameProtocol;
using localserver::ScriptedAction;

// Requests of the tests' own standing in for the map-view and relic-city requests, which
// belong to another part of the vocabulary; the server is scripted by their class names.
class TestMapViewNetRequest final : public BaseMessage {
  VYK_NET_MESSAGE(TestMapViewNetRequest)
};
VYK_TYPE_NAME(TestMapViewNetRequest, "VYK.Quillon.Network.ServerMessages.TestMapViewNetRequest")
class TestRelicCitiesNetRequest final : public BaseMessage {
  VYK_NET_MESSAGE(TestRelicCitiesNetRequest)
};
VYK_TYPE_NAME(TestRelicCitiesNetRequest, "VYK.Quillon.Network.ServerMessages.TestRelicCitiesNetRequest")

const ClassDescriptor<BaseMessage>& TestMapViewNetRequest::JsonDescriptor() {
  static const auto d =
      MakeClassDescriptor<TestMapViewNetRequest>(TypeNameOf<TestMapViewNetRequest>(), &BaseMessage::JsonDescriptor(), {});
  return d;
}
const ClassDescriptor<BaseMessage>& TestRelicCitiesNetRequest::JsonDescriptor() {
  static const auto d = MakeClassDescriptor<TestRelicCitiesNetRequest>(TypeNameOf<TestRelicCitiesNetRequest>(),
                                                                       &BaseMessage::JsonDescriptor(), {});
  return d;
}

class DocumentLoopbackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    localserver::LocalServerOptions options;
    options.onTcpReceived = [this](localserver::TcpConnection& c, std::span<const uint8_t> b) { protocol.OnReceived(c, b); };
    options.log = [](std::string_view) {};
    server = std::make_unique<localserver::LocalServer>(std::move(options));
    server->Start();
    connection = std::make_unique<QuillonServerConnection>(loop, nullptr, time, clock);
    // Raised on the socket thread, directly.
    connection->SubscribeMalformedMessageOccured(IQuillonServerConnection::EventDelegate([this] { malformed.Raise(); }));
    bool connected = false;
    connection->SubscribeConnected(IQuillonServerConnection::EventDelegate([&] { connected = true; }));
    connection->Connect("127.0.0.1", server->TcpPort());
    ASSERT_TRUE(loop->FrameUntil([&] { return connected; }));
  }
  void TearDown() override {
    connection.reset();
    server->Stop();
  }

  bool Finish(const std::shared_ptr<ResponseTask>& pTask) {
    while (connection->QueuedMessageCount() > 0) loop->Frame();
    return loop->FrameUntil([&] { return pTask->IsFinished(); });
  }
  // The reply task completes on the main thread, inside the delivery pass.
  template <class T>
  std::shared_ptr<T> Ask(std::shared_ptr<BaseMessage> pRequest) {
    auto task = connection->SendMessageTask(std::move(pRequest), false);
    EXPECT_TRUE(Finish(task));
    if (!task->IsFinished()) return nullptr;
    return std::dynamic_pointer_cast<T>(task->Result());
  }

  GameProtocol protocol;
  std::unique_ptr<localserver::LocalServer> server;
  std::shared_ptr<FakeMainLoopUtility> loop = std::make_shared<FakeMainLoopUtility>();
  std::shared_ptr<ManualTime> time = std::make_shared<ManualTime>();
  std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
  std::unique_ptr<QuillonServerConnection> connection;
  CrossThreadCounter malformed;
};

TEST_F(DocumentLoopbackTest, PlayerDocumentArrivesOnTheMainThreadMatchedToItsRequest) {
  int heard = 0;
  bool onMainThread = false;
  std::shared_ptr<PlayerDocumentNetResponse> heardReply;
  connection->RegisterMessageListener<PlayerDocumentNetResponse>(
      IQuillonServerConnection::ListenerCallback<PlayerDocumentNetResponse>(
          [&](const std::shared_ptr<PlayerDocumentNetResponse>& pReply) {
            ++heard;
            onMainThread = loop->IsMainThread();
            heardReply = pReply;
          }));
  auto request = std::make_shared<PlayerDocumentNetRequest>(std::vector<std::string>{"profile", "location", "tech"});
  auto reply = Ask<PlayerDocumentNetResponse>(request);
  ASSERT_TRUE(reply);
  ASSERT_TRUE(reply->doc);
  // Only the named sections of the sample come back.
  EXPECT_EQ(*reply->doc, GameProtocol::SamplePlayerDocumentSections({"profile", "location", "tech"}));
  EXPECT_TRUE(reply->doc->tech);
  EXPECT_FALSE(reply->doc->buildings);
  EXPECT_EQ(reply->doc->userId, 42);
  EXPECT_EQ(reply->Id, request->Id);
  EXPECT_EQ(reply->Request, request);
  EXPECT_EQ(heard, 1);
  EXPECT_TRUE(onMainThread);
  EXPECT_EQ(heardReply, reply);
  // The server saw the request as JSON with its sections.
  auto seen = protocol.Received("PlayerDocumentNetRequest");
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0]["sections"], (nlohmann::ordered_json{"profile", "location", "tech"}));
  EXPECT_EQ(malformed.Count(), 0);
}

TEST_F(DocumentLoopbackTest, MapViewAndRelicCitiesPlainAndCompressed) {
  protocol.Script("TestMapViewNetRequest", {ScriptedAction::ReplyDocument(GameProtocol::SampleMapView(), true)},
                  GameProtocol::Use::Once);
  protocol.Script("TestMapViewNetRequest", {ScriptedAction::ReplyDocument(GameProtocol::SampleMapView(), false)},
                  GameProtocol::Use::Once);
  protocol.Script("TestRelicCitiesNetRequest", {ScriptedAction::ReplyDocument(GameProtocol::SampleRelicCities(), true)});
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i == 0 ? "compressed" : "plain");
    auto request = std::make_shared<TestMapViewNetRequest>();
    auto view = Ask<MapForViewNetResponse>(request);
    ASSERT_TRUE(view && view->ViewData);
    EXPECT_EQ(*view->ViewData, GameProtocol::SampleMapView());
    EXPECT_EQ(view->Id, request->Id);
  }
  auto relic = Ask<GetRelicCitiesNetResponse>(std::make_shared<TestRelicCitiesNetRequest>());
  ASSERT_TRUE(relic && relic->RelicCityServerData);
  EXPECT_EQ(*relic->RelicCityServerData, GameProtocol::SampleRelicCities());
  EXPECT_EQ(malformed.Count(), 0);
}

TEST_F(DocumentLoopbackTest, LargeCompressedDocumentSpansManyReads) {
  // Far more than one 2048-byte socket read, compressed on the wire.
  auto view = GameProtocol::SampleMapView();
  for (int i = 0; i < 2000; ++i) {
    auto base = view.BaseBuildings[0];
    base.Basic->EntityId = 5000 + i;
    base.PlayerName = "Player" + std::to_string(i);
    view.BaseBuildings.push_back(base);
  }
  protocol.Script("TestMapViewNetRequest", {ScriptedAction::ReplyDocument(view, true)});
  auto reply = Ask<MapForViewNetResponse>(std::make_shared<TestMapViewNetRequest>());
  ASSERT_TRUE(reply && reply->ViewData);
  EXPECT_EQ(reply->ViewData->BaseBuildings.size(), 2001u);
  EXPECT_EQ(*reply->ViewData, view);
}

TEST_F(DocumentLoopbackTest, CorruptFramesAreMalformedAndTheConnectionGoesOn) {
  // An unknown binary type, and a body that is not LZF.
  protocol.Script("TestMapViewNetRequest", {ScriptedAction::ReplyBinary(9, {})}, GameProtocol::Use::Once);
  const std::vector<uint8_t> notLzf = {0xff, 0xff, 0xff};
  protocol.Script("TestMapViewNetRequest", {ScriptedAction::Raw(GameProtocol::MakeServerFrame(1, 1, 2, 1, notLzf))},
                  GameProtocol::Use::Once);
  std::shared_ptr<ResponseTask> lost[2];
  for (int i = 0; i < 2; ++i) {
    lost[i] = connection->SendMessageTask(std::make_shared<TestMapViewNetRequest>(), false);
    while (connection->QueuedMessageCount() > 0) loop->Frame();
    ASSERT_TRUE(malformed.WaitFor(i + 1));
  }
  // The valid reply behind them still arrives; the two requests got nothing.
  auto player = Ask<PlayerDocumentNetResponse>(std::make_shared<PlayerDocumentNetRequest>(std::nullopt));
  ASSERT_TRUE(player && player->doc);
  EXPECT_EQ(malformed.Count(), 2);
  for (const auto& task : lost) EXPECT_FALSE(task->IsFinished());
  EXPECT_TRUE(connection->IsConnected());
}

// A sound frame whose document does not decode (a length that runs past the body) is no
// malformed frame: the reply is delivered without its document and its request's task fails
// with the decoder's reason, whether or not the task fails on error replies.
TEST_F(DocumentLoopbackTest, ADocumentThatDoesNotDecodeFailsItsTaskAndTheConnectionGoesOn) {
  protocol.Script("TestMapViewNetRequest", {ScriptedAction::ReplyBinary(1, {0x12, 0x05, 0x08})});
  std::vector<std::shared_ptr<MapForViewNetResponse>> heard;
  connection->RegisterMessageListener<MapForViewNetResponse>(IQuillonServerConnection::ListenerCallback<MapForViewNetResponse>(
      [&](const std::shared_ptr<MapForViewNetResponse>& pReply) { heard.push_back(pReply); }));
  for (const bool failOnError : {false, true}) {
    SCOPED_TRACE(failOnError);
    const size_t before = heard.size();
    auto task = connection->SendMessageTask(std::make_shared<TestMapViewNetRequest>(), failOnError);
    while (connection->QueuedMessageCount() > 0) loop->Frame();
    // The delivery pass ends the request, then tells the listeners.
    ASSERT_TRUE(loop->FrameUntil([&] { return heard.size() > before; }));
    task->Wait();  // a task failing on error replies checks the reply on a pool thread
    try {
      task->Result();
      ADD_FAILURE() << "the task succeeded";
    } catch (const BinaryDocumentDecodeError& e) {
      EXPECT_NE(std::string(e.what()).find("Map view body cannot be decoded"), std::string::npos) << e.what();
    }
  }
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_FALSE(heard[0]->ViewData);
  EXPECT_TRUE(heard[0]->DecodeFailure());
  EXPECT_EQ(malformed.Count(), 0);
  EXPECT_TRUE(connection->IsConnected());
  EXPECT_EQ(connection->PendingRequests().RequestMapCount(), 0);
}

}  // namespace
}  // namespace vyk::nettest

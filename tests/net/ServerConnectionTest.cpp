// The server connection over a hand-driven transport: ids, throttle, matching, retries,
// sweeps, listeners and delivery.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "log/Debug.h"
#include "net/MessageDelegator.h"
#include "net/QuillonServerConnection.h"
#include "net/RequestTimeoutException.h"
#include "net/messages/PlayerDocumentMessages.h"
#include "net/ServerDisconnectedException.h"
#include "net/ServerErrorException.h"
#include "tests/net/NetTestSupport.h"

namespace vyk::nettest {
namespace {

using Transport = library::AbstractServerConnection<MessageContainer>;

// Outgoing messages end up in `sent`, and the public flags set what the connection sees. Connect
// records the address without touching `connected`, so a test that starts offline stays offline
// until it sets the flag itself.
class FakeTransport final : public Transport {
 public:
  bool Reconnect() override { return true; }
  bool Connect(std::string_view pUri) override {
    // Copied into a string because the view need not outlive the call.
    lastUri = std::string(pUri);
    return true;
  }
  // Clears the flag and raises no event, so a disconnected event seen after the connection's
  // Disconnect was raised by the connection itself.
  void Disconnect() override { connected = false; }
  bool IsConnected() const override { return connected; }
  bool IsTryingToConnect() const override { return false; }
  bool SendMessage(const MessageContainer& pMessage) override {
    // Keeps the shared message object, not a copy, and does so before the result is decided, so a
    // refused write is recorded too.
    sent.push_back(pMessage.Data);
    return writable;
  }

  // As the socket thread would: from another thread, so delivery is posted.
  void ReceiveFromSocketThread(std::vector<std::shared_ptr<BaseMessage>> pMessages) {
    // A real second thread is needed: on the main thread the fake loop would run the delivery at
    // once instead of queueing it. The messages arrive in vector order, and the join guarantees
    // that they have all been handed over before the test goes on.
    std::thread socket([&] {
      for (auto& m : pMessages) OnMessageReceived(std::make_shared<MessageContainer>(m));
    });
    socket.join();
  }
  void Drop() {
    // The flag falls before the error is raised, so a handler that asks for the state already sees
    // a closed transport. The connection's own handling waits for the next loop frame.
    connected = false;
    std::thread socket([&] { ConnectionErrorEventHandler({library::networkconsts::ErrorSubType::NotApplicable,
                                                          library::networkconsts::ErrorType::StreamError},
                                                         nullptr); });
    socket.join();
  }

  bool connected = true;
  bool writable = true;
  std::string lastUri;
  std::vector<std::shared_ptr<BaseMessage>> sent;
};

// The id is what ties a reply to its request; the tests pass -1 to make a push that answers
// nothing.
template <class T>
std::shared_ptr<T> Reply(int32_t pId) {
  auto reply = std::make_shared<T>();
  reply->Id = pId;
  return reply;
}

// The fixed text and class name are what the exception text "ErrorNetResponse: Clazz msg" is later
// checked against; tests vary the id and the code.
std::shared_ptr<ErrorNetResponse> Error(int32_t pId, int32_t pCode) {
  auto reply = std::make_shared<ErrorNetResponse>(pCode, "msg", "Clazz");
  reply->Id = pId;
  return reply;
}

class ServerConnectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterTestMessages();
    connection = std::make_unique<QuillonServerConnection>(loop, transport, clock);
  }
  void TearDown() override { connection.reset(); }

  // One frame at 30 frames per second.
  void Frame() {
    loop->Frame();
    // The clock moves after the frame, so frame index n of a test runs at n x 33.333 ms. Tests
    // that need exact times call loop->Frame() instead, which leaves the clock alone.
    clock->Advance(std::chrono::microseconds(33333));
  }

  // The loop takes the thread that builds it as the main thread, so it has to be created here, on
  // the test's thread.
  std::shared_ptr<FakeMainLoopUtility> loop = std::make_shared<FakeMainLoopUtility>();
  std::shared_ptr<FakeTransport> transport = std::make_shared<FakeTransport>();
  std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
  std::unique_ptr<QuillonServerConnection> connection;
};

TEST_F(ServerConnectionTest, IdsCountFromZeroAndRestartOnConnect) {
  auto first = std::make_shared<PingNetRequest>();
  EXPECT_EQ(first->Id, -1);
  // The id is assigned inside SendMessage and written into the message itself, before any frame
  // has sent it.
  EXPECT_EQ(connection->SendMessage(first), 0);
  EXPECT_EQ(first->Id, 0);
  EXPECT_EQ(connection->SendMessage(std::make_shared<PingNetRequest>()), 1);
  EXPECT_EQ(connection->NextMessageId(), 2);
  // No frame has run, so both pings are still queued; connecting must discard them as well as
  // restart the numbering.
  connection->Connect("127.0.0.1", 4000);
  EXPECT_EQ(transport->lastUri, "http://127.0.0.1:4000");
  EXPECT_EQ(connection->NextMessageId(), 0);
  EXPECT_EQ(connection->QueuedMessageCount(), 0u);
  // An address that already has a scheme keeps it and gains the port; of the two tried here, the
  // ws one also gains a path.
  EXPECT_EQ(QuillonServerConnection::BuildAddress("ws://h", 1), "ws://h:1/game");
  EXPECT_EQ(QuillonServerConnection::BuildAddress("tcp://h", 2), "tcp://h:2");
}

TEST_F(ServerConnectionTest, ThrottleSendsBurstsOfTwentyOnePerFrame) {
  // All 25 are queued before the first frame, so the send rate seen below comes from the throttle
  // alone.
  for (int i = 0; i < 25; ++i) connection->SendMessage(std::make_shared<PingNetRequest>());
  std::vector<size_t> sentAfterFrame;
  for (int frame = 0; frame < 40; ++frame) {
    Frame();
    sentAfterFrame.push_back(transport->sent.size());
  }
  for (int frame = 0; frame < 20; ++frame) EXPECT_EQ(sentAfterFrame[frame], static_cast<size_t>(frame + 1));
  // The 20th left at frame index 19 (t = 19 x 33.3 ms); the next may leave only more than
  // 400 ms later: frame index 32 (433 ms after it).
  for (int frame = 20; frame < 32; ++frame) EXPECT_EQ(sentAfterFrame[frame], 20u) << frame;
  // Index 31 is 12 steps after the 20th send, 399.996 ms, which is still too early; index 32 is 13
  // steps after it. From there one more leaves per frame: 32 - 11 = 21, up to 36 - 11 = 25.
  for (int frame = 32; frame < 37; ++frame) EXPECT_EQ(sentAfterFrame[frame], static_cast<size_t>(frame - 11)) << frame;
  // With the queue empty, the last frames add nothing.
  EXPECT_EQ(sentAfterFrame[39], 25u);
}

TEST_F(ServerConnectionTest, QueueWaitsWhileNotConnected) {
  transport->connected = false;
  connection->SendMessage(std::make_shared<PingNetRequest>());
  Frame();
  EXPECT_TRUE(transport->sent.empty());
  // No event announces the change, so the connection has to look at the transport's state on each
  // frame to notice that it may send.
  transport->connected = true;
  Frame();
  EXPECT_EQ(transport->sent.size(), 1u);
}

TEST_F(ServerConnectionTest, LatencyIsTheWholeElapsedMilliseconds) {
  const int32_t id = connection->SendMessage(std::make_shared<PingNetRequest>());
  // The loop's own frame sends the ping without moving the clock. The fixture's Frame would add 33
  // ms and the expected latency would no longer be 1250.
  loop->Frame();
  clock->Advance(std::chrono::milliseconds(1250));
  transport->ReceiveFromSocketThread({Reply<PingNetResponse>(id)});
  loop->Frame();
  EXPECT_EQ(connection->Latency(), 1250);
}

TEST_F(ServerConnectionTest, ErrorReplyGoesToEventThenCallbackThenTask) {
  std::vector<std::string> order;
  connection->SubscribeErrorResponseEvent(
      IQuillonServerConnection::ErrorResponseDelegate([&](const std::shared_ptr<ErrorNetResponse>&) { order.push_back("event"); }));
  std::shared_ptr<ErrorNetResponse> got;
  // The ids run from 0 in order of sending: this request gets 0, the two tasks below get 1 and 2,
  // which is why the replies are built with those numbers.
  const int32_t a = connection->SendMessage(std::make_shared<TestEchoNetRequest>(),
                                            ErrorCallback([&](const std::shared_ptr<ErrorNetResponse>& e) {
                                              order.push_back("callback");
                                              got = e;
                                            }));
  // The flag decides how an error reply ends the task: with false the reply is the task's result,
  // with true Result() throws a ServerErrorException.
  auto plain = connection->SendMessageTask(std::make_shared<TestEchoNetRequest>(), false);
  auto failing = connection->SendMessageTask(std::make_shared<TestEchoNetRequest>(), true);
  // No frame has run, so the requests are still in the send queue; replies must be matched by id
  // against the pending table, whether or not the request has left. Code 17000 ends a request,
  // unlike the codes 24 and 408 that lead to a retry.
  transport->ReceiveFromSocketThread({Error(a, 17000), Error(1, 17000), Error(2, 17000)});
  loop->Frame();
  // The event fires for all three errors, while the callback belongs to the first request alone
  // and comes right after its event.
  EXPECT_EQ(order, (std::vector<std::string>{"event", "callback", "event", "event"}));
  ASSERT_TRUE(got);
  // Delivery links the reply to the request it answers, so a callback can see what failed.
  ASSERT_TRUE(got->Request);
  EXPECT_EQ(got->Request->Id, a);
  ASSERT_TRUE(plain->IsFinished());
  EXPECT_TRUE(std::dynamic_pointer_cast<ErrorNetResponse>(plain->Result()));
  failing->Wait();  // the checking step runs on a pool thread
  try {
    failing->Result();
    FAIL() << "expected a server error";
  } catch (const quillon::ServerErrorException& e) {
    EXPECT_EQ(e.ErrorId(), 17000);
    EXPECT_STREQ(e.what(), "ErrorNetResponse: Clazz msg");
  }
  EXPECT_EQ(connection->PendingRequests().RequestMapCount(), 0);
}

TEST_F(ServerConnectionTest, TypedReplyCallsNoCallbackButReachesItsListeners) {
  int callbacks = 0;
  std::vector<std::string> listened;
  connection->RegisterMessageListener<TestEchoNetResponse>(
      [&](const std::shared_ptr<TestEchoNetResponse>& r) { listened.push_back("echo:" + std::to_string(r->Id)); });
  // Listeners are matched by the exact class of the message, so this one stays silent even though
  // the echo reply derives from BaseResponseMessage.
  connection->RegisterMessageListener<BaseResponseMessage>(
      [&](const std::shared_ptr<BaseResponseMessage>&) { listened.push_back("base"); });
  // The two callbacks take ErrorNetResponse and SuccessNetResponse; a reply of another class ends
  // the request without calling either.
  const int32_t id = connection->SendMessage(
      std::make_shared<TestEchoNetRequest>(), ErrorCallback([&](const std::shared_ptr<ErrorNetResponse>&) { ++callbacks; }),
      SuccessCallback([&](const std::shared_ptr<SuccessNetResponse>&) { ++callbacks; }));
  auto push = Reply<TestEchoNetResponse>(-1);
  // The first message answers request 0; the second, with id -1, matches no request, yet it must
  // reach the same listener and keep a null Request.
  transport->ReceiveFromSocketThread({Reply<TestEchoNetResponse>(id), push});
  loop->Frame();
  EXPECT_EQ(callbacks, 0);
  EXPECT_EQ(listened, (std::vector<std::string>{"echo:0", "echo:-1"}));
  EXPECT_EQ(push->Request, nullptr);
}

TEST_F(ServerConnectionTest, SendMessageTaskWhileDisconnectedFailsAtOnce) {
  transport->connected = false;
  // Unlike a plain SendMessage, which queues while offline, the task form is refused at once. It
  // uses up no id and leaves nothing queued, as the last two checks show.
  auto task = connection->SendMessageTask(std::make_shared<PingNetRequest>(), false);
  ASSERT_TRUE(task->IsFinished());
  EXPECT_TRUE(task->Exception());
  EXPECT_EQ(connection->NextMessageId(), 0);
  EXPECT_EQ(connection->QueuedMessageCount(), 0u);
}

TEST_F(ServerConnectionTest, DisconnectFailsPendingTasksAndRestartsIds) {
  int disconnected = 0;
  connection->SubscribeDisconnected(IQuillonServerConnection::EventDelegate([&] { ++disconnected; }));
  auto a = connection->SendMessageTask(std::make_shared<PingNetRequest>(), false);
  auto b = connection->SendMessageTask(std::make_shared<TestEchoNetRequest>(), false);
  // One frame sends one message, so request 0 has left and request 1 is still queued; a disconnect
  // must fail both.
  Frame();
  connection->Disconnect();
  for (auto& task : {a, b}) {
    ASSERT_TRUE(task->IsFinished());
    EXPECT_THROW(task->Result(), quillon::ServerDisconnectedException);
  }
  try {
    b->Result();
  } catch (const std::exception& e) {
    // The text names the class and id of the very request that failed, so a shared message for all
    // pending tasks would not pass.
    EXPECT_STREQ(e.what(),
                 "Client was disconnected from the server. Request TestEchoNetRequest(id=1) could not be completed.");
  }
  EXPECT_EQ(disconnected, 1);
  EXPECT_EQ(connection->NextMessageId(), 0);
}

// A callback request is never dropped unseen: sent while disconnected (kept in the send
// queue) or sent and unanswered, the reset that ends it calls its error callback with a
// disconnection error made by the client.
TEST_F(ServerConnectionTest, EveryResetCallsTheErrorCallbacksOfTheCallbackRequestsItEnds) {
  struct Case {
    const char* name;
    bool sentFirst;
    // A plain function pointer suffices because the lambdas capture nothing. They receive the
    // connection and transport as arguments, since each case builds new ones.
    void (*reset)(QuillonServerConnection&, FakeTransport&);
    bool onNextFrame;
  };
  const Case cases[] = {
      {"queued while disconnected, then a connect", false,
       [](QuillonServerConnection& pConnection, FakeTransport&) { pConnection.Connect("h", 1); }, false},
      {"queued while disconnected, then a disconnect", false,
       [](QuillonServerConnection& pConnection, FakeTransport&) { pConnection.Disconnect(); }, false},
      {"sent, then the transport drops", true, [](QuillonServerConnection&, FakeTransport& pTransport) { pTransport.Drop(); },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // New objects for each case restart the ids at 0, which the expected text "id=0" needs, and
    // leave no pending request over from the case before.
    transport = std::make_shared<FakeTransport>();
    connection = std::make_unique<QuillonServerConnection>(loop, transport, clock);
    // A request can only leave first if the transport is up, so the same flag sets the connection
    // state and the expected count of sent messages.
    transport->connected = c.sentFirst;
    std::vector<std::shared_ptr<ErrorNetResponse>> errors;
    int successes = 0;
    auto request = std::make_shared<TestEchoNetRequest>();
    connection->SendMessage(request, ErrorCallback([&](const std::shared_ptr<ErrorNetResponse>& e) { errors.push_back(e); }),
                            SuccessCallback([&](const std::shared_ptr<SuccessNetResponse>&) { ++successes; }));
    Frame();
    EXPECT_EQ(transport->sent.size(), c.sentFirst ? 1u : 0u);
    c.reset(*connection, *transport);
    if (c.onNextFrame) {
      EXPECT_TRUE(errors.empty());  // a drop is handled on the main thread
      loop->Frame();
    }
    ASSERT_EQ(errors.size(), 1u);
    // Code -1 together with the exception's class name marks an error reply made by the client; id
    // and Request still point to the original, so the callback can treat it like a server's
    // answer.
    EXPECT_EQ(errors[0]->ErrorCode, -1);
    EXPECT_EQ(errors[0]->ErrorMsg,
              "Client was disconnected from the server. Request TestEchoNetRequest(id=0) could not be completed.");
    EXPECT_EQ(errors[0]->Clazz, "ServerDisconnectedException");
    EXPECT_EQ(errors[0]->Id, 0);
    EXPECT_EQ(errors[0]->Request, request);
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(connection->PendingRequests().RequestMapCount(), 0);
  }
}

// A request an error callback sends while the reset runs is kept for the next connection.
TEST_F(ServerConnectionTest, ARequestSentFromAResetsErrorCallbackIsKept) {
  transport->connected = false;
  // This callback runs inside Connect. The reset has to be finished with the old queue and pending
  // table before it calls out, or it would wipe the ping sent here.
  connection->SendMessage(std::make_shared<TestEchoNetRequest>(), ErrorCallback([&](const std::shared_ptr<ErrorNetResponse>&) {
                            connection->SendMessage(std::make_shared<PingNetRequest>());
                          }));
  connection->Connect("h", 1);
  // The fake transport is still offline after Connect, so the new ping waits in the queue and is
  // also the single pending entry.
  EXPECT_EQ(connection->QueuedMessageCount(), 1u);
  EXPECT_EQ(connection->PendingRequests().RequestMapCount(), 1);
  transport->connected = true;
  Frame();
  ASSERT_EQ(transport->sent.size(), 1u);
  EXPECT_EQ(transport->sent[0]->ClassName(), "PingNetRequest");
}

// A document reply whose body did not decode ends its request as a failure with the reason:
// the task fails, the error callback gets a client-made error reply; listeners still hear it.
TEST_F(ServerConnectionTest, AnUndecodedDocumentReplyFailsItsRequest) {
  auto undecoded = [](int32_t pId) {
    auto reply = Reply<PlayerDocumentNetResponse>(pId);
    // Marks the reply as undecoded and leaves its doc empty; the text must come back unchanged in
    // the error reply.
    reply->SetDecodeFailure("Player document body cannot be decoded: x");
    return reply;
  };
  int heard = 0;
  connection->RegisterMessageListener<PlayerDocumentNetResponse>(
      [&](const std::shared_ptr<PlayerDocumentNetResponse>& r) { heard += r->doc ? 100 : 1; });
  std::shared_ptr<ErrorNetResponse> error;
  const int32_t withCallback = connection->SendMessage(
      std::make_shared<PlayerDocumentNetRequest>(std::nullopt),
      ErrorCallback([&](const std::shared_ptr<ErrorNetResponse>& e) { error = e; }));
  // The flag is false, yet this task must still throw: a body that failed to decode is not handed
  // over as a result the way a server's error reply is. Its id is 1, used for the second reply
  // below.
  auto task = connection->SendMessageTask(std::make_shared<PlayerDocumentNetRequest>(std::nullopt), false);
  transport->ReceiveFromSocketThread({undecoded(withCallback), undecoded(1)});
  loop->Frame();
  ASSERT_TRUE(error);
  EXPECT_EQ(error->ErrorCode, -1);
  EXPECT_EQ(error->ErrorMsg, "Player document body cannot be decoded: x");
  EXPECT_EQ(error->Clazz, "BinaryDocumentDecodeError");
  ASSERT_TRUE(task->IsFinished());
  EXPECT_THROW(task->Result(), BinaryDocumentDecodeError);
  EXPECT_EQ(heard, 2);
  EXPECT_EQ(connection->PendingRequests().RequestMapCount(), 0);
  // A bad body is the failure of one request and must not cost the connection.
  EXPECT_TRUE(connection->IsConnected());
}

TEST_F(ServerConnectionTest, TransportDropFailsPendingTasksOnTheMainThread) {
  int disconnected = 0;
  connection->SubscribeDisconnected(IQuillonServerConnection::EventDelegate([&] { ++disconnected; }));
  auto task = connection->SendMessageTask(std::make_shared<PingNetRequest>(), false);
  Frame();
  transport->Drop();
  EXPECT_FALSE(task->IsFinished());  // the drop is handled on the main thread
  // The drop was queued by the other thread; this frame fails the task and raises the event.
  loop->Frame();
  ASSERT_TRUE(task->IsFinished());
  EXPECT_THROW(task->Result(), quillon::ServerDisconnectedException);
  EXPECT_EQ(disconnected, 1);
}

TEST_F(ServerConnectionTest, RepliesQueuedBeforeThePassAreDeliveredInOnePass) {
  std::vector<int32_t> received;
  connection->SubscribeMessageReceivedEvent(IQuillonServerConnection::MessageReceivedDelegate(
      [&](const std::shared_ptr<BaseResponseMessage>& r) { received.push_back(r->Id); }));
  // Compares how many actions reach the main loop: three replies must cost one. The first arrival
  // posts a delivery pass, and the two that follow while it waits join that pass.
  const int postedBefore = loop->Posted();
  // None of these ids belongs to a request, and the received event must be raised for them all the
  // same, in order of arrival.
  transport->ReceiveFromSocketThread({Reply<PingNetResponse>(5), Reply<PingNetResponse>(6), Reply<PingNetResponse>(7)});
  EXPECT_EQ(loop->Posted() - postedBefore, 1);
  loop->Frame();
  EXPECT_EQ(received, (std::vector<int32_t>{5, 6, 7}));
}

TEST_F(ServerConnectionTest, ThrowingCallbackDoesNotStallLaterDeliveries) {
  const int32_t a = connection->SendMessage(std::make_shared<PingNetRequest>(),
                                            SuccessCallback([](const std::shared_ptr<SuccessNetResponse>&) {
                                              // The fake loop catches nothing, so an exception the
                                              // connection let through would come out of
                                              // loop->Frame() and fail the test there.
                                              throw std::runtime_error("feature bug");
                                            }));
  auto b = connection->SendMessageTask(std::make_shared<PingNetRequest>(), false);
  connection->RegisterMessageListener<PingNetResponse>(
      [](const std::shared_ptr<PingNetResponse>&) { throw std::runtime_error("listener bug"); });
  // One pass meets both faults: the first reply throws in its callback, the second in its
  // listener.
  transport->ReceiveFromSocketThread({Reply<SuccessNetResponse>(a), Reply<PingNetResponse>(7)});
  loop->Frame();
  // A later reply shows that delivery still works: had a throw left a pass marked as posted, this
  // one would never reach task b, whose id is 1.
  transport->ReceiveFromSocketThread({Reply<SuccessNetResponse>(1)});
  loop->Frame();
  ASSERT_TRUE(b->IsFinished());
  EXPECT_TRUE(std::dynamic_pointer_cast<SuccessNetResponse>(b->Result()));
  EXPECT_EQ(connection->PendingRequests().RequestMapCount(), 0);
}

TEST_F(ServerConnectionTest, RetryCodesResendAfterBackoffUntilSuccess) {
  int errorEvents = 0;
  int callbacks = 0;
  connection->SubscribeErrorResponseEvent(
      IQuillonServerConnection::ErrorResponseDelegate([&](const std::shared_ptr<ErrorNetResponse>&) { ++errorEvents; }));
  // Three pings take the ids 0 to 2, so the task gets id 3 and the callback request id 4.
  for (int i = 0; i < 3; ++i) connection->SendMessage(std::make_shared<PingNetRequest>());
  auto task = connection->SendMessageTask(std::make_shared<TestEchoNetRequest>(), false);  // id 3
  connection->SendMessage(std::make_shared<PingNetRequest>(),
                          ErrorCallback([&](const std::shared_ptr<ErrorNetResponse>&) { ++callbacks; }));
  // Five messages at one per frame empty the queue, so after the clear `sent` holds later traffic
  // alone.
  for (int i = 0; i < 5; ++i) Frame();
  transport->sent.clear();

  // The retried ids, in sending order; each retry has an id of its own.
  auto retriesSent = [&] {
    std::vector<int32_t> ids;
    for (auto& m : transport->sent) {
      // ResponseId names the request being retried. The retry's own Id must differ from it,
      // because the retry is a new message with a new number.
      if (auto r = std::dynamic_pointer_cast<RetryNetRequest>(m)) {
        EXPECT_NE(r->Id, r->ResponseId);
        ids.push_back(r->ResponseId);
      }
    }
    // Sorted because the two retries may leave in either order; the test fixes which requests are
    // retried, not which goes first.
    std::sort(ids.begin(), ids.end());
    return ids;
  };

  // Codes 24 and 408 both ask for a retry. The error event is raised for each, but the task stays
  // open and the callback silent, since the request may yet succeed.
  transport->ReceiveFromSocketThread({Error(3, 24), Error(4, 408)});
  loop->Frame();
  EXPECT_EQ(errorEvents, 2);
  EXPECT_EQ(callbacks, 0);  // a retried error calls nothing
  EXPECT_FALSE(task->IsFinished());
  clock->AdvanceSeconds(3.99);
  Frame();
  EXPECT_TRUE(retriesSent().empty());
  clock->AdvanceSeconds(2.02);  // 6.01 s after the errors
  Frame();
  // One message leaves per frame, so two retries need two frames.
  Frame();
  EXPECT_EQ(retriesSent(), (std::vector<int32_t>{3, 4}));
  EXPECT_EQ(connection->PendingRetryCount(), 2u);
  // Requests 0 to 4 stay pending; the retries themselves are never pending.
  EXPECT_EQ(connection->PendingRequests().RequestMapCount(), 5);

  // The success carries the id of the original request, not of the retry. It ends the task and
  // removes that request's retry record, leaving the one for id 4.
  transport->ReceiveFromSocketThread({Reply<SuccessNetResponse>(3)});
  loop->Frame();
  ASSERT_TRUE(task->IsFinished());
  EXPECT_TRUE(std::dynamic_pointer_cast<SuccessNetResponse>(task->Result()));
  EXPECT_EQ(connection->PendingRetryCount(), 1u);
  // The callbacks above count into this test's locals, and ending the connection fails what is
  // still pending: end it while they exist.
  connection.reset();
}

TEST_F(ServerConnectionTest, SecondRetryWaitsLongerAndTheLifeStillBoundsIt) {
  auto task = connection->SendMessageTask(std::make_shared<PingNetRequest>(), false);
  Frame();
  transport->sent.clear();
  transport->ReceiveFromSocketThread({Error(0, 24)});
  loop->Frame();
  // The first retry leaves no later than 6 s after the error, so one frame past that point must
  // have sent it.
  clock->AdvanceSeconds(6.01);
  Frame();
  ASSERT_EQ(transport->sent.size(), 1u);
  // The answer to the retry again bears the original id 0, so it counts as that request's second
  // failure and calls for a longer delay.
  transport->ReceiveFromSocketThread({Error(0, 24)});
  loop->Frame();
  clock->AdvanceSeconds(8.9);  // the second delay is 9..11 s
  Frame();
  EXPECT_EQ(transport->sent.size(), 1u);
  // By now the original was sent 14.9 s ago: its 12 s life has ended on the clock, with no
  // message arriving, so no second retry is ever sent.
  ASSERT_TRUE(task->IsFinished());
  EXPECT_THROW(task->Result(), RequestTimeoutException);
  // This takes the clock to more than 11.9 s after the second error, past the 11 s upper bound of
  // its delay; a retry still scheduled would have been sent by now.
  clock->AdvanceSeconds(3.0);
  Frame();
  EXPECT_EQ(transport->sent.size(), 1u);
}

TEST_F(ServerConnectionTest, RequestsExpireOnTheClockWithNothingArriving) {
  int timeouts = 0;
  connection->SubscribeMessageTimeoutOccured(IQuillonServerConnection::EventDelegate([&] { ++timeouts; }));
  bool callbackRequestAnswered = false;
  auto task = connection->SendMessageTask(std::make_shared<TestEchoNetRequest>(), false);
  connection->SendMessage(std::make_shared<PingNetRequest>(),
                          SuccessCallback([&](const std::shared_ptr<SuccessNetResponse>&) { callbackRequestAnswered = true; }));
  Frame();
  // The second frame sends the second request. Their ages then start 33 ms apart.
  Frame();
  // The older request is now 11.97 s old, just inside the 12 s limit. After the next step both are
  // past it, at about 12.20 and 12.17 s.
  clock->AdvanceSeconds(11.9);
  Frame();
  EXPECT_FALSE(task->IsFinished());
  EXPECT_EQ(connection->PendingRequests().RequestMapCount(), 2);
  clock->AdvanceSeconds(0.2);
  Frame();
  // No message arrived at all, yet both entries are gone: the task failed, the callback-only
  // one was dropped silently, and the connection was dropped for the time-out.
  ASSERT_TRUE(task->IsFinished());
  EXPECT_THROW(task->Result(), RequestTimeoutException);
  EXPECT_EQ(connection->PendingRequests().RequestMapCount(), 0);
  EXPECT_FALSE(callbackRequestAnswered);
  EXPECT_EQ(timeouts, 1);
  EXPECT_EQ(connection->LastDisconnectReason(), "a request got no answer within 12 s");
}

TEST_F(ServerConnectionTest, TimeoutFailsTheTaskDisconnectsAndRaisesTheEvent) {
  int timeouts = 0;
  int disconnects = 0;
  connection->SubscribeMessageTimeoutOccured(IQuillonServerConnection::EventDelegate([&] { ++timeouts; }));
  connection->SubscribeDisconnected(IQuillonServerConnection::EventDelegate([&] { ++disconnects; }));
  auto old = connection->SendMessageTask(std::make_shared<TestEchoNetRequest>(), false);
  Frame();
  // By the final frame the first request is about 12.09 s old and the second about 1.05 s. Only
  // the first has timed out; the second ends because the time-out closes the connection, hence the
  // two different exceptions.
  clock->AdvanceSeconds(11.0);
  auto young = connection->SendMessageTask(std::make_shared<PingNetRequest>(), false);
  Frame();
  clock->AdvanceSeconds(1.02);
  // A push that answers neither request; traffic on the connection must not keep the old request
  // alive.
  transport->ReceiveFromSocketThread({Reply<PingNetResponse>(-1)});
  loop->Frame();
  ASSERT_TRUE(old->IsFinished());
  try {
    old->Result();
    FAIL();
  } catch (const RequestTimeoutException& e) {
    EXPECT_STREQ(e.what(), "No response was received for request TestEchoNetRequest(id=0)");
  }
  ASSERT_TRUE(young->IsFinished());
  EXPECT_THROW(young->Result(), quillon::ServerDisconnectedException);
  EXPECT_EQ(timeouts, 1);
  EXPECT_EQ(disconnects, 1);
}

// --- the pending-request table on its own --------------------------------------------------

class RequestMessageCacheTest : public ::testing::Test {
 protected:
  // A task with no work of its own: it finishes only when someone completes it, so IsFinished
  // shows whether the cache did.
  std::shared_ptr<ResponseDummyTask> Task() { return runner.CreateDummyTask<std::shared_ptr<BaseResponseMessage>>(); }
  // The id is set by hand because no connection numbers requests here, which lets tests choose
  // negative and repeated ids.
  std::shared_ptr<BaseMessage> Request(int32_t pId) {
    auto m = std::make_shared<PingNetRequest>();
    m->Id = pId;
    return m;
  }

  std::shared_ptr<FakeMainLoopUtility> loop = std::make_shared<FakeMainLoopUtility>();
  // Members are built in the order they are declared, so the loop must stand above the runner and
  // the clock above the cache.
  library::TaskRunner runner{loop};
  std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
  RequestMessageCache cache{12.0f, clock};
  int timeouts = 0;
  void SetUp() override {
    cache.SubscribeTimeoutExceptionOccurred(RequestMessageCache::TimeoutDelegate([this] { ++timeouts; }));
  }
};

TEST_F(RequestMessageCacheTest, AgeLimitIsStrict) {
  auto kept = Task();
  cache.AddRequestMessage(Request(1), {}, {}, kept);
  // An age of exactly 12.0 s is still within the limit; the extra 0.01 s below puts it over.
  clock->AdvanceSeconds(12.0);
  cache.CleanUpRequests(false);
  EXPECT_EQ(cache.RequestMapCount(), 1);
  clock->AdvanceSeconds(0.01);
  cache.CleanUpRequests(false);
  EXPECT_EQ(cache.RequestMapCount(), 0);
  EXPECT_TRUE(kept->IsFinished());
}

TEST_F(RequestMessageCacheTest, TwoTimedOutTasksRaiseTheEventOnce) {
  auto a = Task();
  auto b = Task();
  cache.AddRequestMessage(Request(1), {}, {}, a);
  cache.AddRequestMessage(Request(2), {}, {}, b);
  clock->AdvanceSeconds(13);
  cache.CleanUpRequests(false);
  EXPECT_TRUE(a->IsFinished() && b->IsFinished());
  // The event is raised once per sweep, not once per task; a connection that disconnects on it
  // would otherwise do so twice.
  EXPECT_EQ(timeouts, 1);
}

TEST_F(RequestMessageCacheTest, ATimedOutCallbackRequestIsDroppedWithALogLine) {
  std::vector<std::string> errors;
  // The sink writes to this test's own vector, so the old sink has to be put back before the
  // vector goes away, and before the checks start.
  const auto old = Debug::SetSink([&](LogLevel pLevel, std::string_view, std::string_view pText) {
    if (pLevel == LogLevel::Error) errors.emplace_back(pText);
  });
  int called = 0;
  // With no task attached, a time-out calls no callback and raises no event; the log line is the
  // only trace of the dropped request.
  cache.AddRequestMessage(Request(1), ErrorCallback([&](const std::shared_ptr<ErrorNetResponse>&) { ++called; }), {},
                          nullptr);
  clock->AdvanceSeconds(13);
  cache.CleanUpRequests(false);
  Debug::SetSink(old);
  EXPECT_EQ(cache.RequestMapCount(), 0);
  EXPECT_EQ(called, 0);
  EXPECT_EQ(timeouts, 0);
  EXPECT_EQ(errors, (std::vector<std::string>{
                        "No response was received for request PingNetRequest(id=1) within 12 s; it was dropped"}));
}

TEST_F(RequestMessageCacheTest, NegativeAndDuplicateIdsAreIgnored) {
  auto first = Task();
  cache.AddRequestMessage(Request(-1), {}, {}, Task());
  cache.AddRequestMessage(Request(4), {}, {}, first);
  // The second request with id 4 must not replace the first, or the first task would be lost and
  // could never be completed.
  cache.AddRequestMessage(Request(4), {}, {}, Task());
  EXPECT_EQ(cache.RequestMapCount(), 1);
  RequestMessageCache::CachedRequest entry;
  ASSERT_TRUE(cache.RetrieveCachedRequest(4, entry));
  EXPECT_EQ(entry.Task, first);
  // An unknown id is reported by the return value, so a caller has to test it before using the
  // entry.
  EXPECT_FALSE(cache.RetrieveCachedRequest(5, entry));
}

TEST_F(RequestMessageCacheTest, ClearCompletesNothing) {
  auto task = Task();
  cache.AddRequestMessage(Request(1), {}, {}, task);
  // Clear forgets the entries without finishing their tasks. A caller that wants waiting tasks to
  // end must complete them first, since the cache no longer knows them afterwards.
  cache.Clear();
  EXPECT_EQ(cache.RequestMapCount(), 0);
  EXPECT_FALSE(task->IsFinished());
}

TEST_F(RequestMessageCacheTest, AgeCountsFromSending) {
  auto task = Task();
  cache.AddRequestMessage(Request(1), {}, {}, task);
  clock->AdvanceSeconds(2);
  // Restarts the age of the entry from now and returns true because the id is known. Time spent in
  // the send queue therefore does not count against the request.
  ASSERT_TRUE(cache.MarkSent(1));
  clock->AdvanceSeconds(11);  // 13 s after creation, 11 s after sending
  cache.CleanUpRequests(false);
  EXPECT_EQ(cache.RequestMapCount(), 1);
  // 12.01 s after sending, so the limit is now passed by the new starting point as well.
  clock->AdvanceSeconds(1.01);
  cache.CleanUpRequests(false);
  EXPECT_EQ(cache.RequestMapCount(), 0);
}

// --- listeners ------------------------------------------------------------------------------

TEST(MessageDelegatorTest, ExactClassOrderDuplicatesAndSelfRemoval) {
  MessageDelegator<BaseMessage> delegator;
  std::vector<std::string> calls;
  library::Delegate<void(const std::shared_ptr<PingNetResponse>&)> twice(
      [&](const std::shared_ptr<PingNetResponse>&) { calls.push_back("twice"); });
  // Declared before it is assigned because the lambda refers to the delegate itself when it
  // unregisters.
  library::Delegate<void(const std::shared_ptr<PingNetResponse>&)> self;
  self = [&](const std::shared_ptr<PingNetResponse>&) {
    calls.push_back("self");
    // Changes the listener list while it is being fired. The entry after it must still be called
    // in the same round, and this one must be gone in the next.
    delegator.UnregisterListener<PingNetResponse>(self);
  };
  // Removing a listener that was never registered does nothing and reports false.
  EXPECT_FALSE(delegator.UnregisterListener<PingNetResponse>(twice));
  delegator.RegisterListener<PingNetResponse>(twice);
  delegator.RegisterListener<PingNetResponse>(self);
  // Registering the same delegate again adds a second entry, so it is called twice per message,
  // each time at its own place in the order.
  delegator.RegisterListener<PingNetResponse>(twice);
  delegator.RegisterListener<BaseResponseMessage>(
      [&](const std::shared_ptr<BaseResponseMessage>&) { calls.push_back("base"); });
  delegator.RegisterListener<ErrorNetResponse>(
      [&](const std::shared_ptr<ErrorNetResponse>&) { calls.push_back("error"); });

  delegator.FireListeners(std::make_shared<PingNetResponse>());
  EXPECT_EQ(calls, (std::vector<std::string>{"twice", "self", "twice"}));
  calls.clear();
  delegator.FireListeners(std::make_shared<PingNetResponse>());
  EXPECT_EQ(calls, (std::vector<std::string>{"twice", "twice"}));
  calls.clear();
  // Removes one of the two equal entries, so the next ping calls "twice" once.
  EXPECT_TRUE(delegator.UnregisterListener<PingNetResponse>(twice));
  delegator.FireListeners(std::make_shared<PingNetResponse>());
  delegator.FireListeners(std::make_shared<ErrorNetResponse>(1, "", ""));
  // A class nobody listens to is passed over silently, and the BaseResponseMessage listener has
  // not been called in any round.
  delegator.FireListeners(std::make_shared<SuccessNetResponse>());
  EXPECT_EQ(calls, (std::vector<std::string>{"twice", "error"}));
}

}  // namespace
}  // namespace vyk::nettest

// One-shot HTTP requests with a time-out, against the local server over loopback.
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <vector>
#include <thread>

#include "net/startup/TimeoutWWW.h"
#include "tests/app/FakeTime.h"
#include "tests/net/NetTestSupport.h"
#include "tools/localserver/LocalServer.h"

namespace vyk::nettest {
namespace {

using library::TimeoutWWW;

class TimeoutWWWTest : public ::testing::Test {
 protected:
  void SetUp() override {
    localserver::LocalServerOptions options;
    options.onHttpGet = [](const std::string& pPath) -> std::optional<localserver::HttpAnswer> {
      if (pPath == "/text") return localserver::HttpAnswer{200, "text/plain", "hello"};
      if (pPath == "/bytes") return localserver::HttpAnswer{200, "application/octet-stream", std::string("\x00\xff\x7f\x00z", 5)};
      return std::nullopt;
    };
    options.onHttpPost = [this](const std::string& pPath, const std::string& pBody) -> std::optional<localserver::HttpAnswer> {
      if (pPath != "/form") return std::nullopt;
      std::lock_guard guard(postLock);
      posted = pBody;
      return localserver::HttpAnswer{200, "text/plain", "got " + std::to_string(pBody.size())};
    };
    // TCP without a receive hook: reads and never answers (an address that never answers).
    options.log = [](std::string_view) {};
    server = std::make_unique<localserver::LocalServer>(std::move(options));
    server->Start();
  }
  std::string Http(const std::string& pPath) { return "http://127.0.0.1:" + std::to_string(server->HttpPort()) + pPath; }

  // Frames of pStep seconds (client clock) until the request is disposed, letting the request's
  // thread run in between; bounded by frame count and by a real-time failsafe.
  template <class W>
  void RunUntilDisposed(W& pWww, int pMaxFrames = 400, float pStep = 0.5f) {
    const auto failsafe = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (int i = 0; i < pMaxFrames && !pWww.IsDisposed() && std::chrono::steady_clock::now() < failsafe; ++i) {
      time.Advance(pStep);
      loop->Frame();
      for (int spin = 0; spin < 500 && !pWww.IsDisposed(); ++spin) std::this_thread::yield();
    }
  }

  std::unique_ptr<localserver::LocalServer> server;
  std::shared_ptr<FakeMainLoopUtility> loop = std::make_shared<FakeMainLoopUtility>();
  library::testing::FakeTime time;
  int responses = 0;
  int timeouts = 0;
  std::string body;
  std::mutex postLock;
  std::string posted;
};

// The form's fields in order, every byte outside the unreserved set percent-encoded (computed
// by hand: " " %20, "&" %26, "=" %3D, U+00E9 as UTF-8 C3 A9).
TEST(WWWFormTest, EncodesEveryReservedByte) {
  library::WWWForm form;
  EXPECT_EQ(form.EncodedBody(), "");
  form.AddField("name", "a b&c=d");
  form.AddField("caf\xc3\xa9", "-._~09AZaz");
  form.AddField("name", "");
  EXPECT_EQ(form.EncodedBody(), "name=a%20b%26c%3Dd&caf%C3%A9=-._~09AZaz&name=");
}

TEST_F(TimeoutWWWTest, AFormIsPostedAndItsAnswerDelivered) {
  library::WWWForm form;
  form.AddField("user", "x y");
  form.AddField("n", "1");
  TimeoutWWW<std::string> www(Http("/form"), form, 10.0f, time, loop);
  www.SubscribeOnReceiveResponse([&](const std::string& pBody) { ++responses, body = pBody; });
  RunUntilDisposed(www, 1000000, 0.0f);
  EXPECT_EQ(responses, 1);
  EXPECT_EQ(body, "got 14");
  std::lock_guard guard(postLock);
  EXPECT_EQ(posted, "user=x%20y&n=1");
}

TEST_F(TimeoutWWWTest, ABinaryBodyArrivesByteForByte) {
  TimeoutWWW<std::vector<uint8_t>> www(Http("/bytes"), 10.0f, time, loop);
  std::vector<uint8_t> bytes;
  www.SubscribeOnReceiveResponse([&](const std::vector<uint8_t>& pBody) { ++responses, bytes = pBody; });
  RunUntilDisposed(www, 1000000, 0.0f);
  EXPECT_EQ(responses, 1);
  EXPECT_EQ(bytes, (std::vector<uint8_t>{0x00, 0xff, 0x7f, 0x00, 'z'}));
  // A GET of a path that only takes posts, and a post nobody answers, deliver nothing.
  responses = 0;
  library::WWWForm form;
  form.AddField("a", "b");
  TimeoutWWW<std::string> unanswered(Http("/text"), form, 10.0f, time, loop);
  unanswered.SubscribeOnReceiveResponse([&](const std::string&) { ++responses; });
  RunUntilDisposed(unanswered, 1000000, 0.0f);
  EXPECT_EQ(responses, 0);
}

TEST_F(TimeoutWWWTest, ResponseInTimeStopsTheTimer) {
  TimeoutWWW<std::string> www(Http("/text"), 10.0f, time, loop);
  www.SubscribeOnReceiveResponse([&](const std::string& pBody) { ++responses, body = pBody; });
  www.SubscribeOnTimeOut([&] { ++timeouts; });
  EXPECT_EQ(responses + timeouts, 0);  // nothing inside the constructor
  // The client clock stands still until the answer is in, however long a loaded machine takes.
  RunUntilDisposed(www, 1000000, 0.0f);
  EXPECT_EQ(responses, 1);
  EXPECT_EQ(body, "hello");
  for (int i = 0; i < 40; ++i) time.Advance(0.5f), loop->Frame();
  EXPECT_EQ(timeouts, 0);
}

TEST_F(TimeoutWWWTest, AddressThatNeverAnswersTimesOutOnce) {
  TimeoutWWW<std::string> www("http://127.0.0.1:" + std::to_string(server->TcpPort()) + "/", 2.0f, time, loop);
  www.SubscribeOnReceiveResponse([&](const std::string&) { ++responses; });
  www.SubscribeOnTimeOut([&] { ++timeouts; });
  RunUntilDisposed(www);
  EXPECT_EQ(timeouts, 1);
  EXPECT_EQ(responses, 0);
  EXPECT_GE(time.time, 2.0f);
}

TEST_F(TimeoutWWWTest, FailedRequestRaisesNeither) {
  for (const std::string& url : {Http("/missing"), std::string("http://127.0.0.1:1/"), std::string("ftp://x/")}) {
    responses = timeouts = 0;
    TimeoutWWW<std::string> www(url, 30.0f, time, loop);
    www.SubscribeOnReceiveResponse([&](const std::string&) { ++responses; });
    www.SubscribeOnTimeOut([&] { ++timeouts; });
    // The client clock stands still, so only the request's own failure can end it (however long
    // a loaded machine takes), never the 30 s time-out.
    RunUntilDisposed(www, 1000000, 0.0f);
    EXPECT_TRUE(www.IsDisposed()) << url;
    EXPECT_EQ(responses + timeouts, 0) << url;
  }
}

TEST_F(TimeoutWWWTest, UnsupportedKindCompletesWithoutResponse) {
  struct Texture {};
  TimeoutWWW<Texture> www(Http("/text"), 10.0f, time, loop);
  www.SubscribeOnReceiveResponse([&](const Texture&) { ++responses; });
  RunUntilDisposed(www, 1000000, 0.0f);
  EXPECT_TRUE(www.IsDisposed());
  EXPECT_EQ(responses, 0);
}

}  // namespace
}  // namespace vyk::nettest

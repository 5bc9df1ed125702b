// The developer scene of the HTTP request with time-out, on the hand-stepped engine against
// the local server over loopback: what counts as a success of the scene and what does not.
#include <gtest/gtest.h>

#if defined(VYK_DEBUG)

#include <chrono>
#include <thread>

#include "app/flow/InitializationHelper.h"
#include "net/startup/TimeoutWWWTest.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "tools/localserver/LocalServer.h"

namespace vyk::nettest {
namespace {

using library::tests::TimeoutWWWTest;
using library::tests::TimeoutWWWTestCommonSetup;
using library::tests::WWWTestDataType;
using Result = TimeoutWWWTest::Result;

class TimeoutWWWDeveloperSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    localserver::LocalServerOptions options;
    options.onHttpGet = [](const std::string& pPath) -> std::optional<localserver::HttpAnswer> {
      if (pPath == "/text") return localserver::HttpAnswer{200, "text/plain", "hello"};
      if (pPath == "/empty") return localserver::HttpAnswer{200, "text/plain", ""};
      return std::nullopt;
    };
    // TCP without a receive hook: reads and never answers.
    options.log = [](std::string_view) {};
    server = std::make_unique<localserver::LocalServer>(std::move(options));
    server->Start();
  }
  void TearDown() override { library::InitializationHelper::Destroy(); }

  std::string Http(const std::string& pPath) { return "http://127.0.0.1:" + std::to_string(server->HttpPort()) + pPath; }

  // The scene as its builder lays it out: the common set-up first, then the test.
  TimeoutWWWTest* Scene(const std::string& pUrl, WWWTestDataType pType, std::optional<float> pTimeout = std::nullopt) {
    made.push_back(engine::GameObject::Create("TimeoutWWWTestCommonSetup"));
    made.back()->AddComponent<TimeoutWWWTestCommonSetup>();
    made.push_back(engine::GameObject::Create("TimeoutWWWTest"));
    auto* test = made.back()->AddComponent<TimeoutWWWTest>();
    test->url = pUrl;
    test->dataType = pType;
    if (pTimeout) test->timeoutLength = *pTimeout;
    return test;
  }

  // Frames of pStep seconds until the scene has an outcome, letting the request's thread run
  // in between; bounded by frame count and by a real-time failsafe.
  void RunUntilDone(TimeoutWWWTest* pTest, float pStep, int pMaxFrames = 1000000) {
    const auto failsafe = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (int i = 0; i < pMaxFrames && pTest->Outcome() == Result::Pending && std::chrono::steady_clock::now() < failsafe;
         ++i) {
      engine.Step(pStep);
      for (int spin = 0; spin < 500; ++spin) std::this_thread::yield();
    }
  }

  engine::Engine engine;
  std::unique_ptr<localserver::LocalServer> server;
  std::vector<engine::GameObject*> made;
};

TEST_F(TimeoutWWWDeveloperSceneTest, OutcomesOfTheScene) {
  struct Case {
    const char* name;
    std::string url;
    WWWTestDataType type;
    Result result;
  };
  const Case cases[] = {
      {"non-empty text", Http("/text"), WWWTestDataType::Text, Result::Success},
      {"empty text", Http("/empty"), WWWTestDataType::Text, Result::Failure},
      {"HTTP error", Http("/missing"), WWWTestDataType::Text, Result::Failure},
      {"refused connect", "http://127.0.0.1:1/", WWWTestDataType::Text, Result::Failure},
      {"texture without an object", Http("/text"), WWWTestDataType::Texture, Result::Failure},
      {"audio clip without an object", Http("/text"), WWWTestDataType::Audio, Result::Failure},
      {"asset bundle without an object", Http("/text"), WWWTestDataType::AssetBundle, Result::Failure},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TimeoutWWWTest* test = Scene(c.url, c.type);
    EXPECT_FLOAT_EQ(test->timeoutLength, 10.0f);
    // The engine's clock stands still: only the request itself can end the scene.
    RunUntilDone(test, 0.0f);
    EXPECT_EQ(test->Outcome(), c.result);
    EXPECT_FALSE(test->TimedOut());
    if (c.result == Result::Success) {
      EXPECT_EQ(test->Body(), "hello");
    }
    for (engine::GameObject* object : made) engine::DestroyImmediate(object);
    made.clear();
    library::InitializationHelper::Destroy();
  }
}

TEST_F(TimeoutWWWDeveloperSceneTest, AFiredTimeOutIsASuccessOfTheScene) {
  TimeoutWWWTest* test = Scene("http://127.0.0.1:" + std::to_string(server->TcpPort()) + "/", WWWTestDataType::Text, 2.0f);
  const float start = engine.time().realtimeSinceStartup();
  RunUntilDone(test, 0.5f, 400);
  EXPECT_EQ(test->Outcome(), Result::Success);
  EXPECT_TRUE(test->TimedOut());
  EXPECT_GE(engine.time().realtimeSinceStartup() - start, 2.0f);
  EXPECT_TRUE(test->Body().empty());
}

}  // namespace
}  // namespace vyk::nettest

#endif  // VYK_DEBUG

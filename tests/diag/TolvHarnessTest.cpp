// The account platform harness on the scripted SDK: the login test's verdicts (one per run), its
// time limit in game time, the kinds it cannot test, the masked access key, and the example
// screen's answers.

#if defined(VYK_DEBUG)

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "account/VykSdkReceiver.h"
#include "account/VykSdkSender.h"
#include "diag/testing/TolvTestScenes.h"
#include "diag/testing/TolvTests.h"
#include "platform/engine/Application.h"
#include "platform/engine/Button.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/EngineMessages.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Graphics.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Text.h"
#include "platform/engine/Transform.h"
#include "platform/sdk/ScriptedPlatformSdk.h"

namespace vyk::quillon::debug {
namespace {

using engine::IntegrationTest;
using Type = TolvTests::TolvTestType;

class TolvHarnessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Application::ResetToDefaults();
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    engine::EngineMessages::Reset();
    // The same class name goes to the scripted SDK here and to the sender on the next line, which
    // is how the harness's calls land in the script. Answers go to the receiver's object name.
    sdk = sdk::ScriptedPlatformSdk::Install("test.GameSdk", VykSdkReceiver::OBJECT_NAME);
    VykSdkSender::SetBridgeClassName("test.GameSdk");
    token = engine::EngineLog::SubscribeLogMessageReceivedThreaded(
        [this](std::string_view pText, std::string_view, engine::LogType) { logged.emplace_back(pText); });
  }
  void TearDown() override {
    // The callback captures the fixture, so it has to be gone before the fixture is destroyed.
    engine::EngineLog::Unsubscribe(token);
    sdk->Uninstall();
    VykSdkSender::Reset();
    engine::Application::ResetToDefaults();
    engine::EngineMessages::Reset();
  }
  // The type is set after the component is added but before the first frame, and that frame starts
  // the test. When this returns, the login call has already been sent.
  TolvTests* StartTest(Type pType) {
    auto* test = engine::GameObject::Create("TolvTests")->AddComponent<TolvTests>();
    test->dataType = pType;
    Seconds(0.1F);
    return test;
  }
  // Game time in frames of 0.1 s.
  void Seconds(float pSeconds) {
    // Adding 0.5 rounds to the nearest frame, so a product that lands just under a whole number
    // does not lose one: 9.5 s gives 95.5, cut to 95 frames.
    for (int i = 0; i < static_cast<int>(pSeconds * 10 + 0.5F); ++i) loop.Step(0.1F);
  }
  // The verdicts since the last Mark.
  std::vector<bool> Verdicts() const {
    // Starts at the mark, so a second run inside one test can be judged without the verdicts of
    // the first.
    std::vector<bool> passed;
    const auto& results = IntegrationTest::Results();
    for (size_t i = mark; i < results.size(); ++i) passed.push_back(results[i].passed);
    return passed;
  }
  void Mark() { mark = IntegrationTest::Results().size(); }
  size_t mark = 0;

  engine::Engine loop;
  std::shared_ptr<sdk::ScriptedPlatformSdk> sdk;
  uint64_t token = 0;
  std::vector<std::string> logged;
};

TEST_F(TolvHarnessTest, AnAutoLoginAnswerPassesTheTestAndShowsTheKeyMasked) {
  auto* test = StartTest(Type::AutoLogin);
  EXPECT_EQ(sdk->CalledMethods(), std::vector<std::string>{"AutoLogin"});
  // Longer than one 2-second check, so the test also shows that a check without an answer gives no
  // verdict before the limit.
  Seconds(3);
  // The fields are separated by semicolons: id, access key, bind flag and address. The colons
  // inside the address must come through unsplit.
  engine::EngineMessages::Post(VykSdkReceiver::OBJECT_NAME, "AutoLoginSuccessfulCallBack", "77;SECRET-KEY;1;aa:bb");
  Seconds(0.2F);
  EXPECT_EQ(Verdicts(), std::vector<bool>{true});
  EXPECT_FALSE(test->ThreadIsBlock);
  ASSERT_FALSE(logged.empty());
  EXPECT_EQ(logged.back(), "OnAutoLoginSuccessful vykid:77--accesskey:***--bind:1--macaddress:aa:bb");
  // Goes through all captured lines and not just the last, so the key may not appear in an earlier
  // message either.
  for (const std::string& line : logged) EXPECT_EQ(line.find("SECRET-KEY"), std::string::npos) << line;
  Seconds(20);
  EXPECT_EQ(Verdicts(), std::vector<bool>{true}) << "the time limit adds nothing after the answer";
}

TEST_F(TolvHarnessTest, NoAnswerFailsAtTenSecondsAndAFailedAutoLoginGivesOneVerdict) {
  StartTest(Type::GuestLogin);
  EXPECT_EQ(sdk->CalledMethods(), std::vector<std::string>{"GeustLogin"});
  // With the 0.1 s from StartTest this makes 9.6 s, still short of the fifth check at 5 * 2 = 10
  // s. The next second takes it to 10.6 s.
  Seconds(9.5F);
  EXPECT_TRUE(Verdicts().empty());
  Seconds(1);
  EXPECT_EQ(Verdicts(), std::vector<bool>{false}) << "the fifth 2-second check";

  // Leaves out the guest login's failure, so what follows counts only the second test.
  Mark();
  auto* failing = StartTest(Type::AutoLogin);
  // Posted before another frame runs. The 12 s that follow go past the limit, which would show a
  // second verdict if the answer had not settled the test.
  engine::EngineMessages::Post(VykSdkReceiver::OBJECT_NAME, "AutoLoginFailedCallBack", "denied");
  Seconds(12);
  EXPECT_EQ(Verdicts(), std::vector<bool>{false}) << "failed by the answer, not again by the limit";
  EXPECT_TRUE(failing->ThreadIsBlock) << "an auto-login failure leaves the wait flag";
  EXPECT_TRUE(failing->IsDecided());
}

TEST_F(TolvHarnessTest, AKindWithoutALoginFailsAtOnceAndSendsNothing) {
  EXPECT_EQ(TolvTests::GetExcuteFunction(Type::GoogleAccountLogin), nullptr);
  StartTest(Type::GoogleAccountLogin);
  // No extra time is stepped here: the verdict has to come within the single frame that StartTest
  // runs.
  EXPECT_EQ(Verdicts(), std::vector<bool>{false});
  EXPECT_TRUE(sdk->CalledMethods().empty());
}

TEST_F(TolvHarnessTest, TheExampleScreenShowsEachAnswer) {
  engine::GameObject* object = engine::GameObject::Create("TolvTest");
  auto* label = object->AddComponent<engine::Text>();
  auto* screen = object->AddComponent<TolvTest>();
  screen->TextResult = label;
  loop.Step(0.1F);
  TolvHarness::BuyProduct();
  ASSERT_TRUE(sdk->LastCall("BuyProduct").has_value());
  engine::EngineMessages::Post(VykSdkReceiver::OBJECT_NAME, "payFailedCallBack", "no funds");
  loop.Step(0.1F);
  // The text after the two spaces is the callback's message, passed through unchanged.
  EXPECT_EQ(label->text(), "BuyPurchaseFailed  :no funds");
  engine::EngineMessages::Post(VykSdkReceiver::OBJECT_NAME, "GuestLoginSuccessfulCallBack", "5;KEY;0;mac");
  loop.Step(0.1F);
  EXPECT_EQ(label->text(), "GuestLoginSuccessful vykid:5--accesskey:***--bind:0--macaddress:mac");
  EXPECT_TRUE(Verdicts().empty()) << "the example screen judges nothing";
}

// Copies of the harness's scene objects act on their own parts: the example screen's copy makes
// its own buttons pressable and shows answers in its own label; a copy of a login test that was
// judged runs and judges a test of its own.
TEST_F(TolvHarnessTest, CopiesOfTheHarnessActOnTheirOwnParts) {
  // The scene is loaded by name on the next line, so it has to be registered first.
  TolvTestScenes::Register();
  engine::SceneManager::LoadScene(TolvTestScenes::EXAMPLE_SCENE, engine::LoadSceneMode::Additive);
  engine::GameObject* original = engine::GameObject::Find(TolvTestScenes::EXAMPLE_SCENE);
  ASSERT_NE(original, nullptr);
  engine::GameObject* copy = engine::Instantiate(original);
  ASSERT_NE(copy, nullptr) << "the screen copies with its object";
  // Switched off after the copy was made and before any frame, so only the copy gets to start.
  // This is why its button becomes pressable and the original's does not.
  original->SetActive(false);
  loop.Step(0.1F);
  auto* copyLabel = copy->transform()->Find(TolvTestScenes::RESULT_LABEL)->gameObject()->GetComponent<engine::Text>();
  auto* originalLabel = original->transform()->Find(TolvTestScenes::RESULT_LABEL)->gameObject()->GetComponent<engine::Text>();
  auto* copyButton = copy->transform()->Find("Buttons/RateUs")->gameObject()->GetComponent<engine::Button>();
  auto* originalButton = original->transform()->Find("Buttons/RateUs")->gameObject()->GetComponent<engine::Button>();
  EXPECT_TRUE(copyButton->IsInteractable());
  EXPECT_FALSE(originalButton->IsInteractable()) << "the original never started";
  // Scripts the reply to the product list call. The click below then runs the whole way from
  // button to SDK, back through the callback and into the label.
  sdk->SetAnswer("GetProductList", {{"getProductCallBack", "[]"}});
  ASSERT_TRUE(copy->transform()->Find("Buttons/GetProductList")->gameObject()->GetComponent<engine::Button>()->Click());
  loop.Step(0.1F);
  EXPECT_EQ(copyLabel->text(), "OnPurchaseItemList  :[]");
  EXPECT_EQ(originalLabel->text(), "");

  // A judged login test, copied, runs again and gives a verdict of its own.
  sdk->SetAnswer("AutoLogin", {{"AutoLoginSuccessfulCallBack", "7;KEY;0;mac"}});
  Mark();
  auto* judged = StartTest(Type::AutoLogin);
  Seconds(0.2F);
  ASSERT_EQ(Verdicts(), std::vector<bool>{true});
  // Switched off before copying, so the judged test no longer runs beside its copy and the second
  // verdict can be credited to the copy.
  judged->gameObject()->SetActive(false);
  engine::GameObject* again = engine::Instantiate(judged->gameObject());
  ASSERT_NE(again, nullptr);
  again->SetActive(true);
  Seconds(0.3F);
  // One call from the judged test and one from its copy, which shows that the copy did not inherit
  // the finished state.
  EXPECT_EQ(sdk->CountOf("AutoLogin"), 2);
  EXPECT_EQ(Verdicts(), (std::vector<bool>{true, true}));
}

}  // namespace
}  // namespace vyk::quillon::debug

#endif

// The loading scene on a hand-stepped engine: the plain progress source, the bar's motion and
// texts, the message and version, and the controller that loads the scene, feeds it and unloads it.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/runtime/EngineHeartbeat.h"
#include "app/flow/LoadingController.h"
#include "app/flow/LoadingProcessDataProvider.h"
#include "app/flow/LoadingSceneHandler.h"
#include "app/flow/LoadingScreenScene.h"
#include "app/runtime/MainLoopUtility.h"
#include "core/ScriptableVariable.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"

namespace vyk::quillon {
namespace {

// Each case gets a fresh provider and makes one call, so the list must hold exactly one report,
// and it carries the kept value: 1.3 is reported as 1.0, and 0.0 is reported although it lies on
// the edge of the range.
TEST(LoadingProcessDataProviderTest, KeepsThePercentageWithinTheBarAndReportsWhatItKept) {
  struct Case {
    float given, kept;
  };
  // Comparisons with NaN are false, so a clamp built only on them can let it through. The provider
  // has to settle on 0.0 instead, which EXPECT_EQ can check because 0.0, unlike NaN, equals
  // itself.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (const Case& c : {Case{1.3f, 1.0f}, Case{-0.2f, 0.0f}, Case{0.25f, 0.25f}, Case{1.0f, 1.0f}, Case{0.0f, 0.0f},
                        Case{nan, 0.0f}}) {
    SCOPED_TRACE(c.given);
    LoadingProcessDataProvider provider;
    std::vector<float> reported;
    provider.SubscribeLoadingPercentageChanged(
        ILoadingProcessDataProvider<std::string>::PercentageDelegate([&](float p) { reported.push_back(p); }));
    provider.SetLoadingPercentage(c.given);
    EXPECT_EQ(provider.LoadingPercentage(), c.kept);
    EXPECT_EQ(reported, std::vector<float>{c.kept});
  }
}

// A provider starts with no message, and setting nullopt counts as a message of its own: listeners
// hear of it, which is how a screen learns to clear its text.
TEST(LoadingProcessDataProviderTest, MessagesAreReportedAsTheyAreSetNullIncluded) {
  LoadingProcessDataProvider provider;
  EXPECT_EQ(provider.FeedbackData(), std::nullopt);
  std::vector<std::optional<std::string>> reported;
  provider.SubscribeFeedbackDataChanged(ILoadingProcessDataProvider<std::string>::FeedbackDelegate(
      [&](const std::optional<std::string>& m) { reported.push_back(m); }));
  provider.SetFeedbackData("LOGGING_IN");
  provider.SetFeedbackData(std::nullopt);
  // The outer parentheses keep the comma inside the braces from splitting the macro's arguments.
  EXPECT_EQ(reported, (std::vector<std::optional<std::string>>{"LOGGING_IN", std::nullopt}));
}

// Time moves only when a test steps it, through Frames() for the whole engine or StepProgress()
// for one bar, so positions and texts can be worked out exactly.
class LoadingSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    heartbeat = engine::GameObject::Create("_ContainerHeartbeat")->AddComponent<library::EngineHeartbeat>();
    mainLoop = std::make_shared<library::MainLoopUtility>(heartbeat, heartbeat, 1000);
    version = std::make_shared<library::ScriptableVariable<std::string>>("AppVersion");
    version->SetValue("1.4.2");
    // Registering only ties the scene's name to its builder; a controller brings the scene up
    // later. The version goes in here because the handler inside the scene shows it.
    LoadingScreenScene::Register(version);
  }
  void TearDown() override { mainLoop->Dispose(); }
  // At the default delta 30 frames make one second of engine time.
  void Frames(int pCount, float pDelta = 1.0f / 30) {
    for (int i = 0; i < pCount; ++i) engine.Step(pDelta);
  }
  // A handler on an object of its own, with its three texts.
  LoadingSceneHandler* MakeHandler() {
    auto* object = engine::GameObject::Create("Handler");
    // The object stays off while the fields are filled, so the handler is first enabled with its
    // texts and variable in place. The label then reads the version as soon as this method
    // returns, without a frame being stepped.
    object->SetActive(false);
    auto* handler = object->AddComponent<LoadingSceneHandler>();
    handler->percentageText = engine::GameObject::Create("Percentage")->AddComponent<engine::Text>();
    handler->messageText = engine::GameObject::Create("Message")->AddComponent<engine::Text>();
    handler->versionLabel = engine::GameObject::Create("Version")->AddComponent<engine::Text>();
    handler->appVersionVariable = version;
    object->SetActive(true);
    return handler;
  }
  // Returns while the load is still pending: SceneHandler() stays null until frames have been
  // stepped. pSource may be null.
  std::shared_ptr<LoadingController> StartController(std::shared_ptr<ILoadingProcessDataProvider<std::string>> pSource) {
    auto controller = std::make_shared<LoadingController>("LoadingScreen", mainLoop, std::move(pSource));
    mainLoop->StartRoutine(controller->Start());
    return controller;
  }

  // Declared first, so it is built before the main loop and the version and destroyed after them.
  engine::Engine engine;
  library::EngineHeartbeat* heartbeat = nullptr;
  std::shared_ptr<library::MainLoopUtility> mainLoop;
  std::shared_ptr<library::ScriptableVariable<std::string>> version;
};

// SetLoadingPercentage() sets only the target; StepProgress() moves the bar. At half a bar per
// second a step of 0.02 s adds 0.5 * 0.02 = 0.01, so 99 steps give 0.99 and the hundredth reaches
// the end after 2 s.
TEST_F(LoadingSceneTest, TheBarTakesOneHundredStepsOfTwentyMillisecondsFromEmptyToFull) {
  LoadingSceneHandler* handler = MakeHandler();
  handler->SetLoadingPercentage(1.0f);
  for (int i = 0; i < 99; ++i) handler->StepProgress(0.02f);
  EXPECT_EQ(handler->percentageText->text(), "99%");
  handler->StepProgress(0.02f);
  // The text is rounded, not cut off: a bar at 0.99999 makes 99.999 and reads "100%", where
  // truncation would still show 99.
  EXPECT_EQ(handler->percentageText->text(), "100%");
  EXPECT_NEAR(handler->SliderValue(), 1.0f, 1e-5f);
  // The float sum falls a hair short; the next step lands on the target and the bar rests there.
  handler->StepProgress(0.02f);
  EXPECT_EQ(handler->SliderValue(), 1.0f);
  handler->StepProgress(0.02f);
  EXPECT_EQ(handler->SliderValue(), 1.0f);
  EXPECT_EQ(handler->percentageText->text(), "100%");
}

TEST_F(LoadingSceneTest, TheBarMovesAtHalfItsLengthPerSecondInBothDirections) {
  struct Case {
    float from, target, seconds, expected;
  };
  // The first three cases stop on the way: 1.0 falls by 0.5 in a second, and 0.8 falls by 0.25 in
  // half a second to 0.55. The last two need only 0.2 s to cover 0.1 and must then rest on the
  // target without overshooting.
  for (const Case& c : {Case{0.0f, 1.0f, 1.0f, 0.5f}, Case{1.0f, 0.2f, 1.0f, 0.5f}, Case{0.8f, 0.2f, 0.5f, 0.55f},
                        Case{0.4f, 0.5f, 1.0f, 0.5f}, Case{0.6f, 0.5f, 1.0f, 0.5f}}) {
    SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.target));
    LoadingSceneHandler* handler = MakeHandler();
    handler->SetLoadingPercentage(c.from);
    // A new handler starts empty, so it is first driven to the starting point. A thousand steps
    // cover ten bar lengths, more than any case needs, and since the last step lands on the target
    // the exact comparison below holds.
    for (int i = 0; i < 1000; ++i) handler->StepProgress(0.02f);
    ASSERT_EQ(handler->SliderValue(), c.from);
    handler->SetLoadingPercentage(c.target);
    // Float division can end just under a whole number, and a bare cast would then lose a step.
    const int steps = static_cast<int>(std::lround(c.seconds / 0.02f));
    for (int i = 0; i < steps; ++i) handler->StepProgress(0.02f);
    EXPECT_NEAR(handler->SliderValue(), c.expected, 1e-4f);
  }
}

// The handler drops a NaN target, whereas the provider turns it into 0. The bar therefore keeps
// heading for 0.5, and one step takes it to 0.01.
TEST_F(LoadingSceneTest, ATargetThatIsNotANumberLeavesTheBarOnItsCourse) {
  LoadingSceneHandler* handler = MakeHandler();
  handler->SetLoadingPercentage(0.5f);
  handler->SetLoadingPercentage(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(handler->TargetValue(), 0.5f);
  handler->StepProgress(0.02f);
  EXPECT_NEAR(handler->SliderValue(), 0.01f, 1e-6f);
}

TEST_F(LoadingSceneTest, ANullMessageEmptiesAndDisablesTheText) {
  LoadingSceneHandler* handler = MakeHandler();
  handler->SetLoadingMessage(std::string("CONNECTING_TO_SERVER"));
  EXPECT_EQ(handler->messageText->text(), "CONNECTING_TO_SERVER");
  EXPECT_TRUE(handler->messageText->enabled());
  // The old text is removed as well as disabled, so it cannot reappear when the component is
  // enabled again.
  handler->SetLoadingMessage(std::nullopt);
  EXPECT_EQ(handler->messageText->text(), "");
  EXPECT_FALSE(handler->messageText->enabled());
}

TEST_F(LoadingSceneTest, TheVersionLabelFollowsTheVariableOnlyWhileEnabled) {
  LoadingSceneHandler* handler = MakeHandler();
  EXPECT_EQ(handler->versionLabel->text(), "v1.4.2");
  version->SetValue("1.5.0");
  EXPECT_EQ(handler->versionLabel->text(), "v1.5.0");
  handler->SetEnabled(false);
  version->SetValue("1.6.0");
  EXPECT_EQ(handler->versionLabel->text(), "v1.5.0");
  // The change to 1.6.0 came while the handler was not listening and is not announced again, so
  // enabling has to read the variable's current value and not merely subscribe to it.
  handler->SetEnabled(true);
  EXPECT_EQ(handler->versionLabel->text(), "v1.6.0");
}

TEST_F(LoadingSceneTest, TheControllerShowsTheSceneAndFollowsTheSourceUntilFinished) {
  auto source = std::make_shared<LoadingProcessDataProvider>();
  // Both values are set before the controller exists. No change will be reported for them later,
  // so the controller must copy the source's present state to the handler once the scene is up.
  source->SetFeedbackData("FETCHING_APP_CONFIG");
  source->SetLoadingPercentage(0.3f);
  auto controller = StartController(source);
  EXPECT_EQ(controller->SceneHandler(), nullptr);
  Frames(2);
  LoadingSceneHandler* handler = controller->SceneHandler();
  ASSERT_NE(handler, nullptr);
  EXPECT_TRUE(handler->gameObject()->activeInHierarchy());
  EXPECT_EQ(handler->messageText->text(), "FETCHING_APP_CONFIG");
  EXPECT_EQ(handler->TargetValue(), 0.3f);
  EXPECT_EQ(handler->versionLabel->text(), "v1.4.2");
  // The bar runs on the engine's fixed steps: one second of frames moves it 0.3 at most.
  Frames(30);
  // One second could move the bar by 0.5, but it reaches its target of 0.3 after 0.6 s and stays
  // there.
  EXPECT_NEAR(handler->SliderValue(), 0.3f, 1e-5f);
  source->SetLoadingPercentage(0.9f);
  source->SetFeedbackData("LOGGING_IN");
  // No frame is stepped after the source changes: target and message reach the handler within the
  // setter calls. Only the bar's movement takes time.
  EXPECT_EQ(handler->TargetValue(), 0.9f);
  EXPECT_EQ(handler->messageText->text(), "LOGGING_IN");

  // Hiding switches off the handler's own object and leaves the scene loaded, so showing it again
  // needs no new load and no frames.
  controller->HideLoadingOverlay(true);
  EXPECT_FALSE(handler->gameObject()->activeSelf());
  controller->HideLoadingOverlay(false);
  EXPECT_TRUE(handler->gameObject()->activeSelf());

  controller->Finish();
  // Unloading takes frames, just as loading does. After it the local handler pointer refers to an
  // unloaded scene and must not be used; the controller's SceneHandler() is null by then.
  Frames(2);
  EXPECT_FALSE(engine::SceneManager::GetSceneByName("LoadingScreen").IsValid());
  EXPECT_EQ(controller->SceneHandler(), nullptr);
  // The unloaded scene is never reached again.
  source->SetLoadingPercentage(1.0f);
  source->SetFeedbackData("LOADING_SYSTEMS");
}

TEST_F(LoadingSceneTest, FinishBeforeTheSceneIsUpUnloadsItAndShowsNothing) {
  auto source = std::make_shared<LoadingProcessDataProvider>();
  auto controller = StartController(source);
  // No frame has run since the start, so the load is still under way. Finish() has to be
  // remembered until the scene can be unloaded; four frames leave time for both.
  controller->Finish();
  Frames(4);
  EXPECT_EQ(controller->SceneHandler(), nullptr);
  EXPECT_FALSE(engine::SceneManager::GetSceneByName("LoadingScreen").IsValid());
  source->SetFeedbackData("LOGGING_IN");
}

TEST_F(LoadingSceneTest, AControllerDroppedWhileTheSceneLoadsIsForgotten) {
  auto source = std::make_shared<LoadingProcessDataProvider>();
  auto controller = StartController(source);
  // The test gives up its reference while the load is pending but keeps the source alive. There is
  // nothing to expect afterwards: the test passes if neither the end of the load nor the source's
  // reports reach a destroyed controller.
  controller.reset();
  Frames(3);
  source->SetFeedbackData("LOGGING_IN");
  source->SetLoadingPercentage(0.5f);
}

TEST_F(LoadingSceneTest, ASceneWithoutHandlerShowsNothingAndIsStillUnloaded) {
  engine::SceneManager::RegisterScene("EmptyLoading", [](engine::Scene) { engine::GameObject::Create("Nothing"); });
  auto source = std::make_shared<LoadingProcessDataProvider>();
  // This controller runs beside the other one, on the normal loading scene and with no source, so
  // two loading scenes are up at once.
  auto controller = StartController(nullptr);
  // Given a loader instead of a name, the controller takes its scene name from the loader.
  auto other = std::make_shared<LoadingController>(std::make_shared<library::SceneLoader>(mainLoop, "EmptyLoading"), source);
  EXPECT_EQ(other->SceneName(), "EmptyLoading");
  mainLoop->StartRoutine(other->Start());
  Frames(3);
  EXPECT_EQ(other->SceneHandler(), nullptr);
  // Shows that the null handler comes from a scene that has none and not from a load that failed.
  ASSERT_TRUE(engine::SceneManager::GetSceneByName("EmptyLoading").IsValid());
  other->Finish();
  Frames(2);
  EXPECT_FALSE(engine::SceneManager::GetSceneByName("EmptyLoading").IsValid());
  // A controller without a source still shows the screen.
  ASSERT_NE(controller->SceneHandler(), nullptr);
  controller->Finish();
}

TEST_F(LoadingSceneTest, TheFactoryMakesControllersForTheStartupManager) {
  const LoadingControllerFactory factory = LoadingController::Factory(mainLoop);
  auto controller = factory("LoadingScreen", std::make_shared<LoadingProcessDataProvider>());
  mainLoop->StartRoutine(controller->Start());
  Frames(2);
  // The factory hands out the controller by its interface, so a cast is needed to reach
  // SceneHandler().
  ASSERT_NE(std::dynamic_pointer_cast<LoadingController>(controller), nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<LoadingController>(controller)->SceneHandler(), nullptr);
  controller->Finish();
}

TEST_F(LoadingSceneTest, TheFirstControllerTakesOverTheLoaderThatBroughtTheSceneUp) {
  int builds = 0;
  // Takes the place of the builder registered in SetUp() under the same name. Counting the builds
  // tells a scene that was taken over from one that was loaded again.
  engine::SceneManager::RegisterScene("LoadingScreen", [&](engine::Scene) {
    ++builds;
    auto* root = engine::GameObject::Create("LoadingScreen");
    root->SetActive(false);
    root->AddComponent<LoadingSceneHandler>();
  });
  auto installerLoader = std::make_shared<library::SceneLoader>(mainLoop, "LoadingScreen");
  installerLoader->LoadSceneParentObjects(true);
  Frames(2);
  ASSERT_EQ(builds, 1);
  const LoadingControllerFactory factory = LoadingController::Factory(mainLoop, installerLoader);
  auto first = factory("LoadingScreen", std::make_shared<LoadingProcessDataProvider>());
  mainLoop->StartRoutine(first->Start());
  Frames(2);
  // Still one build: the controller adopted the scene already brought up by the installer's loader
  // and found its handler there.
  EXPECT_EQ(builds, 1);
  EXPECT_NE(std::static_pointer_cast<LoadingController>(first)->SceneHandler(), nullptr);
  first->Finish();
  Frames(2);
  // A restart's controller loads the scene anew.
  auto second = factory("LoadingScreen", std::make_shared<LoadingProcessDataProvider>());
  mainLoop->StartRoutine(second->Start());
  Frames(2);
  // The loader given to the factory serves the first controller only. Its scene is gone after
  // first->Finish(), so the second controller has to load for itself, which makes the second
  // build.
  EXPECT_EQ(builds, 2);
  EXPECT_NE(std::static_pointer_cast<LoadingController>(second)->SceneHandler(), nullptr);
  second->Finish();
}

}  // namespace
}  // namespace vyk::quillon

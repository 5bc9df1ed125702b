// The loading scene with the real start-up manager and default game flow: the screen is shown
// while the jobs run and closed by the kickoff, and a disconnection brings it back with the
// disconnection prompt until the next start has entered the player base.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/flow/BasicContext.h"
#include "app/runtime/EngineHeartbeat.h"
#include "app/runtime/GameContainer.h"
#include "app/flow/GameContextManager.h"
#include "app/flow/GameFlowManager.h"
#include "app/services/IAshveldAssetManager.h"
#include "app/startup/IBootTexts.h"
#include "app/flow/IGameContextFactory.h"
#include "app/flow/InitializationManager.h"
#include "app/flow/LoadingController.h"
#include "app/flow/LoadingNotifications.h"
#include "app/flow/LoadingPrompts.h"
#include "app/flow/LoadingSceneHandler.h"
#include "app/flow/LoadingScreenScene.h"
#include "core/StringFormat.h"
#include "app/runtime/MainLoopUtility.h"
#include "core/NotificationCenter.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "tests/app/StartupFakes.h"

namespace vyk::quillon {

// A single start-up job flagged as blocking the loading screen, so the screen has something to
// wait for.
class ScreenJobs final : public IDeclaresStartupMethods {
 public:
  static const std::vector<MethodDeclaration<ScreenJobs>>& StartupMethods() {
    // A function-local static is built once and lives on, so the returned reference stays valid.
    static const std::vector<MethodDeclaration<ScreenJobs>> table = {
        {"Load", &ScreenJobs::Load, InitializingMethodAttribute("SCREEN_JOB", InitializingFlag::BlockLoadingScreen, 0, {}),
         std::nullopt},
    };
    return table;
  }
  StartupDeclarations GetStartupDeclarations() override { return DeclarationsOf(*this); }
  engine::Routine Load() {
    // Five waits keep the job unfinished after the two frames the test steps before it looks for
    // the handler.
    for (int i = 0; i < 5; ++i) co_await engine::WaitForNextFrame{};
  }
};
VYK_TYPE_NAME(ScreenJobs, "VYK.Quillon.ScreenJobs")

namespace {

// A type of its own lets the test ask for the current context by type.
class BaseContext final : public library::BasicContext {
 public:
  BaseContext() : BasicContext("MainBaseContext") {}
};

class Contexts final : public IGameContextFactory {
 public:
  // A new context for each call, so the start after a disconnection does not get the old one back.
  std::shared_ptr<library::IGameContext> CreatePlayerBaseContext() override { return std::make_shared<BaseContext>(); }
};

// Gives fixed words for the two disconnection keys and returns any other key unchanged. The {0} is
// filled with the disconnection's number: 10000 gives "Reconnecting (10000)".
class BootTexts final : public ITinyGameText {
 public:
  std::string GetText(std::string_view pKey, std::string_view) const override {
    if (pKey == "DISCONNECTION_POPUP_TITLE") return "Connection lost";
    if (pKey == "DISCONNECTION_POPUP") return "Reconnecting ({0})";
    return std::string(pKey);
  }
};

using Versioning = ::vyk::quillon::testing::FakeAssetVersioning;

// Wires the start-up manager, game flow, contexts and notifications through one container, and
// replaces only the texts, the asset versioning and the base context.
class LoadingStartupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    // The container is also published globally, though it is a member of the fixture. TearDown()
    // must reset that pointer before the member dies.
    library::GameContainer::SetDiContainer(&container);
    heartbeat = engine::GameObject::Create("_ContainerHeartbeat")->AddComponent<library::EngineHeartbeat>();
    mainLoop = std::make_shared<library::MainLoopUtility>(heartbeat, heartbeat, 1000);
    bus = std::make_shared<library::NotificationCenter>(heartbeat);
    contexts = std::make_shared<library::GameContextManager>(heartbeat);
    container.BindInstance<library::IMainLoopUtility>(mainLoop);
    container.BindInstance<library::INotificationCenter>(bus);
    container.BindInstance<library::IGameContextManager>(contexts);
    container.BindInstance<IGameContextFactory>(std::make_shared<Contexts>());
    container.BindInstance<ITinyGameText>(std::make_shared<BootTexts>());
    container.BindInstance<IAssetVersioningStatus>(std::make_shared<Versioning>());
    container.BindSingleNonLazy<IGameFlowManager, GameFlowManager>()->InitializeManager();
    manager = std::make_shared<InitializationManager>();
    container.BindInstance<IInitializationManager>(manager);
    // Inject() takes its services from the container, so it follows the bindings above. The
    // controller factory and the jobs come after it but before any test calls StartGameLoading().
    manager->Inject(container);
    manager->SetLoadingControllerFactory(LoadingController::Factory(mainLoop));
    manager->RegisterInitializingMethods(jobs);
    version = std::make_shared<library::ScriptableVariable<std::string>>("AppVersion");
    version->SetValue("2.0.1");
    LoadingScreenScene::Register(version);
    // Counts finished starts: 1 after the first, 2 once the start that follows a disconnection is
    // through.
    bus->AddListener(LoadingNotifications::STARTUP_RESUMED, library::NotifyDelegate<>([this] { ++resumed; }));
  }
  void TearDown() override {
    // The manager goes first because it uses the services below it; the main loop outlasts the
    // contexts and the bus, and the container is emptied last.
    manager->Dispose();
    contexts->Dispose();
    bus->Dispose();
    mainLoop->Dispose();
    container.Dispose();
    library::GameContainer::SetDiContainer(nullptr);
  }
  void Frames(int pCount) {
    for (int i = 0; i < pCount; ++i) engine.Step(1.0f / 30);
  }
  // Searches the root objects only, not their children, and returns null when none has the
  // component. Each load builds new objects, so call it again after a reload instead of keeping an
  // earlier pointer.
  template <class T>
  T* OnLoadingScene() const {
    const engine::Scene scene = engine::SceneManager::GetSceneByName("LoadingScreen");
    for (engine::GameObject* root : scene.GetRootGameObjects()) {
      if (T* found = root->GetComponent<T>()) return found;
    }
    return nullptr;
  }

  engine::Engine engine;
  di::Container container;
  library::EngineHeartbeat* heartbeat = nullptr;
  std::shared_ptr<library::MainLoopUtility> mainLoop;
  std::shared_ptr<library::NotificationCenter> bus;
  std::shared_ptr<library::GameContextManager> contexts;
  std::shared_ptr<InitializationManager> manager;
  std::shared_ptr<library::ScriptableVariable<std::string>> version;
  ScreenJobs jobs;
  int resumed = 0;
};

TEST_F(LoadingStartupTest, TheScreenRunsBehindTheJobsAndADisconnectionBringsItBackWithItsPrompt) {
  manager->StartGameLoading();
  Frames(2);
  LoadingSceneHandler* handler = OnLoadingScene<LoadingSceneHandler>();
  ASSERT_NE(handler, nullptr);
  EXPECT_TRUE(handler->gameObject()->activeInHierarchy());
  EXPECT_EQ(handler->versionLabel->text(), "v2.0.1");
  // The scene's bar shows the progress on its slider and in its percentage text.
  ASSERT_NE(handler->loadSlider, nullptr);
  handler->SetLoadingPercentage(0.5f);
  // Half a second at half a bar per second moves the bar by up to 0.25 towards 0.5, enough to
  // leave zero.
  handler->StepProgress(0.5f);
  EXPECT_NEAR(handler->loadSlider->value(), handler->CurrentValue(), 1e-6f);
  EXPECT_GT(handler->loadSlider->value(), 0.0f);
  // The expected text is worked out from the bar's own value because engine frames have moved it
  // too; a value of 0.25 would read "25%".
  EXPECT_EQ(handler->percentageText->text(), library::FormatNumber(handler->CurrentValue() * 100.0f, "N0") + "%");
  // Waits for the event and not for a fixed number of frames; 60 frames, or two seconds, is only
  // the limit that keeps a stuck start from hanging the test.
  for (int i = 0; i < 60 && resumed == 0; ++i) Frames(1);
  ASSERT_EQ(resumed, 1);
  Frames(2);
  EXPECT_FALSE(engine::SceneManager::GetSceneByName("LoadingScreen").IsValid());
  EXPECT_TRUE(contexts->IsCurrentContextOfType<BaseContext>());

  manager->HandleServerDisconnection(10000);
  LoadingIssuePrompt* prompt = nullptr;
  // The first loading scene has been unloaded, so the prompt is looked up only once a new one is
  // valid. The loop ends when the prompt is shown, not merely found, since it can exist before it
  // appears.
  for (int i = 0; i < 30 && !(prompt && prompt->View().IsShown()); ++i) {
    Frames(1);
    if (engine::SceneManager::GetSceneByName("LoadingScreen").IsValid()) prompt = OnLoadingScene<LoadingIssuePrompt>();
  }
  ASSERT_NE(prompt, nullptr);
  ASSERT_TRUE(prompt->View().IsShown());
  EXPECT_EQ(prompt->View().Title(), "Connection lost");
  EXPECT_EQ(prompt->View().Message(), "Reconnecting (10000)");
  // The prompt is up while the second start is still running.
  EXPECT_EQ(resumed, 1);
  for (int i = 0; i < 120 && resumed == 1; ++i) Frames(1);
  EXPECT_EQ(resumed, 2);
  Frames(2);
  EXPECT_FALSE(engine::SceneManager::GetSceneByName("LoadingScreen").IsValid());
  // The earlier base context was removed and not left beneath the new one; with both on the stack
  // the count would be 2.
  EXPECT_EQ(contexts->ContextCount(), 1);
  EXPECT_TRUE(contexts->IsCurrentContextOfType<BaseContext>());
}

}  // namespace
}  // namespace vyk::quillon

/*
 * Runs LightweightInstaller on an engine and a container made for the test, and checks what it
 * binds, when it counts as finished and what its content loading makes available. The fixture
 * hands each installer its container and settings, InstallBindings does the binding, and stepped
 * frames carry any content loading on to its end. A subclass with a gated loading routine stops at
 * chosen points, while the last two tests load real bundle folders from the temporary directory.
 * Much of the state involved is process-wide (current container, managers, application and screen
 * settings, texts, sprites), so TearDown and the tests themselves have to put it back for the next
 * test.
 */
#include "scripting/shared/ISharedPlayerState.h"
#include "logic/conditions/ConditionEvaluator.h"
#include "client/installer/LightweightInstaller.h"
#include "logic/preview/SkillDemo.h"
#include "assets/bundles/AshveldScriptAssetManager.h"
#include "scripting/shared/SharedScriptingManager.h"
#include "binding/context/IBaseBuildingLookup.h"
#include "binding/context/IModelContextServices.h"
#include "binding/converters/ICombatCategoryRatios.h"

#include <gtest/gtest.h>

#include "app/services/ISharedConditionScripting.h"
#include "app/startup/IBootTexts.h"
#include <thread>
#include <chrono>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <vector>

#include "assets/bundles/AshveldAssetManager.h"
#include "app/runtime/GameContainer.h"
#include "data/core/GameData.h"
#include "app/flow/GameContextManager.h"
#include "app/services/IGameColorDefinition.h"
#include "app/startup/IInitializationManager.h"
#include "app/runtime/ITaskRunner.h"
#include "app/runtime/MainLoopUtility.h"
#include "core/DataCenter.h"
#include "economy/boosts/BoostManager.h"
#include "client/installer/LogicServices.h"
#include "diag/reporting/TelemetryManager.h"
#include "heroes/MercenaryManager.h"
#include "player/UserManager.h"
#include "social/quests/objectives/ObjectiveManager.h"
#include "player/IPlayerDocumentManager.h"
#include "social/quests/calendar/CalendarManager.h"
#include "app/services/IBlobManager.h"
#include "logic/actions/IBoostList.h"
#include "data/text/GameText.h"
#include "scripting/shared/SharedScriptingManager.h"
#include "core/NotificationCenter.h"
#include "net/IQuillonServerConnection.h"
#include "net/startup/ILoginManager.h"
#include "net/startup/IServerTimeManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Shader.h"
#include "binding/context/UIModelContextBase.h"
#include "platform/engine/Image.h"
#include "ui/windows/library/SpriteDefinition.h"
#include "ui/windows/library/UIUtils.h"

namespace vyk::quillon {
namespace {

// The content loading as the tool scenes will run it: four steps, each ending when the test
// says so (the services behind them are not part of this client yet).
class SteppedInstaller : public LightweightInstaller {
 public:
  // Number of steps the routine may pass. It starts at 0, so the routine stops at its first wait
  // until a test raises it.
  int stepsAllowed = 0;
  int stepsEnded = 0;

 protected:
  // Step N (counted from 0) waits while stepsAllowed <= N. With stepsAllowed at 1, step 0 goes
  // through and stepsEnded becomes 1, then step 1 waits because 1 <= 1. A value of 4 lets the last
  // step through and the routine returns.
  engine::Routine RunContentLoading() override {
    for (int step = 0; step < 4; ++step) {
      while (stepsAllowed <= step) co_await engine::WaitForNextFrame{};
      // Counted after the wait, so a test can tell a step that has ended from one that was merely
      // allowed.
      ++stepsEnded;
    }
  }
};

// Holds the world of one test: the engine that runs the frames, the container to bind into, the
// settings, and a record of the contracts bound so far.
class LightweightInstallerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Subscribed before a test can make an installer, so the record begins with the very first
    // contract. Contracts are appended in the order they are bound.
    bindings = container.SubscribeBind([this](const di::BindInfo& pInfo) { bound.push_back(pInfo.contract); });
  }
  // The container is disposed first, while the engine and the process-wide managers its services
  // may use still exist. The static container pointer is then cleared because it refers to a
  // member of this fixture, and the managers are destroyed so that the next test makes its own.
  void TearDown() override {
    container.Dispose();
    library::GameContainer::SetDiContainer(nullptr);
    library::GameContextManager::Destroy();
    library::DataCenter::Destroy();
    library::NotificationCenter::Destroy();
    library::MainLoopUtility::Destroy();
    // A finished installer leaves runInBackground on and the sleep timeout changed. The stepped
    // test expects runInBackground to be off until the loading ends, so a value left over from
    // another test would make it fail.
    engine::Application::ResetToDefaults();
    engine::Screen::ResetToDefaults();
  }
  // T is the installer class to attach, so the same set-up serves the plain installer and the
  // stepped one. Both values are set before the caller runs InstallBindings, which throws when
  // either is null. A test that needs one missing takes it away again afterwards.
  template <class T>
  T* MakeInstaller() {
    T* installer = engine::GameObject::Create("SceneContext")->AddComponent<T>();
    installer->SetContainer(&container);
    installer->SetGameSettings(settings);
    return installer;
  }
  // Advances the engine by one thirtieth of a second of game time without waiting for real time,
  // so loops that depend on pool threads must also yield.
  void Frame() { engine.Step(1.0f / 30); }

  // Declared before the container because members are destroyed in reverse order: the container
  // goes first and the engine outlives it.
  engine::Engine engine;
  di::Container container;
  di::Container::BindSubscription bindings;
  std::vector<di::TypeId> bound;
  // Shared with the installer, so a test can still fill in a field, such as the bundle folder, up
  // to the call of InstallBindings.
  std::shared_ptr<GameSettings> settings = std::make_shared<GameSettings>();
};

TEST_F(LightweightInstallerTest, BindsTheReducedServiceSetInItsFixedOrder) {
  auto* installer = MakeInstaller<LightweightInstaller>();
  installer->InstallBindings();
  // One entry for each contract, not for each service: a service reachable under several types
  // adds several entries, as IGameData and GameData do. The debug build adds one more entry in the
  // middle.
  const std::vector<di::TypeId> expected = {
      di::TypeId::Of<library::IHeartbeat>(),
      di::TypeId::Of<library::IMainLoopUtility>(),
      di::TypeId::Of<IGameSettings>(),
      di::TypeId::Of<network::IQuillonServerConnection>(),
      di::TypeId::Of<library::INotificationCenter>(),
      di::TypeId::Of<library::IDataCenter>(),
      di::TypeId::Of<library::ITaskRunner>(),
      di::TypeId::Of<library::IGameContextManager>(),
      di::TypeId::Of<IInitializationManager>(),
      di::TypeId::Of<servertime::IServerTimeManager>(),
      di::TypeId::Of<IAshveldAssetManager>(),
      di::TypeId::Of<IAssetVersioningStatus>(),
      di::TypeId::Of<IAssetBundleUpdateTarget>(),
      di::TypeId::Of<AshveldAssetManager>(),
      di::TypeId::Of<IGameData>(),
      di::TypeId::Of<GameData>(),
      di::TypeId::Of<IErrorDisplayPackages>(),
      di::TypeId::Of<ITelemetryManager>(),
      di::TypeId::Of<telemetry::TelemetryManager>(),
      di::TypeId::Of<IGameColorDefinition>(),
      di::TypeId::Of<IBlobManager>(),
      di::TypeId::Of<login::ILoginManager>(),
      di::TypeId::Of<ICalendarManager>(),
      di::TypeId::Of<calendar::CalendarManager>(),
      di::TypeId::Of<IConditionEvaluator>(),
      di::TypeId::Of<ConditionEvaluator>(),
      di::TypeId::Of<ILevelConditionEvaluator>(),
      di::TypeId::Of<IObjectiveManager>(),
      di::TypeId::Of<objectives::IObjectiveManager>(),
      di::TypeId::Of<objectives::ObjectiveManager>(),
      di::TypeId::Of<IUserObjectiveEvents>(),
      di::TypeId::Of<AshveldScriptAssetManager>(),
      di::TypeId::Of<IScriptAssetManager>(),
      di::TypeId::Of<IPlayerDocumentManager>(),
      di::TypeId::Of<mercenary::IMercenaryManager>(),
      di::TypeId::Of<mercenary::MercenaryManager>(),
      di::TypeId::Of<ISharedPlayerState>(),
      di::TypeId::Of<ISharedScriptingManager>(),
      di::TypeId::Of<SharedScriptingManager>(),
      di::TypeId::Of<IArmyPowerCalculator>(),
      di::TypeId::Of<ISharedConditionScripting>(),
      di::TypeId::Of<LightweightInstaller::SharedScriptingDisposal>(),
      di::TypeId::Of<ICombatCategoryRatios>(),
      di::TypeId::Of<IBaseBuildingLookup>(),
      di::TypeId::Of<IGameObjectConverters>(),
#if defined(VYK_DEBUG)
      di::TypeId::Of<demo::IMercenaryModelContextConverter>(),
#endif
      di::TypeId::Of<UserManager>(),
      di::TypeId::Of<boosts::IBoostManager>(),
      di::TypeId::Of<boosts::BoostManager>(),
      di::TypeId::Of<IBoostList>(),
  };
  // Compares whole sequences, so a missing, extra, repeated or swapped contract fails the test. A
  // new binding has to be entered here at its exact place.
  EXPECT_EQ(bound, expected);
  EXPECT_EQ(library::GameContainer::Container(), &container);
  // Resolving through the static container must give the very settings object of the fixture, not
  // a copy of it.
  EXPECT_EQ(library::GameContainer::Resolve<IGameSettings>(), settings);
  EXPECT_EQ(library::GameContainer::Resolve<library::IMainLoopUtility>(), library::MainLoopUtility::Instance());
  EXPECT_EQ(library::GameContainer::Resolve<library::ITaskRunner>()->ThreadLimit(), 2147483647);
  // Services made by the container register their start-up declarations as they are made.
  auto startup = library::GameContainer::Resolve<IInitializationManager>();
  // Stops the test here if the manager is missing, since the next line dereferences it.
  ASSERT_NE(startup, nullptr);
  EXPECT_NE(startup->InitializationLoader().GetJobData("SERVER_TIME_MANAGER_READY"), nullptr);
  ASSERT_NE(installer->HeartBeat(), nullptr);
  EXPECT_EQ(installer->HeartBeat()->gameObject()->name(), "_ContainerHeartbeat");
  // Without content to load the installer is finished inside the binding step.
  EXPECT_TRUE(installer->IsFinished());
  EXPECT_TRUE(engine::Application::runInBackground());
  EXPECT_EQ(engine::Screen::sleepTimeout(), engine::SleepTimeout::NeverSleep);
}

TEST_F(LightweightInstallerTest, IsFinishedStaysFalseUntilTheLastContentStepHasEnded) {
  // The game systems are process-wide. Without this reset, a value left by an earlier test could
  // satisfy the check after InstallBindings.
  UIModelContextBase::ResetGameSystems();
  UIUtils::InitShaders("", "", "");
  auto* installer = MakeInstaller<SteppedInstaller>();
  installer->InstallBindings();
  // Before the content loads, the model contexts reach their game systems and the UI images
  // have their shaders.
  ASSERT_NE(UIModelContextBase::GameSystems(), nullptr);
  const std::pair<const engine::Shader*, const char*> shaders[] = {{UIUtils::GetGreyscaleUIShader(), "UI/UIGreyscale"},
                                                                   {UIUtils::GetColorDesaturationShader(), "UI/UIDesaturation"},
                                                                   {UIUtils::GetNormalUIShader(), "UI/Default"}};
  // The name is streamed into the failure message, so a missing shader can be told from the other
  // two.
  for (const auto& [shader, name] : shaders) {
    ASSERT_NE(shader, nullptr) << name;
    EXPECT_EQ(shader->name(), name);
  }
  // Each round steps one frame with the gate still closed, then opens it by one and steps again.
  // In round 4 the first frame still has three steps ended and must not be finished; the second
  // ends the fourth step.
  for (int step = 1; step <= 4; ++step) {
    Frame();
    EXPECT_FALSE(installer->IsFinished()) << step;
    EXPECT_FALSE(engine::Application::runInBackground()) << step;
    installer->stepsAllowed = step;
    Frame();
    EXPECT_EQ(installer->stepsEnded, step);
  }
  // No further frame is stepped after the last round, so the installer has to finish within the
  // same frame that ends its last content step.
  EXPECT_TRUE(installer->IsFinished());
  EXPECT_TRUE(engine::Application::runInBackground());
  EXPECT_NE(UIModelContextBase::GameSystems(), nullptr);
  // TearDown does not reset the game systems, so the test does it while the container is still
  // alive.
  UIModelContextBase::ResetGameSystems();
}

TEST_F(LightweightInstallerTest, TheScenesSpriteDefinitionBecomesTheCurrentOneBeforeTheContentLoads) {
  SpriteDefinition::SetInstance(nullptr);
  auto definition = std::make_shared<SpriteDefinition>();
  SpriteDefinition::SpriteAtlas atlas;
  atlas.AtlasName = "Icons";
  atlas.Sprites = {std::string("icon_gold"), std::string("icon_food")};
  // push_back copies the atlas, so its name and sprites have to be filled in before this line.
  definition->Atlases.push_back(atlas);
  auto* installer = MakeInstaller<SteppedInstaller>();
  installer->SetSpriteDefinition(definition);
  installer->InstallBindings();
  // No frame has been stepped and no step allowed, so the loading is still at its start. The
  // definition checked next must therefore have been set inside InstallBindings.
  EXPECT_FALSE(installer->IsFinished());
  ASSERT_EQ(SpriteDefinition::Instance(), definition);
  auto* image = engine::GameObject::CreateUI("Icon")->AddComponent<engine::Image>();
  // Asks for the second sprite of the atlas, so a lookup that looked only at the first entry would
  // fail.
  EXPECT_TRUE(SpriteDefinition::ChangeImageSprite(image, "icon_food"));
  EXPECT_EQ(image->sprite(), "icon_food");
  // The current definition is static and TearDown leaves it alone, so it is cleared here to keep
  // it from reaching other tests.
  SpriteDefinition::SetInstance(nullptr);
  UIModelContextBase::ResetGameSystems();
}

#if defined(VYK_DEBUG)
// A preview scene's skill demo waits for the installer of its scene, then reads the services it
// bound: the game data here holds no mercenary table yet, so nothing is written.
TEST_F(LightweightInstallerTest, TheSkillPreviewWaitsForTheInstallerOfItsScene) {
  auto* installer = MakeInstaller<SteppedInstaller>();
  auto* loading = engine::GameObject::Create("loading");
  auto* after = engine::GameObject::Create("after");
  after->SetActive(false);
  auto* demoObject = engine::GameObject::Create("SkillDemo");
  // Kept inactive while its components and fields are set, so the demo is switched on only once it
  // has its installer, both screens and its context.
  demoObject->SetActive(false);
  auto* context = demoObject->AddComponent<UIModelContextBase>();
  auto* skills = demoObject->AddComponent<demo::SkillDemo>();
  skills->installer = installer;
  skills->loadingScreen = loading;
  skills->turnOnAfterLoading = after;
  skills->contextBase = context;
  installer->InstallBindings();
  // Switched on after InstallBindings but before any content step is allowed, so the demo meets an
  // installer that has bound its services and is still loading.
  demoObject->SetActive(true);
  // The screens are checked before each gate opens, with 0, 1, 2 and then 3 steps ended. A demo
  // that went on after any step but the last would be caught here.
  for (int step = 1; step <= 4; ++step) {
    Frame();
    EXPECT_TRUE(loading->activeSelf()) << step;
    EXPECT_FALSE(after->activeSelf()) << step;
    installer->stepsAllowed = step;
    Frame();
  }
  ASSERT_TRUE(installer->IsFinished());
  // The demo gets one more frame to notice that the installer has finished, and only then are the
  // screens expected to have changed over.
  Frame();
  EXPECT_FALSE(loading->activeSelf());
  EXPECT_TRUE(after->activeSelf());
  EXPECT_FALSE(context->Blackboard().contains(demo::SkillDemo::MERCENARIES_KEY));
}
#endif  // VYK_DEBUG

TEST_F(LightweightInstallerTest, MissingSceneValuesFailPlainlyAndBindNothing) {
  auto* withoutContainer = MakeInstaller<LightweightInstaller>();
  // MakeInstaller sets both values, so taking one away shows that each is required by itself.
  withoutContainer->SetContainer(nullptr);
  EXPECT_THROW(withoutContainer->InstallBindings(), std::logic_error);
  auto* withoutSettings = MakeInstaller<LightweightInstaller>();
  withoutSettings->SetGameSettings(nullptr);
  EXPECT_THROW(withoutSettings->InstallBindings(), std::logic_error);
  // The second installer did have a usable container, so an empty record shows that the settings
  // are checked before the first contract is bound.
  EXPECT_TRUE(bound.empty());
  EXPECT_FALSE(withoutSettings->IsFinished());
}

// The rows are read from the class itself, so no installer or frame is needed. The contracts come
// in the same relative order as in the binding test above, so moving a row means changing both
// lists.
TEST_F(LightweightInstallerTest, TheFeatureTableNamesItsOrderAndBindsEveryRow) {
  std::vector<std::string_view> contracts;
  std::vector<std::string_view> boundToday;
  for (const auto& row : LightweightInstaller::FeatureRows()) {
    contracts.push_back(row.Contract);
    if (row.IsBound()) boundToday.push_back(row.Contract);
  }
  EXPECT_EQ(contracts, (std::vector<std::string_view>{
                           "IServerTimeManager", "IAshveldAssetManager", "IGameData", "ITelemetryManager",
                           "IGameColorDefinition", "IBlobManager", "ILoginManager", "ICalendarManager",
                           "IConditionEvaluator", "IObjectiveManager", "AshveldScriptAssetManager",
                           "IPlayerDocumentManager", "IMercenaryManager", "ISharedScriptingManager", "UserManager",
                           "IBoostManager"}));
  // boundToday holds just the rows that answer IsBound, so equality with the full list means that
  // no row was left out.
  EXPECT_EQ(boundToday, contracts);
}

// The content loading reads the application package's bundles: the manifest, then the game data
// tables of the "game_data" bundle.
TEST_F(LightweightInstallerTest, TheContentLoadingLoadsTheBuiltInBundlesAndTheGameData) {
  namespace fs = std::filesystem;
  // The process id keeps test processes running at the same time out of each other's folders.
  // Leftovers under the same name are removed before the folder is filled.
  const fs::path bundles = fs::temp_directory_path() / ("vyk-lightweight-" + std::to_string(::getpid()));
  fs::remove_all(bundles);
  fs::create_directories(bundles / "Android" / "game_data");
  // protoc --encode=mirror.tables.ConditionDataStorage of two condition sets ("hq_5", "bare").
  const unsigned char conditions[] = {0x0a, 0x10, 0x0a, 0x04, 0x68, 0x71, 0x5f, 0x35, 0x12, 0x08, 0x0a, 0x04, 0x68,
                                      0x71, 0x5f, 0x35, 0x18, 0x01, 0x0a, 0x0e, 0x0a, 0x04, 0x62, 0x61, 0x72, 0x65,
                                      0x12, 0x06, 0x0a, 0x04, 0x62, 0x61, 0x72, 0x65};
  // The stream is a temporary that closes at the end of this statement, so the whole file is on
  // disk before the installer reads it. Binary mode keeps the bytes unchanged.
  std::ofstream(bundles / "Android" / "game_data" / "Conditions.bytes", std::ios::binary)
      .write(reinterpret_cast<const char*>(conditions), sizeof conditions);
  settings->builtInBundlesFolder = bundles.string();

  auto* installer = MakeInstaller<LightweightInstaller>();
  installer->InstallBindings();
  auto assets = container.Resolve<AshveldAssetManager>();
  EXPECT_TRUE(assets->UseAlternativeBundleLocation());
  // The package's own bundle folder is the alternative location, at version 1.
  const auto location = assets->AlternativeBundleLocation();
  ASSERT_TRUE(location.has_value());
  EXPECT_EQ(location->second, 1);
  // The location has to be a folder directly below the configured one. For "game_data" the next
  // check then expects <bundles>/Android/game_data.
  EXPECT_EQ(fs::path(location->first).parent_path(), bundles) << location->first;
  EXPECT_EQ(assets->GetBundleFolder("game_data"), (bundles / "Android" / "game_data").string());
  // The tables decode on pool threads: frames until they are published (bounded).
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // The loop ends on success or at the deadline; the assertion after it tells the two apart. The
  // yield gives the pool threads a chance to run between frames.
  while (!installer->IsFinished() && std::chrono::steady_clock::now() < deadline) {
    Frame();
    std::this_thread::yield();
  }
  ASSERT_TRUE(installer->IsFinished());
  auto gameData = container.Resolve<IGameData>();
  ASSERT_NE(gameData->GetConditionData("hq_5"), nullptr);
  EXPECT_NE(gameData->GetConditionData("bare"), nullptr);
  // The static container and the fixture's container must hand out the same instance, so the
  // loaded tables are seen through either.
  EXPECT_EQ(library::GameContainer::Resolve<IGameData>(), gameData);
  fs::remove_all(bundles);
}

// The content loading also brings the texts of the asset bundles and the shared scripts in: a
// tool scene that is finished reads both.
TEST_F(LightweightInstallerTest, TheContentLoadingLoadsTheTextsAndTheSharedScripts) {
  namespace fs = std::filesystem;
  const fs::path bundles = fs::temp_directory_path() / ("vyk-lightweight-content-" + std::to_string(::getpid()));
  fs::remove_all(bundles);
  // Only the parent is made here: a recursive copy creates its own target folder but not the
  // folders above it.
  fs::create_directories(bundles / "Android");
  fs::copy(fs::path(VYK_SAMPLE_DATA_DIR) / "bundles" / "game_data", bundles / "Android" / "game_data",
           fs::copy_options::recursive);
  fs::copy(fs::path(VYK_SAMPLE_DATA_DIR) / "bundles" / "texts", bundles / "Android" / "texts", fs::copy_options::recursive);
  fs::copy(VYK_LUA_SCRIPTS_DIR, bundles / "Android" / "lua_scripts", fs::copy_options::recursive);
  settings->builtInBundlesFolder = bundles.string();
  // Texts are process-wide, so they are emptied first; otherwise texts loaded by an earlier test
  // could satisfy the checks below.
  GameText::Reset();

  auto* installer = MakeInstaller<LightweightInstaller>();
  installer->InstallBindings();
  // Twice the time of the test before, as texts and scripts are loaded here besides the game data.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!installer->IsFinished() && std::chrono::steady_clock::now() < deadline) {
    Frame();
    std::this_thread::yield();
  }
  ASSERT_TRUE(installer->IsFinished());
  EXPECT_TRUE(GameText::IsInitialized());
  EXPECT_GT(GameText::GetTotalTextCount(), 0);
  auto shared = container.Resolve<SharedScriptingManager>();
  EXPECT_TRUE(shared->IsInitialized());
  EXPECT_FALSE(shared->ModuleNames().empty());
  // The services of the later rows are made over the ones before them: the user service's
  // objective events are the bound objective engine's, and the power the user service asks for
  // is the shared power script's.
  auto objectives = container.Resolve<objectives::ObjectiveManager>();
  // Casting to a base class can shift a pointer, so the concrete object is cast to the interface
  // before the addresses are compared. Equal addresses then mean one and the same object.
  EXPECT_EQ(container.Resolve<IUserObjectiveEvents>().get(), static_cast<IUserObjectiveEvents*>(objectives.get()));
  EXPECT_EQ(container.Resolve<IObjectiveManager>().get(), static_cast<IObjectiveManager*>(objectives.get()));
  EXPECT_NE(container.Resolve<mercenary::IMercenaryManager>(), nullptr);
  EXPECT_NE(container.Resolve<UserManager>(), nullptr);
  EXPECT_EQ(LogicServices::SharedScriptingPower(container)->CalculatePlayerPower(), shared->CalculatePlayerPower());
  // Two empty results would also compare equal, so this makes sure that the comparison above was
  // between real values.
  EXPECT_TRUE(shared->CalculatePlayerPower().has_value());
  // TearDown does not touch the texts, so they are dropped here before the next test.
  GameText::Reset();
  fs::remove_all(bundles);
}

}  // namespace
}  // namespace vyk::quillon

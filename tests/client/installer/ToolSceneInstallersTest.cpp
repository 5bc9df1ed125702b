// The small installers of the developer tool scenes.

#if defined(VYK_DEBUG)

#include <gtest/gtest.h>

#include "app/services/ISharedConditionScripting.h"

#include "scripting/shared/ISharedPlayerState.h"
#include "logic/conditions/ConditionEvaluator.h"
#include "assets/input/IFingerGesturesController.h"
#include "assets/input/PinchGesture.h"
#include "assets/input/SwipeGesture.h"

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>
#include <stdexcept>
#include <string>
#include <vector>

#include "assets/bundles/AshveldAssetManager.h"
#include "app/runtime/GameContainer.h"
#include "data/core/GameData.h"
#include "app/flow/GameContextManager.h"
#include "app/startup/IInitializationManager.h"
#include "app/runtime/ITaskRunner.h"
#include "app/runtime/MainLoopUtility.h"
#include "client/installer/BasicDebugInstaller.h"
#include "client/installer/CombatLogUtilInstaller.h"
#include "combat/devtools/CombatLogUtilController.h"
#include "client/installer/FeedSystemDebugInstaller.h"
#include "client/installer/MapDebugInitializer.h"
#include "client/installer/MapWeatherEffectDebugInstaller.h"
#include "assets/loaders/MapSceneParts.h"
#include "map/model/IMapManager.h"
#include "map/model/MapNotifications.h"
#include "map/scene/MapLogicalScene.h"
#include "platform/engine/SceneManager.h"
#include "core/DataCenter.h"
#include "data/text/GameText.h"
#include "core/NotificationCenter.h"
#include "net/IQuillonServerConnection.h"
#include "net/StreamedDataMessageProcessor.h"
#include "net/startup/ILoginManager.h"
#include "net/startup/IServerTimeManager.h"
#include "assets/bundles/AshveldScriptAssetManager.h"
#include "scripting/shared/SharedScriptingManager.h"
#include "scripting/AshveldScriptingManager.h"
#include "diag/reporting/TelemetryManager.h"
#include "player/ServerBlobManager.h"
#include "social/quests/objectives/ObjectiveManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace vyk::quillon {
namespace {

// Shared ground for the installer tests: a live engine, a container, and a log of bound contracts.
// A test makes an installer, hands it its scene values, calls InstallBindings and compares the log
// with the order it expects. Members are destroyed in reverse order of declaration, so the
// subscription goes before the container and the engine goes last.
class ToolSceneInstallersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Subscribed before the test body runs, so the log holds the installer's first binding too. A
    // contract bound twice is logged twice.
    bindings = container.SubscribeBind([this](const di::BindInfo& pInfo) { bound.push_back(pInfo.contract); });
  }
  void TearDown() override {
    // The container goes first, while the singletons its objects may reach still exist.
    container.Dispose();
    // The static pointer would otherwise outlive the container, which is a member of this fixture.
    // Tests that expect IsAvailable() to be false also rely on this reset.
    library::GameContainer::SetDiContainer(nullptr);
    // These singletons are process-wide, so they are dropped after each test to let the next one
    // start with its own.
    library::GameContextManager::Destroy();
    library::DataCenter::Destroy();
    library::NotificationCenter::Destroy();
    library::MainLoopUtility::Destroy();
  }
  // Gives the installer a game object and the fixture's container but does not install, so a test
  // can still set the scene values first. The returned pointer is not owned by the caller; it dies
  // with its game object.
  template <class T>
  T* Make() {
    T* installer = engine::GameObject::Create("SceneContext")->AddComponent<T>();
    installer->SetContainer(&container);
    return installer;
  }
  // Advances the engine by one frame of a thirtieth of a second.
  void Frame() { engine.Step(1.0f / 30); }

  engine::Engine engine;
  di::Container container;
  di::Container::BindSubscription bindings;
  std::vector<di::TypeId> bound;
};

// The contracts that the small installers bind, in order. The battle-log installer has a list of
// its own, because it binds other services between these.
const std::vector<di::TypeId>& CommonPatternWithCentres() {
  static const std::vector<di::TypeId> order = {
      di::TypeId::Of<library::IHeartbeat>(), di::TypeId::Of<library::IMainLoopUtility>(),
      di::TypeId::Of<library::INotificationCenter>(), di::TypeId::Of<library::IDataCenter>()};
  // The list is static, so the reference stays valid; a test that needs more entries copies it
  // first.
  return order;
}

TEST_F(ToolSceneInstallersTest, TheBasicInstallerBindsTheCommonPatternAndTheCentresWithoutGameContainer) {
  auto* installer = Make<BasicDebugInstaller>();
  installer->InstallBindings();
  // Comparing whole vectors checks order, count and duplicates together, so an extra binding fails
  // as surely as a missing one.
  EXPECT_EQ(bound, CommonPatternWithCentres());
  EXPECT_EQ(installer->HeartBeat()->gameObject()->name(), "_ContainerHeartbeat");
  // Pointer equality shows that the container hands out the singleton itself, not a second
  // instance beside it.
  EXPECT_EQ(container.Resolve<library::IMainLoopUtility>(), library::MainLoopUtility::Instance());
  EXPECT_EQ(container.Resolve<library::INotificationCenter>(), library::NotificationCenter::Instance());
  // This installer fills the container it was given but does not publish it as the static game
  // container.
  EXPECT_FALSE(library::GameContainer::IsAvailable());
}

TEST_F(ToolSceneInstallersTest, TheMapWeatherInstallersStepRunsAfterTheUtilityAndLeavesWithIt) {
  auto* templates = engine::GameObject::Create("Gestures");
  auto* swipe = templates->AddComponent<SwipeGesture>();
  auto settings = std::make_shared<GameSettings>();
  // The templates have to be in the settings before InstallBindings, which builds the map's
  // gesture set from them.
  settings->SetGestureTemplates(swipe, templates->AddComponent<PinchGesture>());
  auto* installer = Make<MapWeatherEffectDebugInstaller>();
  installer->SetGameSettings(settings);
  installer->InstallBindings();
  // The map's gesture set comes between the utility and the centres, over copies.
  std::vector<di::TypeId> expected = CommonPatternWithCentres();
  // Index 2 is the slot after IHeartbeat (0) and IMainLoopUtility (1), which pushes
  // INotificationCenter to index 3.
  expected.insert(expected.begin() + 2, di::TypeId::Of<IFingerGesturesController>());
  EXPECT_EQ(bound, expected);
  auto mapSet = container.Resolve<IFingerGesturesController>(MapWeatherEffectDebugInstaller::MAP_GESTURE_CONTROLLER_ID);
  ASSERT_NE(mapSet->GetGesture<SwipeGesture>(), nullptr);
  // A different pointer from the template proves the set works on a copy, so disposing the set
  // leaves the template alone.
  EXPECT_NE(mapSet->GetGesture<SwipeGesture>(), swipe);
  EXPECT_NE(mapSet->GetGesture<PinchGesture>(), nullptr);
  std::vector<std::string> order;
  // A raw pointer could not tell that the installer was destroyed; this reference reads null
  // afterwards, and the callback below branches on that.
  engine::Ref<MapWeatherEffectDebugInstaller> alive(installer);
  // The utility's update list runs in the utility's own heartbeat step.
  library::MainLoopUtility::Instance()->SubscribeOnUpdate(library::IHeartbeat::UpdateDelegate([&] {
    if (alive.Get() == nullptr) {
      order.push_back("utility");
    } else {
      // A step count still at zero means the installer has not stepped yet in this frame, so the
      // utility's turn came first.
      order.push_back(alive->StepCount() == 0 ? "utility before step" : "utility after step");
    }
  }));
  Frame();
  EXPECT_EQ(order, (std::vector<std::string>{"utility before step"}));
  // Together with the order above this fixes the sequence in one frame: the utility's update
  // first, then the installer's single step.
  EXPECT_EQ(installer->StepCount(), 1);
  engine::DestroyImmediate(installer->gameObject());
  // Emptied so that the next comparison sees only the frame after the destruction.
  order.clear();
  Frame();  // the heartbeat must not call the destroyed installer
  EXPECT_EQ(order, (std::vector<std::string>{"utility"}));
  // The test still holds the set, so its gestures can be inspected after the installer is gone.
  EXPECT_FALSE(mapSet->GetGesture<SwipeGesture>()->OnPreGestureDetected.HasSubscribers()) << "the set was disposed";
}

TEST_F(ToolSceneInstallersTest, TheFeedInstallerAssemblesTheConnectionByHandAndBindsTheLogin) {
  auto* installer = Make<FeedSystemDebugInstaller>();
  installer->InstallBindings();
  // Starts from a copy of the common order; the feed contracts come after the centres, with the
  // login last.
  std::vector<di::TypeId> expected = CommonPatternWithCentres();
  expected.push_back(di::TypeId::Of<network::IQuillonServerConnection>());
  expected.push_back(di::TypeId::Of<network::StreamedDataMessageProcessor>());
  expected.push_back(di::TypeId::Of<login::ILoginManager>());
  EXPECT_EQ(bound, expected);
  auto connection = container.Resolve<network::IQuillonServerConnection>();
  ASSERT_NE(connection, nullptr);
  // Installing only assembles the connection; nothing has opened it at this point.
  EXPECT_FALSE(connection->IsConnected());
  EXPECT_NE(container.Resolve<login::ILoginManager>(), nullptr);  // made now, at its first resolution
  EXPECT_FALSE(library::GameContainer::IsAvailable());
}

TEST_F(ToolSceneInstallersTest, TheBattleLogInstallerBindsItsOrderAndTheReportSettings) {
  auto* installer = Make<CombatLogUtilInstaller>();
  installer->SetGameSettings(std::make_shared<GameSettings>());
  // These four values are read back from CombatLogSettings further down.
  installer->SetReport("127.0.0.1", 4200, "report-7", true);
  installer->InstallBindings();
  // The order matters as much as the content. ScriptingDisposal is listed twice on purpose: once
  // after the game scripting contracts and once after the shared scripting ones.
  const std::vector<di::TypeId> expected = {
      di::TypeId::Of<library::IHeartbeat>(),
      di::TypeId::Of<library::IMainLoopUtility>(),
      di::TypeId::Of<library::ITaskRunner>(),
      di::TypeId::Of<network::IQuillonServerConnection>(),
      di::TypeId::Of<library::INotificationCenter>(),
      di::TypeId::Of<library::IDataCenter>(),
      di::TypeId::Of<library::IGameContextManager>(),
      di::TypeId::Of<IInitializationManager>(),
      di::TypeId::Of<IGameData>(),
      di::TypeId::Of<IAshveldAssetManager>(),
      di::TypeId::Of<IAssetVersioningStatus>(),
      di::TypeId::Of<IAssetBundleUpdateTarget>(),
      di::TypeId::Of<AshveldAssetManager>(),
      di::TypeId::Of<IConditionEvaluator>(),
      di::TypeId::Of<ConditionEvaluator>(),
      di::TypeId::Of<ILevelConditionEvaluator>(),
      di::TypeId::Of<IBlobManager>(),
      di::TypeId::Of<ITelemetryManager>(),
      di::TypeId::Of<telemetry::TelemetryManager>(),
      di::TypeId::Of<IObjectiveManager>(),
      di::TypeId::Of<objectives::IObjectiveManager>(),
      di::TypeId::Of<objectives::ObjectiveManager>(),
      di::TypeId::Of<IUserObjectiveEvents>(),
      di::TypeId::Of<servertime::IServerTimeManager>(),
      di::TypeId::Of<AshveldScriptAssetManager>(),
      di::TypeId::Of<IScriptAssetManager>(),
      di::TypeId::Of<IScriptingManager>(),
      di::TypeId::Of<AshveldScriptingManager>(),
      di::TypeId::Of<CombatLogUtilInstaller::ScriptingDisposal>(),
      di::TypeId::Of<ISharedPlayerState>(),
      di::TypeId::Of<ISharedScriptingManager>(),
      di::TypeId::Of<SharedScriptingManager>(),
      di::TypeId::Of<IArmyPowerCalculator>(),
      di::TypeId::Of<ISharedConditionScripting>(),
      di::TypeId::Of<CombatLogUtilInstaller::ScriptingDisposal>(),
      di::TypeId::Of<CombatLogSettings>(),
  };
  EXPECT_EQ(bound, expected);
  // The blob store, telemetry and the objective engine are made at once; the game scripts were
  // handed the same script texts as the shared scripts.
  EXPECT_NE(std::dynamic_pointer_cast<ServerBlobManager>(container.Resolve<IBlobManager>()), nullptr);
  EXPECT_NE(container.Resolve<ITelemetryManager>(), nullptr);
  EXPECT_NE(container.Resolve<IObjectiveManager>(), nullptr);
  auto scripting = container.Resolve<AshveldScriptingManager>();
  ASSERT_NE(scripting, nullptr);
  EXPECT_NE(scripting->CommandLibrary(), nullptr) << "the game scripts' Init ran";
  // Both contracts lead to the same object, so code that asks for the interface shares state with
  // code that asks for the class.
  EXPECT_EQ(std::static_pointer_cast<IScriptingManager>(scripting), container.Resolve<IScriptingManager>());
  EXPECT_EQ(installer->HeartBeat()->gameObject()->name(), "Heartbeat");
  // Unlike the small installers, this one publishes its container, which is why the checks below
  // can resolve through the static GameContainer.
  EXPECT_EQ(library::GameContainer::Container(), &container);
  auto settings = library::GameContainer::Resolve<CombatLogSettings>();
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(settings->Hostname, "127.0.0.1");
  EXPECT_EQ(settings->Port, 4200);
  EXPECT_EQ(settings->ReportId, "report-7");
  EXPECT_TRUE(settings->ShouldGenerateReport);
  EXPECT_EQ(library::GameContainer::Resolve<library::ITaskRunner>()->ThreadLimit(), 2147483647);
  // The script set-up waits for the bundles and the game data, which is made then.
  for (int i = 0; i < 10 && !installer->IsScriptSetupDone(); ++i) engine.Step(1.0f / 30);
  // The loop above stops as soon as the set-up is done or after ten frames, so a set-up that never
  // finishes fails here instead of hanging.
  EXPECT_TRUE(installer->IsScriptSetupDone());
  EXPECT_NE(std::dynamic_pointer_cast<GameData>(library::GameContainer::Resolve<IGameData>()), nullptr);
  EXPECT_NE(installer->Controller(), nullptr) << "the battle-log controller starts after the script set-up";
}

TEST_F(ToolSceneInstallersTest, TheBattleLogToolLoadsTheTextsOfTheBundlesBeforeItStarts) {
  namespace fs = std::filesystem;
  // The process id in the folder name keeps test processes that run at the same time out of each
  // other's files.
  const fs::path bundles = fs::temp_directory_path() / ("vyk-battle-log-texts-" + std::to_string(::getpid()));
  // A run that ended early may have left a folder under the same process id, so it is cleared
  // before copying.
  fs::remove_all(bundles);
  fs::create_directories(bundles / "Android");
  fs::copy(fs::path(VYK_SAMPLE_DATA_DIR) / "bundles" / "texts", bundles / "Android" / "texts", fs::copy_options::recursive);
  auto settings = std::make_shared<GameSettings>();
  // Points the installer at the temporary folder, so the texts it loads are the sample ones copied
  // above.
  settings->builtInBundlesFolder = bundles.string();
  // GameText is static state. Emptying it first means the checks below can only pass on texts
  // loaded by this run.
  GameText::Reset();
  auto* installer = Make<CombatLogUtilInstaller>();
  installer->SetGameSettings(settings);
  installer->SetReport("127.0.0.1", 4200, "report-7", false);
  installer->InstallBindings();
  // The wait is bounded by time and not by a number of frames, since reading real files may take
  // any number of them.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!installer->IsScriptSetupDone() && std::chrono::steady_clock::now() < deadline) {
    Frame();
    // Gives other threads a chance to run between frames, so the loop does not hog the processor
    // while it waits.
    std::this_thread::yield();
  }
  ASSERT_TRUE(installer->IsScriptSetupDone());
  EXPECT_TRUE(GameText::IsInitialized());
  EXPECT_GT(GameText::GetTotalTextCount(), 0);
  EXPECT_NE(installer->Controller(), nullptr);
  // Leaves no texts behind for tests that run later in the same process.
  GameText::Reset();
  fs::remove_all(bundles);
}

// A tool scene made from a stored scene object: the copied installer has the template's scene
// values and nothing of a run (its own scene hands it a container), and installs with them.
TEST_F(ToolSceneInstallersTest, ACopiedInstallerInstallsWithTheSceneValuesOfItsTemplate) {
  auto* stored = engine::GameObject::Create("StoredSceneContext");
  // The stored object stays inactive, as a template should not run itself. The copy is switched on
  // only after it has its own container.
  stored->SetActive(false);
  auto* original = stored->AddComponent<CombatLogUtilInstaller>();
  original->SetGameSettings(std::make_shared<GameSettings>());
  original->SetReport("10.0.0.2", 4300, "report-9", true);
  // A second container, given only to the template, so that a copied container pointer would be
  // noticed.
  di::Container unused;
  original->SetContainer(&unused);
  engine::GameObject* copy = engine::Instantiate(stored);
  ASSERT_NE(copy, nullptr) << "the installer has a copy of its own";
  auto* installer = copy->GetComponent<CombatLogUtilInstaller>();
  ASSERT_NE(installer, nullptr);
  // The container belongs to a run and not to the scene values, so the copy starts without one and
  // must be given its own before installing.
  EXPECT_EQ(installer->Container(), nullptr);
  // The settings are shared by pointer: template and copy refer to the same object.
  EXPECT_EQ(installer->GetGameSettings(), original->GetGameSettings());
  installer->SetContainer(&container);
  copy->SetActive(true);
  installer->InstallBindings();
  auto settings = container.Resolve<CombatLogSettings>();
  EXPECT_EQ(settings->Hostname, "10.0.0.2");
  EXPECT_EQ(settings->Port, 4300);
  EXPECT_EQ(settings->ReportId, "report-9");
  EXPECT_TRUE(settings->ShouldGenerateReport);
  EXPECT_FALSE(unused.HasBinding<CombatLogSettings>()) << "the template's container is not the copy's";

  // The other tool installers copy as well, each as its own kind.
  auto* others = engine::GameObject::Create("StoredTools");
  others->SetActive(false);
  // Returns three flags in the order basic, feed, map weather. The first is true for all three
  // installers, because a lookup for BasicDebugInstaller also finds the kinds derived from it.
  const auto kinds = [](engine::GameObject* pObject) {
    return std::vector<bool>{pObject->GetComponent<BasicDebugInstaller>() != nullptr,
                             pObject->GetComponent<FeedSystemDebugInstaller>() != nullptr,
                             pObject->GetComponent<MapWeatherEffectDebugInstaller>() != nullptr};
  };
  // The unary plus turns each captureless lambda into a plain function pointer. Without it the
  // three would have different types and could not share one initializer list.
  for (auto* add : {+[](engine::GameObject* pObject) { pObject->AddComponent<BasicDebugInstaller>(); },
                    +[](engine::GameObject* pObject) { pObject->AddComponent<FeedSystemDebugInstaller>(); },
                    +[](engine::GameObject* pObject) { pObject->AddComponent<MapWeatherEffectDebugInstaller>(); }}) {
    auto* holder = engine::GameObject::Create("Tool");
    // Under a common parent, one Instantiate call copies all three, and the child index follows
    // the order of this loop.
    holder->transform()->SetParent(others->transform());
    add(holder);
  }
  engine::GameObject* copies = engine::Instantiate(others);
  ASSERT_NE(copies, nullptr);
  // Checked with ASSERT because the GetChild calls below need three children.
  ASSERT_EQ(copies->transform()->childCount(), 3);
  EXPECT_EQ(kinds(copies->transform()->GetChild(0)->gameObject()), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(kinds(copies->transform()->GetChild(1)->gameObject()), (std::vector<bool>{true, true, false}));
  EXPECT_EQ(kinds(copies->transform()->GetChild(2)->gameObject()), (std::vector<bool>{true, false, true}));
}

// A map service that counts its per-frame steps.
class SteppedMapManager final : public map::IMapManager {
 public:
  // Counts calls, so a test can tell how many frames reached the map service.
  void Update() override { ++steps; }
  // The overrides from here on return null or false or do nothing, so the step count is the only
  // state a call can change.
  map::MapEntityPtr GetMapEntityAtLocation(library::Point2D) override { return nullptr; }
  void RegisterForEntityAddedAtLocation(library::Point2D, const EntityCallback&) override {}
  void UnregisterForEntityAddedAtLocation(library::Point2D, const EntityCallback&) override {}
  void FocusOnEntity(const map::MapEntityPtr&) override {}
  void FocusOnLocation(library::Point2D, bool) override {}
  void FocusOnPlayerBase() override {}
  void SelectByMapEntity(const map::MapEntityPtr&) override {}
  void SelectByArmyID(int64_t, library::Point2D) override {}
  void SelectByMapCell(library::Point2D) override {}
  void SubscribeOnLocalPlayerDidTeleport(const TeleportDelegate&) override {}
  void UnsubscribeOnLocalPlayerDidTeleport(const TeleportDelegate&) override {}
  std::shared_ptr<library::ITask<library::Point2D>> RetrievePlayerBaseLocation(bool) override { return nullptr; }
  bool HasPlayerBaseLocation() const override { return false; }
  int steps = 0;
};

// The developer map scene: the initializer loads the map scene, and steps the map service only
// once the scene announced itself loaded and the player is logged in.
TEST_F(ToolSceneInstallersTest, TheMapSceneInitializerStepsTheMapOnceTheSceneIsUpAndThePlayerLoggedIn) {
  auto* installer = Make<BasicDebugInstaller>();
  installer->InstallBindings();
  auto mapService = std::make_shared<SteppedMapManager>();
  // The service must be bound before the initializers are injected.
  container.BindInstance<map::IMapManager>(mapService);
  map::MapLogicalScene::Register();
  auto* initializer = engine::GameObject::Create("MapDebug")->AddComponent<MapDebugInitializer>();
  container.Inject(*initializer);
  // This one is destroyed before any notification goes out, so the later ones must pass without
  // reaching it.
  auto* early = engine::GameObject::Create("Early")->AddComponent<MapDebugInitializer>();
  container.Inject(*early);
  engine::GameObject* mapRoot = nullptr;
  // The scene may take several frames to come up, so the root is looked for after each frame, up
  // to six times.
  for (int i = 0; i < 6 && mapRoot == nullptr; ++i) {
    Frame();
    mapRoot = engine::GameObject::Find(map::MapLogicalScene::ROOT_NAME);
  }
  ASSERT_NE(mapRoot, nullptr) << "the initializer loads the map scene when it starts";
  ASSERT_NE(mapRoot->GetComponentInChildren<MapSceneSpecifier>(true), nullptr);
  engine::DestroyImmediate(early->gameObject());  // it stops listening
  initializer->Initialize();
  Frame();
  // Only half of the condition holds: Initialize was called, but no MAP_SCENE_LOADED has arrived,
  // so no step may happen.
  EXPECT_EQ(mapService->steps, 0) << "the map scene has not announced itself";

  auto bus = container.Resolve<library::INotificationCenter>();
  // The initializer listens once: a root without the map scene's specifier uses that up.
  auto* second = engine::GameObject::Create("MapDebugAgain")->AddComponent<MapDebugInitializer>();
  container.Inject(*second);
  // A frame passes so that the new component has started, and is listening, before the
  // notification is sent.
  Frame();
  // Both the first and the second initializer hear this one. The object carries no map specifier,
  // so neither counts the scene as loaded, and both have spent their single notification.
  bus->Notify(map::MapNotifications::MAP_SCENE_LOADED, engine::GameObject::Create("NotAMap"));
  Frame();
  EXPECT_FALSE(initializer->IsMapSceneLoaded());
  EXPECT_FALSE(second->IsMapSceneLoaded());
  // Created after the false notification, so it still has its one chance to listen.
  auto* third = engine::GameObject::Create("MapDebugThird")->AddComponent<MapDebugInitializer>();
  container.Inject(*third);
  Frame();
  bus->Notify(map::MapNotifications::MAP_SCENE_LOADED, mapRoot);
  Frame();
  EXPECT_TRUE(third->IsMapSceneLoaded());
  // The first initializer is logged in but missed the scene, and the third has the scene but no
  // login; neither alone is enough to step the map.
  EXPECT_EQ(mapService->steps, 0) << "the third initializer's player is not logged in";
  third->Initialize();
  for (int i = 0; i < 3; ++i) Frame();
  // Three frames give three steps, all from the third initializer. Had the first one also begun
  // stepping, the count would be six.
  EXPECT_EQ(mapService->steps, 3);
}

TEST_F(ToolSceneInstallersTest, InstallersWithoutTheirSceneValuesFailPlainly) {
  auto* withoutContainer = Make<BasicDebugInstaller>();
  // Make has already set a container, so it is taken away again to reach the failing case.
  withoutContainer->SetContainer(nullptr);
  EXPECT_THROW(withoutContainer->InstallBindings(), std::logic_error);
  auto* withoutSettings = Make<CombatLogUtilInstaller>();
  // Here the container is present and only the game settings are absent.
  EXPECT_THROW(withoutSettings->InstallBindings(), std::logic_error);
  // Both installers throw before their first binding, so a failed install leaves no half-filled
  // container behind.
  EXPECT_TRUE(bound.empty());
  // The battle-log installer publishes its container on success, so this shows that the failure
  // came before that step too.
  EXPECT_FALSE(library::GameContainer::IsAvailable());
}

}  // namespace
}  // namespace vyk::quillon

#endif  // VYK_DEBUG

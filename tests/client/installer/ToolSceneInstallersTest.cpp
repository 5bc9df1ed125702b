// The small installers of the developer tool scenes.

#if defined(VYK_DEBUG)

#include <gtest/gtest.h>

#include "app/services/ISharedConditionScripting.h"

#include "scripting/shared/ISharedPlayerState.h"
#include "logic/conditions/ConditionEvaluator.h"
#include "assets/input/IFingerGesturesController.h"
#include "assets/input/PinchGesture.h"
#include "assets/input/SwipeGesture.h"

#include <memory>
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
#include "client/installer/MapWeatherEffectDebugInstaller.h"
#include "core/DataCenter.h"
#include "core/NotificationCenter.h"
#include "net/IQuillonServerConnection.h"
#include "net/StreamedDataMessageProcessor.h"
#include "net/startup/ILoginManager.h"
#include "net/startup/IServerTimeManager.h"
#include "assets/bundles/AshveldScriptAssetManager.h"
#include "scripting/shared/SharedScriptingManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace vyk::quillon {
namespace {

class ToolSceneInstallersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bindings = container.SubscribeBind([this](const di::BindInfo& pInfo) { bound.push_back(pInfo.contract); });
  }
  void TearDown() override {
    container.Dispose();
    library::GameContainer::SetDiContainer(nullptr);
    library::GameContextManager::Destroy();
    library::DataCenter::Destroy();
    library::NotificationCenter::Destroy();
    library::MainLoopUtility::Destroy();
  }
  template <class T>
  T* Make() {
    T* installer = engine::GameObject::Create("SceneContext")->AddComponent<T>();
    installer->SetContainer(&container);
    return installer;
  }
  void Frame() { engine.Step(1.0f / 30); }

  engine::Engine engine;
  di::Container container;
  di::Container::BindSubscription bindings;
  std::vector<di::TypeId> bound;
};

const std::vector<di::TypeId>& CommonPatternWithCentres() {
  static const std::vector<di::TypeId> order = {
      di::TypeId::Of<library::IHeartbeat>(), di::TypeId::Of<library::IMainLoopUtility>(),
      di::TypeId::Of<library::INotificationCenter>(), di::TypeId::Of<library::IDataCenter>()};
  return order;
}

TEST_F(ToolSceneInstallersTest, TheBasicInstallerBindsTheCommonPatternAndTheCentresWithoutGameContainer) {
  auto* installer = Make<BasicDebugInstaller>();
  installer->InstallBindings();
  EXPECT_EQ(bound, CommonPatternWithCentres());
  EXPECT_EQ(installer->HeartBeat()->gameObject()->name(), "_ContainerHeartbeat");
  EXPECT_EQ(container.Resolve<library::IMainLoopUtility>(), library::MainLoopUtility::Instance());
  EXPECT_EQ(container.Resolve<library::INotificationCenter>(), library::NotificationCenter::Instance());
  EXPECT_FALSE(library::GameContainer::IsAvailable());
}

TEST_F(ToolSceneInstallersTest, TheMapWeatherInstallersStepRunsAfterTheUtilityAndLeavesWithIt) {
  auto* templates = engine::GameObject::Create("Gestures");
  auto* swipe = templates->AddComponent<SwipeGesture>();
  auto settings = std::make_shared<GameSettings>();
  settings->SetGestureTemplates(swipe, templates->AddComponent<PinchGesture>());
  auto* installer = Make<MapWeatherEffectDebugInstaller>();
  installer->SetGameSettings(settings);
  installer->InstallBindings();
  // The map's gesture set comes between the utility and the centres, over copies.
  std::vector<di::TypeId> expected = CommonPatternWithCentres();
  expected.insert(expected.begin() + 2, di::TypeId::Of<IFingerGesturesController>());
  EXPECT_EQ(bound, expected);
  auto mapSet = container.Resolve<IFingerGesturesController>(MapWeatherEffectDebugInstaller::MAP_GESTURE_CONTROLLER_ID);
  ASSERT_NE(mapSet->GetGesture<SwipeGesture>(), nullptr);
  EXPECT_NE(mapSet->GetGesture<SwipeGesture>(), swipe);
  EXPECT_NE(mapSet->GetGesture<PinchGesture>(), nullptr);
  std::vector<std::string> order;
  engine::Ref<MapWeatherEffectDebugInstaller> alive(installer);
  // The utility's update list runs in the utility's own heartbeat step.
  library::MainLoopUtility::Instance()->SubscribeOnUpdate(library::IHeartbeat::UpdateDelegate([&] {
    if (alive.Get() == nullptr) {
      order.push_back("utility");
    } else {
      order.push_back(alive->StepCount() == 0 ? "utility before step" : "utility after step");
    }
  }));
  Frame();
  EXPECT_EQ(order, (std::vector<std::string>{"utility before step"}));
  EXPECT_EQ(installer->StepCount(), 1);
  engine::DestroyImmediate(installer->gameObject());
  order.clear();
  Frame();  // the heartbeat must not call the destroyed installer
  EXPECT_EQ(order, (std::vector<std::string>{"utility"}));
  EXPECT_FALSE(mapSet->GetGesture<SwipeGesture>()->OnPreGestureDetected.HasSubscribers()) << "the set was disposed";
}

TEST_F(ToolSceneInstallersTest, TheFeedInstallerAssemblesTheConnectionByHandAndBindsTheLogin) {
  auto* installer = Make<FeedSystemDebugInstaller>();
  installer->InstallBindings();
  std::vector<di::TypeId> expected = CommonPatternWithCentres();
  expected.push_back(di::TypeId::Of<network::IQuillonServerConnection>());
  expected.push_back(di::TypeId::Of<network::StreamedDataMessageProcessor>());
  expected.push_back(di::TypeId::Of<login::ILoginManager>());
  EXPECT_EQ(bound, expected);
  auto connection = container.Resolve<network::IQuillonServerConnection>();
  ASSERT_NE(connection, nullptr);
  EXPECT_FALSE(connection->IsConnected());
  EXPECT_NE(container.Resolve<login::ILoginManager>(), nullptr);  // made now, at its first resolution
  EXPECT_FALSE(library::GameContainer::IsAvailable());
}

TEST_F(ToolSceneInstallersTest, TheBattleLogInstallerBindsItsOrderAndTheReportSettings) {
  auto* installer = Make<CombatLogUtilInstaller>();
  installer->SetGameSettings(std::make_shared<GameSettings>());
  installer->SetReport("127.0.0.1", 4200, "report-7", true);
  installer->InstallBindings();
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
      di::TypeId::Of<servertime::IServerTimeManager>(),
      di::TypeId::Of<AshveldScriptAssetManager>(),
      di::TypeId::Of<IScriptAssetManager>(),
      di::TypeId::Of<ISharedPlayerState>(),
      di::TypeId::Of<ISharedScriptingManager>(),
      di::TypeId::Of<SharedScriptingManager>(),
      di::TypeId::Of<IArmyPowerCalculator>(),
      di::TypeId::Of<ISharedConditionScripting>(),
      di::TypeId::Of<CombatLogSettings>(),
  };
  EXPECT_EQ(bound, expected);
  EXPECT_EQ(installer->HeartBeat()->gameObject()->name(), "Heartbeat");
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
  EXPECT_TRUE(installer->IsScriptSetupDone());
  EXPECT_NE(std::dynamic_pointer_cast<GameData>(library::GameContainer::Resolve<IGameData>()), nullptr);
  EXPECT_NE(installer->Controller(), nullptr) << "the battle-log controller starts after the script set-up";
}

TEST_F(ToolSceneInstallersTest, InstallersWithoutTheirSceneValuesFailPlainly) {
  auto* withoutContainer = Make<BasicDebugInstaller>();
  withoutContainer->SetContainer(nullptr);
  EXPECT_THROW(withoutContainer->InstallBindings(), std::logic_error);
  auto* withoutSettings = Make<CombatLogUtilInstaller>();
  EXPECT_THROW(withoutSettings->InstallBindings(), std::logic_error);
  EXPECT_TRUE(bound.empty());
  EXPECT_FALSE(library::GameContainer::IsAvailable());
}

}  // namespace
}  // namespace vyk::quillon

#endif  // VYK_DEBUG

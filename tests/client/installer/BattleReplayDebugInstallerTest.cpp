#include "client/installer/BattleReplayDebugInstaller.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/runtime/GameContainer.h"
#include "app/flow/GameContextManager.h"
#include "app/runtime/MainLoopUtility.h"
#include "assets/loaders/BattleAssetManager.h"
#include "assets/bundles/IndirectVFX.h"
#include "diag/device/DeviceScalerManager.h"
#include "social/quests/objectives/ObjectiveManager.h"
#include "core/DataCenter.h"
#include "core/IResourceManager.h"
#include "core/NotificationCenter.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"

namespace vyk::quillon {
namespace {

class BattleReplayDebugInstallerTest : public ::testing::Test {
 protected:
  void TearDown() override {
    container.Dispose();
    library::GameContainer::SetDiContainer(nullptr);
    library::GameContextManager::Destroy();
    library::DataCenter::Destroy();
    library::NotificationCenter::Destroy();
    library::MainLoopUtility::Destroy();
    engine::Application::ResetToDefaults();
    engine::Screen::ResetToDefaults();
  }
  engine::Engine engine;
  di::Container container;
};

TEST_F(BattleReplayDebugInstallerTest, RaisesStartBeforeAndCompleteAfterEveryBinding) {
  auto* installer = engine::GameObject::Create("SceneContext")->AddComponent<BattleReplayDebugInstaller>();
  installer->SetContainer(&container);
  installer->SetGameSettings(std::make_shared<GameSettings>());
  std::vector<std::string> log;
  auto bindings = container.SubscribeBind([&](const di::BindInfo& pInfo) {
    if (pInfo.contract == di::TypeId::Of<library::IHeartbeat>()) log.push_back("first binding");
    if (pInfo.contract == di::TypeId::Of<library::device::DeviceScalerManager>()) log.push_back("device scaling");
    if (pInfo.contract == di::TypeId::Of<IFXManager>()) log.push_back("effects");
    if (pInfo.contract == di::TypeId::Of<library::IResourceManager>()) log.push_back("resource manager");
    if (pInfo.contract == di::TypeId::Of<IBattleAssetManager>()) log.push_back("battle assets");
  });
  installer->InstallationStart().Subscribe(library::LightweightAction<>::SimpleDelegate([&] {
    log.push_back(installer->IsFinished() ? "start (finished)" : "start");
  }));
  installer->InstallationComplete().Subscribe(library::LightweightAction<>::SimpleDelegate([&] {
    log.push_back(installer->IsFinished() ? "complete (finished)" : "complete");
  }));
  installer->InstallBindings();
  EXPECT_EQ(log, (std::vector<std::string>{"start", "first binding", "device scaling", "effects", "resource manager",
                                            "battle assets", "complete (finished)"}));
  EXPECT_TRUE(installer->IsInstallationComplete());
  // The device scaling is chosen at once; the objective engine takes events without its start-up
  // job (its registry was made).
  auto scaler = container.Resolve<library::device::DeviceScalerManager>();
  EXPECT_TRUE(scaler->IsInitialized());
  EXPECT_TRUE(scaler->CurrentSettings().has_value());
  EXPECT_NE(container.Resolve<IFXManager>(), nullptr);
  auto objectives = container.Resolve<objectives::ObjectiveManager>();
  EXPECT_NE(objectives->Registry(), nullptr);
  EXPECT_NE(library::GameContainer::Resolve<library::IResourceManager>(), nullptr);
  EXPECT_NE(library::GameContainer::Resolve<BattleAssetManager>(), nullptr);
}

TEST_F(BattleReplayDebugInstallerTest, WithoutSettingsNothingIsRaisedOrBound) {
  auto* installer = engine::GameObject::Create("SceneContext")->AddComponent<BattleReplayDebugInstaller>();
  installer->SetContainer(&container);
  int raised = 0;
  installer->InstallationStart().Subscribe(library::LightweightAction<>::SimpleDelegate([&] { ++raised; }));
  EXPECT_THROW(installer->InstallBindings(), std::logic_error);
  EXPECT_EQ(raised, 0);
  EXPECT_FALSE(container.HasBinding<library::IHeartbeat>());
}

}  // namespace
}  // namespace vyk::quillon

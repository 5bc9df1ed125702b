// The game installer's post-install step makes the device capability tracking on its own frame
// heartbeat and starts the CPU rating once the start-up has shown the player base.

#include <gtest/gtest.h>

#include <memory>

#include "app/device/AndroidOBBDownloader.h"
#include "app/device/CPUCapabilityEvaluator.h"
#include "app/runtime/GameContainer.h"
#include "app/flow/GameContextManager.h"
#include "app/device/IFPSCounter.h"
#include "app/flow/LoadingNotifications.h"
#include "app/flow/LoadingScreenScene.h"
#include "app/runtime/MainLoopUtility.h"
#include "app/device/SystemCapability.h"
#include "client/installer/GameSettings.h"
#include "client/installer/QuillonInstaller.h"
#include "core/DataCenter.h"
#include "core/INotificationCenter.h"
#include "core/NotificationCenter.h"
#include "core/ScriptableVariableDatabase.h"
#include "platform/di/Container.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/SystemInfo.h"
#include "tests/client/installer/InstallerTestSupport.h"

namespace vyk::quillon {
namespace {

using library::SystemCapability;
using library::SystemCapabilityConsts;
using Power = SystemCapability::Power;
using Stage = QuillonInstaller::KickoffStage;

class DeviceCapabilityInstallerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SystemCapability::Destroy();
    AndroidOBBDownloader::ResetState();
    engine = std::make_unique<engine::Engine>();
    LoadingScreenScene::Register();
    container = std::make_unique<di::Container>();
    installer = engine::GameObject::Create("SceneContext")->AddComponent<QuillonInstaller>();
    installer->SetGameSettings(std::make_shared<GameSettings>());
    installer->SetContainer(container.get());
  }

  void TearDown() override {
    testing::TearDownInstalledClient(container, engine);
    // The installer's heartbeat went with the engine: disposing the evaluator must not reach it.
    SystemCapability::Destroy();
    library::ScriptableVariableDatabase::SetInstance(nullptr);
    AndroidOBBDownloader::ResetState();
    engine::Application::ResetToDefaults();
    engine::Screen::ResetToDefaults();
    engine::SystemInfo::ResetToDefaults();
  }

  void Step() { engine->Step(1.0f / 30); }

  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<di::Container> container;
  QuillonInstaller* installer = nullptr;
};

TEST_F(DeviceCapabilityInstallerTest, TheRatingStartsOnTheFrameHeartbeatOnceTheStartUpShowsThePlayerBase) {
  engine::SystemInfo::SetSystemMemorySize(768);
  SystemCapability::SetCPU(Power::Low);
  installer->InstallBindings();
  EXPECT_EQ(SystemCapability::CPUEvaluator(), nullptr) << "the tracking starts after the service table";
  for (int i = 0; i < 10 && installer->Stage() != Stage::Started && installer->Stage() != Stage::Failed; ++i) Step();
  ASSERT_EQ(installer->Stage(), Stage::Started);

  auto evaluator = SystemCapability::CPUEvaluator();
  ASSERT_NE(evaluator, nullptr);
  ASSERT_NE(SystemCapability::FPSCounter(), nullptr);
  EXPECT_EQ(SystemCapability::FPSCounter()->GetUpdateInterval(), SystemCapabilityConsts::UPDATE_INTERVAL);
  EXPECT_EQ(SystemCapability::Memory(), Power::Medium);
  EXPECT_EQ(SystemCapability::CPU(), Power::High);
  // The start-up's slow frames (loading, building the scenes) are not held against the device.
  EXPECT_FALSE(evaluator->IsCalculating());
  for (int i = 0; i < 30; ++i) engine->Step(0.25f);
  EXPECT_EQ(SystemCapability::CPU(), Power::High);

  container->Resolve<library::INotificationCenter>()->Notify(LoadingNotifications::STARTUP_RESUMED);
  engine->Step(1.0f / 60);
  EXPECT_TRUE(evaluator->IsCalculating());
  EXPECT_EQ(evaluator->TargetFpsRate(), SystemCapabilityConsts::DEFAULT_FPS);
  // The half second after the start has no reading yet: 60 frames per second are no dip.
  for (int i = 0; i < 90; ++i) engine->Step(1.0f / 60);
  EXPECT_EQ(SystemCapability::CPU(), Power::High);
  EXPECT_EQ(evaluator->FrameRateDipCount(), 0);
  // Three seconds of slow frames are no verdict on the device; slow frames that go on lower the
  // rating, one step per fourth window below the target.
  for (int i = 0; i < 12; ++i) engine->Step(0.25f);
  EXPECT_EQ(SystemCapability::CPU(), Power::High);
  for (int i = 0; i < 10 * SystemCapabilityConsts::RATING_WINDOW_FRAMES; ++i) engine->Step(0.25f);
  EXPECT_EQ(SystemCapability::CPU(), Power::Low);
}
}  // namespace
}  // namespace vyk::quillon

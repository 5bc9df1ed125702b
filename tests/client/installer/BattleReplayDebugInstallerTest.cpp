/*
 * Drives BattleReplayDebugInstaller against a real engine and dependency container, and checks
 * what an installation leaves behind. Each test puts the installer on a scene object, hands it a
 * container and usually game settings, then calls InstallBindings and inspects the results
 * straight after the call. The tests look at the order of events and bindings, the services that
 * can be resolved, the sprite lookup by name, a copied installer, and the refusal to install
 * without settings. Installation also reaches process-wide state, so the fixture and the tests
 * reset it between them.
 */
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
#include "platform/engine/Image.h"
#include "platform/engine/Screen.h"
#include "ui/windows/library/SpriteDefinition.h"
#include "ui/windows/library/UIUtils.h"
#include "ui/windows/widgets/SpriteCollections.h"

namespace vyk::quillon {
namespace {

class BattleReplayDebugInstallerTest : public ::testing::Test {
 protected:
  // The container is disposed while the engine still exists, and the static accessor is then set
  // to null because the container it could point to dies with the fixture. The remaining calls
  // reset singletons and platform values that would otherwise carry over into the next test in the
  // process.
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
  // Members are destroyed in reverse order, so declaring the container after the engine makes it
  // go first.
  di::Container container;
};

TEST_F(BattleReplayDebugInstallerTest, RaisesStartBeforeAndCompleteAfterEveryBinding) {
  auto* installer = engine::GameObject::Create("SceneContext")->AddComponent<BattleReplayDebugInstaller>();
  installer->SetContainer(&container);
  installer->SetGameSettings(std::make_shared<GameSettings>());
  std::vector<std::string> log;
  // Only these five contracts are logged; other bindings pass without a trace. Because the log is
  // compared as a whole, a second binding of one of the five would add an entry and fail the test.
  auto bindings = container.SubscribeBind([&](const di::BindInfo& pInfo) {
    if (pInfo.contract == di::TypeId::Of<library::IHeartbeat>()) log.push_back("first binding");
    if (pInfo.contract == di::TypeId::Of<library::device::DeviceScalerManager>()) log.push_back("device scaling");
    if (pInfo.contract == di::TypeId::Of<IFXManager>()) log.push_back("effects");
    if (pInfo.contract == di::TypeId::Of<library::IResourceManager>()) log.push_back("resource manager");
    if (pInfo.contract == di::TypeId::Of<IBattleAssetManager>()) log.push_back("battle assets");
  });
  // IsFinished is read inside the callback, so the text records the flag at the moment the event
  // is raised: plain "start" means not finished yet, while "complete (finished)" means the flag
  // was set before completion was announced.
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
  // These two go through the static GameContainer, which the test never sets itself, so they also
  // show that installing made the container reachable there.
  EXPECT_NE(library::GameContainer::Resolve<library::IResourceManager>(), nullptr);
  EXPECT_NE(library::GameContainer::Resolve<BattleAssetManager>(), nullptr);
}

TEST_F(BattleReplayDebugInstallerTest, TheReplaysPoolsHaveTheirRootAndTheScenesSpritesSwapByName) {
  // The fixture's TearDown does not reset this static collection, so the test does it at both
  // ends. The reset here also covers an earlier test that stopped at a fatal assertion before its
  // last line.
  TempSpriteSystem::ResetCollection();
  auto* holderObject = engine::GameObject::Create("SpriteCollections");
  auto* holder = holderObject->AddComponent<SpriteCollectionHolder>();
  auto units = std::make_shared<SpriteCollection>();
  units->collectionName = "Units";
  units->collection = {"icon_tank", "icon_heli"};
  holder->spriteCollections = {units};
  auto* installer = engine::GameObject::Create("SceneContext")->AddComponent<BattleReplayDebugInstaller>();
  installer->SetContainer(&container);
  installer->SetGameSettings(std::make_shared<GameSettings>());
  installer->SpriteCollections = engine::Ref<SpriteCollectionHolder>(holder);
  auto* image = engine::GameObject::CreateUI("Portrait")->AddComponent<engine::Image>();
  // The same swap succeeds after the installation; failing here first proves that the installation
  // made the difference.
  ASSERT_FALSE(UIUtils::ChangeImageSprite(image, "icon_heli")) << "no sprite system before the installation";

  installer->InstallBindings();
  ASSERT_TRUE(installer->IsInstallationComplete());
  // The pools' root is there without any start-up job: the replay can pool its objects at once.
  auto battle = container.Resolve<BattleAssetManager>();
  ASSERT_NE(battle->Root(), nullptr);
  EXPECT_EQ(battle->Root()->gameObject()->name(), BattleAssetManager::ROOT_NAME);
  auto* effect = engine::GameObject::Create("Spark");
  battle->Load("Spark", effect, 2);
  EXPECT_EQ(battle->IdleCount("Spark"), 2);
  // The device's low-memory warning reaches the pools here too: the idle objects go.
  engine.RaiseLowMemory();
  // One frame passes before the count is read, so the check holds whether the pools drop from 2 to
  // 0 during the warning or in the next frame.
  engine.Step(0.1f);
  EXPECT_EQ(battle->IdleCount("Spark"), 0);
  // The scene's collections answer the UI's swaps by name.
  EXPECT_TRUE(UIUtils::ChangeImageSprite(image, "icon_heli"));
  EXPECT_EQ(image->sprite(), "icon_heli");
  EXPECT_FALSE(UIUtils::ChangeImageSprite(image, "icon_ship"));
  TempSpriteSystem::ResetCollection();
}

// The tool scene made from a stored scene object: the copied installer takes the scene's settings,
// sprite definition and the copy of its sprite collections, and installs with them.
TEST_F(BattleReplayDebugInstallerTest, ACopiedInstallerInstallsWithItsScenesValues) {
  TempSpriteSystem::ResetCollection();
  auto* stored = engine::GameObject::Create("StoredSceneContext");
  stored->SetActive(false);
  auto* storedHolder = engine::GameObject::Create("SpriteCollections");
  // The holder sits under the stored object so that Instantiate copies it too, and the copied
  // reference can then point at the copy's own child.
  storedHolder->transform()->SetParent(stored->transform());
  auto* holder = storedHolder->AddComponent<SpriteCollectionHolder>();
  auto flags = std::make_shared<SpriteCollection>();
  flags->collectionName = "Flags";
  flags->collection = {"flag_red"};
  holder->spriteCollections = {flags};
  auto* original = stored->AddComponent<BattleReplayDebugInstaller>();
  original->SetGameSettings(std::make_shared<GameSettings>());
  original->SetSpriteDefinition(std::make_shared<SpriteDefinition>());
  original->SpriteCollections = engine::Ref<SpriteCollectionHolder>(holder);

  engine::GameObject* copy = engine::Instantiate(stored);
  ASSERT_NE(copy, nullptr) << "the installer has a copy of its own";
  auto* installer = copy->GetComponent<BattleReplayDebugInstaller>();
  ASSERT_NE(installer, nullptr);
  // Settings and sprite definition are shared: both installers hold the same objects, unlike the
  // collections holder below.
  EXPECT_EQ(installer->GetGameSettings(), original->GetGameSettings());
  EXPECT_EQ(installer->GetSpriteDefinition(), original->GetSpriteDefinition());
  ASSERT_NE(installer->SpriteCollections.Get(), nullptr);
  EXPECT_NE(installer->SpriteCollections.Get(), holder) << "the copy's collections are the copied holder";
  EXPECT_EQ(installer->SpriteCollections->gameObject()->transform()->parent(), copy->transform());
  // The container is not carried over, so it is set on the copy before the object is activated and
  // installed.
  EXPECT_EQ(installer->Container(), nullptr);
  installer->SetContainer(&container);
  copy->SetActive(true);
  installer->InstallBindings();
  ASSERT_TRUE(installer->IsInstallationComplete());
  EXPECT_FALSE(original->IsInstallationComplete());
  EXPECT_EQ(SpriteDefinition::Instance(), original->GetSpriteDefinition());
  auto* image = engine::GameObject::CreateUI("Flag")->AddComponent<engine::Image>();
  EXPECT_TRUE(UIUtils::ChangeImageSprite(image, "flag_red"));
  TempSpriteSystem::ResetCollection();
  // This static instance is also outside the fixture's TearDown.
  SpriteDefinition::SetInstance(nullptr);
}

// Same setup as the first test minus the settings, so the exception comes from their absence. The
// zero counter and the missing IHeartbeat binding show that the check runs before the start event
// and before the first tracked binding.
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

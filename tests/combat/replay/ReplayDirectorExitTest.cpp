// The director's way out and its clean-up: Exit closes the window around it (nothing outside
// one), and a device that unloads aggressively gives the effect pools back when it goes.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/runtime/GameContainer.h"
#include "assets/bundles/IndirectAsset.h"
#include "assets/bundles/IndirectVFX.h"
#include "combat/replay/BattleReplayController.h"
#include "platform/di/Container.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "ui/windows/stack/WindowUI.h"

namespace vyk::quillon {
namespace {

// A window that counts close requests instead of acting on them, so it stays in the hierarchy and
// can be checked afterwards.
class ClosingWindow final : public engine::Cloneable<ClosingWindow, WindowUIBase> {
 public:
  void CloseWindow() override { ++closes; }
  int closes = 0;
};

// Refuses each load and instance request, leaving the purge count as its only trace.
class CountingEffects final : public IFXManager {
 public:
  void Purge() override { ++purges; }
  bool Load(const std::string&, int32_t, int32_t) override { return false; }
  void ReturnVFX(engine::GameObject*) override {}
  bool RequestVFXInstance(const std::string&, engine::GameObject*&, bool) override { return false; }
  int purges = 0;
};

class ReplayDirectorExitTest : public ::testing::Test {
 protected:
  // The director keeps static state, so it is reset both before and after each test to stop one
  // leaking into the next.
  void SetUp() override {
    BattleReplayController::ResetStatics();
    container.BindInstance<IFXManager>(effects);
    library::GameContainer::SetDiContainer(&container);
  }
  void TearDown() override {
    // The unload source is set through a static call and would outlast the test that installed it.
    ResourcesEx::SetAggressiveUnloadSource(nullptr);
    library::GameContainer::SetDiContainer(nullptr);
    BattleReplayController::ResetStatics();
  }
  // Members are destroyed in reverse order, so the engine, declared first, outlives the container
  // and the effects.
  engine::Engine engine;
  di::Container container;
  std::shared_ptr<CountingEffects> effects = std::make_shared<CountingEffects>();
};

TEST_F(ReplayDirectorExitTest, ExitClosesTheNearestWindowAboveTheDirector) {
  auto* outer = engine::GameObject::Create("Outer")->AddComponent<ClosingWindow>();
  auto* inner = engine::GameObject::Create("ReplayWindow")->AddComponent<ClosingWindow>();
  inner->transform()->SetParent(outer->transform(), false);
  // A plain object between window and director: Exit has to climb past a parent that is no window.
  // The chain is Outer, ReplayWindow, BattlefieldRoot, Director.
  engine::GameObject* root = engine::GameObject::Create("BattlefieldRoot");
  root->transform()->SetParent(inner->transform(), false);
  engine::GameObject* directorObject = engine::GameObject::Create("Director");
  directorObject->transform()->SetParent(root->transform(), false);
  auto* director = directorObject->AddComponent<BattleReplayController>();
  director->Exit();
  EXPECT_EQ(inner->closes, 1);
  EXPECT_EQ(outer->closes, 0) << "the nearest window only";

  // This director has no parent, so the search upwards finds no window and the count from the
  // first Exit must stay at 1.
  auto* loose = engine::GameObject::Create("LooseDirector")->AddComponent<BattleReplayController>();
  loose->Exit();
  EXPECT_EQ(inner->closes, 1) << "outside a window nothing is closed";
}

TEST_F(ReplayDirectorExitTest, ADestroyedDirectorPurgesTheEffectPoolsOnlyWhenTheDeviceUnloadsAggressively) {
  engine::GameObject* calm = engine::GameObject::Create("Director");
  calm->AddComponent<BattleReplayController>();
  // Immediate destruction runs the director's clean-up within the call, so the purge count can be
  // read without driving a frame.
  engine::DestroyImmediate(calm);
  EXPECT_EQ(effects->purges, 0) << "no scaling choice: the pools stay";
  // A source that answers false must behave like having no source at all.
  ResourcesEx::SetAggressiveUnloadSource([] { return false; });
  engine::GameObject* kept = engine::GameObject::Create("Director");
  kept->AddComponent<BattleReplayController>();
  engine::DestroyImmediate(kept);
  EXPECT_EQ(effects->purges, 0);
  ResourcesEx::SetAggressiveUnloadSource([] { return true; });
  engine::GameObject* purging = engine::GameObject::Create("Director");
  purging->AddComponent<BattleReplayController>();
  engine::DestroyImmediate(purging);
  // The count runs across all three directors, so 1 means that only the last one purged, and did
  // so once.
  EXPECT_EQ(effects->purges, 1);
}

}  // namespace
}  // namespace vyk::quillon

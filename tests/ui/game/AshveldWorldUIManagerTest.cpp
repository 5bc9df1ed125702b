// The world-space UI manager in the window stacks' scene: the window manager reaches it, it makes
// a host's world window stack from its template once (keeping its own size under a scaled host),
// opens nameplates there and tells the topmost nameplate of a disappearing host to play its
// despawn animation.
#include "ui/game/AshveldWorldUIManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "tests/ui/game/GameWindowTestSupport.h"
#include "ui/windows/stack/WindowUI.h"

namespace vyk::quillon::gametest {
namespace {

int despawns = 0;

class Nameplate final : public engine::Cloneable<Nameplate, WindowUI<NamedWindowUIData>>, public IDespawnAnimatedWindow {
 public:
  void MapEntityWorldInfoNotify(MapEntityWorldInfoNotificationType pType) override {
    if (pType == MapEntityWorldInfoNotificationType::DespawnAnimation) ++despawns;
  }
};

class AshveldWorldUIManagerTest : public GameWindowFixture {
 protected:
  void SetUp() override {
    GameWindowFixture::SetUp();
    despawns = 0;
    engine::SceneManager::RegisterScene(AshveldWorldUIManager::NAMEPLATE_SCENE, [](engine::Scene) {
      engine::GameObject::Create(AshveldWorldUIManager::NAMEPLATE_SCENE)->AddComponent<Nameplate>();
    });
    world = dynamic_cast<AshveldWorldUIManager*>(windows->WorldUIManager());
  }
  std::shared_ptr<NamedWindowUIData> NameplateData() const {
    return std::make_shared<NamedWindowUIData>(AshveldWorldUIManager::NAMEPLATE_SCENE,
                                               AshveldWorldUIManager::WORLD_UI_LAYER);
  }

  AshveldWorldUIManager* world = nullptr;
};

TEST_F(AshveldWorldUIManagerTest, TheWindowManagerHoldsTheWorldUIManagerOfItsScene) {
  ASSERT_NE(world, nullptr);
  EXPECT_EQ(world->gameObject()->scene().name(), "GameUI");
  ASSERT_NE(world->StackTemplate(), nullptr);
  EXPECT_FALSE(world->StackTemplate()->gameObject()->activeSelf()) << "the template stays off";
  world->InitBaseUI();
  EXPECT_TRUE(world->IsInitialized());
  world->TearDown();
  world->TearDown();
  EXPECT_FALSE(world->IsInitialized());
  ASSERT_NE(windows->UIEventSystem(), nullptr);
  EXPECT_TRUE(windows->UIEventSystem()->isActiveAndEnabled());
}

// A host's stack is made once from the template: under the host, its scale undoing the host's
// (1 on an axis scaled by 0), at the offset, switched on, with the window manager's provider.
TEST_F(AshveldWorldUIManagerTest, AHostsStackIsMadeOnceAndKeepsItsOwnSize) {
  ASSERT_NE(world, nullptr);
  EXPECT_EQ(world->GetStackFromRoot(nullptr, {}), nullptr);
  struct Case {
    const char* name;
    engine::Vector3 hostScale;
    engine::Vector3 expectedScale;
  };
  for (const Case& c : {Case{"unscaled", {1, 1, 1}, {1, 1, 1}}, Case{"scaled", {2, 4, 0.5f}, {0.5f, 0.25f, 2}},
                        Case{"flat", {2, 0, 1}, {0.5f, 1, 1}}}) {
    SCOPED_TRACE(c.name);
    engine::GameObject* host = engine::GameObject::Create(c.name);
    host->transform()->SetLocalScale(c.hostScale);
    WindowUIStack* stack = world->GetStackFromRoot(host, {0, 3, 0});
    ASSERT_NE(stack, nullptr);
    EXPECT_NE(stack, world->StackTemplate());
    EXPECT_EQ(stack->transform()->parent(), host->transform());
    EXPECT_EQ(stack->transform()->localScale(), c.expectedScale);
    EXPECT_EQ(stack->transform()->localPosition(), (engine::Vector3{0, 3, 0}));
    EXPECT_TRUE(stack->gameObject()->activeInHierarchy());
    EXPECT_EQ(stack->AssetProvider(), windows->Provider());
    EXPECT_EQ(world->GetStackFromRoot(host, {9, 9, 9}), stack) << "the stack is reused";
    EXPECT_EQ(host->GetComponentsInChildren<WindowUIStack>(true).size(), 1u);
  }
}

TEST_F(AshveldWorldUIManagerTest, NameplatesOpenOnTheirHostAndPlayTheirDespawnBeforeItGoes) {
  ASSERT_NE(world, nullptr);
  engine::GameObject* host = engine::GameObject::Create("Army");
  engine::GameObject* other = engine::GameObject::Create("Camp");
  EXPECT_FALSE(world->NotifyNameplateOfDisappearance(host)) << "no nameplate yet";
  world->OpenNameplateOn(host, NameplateData());
  Settle();
  WindowUIStack* stack = world->GetStackFromRoot(host, {});
  ASSERT_NE(stack, nullptr);
  ASSERT_TRUE(WindowUIStackHelper::HasWindow(AshveldWorldUIManager::NAMEPLATE_SCENE, stack->GetStackLayers()));
  EXPECT_FALSE(world->NotifyNameplateOfDisappearance(other));
  EXPECT_EQ(despawns, 0);
  EXPECT_TRUE(world->NotifyNameplateOfDisappearance(host));
  EXPECT_EQ(despawns, 1);
  for (WindowUIStack* game : {windows->PlayerBaseStack(), windows->MapStack()}) {
    EXPECT_FALSE(WindowUIStackHelper::HasWindow(AshveldWorldUIManager::NAMEPLATE_SCENE, game->GetStackLayers()));
  }
}

// Selection menus that count how often they are started and stopped.
class CountedMenus final : public IWorldSelectionMenus {
 public:
  void Start() override { ++starts; }
  void Stop() override { ++stops; }
  int starts = 0;
  int stops = 0;
};

// A copy of the manager (its scene object copied with its stack template) starts idle with its own
// template, and going away leaves the original's started menus alone.
TEST_F(AshveldWorldUIManagerTest, ACopyStartsIdleWithItsOwnTemplateAndLeavesTheOriginalRunning) {
  ASSERT_NE(world, nullptr);
  const auto menus = std::make_shared<CountedMenus>();
  container.BindInstance<IWorldSelectionMenus>(menus);
  ASSERT_NE(world->StackTemplate(), nullptr);
  world->InitBaseUI();
  ASSERT_TRUE(world->IsInitialized());
  ASSERT_EQ(menus->starts, 1);
  engine::GameObject* copied = engine::Instantiate(world->gameObject());
  ASSERT_NE(copied, nullptr);
  auto* copy = copied->GetComponent<AshveldWorldUIManager>();
  ASSERT_NE(copy, nullptr);
  EXPECT_FALSE(copy->IsInitialized()) << "a copy has set nothing up";
  ASSERT_NE(copy->StackTemplate(), nullptr);
  EXPECT_NE(copy->StackTemplate(), world->StackTemplate());
  EXPECT_EQ(copy->StackTemplate()->transform()->parent(), copied->transform()) << "the copy's own template";
  engine::DestroyImmediate(copied);
  EXPECT_EQ(menus->stops, 0) << "the copy stopped the original's menus";
  EXPECT_TRUE(world->IsInitialized());
  world->TearDown();
  EXPECT_EQ(menus->stops, 1);
}

}  // namespace
}  // namespace vyk::quillon::gametest

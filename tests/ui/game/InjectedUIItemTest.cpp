// Components inside windows take the game services once, whether their creation or their window's
// set-up comes first; without a container they stay uninjected and a later call injects them.
#include "ui/game/InjectedUIItem.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/NotificationCenter.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace vyk::quillon {
namespace {

// Sends one component type through both injection paths: AddComponent with a container already
// set, and InjectSelf once a container is set later. Components find the container through a
// static pointer on GameContainer, not through an argument, so the moment a test sets that pointer
// decides which path runs.
class Item final : public engine::Cloneable<Item, InjectedUIItem> {};

class InjectedUIItemTest : public ::testing::Test {
 protected:
  // The container is a fixture member and dies after this call, so the static pointer has to be
  // cleared here or it would outlive it.
  void TearDown() override { library::GameContainer::SetDiContainer(nullptr); }
  engine::Engine engine;
  di::Container container;
};

TEST_F(InjectedUIItemTest, TheCreationHookInjectsOnceAndLaterCallsKeepTheFirstServices) {
  auto first = std::make_shared<library::NotificationCenter>(nullptr);
  container.BindInstance<library::INotificationCenter>(first);
  library::GameContainer::SetDiContainer(&container);
  auto* item = engine::GameObject::Create("Item")->AddComponent<Item>();
  EXPECT_TRUE(item->IsInjected());
  EXPECT_EQ(item->NotificationCenter(), first);
  EXPECT_EQ(item->DataCenter(), nullptr) << "unbound services stay empty";

  di::Container other;
  other.BindInstance<library::INotificationCenter>(std::make_shared<library::NotificationCenter>(nullptr));
  // The second container holds a different bus, so a repeated injection would show as a changed
  // pointer.
  library::GameContainer::SetDiContainer(&other);
  item->InjectSelf();
  EXPECT_EQ(item->NotificationCenter(), first);
}

TEST_F(InjectedUIItemTest, WithoutAContainerTheItemWaitsForALaterCall) {
  auto* item = engine::GameObject::Create("Item")->AddComponent<Item>();
  EXPECT_FALSE(item->IsInjected());
  auto bus = std::make_shared<library::NotificationCenter>(nullptr);
  container.BindInstance<library::INotificationCenter>(bus);
  library::GameContainer::SetDiContainer(&container);
  item->InjectSelf();
  EXPECT_TRUE(item->IsInjected());
  EXPECT_EQ(item->NotificationCenter(), bus);
}

}  // namespace
}  // namespace vyk::quillon

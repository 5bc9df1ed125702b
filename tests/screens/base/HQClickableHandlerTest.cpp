// The headquarters' tap guard on the game's window stack: the layout editor's opening takes the
// headquarters' collider away and its closing gives it back; other windows change nothing.
#include <gtest/gtest.h>

#include <string>

#include "base/scene/HQConstruction.h"
#include "core/NotificationKey.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Physics.h"
#include "tests/ui/game/GameWindowTestSupport.h"

namespace vyk::quillon::gametest {
namespace {

class HQClickableHandlerTest : public GameWindowFixture {};

TEST_F(HQClickableHandlerTest, OnlyTheLayoutEditorTakesTheHeadquartersTapAway) {
  ASSERT_TRUE(Stack()->HasAssetProvider());
  engine::GameObject* hq = engine::GameObject::Create("HQ");
  hq->SetActive(false);
  auto* collider = hq->AddComponent<engine::BoxShapeCollider>();
  auto* guard = hq->AddComponent<HQClickableHandler>();
  guard->stack = Stack();
  guard->targetCollider = collider;
  hq->SetActive(true);
  ASSERT_EQ(guard->notificationCenter, h.bus) << "the game's notification centre";
  h.bus->Notify(library::NotificationKeys::ON_SCREEN_WINDOW_OPENED, std::string("InfoUI"));
  EXPECT_TRUE(collider->enabled());
  h.bus->Notify(library::NotificationKeys::ON_SCREEN_WINDOW_OPENED, std::string("BaseBuilderUI"));
  EXPECT_FALSE(collider->enabled());
  h.bus->Notify(library::NotificationKeys::ON_SCREEN_WINDOW_CLOSED, std::string("InfoUI"));
  EXPECT_FALSE(collider->enabled());
  h.bus->Notify(library::NotificationKeys::ON_SCREEN_WINDOW_CLOSED, std::string("BaseBuilderUI"));
  EXPECT_TRUE(collider->enabled());
  engine::DestroyImmediate(hq);
  h.bus->Notify(library::NotificationKeys::ON_SCREEN_WINDOW_OPENED, std::string("BaseBuilderUI"));
}

}  // namespace
}  // namespace vyk::quillon::gametest

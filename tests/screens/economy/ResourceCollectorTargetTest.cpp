// The reward icons' landing points over the real window stacks: a target registers on a change of
// its context only while its window is on the current game stack, by type and resource name
// (power as its pseudo type), shows the gained amount, and its button names the fly-from point;
// the overlay's grant effects land on the registered targets.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "binding/context/SceneModelContext.h"
#include "data/core/GlobalTypeGameData.h"
#include "logic/actions/IRewardCollectorTargets.h"
#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "screens/economy/inventory/InventoryWindowScenes.h"
#include "screens/economy/inventory/ResourceCollectorTarget.h"
#include "screens/economy/inventory/RewardListUI.h"
#include "screens/economy/store/BundleUI.h"
#include "screens/social/quests/notifications/NotificationUI.h"
#include "tests/app/NullGameData.h"
#include "tests/ui/game/GameWindowTestSupport.h"

namespace vyk::quillon::gametest {
namespace {

class TypeTables final : public quillon::testing::NullGameData {
 public:
  TypeTables() {
    data::GlobalTypeGameDataStorage storage;
    storage.idByType["Resource"] = 1;
    storage.idByType["Item"] = 0;
    storage.resourceIdByType["Gold"] = 4;
    types = std::make_shared<::vyk::quillon::GlobalTypeGameData>(std::move(storage));
  }
  std::shared_ptr<const ::vyk::quillon::GlobalTypeGameData> GlobalTypeGameData() const override { return types; }
  std::shared_ptr<const ::vyk::quillon::GlobalTypeGameData> types;
};

class CollectorTargetTest : public GameWindowFixture {
 protected:
  void SetUp() override {
    GameWindowFixture::SetUp();
    InventoryWindowScenes::Register();
    container.BindInstance<IGameData>(std::make_shared<TypeTables>());
    container.BindInstance<IRewardCollectorTargets>(targets);
  }
  // A target inside a window of the current game stack, under a context of its own.
  template <class T>
  T* TargetInWindow(const char* pType, const char* pSubType) {
    Stack()->OpenWindow(std::make_shared<BundleUIData>());
    Settle();
    BundleUI* window = Top<BundleUI>("HUD");
    EXPECT_NE(window, nullptr);
    engine::GameObject* cell = engine::GameObject::CreateUI("Cell");
    cell->transform()->SetParent(window->transform(), false);
    context = cell->AddComponent<SceneModelContext>();
    engine::GameObject* delta = engine::GameObject::CreateUI("Delta");
    delta->transform()->SetParent(cell->transform(), false);
    display = delta->AddComponent<SceneModelContext>();
    auto* target = cell->AddComponent<T>();
    target->ObtainableType = pType;
    target->ObtainableSubType = pSubType;
    target->AmountDeltaDisplay = display;
    target->SetEnabled(false);
    target->SetEnabled(true);
    return target;
  }

  std::shared_ptr<RewardCollectorTargets> targets = std::make_shared<RewardCollectorTargets>();
  SceneModelContext* context = nullptr;
  SceneModelContext* display = nullptr;
};

TEST_F(CollectorTargetTest, ATargetRegistersOnAContextChangeByTypeAndResourceName) {
  auto* target = TargetInWindow<ResourceCollectorTarget>("Resource", "Gold");
  EXPECT_FALSE(display->gameObject()->activeSelf()) << "the delta display starts hidden";
  EXPECT_EQ(targets->FindTarget(1, 4), nullptr) << "not registered at enabling";
  context->SetValue("Amount", library::Value(int64_t{3}));
  Settle(2);
  EXPECT_EQ(targets->FindTarget(1, 4), target);
  EXPECT_EQ(target->GetCollectingTransform(), target->transform());

  target->DisplayDelta(1250);
  EXPECT_TRUE(display->gameObject()->activeSelf());
  int64_t shown = 0;
  ASSERT_TRUE(display->SearchWithKey("Amount", shown, false));
  EXPECT_EQ(shown, 1250);
}

TEST_F(CollectorTargetTest, PowerRegistersAsItsPseudoTypeAndATargetOffTheGameStacksDoesNot) {
  auto* might = TargetInWindow<MightCollectorTarget>("", "");
  context->SetValue("x", library::Value(int32_t{1}));
  Settle(2);
  EXPECT_EQ(targets->FindTarget(IRewardCollectorTargets::POWER_TYPE, 0), might);

  engine::GameObject* loose = engine::GameObject::CreateUI("Loose");
  auto* looseContext = loose->AddComponent<SceneModelContext>();
  auto* stray = loose->AddComponent<ResourceCollectorTarget>();
  stray->ObtainableType = "Item";
  stray->SetEnabled(false);
  stray->SetEnabled(true);
  looseContext->SetValue("x", library::Value(int32_t{1}));
  Settle(2);
  EXPECT_EQ(targets->FindTarget(0, 0), nullptr) << "no window stack above: nothing registers";
  engine::DestroyImmediate(loose);
}

TEST_F(CollectorTargetTest, TheCollectingButtonNamesItsRectangleAsTheFlyFromPoint) {
  engine::GameObject* object = engine::GameObject::CreateUI("Collect");
  auto* button = object->AddComponent<engine::Button>();
  auto* collecting = object->AddComponent<ResourceCollectingButton>();
  collecting->SetEnabled(false);
  collecting->SetEnabled(true);
  button->onClick.Invoke();
  EXPECT_EQ(targets->FlyFromPoint(), object->transform());
  engine::DestroyImmediate(object);
}

class SilentOverlay final : public INotificationOverlay {
 public:
  void SetNotificationValues(const library::ValueDictionary*) override {}
  bool IsOnCurrentGameStack() const override { return true; }
  bool IsCurrentStackBattleOrSystem() const override { return false; }
  std::vector<Layer> CurrentGameStackLayers() const override { return {}; }
};

TEST_F(CollectorTargetTest, AFakeGrantShowsEachAmountOnItsTargetAndOpensTheRewardListOnlyWhenAsked) {
  auto* target = TargetInWindow<ResourceCollectorTarget>("Resource", "Gold");
  context->SetValue("Amount", library::Value(int64_t{3}));
  Settle(2);
  ASSERT_EQ(targets->FindTarget(1, 4), target);
  NotificationPlayer player;
  const std::vector<data::Obtainable> won{{1, 4, 250}, {0, 17, 2}};

  player.FakeGrantObtainables(won, false);
  int64_t shown = 0;
  EXPECT_FALSE(display->SearchWithKey("Amount", shown, false)) << "without an overlay nothing plays";

  NotificationUI::ResetClassState();
  SilentOverlay panel;
  auto overlay = std::make_shared<NotificationUI>(panel);
  overlay->Setup();
  player.FakeGrantObtainables(won, false);
  ASSERT_TRUE(display->SearchWithKey("Amount", shown, false));
  EXPECT_EQ(shown, 250) << "the gold lands on the gold target; the item has none";
  Settle();
  EXPECT_EQ(Top<RewardListUI>("Popup"), nullptr) << "no reward list unless asked";
  RewardListUI::RegisterScene();
  player.FakeGrantObtainables(won, true);
  Settle();
  EXPECT_NE(Top<RewardListUI>("Popup"), nullptr) << "the reward list opens on the current game stack";
  player.ToggleShowFeedEvents(false, 5.0F);
  EXPECT_FALSE(overlay->IsShowingFeedEvents());
  overlay->TearDown();
  NotificationUI::ResetClassState();
}

}  // namespace
}  // namespace vyk::quillon::gametest

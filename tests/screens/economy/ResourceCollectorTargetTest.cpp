// The reward icons' landing points over the real window stacks: a target registers with the
// overlay's collector tables on a change of its context only while its window is on the current
// game stack, by type and resource name (power as its pseudo type), shows the gained amount, and
// its button names the giver; the overlay's grant effects land on the registered targets.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "binding/context/SceneModelContext.h"
#include "data/core/GlobalTypeGameData.h"
#include "platform/engine/Button.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "screens/economy/inventory/InventoryWindowScenes.h"
#include "screens/economy/inventory/ResourceCollectorTarget.h"
#include "screens/economy/inventory/RewardListUI.h"
#include "screens/economy/store/BundleUI.h"
#include "screens/social/quests/notifications/NotificationOverlayUI.h"
#include "screens/social/quests/notifications/NotificationUI.h"
#include "tests/app/NullGameData.h"
#include "tests/ui/game/GameWindowTestSupport.h"

namespace vyk::quillon::gametest {
namespace {

// Gives the collector code its name-to-id tables: "Resource" is type 1, "Item" type 0 and the
// resource "Gold" id 4, so a gold target is looked up as (1, 4).
class TypeTables final : public quillon::testing::NullGameData {
 public:
  TypeTables() {
    data::GlobalTypeGameDataStorage storage;
    storage.idByType["Resource"] = 1;
    storage.idByType["Item"] = 0;
    storage.resourceIdByType["Gold"] = 4;
    types = std::make_shared<::vyk::quillon::GlobalTypeGameData>(std::move(storage));
  }
  // The method has the same name as its return type and hides it inside the class, hence the full
  // qualification here and in the constructor.
  std::shared_ptr<const ::vyk::quillon::GlobalTypeGameData> GlobalTypeGameData() const override { return types; }
  std::shared_ptr<const ::vyk::quillon::GlobalTypeGameData> types;
};

// Opens the notification overlay on the game stack and offers a helper that places a target inside
// a real window. The collector tables belong to the NotificationUI class and not to an instance,
// so they are reset before and after each test.
class CollectorTargetTest : public GameWindowFixture {
 protected:
  void SetUp() override {
    GameWindowFixture::SetUp();
    InventoryWindowScenes::Register();
    container.BindInstance<IGameData>(std::make_shared<TypeTables>());
    NotificationUI::ResetClassState();
    NotificationOverlayUI::RegisterScene();
    NotificationOverlayUI::OpenOn(*Stack());
    Settle();
    // The counters' canvas draws through a camera, so a counter has a screen point.
    camera = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
  }
  void TearDown() override {
    // The canvas is let go of the camera before the camera is destroyed. The reference is checked
    // because a test may have made no canvas, or its window may be gone already.
    if (engine::Canvas* canvas = root.Get()) canvas->SetWorldCamera(nullptr);
    engine::DestroyImmediate(camera->gameObject());
    GameWindowFixture::TearDown();
    NotificationUI::ResetClassState();
  }
  // A target inside a window of the current game stack, under a context of its own.
  template <class T>
  T* TargetInWindow(const char* pType, const char* pSubType) {
    // Builds window, canvas, cell and delta display from the outside in, so the target already has
    // a window above it when it is enabled. It also fills root, context and display for the test
    // to use.
    Stack()->OpenWindow(std::make_shared<BundleUIData>());
    Settle();
    BundleUI* window = Top<BundleUI>("HUD");
    EXPECT_NE(window, nullptr);
    // The counters' canvas, drawn through a camera.
    engine::GameObject* counters = engine::GameObject::CreateUI("Counters");
    counters->transform()->SetParent(window->transform(), false);
    root = counters->AddComponent<engine::Canvas>();
    root->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
    root->SetWorldCamera(camera);
    engine::GameObject* cell = engine::GameObject::CreateUI("Cell");
    cell->transform()->SetParent(counters->transform(), false);
    cell->transform()->SetPosition(engine::Vector3(1, 1, 10));
    context = cell->AddComponent<SceneModelContext>();
    engine::GameObject* delta = engine::GameObject::CreateUI("Delta");
    delta->transform()->SetParent(cell->transform(), false);
    // The delta display has its own context below the cell's, which keeps the gained amount apart
    // from the held amount although both use the key "Amount".
    display = delta->AddComponent<SceneModelContext>();
    auto* target = cell->AddComponent<T>();
    target->ObtainableType = pType;
    target->ObtainableSubType = pSubType;
    target->AmountDeltaDisplay = display;
    // The component was added before its type names and display were set. Switching it off and on
    // runs its enabling again with those fields filled.
    target->SetEnabled(false);
    target->SetEnabled(true);
    return target;
  }

  engine::Camera* camera = nullptr;
  engine::Ref<engine::Canvas> root;
  SceneModelContext* context = nullptr;
  SceneModelContext* display = nullptr;
};

// Enabling alone registers nothing; the first change of the target's context does.
TEST_F(CollectorTargetTest, ATargetRegistersOnAContextChangeByTypeAndResourceName) {
  auto* target = TargetInWindow<ResourceCollectorTarget>("Resource", "Gold");
  EXPECT_FALSE(display->gameObject()->activeSelf()) << "the delta display starts hidden";
  EXPECT_EQ(NotificationUI::FindCollector(1, 4), nullptr) << "not registered at enabling";
  context->SetValue("Amount", library::Value(int64_t{3}));
  Settle(2);
  EXPECT_EQ(NotificationUI::FindCollector(1, 4), target);
  EXPECT_EQ(target->GetCollectingTransform(), target->transform());

  // The context still says 3. Reading 1250 from the display shows that the gain is written there
  // as given and not added to the amount held.
  target->DisplayDelta(1250);
  EXPECT_TRUE(display->gameObject()->activeSelf());
  int64_t shown = 0;
  ASSERT_TRUE(display->SearchWithKey("Amount", shown, false));
  EXPECT_EQ(shown, 1250);
}

// The key "x" has no meaning to the target: a change of the context is enough, whatever was
// changed.
TEST_F(CollectorTargetTest, PowerRegistersAsItsPseudoTypeAndATargetOffTheGameStacksDoesNot) {
  auto* might = TargetInWindow<MightCollectorTarget>("", "");
  context->SetValue("x", library::Value(int32_t{1}));
  Settle(2);
  EXPECT_EQ(NotificationUI::FindCollector(NotificationUI::MIGHT_ID, 0), might);

  engine::GameObject* loose = engine::GameObject::CreateUI("Loose");
  auto* looseContext = loose->AddComponent<SceneModelContext>();
  auto* stray = loose->AddComponent<ResourceCollectorTarget>();
  // No resource name is set, so this target would be found under (0, 0) if it had registered.
  stray->ObtainableType = "Item";
  stray->SetEnabled(false);
  stray->SetEnabled(true);
  looseContext->SetValue("x", library::Value(int32_t{1}));
  Settle(2);
  EXPECT_EQ(NotificationUI::FindCollector(0, 0), nullptr) << "no window stack above: nothing registers";
  // The object has no parent that would take it down at the end of the test.
  engine::DestroyImmediate(loose);
}

TEST_F(CollectorTargetTest, TheCollectingButtonNamesItsRectangleAsTheGiver) {
  // The target itself is not used; the call is made for the window and the canvas, under which the
  // button is placed.
  TargetInWindow<ResourceCollectorTarget>("Resource", "Gold");
  engine::GameObject* object = engine::GameObject::CreateUI("Collect");
  object->transform()->SetParent(root.Get()->transform(), false);
  auto* button = object->AddComponent<engine::Button>();
  auto* collecting = object->AddComponent<ResourceCollectingButton>();
  collecting->SetEnabled(false);
  collecting->SetEnabled(true);
  ASSERT_TRUE(button->Click());
  const auto* overlay = dynamic_cast<NotificationOverlayUI*>(&NotificationUI::Instance()->Overlay());
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(overlay->CachedObtainablesProvider(), object->transform());
  engine::DestroyImmediate(object);
}

TEST_F(CollectorTargetTest, AFakeGrantShowsEachAmountOnItsTargetAndOpensTheRewardListOnlyWhenAsked) {
  auto* target = TargetInWindow<ResourceCollectorTarget>("Item", "");
  context->SetValue("Amount", library::Value(int64_t{3}));
  Settle(2);
  ASSERT_EQ(NotificationUI::FindCollector(0, 0), target);
  NotificationPlayer player;
  // Each entry is type, id and amount: 250 gold, then two pieces of item 17.
  const std::vector<data::Obtainable> won{{1, 4, 250}, {0, 17, 2}};
  engine::GameObject* giver = engine::GameObject::CreateUI("Giver");
  giver->transform()->SetParent(root.Get()->transform(), false);

  player.FakeGrantObtainables(won, false);
  Settle(1);
  int64_t shown = 0;
  // The cell's context above holds "Amount" 3 at this point, so the search with false must stay
  // within the display's own context for this check to hold.
  EXPECT_FALSE(display->SearchWithKey("Amount", shown, false)) << "without a giver nothing plays";

  // The giver is where the icons start from. It is registered again before the later grant too, so
  // each grant that should play has its own giver.
  NotificationUI::RegisterProvider(giver->transform());
  player.FakeGrantObtainables(won, false);
  Settle(1);
  // Item 17 lands on the target registered as (0, 0), because a target without a name serves the
  // items in general. The gold would need one at (1, 4), and none is registered.
  ASSERT_TRUE(display->SearchWithKey("Amount", shown, false));
  EXPECT_EQ(shown, 2) << "the one item counter takes every item; the gold has no counter";
  Settle();
  EXPECT_EQ(Top<RewardListUI>("Popup"), nullptr) << "no reward list unless asked";
  // Registered only now, ahead of the one grant that asks for the list, so the window has a scene
  // to open with.
  RewardListUI::RegisterScene();
  NotificationUI::RegisterProvider(giver->transform());
  player.FakeGrantObtainables(won, true);
  Settle();
  EXPECT_NE(Top<RewardListUI>("Popup"), nullptr) << "the reward list opens on the current game stack";
  player.ToggleShowFeedEvents(false, 5.0F);
  EXPECT_FALSE(NotificationUI::Instance()->IsShowingFeedEvents());
}

}  // namespace
}  // namespace vyk::quillon::gametest

// The overlay's reward fly-outs and power announcement over the real window stacks: the collector
// tables (points, the (0, 0) rule, destroyed collectors), the giver, the icon count, the burst's
// icon values with a seeded random, the reward window, the arrival shake, and the power panel on
// hand-driven time.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "binding/context/SceneModelContext.h"
#include "binding/lists/UIArray.h"
#include "core/DataCenter.h"
#include "core/UserSharedData.h"
#include "data/core/GlobalTypeGameData.h"
#include "economy/inventory/IInventoryManager.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Transform.h"
#include "platform/tween/TweenShakeScale.h"
#include "screens/economy/inventory/InventoryWindowScenes.h"
#include "screens/economy/inventory/ResourceCollectorTarget.h"
#include "screens/economy/inventory/RewardListUI.h"
#include "screens/economy/store/BundleUI.h"
#include "screens/social/quests/notifications/NotificationOverlayUI.h"
#include "screens/social/quests/notifications/PowerIncreasePanel.h"
#include "combat/reports/BattleLogUIData.h"
#include "logic/actions/GameWindowUIData.h"
#include "platform/engine/SceneManager.h"
#include "social/feed/FeedItemContents.h"
#include "tests/support/PowerRecord.h"
#include "tests/support/UIProbe.h"
#include "tests/app/NullGameData.h"
#include "tests/ui/game/GameWindowTestSupport.h"

namespace vyk::quillon::gametest {
namespace {

using engine::Vector2;
using engine::Vector3;

// Game data that answers just the type-name lookup. It maps Resource to 1 and Item to 0, and under
// Resource it maps Food to 0, Metal to 2, Oil to 3 and Gold to 4. The bare ids in the tests come
// from here: a grant {1, 4, 100} is 100 gold, and FindCollector(1, 0) asks for the food counter.
// Changing a number here means changing the literals below.
class TypeTables final : public quillon::testing::NullGameData {
 public:
  TypeTables() {
    data::GlobalTypeGameDataStorage storage;
    storage.idByType["Resource"] = 1;
    storage.idByType["Item"] = 0;
    storage.resourceIdByType["Food"] = 0;
    storage.resourceIdByType["Metal"] = 2;
    storage.resourceIdByType["Oil"] = 3;
    storage.resourceIdByType["Gold"] = 4;
    types = std::make_shared<::vyk::quillon::GlobalTypeGameData>(std::move(storage));
  }
  std::shared_ptr<const ::vyk::quillon::GlobalTypeGameData> GlobalTypeGameData() const override { return types; }
  std::shared_ptr<const ::vyk::quillon::GlobalTypeGameData> types;
};

// Reads a point out of a boxed value. A value that holds no Vector2 gives (-1, -1) instead of a
// null dereference, so a missing key shows up as a failed comparison and cannot pass for the
// meaningful point (0, 0).
Vector2 Point(const library::Value& pValue) {
  const Vector2* point = pValue.Unbox<Vector2>();
  return point != nullptr ? *point : Vector2(-1, -1);
}

Vector3 Point3(const library::Value& pValue) {
  const Vector3* point = pValue.Unbox<Vector3>();
  return point != nullptr ? *point : Vector3(-1, -1, -1);
}

// Opens the real overlay on the window stack and sets a camera-drawn HUD canvas beside it. Tests
// place collectors and givers on that canvas, register them with NotificationUI, grant
// obtainables, and read the resulting icon contexts back through Icons() and ValueOf().
class FlyOutTest : public GameWindowFixture {
 protected:
  void SetUp() override {
    GameWindowFixture::SetUp();
    // NotificationUI keeps its collector tables, giver and instance at class level, so they
    // outlive a test. They are cleared before the overlay opens and again in TearDown, which lets
    // a test start from HasCollectorTables() being false.
    NotificationUI::ResetClassState();
    // The fixed seed makes delays and burst directions repeatable. The radial check for an icon
    // going downwards depends on it, and also on how many random values are drawn before that
    // burst.
    engine::Random::InitState(1234);
    InventoryWindowScenes::Register();
    RewardListUI::RegisterScene();
    NotificationOverlayUI::RegisterScene();
    container.BindInstance<IGameData>(std::make_shared<TypeTables>());
    // The container shares the power record, so a test writes power->power and then calls
    // NotifyChange() to publish it. It has to exist before the overlay opens, because the overlay
    // reads its starting power of 100 at its first enable.
    powerData = h.dataCenter->CreateDataContainer<UserSharedData>(UserSharedData::POWER_KEY, power);
    ASSERT_TRUE(NotificationOverlayUI::OpenOn(*Stack()));
    Settle();
    overlay = Top<NotificationOverlayUI>(NotificationUIData::LAYER_NAME);
    ASSERT_NE(overlay, nullptr);
    // The static calls go through NotificationUI::Instance() while the tests inspect the overlay,
    // so both must be the same object for the results to mean anything.
    ASSERT_EQ(NotificationUI::Instance(), overlay->Model());
    // The HUD's canvas: a root canvas drawn through a camera.
    hud = engine::GameObject::CreateUI("HudCanvas");
    canvas = hud->AddComponent<engine::Canvas>();
    camera = engine::GameObject::Create("HudCamera")->AddComponent<engine::Camera>();
    canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camera);
    canvas->Refresh();
  }
  void TearDown() override {
    engine::DestroyImmediate(hud);
    // The camera sits on its own root object and not under the HUD, so destroying the HUD leaves
    // it behind and it needs its own call.
    engine::DestroyImmediate(camera->gameObject());
    GameWindowFixture::TearDown();
    NotificationUI::ResetClassState();
  }

  // A collector on the HUD canvas whose collecting point sits at the world position.
  ResourceCollectorTarget* Collector(Vector3 pAt, bool pMight = false) {
    engine::GameObject* object = engine::GameObject::CreateUI("Counter");
    object->transform()->SetParent(hud->transform(), false);
    // The world position is set after parenting. SetParent with false keeps the local values, so a
    // position set earlier would be reinterpreted under the HUD canvas and pAt would no longer be
    // the world position.
    object->transform()->SetPosition(pAt);
    ResourceCollectorTarget* target =
        pMight ? object->AddComponent<MightCollectorTarget>() : object->AddComponent<ResourceCollectorTarget>();
    engine::GameObject* delta = engine::GameObject::CreateUI("Delta");
    delta->transform()->SetParent(object->transform(), false);
    // The amount display is a context on a child object, which is where Shown() later looks for
    // the Amount key.
    target->AmountDeltaDisplay = delta->AddComponent<SceneModelContext>();
    return target;
  }
  // What a collector at that world position is expected to register: its viewport point times
  // the canvas size.
  Vector2 Expected(Vector3 pAt) const {
    // Viewport coordinates run from 0 to 1 across the camera's view, so a collector in the middle
    // of a canvas 640 wide and 360 high gives (320, 180). The result uses the camera and canvas as
    // they are at the call, not as they were at registration.
    const Vector3 viewport = camera->WorldToViewportPoint(pAt);
    const engine::Rect area = canvas->rectTransform()->rect();
    return {viewport.x * area.width, viewport.y * area.height};
  }
  // Places the collector where its canvas, snapped to whole pixels, gives it the point (0, 0).
  void MoveToCorner(ResourceCollectorTarget* pTarget) {
    // Pixel snapping is what makes the point exactly (0, 0). Projecting back a position taken from
    // a corner ray can leave a small remainder such as 0.0001, which would count as an ordinary
    // non-zero point.
    canvas->SetPixelPerfect(true);
    const engine::Ray corner = camera->ViewportPointToRay(Vector3(0, 0, 0));
    // Any distance along the corner ray projects to the same corner; 5 units puts the collector in
    // front of the camera.
    pTarget->transform()->SetPosition(corner.origin + corner.direction * 5.0f);
    const Vector2 raw = Expected(pTarget->transform()->position());
    // Less than half a pixel on both axes is the condition for rounding to pixel 0. A failed
    // ASSERT leaves just this helper, so the calling test goes on and reports its own failures
    // too.
    ASSERT_LT(std::fabs(raw.x), 0.5f);
    ASSERT_LT(std::fabs(raw.y), 0.5f);
  }
  // Makes the object that icons burst from. Being a child of the HUD, it is destroyed with it, so
  // callers can drop the pointer.
  engine::Transform* Giver(Vector3 pAt) {
    engine::GameObject* giver = engine::GameObject::CreateUI("Giver");
    giver->transform()->SetParent(hud->transform(), false);
    giver->transform()->SetPosition(pAt);
    return giver->transform();
  }
  int64_t Shown(ResourceCollectorTarget* pTarget) {
    // Starting from 0 means that a collector which was never shown an amount reads as 0, which the
    // tests for grants that reach nobody depend on.
    int64_t amount = 0;
    pTarget->AmountDeltaDisplay.Get()->SearchWithKey("Amount", amount, false);
    return amount;
  }
  // Takes a snapshot of the icon list in array order. The delay checks use that order as the
  // icon's index, and a later grant can change the list, so tests call this again after each
  // burst.
  std::vector<UIModelContextBase*> Icons() const {
    std::vector<UIModelContextBase*> out;
    for (auto* item : overlay->ObtainablesArray()->GetItems<UIModelContextBase>()) out.push_back(item);
    return out;
  }
  library::Value ValueOf(UIModelContextBase* pContext, const char* pKey) const {
    library::Value value;
    pContext->SearchWithKey(pKey, value, false);
    return value;
  }

  std::shared_ptr<::vyk::quillon::testing::PowerRecord> power = std::make_shared<::vyk::quillon::testing::PowerRecord>(100);
  std::shared_ptr<library::DataContainer<UserSharedData>> powerData;
  NotificationOverlayUI* overlay = nullptr;
  engine::GameObject* hud = nullptr;
  engine::Canvas* canvas = nullptr;
  engine::Camera* camera = nullptr;
};

// The three places are well apart in front of the camera, with food to the left, gold to the right
// and the giver below. An icon sent to the wrong collector therefore gets a visibly different
// target point.
const Vector3 kFood{-1, 2, 10};
const Vector3 kGold{1, 2, 10};
const Vector3 kGiver{0, -1, 10};

TEST_F(FlyOutTest, TheIconCountFollowsTheCurveBetweenOneAndTheMost) {
  overlay->MaxNumberOfIconsPerObtainable = 10;
  overlay->ObtainableAmountThatSpawnsMaxNumber = 1000;
  struct Case {
    int64_t amount;
    // The count is amount / 1000 * 10 with the fraction dropped: 999 gives 9.99 and so 9, and 250
    // gives 2.5 and so 2. A positive amount yields at least one icon, so 1 gives 0.01 but still 1.
    // Amounts above 1000 stay at 10, and zero or negative amounts give none.
    int32_t icons;
  } cases[] = {{5000, 10}, {1001, 10}, {1000, 10}, {999, 9}, {250, 2}, {150, 1}, {1, 1}, {0, 0}, {-7, 0}};
  for (const auto& c : cases) EXPECT_EQ(overlay->GetIconCountForAmount(c.amount), c.icons) << c.amount;
  // Half of the full amount on this curve is 5e11, and times 10 that is 5e12, far beyond int32_t.
  // The limit has to be applied before the conversion to an integer, since converting an
  // out-of-range float is undefined.
  overlay->AmountToNumberOfIconsRelation = engine::AnimationCurve::Linear(0, 0, 1, 1e12f);
  EXPECT_EQ(overlay->GetIconCountForAmount(500), 10) << "a curve far above 1 is held at the most";
  // A most of zero wins over the minimum of one icon for a positive amount.
  overlay->MaxNumberOfIconsPerObtainable = 0;
  EXPECT_EQ(overlay->GetIconCountForAmount(500), 0);
}

TEST_F(FlyOutTest, CollectorsRegisterTheirPointAndANewZeroPointNeverOverwritesAKnownOne) {
  ResourceCollectorTarget* food = Collector(kFood);
  EXPECT_FALSE(NotificationUI::HasCollectorTables());
  NotificationUI::RegisterObtainableTarget(food, "Resource", "Food");
  EXPECT_TRUE(NotificationUI::HasCollectorTables());
  EXPECT_TRUE(NotificationUI::IsWatched(1));
  ASSERT_TRUE(NotificationUI::CachedTweenTarget(1, 0));
  EXPECT_EQ(*NotificationUI::CachedTweenTarget(1, 0), Expected(kFood));
  // Makes sure the first point is not zero on x. Otherwise the check below, that a (0, 0) point
  // leaves the old one in place, could pass without proving anything.
  EXPECT_GT(NotificationUI::CachedTweenTarget(1, 0)->x, 0.0f);

  // The camera now sees the collector at its lower-left corner (snapped to the pixel (0, 0)): a
  // (0, 0) point keeps the old one.
  MoveToCorner(food);
  NotificationUI::RegisterObtainableTarget(food, "Resource", "Food");
  EXPECT_EQ(*NotificationUI::CachedTweenTarget(1, 0), Expected(kFood));
  // CachedTweenTarget returns the stored point, while this call projects the collector's present
  // position again. The two differ here on purpose: the stored one is still food's first place.
  EXPECT_EQ(NotificationUI::GetTargetPositionOfCollector(1, 0), Vector2::zero()) << "a recomputation reads it anew";

  // Power registers by id: not watched. An unknown name and a collector off any camera canvas
  // register nothing.
  ResourceCollectorTarget* might = Collector(kGold, true);
  NotificationUI::RegisterTarget(might, NotificationUI::MIGHT_ID, 0);
  EXPECT_EQ(NotificationUI::FindCollector(NotificationUI::MIGHT_ID, 0), might);
  EXPECT_FALSE(NotificationUI::IsWatched(NotificationUI::MIGHT_ID));
  // Pebbles is not in the type table. The failed lookup must not turn into id 0, because 0 is the
  // id of Item and items would then count as watched.
  NotificationUI::RegisterObtainableTarget(food, "Pebbles", "");
  EXPECT_FALSE(NotificationUI::IsWatched(0));
  canvas->SetRenderMode(engine::RenderMode::ScreenSpaceOverlay);
  ResourceCollectorTarget* gold = Collector(kGold);
  NotificationUI::RegisterObtainableTarget(gold, "Resource", "Gold");
  EXPECT_EQ(NotificationUI::FindCollector(1, 4), nullptr) << "no camera canvas: no point, no entry";
}

// A collector that registers again while its window is hidden (its screen canvas switched off,
// the window moved to its hide location) keeps the point it had on the screen; shown again, it
// registers where it now stands.
TEST_F(FlyOutTest, ACollectorOnAHiddenWindowKeepsItsKnownPoint) {
  ResourceCollectorTarget* food = Collector(kFood);
  NotificationUI::RegisterObtainableTarget(food, "Resource", "Food");
  ASSERT_TRUE(NotificationUI::CachedTweenTarget(1, 0));
  ASSERT_EQ(*NotificationUI::CachedTweenTarget(1, 0), Expected(kFood));

  canvas->SetEnabled(false);
  // The new place projects to an ordinary non-zero point, so the (0, 0) rule cannot be what
  // protects the old one. What keeps it is the canvas being switched off.
  food->transform()->SetPosition(kGold);
  NotificationUI::RegisterObtainableTarget(food, "Resource", "Food");
  EXPECT_EQ(NotificationUI::FindCollector(1, 0), food);
  EXPECT_EQ(*NotificationUI::CachedTweenTarget(1, 0), Expected(kFood)) << "the hidden window's place is no point";

  canvas->SetEnabled(true);
  NotificationUI::RegisterObtainableTarget(food, "Resource", "Food");
  EXPECT_EQ(*NotificationUI::CachedTweenTarget(1, 0), Expected(kGold)) << "shown: the place it stands";
}

TEST_F(FlyOutTest, AGrantFliesIconsFromTheGiverToTheCollectorsWithTheirDelaysAndBurstPoints) {
  ResourceCollectorTarget* food = Collector(kFood);
  NotificationUI::RegisterObtainableTarget(food, "Resource", "Food");
  NotificationUI::RegisterProvider(Giver(kGiver));
  ASSERT_NE(overlay->CachedObtainablesProvider(), nullptr);
  // The spawn point is worked out when the giver registers, before any grant. It is a Vector3 in
  // canvas units with z at 0, and the burst copies it into the contexts of its icons.
  const Vector3 spawn = overlay->CachedObtainablesSpawnPoint();
  EXPECT_EQ(Vector2(spawn.x, spawn.y), Expected(kGiver)) << "the overlay canvas is the screen, like the HUD's";
  EXPECT_EQ(spawn.z, 0.0f);

  // One Resource collector takes every resource sub type: 6 icons of food and 4 of metal.
  h.bus->Notify(InventoryNotifications::DID_GET_DELTAS, std::vector<data::Obtainable>{{1, 0, 650}, {1, 2, 450}});
  EXPECT_TRUE(Icons().empty()) << "the burst waits one frame";
  Settle(1);
  const auto icons = Icons();
  ASSERT_EQ(icons.size(), 10U);
  // The amount is replaced and not added up; a sum would read 1100 here.
  EXPECT_EQ(Shown(food), 450) << "each obtainable shows its amount on the collector, the last one last";
  EXPECT_EQ(overlay->CachedObtainablesProvider(), nullptr) << "a giver serves one grant";
  EXPECT_FALSE(overlay->WillSpreadRadial()) << "ten icons make a fan";
  for (size_t i = 0; i < icons.size(); ++i) {
    UIModelContextBase* icon = icons[i];
    EXPECT_EQ(ValueOf(icon, "ResourceType").ToInt32(), 1);
    EXPECT_EQ(ValueOf(icon, "ResourceSubType").ToInt32(), i < 6 ? 0 : 2);
    EXPECT_EQ(Point(ValueOf(icon, "TweenToTarget_To")), Expected(kFood));
    EXPECT_EQ(Point3(ValueOf(icon, "SpawnPoint")), spawn);
    const float delay = ValueOf(icon, "TweenToTarget_Delay").ToSingle();
    const float n = static_cast<float>(i);
    // An icon's delay is 0.4 s plus its index times a random step between 0.005 and 0.01 s. Icon 9
    // therefore waits between 0.445 and 0.49 s, which staggers the departures. The small margins
    // absorb float rounding.
    EXPECT_GE(delay, 0.4f + 0.005f * n - 1e-6f) << i;
    EXPECT_LE(delay, 0.4f + 0.01f * n + 1e-6f) << i;
    const Vector3 burst = Point3(ValueOf(icon, "TweenToRandomRadial_To"));
    const Vector3 offset = burst - spawn;
    EXPECT_GE(offset.magnitude(), 172.5f - 1e-3f) << i;
    EXPECT_LE(offset.magnitude(), 287.5f + 1e-3f) << i;
    EXPECT_GT(offset.y, 0.0f) << "the fan opens around the icon's up vector";
    // Dividing x by y cancels the random burst length, so this limits the direction alone. The
    // check above has already required y to be positive.
    EXPECT_LE(std::fabs(offset.x / offset.y), 0.8f + 1e-4f) << "at most 0.8 to the side";
    // The icon is already active at a hundredth of its size; its flight then grows it to full size
    // on the way to the burst point.
    EXPECT_EQ(icon->transform()->localScale(), Vector3(0.01f, 0.01f, 0.01f));
    EXPECT_TRUE(icon->gameObject()->activeSelf());
  }
  EXPECT_FLOAT_EQ(ValueOf(icons[0], "TweenToTarget_Delay").ToSingle(), 0.4f) << "the first icon waits 0.4 s exactly";
  EXPECT_GE(ValueOf(icons[9], "TweenToTarget_Delay").ToSingle(), 0.445f - 1e-6f);
  EXPECT_LE(ValueOf(icons[9], "TweenToTarget_Delay").ToSingle(), 0.49f + 1e-6f);
  // Values shared by the whole burst, such as the spread mode and the spawn point, are kept on
  // this one context besides the per-icon values.
  UIModelContextBase* spread = overlay->ResourcesCollectorContext();
  EXPECT_FALSE(ValueOf(spread, "DoRadialSpread").ToBoolean());
  EXPECT_EQ(Point3(ValueOf(spread, "SpawnPoint")), spawn);
  EXPECT_EQ(Top<RewardListUI>("Popup"), nullptr) << "resources alone open no reward window";

  // While those fly, a grant of eleven icons is appended and spreads in all directions; its first
  // icon carries the index of the new item count.
  NotificationUI::RegisterProvider(Giver(kGiver));
  // 1100 oil is capped at ten icons. The two item entries add none, since no collector is
  // registered for type 0, but with the second argument true the positive one opens the reward
  // window. The giver had to be registered again because the first grant used it up.
  overlay->GrantObtainables({{1, 3, 1100}, {0, 17, 2}, {0, 18, -1}}, true);
  Settle(1);
  const auto more = Icons();
  ASSERT_EQ(more.size(), 20U) << "10 icons (the most) to the one Resource collector after the 10 flying";
  // The choice between fan and radial spread looks at the icons added by this grant, not at the 20
  // now in the list. Ten still make a fan and eleven spread radially, as the burst further down
  // shows.
  EXPECT_FALSE(overlay->WillSpreadRadial()) << "ten new icons still make a fan";
  // The least delay expected is 0.4 + 0.005 * 11 = 0.455 s. List position 10 as the factor would
  // allow 0.45 s, so the first appended icon counts one step further than its position.
  EXPECT_GE(ValueOf(more[10], "TweenToTarget_Delay").ToSingle(), 0.4f + 0.005f * 11 - 1e-6f);
  Settle();
  RewardListUI* rewards = Top<RewardListUI>("Popup");
  ASSERT_NE(rewards, nullptr) << "the positive items open the reward window";

  // Eleven icons spread radially.
  overlay->MaxNumberOfIconsPerObtainable = 11;
  // Mapping an empty list clears the icons. Without this the next grant could be appended to those
  // already there, and the exact count of 11 would not describe a fresh burst.
  overlay->ObtainablesArray()->MapData<int, UIModelContextBase>({}, nullptr);
  NotificationUI::RegisterProvider(Giver(kGiver));
  overlay->GrantObtainables({{1, 0, 5000}}, false);
  Settle(1);
  EXPECT_EQ(Icons().size(), 11U) << "a fresh burst shows exactly its icons";
  EXPECT_TRUE(overlay->WillSpreadRadial());
  EXPECT_TRUE(ValueOf(overlay->ResourcesCollectorContext(), "DoRadialSpread").ToBoolean());
  // Directions are random, so no particular icon is expected to point down; one of the eleven is
  // enough. A fan would keep all offsets above the spawn point, which makes a downward one proof
  // of the radial spread.
  bool below = false;
  for (UIModelContextBase* icon : Icons()) {
    const Vector3 offset = Point3(ValueOf(icon, "TweenToRandomRadial_To")) - overlay->CachedObtainablesSpawnPoint();
    below = below || offset.y < 0;
    EXPECT_GE(offset.magnitude(), 172.5f - 1e-3f);
  }
  EXPECT_TRUE(below) << "with seed 1234 some radial icon bursts downwards";
}

// The icon itself flies, frame by frame: from the giver's spawn point out to its burst point
// (growing to full size), waiting there until its delay has passed, then to the collector's
// point, where it shakes the collector and is hidden.
TEST_F(FlyOutTest, AnIconBurstsOutWaitsAndLandsOnItsCollectorFrameByFrame) {
  ResourceCollectorTarget* food = Collector(kFood);
  NotificationUI::RegisterObtainableTarget(food, "Resource", "Food");
  NotificationUI::RegisterProvider(Giver(kGiver));
  // An amount of 10 gives 0.1 of an icon, raised to one. As the icon with index 0 it gets no
  // random addition, so its delay is exactly 0.4 s and the frame times below can be fixed.
  overlay->GrantObtainables({{1, 0, 10}}, false);
  Settle(1);
  const auto icons = Icons();
  ASSERT_EQ(icons.size(), 1U);
  engine::Transform* icon = icons[0]->transform();
  const Vector3 spawn = Point3(ValueOf(icons[0], "SpawnPoint"));
  const Vector3 burst = Point3(ValueOf(icons[0], "TweenToRandomRadial_To"));
  const Vector2 landing = Point(ValueOf(icons[0], "TweenToTarget_To"));
  const Vector3 target(landing.x, landing.y, 0);
  ASSERT_FLOAT_EQ(ValueOf(icons[0], "TweenToTarget_Delay").ToSingle(), 0.4f);
  const auto near = [](Vector3 pA, Vector3 pB) { return (pA - pB).magnitude() < 1e-2f; };

  // This frame's 0.05 s does not count towards the flight. The times named below start after it:
  // 0.1, then 0.1 + 0.2 = 0.3, then 0.35, 0.6 and 0.95 s. The delay of 0.4 s therefore ends
  // between the fourth and fifth of these steps.
  h.Frame(0.05f);  // the flight reads its values and stands at the spawn point
  EXPECT_TRUE(near(icon->localPosition(), spawn));
  h.Frame(0.1f);  // under way to the burst point, growing
  EXPECT_FALSE(near(icon->localPosition(), spawn));
  EXPECT_FALSE(near(icon->localPosition(), burst));
  EXPECT_GT(icon->localScale().x, 0.01f);
  EXPECT_LT(icon->localScale().x, 1.0f);
  h.Frame(0.2f);  // 0.3 s: out at the burst point, waiting for its delay
  EXPECT_TRUE(near(icon->localPosition(), burst));
  EXPECT_FLOAT_EQ(icon->localScale().x, 1.0f);
  h.Frame(0.05f);  // 0.35 s: still waiting
  EXPECT_TRUE(near(icon->localPosition(), burst));
  h.Frame(0.25f);  // 0.6 s: half-way through its flight to the collector
  EXPECT_FALSE(near(icon->localPosition(), burst));
  EXPECT_FALSE(near(icon->localPosition(), target));
  // Being closer to the collector than the burst point is shows the direction of travel without
  // fixing the easing curve.
  EXPECT_LT((icon->localPosition() - target).magnitude(), (burst - target).magnitude());
  EXPECT_TRUE(icon->gameObject()->activeSelf());
  // The shake component is added to the collector at the first arrival, so its absence proves that
  // no icon has landed. Other tests use the same check to show that nothing was shaken.
  EXPECT_EQ(food->gameObject()->GetComponent<tween::TweenShakeScale>(), nullptr) << "nothing arrived yet";
  h.Frame(0.35f);  // 0.95 s: arrived
  EXPECT_TRUE(near(icon->localPosition(), target));
  EXPECT_FALSE(icon->gameObject()->activeSelf()) << "a landed icon is hidden";
  auto* shake = food->gameObject()->GetComponent<tween::TweenShakeScale>();
  ASSERT_NE(shake, nullptr) << "the landing shakes the collector";
  EXPECT_TRUE(shake->isPlaying());

  // The next grant shows a fresh burst: its icon starts at the spawn point again.
  NotificationUI::RegisterProvider(Giver(kGiver));
  overlay->GrantObtainables({{1, 0, 10}}, false);
  Settle(1);
  ASSERT_EQ(Icons().size(), 1U);
  EXPECT_TRUE(Icons()[0]->gameObject()->activeSelf());
  h.Frame(0.05f);
  EXPECT_TRUE(near(Icons()[0]->transform()->localPosition(), spawn));
}

// The icon list spans the overlay's canvas (plus the reference's margin), and when the list is
// moved under another canvas it takes that one's size at once.
TEST_F(FlyOutTest, TheIconListSpansTheOverlaysCanvasAndFollowsANewParentCanvas) {
  auto* list = dynamic_cast<engine::RectTransform*>(overlay->ObtainablesArray()->transform());
  ASSERT_NE(list, nullptr);
  const auto* root = dynamic_cast<const engine::RectTransform*>(overlay->OverlayCanvas()->transform());
  ASSERT_NE(root, nullptr);
  EXPECT_FLOAT_EQ(list->rect().width, root->sizeDelta().x + 2);
  EXPECT_FLOAT_EQ(list->rect().height, root->sizeDelta().y + 2);
  engine::GameObject* other = engine::GameObject::CreateUI("OtherCanvas");
  other->AddComponent<engine::CanvasScaler>();
  // The size has to be set before the list moves in, because the list takes its size at the moment
  // of reparenting. 640 by 360 plus the margin of 2 gives 642 by 362, checked without running a
  // frame.
  static_cast<engine::RectTransform*>(other->transform())->SetSizeDelta({640, 360});
  list->SetParent(other->transform(), false);
  EXPECT_FLOAT_EQ(list->rect().width, 642);
  EXPECT_FLOAT_EQ(list->rect().height, 362);
  // The list goes back under the overlay before the other canvas is destroyed; as its child it
  // would be destroyed along with it.
  list->SetParent(overlay->transform(), false);
  EXPECT_FLOAT_EQ(list->rect().width, root->sizeDelta().x + 2);
  engine::DestroyImmediate(other);
}

// Walks through three ways a grant can reach nobody: no giver, a lone counter whose sub type is
// not 0, and a sub type without its own counter when there are several.
TEST_F(FlyOutTest, WithoutAGiverOrAWatchedCollectorNothingFlies) {
  ResourceCollectorTarget* oil = Collector(kGold);
  NotificationUI::RegisterObtainableTarget(oil, "Resource", "Oil");
  RewardListUI::RegisterScene();
  overlay->GrantObtainables({{1, 3, 100}, {0, 5, 1}}, true);
  Settle();
  EXPECT_TRUE(Icons().empty());
  EXPECT_EQ(Shown(oil), 0);
  EXPECT_EQ(Top<RewardListUI>("Popup"), nullptr) << "no giver: no reward window either";

  // Only a sub type 3 counter: the sub key is 0, which has no point.
  NotificationUI::RegisterProvider(Giver(kGiver));
  // With a single collector for a type, the lookup uses sub type 0 whatever was granted. Oil is
  // registered under 3, so even a grant of oil finds nothing, whereas a lone food counter under 0
  // receives every resource.
  overlay->GrantObtainables({{1, 3, 100}}, false);
  Settle(1);
  EXPECT_TRUE(Icons().empty());
  EXPECT_EQ(Shown(oil), 0);

  // A second counter: sub types are told apart; metal has none.
  ResourceCollectorTarget* food = Collector(kFood);
  NotificationUI::RegisterObtainableTarget(food, "Resource", "Food");
  NotificationUI::RegisterProvider(Giver(kGiver));
  // With two counters for type 1 the granted sub type itself becomes the key. 100 oil gives one
  // icon to the oil counter, and metal under 2 finds no entry. This call takes the static route
  // through the current instance instead of the overlay object.
  NotificationUI::FakeGrantObtainables({{1, 3, 100}, {1, 2, 100}}, false);
  Settle(1);
  EXPECT_EQ(Icons().size(), 1U);
  EXPECT_EQ(Shown(oil), 100);
}

TEST_F(FlyOutTest, ADestroyedCollectorGetsNothingAndItsPlaceCanBeTakenByAnyPoint) {
  ResourceCollectorTarget* food = Collector(kFood);
  NotificationUI::RegisterObtainableTarget(food, "Resource", "Food");
  // Metal keeps the number of living resource collectors at two once food is gone. With gold
  // alone, the lone-collector rule would look under sub type 0 and gold's icon would be lost as
  // well.
  ResourceCollectorTarget* metal = Collector(kGiver);
  NotificationUI::RegisterObtainableTarget(metal, "Resource", "Metal");
  ResourceCollectorTarget* gold = Collector(kGold);
  NotificationUI::RegisterObtainableTarget(gold, "Resource", "Gold");
  engine::DestroyImmediate(food->gameObject());
  EXPECT_EQ(NotificationUI::FindCollector(1, 0), nullptr);
  EXPECT_EQ(NotificationUI::CollectorCount(1), 2U);

  // Food's collector is gone: its icons, amount and shake go nowhere; gold flies as before.
  NotificationUI::RegisterProvider(Giver(kGiver));
  overlay->GrantObtainables({{1, 0, 100}, {1, 4, 100}}, false);
  Settle(1);
  ASSERT_EQ(Icons().size(), 1U);
  EXPECT_EQ(ValueOf(Icons()[0], "ResourceSubType").ToInt32(), 4);
  EXPECT_EQ(Point(ValueOf(Icons()[0], "TweenToTarget_To")), Expected(kGold));
  EXPECT_EQ(Shown(gold), 100);
  UIModelContextBase* icon = Icons()[0];
  // Points the icon at the destroyed food collector and triggers the arrival by hand. A resource
  // finds its own counter or none, so neither gold nor metal may shake.
  icon->SetValue("ResourceSubType", library::Value(int32_t{0}));
  overlay->TryAnimateTweenTargetOnArrival(icon);
  EXPECT_EQ(gold->gameObject()->GetComponent<tween::TweenShakeScale>(), nullptr) << "a resource does not fall back";
  EXPECT_EQ(metal->gameObject()->GetComponent<tween::TweenShakeScale>(), nullptr);

  // A new collector takes the place even with a (0, 0) point, since the old one is gone.
  ResourceCollectorTarget* again = Collector(kFood);
  MoveToCorner(again);
  NotificationUI::RegisterObtainableTarget(again, "Resource", "Food");
  EXPECT_EQ(NotificationUI::FindCollector(1, 0), again);
  EXPECT_EQ(*NotificationUI::CachedTweenTarget(1, 0), Vector2::zero());
}

TEST_F(FlyOutTest, AnArrivingIconShakesItsCollectorAfterCompletingItsRunningTweens) {
  ResourceCollectorTarget* items = Collector(kGold);
  // Registers by id as the fallback for type 0, which takes arrivals of sub types that have no
  // collector of their own.
  NotificationUI::RegisterTarget(items, 0, 0);
  ResourceCollectorTarget* food = Collector(kFood);
  NotificationUI::RegisterObtainableTarget(food, "Resource", "Food");
  // The arrival code reads the resource type and sub type from a context, so an existing context
  // can play the icon without a grant or a flight.
  UIModelContextBase* icon = overlay->ResourcesCollectorContext();

  // Another type falls back to its sub type 0 collector.
  icon->SetValue("ResourceType", library::Value(int32_t{0}));
  icon->SetValue("ResourceSubType", library::Value(int32_t{17}));
  overlay->TryAnimateTweenTargetOnArrival(icon);
  auto* shake = items->gameObject()->GetComponent<tween::TweenShakeScale>();
  ASSERT_NE(shake, nullptr);
  EXPECT_TRUE(shake->isPlaying());
  EXPECT_FLOAT_EQ(shake->duration, 1.0f);
  EXPECT_EQ(shake->strength, Vector3(0.5f, 0.5f, 0));
  EXPECT_EQ(shake->vibrato, 5);
  EXPECT_FALSE(shake->fadeOut);
  // Five swings in 1 s last 0.2 s each, and a quarter of a swing, 0.05 s, reaches its peak.
  // Without fading the peak is the full strength of 0.5 on top of a scale of 1, hence 1.5. The
  // strength on z is 0, so z stays at 1.
  h.Frame(0.05f);  // a twentieth of the shake: the top of its first swing
  EXPECT_NEAR(items->transform()->localScale().x, 1.5f, 1e-3) << "shaking";
  EXPECT_EQ(items->transform()->localScale().z, 1.0f);

  // A second arrival completes the running shake first: it rests where the first began.
  overlay->TryAnimateTweenTargetOnArrival(icon);
  EXPECT_EQ(shake->rest, Vector3::one());
  Settle(40);
  EXPECT_FALSE(shake->isPlaying());
  EXPECT_EQ(items->transform()->localScale(), Vector3::one());

  // A missing type shakes nothing; a disabled collector neither.
  UIModelContextBase* bare = overlay->MightIncreaseContext();
  overlay->TryAnimateTweenTargetOnArrival(bare);
  icon->SetValue("ResourceSubType", library::Value(int32_t{0}));
  icon->SetValue("ResourceType", library::Value(int32_t{1}));
  // The collector stays registered under (1, 0) while disabled, so this tests the enabled check at
  // arrival and not a failed lookup.
  food->SetEnabled(false);
  overlay->TryAnimateTweenTargetOnArrival(icon);
  EXPECT_EQ(food->gameObject()->GetComponent<tween::TweenShakeScale>(), nullptr);
}

TEST_F(FlyOutTest, TheCountersRegisterThemselvesFromTheirWindowAndTheCollectingButtonIsTheGiver) {
  Stack()->OpenWindow(std::make_shared<BundleUIData>());
  Settle();
  BundleUI* window = Top<BundleUI>("HUD");
  ASSERT_NE(window, nullptr);
  engine::GameObject* counters = engine::GameObject::CreateUI("Counters");
  counters->transform()->SetParent(window->transform(), false);
  engine::Canvas* root = counters->AddComponent<engine::Canvas>();
  root->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
  // The counters need a canvas drawn through a camera, since a collector gets no point without one
  // and would not be entered in the table.
  root->SetWorldCamera(camera);
  engine::GameObject* cell = engine::GameObject::CreateUI("Cell");
  cell->transform()->SetParent(counters->transform(), false);
  cell->transform()->SetPosition(kGold);
  auto* context = cell->AddComponent<SceneModelContext>();
  auto* gold = cell->AddComponent<ResourceCollectorTarget>();
  gold->ObtainableType = "Resource";
  gold->ObtainableSubType = "Gold";
  // Adding the component enabled it before its type names were set. Switching it off and on runs
  // the enabling step again with the names in place.
  gold->SetEnabled(false);
  gold->SetEnabled(true);
  EXPECT_EQ(NotificationUI::FindCollector(1, 4), nullptr) << "not registered at enabling";
  // The counter has appeared in the table once its context holds a value and two frames have run,
  // not directly at enabling.
  context->SetValue("Amount", library::Value(int64_t{3}));
  Settle(2);
  EXPECT_EQ(NotificationUI::FindCollector(1, 4), gold);

  engine::GameObject* button = engine::GameObject::CreateUI("Collect");
  button->transform()->SetParent(counters->transform(), false);
  button->AddComponent<engine::Button>();
  auto* collecting = button->AddComponent<ResourceCollectingButton>();
  collecting->SetEnabled(false);
  collecting->SetEnabled(true);
  button->GetComponent<engine::Button>()->onClick.Invoke();
  EXPECT_EQ(overlay->CachedObtainablesProvider(), button->transform());
  // TearDown destroys the fixture's camera before the base fixture is taken down. Detaching it
  // here keeps this window's canvas from pointing at a destroyed camera in between.
  root->SetWorldCamera(nullptr);
}

TEST_F(FlyOutTest, TheDeveloperGrantFliesFifteenResourcesFromTheGivenSourceAfterAFifthOfASecond) {
  ResourceCollectorTarget* food = Collector(kFood);
  NotificationUI::RegisterObtainableTarget(food, "Resource", "Food");
  NotificationUI::RegisterProvider(Giver(kGiver));
  overlay->DEBUG_GiveObt(Giver(kGold));
  h.Frame(0.1f);
  EXPECT_TRUE(Icons().empty());
  // 0.1 + 0.15 = 0.25 s passes the wait of a fifth of a second, and the extra short frame is
  // needed because a burst appears one frame after its grant.
  h.Frame(0.15f);
  h.Frame(0.01f);
  EXPECT_EQ(Icons().size(), 15U) << "sub types 0 to 14 of 20 each: one icon each, all to the one food counter";
  EXPECT_TRUE(overlay->WillSpreadRadial());
  // Fifteen grants of 20 each overwrite the shown amount, so it reads 20 and not 300.
  EXPECT_EQ(Shown(food), 20);
}

// --- power ------------------------------------------------------------------------------------

TEST_F(FlyOutTest, PowerRisesAreAnnouncedOnceTheHudIsOnTopWithTheWholeGain) {
  EXPECT_EQ(overlay->CachedMight(), 100) << "read at the first enable";
  power->power = 130;
  powerData->NotifyChange();
  // Forgetting the rise also leaves the cached power at 100. The 30 gained here are therefore not
  // lost but become part of the later announcement.
  EXPECT_FALSE(overlay->IsMightIncreasePending()) << "no collector registered yet: the rise is forgotten";
  EXPECT_EQ(overlay->CachedMight(), 100);

  ResourceCollectorTarget* might = Collector(kGold, true);
  NotificationUI::RegisterTarget(might, NotificationUI::MIGHT_ID, 0);
  Stack()->OpenWindow(std::make_shared<BundleUIData>());
  Settle();
  ASSERT_NE(Top<BundleUI>("HUD"), nullptr);
  // Two rises arrive while a window covers the HUD and must merge into one announcement. The gain
  // is 180 - 100 = 80, which includes the 30 that went unannounced above.
  power->power = 150;
  powerData->NotifyChange();
  power->power = 180;
  powerData->NotifyChange();
  EXPECT_TRUE(overlay->IsMightIncreasePending());
  UIModelContextBase* panel = overlay->MightIncreaseContext();
  ASSERT_NE(panel, nullptr);
  Settle(20);
  EXPECT_FALSE(panel->gameObject()->activeSelf()) << "a window covers the HUD";

  Top<BundleUI>("HUD")->CloseWindow();
  Settle(12);
  // Closing the window takes a number of frames, so the test polls with an upper limit. If the
  // announcement does not come, the following ASSERT reports it instead of the loop hanging.
  for (int i = 0; i < 40 && overlay->IsMightIncreasePending(); ++i) Settle(1);
  ASSERT_FALSE(overlay->IsMightIncreasePending());
  EXPECT_TRUE(panel->gameObject()->activeSelf());
  EXPECT_EQ(ValueOf(panel, "PlayerPowerDelta").ToInt64(), 80) << "measured from the value at the first enable";
  EXPECT_EQ(ValueOf(panel, "PlayerPower").ToInt64(), 180);
  // What the player reads on the panel: the gain and the new total.
  Settle(1);
  EXPECT_EQ(::vyk::testing::UIProbe::LabelText(*panel->transform(), "PowerGain"), "80");
  EXPECT_EQ(::vyk::testing::UIProbe::LabelText(*panel->transform(), "PowerTotal"), "180");
  EXPECT_EQ(ValueOf(panel, "ResourceType").ToInt32(), -5);
  EXPECT_EQ(ValueOf(panel, "ResourceSubType").ToInt32(), 0);
  EXPECT_EQ(Point(ValueOf(panel, "TweenToTarget_To")), Expected(kGold));
  EXPECT_EQ(overlay->CachedMight(), 180);
  ASSERT_NE(overlay->CachedObtainablesProvider(), nullptr) << "the panel's first child is the giver";
  EXPECT_EQ(overlay->CachedObtainablesProvider(), panel->transform()->GetChild(0));

  // A rise while the panel shows is not announced on its own.
  power->power = 190;
  powerData->NotifyChange();
  Settle(2);
  EXPECT_EQ(ValueOf(panel, "PlayerPower").ToInt64(), 180);
  EXPECT_EQ(overlay->CachedMight(), 180);

  // The panel's animation flies exactly eleven power icons, radially, from the panel.
  panel->transform()->GetChild(0)->SetPosition(kGiver);
  auto* animation = panel->GetComponent<PowerIncreasePanel>();
  ASSERT_NE(animation, nullptr);
  for (int i = 0; i < 20 && !animation->HasGranted(); ++i) Settle(1);
  ASSERT_TRUE(animation->HasGranted());
  const auto icons = Icons();
  // The number is independent of the gain: 80 on the usual scale of ten icons per 1000 would give
  // a single one. Eleven is also enough to make the burst radial.
  ASSERT_EQ(icons.size(), 11U);
  for (UIModelContextBase* icon : icons) {
    EXPECT_EQ(ValueOf(icon, "ResourceType").ToInt32(), -5);
    std::string shown;
    icon->SearchWithKey("Display/Icon", shown, false);
    EXPECT_EQ(shown, "power");
    EXPECT_EQ(Point(ValueOf(icon, "TweenToTarget_To")), Expected(kGold));
  }
  EXPECT_TRUE(overlay->WillSpreadRadial());
  EXPECT_EQ(overlay->CachedObtainablesProvider(), nullptr);

  // The animation hides the panel again; the next announcement includes the rise to 190 made
  // while the panel showed; a drop is taken silently.
  for (int i = 0; i < 40 && panel->gameObject()->activeSelf(); ++i) Settle(1);
  ASSERT_FALSE(panel->gameObject()->activeSelf()) << "the panel hides itself after its animation";
  // 200 - 180 = 20 covers both the rise to 190 during the display and the one made now.
  power->power = 200;
  powerData->NotifyChange();
  Settle(2);
  ASSERT_TRUE(panel->gameObject()->activeSelf());
  EXPECT_EQ(ValueOf(panel, "PlayerPowerDelta").ToInt64(), 20) << "from 180, the last power announced";
  Settle(1);
  EXPECT_EQ(::vyk::testing::UIProbe::LabelText(*panel->transform(), "PowerGain"), "20");
  EXPECT_EQ(::vyk::testing::UIProbe::LabelText(*panel->transform(), "PowerTotal"), "200");
  for (int i = 0; i < 40 && panel->gameObject()->activeSelf(); ++i) Settle(1);
  ASSERT_FALSE(panel->gameObject()->activeSelf());
  // A drop lowers the cached power at once, without a panel. The next rise to 175 is then a gain
  // of 5 measured from 170; measured from 200 it would not be a gain at all.
  power->power = 170;
  powerData->NotifyChange();
  EXPECT_EQ(overlay->CachedMight(), 170);
  EXPECT_FALSE(overlay->IsMightIncreasePending());
  power->power = 175;
  powerData->NotifyChange();
  Settle(2);
  EXPECT_EQ(ValueOf(panel, "PlayerPowerDelta").ToInt64(), 5);
}

// A battle report on display carries the panel's battle report control: pressed, it opens the
// report's battle log on the current game stack, with its rewards shown once loaded; any other
// notification hides the control.
class BattleLogStub final : public engine::Cloneable<BattleLogStub, AshveldUI<BattleLogUIData>> {
 public:
  BattleLogUIData* Shown() { return Data(); }
};

TEST_F(FlyOutTest, AShownBattleReportsControlOpensItsBattleLog) {
  // The stack creates windows from scenes registered by name, so the factory must be in place
  // before the control is pressed.
  engine::SceneManager::RegisterScene(BattleLogUIData::SCENE_NAME, [](engine::Scene) {
    engine::GameObject::CreateUI(BattleLogUIData::SCENE_NAME)->AddComponent<BattleLogStub>();
  });
  data::DisplayPackageData package;
  package.contents.insert_or_assign("DisplayNotification", std::string("true"));
  auto event = std::make_shared<feed::FeedEvent>();
  // The victor in the content is 7 and the notification below is made with 7 as well. That match
  // is what turns on the victor mark.
  event->SetContent(3, feed::FromEpochMilliseconds(0), feed::FeedGroup::PlayerNotification(), feed::FeedEventCategory::PlayerBattleReport,
                    0, 0, feed::FeedItemContentJsonConverter::ReadJson({{"category", 401}, {"battleId", "b-77"}, {"victor", 7}}), 0);
  const std::string button = std::string(NotificationUIData::SCENE_NAME) + "/" + NotificationOverlayUI::NOTIFICATIONS_CONTEXT_NAME + "/" +
                             NotificationOverlayUI::BATTLE_REPORT_BUTTON_NAME;
  // The control is found even while inactive, so a null result means that the path is wrong and
  // not that the control is hidden. The ASSERT also protects the dereference that follows.
  ASSERT_NE(::vyk::testing::UIProbe::Find(button), nullptr);
  EXPECT_FALSE(::vyk::testing::UIProbe::Find(button)->activeSelf()) << "nothing on display";

  NotificationUI::ProcessNotification(NotificationOverlayUI::MakeFeedNotification(event, &package, 7), true);
  const std::string panel = std::string(NotificationUIData::SCENE_NAME) + "/" + NotificationOverlayUI::NOTIFICATIONS_CONTEXT_NAME + "/";
  Settle(1);
  EXPECT_TRUE(::vyk::testing::UIProbe::Find(panel + "VictorMark")->activeSelf()) << "the player won";
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(button));
  Settle();
  BattleLogStub* log = Top<BattleLogStub>(BattleLogUIData::LAYER_NAME);
  ASSERT_NE(log, nullptr);
  ASSERT_NE(log->Shown(), nullptr);
  EXPECT_EQ(log->Shown()->ID, "b-77");
  EXPECT_EQ(log->Shown()->Type, ReportType::Battle);
  EXPECT_TRUE(log->Shown()->ShowRewards);
  Stack()->CloseAll(BattleLogUIData::LAYER_NAME);
  Settle(3);

  // The raw message replaces the report on the same panel, so the control and the victor mark must
  // be switched off and the title emptied, not left from the previous notification.
  NotificationUI::PlayNotificationRaw("Built!", std::nullopt, true);
  Settle(4);
  EXPECT_FALSE(::vyk::testing::UIProbe::Find(button)->activeSelf()) << "a message is no battle report";
  EXPECT_EQ(::vyk::testing::UIProbe::LabelText(panel + "Message"), "Built!");
  EXPECT_EQ(::vyk::testing::UIProbe::LabelText(panel + "Title"), "") << "a message without a title";
  EXPECT_FALSE(::vyk::testing::UIProbe::Find(panel + "VictorMark")->activeSelf());
  NotificationUI::PlayNotificationRaw("Done", std::string("Workshop"), true);
  Settle(4);
  EXPECT_EQ(::vyk::testing::UIProbe::LabelText(panel + "Message"), "Done");
  EXPECT_EQ(::vyk::testing::UIProbe::LabelText(panel + "Title"), "Workshop");
  // Press also refuses a hidden control, which confirms through the player's route what the
  // activeSelf check showed for the first message.
  EXPECT_FALSE(::vyk::testing::UIProbe::Press(button));
}

// A feed event on display carries the panel's feed control: pressed, it opens the chat of the
// event's group (an alliance's group the alliance chat, the player's notifications the system
// chat); an event of a realm's group opens no chat, and a battle report has no feed control.
class ChatStub final : public engine::Cloneable<ChatStub, AshveldUI<ChatUIData>> {
 public:
  ChatUIData* Shown() { return Data(); }
};

TEST_F(FlyOutTest, AShownFeedEventsControlOpensTheChatOfItsGroup) {
  engine::SceneManager::RegisterScene(ChatUIData::SCENE_NAME, [](engine::Scene) {
    engine::GameObject::CreateUI(ChatUIData::SCENE_NAME)->AddComponent<ChatStub>();
  });
  data::DisplayPackageData package;
  package.contents.insert_or_assign("DisplayNotification", std::string("true"));
  const std::string button = std::string(NotificationUIData::SCENE_NAME) + "/" + NotificationOverlayUI::NOTIFICATIONS_CONTEXT_NAME + "/" +
                             NotificationOverlayUI::OPEN_FEED_BUTTON_NAME;
  // Builds a new event per call and puts it on display. Only group and category vary, so a
  // difference in the opened chat comes from them. The package is captured by reference and lives
  // for the whole test.
  const auto show = [&package](feed::FeedGroup pGroup, feed::FeedEventCategory pCategory) {
    auto event = std::make_shared<feed::FeedEvent>();
    event->SetContent(5, feed::FromEpochMilliseconds(0), pGroup, pCategory, 0, 0,
                      feed::FeedItemContentJsonConverter::ReadJson({{"category", static_cast<int32_t>(pCategory)}}), 0);
    NotificationUI::ProcessNotification(NotificationOverlayUI::MakeFeedNotification(event, &package, 7), true);
  };
  ASSERT_NE(::vyk::testing::UIProbe::Find(button), nullptr);
  EXPECT_FALSE(::vyk::testing::UIProbe::Find(button)->activeSelf()) << "nothing on display";
  for (const auto& [group, category, chat] :
       {std::tuple{feed::FeedGroup::AllianceChat(12), feed::FeedEventCategory::AllianceChatMessage, ChatUIData::ChatUIDataType::Alliance},
        std::tuple{feed::FeedGroup::PlayerNotification(), feed::FeedEventCategory::PlayerMercenaryRescued, ChatUIData::ChatUIDataType::System}}) {
    show(group, category);
    // No frame runs between showing the event and pressing, so the control must already be active
    // when ProcessNotification returns.
    ASSERT_TRUE(::vyk::testing::UIProbe::Press(button));
    Settle();
    ChatStub* shown = Top<ChatStub>("HUD");
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(shown->Shown(), nullptr);
    EXPECT_EQ(shown->Shown()->FeedType, chat);
    // Each chat is closed before the next event. One left open would be found by the next Top
    // call, and the later check that a realm's event opens nothing would fail.
    Stack()->CloseAll("HUD");
    Settle(3);
  }
  show(feed::FeedGroup::Realm(3), feed::FeedEventCategory::RealmMercenaryRescued);
  // The control is active and can be pressed for a realm's event too; it is the press that leads
  // to no chat.
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(button));
  Settle();
  EXPECT_EQ(Top<ChatStub>("HUD"), nullptr) << "a realm's event opens no chat";
  auto report = std::make_shared<feed::FeedEvent>();
  report->SetContent(6, feed::FromEpochMilliseconds(0), feed::FeedGroup::PlayerNotification(), feed::FeedEventCategory::PlayerBattleReport, 0,
                     0, feed::FeedItemContentJsonConverter::ReadJson({{"category", 401}, {"battleId", "b-78"}, {"victor", 7}}), 0);
  NotificationUI::ProcessNotification(NotificationOverlayUI::MakeFeedNotification(report, &package, 7), true);
  // The realm's event had this control showing, so the report has to switch it off, and it must do
  // so at once because no frame has run since.
  EXPECT_FALSE(::vyk::testing::UIProbe::Find(button)->activeSelf()) << "a battle report has its own control";
}

}  // namespace
}  // namespace vyk::quillon::gametest

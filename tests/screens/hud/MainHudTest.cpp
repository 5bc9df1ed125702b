// The player base's HUD, its navigation bar and the badge views over the real window stacks: the
// HUD's model keys and closing, the base camera following the HUD's activation, the buttons as a
// table of (operation, window, stack, open kind), the bar's toggling, its idle flag and the
// base/map button with its throttle and a transition under way.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/flow/GameContextManager.h"
#include "app/flow/TransitionNotifications.h"
#include "assets/loaders/CameraSharedData.h"
#include "base/MainHUDData.h"
#include "binding/context/SceneModelContext.h"
#include "logic/actions/BaseWindowUIData.h"
#include "logic/actions/GameFunctionMap.h"
#include "logic/actions/GameWindowUIData.h"
#include "logic/actions/ITechManager.h"
#include "logic/conditions/PlayerBaseNotifications.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "screens/hud/MainHud.h"
#include "screens/hud/HudIdentityAndEvent.h"
#include "screens/feed/MiniChatBar.h"
#include "player/ICalendarManager.h"
#include "player/GiftbarSharedData.h"
#include "player/StandaloneLeaderboardManager.h"
#include "app/startup/BaseGameManager.h"
#include "platform/engine/Button.h"
#include "screens/hud/NavigationBar.h"
#include "screens/hud/NoticeableCollection.h"
#include "ui/game/NoticeableSharedData.h"
#include "screens/hud/NoticeableManager.h"
#include "screens/hud/PlayerPropertyUI.h"
#include "platform/engine/Text.h"
#include "data/text/GameText.h"
#include "scripting/commands/AshveldCommandLibrary.h"
#include "tests/support/PowerRecord.h"
#include "tests/support/LocalUserRecord.h"
#include "tests/support/UIProbe.h"
#include "tests/app/NullGameData.h"
#include "data/core/BuildingGameData.h"
#include "data/core/ManufacturingGameData.h"
#include "economy/production/ManufacturingSharedData.h"
#include "tests/ui/game/GameWindowTestSupport.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/Image.h"
#include "platform/engine/Screen.h"
#include "ui/windows/input/AshButton.h"
#include "log/Debug.h"
#include "screens/social/quests/notifications/NotificationOverlayUI.h"
#include "ui/game/CoverContextUI.h"
#include "ui/windows/widgets/PopInUI.h"

namespace vyk::quillon::gametest {
namespace {

using vyk::testing::UIProbe;

// A window standing in for the screens the HUD opens, registered under their scene names.
class StubWindow final : public engine::Cloneable<StubWindow, AshveldUI<WindowUIData>> {};

// The loader runs when the scene is opened, later than this call, so it copies the name: callers
// pass string literals, and the temporary string made from one is gone by then. It builds one UI
// object of the scene's name carrying a StubWindow, which is enough for the stack to hold a window
// that can be counted.
void RegisterStub(const std::string& pScene) {
  engine::SceneManager::RegisterScene(pScene, [pScene](engine::Scene) {
    engine::GameObject::CreateUI(pScene)->AddComponent<StubWindow>();
  });
}

// A base that has no buildings and answers just the number of constructions still possible.
// Setting `available` tells nobody: a test has to call NotifyChange on the data container before
// the HUD reads the new number.
class FakeBase final : public PlayerBaseSharedData {
 public:
  std::shared_ptr<IPlayerBaseBuilding> GetBuilding(int64_t) const override { return nullptr; }
  void GetAllBuildings(std::vector<std::shared_ptr<IPlayerBaseBuilding>>&) const override {}
  std::shared_ptr<IPlayerBaseBuilding> GetNextCompletedBuilding() const override { return nullptr; }
  int32_t GetBusyBuildingCount() const override { return 0; }
  int32_t GetNumberOfAvailableConstructions(library::IDataCenter*) const override { return available; }
  int32_t available = 0;
};

// A building reduced to its type and level, the pair by which a building's shop is looked up in
// the game data.
class Building final : public IPlayerBaseBuilding {
 public:
  Building(int32_t pType, int32_t pLevel) : type(pType), level(pLevel) {}
  int32_t BuildingType() const override { return type; }
  int32_t BuildingLevel() const override { return level; }
  int32_t type;
  int32_t level;
};

// A base whose buildings a test swaps through its own pointer. As with FakeBase, changing the list
// announces nothing by itself.
class BuildingsBase final : public PlayerBaseSharedData {
 public:
  std::shared_ptr<IPlayerBaseBuilding> GetBuilding(int64_t) const override { return nullptr; }
  void GetAllBuildings(std::vector<std::shared_ptr<IPlayerBaseBuilding>>& pOutput) const override {
    // Appends to the caller's vector and leaves what it already holds in place; a caller that
    // reuses a vector has to clear it first.
    pOutput.insert(pOutput.end(), buildings.begin(), buildings.end());
  }
  std::shared_ptr<IPlayerBaseBuilding> GetNextCompletedBuilding() const override { return nullptr; }
  int32_t GetBusyBuildingCount() const override { return 0; }
  std::vector<std::shared_ptr<IPlayerBaseBuilding>> buildings;
};

// Type 7 at level 1 runs the shop "barracks" (5 s an order); type 8 at level 1 runs "instant"
// (0 s an order); type 9 names a shop the table lacks.
class ShopsGameData final : public testing::NullGameData {
 public:
  ShopsGameData() {
    data::BuildingDataStorage buildings;
    // The containers of these tables are reached through `->` and are emplaced first, here and for
    // the levels, shops and merchandise below. Inserting into one that was not emplaced would go
    // through an empty holder.
    buildings.buildings.emplace();
    for (const auto& [type, shop] : std::vector<std::pair<int32_t, std::string>>{{7, "barracks"}, {8, "instant"}, {9, "gone"}}) {
      data::BuildingLevelData level;
      level.LevelID = 1;
      level.ManufacturingReference = shop;
      data::BuildingData building;
      building.Type = type;
      building.dataByLevel.emplace();
      // The key repeats the LevelID, and level 1 is the one level entered. A building of type 7 at
      // level 2 therefore finds no level and no shop, a row the manufacturing test relies on.
      building.dataByLevel->try_emplace(1, level);
      buildings.buildings->push_back(building);
    }
    buildingTable = std::make_shared<const BuildingGameData>(std::move(buildings));
    data::ManufacturingDataStorage shops;
    shops.manufacturingByName.emplace();
    for (const auto& [name, seconds] : std::vector<std::pair<std::string, float>>{{"barracks", 5.0F}, {"instant", 0.0F}}) {
      data::ManufacturingMerchandise unit;
      // Both shops sell the same item, so the seconds on the next line are what sets "barracks"
      // apart from "instant".
      unit.Obtainable = data::Obtainable{3, 1, 1};
      unit.CostInSecondsPerOrder = std::make_shared<data::BoostableFloat>(seconds, std::vector<int32_t>{}, "");
      data::ManufacturingData shop;
      shop.Reference = name;
      shop.merchandiseByIndex.emplace();
      shop.merchandiseByIndex->try_emplace(0, unit);
      shops.manufacturingByName->try_emplace(name, shop);
    }
    // Both tables are built once and handed out as shared pointers to const, so each reader sees
    // the same unchanging data for as long as it holds one.
    shopTable = std::make_shared<const ManufacturingGameData>(std::move(shops));
  }
  std::shared_ptr<const BuildingGameData> Building() const override { return buildingTable; }
  std::shared_ptr<const ManufacturingGameData> Manufacturing() const override { return shopTable; }

 private:
  std::shared_ptr<const BuildingGameData> buildingTable;
  std::shared_ptr<const ManufacturingGameData> shopTable;
};

// A calendar service that is initialised when the test says so.
class FakeCalendars final : public BaseGameManager, public ICalendarManager {
 public:
  StartupDeclarations GetStartupDeclarations() override { return {}; }
  const quillon::CalendarUtility& CalendarUtility() const override { return utility; }
  // Subscribers are dropped, so no calendar tick can write the featured event in a test. What
  // remains to trigger a write are the changes of the data records.
  void SubscribeCalendarTicked(const CalendarTickedEvent::SimpleDelegate&) override {}
  void UnsubscribeCalendarTicked(const CalendarTickedEvent::SimpleDelegate&) override {}
  // Runs the two steps of the base manager in their order, both inside this call. Until a test
  // calls it the service is bound but counts as not initialised, the state in which the HUD has to
  // hold back.
  void Initialize() {
    PrepareForInitialization();
    FinishInitialization();
  }

 private:
  quillon::CalendarUtility utility;
};

// Research is busy by default, so it gives the base no reason to be idle unless a test clears the
// flag. The manufacturing test leans on this default: its idle result then comes from the
// buildings alone. The upgrade calls start nothing and return null.
class FakeTech final : public ITechManager {
 public:
  std::shared_ptr<library::ITask<void>> UpgradeTech(int32_t) override { return nullptr; }
  std::shared_ptr<library::ITask<void>> UpgradeTechNow(int32_t) override { return nullptr; }
  bool IsTechQueueBusy() const override { return busy; }
  bool busy = true;
};

class MainHudTest : public GameWindowFixture {
 protected:
  // The base fixture is set up first, and the scenes and bindings are added on top of it. Both are
  // in place before a test opens a HUD, so the buttons find their scenes and the HUD its services
  // from the start.
  void SetUp() override {
    GameWindowFixture::SetUp();
    MainHud::RegisterScene();
    // A scene named in one of the button tables below has to be on this list, for the tests count
    // the windows that really opened on the stack. A new table row for another screen needs its
    // scene added here.
    for (const char* scene : {"CommanderProfileUI", "BundleUI", "VipUI", "ItemsCarouselUI", "BaseBuilderUI", "TechUI",
                              "SquadManagementUI", "CalendarEventListUI", "TransitionUI", "MercenaryCenterUI",
                              "GearInventoryUI", "ChatUI", "AllianceProfileUI", "JoinCreateAllianceUI", "AllianceUI",
                              "MissionUI", "FeedUI", "CodexUI", "InfoUI"}) {
      RegisterStub(scene);
    }
    container.BindInstance<library::IGameContextManager>(contexts);
    container.BindInstance<ITechManager>(tech);
  }

  // Opens a HUD on the base stack, lets it settle and looks it up again, since what the stack
  // shows is its own copy. The result is null if none came up, which is why the tests assert on it
  // before using it.
  MainHud* OpenHud() {
    windows->PlayerBaseStack()->OpenWindow(std::make_shared<MainHUDData>());
    Settle();
    return Hud();
  }
  // Searches the "HUD" layer of the base stack. Other windows can share that layer, such as the
  // "InfoUI" opened there by the throttle test, so the cast picks out the HUD and passes over the
  // rest; an empty reference casts to null and is passed over too. No such layer, or no HUD on it,
  // gives null.
  MainHud* Hud() const {
    const LayerData* layer = WindowUIStackHelper::FindLayer("HUD", windows->PlayerBaseStack()->GetStackLayerIndexMap(),
                                                            windows->PlayerBaseStack()->GetStackLayers());
    if (layer == nullptr) return nullptr;
    for (const auto& window : layer->windows) {
      if (auto* hud = dynamic_cast<MainHud*>(window.Get())) return hud;
    }
    return nullptr;
  }
  // The windows of a scene on a stack.
  static int Count(WindowUIStack* pStack, const std::string& pScene) {
    int count = 0;
    for (const LayerData& layer : pStack->GetStackLayers()) {
      for (const auto& window : layer.windows) {
        const IWindowUI* shown = window.Get();
        // The scene name in the window's data is compared, not the class, because the stubs are
        // all of one class. Empty references and windows without data are skipped, so a window
        // that has gone is not counted.
        if (shown != nullptr && shown->WindowData() && shown->WindowData()->WindowSceneName() == pScene) ++count;
      }
    }
    return count;
  }
  // Looks below the given HUD, so the bar returned belongs to that copy and goes with it: after
  // the HUD is closed the pointer must be fetched again. The HUD passed in must not be null; a HUD
  // without the child gives null.
  NavigationBar* Bar(MainHud* pHud) const {
    engine::Transform* child = pHud->transform()->Find("NavigationBar");
    return child != nullptr ? child->gameObject()->GetComponent<NavigationBar>() : nullptr;
  }

  std::shared_ptr<library::GameContextManager> contexts = std::make_shared<library::GameContextManager>(nullptr);
  // The test and the container share this object, so a test can flip `busy` after the HUD has been
  // opened and the next evaluation sees it.
  std::shared_ptr<FakeTech> tech = std::make_shared<FakeTech>();
};

TEST_F(MainHudTest, ThePlayerIdIsWrittenOnceAUserIsKnownAndTheSupplyAtTheFirstBaseChange) {
  // The record holds 3 before the HUD opens, which makes the missing supply key below meaningful:
  // the number was there to be read, but opening the HUD does not write it.
  auto base = std::make_shared<FakeBase>();
  base->available = 3;
  h.dataCenter->CreateDataContainer<PlayerBaseSharedData>(PlayerBaseSharedData::DATA_KEY, base);
  MainHud* hud = OpenHud();
  ASSERT_NE(hud, nullptr);
  UIModelContextBase* context = hud->modelContext();
  ASSERT_NE(context, nullptr);
  library::Value value;
  EXPECT_FALSE(context->SearchWithKey(MainHud::PLAYER_ID_KEY, value, false)) << "no user yet";
  EXPECT_FALSE(context->SearchWithKey(MainHud::BUILDING_SUPPLY_AVAILABLE_KEY, value, false))
      << "the supply waits for the first change of the base record";
  Settle(2);
  EXPECT_FALSE(hud->transform()->Find(MainHud::BUILDING_SUPPLY_LABEL)->gameObject()->activeInHierarchy())
      << "no count shows before the base has told it";

  // The id is 1 shifted by 40, that is 1099511627776. Its lower 32 bits are all 0, so an id cut to
  // 32 bits anywhere on its way to the model or the label would show as 0 and fail here.
  h.dataCenter->CreateDataContainer<UserSharedData>(UserSharedData::KEY, std::make_shared<testing::LocalUserRecord>(int64_t{1} << 40));
  EXPECT_EQ(Read<int64_t>(context, MainHud::PLAYER_ID_KEY), int64_t{1} << 40);
  Settle(2);
  EXPECT_EQ(UIProbe::LabelText(*hud->transform(), hudparts::PLAYER_ID_LABEL), "1099511627776") << "the HUD shows the player's id";
  // The change is announced by hand, and the model key is written within the call: it is read on
  // the next line without a frame between. The label takes its text from the model later, hence
  // the Settle before its text is checked.
  h.dataCenter->GetDataContainer<PlayerBaseSharedData>(PlayerBaseSharedData::DATA_KEY)->NotifyChange();
  EXPECT_EQ(Read<int32_t>(context, MainHud::BUILDING_SUPPLY_AVAILABLE_KEY), 3);
  // Reading the number alone would not settle how it is stored, so the raw value is fetched and
  // its type checked.
  context->SearchWithKey(MainHud::BUILDING_SUPPLY_AVAILABLE_KEY, value, false);
  EXPECT_TRUE(value.Is<int32_t>()) << "a 32-bit value";
  Settle(2);
  EXPECT_EQ(vyk::testing::UIProbe::LabelText(*hud->transform(), MainHud::BUILDING_SUPPLY_LABEL), "3")
      << "the HUD shows how many constructions the player can still start";
  EXPECT_TRUE(hud->transform()->Find(MainHud::BUILDING_SUPPLY_LABEL)->gameObject()->activeInHierarchy());
  // A second change proves that the label follows the record, not just its first announcement: 3
  // becomes 1 after another NotifyChange.
  base->available = 1;
  h.dataCenter->GetDataContainer<PlayerBaseSharedData>(PlayerBaseSharedData::DATA_KEY)->NotifyChange();
  Settle(2);
  EXPECT_EQ(vyk::testing::UIProbe::LabelText(*hud->transform(), MainHud::BUILDING_SUPPLY_LABEL), "1");
}

// The quest tracker's badge shows how many tasks wait to be claimed, and only while one does.
TEST_F(MainHudTest, TheTasksBadgeCountsTheTasksWaitingToBeClaimedAndHidesWithoutOne) {
  // A source that knows one type, the completed tasks, and answers 0 for others. `list` is a
  // member because the items are returned by reference and must outlive the call.
  class Tasks final : public INoticeableSource {
   public:
    int32_t GetCountForType(const std::string& pRef) override {
      return pRef == NoticeableSharedData::COMPLETED_PLAYER_TASKS_KEY ? waiting : 0;
    }
    const ContextItems& GetContextItemsForType(const std::string&) override { return list; }
    ContextItems list;
    int32_t waiting = 2;
  };
  auto tasks = std::make_shared<Tasks>();
  NoticeableManager::Sources sources;
  // The tasks are the one source given to the manager. It is initialised before the HUD opens, so
  // the count of 2 is already in the record when the badge first reads it.
  sources.tasks = tasks;
  auto manager = std::make_shared<NoticeableManager>(h.dataCenter, std::move(sources));
  manager->InitializeManager();
  MainHud* hud = OpenHud();
  ASSERT_NE(hud, nullptr);
  engine::Transform* badge = hud->transform()->Find(MainHud::TASKS_BADGE);
  ASSERT_NE(badge, nullptr);
  engine::Transform* count = badge->Find(MainHud::TASKS_BADGE_COUNT);
  ASSERT_NE(count, nullptr);
  Settle(2);
  EXPECT_TRUE(count->gameObject()->activeInHierarchy());
  EXPECT_EQ(vyk::testing::UIProbe::LabelText(*badge, MainHud::TASKS_BADGE_COUNT), "2");
  tasks->waiting = 0;
  // The source does not announce its changes, so the manager is told which type to read again.
  // Without this call the badge would have no cause to move from 2 to hidden.
  manager->OnTypesChanged({NoticeableSharedData::COMPLETED_PLAYER_TASKS_KEY});
  Settle(2);
  EXPECT_FALSE(count->gameObject()->activeInHierarchy()) << "no badge count without a task to claim";
}

// The chat and feed buttons of the bar carry the unread badges the feed service counts: the
// private conversations on the chat button, the alliance's streams on the alliance chat button,
// the personal notifications on the feed button; each shows only while its count is above 0.
TEST_F(MainHudTest, TheBarsChatAndFeedButtonsShowTheirUnreadCounts) {
  class Feed final : public INoticeableSource {
   public:
    int32_t GetCountForType(const std::string& pRef) override {
      // Looks the key up with find, since operator[] would insert an entry for each type asked
      // about. A type not in the map counts as 0.
      const auto found = counts.find(pRef);
      return found != counts.end() ? found->second : 0;
    }
    const ContextItems& GetContextItemsForType(const std::string&) override { return list; }
    ContextItems list;
    std::map<std::string, int32_t> counts{{NoticeableSharedData::UNREAD_PRIVATE_KEY, 3},
                                          {NoticeableSharedData::UNREAD_ALLIANCE_KEY, 1},
                                          {NoticeableSharedData::UNREAD_PERSONAL_KEY, 0}};
  };
  auto feed = std::make_shared<Feed>();
  NoticeableManager::Sources sources;
  sources.feed = feed;
  auto manager = std::make_shared<NoticeableManager>(h.dataCenter, std::move(sources));
  manager->InitializeManager();
  MainHud* hud = OpenHud();
  ASSERT_NE(hud, nullptr);
  NavigationBar* bar = Bar(hud);
  ASSERT_NE(bar, nullptr);
  Settle(2);
  // Gives three kinds of answer: the count's text while it shows, an empty string while the count
  // is hidden, and "no badge" if the button has none. A lost badge therefore cannot pass for a
  // hidden one in the rows that expect "".
  const auto shown = [&](const char* pButton) -> std::string {
    engine::Transform* badge =
        bar->transform()->Find(std::string(pButton) + "/" + NavigationBar::UNREAD_BADGE);
    if (badge == nullptr) return "no badge";
    engine::Transform* count = badge->Find(NoticeableAmountWidget::COUNT_LABEL);
    if (count == nullptr || !count->gameObject()->activeInHierarchy()) return "";
    return vyk::testing::UIProbe::LabelText(*badge, NoticeableAmountWidget::COUNT_LABEL);
  };
  const struct {
    const char* button;
    const char* before;
    const char* after;
  } cases[] = {{NavigationBar::GLOBAL_BUTTON, "3", ""},
               {NavigationBar::ALLIANCE_FEED_BUTTON, "1", "1"},
               {NavigationBar::MY_FEED_BUTTON, "", "2"}};
  for (const auto& c : cases) EXPECT_EQ(shown(c.button), c.before) << c.button;
  // The player read the private lines; two personal notifications arrive.
  feed->counts[NoticeableSharedData::UNREAD_PRIVATE_KEY] = 0;
  // The two counts move in opposite directions: private from 3 to 0, which hides its badge, and
  // personal from 0 to 2, which brings one up.
  feed->counts[NoticeableSharedData::UNREAD_PERSONAL_KEY] = 2;
  // The alliance key is left out of the announced types. Its row expects "1" before and after, so
  // the test also shows that a badge whose type did not change keeps its count.
  manager->OnTypesChanged({NoticeableSharedData::UNREAD_PRIVATE_KEY, NoticeableSharedData::UNREAD_PERSONAL_KEY});
  Settle(2);
  for (const auto& c : cases) EXPECT_EQ(shown(c.button), c.after) << c.button;
}

TEST_F(MainHudTest, TheFeaturedEventWaitsForTheCalendarServiceOnLeaderboardChangesOnly) {
  // The service is bound before the HUD opens but not initialised, so the HUD can find it and
  // still has to wait. The test keeps the pointer to initialise it later.
  auto calendars = std::make_shared<FakeCalendars>();
  container.BindInstance<ICalendarManager>(calendars);
  MainHud* hud = OpenHud();
  ASSERT_NE(hud, nullptr);
  UIModelContextBase* context = hud->modelContext();
  library::Value value;
  EXPECT_FALSE(context->SearchWithKey("calendarEvent", value, false)) << "the calendars are not initialised yet";
  const auto leaderboards = h.dataCenter->GetDataContainer<standalone::StandaloneLeaderboardSharedData>(
      standalone::StandaloneLeaderboardSharedData::KEY);
  // The leaderboards change while the calendars are not ready: the change is let pass and the key
  // stays unwritten.
  leaderboards->NotifyChange();
  EXPECT_FALSE(context->SearchWithKey("calendarEvent", value, false));
  // A gift-bar change writes it whatever the calendars' state: no event is featured here.
  h.dataCenter->GetDataContainer<GiftbarSharedData>(GiftbarSharedData::KEY)->NotifyChange();
  ASSERT_TRUE(context->SearchWithKey("calendarEvent", value, false));
  ASSERT_NE(value.AsDictionary(), nullptr);
  // The absence of an event is written as an empty dictionary under the key, which differs from a
  // key never written. The searches above returned false; this one returns true with nothing
  // inside.
  EXPECT_TRUE(value.AsDictionary()->empty());
  Settle(2);
  engine::Transform* featured = hud->transform()->Find(std::string(hudparts::FEATURED_EVENT) + "/" + hudparts::FEATURED_EVENT_CONTENT);
  ASSERT_NE(featured, nullptr);
  EXPECT_FALSE(featured->gameObject()->activeInHierarchy()) << "no event is featured: the HUD shows none";
  // Without a bundle on sale the promoted widget's control is hidden.
  engine::Transform* promoted = hud->transform()->Find(std::string(MainHud::PROMOTED_BUNDLE) + "/" + MainHud::PROMOTED_BUNDLE_BUTTON);
  ASSERT_NE(promoted, nullptr);
  EXPECT_FALSE(promoted->gameObject()->activeInHierarchy());
  // A press on the hidden control has to report false, so the button is out of reach as well as
  // out of sight.
  EXPECT_FALSE(UIProbe::Press(*hud->gameObject(), std::string(MainHud::PROMOTED_BUNDLE) + "/" + MainHud::PROMOTED_BUNDLE_BUTTON));
  // Removes the value the gift-bar change wrote. The last search could otherwise succeed on that
  // old value and prove nothing about the leaderboards.
  context->ClearValue("calendarEvent");
  ASSERT_FALSE(context->SearchWithKey("calendarEvent", value, false));
  // The service becomes ready first and the leaderboards change after it. It is the same change
  // that wrote nothing above, so the calendars' state is what makes the difference.
  calendars->Initialize();
  leaderboards->NotifyChange();
  EXPECT_TRUE(context->SearchWithKey("calendarEvent", value, false));
}

TEST_F(MainHudTest, ASecondCloseAsksNothingAndEditingTheBaseIsRefusedWhileClosing) {
  MainHud* hud = OpenHud();
  ASSERT_NE(hud, nullptr);
  int resets = 0;
  // Counts the selection resets EditBase sends. The count tells whether EditBase got past its
  // check for a closing HUD, even where no window opens.
  h.bus->AddListener(PlayerBaseNotifications::RESET_SELECTION, library::NotifyDelegate<>([&] { ++resets; }));
  // Closing marks the HUD at once but leaves it on the stack until the frames below have run. The
  // second CloseWindow and the EditBase fall into that gap, where the object still exists and can
  // be called.
  hud->CloseWindow();
  EXPECT_TRUE(hud->IsClosing);
  hud->CloseWindow();
  hud->EditBase();
  EXPECT_EQ(resets, 0);
  Settle();
  EXPECT_EQ(Hud(), nullptr);
  EXPECT_EQ(Count(windows->PlayerBaseStack(), "BaseBuilderUI"), 0) << "EditBase while closing opens nothing";

  // A new HUD is open again; editing keeps it under the builder.
  hud = OpenHud();
  ASSERT_NE(hud, nullptr);
  EXPECT_FALSE(hud->IsClosing);
  // On an open HUD the same call does both things refused above: it sends one reset and opens one
  // builder.
  hud->EditBase();
  Settle();
  EXPECT_EQ(resets, 1);
  EXPECT_EQ(Count(windows->PlayerBaseStack(), "BaseBuilderUI"), 1);
  // Compares the pointers: the HUD under the builder is the very object opened before, not a new
  // one.
  EXPECT_EQ(Hud(), hud);
}

TEST_F(MainHudTest, TheBaseCameraFollowsTheHudOntoTheMapAndBack) {
  engine::GameObject* cameraObject = engine::GameObject::Create("BaseCamera");
  // The camera sits on an object of its own, outside the HUD. Hiding the HUD cannot take it along
  // through the hierarchy, so a change of its active state is the HUD's doing.
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  MainHud* hud = OpenHud();
  ASSERT_NE(hud, nullptr);
  // Without a camera record the HUD only hides and shows.
  windows->ViewMap();
  // This round trip runs before a camera record exists. It expects nothing beyond coming through,
  // as the HUD must bear being hidden and shown without one.
  Settle();
  windows->ViewBase();
  Settle();
  // The record arrives while the HUD is already open, so a camera looked up just once at opening
  // would not be enough.
  h.dataCenter->CreateDataContainer<CameraSharedData>(CameraSharedData::BASE_KEY,
                                                      std::make_shared<CameraSharedDataInternal>(camera));
  windows->ViewMap();
  Settle();
  EXPECT_FALSE(cameraObject->activeSelf()) << "the map hides the base stack and with it the base camera";
  windows->ViewBase();
  Settle();
  EXPECT_TRUE(cameraObject->activeSelf());
}

// The HUD's own controls (game buttons on the copy the stack opened) run their operations.
TEST_F(MainHudTest, TheButtonsOpenTheirWindowsOnTheirStacksExclusivelyOrPlainly) {
  struct Case {
    const char* button;
    const char* scene;
    int afterTwoPresses;  // 1: exclusive, 2: plain
  };
  // The same screen can be reached in two ways. STORE_BUTTON leaves one "BundleUI" after two
  // presses while "TopBar/Gold" leaves two, and the two profile buttons differ likewise, so how a
  // window opens belongs to the button and not to the screen.
  const Case cases[] = {
      {MainHud::PROFILE_BUTTON, "CommanderProfileUI", 1},  {MainHud::STORE_BUTTON, "BundleUI", 1},
      {MainHud::VIP_BUTTON, "VipUI", 1},                   {MainHud::DRAWS_BUTTON, "ItemsCarouselUI", 2},
      {MainHud::EDIT_BASE_BUTTON, "BaseBuilderUI", 1},     {MainHud::RESEARCH_BUTTON, "TechUI", 1},
      {MainHud::SQUADS_BUTTON, "SquadManagementUI", 2},    {MainHud::EVENTS_BUTTON, "CalendarEventListUI", 1},
      {"TopBar/Gold", "BundleUI", 2},
      {"TopBar/Profile", "CommanderProfileUI", 2},
  };
  // Each row starts with a fresh HUD and ends with a reset stack. Rows share scenes, and a window
  // left by one row would be counted in a later one.
  for (const Case& c : cases) {
    MainHud* hud = OpenHud();
    ASSERT_NE(hud, nullptr) << c.button;
    engine::Transform* found = hud->transform()->Find(c.button);
    ASSERT_NE(found, nullptr) << c.button;
    // The component is asked for as the base class and then cast, so the failure tells an ordinary
    // engine button from the game's own kind.
    auto* button = dynamic_cast<AshButton*>(found->gameObject()->GetComponent<engine::Button>());
    ASSERT_NE(button, nullptr) << c.button << ": a game button";
    // Both presses come before any settling, so the second arrives while the first window is still
    // on its way. An exclusive opening must recognise that window and leave 1; a plain one stacks
    // a second and gives 2.
    EXPECT_TRUE(UIProbe::Press(*hud->gameObject(), c.button)) << c.button;
    EXPECT_TRUE(UIProbe::Press(*hud->gameObject(), c.button)) << c.button;
    Settle();
    EXPECT_EQ(Count(windows->PlayerBaseStack(), c.scene), c.afterTwoPresses) << c.button;
    windows->PlayerBaseStack()->ResetStack();
    Settle();
  }
}

TEST_F(MainHudTest, TheBarsButtonsOpenTheirWindowsExclusivelyOrPlainly) {
  MainHud* hud = OpenHud();
  ASSERT_NE(hud, nullptr);
  NavigationBar* bar = Bar(hud);
  ASSERT_NE(bar, nullptr);
  // Each operation through the bar's control bound to it.
  struct Case {
    const char* operation;
    const char* button;
    const char* scene;
    int afterTwoPresses;  // 1: exclusive, 2: plain
  };
  // The operation's name serves as the text of a failure; what runs is the press on the control
  // beside it. "GearButton" and "ItemsButton" lead to the same scene, which is why the layers are
  // cleared between rows.
  const std::vector<Case> cases = {
      {"OnMercButtonClicked", "MercButton", "MercenaryCenterUI", 1},
      {"OnSquadButtonClicked", "SquadButton", "SquadManagementUI", 1},
      {"OnEventsButtonClicked", "EventsButton", "CalendarEventListUI", 1},
      {"OnResearchButtonClicked", "ResearchButton", "TechUI", 1},
      {"OnGearButtonClicked", "GearButton", "GearInventoryUI", 1},
      {"OnItemsButtonClicked", "ItemsButton", "GearInventoryUI", 1},
      {"OnGlobalButtonClicked", NavigationBar::GLOBAL_BUTTON, "ChatUI", 1},
      {"OnAllianceButtonClicked", NavigationBar::ALLIANCE_BUTTON, "JoinCreateAllianceUI", 1},
      {"OnAllianceSearchButtonClicked", "AllianceSearchButton", "AllianceUI", 1},
      {"OnPVEButtonClicked", "PVEButton", "MissionUI", 2},
      {"OnMyFeedButtonClicked", NavigationBar::MY_FEED_BUTTON, "FeedUI", 1},
      {"OnGachaButtonClicked", "GachaButton", "ItemsCarouselUI", 2},
      {"OnInfoButtonClicked", "InfoButton", "CodexUI", 2},
  };
  for (const Case& c : cases) {
    const std::string control = std::string("NavigationBar/") + c.button;
    EXPECT_TRUE(UIProbe::Press(*Hud()->gameObject(), control)) << c.operation;
    EXPECT_TRUE(UIProbe::Press(*Hud()->gameObject(), control)) << c.operation;
    Settle();
    EXPECT_EQ(Count(windows->PlayerBaseStack(), c.scene), c.afterTwoPresses) << c.operation;
    if (std::string(c.scene) == "FeedUI") {
      // The count shows that a feed opened, but not which one. The data of the open window is read
      // to check what the bar asked for: with no alliance, the system feed and an alliance id of
      // -1.
      const auto feed = std::dynamic_pointer_cast<FeedUIData>(
          WindowUIStackHelper::FindWindow("FeedUI", windows->PlayerBaseStack()->GetStackLayers())->WindowData());
      ASSERT_NE(feed, nullptr);
      EXPECT_EQ(feed->FeedType(), FeedUIData::FeedUIDataType::System) << "no alliance: the system feed";
      EXPECT_EQ(feed->allianceID, -1);
    }
    if (std::string(c.scene) == "MissionUI") {
      const auto mission = std::dynamic_pointer_cast<MissionUIData>(
          WindowUIStackHelper::FindWindow("MissionUI", windows->PlayerBaseStack()->GetStackLayers())->WindowData());
      ASSERT_NE(mission, nullptr);
      EXPECT_EQ(mission->BuildingID, 305);
    }
    // Closes the windows of these two layers, the HUD among them, and opens a new HUD. The bar
    // went with the old HUD, so it is fetched again below; `hud` from the start of the test is not
    // used after this point.
    for (const char* layer : {"HUD", "TopMost"}) windows->PlayerBaseStack()->CloseAll(layer);
    Settle();
    ASSERT_NE(OpenHud(), nullptr);
    bar = Bar(Hud());
    ASSERT_NE(bar, nullptr);
  }
}

// The bar's scene buttons of the HUD the stack opened (a copy of the scene's template) run the
// copy's operations.
TEST_F(MainHudTest, TheBarsSceneButtonsRunTheirOperations) {
  struct Case {
    const char* button;
    const char* scene;
    int afterTwoPresses;  // 1: exclusive, 2: plain
  };
  // Several controls share a screen: "EventsButton" and "LeaderboardButton" the calendar list,
  // "GlobalButton" and "AllianceFeedButton" the chat, and three the gear inventory. The loop
  // therefore empties both layers after each row, so that a count belongs to one button.
  const Case cases[] = {
      {"MercButton", "MercenaryCenterUI", 1},     {"SquadButton", "SquadManagementUI", 1},
      {"EventsButton", "CalendarEventListUI", 1}, {"LeaderboardButton", "CalendarEventListUI", 1},
      {"ResearchButton", "TechUI", 1},            {"GearOrItemsButton", "GearInventoryUI", 1},
      {"GearButton", "GearInventoryUI", 1},       {"ItemsButton", "GearInventoryUI", 1},
      {"GlobalButton", "ChatUI", 1},              {"AllianceFeedButton", "ChatUI", 1},
      {"AllianceButton", "JoinCreateAllianceUI", 1}, {"AllianceSearchButton", "AllianceUI", 1},
      {"PVEButton", "MissionUI", 2},              {NavigationBar::MY_FEED_BUTTON, "FeedUI", 1},
      {"GachaButton", "ItemsCarouselUI", 2},      {"InfoButton", "CodexUI", 2},
  };
  for (const Case& c : cases) {
    MainHud* hud = OpenHud();
    ASSERT_NE(hud, nullptr) << c.button;
    engine::Transform* found = hud->transform()->Find(std::string("NavigationBar/") + c.button);
    ASSERT_NE(found, nullptr) << c.button;
    ASSERT_NE(found->gameObject()->GetComponent<engine::Button>(), nullptr) << c.button;
    EXPECT_TRUE(UIProbe::Press(*hud->gameObject(), std::string("NavigationBar/") + c.button)) << c.button;
    EXPECT_TRUE(UIProbe::Press(*hud->gameObject(), std::string("NavigationBar/") + c.button)) << c.button;
    Settle();
    EXPECT_EQ(Count(windows->PlayerBaseStack(), c.scene), c.afterTwoPresses) << c.button;
    for (const char* layer : {"HUD", "TopMost"}) windows->PlayerBaseStack()->CloseAll(layer);
    Settle();
  }
  // The arrow's button collapses the bar and marks it closed by the player.
  MainHud* hud = OpenHud();
  ASSERT_NE(hud, nullptr);
  NavigationBar* bar = Bar(hud);
  ASSERT_NE(bar, nullptr);
  // The state is read before the press instead of being assumed. If the bar was expanded, the
  // press collapses it and sets the flag; if it was collapsed, the press expands it and the flag
  // is false. In both cases the flag equals the earlier state.
  const bool expanded = bar->NavBarIsExpanded;
  ASSERT_TRUE(UIProbe::Press(*hud->gameObject(), "NavigationBar/MoreArrowButton"));
  EXPECT_EQ(bar->NavBarHasBeenExplicitlyClosed, expanded);
}

// The HUD carries the mini chat bar; its arrows walk the channels (alliance, global, private)
// and the bar's labels are the copy's own.
TEST_F(MainHudTest, TheMiniChatBarsArrowsOnTheHudWalkTheChannels) {
  MainHud* hud = OpenHud();
  ASSERT_NE(hud, nullptr);
  engine::Transform* barObject = hud->transform()->Find(MiniChatBar::OBJECT_NAME);
  ASSERT_NE(barObject, nullptr);
  auto* bar = barObject->gameObject()->GetComponent<MiniChatBar>();
  ASSERT_NE(bar, nullptr);
  ASSERT_NE(bar->ChatTextUpper.Get(), nullptr);
  // The selected channel is static, shared by the bars of all HUDs, so the walk starts from a
  // channel set here and not from one an earlier test left. Global has a neighbour on either side:
  // one step right is the private chat, one step left from there is global again.
  bar->SetCurrentChat(MiniChatBar::ChatUIDataType::Global);
  ASSERT_TRUE(UIProbe::Press(*barObject->gameObject(), "RightArrow"));
  EXPECT_EQ(MiniChatBar::currentSelectedChat, MiniChatBar::ChatUIDataType::PrivateChat);
  // The selection changes with the press, while the label needs frames to follow; that is why the
  // channel is checked before settling and the text after it.
  Settle(2);
  EXPECT_EQ(UIProbe::LabelText(*barObject, MiniChatBar::CHANNEL_LABEL), "Private") << "the bar names the channel it shows";
  ASSERT_TRUE(UIProbe::Press(*barObject->gameObject(), "LeftArrow"));
  EXPECT_EQ(MiniChatBar::currentSelectedChat, MiniChatBar::ChatUIDataType::Global);
  Settle(2);
  EXPECT_EQ(UIProbe::LabelText(*barObject, MiniChatBar::CHANNEL_LABEL), "Global");
  // Puts the static selection back. It outlives the HUD, so a later test would otherwise begin on
  // the global channel.
  MiniChatBar::currentSelectedChat = MiniChatBar::ChatUIDataType::None;
}

// The mini chat bar stands along the bottom of the screen: a tap at the screen's middle, where
// the base shows, meets none of it; a tap on the bar's middle meets the bar.
TEST_F(MainHudTest, TheMiniChatBarStandsAlongTheBottomClearOfTheScreensMiddle) {
  MainHud* hud = OpenHud();
  ASSERT_NE(hud, nullptr);
  engine::Transform* bar = hud->transform()->Find(MiniChatBar::OBJECT_NAME);
  ASSERT_NE(bar, nullptr);
  const float width = static_cast<float>(engine::Screen::width());
  const float height = static_cast<float>(engine::Screen::height());
  // Takes all images under the point, not just the topmost, and asks whether one is the bar or
  // lies below it. The bar is thus found even where something else covers it, which makes the miss
  // at the screen's middle the stricter check.
  const auto meetsTheBar = [&](engine::Vector2 pPoint) {
    for (engine::Image* image : engine::EventSystem::RaycastAll(pPoint)) {
      if (image->transform() == bar || image->transform()->IsChildOf(bar)) return true;
    }
    return false;
  };
  EXPECT_FALSE(meetsTheBar({width * 0.5F, height * 0.5F})) << "the screen's middle shows the base";
  // The bar's middle is its bottom edge plus half its height, taken from the bar's own constants,
  // so moving or resizing it there moves the tested point along.
  EXPECT_TRUE(meetsTheBar({width * 0.5F, MiniChatBar::BAR_BOTTOM + MiniChatBar::BAR_HEIGHT * 0.5F}));
}

TEST_F(MainHudTest, TheBuilderWithAListOpensPlainlyAndClosesTheHud) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {MainHud::BUILD_WITH_MERCENARIES_BUTTON, ItemListProviderNames::MERCENARY_INVENTORY},
      {MainHud::BUILD_WITH_DRAWS_BUTTON, ItemListProviderNames::GACHA_ITEMS},
      {MainHud::BUILD_WITH_JUNK_BUTTON, ItemListProviderNames::JUNK_INVENTORY},
  };
  for (const auto& [control, provider] : cases) {
    MainHud* hud = OpenHud();
    ASSERT_NE(hud, nullptr);
    engine::Transform* found = hud->transform()->Find(control);
    ASSERT_NE(found, nullptr) << control;
    EXPECT_TRUE(UIProbe::Press(*hud->gameObject(), control)) << control;
    // The HUD is marked as closing right after the press, before a frame has run. This is the
    // contrast to EditBase, which leaves the HUD open under the builder.
    EXPECT_TRUE(hud->IsClosing) << provider;
    Settle();
    EXPECT_EQ(Hud(), nullptr) << provider;
    IWindowUI* builder = WindowUIStackHelper::FindWindow("BaseBuilderUI", windows->PlayerBaseStack()->GetStackLayers());
    ASSERT_NE(builder, nullptr) << provider;
    // Three buttons open the same scene, so the window alone would not tell them apart. The list
    // provider in its data does, and is compared with the row's.
    const auto data = std::dynamic_pointer_cast<BaseBuilderUIData>(builder->WindowData());
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->provider, provider);
    windows->PlayerBaseStack()->ResetStack();
    Settle();
  }
}

TEST_F(MainHudTest, TheBarFollowsSelectionMenusTheArrowAndTheTutorial) {
  MainHud* hud = OpenHud();
  ASSERT_NE(hud, nullptr);
  NavigationBar* bar = Bar(hud);
  ASSERT_NE(bar, nullptr);
  engine::Image* arrow = bar->arrow();
  ASSERT_NE(arrow, nullptr);
  // The context names where the player is. A newly opened bar starts in the base and is expanded,
  // as the first collapse below presupposes.
  EXPECT_EQ(Read<std::string>(bar->modelContext(), NavigationBar::CURRENT_CONTEXT), "PlayerBase");

  // The cast gives the argument the type engine::Canvas*; a bare nullptr would be deduced as
  // std::nullptr_t, another type than the notification carries. The bar reacts to the menu's
  // showing and needs no canvas for it.
  h.bus->Notify(PlayerBaseNotifications::SELECTION_MENU_SHOWN, static_cast<engine::Canvas*>(nullptr));
  EXPECT_FALSE(bar->NavBarIsExpanded);
  // The sign of the arrow's x scale is its direction: above 0 while the bar is collapsed, below 0
  // (mirrored) while it is expanded. The position tween runs forward towards the expanded place
  // and backward towards the collapsed one.
  EXPECT_GT(arrow->transform()->localScale().x, 0) << "collapsed: the arrow points out";
  EXPECT_FALSE(bar->tweenPosition()->isForward());
  h.bus->Notify(PlayerBaseNotifications::SELECTION_MENU_CLOSED);
  EXPECT_TRUE(bar->NavBarIsExpanded);
  EXPECT_LT(arrow->transform()->localScale().x, 0);
  EXPECT_TRUE(bar->tweenPosition()->isForward());

  // Collapsed by the player: a selection menu's closing leaves it collapsed.
  ASSERT_TRUE(UIProbe::Press(*hud->gameObject(), "NavigationBar/MoreArrowButton"));
  EXPECT_FALSE(bar->NavBarIsExpanded);
  EXPECT_TRUE(bar->NavBarHasBeenExplicitlyClosed);
  // A full show and close of a menu runs while the player's own flag is set. The closing that
  // expanded the bar earlier now leaves it alone, because the flag outranks the menu; it takes
  // another press of the arrow to clear it.
  h.bus->Notify(PlayerBaseNotifications::SELECTION_MENU_SHOWN, static_cast<engine::Canvas*>(nullptr));
  h.bus->Notify(PlayerBaseNotifications::SELECTION_MENU_CLOSED);
  EXPECT_FALSE(bar->NavBarIsExpanded);
  ASSERT_TRUE(UIProbe::Press(*hud->gameObject(), "NavigationBar/MoreArrowButton"));
  EXPECT_TRUE(bar->NavBarIsExpanded);
  EXPECT_FALSE(bar->NavBarHasBeenExplicitlyClosed);

  // Without animation only the tutorial moves the bar; the arrow still records the intent.
  bar->DoAnimate = false;
  // With DoAnimate off the menu's notification, which collapsed the bar at the start of the test,
  // changes nothing, and neither does the transition to the map.
  h.bus->Notify(PlayerBaseNotifications::SELECTION_MENU_SHOWN, static_cast<engine::Canvas*>(nullptr));
  h.bus->Notify(TransitionNotifications::TRANSITION_TO_MAP);
  EXPECT_TRUE(bar->NavBarIsExpanded);
  ASSERT_TRUE(UIProbe::Press(*hud->gameObject(), "NavigationBar/MoreArrowButton"));
  // Here the two flags part: the bar stays expanded although the arrow was pressed, yet the press
  // is recorded as the player's wish to have it closed. Expanded and explicitly closed can thus
  // both be true.
  EXPECT_TRUE(bar->NavBarIsExpanded);
  EXPECT_TRUE(bar->NavBarHasBeenExplicitlyClosed);
  bar->DoAnimate = true;
  // DoAnimate is switched on just for this call, since the bar would not collapse without it. It
  // is off again before the tutorial's event, so the expansion that follows is owed to the
  // tutorial alone.
  bar->ToggleNavigationBar(false, false);
  bar->DoAnimate = false;
  AshveldCommandLibrary::OnTutorialWantsNavBar().Invoke();
  EXPECT_TRUE(bar->NavBarIsExpanded);
}

// A player's finger on the bar: each button takes the tap at its own point; the arrow's button
// slides the bar off the screen's left edge but for itself, which then stands where the first
// button stood, and mirrors the arrow; a tap there slides the bar back.
TEST_F(MainHudTest, TheArrowSlidesTheBarOutOfTheWayAndBack) {
  MainHud* hud = OpenHud();
  ASSERT_NE(hud, nullptr);
  NavigationBar* bar = Bar(hud);
  ASSERT_NE(bar, nullptr);
  // Finds a part of the bar by its name and goes on to its object without a check, so the name
  // must be that of an existing child.
  const auto part = [&](const char* pName) { return hud->transform()->Find(std::string("NavigationBar/") + pName)->gameObject(); };
  engine::GameObject* first = part(NavigationBar::MAP_BASE_BUTTON);
  engine::GameObject* more = part("MoreArrowButton");
  // Both resting points are noted before anything moves. They are the measure for the collapsed
  // bar and for its return.
  const engine::Vector2 firstPoint = UIProbe::Centre(*first);
  const engine::Vector2 morePoint = UIProbe::Centre(*more);
  // The arrow's button has to come last: its tap collapses the bar, and the other buttons would no
  // longer be at their points.
  for (const char* name : {"SettingsButton", NavigationBar::ALLIANCE_BUTTON, "ResearchButton", "MoreArrowButton"}) {
    // The tap goes to the button's place on the screen and returns the object that took it. Unlike
    // a press by path, it fails when something else lies over the button.
    EXPECT_EQ(UIProbe::Tap(*part(name)), part(name)) << "a finger on " << name;
    Settle();
    // Closes whatever the tap opened, so that it does not cover the next button. The HUD itself
    // must stay: the assertion demands the same object, on which the parts found above depend.
    windows->CloseCurrentToHUD();
    Settle();
    ASSERT_EQ(Hud(), hud);
  }
  // The tap on the arrow's button collapsed the bar.
  Settle(30);
  EXPECT_FALSE(bar->NavBarIsExpanded);
  EXPECT_GT(bar->arrow()->transform()->localScale().x, 0) << "collapsed: the arrow points out";
  EXPECT_LT(UIProbe::Centre(*first).x, 0) << "the first button has slid off the screen";
  EXPECT_FLOAT_EQ(UIProbe::Centre(*more).x, firstPoint.x) << "the arrow's button stands where the first button stood";
  // Checks and acts at once: the point where the first button stood now reaches the arrow's
  // button, and that tap starts the bar's way back. The frames after it let the slide finish
  // before positions are read.
  EXPECT_EQ(UIProbe::TapAt(firstPoint), more) << "a finger there reaches the arrow's button";
  Settle(30);
  EXPECT_TRUE(bar->NavBarIsExpanded);
  EXPECT_LT(bar->arrow()->transform()->localScale().x, 0);
  EXPECT_FLOAT_EQ(UIProbe::Centre(*more).x, morePoint.x);
  EXPECT_EQ(UIProbe::Tap(*first), first);
}

TEST_F(MainHudTest, TheBaseIsIdleOnlyOnTheMap) {
  MainHud* hud = OpenHud();
  ASSERT_NE(hud, nullptr);
  NavigationBar* bar = Bar(hud);
  ASSERT_NE(bar, nullptr);
  // The fake announces nothing, so the flag is recomputed by a direct call. Research is free,
  // which would make the base idle on the map; in the base the result is still false.
  tech->busy = false;
  bar->UpdateBaseIsIdle();
  EXPECT_FALSE(Read<bool>(bar->modelContext(), NavigationBar::BASE_IS_IDLE_CONTEXT_KEY)) << "in the base: never idle";

  // The view is switched and the notification sent by hand, for no transition window runs here to
  // do it. Idle research now counts, and the flag turns true with the context "Map".
  windows->ViewMap();
  h.bus->Notify(TransitionNotifications::TRANSITION_TO_MAP);
  EXPECT_EQ(Read<std::string>(bar->modelContext(), NavigationBar::CURRENT_CONTEXT), "Map");
  EXPECT_TRUE(Read<bool>(bar->modelContext(), NavigationBar::BASE_IS_IDLE_CONTEXT_KEY)) << "no research runs";
  // The base button's badge shows the flag.
  const auto badgeShown = [&] {
    engine::Transform* badge = bar->transform()->Find(std::string(NavigationBar::MAP_BASE_BUTTON) + "/" + NavigationBar::IDLE_BADGE);
    return badge != nullptr && badge->gameObject()->activeSelf();
  };
  Settle(2);
  EXPECT_TRUE(badgeShown()) << "idle at home: the base button draws attention";
  tech->busy = true;
  // The change of the tech record makes the bar evaluate the flag anew. Setting `busy` on the fake
  // would otherwise go unseen.
  h.dataCenter->GetDataContainer<TechSharedData>(TechSharedData::KEY)->NotifyChange();
  EXPECT_FALSE(Read<bool>(bar->modelContext(), NavigationBar::BASE_IS_IDLE_CONTEXT_KEY))
      << "research busy, no game data: no free construction and no idle manufacturing";
  Settle(2);
  EXPECT_FALSE(badgeShown());
}

TEST_F(MainHudTest, AManufacturingBuildingIsIdleWhileFewerQueuesRunThanBuildingsWhoseShopTakesTime) {
  // The game data is bound before the HUD opens, as are the base and the queues, so the bar has
  // all three from its first evaluation.
  container.BindInstance<IGameData>(std::make_shared<ShopsGameData>());
  auto base = std::make_shared<BuildingsBase>();
  h.dataCenter->CreateDataContainer<PlayerBaseSharedData>(PlayerBaseSharedData::DATA_KEY, base);
  auto queues = std::make_shared<manufacturing::ManufacturingSharedDataInternal>();
  h.dataCenter->CreateDataContainer<manufacturing::ManufacturingSharedData>(manufacturing::ManufacturingSharedData::KEY, queues);
  MainHud* hud = OpenHud();
  ASSERT_NE(hud, nullptr);
  NavigationBar* bar = Bar(hud);
  ASSERT_NE(bar, nullptr);
  // The flag is false in the base whatever the buildings do, so the view is moved to the map
  // first. Without this the rows that expect true could not pass.
  windows->ViewMap();
  struct Case {
    const char* name;
    std::vector<std::pair<int32_t, int32_t>> buildings;  // type, level
    int running;
    bool idle;
  };
  // Idle means that the running queues are fewer than the buildings that count. Two barracks and
  // one queue give 1 < 2, idle; one barracks and one queue give 1 < 1, not idle. In the row of
  // three, type 9 names an unknown shop, type 7 has no level 2 and type 42 is no known building,
  // so 0 count and 0 < 0 is false.
  const std::vector<Case> cases = {
      {"no buildings", {}, 0, false},
      {"a barracks, nothing running", {{7, 1}}, 0, true},
      {"a barracks running", {{7, 1}}, 1, false},
      {"a shop of no time counts for nothing", {{8, 1}}, 0, false},
      {"a missing shop or level counts for nothing", {{9, 1}, {7, 2}, {42, 1}}, 0, false},
      {"two barracks, one running", {{7, 1}, {7, 1}}, 1, true},
  };
  for (const Case& c : cases) {
    base->buildings.clear();
    for (const auto& [type, level] : c.buildings) base->buildings.push_back(std::make_shared<Building>(type, level));
    // The queues of the previous row are dropped first. New ones get the loop index as their id,
    // so each is a separate entry and the number of entries equals `running`.
    queues->Reset();
    for (int i = 0; i < c.running; ++i) queues->UpdateManufacturing(std::to_string(i), 10, 5, i, data::Obtainable{3, 1, 1}, {});
    // The change of the queues alone is announced, although the buildings were swapped too; the
    // evaluation it sets off reads both afresh.
    h.dataCenter->GetDataContainer<manufacturing::ManufacturingSharedData>(manufacturing::ManufacturingSharedData::KEY)
        ->NotifyChange();
    EXPECT_EQ(Read<bool>(bar->modelContext(), NavigationBar::BASE_IS_IDLE_CONTEXT_KEY), c.idle) << c.name;
  }
}

TEST_F(MainHudTest, TheRadialMenusCanvasCameraTakesTheProxysDepth) {
  MainHud* hud = OpenHud();
  ASSERT_NE(hud, nullptr);
  ASSERT_NE(hud->RadialProxyCamera(), nullptr);
  // The depth is set to a value of the test's own, so finding it on the other camera shows that it
  // was copied from the proxy and was not there by default.
  hud->RadialProxyCamera()->depth = 42;
  engine::GameObject* menu = engine::GameObject::CreateUI("RadialMenu");
  auto* canvas = menu->AddComponent<engine::Canvas>();
  auto* eye = engine::GameObject::Create("MenuEye")->AddComponent<engine::Camera>();
  canvas->SetWorldCamera(eye);
  hud->OnRadialMenuOpened(canvas);
  EXPECT_EQ(eye->depth, 42);
  // A menu may be announced without a canvas. The call expects nothing beyond returning, as there
  // is no camera to adjust.
  hud->OnRadialMenuOpened(nullptr);
}

TEST_F(MainHudTest, TheBaseMapButtonIsThrottledClosesHudWindowsAndStartsOneTransition) {
  MainHud* hud = OpenHud();
  ASSERT_NE(hud, nullptr);
  NavigationBar* bar = Bar(hud);
  ASSERT_NE(bar, nullptr);
  int closes = 0;
  // Counts how often the bar asks the independent menus to close, which serves below as the
  // measure of presses that took effect. The list of ids must be empty each time.
  h.bus->AddListener(GameFunctionMap::CLOSE_INDEPENDENT_MENUS,
                     library::NotifyDelegate<std::vector<std::string>>([&](std::vector<std::string> pIds) {
                       EXPECT_TRUE(pIds.empty());
                       ++closes;
                     }));
  Settle();
  // Two presses in one frame start one transition.
  ASSERT_TRUE(UIProbe::Press(*hud->gameObject(), std::string("NavigationBar/") + NavigationBar::MAP_BASE_BUTTON));
  ASSERT_TRUE(UIProbe::Press(*hud->gameObject(), std::string("NavigationBar/") + NavigationBar::MAP_BASE_BUTTON));
  EXPECT_EQ(closes, 1);
  h.Frame();
  // The throttle lets a press through again, but a transition is under way: none opens.
  ASSERT_TRUE(UIProbe::Press(*hud->gameObject(), std::string("NavigationBar/") + NavigationBar::MAP_BASE_BUTTON));
  Settle();
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(Count(windows->SystemStack(), TransitionUIData::SCENE_NAME), 1);
  IWindowUI* transition = WindowUIStackHelper::FindWindow(TransitionUIData::SCENE_NAME, windows->SystemStack()->GetStackLayers());
  ASSERT_NE(transition, nullptr);
  const auto data = std::dynamic_pointer_cast<TransitionUIData>(transition->WindowData());
  ASSERT_NE(data, nullptr);
  // From the base the button leads to the map, and the window's data has to carry that goal.
  EXPECT_EQ(data->Transition(), TransitionContext::Map);
  // Removes the transition so that the button is free again. The next press then raises the count
  // from 1 to 2, which shows that the earlier refusals were due to the open transition.
  windows->SystemStack()->ResetStack();
  Settle();
  // With no transition left, the next press opens one again.
  ASSERT_TRUE(UIProbe::Press(*hud->gameObject(), std::string("NavigationBar/") + NavigationBar::MAP_BASE_BUTTON));
  EXPECT_EQ(closes, 2);
  Settle();
  EXPECT_EQ(Count(windows->SystemStack(), TransitionUIData::SCENE_NAME), 1);
  windows->SystemStack()->ResetStack();
  Settle();

  // A window above the HUD on its layer: the press closes it and does not switch.
  windows->PlayerBaseStack()->OpenWindow(std::make_shared<NamedWindowUIData>("InfoUI", "HUD"));
  Settle();
  // Makes sure the extra window counts as open above the HUD before the press; the check that it
  // has closed would otherwise hold without the button's help.
  ASSERT_TRUE(windows->HudWindowIsOpen());
  ASSERT_TRUE(UIProbe::Press(*hud->gameObject(), std::string("NavigationBar/") + NavigationBar::MAP_BASE_BUTTON));
  Settle();
  EXPECT_FALSE(windows->HudWindowIsOpen());
  // No transition opened and the count is still 2: a press spent on closing a window asks for
  // neither of the other two steps. Going to the map then takes another press.
  EXPECT_EQ(Count(windows->SystemStack(), TransitionUIData::SCENE_NAME), 0);
  EXPECT_EQ(closes, 2);
}

TEST_F(MainHudTest, BadgeViewsCountUnreadTypesAsNoneAndListTheItemsOfTheirTypes) {
  class Source final : public INoticeableSource {
   public:
    int32_t GetCountForType(const std::string& pRef) override { return pRef == NoticeableSharedData::GIFT_READY_KEY ? 3 : 0; }
    const ContextItems& GetContextItemsForType(const std::string& pRef) override {
      // One member serves all types and is returned by reference, so each call overwrites the
      // result of the one before. It is filled with three empty dictionaries for the ready gifts
      // and left empty for another type.
      list.clear();
      if (pRef == NoticeableSharedData::GIFT_READY_KEY) {
        for (int i = 0; i < 3; ++i) list.push_back(std::make_shared<library::ValueDictionary>());
      }
      return list;
    }
    ContextItems list;
  };
  NoticeableManager::Sources sources;
  sources.gifting = std::make_shared<Source>();
  // The manager is built but not yet initialised. Its record exists and can be read, which gives
  // the test the state before start-up that the views have to cope with.
  auto manager = std::make_shared<NoticeableManager>(h.dataCenter, std::move(sources));

  engine::GameObject* root = engine::GameObject::CreateUI("Badges");
  root->AddComponent<SceneModelContext>();
  engine::GameObject* list = engine::GameObject::CreateUI("List");
  list->transform()->SetParent(root->transform(), false);
  engine::GameObject* item = engine::GameObject::CreateUI("Item");
  item->transform()->SetParent(list->transform(), false);
  item->AddComponent<SceneModelContext>();
  auto* array = list->AddComponent<UIArray>();
  array->Template = engine::Ref<engine::GameObject>(item);
  // The root is switched off while its components are added and filled in. On an active object
  // they would start at once, with no collections or types set; they start together at
  // SetActive(true) below.
  root->SetActive(false);
  auto* collection = root->AddComponent<NoticeableCollection>();
  // The first type has an array for its items, the second has none: it takes part in the sum, and
  // its items have nowhere to be listed.
  collection->Collections = {{NoticeableSharedData::GIFT_READY_KEY, engine::Ref<UIArray>(array)},
                             {NoticeableSharedData::PERSONAL_INVITES_KEY, {}}};
  engine::GameObject* badge = engine::GameObject::CreateUI("Badge");
  badge->transform()->SetParent(root->transform(), false);
  // The badge gets a context of its own below the root's, so the widget's amount and the
  // collection's amount are written under the same key without one replacing the other.
  UIModelContextBase* badgeContext = badge->AddComponent<SceneModelContext>();
  auto* widget = badge->AddComponent<NoticeableAmountWidget>();
  widget->NoticableRefs = {NoticeableSharedData::GIFT_READY_KEY, NoticeableSharedData::PERSONAL_INVITES_KEY};
  root->SetActive(true);
  h.Frame();
  UIModelContextBase* context = root->GetComponent<UIModelContextBase>();
  // Before the start-up the record answers -1 for both: shown as none, not -2.
  EXPECT_EQ(manager->Record()->GetCountForType(NoticeableSharedData::GIFT_READY_KEY), -1);
  library::Value amount;
  ASSERT_TRUE(context->SearchWithKey("Amount", amount, false)) << "the views read the record when they start";
  EXPECT_EQ(amount, library::Value(int32_t{0}));
  EXPECT_FALSE(Read<bool>(context, "Exists"));
  EXPECT_FALSE(Read<bool>(context, std::string(NoticeableSharedData::GIFT_READY_KEY) + "/Exists"));
  library::Value widgetAmount;
  ASSERT_TRUE(badgeContext->SearchWithKey("Amount", widgetAmount, false)) << "the widget reads the record when enabled";
  EXPECT_EQ(widgetAmount, library::Value(int32_t{0})) << "the amount widget counts the unread types as none too";

  // The gifts now answer 3, while the invites have no source and stay at -1. The sum must be 3 + 0
  // = 3; adding the raw values would give 2.
  manager->InitializeManager();
  EXPECT_EQ(Read<int32_t>(context, "Amount"), 3) << "the type without a source still counts as none";
  EXPECT_EQ(Read<int32_t>(badgeContext, "Amount"), 3);
  EXPECT_TRUE(Read<bool>(badgeContext, "Exists"));
  EXPECT_TRUE(Read<bool>(context, "Exists"));
  library::ValueDictionaryPtr gift;
  ASSERT_TRUE(context->SearchWithKey(NoticeableSharedData::GIFT_READY_KEY, gift, false));
  // The array received one entry for each dictionary of the source, so the list is filled by the
  // same change that updates the amount.
  EXPECT_EQ(array->CollectionCount(), 3);
  EXPECT_EQ(manager->Record()->GetCountForType(NoticeableSharedData::PERSONAL_INVITES_KEY), -1);
}

// The power label on the HUD the stack opens: the HUD's own label shows the user record's power
// as a short amount (the scene's template label stays blank), and every rise is announced once
// with that label's transform, the power shown before and the new power.
TEST_F(MainHudTest, TheHudsPowerLabelShowsThePowerAndAnnouncesEachRiseFromItsOwnPlace) {
  auto record = std::make_shared<::vyk::quillon::testing::PowerRecord>();
  // The power is in the record before the HUD opens, so the label's first reading finds it and
  // counts as a rise from 0.
  record->power = 2500000;
  auto powerContainer = h.dataCenter->CreateDataContainer<UserSharedData>(UserSharedData::POWER_KEY, record);
  struct Rise {
    engine::Transform* at;
    int64_t from;
    int64_t to;
  };
  std::vector<Rise> rises;
  h.bus->AddListener(PlayerPropertyUI::PLAYER_MIGHT_CHANGED_NOTIFICATION_KEY,
                     library::NotifyDelegate<engine::Transform*, int64_t, int64_t>(
                         [&](engine::Transform* pAt, int64_t pFrom, int64_t pTo) { rises.push_back({pAt, pFrom, pTo}); }));
  MainHud* hud = OpenHud();
  ASSERT_NE(hud, nullptr);
  engine::Transform* label = hud->transform()->Find(MainHud::POWER_LABEL);
  ASSERT_NE(label, nullptr);
  auto* power = label->gameObject()->GetComponent<PlayerPropertyUI>();
  ASSERT_NE(power, nullptr);
  engine::Text* text = label->gameObject()->GetComponent<engine::Text>();
  // The label reference must point to the text on the same object. Copying a scene could leave it
  // on the template's text, and the HUD would then write to a label nobody sees.
  ASSERT_EQ(power->PowerLabel.Get(), text) << "the HUD's copy drives its own label";
  EXPECT_EQ(text->text(), GameText::GetAmountStringOf(int64_t{2500000}));
  ASSERT_EQ(rises.size(), 1U) << "the first reading is a rise from 0";
  EXPECT_EQ(rises[0].at, label);
  EXPECT_EQ(rises[0].from, 0);
  EXPECT_EQ(rises[0].to, 2500000);
  engine::GameObject* scene = engine::GameObject::Find(MainHUDData::SCENE_NAME);
  // The template may not be found, or the name may lead to the HUD itself. The blank text is
  // checked just where a separate template with the label exists.
  if (scene != nullptr && scene != hud->gameObject()) {
    engine::Transform* original = scene->transform()->Find(MainHud::POWER_LABEL);
    if (original != nullptr) {
      EXPECT_TRUE(original->gameObject()->GetComponent<engine::Text>()->text().empty());
    }
  }

  record->power = 900;
  // The label is read straight after the change without settling: it is written within the
  // notification.
  powerContainer->NotifyChange();
  EXPECT_EQ(text->text(), GameText::GetAmountStringOf(int64_t{900}));
  EXPECT_EQ(rises.size(), 1U) << "a fall is shown, not announced";
  record->power = 1200;
  powerContainer->NotifyChange();
  ASSERT_EQ(rises.size(), 2U);
  EXPECT_EQ(rises[1].at, label);
  // The rise starts at 900, not at 2500000. A fall is not announced but is remembered as the power
  // last shown, so the next rise is measured from it.
  EXPECT_EQ(rises[1].from, 900);
  EXPECT_EQ(rises[1].to, 1200);
  EXPECT_EQ(text->text(), GameText::GetAmountStringOf(int64_t{1200}));
}

// Windows still open when the services go (the container's teardown disposes the notification
// centre first) are destroyed without an error: their closing is announced to nobody, and a
// pop-in's listener went with the centre.
TEST_F(MainHudTest, WindowsStillOpenWhenTheBusIsDisposedAreDestroyedWithoutErrors) {
  NotificationOverlayUI::RegisterScene();
  MainHud* hud = OpenHud();
  ASSERT_NE(hud, nullptr);
  WindowUIStack* stack = windows->PlayerBaseStack();
  ASSERT_TRUE(NotificationOverlayUI::OpenOn(*stack));
  stack->OpenWindow(std::make_shared<CoverContextUIData>("", ""));
  Settle();
  auto* overlay = dynamic_cast<NotificationOverlayUI*>(
      WindowUIStackHelper::FindWindow(NotificationUIData::SCENE_NAME, stack->GetStackLayers()));
  auto* cover = dynamic_cast<CoverContextUI*>(
      WindowUIStackHelper::FindWindow(CoverContextUIData::SCENE_NAME, stack->GetStackLayers()));
  ASSERT_NE(overlay, nullptr);
  ASSERT_NE(cover, nullptr);
  engine::GameObject* popIn = engine::GameObject::CreateUI("PopIn");
  popIn->AddComponent<PopInUI>();
  // Gives the pop-in a frame to start before the centre is disposed, so there is a listener whose
  // later removal can be tried.
  Settle(1);

  std::vector<std::string> errors;
  // The sink keeps a reference to the local `errors`, so the former sink has to be put back before
  // the test returns; a line logged afterwards would write to a vector that is gone.
  const auto oldSink = Debug::SetLineSink([&errors](const LogLine& pLine) {
    if (pLine.level == LogLevel::Error) errors.emplace_back(pLine.message);
  });
  // The order is the point of the test: the notification centre goes first and the windows are
  // destroyed while it is already disposed, so their closing finds no working centre.
  h.bus->Dispose();
  for (engine::GameObject* object : {hud->gameObject(), overlay->gameObject(), cover->gameObject(), popIn}) {
    engine::DestroyImmediate(object);
  }
  Settle(1);
  Debug::SetLineSink(oldSink);
  EXPECT_TRUE(errors.empty()) << (errors.empty() ? std::string() : errors.front());
}

// A notice whose button counts its presses.
class CountedNotice final : public PopInUI::PopInData {
 public:
  // The counter belongs to the caller and is used through a plain pointer. It has to outlive the
  // notice, also while the notice waits in the static queue.
  CountedNotice(std::string pTitle, int* pClicks) : title(std::move(pTitle)), clicks(pClicks) {}
  std::string GetIconSpriteName() const override { return {}; }
  std::string GetTitle() const override { return title; }
  std::string GetContent() const override { return title + " text"; }
  bool HasButton() const override { return true; }
  std::string GetButtonText() const override { return "Go"; }
  void OnButtonClicked() override { ++*clicks; }

 private:
  std::string title;
  int* clicks;
};

// The HUD carries the pop-in banner: only the HUD's copy hears a pushed notice (the cached
// template does not listen), the banner slides it in, its button runs the notice's action and
// slides it out, and the queued notice follows.
TEST_F(MainHudTest, TheHudsPopInBannerShowsPushedNoticesAndItsButtonRunsTheirAction) {
  // The queue is static and outlives a HUD, so notices left by another test are dropped before the
  // size is checked. It is cleared again at the end for the tests that follow.
  PopInUI::DataQueue().clear();
  MainHud* hud = OpenHud();
  ASSERT_NE(hud, nullptr);
  auto* banner = dynamic_cast<engine::RectTransform*>(hud->transform()->Find(PopInUI::OBJECT_NAME));
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(banner->anchoredPosition().x, PopInUI::HUD_HIDDEN_X) << "placed hidden";
  int clicks = 0;
  h.bus->Notify(PopInNotifications::PUSH_POPIN, std::make_shared<CountedNotice>("first", &clicks));
  h.bus->Notify(PopInNotifications::PUSH_POPIN, std::make_shared<CountedNotice>("second", &clicks));
  // Two notices were pushed: the first goes to the banner and leaves the queue, the second waits.
  // A template that listened as well would have taken a second notice, and the size would not be
  // 1.
  EXPECT_EQ(PopInUI::DataQueue().size(), 1u) << "one banner shows the first and queues the second";
  // A path that leads nowhere gives "(none)", which none of the expected texts equals, so a
  // renamed part shows up as a failed comparison.
  const auto label = [&](const char* pPath) {
    engine::Transform* found = banner->Find(pPath);
    return found != nullptr ? found->gameObject()->GetComponent<engine::Text>()->text() : std::string("(none)");
  };
  EXPECT_EQ(label(PopInUI::TITLE), "first");
  EXPECT_EQ(label(PopInUI::CONTENT), "first text");
  EXPECT_EQ(label("Button/ButtonText"), "Go");
  Settle(5);
  EXPECT_EQ(banner->anchoredPosition().x, PopInUI::HUD_SHOWN_X) << "slid in";
  engine::Transform* button = banner->Find(PopInUI::BUTTON);
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(button->gameObject()->activeInHierarchy()) << "the notice has a button";
  ASSERT_TRUE(UIProbe::Press(*button->gameObject(), ""));
  // The action ran once, and within the press itself: no frame passes before the count is read.
  // The slide-out and the second notice take the frames after it.
  EXPECT_EQ(clicks, 1);
  Settle(5);
  EXPECT_EQ(label(PopInUI::TITLE), "second") << "the press slid the first out at once";
  EXPECT_TRUE(PopInUI::DataQueue().empty());
  PopInUI::DataQueue().clear();
}

}  // namespace
}  // namespace vyk::quillon::gametest

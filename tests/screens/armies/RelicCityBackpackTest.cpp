// The relic city list over a relic city service of the test's own: as the territory map window
// shows it (its rows, gifts, refresh control and loading state), and the delayed refresh, the
// calendar split per realm, the order of the items, and answers that arrive late or fail.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "binding/context/UIModelContextBase.h"
#include "core/MapPlayerSharedData.h"
#include "app/runtime/ElapsedTime.h"
#include "tests/app/FakeTime.h"
#include "data/core/RelicCityGameData.h"
#include "economy/gifts/GiftingManager.h"
#include "economy/gifts/GiftingSharedData.h"
#include "net/startup/IServerTimeManager.h"
#include "platform/engine/GameObject.h"
#include "screens/armies/RelicCityBackpack.h"
#include "social/alliance/AllianceInfo.h"
#include "social/alliance/AllianceSharedDataInternal.h"
#include "screens/map/TerritoryMapUI.h"
#include "tests/logic/ActionTestSupport.h"
#include "tests/support/UIProbe.h"
#include "tools/localserver/EconomyScript.h"
#include "tests/ui/game/GameWindowTestSupport.h"
#include "tests/app/NullGameData.h"
#include "tests/player/PlayerTestSupport.h"

namespace vyk::quillon {
namespace {

using library::Value;
using Cities = std::vector<RelicCityServerCityDataProto>;

// Stands in for the player's shared data with a fixed realm and base cell. It reports a base
// location yet hands out a null one, so the cell is the only position that can be read from it. A
// move to another realm is made by putting a new Player into the container.
class Player final : public MapPlayerSharedData {
 public:
  Player(int32_t pRealm, library::Point2D pBase) : realm(pRealm), base(pBase) {}
  bool HasPlayerBaseLocation() const override { return true; }
  std::shared_ptr<const IMapLocation> GetPlayerBaseLocation() const override { return nullptr; }
  int32_t GetPlayerCurrentRealm() const override { return realm; }
  std::optional<library::Point2D> GetPlayerBaseCell() const override { return base; }
  int32_t realm;
  library::Point2D base;
};

// Records each request and leaves it unanswered, so a test decides when, in what order and with
// what result each one ends. Entry n of asked and entry n of pending belong to the same call, and
// tests address requests by that index.
class Cities3 final : public IRelicCityManager {
 public:
  explicit Cities3(library::ITaskRunner& pRunner) : runner(&pRunner) {}
  std::shared_ptr<library::ITask<Cities>> GetRelicCities(const std::vector<RelicCityId>& pIds) override {
    asked.push_back(pIds);
    // The task handed to the caller is the same object that goes into pending. Calling Set or
    // SetException on pending[n] therefore completes exactly what the caller is waiting for.
    auto task = runner->CreateDummyTask<Cities>();
    pending.push_back(task);
    return task;
  }
  // Both calls go through GetAllCitiesInState, so every way of asking for a split is counted in
  // splits.
  std::vector<RelicCityId> GetAllActiveCities(int32_t pRealm) override { return GetAllCitiesInState(pRealm, true); }
  std::vector<RelicCityId> GetAllInactiveCities(int32_t pRealm) override { return GetAllCitiesInState(pRealm, false); }
  // Counts the calls per realm and state. The two states return the same three ids, so the
  // counter, not the ids, tells which state was asked for. The ids carry the realm that was asked,
  // which lets a test see the realm in the request that follows.
  std::vector<RelicCityId> GetAllCitiesInState(int32_t pRealm, bool pActive) override {
    ++splits[{pRealm, pActive}];
    return {RelicCityId(1, pRealm), RelicCityId(2, pRealm), RelicCityId(3, pRealm)};
  }
  // Not owned: the task runner has to outlive every call to GetRelicCities.
  library::ITaskRunner* runner;
  std::vector<std::vector<RelicCityId>> asked;
  std::vector<std::shared_ptr<library::IDummyTask<Cities>>> pending;
  std::map<std::pair<int32_t, bool>, int> splits;
};

// A calendar source that ticks only when a test calls ticked.Invoke, so no refresh in these tests
// comes from a calendar ticking by itself.
class Ticks final : public ICalendarManager {
 public:
  const quillon::CalendarUtility& CalendarUtility() const override { return utility; }
  void SubscribeCalendarTicked(const CalendarTickedEvent::SimpleDelegate& pHandler) override { ticked.Subscribe(pHandler); }
  void UnsubscribeCalendarTicked(const CalendarTickedEvent::SimpleDelegate& pHandler) override { ticked.Unsubscribe(pHandler); }
  quillon::CalendarUtility utility;
  CalendarTickedEvent ticked;
};

// A server clock standing at one moment.
class ServerClock final : public servertime::IServerTimeManager {
 public:
  // Subscriptions are ignored because this clock never announces an update.
  void SubscribeTimeUpdated(const TimeUpdatedEvent::SimpleDelegate&) override {}
  void UnsubscribeTimeUpdated(const TimeUpdatedEvent::SimpleDelegate&) override {}
  Clock::time_point GetCurrentServerTime() const override { return Clock::time_point(std::chrono::milliseconds(now)); }
  int64_t GetCurrentServerEpochTime() const override { return now; }
  // Server epochs are used as client times unchanged, which agrees with the zero difference
  // returned below. A change to one of the two must be made in the other as well.
  Clock::time_point GetClientTimeFromServerEpoch(int64_t pEpoch) const override {
    return Clock::time_point(std::chrono::milliseconds(pEpoch));
  }
  std::chrono::milliseconds GetClientServerTimeDifference() const override { return {}; }
  // In milliseconds, as the conversion above reads it: 1'000'000 is 1000 seconds after the clock's
  // epoch. It stays there unless a test assigns it.
  int64_t now = 1'000'000;
};

// One design row scheduled by "relic_calendar"; the gift set "relic_gifts" has the trees "tree_a"
// (cooldown 3600 s) and "tree_b" (600 s).
class RelicTable final : public testing::NullGameData {
 public:
  RelicTable() {
    // The storage is filled first and then wrapped, because the finished table is held as const
    // and shared by whoever asks for it.
    auto definitions = std::make_shared<data::RelicCityGameDataStorage>();
    data::RelicCityData row;
    row.Id = 101;
    row.Calendar = std::string("relic_calendar");
    definitions->relicCityById.insert_or_assign(101, row);
    data::RelicCityGiftData gifts;
    // The gift tests read the entries by position, "tree_a" at 0 and "tree_b" at 1. They also
    // expect 600 as the full length of the cooldown of "tree_b", so a change here has to be
    // followed there.
    gifts.cooldownByGiftTree = data::Map<std::string, int32_t>{{"tree_a", 3600}, {"tree_b", 600}};
    definitions->giftsByName.try_emplace("relic_gifts", gifts);
    relic = std::make_shared<const RelicCityGameData>(definitions, std::make_shared<data::RelicCityMapDataStorage>());
  }
  std::shared_ptr<const RelicCityGameData> RelicCity() const override { return relic; }
  std::shared_ptr<const RelicCityGameData> relic;
};

// Builds a server answer for one city. The realm is fixed at 1, so reference id 2 gives the very
// city, (2, 1), that the fixtures' alliance owns. Rewards are left unset; tests that need gifts
// add them to the result.
RelicCityServerCityDataProto City(int32_t pReference, int32_t pX, int32_t pY) {
  RelicCityServerCityDataProto city;
  city.id = network::servermessages::protobuf::RelicCityIdProto{.referenceId = pReference, .realmId = 1, .Extensions = {}};
  city.location = network::servermessages::protobuf::CoordProto{.x = pX, .y = pY, .Extensions = {}};
  return city;
}

class RelicCityBackpackTest : public ::testing::Test {
 protected:
  // Wires the list by hand but does not start it, so each test can still add data before it calls
  // StartPopulating. The base cell is (0, 0), which makes a city's distance simply the length of
  // its coordinates.
  void SetUp() override {
    player = harness.dataCenter->CreateDataContainer<MapPlayerSharedData>(MapPlayerSharedData::KEY,
                                                                          std::make_shared<Player>(1, library::Point2D{0, 0}));
    alliance = std::make_shared<AllianceSharedDataInternal>();
    auto info = std::make_shared<AllianceInfo>();
    info->AllianceId = 77;
    info->OwnedRelicCityIds = std::make_shared<RelicCityIdList>(RelicCityIdList{RelicCityId(2, 1)});
    alliance->ReceiveMyAllianceInfo(info);
    harness.dataCenter->CreateDataContainer<AllianceSharedData>(AllianceSharedData::KEY, std::shared_ptr<AllianceSharedData>(alliance));
    // The same alliance object is stored under both keys. The container of this second key is kept
    // so that a test can announce a change through it without altering the alliance.
    allianceChanges = harness.dataCenter->CreateDataContainer<AllianceSharedData>(
        AllianceSharedData::KEY_NOMEMBERUPDATE, std::shared_ptr<AllianceSharedData>(alliance));
    engine::GameObject* panel = engine::GameObject::CreateUI("RelicPanel");
    // The list writes its results into this context under the keys set below, and the helpers
    // Loading, OwnedOrder and Distances read them back from there.
    context = panel->AddComponent<UIModelContextBase>();
    list = panel->AddComponent<RelicCityBackpack>();
    list->Context = context;
    list->CurrentBackpackKey = "Backpack";
    list->ListKey = "Cities";
    list->relicCityManager = service;
    list->calendars = calendars;
    list->dataCenter = harness.dataCenter;
    list->gameData = std::make_shared<RelicTable>();
    list->mainLoop = harness.mainLoop;
    list->serverTime = serverClock;
    list->OnAllianceBecameNull.AddListener([this] { ++allianceLost; });
  }
  // The result of the search is dropped, so this helper alone does not tell a missing key from a
  // stored value.
  bool Loading() {
    bool loading = false;
    context->SearchWithKey("Loading", loading, false);
    return loading;
  }
  // Gives one flag per item in display order. It is empty when the key is missing, when the list
  // is null and when there are no items. Tests also use its size as the number of items.
  std::vector<bool> OwnedOrder() {
    std::vector<bool> owned;
    library::ValueListPtr items;
    if (!context->SearchWithKey("Cities", items, false) || !items) return owned;
    for (const Value& item : *items) owned.push_back(item.AsDictionary()->at("allianceOwned").ToBoolean());
    return owned;
  }
  std::vector<std::string> Distances() {
    std::vector<std::string> distances;
    library::ValueListPtr items;
    if (!context->SearchWithKey("Cities", items, false) || !items) return distances;
    for (const Value& item : *items) distances.push_back(item.AsDictionary()->at("distance").ToString());
    return distances;
  }
  // Ends the list while the harness, the service and the calendars still exist, since the
  // fixture's members are destroyed only after TearDown.
  void TearDown() override { list->EndPopulating(); }
  // Each frame advances 0.05 s, so 5 frames make the quarter second of the delayed refresh and 20
  // frames make a full second.
  void Frames(int pCount) {
    for (int i = 0; i < pCount; ++i) harness.Frame(0.05F);
  }

  // The order of these members matters, as they are initialised from top to bottom: the harness
  // needs folder.path, and the service needs the harness's task runner.
  playertest::TempFolder folder;
  playertest::LoopbackHarness harness{folder.path};
  std::shared_ptr<Cities3> service = std::make_shared<Cities3>(*harness.taskRunner);
  std::shared_ptr<Ticks> calendars = std::make_shared<Ticks>();
  std::shared_ptr<ServerClock> serverClock = std::make_shared<ServerClock>();
  std::shared_ptr<library::DataContainer<MapPlayerSharedData>> player;
  std::shared_ptr<AllianceSharedDataInternal> alliance;
  std::shared_ptr<library::DataContainer<AllianceSharedData>> allianceChanges;
  UIModelContextBase* context = nullptr;
  RelicCityBackpack* list = nullptr;
  int allianceLost = 0;
};

TEST_F(RelicCityBackpackTest, OwnedCitiesComeFirstThenTheNearestInAStableOrder) {
  list->StartPopulating();
  // No frame has run yet, so the first request is made directly by StartPopulating and not by the
  // delayed refresh.
  ASSERT_EQ(service->asked.size(), 1U);
  EXPECT_EQ(service->asked[0].size(), 3U);
  EXPECT_TRUE(Loading());
  // Unowned at 12, owned at 40, unowned at about 3.6, unowned at 12 again (server order kept).
  service->pending[0]->Set({City(1, 12, 0), City(2, 40, 0), City(3, 3, 2), City(4, 0, 12)});
  // Setting the task only supplies the answer; the frames give the list the chance to take it and
  // write its items before they are read.
  Frames(2);
  EXPECT_FALSE(Loading());
  EXPECT_EQ(OwnedOrder(), (std::vector<bool>{true, false, false, false}));
  EXPECT_EQ(Distances().size(), 4U);
  library::ValueListPtr items;
  ASSERT_TRUE(context->SearchWithKey("Cities", items, false));
  // Index 1 is the first city the alliance does not own. With the base at (0, 0) the expected
  // order is city 2 (owned, 40), city 3 (the root of 13, about 3.6), then cities 1 and 4, both at
  // 12. City 1 has x 12 and city 4 has y 12, which tells the two equal distances apart.
  const auto& first = *(*items)[1].AsDictionary();
  EXPECT_EQ(first.at("Location").AsDictionary()->at("x"), Value(3));
  EXPECT_EQ((*(*items)[2].AsDictionary()).at("Location").AsDictionary()->at("x"), Value(12)) << "stable: server order";
  EXPECT_EQ((*(*items)[3].AsDictionary()).at("Location").AsDictionary()->at("y"), Value(12));
}

TEST_F(RelicCityBackpackTest, ABurstOfChangesGivesOneRefreshAQuarterSecondAfterTheLast) {
  list->StartPopulating();
  ASSERT_EQ(service->asked.size(), 1U);
  // The delay must restart with each change. The first check below comes 0.1 + 0.2 = 0.3 s after
  // this change, so a quarter second counted from here would already have fired. Counted from the
  // second change it is still 0.05 s away.
  player->NotifyChange();
  Frames(2);  // 0.1 s later
  allianceChanges->NotifyChange();
  Frames(4);  // 0.2 s after the second change: not yet
  EXPECT_EQ(service->asked.size(), 1U);
  // This brings the time since the second change to 0.6 s, well past the delay.
  Frames(8);
  EXPECT_EQ(service->asked.size(), 2U) << "one refresh for both changes";
  // Another full second without a change shows that the first change left no refresh of its own
  // waiting.
  Frames(20);
  EXPECT_EQ(service->asked.size(), 2U);
}

TEST_F(RelicCityBackpackTest, TheSplitIsKeptPerRealmUntilARelicCalendarTicks) {
  list->StartPopulating();
  // Reading through operator[] adds a zero for a pair that was never asked, so the check for
  // inactive cities below works without an entry.
  EXPECT_EQ((service->splits[{1, true}]), 1);
  EXPECT_EQ((service->splits[{1, false}]), 0) << "inactive cities are switched off";
  // A direct call asks the server at once, with no frames in between, unlike a change or a tick,
  // which goes through the delay.
  list->UpdateCityUI(nullptr);
  EXPECT_EQ((service->splits[{1, true}]), 1) << "same realm, no tick: the split is reused";
  EXPECT_EQ(service->asked.size(), 2U) << "but the server is asked again";

  calendars->ticked.Invoke("other_calendar", 3);
  // One second is four times the delay, so an unchanged count means that no refresh was scheduled,
  // not that it is still to come.
  Frames(20);
  EXPECT_EQ(service->asked.size(), 2U) << "a calendar of no relic city causes no refresh";
  calendars->ticked.Invoke("relic_calendar", 3);
  Frames(20);
  EXPECT_EQ(service->asked.size(), 3U);
  // The tick discards the kept split, so the refresh it causes has to ask for the active cities of
  // realm 1 a second time.
  EXPECT_EQ((service->splits[{1, true}]), 2);

  // Replacing the data is itself a change and leads to a delayed refresh. Realm 7 has no split
  // yet, so one is fetched for it, and the ids sent to the server carry that realm.
  player->SetData(std::make_shared<Player>(7, library::Point2D{0, 0}));
  Frames(20);
  EXPECT_EQ((service->splits[{7, true}]), 1);
  EXPECT_EQ(service->asked.back()[0].RealmId, 7);
}

// The requests are numbered by their place in pending: 0 is the start, 1 and 2 are the overlapping
// pair, 3 is the one that fails and 4 comes after the alliance is left. An extra request anywhere
// in the test would shift these indices.
TEST_F(RelicCityBackpackTest, OnlyTheLatestRefreshWritesAndAFailureKeepsTheItems) {
  list->StartPopulating();
  service->pending[0]->Set({City(1, 1, 1)});
  Frames(2);
  ASSERT_EQ(OwnedOrder().size(), 1U);

  list->UpdateCityUI(nullptr);
  list->UpdateCityUI(nullptr);
  ASSERT_EQ(service->pending.size(), 3U);
  // The newer request is answered first, with two cities, and the older one afterwards with three.
  // The number of items therefore shows which answer was written: 3 would mean that the late one
  // had replaced the current one.
  service->pending[2]->Set({City(2, 1, 1), City(3, 2, 2)});
  Frames(2);
  service->pending[1]->Set({City(1, 1, 1), City(2, 1, 1), City(3, 2, 2)});
  Frames(2);
  EXPECT_EQ(OwnedOrder().size(), 2U) << "the older answer arrived later and is dropped";

  list->UpdateCityUI(nullptr);
  EXPECT_TRUE(Loading());
  // The task ends with an exception instead of a value, so the list gets no cities to write.
  service->pending[3]->SetException(std::make_exception_ptr(std::runtime_error("lost")));
  Frames(2);
  EXPECT_TRUE(Loading()) << "a failed refresh leaves the list loading until a later one succeeds";
  EXPECT_EQ(OwnedOrder().size(), 2U) << "the items stay";

  // Leaving the alliance: the event is raised and no item is owned.
  alliance->ResetMyAllianceInfo();
  // City 2 was the alliance's own until the reset. Answering with that same city shows that
  // ownership is judged by the alliance as it is now, not as it was when the list started.
  list->UpdateCityUI(nullptr);
  service->pending[4]->Set({City(2, 1, 1)});
  Frames(2);
  EXPECT_FALSE(Loading());
  EXPECT_EQ(allianceLost, 1);
  EXPECT_EQ(OwnedOrder(), (std::vector<bool>{false}));
}

// The gift entries of a city the alliance holds carry what collecting a gift reads ("cityId",
// "realmId", "Tree") and whether each tree is ready: a tree with no running cooldown is ready, one
// whose cooldown runs carries it and is not. A city held by others offers none of these.
TEST_F(RelicCityBackpackTest, TheGiftsOfAnOwnedCityTellWhichTreeIsReadyAndHowToCollectIt) {
  library::testing::FakeTime time;
  auto gifting = std::make_shared<GiftingSharedDataInternal>(&time);
  // The cooldown is stored under an id made from city 2, realm 1 and the tree, so it applies
  // neither to "tree_a" nor to the trees of city 1. The container is created before the list
  // starts, so the first answer already finds it.
  gifting->UpdateGiftCooldown(GiftingSharedData::GetGiftingIdForRelicCity(2, 1, "tree_b"), "tree_b", 120.0F, 5);
  harness.dataCenter->CreateDataContainer<GiftingSharedData>(GiftingSharedData::KEY, std::shared_ptr<GiftingSharedData>(gifting));
  list->StartPopulating();
  // City leaves the rewards empty; naming the gift set of RelicTable here is what gives a city its
  // two trees.
  auto withGifts = [](RelicCityServerCityDataProto pCity) {
    pCity.rewards = network::servermessages::protobuf::RelicCityRewardProto{};
    pCity.rewards->giftsReference = std::string("relic_gifts");
    return pCity;
  };
  service->pending[0]->Set({withGifts(City(1, 5, 0)), withGifts(City(2, 9, 0))});
  Frames(2);
  library::ValueListPtr items;
  ASSERT_TRUE(context->SearchWithKey("Cities", items, false) && items);
  ASSERT_EQ(items->size(), 2U);
  // The index is the place in the sorted list, not in the server's answer: city 2 is sent second
  // but stands at 0 because the alliance holds it.
  const auto giftsOf = [&](size_t pIndex) { return items->at(pIndex).AsDictionary()->at("gifts").AsList(); };

  // The held city (2) comes first.
  const auto held = giftsOf(0);
  ASSERT_EQ(held->size(), 2U);
  const auto& ready = *held->at(0).AsDictionary();
  EXPECT_EQ(ready.at("Tree"), Value(std::string("tree_a")));
  EXPECT_EQ(ready.at("readyToCollect"), Value(true)) << "no cooldown runs for the tree";
  // A ready tree has no countdown entry at all, rather than one standing at zero, so its presence
  // can be used as a test.
  EXPECT_FALSE(ready.contains("elapsedCooldown"));
  EXPECT_EQ(ready.at("cityId"), Value(2));
  EXPECT_EQ(ready.at("realmId"), Value(1));
  const auto& cooling = *held->at(1).AsDictionary();
  EXPECT_EQ(cooling.at("Tree"), Value(std::string("tree_b")));
  EXPECT_EQ(cooling.at("readyToCollect"), Value(false)) << "its cooldown still runs";
  ASSERT_TRUE(cooling.contains("elapsedCooldown"));
  const auto countdown = cooling.at("elapsedCooldown").AsRecord<library::ElapsedTime>();
  ASSERT_NE(countdown, nullptr);
  // The two numbers come from different places: the total of 600 s is the tree's length in the
  // game data, and the remaining 120 s is what the gifting data was given. The countdown thus
  // starts with 480 s already elapsed.
  EXPECT_FLOAT_EQ(countdown->Total(), 600.0F);
  EXPECT_NEAR(countdown->Remaining(), 120.0F, 0.5F);

  const auto others = giftsOf(1);
  // Both trees are still listed for a city held by others; only the entries needed for collecting
  // are absent.
  ASSERT_EQ(others->size(), 2U);
  for (const Value& gift : *others) {
    const auto& entry = *gift.AsDictionary();
    EXPECT_EQ(entry.at("allianceOwned"), Value(false));
    for (const char* key : {"readyToCollect", "elapsedCooldown", "cityId", "realmId"}) EXPECT_FALSE(entry.contains(key)) << key;
  }
}

// The territory map window as the client opens it holds the relic city list: its rows (the
// alliance's city first), the gifts of each, the loading mark while the server is asked, and a
// row's refresh control, which asks again; a failed answer keeps the rows and the loading mark.
class RelicCityListWindowTest : public gametest::GameWindowFixture {
 protected:
  void SetUp() override {
    GameWindowFixture::SetUp();
    TerritoryMapUI::RegisterScene();
    // All bindings and shared data are in place before Open, because the list asks the server as
    // soon as the window is there.
    container.BindInstance<IRelicCityManager>(service);
    container.BindInstance<servertime::IServerTimeManager>(std::make_shared<ServerClock>());
    container.BindInstance<IGameData>(std::make_shared<RelicTable>());
    h.dataCenter->CreateDataContainer<MapPlayerSharedData>(MapPlayerSharedData::KEY, std::make_shared<Player>(1, library::Point2D{0, 0}));
    auto alliance = std::make_shared<AllianceSharedDataInternal>();
    auto info = std::make_shared<AllianceInfo>();
    info->AllianceId = 77;
    info->OwnedRelicCityIds = std::make_shared<RelicCityIdList>(RelicCityIdList{RelicCityId(2, 1)});
    alliance->ReceiveMyAllianceInfo(info);
    for (const char* key : {AllianceSharedData::KEY, AllianceSharedData::KEY_NOMEMBERUPDATE}) {
      h.dataCenter->CreateDataContainer<AllianceSharedData>(key, std::shared_ptr<AllianceSharedData>(alliance));
    }
  }
  // Opens the map view first and then the window on its stack, and lets everything settle before
  // looking for it. The caller has to check the result for null.
  TerritoryMapUI* Open() {
    windows->ViewMap();
    windows->MapStack()->OpenWindow(std::make_shared<TerritoryMapUIData>());
    Settle();
    return Top<TerritoryMapUI>("HUD", windows->MapStack());
  }
  // A missing path gives an empty result, so a test fails on its count instead of following a null
  // pointer. Hidden children are left out.
  static std::vector<engine::GameObject*> Shown(TerritoryMapUI* pWindow, const std::string& pPath) {
    engine::Transform* found = pWindow->transform()->Find(pPath);
    return found != nullptr ? vyk::testing::UIProbe::ShownChildren(*found) : std::vector<engine::GameObject*>{};
  }
  // Looks at the whole hierarchy, so a mark below an inactive parent counts as not shown even if
  // it is active itself.
  static bool LoadingShown(TerritoryMapUI* pWindow) {
    engine::Transform* mark = pWindow->transform()->Find(std::string(RelicCityBackpack::PANEL_NAME) + "/Loading/Mark");
    return mark != nullptr && mark->gameObject()->activeInHierarchy();
  }

  // The harness h belongs to the base fixture and is therefore ready when this member is
  // initialised.
  std::shared_ptr<Cities3> service = std::make_shared<Cities3>(*h.taskRunner);
};

TEST_F(RelicCityListWindowTest, TheTerritoryMapListsTheRealmsRelicCitiesWithTheirGiftsAndARowRefreshes) {
  TerritoryMapUI* window = Open();
  ASSERT_NE(window, nullptr);
  ASSERT_FALSE(service->asked.empty()) << "the list starts with the window";
  EXPECT_EQ(service->asked.back().size(), 3U) << "the active and the inactive cities";
  EXPECT_TRUE(LoadingShown(window));
  auto withGifts = [](RelicCityServerCityDataProto pCity) {
    pCity.rewards = network::servermessages::protobuf::RelicCityRewardProto{};
    pCity.rewards->giftsReference = std::string("relic_gifts");
    return pCity;
  };
  // Only the latest refresh writes: the answer to the last request.
  service->pending.back()->Set({withGifts(City(1, 12, 0)), withGifts(City(2, 40, 0))});
  // The rows are objects in the scene, so they can be looked up only after the window has had time
  // to build them from the answer.
  Settle();
  EXPECT_FALSE(LoadingShown(window));
  const std::string rows = std::string(RelicCityBackpack::PANEL_NAME) + "/Cities";
  const auto shown = Shown(window, rows);
  ASSERT_EQ(shown.size(), 2U);
  bool owned = false;
  ASSERT_TRUE(shown[0]->GetComponent<UIModelContextBase>()->SearchWithKey("allianceOwned", owned, false));
  EXPECT_TRUE(owned) << "the alliance's city comes first, though farther";
  ASSERT_NE(shown[0]->transform()->Find("Gifts"), nullptr);
  const auto gifts = vyk::testing::UIProbe::ShownChildren(*shown[0]->transform()->Find("Gifts"));
  ASSERT_EQ(gifts.size(), 2U);
  // Gift 0 is "tree_a" of city 2, the tree for which this test sets no cooldown.
  engine::Transform* ready = gifts[0]->transform()->Find("Ready/Mark");
  ASSERT_NE(ready, nullptr);
  EXPECT_TRUE(ready->gameObject()->activeInHierarchy()) << "no cooldown runs: ready to collect";
  // What the player reads of each city: its cell, and the alliance's own city and gifts marked.
  Settle();
  // The expected label is built from the row's own Location value, so the check holds for
  // whichever city stands in the row.
  for (engine::GameObject* city : shown) {
    library::ValueDictionaryPtr location;
    ASSERT_TRUE(city->GetComponent<UIModelContextBase>()->SearchWithKey("Location", location, false) && location);
    EXPECT_EQ(vyk::testing::UIProbe::LabelText(*city->transform(), "Location"),
              "X:" + location->at("x").ToString() + " Y:" + location->at("y").ToString());
  }
  EXPECT_TRUE(shown[0]->transform()->Find("Owned/Mark")->gameObject()->activeInHierarchy());
  EXPECT_TRUE(gifts[0]->transform()->Find("Owned/Mark")->gameObject()->activeInHierarchy()) << "a gift of the alliance's city";

  // A row's refresh control asks the server again; a failed answer keeps the rows and "Loading".
  const size_t asked = service->asked.size();
  // The control is pressed on the second row, a city the alliance does not hold, so refreshing
  // does not depend on ownership. The count is compared with the one taken just before, since
  // opening the window may ask more than once.
  ASSERT_TRUE(vyk::testing::UIProbe::Press(*shown[1], RelicCityBackpack::REFRESH_CONTROL));
  ASSERT_EQ(service->asked.size(), asked + 1);
  Settle();
  EXPECT_TRUE(LoadingShown(window));
  service->pending.back()->SetException(std::make_exception_ptr(std::runtime_error("lost")));
  Settle();
  EXPECT_TRUE(LoadingShown(window));
  EXPECT_EQ(Shown(window, rows).size(), 2U);
}

// The relic city list as the client builds it, with the gifting service over the local server: a
// ready gift of the alliance's city shows a collect control; pressing it collects that city's tree
// and, once the server has given it, asks for the cities again (the tree then cools down); a refused
// collection asks nothing again. No other gift shows the control.
class RelicCityGiftCollectTest : public ::testing::TestWithParam<bool> {
 protected:
  // Called by the test instead of SetUp, because the server's behaviour depends on the test's
  // parameter. The script is installed before the connection is made, and the services are bound
  // before the panel is built, as the panel starts asking by itself.
  void Start(localserver::EconomyOptions pOptions) {
    pOptions.giftTree = "tree_a";
    localserver::EconomyScript(std::move(pOptions)).Install(harness.protocol);
    harness.Connect();
    scope.BindFrame(harness);
    harness.dataCenter->CreateDataContainer<MapPlayerSharedData>(MapPlayerSharedData::KEY,
                                                                 std::make_shared<Player>(1, library::Point2D{0, 0}));
    auto alliance = std::make_shared<AllianceSharedDataInternal>();
    auto info = std::make_shared<AllianceInfo>();
    info->AllianceId = 77;
    info->OwnedRelicCityIds = std::make_shared<RelicCityIdList>(RelicCityIdList{RelicCityId(2, 1)});
    alliance->ReceiveMyAllianceInfo(info);
    for (const char* key : {AllianceSharedData::KEY, AllianceSharedData::KEY_NOMEMBERUPDATE}) {
      harness.dataCenter->CreateDataContainer<AllianceSharedData>(key, std::shared_ptr<AllianceSharedData>(alliance));
    }
    gifts = std::make_shared<GiftingManager>(harness.connection, harness.mainLoop, harness.dataCenter, table, nullptr, nullptr,
                                             serverClock, nullptr, harness.taskRunner);
    // "tree_b" of the alliance's city still cools down.
    gifts->Gifts()->UpdateGiftCooldown(GiftingSharedData::GetGiftingIdForRelicCity(2, 1, "tree_b"), "tree_b", 120.0F, 5);
    // The same manager serves as the list's gift service and as the owner of the cooldown set
    // above, so a collected gift and the list's view of it meet in one place.
    scope.container.BindInstance<IRelicCityGifts>(gifts);
    scope.container.BindInstance<IRelicCityManager>(service);
    scope.container.BindInstance<servertime::IServerTimeManager>(serverClock);
    scope.container.BindInstance<ICalendarManager>(std::make_shared<Ticks>());
    scope.container.BindInstance<library::IDataCenter>(harness.dataCenter);
    scope.container.BindInstance<IGameData>(table);
    root = engine::GameObject::CreateUI("Map");
    list = RelicCityBackpack::BuildInto(root);
    // The panel starts its list itself, as on the window.
    ASSERT_TRUE(harness.RunUntil([this] { return !service->asked.empty(); }, 20));
    // A request is certain to be waiting at this point, which Answer needs because it takes the
    // last entry of pending.
    Answer();
  }
  void TearDown() override {
    // The pointer is still null if Start ended before the panel was built.
    if (list != nullptr) list->EndPopulating();
  }
  // Answers the latest request, always with the same two cities, and then runs five frames so that
  // the rows follow. A new request must have been made since the last call, or the task taken here
  // is one that was already answered.
  void Answer() {
    auto withGifts = [](RelicCityServerCityDataProto pCity) {
      pCity.rewards = network::servermessages::protobuf::RelicCityRewardProto{};
      pCity.rewards->giftsReference = std::string("relic_gifts");
      return pCity;
    };
    service->pending.back()->Set({withGifts(City(1, 5, 0)), withGifts(City(2, 9, 0))});
    for (int i = 0; i < 5; ++i) harness.Frame();
  }
  // The shown gifts of the shown city row pRow, in order.
  std::vector<engine::GameObject*> Gifts(size_t pRow) {
    // Row numbers count shown rows from the top, so 0 is the alliance's city. A row that does not
    // exist gives an empty result, but each shown row must have a "Gifts" child, as it is used
    // without a check.
    engine::Transform* cities = root->transform()->Find(std::string(RelicCityBackpack::PANEL_NAME) + "/Cities");
    const auto rows = cities != nullptr ? vyk::testing::UIProbe::ShownChildren(*cities) : std::vector<engine::GameObject*>{};
    if (pRow >= rows.size()) return {};
    return vyk::testing::UIProbe::ShownChildren(*rows[pRow]->transform()->Find("Gifts"));
  }
  // The same path serves for checking that the control is visible and for pressing it, so both
  // always concern the same button.
  static std::string CollectPath() { return std::string(RelicCityBackpack::COLLECT_CONTROL) + "/Button"; }
  static bool CollectShown(engine::GameObject* pGift) {
    engine::Transform* control = pGift->transform()->Find(CollectPath());
    return control != nullptr && control->gameObject()->activeInHierarchy();
  }

  // Initialised in this order: the harness uses the folder's path, and the service uses the
  // harness's task runner.
  playertest::TempFolder folder;
  playertest::LoopbackHarness harness{folder.path};
  testing::ServerButtonScope scope;
  std::shared_ptr<RelicTable> table = std::make_shared<RelicTable>();
  std::shared_ptr<Cities3> service = std::make_shared<Cities3>(*harness.taskRunner);
  std::shared_ptr<ServerClock> serverClock = std::make_shared<ServerClock>();
  std::shared_ptr<GiftingManager> gifts;
  engine::GameObject* root = nullptr;
  RelicCityBackpack* list = nullptr;
};

// The parameter: whether the server refuses the collection.
TEST_P(RelicCityGiftCollectTest, AReadyGiftsControlCollectsThatTreeAndTheListAsksAgainOnlyWhenGiven) {
  const bool refused = GetParam();
  localserver::EconomyOptions options;
  // Naming the request here makes the local server fail it, while the rest of the exchange stays
  // as in the accepted case.
  if (refused) options.failing = {"AcquireGiftsForRelicCityNetRequest"};
  Start(options);

  // The alliance's city (2) comes first: "tree_a" ready, "tree_b" not; the other city's gifts have
  // nothing to collect.
  const auto held = Gifts(0);
  ASSERT_EQ(held.size(), 2U);
  EXPECT_TRUE(CollectShown(held[0]));
  EXPECT_FALSE(CollectShown(held[1])) << "no control for a tree that is not ready";
  const auto others = Gifts(1);
  ASSERT_EQ(others.size(), 2U);
  for (engine::GameObject* other : others) EXPECT_FALSE(CollectShown(other)) << "not the alliance's city";

  const size_t asked = service->asked.size();
  // The gift itself tells the server what to collect: the request checked below must name city 2
  // of realm 1 and "tree_a" alone, although the city has two trees.
  ASSERT_TRUE(vyk::testing::UIProbe::Press(*held[0], CollectPath()));
  ASSERT_TRUE(harness.WaitForRequests(1, "AcquireGiftsForRelicCityNetRequest"));
  const auto sent = harness.protocol.Received("AcquireGiftsForRelicCityNetRequest");
  ASSERT_EQ(sent.size(), 1U);
  EXPECT_EQ(sent[0]["relicCityId"], (nlohmann::ordered_json{{"referenceId", 2}, {"realmId", 1}}));
  EXPECT_EQ(sent[0]["giftTreeNames"], (nlohmann::ordered_json::array({"tree_a"})));
  // The condition never holds, so this uses up its whole allowance. A fixed wait is needed because
  // in the refused case nothing happens that could be waited for, and a wrong refresh must have
  // time to show up.
  harness.RunUntil([] { return false; }, 10);
  if (refused) {
    EXPECT_EQ(service->asked.size(), asked) << "a refused collection refreshes nothing";
    // The gifts are looked up afresh, and the control is still there: a refused collection starts
    // no cooldown.
    EXPECT_TRUE(CollectShown(Gifts(0)[0]));
    return;
  }
  // Stopping here when no new request was made protects the next step, which would otherwise
  // answer an old task.
  ASSERT_EQ(service->asked.size(), asked + 1) << "the list asks again once the gift is given";
  Answer();
  // The second answer holds the same cities as the first, so the vanished control can only come
  // from the cooldown that the collection started, not from the city data.
  const auto after = Gifts(0);
  ASSERT_EQ(after.size(), 2U);
  EXPECT_FALSE(CollectShown(after[0])) << "the collected tree cools down";
}

// Bool runs the test twice, with false for a gift that is given and true for one that is refused.
INSTANTIATE_TEST_SUITE_P(GivenOrRefused, RelicCityGiftCollectTest, ::testing::Bool());

}  // namespace
}  // namespace vyk::quillon

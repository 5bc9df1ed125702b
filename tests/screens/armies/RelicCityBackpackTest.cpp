// The relic city list over a relic city service of the test's own: the delayed refresh, the
// calendar split per realm, the order of the items, and answers that arrive late or fail.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "binding/context/UIModelContextBase.h"
#include "core/MapPlayerSharedData.h"
#include "data/core/RelicCityGameData.h"
#include "platform/engine/GameObject.h"
#include "screens/armies/RelicCityBackpack.h"
#include "social/alliance/AllianceInfo.h"
#include "social/alliance/AllianceSharedDataInternal.h"
#include "tests/app/NullGameData.h"
#include "tests/player/PlayerTestSupport.h"

namespace vyk::quillon {
namespace {

using library::Value;
using Cities = std::vector<RelicCityServerCityDataProto>;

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

class Cities3 final : public IRelicCityManager {
 public:
  explicit Cities3(library::ITaskRunner& pRunner) : runner(&pRunner) {}
  std::shared_ptr<library::ITask<Cities>> GetRelicCities(const std::vector<RelicCityId>& pIds) override {
    asked.push_back(pIds);
    auto task = runner->CreateDummyTask<Cities>();
    pending.push_back(task);
    return task;
  }
  std::vector<RelicCityId> GetAllActiveCities(int32_t pRealm) override { return GetAllCitiesInState(pRealm, true); }
  std::vector<RelicCityId> GetAllInactiveCities(int32_t pRealm) override { return GetAllCitiesInState(pRealm, false); }
  std::vector<RelicCityId> GetAllCitiesInState(int32_t pRealm, bool pActive) override {
    ++splits[{pRealm, pActive}];
    return {RelicCityId(1, pRealm), RelicCityId(2, pRealm), RelicCityId(3, pRealm)};
  }
  library::ITaskRunner* runner;
  std::vector<std::vector<RelicCityId>> asked;
  std::vector<std::shared_ptr<library::IDummyTask<Cities>>> pending;
  std::map<std::pair<int32_t, bool>, int> splits;
};

class Ticks final : public ICalendarManager {
 public:
  const quillon::CalendarUtility& CalendarUtility() const override { return utility; }
  void SubscribeCalendarTicked(const CalendarTickedEvent::SimpleDelegate& pHandler) override { ticked.Subscribe(pHandler); }
  void UnsubscribeCalendarTicked(const CalendarTickedEvent::SimpleDelegate& pHandler) override { ticked.Unsubscribe(pHandler); }
  quillon::CalendarUtility utility;
  CalendarTickedEvent ticked;
};

// One design row scheduled by "relic_calendar".
class RelicTable final : public testing::NullGameData {
 public:
  RelicTable() {
    auto definitions = std::make_shared<data::RelicCityGameDataStorage>();
    data::RelicCityData row;
    row.Id = 101;
    row.Calendar = std::string("relic_calendar");
    definitions->relicCityById.insert_or_assign(101, row);
    relic = std::make_shared<const RelicCityGameData>(definitions, std::make_shared<data::RelicCityMapDataStorage>());
  }
  std::shared_ptr<const RelicCityGameData> RelicCity() const override { return relic; }
  std::shared_ptr<const RelicCityGameData> relic;
};

RelicCityServerCityDataProto City(int32_t pReference, int32_t pX, int32_t pY) {
  RelicCityServerCityDataProto city;
  city.id = network::servermessages::protobuf::RelicCityIdProto{.referenceId = pReference, .realmId = 1, .Extensions = {}};
  city.location = network::servermessages::protobuf::CoordProto{.x = pX, .y = pY, .Extensions = {}};
  return city;
}

class RelicCityBackpackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    player = harness.dataCenter->CreateDataContainer<MapPlayerSharedData>(MapPlayerSharedData::KEY,
                                                                          std::make_shared<Player>(1, library::Point2D{0, 0}));
    alliance = std::make_shared<AllianceSharedDataInternal>();
    auto info = std::make_shared<AllianceInfo>();
    info->AllianceId = 77;
    info->OwnedRelicCityIds = std::make_shared<RelicCityIdList>(RelicCityIdList{RelicCityId(2, 1)});
    alliance->ReceiveMyAllianceInfo(info);
    harness.dataCenter->CreateDataContainer<AllianceSharedData>(AllianceSharedData::KEY, std::shared_ptr<AllianceSharedData>(alliance));
    allianceChanges = harness.dataCenter->CreateDataContainer<AllianceSharedData>(
        AllianceSharedData::KEY_NOMEMBERUPDATE, std::shared_ptr<AllianceSharedData>(alliance));
    engine::GameObject* panel = engine::GameObject::CreateUI("RelicPanel");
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
    list->OnAllianceBecameNull.AddListener([this] { ++allianceLost; });
  }
  bool Loading() {
    bool loading = false;
    context->SearchWithKey("Loading", loading, false);
    return loading;
  }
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
  void TearDown() override { list->EndPopulating(); }
  void Frames(int pCount) {
    for (int i = 0; i < pCount; ++i) harness.Frame(0.05F);
  }

  playertest::TempFolder folder;
  playertest::LoopbackHarness harness{folder.path};
  std::shared_ptr<Cities3> service = std::make_shared<Cities3>(*harness.taskRunner);
  std::shared_ptr<Ticks> calendars = std::make_shared<Ticks>();
  std::shared_ptr<library::DataContainer<MapPlayerSharedData>> player;
  std::shared_ptr<AllianceSharedDataInternal> alliance;
  std::shared_ptr<library::DataContainer<AllianceSharedData>> allianceChanges;
  UIModelContextBase* context = nullptr;
  RelicCityBackpack* list = nullptr;
  int allianceLost = 0;
};

TEST_F(RelicCityBackpackTest, OwnedCitiesComeFirstThenTheNearestInAStableOrder) {
  list->StartPopulating();
  ASSERT_EQ(service->asked.size(), 1U);
  EXPECT_EQ(service->asked[0].size(), 3U);
  EXPECT_TRUE(Loading());
  // Unowned at 12, owned at 40, unowned at about 3.6, unowned at 12 again (server order kept).
  service->pending[0]->Set({City(1, 12, 0), City(2, 40, 0), City(3, 3, 2), City(4, 0, 12)});
  Frames(2);
  EXPECT_FALSE(Loading());
  EXPECT_EQ(OwnedOrder(), (std::vector<bool>{true, false, false, false}));
  EXPECT_EQ(Distances().size(), 4U);
  library::ValueListPtr items;
  ASSERT_TRUE(context->SearchWithKey("Cities", items, false));
  const auto& first = *(*items)[1].AsDictionary();
  EXPECT_EQ(first.at("Location").AsDictionary()->at("x"), Value(3));
  EXPECT_EQ((*(*items)[2].AsDictionary()).at("Location").AsDictionary()->at("x"), Value(12)) << "stable: server order";
  EXPECT_EQ((*(*items)[3].AsDictionary()).at("Location").AsDictionary()->at("y"), Value(12));
}

TEST_F(RelicCityBackpackTest, ABurstOfChangesGivesOneRefreshAQuarterSecondAfterTheLast) {
  list->StartPopulating();
  ASSERT_EQ(service->asked.size(), 1U);
  player->NotifyChange();
  Frames(2);  // 0.1 s later
  allianceChanges->NotifyChange();
  Frames(4);  // 0.2 s after the second change: not yet
  EXPECT_EQ(service->asked.size(), 1U);
  Frames(8);
  EXPECT_EQ(service->asked.size(), 2U) << "one refresh for both changes";
  Frames(20);
  EXPECT_EQ(service->asked.size(), 2U);
}

TEST_F(RelicCityBackpackTest, TheSplitIsKeptPerRealmUntilARelicCalendarTicks) {
  list->StartPopulating();
  EXPECT_EQ((service->splits[{1, true}]), 1);
  EXPECT_EQ((service->splits[{1, false}]), 0) << "inactive cities are switched off";
  list->UpdateCityUI(nullptr);
  EXPECT_EQ((service->splits[{1, true}]), 1) << "same realm, no tick: the split is reused";
  EXPECT_EQ(service->asked.size(), 2U) << "but the server is asked again";

  calendars->ticked.Invoke("other_calendar", 3);
  Frames(20);
  EXPECT_EQ(service->asked.size(), 2U) << "a calendar of no relic city causes no refresh";
  calendars->ticked.Invoke("relic_calendar", 3);
  Frames(20);
  EXPECT_EQ(service->asked.size(), 3U);
  EXPECT_EQ((service->splits[{1, true}]), 2);

  player->SetData(std::make_shared<Player>(7, library::Point2D{0, 0}));
  Frames(20);
  EXPECT_EQ((service->splits[{7, true}]), 1);
  EXPECT_EQ(service->asked.back()[0].RealmId, 7);
}

TEST_F(RelicCityBackpackTest, OnlyTheLatestRefreshWritesAndAFailureKeepsTheItems) {
  list->StartPopulating();
  service->pending[0]->Set({City(1, 1, 1)});
  Frames(2);
  ASSERT_EQ(OwnedOrder().size(), 1U);

  list->UpdateCityUI(nullptr);
  list->UpdateCityUI(nullptr);
  ASSERT_EQ(service->pending.size(), 3U);
  service->pending[2]->Set({City(2, 1, 1), City(3, 2, 2)});
  Frames(2);
  service->pending[1]->Set({City(1, 1, 1), City(2, 1, 1), City(3, 2, 2)});
  Frames(2);
  EXPECT_EQ(OwnedOrder().size(), 2U) << "the older answer arrived later and is dropped";

  list->UpdateCityUI(nullptr);
  EXPECT_TRUE(Loading());
  service->pending[3]->SetException(std::make_exception_ptr(std::runtime_error("lost")));
  Frames(2);
  EXPECT_FALSE(Loading()) << "a failed refresh does not leave the list loading for good";
  EXPECT_EQ(OwnedOrder().size(), 2U) << "the items stay";

  // Leaving the alliance: the event is raised and no item is owned.
  alliance->ResetMyAllianceInfo();
  list->UpdateCityUI(nullptr);
  service->pending[4]->Set({City(2, 1, 1)});
  Frames(2);
  EXPECT_EQ(allianceLost, 1);
  EXPECT_EQ(OwnedOrder(), (std::vector<bool>{false}));
}

}  // namespace
}  // namespace vyk::quillon

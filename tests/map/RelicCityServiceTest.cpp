// The relic city service: the split of the relic city map by calendar state, and the server's
// cities over the local server (their order, the empty request answered a frame later, errors).

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <vector>

#include "data/core/CalendarGameData.h"
#include "data/core/RelicCityGameData.h"
#include "map/armies/RelicCityManager.h"
#include "tests/app/NullGameData.h"
#include "tests/player/PlayerTestSupport.h"
#include "tools/localserver/ArmiesScript.h"

namespace vyk::quillon {
namespace {

using namespace network::servermessages::protobuf;
using Clock = std::chrono::system_clock;
// Exercises an army::RelicCityManager in two halves: sorting the cities of a small table into
// active and inactive by calendars read at one fixed moment, and fetching cities from a scripted
// server. The first half works on local data alone. The second sends GetRelicCitiesNetRequest,
// whose reply is scripted for one use before the call. Start has to come first, because it
// connects and builds the manager.
constexpr int64_t NOW_MS = 1'700'000'000'000;

// A calendar service whose utility reads a fixed device clock with no server offset.
class FixedCalendars final : public ICalendarManager {
 public:
  // The clock gives the same moment at each reading, so a calendar's state does not depend on the
  // day the tests run.
  FixedCalendars() : utility({}, [] { return Clock::time_point(std::chrono::milliseconds(NOW_MS)); }) {}
  const quillon::CalendarUtility& CalendarUtility() const override { return utility; }
  // The delegate is dropped and nothing ever ticks, so code that waits for a calendar tick is not
  // called back in these tests.
  void SubscribeCalendarTicked(const CalendarTickedEvent::SimpleDelegate&) override {}
  void UnsubscribeCalendarTicked(const CalendarTickedEvent::SimpleDelegate&) override {}

 private:
  quillon::CalendarUtility utility;
};

// Map cities 11 (active calendar), 12 (calendar not started), 13 (calendar row missing) and 14
// (design row missing), in that table order.
class RelicGameData final : public testing::NullGameData {
 public:
  RelicGameData() {
    auto definitions = std::make_shared<data::RelicCityGameDataStorage>();
    // Ties a game-data id to a calendar by name. The name is not checked against the calendars,
    // which is how 103 comes to point to a calendar that has no row.
    const auto design = [&](int32_t pId, const char* pCalendar) {
      data::RelicCityData row;
      row.Id = pId;
      row.Calendar = std::string(pCalendar);
      definitions->relicCityById.insert_or_assign(pId, row);
    };
    design(101, "relic_open");
    design(102, "relic_later");
    design(103, "relic_unknown");
    auto map = std::make_shared<data::RelicCityMapDataStorage>();
    int32_t cell = 0;
    // City 14 points to 999, an id that design was not called for, so its lookup finds no design
    // row.
    for (const auto& [city, gd] : {std::pair{11, 101}, std::pair{12, 102}, std::pair{13, 103}, std::pair{14, 999}}) {
      data::RelicCityMapData row;
      row.RelicCityId = city;
      row.RelicCityGdId = gd;
      // Counted up before use, so the cities lie at (1, 1) to (4, 4) and no two share a cell.
      ++cell;
      row.Location = library::SerializablePoint2D{cell, cell};
      map->relicCityById.insert_or_assign(city, row);
    }
    relic = std::make_shared<const RelicCityGameData>(definitions, map);
    data::CalendarGameDataStorage calendarRows;
    // Both starts are relative to the fixed clock: 1'000'000 ms, about 17 minutes, before it for
    // the open calendar, and 3'600'000 ms, one hour, after it for the later one. Moving NOW_MS
    // moves both, so the states stay the same.
    calendarRows.calendars.push_back(data::CalendarData::FromSeconds("relic_open", NOW_MS - 1'000'000, 3600, 1, 0));
    calendarRows.calendars.push_back(data::CalendarData::FromSeconds("relic_later", NOW_MS + 3'600'000, 3600, 1, 0));
    calendars = std::make_shared<const CalendarGameData>(calendarRows);
  }
  std::shared_ptr<const RelicCityGameData> RelicCity() const override { return relic; }
  std::shared_ptr<const CalendarGameData> Calendar() const override { return calendars; }

 private:
  std::shared_ptr<const RelicCityGameData> relic;
  std::shared_ptr<const CalendarGameData> calendars;
};

// Reduces the ids to their reference numbers in the order given and checks the realm of each on
// the way. A wrong realm is reported without stopping, so the caller still gets the whole list to
// compare.
std::vector<int32_t> References(const std::vector<RelicCityId>& pIds, int32_t pRealm) {
  std::vector<int32_t> references;
  for (const auto& id : pIds) {
    EXPECT_EQ(id.RealmId, pRealm);
    references.push_back(id.ReferenceId);
  }
  return references;
}

class RelicCityServiceTest : public ::testing::Test {
 protected:
  // manager is null until this has run. The harness is connected before the manager is given its
  // connection.
  void Start() {
    localserver::ArmiesScript().Install(harness.protocol);
    harness.Connect();
    manager = std::make_shared<army::RelicCityManager>(harness.connection, gameData, calendarService, harness.taskRunner,
                                                       harness.mainLoop);
    manager->InitializeInventory();
  }

  playertest::TempFolder folder;
  playertest::LoopbackHarness harness{folder.path};
  std::shared_ptr<RelicGameData> gameData = std::make_shared<RelicGameData>();
  std::shared_ptr<FixedCalendars> calendarService = std::make_shared<FixedCalendars>();
  std::shared_ptr<army::RelicCityManager> manager;
};

TEST_F(RelicCityServiceTest, TheMapSplitsByCalendarStateAndTheRealmOnlyLabelsIt) {
  Start();
  EXPECT_TRUE(manager->IsInitialized());
  // The realms 7 and 9 appear nowhere in the table. They are only written into the returned ids,
  // so both realms get the same split.
  EXPECT_EQ(References(manager->GetAllActiveCities(7), 7), (std::vector<int32_t>{11}));
  EXPECT_EQ(References(manager->GetAllInactiveCities(7), 7), (std::vector<int32_t>{12, 13, 14}))
      << "a missing calendar row and a missing design row count as inactive";
  EXPECT_EQ(References(manager->GetAllCitiesInState(9, true), 9), (std::vector<int32_t>{11}));
  EXPECT_EQ(References(manager->GetAllCitiesInState(9, false), 9), (std::vector<int32_t>{12, 13, 14}));
}

TEST_F(RelicCityServiceTest, NoIdsSendNothingAndAnswerEmptyOnALaterFrame) {
  Start();
  auto task = manager->GetRelicCities({});
  EXPECT_FALSE(task->IsFinished()) << "never inside the call";
  ASSERT_TRUE(harness.RunUntil([&] { return task->IsFinished(); }, 5));
  EXPECT_TRUE(task->Result().empty());
  // Checked on the server's side, because an empty result alone could also be the answer to a
  // request that was sent.
  EXPECT_TRUE(harness.protocol.Received("GetRelicCitiesNetRequest").empty());
}

TEST_F(RelicCityServiceTest, TheServersCitiesComeInTheServersOrder) {
  Start();
  RelicCityServerDataProto document;
  // The order 3, 1, 2 differs from the order asked for and from a sorted one, so a manager that
  // rearranged the cities either way would fail.
  for (const int32_t reference : {3, 1, 2}) {
    RelicCityServerCityDataProto city;
    city.id = RelicCityIdProto{.referenceId = reference, .realmId = 4, .Extensions = {}};
    document.cities.push_back(city);
  }
  // Scripted before the call, so the reply is ready when the request arrives, and used for that
  // one request only.
  harness.protocol.Script("GetRelicCitiesNetRequest", {localserver::ScriptedAction::ReplyDocument(document)},
                          localserver::GameProtocol::Use::Once);
  const std::vector<RelicCityId> asked = {RelicCityId(1, 4), RelicCityId(2, 4), RelicCityId(3, 4)};
  auto task = manager->GetRelicCities(asked);
  ASSERT_TRUE(harness.Finish(task));
  ASSERT_EQ(task->Exception(), nullptr);
  std::vector<int32_t> order;
  // The id is read without a check, which holds because each city in the scripted document was
  // given one.
  for (const auto& city : task->Result()) order.push_back(city.id->referenceId);
  EXPECT_EQ(order, (std::vector<int32_t>{3, 1, 2}));
  const auto& sent = harness.protocol.Received("GetRelicCitiesNetRequest");
  ASSERT_EQ(sent.size(), 1U);
  // The ids go out in the order asked for. An ordered_json also compares the order of keys, so
  // referenceId has to be written before realmId.
  EXPECT_EQ(sent[0]["relicCityIds"], nlohmann::ordered_json::parse(R"([{"referenceId":1,"realmId":4},
      {"referenceId":2,"realmId":4},{"referenceId":3,"realmId":4}])"));
}

TEST_F(RelicCityServiceTest, AnErrorReplyFailsTheTask) {
  Start();
  harness.protocol.Script("GetRelicCitiesNetRequest",
                          {localserver::ScriptedAction::Reply(
                              {{"$type", "VYK.Quillon.Network.ServerMessages.ErrorNetResponse, VYK.Quillon.ServerMessages"},
                               {"errorCode", 77},
                               {"errorMsg", "NO_CITY"},
                               {"clazz", "GetRelicCitiesNetRequest"}})},
                          localserver::GameProtocol::Use::Once);
  auto task = manager->GetRelicCities({RelicCityId(1, 1)});
  ASSERT_TRUE(harness.Finish(task));
  // This has to stop the test, since std::rethrow_exception must not be given a null pointer.
  ASSERT_NE(task->Exception(), nullptr);
  try {
    // The task stores its error as an exception pointer, so it has to be thrown again before its
    // text can be read.
    std::rethrow_exception(task->Exception());
  } catch (const std::exception& pError) {
    // The text is made of the reply's type, its clazz and its errorMsg. The errorCode 77 does not
    // appear in it.
    EXPECT_EQ(std::string(pError.what()), "ErrorNetResponse: GetRelicCitiesNetRequest NO_CITY");
  }
}

}  // namespace
}  // namespace vyk::quillon

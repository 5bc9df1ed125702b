/*
 * Posts building and research messages on a notification bus and checks which device notifications
 * come out of them. A message runs from the bus through the scheduler to the manager, whose
 * handler keeps the records the tests look up by id. Two clocks are involved: messages carry an
 * end time in seconds of the game's real time, while fire dates are device dates, so a fire date
 * is the device's now plus the seconds still left. The manager's job has to finish before the
 * tests run, because it installs the handler that they query.
 */
#include "social/notifications/AshveldDeviceNotificationScheduler.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "codec/tables/TableCodec.h"
#include "core/NotificationCenter.h"
#include "data/core/BuildingGameData.h"
#include "data/core/TechGameData.h"
#include "data/text/GameText.h"
#include "tests/app/FakeMainLoop.h"
#include "tests/app/FakeTime.h"
#include "tests/app/NullGameData.h"
#include "tests/core/ManualHeartbeat.h"
#include "tests/support/TestTexts.h"

namespace vyk::quillon {
namespace {

using std::chrono::hours;
using std::chrono::minutes;

const DeviceDateTime kNow = DeviceDateTime(std::chrono::seconds(1'800'000'000));

class Building final : public IPlayerBaseBuilding {
 public:
  // The timestamp is the absolute moment the upgrade ends, in seconds of the game's real time, not
  // the time remaining.
  Building(int32_t pType, int64_t pUniqueId, float pUpgradeTimestamp)
      : type(pType), uniqueId(pUniqueId), upgradeTimestamp(pUpgradeTimestamp) {}
  int32_t BuildingType() const override { return type; }
  int32_t BuildingLevel() const override { return 1; }
  int64_t UniqueId() const override { return uniqueId; }
  float UpgradeTimestamp() const override { return upgradeTimestamp; }

  int32_t type;
  int64_t uniqueId;
  float upgradeTimestamp;
};

// LocNameReference holds a text id, not the text itself. The visible name is looked up in the
// texts that SetUp installs.
data::DisplayPackageData Named(const std::string& pNameId) {
  data::DisplayPackageData package;
  package.contents.insert_or_assign("LocNameReference", pNameId);
  return package;
}

// A barracks (type 4, named) and a well (type 9, no name); research 12 (named) and 13 (no name).
class Tables final : public testing::BuildingAndTechGameData {
 public:
  // The building table is made from encoded bytes, so it passes through the table codec, while the
  // technology table is built straight from its storage object.
  Tables() {
    data::BuildingDataStorage buildings;
    data::BuildingData barracks;
    barracks.Type = 4;
    barracks.DisplayPackage = Named("LOC_BARRACKS");
    data::BuildingData well;
    well.Type = 9;
    buildings.buildings = std::vector<data::BuildingData>{barracks, well};
    buildingTable = BuildingGameData::Create(codec::EncodeTable(buildings));
    auto techs = std::make_shared<data::TechDataStorage>();
    data::TechData mining;
    mining.TechId = 12;
    mining.DisplayPackage = Named("LOC_MINING");
    data::TechData plain;
    plain.TechId = 13;
    // The list is optional, so emplace has to create it before the next line can reach it through
    // the arrow.
    techs->techs.emplace().push_back(mining);
    techs->techs->push_back(plain);
    techTable = std::make_shared<const TechGameData>(*techs);
  }
};

class AshveldDeviceNotificationSchedulerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The first template mixes a colour tag, a placeholder and a nested text reference, and the
    // barracks name brings tags of its own, so one body covers each replacement and the removal of
    // tags.
    testing::UseTexts({{"BuildingUpgradeComplete_Name", "<color=#ffcc00>{buildingName}</color> is {LocId:DONE}!"},
              {"ResearchComplete_Name", "Research {researchName} complete"},
              {"DONE", "ready"},
              {"LOC_BARRACKS", "<b>Barracks</b>"},
              {"LOC_MINING", "Mining"},
              {"Unknown_Bulding", "A building"},
              {"Unknown_Tech", "A research"}});
    // A start other than zero tells an end time from a duration: an hour's upgrade ends at 4100,
    // and only 4100 - 500 gives 3600 seconds.
    time->realTime = 500.0f;
    manager = std::make_shared<DeviceNotificationManager>([this] {
      auto handler = std::make_unique<EmptyDeviceNotificationHandler>();
      // The clock reads the fixture's now at each call, so the handler and the scheduler share one
      // device time.
      handler->SetClock([this] { return now; });
      return handler;
    });
    // Until this job has run there is no handler, and Find would go through a null pointer.
    ASSERT_EQ(loop.StepToEnd(manager->Initialize()), "");
    scheduler = std::make_unique<AshveldDeviceNotificationScheduler>(bus, manager, std::make_shared<Tables>(), time,
                                                                     [this] { return now; });
    scheduler->Initialize();
  }
  // The texts are held statically, so they would otherwise carry over into the next test.
  void TearDown() override { GameText::Clear(); }

  const ILocalNotification* Find(const std::string& pId) const { return manager->Handler()->Find(pId); }
  // Takes the seconds left and turns them into an absolute end time. The unique id needs more than
  // 32 bits, so a narrowed id would show up in the record's name.
  void Upgrade(const library::NotificationKey<std::shared_ptr<const IPlayerBaseBuilding>>& pKey, float pLeft,
               int32_t pType = 4) {
    bus->Notify(pKey, std::shared_ptr<const IPlayerBaseBuilding>(
                          std::make_shared<Building>(pType, 880000000001LL, time->realTime + pLeft)));
  }

  DeviceDateTime now = kNow;
  library::testing::ManualHeartbeat heartbeat;
  // The bus keeps a pointer to the heartbeat, so the heartbeat is declared first and destroyed
  // last. The scheduler is declared after everything it uses, so it goes first.
  std::shared_ptr<library::NotificationCenter> bus = std::make_shared<library::NotificationCenter>(&heartbeat);
  std::shared_ptr<library::testing::FakeTime> time = std::make_shared<library::testing::FakeTime>();
  library::testing::FakeMainLoop loop;
  std::shared_ptr<DeviceNotificationManager> manager;
  std::unique_ptr<AshveldDeviceNotificationScheduler> scheduler;
};

TEST_F(AshveldDeviceNotificationSchedulerTest, AnUpgradeIsScheduledMovedBySpeedUpsAndCancelledWhenDone) {
  Upgrade(PlayerBaseNotifications::BUILDING_UPGRADE_STARTED, 3600.0f);
  const auto* live = Find("Building_880000000001");
  ASSERT_NE(live, nullptr);
  EXPECT_EQ(live->FireDate(), now + hours(1));
  EXPECT_EQ(live->NotificationType(), "-1944430017");
  // {buildingName} becomes <b>Barracks</b> and {LocId:DONE} becomes ready. The tags from the
  // template and those from the name are both gone from the result.
  EXPECT_EQ(live->AlertBody(), "Barracks is ready!") << "no braces, no tags";

  Upgrade(PlayerBaseNotifications::BUILDING_SPEEDUP_APPLIED, 60.0f);
  // Comparing pointers shows that the speed-up changed the existing notification, so live can
  // still be read for the new date.
  ASSERT_EQ(Find("Building_880000000001"), live) << "the same notification, moved";
  EXPECT_EQ(live->FireDate(), now + minutes(1));

  Upgrade(PlayerBaseNotifications::BUILDING_UPGRADED, 0.0f);
  EXPECT_EQ(Find("Building_880000000001"), nullptr);
  EXPECT_TRUE(manager->Handler()->Records().empty());
}

TEST_F(AshveldDeviceNotificationSchedulerTest, ResearchIsScheduledUnderItsTechId_APastCompletionCancels) {
  bus->Notify(PlayerBaseNotifications::TECH_RESEARCH_UPDATED, UserTechInfo{12, time->realTime + 90.0f});
  const auto* live = Find("Tech_12");
  ASSERT_NE(live, nullptr);
  EXPECT_EQ(live->NotificationType(), "1352218662");
  EXPECT_EQ(live->FireDate(), now + std::chrono::seconds(90));
  EXPECT_EQ(live->AlertBody(), "Research Mining complete");

  // The end is 499 against a real time of 500, which puts the fire date one second before now, and
  // that removes the record.
  bus->Notify(PlayerBaseNotifications::TECH_RESEARCH_UPDATED, UserTechInfo{12, time->realTime - 1.0f});
  EXPECT_EQ(Find("Tech_12"), nullptr);
}

TEST_F(AshveldDeviceNotificationSchedulerTest, MissingNamesShowTheDefaultText_AnUnknownTechnologyIsIgnored) {
  struct Case {
    int32_t buildingType;
    const char* body;
  };
  // Type 9 is in the table without a name and type 77 is not in the table at all. Both still get a
  // notification, with the default name filled into the template.
  for (const Case& c : {Case{9, "A building is ready!"}, Case{77, "A building is ready!"}}) {
    Upgrade(PlayerBaseNotifications::BUILDING_UPGRADE_STARTED, 30.0f, c.buildingType);
    ASSERT_NE(Find("Building_880000000001"), nullptr) << c.buildingType;
    EXPECT_EQ(Find("Building_880000000001")->AlertBody(), c.body) << c.buildingType;
  }
  bus->Notify(PlayerBaseNotifications::TECH_RESEARCH_UPDATED, UserTechInfo{13, time->realTime + 30.0f});
  ASSERT_NE(Find("Tech_13"), nullptr);
  EXPECT_EQ(Find("Tech_13")->AlertBody(), "Research A research complete");
  // Unlike building type 77, a technology id that the table lacks creates no record, not even one
  // with the default name.
  bus->Notify(PlayerBaseNotifications::TECH_RESEARCH_UPDATED, UserTechInfo{99, time->realTime + 30.0f});
  EXPECT_EQ(Find("Tech_99"), nullptr);
}

TEST_F(AshveldDeviceNotificationSchedulerTest, AfterDisposeNoNotificationIsHeard) {
  scheduler->Dispose();
  Upgrade(PlayerBaseNotifications::BUILDING_UPGRADE_STARTED, 3600.0f);
  bus->Notify(PlayerBaseNotifications::TECH_RESEARCH_UPDATED, UserTechInfo{12, time->realTime + 90.0f});
  // The bus and the handler are both still working here, so the empty records come from the
  // scheduler no longer listening.
  EXPECT_TRUE(manager->Handler()->Records().empty());
  EXPECT_EQ(AshveldDeviceNotificationScheduler::FormatTechID(-3), "Tech_-3");
}

}  // namespace
}  // namespace vyk::quillon

// The player base service's building record: how the player document's buildings become the
// published base record, how the upgrade and speed-up replies change it and how the frame step
// completes the timers on the client clock.
#include "base/PlayerBaseManager.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/DataCenter.h"
#include "core/NotificationCenter.h"
#include "net/messages/BuildingsMessages.h"

namespace vyk::quillon {
namespace {

namespace sm = network::servermessages;
using network::playerdocument::protobuf::BuildingInstanceDTOProto;

constexpr int64_t SERVER_NOW = 1'700'000'000'000;
constexpr int64_t NO_TIME = std::numeric_limits<int64_t>::min();

class HandClock final : public library::ITime {
 public:
  int CurrentFrame() const override { return 0; }
  float DeltaTime() const override { return 0.0f; }
  float Time() const override { return now; }
  float RealTime() const override { return now; }
  float TimeScale() const override { return 1.0f; }
  float now = 100.0f;
};

class ServerClock final : public servertime::IServerTimeManager {
 public:
  void SubscribeTimeUpdated(const TimeUpdatedEvent::SimpleDelegate&) override {}
  void UnsubscribeTimeUpdated(const TimeUpdatedEvent::SimpleDelegate&) override {}
  Clock::time_point GetCurrentServerTime() const override { return Clock::time_point(std::chrono::milliseconds(SERVER_NOW)); }
  int64_t GetCurrentServerEpochTime() const override { return SERVER_NOW; }
  Clock::time_point GetClientTimeFromServerEpoch(int64_t pEpoch) const override {
    return Clock::time_point(std::chrono::milliseconds(pEpoch));
  }
  std::chrono::milliseconds GetClientServerTimeDifference() const override { return std::chrono::milliseconds(0); }
};

BuildingInstanceDTOProto Entry(int32_t pSlot, int32_t pType, int32_t pLevel, int64_t pUpgradeEnd = 0,
                               int64_t pDemolitionEnd = 0) {
  BuildingInstanceDTOProto entry;
  entry.slot = pSlot;
  entry.buildingType = pType;
  entry.currentLevel = pLevel;
  entry.upgradeCompletionTime = pUpgradeEnd;
  entry.destroyCompletionTime = pDemolitionEnd;
  return entry;
}

std::shared_ptr<sm::PlayerBuildingServerData> Server(int64_t pId, int64_t pUpgradeMs, int64_t pDemolitionMs = NO_TIME) {
  return std::make_shared<sm::PlayerBuildingServerData>(pId, 0, 0, 99, network::RelativeTime(pUpgradeMs),
                                                        network::RelativeTime(pDemolitionMs));
}

class PlayerBaseManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    library::DataCenter::Create();
    dataCenter = library::DataCenter::Instance();
    manager = std::make_shared<PlayerBaseManager>(nullptr, bus, dataCenter, nullptr, nullptr,
                                                  std::make_shared<ServerClock>(), clock);
    dataCenter->RegisterOnDataChanged<PlayerBaseSharedData>(
        PlayerBaseSharedData::DATA_KEY,
        library::DataContainer<PlayerBaseSharedData>::Callback([this](std::shared_ptr<PlayerBaseSharedData>) { ++changes; }));
    for (const auto* key : {&PlayerBaseNotifications::BUILDING_UPGRADE_STARTED, &PlayerBaseNotifications::BUILDING_SPEEDUP_APPLIED,
                            &PlayerBaseNotifications::BUILDING_UPGRADED}) {
      bus->AddListener(*key, library::NotifyDelegate<std::shared_ptr<const IPlayerBaseBuilding>>(
                                 [this, key](std::shared_ptr<const IPlayerBaseBuilding> pBuilding) {
                                   raised.push_back(key->OriginalValue() + ":" + std::to_string(pBuilding->UniqueId()));
                                 }));
    }
  }
  void TearDown() override {
    manager->Dispose();
    manager.reset();
    dataCenter.reset();
    library::DataCenter::Destroy();
  }
  // The record as every reader gets it: from the data centre.
  std::shared_ptr<IPlayerBaseBuilding> Published(int64_t pId) const {
    const auto record = dataCenter->GetData<PlayerBaseSharedData>(PlayerBaseSharedData::DATA_KEY);
    return record ? record->GetBuilding(pId) : nullptr;
  }
  // A farm on slot 3 (idle, level 2), a mine on slot 4 upgrading for 30 s more, a wall on slot 5
  // being demolished for 40 s more.
  void StandardBase() {
    manager->ProcessPlayerBaseSetup({Entry(3, 20, 2), Entry(4, 21, 4, SERVER_NOW + 30000), Entry(5, 22, 1, 0, SERVER_NOW + 40000)});
    changes = 0;
  }

  HandClock clock;
  std::shared_ptr<library::NotificationCenter> bus = std::make_shared<library::NotificationCenter>(nullptr);
  std::shared_ptr<library::IDataCenter> dataCenter;
  std::shared_ptr<PlayerBaseManager> manager;
  int changes = 0;
  std::vector<std::string> raised;
};

// --- the player document's buildings ------------------------------------------------------------

TEST_F(PlayerBaseManagerTest, TheDocumentsBuildingsArePublishedByTheirSlot) {
  manager->ProcessPlayerBaseSetup({Entry(7, 1, 5), Entry(14, 2, 3, SERVER_NOW + 90500), Entry(7, 3, 9, 0, SERVER_NOW + 1000)});
  EXPECT_EQ(changes, 1);
  const auto first = Published(7);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->UniqueId(), 7);
  EXPECT_EQ(first->SlotId(), 7);
  EXPECT_EQ(first->BuildingType(), 3) << "of two entries on one slot the later wins";
  EXPECT_EQ(first->BuildingLevel(), 9);
  EXPECT_LT(first->UpgradeTimestamp(), 0.0f) << "a completion time of 0 is no timer";
  EXPECT_FALSE(first->IsBeingUpgraded());
  EXPECT_FLOAT_EQ(first->DemolitionTimestamp(), 101.0f);
  const auto farm = Published(14);
  ASSERT_NE(farm, nullptr);
  EXPECT_FLOAT_EQ(farm->UpgradeTimestamp(), 190.5f) << "the client clock now plus the time still to run";
  EXPECT_TRUE(farm->IsBeingUpgraded());
  EXPECT_EQ(Published(3), nullptr);

  std::vector<std::shared_ptr<IPlayerBaseBuilding>> all;
  dataCenter->GetData<PlayerBaseSharedData>(PlayerBaseSharedData::DATA_KEY)->GetAllBuildings(all);
  ASSERT_EQ(all.size(), 2U);
  EXPECT_EQ(all[0]->UniqueId(), 7) << "the order in which the slots first appear";
  EXPECT_EQ(manager->GetBuildingAttachedToSlot(14), farm);

  manager->ProcessPlayerBaseSetup({Entry(3, 1, 1)});
  EXPECT_EQ(Published(7), nullptr) << "a new document replaces the buildings";
  EXPECT_NE(Published(3), nullptr);
}

TEST_F(PlayerBaseManagerTest, CompletionTimesOutsideTheRangeAreNoTimer) {
  manager->ProcessPlayerBaseSetup({Entry(1, 1, 1, std::numeric_limits<int64_t>::min()), Entry(2, 1, 1, std::numeric_limits<int64_t>::max())});
  EXPECT_LT(Published(1)->UpgradeTimestamp(), 0.0f);
  EXPECT_GT(Published(2)->UpgradeTimestamp(), 0.0f) << "far ahead, but within the range";
}

// --- the replies ------------------------------------------------------------------------------------

struct ReplyCase {
  const char* label;
  bool speedUp;  // else an upgrade reply
  int64_t building;
  int64_t upgradeMs;
  int64_t demolitionMs;
  float upgradeAfter;      // of the building named by `checked`
  float demolitionAfter;
  int64_t checked;
  std::vector<std::string> raised;
  int changes;
};

// Names the case in the test output (rather than its bytes).
[[maybe_unused]] void PrintTo(const ReplyCase& pCase, std::ostream* pOut) { *pOut << ::testing::PrintToString(pCase.label); }

class PlayerBaseReplies : public PlayerBaseManagerTest, public ::testing::WithParamInterface<ReplyCase> {};

TEST_P(PlayerBaseReplies, ChangeTheRecordAsTheirRuleSays) {
  const ReplyCase& c = GetParam();
  StandardBase();
  clock.now = 110.0f;
  if (c.speedUp) {
    auto reply = std::make_shared<sm::SpeedupBuildingNetResponse>();
    reply->Building = Server(c.building, c.upgradeMs, c.demolitionMs);
    manager->OnSpeedupBuildingReply(reply);
  } else {
    manager->OnUpgradeBuildingReply(std::make_shared<sm::UpgradeBuildingNetResponse>(Server(c.building, c.upgradeMs, c.demolitionMs)));
  }
  const auto building = Published(c.checked);
  ASSERT_NE(building, nullptr) << c.label;
  // A negative expectation is "no timer" (a document's 0 lands far before the clock's start).
  const auto expectTimer = [&](float pActual, float pExpected, const char* pWhich) {
    if (pExpected < 0.0f) {
      EXPECT_LT(pActual, 0.0f) << c.label << ": " << pWhich;
    } else {
      EXPECT_FLOAT_EQ(pActual, pExpected) << c.label << ": " << pWhich;
    }
  };
  expectTimer(building->UpgradeTimestamp(), c.upgradeAfter, "upgrade");
  expectTimer(building->DemolitionTimestamp(), c.demolitionAfter, "demolition");
  EXPECT_EQ(building->BuildingLevel(), c.checked == 4 ? 4 : c.checked == 3 ? 2 : 1) << c.label << ": the level waits for the clock";
  EXPECT_EQ(raised, c.raised) << c.label;
  EXPECT_EQ(changes, c.changes) << c.label;
}

const std::string STARTED = "VYK.Quillon.PlayerBaseNotifications.BUILDING_UPGRADE_STARTED";
const std::string SPED_UP = "VYK.Quillon.PlayerBaseNotifications.BUILDING_SPEEDUP_APPLIED";

INSTANTIATE_TEST_SUITE_P(
    Cases, PlayerBaseReplies,
    ::testing::Values(
        ReplyCase{"an upgrade starts the timer", false, 3, 60000, NO_TIME, 170.0f, -1.0f, 3, {STARTED + ":3"}, 1},
        ReplyCase{"an instant upgrade ends now", false, 3, 0, NO_TIME, 110.0f, -1.0f, 3, {STARTED + ":3"}, 1},
        ReplyCase{"an upgrade without a remaining time ends now", false, 3, NO_TIME, NO_TIME, 110.0f, -1.0f, 3, {STARTED + ":3"}, 1},
        ReplyCase{"seconds and milliseconds", false, 3, 1250, NO_TIME, 111.25f, -1.0f, 3, {STARTED + ":3"}, 1},
        ReplyCase{"an upgrade of no building of the base only announces", false, 99, 60000, NO_TIME, -1.0f, -1.0f, 3, {}, 1},
        ReplyCase{"a speed-up moves the running upgrade", true, 4, 5000, NO_TIME, 115.0f, -1.0f, 4, {SPED_UP + ":4"}, 1},
        ReplyCase{"a speed-up moves the running demolition", true, 5, 0, 3000, -1.0f, 113.0f, 5, {SPED_UP + ":5"}, 1},
        ReplyCase{"a speed-up starts no timer", true, 3, 5000, 5000, -1.0f, -1.0f, 3, {SPED_UP + ":3"}, 1},
        ReplyCase{"a speed-up of no building of the base changes nothing", true, 99, 0, 0, -1.0f, -1.0f, 3, {}, 0}),
    [](const ::testing::TestParamInfo<ReplyCase>& pInfo) { return "Case" + std::to_string(pInfo.index); });

// --- the frame step ---------------------------------------------------------------------------------

TEST_F(PlayerBaseManagerTest, AnUpgradeCompletesOnlyOnceTheClockHasPassedItsEnd) {
  StandardBase();
  clock.now = 130.0f;  // the mine's end exactly
  manager->Update();
  EXPECT_EQ(Published(4)->BuildingLevel(), 4) << "an end equal to the clock now is not yet reached";
  EXPECT_EQ(changes, 0);
  clock.now = 130.5f;
  manager->Update();
  const auto mine = Published(4);
  EXPECT_EQ(mine->BuildingLevel(), 5);
  EXPECT_FALSE(mine->IsBeingUpgraded());
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(raised, std::vector<std::string>{"VYK.Quillon.PlayerBaseNotifications.BUILDING_UPGRADED:4"});
  manager->Update();
  EXPECT_EQ(Published(4)->BuildingLevel(), 5) << "once";
}

TEST_F(PlayerBaseManagerTest, AnEndedDemolitionRemovesTheBuilding) {
  StandardBase();
  clock.now = 140.5f;
  manager->Update();
  EXPECT_EQ(Published(5), nullptr);
  ASSERT_NE(Published(4), nullptr);
  EXPECT_EQ(Published(4)->BuildingLevel(), 5);
  EXPECT_EQ(changes, 2) << "the mine's upgrade and the wall's removal";
}

TEST_F(PlayerBaseManagerTest, ADisposedManagerTakesNoMoreDocuments) {
  auto documents = std::make_shared<PlayerDocumentSharedDataInternal>();
  dataCenter->CreateDataContainer<PlayerDocumentSharedData>(PlayerDocumentSharedData::KEY,
                                                            std::shared_ptr<PlayerDocumentSharedData>(documents));
  auto document = std::make_shared<PlayerBaseDocumentDTOProto>();
  document->buildings.emplace().buildings = {Entry(8, 1, 2)};
  documents->UpdatePlayerDocument({"buildings"}, document);
  auto reader = std::make_shared<PlayerBaseManager>(nullptr, bus, dataCenter, nullptr, nullptr, std::make_shared<ServerClock>(), clock);
  ASSERT_NE(Published(8), nullptr) << "a document already held is read at once";
  auto next = std::make_shared<PlayerBaseDocumentDTOProto>();
  next->buildings.emplace().buildings = {Entry(9, 1, 2)};
  documents->UpdatePlayerDocument({"buildings"}, next);
  EXPECT_NE(Published(9), nullptr) << "each document's buildings";
  reader->Dispose();
  auto last = std::make_shared<PlayerBaseDocumentDTOProto>();
  last->buildings.emplace().buildings = {Entry(10, 1, 2)};
  documents->UpdatePlayerDocument({"buildings"}, last);
  EXPECT_EQ(Published(10), nullptr);
}

}  // namespace
}  // namespace vyk::quillon

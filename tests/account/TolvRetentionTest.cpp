// The retention record's launch counting, and the sign-up job that keeps it and reports the
// launch, sign-up and retention events to the attribution SDK.
#include <gtest/gtest.h>

#include <chrono>

#include "account/TolvRetentionData.h"
#include "core/UserSharedData.h"
#include "player/UserInfo.h"
#include "player/UserSharedDataInternal.h"
#include "tests/account/AccountTestSupport.h"

namespace vyk::quillon::accounttest {
namespace {

using namespace std::chrono;
using Clock = system_clock;

// 2026-03-10 20:00 UTC.
const Clock::time_point kFirst = sys_days(year(2026) / March / 10) + hours(20);

TEST(TolvRetentionDataTest, LaunchesCountDaysAndRetentionBits) {
  struct Case {
    const char* what;
    Clock::duration after;
    std::vector<std::string> events;
    int32_t days;
    int32_t bits;
  };
  const std::vector<Case> cases = {
      {"same day, within 24 h", hours(3), {}, 1, 0},
      {"next day, under 24 h", hours(5), {"VYK_LAUNCH"}, 2, 0},
      {"24 to 48 h, a new day", hours(30), {"VYK_LAUNCH", "DAY2_RETENTION"}, 2, 1},
      // No launch and no day counted; the retention rule still applies to day 365.
      {"one year later, the same day of the year", days(365), {"DAY366_RETENTION"}, 1, 1 << 12},
      {"day 33", days(33), {"VYK_LAUNCH", "DAY34_RETENTION"}, 2, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto record = TolvRetentionData::First(kFirst);
    EXPECT_EQ(TolvRetentionData::CountLaunch(record, kFirst + c.after), c.events);
    EXPECT_EQ(record.numDaysPlayed, c.days);
    EXPECT_EQ(record.retentionBitField, c.bits);
    EXPECT_EQ(record.lastLogin, TolvRetentionData::ToMilliseconds(kFirst + c.after));
    EXPECT_EQ(record.firstLogin, TolvRetentionData::ToMilliseconds(kFirst));
  }
  // A further launch on a day already reported sends nothing.
  auto record = TolvRetentionData::First(kFirst);
  TolvRetentionData::CountLaunch(record, kFirst + hours(30));
  EXPECT_TRUE(TolvRetentionData::CountLaunch(record, kFirst + hours(31)).empty());
  // Day 33 shares bit 0 with day 1: once day 1 was reported, day 33 reports nothing.
  TolvRetentionData::CountLaunch(record, kFirst + days(33));
  EXPECT_EQ(record.retentionBitField, 1);
  // Once more than 10 days were played, no retention event is sent any more.
  auto busy = TolvRetentionData::First(kFirst);
  busy.numDaysPlayed = 10;
  EXPECT_EQ(TolvRetentionData::CountLaunch(busy, kFirst + days(3)), (std::vector<std::string>{"VYK_LAUNCH"}));
  EXPECT_EQ(busy.numDaysPlayed, 11);
  EXPECT_EQ(busy.retentionBitField, 0);
}

class TolvSignUpJobTest : public ::testing::Test {
 protected:
  void PublishUser(int64_t pId, int64_t pVykId) {
    auto user = UserSharedDataInternal::Create(nullptr);
    auto info = std::make_shared<UserInfo>(pId, "Player", 1);
    info->SetVYKId(pVykId);
    user->SetUserInfo(info);
    h.dataCenter->CreateDataContainer<UserSharedData>(UserSharedData::KEY, std::shared_ptr<UserSharedData>(user));
  }
  void RunJob(Clock::time_point pNow) {
    auto& manager = h.manager ? *h.manager : h.Start();
    manager.SetUtcClock([pNow] { return pNow; });
    h.mainLoop->StartRoutine(manager.AfterBlobDataLoaded());
    // The blob read completes on a pool thread: frames run until the job's routine ended.
    h.RunUntil([this] { return h.engine.RunningRoutineCount() == 0; });
  }
  AccountHarness h;
};

TEST_F(TolvSignUpJobTest, AFirstLaunchSignsUpAndADebugUserIsTheOneWithoutPlatformId) {
  PublishUser(42, 0);
  RunJob(kFirst);
  ASSERT_TRUE(h.manager->IsAttributionInitialized());
  EXPECT_EQ(h.attribution->EventNames(), (std::vector<std::string>{"VYK_LAUNCH", "SIGN_UP"}));
  EXPECT_EQ(h.attribution->Events()[0].parameters, (std::map<std::string, std::string>{{"userid", "0"}}));
  EXPECT_EQ(h.attribution->CustomerUserId(), R"({"g_id":"0123456789"})");
  EXPECT_EQ(h.attribution->Starts(), 1);
  EXPECT_TRUE(h.attribution->StartedWithKey());
  EXPECT_EQ(h.facebook->UserId(), "d:42");
  ASSERT_TRUE(h.blobs->texts.contains("TOLV_Retention"));
  const auto saved = nlohmann::json::parse(h.blobs->texts["TOLV_Retention"]);
  EXPECT_EQ(saved["_data"]["numDaysPlayed"], 1);
  EXPECT_EQ(saved["_data"]["firstLogin"], saved["_data"]["lastLogin"]);
  EXPECT_EQ(saved["_data"]["retentionBitField"], 0);

  // Once per process: a second run of the job sends nothing.
  RunJob(kFirst);
  EXPECT_EQ(h.attribution->Events().size(), 2u);
}

TEST_F(TolvSignUpJobTest, ALaterLaunchCountsTheStoredRecordAndTheUserIdIsThePlatformId) {
  PublishUser(42, 77);
  RunJob(kFirst);
  // The next process, 30 hours later, with the same blob store.
  auto blobs = h.blobs->texts;
  h.manager.reset();
  h.attribution = std::make_shared<sdk::RecordingAttributionSdk>();
  h.blobs->texts = blobs;
  RunJob(kFirst + hours(30));
  EXPECT_EQ(h.attribution->EventNames(), (std::vector<std::string>{"VYK_LAUNCH", "DAY2_RETENTION"}));
  EXPECT_EQ(h.attribution->Events()[0].parameters.at("userid"), "77");
  EXPECT_EQ(h.facebook->UserId(), "77");
  const auto saved = nlohmann::json::parse(h.blobs->texts["TOLV_Retention"]);
  EXPECT_EQ(saved["_data"]["numDaysPlayed"], 2);
  EXPECT_EQ(saved["_data"]["retentionBitField"], 1);
}

TEST_F(TolvSignUpJobTest, AFailedBlobReadEndsTheJobWithNothingSent) {
  PublishUser(42, 77);
  h.blobs->failReads = true;
  RunJob(kFirst);
  EXPECT_FALSE(h.manager->IsAttributionInitialized());
  EXPECT_TRUE(h.attribution->Events().empty());
}

}  // namespace
}  // namespace vyk::quillon::accounttest

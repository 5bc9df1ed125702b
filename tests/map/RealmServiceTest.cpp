// The realm list of the realm service over the local server: kept 60 s of real time, across
// resets, handed out as a copy, and left as it was by a failed request.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "map/armies/RealmManager.h"
#include "tests/map/ArmiesServicesSupport.h"
#include "tests/player/PlayerTestSupport.h"
#include "tools/localserver/ArmiesScript.h"

namespace vyk::quillon {
namespace {

// Drives a RealmManager against a scripted local server and counts the requests that reach it, so
// an answer from the kept list shows as a count that does not move. Start installs the script,
// connects and builds the manager; Ask runs a request to its end and unwraps the list. The manager
// reads time from a clock that the tests move by hand, so expiry needs no waiting.
constexpr const char* LIST = "GetRealmListSummaryNetRequest";

class RealmServiceTest : public ::testing::Test {
 protected:
  // Has to run first in a test: manager is null until then. The script is installed before the
  // connection is made.
  void Start(localserver::ArmiesOptions pArmies = {}) {
    localserver::ArmiesScript(std::move(pArmies)).Install(harness.protocol);
    harness.Connect();
    manager = std::make_shared<army::RealmManager>(harness.connection, harness.taskRunner, harness.dataCenter, nullptr,
                                                   nullptr, nullptr, time);
    manager->InitializeInventory();
  }
  // A failed task comes back as an empty list, so a test that must tell failure from an empty
  // answer looks at the task itself.
  std::vector<RealmSummary> Ask(bool pCached) {
    auto task = manager->RequestRealms(pCached);
    EXPECT_TRUE(harness.Finish(task));
    if (task->Exception() != nullptr) return {};
    return task->Result();
  }
  size_t Sent() { return harness.protocol.Received(LIST).size(); }

  playertest::TempFolder folder;
  playertest::LoopbackHarness harness{folder.path};
  armiestest::HandTime time;
  std::shared_ptr<army::RealmManager> manager;
};

TEST_F(RealmServiceTest, TheListIsKeptSixtySecondsOfRealTime) {
  Start();
  const auto first = Ask(true);
  ASSERT_EQ(first.size(), 2U);
  EXPECT_EQ(first[0].Id, 1);
  EXPECT_EQ(first[1].Policy, 1);
  EXPECT_EQ(first[1].Age, 3601500);
  EXPECT_EQ(Sent(), 1U);

  time.realTime += 59.0F;
  auto cached = manager->RequestRealms(true);
  ASSERT_TRUE(cached->IsFinished()) << "a fresh list is answered at once";
  EXPECT_EQ(cached->Result().size(), 2U);
  EXPECT_EQ(Sent(), 1U);

  manager->ResetManager();
  EXPECT_EQ(Ask(true).size(), 2U);
  EXPECT_EQ(Sent(), 1U) << "the list survives a reset";

  Ask(false);
  EXPECT_EQ(Sent(), 2U) << "a request that refuses the cache always asks";
  // The uncached answer restarted the 60 s. The clock now stands 59 + 61 = 120 s after the start,
  // but the kept list is 61 s old.
  time.realTime += 61.0F;
  Ask(true);
  EXPECT_EQ(Sent(), 3U) << "61 s after the last answer the list is stale";
}

TEST_F(RealmServiceTest, TheAnswerIsACopyOfTheKeptList) {
  Start();
  auto first = Ask(true);
  ASSERT_FALSE(first.empty());
  auto cached = manager->RequestRealms(true);
  ASSERT_TRUE(cached->IsFinished());
  auto copy = cached->Result();
  copy.clear();
  EXPECT_EQ(manager->RequestRealms(true)->Result().size(), 2U);
}

TEST_F(RealmServiceTest, AFailedRequestFailsItsTaskAndKeepsTheList) {
  localserver::ArmiesOptions armies;
  // Set before Start, which hands the options over to the script.
  armies.failing = {LIST};
  Start(armies);
  auto failed = manager->RequestRealms(true);
  ASSERT_TRUE(harness.Finish(failed));
  EXPECT_NE(failed->Exception(), nullptr);
  auto again = manager->RequestRealms(true);
  ASSERT_TRUE(harness.Finish(again));
  // Both calls allowed the kept list, so a second request on the wire shows that the failure left
  // nothing to serve.
  EXPECT_EQ(Sent(), 2U) << "no list was kept from the error reply";
  EXPECT_FALSE(manager->HasTransferItems()) << "no inventory, no item";
  EXPECT_FALSE(manager->CanTransfer(1));
}

}  // namespace
}  // namespace vyk::quillon

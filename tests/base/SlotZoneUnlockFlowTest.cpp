// The rubble zones against the local server over loopback: the cleared and running unlocks the
// server reports, the timed unlock with its pushed completion, the instant unlock, the refusals
// that change nothing, and the developer finish.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <optional>
#include <string>
#include <vector>

#include "app/runtime/Time.h"
#include "base/scene/SlotZoneRubble.h"
#include "core/NotificationCenter.h"
#include "data/core/SlotZoneGameData.h"
#include "logic/conditions/PlayerBaseNotifications.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Physics.h"
#include "tests/app/NullGameData.h"
#include "tests/player/PlayerTestSupport.h"
#include "tools/localserver/ZoneScript.h"

namespace vyk::quillon {
namespace {

// Runs the SlotZoneRubbleController over a loopback connection against a scripted server, so
// requests, replies and pushes pass through the connection. Start has to come first in a test: it
// installs the script, connects, builds the controller and the rubbles, and waits for the first
// list of unlocked zones. A test then raises a key on the bus, runs the harness until the zone
// changes, and checks the zone, the requests the server received and the keys the controller
// raised. The table gives zones 1, 2 and 3 one slot each, numbered ten times the zone id.
class ZoneTables final : public testing::NullGameData {
 public:
  ZoneTables() {
    data::SlotZoneGameDataStorage storage;
    std::vector<std::optional<data::SlotZoneData>> rows;
    for (int32_t id : {1, 2, 3}) {
      data::SlotZoneData zone;
      zone.Id = id;
      zone.SlotIdList = std::vector<int32_t>{id * 10};
      rows.push_back(zone);
    }
    storage.zones = rows;
    table = std::make_shared<const SlotZoneGameData>(std::move(storage));
  }
  std::shared_ptr<const SlotZoneGameData> SlotZone() const override { return table; }
  std::shared_ptr<const SlotZoneGameData> table;
};

// The counts of the keys the controller raises, in a block that outlives the fixture's listeners.
struct Keys {
  std::vector<int32_t> started;
  std::vector<int32_t> unlocked;
};

// pUnlocked maps a zone id to the milliseconds left on its unlock, with 0 for a cleared zone; a
// zone not in it is locked. pUnlockMs is how long a newly started unlock runs, and pFailing names
// the request classes the server refuses.
localserver::ZoneOptions Options(std::map<int32_t, int64_t> pUnlocked, int64_t pUnlockMs = 60000,
                                 std::set<std::string> pFailing = {}) {
  localserver::ZoneOptions options;
  options.unlocked = std::move(pUnlocked);
  options.unlockMs = pUnlockMs;
  options.failing = std::move(pFailing);
  return options;
}

class SlotZoneUnlockFlowTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // Disposed here, while the harness and its connection still exist. The check covers a test
    // that ends before Start has made the controller.
    if (controller) controller->Dispose();
    controller.reset();
  }

  void Start(localserver::ZoneOptions pOptions) {
    // Installed before connecting, so the server has its answers ready when the first request
    // arrives.
    localserver::ZoneScript(std::move(pOptions)).Install(harness.protocol);
    harness.Connect();
    controller = std::make_unique<SlotZoneRubbleController>(bus, harness.dataCenter, harness.connection, tables);
    // Both listeners are added before InitZoneRubbles, so a key raised by the very first reply
    // would be counted too; the checks for empty lists depend on that.
    bus->AddListener(PlayerBaseNotifications::ZONE_UNLOCKING_STARTED,
                     library::NotifyDelegate<std::shared_ptr<const ISlotZoneRubble>>(
                         [keys = keys](std::shared_ptr<const ISlotZoneRubble> pZone) { keys->started.push_back(pZone->ZoneId()); }));
    bus->AddListener(PlayerBaseNotifications::ZONE_UNLOCKED,
                     library::NotifyDelegate<std::shared_ptr<const ISlotZoneRubble>>(
                         [keys = keys](std::shared_ptr<const ISlotZoneRubble> pZone) { keys->unlocked.push_back(pZone->ZoneId()); }));
    for (int32_t id : {1, 2, 3}) {
      engine::GameObject* object = engine::GameObject::Create("Rubble_" + std::to_string(id));
      object->AddComponent<engine::BoxShapeCollider>();
      object->AddComponent<SlotZoneRubbleInputHandler>()->Inject(bus, nullptr);
      auto* handler = object->AddComponent<SlotZoneRubbleHandler>();
      // The zone id must be set before InitZoneRubbles, which matches handlers to table rows by
      // it. No graphics or slots are given, as these tests look only at the zones' states.
      handler->SetZoneId(id);
      handlers.push_back(handler);
    }
    controller->InitZoneRubbles(handlers, slots);
    // InitZoneRubbles asks for the unlocked zones, so the tests begin with the server's list
    // already applied.
    ASSERT_TRUE(Replied("GetUnlockedZonesNetRequest", 1));
  }

  // Waits until the server has answered pCount requests of the class and the answers are in.
  bool Replied(const std::string& pClass, size_t pCount) {
    if (!harness.RunUntil([&] { return harness.protocol.Received(pClass).size() >= pCount; })) return false;
    // Received counts requests as they reach the server, which is before the client has its
    // answer. The condition is never true, so the harness runs to its limit and the answers can
    // come in.
    harness.RunUntil([] { return false; }, 5);
    return true;
  }
  std::shared_ptr<SlotZoneRubble> Zone(int32_t pId) const { return controller->GetZoneRubble(pId); }
  float Now() const { return library::Time::Default().RealTime(); }
  void Raise(const library::NotificationKey<int32_t>& pKey, int32_t pZone) { bus->Notify(pKey, pZone); }

  // Declared before the harness, which takes its path, and so destroyed after it.
  playertest::TempFolder folder;
  playertest::LoopbackHarness harness{folder.path};
  std::shared_ptr<library::NotificationCenter> bus = std::make_shared<library::NotificationCenter>(nullptr);
  std::shared_ptr<ZoneTables> tables = std::make_shared<ZoneTables>();
  std::shared_ptr<Keys> keys = std::make_shared<Keys>();
  PlayerBaseSlotMap slots;
  std::vector<SlotZoneRubbleHandler*> handlers;
  std::unique_ptr<SlotZoneRubbleController> controller;
};

TEST_F(SlotZoneUnlockFlowTest, TheServersClearedAndRunningUnlocksBecomeTheZonesStates) {
  // Zone 1 has no time left, zone 2 has 90 s, and zone 3 is not listed and must stay locked.
  Start(Options({{1, 0}, {2, 90000}}));
  const float now = Now();
  EXPECT_TRUE(Zone(1)->IsUnlocked()) << "no time left: cleared at once";
  EXPECT_FALSE(Zone(1)->IsUnlocking());
  ASSERT_TRUE(Zone(2)->IsUnlocking());
  EXPECT_FALSE(Zone(2)->IsUnlocked());
  // The reply was handled a little before now was read, so the end lies slightly under now + 90.
  // Handled at 9.8 and read at 10.0, it is 99.8, inside the range from 95 to 100.
  EXPECT_GT(Zone(2)->UnlockingTimestamp(), now + 85.0f) << "the remaining 90 s run on the client clock";
  EXPECT_LE(Zone(2)->UnlockingTimestamp(), now + 90.0f);
  EXPECT_FALSE(Zone(3)->IsUnlocked());
  EXPECT_FALSE(Zone(3)->IsUnlocking());
  EXPECT_TRUE(keys->unlocked.empty()) << "the reply of the cleared zones raises no unlock";
  EXPECT_TRUE(keys->started.empty());
}

TEST_F(SlotZoneUnlockFlowTest, ATimedUnlockStartsOnTheReply_AndEndsOnlyWithTheServersPush) {
  Start(Options({}, 400));
  Raise(PlayerBaseNotifications::UNLOCK_ZONE, 3);
  // Either state ends the wait, because the unlock runs for only 400 ms and may be complete by the
  // time the condition is looked at.
  ASSERT_TRUE(harness.RunUntil([&] { return Zone(3)->IsUnlocking() || Zone(3)->IsUnlocked(); }));
  const auto sent = harness.protocol.Received("UnlockZoneNetRequest");
  ASSERT_EQ(sent.size(), 1U);
  EXPECT_EQ(sent[0]["zoneId"], 3);
  EXPECT_EQ(keys->started, std::vector<int32_t>{3});
  // A second request while it runs is not sent.
  Raise(PlayerBaseNotifications::UNLOCK_ZONE, 3);
  // The instant key is held back as well while the timed unlock runs; the empty request list below
  // shows it.
  Raise(PlayerBaseNotifications::INSTANT_UNLOCK_ZONE, 3);
  ASSERT_TRUE(harness.RunUntil([&] { return Zone(3)->IsUnlocked(); }, 3000)) << "the server pushes the completion";
  EXPECT_EQ(keys->unlocked, std::vector<int32_t>{3});
  EXPECT_EQ(harness.protocol.Received("UnlockZoneNetRequest").size(), 1U);
  EXPECT_TRUE(harness.protocol.Received("InstantUnlockZoneNetRequest").empty());
  EXPECT_FALSE(Zone(3)->IsUnlocking());
  // A zone already cleared asks for nothing either.
  Raise(PlayerBaseNotifications::UNLOCK_ZONE, 3);
  // There is no event to wait for when nothing should be sent, so the harness runs on for a while
  // to let a stray request show up.
  harness.RunUntil([] { return false; }, 10);
  EXPECT_EQ(harness.protocol.Received("UnlockZoneNetRequest").size(), 1U);
}

TEST_F(SlotZoneUnlockFlowTest, TheInstantUnlockIsAnsweredWithTheCompletion) {
  Start(Options({}));
  Raise(PlayerBaseNotifications::INSTANT_UNLOCK_ZONE, 2);
  ASSERT_TRUE(harness.RunUntil([&] { return Zone(2)->IsUnlocked(); }));
  EXPECT_EQ(keys->unlocked, std::vector<int32_t>{2});
  // The zone goes from locked to unlocked without an unlocking phase, so only the unlocked key is
  // raised.
  EXPECT_TRUE(keys->started.empty());
  EXPECT_EQ(harness.protocol.Received("InstantUnlockZoneNetRequest").size(), 1U);
  // Keys for a zone that is not in the map are ignored.
  Raise(PlayerBaseNotifications::INSTANT_UNLOCK_ZONE, 9);
  Raise(PlayerBaseNotifications::UNLOCK_ZONE, 9);
  harness.RunUntil([] { return false; }, 10);
  EXPECT_EQ(harness.protocol.Received("InstantUnlockZoneNetRequest").size(), 1U);
  EXPECT_TRUE(harness.protocol.Received("UnlockZoneNetRequest").empty());
}

TEST_F(SlotZoneUnlockFlowTest, ARefusedUnlockLeavesTheZoneLocked) {
  Start(Options({}, 60000, {"UnlockZoneNetRequest", "InstantUnlockZoneNetRequest"}));
  Raise(PlayerBaseNotifications::UNLOCK_ZONE, 3);
  Raise(PlayerBaseNotifications::INSTANT_UNLOCK_ZONE, 2);
  // Waiting for both requests to arrive shows that they were sent, so the zones stay locked
  // because of the refusals and not because nothing was asked.
  ASSERT_TRUE(Replied("InstantUnlockZoneNetRequest", 1));
  ASSERT_TRUE(Replied("UnlockZoneNetRequest", 1));
  harness.RunUntil([] { return false; }, 10);
  EXPECT_FALSE(Zone(3)->IsUnlocking());
  EXPECT_FALSE(Zone(2)->IsUnlocked());
  EXPECT_TRUE(keys->started.empty());
  EXPECT_TRUE(keys->unlocked.empty());
}

#if defined(VYK_DEBUG)
// Built only when VYK_DEBUG is defined, like the key it raises.
TEST_F(SlotZoneUnlockFlowTest, TheDeveloperFinishEndsARunningUnlockOnItsSuccess_WithoutTheUnlockKey) {
  // With 90 s left, the unlock cannot run out by itself during the test, so the finish request has
  // to be what ends it.
  Start(Options({{2, 90000}}));
  ASSERT_TRUE(Zone(2)->IsUnlocking());
  Raise(PlayerBaseNotifications::DEBUG_SPEED_UP_UNLOCK_ZONE, 3);  // not unlocking: nothing is sent
  Raise(PlayerBaseNotifications::DEBUG_SPEED_UP_UNLOCK_ZONE, 2);
  ASSERT_TRUE(harness.RunUntil([&] { return Zone(2)->IsUnlocked(); }));
  const auto sent = harness.protocol.Received("DebugFinishTimerNetRequest");
  // One request, for timer 2, shows that the key for zone 3 sent nothing.
  ASSERT_EQ(sent.size(), 1U);
  EXPECT_EQ(sent[0]["timerId"], 2);
  EXPECT_EQ(sent[0]["timerType"], 4);
  EXPECT_TRUE(keys->unlocked.empty());
  // The server has the zone cleared too: a fresh list says so.
  controller->Uninitialize();
  controller->InitZoneRubbles(handlers, slots);
  // The count is two because Start already caused the first list request. The zones were built
  // anew and locked, so zone 2 can be unlocked only through this second list.
  ASSERT_TRUE(Replied("GetUnlockedZonesNetRequest", 2));
  ASSERT_TRUE(harness.RunUntil([&] { return Zone(2) && Zone(2)->IsUnlocked(); }));
}
#endif

}  // namespace
}  // namespace vyk::quillon

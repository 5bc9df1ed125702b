// The map's entity table fed by map views that the local server answers over TCP, decoded by our
// codec: the requested area, and the stale-view guard against a slow answer for an older area.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "map/model/EntityDataWrappers.h"
#include "map/model/MapEntityExtensions.h"
#include "map/model/MapSectionDataController.h"
#include "map/model/MapViewSequencer.h"
#include "net/messages/BinaryDocumentReplies.h"
#include "net/messages/MarchesMessages.h"
#include "tests/map/MapTestSupport.h"
#include "tests/support/LocalUserRecord.h"
#include "tests/player/PlayerTestSupport.h"
#include "tools/localserver/MapWorldScript.h"

namespace vyk::quillon::map {
namespace {

namespace rec = network::servermessages::protobuf;
using ViewResponse = network::servermessages::MapForViewNetResponse;

rec::MapViewData World() { return maptest::LoopbackWorld(); }

// Wires the whole round trip: Request sends an area, the script installed in the harness answers
// it, and the listener feeds the view to the controller unless the sequencer finds it stale. Tests
// then read the table through Ids.
class MapViewLoopbackTest : public ::testing::Test {
 protected:
  MapViewLoopbackTest() : MapViewLoopbackTest(World()) {}
  // The script goes in before Connect and the listener before the first Request, so no request
  // goes unanswered and no answer goes unheard.
  explicit MapViewLoopbackTest(rec::MapViewData pWorld) : script(std::move(pWorld)) {
    script.Install(harness.protocol);
    harness.Connect();
    harness.connection->RegisterMessageListener<ViewResponse>(
        network::IQuillonServerConnection::ListenerCallback<ViewResponse>([this](const std::shared_ptr<ViewResponse>& pReply) {
          // Counted before the stale check, so a test can also wait for an answer that leaves the
          // table unchanged.
          ++answers;
          if (!sequencer.ShouldApply(pReply->Request.get())) return;
          std::shared_ptr<const rec::MapViewData> view = pReply->ViewData;
          controller.UpdateSection(BuildMapViewWrappers(view, {}), static_cast<MapViewUpdateType>(view->UpdateType));
        }));
  }
  void Request(int32_t pLeft, int32_t pTop, int32_t pRight, int32_t pBottom) {
    auto request = std::make_shared<network::servermessages::MapForViewNetRequest>(pLeft, pTop, pRight, pBottom);
    // Issued before sending, so the sequencer already knows the newest request when an answer
    // arrives.
    sequencer.Issue(request.get());
    // The sequencer gets only a bare pointer. Holding the request here keeps it alive for the
    // whole test, so its address cannot pass to a later request.
    requests.push_back(request);
    harness.connection->SendMessage(request);
  }
  std::vector<int64_t> Ids() const {
    // Keeps the order of the table, so the expectations check the order of the entities as well as
    // their presence.
    std::vector<int64_t> ids;
    for (const auto& slot : controller.MapEntityData()) ids.push_back(slot.id.Id);
    return ids;
  }

  playertest::TempFolder folder;
  playertest::LoopbackHarness harness{folder.path};
  localserver::MapWorldScript script;
  MapSectionDataController controller;
  MapViewSequencer sequencer;
  std::vector<std::shared_ptr<network::servermessages::BaseMessage>> requests;
  int answers = 0;
};

TEST_F(MapViewLoopbackTest, AFullViewOfTheRequestedAreaFillsTheTable) {
  Request(0, 0, 15, 10);
  ASSERT_TRUE(harness.RunUntil([&] { return answers == 1; }));
  EXPECT_EQ(Ids(), (std::vector<int64_t>{100, 101, 200}));
  auto base = std::dynamic_pointer_cast<IMapBaseEntity>(controller.GetMapEntity({101, MapEntityType::PlayerBase}));
  ASSERT_TRUE(base);
  EXPECT_EQ(base->PlayerName(), "P1");
  EXPECT_EQ(base->RealmId(), 4);
}

TEST_F(MapViewLoopbackTest, ASlowAnswerForAnOlderAreaDoesNotReplaceTheNewerView) {
  // Set before the first Request, so that it is the older area's answer that comes late.
  script.delayNextReply = true;
  Request(0, 0, 5, 5);    // the old area: answered late
  Request(0, 0, 30, 10);  // the newer one
  // Waits for both answers: after one, the late view might not have come in yet and the guard
  // would go untested.
  ASSERT_TRUE(harness.RunUntil([&] { return answers == 2; }));
  EXPECT_EQ(Ids(), (std::vector<int64_t>{100, 101, 102, 200})) << "the old area's view was dropped";
  EXPECT_EQ(sequencer.StaleDropped(), 1);
}

// The world the run's local server answers from: the local user's base at (10, 12) and the
// entities around it.
class SampleWorldLoopbackTest : public MapViewLoopbackTest {
 protected:
  static constexpr int64_t LOCAL = 1001;
  SampleWorldLoopbackTest() : MapViewLoopbackTest(localserver::MapWorldScript::SampleWorld(LOCAL)) {}

  class Alliance final : public IMapAllianceState {
   public:
    std::optional<int64_t> MyAllianceId() const override { return 7; }
    bool IsUserAnAlly(int64_t pPlayerId) const override { return allies.count(pPlayerId) != 0; }
    // Player 5000 is an ally without being the local user, and 5001 is neither, which gives the
    // table below its three kinds of base.
    std::set<int64_t> allies{LOCAL, 5000};
  };
};

TEST_F(SampleWorldLoopbackTest, TheAreaAroundTheBaseHoldsEveryKindInTheWrapperOrder) {
  Request(0, 0, 40, 40);
  ASSERT_TRUE(harness.RunUntil([&] { return answers == 1; }));
  // Bases, resource fields, camps, then the stationary army; the relic city needs the game data's
  // relic city table, which this table has not.
  EXPECT_EQ(Ids(), (std::vector<int64_t>{1001, 1100, 1101, 1102, 1103, 2001, 2100, 2101, 2102, 3001, 3100, 5100}));

  testing::LocalUserRecord user(LOCAL);
  Alliance alliance;
  struct Case {
    MapEntityId id;
    int64_t owner;
    bool self, ally, ownerless;
  };
  // A camp and a resource field both report owner -1, yet only the field counts as ownerless, so
  // IsOwnerless is not the same as a missing owner id. The local user's own entities are also
  // allies, because LOCAL is in the alliance's set.
  const Case cases[] = {
      {{1001, MapEntityType::PlayerBase}, LOCAL, true, true, false},
      {{1100, MapEntityType::PlayerBase}, 5000, false, true, false},
      {{1101, MapEntityType::PlayerBase}, 5001, false, false, false},
      {{5100, MapEntityType::StationaryArmy}, LOCAL, true, true, false},
      {{2001, MapEntityType::Resource}, -1, false, false, true},
      {{3100, MapEntityType::NeutralArmyCamp}, -1, false, false, false},
  };
  for (const auto& c : cases) {
    const MapEntityPtr entity = controller.GetMapEntity(c.id);
    ASSERT_TRUE(entity) << c.id.ToString();
    EXPECT_EQ(MapEntityExtensions::GetOwnerID(*entity), c.owner) << c.id.ToString();
    EXPECT_EQ(MapEntityExtensions::IsSelf(*entity, user, alliance), c.self) << c.id.ToString();
    EXPECT_EQ(MapEntityExtensions::IsAlly(*entity, alliance), c.ally) << c.id.ToString();
    EXPECT_EQ(MapEntityExtensions::IsOwnerless(*entity), c.ownerless) << c.id.ToString();
  }
}

TEST_F(SampleWorldLoopbackTest, TheRightAndBottomEdgesOfTheAreaAreOutside) {
  // Left and top are inside: base 1001 sits exactly at (10, 12). Base 1100 at (16, 14) is kept
  // because 16 < 17 and 14 < 15.
  Request(10, 12, 17, 15);
  ASSERT_TRUE(harness.RunUntil([&] { return answers == 1; }));
  EXPECT_EQ(Ids(), (std::vector<int64_t>{1001, 1100}));
  Request(10, 12, 16, 15);  // the base at (16, 14) is on the right edge
  ASSERT_TRUE(harness.RunUntil([&] { return answers == 2; }));
  EXPECT_EQ(Ids(), (std::vector<int64_t>{1001})) << "a full view drops what it no longer holds";
  // Now 14 < 14 fails for base 1100. The table already held only 1001, so waiting for the third
  // answer is what ties the check to this request.
  Request(10, 12, 17, 14);  // and on the bottom edge
  ASSERT_TRUE(harness.RunUntil([&] { return answers == 3; }));
  EXPECT_EQ(Ids(), (std::vector<int64_t>{1001}));
}

}  // namespace
}  // namespace vyk::quillon::map

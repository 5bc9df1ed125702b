// The map's entity table fed by map views that the local server answers over TCP, decoded by our
// codec: the requested area, and the stale-view guard against a slow answer for an older area.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "map/model/EntityDataWrappers.h"
#include "map/model/MapSectionDataController.h"
#include "map/model/MapViewSequencer.h"
#include "net/messages/BinaryDocumentReplies.h"
#include "net/messages/MarchesMessages.h"
#include "tests/map/MapTestSupport.h"
#include "tests/player/PlayerTestSupport.h"
#include "tools/localserver/MapWorldScript.h"

namespace vyk::quillon::map {
namespace {

namespace rec = network::servermessages::protobuf;
using ViewResponse = network::servermessages::MapForViewNetResponse;

rec::MapViewData World() { return maptest::LoopbackWorld(); }

class MapViewLoopbackTest : public ::testing::Test {
 protected:
  MapViewLoopbackTest() : script(World()) {
    script.Install(harness.protocol);
    harness.Connect();
    harness.connection->RegisterMessageListener<ViewResponse>(
        network::IQuillonServerConnection::ListenerCallback<ViewResponse>([this](const std::shared_ptr<ViewResponse>& pReply) {
          ++answers;
          if (!sequencer.ShouldApply(pReply->Request.get())) return;
          std::shared_ptr<const rec::MapViewData> view = pReply->ViewData;
          controller.UpdateSection(BuildMapViewWrappers(view, {}), static_cast<MapViewUpdateType>(view->UpdateType));
        }));
  }
  void Request(int32_t pLeft, int32_t pTop, int32_t pRight, int32_t pBottom) {
    auto request = std::make_shared<network::servermessages::MapForViewNetRequest>(pLeft, pTop, pRight, pBottom);
    sequencer.Issue(request.get());
    requests.push_back(request);
    harness.connection->SendMessage(request);
  }
  std::vector<int64_t> Ids() const {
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
  script.delayNextReply = true;
  Request(0, 0, 5, 5);    // the old area: answered late
  Request(0, 0, 30, 10);  // the newer one
  ASSERT_TRUE(harness.RunUntil([&] { return answers == 2; }));
  EXPECT_EQ(Ids(), (std::vector<int64_t>{100, 101, 102, 200})) << "the old area's view was dropped";
  EXPECT_EQ(sequencer.StaleDropped(), 1);
}

}  // namespace
}  // namespace vyk::quillon::map

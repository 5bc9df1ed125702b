// The radar service over loopback: it publishes its empty record, a radar-locations reply and the
// placeholder change nothing, and Dispose leaves both; and the record's list operations. The
// location-list row's go-to and delete are pressed on the client's rows (tests/screens/radar).

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/NotificationCenter.h"
#include "core/Value.h"
#include "net/messages/ScansMessages.h"
#include "social/radar/RadarManager.h"
#include "tests/app/FakeTime.h"
#include "tests/player/PlayerTestSupport.h"

namespace vyk::quillon {
namespace {

using Type = RadarBaseData::RadarDataType;

// The members depend on their declaration order: harness is built from temp.path and bus from
// harness.heartbeat. Destruction runs the other way, so the folder outlives the harness that uses
// it.
class RadarService : public ::testing::Test {
 protected:
  void SetUp() override { harness.Connect(); }
  // Each call scripts its reply before sending the request, and Use::Once spends that reply on a
  // single request. A test that wants a second answer therefore calls this again, which is how
  // delivered goes from 1 to 2 below.
  void PushLocations() {
    harness.protocol.Script(
        "RetrieveRadarLocationsNetRequest",
        {localserver::ScriptedAction::Push(
            {{"$type", "VYK.Quillon.Network.ServerMessages.RetrieveRadarLocationsNetResponse, VYK.Quillon.ServerMessages"},
             {"Locations", {{{"LocationId", 4}, {"CoordX", 10}, {"CoordY", 20}}}}})},
        localserver::GameProtocol::Use::Once);
    harness.connection->SendMessage(std::make_shared<network::servermessages::RetrieveRadarLocationsNetRequest>());
  }

  playertest::TempFolder temp;
  playertest::LoopbackHarness harness{temp.path};
  std::shared_ptr<library::NotificationCenter> bus = std::make_shared<library::NotificationCenter>(harness.heartbeat);
  // Looks for the key in the bus's text listing of listeners, so it is true while anyone listens
  // for it, not the radar manager in particular.
  bool Listening() const { return bus->GetAllListeners().find("RadarNotifications.PLACEHOLDER") != std::string::npos; }
};

TEST_F(RadarService, ItPublishesAnEmptyRecordThatTheServersLocationsLeaveEmpty) {
  auto radar = std::make_shared<RadarManager>(harness.connection, bus, harness.dataCenter);
  auto record = harness.dataCenter->GetData<RadarSharedData>(RadarSharedData::DATA_KEY);
  ASSERT_EQ(record, std::static_pointer_cast<RadarSharedData>(radar->SharedData()));
  int delivered = 0;
  // Held in a variable because the same callback object is passed to the unregister call at the
  // end. It captures the local delivered by reference while the connection belongs to the fixture
  // and outlives the test body, so it must be removed before the body returns.
  const auto count = network::IQuillonServerConnection::ListenerCallback<network::servermessages::RetrieveRadarLocationsNetResponse>(
      [&delivered](const auto&) { ++delivered; });
  harness.connection->RegisterMessageListener<network::servermessages::RetrieveRadarLocationsNetResponse>(count);
  PushLocations();
  ASSERT_TRUE(harness.RunUntil([&] { return delivered == 1; })) << "the reply reached the client";
  bus->Notify(RadarNotifications::PLACEHOLDER);
  EXPECT_TRUE(record->GetIncomingList().empty());
  EXPECT_TRUE(record->GetOutgoingList().empty());
  EXPECT_TRUE(record->GetLocateList()->empty()) << "the reply feeds nothing";
  EXPECT_TRUE(Listening());

  radar->Dispose();
  EXPECT_FALSE(Listening());
  // The second call checks that disposing twice is tolerated.
  radar->Dispose();
  PushLocations();
  ASSERT_TRUE(harness.RunUntil([&] { return delivered == 2; }));
  harness.connection->UnregisterMessageListener<network::servermessages::RetrieveRadarLocationsNetResponse>(count);
}

TEST(RadarRecord, ListsTakeTheirKindAndFindRemoveAndSweepByTypeAndId) {
  library::testing::FakeTime clock;
  RadarSharedDataInternal record;
  // The two scouts share type and id and differ in their list and in their times, (5, 5) against
  // (5, 50). The attack shares only the id, so each lookup below shows which part of the key
  // decided it.
  auto incoming = std::make_shared<RadarScoutData>(1, RadarPlayerData(), RadarTimeData(5, 5, RadarTimeType::Scout, clock));
  auto outgoing = std::make_shared<RadarScoutData>(1, RadarPlayerData(), RadarTimeData(5, 50, RadarTimeType::Scout, clock));
  auto attack = std::make_shared<RadarAttackData>(1, RadarPlayerData(), std::vector<RadarUnitData>{}, RadarCommanderData(), 0,
                                                  RadarTimeData(5, 50, RadarTimeType::Attack, clock));
  record.AddItemForIncoming(incoming);
  record.AddItemForOutgoing(outgoing);
  record.AddItemForOutgoing(attack);
  EXPECT_EQ(incoming->listType, RadarBaseData::RadarDataListType::Incoming);
  EXPECT_EQ(outgoing->listType, RadarBaseData::RadarDataListType::Outgoing);
  EXPECT_EQ(record.FindItem(Type::Scout, 1), incoming) << "the incoming list first";
  EXPECT_EQ(record.FindItem(Type::Attack, 1), attack);
  EXPECT_EQ(record.FindItem(Type::Rally, 1), nullptr);

  // At 10 the scout built with (5, 5) is swept, while the two entries built with (5, 50) stay.
  clock.realTime = 10;
  record.RemoveExpired();
  EXPECT_TRUE(record.IncomingList.empty());
  EXPECT_EQ(record.OutgoingList.size(), 2u);
  // The same lookup that gave the incoming scout now falls through to the outgoing list.
  EXPECT_EQ(record.FindItem(Type::Scout, 1), outgoing);
  record.RemoveItem(Type::Scout, 1);
  ASSERT_EQ(record.OutgoingList.size(), 1u);
  EXPECT_EQ(record.OutgoingList[0], attack) << "same id, other type: kept";

  std::shared_ptr<RadarSharedData::Locations> earlier = record.GetLocateList();
  // Without this entry the emptiness check below would pass even if SetLocations never touched the
  // old list. That list ends empty while the record's has one entry, so the two are different
  // objects afterwards.
  earlier->push_back(RadarLocationData{{1, {2, 3}}});
  record.SetLocations({RadarLocationData{{7, {8, 9}}}});
  EXPECT_TRUE(earlier->empty()) << "the list a caller held is emptied";
  ASSERT_EQ(record.GetLocateList()->size(), 1u);
  EXPECT_EQ(record.GetLocateList()->front().TileLocation.LocationID, 7);
}

}  // namespace
}  // namespace vyk::quillon

// The local server's sample world as the radar reads it around the player's base: the members of
// the player's alliance with their base cells, the map view's bases (one of them the allied
// member's, under the alliance), resource tiles and raider camps, and the incoming marches (an
// enemy attack and an allied reinforcement). Each answer is read the way the client reads it: the
// JSON replies by their fields, the map view decoded from its binary frame.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "codec/DocumentCodec.h"
#include "tools/localserver/GameProtocol.h"
#include "tools/localserver/SampleWorld.h"

namespace vyk::localserver {
namespace {

using Json = nlohmann::ordered_json;
using MapView = quillon::network::servermessages::protobuf::MapViewData;

constexpr int32_t kReinforcement = 5;  // MarchIntent::Reinforcement
constexpr int32_t kAttack = 2;         // MarchIntent::Attack

// The reply of the request class's handler (its first action).
Json Ask(GameProtocol& pProtocol, const std::string& pClass, Json pRequest = Json::object()) {
  const auto handler = pProtocol.FindHandler(pClass);
  if (!handler) {
    ADD_FAILURE() << "no handler for " << pClass;
    return {};
  }
  const auto actions = handler(pRequest);
  if (actions.empty()) {
    ADD_FAILURE() << pClass << " answered nothing";
    return {};
  }
  return actions.front().message;
}

// The map view the server answers for the area, decoded from its frame (12-byte header, then the
// uncompressed body).
MapView ViewOf(GameProtocol& pProtocol, int32_t pLeft, int32_t pTop, int32_t pRight, int32_t pBottom) {
  const auto handler = pProtocol.FindHandler("MapForViewNetRequest");
  if (!handler) {
    ADD_FAILURE() << "no map view handler";
    return {};
  }
  const auto actions = handler(Json{{"id", 5},
                                    {"topLeft", {{"x", pLeft}, {"y", pTop}}},
                                    {"bottomRight", {{"x", pRight}, {"y", pBottom}}}});
  if (actions.empty() || actions.front().bytes.size() < 12) {
    ADD_FAILURE() << "no map view frame";
    return {};
  }
  const auto& bytes = actions.front().bytes;
  const auto decoded = codec::DecodeMapView(std::string(bytes.begin() + 12, bytes.end()));
  if (!decoded.ok()) {
    ADD_FAILURE() << "the map view does not decode";
    return {};
  }
  return decoded.value();
}

std::set<int64_t> MemberIds(const Json& pAlliance) {
  std::set<int64_t> ids;
  for (const auto& [key, member] : pAlliance["members"].items()) ids.insert(member["userId"].get<int64_t>());
  return ids;
}

TEST(SampleWorldRadar, TheAlliedMembersBaseStandsOnTheMapWhereItsMemberRecordPlacesItUnderTheAlliance) {
  GameProtocol protocol;
  const auto world = InstallSampleWorld(protocol);
  const Json alliance = Ask(protocol, "GetMyAllianceInfoNetRequest")["alliance"];
  ASSERT_TRUE(alliance.is_object());
  const Json& member = alliance["members"][std::to_string(SAMPLE_ALLY_ID)];
  ASSERT_TRUE(member.is_object()) << alliance["members"].dump();
  EXPECT_EQ(member["userName"], SAMPLE_ALLY_NAME);
  EXPECT_EQ(member["userLocation"]["x"], SAMPLE_ALLY_CELL.first);
  EXPECT_EQ(member["userLocation"]["y"], SAMPLE_ALLY_CELL.second);
  // The other members keep the cell they always had.
  EXPECT_EQ(alliance["members"]["5000000001"]["userLocation"], (Json{{"x", 10}, {"y", 20}}));

  // The view around the player's base holds that base, in the alliance, and the player's own.
  const MapView view = ViewOf(protocol, 0, 0, 40, 40);
  const quillon::network::servermessages::protobuf::MapBaseEntityData* ally = nullptr;
  bool own = false;
  for (const auto& base : view.BaseBuildings) {
    ASSERT_TRUE(base.Basic);
    if (base.PlayerId == SAMPLE_ALLY_ID) ally = &base;
    own = own || (base.PlayerId == 1001 && base.Basic->CellX == SAMPLE_BASE_CELL.first &&
                  base.Basic->CellY == SAMPLE_BASE_CELL.second);
  }
  EXPECT_TRUE(own);
  ASSERT_NE(ally, nullptr);
  EXPECT_EQ(ally->Basic->CellX, SAMPLE_ALLY_CELL.first);
  EXPECT_EQ(ally->Basic->CellY, SAMPLE_ALLY_CELL.second);
  EXPECT_EQ(ally->PlayerName, std::optional<std::string>(SAMPLE_ALLY_NAME));
  ASSERT_TRUE(ally->Alliance);
  EXPECT_EQ(ally->Alliance->Id, alliance["allianceId"].get<int64_t>());
  EXPECT_EQ(ally->Alliance->Tag, std::optional<std::string>(alliance["tag"].get<std::string>()));
  // Only the area asked for: a view beside the base's cell leaves it out.
  for (const auto& base : ViewOf(protocol, 0, 0, SAMPLE_ALLY_CELL.first, 40).BaseBuildings) {
    EXPECT_NE(base.PlayerId, SAMPLE_ALLY_ID);
  }
  // Its cell is taken: a teleport there is refused.
  const Json teleport = Ask(protocol, "TeleportPlayerBaseNetRequest",
                            {{"x", SAMPLE_ALLY_CELL.first}, {"y", SAMPLE_ALLY_CELL.second}, {"realmId", 1}});
  EXPECT_EQ(teleport["errorMsg"], "CELL_OCCUPIED") << teleport.dump();
}

TEST(SampleWorldRadar, APlayerOutsideTheAllianceSeesTheMembersBaseWithoutAnAlliance) {
  GameProtocol protocol;
  SampleWorldOptions options;
  options.allianceId = 0;
  const auto world = InstallSampleWorld(protocol, options);
  EXPECT_FALSE(Ask(protocol, "GetMyAllianceInfoNetRequest").contains("alliance"));
  bool found = false;
  for (const auto& base : ViewOf(protocol, 0, 0, 40, 40).BaseBuildings) {
    if (base.PlayerId != SAMPLE_ALLY_ID) continue;
    found = true;
    EXPECT_FALSE(base.Alliance) << "an alliance the player is not in is not named on its tag";
  }
  EXPECT_TRUE(found);
}

TEST(SampleWorldRadar, TheViewAroundTheBaseHoldsResourceTilesAndARaiderCampWithItsArmyType) {
  GameProtocol protocol;
  const auto world = InstallSampleWorld(protocol);
  const MapView view = ViewOf(protocol, 0, 0, 40, 40);
  std::set<int32_t> resourceTypes;
  for (const auto& field : view.ResourceBuildings) {
    resourceTypes.insert(field.ResourceType);
    EXPECT_GT(field.ResourceQuantityAtLootStart, 0);
  }
  // Food, coins and scrap (resources 0, 4 and 6).
  EXPECT_EQ(resourceTypes, (std::set<int32_t>{0, 4, 6}));
  std::set<int32_t> campTypes;
  for (const auto& camp : view.NeutralArmyCamps) {
    campTypes.insert(camp.ArmyTypeId);
    EXPECT_GE(camp.Level, 1);
  }
  // Type 2 has a display package in the sample world (its name and portrait), type 1 has none.
  EXPECT_EQ(campTypes, (std::set<int32_t>{1, 2}));
}

TEST(SampleWorldRadar, TheIncomingMarchesAreAnEnemyAttackAndAnAlliedReinforcementToTheBase) {
  GameProtocol protocol;
  const auto world = InstallSampleWorld(protocol);
  const std::set<int64_t> members = MemberIds(Ask(protocol, "GetMyAllianceInfoNetRequest")["alliance"]);
  ASSERT_TRUE(members.contains(SAMPLE_ALLY_ID));
  const Json marches = Ask(protocol, "MarchesNetRequest");
  ASSERT_TRUE(marches["inbound"].is_array());
  int enemies = 0;
  int allies = 0;
  for (const auto& march : marches["inbound"]) {
    const int64_t owner = march["owner"]["id"].get<int64_t>();
    const int32_t intent = march["intent"].get<int32_t>();
    const auto& time = march["timeToArrive"];
    EXPECT_GT(time["remaining"].get<int64_t>(), 0) << march.dump();
    EXPECT_LE(time["remaining"].get<int64_t>(), time["total"].get<int64_t>()) << march.dump();
    if (members.contains(owner)) {
      ++allies;
      EXPECT_EQ(owner, SAMPLE_ALLY_ID);
      EXPECT_EQ(intent, kReinforcement);
      EXPECT_EQ(march["startLocation"], (Json{{"x", SAMPLE_ALLY_CELL.first}, {"y", SAMPLE_ALLY_CELL.second}}));
      EXPECT_EQ(march["endLocation"], (Json{{"x", SAMPLE_BASE_CELL.first}, {"y", SAMPLE_BASE_CELL.second}}));
      // Under way for the length of any session: an hour to go.
      EXPECT_GE(time["remaining"].get<int64_t>(), 3'600'000);
    } else {
      ++enemies;
      EXPECT_EQ(intent, kAttack) << march.dump();
    }
  }
  EXPECT_EQ(enemies, 1);
  EXPECT_EQ(allies, 1);
  // The march ids are distinct across both directions.
  std::set<int64_t> ids;
  size_t count = 0;
  for (const char* direction : {"inbound", "outbound"}) {
    for (const auto& march : marches[direction]) {
      ids.insert(march["armyId"].get<int64_t>());
      ++count;
    }
  }
  EXPECT_EQ(ids.size(), count);
}

}  // namespace
}  // namespace vyk::localserver

// The sample world's server on the moves the radial menu sends: a move of the base to a chosen
// free cell is answered and followed by the map's pushes of the move (the base's entity deleted
// where it stood, added at the new cell), and the map views show it there from then on; a use of
// the random move item moves the base on the server's own account (a teleport push answering no
// request, then the map's pushes); a march returned at once is removed, leaves the map and takes
// its gems from the inventory; the player's reinforcement stationed at the allied member's base,
// recalled, sets out for home. Each answer is read the way the client reads it: the JSON messages
// by their fields, the map's frames decoded.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "codec/DocumentCodec.h"
#include "records/StringUtil.h"
#include "tests/tools/localserver/ScriptAnswers.h"
#include "tools/localserver/GameProtocol.h"
#include "tools/localserver/SampleWorld.h"

namespace vyk::localserver {
namespace {

using Json = nlohmann::ordered_json;
using testing::Answer;

// The sample world with the player's reinforcement stationed at the allied base.
SampleWorldOptions WithTheReinforcement() {
  SampleWorldOptions options;
  options.ownReinforcementAtTheAlly = true;
  return options;
}
using MapView = quillon::network::servermessages::protobuf::MapViewData;
using UpdateType = quillon::network::servermessages::protobuf::MapViewUpdateType;

constexpr int64_t OWN_BASE_ENTITY = 1001;  // the sample map view's first base
constexpr int32_t STAYING = 7;
// The ids of the generic obtainable "Currency"/"Gems" (python3 of the reference hash).
constexpr int32_t CURRENCY = 1052799369;
constexpr int32_t GEMS = 2126316782;
// The random move item "Item_Random_Teleport" (python3).
constexpr int32_t RANDOM_MOVE = 1464584807;

std::string Type(const Json& pMessage) {
  const std::string type = pMessage.is_object() ? pMessage.value("$type", std::string()) : std::string();
  const size_t start = type.rfind('.', type.find(','));
  return type.substr(start == std::string::npos ? 0 : start + 1, type.find(',') - (start == std::string::npos ? 0 : start + 1));
}

// A map frame (12-byte header, then the uncompressed body), decoded.
std::optional<MapView> MapFrame(const ScriptedAction& pAction) {
  if (pAction.kind != ScriptedAction::Kind::Raw || pAction.bytes.size() < 12) return std::nullopt;
  const auto decoded = codec::DecodeMapView(std::string(pAction.bytes.begin() + 12, pAction.bytes.end()));
  if (!decoded.ok()) return std::nullopt;
  return decoded.value();
}

std::vector<MapView> MapFrames(const std::vector<ScriptedAction>& pActions) {
  std::vector<MapView> frames;
  for (const auto& action : pActions) {
    if (auto frame = MapFrame(action)) frames.push_back(std::move(*frame));
  }
  return frames;
}

// The pushed JSON messages of one class.
std::vector<Json> Pushed(const std::vector<ScriptedAction>& pActions, const std::string& pType) {
  std::vector<Json> found;
  for (const auto& action : pActions) {
    if (action.kind == ScriptedAction::Kind::Push && Type(action.message) == pType) found.push_back(action.message);
  }
  return found;
}

// The cells of the player's base in the map view of the area.
std::vector<std::pair<int32_t, int32_t>> OwnBaseCells(GameProtocol& pProtocol, int32_t pLeft, int32_t pTop, int32_t pRight,
                                                      int32_t pBottom) {
  std::vector<std::pair<int32_t, int32_t>> cells;
  const auto actions = Answer(pProtocol, "MapForViewNetRequest",
                              {{"id", 5}, {"topLeft", {{"x", pLeft}, {"y", pTop}}}, {"bottomRight", {{"x", pRight}, {"y", pBottom}}}});
  const auto view = actions.empty() ? std::nullopt : MapFrame(actions.front());
  if (!view) {
    ADD_FAILURE() << "no map view frame";
    return cells;
  }
  for (const auto& base : view->BaseBuildings) {
    if (base.PlayerId == SAMPLE_PLAYER_ID && base.Basic) cells.emplace_back(base.Basic->CellX, base.Basic->CellY);
  }
  return cells;
}

// The base's move as the map's pushes tell it: its entity deleted at pFrom, then added at pTo.
void ExpectTheBaseMoved(const std::vector<ScriptedAction>& pActions, std::pair<int32_t, int32_t> pFrom,
                        std::pair<int32_t, int32_t> pTo) {
  const auto frames = MapFrames(pActions);
  ASSERT_EQ(frames.size(), 2U);
  EXPECT_EQ(frames[0].UpdateType, static_cast<int32_t>(UpdateType::DeleteEntity));
  EXPECT_EQ(frames[1].UpdateType, static_cast<int32_t>(UpdateType::AddEntity));
  for (size_t i = 0; i < 2; ++i) {
    ASSERT_EQ(frames[i].BaseBuildings.size(), 1U) << i;
    const auto& base = frames[i].BaseBuildings.front();
    ASSERT_TRUE(base.Basic.has_value()) << i;
    EXPECT_EQ(base.Basic->EntityId, OWN_BASE_ENTITY) << i;
    EXPECT_EQ(base.PlayerId, SAMPLE_PLAYER_ID) << i;
    EXPECT_EQ(std::make_pair(base.Basic->CellX, base.Basic->CellY), i == 0 ? pFrom : pTo) << i;
  }
}

TEST(SampleWorldMoves, AMoveToAFreeCellIsAnsweredAndTheMapShowsTheBaseThere) {
  GameProtocol protocol;
  const auto world = InstallSampleWorld(protocol, WithTheReinforcement());
  const auto actions = Answer(protocol, "TeleportPlayerBaseNetRequest", {{"realmId", 1}, {"x", 12}, {"y", 9}, {"costItemId", 5}});
  ASSERT_FALSE(actions.empty());
  EXPECT_EQ(actions.front().kind, ScriptedAction::Kind::Reply);
  EXPECT_EQ(Type(actions.front().message), "TeleportPlayerBaseNetResponse") << actions.front().message.dump();
  EXPECT_EQ(actions.front().message["x"], 12);
  EXPECT_EQ(actions.front().message["y"], 9);
  EXPECT_EQ(actions.front().message["userId"], SAMPLE_PLAYER_ID);
  ExpectTheBaseMoved(actions, SAMPLE_BASE_CELL, {12, 9});
  EXPECT_EQ(OwnBaseCells(protocol, 0, 0, 40, 40), (std::vector<std::pair<int32_t, int32_t>>{{12, 9}}));
  // The old cell is free again; the new one is taken.
  const auto back = Answer(protocol, "TeleportPlayerBaseNetRequest",
                           {{"realmId", 1}, {"x", SAMPLE_BASE_CELL.first}, {"y", SAMPLE_BASE_CELL.second}});
  ASSERT_FALSE(back.empty());
  EXPECT_EQ(Type(back.front().message), "TeleportPlayerBaseNetResponse") << back.front().message.dump();
  const auto taken = Answer(protocol, "TeleportPlayerBaseNetRequest", {{"realmId", 1}, {"x", 16}, {"y", 14}});
  ASSERT_FALSE(taken.empty());
  EXPECT_EQ(taken.front().message["errorMsg"], "CELL_OCCUPIED");
  EXPECT_TRUE(MapFrames(taken).empty()) << "a refused move pushes no move";
}

TEST(SampleWorldMoves, TheRandomMoveItemsUseMovesTheBaseOnTheServersOwnAccount) {
  GameProtocol protocol;
  const auto world = InstallSampleWorld(protocol, WithTheReinforcement());
  // Another item's use moves nothing.
  const auto speedUp = Answer(protocol, "ConsumeItemsNetRequest",
                              {{"consumeItems", {{std::to_string(quillon::StringUtil::GetStringHash("Item_Speedup_5m")), 1}}}});
  EXPECT_TRUE(Pushed(speedUp, "TeleportPlayerBaseNetResponse").empty());
  EXPECT_TRUE(MapFrames(speedUp).empty());

  const auto actions = Answer(protocol, "ConsumeItemsNetRequest", {{"consumeItems", {{std::to_string(RANDOM_MOVE), 1}}}});
  ASSERT_FALSE(actions.empty());
  EXPECT_EQ(Type(actions.front().message), "ConsumeItemsNetResponse") << actions.front().message.dump();
  // The item is spent.
  const auto inventories = Pushed(actions, "UpdatePlayerInventoryNetResponse");
  ASSERT_EQ(inventories.size(), 1U);
  EXPECT_EQ(inventories[0]["updatedInventory"]["0"][std::to_string(RANDOM_MOVE)]["quantity"], 0);
  // The move: a push of its own (no request answered), at the first free cell from (40, 40) on.
  const auto moves = Pushed(actions, "TeleportPlayerBaseNetResponse");
  ASSERT_EQ(moves.size(), 1U);
  EXPECT_EQ(moves[0]["x"], SAMPLE_RANDOM_TELEPORT_CELL.first);
  EXPECT_EQ(moves[0]["y"], SAMPLE_RANDOM_TELEPORT_CELL.second);
  EXPECT_EQ(moves[0]["userId"], SAMPLE_PLAYER_ID);
  ExpectTheBaseMoved(actions, SAMPLE_BASE_CELL, SAMPLE_RANDOM_TELEPORT_CELL);
  EXPECT_TRUE(OwnBaseCells(protocol, 0, 0, 30, 30).empty());
  EXPECT_EQ(OwnBaseCells(protocol, 30, 30, 60, 60), (std::vector<std::pair<int32_t, int32_t>>{SAMPLE_RANDOM_TELEPORT_CELL}));
}

TEST(SampleWorldMoves, AMarchReturnedAtOnceIsRemovedLeavesTheMapAndTakesItsGems) {
  GameProtocol protocol;
  const auto world = InstallSampleWorld(protocol, WithTheReinforcement());
  ASSERT_FALSE(Answer(protocol, "MarchesNetRequest").empty());
  const auto actions = Answer(protocol, "InstantReturnArmyNetRequest", {{"marchId", SAMPLE_MARCH_ID}});
  ASSERT_FALSE(actions.empty());
  EXPECT_EQ(Type(actions.front().message), "SuccessNetResponse") << actions.front().message.dump();
  const auto removed = Pushed(actions, "ArmyRemovedNetResponse");
  ASSERT_EQ(removed.size(), 1U);
  EXPECT_EQ(removed[0]["removedArmies"], Json::array({SAMPLE_MARCH_ID}));
  // The march's entity leaves the map.
  const auto frames = MapFrames(actions);
  ASSERT_EQ(frames.size(), 1U);
  EXPECT_EQ(frames[0].UpdateType, static_cast<int32_t>(UpdateType::DeleteEntity));
  ASSERT_EQ(frames[0].MarchingArmies.size(), 1U);
  EXPECT_EQ(frames[0].MarchingArmies[0].ArmyId, SAMPLE_MARCH_ID);
  ASSERT_TRUE(frames[0].MarchingArmies[0].Basic.has_value());
  EXPECT_EQ(frames[0].MarchingArmies[0].Basic->EntityId, SAMPLE_MARCH_ENTITY);
  const auto view = MapFrame(Answer(protocol, "MapForViewNetRequest", {{"id", 6}, {"topLeft", {{"x", 0}, {"y", 0}}},
                                                                      {"bottomRight", {{"x", 40}, {"y", 40}}}})
                                 .front());
  ASSERT_TRUE(view.has_value());
  EXPECT_TRUE(view->MarchingArmies.empty());
  // Its cost leaves the gems.
  const auto inventories = Pushed(actions, "UpdatePlayerInventoryNetResponse");
  ASSERT_EQ(inventories.size(), 1U);
  EXPECT_EQ(inventories[0]["updatedInventory"][std::to_string(CURRENCY)][std::to_string(GEMS)]["quantity"],
            SAMPLE_GEMS - SAMPLE_INSTANT_RETURN_GEMS);
  // The marches the server lists have it no more.
  const auto marches = Answer(protocol, "MarchesNetRequest");
  ASSERT_FALSE(marches.empty());
  for (const Json& march : marches.front().message["outbound"]) EXPECT_NE(march["armyId"], SAMPLE_MARCH_ID) << march.dump();
}

TEST(SampleWorldMoves, TheReinforcementStationedAtTheAlliedBaseRecalledSetsOutForHome) {
  GameProtocol protocol;
  const auto world = InstallSampleWorld(protocol, WithTheReinforcement());
  const auto first = Answer(protocol, "MarchesNetRequest");
  ASSERT_FALSE(first.empty());
  Json stationed;
  for (const Json& march : first.front().message["outbound"]) {
    if (march["armyId"] == SAMPLE_OWN_REINFORCEMENT_ID) stationed = march;
  }
  ASSERT_TRUE(stationed.is_object()) << "the player's reinforcement is not listed";
  EXPECT_EQ(stationed["intent"], 5);
  EXPECT_EQ(stationed["status"], STAYING);
  EXPECT_EQ(stationed["endLocation"], (Json{{"x", SAMPLE_ALLY_CELL.first}, {"y", SAMPLE_ALLY_CELL.second}}));

  const auto actions = Answer(protocol, "ReturnReinforcementsNetRequest", {{"armyId", SAMPLE_OWN_REINFORCEMENT_ID}});
  ASSERT_FALSE(actions.empty());
  EXPECT_EQ(Type(actions.front().message), "SuccessNetResponse") << actions.front().message.dump();
  const auto outgoing = Pushed(actions, "OutgoingArmyListNetResponse");
  ASSERT_EQ(outgoing.size(), 1U);
  const Json& home = outgoing[0]["armyData"][0];
  EXPECT_EQ(home["armyId"], SAMPLE_OWN_REINFORCEMENT_ID);
  EXPECT_EQ(home["status"], 1);
  EXPECT_EQ(home["startLocation"], (Json{{"x", SAMPLE_ALLY_CELL.first}, {"y", SAMPLE_ALLY_CELL.second}}));
  EXPECT_EQ(home["endLocation"], (Json{{"x", SAMPLE_BASE_CELL.first}, {"y", SAMPLE_BASE_CELL.second}}));
  EXPECT_GT(home["timeToArrive"]["remaining"].get<int64_t>(), 0);
  // Its arrival home is on the server's clock.
  bool timed = false;
  for (const auto& action : actions) timed = timed || action.kind == ScriptedAction::Kind::PushMadeAfter;
  EXPECT_TRUE(timed) << "nothing brings the reinforcement home";
  // The marches the server lists have it on its way home; a second recall finds nothing stationed.
  const auto later = Answer(protocol, "MarchesNetRequest");
  ASSERT_FALSE(later.empty());
  for (const Json& march : later.front().message["outbound"]) {
    if (march["armyId"] == SAMPLE_OWN_REINFORCEMENT_ID) {
      EXPECT_EQ(march["status"], 1) << march.dump();
    }
  }
  const auto again = Answer(protocol, "ReturnReinforcementsNetRequest", {{"armyId", SAMPLE_OWN_REINFORCEMENT_ID}});
  EXPECT_TRUE(Pushed(again, "OutgoingArmyListNetResponse").empty());
}

}  // namespace
}  // namespace vyk::localserver

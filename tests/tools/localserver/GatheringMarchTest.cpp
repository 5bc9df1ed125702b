// The local server's gathering marches: the journey a sent gathering march goes through on the
// server's own time (out, gathering, back with its load, removed), the load joining the held
// inventory only once the march is home, and the sample world's yields of its resource fields;
// and a bounty fight using up one of its generator.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tools/localserver/ArmiesScript.h"
#include "tools/localserver/EconomyScript.h"
#include "tools/localserver/GameProtocol.h"
#include "tools/localserver/SampleWorld.h"

namespace vyk::localserver {
namespace {

using Json = nlohmann::ordered_json;
using std::chrono::milliseconds;

// Writes at once what is sent now; holds what is sent later until the test's clock reaches it.
class ScheduledConnection final : public TcpConnection {
 public:
  // One fixed id is enough, since each test opens a single connection and never has to tell two
  // apart.
  uint64_t Id() const override { return 1; }
  void Send(std::vector<uint8_t> pBytes) override { sent.insert(sent.end(), pBytes.begin(), pBytes.end()); }
  // The due time counts from the clock's value at the moment of the call, not from zero. A march
  // sent at clock 0 with a journey of 3000 out, 2000 gathering and 3000 back therefore queues its
  // pushes for 3000, 5000 and 8000.
  void SendAfter(milliseconds pDelay, std::vector<uint8_t> pBytes, std::function<void()> pQueued) override {
    later.push_back({now + pDelay, std::move(pBytes), std::move(pQueued)});
  }
  void Close() override {}

  // Moves the clock to pAt and writes (and runs) what fell due, earliest first.
  void AdvanceTo(milliseconds pAt) {
    now = pAt;
    // The sort has to be stable: with a gathering time of 0, the arrival and the way back both
    // fall due at 3000 and must keep the order they were scheduled in, because the tests read them
    // by position.
    std::stable_sort(later.begin(), later.end(), [](const Later& a, const Later& b) { return a.due < b.due; });
    while (!later.empty() && later.front().due <= now) {
      // The entry is moved out and erased before its callback runs, so a callback that schedules
      // another send can grow the vector without touching the entry in use. The bytes go first,
      // which puts anything the callback sends behind them.
      Later due = std::move(later.front());
      later.erase(later.begin());
      Send(std::move(due.bytes));
      if (due.queued) due.queued();
    }
  }
  size_t Waiting() const { return later.size(); }

  // The "data" objects written since the last call.
  std::vector<Json> Take() {
    std::vector<Json> messages;
    size_t at = 0;
    // A server frame is a 12-byte header followed by its JSON text. Bytes 8 to 11 hold the text's
    // length, highest byte first, so 00 00 01 2C means 300 bytes and the next frame starts 312
    // bytes further on. The header's first eight bytes are not looked at.
    while (at + 12 <= sent.size()) {
      const size_t size = (size_t{sent[at + 8]} << 24) | (size_t{sent[at + 9]} << 16) | (size_t{sent[at + 10]} << 8) | size_t{sent[at + 11]};
      messages.push_back(Json::parse(sent.begin() + static_cast<std::ptrdiff_t>(at + 12),
                                     sent.begin() + static_cast<std::ptrdiff_t>(at + 12 + size))["data"]);
      at += 12 + size;
    }
    // Emptying the buffer is what lets a test check that nothing was written between two steps of
    // the clock.
    sent.clear();
    return messages;
  }

 private:
  struct Later {
    milliseconds due;
    std::vector<uint8_t> bytes;
    std::function<void()> queued;
  };
  milliseconds now{0};
  std::vector<Later> later;
  std::vector<uint8_t> sent;
};

std::string Tag(const std::string& pClass) { return "VYK.Quillon.Network.ServerMessages." + pClass + ", VYK.Quillon.ServerMessages"; }

// Builds a request as the client sends it: a bare 4-byte length, highest byte first, then the JSON
// text, unlike the 12-byte header Take reads in the other direction. The request id goes inside
// "data", and since pData is a copy the caller's object stays without it.
std::vector<uint8_t> ClientFrame(Json pData, int32_t pId) {
  pData["id"] = pId;
  const std::string text = Json{{"data", pData}}.dump();
  const auto n = static_cast<uint32_t>(text.size());
  std::vector<uint8_t> frame;
  for (int shift = 24; shift >= 0; shift -= 8) frame.push_back(static_cast<uint8_t>(n >> shift));
  frame.insert(frame.end(), text.begin(), text.end());
  return frame;
}

// A march of one unit, hero 4 with 250 troops of type 11, to the given destination. Json::array is
// spelled out because nlohmann otherwise chooses between object and array by the shape of the
// braces, which is easy to misread for a list of one.
Json SendArmy(int32_t pIntent, Json pDestination) {
  return {{"$type", Tag("PlayerSendArmyNetRequest")},
          {"isAttachedCommander", false},
          {"units", Json::array({{{"heroId", 4}, {"troops", Json::array({{{"unitType", 11}, {"quantity", 250}}})}, {"position", 0}}})},
          {"kingdomId", 1},
          {"destination", std::move(pDestination)},
          {"intent", pIntent}};
}

std::string ClassOf(const Json& pMessage) { return GameProtocol::ClassNameOf(pMessage); }

// The held quantity of (type, sub type) in an inventory push, -1 when it has none.
int64_t Held(const Json& pPush, int32_t pType, int32_t pSubType) {
  // A push carries the goods under "updatedInventory", the reply to an inventory request under
  // "userInventory". The message must hold one of the two, as a const lookup of a missing key is
  // not allowed.
  const Json& inventory = pPush.contains("updatedInventory") ? pPush["updatedInventory"] : pPush["userInventory"];
  const std::string type = std::to_string(pType);
  const std::string subType = std::to_string(pSubType);
  // Both levels are checked before they are read, for the same reason. The result -1 keeps "no
  // such entry" apart from an entry whose quantity is 0.
  if (!inventory.contains(type) || !inventory[type].contains(subType)) return -1;
  return inventory[type][subType]["quantity"].get<int64_t>();
}

// A protocol with an inventory of 300 of (1, 2) and an armies script, joined by the two callbacks
// below. Both scripts are locals of the constructor, so the installed handlers go on working after
// the script objects are gone.
struct World {
  explicit World(ArmiesOptions pArmies, bool pWithGathering = true) {
    EconomyOptions economy;
    economy.inventory = {{1, 2, 300, 0.0F}};
    EconomyScript held(economy);
    held.Install(protocol);
    ArmiesScript armies(std::move(pArmies));
    if (pWithGathering) {
      // The first callback says what a cell yields, the second credits a load. Only (8, 22) yields
      // anything here, 1200 of (1, 2). The second captures a copy of held, yet its grants show up
      // in later inventory replies, so copies of the economy script must share their holdings.
      armies.SetGathering(
          [](int32_t pX, int32_t pY) -> std::optional<ScriptedHolding> {
            if (pX == 8 && pY == 22) return ScriptedHolding{1, 2, 1200, 0.0F};
            return std::nullopt;
          },
          [held](const std::vector<ScriptedHolding>& pGoods) { return held.Grant(pGoods); });
    }
    armies.Install(protocol);
  }
  // Returns everything written by the time the request is handled, so a push that follows the
  // reply at once is included. Output of an earlier AdvanceTo that was not taken would come first
  // in the list.
  std::vector<Json> Ask(Json pRequest) {
    protocol.OnReceived(connection, ClientFrame(std::move(pRequest), ++lastId));
    return connection.Take();
  }
  GameProtocol protocol;
  ScheduledConnection connection;
  int32_t lastId = 0;
};

ArmiesOptions Journey() {
  ArmiesOptions options;
  options.baseX = 10;
  options.baseY = 12;
  options.marchMs = 3000;
  options.gatherMs = 2000;
  return options;
}

TEST(GatheringMarchTest, AGatheringMarchGoesOutGathersComesBackAndItsLoadJoinsTheInventoryOnlyWhenHome) {
  World world(Journey());
  const auto sent = world.Ask(SendArmy(3, {{"x", 8}, {"y", 22}}));
  // The reply comes first, then the army list as a push of its own.
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(ClassOf(sent[0]), "PlayerSendArmyNetResponse");
  const int64_t id = sent[0]["armyId"].get<int64_t>();
  ASSERT_EQ(ClassOf(sent[1]), "OutgoingArmyListNetResponse");
  const Json& out = sent[1]["armyData"][0];
  EXPECT_EQ(out["armyId"], id);
  // Status 1 stands for both the way out and the way back; only the swapped start and end cells
  // tell them apart. Status 6 is the stay at the field.
  EXPECT_EQ(out["status"], 1);
  EXPECT_EQ(out["startLocation"], Json({{"x", 10}, {"y", 12}}));
  EXPECT_EQ(out["endLocation"], Json({{"x", 8}, {"y", 22}}));
  EXPECT_EQ(out["timeToArrive"], Json({{"total", 3000}, {"remaining", 3000}}));
  // One push each for the arrival, the start of the way back and the removal. The inventory push
  // is not among them: it is written only when the removal falls due.
  EXPECT_EQ(world.connection.Waiting(), 3u);
  EXPECT_EQ(world.protocol.DelayedPushCount(), 3u) << "the server counts its pushes still to come";

  // Arrived: gathering at the field for 2 s.
  world.connection.AdvanceTo(milliseconds(2999));
  // One millisecond early nothing may appear; at exactly 3000 the push is due, since AdvanceTo
  // includes its own time.
  EXPECT_TRUE(world.connection.Take().empty());
  world.connection.AdvanceTo(milliseconds(3000));
  auto pushed = world.connection.Take();
  ASSERT_EQ(pushed.size(), 1u);
  // The protocol has no clock of its own here, so it learns that a delayed push went out through
  // the callback AdvanceTo runs after writing.
  EXPECT_EQ(world.protocol.DelayedPushCount(), 2u);
  ASSERT_EQ(ClassOf(pushed[0]), "OutgoingArmyListNetResponse");
  const Json gathering = pushed[0]["armyData"][0];
  EXPECT_EQ(gathering["armyId"], id);
  EXPECT_EQ(gathering["status"], 6);
  EXPECT_EQ(gathering["endLocation"], Json({{"x", 8}, {"y", 22}}));
  EXPECT_EQ(gathering["timeToArrive"], Json({{"total", 2000}, {"remaining", 2000}}));

  // On its way back, carrying its load; the inventory does not hold it yet.
  world.connection.AdvanceTo(milliseconds(5000));
  pushed = world.connection.Take();
  ASSERT_EQ(pushed.size(), 1u);
  const Json back = pushed[0]["armyData"][0];
  EXPECT_EQ(back["status"], 1);
  EXPECT_EQ(back["startLocation"], Json({{"x", 8}, {"y", 22}}));
  EXPECT_EQ(back["endLocation"], Json({{"x", 10}, {"y", 12}}));
  // The resource type of the load is the sub type under which the inventory holds it, so a yield
  // of (1, 2) shows as 2.
  EXPECT_EQ(back["gatheredResources"], Json({{"amount", 1200}, {"resourceType", 2}}));
  const auto midway = world.Ask({{"$type", Tag("GetPlayerInventoryNetRequest")}});
  ASSERT_EQ(midway.size(), 1u);
  EXPECT_EQ(Held(midway[0], 1, 2), 300) << "the load is credited only when the march is home";

  // Home: removed, and the inventory's push holds the load.
  world.connection.AdvanceTo(milliseconds(8000));
  pushed = world.connection.Take();
  ASSERT_EQ(pushed.size(), 2u);
  EXPECT_EQ(ClassOf(pushed[0]), "ArmyRemovedNetResponse");
  EXPECT_EQ(pushed[0]["removedArmies"], Json::array({id}));
  ASSERT_EQ(ClassOf(pushed[1]), "UpdatePlayerInventoryNetResponse");
  // The 300 held at the start plus the load of 1200.
  EXPECT_EQ(Held(pushed[1], 1, 2), 1500);
  EXPECT_EQ(world.connection.Waiting(), 0u);
  EXPECT_EQ(world.protocol.DelayedPushCount(), 0u);
  // Asking again shows that the server's own holdings changed, not just the message it pushed.
  const auto after = world.Ask({{"$type", Tag("GetPlayerInventoryNetRequest")}});
  EXPECT_EQ(Held(after[0], 1, 2), 1500);
}

TEST(GatheringMarchTest, OnlyAGatheringMarchWithAJourneyTimeGoesOnAJourney) {
  struct Case {
    const char* name;
    int32_t intent;
    int64_t gatherMs;
    bool withGathering;
    Json destination;
    size_t later;  // pushes scheduled for later
    // Counts the removal and, if something was granted, the inventory push. It is not read for
    // cases that schedule nothing.
    size_t home;   // messages when it is home
  };
  // A gathering time of -1 turns the journey off, while 0 still gives the full three pushes. The
  // attack has a gathering time and a yielding cell, so its intent alone keeps it from going on a
  // journey.
  const std::vector<Case> cases{
      {"an attack stays an outgoing march", 1, 2000, true, {{"x", 8}, {"y", 22}}, 0, 0},
      {"without a gathering time", 3, -1, true, {{"x", 8}, {"y", 22}}, 0, 0},
      {"a cell that yields nothing: back empty, nothing granted", 3, 2000, true, {{"x", 40}, {"y", 40}}, 3, 1},
      {"without a gathering set: removed, nothing granted", 3, 2000, false, {{"x", 8}, {"y", 22}}, 3, 1},
      {"a destination of the wrong kind reads as cell 0,0", 3, 0, true, {{"x", "eight"}, {"y", nullptr}}, 3, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ArmiesOptions options = Journey();
    options.gatherMs = c.gatherMs;
    World world(options, c.withGathering);
    const auto sent = world.Ask(SendArmy(c.intent, c.destination));
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(ClassOf(sent[0]), "PlayerSendArmyNetResponse");
    EXPECT_EQ(world.connection.Waiting(), c.later);
    // The clock goes to the end of the whole journey: 8000 for a gathering time of 2000, 6000 for
    // 0. The -1 is raised to 0 so that it does not shorten the wait.
    world.connection.AdvanceTo(milliseconds(3000 + std::max<int64_t>(0, c.gatherMs) + 3000));
    const auto pushed = world.connection.Take();
    // The arrival and the way back make two messages, so each journey in this table ends with
    // three in all.
    ASSERT_EQ(pushed.size(), c.later == 0 ? 0u : 2u + c.home);
    if (c.later == 0) continue;
    // Index 1 is the push for the way back. It names an amount of 0 even when there is no load, so
    // the field is present in both cases.
    EXPECT_EQ(pushed[1]["armyData"][0]["gatheredResources"]["amount"], 0);
    EXPECT_EQ(ClassOf(pushed.back()), "ArmyRemovedNetResponse");
  }
}

TEST(GatheringMarchTest, TheSampleWorldsFieldsYieldTheirResourceToAMarchFromTheMapsBaseCell) {
  GameProtocol protocol;
  const auto scripts = InstallSampleWorld(protocol);
  ScheduledConnection connection;
  // The world map's field at (8, 22) holds food, resource type 0.
  protocol.OnReceived(connection, ClientFrame(SendArmy(3, {{"x", 8}, {"y", 22}}), 1));
  const auto sent = connection.Take();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[1]["armyData"][0]["startLocation"], Json({{"x", 10}, {"y", 12}})) << "the world map's base cell";
  // A single step past both times releases the arrival and the way back together, which is why the
  // load is read from the second message.
  connection.AdvanceTo(milliseconds(5000));
  const auto back = connection.Take();
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[1]["armyData"][0]["gatheredResources"], Json({{"amount", 1200}, {"resourceType", 0}}));
  connection.AdvanceTo(milliseconds(8000));
  const auto home = connection.Take();
  ASSERT_EQ(home.size(), 2u);
  EXPECT_EQ(ClassOf(home[0]), "ArmyRemovedNetResponse");
  ASSERT_EQ(ClassOf(home[1]), "UpdatePlayerInventoryNetResponse");
  EXPECT_EQ(Held(home[1], 1, 0), 15000 + 1200) << "added to the 15000 food the sample player holds";
}

// A marchless fight is answered with a success; a bounty fight (its battle parameters name the
// generator under "optional"/"bounty"/"id") also uses up one of that generator, whose inventory
// push follows the reply. Other fights, and parameters that are no JSON, use up nothing.
TEST(MarchlessCombatTest, ABountyFightUsesUpOneOfItsGenerator) {
  constexpr int32_t GENERATOR_TYPE = 6;
  constexpr int32_t CAMP = 4242;
  struct Case {
    const char* name;
    std::string battleParams;
    int32_t generatorType;
    int64_t heldAfter;  // -1: no inventory push follows
  };
  // Each case starts with two generators held, so using up one leaves 1. The bounty without a
  // generator has text where a number is expected, and the broken parameters stop in the middle of
  // an object; both must still be answered with a success.
  const std::vector<Case> cases = {
      {"a bounty fight", Json{{"seed", 5}, {"optional", {{"marchless", 1}, {"bounty", {{"id", CAMP}, {"seed", 9}}}}}}.dump(),
       GENERATOR_TYPE, 1},
      {"a static mission's fight", Json{{"seed", 5}, {"optional", {{"marchless", 1}}}}.dump(), GENERATOR_TYPE, -1},
      {"a bounty naming no generator", Json{{"optional", {{"bounty", {{"id", "Camp"}}}}}}.dump(), GENERATOR_TYPE, -1},
      {"parameters that are no JSON", "{\"optional\": {\"bounty\"", GENERATOR_TYPE, -1},
      {"a server that keeps no generators", Json{{"optional", {{"bounty", {{"id", CAMP}}}}}}.dump(), -1, -1},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    GameProtocol protocol;
    ScheduledConnection connection;
    EconomyOptions economy;
    economy.inventory = {{GENERATOR_TYPE, CAMP, 2, 0.0F}};
    EconomyScript held(economy);
    held.Install(protocol);
    ArmiesOptions options;
    options.marchlessGeneratorType = test.generatorType;
    ArmiesScript armies(options);
    // No march is sent here, so cells yield nothing. The second callback is the only handle the
    // armies script is given on the held inventory.
    armies.SetGathering([](int32_t, int32_t) -> std::optional<ScriptedHolding> { return std::nullopt; },
                        [held](const std::vector<ScriptedHolding>& pGoods) { return held.Grant(pGoods); });
    armies.Install(protocol);
    // The battle parameters travel as a string that itself contains JSON, so the server has to
    // parse them separately from the request.
    protocol.OnReceived(connection, ClientFrame({{"$type", Tag("PerformMarchlessCombatNetRequest")}, {"battleParams", test.battleParams}}, 1));
    const auto answered = connection.Take();
    // An ASSERT, because reading the first message of an empty list would be undefined.
    ASSERT_FALSE(answered.empty());
    EXPECT_EQ(ClassOf(answered[0]), "SuccessNetResponse");
    if (test.heldAfter < 0) {
      EXPECT_EQ(answered.size(), 1u) << "no inventory push";
    } else {
      ASSERT_EQ(answered.size(), 2u);
      ASSERT_EQ(ClassOf(answered[1]), "UpdatePlayerInventoryNetResponse");
      EXPECT_EQ(Held(answered[1], GENERATOR_TYPE, CAMP), test.heldAfter);
    }
    protocol.OnReceived(connection, ClientFrame({{"$type", Tag("GetPlayerInventoryNetRequest")}}, 2));
    const auto inventory = connection.Take();
    ASSERT_EQ(inventory.size(), 1u);
    // Where no push is expected, the inventory must still hold the two it started with.
    EXPECT_EQ(Held(inventory[0], GENERATOR_TYPE, CAMP), test.heldAfter < 0 ? 2 : test.heldAfter) << "the server keeps what it pushed";
  }
}

}  // namespace
}  // namespace vyk::localserver

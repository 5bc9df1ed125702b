// The local server's rallies belong to the player the login answered for: a rally the player
// creates is led by that player and goes when it is cancelled; a join puts the player's march
// into the rally and a withdrawal takes it out again, each pushed as the rally now stands.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "tools/localserver/ArmiesScript.h"
#include "tools/localserver/GameProtocol.h"
#include "tools/localserver/StartupScript.h"

namespace vyk::localserver {
namespace {

using Json = nlohmann::ordered_json;

// Cuts the bare class name out of a "$type" value. The dot is searched backwards from the comma
// because the assembly name after it may hold dots as well: in "A.B.Foo, A.C" the comma is at 7
// and the dot at 3, so 3 characters from 4 on give "Foo". A message without "$type" gives an empty
// string.
std::string ClassOf(const ScriptedAction& pAction) {
  const std::string type = pAction.message.value("$type", std::string());
  const size_t dot = type.rfind('.', type.find(','));
  return type.substr(dot + 1, type.find(',') - dot - 1);
}

// Calls the handler directly, with no socket between. A class without a handler is recorded as a
// failure and gives no actions, so a caller's size check stops the test before it indexes into
// them.
std::vector<ScriptedAction> Ask(GameProtocol& pProtocol, const std::string& pClass, const Json& pRequest = Json::object()) {
  const auto handler = pProtocol.FindHandler(pClass);
  EXPECT_TRUE(handler) << pClass;
  return handler ? handler(pRequest) : std::vector<ScriptedAction>{};
}

// The outbound rallies the server lists, by id, with their leaders and the owners of their marches.
struct Listed {
  int64_t id = 0;
  int64_t leader = 0;
  std::vector<int64_t> marchOwners;
  // Compares the march owners in order as well, so an expected value also fixes where a joining
  // march is placed.
  bool operator==(const Listed&) const = default;
};
// Absent ids read as 0, but "marches" must be present, because indexing a const object with a
// missing key is not allowed.
Listed Read(const Json& pRally) {
  Listed listed{pRally.value("rallyId", int64_t{0}), pRally.value("leaderId", int64_t{0}), {}};
  for (const Json& march : pRally["marches"]) listed.marchOwners.push_back(march.value("userId", int64_t{0}));
  return listed;
}
// Asks the server anew on each call, so it shows what the server now holds and not merely what an
// earlier push said.
std::vector<Listed> Outbound(GameProtocol& pProtocol) {
  std::vector<Listed> rallies;
  const auto answer = Ask(pProtocol, "RalliesNetRequest");
  if (answer.empty()) return rallies;
  for (const Json& rally : answer[0].message["outbound"]) rallies.push_back(Read(rally));
  return rallies;
}

constexpr int64_t ALLY = 1003;

// Starts the tests with one rally the player has no part in: Outbound reads it as id 8000, led by
// ALLY, with ALLY's march alone.
ArmiesOptions WithAllyRally() {
  ArmiesOptions options;
  options.serverNowMs = 1'000'000;
  options.outboundRallies = Json::array(
      {ArmiesScript::Rally(8000, ALLY, 42, 0, 900'000, 1'200'000, 77, 30, 30,
                           Json::array({ArmiesScript::RallyMarch(9100, ALLY, 42, 13, 16, 30, 30, 900'000, 1'200'000, 10)}))});
  return options;
}

TEST(RallyLeaderAndMemberTest, TheRallyThePlayerCreatesIsLedByWhoLoggedInAndGoesWhenCancelled) {
  GameProtocol protocol;
  // The script objects are temporaries, gone at the end of their statements, while the handlers
  // they install are called later through the protocol.
  StartupScript(StartupScriptOptions{}).Install(protocol);
  ArmiesScript(WithAllyRally()).Install(protocol);
  const int64_t me = StartupScript::StableUserId("device-7");
  // If both ids were equal, the test could not tell the logged-in player from the default owner.
  ASSERT_NE(me, ArmiesOptions{}.ownerId);
  // The login has to come before the rally is created, as it settles who leads it.
  const auto login = Ask(protocol, "AuthNetRequest", {{"deviceId", "device-7"}});
  ASSERT_EQ(login.size(), 2u);
  EXPECT_EQ(login[1].message["user"].value("id", int64_t{0}), me) << "the login's own answer is unchanged";

  const auto created = Ask(protocol, "CreateRallyNetRequest", {{"mapCoordinate", {{"x", 4}, {"y", 5}}}, {"rallyStartTimeInSeconds", 300}});
  ASSERT_EQ(created.size(), 2u);
  EXPECT_EQ(ClassOf(created[0]), "RallyCreatedNetResponse");
  // The server picks the id, so it is taken from the reply and used to recognise the rally in the
  // push, the list and the cancel.
  const int64_t id = created[0].message.value("rallyId", int64_t{0});
  ASSERT_EQ(ClassOf(created[1]), "OutgoingRallyAddedNetPush");
  EXPECT_EQ(Read(created[1].message["rally"]), (Listed{id, me, {me}})) << "led by the player who logged in";
  // The new rally is listed after the one that was there, and already holds a march of its leader.
  EXPECT_EQ(Outbound(protocol), (std::vector<Listed>{{8000, ALLY, {ALLY}}, {id, me, {me}}}));

  const auto cancelled = Ask(protocol, "CancelRallyNetRequest", {{"rallyId", id}});
  ASSERT_EQ(cancelled.size(), 2u);
  EXPECT_EQ(ClassOf(cancelled[0]), "CancelRallyNetResponse");
  EXPECT_EQ(ClassOf(cancelled[1]), "OutgoingRallyRemovedNetPush");
  // The removal push spells its key rallyID, unlike the rallyId of the request; the other spelling
  // would read as the default 0 here.
  EXPECT_EQ(cancelled[1].message.value("rallyID", int64_t{0}), id);
  EXPECT_EQ(Outbound(protocol), (std::vector<Listed>{{8000, ALLY, {ALLY}}})) << "a cancelled rally is no longer listed";
}

TEST(RallyLeaderAndMemberTest, AJoinAddsThePlayersMarchAndAWithdrawalTakesItOutAgain) {
  GameProtocol protocol;
  StartupScript(StartupScriptOptions{}).Install(protocol);
  ArmiesScript(WithAllyRally()).Install(protocol);
  const int64_t me = StartupScript::StableUserId("device-7");
  // Only the effect of the login matters here, so its answer is dropped.
  Ask(protocol, "AuthNetRequest", {{"deviceId", "device-7"}});

  // Two units with one hero each are sent; they come back below as two mercenaries in the first
  // army of a single march.
  const auto joined = Ask(protocol, "JoinRallyNetRequest", {{"rallyId", 8000}, {"units", Json::array({{{"heroId", 3}}, {{"heroId", 5}}})}});
  ASSERT_EQ(joined.size(), 2u);
  EXPECT_EQ(ClassOf(joined[0]), "JoinRallyNetResponse");
  EXPECT_EQ(joined[0].message.value("userId", int64_t{0}), me);
  ASSERT_EQ(ClassOf(joined[1]), "OutgoingRalliesNetPush");
  ASSERT_EQ(joined[1].message["rallies"].size(), 1u);
  const Json& rally = joined[1].message["rallies"][0];
  EXPECT_EQ(Read(rally), (Listed{8000, ALLY, {ALLY, me}}));
  // A joining march is appended, so the leader's stays at index 0 and the player's is at 1.
  const Json& march = rally["marches"][1];
  // The two defaults differ, 0 and -1, so the check cannot pass with both ids missing.
  EXPECT_EQ(march.value("id", int64_t{0}), joined[0].message.value("armyId", int64_t{-1})) << "the march the reply names";
  EXPECT_EQ(march["armies"][0]["mercenaries"].size(), 2u) << "with the units' heroes";
  EXPECT_EQ(Outbound(protocol), (std::vector<Listed>{{8000, ALLY, {ALLY, me}}}));

  // The request names only the rally; which march leaves follows from the player who logged in.
  const auto left = Ask(protocol, "WithdrawRallyArmyNetRequest", {{"rallyId", 8000}});
  ASSERT_EQ(left.size(), 2u);
  EXPECT_EQ(ClassOf(left[0]), "WithdrawRallyArmyNetResponse");
  ASSERT_EQ(ClassOf(left[1]), "OutgoingRalliesNetPush");
  EXPECT_EQ(Read(left[1].message["rallies"][0]), (Listed{8000, ALLY, {ALLY}})) << "the leader's march stays";
  // The list is back to its state before the join, so the rally itself outlives the withdrawal.
  EXPECT_EQ(Outbound(protocol), (std::vector<Listed>{{8000, ALLY, {ALLY}}}));
  EXPECT_EQ(Ask(protocol, "WithdrawRallyArmyNetRequest", {{"rallyId", 8000}}).size(), 1u) << "nothing of the player's left: no push";
  EXPECT_EQ(Ask(protocol, "JoinRallyNetRequest", {{"rallyId", 999}}).size(), 1u) << "a rally the server does not hold: the reply only";
}

// Without a login the scripted owner stands in; a refused request changes nothing.
TEST(RallyLeaderAndMemberTest, WithoutALoginTheScriptedOwnerLeadsAndARefusedCancelKeepsTheRally) {
  ArmiesOptions options = WithAllyRally();
  options.ownerId = 5;
  // Requests of a class named here are answered with an error and no push.
  options.failing = {"CancelRallyNetRequest"};
  GameProtocol protocol;
  // Without StartupScript nothing answers a login, so ownerId is the only source for the leader.
  // It is set to 5 to show that the option is used and not its default.
  ArmiesScript(options).Install(protocol);
  EXPECT_FALSE(protocol.FindHandler("AuthNetRequest")) << "no login of its own";
  // The start time is left out this time, and the rally is created all the same.
  const auto created = Ask(protocol, "CreateRallyNetRequest", {{"mapCoordinate", {{"x", 4}, {"y", 5}}}});
  ASSERT_EQ(created.size(), 2u);
  const int64_t id = created[0].message.value("rallyId", int64_t{0});
  EXPECT_EQ(Read(created[1].message["rally"]).leader, 5);
  const auto refused = Ask(protocol, "CancelRallyNetRequest", {{"rallyId", id}});
  ASSERT_EQ(refused.size(), 1u);
  EXPECT_EQ(ClassOf(refused[0]), "ErrorNetResponse");
  // Two remain: the ally's rally from the options and the one just created.
  EXPECT_EQ(Outbound(protocol).size(), 2u) << "the refused cancel kept the rally";
}

}  // namespace
}  // namespace vyk::localserver

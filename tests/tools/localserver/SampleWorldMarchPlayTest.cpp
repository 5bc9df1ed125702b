// The marches the local server's sample world plays when asked to: after the alliance's marches
// reply, the allied member's raid on the raider camp (added, on its way back, removed) and the
// enemy's march on the member's base (added, sped up, removed), pushed to the player's alliance;
// after the player's marches reply, the enemy's attack on the player sped up. Each push is read as
// the server writes it: its class, its members and when it follows the reply.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/tools/localserver/ScriptAnswers.h"
#include "tools/localserver/GameProtocol.h"
#include "tools/localserver/SampleWorld.h"

namespace vyk::localserver {
namespace {

using Json = nlohmann::ordered_json;
using testing::Answer;
using std::chrono::milliseconds;

std::string Type(const std::string& pClass) { return "VYK.Quillon.Network.ServerMessages." + pClass + ", VYK.Quillon.ServerMessages"; }

// A march as the sample world writes it, spelt out member by member.
Json March(int64_t pId, int64_t pOwner, const std::string& pName, Json pFrom, Json pTo, int64_t pTotal, int64_t pRemaining) {
  return {{"armyId", pId},
          {"owner", {{"id", pOwner}, {"name", pName}, {"avatar", 1}, {"vipRank", 0}}},
          {"startLocation", std::move(pFrom)},
          {"endLocation", std::move(pTo)},
          {"status", 1},
          {"timeToArrive", {{"total", pTotal}, {"remaining", pRemaining}}},
          {"intent", 2},
          {"march", {{"id", pId}, {"intent", 2}, {"state", 1}}}};
}

Json Cell(int32_t pX, int32_t pY) { return {{"x", pX}, {"y", pY}}; }

struct Expected {
  int64_t afterMs;
  Json message;
};

// The reply and the pushes played after it (the timers of the player's own journeys aside).
std::vector<ScriptedAction> Played(const std::vector<ScriptedAction>& pActions) {
  std::vector<ScriptedAction> played;
  for (const ScriptedAction& action : pActions) {
    if (action.kind != ScriptedAction::Kind::PushMadeAfter) played.push_back(action);
  }
  return played;
}

void ExpectPlayed(const std::vector<ScriptedAction>& pAll, const std::string& pReply, const std::vector<Expected>& pPlay) {
  const std::vector<ScriptedAction> pActions = Played(pAll);
  ASSERT_EQ(pActions.size(), 1 + pPlay.size());
  EXPECT_EQ(pActions[0].kind, ScriptedAction::Kind::Reply);
  EXPECT_EQ(GameProtocol::ClassNameOf(pActions[0].message), pReply);
  for (size_t i = 0; i < pPlay.size(); ++i) {
    SCOPED_TRACE(GameProtocol::ClassNameOf(pPlay[i].message) + " at " + std::to_string(pPlay[i].afterMs) + " ms");
    const ScriptedAction& action = pActions[1 + i];
    EXPECT_EQ(action.kind, ScriptedAction::Kind::PushAfter);
    EXPECT_EQ(action.delay, milliseconds(pPlay[i].afterMs));
    EXPECT_EQ(action.message.dump(), pPlay[i].message.dump());
  }
}

TEST(SampleWorldMarchPlay, TheAlliancesRepliesAreFollowedByTheAlliedRaidAndTheEnemysMarchOnTheMember) {
  GameProtocol protocol;
  SampleWorldOptions options;
  options.marchPlay = MarchPlayOptions{milliseconds(500), milliseconds(6000)};
  const auto world = InstallSampleWorld(protocol, options);
  const Json ally = Cell(13, 16);
  const Json camp = Cell(26, 8);
  const Json enemy = Cell(30, 30);
  const Json out = March(9006, 1003, "Third", ally, camp, 6000, 6000);
  const Json back = March(9006, 1003, "Third", camp, ally, 6000, 6000);
  const Json attack = March(9007, 77, "Player 77", enemy, ally, 12000, 12000);
  const Json spedUp = March(9007, 77, "Player 77", enemy, ally, 12000, 3000);
  ExpectPlayed(Answer(protocol, "AllianceMarchesNetRequest"), "AllianceMarchesNetResponse",
               {{500, {{"$type", Type("AllianceOutboundMarchAddedNetPush")}, {"allianceID", 4242}, {"marches", Json::array({out})}}},
                {500, {{"$type", Type("AllianceInboundMarchAddedNetPush")}, {"allianceID", 4242}, {"marches", Json::array({attack})}}},
                {6500, {{"$type", Type("AllianceOutboundMarchUpdatedNetPush")}, {"allianceID", 4242}, {"march", back}}},
                {6500, {{"$type", Type("AllianceInboundMarchUpdatedNetPush")}, {"allianceID", 4242}, {"march", spedUp}}},
                {9500, {{"$type", Type("AllianceInboundMarchRemovedNetPush")}, {"allianceID", 4242}, {"marchID", 9007}}},
                {12500, {{"$type", Type("AllianceOutboundMarchRemovedNetPush")}, {"allianceID", 4242}, {"marchID", 9006}}}});
  // The player's own marches reply: the scripted attack on the player, then that attack sped up.
  const auto marches = Answer(protocol, "MarchesNetRequest");
  ASSERT_FALSE(marches.empty());
  bool scripted = false;
  for (const Json& march : marches[0].message["inbound"]) scripted = scripted || march["armyId"] == 9001;
  EXPECT_TRUE(scripted) << "the sped-up march is the one the reply lists";
  ExpectPlayed(marches, "MarchesNetResponse",
               {{500, {{"$type", Type("IncomingArmyListNetResponse")},
                       {"armyData", Json::array({March(9001, 77, "Player 77", enemy, Cell(10, 10), 120000, 20000)})}}}});
  // The player's own marches under way travel on the server's clock: the march on (14, 18) arrives
  // when its twenty minutes are up, the scout at its 45 s and home a minute later.
  std::vector<milliseconds> timers;
  for (const ScriptedAction& action : marches) {
    if (action.kind == ScriptedAction::Kind::PushMadeAfter) timers.push_back(action.delay);
  }
  ASSERT_EQ(timers.size(), 3u);
  EXPECT_LE(timers[0], milliseconds(SAMPLE_MARCH_REMAINING_MS));
  EXPECT_GT(timers[0], milliseconds(SAMPLE_MARCH_REMAINING_MS - 60'000));
  EXPECT_LE(timers[1], milliseconds(45'000));
  EXPECT_LE(timers[2], milliseconds(105'000));
  EXPECT_GT(timers[2], milliseconds(60'000));
  // Every session asks again and sees the play again.
  EXPECT_EQ(Answer(protocol, "AllianceMarchesNetRequest").size(), 7u);
}

TEST(SampleWorldMarchPlay, WithoutThePlayTheRepliesComeAlone) {
  for (const bool played : {false, true}) {
    SCOPED_TRACE(played ? "played, the alliance's reply fails" : "not played");
    GameProtocol protocol;
    SampleWorldOptions options;
    if (played) {
      options.marchPlay.emplace();
      options.failing = {"AllianceMarchesNetRequest"};
    }
    const auto world = InstallSampleWorld(protocol, options);
    const auto alliance = Answer(protocol, "AllianceMarchesNetRequest");
    ASSERT_EQ(alliance.size(), 1u) << "a failed reply plays nothing after it";
    EXPECT_EQ(GameProtocol::ClassNameOf(alliance[0].message), played ? "ErrorNetResponse" : "AllianceMarchesNetResponse");
    EXPECT_EQ(Played(Answer(protocol, "MarchesNetRequest")).size(), played ? 2u : 1u);
  }
}

}  // namespace
}  // namespace vyk::localserver

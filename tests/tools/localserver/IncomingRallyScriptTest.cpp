// The local server's enemy rally on the player's base, on the server's own clock: the rallies reply
// lists it while it stands, with the members it has then, and carries the pushes of the play still
// ahead (the start, the join, the end) timed from the first reply; an error reply starts nothing.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "tools/localserver/GameProtocol.h"
#include "tools/localserver/IncomingRallyScript.h"

namespace vyk::localserver {
namespace {

using Json = nlohmann::ordered_json;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

std::string ClassOf(const Json& pMessage) {
  const std::string type = pMessage.value("$type", std::string());
  const size_t dot = type.rfind('.', type.find(','));
  return type.substr(dot + 1, type.find(',') - dot - 1);
}

std::vector<int64_t> Owners(const Json& pRally) {
  std::vector<int64_t> owners;
  for (const Json& march : pRally["marches"]) owners.push_back(march.value("userId", int64_t{0}));
  return owners;
}

// The server's clocks, stepped by the test.
struct Clocks {
  std::shared_ptr<Clock::time_point> now = std::make_shared<Clock::time_point>();
  void Set(std::chrono::milliseconds pSinceStart) const { *now = Clock::time_point() + pSinceStart; }
};

IncomingRallyOptions Quick(const Clocks& pClocks) {
  IncomingRallyOptions options;
  options.steadyNow = [now = pClocks.now] { return *now; };
  options.epochNowMs = [] { return int64_t{1'700'000'000'000}; };
  options.rallyId = 8100;
  options.leaderId = 77;
  options.joinerId = 5001;
  options.targetId = 1001;
  options.targetAllianceId = 4242;
  options.targetCell = {10, 12};
  options.start = 300ms;
  options.join = 600ms;
  options.gathering = 1500ms;
  return options;
}

// The reply of a rallies request and the pushes that follow it (class and delay).
struct Answer {
  Json reply;
  std::vector<std::pair<std::string, std::chrono::milliseconds>> pushes;
  std::vector<Json> pushed;
};
Answer Ask(GameProtocol& pProtocol) {
  Answer answer;
  for (const auto& action : pProtocol.FindHandler("RalliesNetRequest")(Json::object())) {
    if (action.kind == ScriptedAction::Kind::Reply) answer.reply = action.message;
    if (action.kind == ScriptedAction::Kind::PushAfter) {
      answer.pushes.emplace_back(ClassOf(action.message), action.delay);
      answer.pushed.push_back(action.message);
    }
  }
  return answer;
}

TEST(IncomingRallyScript, TheRepliesListTheRallyAsItStandsAndCarryThePlayStillAhead) {
  GameProtocol protocol;
  const Clocks clocks;
  IncomingRallyScript(Quick(clocks)).Install(protocol);

  // Before the start: no rally yet, the whole play ahead.
  Answer first = Ask(protocol);
  EXPECT_EQ(ClassOf(first.reply), "RalliesNetResponse");
  EXPECT_EQ(first.reply["inbound"], Json::array());
  ASSERT_EQ(first.pushes.size(), 3u);
  EXPECT_EQ(first.pushes[0].first, "IncomingRallyAddedNetPush");
  EXPECT_EQ(first.pushes[1].first, "IncomingRalliesNetPush");
  EXPECT_EQ(first.pushes[2].first, "IncomingRallyRemovedNetPush");
  EXPECT_EQ(first.pushes[0].second, 300ms);
  EXPECT_EQ(first.pushes[1].second, 900ms);
  EXPECT_EQ(first.pushes[2].second, 1800ms);
  // The pushes as the client reads them.
  const Json& added = first.pushed[0]["rally"];
  EXPECT_EQ(added.value("rallyId", int64_t{0}), 8100);
  EXPECT_EQ(added.value("leaderId", int64_t{0}), 77);
  EXPECT_EQ(added.value("state", -1), 0) << "pending while it gathers";
  EXPECT_EQ(added.value("creationTime", int64_t{0}), 1'700'000'000'300) << "stamped at its start";
  EXPECT_EQ(added.value("departureTime", int64_t{0}), 1'700'000'001'800);
  EXPECT_EQ(added["destination"], (Json{{"coord", {{"x", 10}, {"y", 12}}}, {"playerId", 1001}, {"allianceId", 4242}}));
  EXPECT_EQ(Owners(added), (std::vector<int64_t>{77}));
  ASSERT_EQ(first.pushed[1]["rallies"].size(), 1u);
  const Json& joined = first.pushed[1]["rallies"][0];
  EXPECT_EQ(Owners(joined), (std::vector<int64_t>{77, 5001}));
  EXPECT_EQ(joined.value("creationTime", int64_t{0}), added.value("creationTime", int64_t{0})) << "the same rally";
  EXPECT_EQ(first.pushed[2], (Json{{"$type", "VYK.Quillon.Network.ServerMessages.IncomingRallyRemovedNetPush, VYK.Quillon.ServerMessages"},
                                   {"rallyID", 8100}}));

  // Gathering, before the join: the reply lists it with the leader alone; the join and the end ahead.
  clocks.Set(600ms);
  Answer gathering = Ask(protocol);
  ASSERT_EQ(gathering.reply["inbound"].size(), 1u);
  EXPECT_EQ(gathering.reply["inbound"][0], added);
  ASSERT_EQ(gathering.pushes.size(), 2u);
  EXPECT_EQ(gathering.pushes[0].first, "IncomingRalliesNetPush");
  EXPECT_EQ(gathering.pushes[1].first, "IncomingRallyRemovedNetPush");
  EXPECT_EQ(gathering.pushes[0].second, 300ms);
  EXPECT_EQ(gathering.pushes[1].second, 1200ms);

  // Joined: both members; only the end ahead.
  // At the join's very moment the reply lists the joiner, and no join push follows.
  clocks.Set(900ms);
  Answer full = Ask(protocol);
  ASSERT_EQ(full.reply["inbound"].size(), 1u);
  EXPECT_EQ(full.reply["inbound"][0], joined);
  ASSERT_EQ(full.pushes.size(), 1u);
  EXPECT_EQ(full.pushes[0].first, "IncomingRallyRemovedNetPush");
  EXPECT_EQ(full.pushes[0].second, 900ms);

  // Over: nothing listed, nothing ahead.
  clocks.Set(1800ms);
  Answer over = Ask(protocol);
  EXPECT_EQ(over.reply["inbound"], Json::array());
  EXPECT_TRUE(over.pushes.empty());
}

TEST(IncomingRallyScript, AnErrorReplyStartsNothingAndTheRalliesOfTheServerStay) {
  GameProtocol protocol;
  int asked = 0;
  // The server's own rallies handler: an error first, then its one inbound rally.
  protocol.SetHandler("RalliesNetRequest", [&asked](const Json&) {
    if (asked++ == 0) {
      return std::vector<ScriptedAction>{ScriptedAction::Reply(
          {{"$type", "VYK.Quillon.Network.ServerMessages.ErrorNetResponse, VYK.Quillon.ServerMessages"}, {"errorCode", 500}})};
    }
    return std::vector<ScriptedAction>{ScriptedAction::Reply(
        {{"$type", "VYK.Quillon.Network.ServerMessages.RalliesNetResponse, VYK.Quillon.ServerMessages"},
         {"inbound", Json::array({{{"rallyId", 1}}})},
         {"outbound", Json::array()}})};
  });
  const Clocks clocks;
  IncomingRallyOptions options = Quick(clocks);
  options.start = 0ms;
  IncomingRallyScript(options).Install(protocol);
  Answer error = Ask(protocol);
  EXPECT_EQ(ClassOf(error.reply), "ErrorNetResponse");
  EXPECT_TRUE(error.pushes.empty());
  clocks.Set(1600ms);
  // The play starts with the first reply that lists rallies: the rally stands at once beside the
  // server's own, its join and end still ahead.
  Answer listed = Ask(protocol);
  ASSERT_EQ(listed.reply["inbound"].size(), 2u);
  EXPECT_EQ(listed.reply["inbound"][0], (Json{{"rallyId", 1}}));
  EXPECT_EQ(listed.reply["inbound"][1].value("rallyId", int64_t{0}), 8100);
  ASSERT_EQ(listed.pushes.size(), 2u);
  EXPECT_EQ(listed.pushes[0].first, "IncomingRalliesNetPush");
}

}  // namespace
}  // namespace vyk::localserver

// The local server's alliance membership and the answers to alliance posts: a player who
// leaves the scripted alliance is out of it until an application takes it in again, and another
// member answers the player's alliance posts with the scripted lines.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "tools/localserver/GameProtocol.h"
#include "tools/localserver/SampleWorld.h"
#include "tools/localserver/SocialScript.h"
#include "tools/localserver/StartupScript.h"

namespace vyk::localserver {
namespace {

using Json = nlohmann::ordered_json;

std::string ClassOf(const ScriptedAction& pAction) {
  const std::string type = pAction.message.value("$type", std::string());
  const size_t dot = type.rfind('.', type.find(','));
  return type.substr(dot + 1, type.find(',') - dot - 1);
}

std::vector<ScriptedAction> Ask(GameProtocol& pProtocol, const std::string& pClass, const Json& pRequest = Json::object()) {
  const auto handler = pProtocol.FindHandler(pClass);
  EXPECT_TRUE(handler) << pClass;
  return handler ? handler(pRequest) : std::vector<ScriptedAction>{};
}

SocialOptions Alliance(bool pTrack) {
  SocialOptions options;
  options.allianceId = 4242;
  options.members = {{1001, "Leader", 5, 5000.5}, {5000000001, "Wide Id", 2, 120.5}, {1003, "Third", 1, 80.0}};
  options.trackMembership = pTrack;
  return options;
}

// The own alliance as the own-alliance reply tells it: its id (0 for none) and members by id
// with their ranks, the leader first.
struct Seen {
  int64_t alliance = 0;
  int64_t leader = 0;
  std::vector<std::pair<int64_t, int32_t>> members;
};
Seen MyAlliance(GameProtocol& pProtocol) {
  const auto actions = Ask(pProtocol, "GetMyAllianceInfoNetRequest");
  Seen seen;
  if (actions.empty() || !actions[0].message.contains("alliance")) return seen;
  const Json& alliance = actions[0].message["alliance"];
  seen.alliance = alliance.value("allianceId", int64_t{0});
  seen.leader = alliance.value("leaderId", int64_t{0});
  for (const auto& [id, member] : alliance["members"].items()) {
    seen.members.emplace_back(member.value("userId", int64_t{0}), member.value("rank", 0));
  }
  return seen;
}

TEST(SocialScriptMembershipTest, ALeaverIsOutUntilAnApplicationTakesItInAgain) {
  GameProtocol protocol;
  SocialScript(Alliance(true)).Install(protocol);
  EXPECT_EQ(MyAlliance(protocol).alliance, 4242);

  auto quit = Ask(protocol, "QuitAllianceMemberNetRequest");
  ASSERT_EQ(quit.size(), 1u);
  EXPECT_TRUE(quit[0].message.value("isQuitedAlliance", false));
  EXPECT_EQ(MyAlliance(protocol).alliance, 0) << "out of the alliance";
  quit = Ask(protocol, "QuitAllianceMemberNetRequest");
  ASSERT_EQ(quit.size(), 1u);
  EXPECT_FALSE(quit[0].message.value("isQuitedAlliance", true)) << "no alliance to leave";

  // The alliance still answers its profile, now led by the next member.
  const auto profile = Ask(protocol, "GetAllianceInfoNetRequest", {{"allianceId", 4242}});
  ASSERT_EQ(profile.size(), 1u);
  ASSERT_TRUE(profile[0].message.contains("alliance"));
  EXPECT_EQ(profile[0].message["alliance"].value("leaderId", int64_t{0}), 5000000001);
  EXPECT_EQ(profile[0].message["alliance"]["members"].size(), 2u);

  // An application to another alliance takes nobody in.
  auto joined = Ask(protocol, "AllianceApplicationNetRequest", {{"allianceId", 77}});
  ASSERT_EQ(joined.size(), 1u);
  EXPECT_EQ(MyAlliance(protocol).alliance, 0);

  joined = Ask(protocol, "AllianceApplicationNetRequest", {{"allianceId", 4242}});
  ASSERT_EQ(joined.size(), 2u) << "the reply, then the alliance pushed";
  EXPECT_EQ(ClassOf(joined[0]), "AllianceApplicationNetResponse");
  EXPECT_TRUE(joined[0].message.value("isJoinedAlliance", false));
  EXPECT_EQ(joined[1].kind, ScriptedAction::Kind::Push);
  EXPECT_EQ(ClassOf(joined[1]), "UpdateAllianceDataNetPush");
  EXPECT_EQ(joined[1].message["alliance"]["members"]["1001"].value("rank", 0), 1) << "back with the lowest rank";
  const Seen back = MyAlliance(protocol);
  EXPECT_EQ(back.alliance, 4242);
  EXPECT_EQ(back.leader, 5000000001);
  EXPECT_EQ(back.members, (std::vector<std::pair<int64_t, int32_t>>{{5000000001, 5}, {1003, 1}, {1001, 1}}));
  EXPECT_EQ(Ask(protocol, "AllianceApplicationNetRequest", {{"allianceId", 4242}}).size(), 1u) << "a member is not taken in twice";
  EXPECT_EQ(MyAlliance(protocol).members.size(), 3u);
}

TEST(SocialScriptMembershipTest, WithoutTrackingAQuitChangesNothingOnTheServer) {
  GameProtocol protocol;
  SocialScript(Alliance(false)).Install(protocol);
  for (int i = 0; i < 2; ++i) {
    const auto quit = Ask(protocol, "QuitAllianceMemberNetRequest");
    ASSERT_EQ(quit.size(), 1u);
    EXPECT_TRUE(quit[0].message.value("isQuitedAlliance", false));
  }
  EXPECT_EQ(MyAlliance(protocol).alliance, 4242);
  EXPECT_EQ(MyAlliance(protocol).members.size(), 3u);
  EXPECT_EQ(Ask(protocol, "AllianceApplicationNetRequest", {{"allianceId", 4242}}).size(), 1u);
}

// Each alliance post is pushed back, and the first ones are followed by the scripted answers in
// order, with ids after the post's, kept in the alliance chat; realm posts get no answer.
TEST(SocialScriptMembershipTest, AlliancePostsAreAnsweredByTheScriptedLinesInOrder) {
  GameProtocol protocol;
  SocialOptions options = Alliance(true);
  options.alliancePostAnswers = {{0, 0, 300, 1003, 0, {{"message", "<b>one</b>"}, {"player", {{"id", 1003}}}}},
                                 {0, 0, 300, 1003, 0, {{"message", "two"}, {"player", {{"id", 1003}}}}}};
  SocialScript script(options);
  script.Install(protocol);
  EXPECT_EQ(Ask(protocol, "RealmFeedPostNetRequest", {{"message", "hi realm"}}).size(), 2u) << "the reply and the push";
  std::vector<std::string> answers;
  for (const char* line : {"first", "second", "third"}) {
    const auto actions = Ask(protocol, "AllianceFeedPostNetRequest", {{"message", line}});
    ASSERT_GE(actions.size(), 2u);
    EXPECT_EQ(actions[0].kind, ScriptedAction::Kind::Reply);
    EXPECT_EQ(ClassOf(actions[0]), "AllianceFeedPostNetResponse");
    EXPECT_EQ(actions[1].kind, ScriptedAction::Kind::Push);
    EXPECT_EQ(actions[1].message["item"], actions[0].message["item"]) << "the reply carries the pushed item";
    EXPECT_EQ(actions[0].message["item"]["body"].value("message", ""), line);
    EXPECT_EQ(actions[0].message["item"].value("sender", int64_t{0}), 1001);
    for (size_t i = 2; i < actions.size(); ++i) {
      EXPECT_EQ(actions[i].kind, ScriptedAction::Kind::Push);
      const Json& item = actions[i].message["item"];
      EXPECT_EQ(item.value("sender", int64_t{0}), 1003);
      EXPECT_GT(item.value("id", int64_t{0}), actions[0].message["item"].value("id", int64_t{0}));
      EXPECT_EQ(item.value("channel", ""), "/feed/alliance/4242/chat");
      answers.push_back(item["body"].value("message", ""));
    }
  }
  EXPECT_EQ(answers, (std::vector<std::string>{"<b>one</b>", "two"}));
  const auto feed = script.Feed("AllianceChat");
  ASSERT_EQ(feed.size(), 5u) << "three posts and two answers";
  EXPECT_EQ(feed[1].body.value("message", ""), "<b>one</b>");
}

// The local player is who the login answered: its member record and its posts take that id,
// also when it leaves and comes back; without a login handler the scripted id stays.
TEST(SocialScriptMembershipTest, TheLocalPlayerIsWhoTheLoginSays) {
  GameProtocol protocol;
  StartupScript(StartupScriptOptions{}).Install(protocol);
  SocialScript(Alliance(true)).Install(protocol);
  const int64_t me = StartupScript::StableUserId("device-7");
  ASSERT_NE(me, 1001);
  Ask(protocol, "AuthNetRequest", {{"deviceId", "device-7"}});
  Seen seen = MyAlliance(protocol);
  EXPECT_EQ(seen.leader, me) << "the scripted local member is the player who logged in";
  EXPECT_EQ(seen.members, (std::vector<std::pair<int64_t, int32_t>>{{me, 5}, {5000000001, 2}, {1003, 1}}));
  auto post = Ask(protocol, "AllianceFeedPostNetRequest", {{"message", "hi"}});
  ASSERT_FALSE(post.empty());
  EXPECT_EQ(post[0].message["item"].value("sender", int64_t{0}), me);
  Ask(protocol, "QuitAllianceMemberNetRequest");
  Ask(protocol, "AllianceApplicationNetRequest", {{"allianceId", 4242}});
  seen = MyAlliance(protocol);
  EXPECT_EQ(seen.members.back(), (std::pair<int64_t, int32_t>{me, 1}));

  GameProtocol plain;
  SocialScript(Alliance(true)).Install(plain);
  EXPECT_FALSE(plain.FindHandler("AuthNetRequest")) << "no login of its own";
  EXPECT_EQ(MyAlliance(plain).leader, 1001);
}

// The sample world's player leaves and joins again; the sample alliance's answer to the first
// post carries mark-up.
TEST(SocialScriptMembershipTest, TheSampleWorldsPlayerCanLeaveAndJoinAgain) {
  GameProtocol protocol;
  const auto world = InstallSampleWorld(protocol);
  EXPECT_EQ(MyAlliance(protocol).alliance, 4242);
  Ask(protocol, "QuitAllianceMemberNetRequest");
  EXPECT_EQ(MyAlliance(protocol).alliance, 0);
  EXPECT_EQ(Ask(protocol, "AllianceApplicationNetRequest", {{"allianceId", 4242}}).size(), 2u);
  EXPECT_EQ(MyAlliance(protocol).alliance, 4242);
  const auto actions = Ask(protocol, "AllianceFeedPostNetRequest", {{"message", "back"}});
  ASSERT_EQ(actions.size(), 3u) << "the reply, the post's push and the answer's";
  EXPECT_EQ(actions[2].message["item"]["body"].value("message", ""), SAMPLE_ALLIANCE_ANSWER);
}

}  // namespace
}  // namespace vyk::localserver

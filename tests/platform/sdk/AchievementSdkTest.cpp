// The scripted platform achievement service: answers come later, from the state of the call.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/AchievementSdk.h"

namespace vyk::sdk {
namespace {

using Kind = ScriptedAchievementSdk::CallKind;

// The outcome of a sign-in is fixed when Authenticate is called, but the callback runs and the
// signed-in state changes only in Pump.
TEST(ScriptedAchievementSdkTest, AnswersNeverComeInsideTheCallAndASignInAnswersWithTheScriptOfItsCall) {
  ScriptedAchievementSdk platform;
  std::vector<std::string> answers;
  platform.ScriptSignInFailure("no account");
  platform.Authenticate([&](bool pSuccess, const std::string& pReason) { answers.push_back((pSuccess ? "ok " : "refused ") + pReason); });
  platform.ScriptSignInSuccess();  // too late for the sign-in already asked
  EXPECT_TRUE(answers.empty());
  // Pump answers how many callbacks it delivered.
  EXPECT_EQ(platform.Pump(), 1);
  EXPECT_FALSE(platform.IsAuthenticated());
  // This call picks up the success script set after the first one. A success carries no reason,
  // hence "ok " with nothing behind the space.
  platform.Authenticate([&](bool pSuccess, const std::string& pReason) { answers.push_back((pSuccess ? "ok " : "refused ") + pReason); });
  platform.Pump();
  EXPECT_TRUE(platform.IsAuthenticated());
  EXPECT_EQ(answers, (std::vector<std::string>{"refused no account", "ok "}));
}

TEST(ScriptedAchievementSdkTest, AchievementCallsSucceedOnlySignedInAndForKnownIds) {
  struct Case {
    const char* what;
    bool signedIn;
    // Without a value SetKnownIds is not called, and then every id counts as known.
    std::optional<std::set<std::string>> known;
    Kind kind;
    bool succeeds;
  };
  const std::vector<Case> cases = {
      {"unlock before the sign-in", false, std::nullopt, Kind::Unlock, false},
      {"reveal before the sign-in", false, std::nullopt, Kind::Reveal, false},
      {"unlock, every id known", true, std::nullopt, Kind::Unlock, true},
      {"reveal, every id known", true, std::nullopt, Kind::Reveal, true},
      {"unlock of an unknown id", true, std::set<std::string>{"other"}, Kind::Unlock, false},
      {"reveal of a known id", true, std::set<std::string>{"a"}, Kind::Reveal, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedAchievementSdk platform;
    if (c.signedIn) {
      // A sign-in needs no callback and succeeds when nothing is scripted, but it takes effect
      // only with the Pump that follows.
      platform.Authenticate(nullptr);
      platform.Pump();
    }
    if (c.known) platform.SetKnownIds(*c.known);
    // An optional separates "no answer yet" from "answered false", which a plain bool could not.
    std::optional<bool> answer;
    auto onResult = [&](bool pSuccess) { answer = pSuccess; };
    if (c.kind == Kind::Unlock) {
      platform.UnlockAchievement("a", onResult);
    } else {
      platform.RevealAchievement("a", onResult);
    }
    EXPECT_FALSE(answer.has_value());
    platform.Pump();
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(*answer, c.succeeds);
    // Refused calls are recorded too, along with their outcome.
    EXPECT_EQ(platform.Calls().back(), (ScriptedAchievementSdk::Call{c.kind, "a", c.succeeds}));
    // Unlocking and revealing fill separate sets, and a refused call must leave its set unchanged.
    const auto& changed = c.kind == Kind::Unlock ? platform.Unlocked() : platform.Revealed();
    EXPECT_EQ(changed.contains("a"), c.succeeds);
  }
}

}  // namespace
}  // namespace vyk::sdk

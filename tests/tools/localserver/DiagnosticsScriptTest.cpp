// The local server's diagnostics answers and its per-device logins.
#include <gtest/gtest.h>

#include <string>

#include "tools/localserver/DiagnosticsScript.h"
#include "tools/localserver/StartupScript.h"

namespace vyk::localserver {
namespace {

// Each body goes through one script instance, so the records checked at the end add up over all
// the cases, and a refused or ignored body must leave no trace in them.
TEST(DiagnosticsScriptTest, PostsAreKeptRefusedOrIgnored) {
  DiagnosticsScript script([](std::string_view) {});
  struct Case {
    const char* what;
    std::string path;
    std::string body;
    std::optional<int> status;
  };
  // The oversized body is only spaces, so it is not a JSON object either; expecting 413 and not
  // 400 pins the size check ahead of the parse.
  const Case cases[] = {
      {"telemetry record", "/telemetry", R"({"metricName":"A"})", 200},
      {"crash report", "/crash", R"({"kind":"event"})", 200},
      {"exactly 1 MiB is taken", "/crash", "{\"kind\":\"" + std::string(1024 * 1024 - 12, 'x') + "\"}", 200},
      {"over 1 MiB", "/crash", std::string(1024 * 1024 + 1, ' '), 413},
      {"not a JSON object", "/telemetry", "[1,2]", 400},
      {"other paths are not ours", "/other", "{}", std::nullopt},
  };
  for (const auto& c : cases) {
    const auto answer = script.OnPost(c.path, c.body);
    // Stops the test on a mismatch, since the status below is read through both optionals.
    ASSERT_EQ(answer.has_value(), c.status.has_value()) << c.what;
    if (answer) {
      EXPECT_EQ(answer->status, *c.status) << c.what;
    }
  }
  // One telemetry body and two crash bodies were answered 200; the 400 and 413 ones are not kept.
  ASSERT_EQ(script.Records("/telemetry").size(), 1u);
  EXPECT_EQ(script.Records("/telemetry")[0]["metricName"], "A");
  EXPECT_EQ(script.Records("/crash").size(), 2u);
}

TEST(DiagnosticsScriptTest, TargetsNameTheServerItself) {
  DiagnosticsScript script;
  const auto answer = script.OnGet("/api/v1/targets", 4711);
  ASSERT_TRUE(answer);
  // Compared as exact text, so member order and spacing count; the port passed in, 4711, ends the
  // instance label.
  EXPECT_EQ(answer->body,
            R"({"status":"success","data":{"activeTargets":[{"labels":{"group":"local","instance":"127.0.0.1:4711"},"health":"up"}]}})");
  EXPECT_FALSE(script.OnGet("/config", 1));
}

TEST(StartupScriptLoginTest, EachDeviceGetsItsNameAndAStableId) {
  StartupScriptOptions options;
  StartupScript script(options);
  const auto alice = script.LoginReplyFor("alice");
  EXPECT_EQ(alice["name"], "alice");
  EXPECT_EQ(alice["user"]["id"], StartupScript::StableUserId("alice"));
  EXPECT_EQ(StartupScript::StableUserId("alice"), StartupScript::StableUserId("alice"));
  EXPECT_NE(StartupScript::StableUserId("alice"), StartupScript::StableUserId("bob"));
  // An empty name still gets an id: the fold keeps results within 1000 to 999999999. For "a" the
  // remainder is 755479996, plus 1000.
  EXPECT_GE(StartupScript::StableUserId(""), 1000);
  // FNV-1a 64 of "a" is 0xaf63dc4c8601ec8c; folded: 1000 + that % 999999000.
  EXPECT_EQ(StartupScript::StableUserId("a"), 755480996);
  // Names are cut to their first 64 characters, not refused.
  const std::string longName(100, 'n');
  EXPECT_EQ(script.LoginReplyFor(longName)["name"], std::string(64, 'n'));
}

}  // namespace
}  // namespace vyk::localserver

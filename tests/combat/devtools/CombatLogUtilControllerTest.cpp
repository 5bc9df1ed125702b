// The headless re-simulation tool against the local server: login, fetch, re-simulation and the
// written result file, and the ends of its chain.

#include <gtest/gtest.h>

#if defined(VYK_DEBUG)

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "combat/devtools/CombatLogUtilController.h"
#include "platform/engine/Application.h"
#include "tests/combat/BattleReportFixture.h"

namespace vyk::quillon::testing {
namespace {

// Runs the re-simulation tool against a scripted server and judges it by its status lines and the
// file it writes. Started, the tool logs in, reports the game data address, fetches the report,
// runs the combat and stores the result below the persistent data path. Tool subscribes to its
// status updates and gathers them in lines, which RunUntilLine watches while frames run. Other
// tests call PersistBattle directly, with no login, to try its id rule and a failing write.
class CombatLogTool : public BattleReportsFixture {
 protected:
  void SetUp() override {
    BattleReportsFixture::SetUp();
    // The tool writes below this path, so it is pointed into the test's temporary folder before a
    // tool is made.
    engine::Application::SetPersistentDataPath((temp.path / "data").string());
    harness.protocol.SetHandler("AuthNetRequest", [](const nlohmann::ordered_json&) {
      return std::vector<localserver::ScriptedAction>{localserver::ScriptedAction::Reply(
          {{"$type", "VYK.Quillon.Network.ServerMessages.AuthNetResponse, VYK.Quillon.ServerMessages"},
           {"staticGameDataUrl", "http://127.0.0.1/data"}})};
    });
  }
  std::shared_ptr<CombatLogUtilController> Tool(const std::string& pReportId, bool pWrite = true) {
    CombatLogUtilController::Settings settings{"127.0.0.1", 1, pReportId, pWrite};
    auto tool = std::make_shared<CombatLogUtilController>(settings, harness.connection, manager);
    // The listener holds the fixture's this pointer, and the tools of one test share the same
    // lines; a test clears them before it waits for or counts new ones.
    tool->StatusUpdate.Add(library::ActionSet<std::string>::Action([this](std::string pLine) { lines.push_back(pLine); }));
    return tool;
  }
  bool RunUntilLine(const std::string& pStart) {
    return harness.RunUntil([&] {
      // Every line so far is searched, not just the last, because several can arrive within one
      // frame. A line left from an earlier run would match at once.
      for (const std::string& line : lines) {
        if (line.rfind(pStart, 0) == 0) return true;
      }
      return false;
    });
  }
  static std::string Read(const std::filesystem::path& pPath) {
    std::ifstream in(pPath);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  std::vector<std::string> lines;
};

TEST_F(CombatLogTool, FetchesSimulatesAndWritesTheResultWhole) {
  auto tool = Tool("sample-raid");
  tool->Start();
  ASSERT_TRUE(RunUntilLine("Logged successfully to: ")) << ::testing::PrintToString(lines);
  const std::vector<std::string> expected = {"Connected to the server.", "Game Data URL: http://127.0.0.1/data",
                                             "Received battle report sample-raid.", "Successfully ran combat."};
  // Four expected lines plus the "Logged successfully to: " line make at least 5; this also keeps
  // begin() + 4 below within the vector.
  ASSERT_GE(lines.size(), expected.size() + 1);
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 4), expected);
  const auto path = temp.path / "data" / "BattleLogs" / "sample-raid.json";
  const std::string first = Read(path);
  EXPECT_FALSE(first.empty());
  // A result encoded a second time as a JSON string would still parse as JSON, but it would start
  // with a quote.
  EXPECT_NE(first.front(), '"');
  // The last argument turns exceptions off, so bad JSON gives a discarded value instead of a
  // throw.
  const auto parsed = nlohmann::json::parse(first, nullptr, false);
  EXPECT_FALSE(parsed.is_discarded()) << "the script's result is JSON";
  EXPECT_TRUE(objectives->raised.empty());

  // A second run overwrites the same file and leaves no temporary file.
  lines.clear();
  EXPECT_EQ(tool->PersistBattle("{}", "sample-raid"), path.string());
  EXPECT_EQ(Read(path), "{}");
  // A default-made directory iterator marks the end, so the distance is the number of entries: the
  // result file and nothing beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(path.parent_path()), {}), 1);
}

TEST_F(CombatLogTool, AnIdThatIsNoPlainFileNameIsRefusedWithAStatusLine) {
  auto tool = Tool("x");
  // The ids cover both kinds of slash, an empty id, a leading dot, and characters such as a
  // semicolon or a space. The accepted id below shows that a dot is allowed further in, as are a
  // hyphen and an underscore.
  for (const char* id : {"../escape", "a/b", "", ".hidden", "semi;colon", "sp ace", "back\\slash"}) {
    lines.clear();
    EXPECT_EQ(tool->PersistBattle("{}", id), "") << id;
    ASSERT_EQ(lines.size(), 1u) << id;
    EXPECT_EQ(lines[0].rfind("Not logged: ", 0), 0u) << lines[0];
  }
  EXPECT_FALSE(std::filesystem::exists(temp.path / "escape.json"));
  EXPECT_TRUE(CombatLogUtilController::IsPlainReportId("r-12_a.b"));
}

TEST_F(CombatLogTool, AFailedWriteIsAStatusLine) {
  auto tool = Tool("x");
  // A folder holding the target's name blocks the write whatever rights the test runs with, which
  // changed file permissions would not do for a superuser.
  std::filesystem::create_directories(temp.path / "data" / "BattleLogs" / "taken.json");  // a folder in its place
  EXPECT_EQ(tool->PersistBattle("{}", "taken"), "");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].rfind("Not logged: ", 0), 0u) << lines[0];
}

TEST_F(CombatLogTool, AnUnknownReportOrAFailedLoginEndsTheChain) {
  auto tool = Tool("no-such-report");
  tool->Start();
  ASSERT_TRUE(RunUntilLine("Problem fetching battle report no-such-report")) << ::testing::PrintToString(lines);
  // More frames give a wrongly continued chain time to add a line; the failure line must still be
  // the last.
  for (int i = 0; i < 5; ++i) harness.Frame();
  EXPECT_EQ(lines.back(), "Problem fetching battle report no-such-report");

  lines.clear();
  // Replaces the successful login answer from SetUp, so the tool made next is refused while the
  // first had been let in.
  harness.protocol.SetHandler("AuthNetRequest", [](const nlohmann::ordered_json&) {
    return std::vector<localserver::ScriptedAction>{localserver::ScriptedAction::Reply(
        {{"$type", "VYK.Quillon.Network.ServerMessages.ErrorNetResponse, VYK.Quillon.ServerMessages"},
         {"errorCode", 401},
         {"errorMsg", "NO"},
         {"clazz", "AuthNetRequest"}})};
  });
  auto refused = Tool("sample-raid");
  refused->Start();
  ASSERT_TRUE(RunUntilLine("Problem connecting to the server.")) << ::testing::PrintToString(lines);
  for (int i = 0; i < 5; ++i) harness.Frame();
  // Received covers the whole test: the first tool's failed fetch accounts for the 1, and a fetch
  // after the refused login would make it 2.
  EXPECT_EQ(harness.protocol.Received("BattleReportNetRequest").size(), 1u) << "only the first tool fetched";
}

}  // namespace
}  // namespace vyk::quillon::testing

#endif  // VYK_DEBUG

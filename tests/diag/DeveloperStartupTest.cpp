// Developer start-up screen and the server endpoint list (developer builds).
#include <gtest/gtest.h>

#if defined(VYK_DEBUG)

#include <filesystem>
#include <string>
#include <thread>

#include "diag/devtools/DebugStartupUI.h"
#include "assets/bundles/AshveldAssetOptions.h"
#include "binding/context/UIModelContextBase.h"
#include "platform/engine/Transform.h"
#include "diag/devtools/ServerEndpointListHelper.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/InputField.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Toggle.h"
#include "tools/localserver/DiagnosticsScript.h"
#include "tools/localserver/LocalServer.h"
#include "tests/support/UIProbe.h"

namespace vyk::quillon::debug {
namespace {

using engine::PlayerPrefs;

// An absent key and a stored null both come out as "<null>", so a test cannot tell them apart
// here. A value that has no text form comes out as "?", which keeps it distinct from both.
std::string Text(const library::ValueDictionary& pEntry, const char* pKey) {
  auto found = pEntry.find(pKey);
  if (found == pEntry.end() || found->second.IsNull()) return "<null>";
  return found->second.TryToString().value_or("?");
}

// Each body is parsed and each resulting entry is flattened to name|url|port|health. An empty
// vector and nullopt are different results: the first is a readable document with no targets, the
// second a body that could not be read as a target list.
TEST(ServerEndpointListTest, ParsesTargets) {
  struct Case {
    const char* what;
    std::string body;
    std::optional<std::vector<std::string>> expected;  // name|url|port|health per entry
  };
  // The instance "eu1.example:9100" must give the url "eu1.example" with port 4200, so the port
  // inside the instance is dropped. The second target has no group, and its "UP" gives False
  // because the health text is compared case-sensitively.
  const std::string two =
      R"({"data":{"activeTargets":[{"labels":{"group":"eu","instance":"eu1.example:9100"},"health":"up"},)"
      R"({"labels":{"instance":"bare"},"health":"UP"}]}})";
  // This body is valid JSON with an empty target list, which in its short form parses to an empty
  // vector. The 5000 bytes of padding push the closing braces past the 4096 limit, so the nullopt
  // expected for it comes from the cut alone.
  std::string longBody = R"({"data":{"activeTargets":[],"pad":")" + std::string(5000, 'x') + R"("}})";
  const Case cases[] = {
      {"two targets; missing group is null; UP is not up", two,
       std::vector<std::string>{"eu|eu1.example|4200|True", "<null>|bare|4200|False"}},
      {"empty list is not none", R"({"data":{"activeTargets":[]}})", std::vector<std::string>{}},
      {"down and unknown", R"({"data":{"activeTargets":[{"labels":{"instance":"a:1"},"health":"down"},{"labels":{"instance":"b"},"health":"unknown"}]}})",
       std::vector<std::string>{"<null>|a|4200|False", "<null>|b|4200|False"}},
      {"a broken target ends the list",
       R"({"data":{"activeTargets":[{"labels":{"instance":"a"},"health":"up"},{"labels":{}},{"labels":{"instance":"c"},"health":"up"}]}})",
       std::vector<std::string>{"<null>|a|4200|True"}},
      {"a health that is not text is not up",
       R"({"data":{"activeTargets":[{"labels":{"instance":"a"},"health":1},{"labels":{"instance":"b"},"health":null}]}})",
       std::vector<std::string>{"<null>|a|4200|False", "<null>|b|4200|False"}},
      {"a byte that is not UTF-8 reads as a replacement character",
       "{\"data\":{\"activeTargets\":[{\"labels\":{\"group\":\"e\xffu\",\"instance\":\"a\"},\"health\":\"up\"}]}}",
       std::vector<std::string>{"e\xef\xbf\xbdu|a|4200|True"}},
      {"not JSON", "nope", std::nullopt},
      {"no data", R"({"status":"success"})", std::nullopt},
      {"no activeTargets", R"({"data":{}})", std::nullopt},
      {"longer than 4096 bytes is cut", longBody, std::nullopt},
  };
  for (const auto& c : cases) {
    const auto entries = ServerEndpointListHelper::ParseTargets(c.body);
    // Both sides must agree on having a value before the loop goes on, because the comparison at
    // its end dereferences c.expected without checking it again.
    ASSERT_EQ(entries.has_value(), c.expected.has_value()) << c.what;
    if (!entries) continue;
    std::vector<std::string> got;
    for (const auto& e : *entries) {
      got.push_back(Text(e, "name") + "|" + Text(e, "url") + "|" + Text(e, "port") + "|" + Text(e, "health"));
    }
    EXPECT_EQ(got, *c.expected) << c.what;
  }
}

class DebugStartupTest : public ::testing::Test {
 protected:
  // The data path is switched before the preferences are reloaded, and they are cleared after
  // that, so each test starts without stored choices. The fixed seed and default address make the
  // generated user name repeatable and the expected url known.
  void SetUp() override {
    // The process id in the folder name keeps test processes that run at the same time out of each
    // other's files.
    dataDir = std::filesystem::temp_directory_path() / ("debug_startup_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dataDir);
    previousDataPath = engine::Application::persistentDataPath();
    engine::Application::SetPersistentDataPath(dataDir.string());
    PlayerPrefs::Reload();
    PlayerPrefs::DeleteAll();
    screen = engine::GameObject::Create("DebugStartupUI")->AddComponent<DebugStartupUI>();
    screen->SetRandomSeed(7);
    screen->SetDefaultAddress("game.local");
  }
  // The preferences are cleared while the temporary path is still set. The old path then comes
  // back and is reloaded before the folder is removed, so the next test does not start on a path
  // that no longer exists.
  void TearDown() override {
    PlayerPrefs::DeleteAll();
    engine::Application::SetPersistentDataPath(previousDataPath);
    PlayerPrefs::Reload();
    std::filesystem::remove_all(dataDir);
  }
  // A press on a control of the screen, by its path under the screen's object.
  bool Press(const std::string& pPath) const {
    return ::vyk::testing::UIProbe::Press(screen->gameObject()->name() + "/" + pPath);
  }
  // Members are destroyed in reverse order, so the engine, declared first, outlives the other
  // members of the fixture.
  engine::Engine engineInstance;
  std::filesystem::path dataDir;
  std::string previousDataPath;
  // The component comes from its game object and the fixture does not delete it, so this pointer
  // is for use within one test.
  DebugStartupUI* screen = nullptr;
};

TEST_F(DebugStartupTest, UntouchedScreenConnectsAfterFiveSecondsWithDefaults) {
  int connects = 0;
  std::string user;
  // The session start-up reads the choices through the interface when it is handed over.
  screen->SetServerDebugMenu([&] {
    ++connects;
    user = screen->UserName();
    EXPECT_EQ(screen->ConnectionUrl(), "game.local");
    EXPECT_EQ(screen->ConnectionPort(), 4200);
    EXPECT_EQ(screen->TolvPort(), "9000");
  });
  EXPECT_TRUE(screen->DebugLoginPrompt->activeSelf());
  // 49 steps of 0.1 add up to about 4.9 seconds, and the 0.2 step that follows brings the total to
  // about 5.1. The margin of 0.1 on both sides of the five seconds keeps rounding in the summed
  // floats from deciding the result.
  for (int i = 0; i < 49; ++i) engineInstance.Step(0.1f);
  EXPECT_EQ(connects, 0);
  engineInstance.Step(0.2f);
  EXPECT_EQ(connects, 1);
  EXPECT_EQ(PlayerPrefs::GetString(DebugStartupUI::PREFKEY_CONNECTION_USER), user) << "the new name is stored";
  // Nine characters are the five of "user_" and four generated ones. The size is asserted first so
  // that the substr below works on a name of known length.
  ASSERT_EQ(user.size(), 9u);
  EXPECT_EQ(user.substr(0, 5), "user_");
  // The fallback of -1 shows that a 0 was really stored, since a missing key would read -1.
  EXPECT_EQ(PlayerPrefs::GetInt(AshveldAssetOptions::KEY_ALTERNATIVE_VERSION, -1), 0);
  EXPECT_FALSE(AshveldAssetOptions::UseAlternativeBundleLocation());
}

TEST_F(DebugStartupTest, PreferencesAndFields) {
  EXPECT_EQ(screen->ConnectionUrl(), "game.local");
  EXPECT_EQ(screen->ConnectionPort(), 4200);
  EXPECT_EQ(screen->TolvPort(), "9000");
  EXPECT_FALSE(screen->IsTolvLogin());

  PlayerPrefs::SetString(DebugStartupUI::PREFKEY_CONNECTION_ISTOLVLOGIN, "true");
  EXPECT_FALSE(screen->IsTolvLogin()) << "a lower-case flag reads false";
  PlayerPrefs::SetString(DebugStartupUI::PREFKEY_CONNECTION_ISTOLVLOGIN, "True");
  EXPECT_TRUE(screen->IsTolvLogin());

  screen->SetServerDebugMenu(nullptr);
  // The presses follow a user's path from the prompt to the options menu and on to the input menu,
  // so their order matters.
  ASSERT_TRUE(Press(std::string("DebugLoginPrompt/") + DebugStartupUI::PLAYER_OPTIONS_BUTTON));
  ASSERT_TRUE(Press(std::string("DebugLoginPlayerOptionsMenu/") + DebugStartupUI::CONNECTION_SETTINGS_BUTTON));
  EXPECT_TRUE(screen->ToggleTolvLogin->isOn()) << "the toggle follows the stored flag";
  // The three values are read back after the return button is pressed. The port that does not
  // parse falls back to 4200, while the address and the other port are kept, so one bad field does
  // not hold back the rest.
  screen->SetupConnectionIP("10.1.2.3");
  screen->SetupConnectionPort("not a number");
  screen->SetupTOLVPort("9100");
  ASSERT_TRUE(Press(std::string("DebugLoginInputMenu/") + DebugStartupUI::RETURN_BUTTON));
  EXPECT_EQ(screen->ConnectionUrl(), "10.1.2.3");
  EXPECT_EQ(screen->ConnectionPort(), 4200) << "a port that does not parse stores the default";
  EXPECT_EQ(screen->TolvPort(), "9100");

  // A server entry shows its own server: the template entry, given another server's dictionary.
  screen->IPEntryObject->SetValues(ServerEndpointListHelper::MakeEntry(std::string("eu"), "eu1", 4201, true));
  // The return button has left the input menu, so the connection settings are opened again to
  // reach the server list.
  ASSERT_TRUE(Press(std::string("DebugLoginPlayerOptionsMenu/") + DebugStartupUI::CONNECTION_SETTINGS_BUTTON));
  ASSERT_TRUE(Press(std::string("DebugLoginInputMenu/") + DebugStartupUI::SHOW_SERVERS_BUTTON));
  ASSERT_TRUE(Press("DebugLoginServerList/IPListParent/IPEntryObject"));
  // Pressing the entry copies its dictionary into the input fields, the number 4201 as text, and
  // leads back to the input menu.
  EXPECT_EQ(screen->ConnectionIPInput->text(), "eu1");
  EXPECT_EQ(screen->ConnectionPortInput->text(), "4201");
  EXPECT_TRUE(screen->DebugLoginInputMenu->activeSelf());
}

// Login data is stored under user name, "_" and address. The first press finds no stored user and
// must create one without touching another user's key; the second press removes the key of the
// created user.
TEST_F(DebugStartupTest, ClearAuthMakesAUserFirst) {
  PlayerPrefs::SetString("someone_game.local", "x");
  screen->DebugLoginInputMenu->SetActive(true);
  const std::string clear = std::string("DebugLoginInputMenu/") + DebugStartupUI::CLEAR_AUTH_BUTTON;
  ASSERT_TRUE(Press(clear));
  const std::string user = PlayerPrefs::GetString(DebugStartupUI::PREFKEY_CONNECTION_USER);
  EXPECT_FALSE(user.empty());
  EXPECT_TRUE(PlayerPrefs::HasKey("someone_game.local"));
  PlayerPrefs::SetString(user + "_game.local", "auth");
  ASSERT_TRUE(Press(clear));
  EXPECT_FALSE(PlayerPrefs::HasKey(user + "_game.local"));
}

TEST_F(DebugStartupTest, TheLocalServersTargetsBecomeEntries) {
  localserver::DiagnosticsScript diagnostics([](std::string_view) {});
  localserver::LocalServerOptions options;
  // The handler refers to diagnostics, which is declared before the server and so outlives it. The
  // 4321 passed here does not reach the entry, whose port reads 4200.
  options.onHttpGet = [&](const std::string& p) { return diagnostics.OnGet(p, 4321); };
  options.log = [](std::string_view) {};
  localserver::LocalServer server(options);
  server.Start();
  screen->SetMonitorAddress("http://127.0.0.1:" + std::to_string(server.HttpPort()));
  // The request completes on its own time, so frames are run until both entries are there. A step
  // of 0 adds no time to the screen's five-second countdown, and the bound of 5000 rounds turns a
  // missing answer into a failed assertion instead of an endless loop.
  for (int i = 0; i < 5000 && screen->ServerEntries().size() < 2; ++i) {
    engineInstance.Step(0.0f);
    std::this_thread::yield();
  }
  ASSERT_EQ(screen->ServerEntries().size(), 2u);
  EXPECT_EQ(Text(screen->ServerEntries()[0], "name"), "localhost");
  EXPECT_EQ(Text(screen->ServerEntries()[1], "name"), "local");
  EXPECT_EQ(Text(screen->ServerEntries()[1], "url"), "127.0.0.1");
  EXPECT_EQ(Text(screen->ServerEntries()[1], "port"), "4200");
  // The list objects: the template entry shows the local server, and one copy of it per known
  // server carries that server's dictionary and name, at scale 1, under the list's parent.
  ASSERT_NE(screen->IPListParent, nullptr);
  ASSERT_NE(screen->IPEntryObject, nullptr);
  engine::Transform* parent = screen->IPListParent->transform();
  ASSERT_EQ(parent->childCount(), 2);
  EXPECT_EQ(parent->GetChild(0)->gameObject(), screen->IPEntryObject->gameObject());
  EXPECT_EQ(Text(screen->IPEntryObject->Blackboard(), "name"), "localhost");
  engine::GameObject* copy = parent->GetChild(1)->gameObject();
  EXPECT_EQ(copy->name(), "local");
  auto* context = copy->GetComponent<UIModelContextBase>();
  ASSERT_NE(context, nullptr);
  // The copy needs a context of its own: if it shared the template's, giving it the server's
  // dictionary would also overwrite what the template shows.
  ASSERT_NE(context, screen->IPEntryObject);
  EXPECT_EQ(Text(context->Blackboard(), "url"), "127.0.0.1");
  EXPECT_EQ(Text(context->Blackboard(), "port"), "4200");
  EXPECT_EQ(copy->transform()->localScale().x, 1.0f);
}

}  // namespace
}  // namespace vyk::quillon::debug

#endif  // VYK_DEBUG

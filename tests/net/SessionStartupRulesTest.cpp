// The rules of the session start-up steps that need no server: configuration sections,
// endpoint texts, integer reading, realm ids, version comparison, the server clock and the
// protected credential storage.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "net/QuillonServerConnection.h"
#include "net/startup/AppUpdateManager.h"
#include "net/startup/LoginManager.h"
#include "net/startup/ProtectedCredentialStorage.h"
#include "net/startup/ServerConnectionStartupManager.h"
#include "net/startup/ServerTimeManager.h"
#include "net/startup/StartupUtil.h"
#include "tests/net/NetTestSupport.h"

namespace vyk::nettest {
namespace {

using quillon::initialization::ServerConnectionStartupManager;
using Json = nlohmann::ordered_json;

// Wraps the versions in the path that ChooseSection reads. The ordered json type keeps members as
// written, and the cases on equal keys and on a late "default" depend on that order.
Json Config(const Json& pVersions) { return {{"android", {{"version", pVersions}}}}; }
Json Section(const std::string& pName) { return {{"name", pName}}; }

// Reduces the chosen section to its name; an empty result means that no section was chosen.
std::optional<std::string> ChosenName(const Json& pRoot, int32_t pBuild) {
  auto section = ServerConnectionStartupManager::ChooseSection(pRoot, pBuild);
  if (!section) return std::nullopt;
  return (*section)["name"].get<std::string>();
}

// The section with the highest number not above the build wins: build 57 takes "50" because 60 is
// too high, and build 60 takes "60" itself.
TEST(SessionStartupRulesTest, ConfigurationSectionByBuildNumber) {
  const Json three = Config({{"default", Section("default")}, {"50", Section("50")}, {"60", Section("60")}});
  EXPECT_EQ(ChosenName(three, 57), "50");
  // No number is low enough for build 0, so "default" steps in.
  EXPECT_EQ(ChosenName(three, 0), "default");
  EXPECT_EQ(ChosenName(three, 60), "60");
  const Json numbered = Config({{"50", Section("50")}, {"60", Section("60")}});
  // Both numbers are above 40 and there is no "default", so nothing is chosen.
  EXPECT_EQ(ChosenName(numbered, 40), std::nullopt);
  // Keys that read as the same number: the later member wins.
  const Json twins = Config({{"050", Section("first")}, {"50", Section("second")}});
  EXPECT_EQ(ChosenName(twins, 57), "second");
  // "default" after a numbered member does not replace it.
  const Json defaultLast = Config({{"50", Section("50")}, {"default", Section("default")}});
  EXPECT_EQ(ChosenName(defaultLast, 57), "50");
}

// Each root breaks the path at another point: no platform, a platform that is no object, no
// versions, versions as an array, and a root that is plain text. The result is empty and nothing
// is thrown.
TEST(SessionStartupRulesTest, ConfigurationWithoutPlatformOrVersionSectionGivesNone) {
  for (const Json& root : {Json::parse("{}"), Json::parse(R"({"android":1})"), Json::parse(R"({"android":{}})"),
                           Json::parse(R"({"android":{"version":[1]}})"), Json::parse(R"("text")")}) {
    EXPECT_FALSE(ServerConnectionStartupManager::ChooseSection(root, 10).has_value()) << root.dump();
  }
}

TEST(SessionStartupRulesTest, EndpointTexts) {
  struct Case {
    const char* text;
    bool valid;
    const char* address;
    int32_t port;
  };
  // Spaces around the port are accepted. A missing port, a second colon, a port that is no number
  // and one too large for the integer type are refused.
  const Case cases[] = {{"10.0.0.1:4200", true, "10.0.0.1", 4200}, {"host: 81 ", true, "host", 81},
                        {"10.0.0.1", false, "", 0},                 {"a:b:1", false, "", 0},
                        {"host:port", false, "", 0},                {"host:", false, "", 0},
                        {"host:99999999999", false, "", 0}};
  for (const Case& c : cases) {
    auto endpoint = ServerConnectionStartupManager::ParseEndpoint(c.text);
    // A fatal check, so the endpoint is not dereferenced when parsing failed unexpectedly.
    ASSERT_EQ(endpoint.has_value(), c.valid) << c.text;
    if (c.valid) {
      EXPECT_EQ(endpoint->address, c.address);
      EXPECT_EQ(endpoint->port, c.port);
    }
  }
}

TEST(SessionStartupRulesTest, IntegerReading) {
  using quillon::startup::ParseInt32;
  EXPECT_EQ(ParseInt32(" 42 "), 42);
  EXPECT_EQ(ParseInt32("-7"), -7);
  EXPECT_EQ(ParseInt32("+050"), 50);
  EXPECT_EQ(ParseInt32("2147483647"), 2147483647);
  // Written as a subtraction because the minus sign is not part of a C++ literal, and 2147483648
  // alone does not fit a 32-bit int.
  EXPECT_EQ(ParseInt32("-2147483648"), -2147483647 - 1);
  // The whole text has to be a number in range: trailing characters are not cut off, and
  // 2147483648, one above the maximum, gives nothing instead of wrapping round.
  for (const char* bad : {"", " ", "2147483648", "1.5", "12a", "default", "-"}) {
    EXPECT_FALSE(ParseInt32(bad).has_value()) << bad;
  }
}

TEST(SessionStartupRulesTest, RealmIdsAndLoginRequest) {
  using quillon::login::LoginManager;
  // The ids keep the order of the text; they are not sorted.
  EXPECT_EQ(LoginManager::ParseRealmIds("3,1,2"), (std::vector<int32_t>{3, 1, 2}));
  // An empty part and one that is no number are skipped without spoiling the rest, and " 5" is
  // read despite its space.
  EXPECT_EQ(LoginManager::ParseRealmIds("4,,x, 5"), (std::vector<int32_t>{4, 5}));

  quillon::login::LoginParameters guest;
  guest.DeviceIdOverride = "device";
  auto request = LoginManager::BuildRequest(guest, 120);
  std::string text;
  JsonWriter writer(text);
  writer.BeginObject();
  // WriteMembers writes the members without the braces, so the object is opened and closed around
  // it.
  WriteMembers<BaseMessage>(request->Descriptor(), *request, writer);
  writer.EndObject();
  // Expected text written by hand from the member table: own members in order, then "id".
  EXPECT_EQ(text,
            R"({"vykId":-1,"vykSessionKey":null,"deviceId":"device","authType":1,"gameId":"","authDetails":null,)"
            R"("realmSelectionBehaviour":0,"realmIds":[],"userIP":"","clientBuild":120,"platform":"android","id":-1})");

  // Same parameters plus a platform configuration, whose realm choice and id text replace the 0
  // and the empty list seen in the guest request.
  quillon::login::LoginParameters platform = guest;
  sdk::TolvAppConfigData config;
  config.RealmSelection = 3;
  config.RealmIds = "7,8,9";
  platform.TolvAppConfig = config;
  auto withRealms = LoginManager::BuildRequest(platform, 0);
  EXPECT_EQ(withRealms->RealmSelectionBehaviour, 3);
  EXPECT_EQ(withRealms->RealmIds, (std::vector<int32_t>{7, 8, 9}));
}

TEST(SessionStartupRulesTest, VersionComparison) {
  using quillon::AppUpdateManager;
  // Parts are compared as numbers from the left: 2 is below 10, so the 9 no longer matters.
  // Compared as text, "2" would come after "10".
  EXPECT_TRUE(AppUpdateManager::IsVersionBelow("1.2.9", "1.10"));
  // A version that ends earlier is below one that continues, even with a zero.
  EXPECT_TRUE(AppUpdateManager::IsVersionBelow("1.2", "1.2.0"));
  EXPECT_FALSE(AppUpdateManager::IsVersionBelow("1.2.0", "1.2"));
  EXPECT_FALSE(AppUpdateManager::IsVersionBelow("1.2", "1.2"));
  EXPECT_TRUE(AppUpdateManager::IsVersionBelow("1.x", "1.1"));
}

TEST(SessionStartupRulesTest, ServerClockFollowsRealTime) {
  // Time and device clock are set by hand and the connection is never opened, so the test needs
  // neither waiting nor a server.
  auto loop = std::make_shared<FakeMainLoopUtility>();
  auto time = std::make_shared<ManualTime>();
  auto settings = quillon::ServerConnectionSettings::DEFAULT();
  settings->connectionType = quillon::ConnectionType::Tcp;
  auto connection = std::make_shared<QuillonServerConnection>(loop, settings, time);
  int64_t device = 1'700'000'000'000;
  // The lambda reads device by reference, so later changes to the variable move the device clock.
  quillon::servertime::ServerTimeManager clock(connection, *time, [&] { return device; });
  // Without any server time the clock is the device's.
  EXPECT_EQ(clock.GetCurrentServerEpochTime(), device);
  // Pairs a server time with the real time at which it held; the clock then adds the real time
  // passed since: 2.5 s later it reads 2500 ms more.
  clock.SetTime(1'700'000'000'000, time->realTime);
  time->realTime += 2.5f;
  device += 2500;
  EXPECT_EQ(clock.GetCurrentServerEpochTime(), 1'700'000'002'500);
  // A device clock 90 s behind the server.
  clock.SetTime(device + 90'000, time->realTime);
  // The difference is server minus device, so it is positive when the device is behind.
  EXPECT_EQ(clock.GetClientServerTimeDifference(), std::chrono::seconds(90));
  // A moment one minute ahead on the server is one minute ahead on the device too; the 90 s offset
  // is taken out.
  const auto inOneMinute = clock.GetClientTimeFromServerEpoch(device + 90'000 + 60'000);
  EXPECT_EQ(inOneMinute, std::chrono::system_clock::time_point(std::chrono::milliseconds(device + 60'000)));
  connection->Dispose();
}

TEST(SessionStartupRulesTest, CredentialsAreUserOnlyFilesReplacedWhole) {
  const auto folder = std::filesystem::temp_directory_path() / ("vyk-credentials-" + std::to_string(::getpid()));
  // Clears what an earlier run with the same process id may have left, since the first check
  // expects no stored key.
  std::filesystem::remove_all(folder);
  quillon::ProtectedCredentialStorage storage(folder);
  EXPECT_FALSE(storage.Get("AUTH_KEY").has_value());
  ASSERT_TRUE(storage.Set("AUTH_KEY", "first"));
  ASSERT_TRUE(storage.Set("AUTH_KEY", "second-key"));
  EXPECT_EQ(storage.Get("AUTH_KEY"), "second-key");
  struct stat info {};
  ASSERT_EQ(::stat(storage.PathOf("AUTH_KEY").c_str(), &info), 0);
  // The mask keeps the permission bits and drops the file type that st_mode also holds.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  ASSERT_EQ(::stat((folder / "credentials").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  // No temporary file may remain beside the credential after it was replaced.
  EXPECT_FALSE(std::filesystem::exists(storage.PathOf("AUTH_KEY").string() + ".tmp"));
  EXPECT_TRUE(storage.Delete("AUTH_KEY"));
  EXPECT_FALSE(storage.Has("AUTH_KEY"));
  // Names that contain path parts throw, for writing and for reading alike. A storage without a
  // folder, below, reports failure by returning false instead.
  EXPECT_THROW(storage.Set("../escape", "x"), std::invalid_argument);
  EXPECT_THROW(storage.Get("a/b"), std::invalid_argument);
  quillon::ProtectedCredentialStorage none{std::filesystem::path()};
  EXPECT_FALSE(none.Set("AUTH_KEY", "x"));
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace vyk::nettest

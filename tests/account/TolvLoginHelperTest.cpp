// The guest login helper against the local server's account endpoints over real loopback
// sockets: the signed guest login, the later start's access key check, the reply forms, and
// where the account is kept.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "account/TolvLoginHelper.h"
#include "app/runtime/EngineHeartbeat.h"
#include "app/runtime/MainLoopUtility.h"
#include "net/startup/ProtectedCredentialStorage.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/SystemInfo.h"
#include "tests/account/AccountTestSupport.h"
#include "tools/localserver/GuestAccountScript.h"
#include "tools/localserver/LocalServer.h"

namespace vyk::quillon::accounttest {
namespace {

// These three values configure both the scripted account endpoint and the helper, so the signature
// one side makes can match the one the other expects. The digests written out below depend on
// kPublicKey, kKeyString and the device id "device-1"; changing any of them means working the
// digests out again.
constexpr const char* kPublicKey = "0123456789abcdef0123456789abcdef";
constexpr const char* kKeyString = "1234567";
constexpr const char* kGameId = "0123456789";

TEST(TolvLoginHelperSignatureTest, TheSignatureIsTheLowercaseMd5OfIdentifierKeyAndKeyString) {
  // md5sum of the bytes "device-1" "0123456789abcdef0123456789abcdef" "1234567", without separators.
  EXPECT_EQ(TolvLoginHelper::MD5Encode(std::string("device-1") + kPublicKey + kKeyString), "d7afbc939e968256f621e6453bc1bd1e");
  // The server script has its own MD5, and it is held to the same literal rather than to the
  // helper's output, so a mistake common to both sides would still show.
  EXPECT_EQ(localserver::GuestAccountScript::Md5Hex(std::string("device-1") + kPublicKey + kKeyString),
            "d7afbc939e968256f621e6453bc1bd1e");
  EXPECT_EQ(TolvLoginHelper::MD5Encode(""), "d41d8cd98f00b204e9800998ecf8427e");
  // The cut is made at the last brace in the text, not at the one that closes the JSON. Here the
  // brace after "trailing" is the last, so the word stays and only " text)" minus its bracket
  // goes.
  EXPECT_EQ(TolvLoginHelper::CutAfterLastBrace(R"({"a":{"b":1}} trailing } text)"), R"({"a":{"b":1}} trailing })");
  // With no brace there is nothing to keep, and the result is empty rather than the input
  // unchanged.
  EXPECT_EQ(TolvLoginHelper::CutAfterLastBrace("no brace"), "");
}

// Each test gets a running server from SetUp but must call Prepare itself before it asks for the
// helper. That leaves a test free to restart the server in another mode first.
class TolvLoginHelperTest : public ::testing::Test {
 protected:
  void SetUp() override { Start(localserver::GuestLoginMode::Normal); }
  // The preferences are deleted while the data path still names this test's folder; only then is
  // the path reset and the preferences reloaded. The folder goes last, and the error_code overload
  // keeps a failed removal from throwing out of TearDown.
  void TearDown() override {
    if (server) server->Stop();
    engine::PlayerPrefs::DeleteAll();
    engine::Application::SetPersistentDataPath("");
    engine::PlayerPrefs::Reload();
    engine::SystemInfo::ResetToDefaults();
    library::MainLoopUtility::Destroy();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
  // May be called again in the middle of a test: the running server is stopped and replaced by one
  // with the given reply mode, and the helper is configured anew because the new server can have
  // another port.
  void Start(localserver::GuestLoginMode pMode) {
    if (server) server->Stop();
    localserver::LocalServerOptions options;
    options.log = [](std::string_view) {};
    options.onHttpGetWithQuery = localserver::GuestAccountScript({kGameId, kPublicKey, kKeyString}, pMode).HttpHook();
    server = std::make_unique<localserver::LocalServer>(std::move(options));
    server->Start();
    // The port is read after Start, when the server is listening, and goes straight into the
    // endpoint address.
    TolvLoginHelper::Configure(GuestLoginSettings{"http://127.0.0.1:" + std::to_string(server->HttpPort()), kGameId, kPublicKey, kKeyString});
  }
  // Sets up the state of a fresh installation. The folder exists before the data path points at
  // it, and the preferences are reloaded from there before they are cleared. The device id is
  // fixed because the expected signature is computed from it.
  void Prepare() {
    std::filesystem::create_directories(folder);
    engine::Application::SetPersistentDataPath(folder.string());
    engine::PlayerPrefs::Reload();
    engine::PlayerPrefs::DeleteAll();
    engine::SystemInfo::SetDeviceUniqueIdentifier("device-1");
    heartbeat = engine::GameObject::Create("_ContainerHeartbeat")->AddComponent<library::EngineHeartbeat>();
    library::MainLoopUtility::Create(heartbeat, heartbeat, 100);
  }
  // Steps the engine until the helper has no request open. It gives up after 5000 steps of 0.01 s,
  // which is 50 s of engine time, or after 20 s of real time, whichever comes first. It also
  // returns true when no request was ever started, so a true result alone does not prove that one
  // ran.
  bool RunUntilDone(TolvLoginHelper* pHelper) {
    const auto failsafe = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (int i = 0; i < 5000 && std::chrono::steady_clock::now() < failsafe; ++i) {
      engine.Step(0.01f);
      if (!pHelper->IsRequestInProgress()) return true;
      // Engine time runs ahead of real time, but the sockets need real time. Each pass therefore
      // lasts at least a millisecond, or the 5000 steps could be used up before a reply arrives.
      const auto slice = std::chrono::steady_clock::now() + std::chrono::milliseconds(1);
      while (std::chrono::steady_clock::now() < slice) std::this_thread::yield();
    }
    return false;
  }
  // Opens a new store over the folder on each call, so the tests see what was written there and
  // not what the helper holds in its members.
  std::optional<std::string> StoredAccessKey() const {
    return ProtectedCredentialStorage(folder).Get("TOLV_ACCESSKEY");
  }

  // Declared first and so destroyed last, after the server and the other members.
  engine::Engine engine;
  library::EngineHeartbeat* heartbeat = nullptr;
  std::unique_ptr<localserver::LocalServer> server;
  // The process id keeps test processes running side by side apart. Tests within one process share
  // the name, which is why TearDown removes the folder.
  std::filesystem::path folder = std::filesystem::temp_directory_path() / ("vyk-guest-" + std::to_string(::getpid()));
};

// The two InitData calls play the two starts. The first finds no account and registers one; the
// second finds what the first stored and takes the check instead.
TEST_F(TolvLoginHelperTest, AFirstStartRegistersAGuestAndALaterStartChecksItsAccessKey) {
  Prepare();
  auto* helper = TolvLoginHelper::Instance();
  EXPECT_EQ(helper->gameObject()->name(), "_TolvManager");
  // The part before the question mark holds the port, which differs between runs, so only the
  // query is compared. The space must become %20 and the ampersand %26, or the device id would
  // split into two parameters; an empty device type still keeps its parameter name.
  const std::string url = helper->getAnonymousLoginUrl("device 1&x", kKeyString, "sig", "", kGameId, 2592000);
  EXPECT_EQ(url.substr(url.find('?')),
            "?m_guest=device%201%26x&m_key=1234567&m_data=sig&m_device_type=&m_game_id=0123456789&keep_time=2592000");

  helper->InitData();
  // The signature is ready as soon as InitData returns, before any engine step.
  EXPECT_EQ(helper->m_data, "d7afbc939e968256f621e6453bc1bd1e");
  ASSERT_TRUE(RunUntilDone(helper));
  EXPECT_EQ(helper->VYKIDLogined, "100001");
  EXPECT_EQ(engine::PlayerPrefs::GetString("VYKID"), "100001");
  EXPECT_EQ(engine::PlayerPrefs::GetString("OSIdentifier"), "device-1");
  EXPECT_EQ(engine::PlayerPrefs::GetString("LoginType"), "0");
  // The access key is a credential: in the protected store, not in the plain preferences.
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("ACCESSKEY"));
  ASSERT_TRUE(StoredAccessKey());
  EXPECT_EQ(*StoredAccessKey(), helper->AccessKeyLogined);
  EXPECT_EQ(StoredAccessKey()->size(), 32u);

  // A later start checks the stored key, and the platform knows it.
  helper->InitData();
  ASSERT_TRUE(RunUntilDone(helper));
  ASSERT_TRUE(helper->LastAccessKeyCheck);
  EXPECT_EQ(helper->LastAccessKeyCheck->errCode, 0);
  EXPECT_EQ(helper->LastAccessKeyCheck->result.vykid, "100001");
}

TEST_F(TolvLoginHelperTest, RepliesWithTrailingTextAreReadAndRefusalsStoreNothing) {
  Start(localserver::GuestLoginMode::TrailingText);
  Prepare();
  auto* helper = TolvLoginHelper::Instance();
  helper->InitData();
  ASSERT_TRUE(RunUntilDone(helper));
  EXPECT_EQ(engine::PlayerPrefs::GetString("VYKID"), "100001");

  engine::PlayerPrefs::DeleteAll();
  Start(localserver::GuestLoginMode::Error);
  helper->InitData();
  ASSERT_TRUE(RunUntilDone(helper));
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("VYKID"));
  // No later-start mark without an account: the next start is a first start again.
  EXPECT_FALSE(helper->OnCheckFirstLogin());
  // A reply without a closing brace, or a login other than "1", changes nothing.
  helper->OnHandleFirstTimeLogin(R"({"errCode":0,"result":{"0":{"vykid":"9","login":"1")");
  // Readable JSON this time, but the login value is "0", so the id 9 is not taken.
  helper->OnHandleFirstTimeLogin(R"({"errCode":0,"result":{"0":{"vykid":"9","login":"0"}}})");
  // Here the login value is right, but the entry stands under "1"; the helper takes its account
  // from the entry under "0".
  helper->OnHandleFirstTimeLogin(R"({"errCode":0,"result":{"1":{"vykid":"9","login":"1"}}})");
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("VYKID"));
}

TEST_F(TolvLoginHelperTest, APlainAccessKeyIsMovedAndPlainHttpGoesOnlyToThisMachine) {
  Prepare();
  // These three preferences imitate an installation that kept its key in the plain preferences.
  // They must be in place before InitData, which reads them to choose between registering and
  // checking.
  engine::PlayerPrefs::SetString("LoginType", "0");
  engine::PlayerPrefs::SetString("VYKID", "77");
  engine::PlayerPrefs::SetString("ACCESSKEY", "older-plain-key");
  auto* helper = TolvLoginHelper::Instance();
  helper->InitData();
  // Checked before the engine is stepped: the move happens inside InitData and does not wait for
  // the server's answer.
  EXPECT_EQ(helper->AccessKeyLogined, "older-plain-key");
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("ACCESSKEY"));
  EXPECT_EQ(StoredAccessKey(), "older-plain-key");
  ASSERT_TRUE(RunUntilDone(helper));
  ASSERT_TRUE(helper->LastAccessKeyCheck);
  EXPECT_EQ(helper->LastAccessKeyCheck->errCode, 1);  // a key this platform never issued

  LogCapture log;
  TolvLoginHelper::Configure(GuestLoginSettings{"http://accounts.example:80", kGameId, kPublicKey, kKeyString});
  helper->InitData();
  // The earlier request has finished, so false here means that InitData opened none for the plain
  // http address of another host.
  EXPECT_FALSE(helper->IsRequestInProgress());
  EXPECT_EQ(log.Text().find("accounts.example"), std::string::npos);
  EXPECT_EQ(log.Text().find("older-plain-key"), std::string::npos);
}

TEST_F(TolvLoginHelperTest, OnlyHttpsOrThisMachineIsAskedWhateverTheHostLooksLike) {
  Prepare();
  auto* helper = TolvLoginHelper::Instance();
  const std::string port = std::to_string(server->HttpPort());
  // The first four carry this machine's name or address, or the start of it, in a place where it
  // does not decide the host: as the front of a longer domain name, or as the user part before the
  // @. The last has the right host under a scheme that is not accepted.
  const std::string refused[] = {
      "http://127.0.0.1.example.net:" + port, "http://127.evil.example:" + port, "http://127.0.0.1@accounts.example:" + port,
      "http://localhost.example.net:" + port, "ftp://127.0.0.1:" + port,
  };
  for (const std::string& endpoint : refused) {
    TolvLoginHelper::Configure(GuestLoginSettings{endpoint, kGameId, kPublicKey, kKeyString});
    helper->InitData();
    EXPECT_FALSE(helper->IsRequestInProgress()) << endpoint;
  }
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("VYKID"));
  // This machine's name in any letter case is still this machine.
  TolvLoginHelper::Configure(GuestLoginSettings{"HTTP://LocalHost:" + port, kGameId, kPublicKey, kKeyString});
  helper->InitData();
  // The same check straight after InitData is true for an accepted address, which shows that the
  // false results above are refusals and not requests still waiting to start.
  EXPECT_TRUE(helper->IsRequestInProgress());
  ASSERT_TRUE(RunUntilDone(helper));
  EXPECT_EQ(engine::PlayerPrefs::GetString("VYKID"), "100001");
}

}  // namespace
}  // namespace vyk::quillon::accounttest

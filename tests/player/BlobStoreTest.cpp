// The blob stores: the server store against the local server's key-value store over loopback
// (start-up load, saves, the delayed index, bad input), and the file store on real files.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <future>
#include <map>
#include <string>
#include <vector>

#include "log/Debug.h"
#include "player/FileBlobManager.h"
#include "player/ServerBlobManager.h"
#include "tests/app/FakeMainLoop.h"
#include "tests/player/PlayerTestSupport.h"

namespace vyk::quillon::playertest {
namespace {

using engine::PlayerPrefs;
using Json = nlohmann::ordered_json;

// A blob text as the store writes it (indented, "_key", "_version", "_data").
std::string BlobText(const std::string& pKey, int64_t pVersion, const Json& pData) {
  return Json{{"_key", pKey}, {"_version", pVersion}, {"_data", pData}}.dump(2);
}

int64_t VersionOf(const std::string& pText) { return Json::parse(pText)["_version"].get<int64_t>(); }

// The preference of a blob's local copy.
std::string Copy(const std::string& pKey) { return ServerBlobManager::LocalCopyKey(pKey); }

class ServerBlobStoreTest : public ::testing::Test {
 protected:
  void Start(localserver::PlayerStateOptions pOptions = {}) {
    harness = std::make_unique<LoopbackHarness>(folder.path, std::move(pOptions));
    harness->Connect();
    harness->PublishUser(1001);
    blobs = std::make_shared<ServerBlobManager>(harness->connection, harness->taskRunner, harness->dataCenter,
                                                harness->mainLoop);
  }
  void TearDown() override {
    blobs.reset();
    harness.reset();
  }
  void Load() {
    harness->mainLoop->StartRoutine(blobs->InitializeManager());
    ASSERT_TRUE(harness->RunUntil([&] { return blobs->IsInitialized(); }));
    ASSERT_TRUE(blobs->IsDataReady());
  }
  size_t Sent(const std::string& pClass) { return harness->protocol.Received(pClass).size(); }
  // The "blob" index requests the server has seen.
  std::vector<Json> IndexSaves() {
    std::vector<Json> saves;
    for (const auto& request : harness->protocol.Received("PlayerKvsSetNetRequest")) {
      if (request["key"] == "blob") saves.push_back(Json::parse(request["data"].get<std::string>()));
    }
    return saves;
  }
  template <class T>
  T Read(const std::string& pKey) {
    auto task = blobs->GetData<T>(pKey);
    EXPECT_TRUE(harness->Finish(task));
    return task->Result();
  }
  void Save(const std::shared_ptr<library::ITask<void>>& pTask) {
    ASSERT_TRUE(harness->Finish(pTask));
    ASSERT_FALSE(pTask->Exception());
  }

  TempFolder folder;
  std::unique_ptr<LoopbackHarness> harness;
  std::shared_ptr<ServerBlobManager> blobs;
};

TEST_F(ServerBlobStoreTest, FirstStartWithoutAnyIndexDownloadsNothing) {
  Start();
  Load();
  EXPECT_EQ(Sent("PlayerKvsGetNetRequest"), 1u);
  EXPECT_EQ(Sent("PlayerKvsGetAllNetRequest"), 0u);
  EXPECT_EQ(Read<std::vector<int64_t>>("BlockedPlayerIDs"), std::vector<int64_t>{});
  EXPECT_FALSE(blobs->GetCachedStringData("BlockedPlayerIDs"));
  EXPECT_TRUE(blobs->IsReady());
}

TEST_F(ServerBlobStoreTest, FirstStartWithAFullIndexDownloadsEveryKeyIntoThePreferences) {
  localserver::PlayerStateOptions options;
  options.presetKvs["blob"] = R"({"versionByKey":{"IdleMarch":3}})";
  options.presetKvs["IdleMarch"] = BlobText("IdleMarch", 3, {{"a", "b"}});
  Start(options);
  Load();
  EXPECT_EQ(Sent("PlayerKvsGetAllNetRequest"), 1u);
  EXPECT_EQ((Read<std::map<std::string, std::string>>("IdleMarch")), (std::map<std::string, std::string>{{"a", "b"}}));
  EXPECT_EQ(PlayerPrefs::GetString(Copy("IdleMarch")), options.presetKvs["IdleMarch"]);
  EXPECT_FALSE(PlayerPrefs::HasKey("IdleMarch"));
  EXPECT_EQ(Json::parse(PlayerPrefs::GetString("LocalBlob")), Json::parse(R"({"userId":1001,"versionByKey":{"IdleMarch":3}})"));
}

TEST_F(ServerBlobStoreTest, LocalCopiesOfAnotherUserAreDeletedAndEverythingIsDownloaded) {
  engine::Application::SetPersistentDataPath(folder.path.string());
  PlayerPrefs::Reload();
  PlayerPrefs::SetString("LocalBlob", R"({"userId":7,"versionByKey":{"Secret":4}})");
  PlayerPrefs::SetString(Copy("Secret"), BlobText("Secret", 4, "of user 7"));
  PlayerPrefs::Save();
  localserver::PlayerStateOptions options;
  options.presetKvs["Other"] = BlobText("Other", 1, "mine");
  Start(options);
  Load();
  EXPECT_FALSE(PlayerPrefs::HasKey(Copy("Secret")));
  EXPECT_EQ(Sent("PlayerKvsGetAllNetRequest"), 1u);
  EXPECT_EQ(Read<std::string>("Other"), "mine");
  EXPECT_EQ(Read<std::string>("Secret"), "");
  EXPECT_EQ(blobs->Local().userId, 1001);
}

TEST_F(ServerBlobStoreTest, ALocalCopyAsNewAsTheIndexIsUsedWithoutDownloadAndTheIndexFollowsFiveSecondsLater) {
  engine::Application::SetPersistentDataPath(folder.path.string());
  PlayerPrefs::Reload();
  PlayerPrefs::SetString("LocalBlob", R"({"userId":1001,"versionByKey":{"KnownCombos":5,"IdleMarch":2}})");
  PlayerPrefs::SetString(Copy("KnownCombos"), BlobText("KnownCombos", 5, Json::array({1, 2})));
  PlayerPrefs::SetString(Copy("IdleMarch"), BlobText("IdleMarch", 2, Json::object()));
  PlayerPrefs::Save();
  localserver::PlayerStateOptions options;
  options.presetKvs["blob"] = R"({"versionByKey":{"KnownCombos":5,"IdleMarch":1}})";
  Start(options);
  // The index save is armed during the load, so not before this moment of game time.
  const auto seconds = [&] { return std::chrono::duration<double>(harness->clock->Now().time_since_epoch()).count(); };
  const double started = seconds();
  Load();
  EXPECT_EQ(Sent("PlayerKvsGetAllNetRequest"), 0u);
  EXPECT_EQ(Read<std::vector<int32_t>>("KnownCombos"), (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(blobs->Master().versionByKey.at("IdleMarch"), 2);
  // Nothing goes out before 5 s of game time; then the index alone, once.
  while (seconds() < started + 4.85) {
    harness->Frame();
    ASSERT_TRUE(IndexSaves().empty()) << "at " << seconds() - started << " s";
  }
  ASSERT_TRUE(harness->RunUntil([&] { return !IndexSaves().empty(); }, 100));
  EXPECT_EQ(IndexSaves().front(), Json::parse(R"({"versionByKey":{"IdleMarch":2,"KnownCombos":5}})"));
  EXPECT_EQ(Sent("PlayerKvsSetNetRequest"), 1u);  // no blob text re-sent
}

TEST_F(ServerBlobStoreTest, AnIndexWithMoreKeysDownloadsAndReplacesOnlyOlderCopies) {
  engine::Application::SetPersistentDataPath(folder.path.string());
  PlayerPrefs::Reload();
  PlayerPrefs::SetString("LocalBlob", R"({"userId":1001,"versionByKey":{"A":5}})");
  PlayerPrefs::SetString(Copy("A"), BlobText("A", 5, "local five"));
  PlayerPrefs::Save();
  localserver::PlayerStateOptions options;
  options.presetKvs["blob"] = R"({"versionByKey":{"A":5,"B":1}})";
  options.presetKvs["A"] = BlobText("A", 4, "server four");
  options.presetKvs["B"] = BlobText("B", 1, "server one");
  Start(options);
  Load();
  EXPECT_EQ(Sent("PlayerKvsGetAllNetRequest"), 1u);
  EXPECT_EQ(Read<std::string>("A"), "local five");
  EXPECT_EQ(Read<std::string>("B"), "server one");
}

TEST_F(ServerBlobStoreTest, KeysTheServerNamesNeverReachTheClientsOwnPreferences) {
  engine::Application::SetPersistentDataPath(folder.path.string());
  PlayerPrefs::Reload();
  // The client's own settings, and an index of another user that names one of them.
  const std::map<std::string, std::string> own = {{"VYKID", "77"}, {"LoginType", "0"}, {"Bind", "1"}, {"ACCESSKEY", "k"}};
  for (const auto& [key, value] : own) PlayerPrefs::SetString(key, value);
  PlayerPrefs::SetString("LocalBlob", R"({"userId":7,"versionByKey":{"VYKID":4,"Bind":2}})");
  PlayerPrefs::Save();
  localserver::PlayerStateOptions options;
  options.presetKvs["blob"] = R"({"versionByKey":{"VYKID":1,"LoginType":1,"ACCESSKEY":1,"LocalBlob":1}})";
  for (const char* key : {"VYKID", "LoginType", "ACCESSKEY", "LocalBlob"}) {
    options.presetKvs[key] = BlobText(key, 1, std::string("from the server: ") + key);
  }
  Start(options);
  Load();
  for (const auto& [key, value] : own) EXPECT_EQ(PlayerPrefs::GetString(key), value) << key;
  EXPECT_EQ(ServerBlobManager::ReadLocalData(PlayerPrefs::GetString("LocalBlob")).userId, 1001);
  // The blobs themselves are kept, behind the prefix.
  EXPECT_EQ(Read<std::string>("VYKID"), "from the server: VYKID");
  EXPECT_EQ(Read<std::string>("LocalBlob"), "from the server: LocalBlob");
  EXPECT_EQ(PlayerPrefs::GetString(Copy("ACCESSKEY")), options.presetKvs["ACCESSKEY"]);
}

TEST_F(ServerBlobStoreTest, AnOlderClientsBareCopiesMoveBehindThePrefixOnceAndAreRead) {
  engine::Application::SetPersistentDataPath(folder.path.string());
  PlayerPrefs::Reload();
  // An older client kept the copies under their bare keys; "Language" is the client's own
  // setting under a key that index lists too.
  PlayerPrefs::SetString("LocalBlob", R"({"userId":1001,"versionByKey":{"KnownCombos":5,"Language":2}})");
  const std::string combos = BlobText("KnownCombos", 5, Json::array({1, 2}));
  PlayerPrefs::SetString("KnownCombos", combos);
  PlayerPrefs::SetString("Language", "en");
  PlayerPrefs::Save();
  localserver::PlayerStateOptions options;
  options.presetKvs["blob"] = R"({"versionByKey":{"KnownCombos":5}})";
  Start(options);
  Load();
  EXPECT_EQ(Sent("PlayerKvsGetAllNetRequest"), 0u);
  EXPECT_EQ(Read<std::vector<int32_t>>("KnownCombos"), (std::vector<int32_t>{1, 2}));
  EXPECT_FALSE(PlayerPrefs::HasKey("KnownCombos"));
  EXPECT_EQ(PlayerPrefs::GetString(Copy("KnownCombos")), combos);
  EXPECT_EQ(PlayerPrefs::GetString("Language"), "en");
  EXPECT_FALSE(PlayerPrefs::HasKey(Copy("Language")));

  // The next start reads the moved copy.
  TearDown();
  Start(options);
  Load();
  EXPECT_EQ(Sent("PlayerKvsGetAllNetRequest"), 0u);
  EXPECT_EQ(Read<std::vector<int32_t>>("KnownCombos"), (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(PlayerPrefs::GetString("Language"), "en");
}

TEST_F(ServerBlobStoreTest, SavesWithinFiveSecondsShareOneIndexRequestWithTheLatestIndex) {
  Start();
  Load();
  Save(blobs->SaveData<std::string>("IdleMarch", "one"));
  Save(blobs->SaveData<std::string>("IdleMarch", "two"));
  Save(blobs->SaveData<std::vector<int64_t>>("BlockedPlayerIDs", {5, 6}));
  ASSERT_TRUE(harness->RunUntil([&] { return !IndexSaves().empty(); }));
  for (int i = 0; i < 60; ++i) harness->Frame();
  ASSERT_EQ(IndexSaves().size(), 1u);
  EXPECT_EQ(IndexSaves().front(), Json::parse(R"({"versionByKey":{"BlockedPlayerIDs":1,"IdleMarch":2}})"));
  const auto kvs = harness->playerState.Kvs();
  EXPECT_EQ(VersionOf(kvs.at("IdleMarch")), 2);
  EXPECT_EQ(Json::parse(kvs.at("IdleMarch"))["_data"], "two");
  EXPECT_EQ(Json::parse(kvs.at("BlockedPlayerIDs"))["_data"], Json::array({5, 6}));
  EXPECT_EQ(Json::parse(PlayerPrefs::GetString("LocalBlob")),
            Json::parse(R"({"userId":1001,"versionByKey":{"BlockedPlayerIDs":1,"IdleMarch":2}})"));
  EXPECT_EQ(Read<std::vector<int64_t>>("BlockedPlayerIDs"), (std::vector<int64_t>{5, 6}));
}

TEST_F(ServerBlobStoreTest, TwoSavesOfOneRecordInFlightWriteTwoVersions) {
  Start();
  Load();
  auto record = std::make_shared<StorageData<std::string>>("WarTrackerBlob", "state");
  auto first = blobs->SaveDataStorage(record);
  auto second = blobs->SaveDataStorage(record);
  ASSERT_TRUE(harness->RunUntil([&] { return first->IsFinished() && second->IsFinished(); }));
  EXPECT_FALSE(first->Exception());
  EXPECT_FALSE(second->Exception());
  std::vector<int64_t> sent;
  for (const auto& request : harness->protocol.Received("PlayerKvsSetNetRequest")) {
    if (request["key"] == "WarTrackerBlob") sent.push_back(VersionOf(request["data"].get<std::string>()));
  }
  std::sort(sent.begin(), sent.end());
  EXPECT_EQ(sent, (std::vector<int64_t>{1, 2}));
  EXPECT_EQ(VersionOf(*blobs->GetCachedStringData("WarTrackerBlob")), 2);
  EXPECT_EQ(record->Version(), 2);
}

TEST_F(ServerBlobStoreTest, ASaveTheServerRefusesFailsItsTaskWithTheLocalCopyKept) {
  Start();
  Load();
  harness->protocol.Script("PlayerKvsSetNetRequest",
                           {localserver::ScriptedAction::Reply({{"$type", ::vyk::nettest::Tag("ErrorNetResponse")},
                                                                {"errorCode", 77},
                                                                {"errorMsg", "FULL"},
                                                                {"clazz", "PlayerKvsSetNetRequest"}})},
                           localserver::GameProtocol::Use::Once);
  auto save = blobs->SaveData<std::string>("Bounty", "x");
  ASSERT_TRUE(harness->Finish(save));
  EXPECT_TRUE(save->Exception());
  EXPECT_EQ(VersionOf(PlayerPrefs::GetString(Copy("Bounty"))), 1);
}

TEST_F(ServerBlobStoreTest, ACorruptServerIndexOrLocalIndexIsReadAsAbsentAndEverythingIsDownloaded) {
  for (const bool corruptLocal : {false, true}) {
    SCOPED_TRACE(corruptLocal ? "local index" : "server index");
    TearDown();
    std::filesystem::remove_all(folder.path);
    std::filesystem::create_directories(folder.path);
    engine::Application::SetPersistentDataPath(folder.path.string());
    PlayerPrefs::Reload();
    if (corruptLocal) {
      PlayerPrefs::SetString("LocalBlob", "{\"userId\": oops");
      PlayerPrefs::Save();
    }
    localserver::PlayerStateOptions options;
    options.presetKvs["blob"] = corruptLocal ? R"({"versionByKey":{}})" : "[broken";
    options.presetKvs["Bounty"] = BlobText("Bounty", 2, "from server");
    Start(options);
    Load();
    EXPECT_EQ(Sent("PlayerKvsGetAllNetRequest"), 1u);
    EXPECT_EQ(Read<std::string>("Bounty"), "from server");
  }
}

// A local copy the local index lists but that is missing or unreadable never hides the server's
// copy: it is downloaded, read and kept as the new local copy, with an error naming the key.
TEST_F(ServerBlobStoreTest, AMissingOrUnreadableLocalCopyIsReplacedByTheServersCopy) {
  for (const char* copy : {"", "{\"_key\": broken", "null"}) {
    SCOPED_TRACE(copy);
    TearDown();
    std::filesystem::remove_all(folder.path);
    std::filesystem::create_directories(folder.path);
    engine::Application::SetPersistentDataPath(folder.path.string());
    PlayerPrefs::Reload();
    PlayerPrefs::SetString("LocalBlob", R"({"userId":1001,"versionByKey":{"Bounty":2}})");
    if (*copy != '\0') PlayerPrefs::SetString(Copy("Bounty"), copy);
    PlayerPrefs::Save();
    localserver::PlayerStateOptions options;
    options.presetKvs["blob"] = R"({"versionByKey":{"Bounty":2}})";
    options.presetKvs["Bounty"] = BlobText("Bounty", 2, "from server");
    std::vector<std::string> errors;
    const auto oldSink = Debug::SetSink([&](LogLevel pLevel, std::string_view, std::string_view pText) {
      if (pLevel == LogLevel::Error) errors.emplace_back(pText);
    });
    Start(options);
    Load();
    Debug::SetSink(oldSink);
    EXPECT_EQ(Sent("PlayerKvsGetAllNetRequest"), 1u);
    EXPECT_EQ(Read<std::string>("Bounty"), "from server");
    EXPECT_EQ(VersionOf(PlayerPrefs::GetString(Copy("Bounty"))), 2);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors.front().find("'Bounty'"), std::string::npos) << errors.front();
    // A save goes on from the server's version.
    Save(blobs->SaveData<std::string>("Bounty", "changed"));
    EXPECT_EQ(VersionOf(PlayerPrefs::GetString(Copy("Bounty"))), 3);
  }
}

TEST_F(ServerBlobStoreTest, AnUnreadableBlobTextFailsItsRead) {
  localserver::PlayerStateOptions options;
  options.presetKvs["blob"] = R"({"versionByKey":{"KnownCombos":1}})";
  options.presetKvs["KnownCombos"] = BlobText("KnownCombos", 1, "not a list");
  Start(options);
  Load();
  // Each failure names the blob; the stored text is left as it is.
  const auto messageOf = [](std::exception_ptr pError) -> std::string {
    try {
      if (pError) std::rethrow_exception(pError);
    } catch (const BlobReadError& error) {
      return error.what();
    } catch (...) {
      return "not a blob read error";
    }
    return "no failure";
  };
  auto read = blobs->GetData<std::vector<int32_t>>("KnownCombos");
  ASSERT_TRUE(harness->Finish(read));
  EXPECT_THAT(messageOf(read->Exception()), ::testing::HasSubstr("The blob 'KnownCombos' cannot be read: "));
  auto whole = blobs->GetDataStorage<StorageData<std::vector<int32_t>>>("KnownCombos");
  ASSERT_TRUE(harness->Finish(whole));
  EXPECT_THAT(messageOf(whole->Exception()), ::testing::HasSubstr("The blob 'KnownCombos' cannot be read: "));
  std::exception_ptr refused;
  try {
    blobs->SaveData<std::vector<int32_t>>("KnownCombos", {1});
  } catch (...) {
    refused = std::current_exception();
  }
  EXPECT_THAT(messageOf(refused), ::testing::HasSubstr("The blob 'KnownCombos' cannot be read: "));
  EXPECT_EQ(PlayerPrefs::GetString(Copy("KnownCombos")), BlobText("KnownCombos", 1, "not a list"));
}

TEST_F(ServerBlobStoreTest, AResetEmptiesTheCacheAndTheServerIndexOfTheAccount) {
  localserver::PlayerStateOptions options;
  options.presetKvs["blob"] = R"({"versionByKey":{"IdleMarch":3}})";
  options.presetKvs["IdleMarch"] = BlobText("IdleMarch", 3, Json::object());
  Start(options);
  Load();
  ASSERT_FALSE(blobs->Master().versionByKey.empty());
  blobs->ResetManager();
  EXPECT_FALSE(blobs->IsDataReady());
  EXPECT_FALSE(blobs->IsInitialized());
  EXPECT_TRUE(blobs->Master().versionByKey.empty());
  EXPECT_FALSE(blobs->GetCachedStringData("IdleMarch"));
}

TEST_F(ServerBlobStoreTest, AResetCancelsTheQueuedIndexSave) {
  localserver::PlayerStateOptions options;
  options.presetKvs["blob"] = R"({"versionByKey":{"IdleMarch":3}})";
  options.presetKvs["IdleMarch"] = BlobText("IdleMarch", 3, Json::object());
  Start(options);
  Load();
  Save(blobs->SaveData<std::string>("KnownCombos", "x"));
  ASSERT_TRUE(blobs->SaveBatchQueued());
  blobs->ResetManager();
  EXPECT_FALSE(blobs->SaveBatchQueued());
  // Past the delay nothing goes out: the emptied index would overwrite the server's.
  for (int i = 0; i < 80; ++i) harness->Frame();
  EXPECT_TRUE(IndexSaves().empty());
  EXPECT_EQ(harness->playerState.Kvs().at("blob"), R"({"versionByKey":{"IdleMarch":3}})");
  // Nor does disposing the store.
  blobs->Dispose();
  EXPECT_TRUE(IndexSaves().empty());
}

// The local copies share the preferences file with the device's identity and settings. Blobs
// saved past their budget stay on the server and in memory but not on the device (an older copy
// goes too, so the next start downloads them), and the preferences stay a file the next start
// reads: after a restart the guest identity and the settings are still there.
TEST_F(ServerBlobStoreTest, BlobsPastTheLocalBudgetStayOnTheServerAndARestartKeepsTheIdentity) {
  // A start finds the identity, a setting and a local copy that leaves 100 KiB of the budget.
  const std::string layout(ServerBlobManager::LOCAL_COPY_BUDGET_BYTES - 100u * 1024u, 'a');
  engine::Application::SetPersistentDataPath(folder.path.string());
  PlayerPrefs::Reload();
  PlayerPrefs::SetString("OSIdentifier", "device-1");
  PlayerPrefs::SetString("VYKID", "42");
  PlayerPrefs::SetString("LoginType", "0");
  PlayerPrefs::SetString("Language", "fr");
  PlayerPrefs::SetString("LocalBlob", R"({"userId":1001,"versionByKey":{"BaseLayout":1}})");
  PlayerPrefs::SetString(Copy("BaseLayout"), BlobText("BaseLayout", 1, layout));
  ASSERT_TRUE(PlayerPrefs::Save());
  std::vector<std::string> errors;
  const auto oldSink = Debug::SetSink([&](LogLevel pLevel, std::string_view, std::string_view pText) {
    if (pLevel == LogLevel::Error) errors.emplace_back(pText);
  });
  Start();
  Load();
  EXPECT_EQ(Read<std::string>("BaseLayout").size(), layout.size()) << "the local copy is read";

  // 60 KiB more fit; 60 KiB after that do not.
  const std::string squads(60u * 1024u, 's');
  const std::string combos(60u * 1024u, 'c');
  Save(blobs->SaveData<std::string>("Squads", "small, version 1"));
  Save(blobs->SaveData<std::string>("KnownCombos", combos));
  EXPECT_TRUE(errors.empty());
  Save(blobs->SaveData<std::string>("Squads", squads));
  Debug::SetSink(oldSink);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("The blob 'Squads' is not kept on this device"), std::string::npos) << errors[0].substr(0, 300);
  EXPECT_EQ(errors[0].find("ssssssss"), std::string::npos) << "no blob text in the log";

  EXPECT_FALSE(PlayerPrefs::HasKey(Copy("Squads"))) << "the older copy is gone with it";
  EXPECT_TRUE(PlayerPrefs::GetString(Copy("KnownCombos")) == *blobs->GetCachedStringData("KnownCombos"));
  EXPECT_EQ(Json::parse(PlayerPrefs::GetString("LocalBlob")),
            Json::parse(R"({"userId":1001,"versionByKey":{"BaseLayout":1,"KnownCombos":1}})"));
  // This session and the server still have it at its new version.
  EXPECT_TRUE(Read<std::string>("Squads") == squads);
  const Json onServer = Json::parse(harness->playerState.Kvs().at("Squads"));
  EXPECT_EQ(onServer["_version"], 2);
  EXPECT_TRUE(onServer["_data"] == squads);
  ASSERT_TRUE(harness->RunUntil([&] {
    const auto saves = IndexSaves();
    return !saves.empty() && saves.back()["versionByKey"].size() == 3;
  }));
  EXPECT_EQ(IndexSaves().back(), Json::parse(R"({"versionByKey":{"BaseLayout":1,"KnownCombos":1,"Squads":2}})"))
      << "the server index has more keys than the local one: the next start downloads";

  ASSERT_TRUE(PlayerPrefs::Save());
  EXPECT_LE(std::filesystem::file_size(PlayerPrefs::FilePath()), PlayerPrefs::MAX_FILE_BYTES);
  // A new start reads the file again.
  PlayerPrefs::Reload();
  EXPECT_EQ(PlayerPrefs::GetString("OSIdentifier"), "device-1");
  EXPECT_EQ(PlayerPrefs::GetString("VYKID"), "42");
  EXPECT_EQ(PlayerPrefs::GetString("LoginType"), "0");
  EXPECT_EQ(PlayerPrefs::GetString("Language"), "fr");
  EXPECT_TRUE(PlayerPrefs::HasKey(Copy("BaseLayout")));
  EXPECT_TRUE(PlayerPrefs::HasKey(Copy("KnownCombos")));
}

// The local index lists every kept blob's key in the preferences file too (escaped twice, as a
// JSON text held in a string): many blobs with long keys and small texts fill the budget with
// their index entries as much as with their copies. Copies and index together stay within the
// budget, in a session and after a restart that measures them anew.
TEST_F(ServerBlobStoreTest, TheLocalIndexCountsInTheBudgetAlsoAfterARestart) {
  engine::Application::SetPersistentDataPath(folder.path.string());
  PlayerPrefs::Reload();
  PlayerPrefs::SetString("OSIdentifier", "device-1");
  PlayerPrefs::SetString("VYKID", "42");
  ASSERT_TRUE(PlayerPrefs::Save());
  const auto settingsBytes = std::filesystem::file_size(PlayerPrefs::FilePath());
  // One copy that leaves 100 KiB of the budget.
  const std::string layout(ServerBlobManager::LOCAL_COPY_BUDGET_BYTES - 100u * 1024u, 'a');
  PlayerPrefs::SetString("LocalBlob", R"({"userId":1001,"versionByKey":{"BaseLayout":1}})");
  PlayerPrefs::SetString(Copy("BaseLayout"), BlobText("BaseLayout", 1, layout));
  ASSERT_TRUE(PlayerPrefs::Save());
  const auto oldSink = Debug::SetSink([](LogLevel, std::string_view, std::string_view) {});
  Start();
  Load();
  const auto longKey = [](int pIndex) { return std::string(8u * 1024u, 'k') + std::to_string(pIndex); };
  for (int i = 0; i < 14; ++i) Save(blobs->SaveData<std::string>(longKey(i), "x"));
  const auto kept = [&] {
    return static_cast<int>(Json::parse(PlayerPrefs::GetString("LocalBlob"))["versionByKey"].size()) - 1;
  };
  const int keptInSession = kept();
  EXPECT_GT(keptInSession, 0);
  EXPECT_LT(keptInSession, 14);
  const auto within = [&](const char* pWhen) {
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_LE(std::filesystem::file_size(PlayerPrefs::FilePath()), settingsBytes + ServerBlobManager::LOCAL_COPY_BUDGET_BYTES)
        << pWhen << ": " << kept() << " long keys kept";
  };
  within("in the session");

  // A restart measures the copies and the index it reads back: no more long keys fit.
  blobs.reset();
  harness.reset();
  PlayerPrefs::Reload();
  Start();
  Load();
  for (int i = 14; i < 20; ++i) Save(blobs->SaveData<std::string>(longKey(i), "x"));
  Debug::SetSink(oldSink);
  EXPECT_EQ(kept(), keptInSession);
  within("after the restart");
  EXPECT_EQ(PlayerPrefs::GetString("OSIdentifier"), "device-1");
}

TEST_F(ServerBlobStoreTest, TheJobWaitsForTheUserAndIsDeclaredAsTheStartupNeedsIt) {
  const auto& declaration = ServerBlobManager::StartupMethods()[0];
  EXPECT_EQ(declaration.Initializing->JobName(), "BLOB_MANAGER_READY");
  EXPECT_EQ(declaration.Initializing->Flags(), InitializingFlag::BlockingManager);
  EXPECT_EQ(declaration.Initializing->Dependencies(), (std::vector<std::string>{"LOGIN_DONE", "PLAYER_DOCUMENT_FETCH"}));
  harness = std::make_unique<LoopbackHarness>(folder.path);
  harness->Connect();
  blobs = std::make_shared<ServerBlobManager>(harness->connection, harness->taskRunner, harness->dataCenter,
                                              harness->mainLoop);
  harness->mainLoop->StartRoutine(blobs->InitializeManager());
  for (int i = 0; i < 10; ++i) harness->Frame();
  EXPECT_EQ(Sent("PlayerKvsGetNetRequest"), 0u);
  harness->PublishUser(1001);
  ASSERT_TRUE(harness->RunUntil([&] { return blobs->IsInitialized(); }));
}

// --- the file store ---

class FileBlobStoreTest : public ::testing::Test {
 protected:
  void Wait(const std::shared_ptr<library::ITask<void>>& pTask) { pTask->Wait(); }
  std::shared_ptr<library::testing::FakeMainLoop> loop = std::make_shared<library::testing::FakeMainLoop>();
  std::shared_ptr<library::TaskRunner> runner = std::make_shared<library::TaskRunner>(loop);
  TempFolder folder;
};

TEST_F(FileBlobStoreTest, KeysNeverNamePaths) {
  struct Case {
    const char* key;
    const char* file;
  };
  for (const Case c : {Case{"base_prefs", "base_prefs"}, Case{"a.b-c_9", "a.b-c_9"}, Case{".", "%2E"},
                       Case{"..", "%2E%2E"}, Case{"../../etc/x", "..%2F..%2Fetc%2Fx"}, Case{"a\\b", "a%5Cb"},
                       Case{"50%", "50%25"}, Case{"caf\xC3\xA9", "caf%C3%A9"}, Case{"a.tmp", "a%2Etmp"},
                       Case{"a.tmp.b", "a.tmp.b"}}) {
    EXPECT_EQ(FileBlobManager::FileNameOf(c.key), c.file) << c.key;
  }
  FileBlobManager blobs(folder.path.string(), runner, 5);
  auto save = blobs.SaveData<std::string>("../escape", "x");
  Wait(save);
  ASSERT_FALSE(save->Exception());
  EXPECT_TRUE(std::filesystem::exists(folder.path / "5" / "..%2Fescape"));
  EXPECT_FALSE(std::filesystem::exists(folder.path / "escape"));
  // A fresh store reads it back from the file.
  FileBlobManager again(folder.path.string(), runner, 5);
  EXPECT_EQ(again.GetData<std::string>("../escape")->Result(), "x");
  EXPECT_TRUE(again.IsDataReady());
}

TEST_F(FileBlobStoreTest, ASaveNeverWritesThroughAnotherKeysFile) {
  // "." is a plain key byte, so the temporary file of one key must never be another key's file.
  FileBlobManager blobs(folder.path.string(), runner, 5);
  Wait(blobs.SaveData<std::string>("a.tmp", "kept"));
  Wait(blobs.SaveData<std::string>("a", "new"));
  FileBlobManager again(folder.path.string(), runner, 5);
  EXPECT_EQ(again.GetData<std::string>("a.tmp")->Result(), "kept");
  EXPECT_EQ(again.GetData<std::string>("a")->Result(), "new");
  // Saves of both keys at once never share a file.
  std::vector<std::shared_ptr<library::ITask<void>>> saves;
  for (int i = 0; i < 20; ++i) {
    saves.push_back(blobs.SaveData<std::string>("b", "b" + std::to_string(i)));
    saves.push_back(blobs.SaveData<std::string>("b.tmp", "t" + std::to_string(i)));
  }
  for (const auto& save : saves) {
    Wait(save);
    EXPECT_FALSE(save->Exception());
  }
  FileBlobManager third(folder.path.string(), runner, 5);
  EXPECT_EQ(third.GetData<std::string>("b")->Result().substr(0, 1), "b");
  EXPECT_EQ(third.GetData<std::string>("b.tmp")->Result().substr(0, 1), "t");
}

TEST_F(FileBlobStoreTest, BlobFilesArePrivateAndASaveNeverWritesThroughALinkAtItsTemporaryName) {
  namespace fs = std::filesystem;
  FileBlobManager blobs(folder.path.string(), runner, 5);
  Wait(blobs.SaveData<std::string>("k", "x"));
  EXPECT_EQ(fs::status(folder.path / "5" / "k").permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(fs::status(folder.path / "5").permissions() & fs::perms::all, fs::perms::owner_all);
  // A link planted at the temporary name: the save replaces the file, and never writes into the
  // link's target.
  { std::ofstream(folder.path / "victim") << "untouched"; }
  fs::create_symlink(folder.path / "victim", folder.path / "5" / "k.tmp");
  fs::create_symlink(folder.path / "victim", folder.path / "5" / "k~tmp");
  auto save = blobs.SaveData<std::string>("k", "y");
  Wait(save);
  std::ifstream victim(folder.path / "victim");
  std::string text((std::istreambuf_iterator<char>(victim)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "untouched");
  FileBlobManager again(folder.path.string(), runner, 5);
  EXPECT_EQ(again.GetData<std::string>("k")->Result(), "y");
}

TEST_F(FileBlobStoreTest, AFailedWriteFailsTheSaveAndAMissingFileIsNoData) {
  FileBlobManager blobs(folder.path.string(), runner, 5);
  EXPECT_EQ(blobs.GetData<std::string>("missing")->Result(), "");
  EXPECT_FALSE(blobs.IsDataReady());
  std::filesystem::remove_all(folder.path / "5");
  { std::ofstream(folder.path / "5") << "a file where the folder was"; }
  auto save = blobs.SaveData<std::string>("k", "x");
  Wait(save);
  EXPECT_TRUE(save->Exception());
  EXPECT_FALSE(blobs.GetCachedStringData("k"));
}

TEST_F(FileBlobStoreTest, WithoutAUserEveryReadAndSaveFails) {
  FileBlobManager blobs(folder.path.string(), runner);
  EXPECT_FALSE(blobs.IsReady());
  auto read = blobs.GetData<std::string>("k");
  read->Wait();
  ASSERT_TRUE(read->Exception());
  try {
    std::rethrow_exception(read->Exception());
  } catch (const std::exception& error) {
    EXPECT_STREQ(error.what(), "Cannot retrieve the blob with key 'k'. User Id was not set up.");
  }
  auto save = blobs.SaveData<std::string>("k", "x");
  Wait(save);
  ASSERT_TRUE(save->Exception());
  try {
    std::rethrow_exception(save->Exception());
  } catch (const std::exception& error) {
    EXPECT_STREQ(error.what(), "Cannot save the blob with key 'k'. User Id was not set up.");
  }
}

TEST_F(FileBlobStoreTest, SavesRaiseTheVersionAndWriteTheRecordText) {
  FileBlobManager blobs(folder.path.string(), runner, 9);
  Wait(blobs.SaveData<std::vector<int64_t>>("BlockedPlayerIDs", {3}));
  Wait(blobs.SaveData<std::vector<int64_t>>("BlockedPlayerIDs", {3, 4}));
  std::ifstream in(folder.path / "9" / "BlockedPlayerIDs");
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "{\n  \"_key\": \"BlockedPlayerIDs\",\n  \"_version\": 2,\n  \"_data\": [\n    3,\n    4\n  ]\n}");
  blobs.ResetManager();
  EXPECT_FALSE(blobs.IsReady());
}

TEST_F(FileBlobStoreTest, ASaveStillQueuedWhenTheStoreIsDestroyedFailsAndWritesNothing) {
  // One pool thread, held busy, so the save's steps wait in the queue until the store is gone.
  auto single = std::make_shared<library::TaskRunner>(loop, 1);
  std::promise<void> release;
  auto held = release.get_future().share();
  auto blocker = single->RunTask([held] { held.wait(); });
  auto blobs = std::make_unique<FileBlobManager>(folder.path.string(), single, 5);
  auto save = blobs->SaveData<std::string>("k", "x");
  blobs.reset();
  release.set_value();
  blocker->Wait();
  Wait(save);
  ASSERT_TRUE(save->Exception());
  try {
    std::rethrow_exception(save->Exception());
  } catch (const std::exception& error) {
    EXPECT_STREQ(error.what(), "The blob store is gone.");
  }
  EXPECT_FALSE(std::filesystem::exists(folder.path / "5" / "k"));
}

}  // namespace
}  // namespace vyk::quillon::playertest

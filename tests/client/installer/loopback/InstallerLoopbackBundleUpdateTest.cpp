// The client through the installer against the local server (InstallerLoopbackFixture.h):
// the live game update of the bundles, and the indirect asset references and loaders.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "tests/client/installer/InstallerLoopbackFixture.h"

#include "app/flow/GameContextManager.h"
#include "app/runtime/GameContainer.h"
#include "app/services/IWindowUIManager.h"
#include "app/startup/IServerConnectionStartupManager.h"
#include "assets/bundles/AshveldAssetManager.h"
#include "assets/bundles/IndirectAsset.h"
#include "assets/loaders/BattleAssetManager.h"
#include "assets/loaders/CommanderAssetManager.h"
#include "assets/loaders/MapAssetManager.h"
#include "base/PlayerBaseManager.h"
#include "base/ambience/LightmapUtil.h"
#include "binding/context/UIModelContextBase.h"
#include "client/installer/DebugMenuServices.h"
#include "client/installer/QuillonInstaller.h"
#include "combat/missions/BountyManager.h"
#include "combat/missions/StaticMissionManager.h"
#include "core/ResourceManager.h"
#include "core/UserSharedData.h"
#include "data/core/GameData.h"
#include "data/core/GameUtil.h"
#include "data/text/GameText.h"
#include "diag/devtools/DebugStartupUI.h"
#include "economy/bundles/BundleManager.h"
#include "log/Debug.h"
#include "map/model/MapManager.h"
#include "net/messages/ApplicationsMessages.h"
#include "platform/engine/Application.h"
#include "platform/engine/BundleCache.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Text.h"
#include "platform/engine/Transform.h"
#include "platform/sdk/ScriptedPlatformSdk.h"
#include "screens/social/quests/notifications/NotificationOverlayUI.h"
#include "screens/social/quests/notifications/NotificationUI.h"
#include "scripting/shared/SharedScriptingManager.h"
#include "social/notifications/DeviceNotificationManager.h"
#include "social/quests/objectives/ObjectiveManager.h"
#include "social/quests/tasks/PlayerTaskManager.h"
#include "tests/net/LocalStartupServer.h"
#include "tests/support/BundleFixtures.h"
#include "tests/support/UIProbe.h"
#include "tools/localserver/ArmiesScript.h"
#include "tools/localserver/BattleReportScript.h"
#include "tools/localserver/DeveloperGrantsScript.h"
#include "tools/localserver/EconomyScript.h"
#include "tools/localserver/LeaderboardScript.h"
#include "tools/localserver/MapWorldScript.h"
#include "tools/localserver/PlayerStateScript.h"
#include "tools/localserver/ProductionScript.h"
#include "tools/localserver/QuestScript.h"
#include "tools/localserver/SocialScript.h"
#include "tools/localserver/StartupScript.h"

namespace vyk::quillon {
namespace {

namespace fs = std::filesystem;

// --- the live game update -----------------------------------------------------------------------

// Version 0 of the bundles is built in, version 1 is served over HTTP: its game_data holds one more
// table file, its texts are the same. Answers the two game_data hashes.
std::pair<std::string, std::string> WriteBundleVersions(const fs::path& pFolder) {
  std::map<std::string, std::string> tables;
  for (const auto& entry : fs::directory_iterator(fs::path(VYK_SAMPLE_DATA_DIR) / "bundles" / "game_data")) {
    std::ifstream in(entry.path(), std::ios::binary);
    tables[entry.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
  }
  const std::map<std::string, std::string> texts = {{"Text_XX.bytes", "texts, unchanged"}};
  const fs::path builtIn = pFolder / "bundles" / "Android";
  const fs::path served = pFolder / "served" / "Android";
  const std::string v0 = ::vyk::testing::WriteBundle(builtIn, "game_data", tables);
  const std::string textsHash = ::vyk::testing::WriteBundle(builtIn, "texts", texts);
  ::vyk::testing::WriteManifestBundle(builtIn, "Android", {{"game_data", v0}, {"texts", textsHash}});
  tables["Marker.bytes"] = "version 1";
  const std::string v1 = ::vyk::testing::WriteBundle(served, "game_data", tables);
  ::vyk::testing::WriteBundle(served, "texts", texts);
  ::vyk::testing::WriteManifestBundle(served, "Android", {{"game_data", v1}, {"texts", textsHash}});
  return {v0, v1};
}

// Anything left of a download that did not finish.
bool HasPartialDownloads(const fs::path& pCache) {
  if (!fs::exists(pCache)) return false;
  for (const auto& entry : fs::recursive_directory_iterator(pCache)) {
    if (entry.path().filename().string().rfind(".partial", 0) == 0) return true;
  }
  return false;
}

// A fresh device: the server offers version 1. The client downloads the changed bundle over HTTP
// into the bundle cache of its data folder (file by file, each checked), re-caches the kept one
// from its built-in folder, caches the manifest, stores the version, and its next pass reads the
// manifest and the game data from the cache. A second run of the client downloads nothing.
TEST_F(InstallerLoopbackTest, ANewerBundleVersionIsDownloadedIntoTheCache_AndTheGameDataReadFromIt) {
  const auto [v0, v1] = WriteBundleVersions(folder);
  auto options = ::vyk::nettest::Opts(localserver::StartupMode::Normal);
  options.gameDataFolder = folder / "served";
  options.gameDataVersion = 1;
  StartClient(options, VYK_CLIENT_RESOURCES_DIR, (folder / "bundles").string());

  ASSERT_TRUE(RunUntil([&] {
    return engine::PlayerPrefs::GetInt(AshveldAssetManager::VERSION_KEY, 0) == 1 && JobFinished("GAME_DATA_LOADED");
  })) << "stored version " << engine::PlayerPrefs::GetInt(AshveldAssetManager::VERSION_KEY, 0);

  auto cache = container->Resolve<engine::BundleCache>();
  EXPECT_EQ(cache->Folder(), folder / QuillonInstaller::BUNDLE_CACHE_FOLDER);
  ASSERT_TRUE(cache->CachedFolder("game_data", v1).has_value());
  EXPECT_TRUE(fs::is_regular_file(*cache->CachedFolder("game_data", v1) / "Marker.bytes"));
  EXPECT_FALSE(cache->CachedFolder("game_data", v0).has_value()) << "the changed bundle is not re-cached";
  EXPECT_TRUE(cache->CachedManifest("Android", 1).has_value());
  EXPECT_FALSE(HasPartialDownloads(cache->Folder()));
  EXPECT_EQ(container->Resolve<ILiveUpdateManager>()->InternalState(), LiveUpdateState::Done);
  EXPECT_TRUE(DevLogCount("Game update to version 1: 1 bundle(s) to download, 1 kept.", 1));
  EXPECT_TRUE(DevLogged("Game update: 1 kept bundle(s) cached from the built-in folder."));
  EXPECT_TRUE(DevLogged("Game update: 1 bundle(s) downloaded into the bundle cache"));
  EXPECT_TRUE(DevLogged("Bundle manifest of version 1 loaded from the cache: 2 bundles."));
  EXPECT_TRUE(DevLogged("Loading all assets from game_data bundle (bundle cache: " + cache->Folder().string()));
  EXPECT_FALSE(Logged("The game update failed"));
  const int fetched = server->gameDataRequests.load();
  EXPECT_GE(fetched, 4) << "the manifest bundle, the changed bundle's index and files";

  // The next run of the client on this device: the version is current, nothing is fetched, and
  // the game data still comes from the cache.
  ::vyk::quillon::testing::TearDownInstalledClient(container, engine);
  {
    std::lock_guard guard(logLock);
    logLines.clear();
  }
  StartClient(options, VYK_CLIENT_RESOURCES_DIR, (folder / "bundles").string());
  ASSERT_TRUE(RunUntil([&] { return JobFinished("GAME_DATA_LOADED"); }));
  EXPECT_EQ(server->gameDataRequests.load(), 0);
  EXPECT_FALSE(Logged("Game update to version"));
  EXPECT_TRUE(DevLogged("Loading all assets from game_data bundle (bundle cache: "));
}

// Damaged downloads and a bundle server that is gone: the update fails, the stored version stays
// absent, and nothing of the changed bundle enters the cache.
TEST_F(InstallerLoopbackTest, DamagedOrUnreachableBundlesFailTheUpdate_LeavingTheVersionAndTheCache) {
  const auto [v0, v1] = WriteBundleVersions(folder);
  struct Case {
    const char* name;
    localserver::BundleFault fault;
    bool serverGone;
  };
  for (const Case& test : {Case{"corrupt", localserver::BundleFault::Corrupt, false},
                           Case{"truncate", localserver::BundleFault::Truncate, false},
                           Case{"missing", localserver::BundleFault::Missing, false},
                           Case{"server gone", localserver::BundleFault::None, true}}) {
    SCOPED_TRACE(test.name);
    auto options = ::vyk::nettest::Opts(localserver::StartupMode::Normal);
    options.gameDataFolder = folder / "served";
    options.gameDataVersion = 1;
    options.bundleFault = test.fault;
    StartClient(options, VYK_CLIENT_RESOURCES_DIR, (folder / "bundles").string());
    if (test.serverGone) {
      // The login names a bundle address where nothing listens.
      auto gone = options;
      gone.httpPort = 1;
      localserver::StartupScript(gone).Install(server->protocol);
    }
    ASSERT_TRUE(RunUntil([&] { return Logged("The game update failed"); }));
    auto cache = container->Resolve<engine::BundleCache>();
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(AshveldAssetManager::VERSION_KEY));
    EXPECT_FALSE(cache->CachedFolder("game_data", v1).has_value());
    EXPECT_FALSE(cache->CachedManifest("Android", 1).has_value());
    EXPECT_FALSE(HasPartialDownloads(cache->Folder()));
    EXPECT_NE(container->Resolve<ILiveUpdateManager>()->InternalState(), LiveUpdateState::Done);
    // The next pass tries again; with no game data offered any more the start-up goes on, with
    // the built-in bundles.
    localserver::StartupScript(::vyk::nettest::Opts(localserver::StartupMode::Normal)).Install(server->protocol);
    ASSERT_TRUE(RunUntil([&] { return JobFinished("GAME_DATA_LOADED"); }));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(AshveldAssetManager::VERSION_KEY));
    EXPECT_TRUE(DevLogged("Loading all assets from game_data bundle (built-in: "));
    ::vyk::quillon::testing::TearDownInstalledClient(container, engine);
    server.reset();
    {
      std::lock_guard guard(logLock);
      logLines.clear();
    }
    engine::PlayerPrefs::DeleteAll();
    fs::remove_all(folder / QuillonInstaller::BUNDLE_CACHE_FOLDER);
  }
}

TEST_F(InstallerLoopbackTest, WithoutOfferedGameDataNothingIsDownloadedOrStored) {
  const fs::path bundles = folder / "bundles";
  WriteFile(bundles / "Android" / "Android", R"({"bundles":{"game_data":"v1"}})");
  StartClient(::vyk::nettest::Opts(localserver::StartupMode::Normal), VYK_CLIENT_RESOURCES_DIR, bundles.string());
  ASSERT_TRUE(RunUntil([&] { return JobFinished("APP_AND_MAINTENANCE_UP_TO_DATE"); }));
  EXPECT_EQ(server->gameDataRequests.load(), 0);
  EXPECT_FALSE(engine::PlayerPrefs::HasKey(AshveldAssetManager::VERSION_KEY));
  EXPECT_FALSE(Logged("Game update"));
}

// --- indirect asset references ------------------------------------------------------------------

// Bundle art named by an indirect reference waits for the asset manager the installer bound, loads
// through it (counted there per asset) and goes back through it; built-in art comes from the
// client's resources.
TEST_F(InstallerLoopbackTest, IndirectReferencesLoadBundleArtThroughTheBoundAssetManager) {
  const fs::path builtIn = folder / "bundles" / "Android";
  const std::string art = ::vyk::testing::WriteBundle(builtIn, "art", {{"hero_01.png", "hero pixels"}});
  ::vyk::testing::WriteManifestBundle(builtIn, "Android", {{"art", art}});
  assetBundleFolder = builtIn.string();
  StartClient(::vyk::nettest::Opts(localserver::StartupMode::Normal), VYK_CLIENT_RESOURCES_DIR,
              (folder / "bundles").string());
  const IndirectTexture hero("Assets/Art/Heroes/hero_01.png", "art");
  std::shared_ptr<engine::Texture2D> answer;
  bool answered = false;
  hero.LoadAsync([&](std::shared_ptr<engine::Texture2D> pTexture) {
    answer = std::move(pTexture);
    answered = true;
  });
  ASSERT_TRUE(RunUntil([&] { return answered; }));
  EXPECT_TRUE(JobFinished(AshveldAssetManager::JOB_NAME));
  ASSERT_NE(answer, nullptr);
  EXPECT_EQ(answer->bytes(), "hero pixels");
  auto assets = container->Resolve<AshveldAssetManager>();
  EXPECT_EQ(assets->AssetReferenceCount("hero_01"), 1);
  hero.Unload();
  engine->Step(0.1f);
  EXPECT_EQ(assets->AssetReferenceCount("hero_01"), 0);
  EXPECT_EQ(hero.LoadedAsset(), nullptr);
  IndirectAssetBase::ClearAllReferences();
}

// Commander models come through row 36's loader from the bound asset manager, a fresh copy per
// load, and go back through it; row 38's battle pools register their start-up job.
TEST_F(InstallerLoopbackTest, CommanderModelsAndBattlePoolsComeFromTheirBoundLoaders) {
  const fs::path builtIn = folder / "bundles" / "Android";
  const std::string heroes = ::vyk::testing::WriteBundle(builtIn, "heroes", {{"commander_07.prefab", "model"}});
  ::vyk::testing::WriteManifestBundle(builtIn, "Android", {{"heroes", heroes}});
  assetBundleFolder = builtIn.string();
  StartClient(::vyk::nettest::Opts(localserver::StartupMode::Normal), VYK_CLIENT_RESOURCES_DIR,
              (folder / "bundles").string());
  ASSERT_TRUE(RunUntil([&] { return JobFinished(AshveldAssetManager::JOB_NAME); }));
  auto commanders = container->Resolve<ICommanderAssetManager>();
  std::vector<engine::GameObject*> copies;
  for (int i = 0; i < 2; ++i) commanders->LoadCommander("commander_07", [&](engine::GameObject* pCopy) { copies.push_back(pCopy); });
  engine::GameObject* missing = reinterpret_cast<engine::GameObject*>(1);
  bool missingAnswered = false;
  commanders->LoadCommander("commander_unknown", [&](engine::GameObject* pCopy) {
    missing = pCopy;
    missingAnswered = true;
  });
  ASSERT_TRUE(RunUntil([&] { return copies.size() == 2 && missingAnswered; }));
  ASSERT_NE(copies[0], nullptr);
  EXPECT_NE(copies[0], copies[1]);
  EXPECT_EQ(missing, nullptr) << "a model no bundle holds answers none";
  auto assets = container->Resolve<AshveldAssetManager>();
  EXPECT_EQ(assets->AssetReferenceCount("commander_07"), 2);
  commanders->UnloadCommander("commander_07");
  commanders->UnloadCommander("commander_07");
  EXPECT_EQ(assets->AssetReferenceCount("commander_07"), 0);

  auto battle = container->Resolve<BattleAssetManager>();
  EXPECT_EQ(container->Resolve<IBattleAssetManager>().get(), static_cast<IBattleAssetManager*>(battle.get()));
  // Its job waits at level 5 (behind managers this client does not have yet): registered there.
  auto job = container->Resolve<IInitializationManager>()->InitializationLoader().GetJobData(
      ".BattleAssetManager::InitializeSystem");
  ASSERT_NE(job, nullptr);
  EXPECT_EQ(job->LoadingLevel(), 5);
}

// Row 38's battle pools are ready once the client has started: their root waits across scene
// loads, and the device's low-memory warning empties the idle objects while borrowed ones stay.
TEST_F(InstallerLoopbackTest, TheBattlePoolsStartWithTheClient_ALowMemoryWarningEmptiesThem) {
  StartClient(localserver::StartupMode::Normal);
  const std::string job = ".BattleAssetManager::InitializeSystem";
  ASSERT_TRUE(RunUntil([&] { return JobFinished(job); })) << "the pools' start-up job ran";
  auto battle = container->Resolve<BattleAssetManager>();
  EXPECT_TRUE(battle->IsInitialized());
  ASSERT_NE(battle->Root(), nullptr);
  EXPECT_EQ(battle->Root()->gameObject()->name(), BattleAssetManager::ROOT_NAME);
  EXPECT_EQ(battle->Root()->gameObject()->scene().name(), "DontDestroyOnLoad");

  auto* shell = engine::GameObject::Create("Shell");
  battle->Load("sfx_shell", shell, 3);
  ASSERT_EQ(battle->IdleCount("sfx_shell"), 3);
  engine::GameObject* borrowed = nullptr;
  ASSERT_TRUE(battle->TryRequestResource("sfx_shell", borrowed));
  engine::Ref<engine::GameObject> kept(borrowed);
  EXPECT_TRUE(borrowed->activeSelf());
  engine->RaiseLowMemory();
  engine->Step(0.1f);
  EXPECT_EQ(battle->IdleCount("sfx_shell"), 0) << "the warning reached the pools";
  EXPECT_NE(kept.Get(), nullptr) << "a borrowed object stays the caller's";
  engine::Destroy(shell);
}

// Row 37's map loader takes its templates from the client's built-in resources and answers
// every load: an instance where a template is found, none where the tables give no name.
TEST_F(InstallerLoopbackTest, TheMapLoaderAnswersFromTheBuiltInResources) {
  const fs::path resources = folder / "resources";
  fs::copy(VYK_CLIENT_RESOURCES_DIR, resources, fs::copy_options::recursive);
  ::vyk::testing::WriteBytes(resources / "Debug" / "Map" / "map_teleport_draggable_template.prefab", "marker");
  // The engine's built-in resources are the client's resources folder, as client/main sets them.
  const std::string previousResources = engine::Resources::Folder();
  engine::Resources::SetFolder(resources.string());
  struct Restore {
    std::string folder;
    ~Restore() { engine::Resources::SetFolder(folder); }
  } restore{previousResources};
  StartClient(::vyk::nettest::Opts(localserver::StartupMode::Normal), resources.string(), "");
  ASSERT_TRUE(RunUntil([&] { return JobFinished("GAME_DATA_LOADED"); }));
  auto map = container->Resolve<IMapAssetManager>();
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(std::dynamic_pointer_cast<MapAssetManager>(map), container->Resolve<MapAssetManager>());
  engine::GameObject* marker = nullptr;
  map->LoadTeleportPlacement([&](engine::GameObject* pInstance) { marker = pInstance; });
  ASSERT_NE(marker, nullptr);
  EXPECT_TRUE(marker->activeSelf());
  bool answered = false;
  engine::GameObject* base = reinterpret_cast<engine::GameObject*>(1);
  map->LoadBase(1, [&](engine::GameObject* pInstance) {
    base = pInstance;
    answered = true;
  });
  ASSERT_TRUE(RunUntil([&] { return answered; }));
  EXPECT_EQ(base, nullptr) << "the sample world has no map tiles";
  map->ReturnAsset(marker);
  engine::GameObject* again = nullptr;
  map->LoadTeleportPlacement([&](engine::GameObject* pInstance) { again = pInstance; });
  EXPECT_EQ(again, marker) << "the pooled marker comes back";
  // The map lights what it makes with the game data's baked lightmaps, through the bound applier.
  EXPECT_NE(std::dynamic_pointer_cast<LightmapApplier>(container->Resolve<ILightmapApplier>()), nullptr);
  // The logical map scene is its start-up job at level 5 (behind managers this client lacks).
  auto job = container->Resolve<IInitializationManager>()->InitializationLoader().GetJobData(MapAssetManager::JOB_NAME);
  ASSERT_NE(job, nullptr);
  EXPECT_EQ(job->LoadingLevel(), 5);
}

}  // namespace
}  // namespace vyk::quillon

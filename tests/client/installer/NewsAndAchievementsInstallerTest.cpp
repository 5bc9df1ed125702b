// The news service and the platform achievement bridge as the installer binds them: the news
// service's start-up job reads the blob "NewsBlob" from the bound blob store and the automatic
// pop-up shows only unseen items; the bridge's job adds a handler that signs in on the bound
// platform achievement service, answering on the engine's frames.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "app/device/AndroidOBBDownloader.h"
#include "app/flow/LoadingScreenScene.h"
#include "client/installer/QuillonInstaller.h"
#include "app/runtime/TaskRunner.h"
#include "app/services/IBlobManager.h"
#include "app/services/IWindowUIManager.h"
#include "app/startup/IInitializationManager.h"
#include "core/IMainLoopUtility.h"
#include "core/ScriptableVariableDatabase.h"
#include "data/core/NewsGameData.h"
#include "log/Debug.h"
#include "platform/engine/Application.h"
#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Screen.h"
#include "platform/sdk/AchievementSdk.h"
#include "social/quests/news/NewsManager.h"
#include "social/quests/tasks/PlatformAchievements.h"
#include "social/quests/tasks/SocialAchievementManager.h"
#include "tests/app/NullGameData.h"
#include "tests/client/installer/InstallerTestSupport.h"
#include "tests/logic/ActionTestSupport.h"
#include "tests/support/TestPlatformSettings.h"

namespace vyk::quillon {
namespace {

using Stage = QuillonInstaller::KickoffStage;

// A blob store over texts held in memory: a read answers the key's text (none: the empty text),
// a save stores the record's text and counts. Ready at once.
class MemoryBlobs final : public IBlobManager {
 public:
  explicit MemoryBlobs(std::shared_ptr<library::IMainLoopUtility> pMainLoop) : runner(std::move(pMainLoop)) {}
  std::shared_ptr<library::ITask<std::string>> GetStringData(const std::string& pKey) override {
    auto task = runner.CreateDummyTask<std::string>();
    task->Set(Text(pKey).value_or(std::string()));
    return task;
  }
  bool IsReady() override { return true; }
  bool IsDataReady() override { return true; }

  std::optional<std::string> Text(const std::string& pKey) {
    std::lock_guard guard(lock);
    auto found = texts.find(pKey);
    return found == texts.end() ? std::nullopt : std::optional<std::string>(found->second);
  }
  void SetText(const std::string& pKey, std::string pText) {
    std::lock_guard guard(lock);
    texts[pKey] = std::move(pText);
  }
  int Saves() {
    std::lock_guard guard(lock);
    return saves;
  }

 protected:
  library::ITaskRunner& BlobTaskRunner() override { return runner; }
  std::optional<std::string> GetCachedStringData(const std::string& pKey) override { return Text(pKey); }
  std::shared_ptr<library::ITask<void>> SaveStorageRecord(std::shared_ptr<IStorage> pRecord,
                                                          std::function<std::string()> pSerialize) override {
    pRecord->SetVersion(pRecord->Version() + 1);
    {
      std::lock_guard guard(lock);
      texts[pRecord->Key()] = pSerialize();
      ++saves;
    }
    auto task = runner.CreateDummyTask();
    task->Done();
    return task;
  }

 private:
  std::mutex lock;
  std::map<std::string, std::string> texts;
  int saves = 0;
  library::TaskRunner runner;
};

// Game data with a news table of the test's rows.
class NewsTables final : public testing::NullGameData {
 public:
  std::shared_ptr<const NewsGameData> News() const override { return news; }
  void Rows(const std::vector<int32_t>& pIds) {
    data::NewsGameDataStorage storage;
    for (const int32_t id : pIds) {
      data::NewsData row;
      row.Id = id;
      row.LocReference = "NEWS_" + std::to_string(id);
      storage.news.push_back(row);
    }
    news = std::make_shared<const NewsGameData>(std::move(storage));
  }
  std::shared_ptr<const NewsGameData> news;
};

// Runs start-up job routines by hand.
class RoutineHost final : public engine::Component {};

std::string BlobText(const std::string& pData, int pVersion = 4) {
  return "{\"_key\":\"NewsBlob\",\"_version\":" + std::to_string(pVersion) + ",\"_data\":\"" + pData + "\"}";
}

class NewsAndAchievementsInstallerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AndroidOBBDownloader::ResetState();
    engine = std::make_unique<engine::Engine>();
    LoadingScreenScene::Register();
    host = engine::GameObject::Create("JobHost")->AddComponent<RoutineHost>();
    container = std::make_unique<di::Container>();
    installer = engine::GameObject::Create("SceneContext")->AddComponent<QuillonInstaller>();
    auto settings = std::make_shared<GameSettings>();
    settings->platformSettings = testing::TestPlatformSettings();
    installer->SetGameSettings(settings);
    installer->SetContainer(container.get());
    oldSink = Debug::SetLineSink([this](const LogLine& pLine) {
      std::lock_guard guard(logLock);
      logLines.emplace_back(pLine.message);
    });
  }

  void TearDown() override {
    testing::TearDownInstalledClient(container, engine);
    Debug::SetLineSink(oldSink);
    library::ScriptableVariableDatabase::SetInstance(nullptr);
    AndroidOBBDownloader::ResetState();
    engine::Application::ResetToDefaults();
    engine::Screen::ResetToDefaults();
  }

  // Installs with the test's blob store and game data, and steps until the table is bound.
  void Install() {
    installer->InstallBindings();
    blobs = std::make_shared<MemoryBlobs>(container->Resolve<library::IMainLoopUtility>());
    container->BindInstance<IBlobManager>(blobs);
    for (int i = 0; i < 10 && installer->Stage() != Stage::Started && installer->Stage() != Stage::Failed; ++i) Step();
    ASSERT_EQ(installer->Stage(), Stage::Started) << installer->StartupFailureText();
  }

  void Step(int pFrames = 1) {
    for (int i = 0; i < pFrames; ++i) engine->Step(1.0f / 30);
  }
  bool RunUntil(const std::function<bool()>& pDone) {
    return testing::RunFramesUntil(*engine, pDone, 300, std::chrono::seconds(10));
  }

  // A news service over the test's news table and the client's blob store and scheduler (the
  // client's game data has no news table without a server).
  std::shared_ptr<news::NewsManager> MakeNews() {
    return std::make_shared<news::NewsManager>(tables, container->Resolve<IBlobManager>(),
                                               container->TryResolve<library::IScheduler>());
  }
  int LogCount(const std::string& pPart) {
    std::lock_guard guard(logLock);
    int count = 0;
    for (const auto& line : logLines) count += line.find(pPart) != std::string::npos ? 1 : 0;
    return count;
  }

  // The item texts of each news pop-up opened so far.
  std::vector<std::vector<std::string>> Popups() const {
    std::vector<std::vector<std::string>> popups;
    for (const auto& command : windows->stack.commands) {
      const auto popup = std::dynamic_pointer_cast<VariableContentUIData>(command.data);
      if (!popup || popup->contentReference != "NewsPopup") continue;
      std::vector<std::string> items;
      for (const library::Value& entry : *popup->contentContext->at("content").AsList()) {
        items.push_back(entry.AsDictionary()->at("LocNameReference").ToString());
      }
      popups.push_back(items);
    }
    return popups;
  }

  bool Logged(const std::string& pPart) {
    std::lock_guard guard(logLock);
    for (const auto& line : logLines) {
      if (line.find(pPart) != std::string::npos) return true;
    }
    return false;
  }  // Ordinary and warning lines are written in developer builds only (the shipped configuration
  // compiles them out): a check that reads one holds there and passes in the shipped build,
  // where the state checked beside it still holds.
  bool DevLogged(const std::string& pPart) {
#if defined(VYK_DEBUG)
    return Logged(pPart);
#else
    static_cast<void>(pPart);
    return true;
#endif
  }


  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<di::Container> container;
  QuillonInstaller* installer = nullptr;
  std::shared_ptr<MemoryBlobs> blobs;
  std::shared_ptr<NewsTables> tables = std::make_shared<NewsTables>();
  std::shared_ptr<testing::StackWindowManager> windows = std::make_shared<testing::StackWindowManager>();
  RoutineHost* host = nullptr;
  std::mutex logLock;
  std::vector<std::string> logLines;
  Debug::LineSink oldSink;
};

// Row 73 binds the news service under its contract and its class and declares its start-up job.
TEST_F(NewsAndAchievementsInstallerTest, RowSeventyThreeBindsTheNewsServiceWithItsBlobJob) {
  Install();
  auto manager = container->TryResolve<news::NewsManager>();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(container->TryResolve<INewsManager>().get(), static_cast<INewsManager*>(manager.get()));
  auto startup = container->Resolve<IInitializationManager>();
  auto job = startup->InitializationLoader().GetJobData("VYK.Quillon.News.NewsManager::InitializeManager");
  ASSERT_NE(job, nullptr);
  EXPECT_EQ(job->LoadingLevel(), 5);
  for (const char* dependency :
       {"PLAYER_BASE_BUILDINGS", "GAME_HUDS", "PRELOAD_UI", "UI_PLAYER_BASE_WORLD_UI", "BLOB_MANAGER_READY"}) {
    EXPECT_NE(std::find(job->Dependencies().begin(), job->Dependencies().end(), dependency), job->Dependencies().end())
        << dependency;
  }
  // Its job reads the seen ids from the bound blob store: 08 03 08 00 08 07 is 3, 0, 7.
  blobs->SetText("NewsBlob", BlobText("CAMIAAgH"));
  host->StartCoroutine(manager->InitializeManager());
  ASSERT_TRUE(RunUntil([&] { return manager->IsInitialized(); }));
  EXPECT_EQ(manager->SeenIds(), (std::vector<int32_t>{3, 0, 7}));
  EXPECT_FALSE(manager->StoredBlobUnreadable());
  manager->Reset();
  EXPECT_TRUE(manager->SeenIds().empty());
  EXPECT_FALSE(manager->IsInitialized());
}

// What the stored blob holds decides which items the automatic pop-up shows; the ids it shows are
// appended and saved once; a stored text that cannot be read is named in the log and kept.
TEST_F(NewsAndAchievementsInstallerTest, TheStoredSeenIdsDecideTheAutomaticPopupAndWhatIsSaved) {
  struct Case {
    const char* what;
    std::optional<std::string> stored;   // the blob's text; none: the key has none
    std::vector<std::string> shown;      // the pop-up's items; empty: no pop-up
    std::optional<std::string> savedData;  // the "_data" of the text saved; none: nothing saved
    bool unreadable;
  };
  // The data texts are the Base64 of the ids' varint fields, computed by hand:
  // python: base64.b64encode(bytes([8, 1, 8, 2, 8, 3])) == b"CAEIAggD"
  const std::vector<Case> cases = {
      {"no blob yet", std::nullopt, {"NEWS_1", "NEWS_2", "NEWS_3"}, "CAEIAggD", false},
      {"an empty list", BlobText(""), {"NEWS_1", "NEWS_2", "NEWS_3"}, "CAEIAggD", false},
      // 08 02: item 2 seen; 2 then 1, 3 appended: 08 02 08 01 08 03
      {"item 2 seen", BlobText("CAI="), {"NEWS_1", "NEWS_3"}, "CAIIAQgD", false},
      // 0A 03 01 02 03: the packed form of 1, 2, 3
      {"all seen, packed", BlobText("CgMBAgM="), {}, std::nullopt, false},
      // 08 03 08 00 08 07: item 3 seen; 0 and 7, which the table lacks, stay; 1 and 2 appended
      {"other ids seen", BlobText("CAMIAAgH"), {"NEWS_1", "NEWS_2"}, "CAMIAAgHCAEIAg==", false},
      {"not Base64", BlobText("not base64!"), {"NEWS_1", "NEWS_2", "NEWS_3"}, std::nullopt, true},
      // 08 alone: a field whose varint is cut off
      {"bytes that do not decode", BlobText("CA=="), {"NEWS_1", "NEWS_2", "NEWS_3"}, std::nullopt, true},
      {"no storage record", std::string("{{{"), {"NEWS_1", "NEWS_2", "NEWS_3"}, std::nullopt, true},
  };
  Install();
  container->BindInstance<IWindowUIManager>(windows);
  tables->Rows({1, 2, 3});
  auto manager = MakeNews();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    manager->Reset();
    windows->stack.commands.clear();
    if (c.stored) {
      blobs->SetText("NewsBlob", *c.stored);
    } else {
      blobs->SetText("NewsBlob", "");
    }
    const int savesBefore = blobs->Saves();
    const int errorsBefore = LogCount("The blob \"NewsBlob\" cannot be read");
    host->StartCoroutine(manager->InitializeManager());
    ASSERT_TRUE(RunUntil([&] { return manager->IsInitialized(); }));
    EXPECT_EQ(manager->StoredBlobUnreadable(), c.unreadable);
    EXPECT_EQ(LogCount("The blob \"NewsBlob\" cannot be read"), errorsBefore + (c.unreadable ? 1 : 0));

    manager->ShowNews();
    Step(3);  // the save's continuation runs on the main loop
    const auto popups = Popups();
    if (c.shown.empty()) {
      EXPECT_TRUE(popups.empty());
    } else {
      ASSERT_EQ(popups.size(), 1U);
      EXPECT_EQ(popups[0], c.shown);
    }
    if (c.savedData) {
      EXPECT_EQ(blobs->Saves(), savesBefore + 1);
      const auto text = blobs->Text("NewsBlob");
      ASSERT_TRUE(text);
      EXPECT_NE(text->find("\"_data\": \"" + *c.savedData + "\""), std::string::npos) << *text;
      EXPECT_NE(text->find("\"_key\": \"NewsBlob\""), std::string::npos) << *text;
    } else {
      EXPECT_EQ(blobs->Saves(), savesBefore) << "nothing written";
      EXPECT_EQ(blobs->Text("NewsBlob").value_or(""), c.stored.value_or("")) << "the stored text is kept";
    }

    // The items shown are seen: a second call shows and saves nothing.
    const int savesAfter = blobs->Saves();
    manager->ShowNews();
    Step(3);
    EXPECT_EQ(Popups().size(), popups.size());
    EXPECT_EQ(blobs->Saves(), savesAfter);
  }
  EXPECT_TRUE(Logged("The blob \"NewsBlob\" cannot be read"));
}

// The switch and the other entry points, on the bound service after its job: switching off holds
// the pop-up and marks nothing; switching on shows the unseen items at once; an item added later
// is shown alone; every item is shown by ShowAllNews, which marks nothing.
TEST_F(NewsAndAchievementsInstallerTest, TheSwitchHoldsThePopupAndAllNewsMarksNothing) {
  Install();
  container->BindInstance<IWindowUIManager>(windows);
  tables->Rows({1, 2, 3});
  auto manager = MakeNews();
  manager->ShowNews();
  EXPECT_TRUE(Popups().empty()) << "before the seen ids are loaded nothing shows";
  host->StartCoroutine(manager->InitializeManager());
  ASSERT_TRUE(RunUntil([&] { return manager->IsInitialized(); }));

  manager->SetShowNews(false);
  manager->ShowNews();
  EXPECT_TRUE(Popups().empty());
  EXPECT_TRUE(manager->SeenIds().empty()) << "nothing marked while switched off";
  manager->SetShowNews(true);
  ASSERT_EQ(Popups().size(), 1U);
  EXPECT_EQ(Popups()[0], (std::vector<std::string>{"NEWS_1", "NEWS_2", "NEWS_3"}));

  tables->Rows({1, 2, 3, 4});
  manager->ShowNews();
  ASSERT_EQ(Popups().size(), 2U);
  EXPECT_EQ(Popups()[1], (std::vector<std::string>{"NEWS_4"}));
  manager->ShowAllNews();
  ASSERT_EQ(Popups().size(), 3U);
  EXPECT_EQ(Popups()[2], (std::vector<std::string>{"NEWS_1", "NEWS_2", "NEWS_3", "NEWS_4"}));
  EXPECT_EQ(manager->SeenIds(), (std::vector<int32_t>{1, 2, 3, 4}));

  // An empty table: ShowNews opens nothing, ShowAllNews an empty pop-up.
  tables->Rows({});
  manager->ShowNews();
  manager->ShowAllNews();
  ASSERT_EQ(Popups().size(), 4U);
  EXPECT_TRUE(Popups()[3].empty());

  // Without a game stack nothing opens and nothing is marked.
  tables->Rows({1, 2, 3, 4, 5});
  windows->current = nullptr;
  manager->ShowNews();
  EXPECT_EQ(manager->SeenIds(), (std::vector<int32_t>{1, 2, 3, 4}));
  windows->current = &windows->stack;
  manager->ShowNews();
  ASSERT_EQ(Popups().size(), 5U);
  EXPECT_EQ(Popups()[4], (std::vector<std::string>{"NEWS_5"}));
}

// An id the table lists twice is shown by the automatic pop-up once, at its first row, and saved
// once; every row shows in the pop-up of all news. The switch outlives a reset.
TEST_F(NewsAndAchievementsInstallerTest, ARepeatedIdShowsOnceAndTheSwitchOutlivesAReset) {
  Install();
  container->BindInstance<IWindowUIManager>(windows);
  tables->Rows({1, 2, 1});
  auto manager = MakeNews();
  host->StartCoroutine(manager->InitializeManager());
  ASSERT_TRUE(RunUntil([&] { return manager->IsInitialized(); }));
  manager->ShowNews();
  Step(3);
  ASSERT_EQ(Popups().size(), 1U);
  EXPECT_EQ(Popups()[0], (std::vector<std::string>{"NEWS_1", "NEWS_2"}));
  EXPECT_EQ(manager->SeenIds(), (std::vector<int32_t>{1, 2}));
  // python: base64.b64encode(bytes([8, 1, 8, 2])) == b"CAEIAg=="
  const auto text = blobs->Text("NewsBlob");
  ASSERT_TRUE(text);
  EXPECT_NE(text->find("\"_data\": \"CAEIAg==\""), std::string::npos) << *text;
  manager->ShowAllNews();
  ASSERT_EQ(Popups().size(), 2U);
  EXPECT_EQ(Popups()[1], (std::vector<std::string>{"NEWS_1", "NEWS_2", "NEWS_1"}));

  // Switched off, reset and loaded again: the switch holds the pop-up still.
  manager->SetShowNews(false);
  manager->Reset();
  blobs->SetText("NewsBlob", "");
  host->StartCoroutine(manager->InitializeManager());
  ASSERT_TRUE(RunUntil([&] { return manager->IsInitialized(); }));
  manager->ShowNews();
  EXPECT_EQ(Popups().size(), 2U);
  EXPECT_TRUE(manager->SeenIds().empty());
  manager->SetShowNews(true);
  ASSERT_EQ(Popups().size(), 3U);
  EXPECT_EQ(Popups()[2], (std::vector<std::string>{"NEWS_1", "NEWS_2"}));
}

// The installer's window services register the live event windows' scenes and say so.
TEST_F(NewsAndAchievementsInstallerTest, TheLiveEventWindowScenesAreRegisteredByTheWindowServices) {
  Install();
  EXPECT_TRUE(DevLogged("The live event window scenes are registered: CalendarEventListUI, CalendarEventDetailsUI, EventUI, VipUI."));
  for (const char* scene : {"CalendarEventListUI", "CalendarEventDetailsUI", "EventUI", "VipUI"}) {
    EXPECT_TRUE(engine::SceneManager::IsSceneRegistered(scene)) << scene;
  }
}

// Row 90 binds the scripted platform achievement service; the bridge's job adds the general
// handler and one that signs in on that service, answered on the engine's frames.
TEST_F(NewsAndAchievementsInstallerTest, RowNinetyBindsThePlatformAchievementsWhoseHandlerSignsInOnTheFrames) {
  Install();
  auto platform = container->TryResolve<sdk::ScriptedAchievementSdk>();
  ASSERT_NE(platform, nullptr);
  EXPECT_EQ(container->TryResolve<sdk::IAchievementSdk>(), std::static_pointer_cast<sdk::IAchievementSdk>(platform));
  auto manager = container->TryResolve<SocialAchievementManager>();
  ASSERT_NE(manager, nullptr);
  manager->InitializeManager();
  ASSERT_EQ(manager->Handlers().size(), 2U);
  EXPECT_FALSE(manager->Handlers()[0]->IsConnecting) << "the general handler never connects";
  const auto handler = std::dynamic_pointer_cast<PlatformAchievements>(manager->Handlers()[1]);
  ASSERT_NE(handler, nullptr);
  EXPECT_TRUE(handler->IsConnecting);
  EXPECT_FALSE(handler->IsConnected);
  ASSERT_TRUE(RunUntil([&] { return handler->IsConnected; }));
  EXPECT_FALSE(handler->IsConnecting);
  EXPECT_TRUE(platform->IsAuthenticated());
  manager->SetupSocialConnection();
  Step(2);
  ASSERT_EQ(platform->Calls().size(), 1U) << "a connected handler is not asked to connect again";

  // A refused sign-in after a reset leaves the handler unconnected, logged, and asked again.
  manager->ResetManager();
  platform->ScriptSignInFailure("player declined");
  manager->InitializeManager();
  const auto again = std::dynamic_pointer_cast<PlatformAchievements>(manager->Handlers().at(1));
  ASSERT_NE(again, nullptr);
  ASSERT_TRUE(RunUntil([&] { return !again->IsConnecting; }));
  EXPECT_FALSE(again->IsConnected);
  EXPECT_TRUE(DevLogged("refused the achievement sign-in: player declined"));
  platform->ScriptSignInSuccess();
  manager->SetupSocialConnection();
  ASSERT_TRUE(RunUntil([&] { return again->IsConnected; }));
}

}  // namespace
}  // namespace vyk::quillon

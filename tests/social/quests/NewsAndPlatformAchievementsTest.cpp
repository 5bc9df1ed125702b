// The news pop-up of every item, and the platform achievement bridge's handlers and start-up job.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/runtime/GameContainer.h"
#include "core/DataCenter.h"
#include "data/core/NewsGameData.h"
#include "platform/di/Container.h"
#include "social/quests/news/NewsManager.h"
#include "social/quests/tasks/SocialAchievementManager.h"
#include "app/runtime/ITask.h"
#include "core/UserSharedData.h"
#include "data/core/AchievementGameData.h"
#include "platform/sdk/AchievementSdk.h"
#include "social/quests/tasks/AchievementManager.h"
#include "social/quests/tasks/PlatformAchievements.h"
#include "tests/app/NullGameData.h"
#include "tests/logic/ActionTestSupport.h"

namespace vyk::quillon {
namespace {

// The table is a public field that starts null, so a test can leave it missing or swap it after
// the manager has been built.
class NewsTables final : public testing::NullGameData {
 public:
  std::shared_ptr<const NewsGameData> News() const override { return news; }
  std::shared_ptr<const NewsGameData> news;
};

data::NewsData Item(int32_t pId, const std::string& pText) {
  data::NewsData row;
  row.Id = pId;
  row.LocReference = pText;
  return row;
}

class NewsManagerTest : public ::testing::Test {
 protected:
  // The global container is set to the address of a fixture member, so TearDown has to clear it
  // before the fixture is destroyed, or later code would find a dangling pointer.
  void SetUp() override { library::GameContainer::SetDiContainer(&container); }
  void TearDown() override { library::GameContainer::SetDiContainer(nullptr); }
  void Table(std::vector<data::NewsData> pRows) {
    data::NewsGameDataStorage storage;
    storage.news = std::move(pRows);
    tables->news = std::make_shared<const NewsGameData>(std::move(storage));
  }
  // The "LocNameReference" of each content entry of the pop-up opened at pIndex.
  std::vector<std::string> Shown(size_t pIndex) const {
    const auto popup = std::dynamic_pointer_cast<VariableContentUIData>(windows->stack.commands.at(pIndex).data);
    std::vector<std::string> shown;
    for (const library::Value& entry : *popup->contentContext->at("content").AsList()) {
      const auto& item = entry.AsDictionary();
      // Each entry carries its text reference and nothing else, so a key added to the entries is
      // noticed here.
      EXPECT_EQ(item->size(), 1U);
      shown.push_back(item->at("LocNameReference").ToString());
    }
    return shown;
  }

  di::Container container;
  std::shared_ptr<NewsTables> tables = std::make_shared<NewsTables>();
  std::shared_ptr<testing::StackWindowManager> windows = std::make_shared<testing::StackWindowManager>();
};

TEST_F(NewsManagerTest, AllNewsOpensThePopupWithEveryItemInTableOrder) {
  // The window manager is not passed to the news manager; it is found through the global container
  // set in SetUp.
  container.BindInstance<IWindowUIManager>(windows);
  // The order 3, 1, 2 is sorted neither by id nor by text, so a manager that sorted the rows would
  // be caught.
  Table({Item(3, "NEWS_C"), Item(1, "NEWS_A"), Item(2, "NEWS_B")});
  news::NewsManager manager(tables, nullptr);
  manager.ShowAllNews();
  // The data field is left null here although the recorded command does carry data, which is
  // checked on its own below.
  ASSERT_EQ(windows->stack.commands, (std::vector<testing::StackCommand>{{"Open", "VariableContentUI", "NewsPopup", nullptr}}));
  const auto popup = std::dynamic_pointer_cast<VariableContentUIData>(windows->stack.commands[0].data);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->contentReference, "NewsPopup");
  EXPECT_TRUE(popup->isBlocksGestures);
  std::vector<std::string> keys;
  for (const auto& [key, value] : *popup->contentContext) keys.push_back(key);
  // The order of the keys is part of the check: the context keeps them as inserted, not
  // alphabetically.
  EXPECT_EQ(keys, (std::vector<std::string>{"title", "description", "content"}));
  EXPECT_EQ(popup->contentContext->at("title").ToString(), "NewsTitle");
  EXPECT_EQ(popup->contentContext->at("description").ToString(), "NewsDescription");
  EXPECT_EQ(Shown(0), (std::vector<std::string>{"NEWS_C", "NEWS_A", "NEWS_B"}));

  manager.ShowAllNews();  // nothing is marked seen: all of them again, in a context of their own
  ASSERT_EQ(windows->stack.commands.size(), 2U);
  EXPECT_EQ(Shown(1), (std::vector<std::string>{"NEWS_C", "NEWS_A", "NEWS_B"}));
  // Each call needs a fresh context. Sharing one would let the second call change the list that
  // the first pop-up still holds, for example growing it from 3 entries to 6.
  EXPECT_NE(std::dynamic_pointer_cast<VariableContentUIData>(windows->stack.commands[1].data)->contentContext,
            popup->contentContext);
  EXPECT_EQ(Shown(0).size(), 3U) << "the first pop-up keeps its list";
}

TEST_F(NewsManagerTest, AnEmptyOrMissingTableStillOpensThePopupAndNoWindowManagerOpensNothing) {
  // Built before any window manager is bound, and the same object opens pop-ups once one is. The
  // lookup therefore has to happen at each call, not in the constructor.
  news::NewsManager manager(tables, nullptr);
  manager.ShowAllNews();  // no window manager yet
  EXPECT_TRUE(windows->stack.commands.empty());
  // The content list exists even when nothing could be opened, so readers of the context get an
  // empty list rather than a missing key.
  EXPECT_EQ(manager.ModelContext()->at("content").AsList()->size(), 0U);
  container.BindInstance<IWindowUIManager>(windows);
  manager.ShowAllNews();  // no table
  // An existing table with no rows, as opposed to the null table of the call before; both must
  // open an empty pop-up.
  Table({});
  manager.ShowAllNews();
  // Two pop-ups for three calls: the first call, without a window manager, was dropped and is not
  // made up for later.
  ASSERT_EQ(windows->stack.commands.size(), 2U);
  EXPECT_TRUE(Shown(0).empty());
  EXPECT_TRUE(Shown(1).empty());
}

// Counts its connection requests; connecting or connected as the test sets it.
class CountingHandler final : public SocialAchievements {
 public:
  // The base gets neither data center nor tables, which is enough here because the tests use only
  // the two flags and the counters.
  CountingHandler(bool pConnecting, bool pConnected) : SocialAchievements(nullptr, nullptr) {
    IsConnecting = pConnecting;
    IsConnected = pConnected;
  }
  // The flags are left as they were, so an idle handler stays idle and is asked again at the next
  // call.
  void SetupConnection() override { ++setups; }
  // Replaces the base disposal and only counts, so a handler can still be inspected after the
  // manager has dropped it.
  void Dispose() override { ++disposals; }
  int setups = 0;
  int disposals = 0;
};

TEST(SocialAchievementManagerTest, OnlyHandlersNeitherConnectedNorConnectingAreAskedToConnect) {
  SocialAchievementManager manager(nullptr, std::make_shared<library::DataCenter>());
  auto idle = std::make_shared<CountingHandler>(false, false);
  auto connecting = std::make_shared<CountingHandler>(true, false);
  auto connected = std::make_shared<CountingHandler>(false, true);
  // Either flag alone is enough to hold back the request, and having both set changes nothing.
  auto both = std::make_shared<CountingHandler>(true, true);
  for (const auto& handler : {idle, connecting, connected, both}) manager.AddHandler(handler);
  manager.SetupSocialConnection();
  manager.SetupSocialConnection();
  // The manager keeps no memory of having asked: it looks at the flags at each call, and this
  // handler never leaves the idle state.
  EXPECT_EQ(idle->setups, 2);
  EXPECT_EQ(connecting->setups + connected->setups + both->setups, 0);
  manager.Dispose();
  EXPECT_TRUE(manager.Handlers().empty());
  // The test's own pointers keep the handlers alive, so their counters can be read after the
  // manager has let go of them.
  EXPECT_EQ(idle->disposals + connecting->disposals + connected->disposals + both->disposals, 4);
  manager.SetupSocialConnection();
  EXPECT_EQ(idle->setups, 2) << "a disposed handler is asked nothing";
}

TEST(SocialAchievementManagerTest, TheStartUpJobReplacesTheHandlersWithOneGeneralHandlerOnceUntilAReset) {
  SocialAchievementManager manager(nullptr, std::make_shared<library::DataCenter>());
  auto old = std::make_shared<CountingHandler>(false, false);
  manager.AddHandler(old);
  manager.InitializeManager();
  EXPECT_EQ(old->disposals, 1);
  // The old handler is disposed before any connection is set up; otherwise it would have been
  // asked, being idle.
  EXPECT_EQ(old->setups, 0);
  ASSERT_EQ(manager.Handlers().size(), 1U);
  const auto general = manager.Handlers()[0];
  EXPECT_FALSE(general->IsConnected) << "the general handler never connects";
  EXPECT_FALSE(general->IsConnecting);
  EXPECT_TRUE(manager.IsInitialized());
  manager.InitializeManager();
  EXPECT_EQ(manager.Handlers()[0], general) << "a second run does nothing";
  manager.ResetManager();
  EXPECT_TRUE(manager.Handlers().empty());
  EXPECT_FALSE(manager.IsInitialized());
  // The reset cleared the initialised state, so the job runs in full again instead of returning
  // early as the second run did.
  manager.InitializeManager();
  ASSERT_EQ(manager.Handlers().size(), 1U);
  // The test still holds the first handler, so its address cannot have been reused and the
  // comparison is meaningful.
  EXPECT_NE(manager.Handlers()[0], general);
}


// --- platform handlers and the records they follow ----------------------------------------------

class AchievementTables final : public testing::NullGameData {
 public:
  std::shared_ptr<const AchievementGameData> Achievement() const override { return table; }
  std::shared_ptr<const AchievementGameData> table;
};

// A published user record that has no user in it. Handlers receive the record itself, so the hook
// below logs "user" although CurrentUserInfo is null.
class NoUser final : public UserSharedData {
 public:
  std::shared_ptr<IUserInfo> CurrentUserInfo() const override { return nullptr; }
  int64_t CurrentUserPower() const override { return 0; }
  std::vector<int64_t> GetBlockedPlayerIDs() const override { return {}; }
  std::shared_ptr<library::ITask<std::vector<int64_t>>> FetchBlockedPlayerIDs() override { return nullptr; }
  std::shared_ptr<library::ITask<void>> SaveBlockedPlayerIDsToBlob() override { return nullptr; }
};

// Writes what its hooks receive into a log.
class RecordingHandler final : public SocialAchievements {
 public:
  using SocialAchievements::SocialAchievements;
  void OnUserChanged(const std::shared_ptr<UserSharedData>& pUser) override {
    log.push_back(pUser ? "user" : "no user");
  }
  void OnRevealAchievement(const data::AchievementData& pRow) override { log.push_back("reveal " + std::to_string(pRow.Id)); }
  void UpdateAchievement(const data::AchievementData& pRow, const std::shared_ptr<objectives::IObjective>& pObjective,
                         bool pIsComplete) override {
    // The objective suffix appears only when an objective is passed. The expected logs below have
    // none, so these tests also pin down that a null objective is handed over.
    log.push_back("update " + std::to_string(pRow.Id) + (pIsComplete ? " complete" : " open") +
                  (pObjective ? " with objective" : ""));
  }
  std::vector<std::string> log;
};

data::AchievementData Achievement(int32_t pId, std::optional<std::string> pSocialRef) {
  data::AchievementData row;
  row.Id = pId;
  row.SocialRef = std::move(pSocialRef);
  return row;
}

class PlatformHandlerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    data::AchievementGameDataStorage storage;
    // Rows 1 and 4 name platform achievements; 2 names an empty one, 3 none.
    for (const auto& row : {Achievement(1, "p1"), Achievement(2, ""), Achievement(3, std::nullopt), Achievement(4, "p4")}) {
      storage.achievementById[row.Id] = row;
    }
    tables->table = std::make_shared<const AchievementGameData>(std::move(storage));
    // The container shares the fixture's record, so a completion added to the record is visible to
    // whoever reads the container.
    achievements = center->CreateDataContainer<achievement::AchievementSharedData>(achievement::AchievementSharedData::KEY,
                                                                                  record);
  }
  // The record is changed first and its followers told afterwards, so that they read the new state
  // when they are called.
  void Complete(int32_t pId) {
    record->AddCompleted(pId);
    achievements->NotifyChange();
  }

  std::shared_ptr<library::DataCenter> center = std::make_shared<library::DataCenter>();
  std::shared_ptr<AchievementTables> tables = std::make_shared<AchievementTables>();
  std::shared_ptr<achievement::AchievementSharedDataInternal> record =
      std::make_shared<achievement::AchievementSharedDataInternal>();
  std::shared_ptr<library::DataContainer<achievement::AchievementSharedData>> achievements;
};

TEST_F(PlatformHandlerTest, AConnectedHandlerGetsEveryRowNamingAPlatformAchievementAtEachRecordChange) {
  SocialAchievementManager manager(tables, center);
  auto handler = std::make_shared<RecordingHandler>(center, tables);
  manager.AddHandler(handler);
  EXPECT_TRUE(handler->log.empty()) << "no user record published: nothing at once";
  // The change is not queued for a handler that is offline. Row 4 still reaches it later, because
  // each update goes through the whole table and not just the row that changed.
  Complete(4);
  EXPECT_TRUE(handler->log.empty()) << "not connected";
  handler->IsConnected = true;
  Complete(1);
  // Rows 2 and 3 are missing because an empty reference is treated like an absent one.
  EXPECT_EQ(handler->log, (std::vector<std::string>{"update 1 complete", "update 4 complete"}));
  handler->log.clear();
  // Runs the same pass over the table with no change to the record, and repeats rows already
  // handed over; skipping repeats is left to the handler.
  manager.TriggerUpdate();
  EXPECT_EQ(handler->log, (std::vector<std::string>{"update 1 complete", "update 4 complete"}));
  handler->log.clear();

  // Reveals: rows the table has, named or not, while connected.
  struct Reveal {
    int32_t id;
    bool connected;
    std::vector<std::string> log;
  };
  // Row 3 has no platform name and is still passed on, so for reveals the handler has to check the
  // name itself. Id 9 is not in the table, and row 1 is tried both offline and online.
  for (const Reveal& c : std::vector<Reveal>{{3, true, {"reveal 3"}}, {9, true, {}}, {1, false, {}}, {1, true, {"reveal 1"}}}) {
    SCOPED_TRACE(c.id);
    handler->IsConnected = c.connected;
    handler->log.clear();
    manager.RevealAchievement(c.id);
    EXPECT_EQ(handler->log, c.log);
  }
}

// A row not yet complete is handed over all the same, marked open; only the named rows are.
TEST_F(PlatformHandlerTest, AnOpenRowIsHandedOverMarkedOpenBesideTheCompleteOnes) {
  SocialAchievementManager manager(tables, center);
  auto handler = std::make_shared<RecordingHandler>(center, tables);
  // Connected before it is added, so the first record change already reaches it.
  handler->IsConnected = true;
  manager.AddHandler(handler);
  Complete(4);
  EXPECT_EQ(handler->log, (std::vector<std::string>{"update 1 open", "update 4 complete"}));
  handler->log.clear();
  handler->IsConnecting = true;
  handler->IsConnected = false;
  manager.TriggerUpdate();
  EXPECT_TRUE(handler->log.empty()) << "connecting is not connected";
}

TEST_F(PlatformHandlerTest, TheUserRecordIsHandedOverAtOnceAndAtEachChangeUntilTheHandlerIsDisposedOrGone) {
  // Published before the handler is added; that is what makes the hook run during AddHandler and
  // not only at a later change.
  auto users = center->CreateDataContainer<UserSharedData>(UserSharedData::KEY, std::make_shared<NoUser>());
  SocialAchievementManager manager(tables, center);
  auto handler = std::make_shared<RecordingHandler>(center, tables);
  handler->IsConnected = true;
  manager.AddHandler(handler);
  // Only the user is handed over on adding. The achievements wait for a record change or a
  // TriggerUpdate, even though the handler is connected.
  EXPECT_EQ(handler->log, (std::vector<std::string>{"user"}));
  users->NotifyChange();
  EXPECT_EQ(handler->log.size(), 2U);

  manager.Dispose();  // disposes and drops the handler
  // Cleared after the disposal, so anything logged while disposing does not count, and both
  // records are then changed to test each subscription.
  handler->log.clear();
  users->NotifyChange();
  Complete(1);
  EXPECT_TRUE(handler->log.empty()) << "a disposed handler follows nothing";

  // A handler destroyed without a disposal is never called again either (a call would reach freed
  // memory, which the sanitizer build reports).
  {
    auto shortLived = std::make_shared<RecordingHandler>(center, tables);
    // Attached by hand without a manager, so this scope is the only owner and the handler is
    // destroyed at its end with its subscriptions never explicitly released.
    shortLived->Attach();
  }
  users->NotifyChange();
  Complete(4);
}

// The handler that reaches the platform: it signs in, unlocks complete rows once, retries refused
// unlocks and reveals named rows; answers after its disposal do nothing.
TEST_F(PlatformHandlerTest, ThePlatformHandlerUnlocksCompleteAchievementsOnceAfterItsSignIn) {
  auto platform = std::make_shared<sdk::ScriptedAchievementSdk>();
  platform->SetKnownIds({"p1", "p4"});
  // Nobody follows the record yet, so this completion can reach the platform only if the handler
  // goes through the table once signed in.
  Complete(1);  // before the sign-in
  // Passing an SDK adds a second handler after the general one, which is why the platform handler
  // is found at index 1.
  SocialAchievementManager manager(tables, center, platform);
  manager.InitializeManager();
  ASSERT_EQ(manager.Handlers().size(), 2U);
  auto handler = std::dynamic_pointer_cast<PlatformAchievements>(manager.Handlers()[1]);
  ASSERT_NE(handler, nullptr);
  EXPECT_TRUE(handler->IsConnecting);
  // The sign-in is answered only when the platform is pumped, so the handler stays in the
  // connecting state until here. The 1 is that single answer.
  EXPECT_EQ(platform->Pump(), 1);
  EXPECT_TRUE(handler->IsConnected);
  // The unlock is asked while the sign-in answer is being handled, so its own answer needs another
  // pump.
  platform->Pump();
  EXPECT_EQ(platform->Unlocked(), (std::set<std::string>{"p1"})) << "caught up at the sign-in";
  // Row 1 is already unlocked, and each of these two changes goes through the whole table, so the
  // handler has to remember what it has asked for. Without that, p1 would show up again in the
  // calls below.
  Complete(1);
  Complete(4);
  platform->Pump();
  using Kind = sdk::ScriptedAchievementSdk::CallKind;
  EXPECT_EQ(platform->Calls(), (std::vector<sdk::ScriptedAchievementSdk::Call>{
                                   {Kind::Authenticate, "", true}, {Kind::Unlock, "p1", true}, {Kind::Unlock, "p4", true}}))
      << "each unlock asked once";
  manager.RevealAchievement(4);
  manager.RevealAchievement(2);  // no platform name: nothing asked
  platform->Pump();
  EXPECT_EQ(platform->Revealed(), (std::set<std::string>{"p4"}));
  // The three calls from before plus the one reveal; the reveal of row 2, whose name is empty,
  // never got as far as the platform.
  EXPECT_EQ(platform->Calls().size(), 4U);
}

TEST_F(PlatformHandlerTest, ARefusedUnlockIsAskedAgainAtTheNextUpdate) {
  auto platform = std::make_shared<sdk::ScriptedAchievementSdk>();
  platform->SetKnownIds({"p1"});
  SocialAchievementManager manager(tables, center, platform);
  manager.InitializeManager();
  // Answers the sign-in. Nothing is complete yet, so no unlock follows from it.
  platform->Pump();
  Complete(4);  // the platform does not know p4: refused
  platform->Pump();
  auto handler = std::dynamic_pointer_cast<PlatformAchievements>(manager.Handlers().at(1));
  ASSERT_NE(handler, nullptr);
  // A refusal takes the id out of the requested set. If it stayed there, the handler would treat
  // it as already asked and never try again.
  EXPECT_FALSE(handler->UnlockRequested().contains("p4"));
  platform->SetKnownIds({"p1", "p4"});
  // The record does not change here: the retry comes from going through the table again, where row
  // 4 is still complete.
  manager.TriggerUpdate();
  platform->Pump();
  EXPECT_EQ(platform->Unlocked(), (std::set<std::string>{"p4"}));

  // An answer owed when the handler is disposed changes nothing.
  manager.ResetManager();
  manager.InitializeManager();
  // Holding this pointer keeps the handler alive past the reset, so its flags can be checked once
  // the late answer has come. No pump has run yet, so its sign-in is still open.
  auto next = std::dynamic_pointer_cast<PlatformAchievements>(manager.Handlers().at(1));
  manager.ResetManager();
  platform->Pump();
  EXPECT_FALSE(next->IsConnected);
  // Neither flag moves after the disposal, so a disposed handler can go on reporting that it is
  // connecting; the flag alone does not prove that a sign-in is still under way.
  EXPECT_TRUE(next->IsConnecting) << "the answer came after the disposal";
}

}  // namespace
}  // namespace vyk::quillon

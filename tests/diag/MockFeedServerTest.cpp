// The mock feed server on a temporary data folder: its population and heads, the page and
// last-chat answers as a caller of the connection receives them, pushes, hand-set heads, the
// unanswered kinds, and the heads before any exist; then the feed page of the debug menu.

#if defined(VYK_DEBUG)

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/runtime/DebugMenuController.h"
#include "app/runtime/EngineHeartbeat.h"
#include "app/runtime/MainLoopUtility.h"
#include "diag/devtools/FeedSystemDebugMenu.h"
#include "diag/testing/MockFeedServerConnection.h"
#include "net/messages/FeedMessages.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/GUI.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Screen.h"
#include "social/feed/FeedItemContents.h"
#include "social/feed/FeedManager.h"
#include "social/feed/GenericFeedItemEvent.h"
#include "tests/net/NetTestSupport.h"

namespace vyk::quillon::debug {
namespace {

namespace sm = network::servermessages;
using feed::FeedGroup;
using engine::PlayerPrefs;
using PushListener = network::IQuillonServerConnection::ListenerCallback<sm::FeedItemNetResponse>;

// Each test gets its own data folder, preferences and clock. Make gives a mock without events and
// Populated one with them; Ask sends a request and runs frames until the answer is there, while
// StoredIds reads the database file directly, so that expected values do not come from the mock
// under test.
class MockFeedServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(folder / "resources" / "Debug" / "Testing");
    // The empty line and the "\r\n" ending are deliberate input: the loader must skip the one and
    // strip the other, which leaves exactly three names.
    std::ofstream(folder / "resources" / "Debug" / "Testing" / "names.txt") << "ada\n\nbjorn\r\ncarmen\n";
    std::ofstream(folder / "resources" / "Debug" / "Testing" / "sms_corpus.txt") << "hello\nsee you\n\n";
    // Both paths are noted before they are overwritten, since TearDown puts them back.
    previousData = engine::Application::persistentDataPath();
    previousResources = engine::Resources::Folder();
    engine::Application::SetPersistentDataPath(folder.string());
    engine::Resources::SetFolder((folder / "resources").string());
    PlayerPrefs::DeleteAll();
    // A fixed seed makes the engine's random draws the same in each run.
    engine::Random::InitState(97);
    heartbeat = engine::GameObject::Create("_Heartbeat")->AddComponent<library::EngineHeartbeat>();
    mainLoop = std::make_shared<library::MainLoopUtility>(heartbeat, heartbeat, 1000);
    // The handler writes to a member of the fixture, so the token is kept to end the subscription
    // before the fixture goes away.
    logToken = engine::EngineLog::SubscribeLogMessageReceivedThreaded(
        [this](std::string_view pText, std::string_view, engine::LogType) { logged.emplace_back(pText); });
  }
  // The log subscription ends first because its handler uses this fixture. The mock is released
  // before the main loop it was built on, and the folder goes last, since the database lies in it.
  void TearDown() override {
    engine::EngineLog::Unsubscribe(logToken);
    mock.reset();
    mainLoop->Dispose();
    mainLoop.reset();
    PlayerPrefs::DeleteAll();
    engine::Resources::SetFolder(previousResources);
    engine::Application::SetPersistentDataPath(previousData);
    std::filesystem::remove_all(folder);
  }
  // A second call replaces the mock and leaves references from the first one dangling. The mock
  // shares the fixture's clock, so a test can move its time by hand.
  MockFeedServerConnection& Make() {
    mock = std::make_shared<MockFeedServerConnection>(mainLoop, MockFeedServerConnection::DEFAULT_DB_NAME, clock);
    return *mock;
  }
  MockFeedServerConnection& Populated() {
    Make();
    // This is an EXPECT because ASSERT macros contain a plain return and cannot be used in a
    // function that returns a value.
    EXPECT_TRUE(mock->PopulateDatabase());
    return *mock;
  }
  void Frame() { engineInstance.Step(0.1f); }
  // Frames until the task has ended (its completion may be reported off the main thread), within
  // a generous bound; false when it has not.
  template <class TTask>
  bool WaitFor(const TTask& pTask) {
    // The limit uses real time and not the manual clock, so waiting does not age the requests of
    // the mock.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!pTask->IsFinished() && std::chrono::steady_clock::now() < limit) {
      Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return pTask->IsFinished();
  }
  // Sends a request as a task and delivers what the mock answers.
  std::shared_ptr<sm::BaseResponseMessage> Ask(std::shared_ptr<sm::BaseMessage> pRequest) {
    auto task = mock->SendMessageTask(std::move(pRequest), true);
    // A task that did not end in time and one that ended with an exception both give null, so
    // callers check the reply for null before they look into it.
    if (!WaitFor(task)) return nullptr;
    if (task->Exception()) return nullptr;
    return task->Result();
  }
  static std::vector<int64_t> Ids(const std::shared_ptr<sm::BaseResponseMessage>& pReply) {
    std::vector<int64_t> ids;
    // A reply that is null, of another kind or without items gives an empty list. A test that
    // expects no items therefore has to check separately that an answer came at all.
    auto page = std::dynamic_pointer_cast<sm::GeneralFeedNetResponse>(pReply);
    if (page && page->Items) {
      for (const auto& item : *page->Items) ids.push_back(item.Id);
    }
    return ids;
  }
  // The stored ids of a group, ascending, read with the C API.
  std::vector<int64_t> StoredIds(const FeedGroup& pGroup) {
    std::vector<int64_t> ids;
    sqlite3* db = nullptr;
    sqlite3_open(mock->DatabaseFilePath().c_str(), &db);
    // The category is stored as the number of its enum value. The order by id matters to the
    // callers, which use front, back and binary searches on the result.
    const std::string sql = "SELECT EventId FROM FeedEvent WHERE EventGroupCategory = " +
                            std::to_string(static_cast<int32_t>(pGroup.Category)) +
                            " AND EventGroupSubCategory = " + std::to_string(pGroup.SubCategory) +
                            " ORDER BY EventId";
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr);
    while (sqlite3_step(statement) == SQLITE_ROW) ids.push_back(sqlite3_column_int64(statement, 0));
    // The statement is finalized before the connection is closed, because sqlite3_close refuses to
    // close a connection that still has open statements.
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return ids;
  }
  static int64_t FirstAtOrAbove(const std::vector<int64_t>& pIds, int64_t pPivot) {
    // The list must be ascending. With ids 2990, 3002 and 3007 and a pivot of 3000 the result is
    // 3002; with no id that high it is 0.
    auto it = std::lower_bound(pIds.begin(), pIds.end(), pPivot);
    return it == pIds.end() ? 0 : *it;
  }

  std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                 ("vyk-mockfeed-" + std::to_string(::getpid()) + "-" +
                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::string previousData, previousResources;
  engine::Engine engineInstance;
  library::EngineHeartbeat* heartbeat = nullptr;
  std::shared_ptr<library::MainLoopUtility> mainLoop;
  std::shared_ptr<nettest::ManualClock> clock = std::make_shared<nettest::ManualClock>();
  std::shared_ptr<MockFeedServerConnection> mock;
  // Identifies the log subscription, and TearDown hands it back to end it.
  uint64_t logToken = 0;
  std::vector<std::string> logged;
};

// The stored ids of every group are read from the database and compared with the heads, the saved
// preference and the contents of two sample events, one of the alliance and one from a friend.
TEST_F(MockFeedServerTest, APopulationStoresSixThousandChatEventsAroundNowAndSetsEveryHead) {
  auto& server = Populated();
  EXPECT_EQ(MockFeedServerConnection::GetEventCount(), 6000);
  EXPECT_EQ(PlayerPrefs::GetInt("__feed_mock_event_count__"), 6000);
  // Every id 1..6000 is stored once, in one of the four kinds of group.
  std::vector<FeedGroup> groups = {FeedGroup::Global(), FeedGroup::Realm(0), FeedGroup::Alliance(0)};
  // Each friend has a chat group of their own, so the six friends bring the list to nine groups.
  for (int64_t id : MockFeedRandomizer::FriendIds()) groups.push_back(FeedGroup::PlayerChat(id));
  std::set<int64_t> all;
  for (const auto& group : groups) {
    const auto ids = StoredIds(group);
    all.insert(ids.begin(), ids.end());
    // The head is the first stored id of the group from 3000 on, which leaves the later half of
    // the events for pushes.
    EXPECT_EQ(server.GetLatestFeedId(group), FirstAtOrAbove(ids, 3000)) << group.ToString();
  }
  // 6000 different ids with 1 as the lowest and 6000 as the highest leave no room for a gap.
  EXPECT_EQ(all.size(), 6000u);
  EXPECT_EQ(*all.begin(), 1);
  EXPECT_EQ(*all.rbegin(), 6000);
  // The heads in their order, as written to the preference.
  ASSERT_TRUE(server.Heads().has_value());
  // Ten heads are global, realm, alliance, notifications and the six friends. The notification
  // group is not among the groups read above because the population stores no events for it, and
  // its head is 0.
  ASSERT_EQ(server.Heads()->size(), 10u);
  EXPECT_EQ((*server.Heads())[3].group, FeedGroup::PlayerNotification());
  EXPECT_EQ((*server.Heads())[3].index, 0);
  EXPECT_EQ((*server.Heads())[4].group, FeedGroup::PlayerChat(MockFeedRandomizer::FriendIds()[0]));
  const auto saved = nlohmann::json::parse(PlayerPrefs::GetString("__feed_mock_latest_feed_id_for_groups__"));
  ASSERT_TRUE(saved.is_array());
  ASSERT_EQ(saved.size(), 10u);
  EXPECT_EQ(saved[0]["group"]["category"], 1);
  EXPECT_EQ(saved[0]["index"], server.GetLatestFeedId(FeedGroup::Global()));

  // The contents: an alliance event as stored.
  const auto allianceIds = StoredIds(FeedGroup::Alliance(0));
  ASSERT_FALSE(allianceIds.empty());
  // An event is looked up by id and group together.
  const auto event = server.Storage().RetrieveEvent(allianceIds.front(), FeedGroup::Alliance(0));
  const auto* itemEvent = dynamic_cast<const feed::GenericFeedItemEvent*>(event.get());
  ASSERT_NE(itemEvent, nullptr);
  const auto& item = itemEvent->Item;
  EXPECT_EQ(item.Channel, "/feed/alliance/0");
  EXPECT_EQ(item.Category, 300);
  EXPECT_EQ(item.Sender, 12345);
  EXPECT_EQ(item.Recipient, 54321);
  const auto* chat = dynamic_cast<const feed::GenericChatFeedContent*>(item.Body.get());
  ASSERT_NE(chat, nullptr);
  // The message is drawn at random, so either line of the small corpus file is right.
  EXPECT_TRUE(chat->Message == "hello" || chat->Message == "see you") << chat->Message;
  ASSERT_NE(chat->Player, nullptr);
  EXPECT_TRUE(chat->Player->Name == "Ada" || chat->Player->Name == "Bjorn" || chat->Player->Name == "Carmen")
      << "a name line, its first letter upper-cased, never an empty line: " << chat->Player->Name;
  // Senders who are not friends get a random id from 100000 up to, but not including, 200000.
  EXPECT_GE(chat->Player->Id, 100000);
  EXPECT_LT(chat->Player->Id, 200000);
  EXPECT_EQ(chat->Player->Avatar, 1);
  EXPECT_EQ(chat->Player->VipRank, 1);
  ASSERT_NE(chat->Player->Alliance, nullptr);
  EXPECT_EQ(chat->Player->Alliance->Name, "Crooks");
  EXPECT_EQ(chat->Player->Alliance->Tag, "CRK");
  // Event 3000 is now; each id is one minute from its neighbour.
  const int64_t nowMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::system_clock::now().time_since_epoch()).count();
  // For example, id 2990 lies ten ids before 3000, so its time is 600000 ms before now. The
  // population ran slightly earlier than this reading of the clock, which the tolerance of one
  // minute covers.
  const int64_t expected = nowMs + (allianceIds.front() - 3000) * 60000;
  EXPECT_LE(std::llabs(item.Timestamp - expected), 60000) << "within the test's own minute";

  // A personal event: sender, channel and player are the friend's.
  const int64_t friendId = MockFeedRandomizer::FriendIds()[2];
  const auto friendIds = StoredIds(FeedGroup::PlayerChat(friendId));
  ASSERT_FALSE(friendIds.empty());
  const auto personal = std::dynamic_pointer_cast<feed::GenericFeedItemEvent>(
      server.Storage().RetrieveEvent(friendIds.back(), FeedGroup::PlayerChat(friendId)));
  ASSERT_NE(personal, nullptr);
  EXPECT_EQ(personal->Item.Channel, "/feed/player/0/chat/" + std::to_string(friendId));
  EXPECT_EQ(personal->Item.Category, 400);
  EXPECT_EQ(personal->Item.Sender, friendId);
  const auto* personalChat = dynamic_cast<const feed::GenericChatFeedContent*>(personal->Item.Body.get());
  ASSERT_NE(personalChat, nullptr);
  // Friend ids and friend names are parallel lists, so index 2 must give the same friend in both.
  EXPECT_EQ(personalChat->Player->Id, friendId);
  EXPECT_EQ(personalChat->Player->Name, MockFeedRandomizer::FriendNames()[2]);
}

// A page request names a first id, a last id and a limit. The events above the head are stored but
// must not show, and when the limit is smaller than the window the oldest ones are left out.
TEST_F(MockFeedServerTest, PagesSeeOnlyEventsUpToTheHeadAndTheLimitTakesTheNewest) {
  auto& server = Populated();
  const int64_t head = server.GetLatestFeedId(FeedGroup::Global());
  const auto stored = StoredIds(FeedGroup::Global());
  std::vector<int64_t> visible;
  for (int64_t id : stored) {
    if (id <= head) visible.push_back(id);
  }
  // The window further down starts 20 places before the end of this list, so a shorter list would
  // be read out of range.
  ASSERT_GT(visible.size(), 20u);
  // The limit of 10000 exceeds the whole population and the range covers all ids, so the head is
  // the one thing left that can shorten the answer.
  auto reply = Ask(std::make_shared<sm::GlobalFeedGetItemsNetRequest>(1, 6000, 10000, std::nullopt));
  ASSERT_NE(std::dynamic_pointer_cast<sm::GlobalFeedGetItemsNetResponse>(reply), nullptr);
  EXPECT_EQ(Ids(reply), visible);

  // Limit 5 over a window of 20 visible events: the five newest, ascending.
  const int64_t from = visible[visible.size() - 20];
  reply = Ask(std::make_shared<sm::GlobalFeedGetItemsNetRequest>(from, 6000, 5, std::nullopt));
  EXPECT_EQ(Ids(reply), std::vector<int64_t>(visible.end() - 5, visible.end()));
  // Limit 0: an answer without items.
  reply = Ask(std::make_shared<sm::GlobalFeedGetItemsNetRequest>(1, 6000, 0, std::nullopt));
  // Ids would also give an empty list for a missing answer, so the answer itself is checked first.
  ASSERT_NE(reply, nullptr);
  EXPECT_TRUE(Ids(reply).empty());

  // Each page kind answers with its own reply class.
  ASSERT_NE(std::dynamic_pointer_cast<sm::RealmFeedGetItemsNetResponse>(
                Ask(std::make_shared<sm::RealmFeedGetItemsNetRequest>(1, 6000, 3, std::nullopt))),
            nullptr);
  ASSERT_NE(std::dynamic_pointer_cast<sm::AllianceFeedGetItemsNetResponse>(
                Ask(std::make_shared<sm::AllianceFeedGetItemsNetRequest>(1, 6000, 3, std::nullopt))),
            nullptr);
  const int64_t friendId = MockFeedRandomizer::FriendIds()[0];
  reply = Ask(std::make_shared<sm::PlayerFeedGetChatItemsNetRequest>(friendId, 1, 6000, 1, std::nullopt));
  ASSERT_NE(std::dynamic_pointer_cast<sm::PlayerFeedGetChatItemsNetResponse>(reply), nullptr);
  const auto friendStored = StoredIds(FeedGroup::PlayerChat(friendId));
  const int64_t friendHead = server.GetLatestFeedId(FeedGroup::PlayerChat(friendId));
  std::vector<int64_t> newest;
  for (int64_t id : friendStored) {
    // The ids come in ascending order, so each visible one replaces the one before and the newest
    // remains. If the friend has no visible event, the list stays empty, as the answer should.
    if (id <= friendHead) newest = {id};
  }
  EXPECT_EQ(Ids(reply), newest);
  // The notification group has head 0 and no events: an empty answer.
  reply = Ask(std::make_shared<sm::PlayerFeedGetNotificationItemsNetRequest>(0, 6000, 10, std::nullopt));
  ASSERT_NE(std::dynamic_pointer_cast<sm::PlayerFeedGetNotificationItemsNetResponse>(reply), nullptr);
  EXPECT_TRUE(Ids(reply).empty());
}

// A friend without a visible event is left out of the answer. The items follow the order of the
// friends, so their ids need not be ascending.
TEST_F(MockFeedServerTest, TheLastChatAnswerHasTheNewestVisibleItemOfEachFriendInFriendOrder) {
  auto& server = Populated();
  std::vector<int64_t> expected;
  for (int64_t friendId : MockFeedRandomizer::FriendIds()) {
    const int64_t head = server.GetLatestFeedId(FeedGroup::PlayerChat(friendId));
    // Stored ids start at 1, so -1 cannot be mistaken for an event.
    int64_t newest = -1;
    for (int64_t id : StoredIds(FeedGroup::PlayerChat(friendId))) {
      if (id <= head) newest = id;
    }
    if (head > 0 && newest > 0) expected.push_back(newest);
  }
  // Without this check, two empty lists would pass the comparison below and prove nothing.
  ASSERT_FALSE(expected.empty());
  auto reply = Ask(std::make_shared<sm::PlayerFeedGetLastChatItemsNetRequest>());
  ASSERT_NE(std::dynamic_pointer_cast<sm::PlayerFeedGetLastChatItemsNetResponse>(reply), nullptr);
  EXPECT_EQ(Ids(reply), expected);
}

// Three requests find no answer for different reasons: a post is not a kind the mock serves, 77 is
// a chat without a head, and alliance chat pages are not served either. They stay pending until
// their 12 seconds on the manual clock are over and then end.
TEST_F(MockFeedServerTest, UnknownKindsAndGroupsWithoutAHeadStayPendingUntilTheRequestLifeEnds) {
  Populated();
  auto post = std::make_shared<sm::RealmFeedPostNetRequest>();
  post->Message = "hi";
  auto unknown = mock->SendMessageTask(post, true);
  auto unknownGroup =
      mock->SendMessageTask(std::make_shared<sm::PlayerFeedGetChatItemsNetRequest>(77, 0, 100, 5, std::nullopt), true);
  auto allianceChat =
      mock->SendMessageTask(std::make_shared<sm::AllianceFeedGetChatItemsNetRequest>(0, 100, 5, std::nullopt), true);
  // A few frames give an answer the chance to arrive, so that a task still pending afterwards
  // means something.
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_FALSE(unknown->IsFinished());
  EXPECT_FALSE(unknownGroup->IsFinished());
  EXPECT_FALSE(allianceChat->IsFinished());
  // 11.5 seconds stay below the life of 12, and the further second brings the total to 12.5.
  clock->AdvanceSeconds(11.5);
  // This request is one the mock does answer, and waiting for it runs frames at the new time, in
  // which the old requests can expire.
  Ask(std::make_shared<sm::GlobalFeedGetItemsNetRequest>(1, 10, 1, std::nullopt));
  EXPECT_FALSE(unknown->IsFinished()) << "still within the 12 s life";
  clock->AdvanceSeconds(1.0);
  Ask(std::make_shared<sm::GlobalFeedGetItemsNetRequest>(1, 10, 1, std::nullopt));
  EXPECT_TRUE(WaitFor(unknown));
  EXPECT_TRUE(WaitFor(unknownGroup));
  EXPECT_TRUE(WaitFor(allianceChat));
  // The end of life is reported as an exception and not as an empty result, so a caller can tell
  // it from an answer.
  EXPECT_NE(unknown->Exception(), nullptr);
  EXPECT_TRUE(unknownGroup->IsFinished());
  EXPECT_NE(unknownGroup->Exception(), nullptr);
  EXPECT_TRUE(allianceChat->IsFinished());
}

// A push sends the stored event that follows the head and moves the head to it. The test then
// tries a head that lies between stored ids, a head on the last event and the group without
// events.
TEST_F(MockFeedServerTest, APushPublishesTheNextStoredEventAndMovesTheHead) {
  auto& server = Populated();
  std::vector<std::shared_ptr<sm::FeedItemNetResponse>> pushes;
  server.RegisterMessageListener<sm::FeedItemNetResponse>(PushListener(
      [&](const std::shared_ptr<sm::FeedItemNetResponse>& pPush) { pushes.push_back(pPush); }));
  const auto stored = StoredIds(FeedGroup::Global());
  const int64_t head = server.GetLatestFeedId(FeedGroup::Global());
  const auto at = std::find(stored.begin(), stored.end(), head);
  // The head has to be a stored id with a successor, because the expected push is read from the
  // place right after it.
  ASSERT_NE(at, stored.end());
  ASSERT_NE(at + 1, stored.end());
  server.SimulateServerFeedPush(FeedGroup::Global());
  // The listener is called during a frame, not within the call that simulates the push.
  Frame();
  ASSERT_EQ(pushes.size(), 1u);
  ASSERT_NE(pushes[0]->Item, nullptr);
  EXPECT_EQ(pushes[0]->Item->Id, *(at + 1));
  EXPECT_EQ(pushes[0]->Id, -1);
  EXPECT_EQ(server.GetLatestFeedId(FeedGroup::Global()), *(at + 1));
  // The new head is visible to pages; the saved heads follow.
  EXPECT_EQ(Ids(Ask(std::make_shared<sm::GlobalFeedGetItemsNetRequest>(1, 6000, 1, std::nullopt))),
            std::vector<int64_t>{*(at + 1)});
  const auto saved = nlohmann::json::parse(PlayerPrefs::GetString("__feed_mock_latest_feed_id_for_groups__"));
  EXPECT_EQ(saved[0]["index"], *(at + 1));

  // A head that is not itself stored: the push skips the first stored id above it.
  const int64_t gapStart = *(at + 1) + 1;
  auto next = std::upper_bound(stored.begin(), stored.end(), *(at + 1));
  while (next != stored.end() && next + 1 != stored.end() && *next == gapStart) ++next;
  // This part needs a gap after the pushed id and two more stored events. If the population offers
  // none, it is skipped.
  if (next != stored.end() && *next > gapStart && next + 1 != stored.end()) {
    // Suppose 3001 was pushed and the next stored ids are 3004 and 3009. The head is set to 3002,
    // which is not stored, and the push then publishes 3009 and passes over 3004.
    ASSERT_TRUE(server.SetLatestFeedId(gapStart, FeedGroup::Global()));
    server.SimulateServerFeedPush(FeedGroup::Global());
    Frame();
    ASSERT_EQ(pushes.size(), 2u);
    EXPECT_EQ(pushes[1]->Item->Id, *(next + 1));
  }

  // Past the last stored event the head becomes -1: no answers, no hand-set heads.
  ASSERT_TRUE(server.SetLatestFeedId(stored.back(), FeedGroup::Global()));
  const size_t before = pushes.size();
  server.SimulateServerFeedPush(FeedGroup::Global());
  Frame();
  EXPECT_EQ(pushes.size(), before);
  EXPECT_EQ(server.GetLatestFeedId(FeedGroup::Global()), -1);
  auto page = mock->SendMessageTask(std::make_shared<sm::GlobalFeedGetItemsNetRequest>(1, 6000, 5, std::nullopt), true);
  Frame();
  EXPECT_FALSE(page->IsFinished());
  // 10 is greater than -1, yet it is refused: -1 marks a group without a usable head and is not a
  // position to move forward from.
  EXPECT_FALSE(server.SetLatestFeedId(10, FeedGroup::Global()));

  // The notification group (head 0) never pushes.
  server.SimulateServerFeedPush(FeedGroup::PlayerNotification());
  Frame();
  EXPECT_EQ(pushes.size(), before);
  EXPECT_EQ(server.GetLatestFeedId(FeedGroup::PlayerNotification()), 0);
}

// A new head must be greater than the present one and no greater than the highest stored id of the
// group. A refused id leaves the head as it was.
TEST_F(MockFeedServerTest, AHandSetHeadOnlyMovesForwardWithinTheStoredIds) {
  auto& server = Populated();
  const FeedGroup group = FeedGroup::Realm(0);
  const int64_t head = server.GetLatestFeedId(group);
  const int64_t max = StoredIds(group).back();
  const struct {
    int64_t id;
    bool accepted;
  } cases[] = {{head, false}, {head - 1, false}, {max + 1, false}, {head + 1, true}, {max, true}};
  // The cases run in order on the same mock, so an accepted id is the starting point of the next
  // case.
  for (const auto& c : cases) {
    const int64_t before = server.GetLatestFeedId(group);
    // If head + 1 is already the highest id, the last case no longer moves forward and must be
    // refused, which is why the id is also compared with the present head.
    EXPECT_EQ(server.SetLatestFeedId(c.id, group), c.accepted && c.id > before) << c.id;
    EXPECT_EQ(server.GetLatestFeedId(group), c.accepted && c.id > before ? c.id : before) << c.id;
  }
  EXPECT_EQ(server.GetLatestFeedId(group), max);
  // A new mock reads the saved heads.
  MockFeedServerConnection again(mainLoop);
  // The second mock was not told of the changes, so the value can only come from the saved
  // preference.
  EXPECT_EQ(again.GetLatestFeedId(group), max);
}

// Without heads, a page request gets no answer at all, while the request for the last chats is
// answered with an empty list. Reading, setting and pushing must not create heads as a side
// effect.
TEST_F(MockFeedServerTest, WithoutHeadsEveryGroupIsOneWithoutEntry) {
  auto& server = Make();
  EXPECT_FALSE(server.Heads().has_value());
  EXPECT_EQ(server.GetLatestFeedId(FeedGroup::Global()), -1);
  EXPECT_FALSE(server.SetLatestFeedId(5, FeedGroup::Global()));
  server.SimulateServerFeedPush(FeedGroup::Global());
  auto page = server.SendMessageTask(std::make_shared<sm::GlobalFeedGetItemsNetRequest>(0, 10, 5, std::nullopt), true);
  Frame();
  EXPECT_FALSE(page->IsFinished());
  auto reply = Ask(std::make_shared<sm::PlayerFeedGetLastChatItemsNetRequest>());
  ASSERT_NE(reply, nullptr);
  EXPECT_TRUE(Ids(reply).empty());
  EXPECT_FALSE(PlayerPrefs::HasKey("__feed_mock_latest_feed_id_for_groups__")) << "nothing changed, nothing written";

  // Saved text that is not a list of heads counts as none.
  for (const char* text : {"not json", "{\"group\":1}", "[{\"group\":{\"category\":1},\"index\":\"x\"}]"}) {
    // The three texts fail at different points: the first is not JSON, the second is an object
    // instead of an array, and the third is an array whose index is text. One bad entry makes the
    // whole list count as absent.
    PlayerPrefs::SetString("__feed_mock_latest_feed_id_for_groups__", text);
    MockFeedServerConnection other(mainLoop);
    EXPECT_FALSE(other.Heads().has_value()) << text;
    EXPECT_EQ(other.GetLatestFeedId(FeedGroup::Global()), -1) << text;
  }
}

// Events and heads are kept in different places, the database file and the preferences, so
// deleting the file leaves the heads valid for the present mock and for a new one.
TEST_F(MockFeedServerTest, DeletingTheDatabaseKeepsTheHeadsAndZeroesTheCount) {
  auto& server = Populated();
  const int64_t head = server.GetLatestFeedId(FeedGroup::Global());
  ASSERT_TRUE(std::filesystem::exists(server.DatabaseFilePath()));
  EXPECT_EQ(server.DatabaseFilePath(), (folder / "mock_connection.db").string());
  server.DeleteDatabase();
  EXPECT_FALSE(std::filesystem::exists(server.DatabaseFilePath()));
  EXPECT_EQ(MockFeedServerConnection::GetEventCount(), 0);
  // The key is removed and not set to 0; GetEventCount reads a missing key as 0.
  EXPECT_FALSE(PlayerPrefs::HasKey("__feed_mock_event_count__"));
  EXPECT_EQ(server.GetLatestFeedId(FeedGroup::Global()), head);
  MockFeedServerConnection again(mainLoop);
  EXPECT_EQ(again.GetLatestFeedId(FeedGroup::Global()), head);
  EXPECT_TRUE(std::filesystem::exists(again.DatabaseFilePath())) << "a new mock makes the table again";
  // A name that is not there deletes nothing and keeps the count.
  PlayerPrefs::SetInt("__feed_mock_event_count__", 3);
  MockFeedServerConnection::DeleteDatabase((folder / "elsewhere.db").string());
  // The 3 was stored by hand, so a deletion that cleared the count without finding a file would
  // show here as 0.
  EXPECT_EQ(MockFeedServerConnection::GetEventCount(), 3);
}

TEST_F(MockFeedServerTest, TheRandomizerSkipsEmptyLinesAndGivesEmptyTextWithoutFiles) {
  MockFeedRandomizer randomizer;
  randomizer.LoadFiles();
  // The loaded lines keep their lower case. The first letter is raised when a name is drawn, as
  // the set of drawn names below shows.
  EXPECT_EQ(randomizer.Names(), (std::vector<std::string>{"ada", "bjorn", "carmen"}));
  EXPECT_EQ(randomizer.Messages(), (std::vector<std::string>{"hello", "see you"}));
  std::set<std::string> names;
  // With 200 even draws from three names, the chance of missing one is about 3 * (2/3)^200, far
  // too small to matter. For the six friends below it is still under one in 10^14.
  for (int i = 0; i < 200; ++i) names.insert(randomizer.GetRandomName());
  EXPECT_EQ(names, (std::set<std::string>{"Ada", "Bjorn", "Carmen"}));
  std::set<int64_t> friends;
  for (int i = 0; i < 200; ++i) friends.insert(randomizer.GetRandomFriend().Id);
  EXPECT_EQ(friends.size(), 6u);

  // This folder does not exist. Loading must accept that, and a draw from an empty list must give
  // empty text instead of reaching for an element.
  engine::Resources::SetFolder((folder / "none").string());
  MockFeedRandomizer empty;
  empty.LoadFiles();
  EXPECT_EQ(empty.GetRandomName(), "");
  EXPECT_EQ(empty.GetRandomChatMessage(), "");
}

#if defined(VYK_CLIENT_RESOURCES_DIR)
// Built where the resource folder is known at compile time. The counts are lower bounds, so lines
// can be added to the files without touching the test, and TearDown puts the previous folder back.
TEST_F(MockFeedServerTest, TheShippedResourcesHoldNamesAndMessages) {
  engine::Resources::SetFolder(VYK_CLIENT_RESOURCES_DIR);
  MockFeedRandomizer randomizer;
  randomizer.LoadFiles();
  EXPECT_GE(randomizer.Names().size(), 10u);
  EXPECT_GE(randomizer.Messages().size(), 10u);
}
#endif

// The feed page of the debug menu over a populated mock.
class FeedDebugMenuTest : public MockFeedServerTest {
 protected:
  // The base part comes first, since the menu is built on the paths and preferences it sets up.
  // The menu gets a game object of its own, apart from the one with the heartbeat.
  void SetUp() override {
    MockFeedServerTest::SetUp();
    engine::Screen::SetResolution(1000, 800);
    menuObject = engine::GameObject::Create("_DebugMenu");
    DebugMenuController::Create(menuObject->AddComponent<library::EngineGuiHeartbeat>(), menuObject);
  }
  // The order is the reverse of SetUp: the menu is taken down before the base part releases the
  // mock and the main loop that the page works with.
  void TearDown() override {
    DebugMenuController::Destroy();
    DebugMenuController::SetDebugMenuVisible(false);
    MockFeedServerTest::TearDown();
  }
  FeedSystemDebugMenu* Open() {
    // The page gets its mock through this factory, which also fills the fixture's mock member. The
    // tests can use that member because Open has run the frames that show the page.
    auto* page = DebugMenuController::AddSubMenu<FeedSystemDebugMenu>(FeedSystemDebugMenu::TITLE, [this] {
      Populated();
      return mock;
    });
    DebugMenuController::SetDebugMenuVisible(true);
    Frame();
    // A scripted press takes effect in the GUI pass of a later frame, and the second frame gives
    // the opened page a full pass of its own.
    engine::GUI::ScriptPress("Feed");
    Frame();
    Frame();
    return page;
  }
  // These are the labels of the last finished pass, so a change shows up here after another frame
  // has run.
  std::vector<std::string> Labels() { return engine::GUI::LastPassLabels(); }
  void Press(const std::string& pText) {
    engine::GUI::ScriptPress(pText);
    Frame();
  }

  engine::GameObject* menuObject = nullptr;
};

// The text field starts with the global head. Setting an unreadable or refused id logs an error,
// and the field shows the head again; an accepted id moves the head, and the field follows.
TEST_F(FeedDebugMenuTest, ThePageShowsTheCountAndTheGlobalHeadAndSetsIt) {
  auto* page = Open();
  ASSERT_NE(page->ServerConnection(), nullptr);
  const auto labels = Labels();
  EXPECT_NE(std::find(labels.begin(), labels.end(), "Feed Count: 6000"), labels.end());
  const int64_t head = mock->GetLatestFeedId(FeedGroup::Global());
  EXPECT_EQ(page->NewLatestFeedIdText(), std::to_string(head));
  ASSERT_FALSE(engine::GUI::LastPassWindows().empty());
  EXPECT_EQ(engine::GUI::LastPassWindows().back().title, "Feed");

  // "abc": the error, and the field shows the head again.
  engine::GUI::ScriptTyping(0, "abc");
  // The typed text reaches the field in this frame, before the button that reads it is pressed.
  Frame();
  EXPECT_EQ(page->NewLatestFeedIdText(), "abc");
  // Earlier messages are dropped right before the press, so one found afterwards was caused by it.
  logged.clear();
  Press("Set");
  EXPECT_NE(std::find(logged.begin(), logged.end(), "Could not set the latest event Id."), logged.end());
  EXPECT_EQ(page->NewLatestFeedIdText(), std::to_string(head));
  // A refused id (the head itself) too.
  logged.clear();
  // The field was put back to the head by the failed try, so pressing again without typing submits
  // the head itself, which does not move forward.
  Press("Set");
  EXPECT_NE(std::find(logged.begin(), logged.end(), "Could not set the latest event Id."), logged.end());
  // A forward id moves the head.
  engine::GUI::ScriptTyping(0, std::to_string(head + 1));
  Frame();
  logged.clear();
  Press("Set");
  EXPECT_EQ(mock->GetLatestFeedId(FeedGroup::Global()), head + 1);
  EXPECT_EQ(page->NewLatestFeedIdText(), std::to_string(head + 1));
  // The list was cleared before this press, so the absence of the message speaks for this press
  // alone.
  EXPECT_EQ(std::find(logged.begin(), logged.end(), "Could not set the latest event Id."), logged.end());
}

// There are two databases: the one in which the client saves feed events and the one behind the
// mock. Each has its own button, and the test checks them separately.
TEST_F(FeedDebugMenuTest, TheButtonsDeleteTheDatabasesAndSimulateAPush) {
  Open();
  std::vector<int64_t> pushed;
  mock->RegisterMessageListener<sm::FeedItemNetResponse>(PushListener(
      [&](const std::shared_ptr<sm::FeedItemNetResponse>& pPush) { pushed.push_back(pPush->Item->Id); }));
  const int64_t head = mock->GetLatestFeedId(FeedGroup::Global());
  Press("Simulate Global Feed Event");
  Frame();
  ASSERT_EQ(pushed.size(), 1u);
  EXPECT_GT(pushed[0], head);

  const auto feedDatabase = folder / "feed_event_db.dat";
  // The file starts out with content that is not a database, so the tables found later must have
  // been made by the button. The stream is a temporary and closes at the end of this statement,
  // which puts the text on disk before the press.
  std::ofstream(feedDatabase) << "junk";
  Press("Delete Saved Events DB");
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(feedDatabase.string().c_str(), &db), SQLITE_OK);
  int tables = 0;
  sqlite3_exec(
      db, "SELECT name FROM sqlite_master WHERE type = 'table'",
      [](void* pCount, int, char**, char**) {
        // SQLite calls this once per row, so the counter ends at the number of tables. A return
        // value other than 0 would stop the query early.
        ++*static_cast<int*>(pCount);
        return 0;
      },
      &tables, nullptr);
  sqlite3_close(db);
  EXPECT_EQ(tables, 2) << "made again, empty, with its two tables";

  Press("Delete Mocked DB");
  EXPECT_FALSE(std::filesystem::exists(mock->DatabaseFilePath()));
  // The button is handled during a pass, so a further frame is run to have the label drawn with
  // the new count.
  Frame();
  const auto labels = Labels();
  EXPECT_NE(std::find(labels.begin(), labels.end(), "Feed Count: 0"), labels.end());
}

// A factory that yields no mock must leave the page without a window. The frames match those in
// Open, so the page has had the same chance to draw as in the other tests.
TEST_F(FeedDebugMenuTest, WithoutAMockThePageDrawsNothing) {
  auto* page = DebugMenuController::AddSubMenu<FeedSystemDebugMenu>(FeedSystemDebugMenu::TITLE,
                                                                    [] { return nullptr; });
  DebugMenuController::SetDebugMenuVisible(true);
  Frame();
  engine::GUI::ScriptPress("Feed");
  Frame();
  Frame();
  EXPECT_EQ(page->ServerConnection(), nullptr);
  for (const auto& window : engine::GUI::LastPassWindows()) EXPECT_NE(window.title, "Feed");
}

}  // namespace
}  // namespace vyk::quillon::debug

#endif  // VYK_DEBUG

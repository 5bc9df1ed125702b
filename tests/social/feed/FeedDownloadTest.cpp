// The feed download layer and the feed manager against the local server: pages from the store
// and the server, failures, merged reads, pushes and their ranges, probes and posts.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "core/BadWordFilter.h"
#include "core/BadWordsData.h"
#include "platform/engine/Resources.h"
#include "player/DatabaseUtil.h"
#include "player/ServerBlobManager.h"
#include "social/feed/FeedItemContents.h"
#include "social/feed/FeedManager.h"
#include "tests/player/PlayerTestSupport.h"
#include "tests/social/SocialTestSupport.h"
#include "tools/localserver/SocialScript.h"

namespace vyk::quillon::feed {
namespace {

using Json = nlohmann::ordered_json;
using localserver::ScriptedFeedItem;
// Runs FeedManager against a scripted local server, with its event store, range store, downloads,
// pushes, posts and unread marks. A test describes the server's feeds and its failing or silent
// requests in SocialOptions, calls Start(), and then runs frames until a callback, a push or a
// stored value shows the outcome. Results are checked in what the callback received, what the
// stores hold and which requests reached the server. The range store records which id spans are
// known, so a later read can tell a gap from ids that do not exist. A last test parses the
// filtering asset without a server.
constexpr int64_t ME = 5'000'000'001;
constexpr int64_t ALLIANCE = 42;

// A pTimeMs of 0 means "not given" and selects 1,000 ms per id, so id 25 gets 25,000 and time
// order follows id order unless a test sets its own times.
ScriptedFeedItem Chat(int64_t pId, std::string pText = "line", int64_t pTimeMs = 0) {
  ScriptedFeedItem item;
  item.id = pId;
  item.timestampMs = pTimeMs ? pTimeMs : 1'000 * pId;
  item.category = 300;
  item.sender = 77;
  item.body = {{"category", 300}, {"message", std::move(pText)}, {"player", {{"id", 77}, {"name", "P"}}}};
  return item;
}

// A private message from player 31 to the local player.
ScriptedFeedItem PrivateMessage(int64_t pId) {
  ScriptedFeedItem item;
  item.id = pId;
  item.category = 400;
  item.sender = 31;
  item.recipient = ME;
  item.body = {{"category", 400}, {"message", "psst"}, {"player", {{"id", 31}, {"name", "Sender"}}},
               {"target", {{"id", ME}, {"name", "Me"}}}};
  return item;
}

// Also used for player notifications: the feed an item belongs to is decided by the options key or
// the push kind, not by this item.
ScriptedFeedItem AllianceEvent(int64_t pId, int32_t pCategory, int64_t pTimeMs = 0) {
  ScriptedFeedItem item;
  item.id = pId;
  item.timestampMs = pTimeMs ? pTimeMs : 1'000 * pId;
  item.category = pCategory;
  return item;
}

class FeedTest : public ::testing::Test {
 protected:
  // Brings up server, connection, user, alliance, optional blob store and feed manager, in that
  // order. With pWithManager false the manager exists but is not initialized, so a test can
  // prepare its database, read early or catch a start-up failure. Fields such as withBlobs,
  // storedUnread and filtering have to be set before this call.
  void Start(localserver::SocialOptions pOptions, bool pWithManager = true) {
    pOptions.localPlayerId = ME;
    // Empty options get defaults. The three default members include the local player, which leaves
    // two recipients for a message to all members.
    if (pOptions.allianceId == 0) pOptions.allianceId = ALLIANCE;
    if (pOptions.members.empty()) pOptions.members = {{ME, "Me", 5, 1}, {6'000'000'007, "B", 1, 1}, {8, "C", 1, 1}};
    script = std::make_unique<localserver::SocialScript>(std::move(pOptions));
    // The script is installed before the connection opens, so its answers are ready for the first
    // request.
    script->Install(harness.protocol);
    harness.Connect();
    harness.PublishUser(ME);
    engine::Resources::SetFolder(folder.path.string());
    std::filesystem::create_directories(folder.path / "ScriptableObjects");
    // The asset must be on disk before the manager starts. The stream is a temporary, closed at
    // the end of this statement, so the text is fully written by the next one.
    std::ofstream(folder.path / "ScriptableObjects" / "FeedFiltering.json") << filtering;
    alliance = std::make_shared<AllianceManager>(harness.connection, harness.dataCenter, nullptr, objectives, nullptr,
                                                 nullptr, harness.taskRunner);
    allianceRoutine = harness.mainLoop->StartRoutine(alliance->InitializeManager());
    // The feed manager is handed this alliance manager, so its start-up is completed first. On a
    // failure ASSERT_TRUE leaves Start() only, not the calling test.
    ASSERT_TRUE(harness.RunUntil([&] { return alliance->IsInitialized(); }));
    if (withBlobs) {
      if (storedUnread) {
        // The text and the server's blob index naming it, so the store downloads it.
        harness.connection->SendMessage(
            std::make_shared<network::servermessages::PlayerKvsSetNetRequest>("UnreadFeeds", *storedUnread));
        harness.connection->SendMessage(std::make_shared<network::servermessages::PlayerKvsSetNetRequest>(
            "blob", R"({"versionByKey":{"UnreadFeeds":1}})"));
        // Both writes, the text and the index, must have reached the server before the blob store
        // starts, or it could load an index without the entry.
        ASSERT_TRUE(harness.WaitForRequests(2, "PlayerKvsSetNetRequest"));
      }
      blobs = std::make_shared<ServerBlobManager>(harness.connection, harness.taskRunner, harness.dataCenter,
                                                  harness.mainLoop);
      blobsRoutine = harness.mainLoop->StartRoutine(blobs->InitializeManager());
      ASSERT_TRUE(harness.RunUntil([&] { return blobs->IsInitialized(); }));
    }
    // blobs is still null here unless withBlobs was set, so most tests run the manager without
    // saved unread marks.
    manager = std::make_shared<FeedManager>(harness.connection, login, harness.dataCenter, objectives, blobs,
                                            nullptr, alliance, harness.mainLoop);
    if (pWithManager) manager->InitializeManager();
    // A condition that is never true makes RunUntil use up its whole limit, which simply lets
    // pending work run for a few frames.
    harness.RunUntil([] { return false; }, 5);
  }
  // Reads a page and runs frames until it is answered.
  std::shared_ptr<const FeedEventList> Latest(const FeedGroup& pGroup, int32_t pCount, bool* pAnswered = nullptr) {
    // Null is a valid answer for a failed read, so the returned page alone cannot tell a failure
    // from no answer within the limit; pAnswered does.
    bool answered = false;
    std::shared_ptr<const FeedEventList> result;
    EXPECT_TRUE(manager->GetLatestFeeds(pGroup, pCount, [&](std::shared_ptr<const FeedEventList> pEvents) {
      answered = true;
      result = std::move(pEvents);
    }));
    harness.RunUntil([&] { return answered; }, 300);
    if (pAnswered) *pAnswered = answered;
    return result;
  }
  // Makes the server send a message nobody asked for: a one-time script answers the next name
  // check with this push alone, and the request sent right after triggers it.
  void Push(const Json& pMessage) {
    harness.protocol.Script("CheckAllianceNameNetRequest", {localserver::ScriptedAction::Push(pMessage)},
                            localserver::GameProtocol::Use::Once);
    harness.connection->SendMessage(std::make_shared<network::servermessages::CheckAllianceNameNetRequest>());
  }
  Json PushOf(const ScriptedFeedItem& pItem, const std::string& pKind) {
    return {{"$type", "VYK.Quillon.Network.ServerMessages.FeedItemNetResponse, VYK.Quillon.ServerMessages"},
            {"item", localserver::SocialScript::ItemJson(pItem, pKind, ALLIANCE, 7)}};
  }
  // A null page and an empty one both give an empty list, so tests that care about the difference
  // check the pointer as well.
  std::vector<int64_t> Ids(const std::shared_ptr<const FeedEventList>& pEvents) {
    std::vector<int64_t> ids;
    if (pEvents) {
      for (const auto& e : *pEvents) ids.push_back(e->Id);
    }
    return ids;
  }

  // Declared before the harness, which is built from its path: members are constructed in this
  // order and destroyed in reverse, so the folder outlives the harness.
  playertest::TempFolder folder;
  playertest::LoopbackHarness harness{folder.path};
  // Three filters for the alliance feed: one with categories 303 and 304, one with 321, and one
  // with an empty list, which no event in these tests matches. A test can replace the text before
  // Start().
  std::string filtering =
      R"({"groupFilters": [{"FeedType": 3, "filters": [{"Name": "AllianceFilter", "FeedEventCategories": [303, 304]},
                                                       {"Name": "BattleReports", "FeedEventCategories": [321]},
                                                       {"Name": "Nothing", "FeedEventCategories": []}]}]})";
  std::shared_ptr<socialtest::FakeObjectives> objectives = std::make_shared<socialtest::FakeObjectives>();
  std::shared_ptr<socialtest::FakeLogin> login = std::make_shared<socialtest::FakeLogin>();
  std::unique_ptr<localserver::SocialScript> script;
  std::shared_ptr<AllianceManager> alliance;
  bool withBlobs = false;
  // The text the server holds under "UnreadFeeds" before the blob store loads.
  std::optional<std::string> storedUnread;
  std::shared_ptr<ServerBlobManager> blobs;
  engine::Coroutine blobsRoutine;
  // Declared after the harness, the alliance manager and the blob store, so the fixture releases
  // its reference to the manager before theirs.
  std::shared_ptr<FeedManager> manager;
  engine::Coroutine allianceRoutine;
};

TEST_F(FeedTest, ANewestPageAsksForTheSpanAboveTheStoreAndThenReadsDownward) {
  localserver::SocialOptions options;
  for (int64_t id = 1; id <= 34; ++id) options.feeds["AllianceChat"].push_back(Chat(id));
  Start(options);
  const FeedGroup chat = FeedGroup::AllianceChat(ALLIANCE);
  auto page = Latest(chat, 10);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(Ids(page), (std::vector<int64_t>{25, 26, 27, 28, 29, 30, 31, 32, 33, 34})) << "oldest first";
  auto requests = harness.protocol.Received("AllianceFeedGetChatItemsNetRequest");
  ASSERT_FALSE(requests.empty());
  // Nothing is stored yet, so the span above the store starts at id 1 and is open at the top; the
  // limit alone keeps the page to the newest ten.
  EXPECT_EQ(requests.back()["startId"], 1);
  EXPECT_EQ(requests.back()["endId"], INT64_MAX);
  EXPECT_EQ(requests.back()["limit"], 10);
  EXPECT_TRUE(manager->HasReadNewestPage(chat));
  // Ten events came back for a limit of ten, so there may be more below id 25. The recorded range
  // therefore covers 25 to 34 and not 1 to 34.
  EXPECT_TRUE(manager->RangeStorage().RangeExists(chat, 25, 34));

  const size_t asked = harness.protocol.Received("AllianceFeedGetChatItemsNetRequest").size();
  bool answered = false;
  std::shared_ptr<const FeedEventList> older;
  // Five events from id 30 downward are 26 to 30, all inside the known range 25 to 34, so the
  // request count taken before must not change.
  ASSERT_TRUE(manager->GetFeeds(chat, 30, 5, [&](auto pEvents) {
    answered = true;
    older = pEvents;
  }));
  ASSERT_TRUE(harness.RunUntil([&] { return answered; }));
  EXPECT_EQ(Ids(older), (std::vector<int64_t>{26, 27, 28, 29, 30})) << "answered from the store";
  EXPECT_EQ(harness.protocol.Received("AllianceFeedGetChatItemsNetRequest").size(), asked);
}

TEST_F(FeedTest, AnEmptyFeedAnswersAnEmptyListAndABusyGroupGetsNoSecondCallback) {
  Start({});
  int calls = 0;
  std::shared_ptr<const FeedEventList> result;
  const FeedGroup group = FeedGroup::PlayerNotification();
  ASSERT_TRUE(manager->GetLatestFeeds(group, 10, [&](auto pEvents) {
    ++calls;
    result = pEvents;
  }));
  EXPECT_FALSE(manager->CanDownloadGroup(group));
  // The second read returns true although its callback is never run: the group is still busy with
  // the first. A caller must not wait for that callback.
  ASSERT_TRUE(manager->GetLatestFeeds(group, 10, [&](auto) { ++calls; }));
  ASSERT_TRUE(harness.RunUntil([&] { return calls > 0; }));
  // A few more frames give a late second callback the chance to show up before the count is
  // checked.
  harness.RunUntil([] { return false; }, 5);
  EXPECT_EQ(calls, 1);
  ASSERT_NE(result, nullptr);
  EXPECT_TRUE(result->empty());
  EXPECT_FALSE(manager->GetLatestFeeds(FeedGroup::Alliance(ALLIANCE, std::string("NoSuchFilter")), 10, nullptr))
      << "an unknown filter is refused";
  bool called = false;
  // The callback runs before GetFeeds returns, so the flag is checked below without running a
  // frame.
  ASSERT_TRUE(manager->GetFeeds(group, 0, 10, [&](auto pEvents) {
    called = true;
    EXPECT_TRUE(pEvents && pEvents->empty());
  }));
  EXPECT_TRUE(called) << "index 0 answers an empty list at once";
}

// A server that answers oldest first, after a stray page answering another request: the stray
// page is not taken for the answer, and the ascending one is stored and recorded as it comes.
TEST_F(FeedTest, AnAscendingPageIsKeptInItsOrderAndAPageForAnotherRequestIsIgnored) {
  Start({});
  const FeedGroup realm = FeedGroup::Realm(7);
  const std::string reply = "VYK.Quillon.Network.ServerMessages.RealmFeedGetItemsNetResponse, VYK.Quillon.ServerMessages";
  // The stray page has the same response type as the real answer but carries id 424242, so the
  // type alone is not enough to match a reply to its request.
  Json stray = {{"$type", reply}, {"id", 424242},
                {"items", Json::array({localserver::SocialScript::ItemJson(Chat(99), "Realm", ALLIANCE, 7)})}};
  Json ascending = {{"$type", reply}, {"items", Json::array()}};
  for (int64_t id : {1, 2, 3}) {
    ascending["items"].push_back(localserver::SocialScript::ItemJson(Chat(id), "Realm", ALLIANCE, 7));
  }
  // One request triggers both messages in this order, so the stray page arrives while the download
  // is still waiting.
  harness.protocol.Script("RealmFeedGetItemsNetRequest",
                          {localserver::ScriptedAction::Push(stray), localserver::ScriptedAction::Reply(ascending)},
                          localserver::GameProtocol::Use::Once);
  bool answered = false;
  auto page = Latest(realm, 10, &answered);
  ASSERT_TRUE(answered);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(Ids(page), (std::vector<int64_t>{1, 2, 3}));
  // Three events for a limit of ten mean there is nothing further down, but the top of the range
  // is the last id received, 3, and not the open end that was asked for.
  EXPECT_TRUE(manager->RangeStorage().RangeExists(realm, 1, 3)) << "a short newest page proves its span up to its last id";
  std::vector<std::shared_ptr<FeedEvent>> stored;
  // The span 0 to 1000 includes id 99, so a stored stray event would make the count four.
  ASSERT_TRUE(manager->EventStorage().RetrieveEventsInIdRange(0, 1000, realm, stored));
  EXPECT_EQ(stored.size(), 3U) << "the stray page's event is not stored";
}

TEST_F(FeedTest, ReadsBeforeTheStartupJobUseTheFiltersAndRefuseUnknownNames) {
  localserver::SocialOptions options;
  options.feeds["Alliance"] = {AllianceEvent(1, 303), AllianceEvent(2, 999)};
  Start(options, false);
  // An unfiltered read first: its downloader is made, and handed back, before any filter is known.
  bool plainAnswered = false;
  std::shared_ptr<const FeedEventList> plainPage;
  ASSERT_TRUE(manager->GetLatestFeeds(FeedGroup::Realm(7), 10, [&](std::shared_ptr<const FeedEventList> pEvents) {
    plainAnswered = true;
    plainPage = std::move(pEvents);
  }));
  ASSERT_TRUE(harness.RunUntil([&] { return plainAnswered; }, 300));
  EXPECT_NE(plainPage, nullptr) << "a read before the start-up job finds the database with its tables";
  EXPECT_FALSE(manager->GetLatestFeeds(FeedGroup::Alliance(ALLIANCE, std::string("NoSuchFilter")), 10, nullptr))
      << "an unknown filter is refused before the start-up job too";
  // A filtered read queued until the login, which the start-up job then starts.
  login->status = login::ILoginManager::ConnectionStatus::None;
  const FeedGroup filtered = FeedGroup::Alliance(ALLIANCE, std::string("AllianceFilter"));
  std::shared_ptr<const FeedEventList> page;
  bool answered = false;
  ASSERT_TRUE(manager->GetLatestFeeds(filtered, 10, [&](std::shared_ptr<const FeedEventList> pEvents) {
    answered = true;
    page = std::move(pEvents);
  }));
  // Time for a read that ignored the login state to be answered; with the status None it has to
  // stay in the queue.
  harness.RunUntil([] { return false; }, 5);
  EXPECT_FALSE(answered) << "queued until logged in";
  login->status = login::ILoginManager::ConnectionStatus::LoggedIn;
  manager->InitializeManager();
  ASSERT_TRUE(harness.RunUntil([&] { return answered; }, 300));
  // The filtered page was asked for with its filter's categories, by the downloader made before.
  bool sawFiltered = false;
  // The log may hold other requests of this type, so the test's own read is recognised by its
  // limit of 10.
  for (const auto& request : harness.protocol.Received("AllianceFeedGetItemsNetRequest")) {
    if (request["limit"] == 10) {
      sawFiltered = true;
      EXPECT_EQ(request["categories"], Json::array({303, 304})) << request.dump();
    }
  }
  EXPECT_TRUE(sawFiltered);
  ASSERT_NE(page, nullptr);
  // Event 2 has category 999, which the filter does not list, so only event 1 is in the page.
  EXPECT_EQ(Ids(page), (std::vector<int64_t>{1}));
}

TEST_F(FeedTest, AnErrorReplyOrAStalledServerEndsTheDownloadWithNoEvents) {
  localserver::SocialOptions options;
  // The two ways a server can let a read down: a failing request gets an error reply, a silent one
  // gets no reply at all.
  options.failing = {"RealmFeedGetItemsNetRequest"};
  options.silent = {"GlobalFeedGetItemsNetRequest"};
  Start(options);
  bool answered = false;
  auto page = Latest(FeedGroup::Realm(7), 10, &answered);
  EXPECT_TRUE(answered);
  EXPECT_EQ(page, nullptr);
  EXPECT_FALSE(manager->HasReadNewestPage(FeedGroup::Realm(7))) << "a failed read does not count as read";
  // After a failure the group is free again, so a later read can retry it.
  EXPECT_TRUE(manager->CanDownloadGroup(FeedGroup::Realm(7)));
  answered = false;
  page = Latest(FeedGroup::Global(), 10, &answered);
  EXPECT_TRUE(answered) << "the 7.5 s reply timer ends it";
  EXPECT_EQ(page, nullptr);
}

TEST_F(FeedTest, ADisconnectionEndsARunningDownload) {
  localserver::SocialOptions options;
  options.silent = {"GlobalFeedGetItemsNetRequest"};
  Start(options);
  bool answered = false;
  // Starts as a non-null list, so the null check at the end proves that the callback delivered
  // null.
  std::shared_ptr<const FeedEventList> page = std::make_shared<const FeedEventList>();
  ASSERT_TRUE(manager->GetLatestFeeds(FeedGroup::Global(), 10, [&](auto pEvents) {
    answered = true;
    page = pEvents;
  }));
  // The connection is cut only after the request has reached the server, so the download is
  // certain to be waiting for a reply.
  ASSERT_TRUE(harness.WaitForRequests(1, "GlobalFeedGetItemsNetRequest"));
  harness.connection->Disconnect();
  ASSERT_TRUE(harness.RunUntil([&] { return answered; }, 50));
  EXPECT_EQ(page, nullptr);
}

TEST_F(FeedTest, AGroupThatNeedsMoreThanTenPassesFailsAfterTheTenthRequest) {
  Start({});
  // Recorded ranges leave the twelve single-id gaps 0, 10, ..., 110 below 120; the empty server
  // fills one gap per pass.
  const FeedGroup realm = FeedGroup::Realm(7);
  // k = 0 records 1 to 9, k = 1 records 11 to 19, and so on. The comparison adds 1 for k = 11
  // alone, which makes the last range 111 to 120 and leaves no gap at 120.
  for (int64_t k = 0; k <= 11; ++k) ASSERT_TRUE(manager->RangeStorage().InsertRange(realm, k * 10 + 1, k * 10 + 9 + (k == 11)));
  bool answered = false;
  std::shared_ptr<const FeedEventList> page = std::make_shared<const FeedEventList>();
  ASSERT_TRUE(manager->GetFeeds(realm, 120, 30, [&](auto pEvents) {
    answered = true;
    page = pEvents;
  }));
  ASSERT_TRUE(harness.RunUntil([&] { return answered; }));
  EXPECT_EQ(page, nullptr);
  const auto requests = harness.protocol.Received("RealmFeedGetItemsNetRequest");
  // Passes work downward, one gap each: 110, 100, and so on to 20, which is the tenth. Gaps 10 and
  // 0 are still open then, so the read ends with null instead of a partial page.
  ASSERT_EQ(requests.size(), 10U);
  EXPECT_EQ(requests[0]["startId"], 110);
  EXPECT_EQ(requests[0]["endId"], 110);
  EXPECT_EQ(requests[9]["startId"], 20);
}

TEST_F(FeedTest, MergedPagesKeepTheNewestAndAFailingGroupAnswersOnceWithNull) {
  localserver::SocialOptions options;
  // The ids of the two feeds overlap on purpose, while the times interleave: AllianceChat has 1, 4
  // and 6, Realm has 2, 3 and 5. The merge can only go by time.
  for (auto [id, t] : {std::pair{1, 1}, {2, 4}, {3, 6}}) options.feeds["AllianceChat"].push_back(Chat(id, "a", t * 1000));
  for (auto [id, t] : {std::pair{1, 2}, {2, 3}, {3, 5}}) options.feeds["Realm"].push_back(Chat(id, "r", t * 1000));
  options.failing = {"GlobalFeedGetItemsNetRequest"};
  Start(options);
  const FeedGroup a = FeedGroup::AllianceChat(ALLIANCE);
  const FeedGroup b = FeedGroup::Realm(7);
  int calls = 0;
  std::shared_ptr<const FeedEventList> merged;
  std::vector<FeedGroupIndex> next;
  // A FeedGroupIndex built without an index reads its group from the newest event.
  ASSERT_TRUE(manager->GetMergedFeeds({FeedGroupIndex(a), FeedGroupIndex(b)}, 4, [&](auto pEvents, auto pNext) {
    ++calls;
    merged = pEvents;
    next = pNext;
  }));
  ASSERT_TRUE(harness.RunUntil([&] { return calls > 0; }));
  ASSERT_NE(merged, nullptr);
  std::vector<int64_t> times;
  for (const auto& e : *merged) times.push_back(e->Timestamp.time_since_epoch().count() / 1000);
  // Of the six times 1 to 6 the newest four are kept, oldest first: 4 and 6 from A, 3 and 5 from
  // B.
  EXPECT_EQ(times, (std::vector<int64_t>{3, 4, 5, 6}));
  ASSERT_EQ(next.size(), 2U);
  // The next index is one below the lowest id kept from that group: id 2 was used, so the next
  // page starts at 1.
  EXPECT_EQ(next[0].Index, 1) << "A's time-4 event is id 2";
  EXPECT_EQ(next[1].Index, 1) << "B's time-3 event is id 2";

  // A one-event page from A's newest and B at or below id 2: A's time-6 event is kept and B's
  // time-3 event falls off, so B is read again from where it was asked for.
  calls = 0;
  // Both groups are read but the page has room for one event: A offers time 6, and B, starting at
  // id 2, offers time 3.
  ASSERT_TRUE(manager->GetMergedFeeds({FeedGroupIndex(a), FeedGroupIndex(2, b)}, 1, [&](auto pEvents, auto pNext) {
    ++calls;
    merged = pEvents;
    next = pNext;
  }));
  ASSERT_TRUE(harness.RunUntil([&] { return calls > 0; }));
  ASSERT_NE(merged, nullptr);
  EXPECT_EQ(Ids(merged), (std::vector<int64_t>{3}));
  ASSERT_EQ(merged->size(), 1U);
  EXPECT_EQ(merged->front()->Group, a);
  ASSERT_EQ(next.size(), 2U);
  // One below the kept id 3. B had no event kept, so its index must not move, or its time-3 event
  // would be skipped by the next page.
  EXPECT_EQ(next[0].Index, 2) << "A's kept event is id 3";
  EXPECT_EQ(next[0].Group, a);
  EXPECT_EQ(next[1].Index, 2) << "B's index comes back unchanged";
  EXPECT_EQ(next[1].Group, b);

  calls = 0;
  // Set to a non-null list first, so the final check shows that the callback itself handed over
  // null.
  merged = std::make_shared<const FeedEventList>();
  ASSERT_TRUE(manager->GetMergedFeeds({FeedGroupIndex(FeedGroup::Global()), FeedGroupIndex(FeedGroup::PlayerNotification())},
                                      4, [&](auto pEvents, auto) {
                                        ++calls;
                                        merged = pEvents;
                                      }));
  ASSERT_TRUE(harness.RunUntil([&] { return calls > 0; }));
  // The other group's page may still arrive after the failure; these frames let it come before the
  // calls are counted.
  harness.RunUntil([] { return false; }, 10);
  EXPECT_EQ(calls, 1) << "one callback, not a second with the other group's page";
  EXPECT_EQ(merged, nullptr);
}

TEST_F(FeedTest, PushesAreStoredPerMatchingFilterAndKeepTheNewestRangeContinuous) {
  localserver::SocialOptions options;
  // Eleven events, read below with a limit of 20: the page is short, so nothing lies below id 40
  // and the range can start at 1.
  for (int64_t id = 40; id <= 50; ++id) options.feeds["Alliance"].push_back(AllianceEvent(id, 303));
  Start(options);
  const FeedGroup group = FeedGroup::Alliance(ALLIANCE);
  int received = 0;
  manager->SubscribeFeedEventReceived(FeedManager::ReceivedDelegate([&](const auto&) { ++received; }));
  ASSERT_NE(Latest(group, 20), nullptr);
  ASSERT_TRUE(manager->RangeStorage().RangeExists(group, 1, 50)) << "a short newest page proves its whole span";
  // Start-up and the first read may already have reported objectives, so only the difference from
  // here is compared.
  const size_t before = objectives->Count("FeedReceived");
  // Id 51 follows directly on the range's end at 50, which is why the range can grow without
  // another request.
  Push(PushOf(AllianceEvent(51, 303), "Alliance"));
  ASSERT_TRUE(harness.RunUntil([&] { return received == 1; }));
  EXPECT_TRUE(manager->RangeStorage().RangeExists(group, 1, 51)) << "the read group's range widens";
  EXPECT_NE(manager->EventStorage().RetrieveEvent(51, group.CloneWithFilteringName(std::string("AllianceFilter"))),
            nullptr);
  EXPECT_EQ(manager->EventStorage().RetrieveEvent(51, group.CloneWithFilteringName(std::string("Nothing"))), nullptr);
  // The two copies are the unfiltered group's and AllianceFilter's; category 303 is in neither of
  // the other two filters.
  EXPECT_EQ(objectives->Count("FeedReceived"), before + 2) << "one per stored copy";

  Push(PushOf(AllianceEvent(60, 321), "Alliance"));
  ASSERT_TRUE(harness.RunUntil([&] { return received == 2; }));
  const FeedGroup reports = group.CloneWithFilteringName(std::string("BattleReports"));
  EXPECT_NE(manager->EventStorage().RetrieveEvent(60, reports), nullptr);
  // Looking downward from the largest id would find any range of this group, so an invalid result
  // means there is none. The filtered group was never read, and a push alone does not show what
  // lies below it.
  EXPECT_FALSE(manager->RangeStorage().GetPreviousRange(reports, INT64_MAX).IsValid())
      << "a group with no recorded range records none";
}

TEST_F(FeedTest, APushWhoseBodyNamesNoCategoryIsDroppedAndTheNextPushStillArrives) {
  Start({});
  const FeedGroup chat = FeedGroup::AllianceChat(ALLIANCE);
  std::vector<int64_t> received;
  manager->SubscribeFeedEventReceived(FeedManager::ReceivedDelegate([&](const auto& e) { received.push_back(e->Id); }));
  // A null category here means the key is erased from the body; the other values replace it with
  // something of the wrong kind.
  struct Case {
    const char* what;
    Json category;  // the body's "category"; null: none at all
  } cases[] = {{"no category", nullptr}, {"a boolean", true}, {"a list", Json::array({300})}, {"a fraction", 1.5}};
  int64_t id = 20;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Ids go up in pairs: 21 is unreadable and 22 good, then 23 and 24, and so on. Both are pushed
    // through the same connection, so once the good one has arrived the bad one has been dealt
    // with.
    Json bad = PushOf(Chat(++id), "AllianceChat");
    if (c.category.is_null()) {
      bad["item"]["body"].erase("category");
    } else {
      bad["item"]["body"]["category"] = c.category;
    }
    Push(bad);
    const int64_t good = ++id;
    Push(PushOf(Chat(good), "AllianceChat"));
    ASSERT_TRUE(harness.RunUntil([&] { return !received.empty() && received.back() == good; }));
    EXPECT_EQ(std::count(received.begin(), received.end(), good - 1), 0) << "the unreadable push raised nothing";
    EXPECT_EQ(manager->EventStorage().RetrieveEvent(good - 1, chat), nullptr) << "and stored nothing";
    EXPECT_NE(manager->EventStorage().RetrieveEvent(good, chat), nullptr);
  }
}

TEST_F(FeedTest, PushesAfterAFailedNewestPageOpenARangeOfTheirOwn) {
  localserver::SocialOptions options;
  options.failing = {"AllianceFeedGetChatItemsNetRequest"};
  Start(options);
  const FeedGroup chat = FeedGroup::AllianceChat(ALLIANCE);
  // An older known range, so there is something a push could wrongly be joined to.
  ASSERT_TRUE(manager->RangeStorage().InsertRange(chat, 40, 50));
  bool answered = false;
  EXPECT_EQ(Latest(chat, 10, &answered), nullptr);
  ASSERT_TRUE(answered);
  int received = 0;
  manager->SubscribeFeedEventReceived(FeedManager::ReceivedDelegate([&](const auto&) { ++received; }));
  // The newest page failed, so nobody knows what lies between 50 and 60. Widening the old range to
  // 60 would mark 51 to 59 as known, and later reads would not fetch them.
  Push(PushOf(Chat(60), "AllianceChat"));
  ASSERT_TRUE(harness.RunUntil([&] { return received == 1; }));
  EXPECT_TRUE(manager->RangeStorage().RangeExists(chat, 40, 50)) << "the gap 51-59 stays unfetched";
  EXPECT_TRUE(manager->RangeStorage().RangeExists(chat, 60, 60));
  Push(PushOf(Chat(61), "AllianceChat"));
  ASSERT_TRUE(harness.RunUntil([&] { return received == 2; }));
  // Id 61 touches the range opened by the first push, so that one grows while 40 to 50 stays
  // apart.
  EXPECT_TRUE(manager->RangeStorage().RangeExists(chat, 60, 61));
}

TEST_F(FeedTest, AProbeBelowTheStoredHeadCutsTheStoreUnlessThePushesMovedIt) {
  localserver::SocialOptions options;
  options.feeds["PlayerNotification"] = {AllianceEvent(90, 411)};
  // The manager is not started yet, so the old store can be laid down by hand before its start-up
  // probe runs.
  Start(options, false);
  const FeedGroup personal = FeedGroup::PlayerNotification();
  std::vector<std::shared_ptr<FeedEvent>> stored;
  for (int64_t id : {80, 100, 120}) {
    auto e = std::make_shared<FeedEvent>();
    e->SetContent(id, FromEpochMilliseconds(id), personal, FeedEventCategory::UnitComplete, 0);
    stored.push_back(e);
  }
  // The tables are normally made by the manager's start-up, so here they are created first. Both
  // stores also need the player id before rows are written for that player.
  DatabaseUtil::CreateDatabase(manager->DatabasePath(), FeedDatabaseCreationStatements());
  manager->EventStorage().SetPlayerId(ME);
  manager->RangeStorage().SetPlayerId(ME);
  ASSERT_TRUE(manager->EventStorage().StoreEvents(stored));
  ASSERT_TRUE(manager->RangeStorage().InsertRange(personal, 80, 120));
  manager->InitializeManager();
  // The server's newest id is 90 but the store goes up to 120, so the stored events above 90
  // cannot be trusted: 100 and 120 go, and 80 is the highest left. The range 80 to 120 shrinks to
  // 80 to 90 in the same way.
  ASSERT_TRUE(harness.RunUntil([&] { return manager->EventStorage().GetMaxFeedId(personal) == 80; }));
  EXPECT_TRUE(manager->RangeStorage().RangeExists(personal, 80, 90));
}

// A read that comes before the manager makes its database (a badge asking for its count at
// start-up) finds nothing and leaves no empty file behind; an empty file already at the path (an
// earlier run's) is no made database either: the manager makes the tables in it.
TEST_F(FeedTest, AReadBeforeTheDatabaseIsMadeLeavesTheTablesToBeMade) {
  Start({}, false);
  const FeedGroup personal = FeedGroup::PlayerNotification();
  manager->EventStorage().SetPlayerId(ME);
  // -1 is the answer for "no events", which keeps it apart from a real id.
  EXPECT_EQ(manager->EventStorage().GetMaxFeedId(personal), -1) << "nothing stored yet";
  EXPECT_FALSE(std::filesystem::exists(manager->DatabasePath())) << "the early read left a file";
  // Prepares the second situation: the folder is created and an empty file put where the database
  // belongs, so the file's existence alone must not count as a finished database.
  std::filesystem::create_directories(std::filesystem::path(manager->DatabasePath()).parent_path());
  { std::ofstream empty(manager->DatabasePath()); }
  ASSERT_TRUE(std::filesystem::exists(manager->DatabasePath()));
  manager->InitializeManager();
  FeedEvent e;
  e.SetContent(80, FromEpochMilliseconds(80), personal, FeedEventCategory::UnitComplete, 0);
  // Storing and counting succeed only if start-up made the tables in the empty file.
  EXPECT_TRUE(manager->EventStorage().StoreEvent(e));
  EXPECT_EQ(manager->EventStorage().GetEventCount(personal), 1);
  EXPECT_EQ(manager->EventStorage().GetMaxFeedId(personal), 80);
}

TEST_F(FeedTest, AProbeAnsweredAfterAPushMovedTheHeadRepairsNothing) {
  Start({}, false);
  const FeedGroup personal = FeedGroup::PlayerNotification();
  DatabaseUtil::CreateDatabase(manager->DatabasePath(), FeedDatabaseCreationStatements());
  manager->EventStorage().SetPlayerId(ME);
  // The stored head is 120 when the probe is sent; the push of 130 moves it before the probe's
  // answer comes.
  for (int64_t id : {80, 100, 120}) {
    FeedEvent e;
    e.SetContent(id, FromEpochMilliseconds(id), personal, FeedEventCategory::UnitComplete, 0);
    ASSERT_TRUE(manager->EventStorage().StoreEvent(e));
  }
  // The server pushes 130 before it answers the probe with its (stale) newest item 90.
  harness.protocol.Script("PlayerFeedGetNotificationItemsNetRequest",
                          {localserver::ScriptedAction::Push(PushOf(AllianceEvent(130, 411), "PlayerNotification")),
                           localserver::ScriptedAction::Reply(
                               {{"$type", "VYK.Quillon.Network.ServerMessages.PlayerFeedGetNotificationItemsNetResponse, "
                                          "VYK.Quillon.ServerMessages"},
                                {"items", Json::array({localserver::SocialScript::ItemJson(AllianceEvent(90, 411),
                                                                                           "PlayerNotification", ALLIANCE, 7)})}})},
                          localserver::GameProtocol::Use::Once);
  manager->InitializeManager();
  ASSERT_TRUE(harness.RunUntil([&] { return manager->EventStorage().GetMaxFeedId(personal) == 130; }));
  // The reply follows the push, so frames must go on after 130 is stored; otherwise the count
  // would be checked before the old answer was handled.
  harness.RunUntil([] { return false; }, 10);
  // The four are 80, 100, 120 and the pushed 130. Acting on the answer 90 would have removed every
  // one but 80.
  EXPECT_EQ(manager->EventStorage().GetEventCount(personal), 4) << "nothing was cut";
}

TEST_F(FeedTest, PostsAreSanitizedAndComeBackAsTextThatIsStoredAsReceived) {
  Start({});
  const FeedGroup chat = FeedGroup::AllianceChat(ALLIANCE);
  std::vector<std::shared_ptr<FeedEvent>> received;
  manager->SubscribeFeedEventReceived(FeedManager::ReceivedDelegate([&](const auto& e) { received.push_back(e); }));
  // One text for three rules: a hyperlink tag to be made plain text, a size above the upper limit
  // of 80, and an emoji to be dropped.
  manager->PostAllianceMessage("<hyperlink:Kick(1)>x</hyperlink> <size=200>big</size> \xF0\x9F\x98\x80!");
  ASSERT_TRUE(harness.RunUntil([&] { return !received.empty(); }));
  const auto posted = harness.protocol.Received("AllianceFeedPostNetRequest");
  ASSERT_EQ(posted.size(), 1U);
  const std::string sent = posted[0]["message"].get<std::string>();
  EXPECT_EQ(sent.find("<hyperlink:"), std::string::npos) << "no live link leaves the client";
  EXPECT_NE(sent.find("Kick(1)>x"), std::string::npos) << "the words stay";
  EXPECT_NE(sent.find("<size=80>big"), std::string::npos);
  EXPECT_EQ(sent.find("\xF0\x9F\x98\x80"), std::string::npos);
  auto body = std::dynamic_pointer_cast<GenericChatFeedContent>(received[0]->Body);
  ASSERT_NE(body, nullptr);
  // Compared with the text sent, not the text typed: neither the received event nor the stored
  // copy is altered a second time.
  EXPECT_EQ(body->Message, sent) << "what the server sends back is kept as it is";
  auto stored = manager->EventStorage().RetrieveEvent(received[0]->Id, chat);
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(std::dynamic_pointer_cast<GenericChatFeedContent>(stored->Body)->Message, sent);

  // Only an emoji, so nothing is left after the filter. The members' message is posted after it,
  // and waiting for that one gives a realm post time to appear.
  manager->PostRealmMessage("\xF0\x9F\x98\x80");
  manager->PostAllianceMembersMessage("hi all");
  ASSERT_TRUE(harness.WaitForRequests(2, "PlayerFeedPostNetRequest"));
  harness.RunUntil([] { return false; }, 5);
  EXPECT_TRUE(harness.protocol.Received("RealmFeedPostNetRequest").empty()) << "an empty sanitized text sends nothing";
  const auto privates = harness.protocol.Received("PlayerFeedPostNetRequest");
  // The default members are the local player and two others, so one private post goes to each of
  // the two.
  ASSERT_EQ(privates.size(), 2U) << "every member but the local player";
  EXPECT_EQ(privates[0]["recipient"].get<int64_t>(), 6'000'000'007);
}

TEST_F(FeedTest, ASharedBattleReportsCommentIsSanitizedAsAPostBeforeItIsSent) {
  Start({});
  const std::string comment = "<hyperlink:Kick(1)>x</hyperlink> <size=200>big</size> \xF0\x9F\x98\x80!";
  // Player, alliance and realm shares are three separate calls with three request types, so each
  // has to clean the comment; the loop below puts all three through the same checks.
  manager->PostPrivateBattleReport("report-1", 31, comment);
  manager->PostAllianceBattleReport("report-2", comment);
  manager->PostRealmBattleReport("report-3", comment);
  for (const char* request : {"ShareBattleReportToPlayerNetRequest", "ShareBattleReportToAllianceNetRequest",
                              "ShareBattleReportToRealmNetRequest"}) {
    ASSERT_TRUE(harness.WaitForRequests(1, request)) << request;
    const std::string sent = harness.protocol.Received(request)[0]["comment"].get<std::string>();
    EXPECT_EQ(sent.find("<hyperlink:"), std::string::npos) << request << ": no live link leaves the client";
    EXPECT_NE(sent.find("Kick(1)>x"), std::string::npos) << request;
    EXPECT_NE(sent.find("<size=80>big"), std::string::npos) << request;
    EXPECT_EQ(sent.find("\xF0\x9F\x98\x80"), std::string::npos) << request;
  }
}

TEST_F(FeedTest, PrivateMessagesMarkTheirConversationUnreadUnlessItIsOnScreen) {
  Start({});
  // The unread marks are loaded during start-up, and a push is only sent once they exist.
  ASSERT_TRUE(harness.RunUntil([&] { return manager->GetCountForType("Noticeable.UnreadPrivateChat") == 0 &&
                                             manager->SharedDataContainer()->Data()->GetUnreadFeeds() != nullptr; }));
  ScriptedFeedItem message = PrivateMessage(5);
  // With the conversation on screen the message still adds its sender to the friends. Waiting for
  // that friend proves the push was handled, so the zero below is a result and not just an early
  // look.
  manager->SetCurrentlyViewing({FeedGroup::PlayerChat(31)});
  Push(PushOf(message, "PlayerChat/31"));
  ASSERT_TRUE(harness.RunUntil([&] { return manager->SharedDataContainer()->Data()->GetFriendCount() == 1; }));
  EXPECT_EQ(manager->GetCountForType("Noticeable.UnreadPrivateChat"), 0);
  EXPECT_EQ(manager->SharedDataContainer()->Data()->GetFriends()[0].Name, "Sender");
  manager->SetCurrentlyViewing({});
  // A new id makes this a second message of the same conversation, now with nothing on screen.
  message.id = 6;
  Push(PushOf(message, "PlayerChat/31"));
  ASSERT_TRUE(harness.RunUntil([&] { return manager->GetCountForType("Noticeable.UnreadPrivateChat") == 1; }));
  // A type the manager does not know counts as 0.
  EXPECT_EQ(manager->GetCountForType("Noticeable.Other"), 0);
}

TEST_F(FeedTest, PostsMaskTheLoadedBadWordsBeforeTheirOtherRules) {
  library::BadWordFilter::Clear();
  library::BadWordFilter::Initialize(library::BadWordsData("en", {{std::optional<std::string>("darn")}}).Serialize());
  // The word filter is static and shared by the whole test program. This destructor empties it
  // even when an ASSERT leaves the test early, so other tests do not see "darn" masked.
  struct Forget {
    ~Forget() { library::BadWordFilter::Clear(); }
  } forget;
  Start({});
  // Step by step: the outer blanks go, DARN becomes four asterisks whatever its case, and size 10
  // is raised to the lower limit of 30.
  manager->PostAllianceMessage("  well DARN <size=10>it</size>  ");
  manager->PostPrivateMessage(31, "   ");
  manager->PostRealmMessage("darn");
  ASSERT_TRUE(harness.WaitForRequests(1, "RealmFeedPostNetRequest"));
  ASSERT_TRUE(harness.WaitForRequests(1, "AllianceFeedPostNetRequest"));
  // The private post was made before the realm post that has already arrived; a few more frames
  // make its absence certain enough to check.
  harness.RunUntil([] { return false; }, 5);
  EXPECT_EQ(harness.protocol.Received("AllianceFeedPostNetRequest")[0]["message"], "well **** <size=30>it</size>")
      << "masked in any case, trimmed, then the size rule";
  EXPECT_EQ(harness.protocol.Received("RealmFeedPostNetRequest")[0]["message"], "****");
  EXPECT_TRUE(harness.protocol.Received("PlayerFeedPostNetRequest").empty()) << "blanks only: nothing is sent";
}

// The unread marks go to the blob "UnreadFeeds" on every change, survive a reset, and a later
// start-up (a fresh process's blob store and feed service) reads them back.
TEST_F(FeedTest, UnreadMarksAreSavedInTheirBlobKeptByAResetAndReadBackAtTheNextStart) {
  localserver::SocialOptions options;
  ScriptedFeedItem notice = AllianceEvent(10, 416);
  notice.recipient = ME;
  options.feeds["PlayerNotification"] = {notice};
  options.feeds["Alliance"] = {AllianceEvent(20, 303)};
  ScriptedFeedItem message = PrivateMessage(5);
  options.feeds["PlayerChat/31"] = {message};
  withBlobs = true;
  Start(options);
  // Gives a null Json while the server holds no such blob, so the comparison is just false and the
  // wait goes on instead of throwing.
  const auto saved = [&]() -> Json {
    const auto kvs = harness.playerState.Kvs();
    auto it = kvs.find("UnreadFeeds");
    return it == kvs.end() ? Json() : Json::parse(it->second)["_data"];
  };
  // Json is ordered_json, which keeps members in insertion order and compares them in that order,
  // so they are listed here as the blob stores them. {31} is a list with one element.
  const Json allUnread = {{"hasPersonalUnread", true}, {"lastAllianceId", ALLIANCE}, {"privateChats", {31}}};
  ASSERT_TRUE(harness.RunUntil([&] { return saved() == allUnread; })) << saved().dump();
  INoticeableSource& badges = *manager;
  EXPECT_EQ(badges.GetCountForType("Noticeable.UnreadPersonal"), 1);
  EXPECT_EQ(badges.GetCountForType("Noticeable.UnreadAlliance"), 1);
  EXPECT_EQ(badges.GetCountForType("Noticeable.UnreadPrivateChat"), 1);
  const auto& items = badges.GetContextItemsForType("Noticeable.UnreadPersonal");
  EXPECT_TRUE(items.empty());
  // Compared by address: both types hand out the same empty list.
  EXPECT_EQ(&items, &badges.GetContextItemsForType("Noticeable.UnreadPrivateChat"));

  // Bringing a group on screen clears its mark and saves the blob at once; the other two marks
  // must stay as they were.
  manager->SetCurrentlyViewing({FeedGroup::PlayerNotification()});
  const Json personalRead = {{"hasPersonalUnread", false}, {"lastAllianceId", ALLIANCE}, {"privateChats", {31}}};
  ASSERT_TRUE(harness.RunUntil([&] { return saved() == personalRead; })) << saved().dump();
  EXPECT_EQ(badges.GetCountForType("Noticeable.UnreadPersonal"), 0);

  manager->ResetManager();
  EXPECT_EQ(badges.GetCountForType("Noticeable.UnreadAlliance"), 1) << "a reset keeps the unread marks";
  EXPECT_EQ(badges.GetCountForType("Noticeable.UnreadPrivateChat"), 1);

  // The next start: the server's feeds say nothing new, so only the blob can bring the marks.
  for (const char* request : {"PlayerFeedGetNotificationItemsNetRequest", "AllianceFeedGetItemsNetRequest",
                              "AllianceFeedGetChatItemsNetRequest", "PlayerFeedGetLastChatItemsNetRequest"}) {
    harness.protocol.Script(request, {}, localserver::GameProtocol::Use::Always);
  }
  manager->Dispose();
  // badges refers to this manager and must not be used from here on; a new reference is taken from
  // the next one.
  manager.reset();
  // Released before the new store is built. Assigning alone would keep the old store alive until
  // the new one had been constructed.
  blobs.reset();
  blobs = std::make_shared<ServerBlobManager>(harness.connection, harness.taskRunner, harness.dataCenter,
                                              harness.mainLoop);
  blobsRoutine = harness.mainLoop->StartRoutine(blobs->InitializeManager());
  ASSERT_TRUE(harness.RunUntil([&] { return blobs->IsInitialized(); }));
  manager = std::make_shared<FeedManager>(harness.connection, login, harness.dataCenter, objectives, blobs, nullptr,
                                          alliance, harness.mainLoop);
  INoticeableSource& restarted = *manager;
  EXPECT_EQ(restarted.GetCountForType("Noticeable.UnreadAlliance"), 0) << "0 until the marks have loaded";
  manager->InitializeManager();
  ASSERT_TRUE(harness.RunUntil([&] { return restarted.GetCountForType("Noticeable.UnreadAlliance") == 1; }));
  // The personal mark was cleared and saved before the restart, so only the alliance and chat
  // marks come back.
  EXPECT_EQ(restarted.GetCountForType("Noticeable.UnreadPersonal"), 0);
  EXPECT_EQ(restarted.GetCountForType("Noticeable.UnreadPrivateChat"), 1);
  EXPECT_TRUE(manager->SharedDataContainer()->Data()->GetUnreadFeeds()->HasPrivateChatUnread(31));

  // The alliance badge counts the player's current alliance only: once the player has left, the
  // marks of the alliance left light nothing.
  alliance->QuitAlliance();
  // The blob still names the old alliance in lastAllianceId; the badge goes out because that id no
  // longer equals the player's current one. The chat mark does not depend on an alliance.
  ASSERT_TRUE(harness.RunUntil([&] { return alliance->SharedData()->MyAllianceId() != ALLIANCE; }));
  EXPECT_EQ(restarted.GetCountForType("Noticeable.UnreadAlliance"), 0);
  EXPECT_EQ(restarted.GetCountForType("Noticeable.UnreadPrivateChat"), 1);
}

// An unreadable "UnreadFeeds" text: not JSON (the store does not take it), or a record whose
// members have the wrong kinds (the store keeps it; reading the marks fails).
class UnreadableBlobTest : public FeedTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(UnreadableBlobTest, StartsWithNoMarksAndIsReplacedByTheNextSave) {
  localserver::SocialOptions options;
  options.feeds["PlayerChat/31"] = {PrivateMessage(5)};
  withBlobs = true;
  // Has to be set before Start(), which sends the text to the server ahead of the blob store's
  // first load.
  storedUnread = GetParam();
  Start(options);
  ASSERT_TRUE(manager->IsInitialized());
  // The marks start empty; the server's last chats mark the conversation again and save.
  ASSERT_TRUE(harness.RunUntil([&] { return manager->GetCountForType("Noticeable.UnreadPrivateChat") == 1; }));
  ASSERT_TRUE(harness.RunUntil([&] {
    const auto kvs = harness.playerState.Kvs();
    auto it = kvs.find("UnreadFeeds");
    if (it == kvs.end()) return false;
    // Parsing without exceptions matters here: until the first save the server may still hold
    // "{not json", and then the wait simply goes on.
    const Json saved = Json::parse(it->second, nullptr, false);
    return !saved.is_discarded() && saved.contains("_data") && saved["_data"]["privateChats"] == Json{31};
  }));
  // The store's own copy is the new record too, so later saves and reads go through.
  ASSERT_TRUE(harness.RunUntil([&] {
    auto cached = blobs->GetStringData("UnreadFeeds");
    // A read that has not finished or that failed counts as "not yet"; each round asks the store
    // again.
    if (!harness.Finish(cached) || cached->Exception()) return false;
    const Json text = Json::parse(cached->Result(), nullptr, false);
    return !text.is_discarded() && text.contains("_data") && text["_data"]["privateChats"] == Json{31};
  }));
  // Viewing the conversation clears its mark and causes another save, which must now be readable
  // as UnreadFeeds with no private chat in it.
  manager->SetCurrentlyViewing({FeedGroup::PlayerChat(31)});
  EXPECT_TRUE(harness.RunUntil([&] {
    auto read = blobs->GetData<UnreadFeeds>("UnreadFeeds");
    return harness.Finish(read) && !read->Exception() && read->Result().GetPrivateChatUnreadCount() == 0;
  })) << "the next save goes through as usual";
}

// The first text cannot be parsed at all. The second is valid JSON with the record's outer shape,
// but privateChats is a string instead of a list.
INSTANTIATE_TEST_SUITE_P(Texts, UnreadableBlobTest,
                         ::testing::Values("{not json",
                                           R"({"_key": "UnreadFeeds", "_version": 1, "_data": {"privateChats": "x"}})"));

TEST_F(FeedTest, ABadFilteringAssetFailsTheStartupJobNamingTheEntry) {
  // Category 1 is listed twice. The text must be replaced before Start(), which writes it to disk.
  filtering = R"({"groupFilters": [{"FeedType": 3, "filters": [{"Name": "A", "FeedEventCategories": [1, 1]}]}]})";
  // Without the manager's start-up, so that the exception is raised inside the try block below and
  // not in Start().
  Start({}, false);
  try {
    manager->InitializeManager();
    ADD_FAILURE() << "the job did not fail";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("Repeated FeedCategoryEvent for feed filtering A"), std::string::npos) << e.what();
  }
  // A failed start-up must not leave the manager marked as ready.
  EXPECT_FALSE(manager->IsInitialized());
}

TEST(FeedFilteringTest, ABadAssetFailsNamingTheEntry) {
  struct Case {
    const char* text;
    // A part of the error text that must appear, so each case also checks that the message points
    // to the entry at fault.
    const char* mentions;
  } cases[] = {
      {R"([])", "groupFilters"},
      {R"({"groupFilters": [{"FeedType": 3}]})", "groupFilters[0]"},
      {R"({"groupFilters": [{"FeedType": 3, "filters": [{"Name": "A", "FeedEventCategories": ["x"]}]}]})",
       "groupFilters[0].filters[0]"},
      {R"({"groupFilters": [{"FeedType": 3, "filters": []}, {"FeedType": 3, "filters": []}]})",
       "Multiple filtering data for FeedGroup Alliance"},
      {R"({"groupFilters": [{"FeedType": 3, "filters": [{"Name": "A", "FeedEventCategories": [1, 1]}]}]})",
       "Repeated FeedCategoryEvent for feed filtering A from group Alliance"},
      {R"({"groupFilters": [{"FeedType": 3, "filters": [{"Name": "A", "FeedEventCategories": []}, {"Name": "A", "FeedEventCategories": []}]}]})",
       "Keys '3' and 'A'"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_EQ(FeedFiltering::FromJson(c.text, error), nullptr) << c.text;
    EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
  }
  std::string error;
  auto filtering = FeedFiltering::FromJson(
      R"({"groupFilters": [{"FeedType": 3, "filters": [{"Name": "AllianceFilter", "FeedEventCategories": [303]}]}]})", error);
  ASSERT_NE(filtering, nullptr) << error;
  EXPECT_TRUE(filtering->IsThereFiltering(FeedGroupCategory::Alliance, "AllianceFilter"));
  EXPECT_FALSE(filtering->IsThereFiltering(FeedGroupCategory::Realm, "AllianceFilter"));
  // A group without filters gives null here, while GetFiltering below throws for the same group.
  // Callers can ask IsThereFiltering first.
  EXPECT_EQ(filtering->GetFilteringNames(FeedGroupCategory::Realm), nullptr);
  try {
    filtering->GetFiltering(FeedGroupCategory::Realm, "X");
    ADD_FAILURE() << "no throw";
  } catch (const std::out_of_range& e) {
    // The first key is the group's number, not its name: 2 for Realm here, 3 for Alliance in the
    // repeated-name case above.
    EXPECT_STREQ(e.what(), "Keys '2' and 'X' not found.");
  }
}

}  // namespace
}  // namespace vyk::quillon::feed

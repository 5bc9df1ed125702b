// The chat feed list against the local server: the first page from the newest event, the
// scroll loads below the oldest id shown, the end of the list (short pages, blocked senders
// counted out), pushes of its own groups only, refused and failed pages, late answers, merged
// groups and a filtered group.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>

#include "binding/context/UIModelContextBase.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/ScrollRect.h"
#include "player/ServerBlobManager.h"
#include "player/UserManager.h"
#include "social/feed/FeedManager.h"
#include "social/feed/chat/ChatFeed.h"
#include "social/feed/entries/FeedEventTemplates.h"
#include "tests/net/NetTestSupport.h"
#include "tests/player/PlayerTestSupport.h"
#include "tests/social/SocialTestSupport.h"
#include "tools/localserver/SocialScript.h"

namespace vyk::quillon::feed {
namespace {

using Json = nlohmann::ordered_json;
using localserver::ScriptedFeedItem;
// Runs a real ChatFeed on real feed, alliance, user and blob managers, connected to a scripted
// local server. A test fills the feeds of SocialOptions, calls Start to build the managers and the
// scroll view, and then Init to choose the groups. Answers are taken in while RunUntil runs the
// loop, so the tests act, wait with Settled and then read Shown, GroupIndexes and IsEndOfList.
// Asked counts the requests the server has received, which tells a scroll that loaded from one
// that did not, and Push delivers an event that the list did not ask for.
constexpr int64_t ME = 5'000'000'001;
constexpr int64_t ALLIANCE = 42;
constexpr int32_t REALM = 7;
// A group's index before its first page. Pages are read below the index, so the highest possible
// id means starting from the newest event.
constexpr int64_t NEWEST = std::numeric_limits<int64_t>::max();

ScriptedFeedItem Item(int64_t pId, int32_t pCategory, int64_t pSender = 77) {
  ScriptedFeedItem item;
  item.id = pId;
  // Time rises by one second per id, so newest by time and newest by id are the same event.
  item.timestampMs = 1'700'000'000'000 + 1'000 * pId;
  item.category = pCategory;
  item.sender = pSender;
  item.body = {{"category", pCategory},
               {"message", "line " + std::to_string(pId)},
               {"player", {{"id", pSender}, {"name", "P"}}}};
  return item;
}

// Both ends are included: 1 to 30 gives 30 events, oldest first.
std::vector<ScriptedFeedItem> Items(int64_t pFirst, int64_t pLast, int32_t pCategory, int64_t pSender = 77) {
  std::vector<ScriptedFeedItem> items;
  for (int64_t id = pFirst; id <= pLast; ++id) items.push_back(Item(id, pCategory, pSender));
  return items;
}

class ChatFeedTest : public ::testing::Test {
 protected:
  void Start(localserver::SocialOptions pOptions) {
    // The fixture's own ids overwrite whatever the test passed in, so they match the groups and
    // pushes built from the same constants.
    pOptions.localPlayerId = ME;
    pOptions.allianceId = ALLIANCE;
    pOptions.realmId = REALM;
    pOptions.members = {{ME, "Me", 5, 1}};
    script = std::make_unique<localserver::SocialScript>(std::move(pOptions));
    // Installed before connecting, so the script is in place for the first request.
    script->Install(harness.protocol);
    harness.Connect();
    harness.PublishUser(ME);
    engine::Resources::SetFolder(folder.path.string());
    std::filesystem::create_directories(folder.path / "ScriptableObjects");
    // Written before the FeedManager is built. The stream is a temporary, so the file is flushed
    // and closed at the end of this statement. BattleReports lets through category 401 alone, and
    // a name that is not listed here is refused.
    std::ofstream(folder.path / "ScriptableObjects" / "FeedFiltering.json")
        << R"({"groupFilters": [{"FeedType": 3, "filters": [{"Name": "AllianceFilter", "FeedEventCategories": [301]}]},
                                {"FeedType": 6, "filters": [{"Name": "BattleReports", "FeedEventCategories": [401]}]}]})";
    alliance = std::make_shared<AllianceManager>(harness.connection, harness.dataCenter, nullptr, objectives, nullptr,
                                                 nullptr, harness.taskRunner);
    allianceRoutine = harness.mainLoop->StartRoutine(alliance->InitializeManager());
    // The managers start as coroutines. The alliance and blob managers are run to completion first
    // because the FeedManager below is handed both.
    ASSERT_TRUE(harness.RunUntil([&] { return alliance->IsInitialized(); }));
    blobs = std::make_shared<ServerBlobManager>(harness.connection, harness.taskRunner, harness.dataCenter,
                                                harness.mainLoop);
    blobsRoutine = harness.mainLoop->StartRoutine(blobs->InitializeManager());
    ASSERT_TRUE(harness.RunUntil([&] { return blobs->IsInitialized(); }));
    users = std::make_shared<UserManager>(nullptr, nullptr, harness.dataCenter, nullptr, nullptr, harness.mainLoop,
                                          harness.taskRunner, blobs);
    // Published again because the UserManager did not exist at the first call.
    harness.PublishUser(ME);
    feed = std::make_shared<FeedManager>(harness.connection, login, harness.dataCenter, objectives, blobs, nullptr,
                                         alliance, harness.mainLoop);
    feed->InitializeManager();

    holder = engine::GameObject::Create("Definition");
    holder->SetActive(false);
    definition = holder->AddComponent<FeedEventTemplateDefinition>();
    engine::GameObject* row = engine::GameObject::CreateUI("Row");
    row->SetActive(false);
    row->AddComponent<GenericFeedItem>();
    // The only template that is set, so the categories used in these tests all share this one row.
    definition->DefaultItem = row;
    creator->Set(definition);

    list = engine::GameObject::CreateUI("List");
    chat = list->AddComponent<ChatFeed>();
    chat->mainLoop = harness.mainLoop;
    engine::GameObject* viewport = engine::GameObject::CreateUI("Viewport");
    viewport->transform()->SetParent(list->transform(), false);
    engine::GameObject* content = engine::GameObject::CreateUI("Content");
    content->transform()->SetParent(viewport->transform(), false);
    scroll = list->AddComponent<engine::ScrollRect>();
    scroll->SetContent(content->GetComponent<engine::RectTransform>());
    chat->ItemScrollRect = scroll;
    chat->ItemViewport = viewport->GetComponent<engine::RectTransform>();
    chat->ItemRoot = content->GetComponent<engine::RectTransform>();
    model = list->AddComponent<UIModelContextBase>();
    chat->mainContext = model;
  }
  void TearDown() override {
    // The list goes before the feed it was initialised with is disposed. Both are checked because
    // a failed assertion in Start can leave them null.
    if (list) engine::Destroy(list);
    if (feed) feed->Dispose();
  }
  void Init(const std::vector<FeedGroup>& pGroups) {
    chat->Init(feed, creator, nullptr, users, nullptr, pGroups);
  }
  // True once loading has ended within the limit. A failed page ends the loading too, so this
  // alone does not say that rows arrived.
  bool Settled() { return harness.RunUntil([&] { return !chat->IsLoading(); }, 300); }
  // The ids of the rows, newest first.
  std::vector<int64_t> Shown() {
    std::vector<int64_t> ids;
    for (const auto& row : chat->Collection()->FeedOrderList()) {
      if (row.Get() != nullptr) ids.push_back(row.Get()->GetID());
    }
    return ids;
  }
  // Geometry of the scrolled list: content pHeight tall in a 500 tall viewport at pY.
  void ScrollTo(float pHeight, float pY) {
    // Sizes and position are set by hand. Content 1000 tall in a viewport of 500 hides 500: at
    // -400 there are 100 left to the old end, which loads nothing, and at -480 there are 20 left,
    // which loads the next page.
    chat->ItemViewport->SetSizeDelta({300, 500});
    chat->ItemRoot->SetSizeDelta({300, pHeight});
    chat->ItemRoot->SetAnchoredPosition({0, pY});
    // Called directly in place of a scroll event. The argument is the same for each call, so the
    // decision rests on the geometry set above.
    chat->OnFeedMoved({0, 0});
  }
  size_t Asked(const char* pClass) { return harness.protocol.Received(pClass).size(); }
  bool ShowsLoading() {
    bool shown = false;
    model->SearchWithKey("ShowLoadingWidget", shown, false);
    return shown;
  }
  void Push(const ScriptedFeedItem& pItem, const std::string& pKind) {
    const Json push = {{"$type", "VYK.Quillon.Network.ServerMessages.FeedItemNetResponse, VYK.Quillon.ServerMessages"},
                       {"item", localserver::SocialScript::ItemJson(pItem, pKind, ALLIANCE, REALM)}};
    // The server sends only what a request triggers, so the push is hung on a request unrelated to
    // feeds, which is then sent to set it off. It is scripted for one use, so a later request does
    // not repeat it.
    harness.protocol.Script("CheckAllianceNameNetRequest", {localserver::ScriptedAction::Push(push)},
                            localserver::GameProtocol::Use::Once);
    harness.connection->SendMessage(std::make_shared<network::servermessages::CheckAllianceNameNetRequest>());
  }

  playertest::TempFolder folder;
  std::shared_ptr<socialtest::FakeObjectives> objectives = std::make_shared<socialtest::FakeObjectives>();
  std::shared_ptr<socialtest::FakeLogin> login = std::make_shared<socialtest::FakeLogin>();
  // Takes its path from folder, so folder has to be declared first. The managers below are
  // destroyed before the harness they use.
  playertest::LoopbackHarness harness{folder.path};
  std::unique_ptr<localserver::SocialScript> script;
  std::shared_ptr<AllianceManager> alliance;
  engine::Coroutine allianceRoutine;
  std::shared_ptr<ServerBlobManager> blobs;
  engine::Coroutine blobsRoutine;
  std::shared_ptr<UserManager> users;
  std::shared_ptr<FeedManager> feed;
  std::shared_ptr<FeedEventTemplateCreatorInternal> creator = std::make_shared<FeedEventTemplateCreatorInternal>();
  engine::GameObject* holder = nullptr;
  FeedEventTemplateDefinition* definition = nullptr;
  engine::GameObject* list = nullptr;
  ChatFeed* chat = nullptr;
  engine::ScrollRect* scroll = nullptr;
  UIModelContextBase* model = nullptr;
};

TEST_F(ChatFeedTest, TheFirstPageIsTheNewestAndScrollingLoadsBelowTheOldestUntilAShortPage) {
  localserver::SocialOptions options;
  // A page asks for 25 events, so 30 make one full page, 30 down to 6, and a short one, 5 down to
  // 1.
  options.feeds["Realm"] = Items(1, 30, 200);
  Start(options);
  Init({FeedGroup::Realm(REALM)});
  ASSERT_EQ(chat->GroupIndexes().size(), 1U);
  EXPECT_EQ(chat->GroupIndexes()[0].Index, NEWEST) << "nothing stored: from the newest";
  // Loading begins inside Init, before the loop has run at all.
  EXPECT_TRUE(chat->IsLoading());
  EXPECT_TRUE(ShowsLoading());
  ASSERT_TRUE(Settled());
  EXPECT_FALSE(ShowsLoading());
  const auto first = Shown();
  ASSERT_EQ(first.size(), 25U);
  EXPECT_EQ(first.front(), 30);
  EXPECT_EQ(first.back(), 6);
  EXPECT_EQ(chat->GroupIndexes()[0].Index, 6) << "the oldest id of the page";
  EXPECT_FALSE(chat->IsEndOfList());

  // Exactly 30 more than the viewport: no load.
  const size_t asked = Asked("RealmFeedGetItemsNetRequest");
  // The position is far past the old end, so only the small size of the content holds the load
  // back.
  ScrollTo(530, -600);
  EXPECT_FALSE(chat->IsLoading());
  EXPECT_EQ(Asked("RealmFeedGetItemsNetRequest"), asked);
  // Not yet at the old end: no load.
  ScrollTo(1000, -400);
  EXPECT_FALSE(chat->IsLoading());
  // At the old end: the next page below id 6, five events, which ends the list.
  ScrollTo(1000, -480);
  EXPECT_TRUE(chat->IsLoading());
  ASSERT_TRUE(Settled());
  const auto second = Shown();
  ASSERT_EQ(second.size(), 30U);
  EXPECT_EQ(second.back(), 1);
  EXPECT_TRUE(chat->IsEndOfList());
  const size_t afterEnd = Asked("RealmFeedGetItemsNetRequest");
  ScrollTo(1000, -480);
  EXPECT_FALSE(chat->IsLoading());
  // The condition never holds, which gives the loop a fixed run in which a stray request would
  // show up in the count.
  harness.RunUntil([] { return false; }, 5);
  EXPECT_EQ(Asked("RealmFeedGetItemsNetRequest"), afterEnd) << "the end of the list loads nothing";
}

TEST_F(ChatFeedTest, ABlockedSenderIsCountedOutOfThePageButNotOutOfPushes) {
  localserver::SocialOptions options;
  // 24 lines from sender 77 and one from 91 fill a page of exactly 25. Only leaving out the line
  // of 91 makes it short, so the list counts as ended although the server sent a full page.
  auto items = Items(11, 34, 200);
  items.push_back(Item(35, 200, 91));
  options.feeds["Realm"] = items;
  Start(options);
  const auto loaded = users->GetBlockedUserIDs();
  ASSERT_TRUE(harness.RunUntil([&] { return loaded->IsFinished(); }));
  users->MutePlayer(91);
  // The block has to be in force before Init, or the page could arrive while 91 still counts as a
  // normal sender.
  ASSERT_TRUE(harness.RunUntil([&] { return users->IsPlayerBlocked(91); }));
  Init({FeedGroup::Realm(REALM)});
  ASSERT_TRUE(Settled());
  EXPECT_EQ(Shown().size(), 24U);
  EXPECT_EQ(Shown().front(), 34) << "the blocked sender's line is left out";
  EXPECT_TRUE(chat->IsEndOfList()) << "25 asked, 24 kept";

  Push(Item(40, 200, 91), "Realm");
  ASSERT_TRUE(harness.RunUntil([&] { return Shown().front() == 40; }, 300)) << "pushes are not filtered";
}

TEST_F(ChatFeedTest, PushesOfOtherGroupsAndRepeatedIdsAreNotAdded) {
  localserver::SocialOptions options;
  options.feeds["AllianceChat"] = Items(1, 3, 300);
  Start(options);
  Init({FeedGroup::AllianceChat(ALLIANCE)});
  ASSERT_TRUE(Settled());
  ASSERT_EQ(Shown(), (std::vector<int64_t>{3, 2, 1}));
  // Both foreign pushes go out ahead of 12, and the final check comes after 12 has been shown, so
  // they have had their chance to appear. Alliance and AllianceChat are separate groups even for
  // the same alliance.
  Push(Item(10, 200), "Realm");
  Push(Item(11, 301), "Alliance");
  Push(Item(12, 300), "AllianceChat");
  ASSERT_TRUE(harness.RunUntil([&] { return Shown().front() == 12; }, 300));
  Push(Item(12, 300), "AllianceChat");
  // A repeated id should change nothing, so there is no change to wait for and the loop gets a
  // fixed run instead.
  harness.RunUntil([] { return false; }, 20);
  EXPECT_EQ(Shown(), (std::vector<int64_t>{12, 3, 2, 1}));
}

TEST_F(ChatFeedTest, ARefusedRequestEndsTheLoadingAndAFailedPageKeepsTheIndex) {
  localserver::SocialOptions options;
  options.feeds["Realm"] = Items(1, 30, 200);
  Start(options);
  // A filter the feed filtering does not know: the feed service refuses the read.
  Init({FeedGroup::Realm(REALM, "NoSuchFilter")});
  // Checked without running the loop: the refusal ends the loading within Init itself, as no
  // answer will ever come to end it.
  EXPECT_FALSE(chat->IsLoading());
  EXPECT_FALSE(ShowsLoading());

  Init({FeedGroup::Realm(REALM)});
  ASSERT_TRUE(Settled());
  ASSERT_EQ(chat->GroupIndexes()[0].Index, 6);
  // Scripted after the first page has arrived, so the error meets the second read. It is used
  // once, and the read after it gets the normal answer again.
  harness.protocol.Script("RealmFeedGetItemsNetRequest",
                          {localserver::ScriptedAction::Reply({{"$type", ::vyk::nettest::Tag("ErrorNetResponse")},
                                                               {"errorCode", 500},
                                                               {"errorMsg", "no"},
                                                               {"clazz", "RealmFeedGetItemsNetRequest"}})},
                          localserver::GameProtocol::Use::Once);
  ScrollTo(1000, -480);
  ASSERT_TRUE(chat->IsLoading());
  ASSERT_TRUE(Settled());
  EXPECT_EQ(chat->GroupIndexes()[0].Index, 6) << "a failed page keeps the index";
  EXPECT_EQ(Shown().size(), 25U);
  // A failed page brings no rows, but it must not be taken for a short page, or the older events
  // could never be loaded.
  EXPECT_FALSE(chat->IsEndOfList());
  // The same scroll repeated is what tries again. It reads below 6 and adds the five older events
  // to the 25 shown.
  ScrollTo(1000, -480);
  ASSERT_TRUE(Settled());
  EXPECT_EQ(Shown().size(), 30U) << "the next scroll reads the older page, not the newest again";
  EXPECT_EQ(Shown().back(), 1);
}

TEST_F(ChatFeedTest, AnAnswerAfterTheTearDownChangesNothing) {
  localserver::SocialOptions options;
  options.feeds["Realm"] = Items(1, 5, 200);
  Start(options);
  Init({FeedGroup::Realm(REALM)});
  // Torn down while the first page is still outstanding, which is the state this test is about.
  chat->TearDown();
  // Waits for the request to reach the server, so that an answer is under way, and then runs on to
  // let it arrive.
  harness.RunUntil([&] { return Asked("RealmFeedGetItemsNetRequest") > 0; });
  harness.RunUntil([] { return false; }, 30);
  EXPECT_TRUE(Shown().empty());
  // A push takes another path than the answer to a page, so it is tried as well after the
  // teardown.
  Push(Item(9, 200), "Realm");
  harness.RunUntil([] { return false; }, 30);
  EXPECT_TRUE(Shown().empty());
}

TEST_F(ChatFeedTest, MergedGroupsAndAFilteredGroupPageAsOne) {
  localserver::SocialOptions options;
  // The two groups have separate id ranges, so the expected order, 4 and 3 from the realm and then
  // 2 and 1 from the global feed, shows one list sorted across both. Each group's page is short,
  // which ends the merged list.
  options.feeds["Global"] = Items(1, 2, 100);
  options.feeds["Realm"] = Items(3, 4, 200);
  // Three events of category 402 and two of 401. The BattleReports filter keeps 401, which leaves
  // 14 and 13.
  auto reports = Items(10, 12, 402);
  reports.push_back(Item(13, 401));
  reports.push_back(Item(14, 401));
  options.feeds["PlayerNotification"] = reports;
  Start(options);
  Init({FeedGroup::Global(), FeedGroup::Realm(REALM)});
  ASSERT_TRUE(Settled());
  EXPECT_EQ(Shown(), (std::vector<int64_t>{4, 3, 2, 1}));
  EXPECT_TRUE(chat->IsEndOfList());

  // A second Init keeps the collection and starts over for the new group, filtered.
  Init({FeedGroup::PlayerNotification("BattleReports")});
  // Read before the loop runs, so it is Init that drops the old rows, not the arrival of the new
  // page.
  EXPECT_TRUE(Shown().empty());
  ASSERT_TRUE(Settled());
  EXPECT_EQ(Shown(), (std::vector<int64_t>{14, 13}));
}

}  // namespace
}  // namespace vyk::quillon::feed

// The mini chat's lines against the local server: the start-up fill from the newest pages, the
// pushes, a refill racing its own earlier pages, the alliance changes, the display texts (formats,
// blocked authors, players' mark-up kept as text) and the binding the installer makes.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/MapPlayerSharedData.h"
#include "core/TextMarkup.h"
#include "platform/engine/Resources.h"
#include "player/ServerBlobManager.h"
#include "player/UserManager.h"
#include "social/feed/FeedItemContents.h"
#include "social/feed/FeedManager.h"
#include "social/feed/MiniChatManager.h"
#include "tests/player/PlayerTestSupport.h"
#include "tests/social/SocialTestSupport.h"
#include "tools/localserver/SocialScript.h"

namespace vyk::quillon::feed {
namespace {

using Json = nlohmann::ordered_json;
using localserver::ScriptedFeedItem;
using C = FeedEventCategory;
// Runs the mini chat manager against a scripted server over a loopback connection. Start builds
// the chain of services in dependency order and leaves the mini chat uninitialized, so each test
// decides how it is first filled. Lines arrive either as pages from the scripted feeds or as
// single pushes, and tests run frames until the wanted text appears. Reads go two ways: Messages
// shows what a channel stores, while Text shows what a caller would display after formatting and
// blocking.
constexpr int64_t ME = 5'000'000'001;
constexpr int64_t ALLIANCE = 42;
constexpr int32_t REALM = 7;
// The caller's formats for ordinary, received private and sent private lines; {0} is the name and
// {1} the message. The three differ in their prefix, so the output tells which one was picked.
const std::string FORMAT = "[{0}]: {1}";
const std::string TO_ME = "<< [{0}]: {1}";
const std::string FROM_ME = ">> [{0}]: {1}";

// A chat line of the given category (200 realm, 300 alliance chat) from player pSender.
ScriptedFeedItem Line(int64_t pId, int32_t pCategory, std::string pText, int64_t pSender = 77,
                      std::string pName = "P", Json pAlliance = nullptr) {
  ScriptedFeedItem item;
  item.id = pId;
  // Time grows with the id, so sorting by either gives the same order.
  item.timestampMs = 1'000 * pId;
  item.category = pCategory;
  item.sender = pSender;
  Json player = {{"id", pSender}, {"name", std::move(pName)}};
  if (!pAlliance.is_null()) player["alliance"] = std::move(pAlliance);
  item.body = {{"category", pCategory}, {"message", std::move(pText)}, {"player", std::move(player)}};
  return item;
}

// The author goes into "player" and the other side into "target". For a sent message the name to
// display therefore comes from "target", not from "player".
ScriptedFeedItem Private(int64_t pId, int64_t pFrom, int64_t pTo, std::string pText, Json pAlliance = nullptr) {
  ScriptedFeedItem item;
  item.id = pId;
  item.category = 400;
  item.sender = pFrom;
  item.recipient = pTo;
  Json player = {{"id", pFrom}, {"name", pFrom == ME ? "Me" : "Sender"}};
  if (!pAlliance.is_null()) player["alliance"] = std::move(pAlliance);
  item.body = {{"category", 400}, {"message", std::move(pText)}, {"player", std::move(player)},
               {"target", {{"id", pTo}, {"name", pTo == ME ? "Me" : "Friend"}}}};
  return item;
}

// A player record without a base whose realm can be changed during a test, to play a realm
// transfer without a map service.
struct RealmRecord final : MapPlayerSharedData {
  bool HasPlayerBaseLocation() const override { return false; }
  std::shared_ptr<const IMapLocation> GetPlayerBaseLocation() const override { return nullptr; }
  int32_t GetPlayerCurrentRealm() const override { return realm; }
  int32_t realm = REALM;
};

class MiniChatTest : public ::testing::Test {
 protected:
  // The order is binding: the script is installed before the connection opens, and the user and
  // realm records are published before the managers that take the data center are built. An ASSERT
  // here returns from Start alone, so later members can stay null after a failure.
  void Start(localserver::SocialOptions pOptions) {
    pOptions.localPlayerId = ME;
    pOptions.allianceId = ALLIANCE;
    pOptions.realmId = REALM;
    pOptions.members = {{ME, "Me", 5, 1}, {8, "C", 1, 1}};
    script = std::make_unique<localserver::SocialScript>(std::move(pOptions));
    script->Install(harness.protocol);
    harness.Connect();
    harness.PublishUser(ME);
    harness.dataCenter->CreateDataContainer<MapPlayerSharedData>(MapPlayerSharedData::KEY, realm);
    engine::Resources::SetFolder(folder.path.string());
    std::filesystem::create_directories(folder.path / "ScriptableObjects");
    // An empty filter list is written before the feed manager is initialized, so the feeds run
    // without group filters.
    std::ofstream(folder.path / "ScriptableObjects" / "FeedFiltering.json") << R"({"groupFilters": []})";
    alliance = std::make_shared<AllianceManager>(harness.connection, harness.dataCenter, nullptr, objectives, nullptr,
                                                 nullptr, harness.taskRunner);
    allianceRoutine = harness.mainLoop->StartRoutine(alliance->InitializeManager());
    // Frames have to run until the alliance manager is ready, because its data comes as an answer
    // from the scripted server.
    ASSERT_TRUE(harness.RunUntil([&] { return alliance->IsInitialized(); }));
    blobs = std::make_shared<ServerBlobManager>(harness.connection, harness.taskRunner, harness.dataCenter,
                                                harness.mainLoop);
    blobsRoutine = harness.mainLoop->StartRoutine(blobs->InitializeManager());
    ASSERT_TRUE(harness.RunUntil([&] { return blobs->IsInitialized(); }));
    users = std::make_shared<UserManager>(nullptr, nullptr, harness.dataCenter, nullptr, nullptr, harness.mainLoop,
                                          harness.taskRunner, blobs);
    // The user service keeps a record of its own under the user key: the local user again.
    harness.PublishUser(ME);
    feed = std::make_shared<FeedManager>(harness.connection, login, harness.dataCenter, objectives, blobs, nullptr,
                                         alliance, harness.mainLoop);
    feed->InitializeManager();
    miniChat = std::make_shared<MiniChatManager>(nullptr, harness.dataCenter, nullptr, feed, users, harness.mainLoop);
    // Subscribed before any fill, so the counter also includes changes from start-up; tests take a
    // baseline before they compare.
    miniChat->SubscribeOnMiniChatChanged(IMiniChatManager::ChangedDelegate([this] { ++changes; }));
  }
  void TearDown() override {
    // The pointer is null if Start stopped at a failed assertion.
    if (miniChat) miniChat->Dispose();
  }
  // Runs frames until the channel's newest line reads pText (or a bound passes).
  bool WaitForNewest(FeedEventCategory pCategory, const std::string& pText) {
    return harness.RunUntil([&] { return Text(pCategory, 0).find(pText) != std::string::npos; }, 300);
  }
  std::string Text(FeedEventCategory pCategory, int32_t pIndex) {
    // Passes the three fixed formats; the index counts from the newest line, 0, towards older
    // ones.
    return miniChat->GetChatMessageFromCategory(pCategory, pIndex, FORMAT, TO_ME, FROM_ME);
  }
  std::vector<std::string> Messages(FeedEventCategory pCategory) {
    std::vector<std::string> out;
    for (const auto& line : *miniChat->Lines(pCategory)) {
      // Stored lines can be null, so empty slots are skipped and the result holds real messages
      // only.
      if (line) out.push_back(line->Message);
    }
    return out;
  }
  // The server has no push of its own here, so one is scripted as the reaction to an unrelated
  // request, which is then sent to trigger it. The script entry is used once, so a later call does
  // not replay this item.
  void Push(const ScriptedFeedItem& pItem, const std::string& pKind) {
    const Json push = {{"$type", "VYK.Quillon.Network.ServerMessages.FeedItemNetResponse, VYK.Quillon.ServerMessages"},
                       {"item", localserver::SocialScript::ItemJson(pItem, pKind, ALLIANCE, REALM)}};
    harness.protocol.Script("CheckAllianceNameNetRequest", {localserver::ScriptedAction::Push(push)},
                            localserver::GameProtocol::Use::Once);
    harness.connection->SendMessage(std::make_shared<network::servermessages::CheckAllianceNameNetRequest>());
  }

  playertest::TempFolder folder;
  std::shared_ptr<RealmRecord> realm = std::make_shared<RealmRecord>();
  std::shared_ptr<socialtest::FakeObjectives> objectives = std::make_shared<socialtest::FakeObjectives>();
  std::shared_ptr<socialtest::FakeLogin> login = std::make_shared<socialtest::FakeLogin>();
  // Built from the folder's path, so the folder member has to stay declared above it.
  playertest::LoopbackHarness harness{folder.path};
  std::unique_ptr<localserver::SocialScript> script;
  std::shared_ptr<AllianceManager> alliance;
  engine::Coroutine allianceRoutine;
  std::shared_ptr<ServerBlobManager> blobs;
  engine::Coroutine blobsRoutine;
  std::shared_ptr<UserManager> users;
  std::shared_ptr<FeedManager> feed;
  std::shared_ptr<MiniChatManager> miniChat;
  int changes = 0;
};

TEST_F(MiniChatTest, TheStartFillsTheRealmAndAllianceChannelsNewestFirst) {
  localserver::SocialOptions options;
  // The feed is listed oldest first while the channel must read newest first, so a plain copy of
  // the page would fail.
  options.feeds["Realm"] = {Line(1, 200, "realm one"), Line(2, 200, "realm two")};
  options.feeds["AllianceChat"] = {Line(3, 300, "alliance one", 8, "C", {{"id", ALLIANCE}, {"tag", "TAG"}})};
  Start(options);
  miniChat->InitializeManager();
  ASSERT_TRUE(WaitForNewest(C::RealmChatMessage, "realm two"));
  ASSERT_TRUE(WaitForNewest(C::AllianceChatMessage, "alliance one"));
  EXPECT_TRUE(miniChat->IsInitialized());
  EXPECT_EQ(miniChat->AllianceID(), ALLIANCE);
  EXPECT_EQ(Messages(C::RealmChatMessage), (std::vector<std::string>{"realm two", "realm one"}));
  EXPECT_EQ(Text(C::RealmChatMessage, 0), "[P]: realm two");
  EXPECT_EQ(Text(C::RealmChatMessage, 1), "[P]: realm one");
  EXPECT_EQ(Text(C::RealmChatMessage, 2), "");
  // An author with an alliance is shown with its tag, whatever the caller's format.
  EXPECT_EQ(Text(C::AllianceChatMessage, 0), "[TAG][C]: alliance one");
  // A category that has no mini chat channel gives an empty text, as does an index past the end or
  // below zero.
  EXPECT_EQ(miniChat->GetChatMessageFromCategory(C::PlayerBattleReport, 0, FORMAT, TO_ME, FROM_ME), "");
  EXPECT_EQ(Text(C::RealmChatMessage, 10), "");
  EXPECT_EQ(Text(C::RealmChatMessage, -1), "");
  const auto realmAsks = harness.protocol.Received("RealmFeedGetItemsNetRequest");
  ASSERT_FALSE(realmAsks.empty());
}

TEST_F(MiniChatTest, ARefillShowsEachLineOnceAndDropsThePageOfTheRealmLeft) {
  localserver::SocialOptions options;
  options.feeds["Realm"] = {Line(1, 200, "realm one"), Line(2, 200, "realm two")};
  Start(options);
  // Two fills of one realm before any page answers: the lines come once.
  miniChat->InitMiniChatContents();
  miniChat->InitMiniChatContents();
  ASSERT_TRUE(WaitForNewest(C::RealmChatMessage, "realm two"));
  // Extra frames let the second fill's page arrive as well; checking at once could miss a
  // duplicate that lands later.
  for (int i = 0; i < 10; ++i) harness.Frame();
  EXPECT_EQ(Messages(C::RealmChatMessage), (std::vector<std::string>{"realm two", "realm one"}));

  // A transfer refills for the new realm before the old realm's page answers: that page is
  // dropped, so the server's lines (answered for either realm here) show once.
  realm->realm = 8;
  miniChat->InitMiniChatContents();
  realm->realm = 9;
  miniChat->InitMiniChatContents();
  // Waiting for the requests to reach the server makes sure the refills were really asked for
  // before the lines are checked.
  ASSERT_TRUE(harness.RunUntil([&] { return harness.protocol.Received("RealmFeedGetItemsNetRequest").size() >= 3; }));
  for (int i = 0; i < 20; ++i) harness.Frame();
  EXPECT_EQ(Messages(C::RealmChatMessage), (std::vector<std::string>{"realm two", "realm one"}));
}

// One private message is stored in all three channels but raises a single change, so listeners
// refresh once. In each channel the line is marked as coming from another feed and takes the
// received format, "<< [Sender]: psst".
TEST_F(MiniChatTest, APrivateMessageShowsInEveryChannelAndOtherCategoriesChangeNothing) {
  Start({});
  miniChat->InitializeManager();
  // The condition never holds, so this runs a fixed number of frames and lets start-up changes
  // settle before the baseline is taken.
  harness.RunUntil([] { return false; }, 10);
  const int before = changes;
  Push(Private(50, 31, ME, "psst"), "PlayerChat/31");
  ASSERT_TRUE(WaitForNewest(C::PersonalChatMessage, "psst"));
  EXPECT_EQ(changes, before + 1);
  for (const C category : {C::RealmChatMessage, C::AllianceChatMessage, C::PersonalChatMessage}) {
    ASSERT_EQ(Messages(category), (std::vector<std::string>{"psst"})) << static_cast<int>(category);
    EXPECT_TRUE((*miniChat->Lines(category))[0]->IsFromAnotherFeed);
    EXPECT_EQ(Text(category, 0), "<< [Sender]: psst");
  }
  // An alliance event that is no chat line is no mini chat line either.
  ScriptedFeedItem created;
  created.id = 51;
  created.category = 301;
  Push(created, "Alliance");
  // Nothing should happen, so there is no event to wait for; a fixed run of frames gives the push
  // time to arrive.
  harness.RunUntil([] { return false; }, 20);
  EXPECT_EQ(changes, before + 1);
  EXPECT_EQ(Messages(C::AllianceChatMessage), (std::vector<std::string>{"psst"}));
}

// Direction is read from the author: a message from the local user shows the target's name, any
// other shows the sender's. An alliance on the author replaces the caller's format with a built-in
// coloured one, yellow for received and green for sent.
TEST_F(MiniChatTest, PrivateLinesTakeTheFormatOfTheirDirectionAndAlliance) {
  Start({});
  miniChat->InitializeManager();
  harness.RunUntil([] { return false; }, 10);
  struct Case {
    ScriptedFeedItem item;
    std::string kind;
    std::string shown;
  };
  // The tag belongs to the author, so the sent case shows the local user's tag in front of the
  // friend's name: "[ABC][Friend]".
  const Json tag = {{"id", 9}, {"tag", "ABC"}};
  const std::vector<Case> cases = {
      {Private(60, 31, ME, "to me"), "PlayerChat/31", "<< [Sender]: to me"},
      {Private(61, ME, 31, "from me"), "PlayerChat/31", ">> [Friend]: from me"},
      {Private(62, 31, ME, "to me, tagged", tag), "PlayerChat/31",
       "<color=\"#FFFF00\"> <<<<<[ABC][Sender]: to me, tagged </color>"},
      {Private(63, ME, 31, "from me, tagged", tag), "PlayerChat/31",
       "<color=\"#00FF00\"> >>>>>[ABC][Friend]: from me, tagged </color>"},
  };
  for (const Case& c : cases) {
    Push(c.item, c.kind);
    ASSERT_TRUE(WaitForNewest(C::PersonalChatMessage, c.item.body["message"].get<std::string>())) << c.shown;
    // The pushes pile up in one channel, so index 0 is the line just pushed as long as newer lines
    // go to the front.
    EXPECT_EQ(Text(C::PersonalChatMessage, 0), c.shown);
  }
}

TEST_F(MiniChatTest, PlayersMarkUpStaysTextAndBlockedAuthorsAreSkipped) {
  localserver::SocialOptions options;
  options.feeds["Realm"] = {Line(1, 200, "kind words", 90, "Friendly"),
                            Line(2, 200, "<color=red>loud</color> <hyperlink:Cheat>x</hyperlink>", 91, "<b>Bold</b>")};
  Start(options);
  miniChat->InitializeManager();
  ASSERT_TRUE(WaitForNewest(C::RealmChatMessage, "loud"));
  const std::string shown = Text(C::RealmChatMessage, 0);
  // Name and message are both written by players, so both must come out escaped; the brackets of
  // the format itself are left alone.
  EXPECT_EQ(shown, "[" + library::TextMarkup::EscapeTags("<b>Bold</b>") + "]: " +
                       library::TextMarkup::EscapeTags("<color=red>loud</color> <hyperlink:Cheat>x</hyperlink>"));
  EXPECT_EQ(shown.find("<color"), std::string::npos);
  EXPECT_EQ(shown.find("<hyperlink:"), std::string::npos);

  users->MutePlayer(91);
  // Muting does not count as done when the call returns, so the test waits until the user service
  // reports the block.
  ASSERT_TRUE(harness.RunUntil([&] { return users->IsPlayerBlocked(91); }));
  EXPECT_EQ(Text(C::RealmChatMessage, 0), "[Friendly]: kind words") << "the blocked author's line is skipped";
  // Blocked lines are stepped over from the requested index and the rest are not renumbered. Index
  // 0 starts at the blocked line and moves on to "kind words", index 1 is that line itself, so
  // both give the same text.
  EXPECT_EQ(Text(C::RealmChatMessage, 1), "[Friendly]: kind words");
  EXPECT_EQ(Text(C::RealmChatMessage, 2), "");
}

// A channel keeps its ten newest lines: an eleventh drops the oldest. A blocked author's private
// line is skipped as any other: the next older line shows in its place.
TEST_F(MiniChatTest, AChannelKeepsTenLinesAndBlockedPrivateAuthorsAreSkippedToo) {
  localserver::SocialOptions options;
  // Exactly fills the channel, so the next push is the first one that has to drop a line.
  for (int64_t id = 1; id <= 10; ++id) options.feeds["AllianceChat"].push_back(Line(id, 300, "line " + std::to_string(id)));
  Start(options);
  miniChat->InitializeManager();
  ASSERT_TRUE(WaitForNewest(C::AllianceChatMessage, "line 10"));
  ASSERT_EQ(Messages(C::AllianceChatMessage).size(), 10U);
  Push(Line(11, 300, "line 11"), "AllianceChat");
  ASSERT_TRUE(WaitForNewest(C::AllianceChatMessage, "line 11"));
  const std::vector<std::string> kept = Messages(C::AllianceChatMessage);
  ASSERT_EQ(kept.size(), 10U);
  EXPECT_EQ(kept.front(), "line 11");
  EXPECT_EQ(kept.back(), "line 2") << "the oldest line dropped out";
  EXPECT_EQ(Text(C::AllianceChatMessage, 0), "[P]: line 11");
  EXPECT_EQ(Text(C::AllianceChatMessage, 1), "[P]: line 10");

  Push(Private(60, 31, ME, "from a friend"), "PlayerChat/31");
  ASSERT_TRUE(WaitForNewest(C::PersonalChatMessage, "from a friend"));
  Push(Private(61, 32, ME, "from a pest"), "PlayerChat/32");
  ASSERT_TRUE(WaitForNewest(C::PersonalChatMessage, "from a pest"));
  // Muted after the line was stored: blocking works when the text is read, so it also hides lines
  // already in the channels.
  users->MutePlayer(32);
  ASSERT_TRUE(harness.RunUntil([&] { return users->IsPlayerBlocked(32); }));
  EXPECT_EQ(Text(C::PersonalChatMessage, 0), "<< [Sender]: from a friend") << "the blocked sender's line is skipped";
  EXPECT_EQ(Text(C::AllianceChatMessage, 0), "<< [Sender]: from a friend") << "in every channel it reached";
  EXPECT_EQ(Text(C::AllianceChatMessage, 1), "<< [Sender]: from a friend");
  EXPECT_EQ(Text(C::AllianceChatMessage, 2), "[P]: line 11");
}

TEST_F(MiniChatTest, LeavingTheAllianceEmptiesItsChannelAndAResetStopsTheLines) {
  localserver::SocialOptions options;
  options.feeds["AllianceChat"] = {Line(3, 300, "alliance one")};
  Start(options);
  miniChat->InitializeManager();
  ASSERT_TRUE(WaitForNewest(C::AllianceChatMessage, "alliance one"));
  const int before = changes;
  // The alliance record without an alliance: the channel empties once.
  alliance->QuitAlliance();
  // An alliance id of -1 stands for having no alliance; the channel is checked after the manager
  // has seen that change.
  ASSERT_TRUE(harness.RunUntil([&] { return miniChat->AllianceID() == -1; }));
  EXPECT_TRUE(Messages(C::AllianceChatMessage).empty());
  EXPECT_GT(changes, before);

  // The connection stays open after the reset, so the push below still reaches the client, and a
  // changed counter would mean that the manager is still subscribed.
  miniChat->ResetManager();
  EXPECT_FALSE(miniChat->IsInitialized());
  const int afterReset = changes;
  Push(Line(70, 200, "after the reset"), "Realm");
  harness.RunUntil([] { return false; }, 20);
  EXPECT_EQ(changes, afterReset) << "a reset manager hears no pushes";
}

}  // namespace
}  // namespace vyk::quillon::feed

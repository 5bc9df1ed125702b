// The bookmark service over the local server: the four notifications become requests and the
// replies are mirrored; the search tracker's record is loaded, defaulted and saved in the blob
// store, with one write in flight and the retry of a failed write.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/NotificationCenter.h"
#include "map/armies/BookmarkManager.h"
#include "player/ServerBlobManager.h"
#include "tests/player/PlayerTestSupport.h"
#include "tools/localserver/ArmiesScript.h"

namespace vyk::quillon {
namespace {

using nlohmann::ordered_json;
// Every blob save travels under this request name, whatever its key, so the helpers below also
// filter by key. The same name serves to script a refused save.
constexpr const char* SAVE = "PlayerKvsSetNetRequest";

// Used as a scripted answer to a save, so that the write arrives at the server but counts as
// failed for the client.
ordered_json ErrorReply() {
  return {{"$type", "VYK.Quillon.Network.ServerMessages.ErrorNetResponse, VYK.Quillon.ServerMessages"},
          {"errorCode", 500},
          {"errorMsg", "SCRIPTED_FAILURE"}};
}

// Member order matters: harness is built from folder.path and notifications from
// harness.heartbeat, so each must be declared after what it uses.
class BookmarkServiceTest : public ::testing::Test {
 protected:
  // The script is installed before the connection is made, and the blob manager finishes
  // initialising before the bookmark manager receives it. An ASSERT here leaves only this helper;
  // the calling test still goes on.
  void Start() {
    // The replies alone: these cases count the client's changes reply by reply.
    localserver::ArmiesOptions options;
    options.pushBookmarkList = false;
    localserver::ArmiesScript(options).Install(harness.protocol);
    harness.Connect();
    harness.PublishUser(1001);
    blobs = std::make_shared<ServerBlobManager>(harness.connection, harness.taskRunner, harness.dataCenter, harness.mainLoop);
    blobRoutine = harness.mainLoop->StartRoutine(blobs->InitializeManager());
    ASSERT_TRUE(harness.RunUntil([&] { return blobs->IsInitialized(); }));
    manager = std::make_shared<BookmarkManager>(harness.connection, harness.dataCenter, blobs, notifications, harness.mainLoop);
    manager->InitializeManager();
    manager->Container()->SubscribeOnDataChanged(
        library::DataContainer<BookmarkSharedData>::Callback([this](const std::shared_ptr<BookmarkSharedData>&) { ++changes; }));
  }
  // Turns the callback-style load into a blocking one by running the harness until the callback
  // has set the flag.
  void Load() {
    bool done = false;
    manager->LoadFromBlob([&] { done = true; });
    ASSERT_TRUE(harness.RunUntil([&] { return done; }));
  }
  // Counts saves as they arrive at the server, refused ones included, and skips saves of other
  // blobs.
  size_t Saves() {
    size_t count = 0;
    for (const auto& request : harness.protocol.Received(SAVE)) count += request["key"] == "WarTrackerBlob" ? 1 : 0;
    return count;
  }
  // Searches from the newest request back. The "data" field is itself JSON text, so it is parsed a
  // second time, and the record lies under its "_data" key. With no matching save the result is a
  // null JSON value.
  ordered_json LastSaved() {
    const auto received = harness.protocol.Received(SAVE);
    for (auto it = received.rbegin(); it != received.rend(); ++it) {
      if ((*it)["key"] == "WarTrackerBlob") return ordered_json::parse((*it)["data"].get<std::string>())["_data"];
    }
    return {};
  }

  playertest::TempFolder folder;
  playertest::LoopbackHarness harness{folder.path};
  std::shared_ptr<library::NotificationCenter> notifications =
      std::make_shared<library::NotificationCenter>(harness.heartbeat);
  std::shared_ptr<ServerBlobManager> blobs;
  std::shared_ptr<BookmarkManager> manager;
  engine::Coroutine blobRoutine;
  // Counts announcements from the subscription in Start onwards, including those that leave the
  // list as it was.
  int changes = 0;
};

TEST_F(BookmarkServiceTest, NotificationsBecomeRequestsAndRepliesAreMirrored) {
  Start();
  // The arguments carry explicit types, since bare literals would be int and const char* instead
  // of int64_t and std::string.
  notifications->Notify(BookmarkNotifications::CREATE_BOOKMARK, int64_t{90001}, std::string("enemy base"));
  notifications->Notify(BookmarkNotifications::CREATE_EMPTY_TILE_BOOKMARK, library::Point2D{12, 34}, std::string("empty"));
  ASSERT_TRUE(harness.RunUntil([&] { return manager->SharedData().GetBookmarkList().size() == 2; }));
  const auto& added = harness.protocol.Received("AddBookmarkNetRequest");
  ASSERT_EQ(added.size(), 1U);
  EXPECT_EQ(added[0]["mapEntityId"], 90001);
  EXPECT_EQ(added[0]["note"], "enemy base");
  const auto& tile = harness.protocol.Received("AddEmptyTileBookmarkNetRequest");
  ASSERT_EQ(tile.size(), 1U);
  EXPECT_EQ(tile[0]["coordX"], 12);
  EXPECT_EQ(tile[0]["coordY"], 34);
  auto list = manager->SharedData().GetBookmarkList();
  EXPECT_EQ(list[1].Coords.x, 12);
  EXPECT_EQ(list[1].Note, "empty");
  EXPECT_EQ(list[0].RelationshipType(), RelationshipType::Self);
  EXPECT_EQ(changes, 2);

  // Kept apart because list is overwritten below; at the end this id shows that the right bookmark
  // survived.
  const int32_t second = list[1].BookmarkId();
  notifications->Notify(BookmarkNotifications::EDIT_BOOKMARK, second, std::string("renamed"));
  // An edit leaves the list's size alone, so the wait watches the change counter instead.
  ASSERT_TRUE(harness.RunUntil([&] { return changes == 3; }));
  list = manager->SharedData().GetBookmarkList();
  EXPECT_EQ(list[1].Note, "renamed");
  EXPECT_EQ(list[1].ServerData().note, "empty") << "the kept server record is not changed";
  list[0].SetNote("local copy only");
  EXPECT_EQ(manager->SharedData().GetBookmarkList()[0].Note, "enemy base") << "the list handed out is a copy";

  notifications->Notify(BookmarkNotifications::DELETE_BOOKMARK, int32_t{4242});
  ASSERT_TRUE(harness.RunUntil([&] { return changes == 4; }));
  EXPECT_EQ(manager->SharedData().GetBookmarkList().size(), 2U) << "an unknown id changes nothing but is announced";
  notifications->Notify(BookmarkNotifications::DELETE_BOOKMARK, list[0].BookmarkId());
  ASSERT_TRUE(harness.RunUntil([&] { return changes == 5; }));
  ASSERT_EQ(manager->SharedData().GetBookmarkList().size(), 1U);
  EXPECT_EQ(manager->SharedData().GetBookmarkList()[0].BookmarkId(), second);

  manager->ResetManager();
  EXPECT_TRUE(manager->SharedData().GetBookmarkList().empty());
  EXPECT_EQ(changes, 5) << "a reset empties the list without announcing it";
  // The registered container is still the same object after the reset: the list is emptied in
  // place, so pointers to the shared data taken earlier stay valid.
  EXPECT_EQ(harness.dataCenter->GetData<BookmarkSharedData>(BookmarkSharedData::KEY).get(), &manager->SharedData());
}

TEST_F(BookmarkServiceTest, AnEmptyStoreGivesTheDefaultRecordAndTheFormIsTheBlobsJson) {
  Start();
  EXPECT_FALSE(manager->AddBookmark({5, 6}, "before load")) << "no record loaded yet";
  Load();
  auto* record = manager->SearchTrackerData();
  ASSERT_NE(record, nullptr);
  ASSERT_EQ(record->searchFilters.size(), 3U);
  for (const char* name : {"RaiderSearch", "ResourceSearch", "PlayerSearch"}) {
    // The key is checked before operator[] is used, because on a map that operator would insert a
    // missing entry and hide its absence.
    ASSERT_EQ(record->searchFilters.count(name), 1U) << name;
    EXPECT_EQ(record->searchFilters[name], (BookmarkManager::SearchFilterData{1, false}));
  }
  EXPECT_TRUE(record->bookmarks.empty());

  ASSERT_TRUE(manager->AddBookmark({5, 6}, "mine"));
  // Arrival at the server is not enough: the write stays in flight until its reply has been
  // handled on the client.
  ASSERT_TRUE(harness.RunUntil([&] { return Saves() == 1 && !manager->SaveInFlight(); }));
  EXPECT_FALSE(manager->AddBookmark({5, 6}, "again")) << "one bookmark per cell";
  EXPECT_FALSE(manager->DeleteBookmark({6, 5}));
  // The condition never holds, so the harness runs to its limit and a save sent by mistake would
  // have time to show up.
  harness.RunUntil([] { return false; }, 5);
  EXPECT_EQ(Saves(), 1U) << "refused changes save nothing";
  EXPECT_EQ(record->bookmarks[0].title, "mine");
  // The new bookmark is written with level 1 and type 0 although only cell and title were given.
  // ordered_json compares members in sequence, so the key order is checked too.
  EXPECT_EQ(LastSaved(), ordered_json::parse(R"({"searchFilters":{"RaiderSearch":{"searchLevel":1,"filterOn":false},
      "ResourceSearch":{"searchLevel":1,"filterOn":false},"PlayerSearch":{"searchLevel":1,"filterOn":false}},
      "bookmarks":[{"title":"mine","location":{"x":5,"y":6},"level":1,"type":0}]})"));
}

TEST_F(BookmarkServiceTest, AStoredRecordMissingACategoryGetsItsDefault) {
  Start();
  // Stored before the load, with one category of three and a bookmark that lacks level and type.
  // The load must accept both gaps.
  auto saved = blobs->SaveData(BookmarkManager::BlobKey, ordered_json::parse(R"({"searchFilters":{
      "PlayerSearch":{"searchLevel":7,"filterOn":true}},"bookmarks":[{"title":"t","location":{"x":1,"y":2}}]})"));
  ASSERT_TRUE(harness.Finish(saved));
  Load();
  auto* record = manager->SearchTrackerData();
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->searchFilters["PlayerSearch"], (BookmarkManager::SearchFilterData{7, true}));
  EXPECT_EQ(record->searchFilters["RaiderSearch"], (BookmarkManager::SearchFilterData{1, false}));
  EXPECT_EQ(record->searchFilters.size(), 3U);
  EXPECT_TRUE(manager->HasBookmark({1, 2}));
  EXPECT_FALSE(manager->HasBookmark({2, 1}));
}

TEST_F(BookmarkServiceTest, OneWriteInFlightAndAFailedWriteIsRetriedWithTheLatestRecord) {
  Start();
  Load();
  // Only the first save gets the error; later ones get the server's normal answer. It has to be
  // scripted before the first AddBookmark, which starts a write at once.
  harness.protocol.Script(SAVE, {localserver::ScriptedAction::Reply(ErrorReply())}, localserver::GameProtocol::Use::Once);
  ASSERT_TRUE(manager->AddBookmark({1, 1}, "a"));
  ASSERT_TRUE(manager->AddBookmark({2, 2}, "b"));
  ASSERT_TRUE(manager->AddBookmark({3, 3}, "c"));
  // The first write reaches the server (on its own thread) and is refused; the later saves wait.
  ASSERT_TRUE(harness.RunUntil([&] { return Saves() >= 1; }));
  harness.RunUntil([] { return false; }, 3);
  EXPECT_EQ(Saves(), 1U) << "the later saves wait for the write in flight";
  // The failed write is retried after a pause (1 s), holding all three bookmarks.
  ASSERT_TRUE(harness.RunUntil([&] { return Saves() == 2; }));
  // The retry sends the record as it is now, not as it was at the first attempt, so three
  // additions cost two writes: one refused and one complete.
  EXPECT_EQ(LastSaved()["bookmarks"].size(), 3U);
  ASSERT_TRUE(harness.RunUntil([&] { return !manager->SaveInFlight(); }));
  // If the additions of "b" and "c" had left saves of their own queued, they would arrive during
  // this run and raise the count to 3.
  harness.RunUntil([] { return false; }, 30);
  EXPECT_EQ(Saves(), 2U) << "a successful write has no further effect";
  ASSERT_TRUE(manager->DeleteBookmark({2, 2}));
  ASSERT_TRUE(harness.RunUntil([&] { return Saves() == 3; }));
  EXPECT_EQ(LastSaved()["bookmarks"].size(), 2U);
}

}  // namespace
}  // namespace vyk::quillon

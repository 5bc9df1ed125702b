// The feed database on real files: its tables as SQLite records them, the rows as the C API
// reads them, the id questions, the range arithmetic and head repair, and the failures of
// oversized events, unreadable files and corrupt blobs.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "player/DatabaseUtil.h"
#include "social/feed/FeedEventStorage.h"
#include "social/feed/FeedItemContents.h"
#include "social/feed/GenericFeedItemEvent.h"
#include "tests/player/PlayerTestSupport.h"

namespace vyk::quillon::feed {
namespace {

// Exercises FeedEventStorage and FeedEventRangeStorage against real SQLite files, one store for
// events and one for the id ranges already held. The fixture creates a database in a temporary
// folder and points both stores at it with the same player id; tests write through the stores and
// check either through them or with Rows(), which opens its own connection and so sees what really
// reached the file. Both tables are keyed by player and group as well as id, and the stores do not
// update each other. The last test uses files that cannot be read or written as feed databases.
std::shared_ptr<FeedEvent> Event(int64_t pId, FeedGroup pGroup, int64_t pTimeMs = 1000) {
  auto event = std::make_shared<FeedEvent>();
  auto body = std::make_shared<GenericChatFeedContent>("hello " + std::to_string(pId), nullptr);
  body->Category = 300;
  // The values mix integer, string, null, float and a nested list holding an object, so that a
  // round trip covers each of these kinds.
  body->RawData = {{"category", 300}, {"message", "hello"}, {"n", nullptr}, {"r", 1.25}, {"l", {1, "x", {{"k", true}}}}};
  event->SetContent(pId, FromEpochMilliseconds(pTimeMs), std::move(pGroup), FeedEventCategory::AllianceChatMessage, 7,
                    8, body, ToTicks(FromEpochMilliseconds(pTimeMs)));
  return event;
}

class FeedStoreTest : public ::testing::Test {
 protected:
  FeedStoreTest() {
    path = (folder.path / "feed_event_db.dat").string();
    // Runs in the constructor body, after both stores have been constructed, so the stores are
    // given their path before the file is created.
    DatabaseUtil::CreateDatabase(path, FeedDatabaseCreationStatements());
    events.SetPlayerId(player);
    ranges.SetPlayerId(player);
  }
  // Rows read with the C API: one text column of every row of a query.
  std::vector<std::vector<std::string>> Rows(const std::string& pSql) {
    // A fresh connection per call keeps this independent of the stores. It also serves for UPDATE
    // statements, which run on the first step and return no rows.
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    std::vector<std::vector<std::string>> rows;
    sqlite3_stmt* statement = nullptr;
    // EXPECT rather than ASSERT, because a function that returns a value cannot use ASSERT. After
    // a failed prepare the statement stays null, the loop does not run and the result is empty.
    EXPECT_EQ(sqlite3_prepare_v2(db, pSql.c_str(), -1, &statement, nullptr), SQLITE_OK) << pSql;
    while (sqlite3_step(statement) == SQLITE_ROW) {
      std::vector<std::string> row;
      for (int i = 0; i < sqlite3_column_count(statement); ++i) {
        const auto* text = sqlite3_column_text(statement, i);
        // The text is copied at once, as SQLite may free the pointer on the next step or on
        // finalize. A NULL column becomes the word "NULL".
        row.emplace_back(text ? reinterpret_cast<const char*>(text) : "NULL");
      }
      rows.push_back(std::move(row));
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return rows;
  }
  std::vector<std::pair<int64_t, int64_t>> RangeRows(const FeedGroup& pGroup) {
    std::vector<std::pair<int64_t, int64_t>> out;
    // Selects by category alone, not by subcategory, filter or player, so it suits tests that keep
    // a single group per category.
    for (const auto& row : Rows("SELECT StartId, EndId FROM FeedEventRange WHERE EventGroupCategory = " +
                                std::to_string(static_cast<int32_t>(pGroup.Category)) + " ORDER BY StartId")) {
      out.emplace_back(std::stoll(row[0]), std::stoll(row[1]));
    }
    return out;
  }

  playertest::TempFolder folder;
  std::string path;
  // Larger than 32 bits can hold, so a player id cut short on its way to the column would show.
  int64_t player = 9'000'000'000;
  // Built from folder, not path: path is still empty while the members are initialised and is
  // filled only in the constructor body. folder must therefore stay declared before the stores.
  FeedEventStorage events{(folder.path / "feed_event_db.dat").string()};
  FeedEventRangeStorage ranges{(folder.path / "feed_event_db.dat").string()};
  FeedGroup group = FeedGroup::AllianceChat(12);
};

TEST_F(FeedStoreTest, TheFileHoldsExactlyTheTwoTablesAsCreated) {
  const auto tables = Rows("SELECT name, sql FROM sqlite_master WHERE type = 'table' ORDER BY name");
  ASSERT_EQ(tables.size(), 2U);
  std::string event = FeedEventStorage::CREATE_TABLE;
  std::string range = FeedEventRangeStorage::CREATE_TABLE;
  // SQLite records a CREATE statement without its closing semicolon, so the last character of each
  // constant is dropped before the comparison. Both constants must end in exactly one semicolon.
  event.pop_back();
  range.pop_back();
  EXPECT_EQ(tables[0][0], "FeedEvent");
  EXPECT_EQ(tables[0][1], event);
  EXPECT_EQ(tables[1][0], "FeedEventRange");
  EXPECT_EQ(tables[1][1], range);
}

TEST_F(FeedStoreTest, RowsCarryThePlayerTheFullSubcategoryTheFilterHashAndTheFileTime) {
  // 1 << 33 is 8589934592, which would turn into 0 if the subcategory were cut to 32 bits anywhere
  // on the way to the file.
  const FeedGroup filtered(FeedGroupCategory::PlayerChat, int64_t{1} << 33, std::string("AllianceFilter"));
  ASSERT_TRUE(events.StoreEvent(*Event(5, filtered, 0)));
  const auto rows = Rows("SELECT PlayerId, EventId, EventType, EventGroupCategory, EventGroupSubCategory, Filtering, "
                         "Timestamp, typeof(EventData) FROM FeedEvent");
  ASSERT_EQ(rows.size(), 1U);
  // The Timestamp column holds time 0 ms as a file time, 100 ns units since 1601.
  EXPECT_EQ(rows[0], (std::vector<std::string>{"9000000000", "5", "300", "5", "8589934592", "-519629129",
                                               "116444736000000000", "blob"}));
  ASSERT_TRUE(ranges.InsertRange(filtered, 1, 5));
  EXPECT_EQ(Rows("SELECT EventGroupSubCategory, Filtering FROM FeedEventRange")[0],
            (std::vector<std::string>{"8589934592", "-519629129"}));
  auto back = events.RetrieveEvent(5, filtered);
  ASSERT_NE(back, nullptr);
  // The event read back carries the same instant in ticks counted from year 1, so the two numbers
  // differ although both mean 0 ms.
  EXPECT_EQ(back->ts, 621355968000000000);
  EXPECT_EQ(back->Group, filtered);
  EXPECT_EQ(back->Group.SubCategory, int64_t{1} << 33);
  // The filter is part of the key: the same category and subcategory without the filter name does
  // not find the row.
  EXPECT_EQ(events.RetrieveEvent(5, filtered.CloneWithFilteringName(std::nullopt)), nullptr);
  EXPECT_EQ(FilterHash(FeedGroup::Realm(1, std::string())), 0);
}

TEST_F(FeedStoreTest, StoredEventsComeBackAsEqualObjectGraphs) {
  // The time ends in 123 ms, so a store that rounded to whole seconds would fail the Timestamp
  // check.
  auto event = Event(11, group, 1'700'000'000'123);
  // The cast shares ownership with event->Body, so the changes below reach the event that is
  // stored.
  auto body = std::static_pointer_cast<GenericChatFeedContent>(event->Body);
  body->Player = std::make_shared<GenericPlayerData>(5'000'000'001, "<hyperlink:Kick(1)>x</hyperlink>", 3, 4,
                                                     std::make_shared<GenericAllianceData>(2, "A", "T"));
  body->IsFromAnotherFeed = true;
  ASSERT_TRUE(events.StoreEvent(*event));
  auto back = events.RetrieveEvent(11, group);
  ASSERT_NE(back, nullptr);
  EXPECT_STREQ(back->EventClassName(), "FeedEvent");
  EXPECT_EQ(back->Id, 11);
  EXPECT_EQ(back->Timestamp, event->Timestamp);
  EXPECT_EQ(back->Sender, 7);
  EXPECT_EQ(back->Recipient, 8);
  auto chat = std::dynamic_pointer_cast<GenericChatFeedContent>(back->Body);
  ASSERT_NE(chat, nullptr);
  EXPECT_EQ(chat->Message, "hello 11");
  EXPECT_TRUE(chat->IsFromAnotherFeed);
  EXPECT_EQ(chat->Player->Name, "<hyperlink:Kick(1)>x</hyperlink>");
  EXPECT_EQ(chat->Player->Alliance->Tag, "T");
  EXPECT_EQ(chat->RawData, body->RawData);
  EXPECT_TRUE(chat->RawData["r"].is_number_float());
  EXPECT_TRUE(chat->RawData["n"].is_null());

  ReportsGroupEventDataClass reports({4, 5}, FromEpochMilliseconds(9));
  FeedEventSerializer serializer;
  int64_t pos = 0, length = 0;
  // The bytes stay in the serializer's own buffer and only a position and length come out, so
  // reading back has to use the same serializer object.
  ASSERT_TRUE(serializer.SerializeInBuffer(reports, pos, length));
  auto restored = std::dynamic_pointer_cast<ReportsGroupEventDataClass>(serializer.DeserializeFromBuffer(pos, length));
  ASSERT_NE(restored, nullptr);
  EXPECT_EQ(restored->ReportIDs, (std::vector<int64_t>{4, 5}));
  EXPECT_EQ(restored->Category, FeedEventCategory::ReportGroup);
}

TEST_F(FeedStoreTest, AnItemEventKeepsItsWholeFeedItem) {
  auto content = std::make_shared<GenericChatFeedContent>(
      "hi", std::make_shared<GenericPlayerData>(150000, "Ada", 1, 1, std::make_shared<GenericAllianceData>(1, "C", "K")));
  content->Category = 400;
  network::servermessages::FeedItem item(42, -1'000, "/feed/player/0/chat/9", 400, 9, 54321, content);
  // The event takes its id from the item but leaves its own Body null; the content stays in
  // Item.Body. The event's category and the item's 400 are likewise kept apart.
  GenericFeedItemEvent event(item, FeedGroup::PlayerChat(9));
  EXPECT_EQ(event.Id, 42);
  EXPECT_EQ(event.Category, FeedEventCategory::Testing_ItemEvent);
  EXPECT_EQ(event.Body, nullptr);
  ASSERT_TRUE(events.StoreEvent(event));
  auto back = std::dynamic_pointer_cast<GenericFeedItemEvent>(events.RetrieveEvent(42, FeedGroup::PlayerChat(9)));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->Timestamp, event.Timestamp);
  EXPECT_EQ(back->Group, FeedGroup::PlayerChat(9));
  EXPECT_EQ(back->Category, FeedEventCategory::Testing_ItemEvent);
  EXPECT_EQ(back->Item.Id, 42);
  EXPECT_EQ(back->Item.Timestamp, -1'000);
  EXPECT_EQ(back->Item.Channel, "/feed/player/0/chat/9");
  EXPECT_EQ(back->Item.Category, 400);
  EXPECT_EQ(back->Item.Sender, 9);
  EXPECT_EQ(back->Item.Recipient, 54321);
  auto chat = std::dynamic_pointer_cast<GenericChatFeedContent>(back->Item.Body);
  ASSERT_NE(chat, nullptr);
  EXPECT_EQ(chat->Category, 400);
  EXPECT_EQ(chat->Message, "hi");
  EXPECT_EQ(chat->Player->Id, 150000);
  EXPECT_EQ(chat->Player->Alliance->Tag, "K");

  // An item without a body, and a corrupt item, in the serializer's tree.
  GenericFeedItemEvent bare(network::servermessages::FeedItem(3, 0, "/feed/global", 200, 1, 2, nullptr),
                            FeedGroup::Global());
  auto tree = FeedEventSerializer::ToTree(bare);
  auto restored = std::dynamic_pointer_cast<GenericFeedItemEvent>(FeedEventSerializer::FromTree(tree));
  ASSERT_NE(restored, nullptr);
  // A missing body is valid and comes back as null, unlike the broken trees below, where the whole
  // event is null.
  EXPECT_EQ(restored->Item.Body, nullptr);
  // A number where a string is expected makes FromTree return null instead of a partly filled
  // event. Erasing "Item" afterwards removes this damage too, leaving the missing key as the only
  // cause of the second failure.
  tree["Item"]["Channel"] = 5;
  EXPECT_EQ(FeedEventSerializer::FromTree(tree), nullptr);
  tree.erase("Item");
  EXPECT_EQ(FeedEventSerializer::FromTree(tree), nullptr);
}

TEST_F(FeedStoreTest, AMessageStoredWithItsMarkupLiveComesBackCleaned) {
  // As a store written before received messages were cleaned holds it.
  auto event = Event(12, group);
  std::static_pointer_cast<GenericChatFeedContent>(event->Body)->Message = "<color=red>old</color> <size=300>x</size>";
  ASSERT_TRUE(events.StoreEvent(*event));
  auto back = events.RetrieveEvent(12, group);
  ASSERT_NE(back, nullptr);
  // Each color tag gets three bytes after its "<", while the size tag survives with 300 lowered to
  // 80. The literal is split before "color" because a hex escape takes every hex digit that
  // follows and would swallow the "c".
  EXPECT_EQ(std::dynamic_pointer_cast<GenericChatFeedContent>(back->Body)->Message,
            "<\xE2\x81\xA0" "color=red>old<\xE2\x81\xA0/color> <size=80>x</size>");
}

TEST_F(FeedStoreTest, IdQuestionsCountDownAndUpFromAnIndex) {
  ASSERT_TRUE(events.StoreEvents({Event(90, group), Event(100, group), Event(110, group)}));
  EXPECT_EQ(events.GetMaxFeedId(group), 110);
  // The second argument counts recorded ids downwards, starting with the first one at or below the
  // index: 0 gives 100, 1 gives 90, and 2 runs out and gives -1. Gaps between ids do not count.
  EXPECT_EQ(events.GetRecordedFeedId(100, 0, group), 100);
  EXPECT_EQ(events.GetRecordedFeedId(100, 1, group), 90);
  EXPECT_EQ(events.GetRecordedFeedId(100, 2, group), -1);
  EXPECT_EQ(events.GetGreaterRecordedFeedId(100, 0, group), 100);
  EXPECT_EQ(events.GetGreaterRecordedFeedId(100, 1, group), 110);
  EXPECT_EQ(events.GetEventCount(group), 3);
  EXPECT_EQ(events.GetMaxFeedId(FeedGroup::Realm(1)), -1);
  EXPECT_EQ(events.GetEventCount(FeedGroup::Realm(1)), 0);
  events.SetPlayerId(1);
  EXPECT_EQ(events.GetEventCount(group), 0) << "rows of another player are invisible";
  events.SetPlayerId(player);
  ASSERT_TRUE(events.StoreEvent(*Event(100, group)));
  EXPECT_EQ(events.GetEventCount(group), 3) << "storing again replaces";
  // The same id under a filter name is a separate row, so the table has four rows while the
  // unfiltered group still has three.
  ASSERT_TRUE(events.StoreEvent(*Event(100, group.CloneWithFilteringName(std::string("F")))));
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM FeedEvent")[0][0], "4");
  std::vector<std::shared_ptr<FeedEvent>> read;
  // Id 90 lies below the window and the filtered copy of 100 belongs to another group, which
  // leaves 100 and 110 in ascending order.
  ASSERT_TRUE(events.RetrieveEventsInIdRange(95, 200, group, read));
  ASSERT_EQ(read.size(), 2U);
  EXPECT_EQ(read[0]->Id, 100);
  EXPECT_EQ(read[1]->Id, 110);
}

TEST_F(FeedStoreTest, ABatchStopsAtAnOversizedEventAndKeepsTheOnesBefore) {
  auto big = Event(2, group);
  std::static_pointer_cast<GenericChatFeedContent>(big->Body)->Message = std::string(40000, 'x');
  // A false result does not mean that nothing was written: event 1 stays stored, the oversized
  // event 2 stops the batch and event 3 is never tried.
  EXPECT_FALSE(events.StoreEvents({Event(1, group), big, Event(3, group)}));
  EXPECT_EQ(events.GetEventCount(group), 1);
  EXPECT_EQ(events.GetMaxFeedId(group), 1);
  EXPECT_FALSE(events.StoreEvent(*big));
}

TEST_F(FeedStoreTest, GapsAndTheHighestGapOfAWindow) {
  ASSERT_TRUE(ranges.InsertRange(group, 10, 20));
  ASSERT_TRUE(ranges.InsertRange(group, 30, 40));
  std::vector<FeedRange> gaps;
  ranges.GetEmptyRanges(group, 1, 50, gaps);
  // Both ends of a range are inclusive, so the gap between 10-20 and 30-40 is 21-29.
  EXPECT_EQ(gaps, (std::vector<FeedRange>{{1, 9}, {21, 29}, {41, 50}}));
  FeedRange first;
  ASSERT_TRUE(ranges.GetFirstEmptyRange(group, 1, 50, first));
  // Despite its name, GetFirstEmptyRange returns the highest gap in the window: 41-50 here, not
  // 1-9.
  EXPECT_EQ(first, FeedRange(41, 50));
  const FeedGroup other = FeedGroup::Realm(3);
  ASSERT_TRUE(ranges.InsertRange(other, 30, 50));
  ASSERT_TRUE(ranges.GetFirstEmptyRange(other, 1, 50, first));
  EXPECT_EQ(first, FeedRange(1, 29));
  ASSERT_TRUE(ranges.GetFirstEmptyRange(FeedGroup::Global(), 1, 50, first));
  EXPECT_EQ(first, FeedRange(1, 50));
  ASSERT_TRUE(ranges.InsertRange(other, 1, 29));
  // With 1-29 and 30-50 stored the window is full. The call still returns true, since the query
  // worked, and reports the lack of a gap through an invalid range; callers must check both.
  ASSERT_TRUE(ranges.GetFirstEmptyRange(other, 1, 50, first));
  EXPECT_FALSE(first.IsValid());
  EXPECT_FALSE(ranges.InsertRange(group, 5, 4));
  EXPECT_FALSE(ranges.InsertRange(group, 10, 20)) << "a row that exists already is a failure";
  EXPECT_TRUE(ranges.RangeExists(group, 10, 20));
  EXPECT_FALSE(ranges.RangeExists(group, 10, 21));
  EXPECT_EQ(ranges.GetPreviousRange(group, INT64_MAX), FeedRange(30, 40));
  // The range must end strictly below the bound: 30-40 ends at 40 and is passed over, and for 20
  // nothing remains.
  EXPECT_EQ(ranges.GetPreviousRange(group, 40), FeedRange(10, 20));
  EXPECT_FALSE(ranges.GetPreviousRange(group, 20).IsValid());
}

TEST_F(FeedStoreTest, MergingWidensTheOverlappingRangeOrAddsOne) {
  struct Case {
    std::optional<FeedRange> stored;
    // False also covers the case where nothing needed changing: 10-50 already contains 25-35, so
    // no row is altered and the merge reports false.
    bool result;
    std::vector<std::pair<int64_t, int64_t>> after;
  } cases[] = {
      {FeedRange(30, 40), true, {{25, 40}}},
      {FeedRange(20, 30), true, {{20, 35}}},
      {FeedRange(10, 50), false, {{10, 50}}},
      {std::nullopt, true, {{25, 35}}},
  };
  int64_t sub = 100;
  for (const auto& c : cases) {
    // Each case gets a subcategory of its own, 101 to 104, so ranges left by an earlier case
    // cannot take part in the merge.
    const FeedGroup g = FeedGroup::Realm(++sub);
    if (c.stored) {
      ASSERT_TRUE(ranges.InsertRange(g, c.stored->Start, c.stored->End));
    }
    EXPECT_EQ(ranges.MergeWithPreviousRange(g, 25, 35), c.result);
    std::vector<std::pair<int64_t, int64_t>> after;
    for (const auto& row : Rows("SELECT StartId, EndId FROM FeedEventRange WHERE EventGroupSubCategory = " +
                                std::to_string(sub))) {
      after.emplace_back(std::stoll(row[0]), std::stoll(row[1]));
    }
    EXPECT_EQ(after, c.after) << sub;
  }
}

TEST_F(FeedStoreTest, HeadRepairCutsEventsAndRanges) {
  for (auto [s, e] : {std::pair{10, 20}, {30, 40}, {45, 50}}) ASSERT_TRUE(ranges.InsertRange(group, s, e));
  std::vector<std::shared_ptr<FeedEvent>> list;
  for (int64_t id = 10; id <= 50; ++id) list.push_back(Event(id, group));
  ASSERT_TRUE(events.StoreEvents(list));
  // Events and ranges are cut by separate calls, and a caller has to make both to keep the tables
  // in agreement.
  EXPECT_TRUE(events.RepairFeedHead(35, group));
  EXPECT_TRUE(ranges.RepairFeedHead(35, group));
  // A head of 35 leaves 10-20 alone, shortens 30-40 to 30-35 and deletes 45-50, which starts above
  // it. Of the 41 events, ids 10 to 35 remain, which is 26.
  EXPECT_EQ(RangeRows(group), (std::vector<std::pair<int64_t, int64_t>>{{10, 20}, {30, 35}}));
  EXPECT_EQ(events.GetMaxFeedId(group), 35);
  EXPECT_EQ(events.GetEventCount(group), 26);
}

// Nothing expires unless a build bounds the file: a fresh store keeps every event it is given.
TEST_F(FeedStoreTest, ByDefaultNothingExpires) {
  FeedEventStorage fresh{path};
  fresh.SetPlayerId(player);
  // A bound of 0 means no limit, not room for zero events.
  EXPECT_EQ(fresh.MaxEventsPerCategory(), 0);
  std::vector<std::shared_ptr<FeedEvent>> batch;
  for (int64_t id = 1; id <= 2500; ++id) batch.push_back(Event(id, group));
  ASSERT_TRUE(fresh.StoreEvents(batch));
  ASSERT_TRUE(fresh.StoreEvent(*Event(2501, group)));
  EXPECT_EQ(fresh.GetEventCount(group), 2501);
  EXPECT_NE(fresh.RetrieveEvent(1, group), nullptr);
}

// A build that bounds the file: each store keeps, per category, the newest events.
TEST_F(FeedStoreTest, EveryStoreKeepsTheNewestEventsOfEachCategoryItStoredUpToTheBound) {
  events.SetMaxEventsPerCategory(5);
  const FeedGroup otherAlliance = FeedGroup::AllianceChat(13);  // the same category
  const FeedGroup partner = FeedGroup::PlayerChat(31);          // another one
  std::vector<std::shared_ptr<FeedEvent>> batch;
  for (int64_t id = 1; id <= 4; ++id) batch.push_back(Event(id, group));
  for (int64_t id = 5; id <= 8; ++id) batch.push_back(Event(id, otherAlliance));
  for (int64_t id = 1; id <= 3; ++id) batch.push_back(Event(id, partner));
  ASSERT_TRUE(events.StoreEvents(batch));
  // The bound counts across all groups of a category: ids 1 to 8 are spread over two alliances,
  // the newest five are 4 to 8, and only 4 belongs to this group. The events share one timestamp,
  // so time cannot decide which ones go.
  EXPECT_EQ(events.GetEventCount(group), 1) << "ids 1 to 3 were the oldest of the category";
  EXPECT_EQ(events.GetEventCount(otherAlliance), 4);
  EXPECT_EQ(events.GetEventCount(partner), 3) << "another category keeps its own";
  EXPECT_EQ(events.RetrieveEvent(3, group), nullptr);
  EXPECT_NE(events.RetrieveEvent(4, group), nullptr);
  // A single store is bounded too, and another player's events are not touched.
  FeedEventStorage other{path};
  other.SetPlayerId(player + 1);
  other.SetMaxEventsPerCategory(5);
  ASSERT_TRUE(other.StoreEvent(*Event(1, group)));
  // Id 9 makes six events in the category, so 4 is dropped and 5 to 9 stay.
  ASSERT_TRUE(events.StoreEvent(*Event(9, group)));
  EXPECT_EQ(events.GetEventCount(group) + events.GetEventCount(otherAlliance), 5);
  EXPECT_EQ(events.RetrieveEvent(4, group), nullptr);
  EXPECT_EQ(other.GetEventCount(group), 1);
  // Five alliance events, three of the partner and one of the other player.
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM FeedEvent")[0][0], "9");
  // 0 keeps every event.
  events.SetMaxEventsPerCategory(0);
  for (int64_t id = 10; id <= 20; ++id) ASSERT_TRUE(events.StoreEvent(*Event(id, group)));
  // Id 9 was still there, and 10 to 20 add eleven.
  EXPECT_EQ(events.GetEventCount(group), 12);
}

TEST_F(FeedStoreTest, ACorruptBlobFailsTheWholeReadAndLeavesTheCollection) {
  ASSERT_TRUE(events.StoreEvents({Event(1, group), Event(2, group), Event(3, group)}));
  Rows("UPDATE FeedEvent SET EventData = X'56464531FF' WHERE EventId = 2");
  // One event is put in beforehand to show that a failed read neither clears the caller's list nor
  // appends event 1, which precedes the corrupt row.
  std::vector<std::shared_ptr<FeedEvent>> read{Event(99, group)};
  EXPECT_FALSE(events.RetrieveEventsInIdRange(0, 10, group, read));
  EXPECT_EQ(read.size(), 1U) << "a partial read adds nothing";
  EXPECT_EQ(events.RetrieveEvent(2, group), nullptr);
  EXPECT_NE(events.RetrieveEvent(3, group), nullptr);
  // A blob nesting far deeper than the bound: 20000 one-element arrays.
  std::string deep = "X'56464531";
  for (int i = 0; i < 20000; ++i) deep += "0701000000";
  deep += "00'";
  Rows("UPDATE FeedEvent SET EventData = " + deep + " WHERE EventId = 3");
  // Deep nesting has to end in a null result; following every level by recursion could exhaust the
  // stack.
  EXPECT_EQ(events.RetrieveEvent(3, group), nullptr);
}

TEST(FeedStoreFilesTest, UnreadableFilesGiveFailuresNotSuccesses) {
  playertest::TempFolder folder;
  const std::string junk = (folder.path / "junk.dat").string();
  // The temporary stream closes at the end of this statement, so the text is on disk before a
  // store opens the file.
  std::ofstream(junk) << "this is not a database, just some text that is long enough to be read as a header";
  const std::string empty = (folder.path / "empty.dat").string();
  // A valid database without the feed tables: opening it works, and the failure comes only when a
  // statement names a table.
  DatabaseUtil::CreateDatabase(empty, std::vector<std::string>{"CREATE TABLE other(x INT);"});
  const std::string readOnly = (folder.path / "ro.dat").string();
  DatabaseUtil::CreateDatabase(readOnly, FeedDatabaseCreationStatements());
  // Readable by everyone, writable by no one but its owner (root, whom nothing stops).
  std::filesystem::permissions(readOnly, std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                             std::filesystem::perms::others_read);
  const FeedGroup group = FeedGroup::Realm(1);
  for (const auto& file : {junk, empty}) {
    FeedEventStorage events(file);
    FeedEventRangeStorage ranges(file);
    EXPECT_FALSE(events.StoreEvent(*Event(1, group))) << file;
    EXPECT_FALSE(events.StoreEvents({Event(1, group)})) << file;
    EXPECT_EQ(events.GetMaxFeedId(group), FeedEvent::ERROR_EVENT_ID) << file;
    // A failed count is -1, which keeps it apart from the 0 of a group that has no events.
    EXPECT_EQ(events.GetEventCount(group), -1) << file;
    std::vector<std::shared_ptr<FeedEvent>> read;
    EXPECT_FALSE(events.RetrieveEventsInIdRange(0, 10, group, read)) << file;
    EXPECT_FALSE(ranges.InsertRange(group, 1, 2)) << file;
    FeedRange first;
    EXPECT_FALSE(ranges.GetFirstEmptyRange(group, 1, 2, first)) << file;
    EXPECT_FALSE(ranges.MergeWithPreviousRange(group, 1, 2)) << file;
    EXPECT_FALSE(ranges.GetPreviousRange(group, 5).IsValid()) << file;
  }
  // In a child process that runs as an ordinary user: root writes any file.
  EXPECT_EXIT(
      {
        if (::geteuid() == 0 && (::setresgid(65534, 65534, 65534) != 0 || ::setresuid(65534, 65534, 65534) != 0)) {
          // The exit code tells which step failed: 2 for giving up root, 1 for the event store or
          // the read, 3 for the range store. The group is changed before the user, since a process
          // that is no longer root may not change its group. _Exit skips destructors, so the child
          // does not run the cleanup of the parent's temporary folder.
          std::_Exit(2);
        }
        FeedEventStorage events(readOnly);
        const bool storeRefused = !events.StoreEvent(*Event(1, group));
        const bool readsWork = events.GetMaxFeedId(group) == -1;
        FeedEventRangeStorage ranges(readOnly);
        const bool rangeRefused = !ranges.InsertRange(group, 1, 2);
        std::_Exit(storeRefused && readsWork ? (rangeRefused ? 0 : 3) : 1);
      },
      ::testing::ExitedWithCode(0), "");
  // EXPECT_EXIT waits for the child, so the file was still read-only during its checks.
  std::filesystem::permissions(readOnly, std::filesystem::perms::owner_all);
}

}  // namespace
}  // namespace vyk::quillon::feed

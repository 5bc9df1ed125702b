// Feed groups, ranges and channel strings; the category table; events made from items; the
// content classes read from bodies by the server's JSON reader.

#include <gtest/gtest.h>

#include "net/JsonContract.h"
#include "net/messages/FeedMessages.h"
#include "social/feed/FeedEventFactory.h"
#include "social/feed/FeedItemContents.h"

namespace vyk::quillon::feed {
namespace {

using network::Json;
using network::servermessages::FeedItem;

// Checks the path of a feed item from its raw form to an event. Channel strings decode to a kind
// and an id, the category number selects a group category, and the factory joins both into the
// event's group. The body is read separately, and the category inside it picks the content class.
// The group and range tests pin the equality, hash and text forms of the small value types used
// along the way.
TEST(FeedGroupTest, FilterNamesCompareOrdinallyWithAbsentAndEmptyAlikeAndStayOutOfTheHash) {
  const FeedGroup unfiltered = FeedGroup::Realm(5);
  const FeedGroup empty = FeedGroup::Realm(5, std::string());
  const FeedGroup upper = FeedGroup::Realm(5, std::string("A"));
  const FeedGroup lower = FeedGroup::Realm(5, std::string("a"));
  EXPECT_EQ(unfiltered, empty);
  EXPECT_FALSE(upper == lower);
  EXPECT_FALSE(upper == unfiltered);
  // Hash codes may collide for unequal groups but must match for equal ones. An absent and an
  // empty filter are equal, so a hash that told them apart would break lookups in hashed
  // containers.
  EXPECT_EQ(upper.GetHashCode(), lower.GetHashCode());
  EXPECT_EQ(upper.GetHashCode(), unfiltered.GetHashCode());
  EXPECT_FALSE(FeedGroup::PlayerChat(7).Filtering.has_value());
  EXPECT_EQ(FeedGroup::Global().SubCategory, 0);
  // A group index built without an index takes the largest 64-bit value.
  EXPECT_EQ(FeedGroupIndex(FeedGroup::Global()).Index, INT64_MAX);
  EXPECT_EQ(FeedGroup::Alliance(42).ToString(), "[Category=Alliance, SubCategory=42, Filtering=]");
  // Category XOR both halves of the subcategory.
  EXPECT_EQ(FeedGroup::PlayerChat(0x0000000200000003).GetHashCode(), 5 ^ 3 ^ 2);
  EXPECT_EQ(FeedGroupIndex(9, FeedGroup::Global()).ToString(),
            "[Index=9, Group=[Category=Global, SubCategory=0, Filtering=]]");
}

// A range whose start lies above its end, such as 5 to 3, still counts as valid but contains no
// value, so IsValid does not promise a non-empty range.
TEST(FeedGroupTest, RangesAreInclusiveAndOnlyTheMarkerIsInvalid) {
  EXPECT_FALSE(FeedRange::Invalid().IsValid());
  EXPECT_TRUE(FeedRange(0, 0).IsValid());
  EXPECT_TRUE(FeedRange(5, 3).IsValid());
  for (int64_t v = 0; v < 10; ++v) EXPECT_FALSE(FeedRange(5, 3).IsInside(v)) << v;
  const FeedRange r(3, 5);
  EXPECT_TRUE(r.IsInside(3));
  EXPECT_TRUE(r.IsInside(5));
  EXPECT_FALSE(r.IsInside(2));
  EXPECT_FALSE(r.IsInside(6));
  EXPECT_EQ(r.ToString(), "[3 -> 5]");
  // The halves of each bound are XORed: 0x100000001 gives 1 and 1, the end gives 2, and 1 ^ 1 ^ 2
  // is 2.
  EXPECT_EQ(FeedRange(0x100000001, 2).GetHashCode(), 1 ^ 1 ^ 2);
}

// The id tells two failures apart: a known kind whose id cannot be read gives -1, while an unknown
// kind gives 0. The global channel also gives 0 and ignores whatever follows it. The id 8589934592
// is 2^33, so parsing must not narrow to 32 bits.
TEST(FeedGroupTest, ChannelStringsDecodeToTheirKindAndId) {
  struct Case {
    const char* channel;
    ChannelType type;
    int64_t data;
  } cases[] = {
      {"/feed/realm/12", ChannelType::Realm, 12},
      {"/feed/realm/12/chat", ChannelType::Realm, 12},
      {"/feed/alliance/4711/chat", ChannelType::Alliance, 4711},
      {"/feed/alliance/4711", ChannelType::Alliance, 4711},
      {"/feed/alliance/4711/chat/chat", ChannelType::Alliance, 4711},
      // The suffix goes in one pass: what its removal joins up stays, and is no number.
      {"/feed/realm/12/ch/chatat", ChannelType::Realm, -1},
      {"/feed/player/abc", ChannelType::Player, -1},
      {"/feed/player/8589934592", ChannelType::Player, 8589934592},
      {"/feed/realm/", ChannelType::Realm, -1},
      {"/feed/global", ChannelType::Global, 0},
      {"/feed/global/anything", ChannelType::Global, 0},
      {"/feed/other/1", ChannelType::Unknown, 0},
      {"", ChannelType::Unknown, 0},
  };
  for (const auto& c : cases) {
    const auto data = FeedChannelUrlDecoder::DecodeChannelUrl(c.channel);
    EXPECT_EQ(data.Type, c.type) << c.channel;
    EXPECT_EQ(data.Data, c.data) << c.channel;
  }
}

// The table mixes exact and in-between numbers. Within the 300s and 400s the group is not uniform:
// 343 is alliance chat between alliance neighbours 339 and 344, and 462 is player chat between
// notification neighbours 453 and 463. An empty optional differs from the group None: 1000 gives
// None, while 1302 and -1 give no group at all.
TEST(FeedEventCategoryTest, UndeclaredCategoriesTakeTheNearestLowerDeclaration) {
  struct Case {
    int32_t category;
    std::optional<FeedGroupCategory> group;
  } cases[] = {
      {0, FeedGroupCategory::Invalid},      {100, FeedGroupCategory::Global},
      {103, FeedGroupCategory::Global},     {209, FeedGroupCategory::Realm},
      {300, FeedGroupCategory::AllianceChat}, {301, FeedGroupCategory::Alliance},
      {339, FeedGroupCategory::Alliance},   {343, FeedGroupCategory::AllianceChat},
      {344, FeedGroupCategory::Alliance},   {345, FeedGroupCategory::Alliance},
      {400, FeedGroupCategory::PlayerChat}, {401, FeedGroupCategory::PlayerNotification},
      {453, FeedGroupCategory::PlayerNotification}, {462, FeedGroupCategory::PlayerChat},
      {463, FeedGroupCategory::PlayerNotification}, {465, FeedGroupCategory::PlayerNotification},
      {1000, FeedGroupCategory::None},      {2147483647, FeedGroupCategory::None},
      {302 + 1000, std::nullopt},            {-1, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(GroupCategoryOf(c.category), c.group) << c.category;
  // Pins the size of the category table, so adding or removing a category has to be matched here.
  EXPECT_EQ(AllFeedEventCategories().size(), 54U);
}

// Sender and recipient default to 0, since the player chat cases are the ones that need them to
// find the other party.
FeedItem Item(int64_t pId, int32_t pCategory, std::string pChannel, int64_t pSender = 0, int64_t pRecipient = 0) {
  FeedItem item;
  item.Id = pId;
  item.Category = pCategory;
  item.Channel = std::move(pChannel);
  item.Sender = pSender;
  item.Recipient = pRecipient;
  return item;
}

// A player chat is filed under the other person: when the channel's player is the sender, the
// recipient names the group, otherwise the sender does. So a message from 5 to 6 is filed under 6
// on channel 5 and under 5 on channel 6. A realm channel with an unreadable id still yields an
// event, filed under realm -1.
TEST(FeedEventFactoryTest, ItemsAreFiledByCategoryAndChannel) {
  FeedEventFactory factory;
  struct Case {
    FeedItem item;
    FeedGroup group;
  } cases[] = {
      {Item(1, 0, "/feed/global"), FeedGroup::Invalid()},
      {Item(1, 343, "/feed/alliance/9/chat"), FeedGroup::AllianceChat(9)},
      {Item(1, 305, "/feed/alliance/9"), FeedGroup::Alliance(9)},
      {Item(1, 462, "/feed/player/5", 5, 6), FeedGroup::PlayerChat(6)},
      {Item(1, 400, "/feed/player/5", 5, 6), FeedGroup::PlayerChat(6)},  // written by the local player 5
      {Item(1, 400, "/feed/player/6", 5, 6), FeedGroup::PlayerChat(5)},  // received by 6 from 5
      {Item(1, 200, "/feed/realm/x"), FeedGroup::Realm(-1)},
      {Item(1, 411, "/feed/player/3"), FeedGroup::PlayerNotification()},
      {Item(1, 100, "/feed/global"), FeedGroup::Global()},
      {Item(1, 77777, "/feed/global"), FeedGroup::Invalid()},
  };
  for (const auto& c : cases) {
    auto event = factory.InstantiateForFeedItem(&c.item);
    ASSERT_NE(event, nullptr) << c.item.Category;
    EXPECT_EQ(event->Group, c.group) << c.item.Category << " " << c.item.Channel;
    // The number is kept as received, even for 77777, whose group becomes Invalid; the event
    // itself is still created.
    EXPECT_EQ(static_cast<int32_t>(event->Category), c.item.Category);
  }
  // These categories yield no event when they arrive as a feed item, unlike an undeclared number,
  // which yields an event in the invalid group.
  for (int32_t clientOnly : {1000, 1002}) {
    auto item = Item(1, clientOnly, "/feed/global");
    EXPECT_EQ(factory.InstantiateForFeedItem(&item), nullptr) << clientOnly;
  }
  EXPECT_EQ(factory.InstantiateForFeedItem(nullptr), nullptr);
  // A default-built event carries the error id until content is set.
  EXPECT_EQ(FeedEvent().Id, FeedEvent::ERROR_EVENT_ID);
}

TEST(FeedEventFactoryTest, TimesBecomeTicksAndCopiesShareTheBody) {
  FeedEventFactory factory;
  auto item = Item(1, 300, "/feed/alliance/2/chat");
  item.Timestamp = 0;
  item.Body = std::make_shared<network::servermessages::FeedItemContent>();
  auto event = factory.InstantiateForFeedItem(&item);
  EXPECT_EQ(event->Timestamp.time_since_epoch().count(), 0);
  // Ticks are 100-nanosecond steps counted from the start of year 1, so the Unix epoch is this
  // constant and one millisecond is 10,000 ticks.
  EXPECT_EQ(event->ts, 621355968000000000);
  item.Timestamp = 1'700'000'000'123;
  // The overload with a group uses the caller's group, here with a filter, in place of one derived
  // from the channel.
  auto later = factory.InstantiateForFeedItem(&item, FeedGroup::AllianceChat(2, std::string("F")));
  EXPECT_EQ(later->ts, 621355968000000000 + 1'700'000'000'123LL * 10000);
  EXPECT_EQ(later->Body.get(), event->Body.get());
  // A write through one event shows up in the other because both hold the same body; code that
  // changes a body changes it for every event made from that item.
  later->Body->Category = 12;
  EXPECT_EQ(event->Body->Category, 12);
}

// Installs the converter before reading, since the generic pointer reader depends on it to pick a
// content class. Malformed JSON throws in the parse, before the converter is reached.
std::shared_ptr<FeedItemContent> ReadBody(const std::string& pText) {
  FeedItemContentJsonConverter::Install();
  std::shared_ptr<FeedItemContent> content;
  network::JsonTraits<std::shared_ptr<FeedItemContent>>::Read(Json::parse(pText), content);
  return content;
}

// The class is chosen by the category in the body, without any outer feed item. Keys that the
// class does not know, such as "extra", survive in the raw data with their nesting, and known keys
// stay there beside the typed members.
TEST(FeedItemContentTest, TheCategoryInsideTheBodyChoosesTheClassAndEveryKeyStaysRaw) {
  auto chat = std::dynamic_pointer_cast<GenericChatFeedContent>(ReadBody(
      R"({"category": 300, "message": "hi", "player": {"id": 5000000001, "name": "<b>N</b>", "alliance": {"id": 2, "name": "A", "tag": "T"}}, "extra": [1, {"x": 2}]})"));
  ASSERT_NE(chat, nullptr);
  EXPECT_STREQ(chat->ContentClassName(), "GenericChatFeedContent");
  EXPECT_EQ(chat->Message, "hi");
  ASSERT_NE(chat->Player, nullptr);
  // The id is larger than 32 bits can hold, so a narrowing read would show here.
  EXPECT_EQ(chat->Player->Id, 5000000001);
  EXPECT_EQ(chat->Player->Name, "<b>N</b>") << "kept as received";
  EXPECT_EQ(chat->Player->Alliance->Tag, "T");
  EXPECT_FALSE(chat->IsFromAnotherFeed);
  EXPECT_TRUE(chat->RawData["player"].is_object());
  EXPECT_EQ(chat->RawData["extra"][1]["x"], 2);

  // The category may be a number or a text holding one. A text that is no number, "abc", ends at
  // the same class as category 0 instead of failing, and 100 has no class of its own and gets the
  // base class.
  struct Case {
    const char* body;
    const char* className;
  } cases[] = {
      {R"({"category": "400", "message": "m"})", "PersonalChatFeedContent"},
      {R"({"category": "abc"})", "UnitAddedFeedContent"},
      {R"({"category": 0})", "UnitAddedFeedContent"},
      {R"({"category": 100})", "FeedItemContent"},
      {R"({"category": 209})", "SharedBattleReportFeedContent"},
      {R"({"category": 343})", "SharedBattleReportFeedContent"},
      {R"({"category": 462})", "SharedBattleReportFeedContent"},
      {R"({"category": 411})", "UnitCompleteFeedContent"},
      {R"({"category": 413})", "RepairCompleteFeedContent"},
      {R"({"category": 416, "buildingType": 3, "level": 4})", "UpgradeCompleteFeedContent"},
      {R"({"category": 419})", "DestroyCompleteFeedContent"},
      {R"({"category": 301})", "AllianceCreatedFeedContent"},
  };
  for (const auto& c : cases) EXPECT_STREQ(ReadBody(c.body)->ContentClassName(), c.className) << c.body;

  auto shared = std::dynamic_pointer_cast<SharedBattleReportFeedContent>(ReadBody(
      R"({"category": 343, "battleId": "b1", "victors": [1, 2], "comment": "gg", "player": {"id": 3}, "attackerPowerLoss": 9})"));
  ASSERT_NE(shared, nullptr);
  EXPECT_EQ(shared->BattleId, "b1");
  EXPECT_EQ(shared->Victors, (std::vector<int64_t>{1, 2}));
  EXPECT_EQ(shared->Comment, "gg");
  EXPECT_EQ(shared->Player->Id, 3);
  EXPECT_EQ(shared->AttackerPowerLoss, 9);
  EXPECT_TRUE(shared->RawData["victors"].is_array());

  // Category 413 builds the repair class, and the cast works because that class derives from the
  // unit class. The amount adds up all entries, 5 + 6 = 11, while the type id comes from the first
  // entry alone.
  auto units = std::dynamic_pointer_cast<UnitAddedFeedContent>(
      ReadBody(R"({"category": 413, "units": [{"unitType": 7, "quantity": 5}, {"unitType": 8, "quantity": 6}]})"));
  EXPECT_EQ(units->GetFirstUnitTypeID(), 7);
  EXPECT_EQ(units->GetAmount(), 11);
  EXPECT_TRUE(units->IsRepair());
}

// Both chat categories go through the same clean-up on read: the size tag stays live with 500 cut
// to 80, and the other tags, closing ones included, get the marker bytes right after their opening
// bracket so they no longer parse as tags.
TEST(FeedItemContentTest, AReceivedChatMessageKeepsOnlyClampedSizesLiveAndItsBodyRaw) {
  const std::string J = "\xE2\x81\xA0";
  for (const char* category : {"300", "400"}) {
    auto chat = std::dynamic_pointer_cast<GenericChatFeedContent>(ReadBody(
        std::string(R"({"category": )") + category +
        R"(, "message": "<size=500>big</size> <color=red>red</color> <hyperlink:Kick(1)>x</hyperlink>"})"));
    ASSERT_NE(chat, nullptr) << category;
    EXPECT_EQ(chat->Message, "<size=80>big</size> <" + J + "color=red>red<" + J + "/color> <" + J + "hyperlink:Kick(1)>x<" +
                                 J + "/hyperlink>")
        << category;
    // The raw copy keeps the sender's text unchanged, so display code has to take the typed
    // message and not this value.
    EXPECT_EQ(chat->RawData["message"], "<size=500>big</size> <color=red>red</color> <hyperlink:Kick(1)>x</hyperlink>");
  }
}

// The bad bodies cover three failures: a value that is no object, a known member of the wrong
// type, and a category that is missing or no 32-bit integer. The last one, 4294967296, is 2^32 and
// must fail instead of wrapping to 0.
TEST(FeedItemContentTest, BodiesThatAreNotObjectsOrHaveMistypedMembersFailTheRead) {
  // A body names its category as a 32-bit integer or a text; without one it is no feed body.
  for (const char* bad : {R"([1])", R"(3)", R"("text")", R"({"category": 300, "message": 5})",
                          R"({"category": 401, "victors": "x"})", R"({})", R"({"message": "no category"})",
                          R"({"category": null})", R"({"category": true})", R"({"category": [300]})",
                          R"({"category": 1.5})", R"({"category": 4294967296})"}) {
    // Any standard exception passes, so the test does not fix whether the JSON library or the
    // converter raises it.
    EXPECT_THROW(ReadBody(bad), std::exception) << bad;
  }
  // A JSON null is no error: it reads as an absent body, a null pointer.
  EXPECT_EQ(ReadBody("null"), nullptr);
}

}  // namespace
}  // namespace vyk::quillon::feed

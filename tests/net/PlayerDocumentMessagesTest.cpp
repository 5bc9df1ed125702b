// The player-document messages and the JSON building and gear records: golden JSON (member
// order, lower-cased names, declared wire names) and defaults on missing members.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "net/JsonMessageProcessor.h"
#include "net/messages/PlayerDocumentMessages.h"
#include "tests/net/NetTestSupport.h"

namespace vyk::nettest {
namespace {

// Returns the bare record text, without the message envelope that the fixture's Write produces.
// The writer fills the string handed to its constructor, so the text is complete once the trait
// returns.
template <class T>
std::string WriteRecord(const T& pValue) {
  std::string text;
  JsonWriter writer(text);
  JsonTraits<T>::Write(pValue, writer);
  return text;
}

// Reads into a value-initialised record, so a member the reader left alone would also come out as
// zero; resetting of stale values has to be tested on a reused record instead. A JsonContractError
// passes straight to the caller.
template <class T>
T ReadRecord(const std::string& pText) {
  T value{};
  JsonTraits<T>::Read(Json::parse(pText), value);
  return value;
}

class PlayerDocumentMessagesTest : public ::testing::Test {
 protected:
  // Type tags resolve through the default registry, so the messages must be in it before any Read.
  // This runs again for each test, so registering the same classes twice has to be harmless.
  void SetUp() override { RegisterPlayerDocumentMessages(MessageTypeRegistry::Default()); }

  // A failed serialization is recorded here and yields an empty string, so the caller's comparison
  // fails as well instead of reading an empty optional.
  std::string Write(std::shared_ptr<BaseMessage> pMessage) {
    auto text = processor.SerializeJsonMessage(MessageContainer(std::move(pMessage)));
    EXPECT_TRUE(text.has_value());
    return text.value_or("");
  }
  // Null has two causes: the processor returned no container, or the decoded message is of another
  // class than T.
  template <class T>
  std::shared_ptr<T> Read(const std::string& pText) {
    auto container = processor.DeserializeJsonMessage(pText);
    return container ? std::dynamic_pointer_cast<T>(container->Data) : nullptr;
  }

  JsonMessageProcessor processor;
};

TEST_F(PlayerDocumentMessagesTest, RequestWritesSectionsBeforeId) {
  struct Case {
    std::optional<std::vector<std::string>> sections;
    std::string json;
  };
  const Case cases[] = {
      {std::vector<std::string>{"profile", "tech", "buildings"}, R"(["profile","tech","buildings"])"},
      {std::vector<std::string>{}, "[]"},
      {std::nullopt, "[]"},  // an absent list is an empty one
  };
  for (const Case& c : cases) {
    auto request = std::make_shared<PlayerDocumentNetRequest>(c.sections);
    EXPECT_EQ(request->Id, -1);
    // No connection numbers the message here, so the id is set by hand. The base class's id
    // follows the derived class's sections in the text.
    request->Id = 12;
    EXPECT_EQ(Write(request),
              R"({"data":{"$type":")" + Tag("PlayerDocumentNetRequest") + R"(","sections":)" + c.json + R"(,"id":12}})");
  }
  // The default constructor gives the same empty list as nullopt, and an id nobody assigned is
  // written as -1, not left out.
  EXPECT_EQ(Write(std::make_shared<PlayerDocumentNetRequest>()),
            R"({"data":{"$type":")" + Tag("PlayerDocumentNetRequest") + R"(","sections":[],"id":-1}})");
}

TEST_F(PlayerDocumentMessagesTest, FlushRequestCarriesOnlyItsId) {
  auto flush = std::make_shared<PlayerDocFlushNetRequest>();
  flush->Id = 3;
  EXPECT_EQ(Write(flush), R"({"data":{"$type":")" + Tag("PlayerDocFlushNetRequest") + R"(","id":3}})");
}

TEST_F(PlayerDocumentMessagesTest, RequestsReadBackByTypeTag) {
  // The capitalised "Sections" differs from the lower-case name the writer emits, yet it must fill
  // the same member.
  auto request = Read<PlayerDocumentNetRequest>(R"({"data":{"$type":")" + Tag("PlayerDocumentNetRequest") +
                                                R"(","Sections":["army"],"id":4}})");
  ASSERT_TRUE(request);
  EXPECT_EQ(request->sections, std::vector<std::string>{"army"});
  EXPECT_EQ(request->Id, 4);
  // With nothing but the tag present, each member keeps its default: an empty list and id -1.
  auto bare = Read<PlayerDocumentNetRequest>(R"({"data":{"$type":")" + Tag("PlayerDocumentNetRequest") + R"("}})");
  ASSERT_TRUE(bare);
  EXPECT_TRUE(bare->sections.empty());
  EXPECT_EQ(bare->Id, -1);
  EXPECT_TRUE(Read<PlayerDocFlushNetRequest>(R"({"data":{"$type":")" + Tag("PlayerDocFlushNetRequest") + R"("}})"));
  // A wrong token fails the whole message.
  EXPECT_FALSE(Read<PlayerDocumentNetRequest>(R"({"data":{"$type":")" + Tag("PlayerDocumentNetRequest") +
                                              R"(","sections":"profile"}})"));
}

TEST(DocumentGearDataTest, WireNamesInDeclarationOrder) {
  DocumentGearData gear;
  gear.Id = 501;
  gear.UId = 9007199254740993;  // above 2^53: written exactly
  gear.SetLevel(4);
  gear.Xp = 1200;
  gear.Assignee = 17;
  // A detour through a double would turn 9007199254740993 into 9007199254740992, so the exact
  // digits show that the value stays an integer all the way.
  EXPECT_EQ(WriteRecord(gear), R"({"id":501,"uId":9007199254740993,"level":4,"xp":1200,"assignee":17})");
  EXPECT_EQ(WriteRecord(DocumentGearData{}), R"({"id":0,"uId":0,"level":0,"xp":0,"assignee":0})");
}

TEST(DocumentGearDataTest, ReadsMissingMembersAsZero) {
  const auto gear = ReadRecord<DocumentGearData>(R"({"id":7,"uId":70,"level":2,"xp":5})");
  EXPECT_EQ(gear.Id, 7);
  EXPECT_EQ(gear.UId, 70);
  EXPECT_EQ(gear.Level(), 2);
  EXPECT_EQ(gear.Xp, 5);
  EXPECT_EQ(gear.Assignee, 0) << "a piece without an assignee is worn by nobody";

  // The record starts dirty: reading an empty object must reset level 9 and assignee 3 to zero,
  // not merely leave absent members untouched.
  DocumentGearData reused;
  reused.Assignee = 3;
  reused.SetLevel(9);
  JsonTraits<DocumentGearData>::Read(Json::parse("{}"), reused);
  EXPECT_EQ(reused.Assignee, 0);
  EXPECT_EQ(reused.Level(), 0);
  // Members match ignoring case after the exact name.
  EXPECT_EQ(ReadRecord<DocumentGearData>(R"({"UID":8})").UId, 8);
  // A token of the wrong kind throws; it is not treated like a missing member and read as zero.
  EXPECT_THROW(ReadRecord<DocumentGearData>(R"({"level":"high"})"), JsonContractError);
}

TEST(DocumentGearDataTest, GearTablesByGearSlot) {
  // Indexing creates each entry with zero members, and std::map keeps its keys sorted, which fixes
  // "0" before "2" in the expected text.
  std::map<std::string, DocumentGearData> slots;
  slots["0"].Id = 1;
  slots["2"].SetLevel(3);
  const std::string text = WriteRecord(slots);
  EXPECT_EQ(text, R"({"0":{"id":1,"uId":0,"level":0,"xp":0,"assignee":0},"2":{"id":0,"uId":0,"level":3,"xp":0,"assignee":0}})");
  const auto back = ReadRecord<std::map<std::string, DocumentGearData>>(text);
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back.at("2").Level(), 3);
}

// A derived gear record (as the hero screens' gear instance) that reports its own level.
class TestBoostedGear final : public DocumentGearData {
 public:
  // Adds 10 to the stored level, so a stored 1 is reported as 11 and the two can be told apart in
  // the output.
  int32_t Level() const override { return level + 10; }
};

TEST(DocumentGearDataTest, OverriddenLevelIsWhatGetsWritten) {
  TestBoostedGear gear;
  gear.SetLevel(1);
  std::string text;
  JsonWriter writer(text);
  writer.BeginObject();
  // WriteMembers emits the members without braces, so the object is opened and closed by hand. The
  // base descriptor is applied to a derived object and must fetch the level through the virtual
  // Level(): 11, not the stored 1.
  WriteMembers<DocumentGearData>(DocumentGearData::JsonDescriptor(), gear, writer);
  writer.EndObject();
  EXPECT_EQ(text, R"({"id":0,"uId":0,"level":11,"xp":0,"assignee":0})");
}

TEST(BuildingDocDataTest, MembersInOrderAndZerosWhenMissing) {
  PlayerDocBuildingsSection::BuildingDocData building;
  building.buildingType = 12;
  building.currentLevel = 5;
  building.slot = 31;
  building.lastCollectTimestamp = 1767225600000;
  building.upgradeCompletionTime = 1767229200000;
  building.destroyCompletionTime = 0;
  const std::string text = WriteRecord(building);
  EXPECT_EQ(text,
            R"({"buildingType":12,"currentLevel":5,"slot":31,"lastCollectTimestamp":1767225600000,)"
            R"("upgradeCompletionTime":1767229200000,"destroyCompletionTime":0})");
  EXPECT_EQ(ReadRecord<PlayerDocBuildingsSection::BuildingDocData>(text), building);
  // "BuildingType" matches despite its capital B, and the order of members in the input does not
  // matter.
  const auto partial = ReadRecord<PlayerDocBuildingsSection::BuildingDocData>(R"({"slot":4,"BuildingType":2})");
  EXPECT_EQ(partial.slot, 4);
  EXPECT_EQ(partial.buildingType, 2);
  EXPECT_EQ(partial.currentLevel, 0);
  EXPECT_EQ(partial.upgradeCompletionTime, 0);
  EXPECT_EQ(partial.destroyCompletionTime, 0);
  // 2147483648 is one more than a 32-bit signed integer holds; the read must throw, not wrap to
  // -2147483648.
  EXPECT_THROW(ReadRecord<PlayerDocBuildingsSection::BuildingDocData>(R"({"slot":2147483648})"), JsonContractError);
}

}  // namespace
}  // namespace vyk::nettest

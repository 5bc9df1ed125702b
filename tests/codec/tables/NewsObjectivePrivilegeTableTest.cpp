// The news ("News.bytes"), objective ("Objectives.bytes") and privilege
// ("Privileges.bytes") tables: golden vectors worked out from the wire rules
// (checked with a small independent encoder), telemetry texts that start
// empty rather than absent, telemetry trees nested several levels deep and
// the nesting bound on both sides, a set of event names that drops repeats,
// malformed files, protoc fixtures both ways and the key table rows.
#include <any>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "codec/model/KeyListsB.h"
#include "codec/model/QuillonProtobufSerializerInternal.h"
#include "tests/codec/tables/TableFixtureSupport.h"

#if VYK_CODEC_TABLE_MIRROR
#include "GameTablesB.pb.h"
#endif

namespace vyk::codec {
namespace {

using namespace vyk::quillon::data;
using namespace tabletest;
using testing::Hex;
using testing::ToHex;
using Model = quillon::serialization::QuillonProtobufSerializerInternal;
namespace entries = quillon::serialization::entries;

// An event with only its key present (the other texts set to absent).
SimpleTelemetryEvent Event(std::string key, std::vector<SimpleTelemetryEvent> subEvents = {}) {
  // A new event starts with its four texts empty, and an empty text is written with length 0.
  // Without the resets below, each event would carry 12 00 1a 00 32 00 as well, and the lengths in
  // the vectors would no longer match.
  SimpleTelemetryEvent event;
  event.Key = std::move(key);
  event.KeyType = std::nullopt;
  event.ValueKey = std::nullopt;
  event.arbitraryNameOverride = std::nullopt;
  event.SubEvents = std::move(subEvents);
  return event;
}

// Three levels below "a": a -> b -> c -> d, then a second child b2.
SimpleTelemetryEvent ThreeLevels() {
  // The braces give each event its own list of children, so "b2" is a sibling of "b" and comes
  // after the whole subtree of "b" in the bytes.
  return Event("a", {Event("b", {Event("c", {Event("d")})}), Event("b2")});
}
// The lengths nest from the inside out: "d" is 3 bytes (22 03), "c" is 3 + 2 + 3 = 8 (22 08), and
// "b" is 3 + 2 + 8 = 13 (22 0d). "b2" adds 22 04 with its 4 bytes, so the whole tree is 24 bytes,
// the 18 in front of it when it is a map value.
constexpr const char* kThreeLevels =
    "0a 01 61 22 0d 0a 01 62 22 08 0a 01 63 22 03 0a 01 64 22 04 0a 02 62 32";

// `levels` sub-events nested in each other under one root event.
SimpleTelemetryEvent Chain(int levels) {
  // Chain(0) is the root alone and Chain(2) is three events, so the number counts the levels below
  // the root.
  SimpleTelemetryEvent root = Event("x");
  SimpleTelemetryEvent* at = &root;
  for (int i = 0; i < levels; ++i) {
    // The new event goes into the list of the current deepest event, and the pointer then moves
    // down to it. Each list gets a single push_back, so no list grows after a pointer into it was
    // taken and the pointer stays valid.
    at->SubEvents.push_back(Event("x"));
    at = &at->SubEvents.back();
  }
  return root;
}

TEST(NewsTables, GoldenVectorsAndShapes) {
  ExpectGolden({
      {"an empty news table is the empty file", [] { return EncodeTable(NewsGameDataStorage{}); }, ""},
      {"a news item with id 0 writes field 1 only",
       [] { return EncodeTable(NewsData{std::string("n"), 0}); }, "0a 01 6e"},
      {"items in list order; a negative id takes ten bytes",
       [] {
         // The first item is 11 bytes, the tag 10 and ten bytes for -1, with nothing for its
         // absent name. The second keeps 0a 00 for its empty name, so the two cases stay distinct
         // on the wire.
         NewsGameDataStorage storage;
         storage.news = {NewsData{std::nullopt, -1}, NewsData{std::string(), 1}};
         return EncodeTable(storage);
       },
       "0a 0b 10 ff ff ff ff ff ff ff ff ff 01 0a 04 0a 00 10 01"},
  });
  EXPECT_TRUE(DecodeHex<NewsGameDataStorage>("").news.empty());
  // The id is missing from these bytes and must come back as 0, the value for which the writer
  // left it out.
  EXPECT_EQ(DecodeHex<NewsData>("0a 01 6e"), (NewsData{std::string("n"), 0}));
  const auto storage = DecodeHex<NewsGameDataStorage>("0a 0b 10 ff ff ff ff ff ff ff ff ff 01 0a 04 0a 00 10 01");
  // Unlike a telemetry event, a news item starts with its name absent, so the reader can keep
  // absent and empty apart.
  EXPECT_EQ(storage.news, (std::vector<NewsData>{{std::nullopt, -1}, {std::string(), 1}}));
}

TEST(ObjectiveTables, GoldenVectors) {
  ExpectGolden({
      {"a fresh telemetry event writes its four texts with length 0 and no field 4 or 5",
       [] { return EncodeTable(SimpleTelemetryEvent{}); }, "0a 00 12 00 1a 00 32 00"},
      {"canBeRoot 1 is written; 0 is not",
       [] {
         // Event leaves canBeRoot at 0, so other vectors built with it show no field 5. Here 28 01
         // is that field.
         SimpleTelemetryEvent event = Event("k");
         event.canBeRoot = 1;
         return EncodeTable(event);
       },
       "0a 01 6b 28 01"},
      {"sub-events three levels deep, each level one more field 4, in list order",
       [] { return EncodeTable(ThreeLevels()); }, kThreeLevels},
      {"a user-data event whose objective is absent leaves out field 2",
       [] {
         // The objective starts as an empty text, so it has to be set to absent to keep field 2
         // out. The other two texts keep their empty start and are written as 0a 00 and 1a 00.
         UserDataTelemetryEvent event;
         event.Objective = std::nullopt;
         return EncodeTable(event);
       },
       "0a 00 1a 00"},
      {"an objective set with a negative target and a float scale, and an empty objective",
       [] {
         // The name appears twice, as the map key and as the set's own reference, because the
         // writer doesn't derive one from the other. The first objective takes 19 bytes (13): 3
         // for "p", 11 for -1 and 5 for the float. The set is then 5 + 21 + 2 = 28 bytes (1c) and
         // the entry 5 + 30 = 35 (23).
         ObjectiveGameDataStorage storage;
         ObjectiveData set;
         set.Reference = "set";
         Objective objective;
         objective.ParentReference = "p";
         objective.TargetNumber = -1;
         objective.TargetScaleValue = 2.0F;
         set.objectives = {objective, Objective{}};
         storage.objectivesByName.try_emplace("set", set);
         return EncodeTable(storage);
       },
       "0a 23 0a 03 73 65 74 12 1c 0a 03 73 65 74 12 13 0a 01 70 20 ff ff ff ff ff ff ff ff ff 01 35 00 00 00 40 "
       "12 00"},
      {"the telemetry map holds the tree as its value",
       [] {
         // The entry is 30 bytes (1e): 4 for the key "ev", 2 for the tag and length of field 2,
         // and the 24 bytes of the tree unchanged.
         ObjectiveGameDataStorage storage;
         storage.simpleTelemetryByEvent.try_emplace("ev", ThreeLevels());
         return EncodeTable(storage);
       },
       "1a 1e 0a 02 65 76 12 18 0a 01 61 22 0d 0a 01 62 22 08 0a 01 63 22 03 0a 01 64 22 04 0a 02 62 32"},
      {"tracked events in the set's order, one field each",
       [] {
         // The names are inserted out of alphabetical order, with one repeat, to show that the set
         // neither sorts nor moves: "b" keeps its first place and is written once, before "a".
         ObjectiveGameDataStorage storage;
         storage.trackedEvents.insert("b");
         storage.trackedEvents.insert("a");
         storage.trackedEvents.insert("b");
         return EncodeTable(storage);
       },
       "12 01 62 12 01 61"},
      {"user-data events in list order",
       [] {
         ObjectiveGameDataStorage storage;
         UserDataTelemetryEvent event;
         event.ReadableName = "r";
         event.Objective = std::nullopt;
         storage.userDataEvents = {event};
         return EncodeTable(storage);
       },
       "22 05 0a 01 72 1a 00"},
  });
}

TEST(ObjectiveTables, ReadShapes) {
  // A file without bytes gives four empty containers, with no failure for what is missing.
  const auto empty = DecodeHex<ObjectiveGameDataStorage>("");
  EXPECT_TRUE(empty.objectivesByName.empty());
  EXPECT_TRUE(empty.trackedEvents.empty());
  EXPECT_TRUE(empty.simpleTelemetryByEvent.empty());
  EXPECT_TRUE(empty.userDataEvents.empty());

  // An event message with no field reads back with four empty texts, not absent ones.
  const auto bare = DecodeHex<SimpleTelemetryEvent>("");
  EXPECT_EQ(bare.Key, std::string());
  EXPECT_EQ(bare.KeyType, std::string());
  EXPECT_EQ(bare.ValueKey, std::string());
  EXPECT_EQ(bare.arbitraryNameOverride, std::string());
  EXPECT_TRUE(bare.SubEvents.empty());
  EXPECT_EQ(bare.canBeRoot, 0);

  // The tree reads back with the same nesting and order; absent texts read as "".
  const auto tree = DecodeHex<SimpleTelemetryEvent>(kThreeLevels);
  // The sizes are asserted before the elements are indexed, because operator[] on a vector doesn't
  // check its range and a wrongly read tree would otherwise be accessed out of bounds.
  ASSERT_EQ(tree.SubEvents.size(), 2U);
  EXPECT_EQ(tree.SubEvents[0].Key, "b");
  EXPECT_EQ(tree.SubEvents[1].Key, "b2");
  ASSERT_EQ(tree.SubEvents[0].SubEvents.size(), 1U);
  ASSERT_EQ(tree.SubEvents[0].SubEvents[0].SubEvents.size(), 1U);
  EXPECT_EQ(tree.SubEvents[0].SubEvents[0].SubEvents[0].Key, "d");
  EXPECT_EQ(tree.SubEvents[0].SubEvents[0].SubEvents[0].KeyType, std::string());
  // The comparison can't use kThreeLevels: the absent texts came back empty, so writing the tree
  // again adds 12 00, 1a 00 and 32 00 to each event. The event "d" grows from 3 bytes to 9. From
  // that first rewrite on, the bytes must stay the same.
  EXPECT_EQ(EncodeTable(DecodeBytes<SimpleTelemetryEvent>(EncodeTable(tree), "again")), EncodeTable(tree));

  const auto user = DecodeHex<UserDataTelemetryEvent>("0a 00 1a 00");
  // The writer left out field 2 for an absent objective, but the reader starts from a default
  // event and so gives an empty text. Absence is lost on this path.
  EXPECT_EQ(user.Objective, std::string());

  // A repeated name in a run of field 2 is kept once, without failure.
  const auto tracked = DecodeHex<ObjectiveGameDataStorage>("12 01 61 12 01 62 12 01 61 12 00");
  EXPECT_EQ(tracked.trackedEvents, (library::OrderedSet<std::string>{"a", "b", ""}));

  const auto sets = DecodeHex<ObjectiveGameDataStorage>(
      "0a 23 0a 03 73 65 74 12 1c 0a 03 73 65 74 12 13 0a 01 70 20 ff ff ff ff ff ff ff ff ff 01 35 00 00 00 40 "
      "12 00");
  // The set's closing 12 00 is an objective of length 0. It must still count as the second
  // element, equal to a default Objective.
  const auto& set = *sets.objectivesByName.at("set");
  ASSERT_EQ(set.objectives.size(), 2U);
  EXPECT_EQ(set.objectives[0].TargetNumber, -1);
  EXPECT_EQ(set.objectives[0].TargetScaleValue, 2.0F);
  EXPECT_EQ(set.objectives[1], Objective{});

  // The maps refuse a repeated key, while the tracked events above accept one. A key field of
  // length 0 is a present, empty key, so 0a 02 0a 00 is valid once; 0a 02 12 00 has no key field
  // and fails at once. In 10 01 and 30 01 the low three bits of the tag are 0, a varint, where a
  // text or a float is expected.
  ExpectFailures({
      {"the same objective set twice", Decoder<ObjectiveGameDataStorage>(), Hex("0a 02 0a 00 0a 02 0a 00"),
       "repeats a key"},
      {"an objective set without its name", Decoder<ObjectiveGameDataStorage>(), Hex("0a 02 12 00"), "no key"},
      {"the same game event twice", Decoder<ObjectiveGameDataStorage>(), Hex("1a 03 0a 01 65 1a 03 0a 01 65"),
       "repeats a key"},
      {"a telemetry entry without its event name", Decoder<ObjectiveGameDataStorage>(), Hex("1a 02 12 00"),
       "no key"},
      {"a tracked event as a varint", Decoder<ObjectiveGameDataStorage>(), Hex("10 01"), "arrived as varint"},
      {"a target scale as a varint", Decoder<Objective>(), Hex("30 01"), "arrived as varint"},
      {"a sub-event cut short", Decoder<SimpleTelemetryEvent>(), Hex("22 04 0a 01"), ""},
  });
}

TEST(ObjectiveTables, TelemetryTreesAreDepthLimited) {
  // A hostile file: 200 sub-events nested in each other fails cleanly.
  std::string deep;
  // The message is built from the inside out: each pass puts a new field 4 header in front of what
  // is there, so the last pass writes the outermost level. The first 64 passes add two bytes each;
  // from then on the content is at least 128 bytes long and the length takes two bytes, 80 01 for
  // 128.
  for (int i = 0; i < 200; ++i) {
    // Each level: field 4, a two-byte length when needed.
    std::string header("\x22", 1);
    size_t length = deep.size();
    // The length goes out seven bits at a time, lowest first, with the top bit set while more
    // follow. The loop tests at its end so that the innermost length of 0 still writes its one
    // byte 00.
    do {
      uint8_t byte = length & 0x7F;
      length >>= 7;
      if (length != 0) byte |= 0x80;
      header.push_back(static_cast<char>(byte));
    } while (length != 0);
    deep = header + deep;
  }
  ExpectFailures({{"200 nested sub-events", Decoder<SimpleTelemetryEvent>(), deep, "nest"}});

  // A tree the writer refuses is refused before it can overflow anything; the
  // levels the bound allows are written and read back.
  EXPECT_NO_THROW(EncodeTable(Chain(WireReader::kMaxDepth)));
  try {
    // Chain doesn't count the root, so a tree of kMaxDepth + 1 events passes above and one more
    // event fails here. The pair fixes the bound to the exact level; a count that is off by one
    // breaks one of the two.
    EncodeTable(Chain(WireReader::kMaxDepth + 1));
    ADD_FAILURE() << "no failure";
  } catch (const CodecError& error) {
    EXPECT_NE(std::string(error.what()).find("nests deeper than"), std::string::npos) << error.what();
  }
  // The bound is restored after the failure: the next write on this thread starts from 0.
  EXPECT_EQ(ToHex(EncodeTable(ThreeLevels())), kThreeLevels);
  const auto read = DecodeBytes<SimpleTelemetryEvent>(EncodeTable(Chain(40)), "40 levels");
  const SimpleTelemetryEvent* at = &read;
  int levels = 0;
  // The walk follows first children and starts counting below the root, the same way Chain counts,
  // so the 40 given to Chain must come out again.
  while (!at->SubEvents.empty()) {
    at = &at->SubEvents.front();
    ++levels;
  }
  EXPECT_EQ(levels, 40);
}

TEST(PrivilegeTables, GoldenVectorsAndShapes) {
  ExpectGolden({
      {"an empty table is the empty file", [] { return EncodeTable(PrivilegeGameDataStorage{}); }, ""},
      {"a privilege with an absent condition writes its key only; an empty one is written",
       [] {
         // The absent condition leaves the entry at 0a 01 70, 3 bytes. The empty one adds 12 00
         // and makes it 5, which is how a reader can tell the two apart.
         PrivilegeGameDataStorage storage;
         storage.conditionByPrivilege.try_emplace("p", std::nullopt);
         storage.conditionByPrivilege.try_emplace("q", std::string());
         return EncodeTable(storage);
       },
       "0a 03 0a 01 70 0a 05 0a 01 71 12 00"},
  });
  const auto storage = DecodeHex<PrivilegeGameDataStorage>("0a 03 0a 01 70 0a 05 0a 01 71 12 00");
  // The key must be in the map even though its condition is absent; at would throw if the reader
  // had dropped the entry.
  EXPECT_FALSE(storage.conditionByPrivilege.at("p").has_value());
  EXPECT_EQ(storage.conditionByPrivilege.at("q"), std::string());
  ExpectFailures({
      {"the same privilege twice", Decoder<PrivilegeGameDataStorage>(), Hex("0a 03 0a 01 70 0a 03 0a 01 70"),
       "repeats a key"},
      {"a privilege without its key", Decoder<PrivilegeGameDataStorage>(), Hex("0a 03 12 01 63"), "no key"},
  });
}

TEST(NewsObjectivePrivilegeTables, Fixtures) {
  const auto news = DecodeFixture<NewsGameDataStorage>("news");
  // The ids cover 0, a negative number and 2147483647, the largest int32, and the last two names
  // differ just in being absent and empty.
  EXPECT_EQ(news.news, (std::vector<NewsData>{{std::string("news_welcome"), 1},
                                              {std::string("news_zero"), 0},
                                              {std::nullopt, -5},
                                              {std::string(), 2147483647}}));
  ExpectProtocReadsTheSame<VYK_TABLE_MIRROR(NewsGameDataStorage)>("news", news);

  const auto objectives = DecodeFixture<ObjectiveGameDataStorage>("objectives");
  const auto& tutorial = *objectives.objectivesByName.at("tutorial");
  ASSERT_EQ(tutorial.objectives.size(), 2U);
  EXPECT_EQ(tutorial.objectives[0].Condition, "cond_hq");
  EXPECT_EQ(tutorial.objectives[0].TargetScaleType, "Linear");
  EXPECT_EQ(tutorial.objectives[0].TargetScaleValue, 1.25F);
  EXPECT_EQ(tutorial.objectives[1].ObjectiveType, std::string());
  // An objective's texts start absent, so this one, which was not in the record, differs from the
  // type above it, which was there with length 0.
  EXPECT_FALSE(tutorial.objectives[1].ParentReference.has_value());
  // "empty_set" carries a record without objectives, whereas "unset" has its key alone. The first
  // can be followed with the arrow, the second can't.
  EXPECT_TRUE(objectives.objectivesByName.at("empty_set")->objectives.empty());
  EXPECT_FALSE(objectives.objectivesByName.at("unset").has_value());
  EXPECT_EQ(objectives.trackedEvents, (library::OrderedSet<std::string>{"battle_won", "building_upgraded", ""}));
  const auto& battle = *objectives.simpleTelemetryByEvent.at("battle_won");
  EXPECT_EQ(battle.canBeRoot, 1);
  EXPECT_EQ(battle.arbitraryNameOverride, "pve_battle");
  ASSERT_EQ(battle.SubEvents.size(), 1U);
  ASSERT_EQ(battle.SubEvents[0].SubEvents.size(), 2U);
  EXPECT_EQ(battle.SubEvents[0].ValueKey, "enemy_id");
  EXPECT_EQ(battle.SubEvents[0].SubEvents[0].SubEvents[0].Key, "tier");
  // canBeRoot is read as a signed int, not as a flag, so a value of -1 must not be turned into 1.
  EXPECT_EQ(battle.SubEvents[0].SubEvents[0].SubEvents[0].canBeRoot, -1);
  EXPECT_EQ(battle.SubEvents[0].SubEvents[1].Key, "party");
  // A record with no fields equals a fresh event because both hold four empty texts. An entry
  // without a record, the next line, stays absent instead of becoming such an event.
  EXPECT_EQ(*objectives.simpleTelemetryByEvent.at("bare"), SimpleTelemetryEvent{});
  EXPECT_FALSE(objectives.simpleTelemetryByEvent.at("unset").has_value());
  ASSERT_EQ(objectives.userDataEvents.size(), 2U);
  EXPECT_EQ(objectives.userDataEvents[0].Objective, "obj_level");
  EXPECT_EQ(objectives.userDataEvents[1], UserDataTelemetryEvent{});
  ExpectProtocReadsTheSame<VYK_TABLE_MIRROR(ObjectiveGameDataStorage)>("objectives", objectives);

  const auto privileges = DecodeFixture<PrivilegeGameDataStorage>("privileges");
  ASSERT_EQ(privileges.conditionByPrivilege.size(), 4U);
  EXPECT_EQ(privileges.conditionByPrivilege.at("alliance_invite"), "cond_rank_3");
  EXPECT_EQ(privileges.conditionByPrivilege.at("chat_world"), std::string());
  EXPECT_FALSE(privileges.conditionByPrivilege.at("squad_deploy").has_value());
  // An empty text is an ordinary key here; what the reader refuses is an entry with no key field.
  EXPECT_EQ(privileges.conditionByPrivilege.at(""), "cond_any");
  ExpectProtocReadsTheSame<VYK_TABLE_MIRROR(PrivilegeGameDataStorage)>("privileges", privileges);
}

TEST(NewsObjectivePrivilegeKeys, EveryRecordAndEntryHasItsKey) {
  // Keys 135 to 142 are the records of the three tables; 324 and 325 are the map entries for
  // objective sets and telemetry events.
  for (const int32_t key : {135, 136, 137, 138, 139, 140, 141, 142, 324, 325}) {
    EXPECT_TRUE(Model::HasCodec(key)) << key << " " << Model::TypeNameOfKey(key);
  }
  EXPECT_EQ(Model::GetKeyImpl<SimpleTelemetryEvent>(), 140);
  EXPECT_EQ(Model::GetKeyImpl<Objective>(), 139);
  EXPECT_EQ(Model::GetKeyImpl<PrivilegeGameDataStorage>(), 142);

  std::string out;
  {
    WireWriter writer(out);
    Model::Serialize(325, entries::StringToSimpleTelemetryEvent(std::string("ev"), ThreeLevels()), writer);
    // With both key and value absent this entry writes no bytes. The expected output therefore
    // goes straight from the end of the tree, 0a 02 62 32, to the 8 bytes of the fresh event, 0a
    // 00 12 00 1a 00 32 00.
    Model::Serialize(324, entries::StringToObjectiveData(std::nullopt, std::nullopt), writer);
    Model::Serialize(140, SimpleTelemetryEvent{}, writer);
  }
  EXPECT_EQ(ToHex(out),
            "0a 02 65 76 12 18 0a 01 61 22 0d 0a 01 62 22 08 0a 01 63 22 03 0a 01 64 22 04 0a 02 62 32 "
            "0a 00 12 00 1a 00 32 00");
  {
    const std::string bytes = Hex("0a 02 65 76 12 18 0a 01 61 22 0d 0a 01 62 22 08 0a 01 63 22 03 0a 01 64 22 04 0a 02 62 32");
    WireReader reader(bytes);
    const auto entry = std::any_cast<entries::StringToSimpleTelemetryEvent>(Model::Deserialize(325, {}, reader));
    EXPECT_EQ(entry.first, "ev");
    // The value is an optional, so it is asserted before the arrow follows it down to the deepest
    // event.
    ASSERT_TRUE(entry.second.has_value());
    EXPECT_EQ(entry.second->SubEvents[0].SubEvents[0].SubEvents[0].Key, "d");
  }
  {
    // 324: a second field 2 fills the same set; its objectives list grows.
    const std::string bytes = Hex("12 02 12 00 0a 01 73 12 05 0a 01 73 12 00");
    WireReader reader(bytes);
    // The first field 2 brings one empty objective, then comes the key "s", and the second field 2
    // brings the reference and another empty objective. Merging gives the reference and 1 + 1 = 2
    // objectives; replacing the set would leave one.
    const auto entry = std::any_cast<entries::StringToObjectiveData>(Model::Deserialize(324, {}, reader));
    EXPECT_EQ(entry.first, "s");
    EXPECT_EQ(entry.second->Reference, "s");
    EXPECT_EQ(entry.second->objectives.size(), 2U);
  }
}

}  // namespace
}  // namespace vyk::codec

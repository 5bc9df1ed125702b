// The local save records (as bytes and as their Base64 save texts), the
// bad-word list, the shared map entries of the nested tables and the
// top-level enumerations: golden vectors worked out by hand and with
// python3's base64, packed and unpacked lists, entries without values,
// malformed texts and bytes, protoc fixtures both ways and the key rows.
#include <any>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "codec/model/KeyListsA.h"
#include "codec/model/QuillonProtobufSerializerInternal.h"
#include "codec/model/TableEntryPairs.h"
#include "codec/tables/LocalSaveCodec.h"
#include "tests/codec/tables/TableFixtureSupport.h"

#if VYK_CODEC_TABLE_MIRROR
#include "GameTablesC.pb.h"
#endif

namespace vyk::codec {
namespace {

using namespace vyk::quillon::data;
using namespace tabletest;
using library::BadWordsData;
using testing::Hex;
using testing::ToHex;
using Model = quillon::serialization::QuillonProtobufSerializerInternal;
namespace entries = quillon::serialization::entries;
using ViewedNews = NewsManager::ViewedNewsDataStorage;
using RecommendedActions = RecommendedManager::RecommendedActionDataStorage;
using SocialAccounts = UserManager::SocialAccountDataStorage;

// Reads one value through the key table. An empty existing means there is no record to start from;
// a filled one is handed on to the codec, as the check of key 275 does. The reader works on the
// caller's bytes, which live until the call ends even when they are a temporary from Hex.
std::any DecodeKey(int32_t key, std::any existing, const std::string& bytes) {
  WireReader reader(bytes);
  return Model::Deserialize(key, std::move(existing), reader);
}

// Writes one value through the key table and returns the raw bytes, without an outer tag or
// length. The writer lives in its own scope so that it is gone before out is returned. A
// CodecError from the codec passes through to the caller, which the enumeration and wrong-type
// checks rely on.
std::string EncodeKey(int32_t key, const std::any& value) {
  std::string out;
  {
    WireWriter writer(out);
    Model::Serialize(key, value, writer);
  }
  return out;
}

// Builds a save record in one expression. Each health pair may hold no list, an empty list or
// values; the first two stay different in memory although they are written alike.
StaticMissionSaveData Missions(std::vector<int32_t> completed,
                               std::initializer_list<std::pair<int32_t, std::optional<std::vector<float>>>> health) {
  StaticMissionSaveData save;
  save.completed = std::move(completed);
  // The elements of an initializer_list are const, so the lists are copied here, while completed
  // is taken by value and can be moved.
  for (const auto& [mission, values] : health) save.healthByMission.try_emplace(mission, values);
  return save;
}

// Bytes and save text of each record, both ways.
struct SaveVector {
  const char* name;
  // The encoders are kept as functions and not as finished strings, so each one runs inside the
  // SCOPED_TRACE of its own vector and a failure carries the right name.
  std::function<std::string()> encodeBytes;
  std::function<std::string()> encodeText;
  // Expected bytes as ToHex prints them, in lower case with single spaces; text below is the
  // Base64 form of the same bytes.
  const char* bytes;
  const char* text;
};

TEST(LocalSaves, GoldenBytesAndTexts) {
  const ViewedNews viewed{{3, 0, 7}};
  // The entry has 2 bytes of key and two floats of 5 bytes, so its length is 12, or 0x0c. With the
  // outer tag and length that is 14 bytes, which Base64 turns into 20 characters ending in one
  // equals sign.
  const auto missions = Missions({}, {{12, std::vector<float>{1.0F, 0.5F}}});
  const RecommendedActions actions{{1, 0}, {2}};
  SocialAccounts social;
  // The JSON is filled in on purpose: a fresh record would be empty on the wire anyway and would
  // not show that the codec leaves this member out.
  social.json = std::string("{\"facebook\":1}");
  // The named list keeps its array of vectors alive to the end of the test. The lambdas capture
  // the records above by reference, so those locals must stay in scope until the loop has run.
  const std::initializer_list<SaveVector> vectors = {
      {"viewed news 3, 0, 7: one unpacked field per id, 0 included", [&] { return EncodeTable(viewed); },
       [&] { return EncodeLocalSave(viewed); }, "08 03 08 00 08 07", "CAMIAAgH"},
      {"mission 12 with 1.0 and 0.5 and no completed mission", [&] { return EncodeTable(missions); },
       [&] { return EncodeLocalSave(missions); }, "12 0c 08 0c 15 00 00 80 3f 15 00 00 00 3f",
       "EgwIDBUAAIA/FQAAAD8="},
      {"completed 1 and 0, collected 2", [&] { return EncodeTable(actions); },
       [&] { return EncodeLocalSave(actions); }, "08 01 08 00 10 02", "CAEIABAC"},
      {"social accounts carry nothing, whatever their JSON holds", [&] { return EncodeTable(social); },
       [&] { return EncodeLocalSave(social); }, "", ""},
      {"fresh records are zero bytes", [] { return EncodeTable(StaticMissionSaveData{}); },
       [] { return EncodeLocalSave(ViewedNews{}); }, "", ""},
  };
  for (const SaveVector& vector : vectors) {
    SCOPED_TRACE(vector.name);
    EXPECT_EQ(ToHex(vector.encodeBytes()), vector.bytes);
    EXPECT_EQ(vector.encodeText(), vector.text);
  }

  // An empty list and a missing list both give 12 02 08 0c, so the difference is lost on a round
  // trip: the reader below returns no list for these bytes. Within an entry a float of 0 is still
  // written, since dropping it would shorten the list.
  ExpectGolden({
      {"a mission with an empty list writes its key alone",
       [] { return EncodeTable(Missions({}, {{12, std::vector<float>{}}})); }, "12 02 08 0c"},
      {"a mission without a list writes its key alone",
       [] { return EncodeTable(Missions({}, {{12, std::nullopt}})); }, "12 02 08 0c"},
      {"mission 0 with a value of 0: key and value are always written",
       [] { return EncodeTable(Missions({5}, {{0, std::vector<float>{0.0F}}})); },
       "08 05 12 07 08 00 15 00 00 00 00"},
  });
}

TEST(LocalSaves, ReadingBytesAndTexts) {
  EXPECT_EQ(DecodeHex<ViewedNews>("08 03 08 00 08 07").ids, (std::vector<int32_t>{3, 0, 7}));
  EXPECT_EQ(DecodeHex<ViewedNews>("0a 03 03 00 07").ids, (std::vector<int32_t>{3, 0, 7}));
  // Single and packed forms may alternate in one message: 1 comes alone, 2 and 3 as a packed
  // block, then 4 alone. Each part is appended, so the ids keep the order of the bytes.
  EXPECT_EQ(DecodeHex<ViewedNews>("08 01 0a 02 02 03 08 04").ids, (std::vector<int32_t>{1, 2, 3, 4}));
  EXPECT_TRUE(DecodeHex<ViewedNews>("").ids.empty());

  // Field 1 comes packed as 1 and 0, field 2 packed as 2, then field 1 once more as a single 9.
  // The 9 has to join the completed list behind the 0, although another field stood between them.
  const auto actions = DecodeHex<RecommendedActions>("0a 02 01 00 12 01 02 08 09");
  EXPECT_EQ(actions.completedActions, (std::vector<int32_t>{1, 0, 9}));
  EXPECT_EQ(actions.collectedActions, (std::vector<int32_t>{2}));

  const auto missions = DecodeHex<StaticMissionSaveData>("12 0c 08 0c 15 00 00 80 3f 15 00 00 00 3f");
  EXPECT_TRUE(missions.completed.empty());
  EXPECT_EQ(*missions.healthByMission.at(12), (std::vector<float>{1.0F, 0.5F}));
  // The floats of an entry packed read the same.
  const auto packed = DecodeHex<StaticMissionSaveData>("12 0c 08 0c 12 08 00 00 80 3f 00 00 00 3f");
  EXPECT_EQ(*packed.healthByMission.at(12), (std::vector<float>{1.0F, 0.5F}));
  // An entry without field 2 is its key with no list.
  EXPECT_FALSE(DecodeHex<StaticMissionSaveData>("12 02 08 0c").healthByMission.at(12).has_value());
  // Entries keep their order.
  const auto ordered = DecodeHex<StaticMissionSaveData>("12 02 08 07 12 02 08 02 12 00");
  // The keys come as 7, 2 and then an entry of length 0, which stands for mission 0. A map sorted
  // by key would begin with 0, so finding 7 at the front shows that file order is kept.
  EXPECT_EQ(ordered.healthByMission.begin()->first, 7);
  EXPECT_TRUE(ordered.healthByMission.contains(0));

  // The social account reader skips every field.
  const auto social = DecodeHex<SocialAccounts>("0a 02 7b 7d 10 01");
  // The bytes hold the text {} in field 1 and a varint in field 2. Even a field 1 that looks like
  // the JSON does not reach json.
  EXPECT_FALSE(social.json.has_value());
  EXPECT_FALSE(DecodeHex<SocialAccounts>("").json.has_value());

  // Save texts.
  auto viewed = DecodeLocalSave<ViewedNews>("CAMIAAgH");
  // ASSERT ends the test here on an error, so value() below is reached only with a decoded record,
  // and the error's message is printed.
  ASSERT_TRUE(viewed.ok()) << viewed.error().message;
  EXPECT_EQ(viewed.value().ids, (std::vector<int32_t>{3, 0, 7}));
  auto saved = DecodeLocalSave<StaticMissionSaveData>("EgwIDBUAAIA/FQAAAD8=");
  ASSERT_TRUE(saved.ok()) << saved.error().message;
  EXPECT_EQ(*saved.value().healthByMission.at(12), (std::vector<float>{1.0F, 0.5F}));
  // The empty text is valid input and not an error: it decodes to zero bytes, which is a fresh
  // record.
  auto nothing = DecodeLocalSave<SocialAccounts>("");
  ASSERT_TRUE(nothing.ok());
  EXPECT_FALSE(nothing.value().json.has_value());
  const auto mixed = DecodeLocalSave<RecommendedActions>("CAESAgID");  // 08 01 12 02 02 03: collected packed
  ASSERT_TRUE(mixed.ok()) << mixed.error().message;
  EXPECT_EQ(mixed.value().completedActions, (std::vector<int32_t>{1}));
  EXPECT_EQ(mixed.value().collectedActions, (std::vector<int32_t>{2, 3}));

  // Bad texts and bad bytes give an error, never a record.
  struct BadText {
    const char* name;
    // Holds its own copy of the message, because the result of DecodeLocalSave it comes from is a
    // temporary that is gone before the loop body runs.
    std::string message;
    const char* reason;
  };
  // The cases fail at different stages. The first four are refused as Base64, so no byte reaches a
  // codec. The last two are valid Base64: CA== gives the single byte 08, a tag with no value
  // behind it, and the other text holds two entries with the same mission.
  for (const BadText& bad : {
           BadText{"a length that is no multiple of four", DecodeLocalSave<ViewedNews>("CAMIAAg").error().message,
                   "not Base64"},
           BadText{"a character outside the alphabet", DecodeLocalSave<ViewedNews>("CAMI*AgH").error().message,
                   "not Base64"},
           BadText{"a line break", DecodeLocalSave<ViewedNews>("CAMI\nAAgH").error().message, "not Base64"},
           BadText{"the URL-safe alphabet", DecodeLocalSave<StaticMissionSaveData>("EgwIDBUAAIA_FQAAAD8=")
                                                .error().message,
                   "not Base64"},
           BadText{"bytes that end inside a varint", DecodeLocalSave<ViewedNews>("CA==").error().message,
                   "truncated"},
           BadText{"mission 12 twice", DecodeLocalSave<StaticMissionSaveData>(
                                           library::Base64::Encode(Hex("12 02 08 0c 12 02 08 0c")))
                                           .error().message,
                   "repeats a key"},
       }) {
    SCOPED_TRACE(bad.name);
    // Only a part of the message is compared, so wording around the reason may change without
    // breaking the test.
    EXPECT_NE(bad.message.find(bad.reason), std::string::npos) << bad.message;
  }
  // The two cut lists fail for different reasons. 0a 03 03 00 announces three bytes where two are
  // left, so the length itself runs past the end. In 12 02 00 00 the length fits, but two bytes
  // cannot hold a four-byte float.
  ExpectFailures({
      {"an id as fixed32", Decoder<ViewedNews>(), Hex("0d 01 00 00 00"), "arrived as fixed32"},
      {"a packed id list cut short", Decoder<ViewedNews>(), Hex("0a 03 03 00"), "runs past"},
      {"a health value as a varint", Decoder<StaticMissionSaveData>(), Hex("12 04 08 0c 10 01"), "arrived as varint"},
      {"a packed health list cut inside a float", Decoder<StaticMissionSaveData>(), Hex("12 06 08 0c 12 02 00 00"),
       "truncated"},
  });
}

TEST(BadWordLists, CodecAndTheFilterReadTheSameBytes) {
  // The middle word has no value and is left out when written, so two words come back from three.
  // An empty word is kept as 12 00, as the check with the empty symbol shows.
  const BadWordsData english(std::string("EN"), std::vector<std::optional<std::string>>{"a", std::nullopt, "b"});
  EXPECT_EQ(ToHex(EncodeTable(english)), "0a 02 45 4e 12 01 61 12 01 62");
  // BadWordsData has a Serialize of its own next to the table codec. Both must give the same
  // bytes, so a change to one of them has to be made in the other too.
  EXPECT_EQ(EncodeTable(english), english.Serialize());  // the filter's own reader sees the same file
  EXPECT_EQ(ToHex(EncodeTable(BadWordsData(std::string(), std::vector<std::optional<std::string>>{""}))),
            "0a 00 12 00");
  EXPECT_EQ(EncodeTable(BadWordsData{}), "");

  const auto read = DecodeHex<BadWordsData>("0a 02 45 4e 12 01 61 12 01 62");
  EXPECT_EQ(read.languageSymbol, "EN");
  ASSERT_TRUE(read.badWords.has_value());
  EXPECT_EQ(*read.badWords, (std::vector<std::optional<std::string>>{"a", "b"}));
  EXPECT_FALSE(DecodeHex<BadWordsData>("0a 02 45 4e").badWords.has_value());
  // Words read follow the words already held.
  BadWordsData held(std::nullopt, std::vector<std::optional<std::string>>{"x"});
  // MergeRecord reads into a record that already has content. The word a is added behind x and the
  // list is not replaced, which is also how repeated fields in one file build up.
  MergeRecord(Hex("12 01 61"), held);
  EXPECT_EQ(*held.badWords, (std::vector<std::optional<std::string>>{"x", "a"}));

  ExpectFailures({
      {"a word as a varint", Decoder<BadWordsData>(), Hex("10 01"), "arrived as varint"},
      {"a symbol longer than the file", Decoder<BadWordsData>(), Hex("0a 05 45"), "runs past"},
  });
}

TEST(SharedMapEntries, NestedTableEntriesBitForBit) {
  // 347: a pair of 0 and 0 still carries both fields.
  EXPECT_EQ(ToHex(EncodeKey(347, entries::Int64ToInt64(0, 0))), "08 00 10 00");
  // Varints carry seven bits per byte, lowest first. -1 has all 64 bits set and needs ten bytes,
  // nine ff and a 01; 5000000000 needs five, 80 e4 97 d0 12, and would not fit a 32-bit value.
  EXPECT_EQ(ToHex(EncodeKey(347, entries::Int64ToInt64(-1, 5000000000LL))),
            "08 ff ff ff ff ff ff ff ff ff 01 10 80 e4 97 d0 12");
  // Field 1 is missing from these bytes, and the key reads as 0 instead of failing.
  const auto longs = std::any_cast<entries::Int64ToInt64>(DecodeKey(347, {}, Hex("10 07")));
  EXPECT_EQ(longs.first, 0);
  EXPECT_EQ(longs.second, 7);
  // 341: the health entry of a static mission.
  EXPECT_EQ(ToHex(EncodeKey(341, entries::Int32ToFloats(12, std::vector<float>{1.0F, 0.5F}))),
            "08 0c 15 00 00 80 3f 15 00 00 00 3f");
  EXPECT_EQ(ToHex(EncodeKey(341, entries::Int32ToFloats(12, std::vector<float>{}))), "08 0c");
  const auto health = std::any_cast<entries::Int32ToFloats>(DecodeKey(341, {}, Hex("08 0c 12 04 00 00 80 3f")));
  EXPECT_EQ(*health.second, (std::vector<float>{1.0F}));
  // 346: key 0 written, the record only when present.
  EXPECT_EQ(ToHex(EncodeKey(346, entries::Int32ToMercenaryLevel(0, std::nullopt))), "08 00");
  // A present but fresh record is a field 2 of length 0. That is what separates it from the absent
  // record above, which writes the key alone.
  EXPECT_EQ(ToHex(EncodeKey(346, entries::Int32ToMercenaryLevel(3, MercenaryLevelData{}))), "08 03 12 00");
  // 343: one field 2 per obtainable.
  EXPECT_EQ(ToHex(EncodeKey(343, entries::Int32ToObtainables(1, std::vector<Obtainable>{{1, 0, 5}, {}}))),
            "08 01 12 04 08 01 18 05 12 00");
  // 345: one field 2 per inner entry, each an entry of its own.
  library::OrderedMap<int64_t, int64_t> inner;
  // The index operator inserts the pair, so the map has one entry, 0 to 0. It is written in full
  // as 08 00 10 00, which gives the inner field 2 its length of 4.
  inner[0] = 0;
  EXPECT_EQ(ToHex(EncodeKey(345, entries::Int32ToInt64Map(2, inner))), "08 02 12 04 08 00 10 00");
  // 344: a gear level entry with key 0 and no value is its key alone.
  EXPECT_EQ(ToHex(EncodeKey(344, entries::Int32ToGearLevel(0, std::nullopt))), "08 00");
  const auto gear = std::any_cast<entries::Int32ToGearLevel>(DecodeKey(344, {}, Hex("08 00")));
  EXPECT_EQ(gear.first, 0);
  EXPECT_FALSE(gear.second.has_value());
  // 342: the research cost record as a nested message.
  EXPECT_EQ(ToHex(EncodeKey(342, entries::Int32ToResearchCost(0, AllianceResearchCost{}))), "08 00 12 00");
}

TEST(TopLevelEnumerations, OutsideTheirMembersFailBothWays) {
  struct Case {
    int32_t key;
    // The highest value the codec accepts for this key. The test expects the next value to fail,
    // so a member added at the end of one of these enumerations needs its number raised here.
    int32_t lastMember;
  };
  for (const Case& c : {Case{291, 3}, Case{292, 7}, Case{301, 1}, Case{309, 6}}) {
    SCOPED_TRACE(Model::TypeNameOfKey(c.key));
    // The value goes in as a plain int32_t inside the std::any, not as the enumeration type. That
    // lets the test offer numbers that are no member. The last members are below 128, so a single
    // byte after the tag 08 is enough.
    EXPECT_EQ(ToHex(EncodeKey(c.key, c.lastMember)), fmt::format("08 {:02x}", c.lastMember));
    EXPECT_EQ(ToHex(EncodeKey(c.key, 0)), "08 00");  // field 1 is always written
    EXPECT_THROW(EncodeKey(c.key, c.lastMember + 1), CodecError);
    EXPECT_THROW(EncodeKey(c.key, -1), CodecError);
    EXPECT_THROW(DecodeKey(c.key, {}, Hex(fmt::format("08 {:02x}", c.lastMember + 1))), CodecError);
    // These ten bytes are -1 as a varint; the reader has to refuse it just as the writer does
    // above.
    EXPECT_THROW(DecodeKey(c.key, {}, Hex("08 ff ff ff ff ff ff ff ff ff 01")), CodecError);
  }
  // Reading gives back the enumeration type itself, unlike the int32_t used for writing, so
  // any_cast must name the exact type or it throws.
  EXPECT_EQ(std::any_cast<ItemValueType>(DecodeKey(309, {}, Hex("08 06"))), ItemValueType::ProbabilityTree);
  EXPECT_EQ(std::any_cast<FrequencyType>(DecodeKey(291, {}, Hex("08 03"))), FrequencyType::Temporary);
  // With no bytes at all field 1 does not come, and the result is None, not an error.
  EXPECT_EQ(std::any_cast<RuleConditionType>(DecodeKey(292, {}, Hex(""))), RuleConditionType::None);
  EXPECT_EQ(std::any_cast<GachaModifierType>(DecodeKey(301, {}, Hex("08 01"))), GachaModifierType::Percentage);
}

// A set of texts as a whole save: field 1 once per text in the set's order (vectors from
// python3: base64.b64encode(b"\x0a\x04oi_a\x0a\x04oi_b") and the like).
TEST(LocalSaves, ASetOfTextsIsFieldOneOncePerTextInItsOrder) {
  using Set = library::OrderedSet<std::string>;
  struct Case {
    const char* name;
    Set set;
    const char* bytes;
    const char* text;
  };
  // The second case gives oi_b before oi_a, so a set that sorted its texts would fail it. Each of
  // these texts has 4 bytes and takes 6 with tag and length; the 12 bytes together become 16
  // characters without padding.
  const std::vector<Case> cases = {
      {"one id", Set{"oi_daily_1"}, "0a 0a 6f 69 5f 64 61 69 6c 79 5f 31", "CgpvaV9kYWlseV8x"},
      {"two ids in the order marked", Set{"oi_b", "oi_a"}, "0a 04 6f 69 5f 62 0a 04 6f 69 5f 61", "CgRvaV9iCgRvaV9h"},
      {"the empty text is a field of length 0", Set{""}, "0a 00", "CgA="},
      {"UTF-8 as it stands", Set{"\xc3\xa9"}, "0a 02 c3 a9", "CgLDqQ=="},
      {"the empty set is zero bytes", Set{}, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ToHex(EncodeTable(c.set)), c.bytes);
    EXPECT_EQ(EncodeLocalSave(c.set), c.text);
    auto back = DecodeLocalSave<Set>(c.text);
    ASSERT_TRUE(back.ok()) << back.error().message;
    // Both sets are copied into vectors so that the comparison covers the order of the texts as
    // well as their presence.
    EXPECT_EQ(std::vector<std::string>(back.value().begin(), back.value().end()),
              std::vector<std::string>(c.set.begin(), c.set.end()));
  }

  // Other fields are skipped; a text given twice is kept once, where it came first.
  auto skipped = DecodeLocalSave<Set>("EAUKAXg=");  // 10 05 0a 01 78: field 2 = 5, then "x"
  ASSERT_TRUE(skipped.ok()) << skipped.error().message;
  EXPECT_EQ(std::vector<std::string>(skipped.value().begin(), skipped.value().end()), std::vector<std::string>{"x"});
  auto twice = DecodeLocalSave<Set>("CgRvaV9iCgRvaV9hCgRvaV9i");  // oi_b, oi_a, oi_b
  ASSERT_TRUE(twice.ok()) << twice.error().message;
  EXPECT_EQ(std::vector<std::string>(twice.value().begin(), twice.value().end()),
            (std::vector<std::string>{"oi_b", "oi_a"}));

  // Malformed bytes give an error and no set.
  for (const char* hex : {"0a 05 6f 69", "08 01", "0a", "00 00", "0f"}) {
    SCOPED_TRACE(hex);
    // In turn: a length of 5 with two bytes left, field 1 as a varint, a tag without its length, a
    // tag with field number 0, and wire type 7, which does not exist.
    EXPECT_FALSE(DecodeTable<Set>(testing::Hex(hex)).ok());
  }
}

TEST(LocalSavesAndBadWords, Fixtures) {
  const auto viewed = DecodeFixture<ViewedNews>("viewed_news");
  EXPECT_EQ(viewed.ids, (std::vector<int32_t>{3, 0, 7, 2000000000, -1}));
  // The packed file holds the same ids in the other list form and must give an equal record.
  EXPECT_EQ(DecodeFixture<ViewedNews>("viewed_news_packed"), viewed);
  ExpectProtocReadsTheSame<VYK_TABLE_MIRROR(ViewedNewsDataStorage)>("viewed_news", viewed);

  const auto actions = DecodeFixture<RecommendedActions>("recommended_actions");
  EXPECT_EQ(actions.completedActions, (std::vector<int32_t>{0, 5}));
  EXPECT_EQ(actions.collectedActions, (std::vector<int32_t>{5}));
  ExpectProtocReadsTheSame<VYK_TABLE_MIRROR(RecommendedActionDataStorage)>("recommended_actions", actions);

  const auto missions = DecodeFixture<StaticMissionSaveData>("static_missions");
  EXPECT_EQ(missions.completed, (std::vector<int32_t>{3, 0}));
  ASSERT_EQ(missions.healthByMission.size(), 3U);
  EXPECT_EQ(*missions.healthByMission.at(12), (std::vector<float>{1.0F, 0.5F}));
  EXPECT_EQ(*missions.healthByMission.at(0), (std::vector<float>{0.0F}));
  // Mission 40 is in the file without values, so its key exists and its list does not; at(40)
  // would throw if the entry had been dropped.
  EXPECT_FALSE(missions.healthByMission.at(40).has_value());
  EXPECT_EQ(DecodeFixture<StaticMissionSaveData>("static_missions_packed"), missions);
  ExpectProtocReadsTheSame<VYK_TABLE_MIRROR(StaticMissionSaveData)>("static_missions", missions);
  // The save text round-trips.
  auto back = DecodeLocalSave<StaticMissionSaveData>(EncodeLocalSave(missions));
  ASSERT_TRUE(back.ok()) << back.error().message;
  // The record holds list values, an entry without a list and the mission number 0, so equality
  // after the round trip covers the key-only form too.
  EXPECT_EQ(back.value(), missions);

  const auto words = DecodeFixture<BadWordsData>("bad_words");
  EXPECT_EQ(words.languageSymbol, "EN");
  EXPECT_EQ(*words.badWords, (std::vector<std::optional<std::string>>{"a", "", "naïve"}));
  // The class's own reader is run on the same file and must agree with the codec, including the
  // empty word and the one with a letter outside ASCII.
  EXPECT_EQ(BadWordsData::Deserialize(TableFixture("bad_words")), words);
  ExpectProtocReadsTheSame<VYK_TABLE_MIRROR(BadWordsData)>("bad_words", words);
}

TEST(LocalSaveAndBadWordKeys, EveryRecordHasItsKey) {
  for (const int32_t key : {272, 273, 274, 275, 276, 291, 292, 301, 309, 341, 342, 343, 344, 345, 346, 347}) {
    EXPECT_TRUE(Model::HasCodec(key)) << key << " " << Model::TypeNameOfKey(key);
  }
  EXPECT_EQ(Model::GetKeyImpl<ViewedNews>(), 272);
  EXPECT_EQ(Model::GetKeyImpl<RecommendedActions>(), 273);
  EXPECT_EQ(Model::GetKeyImpl<StaticMissionSaveData>(), 274);
  EXPECT_EQ(Model::GetKeyImpl<SocialAccounts>(), 275);
  EXPECT_EQ(Model::GetKeyImpl<BadWordsData>(), 276);

  EXPECT_EQ(ToHex(EncodeKey(272, ViewedNews{{3, 0, 7}})), "08 03 08 00 08 07");
  SocialAccounts social;
  social.json = std::string("{}");
  EXPECT_EQ(EncodeKey(275, social), "");
  // The social account reader returns the record it was given, unchanged.
  const auto kept = std::any_cast<SocialAccounts>(DecodeKey(275, social, Hex("0a 02 7b 7d")));
  // This {} comes from the record passed in and not from the bytes, which happen to spell the same
  // text. The next check proves it: the same bytes without a record leave json empty.
  EXPECT_EQ(kept.json, "{}");
  EXPECT_FALSE(std::any_cast<SocialAccounts>(DecodeKey(275, {}, Hex("0a 02 7b 7d"))).json.has_value());
  const auto words = std::any_cast<BadWordsData>(DecodeKey(276, {}, Hex("0a 02 45 4e 12 01 61 12 01 62")));
  EXPECT_EQ(words.badWords->size(), 2U);
  // Key 276 belongs to BadWordsData. The std::any hides the mismatch from the compiler, so it can
  // only be found when the codec runs, as a CodecError.
  EXPECT_THROW(EncodeKey(276, ViewedNews{}), CodecError);  // another record type
}

}  // namespace
}  // namespace vyk::codec

// The push notification ("PushNotification.bytes") and recommended action
// ("Recommended.bytes") tables: golden vectors worked out from the wire rules
// (checked with a small independent encoder), id 0, map keys that differ from
// the stored ids, per-language maps that start empty, rewards that start
// absent, list order, malformed files, protoc fixtures both ways and the key
// table rows.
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

TEST(PushNotificationTables, GoldenVectors) {
  ExpectGolden({
      {"an empty table is the empty file", [] { return EncodeTable(PushNotificationGameDataStorage{}); }, ""},
      {"id 0 is an explicit key field; the key and the stored id stay apart",
       [] {
         // The entry holds 9 bytes: the key as 08 00, then the record as 12 05 with its Reference
         // and Id 9. A plain field with value 0 is skipped, but a map key of 0 is written out.
         PushNotificationGameDataStorage storage;
         PushNotificationServerData data;
         data.Reference = "n";
         data.Id = 9;
         storage.serverDataById.try_emplace(0, data);
         return EncodeTable(storage);
       },
       "0a 09 08 00 12 05 0a 01 6e 10 09"},
      {"a fresh notification writes nothing: no field 7 or 8 for its empty maps",
       [] { return EncodeTable(PushNotificationServerData{}); }, ""},
      {"per-language texts: an absent text writes its key alone, an empty one a field of length 0",
       [] {
         // Id stays 0, so no field 2 appears between Reference (0a) and Objective (1a). Titles are
         // field 7 (3a) and descriptions field 8 (42), one entry per language. "fr" has no text
         // and writes 4 bytes of key alone, while the empty "de" text adds 12 00; that is all that
         // keeps absent and empty apart when the file is read back.
         PushNotificationServerData data;
         data.Reference = "r";
         data.Objective = "o";
         data.titleByLanguage.try_emplace("en", std::string("Hi"));
         data.titleByLanguage.try_emplace("fr", std::nullopt);
         data.descByLanguage.try_emplace("de", std::string());
         return EncodeTable(data);
       },
       "0a 01 72 1a 01 6f 3a 08 0a 02 65 6e 12 02 48 69 3a 04 0a 02 66 72 42 06 0a 02 64 65 12 00"},
  });
}

TEST(RecommendedTables, GoldenVectors) {
  ExpectGolden({
      {"an empty table is the empty file", [] { return EncodeTable(RecommendedGameDataStorage{}); }, ""},
      {"an action with id 0 and no rewards writes neither field 2 nor field 5",
       [] {
         RecommendedNextAction action;
         action.Reference = "r";
         return EncodeTable(action);
       },
       "0a 01 72"},
      {"actions in list order; a negative id takes ten bytes; an empty reward is a field of length 0",
       [] {
         // The first action takes 0x19 = 25 bytes: 3 for Reference, 11 for the id, 3 for
         // SkipConditionRef, 6 for the first reward and 2 for the empty one. The id -7 is
         // sign-extended to 64 bits before it is written, hence f9, eight ff and 01. The second
         // action has only defaults but still writes 0a 00, so it keeps its place in the list.
         RecommendedGameDataStorage storage;
         RecommendedNextAction action;
         action.Reference = "a";
         action.Id = -7;
         action.SkipConditionRef = "s";
         // The middle member of the first reward is 0 and is skipped, which leaves 08 01 18 64.
         // The second reward must still be written, or the list would come back shorter.
         action.rewards = std::vector<Obtainable>{{1, 0, 100}, {}};
         storage.nextActions = {action, RecommendedNextAction{}};
         return EncodeTable(storage);
       },
       "0a 19 0a 01 61 10 f9 ff ff ff ff ff ff ff ff 01 22 01 73 2a 04 08 01 18 64 2a 00 0a 00"},
      {"an empty rewards list writes nothing",
       [] {
         RecommendedNextAction action;
         // A list that is present but empty gives the same bytes as an absent one, so it reads
         // back as absent.
         action.rewards = std::vector<Obtainable>{};
         return EncodeTable(action);
       },
       ""},
  });
}

TEST(PushNotificationRecommendedTables, ReadShapes) {
  EXPECT_TRUE(DecodeHex<PushNotificationGameDataStorage>("").serverDataById.empty());
  EXPECT_TRUE(DecodeHex<RecommendedGameDataStorage>("").nextActions.empty());

  const auto zero = DecodeHex<PushNotificationGameDataStorage>("0a 09 08 00 12 05 0a 01 6e 10 09");
  // Found under its map key 0, although the record's own Id is 9; neither number is checked
  // against the other or replaced by it.
  const auto& data = *zero.serverDataById.at(0);
  EXPECT_EQ(data.Id, 9);
  EXPECT_EQ(data.Reference, "n");
  EXPECT_TRUE(data.titleByLanguage.empty());
  EXPECT_TRUE(data.descByLanguage.empty());

  const auto texts = DecodeHex<PushNotificationServerData>(
      "0a 01 72 1a 01 6f 3a 08 0a 02 65 6e 12 02 48 69 3a 04 0a 02 66 72 42 06 0a 02 64 65 12 00");
  EXPECT_EQ(texts.titleByLanguage.at("en"), "Hi");
  // The language is in the map with no text. at() would throw if the entry had been dropped, so
  // this tells an absent text from a missing language.
  EXPECT_FALSE(texts.titleByLanguage.at("fr").has_value());
  EXPECT_EQ(texts.descByLanguage.at("de"), std::string());
  EXPECT_EQ(texts.titleByLanguage.begin()->first, "en");  // file order

  // The two actions of the golden vector with a third added, 0a 03 0a 01 62, which has a reference
  // and no id.
  const auto actions = DecodeHex<RecommendedGameDataStorage>(
      "0a 19 0a 01 61 10 f9 ff ff ff ff ff ff ff ff 01 22 01 73 2a 04 08 01 18 64 2a 00 0a 00 0a 03 0a 01 62");
  ASSERT_EQ(actions.nextActions.size(), 3U);
  EXPECT_EQ(actions.nextActions[0].Reference, "a");
  EXPECT_EQ(actions.nextActions[0].Id, -7);
  EXPECT_FALSE(actions.nextActions[0].ObjectiveRef.has_value());
  EXPECT_EQ(*actions.nextActions[0].rewards, (std::vector<Obtainable>{{1, 0, 100}, {}}));
  EXPECT_FALSE(actions.nextActions[1].Reference.has_value());
  // No field 5 leaves rewards absent, while the first action's 2a 00 gives it a default reward as
  // its second element.
  EXPECT_FALSE(actions.nextActions[1].rewards.has_value());
  EXPECT_EQ(actions.nextActions[2].Reference, "b");
  // The id is never derived from the reference.
  EXPECT_EQ(actions.nextActions[2].Id, 0);

  // A missing key is treated by its type. An integer key left out stands for 0, so 0a 00 twice is
  // a repeated key, while a language left out is an error of its own. In the fixed32 row, 15 is 2
  // * 8 + 5: the right field with the wrong wire type. In the last row the reward claims 5 bytes
  // and only 2 follow.
  ExpectFailures({
      {"the same notification id twice", Decoder<PushNotificationGameDataStorage>(),
       Hex("0a 02 08 01 0a 02 08 01"), "repeats a key"},
      {"two notification entries without a key both stand for id 0", Decoder<PushNotificationGameDataStorage>(),
       Hex("0a 00 0a 00"), "repeats a key"},
      {"the same language twice in one notification", Decoder<PushNotificationGameDataStorage>(),
       Hex("0a 0e 08 01 12 0a 3a 03 0a 01 65 3a 03 0a 01 65"), "repeats a key"},
      {"a description without its language", Decoder<PushNotificationServerData>(), Hex("42 03 12 01 78"),
       "no key"},
      {"an id as fixed32", Decoder<PushNotificationServerData>(), Hex("15 01 00 00 00"), "arrived as"},
      {"a reward cut short", Decoder<RecommendedGameDataStorage>(), Hex("0a 04 2a 05 08 01"), ""},
  });
}

TEST(PushNotificationRecommendedTables, Fixtures) {
  const auto push = DecodeFixture<PushNotificationGameDataStorage>("push_notifications");
  ASSERT_EQ(push.serverDataById.size(), 3U);
  const auto& building = *push.serverDataById.at(0);
  EXPECT_EQ(building.Id, 4);  // differs from its key
  EXPECT_EQ(building.Objective, "obj_building");
  EXPECT_EQ(building.LocTitle, "push_title_building");
  EXPECT_EQ(building.LocDesc, "push_desc_building");
  // Present but empty; an absent icon would not compare equal to a string.
  EXPECT_EQ(building.Icon, std::string());
  ASSERT_EQ(building.titleByLanguage.size(), 3U);
  // The accented letters are spelled as UTF-8 bytes. A hex escape runs on over every hex digit
  // after it, so \xa2 ends here only because "t" is not one; a letter from a to f in that place
  // would need a split literal.
  EXPECT_EQ(building.titleByLanguage.at("fr"), "B\xc3\xa2timent termin\xc3\xa9");
  EXPECT_FALSE(building.titleByLanguage.at("de").has_value());
  EXPECT_EQ(building.descByLanguage.at("en"), std::string());
  // Negative map keys are legal, and this one again differs from the stored Id.
  const auto& bare = *push.serverDataById.at(-3);
  EXPECT_EQ(bare.Id, 17);
  EXPECT_TRUE(bare.titleByLanguage.empty());
  EXPECT_TRUE(bare.descByLanguage.empty());
  // The entry has a key but no record. It stays in the map with an empty value and counts towards
  // the size of 3, so check the value before using it.
  EXPECT_FALSE(push.serverDataById.at(12).has_value());
  ExpectProtocReadsTheSame<VYK_TABLE_MIRROR(PushNotificationGameDataStorage)>("push_notifications", push);

  const auto recommended = DecodeFixture<RecommendedGameDataStorage>("recommended");
  ASSERT_EQ(recommended.nextActions.size(), 3U);
  EXPECT_EQ(recommended.nextActions[0].Reference, "rec_upgrade_hq");
  // A negative id near the low end of the 32-bit range must survive the trip through the ten-byte
  // varint unchanged.
  EXPECT_EQ(recommended.nextActions[0].Id, -1289064419);
  EXPECT_EQ(recommended.nextActions[0].SkipConditionRef, "cond_hq_2");
  EXPECT_EQ(*recommended.nextActions[0].rewards, (std::vector<Obtainable>{{1, 3, 250}, {}}));
  // An empty reference is present, unlike the last action's Reference, which was never written.
  EXPECT_EQ(recommended.nextActions[1].ObjectiveRef, std::string());
  EXPECT_FALSE(recommended.nextActions[1].rewards.has_value());
  EXPECT_EQ(recommended.nextActions[2].Id, 7);
  EXPECT_FALSE(recommended.nextActions[2].Reference.has_value());
  ExpectProtocReadsTheSame<VYK_TABLE_MIRROR(RecommendedGameDataStorage)>("recommended", recommended);
}

TEST(PushNotificationRecommendedKeys, EveryRecordAndEntryHasItsKey) {
  for (const int32_t key : {147, 148, 149, 150, 327}) {
    EXPECT_TRUE(Model::HasCodec(key)) << key << " " << Model::TypeNameOfKey(key);
  }
  EXPECT_EQ(Model::GetKeyImpl<PushNotificationGameDataStorage>(), 147);
  EXPECT_EQ(Model::GetKeyImpl<RecommendedNextAction>(), 150);

  std::string out;
  {
    WireWriter writer(out);
    PushNotificationServerData data;
    data.Id = 9;
    // Both entries go into one buffer with nothing between them. The first gives 08 00 12 02 10
    // 09, with its key of 0 written out. The second has no record, so it is the key alone: -1 as
    // 08, nine ff and 01.
    Model::Serialize(327, entries::Int32ToPushNotification(0, data), writer);
    Model::Serialize(327, entries::Int32ToPushNotification(-1, std::nullopt), writer);
  }
  EXPECT_EQ(ToHex(out), "08 00 12 02 10 09 08 ff ff ff ff ff ff ff ff ff 01");
  {
    // A second field 2 fills the same record; the key and the id stay apart.
    const std::string bytes = Hex("12 02 10 09 08 05 12 03 0a 01 72");
    WireReader reader(bytes);
    const auto entry = std::any_cast<entries::Int32ToPushNotification>(Model::Deserialize(327, {}, reader));
    EXPECT_EQ(entry.first, 5);
    // The Id comes from the first field 2 and the Reference from the second. Starting a new record
    // at the second one would reset the Id to 0.
    EXPECT_EQ(entry.second->Id, 9);
    EXPECT_EQ(entry.second->Reference, "r");
  }
}

}  // namespace
}  // namespace vyk::codec

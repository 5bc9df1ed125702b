// The calendar, codex, commander, condition and generic cost tables: golden
// vectors worked out by hand, list and map shapes (absent versus empty,
// runs, packed rewards), duplicate keys, protoc fixtures both ways and the
// key table rows.
#include <any>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "codec/model/QuillonProtobufSerializerInternal.h"
#include "codec/model/TableEntryPairs.h"
#include "tests/codec/tables/TableFixtureSupport.h"

namespace vyk::codec {
namespace {

using namespace vyk::quillon::data;
using namespace tabletest;
using testing::Hex;
using testing::ToHex;

// Rows give a name, an encoder and the hex it must yield. Scalar zeros are skipped here, so the
// calendar of zeros shrinks to 0a 01 63, while the start moment shows a full varint under header
// 10 (field 2, varint).
TEST(CalendarCodexCommanderTables, GoldenVectors) {
  ExpectGolden({
      {"a calendar of zeros writes its reference alone",
       [] { return EncodeTable(CalendarData{std::string("c"), 0, 0, 0, 0}); }, "0a 01 63"},
      {"a start moment past 32 bits is a 64-bit varint",
       [] { return EncodeTable(CalendarData{std::nullopt, 1700000000000LL, 0, 0, 0}); }, "10 80 d0 95 ff bc 31"},
      {"codex category 0 with two entries: key 0 written, one field 2 per entry",
       [] {
         // Outer field 1 has length 8: key 08 00, then 12 02 08 01 for the entry with Id 1, then
         // 12 00 for the default entry. The default entry must still take its two bytes, or the
         // list would come back one element short.
         CodexGameDataStorage storage;
         storage.codexEntriesByCategory.try_emplace(0, std::vector<CodexEntryData>{{1, std::nullopt}, {}});
         return EncodeTable(storage);
       },
       "0a 08 08 00 12 02 08 01 12 00"},
      {"a codex category with an empty list writes its key alone",
       [] {
         CodexGameDataStorage storage;
         // Key 5 survives, but nothing on the wire tells an empty list from an absent one. The
         // read test below therefore expects this category back without a value.
         storage.codexEntriesByCategory.try_emplace(5, std::vector<CodexEntryData>{});
         return EncodeTable(storage);
       },
       "0a 02 08 05"},
      {"item rewards 5, 0, 7 are three unpacked fields",
       [] {
         CommanderData level;
         // The 0 in the middle is written as 28 00, although a scalar member of 0 is skipped.
         // Dropping it would turn the list into 5, 7. Header 28 is field 5 as a varint, repeated
         // once per element.
         level.ItemRewards = std::vector<int32_t>{5, 0, 7};
         return EncodeTable(level);
       },
       "28 05 28 00 28 07"},
      {"a fresh commander storage writes nothing", [] { return EncodeTable(CommanderGameDataStorage{}); }, ""},
  });
}

// Zero bytes are a valid message, so the first checks fix what a table holds when no field
// arrives: plain containers are empty, while the two commander lists are absent.
TEST(CalendarCodexCommanderTables, ShapesOfTheReadTables) {
  EXPECT_TRUE(DecodeHex<CalendarGameDataStorage>("").calendars.empty());
  EXPECT_TRUE(DecodeHex<CodexGameDataStorage>("").codexEntriesByCategory.empty());
  const auto commanders = DecodeHex<CommanderGameDataStorage>("");
  EXPECT_FALSE(commanders.commanderAppearanceData.has_value());
  EXPECT_FALSE(commanders.commanderData.has_value());

  // Only field 1 arrives, so the numbers must fall back to 0. That makes the skipped zeros of the
  // golden vectors lossless.
  const auto calendar = DecodeHex<CalendarData>("0a 01 63");
  EXPECT_EQ(calendar.StartTimeMillisecondsEpochUTC, 0);
  EXPECT_EQ(calendar.RepeatNumber, 0);
  EXPECT_EQ(DecodeHex<CalendarData>("10 80 d0 95 ff bc 31").StartTimeMillisecondsEpochUTC, 1700000000000LL);

  // The input joins two golden entries: category 0 with two codex entries, then 0a 02 08 05 for
  // category 5 without any.
  const auto codex = DecodeHex<CodexGameDataStorage>("0a 08 08 00 12 02 08 01 12 00 0a 02 08 05");
  ASSERT_EQ(codex.codexEntriesByCategory.at(0)->size(), 2U);
  EXPECT_EQ((*codex.codexEntriesByCategory.at(0))[0].Id, 1);
  // The at call throws on an unknown key, so this also proves that category 5 was stored. The key
  // exists and its list is absent, which differs from the category missing altogether.
  EXPECT_FALSE(codex.codexEntriesByCategory.at(5).has_value());

  // Packed and unpacked rewards read the same.
  EXPECT_EQ(*DecodeHex<CommanderData>("28 05 28 00 28 07").ItemRewards, (std::vector<int32_t>{5, 0, 7}));
  // Header 2a is field 5 with a length, here 3 bytes holding the varints 5, 0 and 7. The writer
  // emits the unpacked form, but the reader has to take both.
  EXPECT_EQ(*DecodeHex<CommanderData>("2a 03 05 00 07").ItemRewards, (std::vector<int32_t>{5, 0, 7}));
  // Field 1 alone leaves the rewards absent, not empty, so callers have to test the optional
  // before they use it.
  EXPECT_FALSE(DecodeHex<CommanderData>("08 01").ItemRewards.has_value());

  // Two runs of field 2 around a field 1 make one array in file order.
  const auto levels = DecodeHex<CommanderGameDataStorage>("12 02 08 01 0a 00 12 02 08 02");
  // The bytes split into 12 02 08 01, 0a 00 and 12 02 08 02. A reader that restarted the list at
  // the second run would leave one level here instead of two.
  ASSERT_EQ(levels.commanderData->size(), 2U);
  EXPECT_EQ((*levels.commanderData)[1].Level, 2);
  // 0a 00 is an appearance record of length 0. It counts as an element whose members all keep
  // their defaults.
  EXPECT_EQ(levels.commanderAppearanceData->size(), 1U);

  // Rows give a name, a decoder, the bytes and a piece of the expected error. An entry without an
  // integer key stands for 0, so 0a 00 twice is a duplicate. In the calendar row, header 15 is
  // field 2 as fixed32, which a varint member must refuse.
  ExpectFailures({
      {"codex category twice", Decoder<CodexGameDataStorage>(), Hex("0a 02 08 01 0a 02 08 01"), "repeats a key"},
      {"two codex entries without a key both stand for category 0", Decoder<CodexGameDataStorage>(),
       Hex("0a 00 0a 00"), "repeats a key"},
      {"calendar start as fixed32", Decoder<CalendarGameDataStorage>(), Hex("0a 05 15 00 00 00 00"),
       "arrived as fixed32"},
  });
}

// Decoded fixtures are checked member by member and then handed to ExpectProtocReadsTheSame with
// the mirror type, so agreement with the hand-written codec rests on a second reader as well.
TEST(CalendarCodexCommanderTables, Fixtures) {
  const auto calendars = DecodeFixture<CalendarGameDataStorage>("calendars");
  ASSERT_EQ(calendars.calendars.size(), 3U);
  EXPECT_EQ(calendars.calendars[0].StartTimeMillisecondsEpochUTC, 1700000000000LL);
  EXPECT_EQ(calendars.calendars[0].RepeatNumber, -1);
  // An absent optional does not compare equal to std::string(), so this passes only when the
  // reference was present with length 0.
  EXPECT_EQ(calendars.calendars[1].Reference, std::string());
  EXPECT_EQ(calendars.calendars[2].RepeatNumber, 2);  // the same reference again, kept in order
  ExpectProtocReadsTheSame<VYK_TABLE_MIRROR(CalendarGameDataStorage)>("calendars", calendars);

  const auto codex = DecodeFixture<CodexGameDataStorage>("codex");
  ASSERT_EQ(codex.codexEntriesByCategory.size(), 3U);
  // Three states of a text are told apart in this table: a value here, absent on the next entry,
  // and present but empty under category -2.
  EXPECT_EQ((*codex.codexEntriesByCategory.at(0))[0].Condition, "cond_a");
  EXPECT_FALSE((*codex.codexEntriesByCategory.at(0))[1].Condition.has_value());
  EXPECT_FALSE(codex.codexEntriesByCategory.at(7).has_value());
  EXPECT_EQ((*codex.codexEntriesByCategory.at(-2))[0].Condition, std::string());
  // The keys are 0, 7 and -2. A container sorted by key would begin with -2, so seeing 0 first
  // shows that the order of the file is kept.
  EXPECT_EQ(codex.codexEntriesByCategory.begin()->first, 0);  // file order
  ExpectProtocReadsTheSame<VYK_TABLE_MIRROR(CodexGameDataStorage)>("codex", codex);

  const auto commanders = DecodeFixture<CommanderGameDataStorage>("commanders");
  ASSERT_EQ(commanders.commanderData->size(), 2U);
  // The same 5, 0, 7 as in the golden vector, now from a file, so the zero in the list has to
  // survive there too.
  EXPECT_EQ(*(*commanders.commanderData)[0].ItemRewards, (std::vector<int32_t>{5, 0, 7}));
  EXPECT_EQ((*commanders.commanderData)[1].TotalMight, 2000000000);
  EXPECT_EQ((*commanders.commanderAppearanceData)[0].InitialName, std::string());
  EXPECT_FALSE((*commanders.commanderAppearanceData)[0].ModelName.has_value());
  ExpectProtocReadsTheSame<VYK_TABLE_MIRROR(CommanderGameDataStorage)>("commanders", commanders);
}

// Condition sets lie in a map with text keys and cost lists in another. The test covers writing,
// then the defaults on reading, then the entries that must be refused.
TEST(ConditionAndCostTables, GoldenVectorsAndShapes) {
  ExpectGolden({
      {"a set holding only its reference writes field 1 alone",
       [] { return EncodeTable(ConditionData{std::string("r"), std::nullopt, false, std::nullopt}); }, "0a 01 72"},
      {"a set with an empty condition list writes no field 4",
       [] { return EncodeTable(ConditionData{std::nullopt, std::nullopt, false, std::vector<Condition>{}}); }, ""},
      {"a condition with value and type id 0 writes its texts only",
       [] { return EncodeTable(Condition{std::string("t"), 0, std::nullopt, std::string(), 0.0F}); },
       "0a 01 74 22 00"},
      {"a condition value is fixed32",
       [] { return EncodeTable(Condition{std::nullopt, 12, std::nullopt, std::nullopt, 2.5F}); },
       "10 0c 2d 00 00 20 40"},
      {"a cost list is one Obtainable field 2 per element",
       [] {
         // The entry is 11 bytes long: 3 for the name m, 6 for the first element and 2 for the
         // default one. In 12 04 08 01 18 0a the middle member is 0 and skipped, so field 3 with
         // value 10 follows field 1 directly.
         CostsGenericGameDataStorage costs;
         costs.costsByName.try_emplace("m", std::vector<Obtainable>{{1, 0, 10}, {}});
         return EncodeTable(costs);
       },
       "0a 0b 0a 01 6d 12 04 08 01 18 0a 12 00"},
  });
  EXPECT_TRUE(DecodeHex<ConditionDataStorage>("").conditionsByRef.empty());
  EXPECT_TRUE(DecodeHex<CostsGenericGameDataStorage>("").costsByName.empty());
  // This is the first golden row read back. The flag falls back to false, while the display
  // package and the condition list stay absent, so an empty list that was written returns as no
  // list.
  const auto bare = DecodeHex<ConditionData>("0a 01 72");
  EXPECT_FALSE(bare.SucceedOnAny);
  EXPECT_FALSE(bare.DisplayPackage.has_value());
  EXPECT_FALSE(bare.conditions.has_value());
  // TypeId and Value are skipped by the writer when they are 0, so their absence has to read as
  // exactly 0.
  const auto condition = DecodeHex<Condition>("0a 01 74");
  EXPECT_EQ(condition.TypeId, 0);
  EXPECT_EQ(condition.Value, 0.0F);
  // An empty cost list reads back absent; elements keep their order.
  const auto costs = DecodeHex<CostsGenericGameDataStorage>(
      "0a 03 0a 01 61 0a 0f 0a 01 62 12 02 08 01 12 02 08 02 12 02 08 03");
  // The entry under a is 0a 03 0a 01 61, a name and nothing more. The key is found, but it holds
  // no list.
  EXPECT_FALSE(costs.costsByName.at("a").has_value());
  // The entry under b has length 15: 3 bytes of name and three elements of 4 bytes, with types 1,
  // 2 and 3 in that order.
  ASSERT_EQ(costs.costsByName.at("b")->size(), 3U);
  EXPECT_EQ((*costs.costsByName.at("b"))[2].Type, 3);
  // Unlike an integer key, a missing text key has no default, so 0a 02 12 00 is refused with "no
  // key". In the flag row, 18 02 is field 3 with varint 2, which must fail instead of reading as
  // true.
  ExpectFailures({
      {"a condition set twice under one key", Decoder<ConditionDataStorage>(),
       Hex("0a 03 0a 01 61 0a 03 0a 01 61"), "repeats a key"},
      {"a condition set entry without its key", Decoder<ConditionDataStorage>(), Hex("0a 02 12 00"), "no key"},
      {"a cost list twice under one key", Decoder<CostsGenericGameDataStorage>(),
       Hex("0a 03 0a 01 61 0a 03 0a 01 61"), "repeats a key"},
      {"a success flag of 2", Decoder<ConditionDataStorage>(), Hex("0a 07 0a 01 61 12 02 18 02"), "bool"},
  });
}

TEST(ConditionAndCostTables, Fixtures) {
  const auto conditions = DecodeFixture<ConditionDataStorage>("conditions");
  ASSERT_EQ(conditions.conditionsByRef.size(), 3U);
  // The reference points into the decoded storage, so conditions has to stay alive and unchanged
  // while hq is in use.
  const ConditionData& hq = *conditions.conditionsByRef.at("hq_5");
  EXPECT_TRUE(hq.SucceedOnAny);
  EXPECT_EQ(hq.DisplayPackage->contents.at("LocDescriptionReference"), "cond_hq_5");
  ASSERT_EQ(hq.conditions->size(), 2U);
  EXPECT_EQ((*hq.conditions)[0].ValueOperation, "GreaterThanOrEqual");
  EXPECT_EQ((*hq.conditions)[0].Value, 5.0F);
  EXPECT_EQ((*hq.conditions)[1].Value, -2.5F);
  // The set named bare exists without a list, whereas the name missing is a key without any set.
  // The two states sit at different levels and must not collapse into one.
  EXPECT_FALSE(conditions.conditionsByRef.at("bare")->conditions.has_value());
  EXPECT_FALSE(conditions.conditionsByRef.at("missing").has_value());
  ExpectProtocReadsTheSame<VYK_TABLE_MIRROR(ConditionDataStorage)>("conditions", conditions);

  const auto costs = DecodeFixture<CostsGenericGameDataStorage>("costs_generic");
  const auto& march = *costs.costsByName.at("MarchReturn");
  ASSERT_EQ(march.size(), 3U);
  // The amount 5000000000 is above the 32-bit range and the second member is negative, so a
  // narrowed amount or a lost sign would show in this one comparison.
  EXPECT_EQ(march[2], (Obtainable{3, -1, 5000000000LL}));
  EXPECT_FALSE(costs.costsByName.at("AllianceNameChange").has_value());
  EXPECT_TRUE(costs.costsByName.contains(""));
  ExpectProtocReadsTheSame<VYK_TABLE_MIRROR(CostsGenericGameDataStorage)>("costs_generic", costs);
}

// Records and map entries are reached here by number. The test checks that the numbers are
// registered, that types map to the same numbers, and that the two entry codecs merge repeated
// fields as their value type demands.
TEST(CalendarCodexCommanderConditionKeys, EveryRecordAndEntryHasItsKey) {
  using Model = quillon::serialization::QuillonProtobufSerializerInternal;
  namespace entries = quillon::serialization::entries;
  // 58 to 68 are looked up together with 293 and 294, the two map entries used further down. The
  // message prints the key and its type name, so a gap in the table can be read from the log.
  for (const int32_t key : {58, 59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 293, 294}) {
    EXPECT_TRUE(Model::HasCodec(key)) << key << " " << Model::TypeNameOfKey(key);
  }
  EXPECT_EQ(Model::GetKeyImpl<CalendarGameDataStorage>(), 58);
  EXPECT_EQ(Model::GetKeyImpl<Condition>(), 66);
  EXPECT_EQ(Model::GetKeyImpl<CostsGenericGameDataStorage>(), 68);

  // 293: key 0 written; the list created at its first field 2 and appended to by every run.
  std::string out;
  {
    // The writer appends to out and lives only inside this block, so out is inspected after the
    // writer is gone.
    WireWriter writer(out);
    Model::Serialize(293, entries::Int32ToCodexEntries(0, std::vector<CodexEntryData>{{1, std::nullopt}}), writer);
  }
  // An entry written by its key is the body alone. Inside a storage the same bytes would follow a
  // field 1 header and a length, as in the golden vectors.
  EXPECT_EQ(ToHex(out), "08 00 12 02 08 01");
  {
    // The bytes are one list element, then the key 4, then another element. The key may arrive
    // between two runs, and both runs must still land in one list.
    const std::string bytes = Hex("12 02 08 01 08 04 12 00");  // the reader views these bytes
    WireReader reader(bytes);
    // Deserialize hands back a std::any, and the cast throws std::bad_any_cast unless the stored
    // type matches exactly. It therefore also checks which type the key table builds for 293.
    const auto entry = std::any_cast<entries::Int32ToCodexEntries>(Model::Deserialize(293, {}, reader));
    EXPECT_EQ(entry.first, 4);
    EXPECT_EQ(entry.second->size(), 2U);
  }
  // 294: a second field 2 fills the same record.
  {
    // After the key a come two values: 12 03 0a 01 72 sets the reference, and 12 02 18 01 sets the
    // flag. A list value grows by an element in such a case, but a record is filled further.
    const std::string bytes = Hex("0a 01 61 12 03 0a 01 72 12 02 18 01");  // the reader views these bytes
    WireReader reader(bytes);
    const auto entry = std::any_cast<entries::StringToConditionData>(Model::Deserialize(294, {}, reader));
    EXPECT_EQ(entry.first, "a");
    // The reference came with the first value and the flag with the second. If the second replaced
    // the record, the reference would be lost.
    EXPECT_EQ(entry.second->Reference, "r");
    EXPECT_TRUE(entry.second->SucceedOnAny);
  }
}

}  // namespace
}  // namespace vyk::codec

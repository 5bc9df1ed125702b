// The decoration ("DecorationData.bytes"), device scaling ("Devices.bytes")
// and difficulty ("Difficulty.bytes") tables: golden vectors worked out by
// hand from the wire rules, absent against empty members, runs of the
// decoration field, duplicate metadata ids, the run-time device table that
// travels empty, protoc fixtures both ways and the key table rows.
#include <any>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "codec/model/KeyListsA.h"
#include "codec/model/QuillonProtobufSerializerInternal.h"
#include "tests/codec/tables/TableFixtureSupport.h"

#if VYK_CODEC_TABLE_MIRROR
#include "GameTablesA.pb.h"
#endif

namespace vyk::codec {
namespace {

using namespace vyk::quillon::data;
using namespace tabletest;
using testing::Hex;
using testing::ToHex;
using Model = quillon::serialization::QuillonProtobufSerializerInternal;
namespace entries = quillon::serialization::entries;

// The map size and a decoration's position are written even when they are zero, as fields of
// length 0. Within the position zeros are skipped: 0a 0a holds 10 bytes, x as 0d 00 00 c0 3f and z
// as 1d 00 00 00 c0, with no trace of y.
TEST(DecorationTables, GoldenVectors) {
  ExpectGolden({
      {"an empty storage writes its map size alone, with length 0",
       [] { return EncodeTable(DecorationDataStorage{}); }, "1a 00"},
      {"a decoration at the origin with id 0 is its position field of length 0",
       [] { return EncodeTable(DecorationData{}); }, "0a 00"},
      {"a decoration's position is three fixed32 floats, zeros skipped",
       [] { return EncodeTable(DecorationData{{1.5F, 0.0F, -2.0F}, 7}); },
       "0a 0a 0d 00 00 c0 3f 1d 00 00 00 c0 10 07"},
      {"a decoration at the origin in a storage is one field 1 of length 2",
       [] {
         DecorationDataStorage storage;
         // Makes the list present with one default decoration. Calling emplace without an
         // argument, as in the last row, makes it present but empty.
         storage.DecorationData.emplace(1);
         // Both sizes take two varint bytes: 1200 is 9 * 128 + 48, giving b0 09, and 800 is 6 *
         // 128 + 32, giving a0 06. With their headers that is the length 6 after 1a.
         storage.MapSize = {1200, 800};
         return EncodeTable(storage);
       },
       "0a 02 0a 00 1a 06 08 b0 09 10 a0 06"},
      {"metadata id 0 is written with its key",
       [] {
         DecorationDataStorage storage;
         storage.decorationMetaData.emplace();
         // The same zero is treated in two ways. As the map key it is written as 08 00, while the
         // DecorationId of 0 inside the record is skipped, leaving 12 03 0a 01 74.
         storage.decorationMetaData->try_emplace(0, DecorationMetaData{std::string("t"), 0});
         // A negative key is extended to 64 bits before it is written, so -1 takes ten bytes. With
         // its header that gives the entry length 0b, or 11. The absent record adds nothing after
         // the key.
         storage.decorationMetaData->try_emplace(-1, std::nullopt);
         return EncodeTable(storage);
       },
       "12 07 08 00 12 03 0a 01 74 12 0b 08 ff ff ff ff ff ff ff ff ff 01 1a 00"},
      {"an empty decoration list writes nothing of its own",
       [] {
         DecorationDataStorage storage;
         // Both containers are present and empty, yet the result equals that of a fresh storage.
         // Presence without elements does not survive a write.
         storage.DecorationData.emplace();
         storage.decorationMetaData.emplace();
         return EncodeTable(storage);
       },
       "1a 00"},
  });
}

// Covers what the reader makes of missing, split and repeated fields, ending with the inputs it
// must refuse.
TEST(DecorationTables, ReadShapes) {
  // The writer leaves out an empty list and an empty map, so no bytes must give absent containers,
  // while the map size, a plain member, falls back to 0, 0.
  const auto empty = DecodeHex<DecorationDataStorage>("");
  EXPECT_FALSE(empty.DecorationData.has_value());
  EXPECT_FALSE(empty.decorationMetaData.has_value());
  EXPECT_EQ(empty.MapSize, (library::SerializablePoint2D{0, 0}));

  const auto origin = DecodeHex<DecorationData>("0a 00");
  EXPECT_EQ(origin.Position, (library::SerializableVector3{0.0F, 0.0F, 0.0F}));
  EXPECT_EQ(origin.DecorationId, 0);

  // Two runs of field 1 around a field 2 are one sequence, first run first.
  const auto runs = DecodeHex<DecorationDataStorage>("0a 02 10 01 0a 02 10 02 12 02 08 05 0a 02 10 03");
  // The assertion stops the test before the absent list would be dereferenced. The metadata entry
  // between the runs must neither end the list nor restart it.
  ASSERT_TRUE(runs.DecorationData.has_value());
  ASSERT_EQ(runs.DecorationData->size(), 3U);
  EXPECT_EQ((*runs.DecorationData)[0].DecorationId, 1);
  EXPECT_EQ((*runs.DecorationData)[1].DecorationId, 2);
  EXPECT_EQ((*runs.DecorationData)[2].DecorationId, 3);
  ASSERT_TRUE(runs.decorationMetaData.has_value());
  EXPECT_FALSE(runs.decorationMetaData->at(5).has_value());  // an entry without a value

  // An entry without field 1 stands for id 0.
  const auto keyless = DecodeHex<DecorationDataStorage>("12 05 12 03 0a 01 74");
  // Here 12 05 holds a value and no key. The entry lands under id 0, the same place an explicit 08
  // 00 would give it.
  EXPECT_EQ(keyless.decorationMetaData->at(0)->TemplateName, "t");

  // A map size field read twice keeps the coordinates of the first that the second lacks.
  EXPECT_EQ(DecodeHex<DecorationDataStorage>("1a 02 08 04 1a 02 10 06").MapSize,
            (library::SerializablePoint2D{4, 6}));

  // Because a missing id means 0, 12 00 twice is a duplicate just like 5 twice. In the third row
  // 08 is field 1 as a varint, but a position needs a length. In the last row 0a 05 announces 5
  // bytes and 2 follow.
  ExpectFailures({
      {"the same decoration id twice", Decoder<DecorationDataStorage>(), Hex("12 02 08 05 12 02 08 05"),
       "repeats a key"},
      {"two metadata entries without a key both stand for id 0", Decoder<DecorationDataStorage>(),
       Hex("12 00 12 00"), "repeats a key"},
      {"a position as a varint", Decoder<DecorationDataStorage>(), Hex("0a 02 08 01"), "arrived as varint"},
      {"a decoration cut short", Decoder<DecorationDataStorage>(), Hex("0a 05 10 01"), ""},
  });
}

// The device values are optional texts, so an empty one is written and an absent one is not. A
// ratio is a plain float and skipped when it equals zero, which also covers -0. NaN equals
// nothing, so it is written.
TEST(DeviceAndDifficultyTables, GoldenVectors) {
  ExpectGolden({
      {"an entry with all 21 values absent is an empty message",
       [] { return EncodeTable(DeviceScalerDataEntry{}); }, ""},
      {"an empty value is a field of length 0",
       [] {
         DeviceScalerDataEntry entry;
         // Present but empty: the header 12 is followed by length 0. This keeps an empty parent
         // distinct from having none.
         entry.ParentReference = "";
         return EncodeTable(entry);
       },
       "12 00"},
      {"the last value is field 21, a two-byte header",
       [] {
         DeviceScalerDataEntry entry;
         entry.Reference = "a";
         // The header is 21 * 8 + 2 = 170, more than the 127 that fit in one varint byte, so it
         // becomes aa 01. Fields up to 15 need a single byte.
         entry.BattleMiscSpawnModifier = "x";
         return EncodeTable(entry);
       },
       "0a 01 61 aa 01 01 78"},
      {"a fresh device storage writes nothing", [] { return EncodeTable(DeviceScalerDataStorage{}); }, ""},
      {"a grade with ratio 0 writes its reference alone",
       [] { return EncodeTable(DifficultyData{std::string("e"), 0.0F}); }, "0a 01 65"},
      {"a ratio of -0 is skipped too", [] { return EncodeTable(DifficultyData{std::nullopt, -0.0F}); }, ""},
      {"a ratio is fixed32", [] { return EncodeTable(DifficultyData{std::nullopt, 1.25F}); }, "15 00 00 a0 3f"},
      {"a NaN ratio is written",
       [] { return EncodeTable(DifficultyData{std::nullopt, std::numeric_limits<float>::quiet_NaN()}); },
       "15 00 00 c0 7f"},
      {"grades are written in list order",
       [] {
         DifficultyGameDataStorage storage;
         // The references are out of alphabetical order on purpose of the check: 62 must come
         // before 61 in the output, so sorting on write would fail.
         storage.difficulties = {{std::string("b"), 0.0F}, {std::string("a"), 0.0F}};
         return EncodeTable(storage);
       },
       "0a 03 0a 01 62 0a 03 0a 01 61"},
      {"the run-time device table writes nothing, whatever it holds",
       [] {
         DeviceScalerData table;
         // Both containers are filled, so an empty result shows that neither of them is written,
         // not merely that they had nothing to give.
         table.entries.push_back(DeviceScalerDataEntry{});
         table.flattenEntriesByReference.try_emplace("a", DeviceScalerDataEntry{});
         return EncodeTable(table);
       },
       ""},
  });
}

// Reads the same shapes back and checks that the run-time table steps over fields without storing
// them.
TEST(DeviceAndDifficultyTables, ReadShapes) {
  EXPECT_TRUE(DecodeHex<DeviceScalerDataStorage>("").deviceEntries.empty());
  EXPECT_TRUE(DecodeHex<DifficultyGameDataStorage>("").difficulties.empty());

  const auto bare = DecodeHex<DeviceScalerDataEntry>("");
  EXPECT_EQ(bare, DeviceScalerDataEntry{});
  EXPECT_FALSE(bare.Reference.has_value());
  // The input holds field 2 with length 0 and field 21 with the text x. What lies between them was
  // not sent and has to stay absent.
  const auto emptyParent = DecodeHex<DeviceScalerDataEntry>("12 00 aa 01 01 78");
  EXPECT_EQ(emptyParent.ParentReference, std::string());
  EXPECT_FALSE(emptyParent.DeviceId.has_value());
  EXPECT_EQ(emptyParent.BattleMiscSpawnModifier, "x");

  const auto grade = DecodeHex<DifficultyData>("0a 01 65");
  EXPECT_EQ(grade.Reference, "e");
  // The golden row with ratio 0 wrote no field 2, so a missing ratio must come back as 0.
  EXPECT_EQ(grade.Ratio, 0.0F);

  // Grades read back in file order.
  const auto grades = DecodeHex<DifficultyGameDataStorage>("0a 03 0a 01 63 0a 00 0a 05 15 00 00 a0 3f");
  // The second grade is 0a 00, a record without any member. It has to keep its place between the
  // others, or the ratio 1.25 would move to index 1.
  ASSERT_EQ(grades.difficulties.size(), 3U);
  EXPECT_EQ(grades.difficulties[0].Reference, "c");
  EXPECT_FALSE(grades.difficulties[1].Reference.has_value());
  EXPECT_EQ(grades.difficulties[2].Ratio, 1.25F);

  // The run-time device table skips every field it is given.
  const auto table = DecodeHex<DeviceScalerData>("0a 03 66 6f 6f 10 01 1d 00 00 80 3f");
  // The input mixes a text, a varint and a fixed32. To skip a field the reader still has to know
  // its wire type, or it would lose its place in the bytes.
  EXPECT_TRUE(table.entries.empty());
  EXPECT_TRUE(table.flattenEntriesByReference.empty());

  // Wrong wire types are refused inside nested records. The last row shows that skipping does not
  // excuse bad lengths: 0a 05 announces 5 bytes with one left, and that fails even though the
  // table ignores the content.
  ExpectFailures({
      {"a ratio as a varint", Decoder<DifficultyGameDataStorage>(), Hex("0a 02 10 01"), "arrived as varint"},
      {"a device value as a varint", Decoder<DeviceScalerDataStorage>(), Hex("0a 02 08 01"), "arrived as varint"},
      {"a run-time device table cut short", Decoder<DeviceScalerData>(), Hex("0a 05 66"), ""},
  });
}

// The three files are checked by value and then compared through their protoc mirrors. Between
// them they hold negative ids, empty and absent texts, and records with no member set.
TEST(DecorationDeviceDifficultyTables, Fixtures) {
  const auto decorations = DecodeFixture<DecorationDataStorage>("decorations");
  ASSERT_EQ(decorations.DecorationData->size(), 3U);
  // A decoration at the origin has a position field of length 0 on the wire, and it must read as
  // three zeros.
  EXPECT_EQ((*decorations.DecorationData)[0].Position, (library::SerializableVector3{}));
  EXPECT_EQ((*decorations.DecorationData)[1].Position, (library::SerializableVector3{1.5F, 0.0F, -2.0F}));
  EXPECT_EQ((*decorations.DecorationData)[2].DecorationId, -3);
  EXPECT_EQ(decorations.decorationMetaData->at(7)->TemplateName, "Deco_Tree_01");
  EXPECT_EQ(decorations.decorationMetaData->at(0)->TemplateName, std::string());
  // Id -3 is in the map without a record, while id 0 above has a record whose name is empty.
  EXPECT_FALSE(decorations.decorationMetaData->at(-3).has_value());
  // The ids are 7, 0 and -3, so a map sorted by id would start with -3.
  EXPECT_EQ(decorations.decorationMetaData->begin()->first, 7);  // file order
  EXPECT_EQ(decorations.MapSize, (library::SerializablePoint2D{1200, 800}));
  ExpectProtocReadsTheSame<VYK_TABLE_MIRROR(DecorationDataStorage)>("decorations", decorations);

  const auto devices = DecodeFixture<DeviceScalerDataStorage>("devices");
  ASSERT_EQ(devices.deviceEntries.size(), 3U);
  EXPECT_EQ(devices.deviceEntries[0].Platform, "Android");
  EXPECT_EQ(devices.deviceEntries[0].ParentReference, std::string());
  // The scaling values stay texts, so this compares the string 0.25 and no rounding is involved.
  EXPECT_EQ(devices.deviceEntries[0].BattleMiscSpawnModifier, "0.25");
  EXPECT_EQ(devices.deviceEntries[1].ParentReference, "Default");
  EXPECT_EQ(devices.deviceEntries[1].QualitySettingsName, std::string());
  EXPECT_FALSE(devices.deviceEntries[1].Memory.has_value());
  // An entry with no field set still counts as the third device and equals a default one.
  EXPECT_EQ(devices.deviceEntries[2], DeviceScalerDataEntry{});
  ExpectProtocReadsTheSame<VYK_TABLE_MIRROR(DeviceScalerDataStorage)>("devices", devices);

  const auto difficulty = DecodeFixture<DifficultyGameDataStorage>("difficulty");
  ASSERT_EQ(difficulty.difficulties.size(), 4U);
  EXPECT_EQ(difficulty.difficulties[0].Ratio, 0.5F);
  // Zero here and -1 further down are both ordinary ratios. Zero is the value that leaves no bytes
  // behind when it is written.
  EXPECT_EQ(difficulty.difficulties[1].Ratio, 0.0F);
  EXPECT_EQ(difficulty.difficulties[2].Reference, "DIFFICULTY_HARD");
  EXPECT_EQ(difficulty.difficulties[3].Reference, std::string());
  EXPECT_EQ(difficulty.difficulties[3].Ratio, -1.0F);
  ExpectProtocReadsTheSame<VYK_TABLE_MIRROR(DifficultyGameDataStorage)>("difficulty", difficulty);
}

// Checks the key table for these records, then the entry codec behind 295 and the table behind 74
// that carries no data.
TEST(DecorationDeviceDifficultyKeys, EveryRecordAndEntryHasItsKey) {
  for (const int32_t key : {69, 70, 71, 72, 73, 74, 75, 76, 295}) {
    EXPECT_TRUE(Model::HasCodec(key)) << key << " " << Model::TypeNameOfKey(key);
  }
  EXPECT_EQ(Model::GetKeyImpl<DecorationDataStorage>(), 71);
  EXPECT_EQ(Model::GetKeyImpl<DeviceScalerData>(), 74);
  EXPECT_EQ(Model::GetKeyImpl<DifficultyData>(), 76);

  // 295: key 0 written; a second field 2 fills the same record; other fields skipped.
  std::string out;
  {
    // One writer takes two entries in a row, which shows that a later call appends and does not
    // start over.
    WireWriter writer(out);
    Model::Serialize(295, entries::Int32ToDecorationMetaData(0, DecorationMetaData{std::string("t"), 0}), writer);
    // Without a record the entry is its key, so the second call adds just 08 03 to the expected
    // bytes.
    Model::Serialize(295, entries::Int32ToDecorationMetaData(3, std::nullopt), writer);
  }
  EXPECT_EQ(ToHex(out), "08 00 12 03 0a 01 74 08 03");
  {
    // The bytes are a name, the unknown field 3 (18 01), a decoration id of 4, and at last the key
    // 9. The key may come after the values it belongs to.
    const std::string bytes = Hex("12 03 0a 01 74 18 01 12 02 10 04 08 09");  // the reader views these bytes
    WireReader reader(bytes);
    const auto entry = std::any_cast<entries::Int32ToDecorationMetaData>(Model::Deserialize(295, {}, reader));
    EXPECT_EQ(entry.first, 9);
    // The name arrived before the unknown field and the id after it. Both being set shows that the
    // second value was merged and the skipped field did no harm.
    EXPECT_EQ(entry.second->TemplateName, "t");
    EXPECT_EQ(entry.second->DecorationId, 4);
  }
  // 74: the run-time table reads any message as an empty table and writes nothing.
  {
    // 0a 01 61 would be a text in field 1. The table skips it, so the result is the same as for no
    // bytes.
    const std::string bytes = Hex("0a 01 61");
    WireReader reader(bytes);
    EXPECT_TRUE(std::any_cast<DeviceScalerData>(Model::Deserialize(74, {}, reader)).entries.empty());
    std::string written;
    WireWriter writer(written);
    // The table holds one entry, so the empty string checked next comes from the codec and not
    // from an empty input.
    Model::Serialize(74, DeviceScalerData{{DeviceScalerDataEntry{}}, {}}, writer);
    EXPECT_TRUE(written.empty());
  }
}

}  // namespace
}  // namespace vyk::codec

// The energy ("Energy.bytes") and gacha ("Gacha.bytes") tables: golden
// vectors worked out by hand, the boostable amounts that must read back as
// BoostableLong, the list that exists from the constructor, the array that
// passes over absent costs, the modifier enumeration's range, duplicate and
// missing keys, protoc fixtures both ways and the key table rows.
#include <any>
#include <memory>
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

// An amount is a message in which the long part comes first, under header c2 0c: 0x42 + 12 * 128 =
// 1602 = 200 * 8 + 2, so field 200 with a length. The base members follow it, here 0a 00 or 0a 01
// 72.
TEST(EnergyTables, GoldenVectors) {
  ExpectGolden({
      {"a fresh storage writes nothing", [] { return EncodeTable(EnergyGameDataStorage{}); }, ""},
      {"an energy without amounts and with an empty refill cost writes nothing",
       [] { return EncodeTable(EnergyData{}); }, ""},
      {"the amounts are BoostableNumber messages with the long part first",
       [] {
         EnergyData energy;
         energy.Reference = "e";
         // The limit becomes 1a 07: the long part c2 0c 02 08 64 with 100 as 64, then the base
         // text as 0a 00.
         energy.Limit = Long(100);
         energy.ObtainableType = 4;
         energy.premiumRefillCost.push_back({1, 0, 50});
         // With the name r the base text grows to 0a 01 72, which makes the field one byte longer
         // than the limit above.
         energy.RestoredPerTick = Long(1, "r");
         return EncodeTable(energy);
       },
       "0a 01 65 1a 07 c2 0c 02 08 64 0a 00 20 04 32 04 08 01 18 32 3a 08 c2 0c 02 08 01 0a 01 72"},
      {"a limit of 0 still carries its empty long part",
       [] {
         EnergyData energy;
         // The value is skipped, but the part that held it stays as c2 0c 00. That part tells the
         // reader it has a BoostableLong; without it, reading this limit would fail with an
         // invalid cast.
         energy.Limit = Long(0);
         return EncodeTable(energy);
       },
       "1a 05 c2 0c 00 0a 00"},
      {"energy id 0 is written with its key",
       [] {
         EnergyGameDataStorage storage;
         storage.energyById.try_emplace(0, EnergyData{});
         // An absent energy writes its id alone, while the default energy above adds 12 00. The
         // reader needs this difference to restore which of the two it was.
         storage.energyById.try_emplace(2, std::nullopt);
         return EncodeTable(storage);
       },
       "0a 04 08 00 12 00 0a 02 08 02"},
      {"a shallow copy holds the same energies in the same order",
       [] {
         EnergyGameDataStorage storage;
         EnergyData energy;
         energy.Reference = "e";
         storage.energyById.try_emplace(5, energy);
         storage.energyById.try_emplace(2, std::nullopt);
         // Id 5 was inserted before id 2, so the expected bytes catch a copy that sorts its ids as
         // well as one that drops the entry without an energy.
         const EnergyGameDataStorage copy = storage.ShallowCopy();
         return EncodeTable(copy);
       },
       "0a 07 08 05 12 03 0a 01 65 0a 02 08 02"},
  });
}

// Amounts are objects of a base type with several kinds, so this test is mostly about which bytes
// turn one into a BoostableLong and which are refused.
TEST(EnergyTables, ReadShapes) {
  EXPECT_TRUE(DecodeHex<EnergyGameDataStorage>("").energyById.empty());

  const auto bare = DecodeHex<EnergyData>("0a 01 65");
  // No field 3 means no limit at all. A limit of 0 is a different state and has its own bytes, as
  // the golden vectors show.
  EXPECT_FALSE(bare.Limit);
  EXPECT_FALSE(bare.RestoredPerTick);
  EXPECT_TRUE(bare.premiumRefillCost.empty());  // the constructor's list, not an absent one

  const auto full = DecodeHex<EnergyData>(
      "0a 01 65 1a 07 c2 0c 02 08 64 0a 00 20 04 32 04 08 01 18 32 3a 08 c2 0c 02 08 01 0a 01 72");
  // The assertion comes before the limit is dereferenced, so a missing one ends the test instead
  // of crashing it.
  ASSERT_TRUE(full.Limit);
  EXPECT_EQ(full.Limit->Value, 100);
  EXPECT_EQ(full.ObtainableType, 4);
  ASSERT_EQ(full.premiumRefillCost.size(), 1U);
  EXPECT_EQ(full.premiumRefillCost[0], (Obtainable{1, 0, 50}));
  EXPECT_EQ(full.RestoredPerTick->BoostableBy, "r");

  // Base fields before the long part are carried into the BoostableLong.
  const auto carried = DecodeHex<EnergyData>("1a 08 0a 01 62 c2 0c 02 08 09");
  // The base text b is read before the reader has met field 200. It must be kept when the
  // BoostableLong is made.
  EXPECT_EQ(carried.Limit->BoostableBy, "b");
  EXPECT_EQ(carried.Limit->Value, 9);
  // Once the limit exists, a later field 3 with base fields only fills it in place.
  const auto merged = DecodeHex<EnergyData>("1a 05 c2 0c 02 08 09 1a 02 10 07");
  EXPECT_EQ(merged.Limit->Value, 9);
  // The second field 3 is 10 07, a boost id of 7. It carries no long part of its own and is
  // accepted because the limit is a BoostableLong already.
  EXPECT_EQ(merged.Limit->boostIds, (std::vector<int32_t>{7}));

  const auto storage = DecodeHex<EnergyGameDataStorage>("0a 02 12 00 0a 02 08 03");
  EXPECT_TRUE(storage.energyById.at(0).has_value());   // an entry without field 1 stands for id 0
  EXPECT_FALSE(storage.energyById.at(3).has_value());  // an entry without a value

  // A limit has to end up as a BoostableLong. An empty message and one with base fields alone
  // never name a kind, while a2 06 (field 100) and e2 12 (field 300) name the int and the float.
  // All four fail the cast.
  ExpectFailures({
      {"a limit holding an empty message", Decoder<EnergyData>(), Hex("1a 00"), "invalid cast"},
      {"a limit with base fields only", Decoder<EnergyData>(), Hex("1a 02 0a 00"), "invalid cast"},
      {"a limit that is a BoostableInt", Decoder<EnergyData>(), Hex("1a 03 a2 06 00"), "invalid cast"},
      {"a restored amount that is a BoostableFloat", Decoder<EnergyData>(), Hex("3a 03 e2 12 00"),
       "invalid cast"},
      {"the same energy id twice", Decoder<EnergyGameDataStorage>(), Hex("0a 02 08 01 0a 02 08 01"),
       "repeats a key"},
      {"two energies without an id both stand for id 0", Decoder<EnergyGameDataStorage>(), Hex("0a 00 0a 00"),
       "repeats a key"},
  });
}

// A draw's modifier is a number on the wire with a closed set of members, so the test checks both
// the bytes it gives and that a number outside the set cannot be written.
TEST(GachaTables, GoldenVectors) {
  ExpectGolden({
      {"a fresh storage writes nothing", [] { return EncodeTable(GachaDataStorage{}); }, ""},
      {"modifier None and value 0 write neither field 3 nor 4", [] { return EncodeTable(Gacha{}); }, ""},
      {"modifier Percentage is field 3 with the varint 1",
       [] {
         Gacha gacha;
         gacha.modifierType = GachaModifierType::Percentage;
         // 0.5 is 3f000000 as a float and is stored low byte first, hence 25 00 00 00 3f after the
         // modifier's 18 01.
         gacha.modifierValue = 0.5F;
         return EncodeTable(gacha);
       },
       "18 01 25 00 00 00 3f"},
      {"an absent cost is passed over",
       [] {
         Gacha gacha;
         // The absent cost in the middle leaves no bytes, so three elements are written as two and
         // the positions behind the gap move up. Default codex entries differ from this: they are
         // written with length 0.
         gacha.costs = {Obtainable{1, 2, 3}, std::nullopt, Obtainable{4, 0, 0}};
         return EncodeTable(gacha);
       },
       "32 06 08 01 10 02 18 03 32 02 08 04"},
      {"a draw under the empty name keeps its key",
       [] {
         GachaDataStorage storage;
         storage.gachaByName.try_emplace("", Gacha{});
         // A draw that is absent leaves the name alone, 0a 01 67, without the 12 00 that a default
         // draw adds.
         storage.gachaByName.try_emplace("g", std::nullopt);
         return EncodeTable(storage);
       },
       "0a 04 0a 00 12 00 0a 03 0a 01 67"},
  });

  // A modifier without a wire value fails the write after its header.
  Gacha bad;
  // The cast builds a value that is neither None nor Percentage. Writing it must throw, since the
  // reader refuses the same number.
  bad.modifierType = static_cast<GachaModifierType>(2);
  EXPECT_THROW(EncodeTable(bad), CodecError);
}

// An absent modifier reads as None and an absent value as 0, matching what the writer skips.
TEST(GachaTables, ReadShapes) {
  EXPECT_TRUE(DecodeHex<GachaDataStorage>("").gachaByName.empty());
  const auto none = DecodeHex<Gacha>("");
  EXPECT_EQ(none.modifierType, GachaModifierType::None);
  EXPECT_EQ(none.modifierValue, 0.0F);
  EXPECT_TRUE(none.costs.empty());

  const auto percent = DecodeHex<Gacha>("18 01 25 00 00 00 3f");
  EXPECT_EQ(percent.modifierType, GachaModifierType::Percentage);
  EXPECT_EQ(percent.modifierValue, 0.5F);

  // Only the present costs come back, in order.
  const auto costs = DecodeHex<Gacha>("32 06 08 01 10 02 18 03 32 02 08 04");
  // These are the bytes of the golden row with the absent cost. Two costs return where three were
  // written, so a gap does not survive a round trip.
  ASSERT_EQ(costs.costs.size(), 2U);
  EXPECT_EQ(costs.costs[0], (Obtainable{1, 2, 3}));
  EXPECT_EQ(costs.costs[1], (Obtainable{4, 0, 0}));

  // Two runs of costs around another field make one array, first run first.
  const auto runs = DecodeHex<Gacha>("32 02 08 01 0a 01 72 32 02 08 02");
  ASSERT_EQ(runs.costs.size(), 2U);
  // Elements are optional, hence the arrow. Type 2 comes from the run behind the text field, which
  // shows that the second run was appended.
  EXPECT_EQ(runs.costs[1]->Type, 2);

  // A modifier of -1 arrives as a ten-byte varint and is refused like 2. Draws have text keys, so
  // an entry without a name is an error, where an energy without an id would stand for 0.
  ExpectFailures({
      {"modifier 2", Decoder<Gacha>(), Hex("18 02"), "GachaModifierType has no member numbered 2"},
      {"modifier -1", Decoder<Gacha>(), Hex("18 ff ff ff ff ff ff ff ff ff 01"), "GachaModifierType"},
      {"a draw entry without its name", Decoder<GachaDataStorage>(), Hex("0a 02 12 00"), "no key"},
      {"the same name twice", Decoder<GachaDataStorage>(), Hex("0a 03 0a 01 61 0a 03 0a 01 61"), "repeats a key"},
  });
}

// Both files are checked by value and then through their protoc mirrors, including amounts above
// the 32-bit range and keys without a record.
TEST(EnergyGachaTables, Fixtures) {
  const auto energy = DecodeFixture<EnergyGameDataStorage>("energy");
  ASSERT_EQ(energy.energyById.size(), 3U);
  // Refers to the energy inside the decoded storage, which therefore has to outlive it.
  const EnergyData& stamina = *energy.energyById.at(1);
  EXPECT_EQ(stamina.Calendar, "cal_hourly");
  EXPECT_EQ(stamina.Limit->Value, 100);
  EXPECT_EQ(stamina.ObtainableSubType, 1);
  ASSERT_EQ(stamina.premiumRefillCost.size(), 2U);
  EXPECT_EQ(stamina.premiumRefillCost[1].Amount, 5000000000LL);
  EXPECT_EQ(stamina.RestoredPerTick->Value, 5);
  // The 0 in the list of boost ids is kept. Skipping zeros applies to single members, not to
  // elements.
  EXPECT_EQ(stamina.RestoredPerTick->boostIds, (std::vector<int32_t>{3, 0}));
  // Id 0 has an energy without a limit, while id -7 has no energy at all.
  EXPECT_FALSE(energy.energyById.at(0)->Limit);
  EXPECT_FALSE(energy.energyById.at(-7).has_value());
  ExpectProtocReadsTheSame<VYK_TABLE_MIRROR(EnergyGameDataStorage)>("energy", energy);

  const auto gacha = DecodeFixture<GachaDataStorage>("gacha");
  ASSERT_EQ(gacha.gachaByName.size(), 3U);
  const Gacha& basic = *gacha.gachaByName.at("basic");
  EXPECT_EQ(basic.modifierType, GachaModifierType::Percentage);
  EXPECT_EQ(basic.modifierValue, 0.25F);
  EXPECT_EQ(basic.guaranteedRewardTree, "tree_guaranteed");
  ASSERT_EQ(basic.costs.size(), 2U);
  // A negative subtype and an amount of 5000000000 in one cost, so a lost sign or a narrowed
  // amount fails here.
  EXPECT_EQ(basic.costs[1], (Obtainable{3, -1, 5000000000LL}));
  EXPECT_TRUE(gacha.gachaByName.at("")->costs.empty());
  EXPECT_FALSE(gacha.gachaByName.at("free").has_value());
  ExpectProtocReadsTheSame<VYK_TABLE_MIRROR(GachaDataStorage)>("gacha", gacha);
}

// Looks up the keys of these records, then writes and reads map entries by number, including one
// whose content must make the read fail.
TEST(EnergyGachaKeys, EveryRecordAndEntryHasItsKey) {
  for (const int32_t key : {79, 80, 83, 84, 299, 300, 301}) {
    EXPECT_TRUE(Model::HasCodec(key)) << key << " " << Model::TypeNameOfKey(key);
  }
  EXPECT_EQ(Model::GetKeyImpl<EnergyGameDataStorage>(), 79);
  EXPECT_EQ(Model::GetKeyImpl<Gacha>(), 84);

  std::string out;
  {
    WireWriter writer(out);
    EnergyData energy;
    energy.Limit = Long(3);
    // The entry is 08 00 for the id and 12 09 for the energy, whose 9 bytes are the limit's header
    // and length plus 7 bytes of content.
    Model::Serialize(299, entries::Int32ToEnergy(0, energy), writer);
    // Entry 300 follows in the same output. With no draw it is the name g alone, the closing 0a 01
    // 67.
    Model::Serialize(300, entries::StringToGacha(std::string("g"), std::nullopt), writer);
  }
  EXPECT_EQ(ToHex(out), "08 00 12 09 1a 07 c2 0c 02 08 03 0a 00 0a 01 67");
  {
    // A second field 2 fills the same energy; its limit must still be a BoostableLong.
    const std::string bytes = Hex("12 03 0a 01 65 08 05 12 07 1a 05 c2 0c 02 08 02");
    // The bytes are an energy with a reference, the id 5, and a second energy field with the limit
    // 2. The id sits between the two halves of the record.
    WireReader reader(bytes);
    const auto entry = std::any_cast<entries::Int32ToEnergy>(Model::Deserialize(299, {}, reader));
    EXPECT_EQ(entry.first, 5);
    // The reference came before the id and the limit after it, so both must be found in one
    // energy.
    EXPECT_EQ(entry.second->Reference, "e");
    EXPECT_EQ(entry.second->Limit->Value, 2);
  }
  {
    // This entry has no name and a modifier of 2. The bad modifier has to surface as a CodecError
    // through the entry codec, not just when a draw is decoded by itself.
    const std::string bytes = Hex("12 02 18 02");
    WireReader reader(bytes);
    EXPECT_THROW(Model::Deserialize(300, {}, reader), CodecError);
  }
}

}  // namespace
}  // namespace vyk::codec

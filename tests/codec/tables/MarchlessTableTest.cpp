// The marchless mission table ("Marchless.bytes"): golden vectors worked out
// from the wire rules (checked with a small independent encoder), the six
// maps, keys of 0, arrays that pass over absent elements and grow over
// several runs, boostable ints that must come back as ints, lists of drawn
// results, malformed files, a protoc fixture both ways and the key table rows.
#include <any>
#include <memory>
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

TEST(MarchlessTables, GoldenVectors) {
  ExpectGolden({
      {"a fresh table writes nothing", [] { return EncodeTable(MarchlessPvEData{}); }, ""},
      {"a generator under key 0 writes its key field; its quantity is an int subtype, field 100 first",
       [] {
         // The entry is 16 bytes long: 08 00 for the key, then 12 0c for a 12-byte generator.
         // Inside it, 1a 07 is the quantity, where a2 06 is the tag of field 100 (100 * 8 + 2 =
         // 802) holding 08 02, the value 2. The closing 0a 00 is an empty text from the base
         // fields, which follow the subtype field.
         MarchlessPvEData data;
         MarchlessGenerator generator;
         generator.Reference = "g";
         generator.Quantity = Int(2);
         data.generatorsById.try_emplace(0, generator);
         return EncodeTable(data);
       },
       "0a 10 08 00 12 0c 0a 01 67 1a 07 a2 06 02 08 02 0a 00"},
      {"a mission without challenges, cost or troops writes none of fields 6 to 8",
       [] {
         MarchlessMission mission;
         mission.Reference = "m";
         return EncodeTable(mission);
       },
       "0a 01 6d"},
      {"absent array elements are passed over, texts and records alike",
       [] {
         // Passing over an absent element moves the later ones up: "a", absent, "b" becomes two
         // fields 6, so a reader gets two challenges and can't tell there was a gap. The troop
         // with a null level modifier leaves out its field 1 and writes just 10 02, its tier.
         MarchlessMission mission;
         mission.Challenges = {std::string("a"), std::nullopt, std::string("b")};
         mission.cost = {RelativeObtainable{1, 0, 0.5F}, std::nullopt};
         mission.playerTroops = {std::nullopt, MarchlessTroopConfiguration{nullptr, 2, 0}};
         return EncodeTable(mission);
       },
       "32 01 61 32 01 62 3a 07 08 01 1d 00 00 00 3f 42 02 10 02"},
      {"a cost-debug entry with an empty list writes its key alone",
       [] {
         // The entry holds no field 2 at all, so the bytes can't say that the list was present but
         // empty. ReadShapes decodes the same bytes and gets an absent list.
         MarchlessPvEData data;
         data.costDebugByName.try_emplace("e", std::vector<ProbabilityData>{});
         return EncodeTable(data);
       },
       "2a 03 0a 01 65"},
      {"drawn results are one field 2 each; an empty result is a field of length 0",
       [] {
         // The first result takes 8 bytes, 0a 01 54 for "T" and 1d with the four bytes of 1.0; its
         // absent second text adds nothing. The default result still needs its 12 00, or the list
         // would come back one element short.
         MarchlessPvEData data;
         data.costDebugByName.try_emplace(
             "k", std::vector<ProbabilityData>{{std::string("T"), std::nullopt, 1.0F}, {}});
         return EncodeTable(data);
       },
       "2a 0f 0a 01 6b 12 08 0a 01 54 1d 00 00 80 3f 12 00"},
      {"a static mission: level -1 takes ten bytes, percent 0.0 and -0.0 are skipped",
       [] {
         // A negative int32 is widened to 64 bits before it is written as a varint, hence nine
         // bytes ff and a final 01. Negative zero compares equal to 0, so it is skipped like 0.0.
         // The reward amount 10000000000 doesn't fit in 32 bits; its varint is 80 c8 af a0 25.
         MarchlessStaticMission mission;
         mission.Reference = "s";
         mission.EnemyLevel = -1;
         mission.TroopRecoverPercentPerHour = -0.0F;
         mission.ConditionsToAttempt = {"c"};
         mission.TroopPercent = 0.0F;
         mission.Rewards = {Obtainable{0, 0, 10000000000}};
         return EncodeTable(mission);
       },
       "0a 01 73 18 ff ff ff ff ff ff ff ff ff 01 2a 01 63 3a 06 18 80 c8 af a0 25"},
      {"a troop: a level modifier of 0 keeps its subtype field; a negative progression id",
       [] { return EncodeTable(MarchlessTroopConfiguration{Int(0), 0, -99}); },
       "0a 05 a2 06 00 0a 00 18 9d ff ff ff ff ff ff ff ff 01"},
  });
}

TEST(MarchlessTables, ReadShapes) {
  // An empty file is a valid table. Each of the six maps must come back empty, without a failure
  // for missing fields.
  const auto empty = DecodeHex<MarchlessPvEData>("");
  EXPECT_TRUE(empty.generatorsById.empty());
  EXPECT_TRUE(empty.missionsById.empty());
  EXPECT_TRUE(empty.staticMissionsById.empty());
  EXPECT_TRUE(empty.challengesByName.empty());
  EXPECT_TRUE(empty.costDebugByName.empty());
  EXPECT_TRUE(empty.oneTimeClaimRewards.empty());

  // These are the bytes of the golden vector above, read the other way. The null check on Quantity
  // must stop the test before the pointer is followed, and the bound that was not in the bytes
  // stays a null pointer instead of becoming an int of 0.
  const auto zero = DecodeHex<MarchlessPvEData>("0a 10 08 00 12 0c 0a 01 67 1a 07 a2 06 02 08 02 0a 00");
  const auto& generator = *zero.generatorsById.at(0);
  EXPECT_EQ(generator.Reference, "g");
  ASSERT_NE(generator.Quantity, nullptr);
  EXPECT_EQ(generator.Quantity->Value, 2);
  EXPECT_EQ(generator.LevelMin, nullptr);

  // Missing arrays read as empty vectors, while the missing package stays an absent optional. Code
  // that uses the mission has to check the package before reading it but may loop over the arrays
  // directly.
  const auto bare = DecodeHex<MarchlessMission>("0a 01 6d");
  EXPECT_TRUE(bare.Challenges.empty());
  EXPECT_TRUE(bare.cost.empty());
  EXPECT_TRUE(bare.playerTroops.empty());
  EXPECT_FALSE(bare.DisplayPackage.has_value());

  // Two runs of field 6 with a field 3 between them: one array, file order.
  const auto runs = DecodeHex<MarchlessMission>("32 01 78 18 01 32 01 79 32 01 7a");
  EXPECT_EQ(runs.Challenges, (std::vector<Text>{std::string("x"), std::string("y"), std::string("z")}));
  // The 18 01 between the runs is field 3, so the list must survive a switch to another field and
  // back without being started again.
  EXPECT_EQ(runs.Participants, 1);

  // A mission entry whose arrays come in a second field 2 of the same entry
  // fills the same mission.
  const auto twice = DecodeHex<MarchlessPvEData>("12 0c 08 07 12 08 0a 01 6d 32 01 61 3a 00");
  const auto& mission = *twice.missionsById.at(7);
  EXPECT_EQ(mission.Challenges, (std::vector<Text>{std::string("a")}));
  // The bytes 3a 00 are a cost record of length 0. It counts as an element that is present with
  // default values, not as an absent one.
  ASSERT_EQ(mission.cost.size(), 1U);
  EXPECT_TRUE(mission.cost[0].has_value());

  // The writer produced this entry from an empty list, yet it reads back as absent. An empty list
  // therefore doesn't survive a write followed by a read.
  const auto debug = DecodeHex<MarchlessPvEData>("2a 03 0a 01 65");
  EXPECT_FALSE(debug.costDebugByName.at("e").has_value());

  // The closing 12 00 reads back as a default result with both texts absent and the number 0,
  // equal to the one the writer was given.
  const auto results = DecodeHex<MarchlessPvEData>("2a 0f 0a 01 6b 12 08 0a 01 54 1d 00 00 80 3f 12 00");
  EXPECT_EQ(*results.costDebugByName.at("k"),
            (std::vector<ProbabilityData>{{std::string("T"), std::nullopt, 1.0F}, {}}));

  const auto still = DecodeHex<MarchlessStaticMission>("0a 01 73 18 ff ff ff ff ff ff ff ff ff 01");
  EXPECT_EQ(still.EnemyLevel, -1);
  EXPECT_EQ(still.TroopPercent, 0.0F);
  EXPECT_TRUE(still.ConditionsToAttempt.empty());
  EXPECT_TRUE(still.Rewards.empty());

  // A missing number key counts as 0, which is why 12 00 12 00 repeats key 0. A missing text key
  // is refused instead: 22 02 12 00 has no key, whereas 22 02 0a 00 has an empty one and fails
  // only when it comes a second time. For the boostable ints, the reader must find field 100;
  // field 200, field 300 or base fields alone end in a failed cast.
  ExpectFailures({
      {"a quantity that is a long", Decoder<MarchlessGenerator>(), Hex("1a 03 c2 0c 00"), "invalid cast"},
      {"a level bound with base fields only", Decoder<MarchlessGenerator>(), Hex("22 02 0a 00"), "invalid cast"},
      {"a troop level modifier that is a float", Decoder<MarchlessTroopConfiguration>(), Hex("0a 03 e2 12 00"),
       "invalid cast"},
      {"the same generator id twice", Decoder<MarchlessPvEData>(), Hex("0a 02 08 01 0a 02 08 01"), "repeats a key"},
      {"the same mission id twice", Decoder<MarchlessPvEData>(), Hex("12 00 12 00"), "repeats a key"},
      {"the same static mission id twice", Decoder<MarchlessPvEData>(), Hex("1a 02 08 05 1a 02 08 05"),
       "repeats a key"},
      {"a challenge without its name", Decoder<MarchlessPvEData>(), Hex("22 02 12 00"), "no key"},
      {"the same challenge twice", Decoder<MarchlessPvEData>(), Hex("22 02 0a 00 22 02 0a 00"), "repeats a key"},
      {"a cost-debug entry without its name", Decoder<MarchlessPvEData>(), Hex("2a 02 12 00"), "no key"},
      {"a one-time reward without its name", Decoder<MarchlessPvEData>(), Hex("32 02 12 00"), "no key"},
      {"the same one-time reward twice", Decoder<MarchlessPvEData>(), Hex("32 02 0a 00 32 02 0a 00"),
       "repeats a key"},
      {"a troop percent as a varint", Decoder<MarchlessStaticMission>(), Hex("30 01"), "arrived as varint"},
      {"a challenge name cut short", Decoder<MarchlessMission>(), Hex("32 05 61"), ""},
  });
}

// It adds no member, so nothing but its runtime type sets it apart from a BoostableInt. The writer
// has to compare exact types to notice it; a dynamic_cast to BoostableInt would let it pass.
struct LevelledInt : BoostableInt {};

TEST(MarchlessTables, OnlyExactBoostableIntsAreWritten) {
  MarchlessGenerator generator;
  generator.LevelMax = std::make_shared<LevelledInt>();
  // The catch block looks at the message, which EXPECT_THROW alone would not do. ADD_FAILURE
  // covers the case where the write returns normally, as the test would otherwise pass without
  // checking anything.
  try {
    EncodeTable(generator);
    ADD_FAILURE() << "no failure";
  } catch (const CodecError& error) {
    EXPECT_NE(std::string(error.what()).find("unexpected subtype"), std::string::npos) << error.what();
  }
}

TEST(MarchlessTables, Fixture) {
  const auto data = DecodeFixture<MarchlessPvEData>("marchless");
  ASSERT_EQ(data.generatorsById.size(), 2U);
  // The call to at throws on a missing key, but the star on an absent optional is undefined
  // behaviour. An entry has to carry its record for this line to be valid.
  const auto& zero = *data.generatorsById.at(0);
  EXPECT_EQ(zero.MissionTree, "tree_missions");
  EXPECT_EQ(zero.Quantity->Value, 3);
  EXPECT_EQ(zero.LevelMin->Value, 0);
  EXPECT_EQ(zero.LevelMax->Value, 40);
  EXPECT_EQ(zero.LevelMax->BoostableBy, "marchless_level");
  EXPECT_EQ(zero.LevelMax->boostIds, (std::vector<int32_t>{12}));
  EXPECT_EQ(data.generatorsById.at(-1520843397)->Reference, "gen_neg");

  const auto& mission = *data.missionsById.at(77);
  EXPECT_EQ(mission.EnemyParty, "party_bandits");
  EXPECT_EQ(mission.Participants, 5);
  EXPECT_EQ(mission.CostReference, "cost_a");
  ASSERT_TRUE(mission.DisplayPackage.has_value());
  EXPECT_EQ(mission.DisplayPackage->contents.at("Icon"), "icon_a");
  // The name is in the map and its text is absent: at would throw if the key itself were missing.
  EXPECT_FALSE(mission.DisplayPackage->contents.at("LocNameReference").has_value());
  EXPECT_EQ(mission.Challenges, (std::vector<Text>{std::string("ch_fast"), std::string()}));
  ASSERT_EQ(mission.cost.size(), 2U);
  // Exact comparison of floats works here because 1.5 and the other fractions in this fixture,
  // such as 12.5 and 0.75, are sums of powers of two and have no rounding error.
  EXPECT_EQ(mission.cost[0]->Multiplier, 1.5F);
  EXPECT_EQ(mission.cost[1]->Type, 0);
  ASSERT_EQ(mission.playerTroops.size(), 2U);
  EXPECT_EQ(mission.playerTroops[0]->LevelModifier->Value, -2);
  EXPECT_EQ(mission.playerTroops[0]->Tier, 3);
  EXPECT_EQ(mission.playerTroops[0]->MercenaryProgressionId, -99);
  // A null modifier means that the field was not in the record. It differs from a modifier whose
  // value is 0, which is written with its subtype field.
  EXPECT_EQ(mission.playerTroops[1]->LevelModifier, nullptr);
  EXPECT_TRUE(data.missionsById.at(78)->Challenges.empty());

  const auto& still = *data.staticMissionsById.at(5);
  EXPECT_EQ(still.EnemyLevel, 60);
  EXPECT_EQ(still.TroopRecoverPercentPerHour, 12.5F);
  EXPECT_EQ(still.ConditionsToAttempt, (std::vector<std::string>{"cond_a", ""}));
  EXPECT_EQ(still.TroopPercent, 0.75F);
  EXPECT_EQ(still.Rewards, (std::vector<Obtainable>{{9, 1, 10000000000}}));
  // Entry 6 exists with its key but without a mission record, so the map has the key and the
  // optional is empty.
  EXPECT_FALSE(data.staticMissionsById.at(6).has_value());

  EXPECT_EQ(data.challengesByName.at("ch_fast")->RewardTree, "tree_fast");
  EXPECT_FALSE(data.challengesByName.at("")->Objective.has_value());
  EXPECT_EQ(*data.costDebugByName.at("mission_a"),
            (std::vector<ProbabilityData>{{std::string("Resource"), std::string("gold"), 250.0F},
                                          {std::string(), std::nullopt, 0.0F}}));
  EXPECT_FALSE(data.costDebugByName.at("empty").has_value());
  EXPECT_EQ(*data.oneTimeClaimRewards.at("welcome"), (std::vector<Obtainable>{{1, 0, 500}, {}}));
  ExpectProtocReadsTheSame<VYK_TABLE_MIRROR(MarchlessPvEData)>("marchless", data);
}

TEST(MarchlessKeys, EveryRecordAndEntryHasItsKey) {
  // The list covers two kinds of key: those below 200 belong to records, and 317 to 321 to map
  // entries, such as 318 for an id with its mission. The type name is streamed so that a failure
  // shows which row has no codec.
  for (const int32_t key : {121, 122, 123, 124, 125, 126, 144, 317, 318, 319, 320, 321}) {
    EXPECT_TRUE(Model::HasCodec(key)) << key << " " << Model::TypeNameOfKey(key);
  }
  EXPECT_EQ(Model::GetKeyImpl<MarchlessPvEData>(), 121);
  EXPECT_EQ(Model::GetKeyImpl<MarchlessTroopConfiguration>(), 126);
  EXPECT_EQ(Model::GetKeyImpl<ProbabilityData>(), 144);

  std::string out;
  {
    WireWriter writer(out);
    // The key 0 is written as 08 00 although zero ints inside records are skipped. The absent
    // generator writes no field 2, so the whole entry is two bytes.
    Model::Serialize(317, entries::Int32ToMarchlessGenerator(0, std::nullopt), writer);
    Model::Serialize(320, entries::StringToMarchlessChallenge(std::string("c"), MarchlessChallenge{}), writer);
    Model::Serialize(321, entries::StringToProbabilityDatas(
                              std::string("d"), std::vector<ProbabilityData>{{}, {std::nullopt, std::string("r"), 0.0F}}),
                     writer);
  }
  // Serialize adds no tag or length around an entry, so the three follow each other directly: 08
  // 00, then 0a 01 63 12 00, then 0a 01 64 12 00 12 03 12 01 72. A default challenge is 12 00,
  // unlike the absent generator, which left no trace.
  EXPECT_EQ(ToHex(out), "08 00 0a 01 63 12 00 0a 01 64 12 00 12 03 12 01 72");
  {
    // 321: every field 2 appends one result, over two runs.
    const std::string bytes = Hex("12 00 0a 01 64 12 03 12 01 72");
    WireReader reader(bytes);
    // The any_cast needs the exact entry type registered under key 321; another type would throw
    // std::bad_any_cast. The key "d" sits between the two results, so the reader must not depend
    // on the key coming first.
    const auto entry = std::any_cast<entries::StringToProbabilityDatas>(Model::Deserialize(321, {}, reader));
    EXPECT_EQ(entry.first, "d");
    ASSERT_TRUE(entry.second.has_value());
    EXPECT_EQ(entry.second->size(), 2U);
    EXPECT_EQ((*entry.second)[1].Reference, "r");
  }
  {
    // 318: a second field 2 fills the same mission.
    const std::string bytes = Hex("12 03 0a 01 6d 08 04 12 02 18 02");
    WireReader reader(bytes);
    // The first field 2 sets the reference "m", the key 4 follows, and the second field 2 holds
    // just 18 02, two participants. Both values must be there at the end: starting a new mission
    // for the second field would lose the reference.
    const auto entry = std::any_cast<entries::Int32ToMarchlessMission>(Model::Deserialize(318, {}, reader));
    EXPECT_EQ(entry.first, 4);
    EXPECT_EQ(entry.second->Reference, "m");
    EXPECT_EQ(entry.second->Participants, 2);
  }
}

}  // namespace
}  // namespace vyk::codec

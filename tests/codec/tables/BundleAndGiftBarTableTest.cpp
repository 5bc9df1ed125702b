// The bundle ("BundleData.bytes") and gift bar ("GiftBar.bytes") tables:
// golden vectors worked out by hand from the wire rules, the lists that
// exist from the constructors against the arrays that stay absent, the
// enumeration ranges, protoc fixtures both ways and the key table rows.
#include <any>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "codec/model/QuillonProtobufSerializerInternal.h"
#include "tests/codec/tables/TableFixtureSupport.h"

namespace vyk::codec {
namespace {

using namespace vyk::quillon::data;
using namespace tabletest;
using testing::Hex;
using testing::ToHex;

TEST(BundleTables, GoldenVectors) {
  // Each row holds a label, a function that encodes one value, and the expected bytes in hex. An
  // empty string means that nothing at all is written.
  ExpectGolden({
      {"a fresh storage writes nothing", [] { return EncodeTable(BundleGameDataStorage{}); }, ""},
      {"a definition with empty obtainable lists writes neither field 5 nor 6",
       [] { return EncodeTable(BundleDefinitionData{}); }, ""},
      {"an obtainable of a definition is one nested field 5",
       [] {
         // 2a 07 is field 5 with seven bytes: 08 03, 10 02, then 18 f4 03, where 500 splits into
         // the low seven bits 74 hex (f4 with the continuation bit) and 3. The sale id is empty
         // but present, so it still gives 6a 00, field 13 with length 0.
         BundleDefinitionData definition;
         definition.obtainables.push_back({3, 2, 500});
         definition.SaleTolvId = "";
         return EncodeTable(definition);
       },
       "2a 07 08 03 10 02 18 f4 03 6a 00"},
      {"display type Permanent is the default and skipped",
       [] { return EncodeTable(BundleDisplayConditionData{}); }, ""},
      {"display type Temporary is field 4 with 3",
       [] {
         // 20 03 is field 4. 38 is field 7 as a varint, and -1 is sign-extended to 64 bits, which
         // takes ten bytes.
         BundleDisplayConditionData condition;
         condition.DisplayType = FrequencyType::Temporary;
         condition.OffPeriod = -1;
         return EncodeTable(condition);
       },
       "20 03 38 ff ff ff ff ff ff ff ff ff 01"},
      {"a rule condition of type 7 and value 0 is field 1 alone",
       [] { return EncodeTable(RuleConditionData{RuleConditionType::FrequentShieldTimeFrame, 0}); }, "08 07"},
      {"a price of 4.99 is fixed32", [] { return EncodeTable(BundleTierPriceData{std::nullopt, 4.99F, 0}); },
       "15 14 ae 9f 40"},
      {"a price of -0 is skipped", [] { return EncodeTable(BundleTierPriceData{std::nullopt, -0.0F, 0}); }, ""},
      {"a present array of one fresh rule is one empty field 4",
       [] {
         // emplace(1) makes the array present with one default rule. The rule has no bytes of its
         // own, yet its tag and zero length must be written or the element count would be lost on
         // reading.
         BundleGameDataStorage storage;
         storage.bundleRule.emplace(1);
         return EncodeTable(storage);
       },
       "22 00"},
  });
}

// Two kinds of collection are told apart: plain lists, which can only be empty, and optional
// arrays, which are absent until an element arrives. Both encode to nothing when untouched.
TEST(BundleTables, ListsExistFromTheConstructorAndArraysStayAbsent) {
  const auto empty = DecodeHex<BundleGameDataStorage>("");
  EXPECT_TRUE(empty.bundleDefinition.empty());
  EXPECT_TRUE(empty.bundleItems.empty());
  EXPECT_TRUE(empty.bundleTierPrice.empty());
  EXPECT_FALSE(empty.bundleDisplayCondition.has_value());
  EXPECT_FALSE(empty.bundleRule.has_value());
  EXPECT_FALSE(empty.bundleGoldStreak.has_value());
  EXPECT_EQ(EncodeTable(empty), "");

  // Only field 1, the text "a", arrives; both obtainable lists must still be there and empty.
  const auto definition = DecodeHex<BundleDefinitionData>("0a 01 61");
  EXPECT_TRUE(definition.obtainables.empty());
  EXPECT_TRUE(definition.premiumObtainables.empty());

  // Two runs of field 4 around a field 5 make one array in file order.
  const auto storage = DecodeHex<BundleGameDataStorage>("22 03 0a 01 61 2a 00 22 02 18 05");
  // The bytes split into rule 22 03 (field 1 = "a"), gold streak 2a 00, and rule 22 02 (field 3 =
  // 5). The second run must append to the array, not replace it.
  ASSERT_EQ(storage.bundleRule->size(), 2U);
  EXPECT_EQ((*storage.bundleRule)[0].RuleId, "a");
  EXPECT_EQ((*storage.bundleRule)[1].Value, 5);
  EXPECT_EQ(storage.bundleGoldStreak->size(), 1U);
}

TEST(BundleTables, EnumerationsAcceptExactlyTheirRanges) {
  // An explicit 0 on the wire is accepted although the writer would leave it out.
  EXPECT_EQ(DecodeHex<BundleRuleData>("10 00").RuleType, RuleConditionType::None);
  EXPECT_EQ(DecodeHex<BundleRuleData>("10 07").RuleType, RuleConditionType::FrequentShieldTimeFrame);
  EXPECT_EQ(DecodeHex<BundleDisplayConditionData>("20 03").DisplayType, FrequencyType::Temporary);
  // Each row gives a decoder, its input and a piece of the expected message. In the whole-file
  // row, 1a 02 wraps the bad display type, so the error has to come up through the nested record.
  // In the last row, 32 05 announces five bytes but only three follow.
  ExpectFailures({
      {"rule type 8", Decoder<BundleRuleData>(), Hex("10 08"), "RuleConditionType has no member numbered 8"},
      {"rule type -1", Decoder<BundleRuleData>(), Hex("10 ff ff ff ff ff ff ff ff ff 01"),
       "RuleConditionType has no member numbered -1"},
      {"display type 4 inside the whole file", Decoder<BundleGameDataStorage>(), Hex("1a 02 20 04"),
       "FrequencyType has no member numbered 4"},
      {"rule condition type 8", Decoder<RuleConditionData>(), Hex("08 08"), "RuleConditionType"},
      {"tier price cut short", Decoder<BundleGameDataStorage>(), Hex("32 05 15 14 ae"), "runs past"},
  });
  // The cast builds a number with no enumerator, showing that the range is checked on writing as
  // well as on reading.
  BundleRuleData rule;
  rule.RuleType = static_cast<RuleConditionType>(9);
  EXPECT_THROW(EncodeTable(rule), CodecError);
  BundleDisplayConditionData condition;
  // The lower end of the range: -1 is just below the first accepted number.
  condition.DisplayType = static_cast<FrequencyType>(-1);
  EXPECT_THROW(EncodeTable(condition), CodecError);
}

TEST(BundleTables, PricesReadBackBitForBit) {
  const auto price = DecodeHex<BundleTierPriceData>("15 14 ae 9f 40");
  // Exact comparison is right here because fixed32 carries the float's own four bytes, low byte
  // first: 14 ae 9f 40 is 409fae14 hex.
  EXPECT_EQ(price.PriceUsd, 4.99F);
  EXPECT_EQ(ToHex(EncodeTable(price)), "15 14 ae 9f 40");
}

TEST(BundleTables, Fixture) {
  const auto storage = DecodeFixture<BundleGameDataStorage>("bundles");
  ASSERT_EQ(storage.bundleDefinition.size(), 2U);
  const BundleDefinitionData& starter = storage.bundleDefinition[0];
  // An empty name is present, while Condition further down is absent; the fixture covers both
  // states.
  EXPECT_EQ(starter.BundleName, std::string());
  EXPECT_EQ(starter.Gold, 1200);
  EXPECT_EQ(starter.obtainables, (std::vector<Obtainable>{{3, 2, 500}}));
  // The all-zero second obtainable must survive as an element even though its members hold
  // defaults.
  EXPECT_EQ(starter.premiumObtainables, (std::vector<Obtainable>{{1, 0, -1}, {0, 0, 0}}));
  EXPECT_FALSE(starter.Condition.has_value());
  EXPECT_EQ(starter.SaleTolvId, "com.example.starter_sale");
  EXPECT_TRUE(storage.bundleDefinition[1].obtainables.empty());
  ASSERT_EQ(storage.bundleRule->size(), 2U);
  EXPECT_EQ((*storage.bundleRule)[0].RuleType, RuleConditionType::FrequentShieldTimeFrame);
  // The second rule's value shows that elements after the first are read into their own slots.
  EXPECT_EQ((*storage.bundleRule)[1].Value, 4);
  const BundleDisplayConditionData& display = (*storage.bundleDisplayCondition)[0];
  EXPECT_TRUE(display.IsEnable);
  EXPECT_EQ(display.DisplayType, FrequencyType::Temporary);
  EXPECT_EQ(display.OffPeriod, -1);
  EXPECT_EQ(storage.bundleItems[0].ItemQuantity, 3);
  EXPECT_EQ((*storage.bundleGoldStreak)[0].Gift, std::string());
  EXPECT_EQ(storage.bundleTierPrice[0].PriceUsd, 4.99F);
  ExpectProtocReadsTheSame<VYK_TABLE_MIRROR(BundleGameDataStorage)>("bundles", storage);
}

TEST(GiftBarTables, GoldenVectors) {
  // 2147483648 is 2^31, one more than int32 can hold. As a varint it is four groups of zero bits
  // (80 each) and a last group 08, since 8 * 2^28 = 2^31. The empty text after it is present and
  // gives 12 00.
  ExpectGolden({
      {"a fresh storage writes nothing", [] { return EncodeTable(GiftBarGameDataStorage{}); }, ""},
      {"a threshold past int32 is a 64-bit varint",
       [] { return EncodeTable(GiftBarRewardData{2147483648LL, std::string()}); }, "08 80 80 80 80 08 12 00"},
      {"points 0 are left out", [] { return EncodeTable(GiftBarObjectiveData{std::string("o"), 0}); },
       "0a 01 6f"},
      {"a gift bar with one objective and empty lists otherwise",
       [] {
         // The objective has no text, so 1a 02 holds only 10 01, its points. The empty rewards
         // list adds nothing.
         GiftBarData bar;
         bar.objectives.push_back({std::nullopt, 1});
         return EncodeTable(bar);
       },
       "1a 02 10 01"},
  });
}

TEST(GiftBarTables, ListsExistFromTheConstructorAndRunsAppend) {
  EXPECT_TRUE(DecodeHex<GiftBarGameDataStorage>("").giftBars.empty());
  const auto bare = DecodeHex<GiftBarData>("0a 01 62");
  EXPECT_TRUE(bare.objectives.empty());
  EXPECT_TRUE(bare.rewards.empty());
  // Objectives split by a reward (3, 4, 3) stay in file order.
  const auto bar = DecodeHex<GiftBarData>("1a 03 0a 01 61 22 02 08 01 1a 03 0a 01 62");
  // Each objective is a field 3 of three bytes; the reward between them, 22 02 08 01, goes to its
  // own list with threshold 1.
  ASSERT_EQ(bar.objectives.size(), 2U);
  EXPECT_EQ(bar.objectives[0].Objective, "a");
  EXPECT_EQ(bar.objectives[1].Objective, "b");
  EXPECT_EQ(bar.rewards[0].PointThreshold, 1);
  // The same five-byte varint as in the golden row, now read back: points need 64 bits too.
  EXPECT_EQ(DecodeHex<GiftBarObjectiveData>("10 80 80 80 80 08").Points, 2147483648LL);
  // 0a 07 opens a gift bar and 1a 05 an objective. Tag 15 is field 2 with wire type 5, but points
  // are a varint, so the mismatch is refused even though the four bytes are all zero.
  ExpectFailures({
      {"points as fixed32", Decoder<GiftBarGameDataStorage>(), Hex("0a 07 1a 05 15 00 00 00 00"),
       "arrived as fixed32"},
  });
}

TEST(GiftBarTables, Fixture) {
  const auto storage = DecodeFixture<GiftBarGameDataStorage>("gift_bars");
  ASSERT_EQ(storage.giftBars.size(), 2U);
  const GiftBarData& weekly = storage.giftBars[0];
  ASSERT_EQ(weekly.objectives.size(), 2U);
  // Above the int32 maximum of 2147483647, so a narrowed member would show up here.
  EXPECT_EQ(weekly.objectives[0].Points, 3000000000LL);
  EXPECT_EQ(weekly.objectives[1].Objective, std::string());
  EXPECT_EQ(weekly.rewards[0].PointThreshold, 2147483648LL);
  EXPECT_EQ(weekly.Condition, std::string());
  // In the second bar the list is empty but the calendar is absent, the same split between lists
  // and optionals as above.
  EXPECT_TRUE(storage.giftBars[1].objectives.empty());
  EXPECT_FALSE(storage.giftBars[1].Calendar.has_value());
  ExpectProtocReadsTheSame<VYK_TABLE_MIRROR(GiftBarGameDataStorage)>("gift_bars", storage);
}

TEST(BundleAndGiftBarKeys, EveryRecordHasItsKey) {
  using Model = quillon::serialization::QuillonProtobufSerializerInternal;
  // Keys 50 to 57 and 98 to 101 are checked for a codec; the type-to-key direction is then sampled
  // with four records.
  for (const int32_t key : {50, 51, 52, 53, 54, 55, 56, 57, 98, 99, 100, 101}) {
    EXPECT_TRUE(Model::HasCodec(key)) << key << " " << Model::TypeNameOfKey(key);
  }
  EXPECT_EQ(Model::GetKeyImpl<BundleGameDataStorage>(), 50);
  EXPECT_EQ(Model::GetKeyImpl<RuleConditionData>(), 52);
  EXPECT_EQ(Model::GetKeyImpl<BundleTierPriceData>(), 57);
  EXPECT_EQ(Model::GetKeyImpl<GiftBarObjectiveData>(), 101);
  const std::string bytes = Hex("08 07");  // the reader views these bytes
  WireReader reader(bytes);
  // The empty second argument gives no start value, so a new record is made. The cast throws if
  // key 52 yields another type, which ties the key to RuleConditionData.
  const auto rule = std::any_cast<RuleConditionData>(Model::Deserialize(52, {}, reader));
  EXPECT_EQ(rule.RuleType, RuleConditionType::FrequentShieldTimeFrame);
}

}  // namespace
}  // namespace vyk::codec

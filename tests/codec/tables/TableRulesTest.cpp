// The table codec rules, bit for bit: golden vectors computed by hand from the
// wire rules, the reading rules that fall out of them (runs, packed lists,
// absent versus empty, family merges), and the failures every decode must
// report instead of crashing.
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "codec/tables/TableCodec.h"
#include "tests/codec/CodecTestSupport.h"

namespace vyk::codec {
namespace {

using namespace vyk::quillon::data;
using testing::Hex;
using testing::ToHex;

// Emits seven bits per byte, lowest group first, with the high bit set while more bytes follow:
// 200 gives c8 01. A value of 0 skips the loop and still yields one byte, 00, so an empty body
// gets a length byte too.
std::string Varint(uint64_t value) {
  std::string out;
  while (value >= 0x80) {
    out.push_back(static_cast<char>((value & 0x7FU) | 0x80U));
    value >>= 7U;
  }
  out.push_back(static_cast<char>(value));
  return out;
}

// The tag arrives already encoded, because field numbers from 16 up need two bytes: c2 0c is field
// 200 with wire type 2. The length counts the bytes of the body and not of the tag, so nested
// calls must build the innermost message first. A tag given as a literal must hold no zero byte,
// since the string_view would end there.
std::string LengthDelimited(std::string_view tag, std::string_view body) {
  return std::string(tag) + Varint(body.size()) + std::string(body);
}

// Decodes spaced hex and expects success. A failure is recorded without stopping the test, and the
// caller goes on with a default-constructed Root, so later checks in the same test may fail as a
// consequence; the first message is the one to read.
template <class Root>
Root Decode(std::string_view hex) {
  auto result = DecodeTable<Root>(Hex(hex));
  if (!result.ok()) {
    ADD_FAILURE() << result.error().message;
    return Root{};
  }
  return std::move(result).value();
}

// The encoder is stored as a callable so that it runs inside the checking loop, under the trace
// that carries the row's name, and so that rows with unrelated record types fit in one array.
struct GoldenVector {
  const char* name;
  std::function<std::string()> encode;
  const char* expected;
};

// To read the expected bytes, split each tag into field number times 8 plus wire type: 18 is field
// 3 as a varint, 0a is field 1 with a length. The two-byte tags a2 06, c2 0c and e2 12 are fields
// 100, 200 and 300, which carry the subtype messages of a family.
TEST(TableCodecRules, GoldenVectors) {
  const GoldenVector vectors[] = {
      {"a fresh Obtainable writes nothing", [] { return EncodeTable(Obtainable{}); }, ""},
      {"an int64 of -1 takes ten bytes",
       [] { return EncodeTable(Obtainable{0, 0, -1}); }, "18 ff ff ff ff ff ff ff ff ff 01"},
      {"an int32 of -1 is sign-extended to ten bytes",
       [] { return EncodeTable(Obtainable{-1, 0, 0}); }, "08 ff ff ff ff ff ff ff ff ff 01"},
      {"a fresh BoostableLong with Value 5: subtype first, then the empty BoostableBy",
       [] {
         // The subtype part is c2 0c 02 08 05: field 200, two bytes, Value 5 in field 1. The
         // closing 0a 00 is field 1 of the base message, a separate numbering from the field 1
         // inside the subtype.
         BoostableLong number;
         number.Value = 5;
         return EncodeFamilyRecord<BoostableNumber>(number);
       },
       "c2 0c 02 08 05 0a 00"},
      {"a BoostableFloat of -0.0 writes an empty subtype message",
       [] {
         // Negative zero compares equal to the default 0, so the member is skipped. The subtype
         // field must stay even with length 0, because it is what tells the reader which type to
         // build.
         BoostableFloat number;
         number.Value = -0.0F;
         return EncodeFamilyRecord<BoostableNumber>(number);
       },
       "e2 12 00 0a 00"},
      {"boost id elements are never skipped, 0 included",
       [] {
         // Each id carries its own tag, 10 00 and then 10 07. Skipping the 0 as a scalar member's
         // default is skipped would shorten the list and shift the ids after it.
         BoostableInt number;
         number.Value = 3;
         number.boostIds = {0, 7};
         return EncodeFamilyRecord<BoostableNumber>(number);
       },
       "a2 06 02 08 03 0a 00 10 00 10 07"},
      {"a NaN float is written",
       [] { return EncodeTable(Boost{0, 0, std::numeric_limits<float>::quiet_NaN()}); }, "1d 00 00 c0 7f"},
      {"a float of -0.0 is skipped", [] { return EncodeTable(Boost{0, 0, -0.0F}); }, ""},
      {"a resource type of 0 is written (its default is -1)",
       [] { return EncodeTable(requirement::Resource{0, 0}); }, "08 00"},
      {"a resource type of -1 is skipped", [] { return EncodeTable(requirement::Resource{}); }, ""},
      {"an empty text is written, an absent one skipped",
       [] { return EncodeTable(GameText::TextData{std::string(), std::nullopt}); }, "0a 00"},
      {"a map entry writes its key 0 and its present, empty record",
       [] {
         // The outer 0a 04 is the entry, 08 00 its key and 12 00 its value. Key 0 is written
         // although a plain member of 0 would be skipped, and the value's length of 0 marks the
         // record as present.
         AchievementGameDataStorage storage;
         storage.achievementById.try_emplace(0, AchievementData{});
         return EncodeTable(storage);
       },
       "0a 04 08 00 12 00"},
      {"an absent map value leaves the entry with its key only",
       [] {
         // Here the value field is missing altogether, where a present but empty record would have
         // added 12 00. That pair of bytes is the whole difference between the two states.
         DisplayPackageDataStorage storage;
         storage.buildingPackages.try_emplace(7, std::nullopt);
         return EncodeTable(storage);
       },
       "12 02 08 07"},
      {"a number value 0 in an entry is written",
       [] {
         GlobalTypeGameDataStorage storage;
         storage.idByType.try_emplace("a", 0);
         return EncodeTable(storage);
       },
       "12 05 0a 01 61 10 00"},
      {"maps of maps nest entry messages",
       [] {
         GlobalTypeGameDataStorage storage;
         // Indexing creates an absent inner map and emplace makes it present. From the inside out,
         // 08 03 10 04 is 4 bytes, the entry around it is 8, and the outermost entry is 12, hence
         // the lengths 04, 08 and 0c.
         storage.valueLookup[1].emplace()[2].emplace()[3] = 4;
         return EncodeTable(storage);
       },
       "22 0c 08 01 12 08 08 02 12 04 08 03 10 04"},
      {"an int32 list value writes each element, 0 included, unpacked",
       [] {
         GlobalTypeGameDataStorage storage;
         storage.genericObtainableSubTypeByType.try_emplace(5, std::vector<int32_t>{0, 1});
         return EncodeTable(storage);
       },
       "3a 06 08 05 10 00 10 01"},
      {"a default consumable item is its subtype field alone",
       [] { return EncodeFamilyRecord<PlayerItemData>(PlayerConsumableItemData{}); }, "a2 06 00"},
      {"a default plain item writes nothing", [] { return EncodeFamilyRecord<PlayerItemData>(PlayerItemData{}); },
       ""},
      {"a default resource tile is its subtype field alone",
       [] { return EncodeFamilyRecord<TileDataBase>(ResourceTileData{}); }, "a2 06 00"},
      {"a default skill action is its subtype field alone",
       [] { return EncodeFamilyRecord<SkillScaleData>(SkillActionData{}); }, "a2 06 00"},
      {"a declared subtype member goes through the family message",
       [] {
         AllianceRequest request;
         // The member is declared as a subtype, yet its message still starts at the family level:
         // 22 07 wraps the subtype field a2 06 02 08 03 and the base text 0a 00, seven bytes
         // together.
         request.RequestLevel = std::make_shared<BoostableInt>();
         request.RequestLevel->Value = 3;
         return EncodeTable(request);
       },
       "22 07 a2 06 02 08 03 0a 00"},
      {"a bool false and absent texts write an empty message", [] { return EncodeTable(FXData{}); }, ""},
      {"an int64 above the int32 range",
       [] {
         TempBoostData boost;
         // The value is above 2147483647 and takes five groups of seven bits. Narrowed to int32 on
         // the way it would turn negative and come out as ten bytes instead.
         boost.DurationSeconds = 3000000000;
         return EncodeTable(boost);
       },
       "10 80 bc c1 96 0b"},
      {"an enum member 0 is skipped, others written as their number",
       [] {
         PlayerItemData item;
         item.DataValueType = ItemValueType::Boost;
         return EncodeFamilyRecord<PlayerItemData>(item);
       },
       "30 03"},
      {"a use case is a plain int32, negative ones in ten bytes",
       [] {
         PlayerItemData item;
         // The number is widened to 64 bits with its sign before encoding. The low seven bits of
         // -5 are 7b, which with the continuation bit is the leading fb, and the sign bits fill
         // the remaining bytes up to ten.
         item.useCaseType = -5;
         return EncodeFamilyRecord<PlayerItemData>(item);
       },
       "20 fb ff ff ff ff ff ff ff ff 01"},
      {"an empty text map value is written as a field of length 0",
       [] {
         DisplayPackageData package;
         package.contents.try_emplace("Icon", std::string());
         return EncodeTable(package);
       },
       "0a 08 0a 04 49 63 6f 6e 12 00"},
      {"an empty asset collection writes the bundle name only",
       [] {
         AssetBundleNameMapping mapping;
         // The collection contributes one field per element, so an empty one contributes nothing
         // and the entry is just the name, 0a 01 62.
         mapping.bundleToAssetMapping.try_emplace("b", std::vector<std::string>{});
         return EncodeTable(mapping);
       },
       "0a 03 0a 01 62"},
      {"a saved mission writes its level and skips a seed of 0",
       [] { return EncodeTable(BountySaveData(3, 0)); }, "08 03"},
      {"empty arrays and lists of a fresh mercenary row write nothing",
       [] { return EncodeTable(MercenaryData{}); }, ""},
      {"the three-level skill cost map",
       [] {
         SkillDataRoot root;
         // The cost is 08 01, two bytes. Its level entry 08 00 12 02 08 01 is six, and with the
         // reference 0a 01 70 and the two bytes 12 06 the outer entry is eleven, 0b.
         root.skillUpgradeCostsPerLevelByReference["p"].emplace()[0].emplace().push_back(Obtainable{1, 0, 0});
         return EncodeTable(root);
       },
       "2a 0b 0a 01 70 12 06 08 00 12 02 08 01"},
  };
  for (const GoldenVector& vector : vectors) {
    SCOPED_TRACE(vector.name);
    // The expected text is parsed and printed again, so both sides have the same hex layout and a
    // mismatch can only come from the bytes.
    EXPECT_EQ(ToHex(vector.encode()), ToHex(Hex(vector.expected)));
  }
}

// With no bytes there is no field to set a member, so the results show the constructors' choices.
// Some collections start absent and are checked with has_value, others start present and empty and
// are checked with empty; callers have to treat the two kinds differently.
TEST(TableCodecRules, EmptyFilesGiveTheConstructorsState) {
  EXPECT_FALSE(Decode<BattleGameDataStorage>("").projectiles.has_value());
  EXPECT_FALSE(Decode<BattleGameDataStorage>("").fxLoadout.has_value());
  EXPECT_FALSE(Decode<BuildingDataStorage>("").buildings.has_value());
  EXPECT_FALSE(Decode<BuildingDataStorage>("").props.has_value());
  EXPECT_FALSE(Decode<IndependentMenuGameDataStorage>("").ButtonReferencesByMenuThenByLocation.has_value());
  const auto text = Decode<GameText::GameTextDataStorage>("");
  EXPECT_FALSE(text.LanguageData.has_value());
  EXPECT_FALSE(text.TextData.has_value());
  const auto tiles = Decode<MapTileGameDataStorage>("");
  EXPECT_TRUE(tiles.baseTileList.empty());
  EXPECT_EQ(tiles.MarchingArmyTile, nullptr);
  EXPECT_FALSE(tiles.MapTileMenuButtons.has_value());
  const auto alliance = Decode<AllianceGameDataStorage>("");
  EXPECT_FALSE(alliance.allianceBannerData.has_value());
  EXPECT_TRUE(alliance.researchById.empty());
  // A storage whose collections are all empty writes an empty file.
  EXPECT_EQ(EncodeTable(GlobalTypeGameDataStorage{}), "");
  EXPECT_EQ(EncodeTable(DisplayPackageDataStorage{}), "");
  EXPECT_EQ(EncodeTable(SkillDataRoot{}), "");
  EXPECT_EQ(EncodeTable(IndependentMenuGameDataStorage{}), "");
}

TEST(TableCodecRules, ResourceWrittenWithoutATypeReadsBackWithoutOne) {
  requirement::Resource none;
  // ResourceType keeps its default of -1, so just the amount is written. The reader also starts
  // from -1, which is why a missing field must not be read as 0: type 0 is a value of its own,
  // written as 08 00.
  none.Amount = 5;
  const auto back = Decode<requirement::Resource>(ToHex(EncodeTable(none)));
  EXPECT_EQ(back.ResourceType, -1);
  EXPECT_EQ(back.Amount, 5);
  EXPECT_EQ(Decode<requirement::Resource>("08 00").ResourceType, 0);
  // Three resources with an absent-typed one in the middle all survive.
  UpgradeRequirement requirement;
  // The middle resource has nothing but defaults, so its message is empty. It must still be
  // written as an element of length 0, or the list would come back with two entries and the third
  // resource in second place.
  requirement.Resources = {requirement::Resource{1, 2}, requirement::Resource{}, requirement::Resource{0, 1}};
  const auto again = Decode<UpgradeRequirement>(ToHex(EncodeTable(requirement)));
  ASSERT_TRUE(again.Resources.has_value());
  ASSERT_EQ(again.Resources->size(), 3U);
  EXPECT_EQ((*again.Resources)[1].ResourceType, -1);
  EXPECT_EQ((*again.Resources)[2].ResourceType, 0);
}

TEST(TableCodecRules, ListsAndArraysReadInRunsAndAppend) {
  // buildings (1), props (2), buildings (1): one array of both runs, in file order.
  const auto storage = Decode<BuildingDataStorage>("0a 02 08 01 12 01 70 0a 02 08 02");
  ASSERT_TRUE(storage.buildings.has_value());
  ASSERT_EQ(storage.buildings->size(), 2U);
  EXPECT_EQ((*storage.buildings)[0].Type, 1);
  EXPECT_EQ((*storage.buildings)[1].Type, 2);
  EXPECT_EQ(storage.props, (std::vector<std::string>{"p"}));

  // boostIds: packed then single then another packed run, all appended.
  const auto number = DecodeFamilyRecord<BoostableNumber>(Hex("12 02 01 02 10 03 0a 00 12 01 04"));
  // Tag 12 brings a packed block and tag 10 a single number for the same field 2. The text field
  // 0a 00 splits the packed blocks apart, yet the last one still appends its 4. No subtype field
  // was seen, so the object is the plain base type.
  EXPECT_EQ(typeid(*number), typeid(BoostableNumber));
  EXPECT_EQ(number->boostIds, (std::vector<int32_t>{1, 2, 3, 4}));

  // A list the constructor filled keeps its elements in front.
  MercenaryData row;
  row.gearSlots.push_back(MercenaryGearSlotData{9, std::nullopt, 0, std::nullopt});
  // Merging reads into the given row instead of a fresh one. Tag 6a is field 13 and 72 is field
  // 14, so slots 1 and 2 go behind the 9 already there, while the skill between them goes to its
  // own list.
  MergeRecord(Hex("6a 02 08 01 72 00 6a 02 08 02"), row);
  ASSERT_EQ(row.gearSlots.size(), 3U);
  EXPECT_EQ(row.gearSlots[0].SlotId, 9);
  EXPECT_EQ(row.gearSlots[2].SlotId, 2);
  EXPECT_EQ(row.skillData.size(), 1U);

  // Packed and unpacked generic subtypes give the same list, mixed within one entry too.
  const auto packed = Decode<GlobalTypeGameDataStorage>("3a 08 08 05 12 02 00 01 10 02");
  // Within the entry for key 5, 12 02 00 01 supplies 0 and 1 as a block and 10 02 adds a single 2,
  // so the reader has to append and not replace.
  EXPECT_EQ(*packed.genericObtainableSubTypeByType.at(5), (std::vector<int32_t>{0, 1, 2}));
}

TEST(TableCodecRules, AbsentAndEmptyStayApart) {
  // An achievement whose rewards list is empty writes no field 6 and reads back absent.
  AchievementData achievement;
  // This makes the list present but empty. Since a list is written element by element, that state
  // leaves no trace in the bytes, and a round trip turns it into an absent list.
  achievement.rewards.emplace();
  EXPECT_EQ(EncodeTable(achievement), "");
  EXPECT_FALSE(Decode<AchievementData>("").rewards.has_value());

  // An empty inner map or list is written as its key only and reads back absent.
  DisplayPackageDataStorage packages;
  packages.obtainablePackages.try_emplace(5, DisplayPackageDataStorage::Packages{});
  packages.generalPackageGroups.try_emplace(6, std::vector<DisplayPackageData>{});
  const std::string bytes = EncodeTable(packages);
  // 8a 01 is a two-byte tag, 10 plus 128 making 138, which is field 17 with wire type 2. Both
  // entries hold their key and nothing after it.
  EXPECT_EQ(ToHex(bytes), "0a 02 08 05 8a 01 02 08 06");
  const auto back = Decode<DisplayPackageDataStorage>(ToHex(bytes));
  EXPECT_FALSE(back.obtainablePackages.at(5).has_value());
  EXPECT_FALSE(back.generalPackageGroups.at(6).has_value());

  // An attribute entry without field 2 reads back as an absent text.
  const auto package = Decode<DisplayPackageData>("0a 03 0a 01 61 0a 05 0a 01 62 12 00");
  EXPECT_FALSE(package.contents.at("a").has_value());
  // An absent optional never equals a string, so this one comparison proves that the text is
  // present as well as empty.
  EXPECT_EQ(package.contents.at("b"), std::string());

  // A mercenary row without fields 13 and 14 has empty arrays; a skill without
  // field 5 has no effects array; an effect without 5 to 7 has empty ones.
  EXPECT_TRUE(Decode<MercenaryData>("0a 01 6d").gearSlots.empty());
  EXPECT_FALSE(Decode<SkillData>("10 00").effects.has_value());
  EXPECT_TRUE(Decode<EffectData>("").tags.empty());

  // A text entry whose key differs from its ID keeps both.
  const auto texts = Decode<GameText::GameTextDataStorage>("12 0a 0a 01 6b 12 05 0a 01 69 12 00");
  EXPECT_EQ(texts.TextData->at("k")->ID, "i");
  EXPECT_EQ(texts.TextData->at("k")->Text, std::string());
}

TEST(TableCodecRules, FamiliesCarryBaseMembersIntoTheSubtype) {
  // BoostableBy "x" before the subtype field.
  const auto number = DecodeFamilyRecord<BoostableNumber>(Hex("0a 01 78 c2 0c 02 08 05"));
  // The base text was read before the subtype was known, so its value has to be carried into the
  // object that is finally returned. The pointer cast gives null for another type, and the
  // assertion after it stops the test before that null is used.
  const auto* asLong = dynamic_cast<const BoostableLong*>(number.get());
  ASSERT_NE(asLong, nullptr);
  EXPECT_EQ(asLong->BoostableBy, "x");
  EXPECT_EQ(asLong->Value, 5);

  // Tile level and template before field 100.
  const auto tile = DecodeFamilyRecord<TileDataBase>(Hex("08 02 12 01 74 a2 06 02 08 04"));
  const auto* resource = dynamic_cast<const ResourceTileData*>(tile.get());
  ASSERT_NE(resource, nullptr);
  EXPECT_EQ(resource->Level, 2);
  EXPECT_EQ(resource->TemplateName, "t");
  EXPECT_EQ(resource->TileResourceType, 4);

  // Scale values 1 to 4 before field 200.
  const auto scale = DecodeFamilyRecord<SkillScaleData>(
      Hex("0d 00 00 80 3f 15 00 00 00 3f 1a 01 73 25 00 00 20 40 c2 0c 00"));
  // The four base values come first and the empty subtype field last, so the reader can learn the
  // type only after filling them. Floats are little-endian: 00 00 80 3f is 1.0 and 00 00 20 40 is
  // 2.5.
  const auto* modifier = dynamic_cast<const SkillModifierData*>(scale.get());
  ASSERT_NE(modifier, nullptr);
  EXPECT_EQ(modifier->Value, 1.0F);
  EXPECT_EQ(modifier->ScaleValue, 0.5F);
  EXPECT_EQ(modifier->ScaleType, "s");
  EXPECT_EQ(modifier->LevelMaxValueBonus, 2.5F);
  // Written back with the subtype field first.
  EXPECT_EQ(ToHex(EncodeFamilyRecord<SkillScaleData>(*modifier)),
            "c2 0c 00 0d 00 00 80 3f 15 00 00 00 3f 1a 01 73 25 00 00 20 40");

  // The same subtype field twice fills the same record.
  const auto twice = DecodeFamilyRecord<TileDataBase>(Hex("a2 06 02 08 04 08 02 a2 06 00"));
  const auto* once = dynamic_cast<const ResourceTileData*>(twice.get());
  ASSERT_NE(once, nullptr);
  // The second subtype message is empty. Starting a new record for it would reset this 4 to its
  // default, so a repeat has to continue the record already there, with the level read in between
  // kept as well.
  EXPECT_EQ(once->TileResourceType, 4);
  EXPECT_EQ(once->Level, 2);

  // An item element whose message is empty is a plain item.
  const auto items = Decode<ItemGameDataStorage>("0a 00");
  ASSERT_EQ(items.items->size(), 1U);
  EXPECT_EQ(typeid(*(*items.items)[0]), typeid(PlayerItemData));

  // Percent -0.0 is not written and reads back +0.0; NaN survives.
  PlayerPercentItemData percent;
  percent.Percent = -0.0F;
  EXPECT_EQ(ToHex(EncodeFamilyRecord<PlayerItemData>(percent)), "e2 12 00");
  // NaN compares unequal to the default 0 and is therefore written, unlike negative zero. It is
  // also unequal to itself, so the result is tested with isnan rather than by equality.
  percent.Percent = std::numeric_limits<float>::quiet_NaN();
  const auto nan = DecodeFamilyRecord<PlayerItemData>(EncodeFamilyRecord<PlayerItemData>(percent));
  EXPECT_TRUE(std::isnan(dynamic_cast<const PlayerPercentItemData&>(*nan).Percent));
}

TEST(TableCodecRules, AbsentArrayElementsAreLeftOutAndListElementsRefused) {
  ItemGameDataStorage items;
  items.items.emplace();
  items.items->push_back(std::make_shared<PlayerAmountItemData>());
  // An absent item is dropped without a placeholder: three elements go in, two fields come out,
  // and the item after the gap would read back at index 1 instead of 2.
  items.items->push_back(nullptr);
  items.items->push_back(std::make_shared<PlayerItemData>());
  EXPECT_EQ(ToHex(EncodeTable(items)), "0a 03 c2 0c 00 0a 00");

  MapTileGameDataStorage tiles;
  // The base tile list treats an absent element differently from the item array and fails the
  // whole encode, so the two cannot share one rule for null elements.
  tiles.baseTileList.push_back(nullptr);
  EXPECT_THROW(EncodeTable(tiles), CodecError);
}

TEST(TableCodecRules, EdgesOfTheAllianceBattleAndPackageTables) {
  // An empty message read into a given record leaves it unchanged.
  AllianceVariable variable;
  variable.Name = "v";
  variable.Id = 4;
  MergeRecord(std::string_view(), variable);
  EXPECT_EQ(variable.Name, "v");
  EXPECT_EQ(variable.Id, 4);

  // A request whose RequestLevel message names BoostableLong fails to read.
  EXPECT_FALSE(DecodeTable<AllianceRequest>(Hex("22 07 c2 0c 02 08 03 0a 00")).ok());

  // A request obtainables entry whose inner list is empty writes its level only.
  AllianceGameDataStorage alliance;
  // The innermost list is empty, but its level entry 08 03 is still written inside the entry for
  // id 8. Reading it back keeps level 3 with an absent list.
  alliance.requestObtainablesByIdThenLevel[8].emplace()[3].emplace();
  EXPECT_EQ(ToHex(EncodeTable(alliance)), "3a 06 08 08 12 02 08 03");
  EXPECT_FALSE(Decode<AllianceGameDataStorage>("3a 06 08 08 12 02 08 03")
                   .requestObtainablesByIdThenLevel.at(8)->at(3).has_value());

  // A loadout with an empty effect list writes only its reference and reads back without a list.
  FXLoadoutData loadout;
  loadout.Reference = "r";
  loadout.FXList.emplace();
  EXPECT_EQ(ToHex(EncodeTable(loadout)), "0a 01 72");
  EXPECT_FALSE(Decode<FXLoadoutData>("0a 01 72").FXList.has_value());

  // A package read into one that already holds an attribute adds beside it,
  // and a repeated attribute name fails.
  DisplayPackageData held;
  held.contents.try_emplace("a", std::string("1"));
  MergeRecord(Hex("0a 03 0a 01 62"), held);
  EXPECT_EQ(held.contents.size(), 2U);
  // The key being read collides with one the record held before the merge, so duplicates are
  // checked against the target and not just within the bytes. The failure arrives here as an
  // exception, where DecodeTable hands back a result to test.
  EXPECT_THROW(MergeRecord(Hex("0a 03 0a 01 61"), held), CodecError);

  // Display package fields in any order and in several runs read as one run per field.
  const std::string scattered = Hex("1a 02 08 03 12 02 08 01 0a 02 08 09 12 02 08 02");
  // The scattered bytes bring fields 3, 2, 1 and 2. The writer puts them in field order and keeps
  // the two field 2 entries as 1 and then 2, so the output differs from an input that was valid.
  const std::string ordered = Hex("0a 02 08 09 12 02 08 01 12 02 08 02 1a 02 08 03");
  auto a = DecodeTable<DisplayPackageDataStorage>(scattered);
  ASSERT_TRUE(a.ok());
  EXPECT_EQ(ToHex(EncodeTable(a.value())), ToHex(ordered));
}

TEST(TableCodecRules, TheSecretKeyNeverReachesMemoryNorTheFile) {
  // Language "EN", secret key "secret" (field 4), GameID 7.
  const auto tolv = Decode<TOLVData>("0a 02 45 4e 22 06 73 65 63 72 65 74 18 07");
  EXPECT_EQ(tolv.Language, "EN");
  // Field 4 stands between the two kept fields. Its length and six text bytes must be consumed
  // even though the value is dropped, or the reader would not find 18 07 where the next tag
  // belongs.
  EXPECT_EQ(tolv.GameID, 7);
  EXPECT_EQ(ToHex(EncodeTable(tolv)), "0a 02 45 4e 18 07");
}

TEST(TableCodecRules, WritesThatTheRulesRefuse) {
  PlayerItemData item;
  item.DataValueType = static_cast<ItemValueType>(9);
  EXPECT_THROW(EncodeFamilyRecord<PlayerItemData>(item), CodecError);

  // This type adds nothing to its base, yet it is refused: the writer goes by the exact dynamic
  // type. Accepting it as a consumable item would bring it back as a different type after a round
  // trip.
  struct UnlistedItem : PlayerConsumableItemData {};
  EXPECT_THROW(EncodeFamilyRecord<PlayerItemData>(UnlistedItem{}), CodecError);

  SkillDataRoot root;
  // This one is not refused. A present but empty level map is written as its reference alone, the
  // same bytes an absent map would give.
  root.skillUpgradeCostsPerLevelByReference["p"].emplace();
  EXPECT_EQ(ToHex(EncodeTable(root)), "2a 03 0a 01 70");
}

// A modifier whose power scale is a modifier whose power scale ... `depth` times.
std::string ModifierChain(int depth) {
  std::string family;  // innermost: an empty message, a plain SkillScaleData
  for (int i = 0; i < depth; ++i) {
    // Each pass wraps the chain so far in field 3, the power scale, and then in field 200, the
    // modifier subtype, which makes two nested messages per step. Depth 1 gives c2 0c 02 1a 00,
    // and depth 2 puts those five bytes behind 1a 05 and the result behind c2 0c 07.
    family = LengthDelimited("\xc2\x0c", LengthDelimited("\x1a", family));
  }
  // The finished chain becomes the value of a map entry with key "m" in field 4 of the root, the
  // name under which the round-trip test looks it up.
  std::string entry = LengthDelimited("\x0a", "m") + LengthDelimited("\x12", family);
  return LengthDelimited("\x22", entry);
}

struct BadFile {
  const char* name;
  std::function<std::string(std::string_view)> decode;  // "" when it decodes
  // An owning string is needed because the bytes often contain zeros, which would end a C string
  // early, and because some rows compute them at run time.
  std::string bytes;
  const char* reason;
};

// Hides the root type behind one signature so that rows for different tables share an array. A
// success is returned as empty text, which contains none of the expected reasons, so a file that
// wrongly decodes fails its row.
template <class Root>
std::function<std::string(std::string_view)> Decoder() {
  return [](std::string_view bytes) {
    auto result = DecodeTable<Root>(bytes);
    return result.ok() ? std::string() : result.error().message;
  };
}

TEST(TableCodecRules, MalformedFilesFailWithAReason) {
  // Three groups are easy to confuse. An "invalid cast" row is well formed but its member needs a
  // particular subtype: 12 02 08 01 has no subtype field. A "two subtypes" row names the fields in
  // order of arrival, so c2 0c 00 before a2 06 00 reports 200 and 100. The framing rows break the
  // bytes themselves: 0a 05 08 01 promises five bytes where two remain, and 08 ff sets the
  // continuation bit with nothing after it.
  const BadFile files[] = {
      {"duplicate achievement id", Decoder<AchievementGameDataStorage>(), Hex("0a 02 08 01 0a 02 08 01"),
       "repeats a key"},
      {"duplicate key across two runs", Decoder<DisplayPackageDataStorage>(),
       Hex("12 02 08 01 1a 02 08 01 12 02 08 01"), "repeats a key"},
      {"duplicate level in a building", Decoder<BuildingDataStorage>(),
       Hex("0a 08 32 02 08 01 32 02 08 01"), "repeats a key"},
      {"duplicate inner value-look-up key", Decoder<GlobalTypeGameDataStorage>(),
       Hex("22 0e 08 01 12 0a 08 02 12 02 08 03 12 02 08 03"), "repeats a key"},
      {"text entry without its key", Decoder<GameVariablesDataStorage>(), Hex("0a 02 12 00"), "no key"},
      {"item value type without a member", Decoder<ItemGameDataStorage>(), Hex("0a 02 30 07"),
       "ItemValueType has no member numbered 7"},
      {"player variable naming another subtype", Decoder<GameVariablesDataStorage>(),
       Hex("12 0a 0a 01 76 12 05 1a 03 a2 06 00"), "invalid cast"},
      {"player variable with an empty boostable message", Decoder<GameVariablesDataStorage>(),
       Hex("12 07 0a 01 76 12 02 1a 00"), "invalid cast"},
      {"resource tile without its subtype field", Decoder<MapTileGameDataStorage>(), Hex("12 02 08 01"),
       "invalid cast"},
      {"action condition without field 400", Decoder<SkillDataRoot>(),
       Hex("1a 0f 0a 01 61 12 0a a2 06 07 22 05 0d 00 00 80 3f"), "invalid cast"},
      {"boostable amount of another subtype", Decoder<BoostableObtainable>(), Hex("1a 05 a2 06 00 0a 00"),
       "invalid cast"},
      {"gear element naming gear and junk", Decoder<GearGameDataStorage>(), Hex("12 06 a2 06 00 e2 12 00"),
       "a GearDataWithProperties message names two subtypes (fields 100 and 300)"},
      {"item naming two kinds after its id", Decoder<ItemGameDataStorage>(),
       Hex("0a 08 08 05 a2 06 00 c2 0c 00"), "a PlayerItemData message names two subtypes (fields 100 and 200)"},
      {"base tile turning from camp back to resource", Decoder<MapTileGameDataStorage>(),
       Hex("0a 09 c2 0c 00 a2 06 00 c2 0c 00"), "names two subtypes (fields 200 and 100)"},
      {"task count alternating integer and float payloads", Decoder<TaskData>(),
       Hex("2a 06 a2 06 00 e2 12 00"), "a BoostableNumber message names two subtypes (fields 100 and 300)"},
      {"length past its frame", Decoder<AchievementGameDataStorage>(), Hex("0a 05 08 01"), "runs past"},
      {"truncated varint", Decoder<Obtainable>(), Hex("08 ff"), "truncated"},
      {"truncated fixed32", Decoder<Boost>(), Hex("1d 00 00"), "truncated"},
      {"wire type that cannot carry the member", Decoder<Obtainable>(), Hex("0d 00 00 00 00"),
       "arrived as fixed32"},
      {"field number 0", Decoder<Obtainable>(), Hex("00 00"), "field number 0"},
      {"power scales nested past the depth limit", Decoder<SkillDataRoot>(), ModifierChain(200),
       "nested deeper"},
  };
  for (const BadFile& file : files) {
    SCOPED_TRACE(file.name);
    const std::string message = file.decode(file.bytes);
    // The reason is matched as a part of the message, so the wording around it may change without
    // touching the table.
    EXPECT_NE(message.find(file.reason), std::string::npos) << message;
  }
}

TEST(TableCodecRules, RecursiveRecordsWithinTheLimitRoundTrip) {
  // Twenty steps must stay below the depth limit, just as the 200 of the malformed file must stay
  // above it; a change to the limit has to keep to that range.
  const std::string bytes = ModifierChain(20);
  auto root = DecodeTable<SkillDataRoot>(bytes);
  ASSERT_TRUE(root.ok()) << root.error().message;
  int depth = 0;
  std::shared_ptr<SkillScaleData> scale = root.value().modifiersByName.at("m");
  // The walk ends at the innermost scale, which is a plain SkillScaleData and makes the cast null.
  // A null pointer would end it too, so the count of 20 afterwards is what shows that no level was
  // lost.
  while (const auto* modifier = dynamic_cast<const SkillModifierData*>(scale.get())) {
    scale = modifier->PowerScale;
    ++depth;
  }
  EXPECT_EQ(depth, 20);
  EXPECT_EQ(ToHex(EncodeTable(root.value())), ToHex(bytes));
  // A hostile file far past the limit fails cleanly instead of exhausting the stack.
  EXPECT_FALSE(DecodeTable<SkillDataRoot>(ModifierChain(3000)).ok());
}

}  // namespace
}  // namespace vyk::codec

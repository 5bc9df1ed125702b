// The game data tables against protoc: every fixture is a text-format file
// encoded by `protoc --encode` against the mirror proto/GameTables.proto. Our
// decoder must read it as the text says, and our encoder's output, parsed by
// protoc's generated parser of the same mirror, must equal the fixture.
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "codec/tables/TableCodec.h"

#if VYK_CODEC_TABLE_MIRROR
#include <google/protobuf/util/message_differencer.h>

#include "GameTables.pb.h"
#endif

namespace vyk::codec {
namespace {

using namespace vyk::quillon::data;

// Reads the whole file into one string. A missing file throws instead of giving an empty string,
// because zero bytes are a valid protobuf message and could decode as a table with nothing in it.
std::string TableFixture(std::string_view name) {
  const std::string path = std::string(VYK_CODEC_TABLE_FIXTURE_DIR) + "/" + std::string(name) + ".bin";
  // Binary mode keeps the bytes as they are on disk. A text-mode stream on Windows would turn the
  // pair 0D 0A into 0A and shift the encoded lengths.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    throw std::runtime_error("missing fixture " + path);
  }
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A decode error is recorded with ADD_FAILURE and a default Root is returned, since gtest's fatal
// macros can't be used in a function that returns a value. The calling test therefore goes on with
// an empty table, and its later lookups may fail too; the first message is the one to read.
template <class Root>
Root DecodeFixture(std::string_view name) {
  auto result = DecodeTable<Root>(TableFixture(name));
  if (!result.ok()) {
    ADD_FAILURE() << name << ": " << result.error().message;
    return Root{};
  }
  return std::move(result).value();
}

// Our encoding of `root`, read by protoc's parser, equals the fixture read by
// the same parser. `adjust` edits the fixture's message first (for what we
// deliberately never write).
template <class Mirror, class Root, class Adjust>
void ExpectProtocReadsTheSame(std::string_view name, const Root& root, Adjust adjust) {
#if VYK_CODEC_TABLE_MIRROR
  Mirror expected;
  // A fatal assertion leaves just this helper, not the test that called it. The tests here make
  // this call their last step, so nothing runs on after it.
  ASSERT_TRUE(expected.ParseFromString(TableFixture(name)));
  // The edit touches the expected message alone. If our encoder wrote a field that `adjust`
  // clears, `actual` would still carry it and the comparison would fail.
  adjust(expected);
  Mirror actual;
  // Both sides are compared as parsed messages, not as bytes, so field order, split runs of a
  // repeated field and packed or unpacked lists may differ between the fixture and our output
  // without failing the test.
  ASSERT_TRUE(actual.ParseFromString(EncodeTable(root)));
  std::string differences;
  google::protobuf::util::MessageDifferencer differencer;
  // The report target has to be set before Compare, which fills the string as it walks the two
  // messages. The string must also outlive that call.
  differencer.ReportDifferencesToString(&differences);
  // With the differencer's default settings the order of repeated elements counts, so a list that
  // comes back in another order is a failure.
  EXPECT_TRUE(differencer.Compare(expected, actual)) << name << ":\n" << differences;
#else
  (void)name;
  (void)root;
  (void)adjust;
  // The skip comes after the test's own checks of the decoded values, so those still run in a
  // build without libprotobuf, and a failure among them still fails the test.
  GTEST_SKIP() << "built without libprotobuf: the reference parser is missing";
#endif
}

// For fixtures that must match in full: passes an `adjust` that does nothing. The caller names
// just Mirror; Root is deduced from the argument.
template <class Mirror, class Root>
void ExpectProtocReadsTheSame(std::string_view name, const Root& root) {
  ExpectProtocReadsTheSame<Mirror>(name, root, [](Mirror&) {});
}

#if VYK_CODEC_TABLE_MIRROR
namespace mt = ::mirror::tables;
#define VYK_MIRROR(NAME) mt::NAME
#else
// Stands in for the generated message classes, which don't exist in this build. The macro below
// drops its argument, so a test can name a mirror type without the generated header and still
// compile.
struct NoMirror {};
#define VYK_MIRROR(NAME) NoMirror
#endif

TEST(TableFixtures, Achievements) {
  const auto storage = DecodeFixture<AchievementGameDataStorage>("achievements");
  ASSERT_EQ(storage.achievementById.size(), 2U);
  // Key 0 must survive as an ordinary key, and its entry must be a present object that has no
  // rewards list, not an absent entry.
  EXPECT_TRUE(storage.achievementById.at(0).has_value());
  EXPECT_FALSE(storage.achievementById.at(0)->rewards.has_value());
  const AchievementData& hq = *storage.achievementById.at(1204);
  EXPECT_EQ(hq.Reference, "ACH_BUILD_HQ");
  // Written-but-empty and never-written strings are two states: SkipConditionRef holds "", while
  // SocialRef on the next line holds no value. Many checks in these tests guard this difference.
  EXPECT_EQ(hq.SkipConditionRef, std::string());
  EXPECT_FALSE(hq.SocialRef.has_value());
  EXPECT_EQ(*hq.rewards, (std::vector<Obtainable>{{3, 2, 500}, {1, 0, -1}}));
  ExpectProtocReadsTheSame<VYK_MIRROR(AchievementGameDataStorage)>("achievements", storage);
}

TEST(TableFixtures, Alliance) {
  const auto storage = DecodeFixture<AllianceGameDataStorage>("alliance");
  ASSERT_EQ(storage.allianceBannerData->size(), 2U);
  EXPECT_EQ((*storage.allianceBannerData)[1].ImageName, std::string());
  const auto& style = (*storage.allianceRankNameStyleData)[0];
  EXPECT_EQ(style.rankIdToTextId->at(0), "rank_recruit");
  // Key 5 is in the map but has no value. Dropping such a key while decoding would make this
  // lookup fail.
  EXPECT_FALSE(style.rankIdToTextId->at(5).has_value());
  const auto& variable = *storage.allianceVariableByName.at("MaxMercenariesPerRally");
  ASSERT_NE(variable.BoostableLong, nullptr);
  EXPECT_EQ(variable.BoostableLong->Value, 25);
  EXPECT_EQ(variable.BoostableLong->BoostableBy, "Alliance");
  // The trailing 0 is a real element of the list. Skipping default values inside repeated fields
  // would leave {4}.
  EXPECT_EQ(variable.BoostableLong->boostIds, (std::vector<int32_t>{4, 0}));
  const auto& level = *storage.researchById.at(3)->dataByResearchLevel.at(1);
  EXPECT_EQ(level.costTargets[0].AllianceBoostedPointsRequired->Value, 1.5F);
  EXPECT_EQ(level.allianceBoosts[0].additive, 100);
  const auto& costs = *storage.researchCostsByCostIdThenLevel.at(7);
  EXPECT_EQ(costs.at(1)->Obtainable->Amount, 10);
  EXPECT_FALSE(costs.at(2).has_value());
  const auto& request = storage.requestById.at(4)->requests[0];
  EXPECT_EQ(request.RequestLevel->Value, 3);
  // Larger than the int32_t maximum of 2147483647. Cut to 32 bits, it would read as -294967296.
  EXPECT_EQ(request.EnergyCost->Value, 4000000000);
  const auto& obtainables = *storage.requestObtainablesByIdThenLevel.at(8);
  EXPECT_EQ(obtainables.at(3)->size(), 2U);
  EXPECT_EQ((*obtainables.at(3))[1].SubType, -1);
  EXPECT_FALSE(obtainables.at(4).has_value());
  ExpectProtocReadsTheSame<VYK_MIRROR(AllianceGameDataStorage)>("alliance", storage);
}

TEST(TableFixtures, AssetMapping) {
  const auto mapping = DecodeFixture<AssetBundleNameMapping>("asset_mapping");
  // The last name is empty and still counts, so the list has three elements. The bundle checked
  // next has no list at all, which is not the same as an empty list.
  EXPECT_EQ(*mapping.bundleToAssetMapping.at("ui_common"),
            (std::vector<std::string>{"btn_ok", "btn_cancel", ""}));
  EXPECT_FALSE(mapping.bundleToAssetMapping.at("empty_bundle").has_value());
  ExpectProtocReadsTheSame<VYK_MIRROR(AssetBundleNameMapping)>("asset_mapping", mapping);
}

TEST(TableFixtures, Battle) {
  const auto storage = DecodeFixture<BattleGameDataStorage>("battle");
  // Two runs of field 1 around field 2 make one array, in file order.
  ASSERT_EQ(storage.projectiles->size(), 2U);
  // The second run must add to the first. If it replaced the array, the size above would be 1; if
  // the runs were swapped, the rocket would be at index 0.
  EXPECT_EQ((*storage.projectiles)[1].Reference, "rocket");
  EXPECT_EQ((*storage.projectiles)[1].ExplosiveForce, -3.0F);
  const auto& fx = *(*storage.fxLoadout)[0].FXList;
  EXPECT_TRUE(fx[0].parent);
  EXPECT_EQ(fx[0].ui, std::string());
  EXPECT_FALSE(fx[1].eventName.has_value());
  ExpectProtocReadsTheSame<VYK_MIRROR(BattleGameDataStorage)>("battle", storage);
}

TEST(TableFixtures, Buildings) {
  const auto storage = DecodeFixture<BuildingDataStorage>("buildings");
  ASSERT_EQ(storage.buildings->size(), 2U);
  const BuildingData& hq = (*storage.buildings)[0];
  EXPECT_EQ(hq.DebugName, std::string());
  EXPECT_TRUE(hq.Moveable);
  const BuildingLevelData& level = *hq.dataByLevel->at(0);
  EXPECT_EQ(level.RequirementToUpgrade->premiumCosts->at(0).Amount, 5);
  // A stored 0 must be found under its key, as opposed to the "empty" key on the next line, which
  // is present without a value.
  EXPECT_EQ(level.cooldownByGiftTree->at("tree"), 0);
  EXPECT_FALSE(level.instantClaimCooldownCostsByGiftTree->at("empty").has_value());
  EXPECT_EQ(level.producedPerHour->at(0).Amount->Value, 360);
  EXPECT_EQ(level.producedPerHour->at(0).Amount->boostIds, (std::vector<int32_t>{12}));
  EXPECT_EQ(hq.DisplayPackage->contents.at("Icon"), "hq");
  EXPECT_EQ(*hq.StatefulDisplayReferences->at("idle"), (std::vector<std::string>{"upgrade", "info"}));
  EXPECT_FALSE(hq.StatefulDisplayReferences->at("busy").has_value());
  // A building with no level data keeps an absent map, not an empty one.
  EXPECT_FALSE((*storage.buildings)[1].dataByLevel.has_value());
  EXPECT_EQ(*storage.props, (std::vector<std::string>{"tree_01"}));
  ExpectProtocReadsTheSame<VYK_MIRROR(BuildingDataStorage)>("buildings", storage);
}

TEST(TableFixtures, DisplayPackages) {
  const auto storage = DecodeFixture<DisplayPackageDataStorage>("display_packages");
  EXPECT_EQ(storage.obtainablePackages.at(1)->at(0)->contents.at("LocNameReference"), "res_food");
  // Absence is checked at both depths: here inner key 2 under outer key 1 has no package, and on
  // the next line outer key 9 has no inner map.
  EXPECT_FALSE(storage.obtainablePackages.at(1)->at(2).has_value());
  EXPECT_FALSE(storage.obtainablePackages.at(9).has_value());
  // Here the package itself is present and just its contents are empty, unlike the absent entries
  // above.
  EXPECT_TRUE(storage.buildingPackages.at(0)->contents.empty());
  const auto& hq = storage.buildingPackages.at(100)->contents;
  EXPECT_EQ(hq.at("RarityColor"), std::string());
  EXPECT_FALSE(hq.at("Empty").has_value());
  EXPECT_EQ(storage.generalPackages.at(-1)->contents.at("a"), "b");
  EXPECT_EQ(storage.generalPackageGroups.at(17)->size(), 2U);
  EXPECT_FALSE(storage.generalPackageGroups.at(18).has_value());
  // The largest int32_t key. Together with key -1 above, it covers negative keys and the top of
  // the range.
  EXPECT_TRUE(storage.realmPackages.contains(2147483647));
  ExpectProtocReadsTheSame<VYK_MIRROR(DisplayPackageDataStorage)>("display_packages", storage);
}

TEST(TableFixtures, GlobalTypes) {
  const auto storage = DecodeFixture<GlobalTypeGameDataStorage>("global_type");
  EXPECT_EQ(storage.typeById.at(0), "None");
  EXPECT_FALSE(storage.typeById.at(2).has_value());
  EXPECT_EQ(storage.idByType.at("None"), 0);
  EXPECT_EQ(storage.resourceIdByType.at("Food"), 0);
  // Both keys and the value are 0, so an entry made up wholly of default values must still be kept
  // at every level of the nesting.
  EXPECT_EQ(storage.valueLookup.at(1)->at(0)->at(0), 0);
  EXPECT_EQ(storage.valueLookup.at(1)->at(0)->at(5), 9000000000);
  EXPECT_FALSE(storage.valueLookup.at(1)->at(7).has_value());
  EXPECT_FALSE(storage.valueLookup.at(2).has_value());
  EXPECT_EQ(storage.combatCategories, (std::vector<std::string>{"infantry", ""}));
  // typeid of the dereferenced pointer gives the object's dynamic type, so this demands exactly
  // SkillScaleData; a derived class would fail here. The cast on the next line then demands the
  // boost class.
  EXPECT_EQ(typeid(*storage.scaleDataByCategory.at("infantry")), typeid(SkillScaleData));
  const auto* boosted = dynamic_cast<const SkillBoostData*>(storage.scaleDataByCategory.at("boosted").get());
  ASSERT_NE(boosted, nullptr);
  EXPECT_EQ(boosted->BoostFormula, "x*2");
  EXPECT_EQ(boosted->LevelMaxValueBonus, 3.0F);
  EXPECT_EQ(*storage.genericObtainableSubTypeByType.at(4), (std::vector<int32_t>{0, 12, -3}));
  EXPECT_FALSE(storage.genericObtainableSubTypeByType.at(5).has_value());
  EXPECT_EQ(storage.telemetryButtonByScriptingTag.at("tag"), std::string());
  // Both configurations of the same language and platform survive, in order.
  ASSERT_EQ(storage.tolvData.size(), 2U);
  EXPECT_EQ(storage.tolvData[0].GameID, 1234);
  EXPECT_EQ(storage.tolvData[0].PrivacyPolicyURL, std::string());
  EXPECT_FALSE(storage.tolvData[0].LiveChatURL.has_value());
  EXPECT_EQ(storage.tolvData[1].GameID, 1235);
  // The secret key is read past and never written back.
  EXPECT_EQ(EncodeTable(storage).find("do-not-keep-me"), std::string::npos);
#if VYK_CODEC_TABLE_MIRROR
  // The lambda names a generated type and calls its members, which NoMirror lacks, so the whole
  // call sits inside the #if. Without the mirror this test ends here and isn't marked as skipped.
  ExpectProtocReadsTheSame<mt::GlobalTypeGameDataStorage>(
      "global_type", storage, [](mt::GlobalTypeGameDataStorage& expected) {
        // Iterates by reference because the fields must be cleared in `expected` itself; clearing
        // copies would leave the key in place and the comparison would fail.
        for (auto& tolv : *expected.mutable_tolvdata()) tolv.clear_secretkey();
      });
#endif
}

TEST(TableFixtures, PackedSubtypeListsReadLikeUnpackedOnes) {
  const auto storage = DecodeFixture<GlobalTypeGameDataStorage>("global_type_packed");
  // The same values that the unpacked fixture gives for key 4, so the layout of the list on the
  // wire makes no difference to the result.
  EXPECT_EQ(*storage.genericObtainableSubTypeByType.at(4), (std::vector<int32_t>{0, 12, -3}));
  ExpectProtocReadsTheSame<VYK_MIRROR(GlobalTypeGameDataStorage)>("global_type_packed", storage);
}

TEST(TableFixtures, GameVariables) {
  const auto storage = DecodeFixture<GameVariablesDataStorage>("global_variables");
  EXPECT_EQ(storage.Variables.at("marchSpeedPerTile"), "1.25");
  EXPECT_EQ(storage.Variables.at("contentMaximumLevel"), std::string());
  EXPECT_FALSE(storage.Variables.at("unset").has_value());
  const auto& queue = *storage.PlayerVariableByName.at("MaxQueue");
  EXPECT_EQ(queue.BoostableLong->Value, 2);
  EXPECT_EQ(queue.BoostableLong->BoostableBy, "Player");
  // The variable exists but has no boostable number, which shows as a null pointer inside a
  // present entry.
  EXPECT_EQ(storage.PlayerVariableByName.at("Plain")->BoostableLong, nullptr);
  ExpectProtocReadsTheSame<VYK_MIRROR(GameVariablesDataStorage)>("global_variables", storage);
}

TEST(TableFixtures, IndependentMenus) {
  const auto storage = DecodeFixture<IndependentMenuGameDataStorage>("independent_menus");
  const auto& menus = *storage.ButtonReferencesByMenuThenByLocation;
  EXPECT_EQ(*menus.at("hud")->at("left"), (std::vector<std::string>{"btn_mail", "btn_quests"}));
  EXPECT_FALSE(menus.at("hud")->at("right").has_value());
  EXPECT_FALSE(menus.at("empty_menu").has_value());
  ExpectProtocReadsTheSame<VYK_MIRROR(IndependentMenuGameDataStorage)>("independent_menus", storage);
}

TEST(TableFixtures, Items) {
  const auto storage = DecodeFixture<ItemGameDataStorage>("items");
  const auto& items = *storage.items;
  ASSERT_EQ(items.size(), 7U);
  EXPECT_EQ(typeid(*items[0]), typeid(PlayerItemData));
  EXPECT_EQ(items[0]->DebugName, "plain");
  // protoc writes base fields before the subtype field: they are carried over.
  EXPECT_EQ(typeid(*items[1]), typeid(PlayerConsumableItemData));
  EXPECT_EQ(items[1]->ItemId, 2);
  // A reference cast throws std::bad_cast when the class is wrong, and gtest reports that as a
  // failure, so no null check is needed. The amount is beyond even an unsigned 32-bit number.
  EXPECT_EQ(dynamic_cast<const PlayerAmountItemData&>(*items[2]).Amount, 5000000000);
  EXPECT_EQ(items[2]->UseCase(), ItemUseCase::SpeedUp);
  // The raw number is kept as read, negative values included.
  EXPECT_EQ(items[3]->useCaseType, -7);
  EXPECT_EQ(dynamic_cast<const PlayerPercentItemData&>(*items[3]).Percent, 0.25F);
  EXPECT_EQ(dynamic_cast<const PlayerResourceItemData&>(*items[4]).Resource->ResourceType, 2);
  EXPECT_TRUE(items[4]->IsIndependent);
  const auto& boost = dynamic_cast<const PlayerBoostItemData&>(*items[5]);
  EXPECT_EQ(boost.TemporaryBoost->DurationSeconds, 3600);
  EXPECT_EQ(boost.TemporaryBoost->Boost->percent, 10.0F);
  const auto& tree = dynamic_cast<const ProbabilityTreeItemData&>(*items[6]);
  EXPECT_EQ(tree.ProbabilityTree, "chest_tree");
  EXPECT_EQ(tree.Condition, std::string());
  EXPECT_EQ(tree.useCaseType, 99);
  EXPECT_EQ(tree.DataValueType, ItemValueType::ProbabilityTree);
  EXPECT_FALSE(storage.CollectionMap->at("none").has_value());
  ExpectProtocReadsTheSame<VYK_MIRROR(ItemGameDataStorage)>("items", storage);
}

TEST(TableFixtures, MapTiles) {
  const auto storage = DecodeFixture<MapTileGameDataStorage>("map_tiles");
  ASSERT_EQ(storage.baseTileList.size(), 2U);
  EXPECT_EQ(typeid(*storage.baseTileList[0]), typeid(TileDataBase));
  EXPECT_EQ(dynamic_cast<const RandomTileData&>(*storage.baseTileList[1]).Count, 3);
  EXPECT_EQ(storage.resourceTileList[0]->TileResourceType, 1);
  EXPECT_EQ(storage.resourceTileList[0]->NameTextID, "tile_food");
  EXPECT_EQ(storage.resourceTileList[1]->Level, 0);
  EXPECT_EQ(storage.MarchingArmyTile->TemplateName, "march");
  // A single tile field is polymorphic as well: the decoded object has to be exactly a
  // ResourceTileData.
  EXPECT_EQ(typeid(*storage.StationaryArmyTile), typeid(ResourceTileData));
  EXPECT_EQ(storage.npcTileList[0]->Count, 5);
  EXPECT_FALSE(storage.MapTileMenuButtons->at("player_base")->at("other").has_value());
  ExpectProtocReadsTheSame<VYK_MIRROR(MapTileGameDataStorage)>("map_tiles", storage);
}

TEST(TableFixtures, Mercenaries) {
  const auto root = DecodeFixture<MercenariesData>("mercenaries");
  const auto& level = *root.levelDataByProgressionId.at(0)->at(0);
  EXPECT_EQ(level.expForNextLevel, 3000000000);
  EXPECT_EQ(level.troopLimit, 5000000000);
  EXPECT_FALSE(root.levelDataByProgressionId.at(0)->at(1).has_value());
  EXPECT_FALSE(root.levelDataByProgressionId.at(77).has_value());
  ASSERT_EQ(root.mercenaries.size(), 2U);
  const MercenaryData& anna = root.mercenaries[0];
  EXPECT_EQ(anna.Id, -123456);  // stored as read, never derived from the reference
  ASSERT_EQ(anna.gearSlots.size(), 2U);  // runs 13, 14, 13 make one array
  // The slot from the later run of field 13 follows the earlier one, so the array keeps file order
  // across the field 14 between them.
  EXPECT_EQ(anna.gearSlots[1].SlotId, 2);
  EXPECT_EQ(anna.skillData[0].unlockCost[0].Amount, 50);
  EXPECT_EQ(anna.Acquisition->requiredIntel, 10);
  EXPECT_TRUE(root.mercenaries[1].gearSlots.empty());
  EXPECT_EQ(root.partyData.at("raiders")->members[0].ArmyGroup, -1);
  EXPECT_FALSE(root.partyData.at("ghost").has_value());
  ExpectProtocReadsTheSame<VYK_MIRROR(MercenariesData)>("mercenaries", root);
}

TEST(TableFixtures, Skills) {
  const auto root = DecodeFixture<SkillDataRoot>("skills");
  const SkillData& zero = *root.skillsById.at(0);
  EXPECT_TRUE(zero.DisplayPackage.has_value());
  EXPECT_EQ(*zero.effects, (std::vector<std::string>{"burn", ""}));
  EXPECT_FALSE(root.skillsById.at(-5)->effects.has_value());
  const EffectData& burn = *root.effectsByName.at("burn");
  EXPECT_EQ(burn.StackData->GlobalStack, 3);
  EXPECT_EQ(burn.tags, (std::vector<std::string>{"fire", ""}));
  const SkillActionData& apply = *root.actionsByName.at("apply_burn");
  EXPECT_EQ(apply.Value, 10.0F);
  EXPECT_EQ(apply.LevelMaxValueBonus, -2.0F);
  EXPECT_EQ(apply.Target->Limit, 2);
  EXPECT_EQ(apply.Condition->ConditionReference, "is_vehicle");
  EXPECT_EQ(apply.Condition->Value, 1.0F);
  // A power scale can itself be a modifier with its own power scale. The checks go down two
  // levels: the "nested" modifier first, then the scale of 0.5 inside it.
  const auto* inner = dynamic_cast<const SkillModifierData*>(apply.PowerScale.get());
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(inner->ScaleType, "nested");
  EXPECT_EQ(inner->PowerScale->Value, 0.5F);
  // An action with no fields set must still be an object, not a null pointer.
  EXPECT_NE(root.actionsByName.at("empty_action"), nullptr);
  EXPECT_NE(dynamic_cast<const SkillBoostData*>(root.modifiersByName.at("dmg_up")->PowerScale.get()), nullptr);
  const auto& costs = *root.skillUpgradeCostsPerLevelByReference.at("prog");
  EXPECT_EQ(costs.at(0)->size(), 2U);
  // Level 1 is listed without costs, and the "no_levels" reference on the next line has no level
  // map at all; level 0 above holds two costs.
  EXPECT_FALSE(costs.at(1).has_value());
  EXPECT_FALSE(root.skillUpgradeCostsPerLevelByReference.at("no_levels").has_value());
  ExpectProtocReadsTheSame<VYK_MIRROR(SkillDataRoot)>("skills", root);
}

TEST(TableFixtures, Texts) {
  const auto storage = DecodeFixture<GameText::GameTextDataStorage>("text_en");
  EXPECT_EQ(storage.LanguageData->Symbol, "EN");
  EXPECT_EQ(storage.LanguageData->SysLangID, 0);
  const auto& texts = *storage.TextData;
  EXPECT_EQ(texts.at("LOC_HELLO")->Text, "Hello, {0}!");
  EXPECT_EQ(texts.at("LOC_EMPTY")->Text, std::string());
  // The entry's own ID may differ from its map key, and it is kept as read instead of being filled
  // from the key.
  EXPECT_EQ(texts.at("LOC_KEY")->ID, "LOC_OTHER_ID");
  EXPECT_FALSE(texts.at("LOC_KEY")->Text.has_value());
  EXPECT_FALSE(texts.at("LOC_NONE").has_value());
  // The literal is split because a hex escape takes every hex digit that follows: without the
  // break, \x9f and the letter e would be read as one escape, \x9fe. The text mixes one-, two- and
  // four-byte UTF-8 sequences.
  EXPECT_EQ(texts.at("LOC_UTF8")->Text, "Gr\xc3\xbc\xc3\x9f" "e \xf0\x9f\x98\x80");
  ExpectProtocReadsTheSame<VYK_MIRROR(GameTextDataStorage)>("text_en", storage);
}

}  // namespace
}  // namespace vyk::codec

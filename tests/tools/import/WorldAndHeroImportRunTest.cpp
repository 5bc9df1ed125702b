// The alliance, world, logic and hero importers as the import tool runs them: each test writes a
// small world of design tables to a scratch data folder, runs the driver's own rows of those
// importers over it (ImportRun::Build, the run without writing), and compares what the run would
// write with hand-written expected files under fixtures/world_and_heroes/: the JSON views byte
// for byte, game data files of plain records byte for byte against protoc's encoding of their
// expected text, and those of record families (trees, skills), whose subtype parts the game's
// codec writes ahead of the base fields, decoded by protoc against the table mirrors.
// Bad tables go through the same run and must come back as one clear error each, and the tool
// must then write nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "tests/tools/import/ImportTestSupport.h"
#include "tools/import/ImportRun.h"

namespace vyk::import {
namespace {

using namespace testing_support;

// The fixture folder is found from __FILE__, the path the compiler was given for this source, so
// the source tree must still be there when the tests run. If that path is relative, the working
// directory decides whether it resolves.
const fs::path kExpected = fs::path(__FILE__).parent_path() / "fixtures" / "world_and_heroes";

// The tables the obtainable builders and the boost groups resolve against, and the three tables
// the run's closing steps read (the test table, the boost groups, the bad words).
NamedTables RunTables() {
  // Starts from the shared tables of the support header and adds two of a single row each, which
  // gives the closing steps something to read without bringing in records that a test would have
  // to account for.
  NamedTables tables = GlobalTables();
  tables.push_back({"TestData.tsv", {{"ID", "IntNumber", "NameString", "Time", "IsBool", "MyEnum"}}});
  tables.push_back({"BadWords.tsv", {{"en"}}});
  return tables;
}

// References other tables point at.
NamedTables ReferenceTables() {
  // The names here are what the tests' own tables may refer to without defining them: Ready,
  // Daily, Loot, Other, Stamina, Focus and Claim. Claim's rows are split by an Other row, so its
  // full list of 30 Gems, 2000 Food and 150 Steel comes out only when rows are gathered by
  // reference and not by adjacency. Renaming an entry breaks each test that leans on it.
  return {{"Conditions.tsv", {{"Reference", "Type", "SubType"}, {"Ready", "None", ""}}},
          {"Calendar.tsv", {{"reference"}, {"Daily"}}},
          {"Probability_Trees.tsv", {{"reference", "child"}, {"Loot", "x"}, {"Other", "y"}}},
          {"Energy.tsv", {{"reference"}, {"Stamina"}, {"Focus"}}},
          {"CostsGeneric.tsv",
           {{"reference", "type", "subType", "amount"},
            {"Claim", "Currency", "Gems", "30"},
            {"Claim", "Resource", "Food", "2000"},
            {"Other", "Resource", "Wood", "1"},
            {"Claim", "Resource", "Steel", "150"}}}};
}

// Ties a test's three steps together: Import writes the tables and runs the importers, its result
// goes to an Expect helper, and the errors it leaves in the fixture are read there too. Import
// must therefore come first. GoogleTest builds a new fixture object for each test, so errors do
// not carry over from one test to the next.
class WorldAndHeroRun : public ScratchFolder {
 protected:
  // Writes the tables (later ones replace earlier ones of the same name) below
  // DATA/TSVs/World and runs the driver's rows named pImporters over them, in the driver's
  // order; answers the outputs by path below OUT and keeps the run's errors.
  std::map<std::string, std::string> Import(const std::vector<std::string_view>& pImporters,
                                            const NamedTables& pTables) {
    // Keyed by file name, so a table given by a test replaces the shared one whole; rows are not
    // merged. A test that brings its own Conditions.tsv must repeat Ready if it still needs it, as
    // the marchless test does.
    std::map<std::string, Rows> byName;
    // The order of this list is the precedence: run tables first, then the reference tables, then
    // the test's own, each overwriting what came before under the same name.
    for (const NamedTables& set : {RunTables(), ReferenceTables(), pTables}) {
      for (const auto& [name, rows] : set) byName[name] = rows;
    }
    // Every table goes to the World folder whatever its subject, which is why the errors expected
    // from these runs begin with TSVs/World. Files are added or overwritten here but not removed,
    // so a table from an earlier call in the same test stays on disk.
    for (const auto& [name, rows] : byName) WriteFile(root / "data" / "TSVs" / "World" / name, Tsv(rows));
    std::vector<ImportRun::Importer> rows;
    // Walks the driver's list and not pImporters, so the rows keep the driver's order however a
    // test lists the names. An importer that depends on an earlier one is then run as the tool
    // would run it.
    for (const ImportRun::Importer& row : ImportRun::Importers()) {
      if (std::find(pImporters.begin(), pImporters.end(), row.name) != pImporters.end()) rows.push_back(row);
    }
    // A misspelt or dropped importer name matches no row and would otherwise just shorten the run.
    // Comparing the counts makes that a failure of its own, ahead of the puzzling missing outputs
    // it would cause later.
    EXPECT_EQ(rows.size(), pImporters.size()) << "an importer the driver does not run";
    ImportRun run({(root / "data").string(), (root / "out").string()});
    // Each run starts from an empty list, so a test that calls Import repeatedly, such as the one
    // over the bad tables, does not count the errors of an earlier run.
    errors.clear();
    return run.Build(errors, rows);
  }

  static std::string Expected(const std::string& pName) {
    // A missing fixture is reported by its name here. ASSERT_TRUE is not possible because it
    // returns without a value and this method answers a string, so the read below is still tried.
    EXPECT_TRUE(fs::exists(kExpected / pName)) << pName;
    return ReadFile(kExpected / pName);
  }

  // The outputs must be exactly the expected files (and the run free of errors).
  void ExpectJsonViews(const std::map<std::string, std::string>& pOutputs, const std::vector<std::string>& pNames) {
    // Compared as a whole list and not by its size, so a failure prints the messages themselves.
    // This check also gives the tables their force: a row meant to be skipped often holds values
    // that would be faults if it were read.
    EXPECT_EQ(errors, std::vector<std::string>{});
    // Looks only at the names it is given. Other outputs of the run, such as those of the closing
    // steps, pass without comparison, so a test must list each view it wants checked.
    for (const std::string& name : pNames) {
      const auto found = pOutputs.find("json/" + name);
      // Guards the dereference below, as reading through the end iterator is undefined. ASSERT
      // leaves this helper only: the names after the missing one are not compared, but the calling
      // test goes on with its next line.
      ASSERT_NE(found, pOutputs.end()) << name;
      EXPECT_EQ(found->second, Expected(name)) << name;
    }
  }

#ifdef VYK_PROTOC
  // A game data file of the run, decoded by protoc, must read as the expected text.
  void ExpectDecodesAs(const std::map<std::string, std::string>& pOutputs, const std::string& pFile,
                       const std::string& pProto, const std::string& pMessage, const std::string& pExpectedText) {
    const auto found = pOutputs.find("game_data/" + pFile);
    ASSERT_NE(found, pOutputs.end()) << pFile;
    // protoc works on files, while the run's outputs exist only in memory, so the bytes are first
    // put into the scratch folder, directly below root and apart from the out folder.
    const fs::path written = root / pFile;
    WriteFile(written, found->second);
    // Comparing the decoded text leaves the order of the fields on the wire out of the check,
    // which a comparison of bytes could not do for these files.
    const CommandResult decoded = ProtocDecodeTable(written, pProto, pMessage);
    EXPECT_EQ(decoded.exitCode, 0) << decoded.output;
    EXPECT_EQ(decoded.output, Expected(pExpectedText)) << pFile;
  }

  // A game data file of a table without record families must be byte for byte what protoc
  // encodes from the expected text.
  void ExpectEncodedAs(const std::map<std::string, std::string>& pOutputs, const std::string& pFile,
                       const std::string& pProto, const std::string& pMessage, const std::string& pExpectedText) {
    const auto found = pOutputs.find("game_data/" + pFile);
    ASSERT_NE(found, pOutputs.end()) << pFile;
    // The reverse of ExpectDecodesAs: here the expected text is turned into bytes. The suffix
    // marks the scratch file as protoc's encoding and not the importer's.
    const fs::path encoded = root / (pFile + ".expected");
    // protoc reads the text from standard input and writes the encoding to standard output when it
    // encodes, hence the two redirections, which need a shell to carry them out. The proto file
    // has to lie below the folder given with -I, so both are built from the same directory, and
    // each path is quoted in case it holds spaces.
    const CommandResult result =
        RunCommand(std::string(VYK_PROTOC) + " --encode=mirror.tables." + pMessage + " -I " +
                   Quoted(VYK_TABLE_PROTO_DIR) + " " + Quoted(fs::path(VYK_TABLE_PROTO_DIR) / pProto) + " < " +
                   Quoted(kExpected / pExpectedText) + " > " + Quoted(encoded));
    // Must stop here on a failure: the shell creates the output file even when protoc fails, so
    // the comparison below would run against an empty or partial file and hide the real message.
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(found->second, ReadFile(encoded)) << pFile;
  }
#endif

  // Replaced by each call of Import and read by the tests afterwards; it holds the errors of the
  // latest run only.
  std::vector<std::string> errors;
};

// --- alliance ---

TEST_F(WorldAndHeroRun, AllianceTablesGiveTheExpectedView) {
  // Lab shows the cost rule from both sides: level 1 names Gift in the first cost column and costs
  // 100 Food, while level 2 has Gift only in the second column and so costs nothing. The banner
  // without an ID sits between two good ones, so reading has to go on past it. Numbers come in
  // several spellings, "1,500" and "10%" among them. Gift, Ask, Give and Lab link the tables, so a
  // rename in one needs the same in the others.
  const auto outputs = Import(
      {"AllianceJSONData"},
      {{"AllianceBanner.tsv", {{"ID", "ImageName"}, {"1", "flag_a"}, {"", "no key"}, {"2", "flag_b"}}},
       {"AllianceRankNames.tsv",
        {{"StyleID", "StyleName", "StyleTextID", "Rank5", "Rank4", "Rank3", "Rank2", "Rank1"},
         {"1", "Knights", "style_knights", "r5", "r4", "r3", "r2", "r1"}}},
       {"AllianceVariables.tsv",
        {{"Variable", "Value", "Boosts"},
         {"MaxMercenariesPerRally", "3", ""},
         {"MaxMercenariesInReinforcement", "1,500", "Farm"}}},
       {"AllianceResearchCosts.tsv",
        {{"Reference", "PlayerLevel", "PointContribution", "PointContributionBoosts", "Type", "SubType", "Amount"},
         {"Gift", "1", "10%", "", "Resource", "Food", "100"}}},
       // Level 2: the first cost column empty ends the costs, although the second is filled.
       {"AllianceResearchLevelData.tsv",
        {{"AllianceResearchReference", "Level", "PointsRequired", "PointsRequiredBoosts", "CostReference1",
          "CostReference2"},
         {"Lab", "1", "100", "Mine", "Gift", ""},
         {"Lab", "2", "200", "", "", "Gift"}}},
       {"AllianceResearchBoosts.tsv",
        {{"AllianceResearchReference", "Level", "Type", "Boost", "Additive", "Percent"},
         {"Lab", "1", "Player", "Grow", "1", "2%"}}},
       // The second row of the request names another energy: the first row's is kept.
       {"AllianceRequest.tsv",
        {{"Reference", "RequestObtainables", "ContributionRewardObtainables", "Condition", "Energy", "EnergyCost",
          "EnergyCostBoosts", "RequestLevel", "RequestLevelBoosts"},
         {"Drive", "Ask", "Give", "", "Stamina", "5", "", "2", ""},
         {"Drive", "Ask", "Give", "Ready", "Focus", "6", "Mine", "3", ""}}},
       {"AllianceRequestObtainables.tsv",
        {{"Reference", "Level", "Type", "SubType", "Amount"},
         {"Ask", "1", "Resource", "Food", "10"},
         {"Give", "1", "Currency", "Gems", "1"},
         {"Give", "1", "Resource", "Wood", "2"}}}});
  ExpectJsonViews(outputs, {"AllianceData.json"});
  // The client's file is checked for presence only. In this test the values are pinned by the JSON
  // view, so a change that touches nothing but the encoding would not show here.
  EXPECT_TRUE(outputs.contains("game_data/AllianceData.bytes"));
}

// --- relic cities ---

TEST_F(WorldAndHeroRun, RelicCityTablesGiveTheExpectedView) {
  // The row without a reference names the calendar "Nothing", which Calendar.tsv lacks. Since the
  // run must be free of errors, such a row has to be skipped before its cells are looked up. Gift
  // spans two rows with different trees, cooldowns and costs, the first of them the Claim list
  // whose entries are not adjacent. Held boosts Store twice, once for the alliance and once for
  // the player, so boost name alone does not identify a row.
  const auto outputs = Import(
      {"RelicCityJSONData"},
      {{"RelicCity.tsv",
        {{"Reference", "Calendar", "AttackCondition", "OwnershipSafePeriod", "GenerationTree"},
         {"Ruins", "Daily", "", "30d", "Loot"},
         {"", "Nothing", "", "", ""},
         {"Keep", "Daily", "Ready", "1h", "Loot"}}},
       {"RelicCity_Boosts.tsv",
        {{"Reference", "Boost", "Additive", "Percent", "Type"},
         {"Held", "Grow", "0", "15%", "Player"},
         {"Held", "Store", "500", "0", "Alliance"},
         {"Held", "Store", "1", "0", "Player"}}},
       {"RelicCity_Gifts.tsv",
        {{"Reference", "ProbabilityTree", "CooldownTime", "InstantClaimCost", "Condition"},
         {"Gift", "Loot", "8h", "Claim", "Ready"},
         {"Gift", "Other", "1d", "Other", ""}}}});
  ExpectJsonViews(outputs, {"RelicCity.json"});
  EXPECT_TRUE(outputs.contains("game_data/RelicCity.bytes"));
}

// --- map tiles ---

TEST_F(WorldAndHeroRun, MapTileTablesGiveTheExpectedView) {
  // The two marching armies share type and subtype, have no level and differ only in template and
  // name text, so neither may be taken for a faulty duplicate. For City in state Own the buttons
  // end as Enter, an empty text and Info; nothing of the earlier Move remains. The conditions of
  // City's Enter button come in two rows, Ready and an empty cell, and the empty one must pass as
  // a reference to no condition.
  const auto outputs = Import(
      {"MapTilesJSONData"},
      {{"MapTiles.tsv",
        {{"type", "subType", "level", "randomization", "templateName", "nametextId"},
         {"Base", "", "1", "", "base_1", "txt_base"},
         {"Resource", "Wood", "2", "", "wood_2", "txt_wood"},
         {"Army", "Marching", "", "", "march_a", "txt_march_a"},
         {"Army", "Marching", "", "", "march_b", "txt_march_b"},
         {"Army", "PvE", "3", "", "npc_3", "txt_npc"},
         {"Army", "PvE", "4", "5", "npc_4", "txt_npc"},
         {"Raider", "", "1", "", "raider", "txt_raider"}}},
       // The later City/Own row replaces the earlier one; empty button cells stay as empty texts.
       {"MapEntityMenuButtons.tsv",
        {{"MapEntityReference", "MapEntityState", "ButtonReference1", "ButtonReference2", "ButtonReference3"},
         {"City", "Own", "Move", "", ""},
         {"City", "Enemy", "Attack", "Scout", ""},
         {"", "Own", "Nothing", "", ""},
         {"City", "Own", "Enter", "", "Info"},
         {"Camp", "Any", "Scout", "", ""}}},
       {"MenuButtonConditions.tsv",
        {{"EntityReference", "ButtonReference", "Condition"},
         {"City", "Enter", "Ready"},
         {"City", "Enter", ""},
         {"Camp", "Scout", ""}}}});
  ExpectJsonViews(outputs, {"MapTileData.json"});
  EXPECT_TRUE(outputs.contains("game_data/MapTileData.bytes"));
}

// --- the JSON-only map views ---

TEST_F(WorldAndHeroRun, MapGenerationNeutralArmiesAndResourcesGiveTheExpectedViews) {
  // The neutral army table is wide and regular, so its header is built in loops. It comes to 22
  // columns: 4 fixed, 4 troop pairs, 2 resource pairs and 6 rings. The data rows are written out
  // by hand and must follow the same order and count, or their values land under the wrong names.
  Rows pve = {{"ID", "NAME", "TRIBE", "LEVEL"}};
  // Type and amount alternate, TROOP_TYPE1, TROOP_AMOUNT1, TROOP_TYPE2 and so on, which is the
  // order the cells of the rows below are in.
  for (int n = 1; n <= 4; ++n) {
    pve[0].push_back("TROOP_TYPE" + std::to_string(n));
    pve[0].push_back("TROOP_AMOUNT" + std::to_string(n));
  }
  for (const char* column : {"RESOURCE_TYPE1", "RESOURCE_AMOUNT1", "RESOURCE_TYPE2", "RESOURCE_AMOUNT2"}) {
    pve[0].push_back(column);
  }
  for (int n = 1; n <= 6; ++n) pve[0].push_back("RING" + std::to_string(n) + "_AMOUNT");
  // Tank and Jeep each appear twice and the third troop has the amount 0. All four slots are named
  // because an empty troop type is a fault, as the bad table of the neutral armies shows.
  pve.push_back({"7", "Raiders", "2", "5", "Tank", "10", "Jeep", "20", "Tank", "0", "Jeep", "1", "Food", "100", "Wood",
                 "50", "1", "2", "3", "4", "5", "6"});
  // A row without an ID is skipped, whatever else it holds.
  pve.push_back({"", "Ghosts", "1", "1", "Nobody", "1", "Nobody", "1", "Nobody", "1", "Nobody", "1", "Gold", "1",
                 "Gold", "1", "1", "1", "1", "1", "1", "1"});
  // The rings are listed as 1, 14, 3, so the order of the rows is not the order of the rings. Half
  // the map width of 300 puts the end of ring 14 at 150. Trees such as ResTree and R14 are not in
  // Probability_Trees.tsv, yet the run must have no errors, so ring trees are taken without a
  // lookup, unlike the reward tree Loot of the Food resource. Likewise the Ghosts row names the
  // unit Nobody, which Unit.tsv lacks, and passes only because it is skipped before the lookup.
  const auto outputs = Import(
      {"MapJSONData", "MapNeutralArmyJSONData", "MapResourceJSONData"},
      {{"MapSpawnParameters.tsv",
        {{"variable", "value"},
         {"map_maxplayercount", "1000"},
         {"map_resourceplayer_tileratio", "2"},
         {"map_PVEplayer_tileratio", "50%"},
         {"ring1_distribution_ratio", "0.1"},
         {"map_width", "300"},
         {"map_ring1_start_distancefromcenter", "0"},
         {"map_ring2_start_distancefromcenter", "40"},
         {"custom_note", "7"},
         {"", "9"}}},
       // Ring 1: (1000 x 2 x 0.1) x 50% = 100 and (1000 x 0.5 x 0.1) x 0.999 = 49.95, cut to 49;
       // ring 14 ends at half the map width, ring 3 one before ring 4's start (which no row sets).
       {"MapGeneration.tsv",
        {{"Ring", "ResourceTree", "RaiderCampTree", "ResourceAmountPercent", "RaiderAmountPercent", "LevelMin",
          "LevelMax"},
         {"1", "ResTree", "CampTree", "50%", "0.999", "1", "5"},
         {"14", "R14", "C14", "1", "1", "20", "30"},
         {"3", "R3", "C3", "1", "1", "6", "9"}}},
       {"Map_AutoRealmSelection.tsv",
        {{"Evaluation", "RelativeLevel", "ValueMin", "ValueMax", "Points"},
         {"Power", "-1", "0.5", "150%", "20"},
         {"", "1", "1", "1", "1"}}},
       {"PvEData.tsv", pve},
       {"Unit.tsv", {{"Name", "ID"}, {"Tank", "11"}, {"Jeep", "12"}}},
       // The largest storage a 32-bit number holds; an empty reward tree is not checked.
       {"MapResources.tsv",
        {{"type", "level", "storage", "gatherRatePerSecond", "exhaustRewardTree"},
         {"Food", "1", "5000", "2.5", "Loot"},
         {"Steel", "2", "2147483647", "25%", ""}}}});
  ExpectJsonViews(outputs, {"Map.json", "PvEData.json", "MapResources.json"});
}

// --- conditions, gachas ---

TEST_F(WorldAndHeroRun, ConditionTablesGiveTheExpectedView) {
  // This test brings its own Conditions.tsv, which replaces the shared one. Strong is defined by
  // two rows with others between them, so its parts must be collected by reference. The rows
  // without a reference hold "Ignored" as a type and "maybe" as a truth value, and they must be
  // dropped before these are parsed. The display row "Unused" belongs to no condition and must not
  // be a fault either.
  const auto outputs = Import(
      {"ConditionJSONData"},
      {{"Conditions.tsv",
        {{"Reference", "Type", "SubType", "ValueOperation", "Value"},
         {"Ready", "None", "", "", ""},
         {"Strong", "Power", "", "GreaterThan", "50%"},
         {"", "Ignored", "x", "y", "z"},
         {"Tech", "TechName", "Smelting", "Equal", "1"},
         {"Strong", "PlayerHasTech", "", "Equal", "2"}}},
       {"Conditions_SuccessData.tsv", {{"Reference", "SucceedOnAny"}, {"Strong", "TRUE"}, {"", "maybe"}}},
       {"Conditions_DisplayPackage.tsv", {{"Reference", "icon"}, {"Strong", "bolt"}, {"Unused", "none"}}},
       {"TechDisplayPackage.tsv", {{"TechReference"}, {"Smelting"}}}});
  ExpectJsonViews(outputs, {"Conditions.json"});
  EXPECT_TRUE(outputs.contains("game_data/Conditions.bytes"));
}

// The two rows show both sides of the cost list. Quarter keeps 1 Gems and loses the 9 Food that
// stand after the gap, while Plain, whose gap comes third, keeps 2 Gold and 3 Food.
TEST_F(WorldAndHeroRun, GachaTableGivesTheExpectedView) {
  const auto outputs = Import(
      {"GachaJSONData"},
      {{"Gacha.tsv",
        {{"reference", "rewardTree", "modifierType", "modifierValue", "guaranteedRewardTree", "costType1",
          "costSubType1", "costAmount1", "costType2", "costSubType2", "costAmount2", "costType3", "costSubType3",
          "costAmount3"},
         // The empty second cost ends the costs; the guaranteed tree is not checked.
         {"Quarter", "Loot", "Percentage", "25%", "NoSuchTree", "Currency", "Gems", "1", "", "", "", "Resource",
          "Food", "9"},
         // No modifier type: None and 0, whatever the value cell holds.
         {"Plain", "Loot", "", "25%", "", "Currency", "Gold", "2", "Resource", "Food", "3", "", "", ""}}}});
  ExpectJsonViews(outputs, {"Gacha.json"});
#ifdef VYK_PROTOC
  // The strictest check the build allows: with protoc at hand the file is compared byte for byte.
  // Without VYK_PROTOC there is nothing to encode the expected text with, so the other branch
  // settles for the file being there.
  ExpectEncodedAs(outputs, "Gacha.bytes", "GameTablesA.proto", "GachaDataStorage", "Gacha.bytes.txtpb");
#else
  EXPECT_TRUE(outputs.contains("game_data/Gacha.bytes"));
#endif
}

// --- commander and hero equipment ---

TEST_F(WorldAndHeroRun, CommanderAndHeroEquipmentTablesGiveTheExpectedViews) {
  // Level 2 of the commander has two rows with different totals, and the run must accept both
  // without an error. Blades is gathered from the first and third group rows, giving Sword and
  // Helm. In the retirement table the row without a rarity names the group Nope, which does not
  // exist and would be a fault if it were read. The last row has an empty formula, which must be
  // accepted, while a formula naming an unknown group is one of the bad tables further down.
  const auto outputs = Import(
      {"CommanderJSONData", "EquipmentJSONData", "RetireHeroJSONData"},
      {{"Commander_Progression.tsv",
        {{"CommanderLevel", "SkillPointsForLevel", "SkillPointsTotal", "XPForNextLevel", "XPTotal", "MightForLevel",
          "MightTotal"},
         {"1", "1", "1", "100", "0", "5", "5"},
         {"", "9", "9", "9", "9", "9", "9"},
         {"2", "1", "2", "200", "100", "5", "10"},
         {"2", "0", "3", "0", "300", "0", "12"}}},
       // A row without an "Id" is skipped.
       {"Commander_Appearance.tsv",
        {{"Id", "Icon", "Image", "Headshot", "Model", "NameTextRef", "BattleReplayImage"},
         {"1", "ico_1", "img_1", "head_1", "model_1", "name_1", "replay_1"},
         {"2", "ico_2", "img_2", "head_2", "model_2", "name_2", "replay_2"},
         {"", "a", "b", "c", "d", "e", "f"}}},
       // Shield has no id: it is no equipment record, but the groups may name it.
       {"Equipment_Data.tsv",
        {{"Equipment_ID", "Equipment_Name", "Equipment_Level", "Equipment_Coin_Value", "Name_Text_ID",
          "Description_Text_ID"},
         {"1", "Sword", "3", "50", "txt_sword", "desc_sword"},
         {"", "Shield", "1", "10", "txt_shield", "desc_shield"},
         {"2", "Helm", "4", "5", "txt_helm", "desc_helm"}}},
       {"Hero_Equipment_Groups.tsv",
        {{"Equipment_Group", "Equipment_Name"}, {"Blades", "Sword"}, {"Guards", "Shield"}, {"Blades", "Helm"}}},
       {"Hero_Retired_Equipment.tsv",
        {{"Rarity", "Star_Ranking", "Retired_Equipment_Loot"}, {"1", "1", "Blades"}, {"", "9", "Nope"}, {"2", "3", ""}}}});
  ExpectJsonViews(outputs, {"CommanderData.json", "EquipmentData.json", "RetireHeroData.json"});
#ifdef VYK_PROTOC
  ExpectEncodedAs(outputs, "CommanderData.bytes", "GameTables.proto", "CommanderGameDataStorage",
                  "CommanderData.bytes.txtpb");
#else
  EXPECT_TRUE(outputs.contains("game_data/CommanderData.bytes"));
#endif
}

// --- probability trees (a game data file without a JSON view) ---

TEST_F(WorldAndHeroRun, ProbabilityTreesAreWrittenForTheClient) {
  // The Gem leaf has the value 2 and its row the count 3, which gives 6; Coin's 50% with the count
  // 2 gives 1. Chest's tag cells "a, b,a" and "c" hold a twice, and the set has it once. Two rows
  // would be faults if they were read: the one without a reference has "maybe" for a truth value,
  // and the second Coin row names a resource that does not exist. These tables replace the shared
  // Probability_Trees.tsv, so Loot and Other are absent in this test.
  const auto outputs = Import(
      {"ProbabilityTreeJSONData"},
      // A branch used as a sub-branch is a tree of its own too; a leaf's value is multiplied by
      // the row's count; the tags of all rows of a branch make one set.
      {{"Probability_Trees.tsv",
        {{"reference", "child", "count", "weight", "duplicates", "condition", "groupTags"},
         {"Chest", "Gem", "3", "5", "false", "", "a, b,a"},
         {"", "Ignored", "1", "1", "maybe", "", ""},
         {"Chest", "Pouch", "1", "20", "TRUE", "Ready", "c"},
         {"Pouch", "Coin", "2", "1", "false", "", ""}}},
       // The second Coin row is ignored; a "Nothing" leaf takes any item.
       {"Probability_Items.tsv",
        {{"reference", "type", "typeItemReference", "value"},
         {"Gem", "Resource", "Food", "2"},
         {"Coin", "Nothing", "anything", "50%"},
         {"Coin", "Resource", "NoSuchResource", "9"}}},
       {"Probability_ItemTypes.tsv", {{"type"}, {"Resource"}, {"Nothing"}}}});
  // Checked here directly, as no JSON view is compared in this test and ExpectJsonViews, which
  // otherwise looks at the errors, is not called.
  EXPECT_EQ(errors, std::vector<std::string>{});
  // Pins the absence of a view: if this importer starts to write one, the test fails until the new
  // file is given an expectation of its own.
  EXPECT_FALSE(outputs.contains("json/ProbabilityTree.json"));
#ifdef VYK_PROTOC
  ExpectDecodesAs(outputs, "ProbabilityTree.bytes", "GameTablesB.proto", "ProbabilityTreeDataStorage",
                  "ProbabilityTree.decoded.txt");
#else
  EXPECT_TRUE(outputs.contains("game_data/ProbabilityTree.bytes"));
#endif
}

// --- skills (a game data file without a JSON view) ---

TEST_F(WorldAndHeroRun, SkillsAreWrittenForTheClient) {
  // Kept apart from the rows because of its 17 columns. A row added below needs a cell for each of
  // them, empty ones included, since cells are matched to columns by position.
  const Rows gameplayHeader = {{"Reference", "BaseValue", "ValueScale", "LevelMaxValueBonus", "ValueScaleType",
                                "SkillPowerProgression", "SkillPowerMultiplier", "Type", "SubType", "Condition",
                                "BaseConditionValue", "ConditionValueScale", "LevelMaxConditionValueBonus",
                                "ConditionValueScaleType", "Stat", "FinalTarget", "ConditionTargetOverride"}};
  // The tables form a chain: Blaze names the effects Fire and Might, these name the gameplay rows
  // Burn and Aura, and those name a power progression and, for Burn, the target Foe. Burn's power
  // step is 10% of 0.4, so 0.04, and its multiplier 2 makes it 0.08. Fire keeps its SourceStack 3,
  // being below its GlobalStack 5. Mercenaries_Skills.tsv has a header only, which is what leaves
  // Blaze unclaimed: level 1 of Path still costs 10 Food, level 2 loses its cost.
  const auto outputs = Import(
      {"SkillJSONData"},
      {{"Skills_Target.tsv", {{"Reference", "Type", "Filter", "Allegiance", "Limit"}, {"Foe", "Unit", "Closest", "Enemy", "1"},
                              {"None", "Self", "", "Ally", "1"}}},
       {"Skills_PowerProgression.tsv",
        {{"Reference", "BaseValue", "ValueScale", "ValueScaleType"},
         {"Flat", "2", "0.5", "LinearAdd"},
         {"Rel", "0", "10%", "RelativeLinearAdd"}}},
       // Burn: a relative power scale takes 10% of |-40%| twice, and the origin's scale; its
       // condition target "None" is the shared default even though a target "None" exists.
       {"Skills_EffectGameplay.tsv",
        WithRows(gameplayHeader,
                 {{"Burn", "-40%", "1", "0", "None", "Rel", "2", "Action", "Damage", "Ready", "0", "0", "0", "None", "",
                   "Foe", "None"},
                  {"Aura", "5", "0", "0", "None", "Flat", "", "Modifier", "Attack:Percent", "", "", "", "", "", "", "",
                   ""}})},
       // Might: SourceStack 2 is not below GlobalStack 0, so 0 is kept.
       {"Skills_Effects.tsv",
        {{"Reference", "EffectGameplay", "ActionTrigger", "RemoveEvent", "RemoveEventCount", "GlobalStack",
          "SourceStack", "Category", "Tag1"},
         {"Fire", "Burn", "OnHit", "OnTurnEnd", "2", "5", "3", "Dot", "hot"},
         {"Might", "Aura", "OnStart", "", "0", "0", "2", "Buff", ""}}},
       // Nobody claims Blaze: its "MercenaryIntel" cost is left out.
       {"Skills_Progression.tsv",
        {{"Reference", "Level", "CostType1", "CostSubType1", "CostAmount1"},
         {"Path", "1", "Resource", "Food", "10"},
         {"Path", "2", "MercenaryIntel", "Relative", "5"}}},
       {"Skills.tsv",
        {{"Reference", "EffectReference1", "EffectReference2", "ProgressionReference"}, {"Blaze", "Fire", "Might", "Path"}}},
       {"Skills_DisplayPackage.tsv", {{"Reference", "Icon"}, {"Blaze", "blaze_icon"}}},
       {"Mercenaries_Skills.tsv", {{"MercenaryReference", "SkillReference"}}}});
  EXPECT_EQ(errors, std::vector<std::string>{});
  EXPECT_FALSE(outputs.contains("json/Skills.json"));
#ifdef VYK_PROTOC
  // Uses the decoding check, because skills belong to the record families whose bytes are not laid
  // out as protoc would write them.
  ExpectDecodesAs(outputs, "Skills.bytes", "GameTables.proto", "SkillDataRoot", "Skills.decoded.txt");
#else
  EXPECT_TRUE(outputs.contains("game_data/Skills.bytes"));
#endif
}

// --- gear, mercenaries, marchless missions ---

TEST_F(WorldAndHeroRun, GearTablesGiveTheExpectedView) {
  // SetA ends up with Sharp alone: Heavy stands after the gap and Light is in the ignored second
  // row. SetB has Heavy and Light. The junk's experience of 5000000000 is beyond what 32 bits can
  // count, 4294967295 at most, and must still be read without an error. Missing display rows must
  // be tolerated as well: Boots has none, nor has its slot Feet, nor have the properties Heavy and
  // Light. The definition without a reference is skipped although it names a valid set.
  const auto outputs = Import(
      {"GearJSONData"},
      {{"Gear_Progression.tsv",
        {{"Reference", "Level", "Condition", "ExpForNextLevel"},
         {"Basic", "1", "", "100"},
         {"Basic", "2", "Ready", "200"},
         {"Elite", "0", "", "50"}}},
       {"Gear_PropertyDisplayPackage.tsv", {{"Property", "Icon"}, {"Sharp", "sharp_icon"}}},
       {"Gear_SlotDisplayPackage.tsv", {{"Slot", "Icon"}, {"Head", "head_icon"}}},
       {"Gear_PropertyCombos.tsv", {{"Property1", "Property2", "BonusPercentAdd"}, {"Sharp", "Heavy", "10"},
                                    {"Sharp", "", "5"}}},
       {"Gear_PropertyBonus.tsv", {{"BonusPercent", "Multiplier"}, {"10", "150%"}, {"20", "2"}}},
       // SetA: Property2 empty ends the list; its second row is ignored.
       {"Gear_Properties.tsv",
        {{"Reference", "Property1", "Property2", "Property3"},
         {"SetA", "Sharp", "", "Heavy"},
         {"SetA", "Light", "", ""},
         {"SetB", "Heavy", "Light", ""}}},
       {"Gear_DisplayPackage.tsv", {{"Reference", "Icon"}, {"Helmet", "helmet_icon"}}},
       {"Gear_JunkDisplayPackage.tsv", {{"Reference", "Icon"}}},
       {"Gear_Junk.tsv",
        {{"Reference", "PropertyReference", "Rarity", "BaseExperienceValue"}, {"Scrap", "SetB", "1", "5000000000"}}},
       {"Gear_Definitions.tsv",
        {{"Reference", "PropertyReference", "SkillReference1", "SkillReference2", "BreakdownTree", "GearSlot",
          "ProgressionReference", "Rarity"},
         {"Helmet", "SetA", "Slash", "", "Loot", "Head", "Basic", "2"},
         {"", "SetA", "", "", "", "", "", ""},
         {"Boots", "SetB", "", "Kick", "", "Feet", "Elite", "1"}}}});
  ExpectJsonViews(outputs, {"Gear.json"});
  EXPECT_TRUE(outputs.contains("game_data/Gear.bytes"));
}

NamedTables MercenaryTables() {
  // The cells probe how enumerations are read: a class is given once by name, VehicleRecon, and
  // once as the number 8, and a position once in lower case, "front". All must pass, unlike the
  // lower-case boost type of the alliance tables, which is a fault. The intel cost 16777217 is
  // 2^24 + 1, the first whole number a 32-bit float cannot hold; passing through one would turn it
  // into 16777216. Common also has a second row, whose 99s must not raise an error.
  return {{"Global_Types.tsv",
           {{"Id", "Type"}, {"0", "InventoryItem"}, {"1", "Resource"}, {"3", "MercenaryIntel"}, {"7", "Unit"}}},
          {"Mercenary_Definitions.tsv",
           {{"Reference", "ProgressionReference", "GearLoadoutReference", "AcquisitionReference", "LootTree", "Class",
             "PreferredPosition", "TargetPosition", "Rarity"},
            {"Scout", "HeroPath", "Light", "Common", "Loot", "VehicleRecon", "front", "Rear", "1"},
            {"Tank", "HeroPath", "Light", "Common", "Loot", "8", "Middle", "Any", "2"}}},
          // The second level 2 row is ignored without a fault.
          {"Mercenaries_Progression.tsv",
           {{"Reference", "Level", "Condition", "ExpRequiredForNextLevel", "TroopLimit"},
            {"HeroPath", "1", "", "100", "10"},
            {"HeroPath", "2", "Ready", "200", "20"},
            {"HeroPath", "2", "", "999", "99"}}},
          {"Mercenaries_GearLoadout.tsv",
           {{"Reference", "Slot", "Condition", "LevelUnlocked"}, {"Light", "Hand", "", "1"}, {"Light", "Head", "Ready", "5"}}},
          {"Mercenaries_Acquisition.tsv",
           {{"Reference", "RequiredIntel", "SuggestedSpawnDistance"}, {"Common", "10", "3"}, {"Common", "99", "99"}}},
          // A list that does not exist gives no costs.
          {"Mercenaries_Skills.tsv",
           {{"MercenaryReference", "UnlockLevel", "SkillReference", "UnlockCostReference", "NPCUnlockCondition"},
            {"Scout", "1", "Zap", "Unlock", ""},
            {"Tank", "2", "Zap", "Unlock", "Ready"},
            {"Tank", "3", "Bash", "NoSuchList", ""}}},
          {"Skills.tsv", {{"Reference"}, {"Zap"}, {"Bash"}}},
          {"Mercenaries_UnlockCost.tsv",
           {{"Reference", "Type", "SubType", "Amount"},
            {"Unlock", "MercenaryIntel", "Relative", "16777217"},
            {"Unlock", "Resource", "Food", "50"}}},
          {"Mercenary_DefaultGear.tsv", {{"MercenaryReference", "GearTree"}, {"Tank", "TankGear"}}},
          {"Mercenary_Parties.tsv",
           {{"Reference", "Count", "MercenaryTree", "GearTree", "MercenaryLevelModifier", "SkillLevelModifier",
             "GearLevelModifier", "TroopTier", "ArmyGroup"},
            {"Raid", "2", "Loot", "Other", "1", "2", "3", "4", "5"}}},
          {"Mercenaries_DisplayPackage.tsv", {{"Reference", "Portrait"}, {"Scout", "scout_png"}, {"Tank", "tank_png"}}}};
}

TEST_F(WorldAndHeroRun, MercenaryTablesGiveTheExpectedView) {
  // Brings its own Skills.tsv with Zap and Bash, so the skills that Scout and Tank unlock do not
  // depend on the tables of the skill test.
  const auto outputs = Import({"MercenaryJSONData"}, MercenaryTables());
  ExpectJsonViews(outputs, {"Mercenaries.json"});
  EXPECT_TRUE(outputs.contains("game_data/Mercenaries.bytes"));
}

TEST_F(WorldAndHeroRun, MarchlessTablesGiveTheExpectedView) {
  // Replaces the shared Conditions.tsv to add Strong and repeats Ready, which Fort needs. Patrol
  // draws on most of the tables: Squad leads to HeroPath, Fee to costs of 150% Food and 2 Gems,
  // and Beat through Win to Strong; its third challenge is lost behind the gap. The progression
  // and party tables have a Reference column only, which is enough to resolve a name. Gate's
  // missing rewards must leave the error list empty, as the comparison below requires it.
  const auto outputs = Import(
      {"MarchlessPvEJSONData"},
      {{"Conditions.tsv", {{"Reference", "Type", "SubType"}, {"Ready", "None", ""}, {"Strong", "Power", "Big"}}},
       {"Objectives.tsv", {{"reference", "objectiveType", "condition"}, {"Win", "WinBattle", "Strong"}}},
       {"Mercenaries_Progression.tsv", {{"Reference"}, {"HeroPath"}}},
       {"Mercenary_Parties.tsv", {{"Reference"}, {"Raiders"}}},
       {"Marchless_Challenges.tsv", {{"reference", "objectiveReference", "rewardTree"}, {"Beat", "Win", "Loot"}}},
       {"Marchless_Costs.tsv",
        {{"reference", "type", "subType", "amount"}, {"Fee", "Resource", "Food", "150%"}, {"Fee", "Currency", "Gems", "2"}}},
       {"Marchless_Troops.tsv",
        {{"reference", "levelModifier", "levelModifierBoosts", "tier", "progressionReference"},
         {"Squad", "2", "Farm", "3", "HeroPath"}}},
       // Patrol: the empty second challenge ends the list. Scout: no cost, no display package.
       {"Marchless_Missions.tsv",
        {{"reference", "playerTroopConfiguration", "enemyParty", "cost", "numberOfParticipants", "challenge1",
          "challenge2", "challenge3"},
         {"Patrol", "Squad", "Raiders", "Fee", "3", "Beat", "", "Beat"},
         {"Scout", "Squad", "Raiders", "", "1", "", "", ""}}},
       {"Marchless_MissionDisplayPackage.tsv", {{"Reference", "Icon"}, {"Patrol", "patrol_icon"}}},
       // Gate has no rewards: logged, not a fault.
       {"Marchless_StaticMissions.tsv",
        {{"reference", "enemyParty", "enemyPartyLevel", "troopRecoverPercentPerHour", "troopPercent",
          "conditionToAttempt1", "conditionToAttempt2"},
         {"Fort", "Raiders", "4", "10%", "0.5", "Ready", ""},
         {"Gate", "Raiders", "2", "1", "1", "", ""}}},
       {"Marchless_StaticRewards.tsv", {{"reference", "type", "subType", "amount"}, {"Fort", "Resource", "Wood", "300"}}},
       {"Marchless_Generators.tsv",
        {{"reference", "missionTreeRef", "quantity", "quantityBoosts", "levelMin", "levelMinBoosts", "levelMax",
          "levelMaxBoosts"},
         {"Gen", "Loot", "4", "", "1", "Mine", "10", ""}}},
       // The one-time rewards: a static mission's first, then a recommended action's.
       {"RecommendedRewards.tsv",
        {{"recommendedReference", "type", "subType", "amount"}, {"Fort", "Currency", "Gems", "5"},
         {"Tip", "Resource", "Food", "1"}}}});
  ExpectJsonViews(outputs, {"Marchless.json"});
  // The flag is off, but the client loads the file.
  EXPECT_TRUE(outputs.contains("game_data/Marchless.bytes"));
}

// --- bad tables through the run ---

// One bad cell per importer: the run reports it once, naming the cell (or, for the faults an
// importer collects, closing the lines that name them), and leaves out that importer's files.
TEST_F(WorldAndHeroRun, EachBadTableIsOneClearErrorNamingItsCell) {
  // One bad table set with what the run must answer. The label appears in each failure message, as
  // the cases share one loop and would otherwise be hard to tell apart.
  struct Case {
    const char* what;
    std::string_view importer;
    NamedTables tables;
    // The beginning of the expected error, not the whole of it: several texts stop in the middle
    // of the message, for instance right after the quoted value.
    std::string error;
  };
  const Rows rankNames = {{"StyleID", "StyleName", "StyleTextID", "Rank5", "Rank4", "Rank3", "Rank2", "Rank1"}};
  // Apart from the one bad cell, a case holds just headers and rows that are in order, because the
  // loop asserts exactly one error. A second fault added to a case breaks that count. For the
  // importers that collect their faults, the alliance, relic city and gacha ones, the expected
  // text is the closing line, and its "1 error above" counts the bad cell.
  const std::vector<Case> cases = {
      {"an alliance research boost of a type in lower case",
       "AllianceJSONData",
       {{"AllianceBanner.tsv", {{"ID", "ImageName"}}},
        {"AllianceRankNames.tsv", rankNames},
        {"AllianceVariables.tsv", {{"Variable", "Value", "Boosts"}}},
        {"AllianceResearchCosts.tsv",
         {{"Reference", "PlayerLevel", "PointContribution", "PointContributionBoosts", "Type", "SubType", "Amount"}}},
        {"AllianceResearchLevelData.tsv",
         {{"AllianceResearchReference", "Level", "PointsRequired", "PointsRequiredBoosts"}, {"Lab", "1", "1", ""}}},
        {"AllianceResearchBoosts.tsv",
         {{"AllianceResearchReference", "Level", "Type", "Boost", "Additive", "Percent"},
          {"Lab", "1", "player", "Grow", "0", "0"}}},
        {"AllianceRequest.tsv",
         {{"Reference", "RequestObtainables", "ContributionRewardObtainables", "Condition", "Energy", "EnergyCost",
           "EnergyCostBoosts", "RequestLevel", "RequestLevelBoosts"}}},
        {"AllianceRequestObtainables.tsv", {{"Reference", "Level", "Type", "SubType", "Amount"}}}},
       "Alliance JSON Data has errors. Did not parse. See above error logs and fix (1 error above)"},
      {"a relic city calendar that does not exist",
       "RelicCityJSONData",
       {{"RelicCity.tsv",
         {{"Reference", "Calendar", "AttackCondition", "OwnershipSafePeriod", "GenerationTree"},
          {"Ruins", "Weekly", "", "1d", "Loot"}}},
        {"RelicCity_Boosts.tsv", {{"Reference", "Boost", "Additive", "Percent", "Type"}}},
        {"RelicCity_Gifts.tsv", {{"Reference", "ProbabilityTree", "CooldownTime", "InstantClaimCost", "Condition"}}}},
       "RelicCity JSON Data had bad data, please see above error logs and correct (1 error above)"},
      {"a map tile of no group",
       "MapTilesJSONData",
       {{"MapTiles.tsv",
         {{"type", "subType", "level", "randomization", "templateName", "nametextId"},
          {"Castle", "", "1", "", "t", "n"}}},
        {"MapEntityMenuButtons.tsv", {{"MapEntityReference", "MapEntityState"}}},
        {"MenuButtonConditions.tsv", {{"EntityReference", "ButtonReference", "Condition"}}}},
       "TSVs/World/MapTiles.tsv:2:type: could not parse [Castle] to enum of type [VYK.Quillon.Data.MapTilesJSONData+TileGroup]!"},
      {"a map ring defined twice",
       "MapJSONData",
       {{"MapSpawnParameters.tsv", {{"variable", "value"}}},
        {"MapGeneration.tsv",
         {{"Ring", "ResourceTree", "RaiderCampTree", "ResourceAmountPercent", "RaiderAmountPercent", "LevelMin",
           "LevelMax"},
          {"2", "R", "C", "1", "1", "1", "1"},
          {"2", "R", "C", "1", "1", "1", "1"}}},
        {"Map_AutoRealmSelection.tsv", {{"Evaluation", "RelativeLevel", "ValueMin", "ValueMax", "Points"}}}},
       "TSVs/World/MapGeneration.tsv:3:Ring: the map ring is defined twice"},
      {"a blank map resource row, whose empty type names no resource",
       "MapResourceJSONData",
       {{"MapResources.tsv",
         {{"type", "level", "storage", "gatherRatePerSecond", "exhaustRewardTree"}, {"", "", "", "", ""}}}},
       "TSVs/World/MapResources.tsv:2:type: no Resource of this name (value \"\", expected a Type of ResourceIDs.tsv)"},
      {"a map resource storage beyond the 32-bit range, which is no number to read as 0",
       "MapResourceJSONData",
       {{"MapResources.tsv",
         {{"type", "level", "storage", "gatherRatePerSecond", "exhaustRewardTree"}, {"Food", "1", "99999999999", "1", ""}}}},
       "TSVs/World/MapResources.tsv:2:storage: failed to be parsed as INT! (value \"99999999999\""},
      {"a commander appearance whose Id is no number",
       "CommanderJSONData",
       {{"Commander_Progression.tsv", {{"CommanderLevel", "SkillPointsTotal", "XPTotal", "MightTotal"}}},
        {"Commander_Appearance.tsv",
         {{"Id", "Icon", "Image", "Headshot", "Model", "NameTextRef", "BattleReplayImage"}, {"x", "", "", "", "", "", ""}}}},
       "TSVs/World/Commander_Appearance.tsv:2:Id: failed to be parsed as INT! (value \"x\""},
      {"a resource tile of a resource ResourceIDs.tsv lacks",
       "MapTilesJSONData",
       {{"MapTiles.tsv",
         {{"type", "subType", "level", "randomization", "templateName", "nametextId"},
          {"Resource", "Gold", "1", "", "t", "n"}}},
        {"MapEntityMenuButtons.tsv", {{"MapEntityReference", "MapEntityState"}}},
        {"MenuButtonConditions.tsv", {{"EntityReference", "ButtonReference", "Condition"}}}},
       "TSVs/World/MapTiles.tsv:2:subType: no Resource of this name (value \"Gold\", expected a Type of ResourceIDs.tsv)"},
      {"a neutral army whose fourth troop is empty",
       "MapNeutralArmyJSONData",
       {{"PvEData.tsv",
         {{"ID", "NAME", "TRIBE", "LEVEL", "TROOP_TYPE1", "TROOP_AMOUNT1", "TROOP_TYPE2", "TROOP_AMOUNT2", "TROOP_TYPE3",
           "TROOP_AMOUNT3", "TROOP_TYPE4", "TROOP_AMOUNT4"},
          {"7", "Raiders", "1", "1", "Tank", "1", "Tank", "1", "Tank", "1", "", ""}}},
        {"Unit.tsv", {{"Name", "ID"}, {"Tank", "11"}}}},
       "TSVs/World/PvEData.tsv:2:TROOP_TYPE4: no unit of this name (value \"\", expected a Name of Unit.tsv)"},
      {"a menu button condition that does not exist",
       "MapTilesJSONData",
       {{"MapTiles.tsv", {{"type", "subType", "level", "randomization", "templateName", "nametextId"}}},
        {"MapEntityMenuButtons.tsv", {{"MapEntityReference", "MapEntityState"}}},
        {"MenuButtonConditions.tsv", {{"EntityReference", "ButtonReference", "Condition"}, {"City", "Enter", "Never"}}}},
       "TSVs/World/MenuButtonConditions.tsv:2:Condition: MapEntity MenuButtons Conditions [City] [Enter] Error. Invalid "},
      {"a gacha drawing from a tree that does not exist",
       "GachaJSONData",
       {{"Gacha.tsv",
         {{"reference", "rewardTree", "modifierType", "modifierValue", "guaranteedRewardTree", "costType1"},
          {"Daily", "NoSuchTree", "", "", "", ""}}}},
       "Bad Gacha Data, JSON did not parse. Please see above error/s (1 error above)"},
      {"a hero retirement formula naming no group",
       "RetireHeroJSONData",
       {{"Equipment_Data.tsv", {{"Equipment_ID", "Equipment_Name"}}},
        {"Hero_Equipment_Groups.tsv", {{"Equipment_Group", "Equipment_Name"}}},
        {"Hero_Retired_Equipment.tsv", {{"Rarity", "Star_Ranking", "Retired_Equipment_Loot"}, {"1", "1", "Blades"}}}},
       "TSVs/World/Hero_Retired_Equipment.tsv:2:Retired_Equipment_Loot: Cold not find group name 'Blades' when evaluating formula: \nBlades"},
  };
  for (const Case& c : cases) {
    // Import does not delete anything, so the tables of the case before would stay in the folder,
    // where they could resolve a reference that this case expects to fail.
    fs::remove_all(root / "data");
    const auto outputs = Import({c.importer}, c.tables);
    // Has to be an ASSERT, since errors[0] is read below and does not exist in an empty list. It
    // ends the whole test, so the cases after the failing one are not run; the message prints the
    // full list to show what came back.
    ASSERT_EQ(errors.size(), 1u) << c.what << ": " << ::testing::PrintToString(errors);
    for (const auto& [path, bytes] : outputs) {
      // The run still answers the outputs of its closing steps, the bad words and the test table,
      // even when an importer fails. Any other path would mean that files of the faulty importer
      // got through. That nothing reaches the disk is the subject of the next test.
      EXPECT_TRUE(path.find("BadWords") != std::string::npos || path == "json/TestBasicJSON.json") << c.what << ": " << path;
    }
    // An EXPECT, so a wrong text in one case does not keep the remaining ones from being tried.
    EXPECT_TRUE(StartsAsFault(errors[0], c.error)) << c.what << ": " << errors[0];
  }
}

// The built tool over a copy of the sample world with two broken rows: it names each fault
// with its file, line and column, fails, and leaves OUT as the last good run wrote it.
TEST_F(WorldAndHeroRun, TheToolReportsBrokenWorldRowsAndKeepsTheLastOutputs) {
  // Unlike the tests above, this one starts the built program. The helper has already imported the
  // copied world once when it returns, and what it answers is the command line for running the
  // same import again.
  const std::string import = ImportedSampleWorldCopy(VYK_SAMPLE_WORLD_DIR, VYK_IMPORT_BIN, root);
  // Must be taken after the good run and before a table is changed, as it is the state the failed
  // run has to leave behind.
  const auto before = FilesBelow(root / "out");
  // Shows that the good run did write the files of both importers about to be broken. Without
  // this, an import that produced nothing would leave the folder empty before and after, and the
  // comparison at the end would pass without proving anything.
  ASSERT_TRUE(before.contains("json/AllianceData.json"));
  ASSERT_TRUE(before.contains("json/RelicCity.json"));
  const fs::path tables = root / "world" / "TSVs";
  std::string boosts = ReadFile(tables / "Alliance" / "AllianceResearchBoosts.tsv");
  // The tabs make this match a whole cell, and the length 8 is the six letters with both tabs. The
  // sample table must contain such a cell, since replace throws when find has no match, and the
  // first one must be on row 2, the row named in the expected error.
  boosts.replace(boosts.find("\tPlayer\t"), 8, "\tplayer\t");
  WriteFile(tables / "Alliance" / "AllianceResearchBoosts.tsv", boosts);
  // Adds one row with two faults, the calendar and the tree, while "1d" and the empty condition
  // are in order; hence the "2 errors above" expected later. The sample file has to end with a
  // line break, or the new cells would run on from its last row.
  WriteFile(tables / "World" / "RelicCity.tsv",
            ReadFile(tables / "World" / "RelicCity.tsv") + "Nowhere\tNoSuchCalendar\t\t1d\tNoSuchTree\r\n");
  const CommandResult result = RunCommand(import);
  EXPECT_EQ(result.exitCode, 1);
  // Both importers must report in the same run, so a fault in the alliance tables may not stop the
  // relic cities from being checked. The texts are searched for one by one and their order is not
  // tested. Those for the appended row begin at the column name, because its line number depends
  // on the length of the sample table.
  for (const std::string& expected : {
           std::string("import: error: TSVs/Alliance/AllianceResearchBoosts.tsv:2:Type: Bad AllianceResearch_Boosts "
                       "Data, Type: [player] is invalid. Right now only Player and Alliance are supported (value "
                       "\"player\", expected Player or Alliance)\n"),
           std::string("Alliance JSON Data has errors. Did not parse. See above error logs and fix (1 error above)"),
           std::string(":Calendar: RelicCity [Nowhere] Error. Invalid "),
           std::string(":GenerationTree: RelicCity [Nowhere] Error. Invalid "),
           std::string("RelicCity JSON Data had bad data, please see above error logs and correct (2 errors above)"),
           std::string("nothing was written to")}) {
    EXPECT_NE(result.output.find(expected), std::string::npos) << expected << "\n" << result.output;
  }
  // Compares everything below the folder, not just the views of the two broken importers: the
  // importers without a fault may not have added or dropped a file either.
  EXPECT_EQ(FilesBelow(root / "out"), before);
}

}  // namespace
}  // namespace vyk::import

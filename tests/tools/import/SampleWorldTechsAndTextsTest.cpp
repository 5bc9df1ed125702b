// The sample world's techs, trees, texts and views as the fixture imported them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "codec/tables/TableCodec.h"
#include "records/GameText.h"
#include "records/TechDataStorage.h"
#include "records/TechTreeDataStorage.h"
#include "tests/tools/import/ImportTestSupport.h"
#include "tools/import/tables/CSVToJSONUtil.h"

namespace vyk::import {
namespace {

using namespace testing_support;

// The tests that read below this folder do not run the import themselves, so its output has to be
// there before they start. They open its files for reading and write nothing back, which lets them
// run in any order. The graph test at the end makes its own output folder instead.
const fs::path kOut = VYK_SAMPLE_WORLD_OUT;

// Expected ids are written as names and hashed with the import's own function, so the tables below
// stay readable and no hash value is typed in by hand.
int32_t Id(const char* pName) { return CSVToJSONUtil::GetStringHash(pName); }

TEST(SampleWorldTechs, TheTwoGraphsGiveTheseTechs) {
  // The result holds either a table or an error. The assertion that follows has to come before
  // value(), and it prints the decoder's message when the file cannot be read.
  auto decoded = codec::DecodeTable<quillon::data::TechDataStorage>(ReadFile(kOut / "game_data" / "TechsData.bytes"));
  ASSERT_TRUE(decoded) << decoded.error().message;
  const auto& techs = *decoded.value().techs;
  struct Tech {
    const char* name;
    int32_t type;
    float x;
    float y;
    // Pairs of required tech id and level. Vectors compare in order, so for Logistics_1 the
    // Farming_1 edge has to come before the Armor_1 edge.
    std::vector<std::pair<int32_t, int32_t>> unlocks;
    // Each level is flattened to one row of numbers, so a single comparison covers it. {1, 300,
    // 20, 15, 6, 10, 0, 20} is level 1, 300 seconds, power 20, instant cost 15, then 10 of
    // resource type 6 and 20 of type 0. The order of the costs counts too.
    std::vector<std::vector<int64_t>> levels;  // level, seconds, power, instant cost, costs (type, amount)...
  };
  // Listed in the order of the decoded table, since the loop pairs the entries by index.
  // Farming_1's second level has the largest int32 value as its power, which shows that the top of
  // the range survives the import. Armor_1's type is the hash of a name, where the other three
  // have the small number 3.
  const std::vector<Tech> expected = {
      {"Farming_1", 3, 10.5F, -20.0F, {}, {{1, 60, 10, 5, 0, 100}, {2, 120, 2147483647, 10, 4, 50}}},
      {"Farming_2", 3, 110.25F, -20.0F, {{Id("Farming_1"), 2}}, {{1, 300, 20, 15, 6, 10, 0, 20}}},
      // Shared by both graphs: the second graph's position, the edges of both.
      {"Logistics_1", 3, 100.0F, 0.5F, {{Id("Farming_1"), 1}, {Id("Armor_1"), 3}}, {{1, 3600, 30, 25}}},
      {"Armor_1", Id("Research_Armor"), 0.0F, 0.0F, {}, {{1, 30, 40, 8, 6, 75}}},
  };
  // A fatal check, because the loop indexes techs by the length of expected and would read past
  // the end of a shorter table.
  ASSERT_EQ(techs.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    const auto& tech = *techs[i];
    const Tech& want = expected[i];
    EXPECT_EQ(tech.TechName, want.name);
    EXPECT_EQ(tech.TechId, Id(want.name));
    EXPECT_EQ(tech.TechType, want.type) << want.name;
    // Exact float comparison works here: 10.5, 110.25, 0.5 and the whole numbers all have an exact
    // binary form, so no tolerance is needed.
    EXPECT_EQ(tech.X, want.x) << want.name;
    EXPECT_EQ(tech.Y, want.y) << want.name;
    std::vector<std::pair<int32_t, int32_t>> unlocks;
    for (const auto& unlock : tech.UnlockTechConditions) unlocks.emplace_back(unlock.TechId, unlock.Level);
    EXPECT_EQ(unlocks, want.unlocks) << want.name;
    // Fatal for the same reason as the count of techs: the inner loop takes its bound from the
    // expected levels.
    ASSERT_EQ(tech.Levels->size(), want.levels.size()) << want.name;
    for (size_t l = 0; l < want.levels.size(); ++l) {
      const auto& level = (*tech.Levels)[l];
      std::vector<int64_t> got = {level.LevelId, level.DurationCost, level.Power, level.InstantPremiumCost};
      // The cost list is optional. When it is absent the empty default adds nothing, and got stays
      // at its four leading numbers. The range-for keeps the temporary vector alive for the whole
      // loop.
      for (const auto& cost : level.ResourceRequirements.value_or(std::vector<quillon::data::requirement::Resource>{})) {
        got.push_back(cost.ResourceType);
        got.push_back(cost.Amount);
      }
      EXPECT_EQ(got, want.levels[l]) << want.name << " level " << l + 1;
    }
    // Checks that an icon is set, not which one.
    EXPECT_EQ(tech.DisplayPackage->Get("Icon").empty(), false) << want.name;
  }
  // Farming_1 again, for the fields the flattened rows leave out. The fatal size checks above have
  // already shown that it exists and has two levels, so the indexes 0 and 1 are in range. Index 1
  // is level 2.
  const auto& farming = *techs[0];
  EXPECT_EQ((*farming.Levels)[1].conditions, (std::vector<std::string>{"FarmLevel2"}));
  ASSERT_EQ((*farming.Levels)[0].boosts.size(), 1u);
  EXPECT_EQ((*farming.Levels)[0].boosts[0].id, Id("Grow"));
  EXPECT_EQ((*farming.Levels)[0].boosts[0].additive, 5);
}

TEST(SampleWorldTechs, TreesAndTextsDecode) {
  auto trees = codec::DecodeTable<quillon::data::TechTreeDataStorage>(ReadFile(kOut / "game_data" / "TechTree.bytes"));
  ASSERT_TRUE(trees);
  // The indexes 1 and 2 below rely on this count.
  ASSERT_EQ(trees.value().techTrees.size(), 3u);
  EXPECT_EQ(trees.value().techTrees[1].TechType, 1);
  EXPECT_EQ(trees.value().techTrees[1].XGMLFileName, "Military.xgml");
  // The display package is optional, so its presence has to be established before the arrow on the
  // next line reads through it.
  ASSERT_TRUE(trees.value().techTrees[2].DisplayPackage.has_value());
  EXPECT_EQ(trees.value().techTrees[2].DisplayPackage->Get("LocNameReference"), "loc_tree_economy_again");

  struct Text {
    const char* file;
    const char* id;
    const char* text;
  };
  // Picked rows from both language files. {NotAColour} is expected to stay in the text as written,
  // and loc_news_1 is expected to exist in German with an empty text, so an entry without a
  // translation is still a row. Placeholders such as {0} and {index} also come through unchanged.
  const Text texts[] = {
      {"Text_en.bytes", "loc_welcome", "Welcome, {0}!\nYour base awaits."},
      {"Text_de.bytes", "loc_welcome", "Willkommen, {0}!\nDeine Basis wartet."},
      {"Text_en.bytes", "loc_gold_bonus", "#FFCC00+10%</color> gold"},  // 0.8 x 255 = 204 = CC
      {"Text_en.bytes", "loc_news_2", "#00FF00New{NotAColour}"},
      {"Text_de.bytes", "loc_news_1", ""},
      {"Text_en.bytes", "COORD_TEXT", "X: {0} Y: {1}"},
      {"Text_de.bytes", "RADAR_TITLE", "Gebiet"},
      {"Text_de.bytes", "loc_camp_marauders", "Plündererlager"},
      {"Text_de.bytes", "WINDOWSTITLE_SETTINGS", "Einstellungen"},
      {"Text_de.bytes", "DEPLOY_VICTORY_TITLE", "Sieg"},
      {"Text_de.bytes", "CONFIRM_TEXT", "Bestätigen"},
      {"Text_en.bytes", "HEADER_TAG_TEXT", "[{0}]"},
      {"Text_de.bytes", "MAINTENANCE_MESSAGE", "Das Spiel wird gerade gewartet. Bitte komm später wieder."},
      {"Text_de.bytes", "loc_idle_scout", "Erkundungszug"},
      {"Text_en.bytes", "DIVIDE_SYMBOL", "{0}/{1}"},
      {"Text_de.bytes", "HERO_CENTER_TITLE", "Söldner"},
      {"Text_en.bytes", "ARRIVING_IN_TEXT", "Arriving in {0}"},
      {"Text_en.bytes", "loc_go_to_destination", "Go to Destination"},
      {"Text_de.bytes", "loc_return", "Zurückrufen"},
      {"Text_en.bytes", "MAPTILE_OWNER_OTHER_COLOR", "{0}"},
      {"Text_de.bytes", "GEAR_TAB", "Ausrüstung"},
      {"Text_en.bytes", "Equipped", "Equipped"},
      {"Text_de.bytes", "Rarity", "Seltenheit"},
      {"Text_en.bytes", "loc_skill_barrage_desc", "Fires a barrage of shells at the enemy line."},
      {"Text_de.bytes", "ROUND", "Runde {index}"},
  };
  for (const Text& t : texts) {
    // The file is decoded afresh for each row, so every row stands on its own and rows of the two
    // languages can be mixed freely.
    auto file = codec::DecodeTable<quillon::data::GameText::GameTextDataStorage>(ReadFile(kOut / "game_data" / t.file));
    ASSERT_TRUE(file) << t.file;
    // Both language files must hold the same number of rows, whether or not a text is empty.
    // Adding or removing a text in the sample world changes this number, and the message below,
    // which accounts for it, has to change along with it.
    EXPECT_EQ(file.value().TextData->size(), 439u)
        << "six texts, the three queue-busy rows, the marauders' camp name, two settings texts, two header and two "
           "battle titles, the three start-up prompts' messages, the gold confirmation's four texts, the feed's "
           "member-joined text, the march return notice and the game button's confirmation (title, button, the "
           "squad disband text), the march limit and gear names, two item names and the level tables' and construction stage's seven "
           "headings, the four allegiance texts of the map's nameplates, the three resource fields' names, the feed's "
           "three event texts with their cell and reward list formats (five), the names of unit 1, of food and of the "
           "farm, the feed rows' four action texts, the time divider's years, the level label and the second zone's name, "
           "the alliance's three rank styles with their five rank names each, the radar panel's and rally "
           "prompts' fourteen texts, the feed's rescued-mercenary text and the Scout's name, and the names and "
           "descriptions of the rank window's four privileges, the names of the mine, the quarry and the orchard and the "
           "stage's hourly production format, the prompts' seventy-two titles, messages and buttons, the shared battle report's empty-comment text "
           "and the idle march option's name, the central wonder's kind and place name and the countdown's start "
           "label, the Ranger's and the Gunner's names, the repair bay's and the Raider's names, and the ninety-one "
           "texts the windows' titles, rows and prompts showed missing (rarities, positions, symbols, the radar's time "
           "prefixes, the mercenaries', raiders', research's and items' names), and the twenty-nine names of the radial "
           "menus' buttons, and the thirteen texts of the objectives', achievements', daily task's and boosts' display "
           "packages, and four buildings' descriptions, and the three lane positions' names and the plating's name, and the market's, its two offers' and the gems' names, and the scrap's name, the upgrade title, the gear disassembly's title and button, and the gold confirmation's title, message and yes, and the names of three techs and of the three tech trees, and the layout editor's three tab names, supply and instant build texts, and the two speed-up items' names, and the incoming attack notice, the march's kind, the food production boost's description, the HUD's and the supply crate's menu titles and the eight menu buttons' names, and the vehicle depot's name, the names of the repair, vehicle repair, vehicle production and missions buttons and the repair title, and the watchtower's, the empty plot's and the statue's names, and the map's three owner colours, the inventory's two tab names, the gear sorts' two names, the scrap's, two missions', two draws' and two gear properties' names, the mercenary picker's title, the two sides' and the two battlefields' names, and the deployment window's nine titles and the three difficulty bands' names, and the gold's and the coins' names and the resources' general name, and the gear and junk lists' five sort names, the barrage's and the firestorm's names and the barrage's description, and the repair bay's description and the harvest gift's name, and the depot's description, and the battle replay's call to fight, round banner and end, and the error prompts' general title, the game update's title and message, and the messages of a time-out, of missing resources and of a failed request, and the squad limit's warning, and the hours and days ago texts (singular and plural)";
    EXPECT_EQ(file.value().TextData->at(t.id)->Text, t.text) << t.file << " " << t.id;
  }
  const auto languages =
      nlohmann::json::parse(ReadFile(kOut / "json" / "Resources" / "LanguageData.json")).at("languageData");
  ASSERT_EQ(languages.size(), 2u);
  EXPECT_EQ(languages[1]["Symbol"], "de");
  EXPECT_EQ(languages[0]["SysLang_Names"], "English,en-GB");
}

// Equal bytes ask for more than a successful decode: field order and whether a default value is
// written count as well. This also checks the encoder without using the decoder from the same
// codec.
TEST(SampleWorldTechs, TreesAndEnglishTextsAreTheHandWrittenRecords) {
  // tests/tools/import/fixtures/sample_world_{tech_tree,text_en}.txtpb, encoded by protoc.
  const std::pair<const char*, const char*> files[] = {{"sample_world_tech_tree.bin", "TechTree.bytes"},
                                                       {"sample_world_text_en.bin", "Text_en.bytes"}};
  for (const auto& [fixture, file] : files) {
    const std::string expected = ReadFile(fs::path(VYK_IMPORT_FIXTURE_DIR) / fixture);
    // An empty expectation would match an empty output file, so the comparison means something
    // only when the fixture has content.
    ASSERT_FALSE(expected.empty()) << fixture;
    EXPECT_EQ(ReadFile(kOut / "game_data" / file), expected) << file;
  }
}

// A second reader that shares no code with the codec. protoc prints a field by its name only if
// the number and wire type fit the schema, and an unknown field by its bare number, so finding the
// names in the output confirms the field numbers as well.
TEST(SampleWorldTechs, ProtocReadsTheFiles) {
  struct Case {
    const char* file;
    const char* message;
    const char* proto;
    std::vector<std::string> expect;
  };
  // The expected strings follow protoc's text format, which indents two spaces for each nesting
  // depth and prints a newline inside a string as a backslash and an n. "TechId: ...\n    Level:
  // 3" spans two lines on purpose: it ties level 3 to Armor_1, where "Level: 3" alone could match
  // elsewhere.
  const std::vector<Case> cases = {
      {"TechsData.bytes", "mirror.tables.TechDataStorage", "GameTablesC.proto",
       {"TechName: \"Logistics_1\"", "X: 110.25", "Power: 2147483647", "conditions: \"FarmLevel2\"",
        "TechId: " + std::to_string(Id("Armor_1")) + "\n    Level: 3"}},
      {"TechTree.bytes", "mirror.tables.TechTreeDataStorage", "GameTablesC.proto",
       {"XGMLFileName: \"Economy\"", "TechType: 3"}},
      {"Text_de.bytes", "mirror.tables.GameTextDataStorage", "GameTables.proto",
       {"Symbol: \"de\"", "Text: \"Willkommen, {0}!\\nDeine Basis wartet.\""}},
      {"News.bytes", "mirror.tables.NewsGameDataStorage", "GameTablesB.proto",
       {"LocReference: \"loc_news_2\"", "Id: " + std::to_string(Id("loc_news_1"))}},
      {"Devices.bytes", "mirror.tables.DeviceScalerDataStorage", "GameTablesA.proto",
       {"Reference: \"LowEnd\"", "DeviceId: \"SM-A1\""}},
      {"Difficulty.bytes", "mirror.tables.DifficultyGameDataStorage", "GameTablesA.proto",
       {"Reference: \"Hard\"", "Ratio: 0.2"}},
      {"Codex.bytes", "mirror.tables.CodexGameDataStorage", "GameTables.proto",
       {"key: " + std::to_string(Id("Buildings")), "Condition: \"FarmLevel2\""}},
      {"Privileges.bytes", "mirror.tables.PrivilegeGameDataStorage", "GameTablesB.proto",
       {"key: \"Invite\"\n  value: \"FarmLevel2\"", "key: \"CustomizeCombatPositions\"\n  value: \"FarmLevel2\"",
        "key: \"EnemyDeployInfo\"\n  value: \"VipOrRich\"", "key: \"Transfer_Leadership\"\n  value: \"AllianceRank5\"",
        "key: \"Invite_Players\"\n  value: \"AllianceRank3\"",
        // The global chat's privilege: the sample's headquarters (level 5) meets it.
        "key: \"GlobalChat\"\n  value: \"HQLevel5\""}},
      {"IndependentMenuData.bytes", "mirror.tables.IndependentMenuGameDataStorage", "GameTables.proto",
       {"key: \"MainMenu\"", "\"Btn_Alliance\""}},
  };
  for (const Case& c : cases) {
    // --decode takes the message from standard input, hence the shell redirection. The folder
    // given with -I has to be a parent of the .proto path, or protoc refuses the file.
    const auto result = RunCommand(std::string(VYK_PROTOC) + " --decode=" + c.message + " -I " + Quoted(VYK_TABLE_PROTO_DIR) +
                                   " " + Quoted(fs::path(VYK_TABLE_PROTO_DIR) / c.proto) + " < " +
                                   Quoted(kOut / "game_data" / c.file));
    EXPECT_EQ(result.exitCode, 0) << c.file << ": " << result.output;
    for (const std::string& text : c.expect) {
      EXPECT_NE(result.output.find(text), std::string::npos) << c.file << " lacks " << text << ":\n" << result.output;
    }
  }
}

TEST(SampleWorldViews, TheJsonOnlyViews) {
  // parse throws on malformed JSON, which fails the test. On these non-const temporaries a missing
  // key reads as null, whose size is 0, so the counts below fail when a list is absent.
  const auto json = [](const char* pName) { return nlohmann::json::parse(ReadFile(kOut / "json" / pName)); };
  const auto map = json("Map.json");
  // The rings are keys of a JSON object, so ring 2 is looked up as the string "2" and not as an
  // index.
  EXPECT_EQ(map["generationByRing"]["2"]["ResourceSpawnTarget"], 100);
  EXPECT_EQ(map["mapData"].size(), 9u + 180u);
  EXPECT_EQ(json("PvEData.json")["pveDatas"].size(), 1u);
  EXPECT_EQ(json("MapResources.json")["resources"][1]["GatherRatePerSecond"], 1.5);
  EXPECT_EQ(json("InitialData.json")["obtainableTree"], "StartingRewards");
  EXPECT_EQ(json("QuestsData.json")["empireQuests"].size(), 3u);
  EXPECT_EQ(json("CombatResults.json")["combatResultData"].size(), 3u);
  EXPECT_EQ(json("InactivePlayer.json")["inactivePlayerData"].size(), 2u);
}

// Three small views as the run wrote them, byte for byte against their tables in the sample world:
// CombatResults.tsv (a row without an ID is skipped, a repeated ID kept, 25% is 0.25 and 30% the
// float product 30 * 0.01F, written as its shortest form 0.29999998),
// InactivePlayer.tsv (a row without a level is skipped) and TestData.tsv (1,500 is 1500,
// 1d 2h 3m 4s is 93784 seconds, FALSE is false, ccc is the third member).
TEST(SampleWorldViews, SmallViewsByteForByte) {
  // The layout is part of the expectation: two spaces per depth, the order of the keys and the
  // final newline. For the time, 86400 + 7200 + 180 + 4 = 93784.
  const struct {
    const char* file;
    const char* text;
  } cases[] = {
      {"CombatResults.json",
       "{\n  \"combatResultData\": [\n    {\n      \"Id\": \"WoundedRatio\",\n      \"Value\": 0.25\n    },\n"
       "    {\n      \"Id\": \"DeadRatio\",\n      \"Value\": 0.1\n    },\n"
       "    {\n      \"Id\": \"WoundedRatio\",\n      \"Value\": 0.29999998\n    }\n  ]\n}\n"},
      {"InactivePlayer.json",
       "{\n  \"inactivePlayerData\": [\n    {\n      \"PlayerLevel\": 1,\n      \"DaysUntilInactive\": 3,\n"
       "      \"TimesAttackedUntilTeleported\": 5\n    },\n    {\n      \"PlayerLevel\": 10,\n"
       "      \"DaysUntilInactive\": 14,\n      \"TimesAttackedUntilTeleported\": 20\n    }\n  ]\n}\n"},
      {"TestBasicJSON.json",
       "{\n  \"Items\": [\n    {\n      \"ID\": 1,\n      \"Name\": \"First\",\n      \"Number\": 1500,\n"
       "      \"ItemTime\": 93784,\n      \"ItemBool\": true,\n      \"ItemEnum\": 0\n    },\n    {\n"
       "      \"ID\": 2,\n      \"Name\": \"Second\",\n      \"Number\": -7,\n      \"ItemTime\": 3600,\n"
       "      \"ItemBool\": false,\n      \"ItemEnum\": 2\n    }\n  ]\n}\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadFile(kOut / "json" / c.file), c.text) << c.file;
}

TEST(SampleWorldViews, TheGermanLocaleExists) {
  // The locale test of the import tool compares outputs under de_DE.UTF-8, which the install
  // script generates; without it that test would compare nothing.
  const auto result = RunCommand("locale -a");
  // locale -a lists the encoding in its normalised spelling, so the search is for utf8 and not
  // UTF-8.
  EXPECT_NE(result.output.find("de_DE.utf8"), std::string::npos) << "run scripts/install-deps.sh";
}

}  // namespace
}  // namespace vyk::import

namespace vyk::import {
namespace {

using namespace testing_support;

// Gives these tests a suite name of their own. The root folder they work in comes from the base
// class.
class ImportToolGraphs : public ScratchFolder {};

TEST_F(ImportToolGraphs, ABadGraphStopsTheRunNamingItsPlaceAndLeavesOutUntouched) {
  struct Case {
    const char* graph;  // the economy graph's text; nullptr removes the file
    const char* message;
  };
  const Case cases[] = {
      {"<section name=\"xgml\">\n<section name=\"graph\">\n</section>", "Economy.xgml: Start-end tags mismatch at line 3"},
      {"<section name=\"xgml\">\n<section name=\"graph\">\n  loose text\n</section>\n</section>",
       "Economy.xgml line 2: text between the elements of <section>"},
      {nullptr, "No graph file [Economy.xgml] in a folder below"},
      {"<section name=\"xgml\"><section name=\"graph\">\n<section name=\"node\"><attribute key=\"id\">x1</attribute>"
       "<attribute key=\"label\">@Name_ID:Farming_1</attribute></section></section></section>",
       "Economy.xgml line 2: the node id [x1] is not a number"},
  };
  for (const Case& c : cases) {
    const fs::path world = root / "world";
    // The cases share one root. Without this removal the copy below would fail on files that
    // already exist, since it is not told to overwrite. Each case thus starts from a full sample
    // world with a single graph changed.
    fs::remove_all(world);
    fs::copy(VYK_SAMPLE_WORLD_DIR, world, fs::copy_options::recursive);
    const fs::path graph = world / "Graphs" / "Trees" / "Economy.xgml";
    if (c.graph == nullptr) {
      fs::remove(graph);
    } else {
      WriteFile(graph, c.graph);
    }
    const fs::path out = root / "out";
    // Stands for the contents of an earlier run. The file has to keep its text and no game_data
    // folder may appear, which together show that a failed run stops before it writes its tables.
    WriteFile(out / "keep.txt", "before");
    const auto run = RunCommand(std::string(VYK_IMPORT_BIN) + " --data " + Quoted(world) + " --out " + Quoted(out));
    EXPECT_EQ(run.exitCode, 1) << c.message;
    EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    EXPECT_EQ(ReadFile(out / "keep.txt"), "before");
    EXPECT_FALSE(fs::exists(out / "game_data"));
  }
}

}  // namespace
}  // namespace vyk::import

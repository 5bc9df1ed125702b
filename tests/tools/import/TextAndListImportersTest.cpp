// The text and language importers, news and push notifications, and the small table importers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/services/GameColorDefinition.h"
#include "codec/tables/TableCodec.h"
#include "tests/tools/import/ImportTestSupport.h"
#include "tools/import/tables/CSVToJSONUtil.h"
#include "tools/import/ImportSteps.h"
#include "tools/import/importers/CombatResultsJSONData.h"
#include "tools/import/importers/DeviceScalerJSONData.h"
#include "tools/import/importers/DifficultyCodexPrivilegeJSONData.h"
#include "tools/import/importers/NewsJSONData.h"
#include "tools/import/importers/PushNotificationJSONData.h"
#include "tools/import/importers/TextJSONData.h"

namespace vyk::import {
namespace {

using namespace testing_support;
using quillon::data::GameText;

// One known colour for the text conversions. Its green channel of 0.8 becomes 0.8 * 255 = 204, hex
// CC, so Gold is written as #FFCC00 in the converted text, without the alpha. Init runs before the
// colours are handed out.
std::shared_ptr<quillon::GameColorDefinition> Colors() {
  auto colors = quillon::GameColorDefinition::LoadFromJson(
      R"({"GameColors": [{"ID": "Gold", "Color": {"r": 1, "g": 0.8, "b": 0, "a": 1}}]})");
  colors->Init();
  return colors;
}

// The third row has all its other cells filled, so only the empty Supported_Language can be the
// reason it is left out. The German symbol holds a hyphen, an underscore and a digit to cover the
// permitted characters beyond plain letters.
const Rows kLanguages = {
    {"Supported_Language", "Language_Name", "Symbol", "Icon_Name", "Server_ID", "Translate_Key", "SysLang_ID", "SysLang_Names"},
    {"English", "English", "en", "flag_en", "1", "en", "10", "English"},
    {"", "Hidden", "xx", "x", "9", "x", "9", "x"},
    {"German", "Deutsch", "de-DE_1", "flag_de", "2", "de", "6", ""}};

TEST(LanguagesImport, RowsSymbolsAndTheirChecks) {
  const LanguagesJSONData languages(Table(kLanguages, "Language.tsv"));
  ASSERT_EQ(languages.GetData().size(), 2u) << "a row without Supported_Language adds nothing";
  EXPECT_EQ(languages.GetData()[1].Symbol, "de-DE_1");
  EXPECT_EQ(languages.GetData()[1].LanguageID, 2);
  EXPECT_EQ(languages.GetData()[0].SysLang_Names, "English");
  EXPECT_NE(languages.SerializeJson().find("\"Symbol\": \"de-DE_1\""), std::string::npos);

  struct Case {
    std::string symbol;
    std::string message;
  };
  // The first three symbols break the character rule, an empty one included, and are reported at
  // one cell. The last is well formed but repeats the symbol of row 2, so its message names both
  // rows instead of a single cell. Symbols must be unique because the name of each text file is
  // built from one.
  const std::vector<Case> cases = {
      {"../x", "Language.tsv:3:Symbol: Language symbol [../x] may hold only letters, digits, \"-\" and \"_\" (value \"../x\", expected letters, digits, \"-\" and \"_\", as en-US)"},
      {"", "Language.tsv:3:Symbol: Language symbol [] may hold only letters, digits, \"-\" and \"_\" (value \"\", expected letters, digits, \"-\" and \"_\", as en-US)"},
      {"e n", "Language.tsv:3:Symbol: Language symbol [e n] may hold only letters, digits, \"-\" and \"_\" (value \"e n\", expected letters, digits, \"-\" and \"_\", as en-US)"},
      {"en", "Language symbol [en] is used by rows 2 and 3 of Language.tsv; one text file would replace the other"},
  };
  for (const Case& c : cases) {
    Rows rows = {kLanguages[0], kLanguages[1], {"Other", "Other", c.symbol, "", "3", "", "0", ""}};
    EXPECT_EQ(FailureOf([&] { LanguagesJSONData(Table(rows, "Language.tsv")); }), c.message) << c.symbol;
  }
}

TEST(TextImport, ConversionsAndDuplicateIds) {
  auto colors = Colors();
  struct Case {
    const char* cell;
    const char* text;
  };
  // The cells hold a backslash and an n as two characters, and that pair becomes a line break. A
  // backslash does not escape another: in the second case the first one stays and the second joins
  // the n. Braces are replaced only around a known colour ID, so placeholders like {0} survive for
  // later formatting.
  const Case cases[] = {
      {"a\\nb", "a\nb"},           {"\\\\n", "\\\n"},          {"{0} left", "{0} left"},
      {"{Gold}rich", "#FFCC00rich"}, {"{Unknown}", "{Unknown}"}, {"\\", "\\"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(TextJSONData::ConvertText(c.cell, *colors), c.text) << c.cell;

  // The de column is empty for "a" and filled for "b", and the row without a Text_ID must not add
  // an entry under an empty key.
  const CSVData texts = Table({{"Text_ID", "en", "de"}, {"a", "A\\n{Gold}", ""}, {"", "skipped", ""}, {"b", "B", "Bde"}});
  GameText::LanguageData german;
  german.Symbol = "de";
  // The Symbol of the language picks both the column to read and the name of the output file.
  const TextJSONData file(german, {&texts}, *colors);
  EXPECT_EQ(file.ProtobufFileName(), "Text_de.bytes");
  const auto storage = file.GetProtobufSerializableObject();
  ASSERT_EQ(storage.TextData->size(), 2u);
  EXPECT_EQ(storage.TextData->at("a")->Text, "") << "an empty cell still gives its id";
  EXPECT_EQ(storage.TextData->at("b")->Text, "Bde");
  auto decoded = codec::DecodeTable<GameText::GameTextDataStorage>(file.SerializeProtobuf());
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded.value().LanguageData->Symbol, "de");

  const CSVData repeated = Table({{"Text_ID", "en"}, {"x", "1"}, {"x", "2"}, {"y", "3"}, {"x", "4"}});
  GameText::LanguageData english;
  english.Symbol = "en";
  LogCapture log;
  EXPECT_EQ(FailureOf([&] { TextJSONData(english, {&repeated}, *colors); }), "Duplicate Key Are Not Allowed!");
  // Each repeat names its line, so the designer finds every one.
  EXPECT_EQ(log.errors,
            (std::vector<std::string>{
                "T.tsv:3:Text_ID: Duplicate Key found! [x] please adjust. (value \"x\", expected a value no other row holds)",
                "T.tsv:5:Text_ID: Duplicate Key found! [x] please adjust. (value \"x\", expected a value no other row holds)"}));
  // A language whose symbol has no column in the text table fails, and the message must contain
  // that symbol.
  GameText::LanguageData missing;
  missing.Symbol = "fr";
  EXPECT_NE(FailureOf([&] { TextJSONData(missing, {&texts}, *colors); }).find("fr"), std::string::npos);
}

class TextsFolder : public ScratchFolder {};

TEST_F(TextsFolder, TheColourFileMustBeThereAndWellFormed) {
  // Each call builds a new bag and a new step, so the colour file is looked up again under the
  // root folder and nothing carries over from the failed runs before it.
  const auto run = [&] {
    CSVDataBag bag(root.string());
    AddTables(bag, {{"Language.tsv", kLanguages}, {"Text_Localization.tsv", {{"Text_ID", "en", "de-DE_1"}, {"a", "1", "2"}}}});
    TextsStep step;
    step.Populate(bag);
    return step.Outputs();
  };
  EXPECT_NE(FailureOf(run).find("No colour definitions"), std::string::npos);
  // This is valid JSON, but GameColors is a number instead of a list, which has its own message,
  // apart from the one for an absent file.
  WriteFile(root / "Debug" / "GameColorDefinition.json", "{\"GameColors\": 3}");
  EXPECT_NE(FailureOf(run).find("Bad colour definitions"), std::string::npos);
  // An empty list is accepted: the file has to exist and have the right shape, but need not define
  // a colour.
  WriteFile(root / "Debug" / "GameColorDefinition.json", "{\"GameColors\": []}");
  const auto outputs = run();
  // The language list comes first, then one text file per language in table order. The row without
  // Supported_Language gets no file, which leaves 1 + 2 outputs.
  ASSERT_EQ(outputs.size(), 3u);
  EXPECT_EQ(std::get<0>(outputs[0]) + "/" + std::get<1>(outputs[0]), "json/Resources/LanguageData.json");
  EXPECT_EQ(std::get<1>(outputs[1]), "Text_en.bytes");
  EXPECT_EQ(std::get<1>(outputs[2]), "Text_de-DE_1.bytes");
}

TEST(NewsImport, OrderedIdsMustBeTexts) {
  CSVDataBag bag;
  // Of four rows the blank one is dropped, while the repeated n2 is kept. The entries follow the
  // order of the table, not that of the texts.
  AddTables(bag, {{"News.tsv", {{"orderedLocID"}, {"n2"}, {""}, {"n1"}, {"n2"}}},
                  {"Text_Localization.tsv", {{"Text_ID", "en"}, {"n1", "a"}, {"n2", "b"}}}});
  NewsJSONData news;
  news.Populate(bag);
  ASSERT_EQ(news.news.size(), 3u);
  EXPECT_EQ(news.news[0].LocReference, "n2");
  EXPECT_EQ(news.news[1].Id, CSVToJSONUtil::GetStringHash("n1"));
  // Adding a table under a name the bag already holds replaces the earlier one, while the texts
  // stay as they were. Two ids are unknown here, but only the first is reported, because this
  // importer stops at the first bad row.
  AddTables(bag, {{"News.tsv", {{"orderedLocID"}, {"n1"}, {"gone"}, {"also_gone"}}}});
  NewsJSONData bad;
  EXPECT_EQ(FailureOf([&] { bad.Populate(bag); }), "News.tsv:3:orderedLocID: News defined without a corresponding Loc ID: [gone] (value \"gone\", expected a "
            "Text_ID of Text_Localization.tsv)");
  // A table with nothing but its header is valid and gives an empty list.
  AddTables(bag, {{"News.tsv", {{"orderedLocID"}}}});
  NewsJSONData empty;
  empty.Populate(bag);
  EXPECT_TRUE(empty.news.empty());
}

TEST(PushNotificationImport, TextsPerLanguageAndCollectedErrors) {
  // The id "t" has an empty German text in its first row and a filled one in its later row.
  // Together with fr, which has no text column, and the blank symbol, this leaves English as the
  // only title.
  const NamedTables tables = {
      {"Language.tsv", {{"Symbol"}, {"en"}, {"fr"}, {""}, {"de"}}},
      {"Text_Localization.tsv", {{"Text_ID", "en", "de"}, {"t", "Title", ""}, {"d", "Desc", "Beschr"}, {"t", "Later", "Spaeter"}}},
      {"Objectives.tsv", {{"reference"}, {"Obj"}}},
  };
  CSVDataBag bag;
  AddTables(bag, tables);
  bag.Add("PushNotification_Server.tsv",
          Table({{"reference", "objective", "locTitle", "locDescription", "icon"}, {"P1", "Obj", "t", "d", "i.png"}, {"", "x", "x", "x", "x"}}));
  PushNotificationJSONData push;
  push.Populate(bag);
  ASSERT_EQ(push.serverDataById.size(), 1u);
  // Entries are keyed by the hash of the reference, so a lookup has to hash the name first.
  const auto& entry = *push.serverDataById.at(CSVToJSONUtil::GetStringHash("P1"));
  EXPECT_EQ(entry.titleByLanguage.size(), 1u) << "an empty text and a language without a column are left out";
  EXPECT_EQ(entry.titleByLanguage.at("en"), "Title") << "the first row of the id";
  EXPECT_EQ(entry.descByLanguage.at("de"), "Beschr");
  EXPECT_EQ(entry.Icon, "i.png");

  CSVDataBag badBag;
  AddTables(badBag, tables);
  // P1 has two bad cells and P2 one, which makes the three errors of the summary. All rows are
  // checked before the import fails.
  badBag.Add("PushNotification_Server.tsv", Table({{"reference", "objective", "locTitle", "locDescription", "icon"},
                                                   {"P1", "Nope", "gone", "d", ""},
                                                   {"P2", "Obj", "t", "lost", ""}}));
  LogCapture log;
  PushNotificationJSONData bad;
  EXPECT_EQ(FailureOf([&] { bad.Populate(badBag); }),
            "PushNotification JSON Data had bad data, please see above error logs and correct (3 errors above)");
  EXPECT_EQ(log.errors, (std::vector<std::string>{
                            "T.tsv:2:objective: PushNotification [P1] Error. Invalid <b>Objective</b> data: [Nope] does "
                            "not exist (value \"Nope\", expected the reference of an objective of Objectives.tsv)",
                            "T.tsv:2:locTitle: PushNotification [P1] Error. Invalid <b>locTitle</b> data: [gone] does not "
                            "exist (value \"gone\", expected a Text_ID of Text_Localization.tsv)",
                            // The table reader's own line: the text id "t" has two rows (the first counts).
                            "Multiple cells illegally sharing a name in file: [Text_Localization.tsv] name: [t], column: "
                            "[Text_ID], row indecies: [1,3]",
                            "T.tsv:3:locDescription: PushNotification [P2] Error. Invalid <b>locDescription</b> data: "
                            "[lost] does not exist (value \"lost\", expected a Text_ID of Text_Localization.tsv)"}));
  // The entry with the unknown title is still stored, only without titles, so the data must not be
  // used after a failure.
  EXPECT_TRUE(bad.serverDataById.at(CSVToJSONUtil::GetStringHash("P1"))->titleByLanguage.empty());

  CSVDataBag twice;
  AddTables(twice, tables);
  // Both rows are valid by themselves; only the repeated reference makes the import fail.
  twice.Add("PushNotification_Server.tsv", Table({{"reference", "objective", "locTitle", "locDescription", "icon"},
                                                  {"P1", "Obj", "t", "d", ""},
                                                  {"P1", "Obj", "t", "d", ""}}));
  PushNotificationJSONData repeated;
  EXPECT_NE(FailureOf([&] { repeated.Populate(twice); }).find("[P1] is defined twice"), std::string::npos);
}

TEST(SmallTablesImport, DevicesKeepEveryRowAsText) {
  CSVDataBag bag;
  std::vector<std::string> headers = {"Reference", "ParentReference", "Platform", "Memory", "DeviceId", "GPU", "GraphicsMemory",
                                      "QualitySettingsName", "ScreenResolutionHeight", "ShadowDistance", "ShadowQuality",
                                      "ShadowResolution", "MaxMipMapLevel", "BattleSFXRequiredTag", "BattleVFXRequiredTag",
                                      "BattleEntityCountModifier", "BattleMiscSpawnModifier", "RoundedCornerBuffer", "MaxLOD",
                                      "AggressiveUnload", "PromptLowDeviceSpecs"};
  std::vector<std::string> row;
  // Each cell holds the index of its column, so a field filled from the wrong column shows up at
  // once: MaxMipMapLevel is column 12 and must read "v12". Such values also prove that columns
  // with numeric names are not parsed as numbers.
  for (size_t i = 0; i < headers.size(); ++i) row.push_back("v" + std::to_string(i));
  bag.Add("Devices.tsv", Table({headers, row, std::vector<std::string>(headers.size(), "")}));
  DeviceScalerJSONData devices;
  devices.Populate(bag);
  ASSERT_EQ(devices.deviceEntries.size(), 2u) << "an empty row is an entry";
  EXPECT_EQ(devices.deviceEntries[0].Reference, "v0");
  EXPECT_EQ(devices.deviceEntries[0].MaxMipmapLevel, "v12");
  EXPECT_EQ(devices.deviceEntries[0].PromptLowDeviceSpecs, "v20");
  EXPECT_EQ(devices.deviceEntries[1].Reference, "");
  auto decoded = codec::DecodeTable<quillon::data::DeviceScalerDataStorage>(devices.SerializeProtobuf());
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded.value().deviceEntries[0], devices.deviceEntries[0]);
  // Header and cell are removed together to keep the row as long as its header, so that the absent
  // column is the only fault. The failure must name it.
  headers.pop_back();
  row.pop_back();
  bag.Add("Devices.tsv", Table({headers, row}));
  DeviceScalerJSONData missing;
  EXPECT_NE(FailureOf([&] { missing.Populate(bag); }).find("PromptLowDeviceSpecs"), std::string::npos);
}

TEST(SmallTablesImport, DifficultyRatiosRise) {
  struct Case {
    std::vector<std::string> ratios;
    std::string message;
  };
  const std::vector<Case> cases = {
      {{"10%", "20%", "20%"}, ""},
      {{"10%", "30%", "20%"}, "T.tsv:4:ratio: DifficultyJSONData has bad data, ratio of [D2] is lower than the ratio above it (value \"20%\", expected at least the ratio above it, 0.3)"},
      {{"-1%"}, "T.tsv:2:ratio: DifficultyJSONData has bad data, ratio of [D0] is lower than the ratio above it (value \"-1%\", expected at least the ratio above it, 0)"},
  };
  for (const Case& c : cases) {
    Rows rows = {{"reference", "ratio"}};
    for (size_t i = 0; i < c.ratios.size(); ++i) rows.push_back({"D" + std::to_string(i), c.ratios[i]});
    // The last row has no reference, so its ratio, which is not a number, must be skipped unread.
    // Otherwise even the valid case would fail.
    rows.push_back({"", "unread"});
    CSVDataBag bag;
    bag.Add("Difficulty.tsv", Table(rows));
    DifficultyJSONData difficulty;
    EXPECT_EQ(FailureOf([&] { difficulty.Populate(bag); }), c.message);
    if (c.message.empty()) {
      EXPECT_EQ(difficulty.difficulties.size(), 3u);
    }
  }
}

TEST(SmallTablesImport, CodexAndPrivilegeConditions) {
  const NamedTables conditions = {{"Conditions.tsv", {{"Reference"}, {"C1"}}}};
  {
    CSVDataBag bag;
    AddTables(bag, conditions);
    // Entries are grouped under the hash of their category, so E1 and E2 share one list in table
    // order and E3 starts another.
    bag.Add("Codex.tsv", Table({{"reference", "category", "condition"}, {"E1", "Cat", "C1"}, {"E2", "Cat", ""}, {"E3", "Dog", ""}}));
    CodexJSONData codex;
    codex.Populate(bag);
    ASSERT_EQ(codex.codexEntriesByCategory.size(), 2u);
    const auto& cat = *codex.codexEntriesByCategory.at(CSVToJSONUtil::GetStringHash("Cat"));
    ASSERT_EQ(cat.size(), 2u);
    EXPECT_EQ(cat[1].Condition, "") << "an empty condition is valid";
    // This replaces the valid table in the same bag. Both rows name unknown conditions, and both
    // must be logged before the import fails.
    bag.Add("Codex.tsv", Table({{"reference", "category", "condition"}, {"E1", "Cat", "Gone"}, {"E2", "Cat", "Lost"}}));
    LogCapture log;
    CodexJSONData bad;
    EXPECT_EQ(FailureOf([&] { bad.Populate(bag); }),
              "Codex JSON Data had bad data, please see above error logs and correct (2 errors above)");
    EXPECT_EQ(log.errors.size(), 2u);
    EXPECT_EQ(log.errors[0], "T.tsv:2:condition: Codex [E1] Error. Invalid <b>Condition</b> data: [Gone] does not exist (value \"Gone\", expected a Reference of "
                             "Conditions.tsv)");
  }
  {
    CSVDataBag bag;
    AddTables(bag, conditions);
    // The repeated Kick falls onto the same key and leaves one entry, without an error. The
    // unnamed row is skipped before its unknown condition "x" is checked.
    bag.Add("Privileges.tsv", Table({{"Privilege_Name", "Condition"}, {"Kick", "C1"}, {"Kick", "C1"}, {"", "x"}}));
    PrivilegeJSONData privileges;
    privileges.Populate(bag);
    EXPECT_EQ(privileges.conditionByPrivilege.size(), 1u);
    // Unlike a codex entry, a privilege must have a condition, so an empty cell is an error here.
    // Ban is valid, which leaves one error in the summary.
    bag.Add("Privileges.tsv", Table({{"Privilege_Name", "Condition"}, {"Kick", ""}, {"Ban", "C1"}}));
    LogCapture log;
    PrivilegeJSONData empty;
    EXPECT_EQ(FailureOf([&] { empty.Populate(bag); }),
              "Privilege JSON Data had bad data, please see above error logs and correct (1 error above)");
    EXPECT_EQ(log.errors, (std::vector<std::string>{"T.tsv:2:Condition: Privilege [Kick] Error. Invalid <b>Condition</b> data: [] does not exist (value \"\", "
                                                    "expected a Reference of Conditions.tsv)"}));
    EXPECT_EQ(empty.conditionByPrivilege.at("Kick"), "") << "kept although the check failed";
  }
}

TEST(SmallTablesImport, MenusInactivePlayersAndCombatResults) {
  CSVDataBag bag;
  // Buttons are grouped by menu and then by location, with plain names as keys. A repeated button
  // is kept, an empty location is a key of its own, and only an empty Reference drops the row.
  bag.Add("IndependentMenus.tsv", Table({{"Reference", "Location", "ButtonReference"},
                                         {"M", "Top", "B"},
                                         {"M", "Top", "B"},
                                         {"M", "", "C"},
                                         {"", "Top", "D"}}));
  IndependentMenuJSONData menus;
  menus.Populate(bag);
  const auto& menu = *menus.ButtonReferencesByMenuThenByLocation->at("M");
  EXPECT_EQ(*menu.at("Top"), (std::vector<std::string>{"B", "B"}));
  EXPECT_EQ(*menu.at(""), (std::vector<std::string>{"C"}));

  // The row without a playerLevel is dropped before its "x" cells are parsed as numbers, so two
  // entries remain.
  const InactivePlayerJSONData inactive(
      Table({{"playerLevel", "daysUntilInactive", "timesAttackedUntilTeleported"}, {"1", "2", "3"}, {"", "x", "x"}, {"5", "6", "7"}}));
  EXPECT_EQ(inactive.SerializeJson(),
            "{\n  \"inactivePlayerData\": [\n    {\n      \"PlayerLevel\": 1,\n      \"DaysUntilInactive\": 2,\n"
            "      \"TimesAttackedUntilTeleported\": 3\n    },\n    {\n      \"PlayerLevel\": 5,\n"
            "      \"DaysUntilInactive\": 6,\n      \"TimesAttackedUntilTeleported\": 7\n    }\n  ]\n}\n");

  // A value may be a percentage or a plain fraction: 25% is stored as 0.25. The text "unreadable"
  // does no harm because its row has no ID.
  const CombatResultsJSONData combat(Table({{"ID", "VALUE"}, {"A", "25%"}, {"", "unreadable"}, {"A", "0.5"}}));
  ASSERT_EQ(combat.Data().size(), 2u) << "an empty ID skips the row, a repeat is kept";
  EXPECT_FLOAT_EQ(combat.Data()[0].Value, 0.25F);
  // With an ID present, an empty VALUE is a failure and is not read as zero.
  EXPECT_NE(FailureOf([] { CombatResultsJSONData(Table({{"ID", "VALUE"}, {"A", ""}})); }), "");
}

}  // namespace
}  // namespace vyk::import

// The quest, event, store and goal tables driven through the import run: a small world of design
// tables in a scratch data folder goes through the run's own importer rows (ImportRun::Importers,
// found by name) and the files the run would write are compared byte for byte with records
// written by hand: the game data files with protoc's encoding of a text record against the table
// mirrors, the JSON views with their text. Every id below is the reference hash of its text,
// worked out by hand (python3, one-at-a-time over UTF-16 units).
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "tests/tools/import/ImportTestSupport.h"
#include "tools/import/ImportRun.h"

namespace vyk::import {
namespace {

using namespace testing_support;

// Tables every run reads for its own steps (the test table, the boost groups, the bad words).
NamedTables RunTables() {
  // The two tables added below hold a single row of column names and no data, so the run's own
  // steps find the files they ask for and no record comes out of them. A test that needs such data
  // has to bring a table of its own.
  NamedTables tables = GlobalTables();
  tables.push_back({"TestData.tsv", {{"ID", "IntNumber", "NameString", "Time", "IsBool", "MyEnum"}}});
  tables.push_back({"BadWords.tsv", {{"en"}}});
  return tables;
}

// Fixture for a whole import in a scratch folder. The order of calls is World, then Run, then
// Output: World puts the tables on disk, Run builds the named importers from them, and Output
// looks up what came back. Encoded turns a hand-written text record into the expected bytes, and
// Canonical levels the field order of actual bytes where that order does not matter. googletest
// makes a new fixture object for each test, so errors and outputs never pass from one test to the
// next.
class EventImportRun : public ScratchFolder {
 protected:
  // Writes each table below DATA/TSVs/World/, beside the tables of the run's own steps.
  void World(const NamedTables& pTables) {
    // The run's own tables and the test's tables get separate folders, so a test can write a table
    // whose file name RunTables uses too without overwriting it on disk.
    for (const auto& [name, rows] : RunTables()) WriteFile(root / "data" / "TSVs" / "Run" / name, Tsv(rows));
    // The folder name World is part of what the tests expect: cell positions are reported as
    // "TSVs/World/News.tsv:3:orderedLocID", so renaming it here means changing those texts as
    // well. World removes nothing; a table written by an earlier call in the same test stays until
    // a call writes the same name again.
    for (const auto& [name, rows] : pTables) WriteFile(root / "data" / "TSVs" / "World" / name, Tsv(rows));
  }

  // Runs the driver's rows of the named importers over the world; errors and outputs are kept.
  void Run(const std::vector<std::string_view>& pImporters) {
    // The rows are gathered in the order the test names the importers, not in the order of the
    // run's own list. Tests that expect several importers to fail list the errors in that same
    // order.
    std::vector<ImportRun::Importer> rows;
    for (std::string_view name : pImporters) {
      // Bound once, so that begin and end below belong to the same container, whether Importers
      // returns a reference or a value.
      const auto& all = ImportRun::Importers();
      const auto found = std::find_if(all.begin(), all.end(),
                                      [name](const ImportRun::Importer& pRow) { return pRow.name == name; });
      // A fatal assertion leaves Run but not the test that called it. With an unknown name the
      // test is marked as failed and carries on, with errors and outputs as they were before the
      // call. The check has to stand before the dereference below, as the end iterator points at
      // no row.
      ASSERT_NE(found, all.end()) << name << " is no importer of the run";
      rows.push_back(*found);
    }
    // The run gets an input folder and an output folder, but the tests compare the map that Build
    // returns, not files in the output folder.
    ImportRun run({(root / "data").string(), (root / "out").string()});
    // Build is handed this same vector. The quest fault test calls Run once per case and counts
    // exactly one error each time, so nothing of the previous case may remain in it.
    errors.clear();
    outputs = run.Build(errors, rows);
  }

  // The file the run would write at pPath ("game_data/X.bytes"); fails the test when there is none.
  std::string Output(const std::string& pPath) {
    const auto found = outputs.find(pPath);
    // A missing file is recorded as a failure that does not end the test, because the ASSERT
    // macros need a function returning void and this one returns a string. The caller then
    // compares its expected text with an empty string, so one missing file can show up as two
    // failures.
    if (found == outputs.end()) {
      ADD_FAILURE() << "the run writes no " << pPath;
      return {};
    }
    return found->second;
  }

  // protoc's encoding of a text record of message pMessage (in the mirror file pProto).
  std::string Encoded(const std::string& pProto, const std::string& pMessage, const std::string& pText) {
    // Both file names are fixed, so each call overwrites the files of the one before. That does no
    // harm, because the bytes are read back and returned as a string before another call can
    // start.
    const fs::path text = root / "expected.txtpb";
    const fs::path bytes = root / "expected.bin";
    WriteFile(text, pText);
    // protoc reads the text record from standard input and writes the binary to standard output,
    // so the shell's redirections connect it to the two files. The message is named with its
    // package, mirror.tables, and the proto file is given by a path below the -I folder, as protoc
    // requires.
    const auto result = RunCommand(std::string(VYK_PROTOC) + " --encode=mirror.tables." + pMessage + " -I " +
                                   Quoted(VYK_TABLE_PROTO_DIR) + " " + Quoted(fs::path(VYK_TABLE_PROTO_DIR) / pProto) +
                                   " < " + Quoted(text) + " > " + Quoted(bytes));
    // A text record that does not fit the mirror, through a misspelt field for instance, makes
    // protoc exit with another code. This is EXPECT and not ASSERT because the function returns a
    // value; the bytes are still read and handed back.
    EXPECT_EQ(result.exitCode, 0) << result.output;
    return ReadFile(bytes);
  }

  // A game data file as protoc reads it, written back in field-number order: the record's every
  // value, whatever order the file puts the fields of a family in.
  std::string Canonical(const std::string& pProto, const std::string& pMessage, const std::string& pBytes) {
    // The actual bytes get file names of their own, since Encoded writes the expected.* files at
    // the end of this function. The two arguments of a comparison may be evaluated in either
    // order; each call finishes and returns a string before the other begins, so sharing
    // expected.* between them does not mix their results.
    const fs::path file = root / "actual.bin";
    const fs::path text = root / "actual.txtpb";
    WriteFile(file, pBytes);
    const auto result = RunCommand(std::string(VYK_PROTOC) + " --decode=mirror.tables." + pMessage + " -I " +
                                   Quoted(VYK_TABLE_PROTO_DIR) + " " + Quoted(fs::path(VYK_TABLE_PROTO_DIR) / pProto) +
                                   " < " + Quoted(file) + " > " + Quoted(text));
    EXPECT_EQ(result.exitCode, 0) << result.output;
    // Encoding the decoded text again puts both sides of a comparison through the same writer,
    // which leaves the values as the one possible difference. A field number that the mirror does
    // not know is not lost on the way: protoc prints it as a bare number, which its text parser
    // then refuses, and the exit code check in Encoded fails.
    return Encoded(pProto, pMessage, ReadFile(text));
  }

  // What Build reported in the last Run. An importer that checks many rows puts one summary here,
  // while its single row faults go to the log, where a LogCapture collects them.
  std::vector<std::string> errors;
  // The files of the last Run by relative path, such as "json/News.json", each with its full
  // content. The tests of bad data check that a failed importer's file has no entry here.
  std::map<std::string, std::string> outputs;
};

// --- calendars ---

TEST_F(EventImportRun, CalendarsAreTheHandWrittenRecords) {
  // The start times are written with a Z, with no zone, which counts as UTC, and with an offset:
  // "2024-03-01 02:00+02:00" is midnight UTC and gives the same 1709251200000 as the first row.
  // The repeat number is tried empty, as 1, as 3 and as 0, because empty and 0 mean different
  // things: 2147483647 against 0. The blank row yields nothing, so five rows make four calendars.
  World({{"Calendar.tsv",
          {{"reference", "startDateTime", "duration", "repeatNumber", "repeatCooldownDuration"},
           {"Daily", "2024-03-01T00:00:00Z", "1h", "", "23h"},
           {"", "", "", "", ""},
           {"Once", "2024-03-20 08:30", "7d", "1", ""},
           {"Long", "2024-03-01", "1d", "3", "30d"},
           {"Daily", "2024-03-01 02:00+02:00", "1h", "0", "0"}}}});
  Run({"CalendarJSONData"});
  // ASSERT ends the test here, so a run that failed shows its own error texts and not a row of
  // complaints about files it never wrote.
  ASSERT_EQ(errors, std::vector<std::string>{});
  // 2024-03-01 00:00 UTC is 1709251200000 ms; 2024-03-20 08:30 UTC 19 days and 8.5 hours later.
  // A cooldown of 30 days is 2592000000 ms, past the 32-bit range. A repeated reference is a
  // second calendar; an empty repeat number repeats without end.
  EXPECT_EQ(Output("game_data/Calendar.bytes"), Encoded("GameTables.proto", "CalendarGameDataStorage", R"(
calendars { Reference: "Daily" StartTimeMillisecondsEpochUTC: 1709251200000 DurationMilliseconds: 3600000
            RepeatNumber: 2147483647 RepeatCooldownMilliseconds: 82800000 }
calendars { Reference: "Once" StartTimeMillisecondsEpochUTC: 1710923400000 DurationMilliseconds: 604800000
            RepeatNumber: 1 }
calendars { Reference: "Long" StartTimeMillisecondsEpochUTC: 1709251200000 DurationMilliseconds: 86400000
            RepeatNumber: 3 RepeatCooldownMilliseconds: 2592000000 }
calendars { Reference: "Daily" StartTimeMillisecondsEpochUTC: 1709251200000 DurationMilliseconds: 3600000 }
)"));
  // The JSON view spells out zeros that the expected record leaves out: the last calendar shows
  // RepeatNumber 0 and RepeatCooldownMilliseconds 0, where its record above names neither. Times
  // beyond 32 bits stay plain numbers without quotes, and the text ends with a line feed, which
  // the comparison includes.
  EXPECT_EQ(Output("json/Calendar.json"), R"({
  "calendars": [
    {
      "Reference": "Daily",
      "StartTimeMillisecondsEpochUTC": 1709251200000,
      "DurationMilliseconds": 3600000,
      "RepeatNumber": 2147483647,
      "RepeatCooldownMilliseconds": 82800000
    },
    {
      "Reference": "Once",
      "StartTimeMillisecondsEpochUTC": 1710923400000,
      "DurationMilliseconds": 604800000,
      "RepeatNumber": 1,
      "RepeatCooldownMilliseconds": 0
    },
    {
      "Reference": "Long",
      "StartTimeMillisecondsEpochUTC": 1709251200000,
      "DurationMilliseconds": 86400000,
      "RepeatNumber": 3,
      "RepeatCooldownMilliseconds": 2592000000
    },
    {
      "Reference": "Daily",
      "StartTimeMillisecondsEpochUTC": 1709251200000,
      "DurationMilliseconds": 3600000,
      "RepeatNumber": 0,
      "RepeatCooldownMilliseconds": 0
    }
  ]
}
)");
}

// Two faulty rows stand around a good one, so a count of two shows that reading went on past the
// first fault. 2024 is a leap year, but its February still ends on the 29th, and "2x" has a unit
// that no duration uses.
TEST_F(EventImportRun, BadCalendarDatesFailTheRunAfterEveryRowIsRead) {
  World({{"Calendar.tsv",
          {{"reference", "startDateTime", "duration", "repeatNumber", "repeatCooldownDuration"},
           {"Feb30", "2024-02-30", "1h", "", ""},
           {"Good", "2024-03-01", "1h", "", ""},
           {"Pause", "2024-03-01", "1h", "", "2x"}}}});
  // The capture has to exist before Run, since the row faults are logged while the tables are
  // read. The error list gets just the summary, whose "(2 errors above)" has to agree with the
  // number of log entries.
  LogCapture log;
  Run({"CalendarJSONData"});
  EXPECT_EQ(errors, std::vector<std::string>{"Calendar.json had Data Errors - Invalid JSON. Please see above errors "
                                             "and fix any found (2 errors above)"});
  // Checked with ASSERT because the lines below index entries 0 and 1, which must exist.
  ASSERT_EQ(log.errors.size(), 2u);
  // A bad cooldown is reported as a bad date, quoting the start text.
  EXPECT_NE(log.errors[0].find("Calendar [Feb30] had a bad DateTime: [2024-02-30]"), std::string::npos) << log.errors[0];
  EXPECT_NE(log.errors[1].find("Calendar [Pause] had a bad DateTime: [2024-03-01]"), std::string::npos) << log.errors[1];
  // The row Good is valid, yet no file comes out: one bad row holds back the whole table and not
  // just itself.
  EXPECT_FALSE(outputs.contains("game_data/Calendar.bytes"));
}

// --- news and push notifications ---

NamedTables TextTables() {
  // Shared by the passing and the failing test of news and notifications. The objectives table is
  // here because a notification names an objective, and WinBattle is the one reference that can be
  // found. NEWS_SALE and PUSH_D have no German text, which gives the record a language map with an
  // entry missing.
  return {{"Text_Localization.tsv",
           {{"Text_ID", "en", "de"},
            {"NEWS_LAUNCH", "Launch!", "Start!"},
            {"NEWS_SALE", "Sale", ""},
            {"PUSH_T", "Won", "Gewonnen"},
            {"PUSH_D", "You won", ""}}},
          {"Language.tsv", {{"Symbol"}, {"en"}, {"fr"}, {"de"}}},
          {"Objectives.tsv",
           {{"reference", "objectiveType", "condition", "targetNumber", "targetScaleType", "targetScaleValue"},
            {"WinBattle", "Win", "", "1", "Absolute", ""}}}};
}

TEST_F(EventImportRun, NewsAndPushNotificationsAreTheHandWrittenRecords) {
  NamedTables tables = TextTables();
  // News.tsv lists the sale before the launch, the reverse of the text table, with a blank row
  // between them. The expected file follows the order of News.tsv and has no entry for the blank.
  tables.push_back({"News.tsv", {{"orderedLocID"}, {"NEWS_SALE"}, {""}, {"NEWS_LAUNCH"}}});
  tables.push_back({"PushNotification_Server.tsv",
                    {{"reference", "objective", "locTitle", "locDescription", "icon"},
                     {"PushWin", "WinBattle", "PUSH_T", "PUSH_D", "trophy"}}});
  World(tables);
  // Both importers go through one Build, and each leaves its own pair of files: the encoded record
  // below game_data and the JSON view below json.
  Run({"NewsJSONData", "PushNotificationJSONData"});
  ASSERT_EQ(errors, std::vector<std::string>{});
  // NEWS_SALE -1604444225, NEWS_LAUNCH -1969061577, PushWin 1365955845.
  EXPECT_EQ(Output("game_data/News.bytes"), Encoded("GameTablesB.proto", "NewsGameDataStorage", R"(
news { LocReference: "NEWS_SALE" Id: -1604444225 }
news { LocReference: "NEWS_LAUNCH" Id: -1969061577 }
)"));
  EXPECT_EQ(Output("json/News.json"), R"({
  "news": [
    {
      "LocReference": "NEWS_SALE",
      "Id": -1604444225
    },
    {
      "LocReference": "NEWS_LAUNCH",
      "Id": -1969061577
    }
  ]
}
)");
  // "fr" heads no text column; an empty text is no entry.
  EXPECT_EQ(Output("game_data/PushNotification.bytes"),
            Encoded("GameTablesB.proto", "PushNotificationGameDataStorage", R"(
serverDataById { key: 1365955845 value {
  Reference: "PushWin" Id: 1365955845 Objective: "WinBattle" LocTitle: "PUSH_T" LocDesc: "PUSH_D" Icon: "trophy"
  titleByLanguage { key: "en" value: "Won" } titleByLanguage { key: "de" value: "Gewonnen" }
  descByLanguage { key: "en" value: "You won" } } }
)"));
  // The map key is the id as text, since JSON object keys are strings, while the Id field inside
  // the entry is a number. Both come from the hash of PushWin, 1365955845, and have to agree.
  EXPECT_EQ(Output("json/PushNotification.json"), R"({
  "serverDataById": {
    "1365955845": {
      "Reference": "PushWin",
      "Id": 1365955845,
      "Objective": "WinBattle",
      "LocTitle": "PUSH_T",
      "LocDesc": "PUSH_D",
      "Icon": "trophy",
      "titleByLanguage": {
        "en": "Won",
        "de": "Gewonnen"
      },
      "descByLanguage": {
        "en": "You won"
      }
    }
  }
}
)");
}

// The positions in the messages count the header as row 1. NEWS_GONE is the second news item and
// is therefore reported in row 3, and PushLost, the first notification, in row 2.
TEST_F(EventImportRun, BadNewsAndPushNotificationReferencesNameTheirCells) {
  NamedTables tables = TextTables();
  // Two unknown ids in a row show that the first one ends the news: NEWS_ALSO_GONE appears in no
  // expected message.
  tables.push_back({"News.tsv", {{"orderedLocID"}, {"NEWS_SALE"}, {"NEWS_GONE"}, {"NEWS_ALSO_GONE"}}});
  // PushLost has two bad cells, its objective and its description, and PushWin has one, its title.
  // That makes the three errors of the summary and shows that a row is checked to its end after a
  // first fault.
  tables.push_back({"PushNotification_Server.tsv",
                    {{"reference", "objective", "locTitle", "locDescription", "icon"},
                     {"PushLost", "LoseBattle", "PUSH_T", "PUSH_GONE", ""},
                     {"PushWin", "WinBattle", "TITLE_GONE", "PUSH_D", ""}}});
  World(tables);
  LogCapture log;
  Run({"NewsJSONData", "PushNotificationJSONData"});
  // The news stop at their first unknown id; the notifications are all read, then fail once.
  EXPECT_EQ(errors, (std::vector<std::string>{
                        "TSVs/World/News.tsv:3:orderedLocID: News defined without a corresponding Loc ID: [NEWS_GONE] (value "
                        "\"NEWS_GONE\", expected a Text_ID of Text_Localization.tsv)",
                        "PushNotification JSON Data had bad data, please see above error logs and correct (3 errors "
                        "above)"}));
  // The log is compared as a whole and holds just the three notification faults. The news fault
  // goes straight into the error list with its cell position and leaves no entry here.
  EXPECT_EQ(log.errors, (std::vector<std::string>{
                            "TSVs/World/PushNotification_Server.tsv:2:objective: PushNotification [PushLost] Error. Invalid "
                            "<b>Objective</b> data: [LoseBattle] does not exist (value \"LoseBattle\", expected the "
                            "reference of an objective of Objectives.tsv)",
                            "TSVs/World/PushNotification_Server.tsv:2:locDescription: PushNotification [PushLost] Error. Invalid "
                            "<b>locDescription</b> data: [PUSH_GONE] does not exist (value \"PUSH_GONE\", expected a "
                            "Text_ID of Text_Localization.tsv)",
                            "TSVs/World/PushNotification_Server.tsv:3:locTitle: PushNotification [PushWin] Error. Invalid "
                            "<b>locTitle</b> data: [TITLE_GONE] does not exist (value \"TITLE_GONE\", expected a "
                            "Text_ID of Text_Localization.tsv)"}));
  EXPECT_FALSE(outputs.contains("game_data/News.bytes"));
  EXPECT_FALSE(outputs.contains("game_data/PushNotification.bytes"));
}

// --- objectives and the goals built on them ---

NamedTables GoalTables() {
  // The blank-key rows are made to fail if they were read: the objective without a reference names
  // an unknown condition and has "x" as its number, and the user data row without a name points to
  // an objective "Nowhere". A run without errors thus proves that an empty first cell skips the
  // row before the rest is looked at. The tracked events hold a blank and a second "battle_won",
  // and the record lists neither.
  return {{"Conditions.tsv", {{"Reference", "Type", "SubType"}, {"HasFarm", "Building", "Farm"}, {"Always", "None", ""}}},
          {"Objectives.tsv",
           {{"reference", "objectiveType", "condition", "targetNumber", "targetScaleType", "targetScaleValue"},
            {"Grow", "Collect", "HasFarm", "10", "Compound", "110%"},
            {"Win", "Win", "Always", "1,500", "LinearAdd", "0.5"},
            {"", "Skipped", "Nowhere", "x", "", ""},
            {"Grow", "Build", "Always", "2", "Absolute", ""}}},
          {"Objectives_TrackTelemetry.tsv", {{"eventName"}, {"battle_won"}, {"shop_open"}, {""}, {"battle_won"}}},
          {"Objectives_SimpleEvents.tsv",
           {{"eventRoot", "valueKey", "arbitraryNameOverride", "subTypeKey1", "subType1", "subTypeKey2", "subType2"},
            {"battle_won", "score", "ignored", "", "", "", ""},
            {"purchase", "amount", "buy", "item", "gem", "", ""},
            {"purchase", "count", "buy_pack", "item", "gem", "kind", "pack"}}},
          {"Objectives_TelemetryUserData.tsv",
           {{"readableName", "objective", "valueKeyOverride"}, {"Growth", "Grow", "amount"}, {"", "Nowhere", ""}}}};
}

TEST_F(EventImportRun, ObjectivesAndTelemetryAreTheHandWrittenRecord) {
  // In the record to come, "1,500" is read with its thousands comma as 1500. The second purchase
  // row repeats the pair item/gem, so it reuses that node and places kind/pack beneath it:
  // "amount" stays on the upper node and "count" goes on the lower one.
  World(GoalTables());
  Run({"ObjectiveJSONData"});
  ASSERT_EQ(errors, std::vector<std::string>{});
  // The two rows of Grow are one objective in row order; 110% is 1.1, an empty scale 1; the
  // second purchase row walks the first one's node and hangs its own below it. A root takes no
  // name override; its texts are empty texts, which the file holds as such.
  EXPECT_EQ(Output("game_data/Objectives.bytes"), Encoded("GameTablesB.proto", "ObjectiveGameDataStorage", R"(
objectivesByName { key: "Grow" value { Reference: "Grow"
  objectives { ParentReference: "Grow" ObjectiveType: "Collect" Condition: "HasFarm" TargetNumber: 10
               TargetScaleType: "Compound" TargetScaleValue: 1.1 }
  objectives { ParentReference: "Grow" ObjectiveType: "Build" Condition: "Always" TargetNumber: 2
               TargetScaleType: "Absolute" TargetScaleValue: 1 } } }
objectivesByName { key: "Win" value { Reference: "Win"
  objectives { ParentReference: "Win" ObjectiveType: "Win" Condition: "Always" TargetNumber: 1500
               TargetScaleType: "LinearAdd" TargetScaleValue: 0.5 } } }
trackedEvents: "battle_won"
trackedEvents: "shop_open"
simpleTelemetryByEvent { key: "battle_won" value { Key: "" KeyType: "" ValueKey: "score" canBeRoot: 1
                                                   arbitraryNameOverride: "" } }
simpleTelemetryByEvent { key: "purchase" value { Key: "" KeyType: "" ValueKey: ""
  SubEvents { Key: "item" KeyType: "gem" ValueKey: "amount" canBeRoot: 1 arbitraryNameOverride: "buy"
    SubEvents { Key: "kind" KeyType: "pack" ValueKey: "count" canBeRoot: 1 arbitraryNameOverride: "buy_pack" } }
  arbitraryNameOverride: "" } }
userDataEvents { ReadableName: "Growth" Objective: "Grow" ValueKeyOverride: "amount" }
)"));
}

// Both importers turn an objective reference into the same kind of code report, so one test runs
// them over the same goals. Their skip conditions differ, HasFarm for one and Always for the
// other, but Grow already uses both conditions and the two reports come out alike.
TEST_F(EventImportRun, RecommendedActionsAndAchievementsReportTheirCode) {
  NamedTables tables = GoalTables();
  tables.push_back({"RecommendedActions.tsv",
                    {{"orderedReference", "objectiveReference", "skipCondition"}, {"Next", "Grow", "HasFarm"}}});
  // The rewards of Next stand in the first and third rows with another reference between them, so
  // they have to be gathered by name and not by neighbouring rows. The row of "Other" belongs to
  // no action; it is left out without an error.
  tables.push_back({"RecommendedRewards.tsv",
                    {{"recommendedReference", "type", "subType", "amount"},
                     {"Next", "Resource", "Food", "100"},
                     {"Other", "Resource", "Wood", "5"},
                     {"Next", "Currency", "Gold", "2"}}});
  tables.push_back({"Achievements.tsv",
                    {{"reference", "objectiveReference", "skipCondition", "socialReference"}, {"Grower", "Grow", "Always", ""}}});
  tables.push_back({"Achievements_Rewards.tsv",
                    {{"achievementReference", "type", "subType", "amount"}, {"Grower", "Resource", "Wood", "7"}}});
  World(tables);
  // ObjectiveJSONData is not named here. The types in both code reports come from the objectives
  // and conditions tables all the same, so these importers do not depend on that one being run
  // first.
  Run({"RecommendedJSONData", "AchievementJSONData"});
  ASSERT_EQ(errors, std::vector<std::string>{});
  // Next -390727371, Grower 1906015611; Resource is the set type 1 (Food 1, Wood 2), Currency the
  // generic type 1052799369 with Gold -936017180. The code report gathers the objective's types
  // and the condition types of its conditions and of the skip condition, each once.
  EXPECT_EQ(Output("game_data/Recommended.bytes"), Encoded("GameTablesB.proto", "RecommendedGameDataStorage", R"(
nextActions { Reference: "Next" Id: -390727371 ObjectiveRef: "Grow" SkipConditionRef: "HasFarm"
  rewards { Type: 1 SubType: 1 Amount: 100 } rewards { Type: 1052799369 SubType: -936017180 Amount: 2 } }
)"));
  // The report under codeRequired is in the JSON view and has no counterpart in the encoded
  // record. Grow has a Collect step with HasFarm and a Build step with Always, which gives the two
  // objective types and the condition types Building with Farm and None. None has an empty list
  // because its sub type cell is empty, and HasFarm as the skip condition adds nothing new. The
  // objective Win is used by no action, so its type is missing from the report.
  EXPECT_EQ(Output("json/Recommended.json"), R"({
  "nextActions": [
    {
      "Reference": "Next",
      "Id": -390727371,
      "ObjectiveRef": "Grow",
      "SkipConditionRef": "HasFarm",
      "rewards": [
        {
          "Type": 1,
          "SubType": 1,
          "Amount": 100
        },
        {
          "Type": 1052799369,
          "SubType": -936017180,
          "Amount": 2
        }
      ]
    }
  ],
  "codeRequired": {
    "ObjectiveTypes": [
      "Collect",
      "Build"
    ],
    "ConditionTypes": {
      "Building": [
        "Farm"
      ],
      "None": []
    }
  }
}
)");
  EXPECT_EQ(Output("game_data/Achievements.bytes"), Encoded("GameTables.proto", "AchievementGameDataStorage", R"(
achievementById { key: 1906015611 value { Reference: "Grower" Id: 1906015611 ObjectiveRef: "Grow"
  SkipConditionRef: "Always" SocialRef: "" rewards { Type: 1 SubType: 2 Amount: 7 } } }
)"));
  // The social reference cell is empty and is still written as an empty text, here as in the
  // record above. The single reward is Wood, sub type 2, which keeps it apart from Food in the
  // recommended action.
  EXPECT_EQ(Output("json/Achievements.json"), R"({
  "achievementById": {
    "1906015611": {
      "Reference": "Grower",
      "Id": 1906015611,
      "ObjectiveRef": "Grow",
      "SkipConditionRef": "Always",
      "SocialRef": "",
      "rewards": [
        {
          "Type": 1,
          "SubType": 2,
          "Amount": 7
        }
      ]
    }
  },
  "codeRequired": {
    "ObjectiveTypes": [
      "Collect",
      "Build"
    ],
    "ConditionTypes": {
      "Building": [
        "Farm"
      ],
      "None": []
    }
  }
}
)");
}

// --- costs, tasks, gift bars and leaderboards ---

NamedTables TimedTables() {
  // Builds on the goal tables because gift bars, leaderboards and stores name objectives or
  // conditions next to their calendars. The tree table has a reference column and nothing more:
  // the tests need the names Loot and Rare to exist, not what such a tree contains.
  NamedTables tables = GoalTables();
  tables.push_back({"Calendar.tsv",
                    {{"reference", "startDateTime", "duration", "repeatNumber", "repeatCooldownDuration"},
                     {"Week", "2024-03-04", "7d", "", ""}}});
  tables.push_back({"Probability_Trees.tsv", {{"reference"}, {"Loot"}, {"Rare"}}});
  return tables;
}

TEST_F(EventImportRun, CostsTasksGiftBarsAndLeaderboardsAreTheHandWrittenRecords) {
  NamedTables tables = TimedTables();
  // The two rows of "upgrade" are kept apart by others and still end up under one key, in row
  // order. The empty amount of "refill" is no error and leaves Amount out of the record. The row
  // without a reference has the type "Nothing" and would show up if it were read.
  tables.push_back({"CostsGeneric.tsv",
                    {{"reference", "type", "subType", "amount"},
                     {"upgrade", "Resource", "Food", "10"},
                     {"refill", "Currency", "Gems", ""},
                     {"", "Nothing", "", ""},
                     {"upgrade", "Resource", "Wood", "20"}}});
  // The two numbers cover both forms of a boostable value: the first names the boost group Farm
  // and gets the ids of its two boosts, the second has an empty group cell and gets its value 4
  // without ids.
  tables.push_back({"TasksRepeatable.tsv",
                    {{"reference", "objectiveTree", "rewardTree", "calendar", "numberSimultaneous",
                      "numberSimultaneousBoosts", "contentLevel", "contentLevelBoosts"},
                     {"Daily", "Loot", "Rare", "Week", "2", "Farm", "4", ""}}});
  tables.push_back({"GiftBarCalendars.tsv", {{"reference", "calendar", "condition"}, {"Spring", "Week", ""}}});
  tables.push_back({"GiftBarObjectives.tsv",
                    {{"reference", "objective", "points"}, {"Spring", "Grow", "5"}, {"Spring", "Win", "1,000"}}});
  // The higher threshold is written first on purpose. If the steps were sorted by points, the
  // expected record with 100 before 50 would no longer match.
  tables.push_back({"GiftBarRewards.tsv",
                    {{"reference", "rewardTree", "pointThreshold"}, {"Spring", "Rare", "100"}, {"Spring", "Loot", "50"}}});
  // Each row leaves a different threshold empty, so both defaults are seen: Rare has a rank and no
  // percentage, Loot a percentage and no rank.
  tables.push_back({"LeaderboardRewards.tsv",
                    {{"reference", "rewardTree", "level", "rankThreshold", "rankPercentThreshold"},
                     {"Ladder", "Rare", "1", "10", ""},
                     {"Ladder", "Loot", "2", "", "10%"}}});
  tables.push_back({"LeaderboardStandalone.tsv",
                    {{"reference", "calendar", "leaderboardRewards", "condition", "updateType"},
                     {"Season", "Week", "Ladder", "HasFarm", "Daily"}}});
  tables.push_back({"LeaderboardObjectives.tsv", {{"reference", "objective", "points"}, {"Season", "Win", "3"}}});
  World(tables);
  Run({"CostsGenericJSONData", "TaskJSONData", "GiftBarJSONData", "LeaderboardJSONData"});
  ASSERT_EQ(errors, std::vector<std::string>{});
  // Gems 2126316782; the boost group Farm holds the boosts Grow -1913718147 and Store -1082985205.
  EXPECT_EQ(Output("game_data/CostsGeneric.bytes"), Encoded("GameTables.proto", "CostsGenericGameDataStorage", R"(
costsByName { key: "upgrade" value { Type: 1 SubType: 1 Amount: 10 } value { Type: 1 SubType: 2 Amount: 20 } }
costsByName { key: "refill" value { Type: 1052799369 SubType: 2126316782 } }
)"));
  // The actual file goes through Canonical because a task holds boostable numbers, whose fields
  // may come in another order than protoc's. The other three files of this test are compared
  // directly, so there the order of the fields counts too.
  EXPECT_EQ(Canonical("GameTablesC.proto", "TaskGameDataStorage", Output("game_data/Tasks.bytes")),
            Encoded("GameTablesC.proto", "TaskGameDataStorage", R"(
repeatableTasks { Reference: "Daily" ObjectiveTree: "Loot" RewardTree: "Rare" Calendar: "Week"
  NumberSimultaneous { BoostableBy: "Player" boostIds: -1913718147 boostIds: -1082985205 int_part { Value: 2 } }
  ContentLevel { BoostableBy: "Player" int_part { Value: 4 } } }
)"));
  // The reward steps keep their row order, thresholds descending as they stand.
  EXPECT_EQ(Output("game_data/GiftBar.bytes"), Encoded("GameTables.proto", "GiftBarGameDataStorage", R"(
giftBars { Reference: "Spring" Calendar: "Week"
  objectives { Objective: "Grow" Points: 5 } objectives { Objective: "Win" Points: 1000 }
  rewards { PointThreshold: 100 RewardTree: "Rare" } rewards { PointThreshold: 50 RewardTree: "Loot" } Condition: "" }
)"));
  // An empty rank threshold is no limit (the largest 64-bit value), an empty percentage 1, and
  // 10% is 10 x 0.01 in single precision, 0.099999994.
  EXPECT_EQ(Output("game_data/Leaderboard.bytes"), Encoded("GameTablesA.proto", "LeaderboardGameDataStorage", R"(
standaloneLeaderboardByName { key: "Season" value { Reference: "Season" Calendar: "Week"
  LeaderboardRewardsName: "Ladder" Condition: "HasFarm" objectives { Objective: "Win" Points: 3 } UpdateType: "Daily" } }
leaderboardRewardsByName { key: "Ladder" value { Reference: "Ladder"
  orderedRewards { RankThreshold: 10 RankPercentThreshold: 1 RewardTree: "Rare" Level: 1 }
  orderedRewards { RankThreshold: 9223372036854775807 RankPercentThreshold: 0.099999994 RewardTree: "Loot" Level: 2 } } }
)"));
}

// Seven faults are spread over three importers: two in the task (reward tree and calendar), three
// in the gift bar and two in the leaderboard. A failed importer does not keep the next one from
// running, and each adds exactly one summary with its own count.
TEST_F(EventImportRun, BadEventReferencesAreEachLoggedThenEveryImporterFailsOnce) {
  NamedTables tables = TimedTables();
  tables.push_back({"TasksRepeatable.tsv",
                    {{"reference", "objectiveTree", "rewardTree", "calendar", "numberSimultaneous",
                      "numberSimultaneousBoosts", "contentLevel", "contentLevelBoosts"},
                     {"Daily", "Loot", "Gone", "Never", "1", "", "1", ""}}});
  tables.push_back({"GiftBarCalendars.tsv", {{"reference", "calendar", "condition"}, {"Spring", "Week", "Maybe"}}});
  tables.push_back({"GiftBarObjectives.tsv", {{"reference", "objective", "points"}, {"Spring", "Lose", "5"}}});
  // A table with a header and no rows is different from a missing table: the file is there, but
  // Spring finds no reward in it, which is reported as a fault of the gift bar. The empty
  // leaderboard objectives below do the same for Season.
  tables.push_back({"GiftBarRewards.tsv", {{"reference", "rewardTree", "pointThreshold"}}});
  tables.push_back({"LeaderboardRewards.tsv",
                    {{"reference", "rewardTree", "level", "rankThreshold", "rankPercentThreshold"}, {"Ladder", "Rare", "1", "", ""}}});
  tables.push_back({"LeaderboardStandalone.tsv",
                    {{"reference", "calendar", "leaderboardRewards", "condition", "updateType"},
                     {"Season", "Week", "NoLadder", "", ""}}});
  tables.push_back({"LeaderboardObjectives.tsv", {{"reference", "objective", "points"}}});
  World(tables);
  LogCapture log;
  Run({"TaskJSONData", "GiftBarJSONData", "LeaderboardJSONData"});
  EXPECT_EQ(errors, (std::vector<std::string>{
                        "Task JSON Data had bad data, please see above error logs and correct (2 errors above)",
                        "GiftBar JSON Data had bad data, please see above error logs and correct (3 errors above)",
                        "Leaderboard JSON Data had bad data, please see above error logs and correct (2 errors above)"}));
  // Parts of the log texts in the order they are expected. The order is checked as well: for the
  // gift bar it is objective, rewards, condition. Swapping two checks in an importer changes this
  // list.
  const std::vector<std::string> expected = {
      "Task Data: [Daily] has a bad <b>Probability Tree</b> reference for <b>Rewards</b>, [Gone] does not exist",
      "Task Data: [Daily] has a bad <b>Calendar</b> reference, [Never] does not exist",
      "GiftBar [Spring] Error. Invalid <b>Objective</b> data: [Lose] does not exist",
      "GiftBar [Spring] Error. Non-existent <b>Rewards</b> data, c'mon, where's the <b>gift</b> part at?",
      "GiftBar [Spring] Error. Invalid <b>Condition</b> data: [Maybe] does not exist",
      "Leaderboard [Season] Error. Non-existent <b>Objectives</b> data, it needs objectives to grant rewards",
      "Leaderboard [Season] Error. Invalid <b>Leaderboard Rewards</b> data: [NoLadder] does not exist"};
  // The loop below indexes the log by the position in the expected list, so both must have the
  // same length before it starts. An additional fault is also caught here, as the loop would not
  // look at it.
  ASSERT_EQ(log.errors.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_NE(log.errors[i].find(expected[i]), std::string::npos) << log.errors[i];
  }
}

// --- stores ---

TEST_F(EventImportRun, GenericStoresAndTheItemStoreAreTheHandWrittenRecords) {
  NamedTables tables = TimedTables();
  // One table supplies the goods, the prices and the refresh cost, each found by reference. Pack
  // has two rows with Price between them and becomes a list of two obtainables; the empty amount
  // of Wood leaves that field out of the record.
  tables.push_back({"StoreGeneric_Obtainables.tsv",
                    {{"reference", "type", "subType", "amount"},
                     {"Pack", "Resource", "Food", "50"},
                     {"Price", "Currency", "Gems", "5"},
                     {"Pack", "Resource", "Wood", ""},
                     {"RefreshPrice", "Currency", "Gold", "1"}}});
  // Dynamic entries are stored by their own reference, "daily", beside the stores and not inside
  // one. The limit of 3 is boostable by the group Mine, which is why the record holds it as a
  // value with a boost id.
  tables.push_back({"StoreGeneric_DynamicInventory.tsv",
                    {{"reference", "obtainableReference", "costReference", "saleCalendar", "saleDiscount", "limit",
                      "limitBoosts", "displayPackageReference"},
                     {"daily", "Pack", "Price", "Week", "20%", "3", "Mine", "dp_pack"}}});
  // The Shop row has a discount of "0" and no sale calendar: the record shows the calendar as an
  // empty text and names no discount. The row of "Elsewhere" must not lead to an error, since the
  // test expects an empty list.
  tables.push_back({"StoreGeneric_StaticInventory.tsv",
                    {{"storeReference", "obtainableReference", "costReference", "condition", "saleCalendar",
                      "saleDiscount", "displayPackageReference"},
                     {"Shop", "Pack", "Price", "HasFarm", "", "0", "dp_static"},
                     {"Elsewhere", "Pack", "Price", "", "", "1", "x"}}});
  tables.push_back({"StoreGeneric_RandomizedInventory.tsv",
                    {{"storeReference", "randomizedInventoryTree", "randomizedInventoryCalendar"}, {"Shop", "Loot", "Week"}}});
  tables.push_back({"StoreGeneric_Definitions.tsv",
                    {{"reference", "calendar", "condition", "costToRefreshDynamicInventory"}, {"Shop", "Week", "", "RefreshPrice"}}});
  // The order here decides the order of the goods: StoreItems.tsv has Bow first, but the file
  // lists Axe first. The blank row is passed over, and Cap, which has no store row, does not
  // appear in the store.
  tables.push_back({"Items.tsv", {{"Reference"}, {"Axe"}, {"Bow"}, {""}, {"Cap"}}});
  // The cells mix upper and lower case on purpose: "y" counts as yes, and "war" lands in the same
  // tab as "War". Bow's second row, with the tab Account and a price of 99, has no effect because
  // the first row was taken. Axe has an empty discount, which is written as 1, the full price, and
  // not as 0.
  tables.push_back({"StoreItems.tsv",
                    {{"Reference", "InMainStore", "StoreCategory", "price", "Discount", "Sticker", "UnlockLevel"},
                     {"Bow", "y", "war", "30", "80%", "hot", "2"},
                     {"Axe", "N", "War", "10", "", "", "0"},
                     {"Bow", "N", "Account", "99", "", "", ""},
                     {"Ghost", "Y", "War", "1", "", "", ""}}});
  World(tables);
  Run({"StoreGenericJSONData", "StoreJSONData"});
  ASSERT_EQ(errors, std::vector<std::string>{});
  // Shop -1831827828; the boost group Mine holds Dig 913585145; 20% is 20 x 0.01 in single
  // precision, 0.19999999. The static row of a store that does not exist belongs to no store.
  EXPECT_EQ(Canonical("GameTablesC.proto", "StoreGenericStorage", Output("game_data/StoreGeneric.bytes")),
            Encoded("GameTablesC.proto", "StoreGenericStorage", R"(
storeGenericById { key: -1831827828 value { Reference: "Shop" Id: -1831827828 Calendar: "Week" Condition: ""
  staticInventory { obtainables { Type: 1 SubType: 1 Amount: 50 } obtainables { Type: 1 SubType: 2 }
                    costs { Type: 1052799369 SubType: 2126316782 Amount: 5 } Condition: "HasFarm"
                    SalesCalendar: "" DisplayPackageRef: "dp_static" }
  randomInventory { Calendar: "Week" ProbabilityTree: "Loot" }
  costToRefreshDynamicInventory { Type: 1052799369 SubType: -936017180 Amount: 1 } } }
dynamicInventoryByName { key: "daily" value { Reference: "daily"
  obtainables { Type: 1 SubType: 1 Amount: 50 } obtainables { Type: 1 SubType: 2 }
  costs { Type: 1052799369 SubType: 2126316782 Amount: 5 } SalesCalendar: "Week" SalesDiscount: 0.19999999
  BoostableLong { BoostableBy: "Player" boostIds: 913585145 long_part { Value: 3 } } DisplayPackageRef: "dp_pack" } }
)"));
  // Every tab but Invalid, in the order of their values; goods in the row order of Items.tsv
  // (Axe -1704709790 before Bow 2010957505), each with its first row; an item that Items.tsv
  // lacks is not sold; 80% is 80 x 0.01 in single precision, 0.79999995.
  EXPECT_EQ(Output("game_data/StoreData.bytes"), Encoded("GameTablesC.proto", "StoreGameDataStorage", R"(
Categories { CategoryType: 1 }
Categories { CategoryType: 2 }
Categories { CategoryType: 3 }
Categories { CategoryType: 4
  Items { ItemId: -1704709790 StoreTab: 4 Price: 10 Discount: 1 StickerSpriteName: "" }
  Items { ItemId: 2010957505 StoreTab: 4 InMainStore: true Price: 30 Discount: 0.79999995 StickerSpriteName: "hot"
          UnlockLevel: 2 } }
Categories { CategoryType: 5 }
)"));
}

// Eight bundle tables and the item list end up in one file. The sale tier T2 has no row in the
// price table, yet the run reports nothing and the definition keeps the name as it stands.
TEST_F(EventImportRun, BundlesAreTheHandWrittenRecord) {
  NamedTables tables = TimedTables();
  tables.push_back({"Items.tsv", {{"Reference"}, {"Axe"}}});
  tables.push_back({"Bundle_Definition.tsv",
                    {{"Reference", "TOLVID", "SaleTOLVID", "Condition", "Calendar", "RegularPriceTier", "SalePriceTier",
                      "SaleCalendar", "SaleCondition"},
                     {"Starter", "com.x.starter", "com.x.starter_sale", "Always", "Week", "T1", "T2", "Week", "HasFarm"}}});
  // The premium column splits a bundle's contents into two lists: Food with "false" goes to the
  // ordinary obtainables and Gems with "TRUE" to the premium ones. The two spellings show that
  // capitals do not matter.
  tables.push_back({"Bundle_Obtainables.tsv",
                    {{"bundleReference", "type", "subType", "amount", "premium"},
                     {"Starter", "Resource", "Food", "100", "false"},
                     {"Starter", "Currency", "Gems", "50", "TRUE"}}});
  tables.push_back({"Bundle_Items.tsv", {{"Reference", "ItemReference", "Quantity"}, {"Starter", "Axe", "2"}}});
  // R1 and R4 survive and the two between them do not. "HQ_5" gives 5, "ten" is no whole number
  // and "Unknown" is no known word. The "0" of R4 is a valid number, so the rule is kept; its
  // record just has no Value, as for other zeros in these records.
  tables.push_back({"Bundle_Rules.tsv",
                    {{"RuleReference", "ConditionReference", "ConditionValue"},
                     {"R1", "Building_ID", "HQ_5"},
                     {"R2", "PlayerLevel", "ten"},
                     {"R3", "Unknown", "1"},
                     {"R4", "GoldSpent", "0"}}});
  tables.push_back({"Bundle_GoldStreakData.tsv",
                    {{"GoldStreakLevel", "GoldStreakPointsRequired", "GoldStreakGift"}, {"1", "100", "gift_1"}}});
  tables.push_back({"Bundle_Tier_Prices.tsv", {{"TierReference", "BundlePriceValueUSD"}, {"T1", "4.99"}}});
  // The periods are written "12hrs" and "12 hrs" and both give 12, so the space before the unit is
  // optional. The start date stays text as it was typed, and an empty end date becomes an empty
  // text. The promotional tier T2 goes to InternalTier and the regular price T1 to ExternalTier.
  tables.push_back({"Bundle_Display_Conditions.tsv",
                    {{"Reference", "ServerCondition", "IsEnabled", "Frequency", "StartDate", "EndDate", "OffPeriod",
                      "OnPeriod", "ExternalCooldown", "PurchaseLimit", "PromotionalPriceTier", "RegularPrice", "Priority"},
                     {"Starter", "R1", "1", "PermanentCycle", "2024-03-01", "", "12hrs", "12 hrs", "", "1", "T2", "T1", "5"}}});
  World(tables);
  Run({"BundleJSONData"});
  ASSERT_EQ(errors, std::vector<std::string>{});
  // Gold and the tiers' gold streak points are always 999; a rule of an unknown word or without a
  // whole number is left out, Building_ID takes the number after "_".
  EXPECT_EQ(Output("game_data/BundleData.bytes"), Encoded("GameTables.proto", "BundleGameDataStorage", R"(
bundleDefinition { BundleId: "Starter" BundleName: "Starter" Gold: 999 TolvId: "com.x.starter"
  obtainables { Type: 1 SubType: 1 Amount: 100 } premiumObtainables { Type: 1052799369 SubType: 2126316782 Amount: 50 }
  Condition: "Always" Calendar: "Week" RegularPriceTier: "T1" SalePriceTier: "T2" SaleCalendar: "Week"
  SaleCondition: "HasFarm" SaleTolvId: "com.x.starter_sale" }
bundleItems { BundleId: "Starter" ItemId: -1704709790 ItemQuantity: 2 }
bundleDisplayCondition { BundleId: "Starter" RuleId: "R1" IsEnable: true DisplayType: 2 StartDate: "2024-03-01" EndDate: ""
  OffPeriod: 12 OnPeriod: 12 PurchaseLimit: 1 InternalTier: "T2" ExternalTier: "T1" Priority: 5 }
bundleRule { RuleId: "R1" RuleType: 1 Value: 5 }
bundleRule { RuleId: "R4" RuleType: 5 }
bundleGoldStreak { Level: 1 Point: 100 Gift: "gift_1" }
bundleTierPrice { TierId: "T1" PriceUsd: 4.99 GoldStreakPoint: 999 }
)"));
}

// --- techs and their graphs ---

TEST_F(EventImportRun, TechsAndTreesAreTheHandWrittenRecords) {
  // Indented as the graph files are; a label's name follows its marker to the end, without the
  // trailing line end.
  WriteFile(root / "data" / "Graphs" / "Economy.xgml", R"(<?xml version="1.0"?>
<section name="xgml">
  <section name="graph">
    <section name="node">
      <attribute key="id">1</attribute>
      <attribute key="label">Farming&#10;@Name_ID:Farm_1</attribute>
      <section name="graphics">
        <attribute key="x">10.5</attribute>
        <attribute key="y">-2</attribute>
      </section>
    </section>
    <section name="node">
      <attribute key="id">2</attribute>
      <attribute key="label">@Name_ID:Mill_1
</attribute>
      <section name="graphics"><attribute key="x">20</attribute><attribute key="y">0</attribute></section>
    </section>
    <section name="edge">
      <attribute key="source">1</attribute>
      <attribute key="target">2</attribute>
      <attribute key="label">@level:2</attribute>
    </section>
    <section name="edge">
      <attribute key="source">1</attribute>
      <attribute key="target">2</attribute>
    </section>
  </section>
</section>
)");
  // The tables meet the graph by name: the label text after the marker, Farm_1 or Mill_1, has to
  // match TechReference, and the file name "Economy" stands for Graphs/Economy.xgml without its
  // ending. The numbers 1 and 2 in the graph serve to connect edges with nodes; an edge from 1 to
  // 2 makes Farm_1 a requirement of Mill_1. The power 3000000000 is chosen to exceed 2147483647,
  // and the type "Mill" to be one the known types lack.
  World({{"Conditions.tsv", {{"Reference"}, {"HasFarm"}}},
         {"TechTreeDefinitions.tsv", {{"Reference", "XGMLFileName", "TechType"}, {"EcoTree", "Economy", "Research_Economy"}}},
         {"TechTreeDisplayPackage.tsv", {{"Reference", "Icon"}, {"EcoTree", "eco.png"}}},
         {"TechLevelData.tsv",
          {{"TechReference", "Level", "Time", "Power", "ConditionReference", "InstantPremiumCost", "CostType1",
            "CostSubType1", "CostAmount1", "CostType2", "CostSubType2", "CostAmount2"},
           {"Farm_1", "1", "1m", "3000000000", "HasFarm", "7", "Resource", "Food", "10", "Currency", "Gold", "5"},
           {"Mill_1", "1", "1h", "4", "", "0", "Resource", "Wood", "20", "", "", ""}}},
         {"TechBoosts.tsv",
          {{"TechReference", "Level", "Boost", "Additive", "Percent"},
           {"Farm_1", "1", "Grow", "", "10%"},
           {"Farm_1", "2", "Dig", "1", "1"}}},
         {"TechDisplayPackage.tsv", {{"Reference", "TechType"}, {"Farm_1", "Research_Economy"}, {"Mill_1", "Mill"}}}});
  Run({"TechTreeJSONData", "TechsJSONData"});
  ASSERT_EQ(errors, std::vector<std::string>{});
  // The display package is carried as pairs of column name and cell, the Reference column
  // included, so the columns of that table need no fields of their own in the record.
  EXPECT_EQ(Output("game_data/TechTree.bytes"), Encoded("GameTablesC.proto", "TechTreeDataStorage", R"(
techTrees { Reference: "EcoTree" XGMLFileName: "Economy" TechType: 3
  DisplayPackage { contents { key: "Reference" value: "EcoTree" } contents { key: "Icon" value: "eco.png" } } }
)"));
  // Farm_1 394821510, Mill_1 1069630458, the new tech type Mill -161504480, Grow -1913718147. The
  // power is cut to the 32-bit range; the Gold cost is checked and dropped; the boost of level 2,
  // which the tech lacks, is dropped; the edge without a level requires level 1; 10% is
  // 0.099999994 (10 x 0.01 in single precision).
  EXPECT_EQ(Output("game_data/TechsData.bytes"), Encoded("GameTablesC.proto", "TechDataStorage", R"(
techs { TechId: 394821510 TechName: "Farm_1" TechType: 3 X: 10.5 Y: -2
  Levels { LevelId: 1 DurationCost: 60 ResourceRequirements { ResourceType: 1 Amount: 10 } InstantPremiumCost: 7
           Power: 2147483647 conditions: "HasFarm" boosts { id: -1913718147 percent: 0.099999994 } }
  DisplayPackage { contents { key: "Reference" value: "Farm_1" } contents { key: "TechType" value: "Research_Economy" } } }
techs { TechId: 1069630458 TechName: "Mill_1" TechType: -161504480 X: 20
  UnlockTechConditions { TechId: 394821510 Level: 2 } UnlockTechConditions { TechId: 394821510 Level: 1 }
  Levels { LevelId: 1 DurationCost: 3600 ResourceRequirements { ResourceType: 2 Amount: 20 } Power: 4 }
  DisplayPackage { contents { key: "Reference" value: "Mill_1" } contents { key: "TechType" value: "Mill" } } }
)"));
}

// --- quests ---

TEST_F(EventImportRun, TheQuestBookIsTheHandWrittenView) {
  // The building and the misc quests share this header. The reward columns come in numbered pairs
  // of type and value, which are read from left to right.
  const std::vector<std::string> empire = {"id", "priority", "nameTextReference", "descriptionTextReference", "uiGroup",
                                           "internalOrder", "items", "requiredType", "requiredNumber",
                                           "requiredReference", "rewardResourceType1", "rewardResourceValue1",
                                           "rewardResourceType2", "rewardResourceValue2"};
  // The two formulas differ in their brackets alone. In "Axe and Bow mul 2" the factor belongs to
  // Bow, which gives Axe, Bow, Bow; in "(Axe and Bow) mul 2" it covers the group and gives Axe,
  // Bow, Axe, Bow. Quest 7 has Wood without a value, so its rewards hold Food alone. The timed
  // quests get their rarity from the start of the title text: RARE_QUEST_TITLE becomes 3 and
  // BASIC_QUEST_TITLE becomes 0. The weight 9 has no rarity name and is skipped.
  World({{"Items.tsv", {{"Reference"}, {"Axe"}, {"Bow"}}},
         {"Quests_Group_Sort_Order.tsv", {{"uiGroup", "sortOrder"}, {"Main", "10"}, {"Side", "20"}, {"Main", "99"}}},
         {"Building_Quests_Data.tsv",
          {empire,
           {"7", "1", "Q_NAME", "Q_DESC", "Main", "2", "Axe and Bow mul 2", "Upgrade", "3", "Farm", "Food", "100", "Wood", ""},
           {"8", "1", "N8", "D8", "Main", "1", "Bow", "Build", "1", "", "", "", "", ""}}},
         {"Misc_Quests_Data.tsv",
          {empire, {"9", "2", "N9", "D9", "Side", "1", "(Axe and Bow) mul 2", "build", "1", "", "Wood", "5", "Food", "6"}}},
         {"Timed_Quests_Data.tsv",
          {{"id", "nameTextReference", "descriptionTextReference", "questType", "time", "weighting"},
           {"1", "RARE_QUEST_TITLE", "T1", "Daily", "1h", "5"},
           {"2", "EPIC_QUEST_TITLE", "T2", "Guild", "1h", "1"},
           {"3", "BASIC_QUEST_TITLE", "T3", "VIP", "30m", "2"}}},
         {"Rarity_Quests_Data.tsv", {{"rarity", "questWeighting"}, {"Basic", "50"}, {"", "9"}, {"Rare", "5"}}}});
  Run({"QuestJSONData"});
  ASSERT_EQ(errors, std::vector<std::string>{});
  // "Build" leaves quest 8 out ("build" does not); a group's first row gives its order; the
  // reward pairs end at the first empty cell; "Guild" is no list.
  EXPECT_EQ(Output("json/QuestsData.json"), R"({
  "empireQuests": [
    {
      "ID": 7,
      "QuestType": 1,
      "LocalizedName": "Q_NAME",
      "LocalizedDesc": "Q_DESC",
      "RequiredReference": "Farm",
      "IconSpriteName": "NoImage",
      "ResourceRewards": {
        "1": 100
      },
      "ItemRewards": [
        -1704709790,
        2010957505,
        2010957505
      ],
      "Priority": 1,
      "RequirementType": "Upgrade",
      "RequirementCount": 3,
      "RequirementQualifier1": 0,
      "RequirementQualifier2": 0,
      "UiGroup": 10,
      "UiGroupInternalOrder": 2
    },
    {
      "ID": 9,
      "QuestType": 1,
      "LocalizedName": "N9",
      "LocalizedDesc": "D9",
      "IconSpriteName": "NoImage",
      "ResourceRewards": {
        "2": 5,
        "1": 6
      },
      "ItemRewards": [
        -1704709790,
        2010957505,
        -1704709790,
        2010957505
      ],
      "Priority": 2,
      "RequirementType": "build",
      "RequirementCount": 1,
      "RequirementQualifier1": 0,
      "RequirementQualifier2": 0,
      "UiGroup": 20,
      "UiGroupInternalOrder": 1
    }
  ],
  "allianceQuests": [],
  "vipQuests": [
    {
      "ID": 3,
      "QuestType": 4,
      "LocalizedName": "BASIC_QUEST_TITLE",
      "LocalizedDesc": "T3",
      "IconSpriteName": "NoImage",
      "ResourceRewards": {},
      "ItemRewards": [],
      "QuestRarity": 0,
      "QuestWeighting": 2,
      "DurationSeconds": 1800
    }
  ],
  "dailyQuests": [
    {
      "ID": 1,
      "QuestType": 2,
      "LocalizedName": "RARE_QUEST_TITLE",
      "LocalizedDesc": "T1",
      "IconSpriteName": "NoImage",
      "ResourceRewards": {},
      "ItemRewards": [],
      "QuestRarity": 3,
      "QuestWeighting": 5,
      "DurationSeconds": 3600
    }
  ],
  "rarityWeights": [
    50,
    5
  ]
}
)");
}

// Unlike the bad calendars or notifications, a quest fault is not collected in a count: the run
// reports the one fault itself, and no quest book comes out.
TEST_F(EventImportRun, QuestBookFaultsStopTheRunNamingTheCell) {
  // The header of the quest test without its reward pairs, as no case here is about rewards.
  const std::vector<std::string> empire = {"id", "priority", "nameTextReference", "descriptionTextReference", "uiGroup",
                                           "internalOrder", "items", "requiredType", "requiredNumber",
                                           "requiredReference"};
  // One variation of an otherwise valid world: the rows of Items.tsv, the item formula of a
  // building quest, the title of a timed quest, and a part of the error the run has to report.
  struct Case {
    Rows items;
    std::string formula;
    std::string title;
    std::string message;
  };
  // Each case departs from a working world in one place, so the message can come from that fault
  // alone: an "or" in the formula, the item Cap that Items.tsv lacks, a title with no known
  // rarity, and Axe listed twice. The first two name the cell, with row 2 being the first row
  // below the header.
  const Case cases[] = {
      {{{"Reference"}, {"Axe"}, {"Bow"}}, "Axe or Bow", "BASIC_QUEST_TITLE",
       "TSVs/World/Building_Quests_Data.tsv:2:items: Only the AND boolean operator is supported"},
      {{{"Reference"}, {"Axe"}, {"Bow"}}, "Axe and Cap", "BASIC_QUEST_TITLE",
       "TSVs/World/Building_Quests_Data.tsv:2:items: The key 'Cap' was not present in the dictionary."},
      // Checked on a row whose quest type leaves it out too.
      {{{"Reference"}, {"Axe"}, {"Bow"}}, "Axe", "SHINY_QUEST_TITLE",
       "could not get Quest Rarity from name id [SHINY_QUEST_TITLE]"},
      {{{"Reference"}, {"Axe"}, {"Axe"}}, "Axe", "BASIC_QUEST_TITLE", "Item [Axe] is listed twice in"},
  };
  // The cases share one scratch folder. That works because World writes the same set of file names
  // on each pass and so replaces what the previous case left; a table added for one case alone
  // would stay for those after it.
  for (const Case& c : cases) {
    World({{"Items.tsv", c.items},
           {"Quests_Group_Sort_Order.tsv", {{"uiGroup", "sortOrder"}, {"Main", "10"}}},
           {"Building_Quests_Data.tsv", {empire, {"7", "1", "N", "D", "Main", "2", c.formula, "Upgrade", "3", ""}}},
           {"Misc_Quests_Data.tsv", {empire}},
           {"Timed_Quests_Data.tsv",
            {{"id", "nameTextReference", "descriptionTextReference", "questType", "time", "weighting"},
             {"1", c.title, "T1", "Guild", "1h", "5"}}},
           {"Rarity_Quests_Data.tsv", {{"rarity", "questWeighting"}}}});
    LogCapture log;
    Run({"QuestJSONData"});
    // Exactly one error is expected, and entry 0 is read just below. As this assertion stands in
    // the test body itself, a failure ends the test and the remaining cases are not tried; the
    // formula is printed to tell which case it was.
    ASSERT_EQ(errors.size(), 1u) << c.formula;
    // Either match is enough: the error opens with the expected text, as StartsAsFault judges it,
    // or contains it somewhere. The second form is for the messages that are given here without a
    // cell position.
    EXPECT_TRUE(StartsAsFault(errors[0], c.message) || errors[0].find(c.message) != std::string::npos)
        << errors[0] << "\n  expected " << c.message;
    EXPECT_FALSE(outputs.contains("json/QuestsData.json"));
  }
}

}  // namespace
}  // namespace vyk::import

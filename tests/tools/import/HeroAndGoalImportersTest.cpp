// The objective, goal, battle, commander, hero equipment, gear and mercenary importers on small
// registries (reference ids computed with python3): their edge cases, the faults they collect (one line each, then one failure) and
// the faults that stop at once.
#include <gtest/gtest.h>

#include <functional>
#include <tuple>

#include "codec/tables/TableCodec.h"
#include "records/MercenaryPartyLimits.h"
#include "tests/tools/import/ImportTestSupport.h"
#include "tools/import/importers/AchievementJSONData.h"
#include "tools/import/importers/BattleJSONData.h"
#include "tools/import/importers/CommanderJSONData.h"
#include "tools/import/importers/GearJSONData.h"
#include "tools/import/importers/HeroEquipmentJSONData.h"
#include "tools/import/importers/MarchlessPvEJSONData.h"
#include "tools/import/importers/MercenaryJSONData.h"
#include "tools/import/importers/ObjectiveJSONData.h"
#include "tools/import/importers/RecommendedJSONData.h"

namespace vyk::import {
namespace {

using namespace testing_support;
using namespace quillon::data;

// Two condition sets used by most fixtures below. Ready is one Level row; Rich is two rows,
// ResourceAmount with the sub type Food and then Level. Rows with the same Reference belong to one
// set, and an empty SubType adds no name to the code report, so Level is reported with an empty
// list.
const Rows kConditions = {{"Reference", "Type", "SubType", "ValueOperation", "Value"},
                          {"Ready", "Level", "", "Equal", "1"},
                          {"Rich", "ResourceAmount", "Food", "GreaterThan", "5"},
                          {"Rich", "Level", "", "Equal", "2"}};

struct ObjectiveTables {
  Rows objectives{{"reference", "objectiveType", "condition", "targetNumber", "targetScaleType", "targetScaleValue"},
                  {"Build", "Upgrade", "Ready", "2", "Absolute", ""}};
  Rows tracked{{"eventName"}};
  Rows simple{{"eventRoot", "valueKey", "arbitraryNameOverride", "subTypeKey1", "subType1", "subTypeKey2", "subType2"}};
  Rows userData{{"readableName", "objective", "valueKeyOverride"}};

  // Gives names with rows and not a finished bag; the tests pass the list to BagWithGlobals after
  // changing the rows.
  NamedTables Tables() const {
    return {{"Conditions.tsv", kConditions},
            {"Objectives.tsv", objectives},
            {"Objectives_TrackTelemetry.tsv", tracked},
            {"Objectives_SimpleEvents.tsv", simple},
            {"Objectives_TelemetryUserData.tsv", userData}};
  }
};

TEST(ObjectiveImport, PartsScalesAndTrackedEvents) {
  ObjectiveTables t;
  // A second row named Build does not replace the first. It becomes the second part of the same
  // objective, in row order.
  t.objectives.push_back({"Build", "Collect", "Rich", "7", "Compound", "1.1"});
  t.objectives.push_back({"Train", "Train", "Ready", "3", "LinearAdd", "110%"});
  // The row has no reference, so it is passed over before its condition is looked up. Otherwise
  // the unknown condition Nope would be reported and the import would fail.
  t.objectives.push_back({"", "Ignored", "Nope", "x", "", ""});
  // The repeated a is held once, and the empty name gives no event.
  t.tracked = {{"eventName"}, {"a"}, {"b"}, {"a"}, {""}};
  CSVDataBag bag = BagWithGlobals(t.Tables());
  ObjectiveJSONData data;
  data.Populate(bag);
  ASSERT_EQ(data.objectivesByName.size(), 2u);
  const auto& build = data.objectivesByName.at("Build")->objectives;
  ASSERT_EQ(build.size(), 2u);
  EXPECT_EQ(build[0].TargetScaleValue, 1.0F) << "an empty scale value is 1";
  EXPECT_EQ(build[1].TargetScaleValue, 1.1F);
  // 110% is read as 110 times 0.01 in float. The expected value uses the same multiplication
  // because the comparison is exact.
  EXPECT_EQ(data.objectivesByName.at("Train")->objectives[0].TargetScaleValue, 110.0F * 0.01F);
  EXPECT_EQ(std::vector<std::string>(data.trackedEvents.begin(), data.trackedEvents.end()),
            (std::vector<std::string>{"a", "b"}));
}

// Each pair of subTypeKey and subType is one step down from the event root, and the row's value
// key belongs to the node where its path ends. Rows that begin with the same pairs must share
// those nodes, or a lookup would find only part of the sub events.
TEST(ObjectiveImport, TelemetryPathsShareTheirPrefixes) {
  ObjectiveTables t;
  // The first path ends at k/a, and the second goes through k/a on to m/b. The tree is then E,
  // below it k/a with v1, and below that m/b with v2.
  t.simple.push_back({"E", "v1", "first", "k", "a", "", ""});
  t.simple.push_back({"E", "v2", "second", "k", "a", "m", "b"});
  t.simple.push_back({"R", "count", "ignored", "", "", "m", "b"});
  CSVDataBag bag = BagWithGlobals(t.Tables());
  ObjectiveJSONData data;
  data.Populate(bag);
  const SimpleTelemetryEvent& root = *data.simpleTelemetryByEvent.at("E");
  // No row ends at E itself, so it is not marked and has no name override; it is there only to
  // hold what lies below.
  EXPECT_EQ(root.canBeRoot, 0);
  EXPECT_EQ(root.arbitraryNameOverride, "");
  // Two rows pass through k/a, yet there is one child: the second row found the node made by the
  // first.
  ASSERT_EQ(root.SubEvents.size(), 1u);
  const SimpleTelemetryEvent& ka = root.SubEvents[0];
  // The node is both the end of one path and a step of another. Adding m/b below it must not clear
  // its mark, value key or override.
  EXPECT_EQ(ka.canBeRoot, 1);
  EXPECT_EQ(ka.ValueKey, "v1");
  EXPECT_EQ(ka.arbitraryNameOverride, "first");
  ASSERT_EQ(ka.SubEvents.size(), 1u);
  EXPECT_EQ(ka.SubEvents[0].Key, "m");
  EXPECT_EQ(ka.SubEvents[0].KeyType, "b");
  EXPECT_EQ(ka.SubEvents[0].canBeRoot, 1);
  EXPECT_EQ(ka.SubEvents[0].ValueKey, "v2");
  // An empty first key marks the root itself; the later pair is not read.
  const SimpleTelemetryEvent& r = *data.simpleTelemetryByEvent.at("R");
  EXPECT_EQ(r.canBeRoot, 1);
  EXPECT_EQ(r.ValueKey, "count");
  EXPECT_TRUE(r.SubEvents.empty());
}

TEST(ObjectiveImport, CollectedFaultsGiveOneLineEachThenOneFailure) {
  LogCapture log;
  ObjectiveTables t;
  t.objectives.push_back({"Build", "Collect", "NoSuchCondition", "1", "", ""});
  // The bad row stands before the good one, so Kept shows that reading goes on after a fault.
  t.userData = {{"readableName", "objective", "valueKeyOverride"}, {"Lost", "NoSuchObjective", ""}, {"Kept", "Build", "x"}};
  CSVDataBag bag = BagWithGlobals(t.Tables());
  ObjectiveJSONData data;
  // The failure is raised after the tables have been read, and its count must match the lines
  // logged. The data read up to then stays in the object and is checked below.
  EXPECT_EQ(FailureOf([&] { data.Populate(bag); }),
            "Bad Objective data! READ PRIOR ERROR MESSAGE/s (2 errors above)");
  ASSERT_EQ(log.errors.size(), 2u);
  EXPECT_EQ(log.errors[0],
            "Objectives.tsv:3:condition: Objective [Build] has a bad Condition reference: [NoSuchCondition] (value \"NoSuchCondition\", expected the Reference of a condition)");
  EXPECT_EQ(log.errors[1],
            "Objectives_TelemetryUserData.tsv:2:objective: Objective UserData has a bad objective reference: [NoSuchObjective] (value \"NoSuchObjective\", expected the Reference of an objective)");
  // Only the part with the unknown condition is left out; the valid part of Build stays.
  EXPECT_EQ(data.objectivesByName.at("Build")->objectives.size(), 1u);
  EXPECT_EQ(data.userDataEvents, (std::vector<UserDataTelemetryEvent>{{"Kept", "Build", "x"}}));
}

// Builds a simple events table with one event whose path has pPairs steps. Header and row grow
// together, so their cells stay aligned: with 2 pairs the header ends in subTypeKey1, subType1,
// subTypeKey2, subType2 and the row in k1, t, k2, t. Counting starts at 1 to match the column
// names. With 0 pairs only the first three columns remain.
Rows PathRow(const std::string& pRoot, int32_t pPairs) {
  Rows rows(2);
  rows[0] = {"eventRoot", "valueKey", "arbitraryNameOverride"};
  rows[1] = {pRoot, "v", ""};
  for (int32_t n = 1; n <= pPairs; ++n) {
    rows[0].push_back("subTypeKey" + std::to_string(n));
    rows[0].push_back("subType" + std::to_string(n));
    rows[1].push_back("k" + std::to_string(n));
    rows[1].push_back("t");
  }
  return rows;
}

// Each pair nests one sub event deeper, so the bound limits the nesting of the written data. The
// first block shows that the deepest path allowed by the importer can still be decoded; the second
// that one step more is refused before anything is written. If the bound is raised, the first
// block has to keep passing.
TEST(ObjectiveImport, APathAtTheBoundIsWrittenAndReadBackOneMoreIsRefusedAtImport) {
  {
    ObjectiveTables t;
    // The whole table is replaced and not just extended, because the default header has columns
    // for two pairs only.
    t.simple = PathRow("Deep", ObjectiveJSONData::MAX_TELEMETRY_PATH);
    CSVDataBag bag = BagWithGlobals(t.Tables());
    ObjectiveJSONData data;
    data.Populate(bag);
    auto decoded = codec::DecodeTable<ObjectiveGameDataStorage>(data.SerializeProtobuf());
    ASSERT_TRUE(decoded) << decoded.error().message;
    // The decoded path is compared with the one in memory from the root down, so a level lost on
    // the way would show.
    EXPECT_EQ(decoded.value().simpleTelemetryByEvent.at("Deep"), data.simpleTelemetryByEvent.at("Deep"));
  }
  {
    // The capture lives in this block, so the lines counted come from the refused import alone.
    LogCapture log;
    ObjectiveTables t;
    t.simple = PathRow("Deeper", ObjectiveJSONData::MAX_TELEMETRY_PATH + 1);
    CSVDataBag bag = BagWithGlobals(t.Tables());
    ObjectiveJSONData data;
    EXPECT_NE(FailureOf([&] { data.Populate(bag); }), "");
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_EQ(log.errors[0].rfind("Objectives_SimpleEvents.tsv:2:subTypeKey" +
                                      std::to_string(ObjectiveJSONData::MAX_TELEMETRY_PATH + 1) +
                                      ": Telemetry event [Deeper] has a path of more than " +
                                      std::to_string(ObjectiveJSONData::MAX_TELEMETRY_PATH) + " sub types",
                                  0),
              0u)
        << log.errors[0];
    // The event is refused as a whole. It is not stored with its path cut off at the bound.
    EXPECT_FALSE(data.simpleTelemetryByEvent.contains("Deeper"));
  }
}

// The goal tables of the achievement and recommended action importers.
struct GoalTables {
  Rows achievements{{"reference", "objectiveReference", "skipCondition", "socialReference"}};
  Rows achievementRewards{{"achievementReference", "type", "subType", "amount"}};
  Rows actions{{"orderedReference", "objectiveReference", "skipCondition"}};
  Rows actionRewards{{"recommendedReference", "type", "subType", "amount"}};
  // A copy of the shared conditions, so that a test can add a row without changing them for
  // others.
  Rows conditions = kConditions;

  // The objective Build is fixed and has two parts: Upgrade with Ready and Collect with Rich. A
  // goal that names Build therefore reports both objective types and the condition types of both
  // sets. The table has no target columns, which these importers do not need.
  CSVDataBag Bag() const {
    return BagWithGlobals({{"Conditions.tsv", conditions},
                           {"Objectives.tsv",
                            {{"reference", "objectiveType", "condition"},
                             {"Build", "Upgrade", "Ready"},
                             {"Build", "Collect", "Rich"}}},
                           {"Achievements.tsv", achievements},
                           {"Achievements_Rewards.tsv", achievementRewards},
                           {"RecommendedActions.tsv", actions},
                           {"RecommendedRewards.tsv", actionRewards}});
  }
};

TEST(GoalImport, RewardsInRowOrderAndOneReportOfTheirCode) {
  GoalTables t;
  t.actions.push_back({"First", "Build", "Rich"});
  t.actions.push_back({"Second", "Build", "Ready"});
  // The rewards of First are split by one of Second. They have to be gathered by reference and
  // still keep their row order: amounts 1, 3 and 9000000000.
  t.actionRewards = {{"recommendedReference", "type", "subType", "amount"},
                     {"First", "Resource", "Food", "1"},
                     {"Second", "Resource", "Wood", "2"},
                     {"First", "Resource", "Steel", "3"},
                     {"First", "Currency", "Gold", "9000000000"}};
  CSVDataBag bag = t.Bag();
  RecommendedJSONData data;
  data.Populate(bag);
  ASSERT_EQ(data.nextActions.size(), 2u);
  // Each triple is type, sub type and amount. Resource Food becomes 1, 1 and Resource Steel 1, 3.
  // The two long numbers are what Currency and Gold resolve to; such ids may be negative. The last
  // amount is above 2147483647, so amounts are 64-bit.
  EXPECT_EQ(*data.nextActions[0].rewards,
            (std::vector<Obtainable>{{1, 1, 1}, {1, 3, 3}, {1052799369, -936017180, 9000000000}}));
  EXPECT_EQ(data.nextActions[0].Id, 1521175670);
  // One "Level" entry holds the sub types of the objective's and the skip condition's rows.
  EXPECT_EQ(data.codeRequired.ToJson(),
            nlohmann::ordered_json::parse(R"j({"ObjectiveTypes": ["Upgrade", "Collect"],
                                               "ConditionTypes": {"Level": [], "ResourceAmount": ["Food"]}})j"));
}

TEST(GoalImport, AHeaderOnlyTableGivesNothingAndNoError) {
  GoalTables t;
  CSVDataBag bag = t.Bag();
  AchievementJSONData achievements;
  achievements.Populate(bag);
  EXPECT_TRUE(achievements.achievementById.empty());
  // Build is in the objectives table, yet its types are not reported: the report is gathered from
  // the goals that name an objective, and there are none here.
  EXPECT_EQ(achievements.codeRequired.ToJson(),
            nlohmann::ordered_json::parse(R"j({"ObjectiveTypes": [], "ConditionTypes": {}})j"));
  RecommendedJSONData actions;
  actions.Populate(bag);
  EXPECT_TRUE(actions.nextActions.empty());
}

TEST(GoalImport, EveryCollectedFaultHasItsLineTheRowsAreKept) {
  LogCapture log;
  GoalTables t;
  // One row with three faults: no reward row, an unknown objective and an unknown skip condition.
  // The checks go on after the first fault, so each gets its line.
  t.achievements.push_back({"Lonely", "NoObjective", "NoCondition", ""});
  t.achievements.push_back({"Fine", "Build", "Ready", "social"});
  t.achievementRewards.push_back({"Fine", "Resource", "Food", "5"});
  CSVDataBag bag = t.Bag();
  AchievementJSONData data;
  EXPECT_EQ(FailureOf([&] { data.Populate(bag); }),
            "Bad <b>Achievements</b> Data, JSON did not parse. Please see above error/s (3 errors above)");
  EXPECT_EQ(log.errors,
            (std::vector<std::string>{
                "Achievements.tsv:2:reference: Achievement Data: [Lonely] has <b>no reward data</b>. We shouldn't be asking the player to do something if we're not rewarding them (value \"Lonely\", expected a Reference that has rewards)",
                "Achievements.tsv:2:objectiveReference: Achievement Data: [Lonely] has a bad <b>Objective</b> reference, [NoObjective] does not exist (value \"NoObjective\", expected the Reference of an objective)",
                "Achievements.tsv:2:skipCondition: Achievement Data: [Lonely] has a bad <b>Condition</b> reference, [NoCondition] does not exist (value \"NoCondition\", expected the Reference of a condition)"}));
  // Lonely is stored in spite of its faults. The failure of Populate is what marks the data as
  // unusable, not a missing entry, so callers must not go on after it.
  EXPECT_EQ(data.achievementById.size(), 2u);
}

// A recommended action without rewards, with an unknown objective or an unknown skip condition
// is reported on its own line; every action is still read and kept in order, then the import
// fails once. An empty skip condition passes only when a condition row has an empty reference,
// and then reports no code.
TEST(RecommendedImport, FaultsAreCollectedAndEveryActionIsKept) {
  LogCapture log;
  GoalTables t;
  t.actions.push_back({"Lonely", "Build", "Ready"});
  t.actions.push_back({"Lost", "NoObjective", "Ready"});
  t.actions.push_back({"Skipless", "Build", "NoCondition"});
  t.actions.push_back({"Blank", "Build", ""});
  t.actionRewards.push_back({"Lost", "Resource", "Food", "1"});
  t.actionRewards.push_back({"Skipless", "Resource", "Food", "1"});
  t.actionRewards.push_back({"Blank", "Resource", "Wood", "2"});
  CSVDataBag bag = t.Bag();
  RecommendedJSONData data;
  EXPECT_EQ(FailureOf([&] { data.Populate(bag); }),
            "Bad <b>Recommended Next Action</b> Data, JSON did not parse. Please see above error/s (4 errors above)");
  EXPECT_EQ(log.errors,
            (std::vector<std::string>{
                "RecommendedActions.tsv:2:orderedReference: Recommended Action: [Lonely] has <b>no reward data</b>. We shouldn't be asking the player to do something if we're not rewarding them (value \"Lonely\", expected a Reference that has rewards)",
                "RecommendedActions.tsv:3:objectiveReference: Recommended Action: [Lost] has a bad <b>Objective</b> reference, [NoObjective] does not exist (value \"NoObjective\", expected the Reference of an objective)",
                "RecommendedActions.tsv:4:skipCondition: Recommended Action: [Skipless] has a bad <b>Condition</b> reference, [NoCondition] does not exist (value \"NoCondition\", expected the Reference of a condition)",
                "RecommendedActions.tsv:5:skipCondition: Recommended Action: [Blank] has a bad <b>Condition</b> reference, [] does not exist (value \"\", expected the Reference of a condition)"}));
  std::vector<std::string> kept;
  for (const auto& action : data.nextActions) kept.push_back(*action.Reference);
  EXPECT_EQ(kept, (std::vector<std::string>{"Lonely", "Lost", "Skipless", "Blank"}));
  // An action without rewards holds an empty list and not an absent one, so it can be read without
  // a check.
  EXPECT_TRUE(data.nextActions[0].rewards->empty());
  // A bad skip condition does not cost the action its rewards: Resource Wood with amount 2 is
  // still there.
  EXPECT_EQ(*data.nextActions[3].rewards, (std::vector<Obtainable>{{1, 2, 2}}));

  // A condition row with an empty reference lets the empty skip condition pass; its type is not reported.
  LogCapture passing;
  GoalTables withBlank;
  withBlank.conditions.push_back({"", "Stray", "Odd", "Equal", "1"});
  withBlank.actions.push_back({"Blank", "Build", ""});
  withBlank.actionRewards.push_back({"Blank", "Resource", "Wood", "2"});
  CSVDataBag blankBag = withBlank.Bag();
  RecommendedJSONData blank;
  EXPECT_EQ(FailureOf([&] { blank.Populate(blankBag); }), "");
  EXPECT_TRUE(passing.errors.empty());
  // Everything listed comes from the two parts of Build. The empty skip condition adds neither
  // Stray nor Odd.
  EXPECT_EQ(blank.codeRequired.ToJson(),
            nlohmann::ordered_json::parse(R"j({"ObjectiveTypes": ["Upgrade", "Collect"],
                                               "ConditionTypes": {"Level": [], "ResourceAmount": ["Food"]}})j"));
}

// Some faults are not collected: a repeated reference, an amount that is no number and a missing
// column end the import where they are met.
TEST(GoalImport, ImmediateStops) {
  // The failure is a piece of the message to search for, since the missing header case checks only
  // that the column is named.
  struct Case {
    const char* what;
    Rows achievements;
    Rows rewards;
    std::string failure;
  };
  // The first two cases reuse this header row; the third brings its own, without skipCondition.
  const Rows header{{"reference", "objectiveReference", "skipCondition", "socialReference"}};
  const Case cases[] = {
      {"a repeated reference",
       {header[0], {"Twice", "Build", "Ready", ""}, {"Twice", "Build", "Ready", ""}},
       {{"achievementReference", "type", "subType", "amount"}, {"Twice", "Resource", "Food", "1"}},
       "Achievement [Twice] repeats the id"},
      {"a bad amount",
       {header[0], {"A", "Build", "Ready", ""}},
       {{"achievementReference", "type", "subType", "amount"}, {"A", "Resource", "Food", "lots"}},
       "Achievements_Rewards.tsv:2:amount: failed to be parsed as INT! (value \"lots\", expected a whole number, as 1500 or 1,500)"},
      {"a missing header",
       {{"reference", "objectiveReference", "socialReference"}, {"A", "Build", ""}},
       {{"achievementReference", "type", "subType", "amount"}, {"A", "Resource", "Food", "1"}},
       "skipCondition"},
  };
  for (const Case& c : cases) {
    LogCapture log;
    GoalTables t;
    t.achievements = c.achievements;
    t.achievementRewards = c.rewards;
    CSVDataBag bag = t.Bag();
    AchievementJSONData data;
    const std::string failure = FailureOf([&] { data.Populate(bag); });
    EXPECT_NE(failure.find(c.failure), std::string::npos) << c.what << ": " << failure;
    // The text "error/s" occurs in the failure that closes a run with collected faults. Its
    // absence tells the two kinds of stop apart.
    EXPECT_EQ(failure.find("error/s"), std::string::npos) << c.what << ": stopped at once";
  }
}

TEST(BattleImport, LoadoutsGroupByTheFirstCellInFirstRowOrder) {
  // The key A stands on the first and third data rows with B between them, and the last row has an
  // empty key. The result is three loadouts in the order of their first rows: A with e1 and e3, B
  // with e2, and the empty one with e4.
  const Rows fx{{"Key", "EventName", "SFX", "BoneName", "VFX", "LoadCondition", "Parent", "UISequence", "SFXRequiredTag",
                 "VFXRequiredTag", "ModelVFX"},
                {"A", "e1", "", "", "", "", "true", "", "", "", ""},
                {"B", "e2", "", "", "", "", "false", "", "", "", ""},
                {"A", "e3", "s", "b", "v", "c", "false", "u", "st", "vt", "m"},
                {"", "e4", "", "", "", "", "false", "", "", "", ""}};
  CSVDataBag bag = BagWithGlobals({{"FXLoadoutData.tsv", fx},
                                   {"ProjectileData.tsv", {{"Reference", "MovementTemplate", "ExplosiveForce"},
                                                           {"P", "Arc", "2.5"}}}});
  BattleJSONData data;
  data.Populate(bag);
  ASSERT_EQ(data.fxLoadout->size(), 3u);
  EXPECT_EQ((*data.fxLoadout)[0].Reference, "A");
  ASSERT_EQ((*data.fxLoadout)[0].FXList->size(), 2u);
  // The second effect of A comes from the third data row. It fills the late columns, so
  // sfxRequireTag shows that those are read as well.
  EXPECT_EQ((*(*data.fxLoadout)[0].FXList)[1].eventName, "e3");
  EXPECT_EQ((*(*data.fxLoadout)[0].FXList)[1].sfxRequireTag, "st");
  EXPECT_EQ((*data.fxLoadout)[2].Reference, "") << "an empty first cell is a loadout of its own";
  EXPECT_EQ((*data.projectiles)[0].ExplosiveForce, 2.5F);

  // A second importer reads the same loadout table but takes fewer columns from it.
  FXLoadoutJSONData view;
  view.Populate(bag);
  const auto json = nlohmann::ordered_json::parse(view.SerializeJson());
  // The cell for e1 says true, so false shows that the view leaves Parent unread and writes the
  // default.
  EXPECT_FALSE(json["fxLoadout"][0]["FXList"][0]["parent"].get<bool>()) << "the view reads five columns";
  EXPECT_FALSE(json["fxLoadout"][0]["FXList"][1].contains("ui"));

  // Two cells that cannot be read: "yes" is no accepted boolean for Parent, and an empty
  // ExplosiveForce is no number. An empty cell is thus not taken as 0 here.
  for (const auto& [table, rows, cell] :
       {std::tuple<std::string, Rows, std::string>{"FXLoadoutData.tsv", {fx[0], {"A", "e", "", "", "", "", "yes", "", "", "", ""}}, "yes"},
        std::tuple<std::string, Rows, std::string>{"ProjectileData.tsv", {{"Reference", "MovementTemplate", "ExplosiveForce"}, {"P", "Arc", ""}}, ""}}) {
    // The bag begins with tables that import cleanly.
    CSVDataBag bad = BagWithGlobals({{"FXLoadoutData.tsv", fx},
                                     {"ProjectileData.tsv", {{"Reference", "MovementTemplate", "ExplosiveForce"}}}});
    AddTables(bad, {{table, rows}});
    BattleJSONData failing;
    EXPECT_NE(FailureOf([&] { failing.Populate(bad); }).find(table + ":2:"),
              std::string::npos)
        << table;
  }
}

// An empty key cell means that the row is skipped, but a filled one has to be a number. The two
// are kept apart: an empty Id passes silently, while "seven" ends the import.
TEST(CommanderImport, SkipsRowsWithoutKeysAndStopsOnANonNumber) {
  // The level table has level 1 twice with an empty level between. Skipping by the empty key and
  // not by repetition leaves two entries, with 1 and 2 skill points.
  CSVDataBag bag = BagWithGlobals(
      {{"Commander_Progression.tsv",
        {{"CommanderLevel", "SkillPointsTotal", "XPTotal", "MightTotal"}, {"1", "1", "0", "5"}, {"", "9", "9", "9"},
         {"1", "2", "10", "6"}}},
       {"Commander_Appearance.tsv",
        {{"Id", "Icon", "Image", "Headshot", "Model", "NameTextRef", "BattleReplayImage"}, {"", "x", "", "", "", "", ""},
         {"4", "icon", "img", "head", "model", "name", "replay"}}}});
  CommanderJSONData data;
  data.Populate(bag);
  ASSERT_EQ(data.commanderData->size(), 2u) << "repeated levels are both kept";
  EXPECT_EQ((*data.commanderData)[1].TotalSkillPoints, 2);
  // These tables give no item rewards; the list is present and empty, so readers may go through it
  // directly.
  EXPECT_TRUE((*data.commanderData)[1].ItemRewards->empty());
  ASSERT_EQ(data.commanderAppearanceData->size(), 1u);
  EXPECT_EQ((*data.commanderAppearanceData)[0].ModelName, "model");

  // The key column alone is enough when there are no rows, because the other columns are not asked
  // for until a row is read.
  CSVDataBag empty = BagWithGlobals({{"Commander_Progression.tsv", {{"CommanderLevel"}}},
                                     {"Commander_Appearance.tsv", {{"Id"}}}});
  CommanderJSONData none;
  none.Populate(empty);
  EXPECT_TRUE(none.commanderData.has_value() && none.commanderData->empty()) << "empty tables give empty arrays";

  // Only the appearance table is replaced; the progression table remains valid and cannot be the
  // cause of the failure.
  AddTables(bag, {{"Commander_Appearance.tsv",
                   {{"Id", "Icon", "Image", "Headshot", "Model", "NameTextRef", "BattleReplayImage"},
                    {"seven", "", "", "", "", "", ""}}}});
  CommanderJSONData failing;
  EXPECT_NE(FailureOf([&] { failing.Populate(bag); }).find("(value \"seven\", expected a whole number"),
            std::string::npos);
}

struct EquipmentTables {
  // Helm and Ring have the same Equipment_ID, and Boots has none. Names have to be unique in this
  // sheet, ids do not.
  Rows equipment{{"Equipment_ID", "Equipment_Name", "Equipment_Level", "Equipment_Coin_Value", "Name_Text_ID",
                  "Description_Text_ID"},
                 {"1", "Helm", "1", "10", "n", "d"},
                 {"", "Boots", "1", "10", "", ""},
                 {"1", "Ring", "2", "20", "", ""}};
  // G has the members Helm and Boots, with a row of H between them, so groups too are gathered
  // over separate rows.
  Rows groups{{"Equipment_Group", "Equipment_Name"}, {"G", "Helm"}, {"H", "Ring"}, {"G", "Boots"}};
  // A loot formula joins group names, here a plain one and one with a number in brackets. The
  // second row has no Rarity and is skipped before its text is parsed; otherwise its open bracket
  // would stop the import.
  Rows retired{{"Rarity", "Star_Ranking", "Retired_Equipment_Loot"}, {"1", "2", "G or [H:0.5]"}, {"", "", "nonsense ("}};

  CSVDataBag Bag() const {
    return BagWithGlobals({{"Equipment_Data.tsv", equipment},
                           {"Hero_Equipment_Groups.tsv", groups},
                           {"Hero_Retired_Equipment.tsv", retired}});
  }
};

TEST(HeroEquipmentImport, FormulasGroupsAndEquipment) {
  EquipmentTables t;
  CSVDataBag bag = t.Bag();
  const EquipmentJSONData equipment(bag.Equipment());
  // Boots is missing because its id cell is empty. Ring stays although its id repeats that of
  // Helm.
  EXPECT_EQ(equipment.Equipment(), (std::vector<EquipmentData>{{1, "Helm", 1, 10, "n", "d"}, {1, "Ring", 2, 20, "", ""}}));
  RetireHeroJSONData retire(bag);
  // The formula is checked on import but stored as the text of the cell, not in a parsed form.
  EXPECT_EQ(retire.RetireData(), (std::vector<RetireHeroJSONData::RetireHeroData>{{1, 2, "G or [H:0.5]"}}));
  ASSERT_EQ(retire.EquipmentGroups().size(), 2u);
  // The two numbers stand for Helm and Boots in the order of the group rows. They are not the
  // Equipment_ID column, which is 1 for Helm, and Boots is a valid member although that cell is
  // empty.
  EXPECT_EQ(retire.EquipmentGroups().at("G"), (std::vector<int32_t>{1412490109,
                                                                    107557304}));
  // This lookup goes by name and gives the number from the sheet itself, unlike the ids held in
  // the groups.
  EXPECT_EQ(RetireHeroJSONData::GetEquipmentID(bag.Equipment(), "Ring"), 1);
}

TEST(HeroEquipmentImport, EveryFaultStopsAtOnce) {
  // Each case carries its own full set of tables, so a change made for one fault cannot reach the
  // next.
  struct Case {
    const char* what;
    EquipmentTables tables;
    std::string failure;
  };
  std::vector<Case> cases;
  {
    EquipmentTables t;
    // Both names are well formed, so parsing succeeds; the fault is that no row of the groups
    // table defines Missing.
    t.retired = {{"Rarity", "Star_Ranking", "Retired_Equipment_Loot"}, {"1", "1", "G or Missing"}};
    cases.push_back({"an unknown group", t, "Cold not find group name 'Missing' when evaluating formula: \nG or Missing"});
  }
  {
    EquipmentTables t;
    // G and H both exist, so it is the form of the text that is refused, not a name.
    t.retired = {{"Rarity", "Star_Ranking", "Retired_Equipment_Loot"}, {"1", "1", "G mul 2 or H"}};
    cases.push_back({"a formula that does not parse", t, "Could not parse string below:\nG mul 2 or H"});
  }
  {
    // The group of a member that is not in the sheet is still a group name: the formula passes.
    EquipmentTables t;
    t.groups.push_back({"Ghost", "Nobody"});
    t.retired = {{"Rarity", "Star_Ranking", "Retired_Equipment_Loot"}, {"1", "1", "Ghost"}};
    cases.push_back({"a member not in the sheet", t, "Equipment 'Nobody' could not be found in the equipment sheet."});
  }
  {
    EquipmentTables t;
    // The id 9 is new and only the name repeats. Members are found by name, so two rows called
    // Helm would leave a lookup undecided.
    t.equipment.push_back({"9", "Helm", "1", "1", "", ""});
    cases.push_back({"a repeated name", t, "Equipment name [Helm] is used by more than one row"});
  }
  {
    EquipmentTables t;
    // Rarity is filled, so the row is read and its star rank has to be a number.
    t.retired = {{"Rarity", "Star_Ranking", "Retired_Equipment_Loot"}, {"1", "high", "G"}};
    cases.push_back({"a star rank that is no integer", t, "Hero_Retired_Equipment.tsv:2:Star_Ranking: failed to be parsed as INT! (value \"high\", expected a whole number, as 1500 or 1,500)"});
  }
  for (const Case& c : cases) {
    CSVDataBag bag = c.tables.Bag();
    // The constructor does the import, so a failure leaves no object to look at; the message is
    // all that can be checked.
    const std::string failure = FailureOf([&] { RetireHeroJSONData retire(bag); });
    EXPECT_NE(failure.find(c.failure), std::string::npos) << c.what << ": " << failure;
  }
}

struct GearTables {
  Rows progression{{"Reference", "Level", "Condition", "ExpForNextLevel"}};
  Rows definitions{{"Reference", "PropertyReference", "SkillReference1", "SkillReference2", "BreakdownTree", "GearSlot",
                    "ProgressionReference", "Rarity"}};
  Rows junk{{"Reference", "PropertyReference", "Rarity", "BaseExperienceValue"}};
  // Two rows are called Set, and the first has a gap between its properties. The test of the
  // pieces shows what a gear piece makes of them.
  Rows properties{{"Reference", "Property1", "Property2", "Property3"}, {"Set", "A", "", "C"}, {"Set", "Z", "", ""}};

  // Tree is the one probability tree known here, and kConditions holds the conditions. The display
  // package tables are bare headers: gear without a package adds no error line in these tests.
  CSVDataBag Bag() const {
    return BagWithGlobals({{"Conditions.tsv", kConditions},
                           {"Probability_Trees.tsv", {{"reference"}, {"Tree"}}},
                           {"Gear_Progression.tsv", progression},
                           {"Gear_Definitions.tsv", definitions},
                           {"Gear_Junk.tsv", junk},
                           {"Gear_Properties.tsv", properties},
                           {"Gear_PropertyCombos.tsv", {{"Property1", "BonusPercentAdd"}, {"A", "5"}}},
                           {"Gear_PropertyBonus.tsv", {{"BonusPercent", "Multiplier"}, {"10", "150%"}, {"20", "1.5"}}},
                           {"Gear_DisplayPackage.tsv", {{"Reference", "Icon"}}},
                           {"Gear_JunkDisplayPackage.tsv", {{"Reference", "Icon"}}},
                           {"Gear_PropertyDisplayPackage.tsv", {{"Reference", "Icon"}}},
                           {"Gear_SlotDisplayPackage.tsv", {{"Reference", "Icon"}}}});
  }
};

// A level is stored when it follows the last stored one by 1; the first may be 0 or 1. A refused
// level is logged and does not move the count. So 2, 1 refuses 2 and then stores 1, while 1, 3
// stores 1 and refuses 3. A repeated level is refused as well, since 2 does not follow 2.
TEST(GearImport, LevelOrderRules) {
  struct Case {
    std::vector<std::string> levels;
    std::vector<int32_t> stored;
    int32_t faults;
  };
  const Case cases[] = {
      {{"1", "2", "3"}, {1, 2, 3}, 0}, {{"0", "1"}, {0, 1}, 0},   {{"1", "3"}, {1}, 1},
      {{"2", "1"}, {1}, 1},            {{"4"}, {}, 1},            {{"1", "2", "2"}, {1, 2}, 1},
  };
  for (const Case& c : cases) {
    LogCapture log;
    GearTables t;
    // The experience is the level with a 0 appended, 30 for level 3. The condition is empty, which
    // is no fault, so the errors counted come from the order of the levels alone.
    for (const std::string& level : c.levels) t.progression.push_back({"P", level, "", level + "0"});
    CSVDataBag bag = t.Bag();
    GearJSONData data;
    const std::string failure = FailureOf([&] { data.Populate(bag); });
    std::vector<int32_t> stored;
    // The number is the id of the reference P. The entry exists even when no level was stored: for
    // the single level 4 it is an empty map, and the lookup still succeeds.
    for (const auto& [level, row] : *data.levelDataByReference.at(-1218089292)) {
      stored.push_back(level);
    }
    EXPECT_EQ(stored, c.stored) << ::testing::PrintToString(c.levels);
    EXPECT_EQ(static_cast<int32_t>(log.errors.size()), c.faults) << ::testing::PrintToString(c.levels);
    // The import must fail exactly when something was logged.
    EXPECT_EQ(failure.empty(), c.faults == 0) << failure;
    for (const std::string& line : log.errors) EXPECT_EQ(line.rfind("Gear_Progression.tsv:", 0), 0u) << line;
  }
}

TEST(GearImport, PiecesJunkAndTheirFaults) {
  LogCapture log;
  GearTables t;
  t.progression.push_back({"P", "1", "NoSuchCondition", "10"});
  // The rows cover what a piece may lack. This one has no first skill and no tree, both allowed;
  // the next has an unknown tree, and Odd has an unknown property set.
  t.definitions.push_back({"Gun", "Set", "", "Skill2", "", "Hand", "P", "1"});
  t.definitions.push_back({"Gun", "Set", "S", "", "NoTree", "Hand", "P", "2"});
  t.definitions.push_back({"Odd", "NoSet", "", "", "", "Hand", "P", "1"});
  t.junk.push_back({"Bits", "Set", "1", "70"});
  t.junk.push_back({"Dust", "NoSet", "1", "1"});
  CSVDataBag bag = t.Bag();
  GearJSONData data;
  EXPECT_EQ(FailureOf([&] { data.Populate(bag); }),
            "Gear and Junk Generation had Data Errors - Invalid JSON. Please see above errors and fix any found "
            "(4 errors above)");
  // The order shows the passes: the progression first, then the junk, then the definitions. Moving
  // a pass changes these positions.
  ASSERT_EQ(log.errors.size(), 4u);
  EXPECT_NE(log.errors[0].find(": Gear [P] Error. Invalid <b>Condition</b> data: [NoSuchCondition] does not exist (value"),
            std::string::npos)
      << log.errors[0];
  EXPECT_NE(log.errors[1].find("[Dust]"), std::string::npos);
  EXPECT_EQ(log.errors[2].rfind("Gear_Definitions.tsv:", 0), 0u) << log.errors[2];
  EXPECT_NE(log.errors[2].find(": Gear[Set] has an invalid Probability Tree: [NoTree] (value"), std::string::npos);
  EXPECT_NE(log.errors[3].find("[Odd]"), std::string::npos);
  ASSERT_EQ(data.gear.size(), 2u) << "same reference twice: both kept; a bad tree is kept";
  // The id is worked out from the reference, so two rows called Gun have the same id and cannot be
  // told apart by it.
  EXPECT_EQ(data.gear[0]->Id, data.gear[1]->Id);
  EXPECT_TRUE(data.gear[0]->skillIds.empty()) << "SkillReference1 empty: SkillReference2 is not read";
  // The rows of Set hold three filled cells, A, C and Z, but the piece gets a single property.
  EXPECT_EQ(data.gear[0]->properties, (std::vector<int32_t>{-2113862672}));
  // Dust is dropped because its property set is unknown, while a gear row with an unknown tree
  // stays. A bad set leaves nothing to build the entry from; a bad tree is only one field.
  ASSERT_EQ(data.junk.size(), 1u);
  EXPECT_EQ(data.junk[0]->Experience, 70);
  // 150% and 1.5 are two ways to write the same factor.
  EXPECT_EQ(data.propertyComboBonuses[0].Multiplier, data.propertyComboBonuses[1].Multiplier);
  // A level whose condition names no condition set is kept with that condition.
  EXPECT_EQ(data.levelDataByReference.at(-1218089292)->at(1)->condition, "NoSuchCondition");
}

// Two complete mercenaries that share progression, loadout, acquisition and skill, so a difference
// between their results must come from the mercenary itself. The default rows import without a
// failure.
struct MercenaryTables {
  Rows definitions{{"Reference", "ProgressionReference", "GearLoadoutReference", "AcquisitionReference", "LootTree",
                    "Class", "PreferredPosition", "TargetPosition", "Rarity"},
                   {"Scout", "Prog", "Light", "Common", "Tree", "VehicleRecon", "Front", "Rear", "1"},
                   {"Tank", "Prog", "Light", "Common", "Tree", "VehicleHeavy", "Middle", "Any", "2"}};
  Rows progression{{"Reference", "Level", "Condition", "ExpRequiredForNextLevel", "TroopLimit"}, {"Prog", "1", "", "5", "9"}};
  Rows loadout{{"Reference", "Slot", "Condition", "LevelUnlocked"}, {"Light", "Hand", "", "1"}};
  // Scout and Tank pay for their first skill with the same cost list. The third row names a list
  // that does not exist.
  Rows skills{{"MercenaryReference", "UnlockLevel", "SkillReference", "UnlockCostReference", "NPCUnlockCondition"},
              {"Scout", "1", "Zap", "Intel", ""},
              {"Tank", "1", "Zap", "Intel", ""},
              {"Tank", "2", "Zap", "NoSuchList", ""}};
  // 16777217 is 2 to the power of 24, plus 1, the first whole number a 32-bit float cannot hold.
  // An amount read by way of a float would come out as 16777216.
  Rows costs{{"Reference", "Type", "SubType", "Amount"}, {"Intel", "MercenaryIntel", "Relative", "16777217"}};
  Rows parties{{"Reference", "Count", "MercenaryTree", "GearTree", "MercenaryLevelModifier", "SkillLevelModifier",
                "GearLevelModifier", "TroopTier", "ArmyGroup"}};

  // Global_Types.tsv is given here so that MercenaryIntel has the set id 3, which the costs are
  // checked against. The default gear table has no rows, so no mercenary gets a default gear tree.
  CSVDataBag Bag() const {
    return BagWithGlobals({{"Global_Types.tsv", {{"Id", "Type"}, {"0", "InventoryItem"}, {"1", "Resource"},
                                                  {"3", "MercenaryIntel"}}},
                           {"Conditions.tsv", kConditions},
                           {"Probability_Trees.tsv", {{"reference"}, {"Tree"}}},
                           {"Skills.tsv", {{"Reference"}, {"Zap"}}},
                           {"Mercenary_Definitions.tsv", definitions},
                           {"Mercenaries_Progression.tsv", progression},
                           {"Mercenaries_GearLoadout.tsv", loadout},
                           {"Mercenaries_Acquisition.tsv", {{"Reference", "RequiredIntel", "SuggestedSpawnDistance"},
                                                            {"Common", "1", "2"}}},
                           {"Mercenaries_Skills.tsv", skills},
                           {"Mercenaries_UnlockCost.tsv", costs},
                           {"Mercenary_DefaultGear.tsv", {{"MercenaryReference", "GearTree"}}},
                           {"Mercenary_Parties.tsv", parties},
                           {"Mercenaries_DisplayPackage.tsv", {{"Reference", "Icon"}, {"Scout", "s"}, {"Tank", "t"}}}});
  }
};

TEST(MercenaryImport, RelativeCostsAreEachMercenarysOwnAndKeepTheirExactAmount) {
  MercenaryTables t;
  CSVDataBag bag = t.Bag();
  MercenaryJSONData data;
  data.Populate(bag);
  ASSERT_EQ(data.mercenaries.size(), 2u);
  const int32_t intel = 3;
  // The same cost row gives a different sub type for each mercenary: Relative is replaced by a
  // number of the mercenary that owns the skill. The replacement has to be made on a copy of the
  // list, or Tank would find the number of Scout.
  EXPECT_EQ(data.mercenaries[0].skillData[0].unlockCost,
            (std::vector<Obtainable>{{intel, 703359773, 16777217}}));
  EXPECT_EQ(data.mercenaries[1].skillData[0].unlockCost,
            (std::vector<Obtainable>{{intel, 2061622939, 16777217}}));
  EXPECT_TRUE(data.mercenaries[1].skillData[1].unlockCost.empty()) << "a list that does not exist gives no costs";
  // Positions are stored as their place in the list Front, Middle, Rear, Any, counted from 0, so
  // Middle is 1 and Any is 3.
  EXPECT_EQ(data.mercenaries[1].PreferredPosition, 1);
  EXPECT_EQ(data.mercenaries[1].TargetPosition, 3);
  auto decoded = codec::DecodeTable<MercenariesData>(data.SerializeProtobuf());
  ASSERT_TRUE(decoded);
  // The large amount is checked again after decoding, as a narrower type in the written form would
  // change it too.
  EXPECT_EQ(decoded.value().mercenaries[0].skillData[0].unlockCost[0].Amount, 16777217);
}

// Every definition row is a mercenary, a repeated reference too: both keep their own columns.
TEST(MercenaryImport, TwoRowsOfOneReferenceAreTwoMercenaries) {
  MercenaryTables t;
  t.definitions.push_back({"Scout", "Prog", "Light", "Common", "Tree", "VehicleStrike", "Rear", "Front", "5"});
  CSVDataBag bag = t.Bag();
  MercenaryJSONData data;
  data.Populate(bag);
  ASSERT_EQ(data.mercenaries.size(), 3u);
  // Results are in row order, so the added row is at index 2. Its id equals that of the first
  // Scout; a map keyed by id would hold only one of them.
  EXPECT_EQ(data.mercenaries[0].Id, data.mercenaries[2].Id);
  EXPECT_EQ(data.mercenaries[0].Rarity, 1);
  EXPECT_EQ(data.mercenaries[2].Rarity, 5);
  EXPECT_EQ(data.mercenaries[2].VehicleRole, 4);
  EXPECT_EQ(data.mercenaries[2].skillData.size(), 1u) << "the skills of the reference";
  // With no row in the default gear table the tree is absent, not an empty name.
  EXPECT_FALSE(data.mercenaries[2].DefaultGearTree.has_value());
}

TEST(MercenaryImport, CollectedFaultsAreEachLoggedThenOneFailure) {
  LogCapture log;
  MercenaryTables t;
  // Ghost has five faults: no display package and an unknown progression, loadout, acquisition and
  // loot tree. It has no skill rows either, and that adds no fault.
  t.definitions.push_back({"Ghost", "NoProg", "NoLoadout", "NoAcquisition", "NoTree", "None", "Front", "Front", "1"});
  t.parties.push_back({"Band", "1", "Tree", "", "0", "0", "0", "0", "0"});
  t.progression.push_back({"Prog", "2", "NoSuchCondition", "1", "1"});
  CSVDataBag bag = t.Bag();
  MercenaryJSONData data;
  EXPECT_EQ(FailureOf([&] { data.Populate(bag); }), "Bad Mercenary data! READ PRIOR ERROR MESSAGE/s (6 errors above)");
  // The progression condition is only logged; each of the six collected faults has its own line with its cell.
  ASSERT_EQ(log.errors.size(), 7u);
  EXPECT_NE(log.errors[0].find(": Gear [Prog] Error. Invalid <b>Condition</b> data: [NoSuchCondition] does not exist (value"),
            std::string::npos)
      << log.errors[0];
  // Each piece may be in any line, so the order of the six faults is left open; only the
  // progression line is tied to the first place.
  for (const char* cell : {"(value \"Ghost\", expected a Reference that has a display package)",
                           "(value \"NoProg\", expected the Reference of a progression)",
                           "(value \"NoLoadout\", expected the Reference of a gear loadout)",
                           "(value \"NoAcquisition\", expected the Reference of an acquisition)",
                           "(value \"NoTree\", expected the Reference of a probability tree)", ":2:GearTree: "}) {
    bool found = false;
    for (const std::string& line : log.errors) found = found || line.find(cell) != std::string::npos;
    EXPECT_TRUE(found) << cell;
  }
  EXPECT_TRUE(data.partyData.empty()) << "a party whose rows are all rejected does not appear";
}

// A party's members are bounded in one row and over its rows: the row past the bound is refused
// naming the party, its line and the Count cell, the run fails at the end, and the rows within the
// bound stay (a row of Count 0 or less adds nobody).
TEST(MercenaryImport, APartyPastTheMemberBoundIsRefusedNamingItsRowAndCount) {
  // Cells are text, so the bound is written out as a string. The expected counts below are fixed
  // numbers and fit a bound of 1000; they must be changed along with it.
  const std::string bound = std::to_string(MercenaryPartyLimits::MAX_PARTY_MEMBERS);
  const std::string below = std::to_string(MercenaryPartyLimits::MAX_PARTY_MEMBERS - 1);
  struct Case {
    const char* what;
    std::vector<std::vector<std::string>> rows;  // Reference and Count of each party row
    std::string fault;                           // empty: the import goes through
    std::vector<int32_t> kept;                   // the counts of "Band" after the run
  };
  const std::vector<Case> cases = {
      {"one row at the bound", {{"Band", bound}, {"Band", "0"}, {"Band", "-5"}}, "", {1000, 0, -5}},
      {"one row past the bound", {{"Band", "200000"}}, ":2:Count: Mercenary party [Band] has a Count of 200000 in one row",
       {}},
      {"rows past it together", {{"Band", below}, {"Other", below}, {"Band", "2"}, {"Band", "1"}},
       ":4:Count: Mercenary party [Band] would have 1001 members with this row", {999, 1}},
      {"the largest count of all", {{"Band", "2147483647"}}, "has a Count of 2147483647 in one row", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LogCapture log;
    MercenaryTables t;
    // Both trees are known and the modifiers are plain zeros, so the Count is the only cell that
    // can be at fault.
    for (const auto& row : c.rows) t.parties.push_back({row[0], row[1], "Tree", "Tree", "0", "0", "0", "0", "0"});
    CSVDataBag bag = t.Bag();
    MercenaryJSONData data;
    const std::string failure = FailureOf([&] { data.Populate(bag); });
    if (c.fault.empty()) {
      EXPECT_EQ(failure, "");
      EXPECT_TRUE(log.errors.empty());
    } else {
      EXPECT_EQ(failure, "Bad Mercenary data! READ PRIOR ERROR MESSAGE/s (1 error above)");
      ASSERT_EQ(log.errors.size(), 1u);
      EXPECT_NE(log.errors[0].find(c.fault), std::string::npos) << log.errors[0];
      EXPECT_NE(log.errors[0].find("expected at most " + bound + " members in a party)"), std::string::npos)
          << log.errors[0];
    }
    std::vector<int32_t> kept;
    // A party whose rows were all refused has no entry at all, so a direct lookup would throw; the
    // list then stays empty, as the case expects.
    if (data.partyData.contains("Band")) {
      for (const auto& member : data.partyData.at("Band")->members) kept.push_back(member.Count);
    }
    EXPECT_EQ(kept, c.kept);
  }
}

// An unknown condition stops the import here in a loadout or a skill, while in a progression row
// it is only logged. Code that treats conditions alike would break one of the two tests.
TEST(MercenaryImport, ImmediateStops) {
  struct Case {
    const char* what;
    std::function<void(MercenaryTables&)> change;
    std::string failure;
  };
  // In the position case, row 0 is the header, so definitions[1][6] is the PreferredPosition of
  // Scout. The last case starts like a number, but the trailing x makes the whole cell unreadable:
  // no leading part is accepted.
  const Case cases[] = {
      {"a loadout condition", [](MercenaryTables& t) { t.loadout.push_back({"Light", "Head", "Nope", "2"}); },
       "Mercenary Gear Loadout [Light] Error. Invalid <b>Condition</b> data: [Nope] does not exist (value \"Nope\", "
       "expected the Reference of a condition)"},
      {"an NPC unlock condition", [](MercenaryTables& t) { t.skills.push_back({"Scout", "3", "Zap", "", "Nope"}); },
       "Mercenary SKill Loadout [Scout] Error. Invalid <b>Condition</b> data: [Nope] does not exist (value \"Nope\", "
       "expected the Reference of a condition)"},
      {"a bad position", [](MercenaryTables& t) { t.definitions[1][6] = "Sideways"; }, "(value \"Sideways\", expected one of Front, Middle, Rear, Any)"},
      {"a bad amount", [](MercenaryTables& t) { t.costs.push_back({"Intel", "Resource", "Food", "1.5e3x"}); },
       "(value \"1.5e3x\", expected a whole number, as 1500 or 1,500)"},
  };
  for (const Case& c : cases) {
    LogCapture log;
    MercenaryTables t;
    c.change(t);
    CSVDataBag bag = t.Bag();
    MercenaryJSONData data;
    const std::string failure = FailureOf([&] { data.Populate(bag); });
    EXPECT_NE(failure.find(c.failure), std::string::npos) << c.what << ": " << failure;
  }
}

}  // namespace
}  // namespace vyk::import

namespace vyk::import {
namespace {

using namespace testing_support;

// The four tables that the tests change; they start with headers only. Columns that end in a
// number hold a list spread over cells.
struct MarchlessTables {
  Rows missions{{"reference", "playerTroopConfiguration", "enemyParty", "cost", "numberOfParticipants", "challenge1"}};
  Rows statics{{"reference", "enemyParty", "enemyPartyLevel", "troopRecoverPercentPerHour", "troopPercent",
                "conditionToAttempt1", "conditionToAttempt2"}};
  Rows generators{{"reference", "missionTreeRef", "quantity", "quantityBoosts", "levelMin", "levelMinBoosts", "levelMax",
                   "levelMaxBoosts"}};
  Rows packages{{"Reference", "Icon"}};

  // One valid row is there for each thing a mission can name: Build, Tree, Band, Prog, Win, Cost
  // and Squad. Any other name in a test is an unknown reference. The static rewards have no rows,
  // so a static mission is always without rewards in these tests.
  CSVDataBag Bag() const {
    return BagWithGlobals({{"Conditions.tsv", kConditions},
                           {"Objectives.tsv", {{"reference", "objectiveType", "condition"}, {"Build", "Upgrade", "Ready"}}},
                           {"Probability_Trees.tsv", {{"reference"}, {"Tree"}}},
                           {"Mercenary_Parties.tsv", {{"Reference"}, {"Band"}}},
                           {"Mercenaries_Progression.tsv", {{"Reference"}, {"Prog"}}},
                           {"Marchless_Challenges.tsv", {{"reference", "objectiveReference", "rewardTree"}, {"Win", "Build", "Tree"}}},
                           {"Marchless_Costs.tsv", {{"reference", "type", "subType", "amount"}, {"Cost", "Resource", "Food", "150%"}}},
                           {"Marchless_Troops.tsv", {{"reference", "levelModifier", "levelModifierBoosts", "tier", "progressionReference"},
                                                     {"Squad", "1", "", "1", "Prog"}}},
                           {"Marchless_Missions.tsv", missions},
                           {"Marchless_StaticMissions.tsv", statics},
                           {"Marchless_StaticRewards.tsv", {{"reference", "type", "subType", "amount"}}},
                           {"Marchless_Generators.tsv", generators},
                           {"Marchless_MissionDisplayPackage.tsv", packages},
                           {"RecommendedRewards.tsv", {{"recommendedReference", "type", "subType", "amount"}}}});
  }
};

TEST(MarchlessImport, TheFirstBadMissionEndsTheMissionPass) {
  LogCapture log;
  MarchlessTables t;
  t.missions.push_back({"Good", "Squad", "Band", "", "1", "Win"});
  // Two faults in one row: both are reported before the pass ends, so a row is checked to its end.
  t.missions.push_back({"BadCost", "Squad", "Band", "NoCost", "1", "NoChallenge"});
  // The troops and the party are unknown as well, but this row is not reached. Its faults would
  // appear only after BadCost is corrected.
  t.missions.push_back({"Later", "NoSquad", "NoBand", "", "1", ""});
  // The passes for static missions and generators still run after the mission pass has ended
  // early, so this row and the next one are reported in the same run.
  t.statics.push_back({"Fort", "Band", "1", "10%", "50%", "Ready", "NoCondition"});
  t.generators.push_back({"Camp", "NoTree", "1", "", "1", "", "2", ""});
  CSVDataBag bag = t.Bag();
  MarchlessPvEJSONData data;
  // Four errors are counted although five lines are logged, because the missing rewards of Fort do
  // not count.
  EXPECT_EQ(FailureOf([&] { data.Populate(bag); }),
            "Marchless PvE had Data Errors - Invalid JSON. Please see above errors and fix any found (4 errors above)");
  // The challenge and cost of BadCost, then nothing of Later; the static mission's lacking rewards are only a line.
  ASSERT_EQ(log.errors.size(), 5u);
  EXPECT_NE(log.errors[0].find("[BadCost] has bad Challenge data: [NoChallenge]"), std::string::npos);
  EXPECT_NE(log.errors[1].find("[BadCost] has a bad Cost reference: [NoCost]"), std::string::npos);
  EXPECT_NE(log.errors[2].find("Static Mission: [Fort] has <b>no reward data</b>"), std::string::npos);
  EXPECT_NE(log.errors[3].find("[Fort] has a bad Condition reference: [NoCondition]"), std::string::npos);
  EXPECT_NE(log.errors[4].find("[Camp] has a bad mission tree reference: [NoTree]"), std::string::npos);
  // Only Good is stored: BadCost was refused and Later was not read.
  EXPECT_EQ(data.missionsById.size(), 1u);
  // The unknown condition is left out of the list, and the mission stays with the one that exists.
  EXPECT_EQ(data.staticMissionsById.begin()->second->ConditionsToAttempt, (std::vector<std::string>{"Ready"}));
  EXPECT_EQ(data.generatorsById.size(), 1u) << "a generator with a bad tree is kept";
}

// A mission without a display package is kept and warned of; one with a package is not.
TEST(MarchlessImport, AMissionWithoutADisplayPackageIsWarnedOf) {
  LogCapture log;
  MarchlessTables t;
  t.missions.push_back({"Shown", "Squad", "Band", "", "1", "Win"});
  t.missions.push_back({"Bare", "Squad", "Band", "", "1", "Win"});
  t.packages.push_back({"Shown", "icon_shown"});
  CSVDataBag bag = t.Bag();
  MarchlessPvEJSONData data;
  // The call is not wrapped, so an import failure would end the test: a missing package must stay
  // a warning.
  data.Populate(bag);
  EXPECT_EQ(log.warnings, (std::vector<std::string>{"Marchless Mission [Bare] does not have a display package defined"}));
  EXPECT_EQ(data.missionsById.size(), 2u);
}

}  // namespace
}  // namespace vyk::import

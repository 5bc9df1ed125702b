// The skill importer on small registries and on the sample world: naming of gameplay records,
// power scales, upgrade costs claimed by mercenaries, level order, effect chains, and its faults
// (one line each, then one failure). Reference ids computed with python3.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "codec/tables/TableCodec.h"
#include "tests/tools/import/ImportTestSupport.h"
#include "tools/import/importers/SkillJSONData.h"

namespace vyk::import {
namespace {

using namespace testing_support;
using namespace quillon::data;

// Skill and mercenary ids are signed 32-bit values computed from the reference text, so some are
// negative. They serve as keys of skillsById and as the sub type of an intel cost.
constexpr int32_t kScout = 703359773;
constexpr int32_t kBarrage = 369943847;
constexpr int32_t kVolley = -891333460;
constexpr int32_t kZap = 1448952543;
constexpr int32_t kSmash = -1494517147;
constexpr int32_t kBrute = 990985751;
// Has to equal the Id that SkillTables::Bag() gives MercenaryIntel in Global_Types.tsv. If the two
// drift apart, the Obtainable comparisons below fail.
constexpr int32_t kIntel = 3;
constexpr int32_t kFood = 1;
// Food in the sample world's resource table.
constexpr int32_t kSampleFood = 0;

// Column order matters here: tests overwrite cells by index, such as row[3] for BaseValue, row[7]
// for SkillPowerProgression and row[13] for ConditionValueScaleType. Inserting a column shifts
// those indexes and the cell lists in Action() and Modifier().
const Rows kGameplayHeader{{"Reference", "Type", "SubType", "BaseValue", "ValueScale", "LevelMaxValueBonus",
                            "ValueScaleType", "SkillPowerProgression", "SkillPowerMultiplier", "Condition",
                            "BaseConditionValue", "ConditionValueScale", "LevelMaxConditionValueBonus",
                            "ConditionValueScaleType", "Stat", "FinalTarget", "ConditionTargetOverride"}};

// Builds a full row of 17 cells. The defaults "T", "Ready" and "Flat" name rows that SkillTables
// provides, so an unchanged row resolves and a test breaks just the cell it is about. pText may
// carry a target effect in parentheses, as in "ApplyEffect(Poison)".
Rows::value_type Action(const std::string& pSet, const std::string& pText, const std::string& pTarget = "T",
                        const std::string& pCondition = "Ready", const std::string& pOverride = "") {
  return {pSet, "Action", pText, "1", "0", "0", "None", "Flat", "", pCondition, "0", "0", "0", "None", "", pTarget,
          pOverride};
}
// A modifier leaves the cells from Condition to ConditionTargetOverride empty, which the importer
// accepts for this type. pText may hold an application after a colon: "Attack:Percent" becomes
// modifier Attack with application Percent.
Rows::value_type Modifier(const std::string& pSet, const std::string& pText) {
  return {pSet, "Modifier", pText, "1", "0", "0", "None", "Flat", "", "", "", "", "", "", "", "", ""};
}

// A small, valid set of skill tables. A test edits the rows first and then calls Bag(); to import
// changed rows it calls Bag() again and builds a new SkillJSONData, as the empty multiplier case
// does.
struct SkillTables {
  Rows skills{{"Reference", "EffectReference1", "ProgressionReference"}};
  Rows effects{{"Reference", "EffectGameplay", "ActionTrigger", "RemoveEvent", "RemoveEventCount", "GlobalStack",
                "SourceStack", "Category", "Tag1"}};
  Rows gameplay = kGameplayHeader;
  Rows progression{{"Reference", "Level", "CostType1", "CostSubType1", "CostAmount1", "CostType2", "CostSubType2",
                    "CostAmount2"}};
  Rows mercenarySkills{{"MercenaryReference", "SkillReference"}};
  Rows conditions{{"Reference", "Type"}, {"Ready", "Level"}};
  // The row named None is a decoy with type Odd and limit 9. An action whose override is "None"
  // must get the built-in default with limit 0, so looking the word up in this table would show at
  // once.
  Rows targets{{"Reference", "Type", "Filter", "Allegiance", "Limit"},
               {"T", "Closest", "", "Enemy", "1"},
               {"None", "Odd", "", "Ally", "9"}};

  // Two power progressions cover both kinds of scale: Flat is a plain base of 2, while Rel has
  // base 0 and a 10% relative scale, which takes its other values from the gameplay row that uses
  // it.
  CSVDataBag Bag() const {
    return BagWithGlobals({{"Global_Types.tsv", {{"Id", "Type"}, {"1", "Resource"}, {"3", "MercenaryIntel"}}},
                           {"Mercenary_Definitions.tsv", {{"Reference"}, {"Scout"}}},
                           {"Conditions.tsv", conditions},
                           {"Skills.tsv", skills},
                           {"Skills_Effects.tsv", effects},
                           {"Skills_EffectGameplay.tsv", gameplay},
                           {"Skills_Target.tsv", targets},
                           {"Skills_PowerProgression.tsv", {{"Reference", "BaseValue", "ValueScale", "ValueScaleType"},
                                                            {"Flat", "2", "0", "None"},
                                                            {"Rel", "0", "10%", "RelativeLinearAdd"}}},
                           {"Skills_Progression.tsv", progression},
                           {"Skills_DisplayPackage.tsv", {{"Reference", "Icon"}}},
                           {"Mercenaries_Skills.tsv", mercenarySkills}});
  }
  // pSet is the gameplay set whose modifiers and actions the effect collects, and it may differ
  // from the effect's own reference. The two stack limits are the cells that tests vary.
  void Effect(const std::string& pReference, const std::string& pSet, const std::string& pGlobal = "0",
              const std::string& pSource = "0") {
    effects.push_back({pReference, pSet, "On", "Off", "1", pGlobal, pSource, "C", ""});
  }
};

// Keeps the map's iteration order, so comparing the result with a vector checks the order of the
// keys as well as their presence.
std::vector<std::string> Keys(const auto& pMap) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : pMap) keys.push_back(key);
  return keys;
}

// Records of one set share one counter across modifiers and actions. The first keeps the bare set
// name and later ones get a number from 2 on, so Aura's two modifiers are Aura and Aura2 and its
// actions continue with Aura3 and Aura4.
TEST(SkillImport, GameplayNamesAndTheEffectsThatCollectThem) {
  SkillTables t;
  t.gameplay.push_back(Modifier("Aura", "Attack:Percent"));
  t.gameplay.push_back(Modifier("Aura", "Defense"));
  t.gameplay.push_back(Action("Aura", "Heal"));
  t.gameplay.push_back(Action("Aura", "Cleanse", "T", "Ready", "None"));
  t.gameplay.push_back(Action("Burn", "Damage"));
  t.gameplay.push_back(Action("Burn", "ApplyEffect(Poison)"));
  // The last two arguments are the global and the source stack limit. A source limit of 3 under a
  // global 5 is kept, while 5 under 5 and 2 under a global 0 both come out as 0.
  t.Effect("Aura", "Aura", "5", "3");
  t.Effect("Burn", "Burn", "5", "5");
  // No gameplay row belongs to the set "Nothing". The effect is still created, with an empty
  // action list, and the import does not fail.
  t.Effect("Poison", "Nothing", "0", "2");
  CSVDataBag bag = t.Bag();
  SkillJSONData data(bag);
  EXPECT_EQ(Keys(data.modifiersByName), (std::vector<std::string>{"Aura", "Aura2"}));
  EXPECT_EQ(Keys(data.actionsByName), (std::vector<std::string>{"Aura3", "Aura4", "Burn", "Burn2"}));
  const EffectData& aura = *data.effectsByName.at("Aura");
  EXPECT_EQ(aura.modifiers, (std::vector<std::string>{"Aura", "Aura2"}));
  EXPECT_EQ(aura.actions, (std::vector<std::string>{"Aura3", "Aura4"}));
  EXPECT_EQ(data.effectsByName.at("Burn")->actions, (std::vector<std::string>{"Burn", "Burn2"}));
  EXPECT_TRUE(data.effectsByName.at("Poison")->actions.empty());
  EXPECT_EQ(aura.StackData->SourceStack, 3);
  EXPECT_EQ(data.effectsByName.at("Burn")->StackData->SourceStack, 0);
  EXPECT_EQ(data.effectsByName.at("Poison")->StackData->SourceStack, 0);
  // "ApplyEffect(Poison)" is split into the action name and the referenced effect. A plain
  // "Damage" leaves Reference unset, which is not the same as an empty text.
  EXPECT_EQ(data.actionsByName.at("Burn2")->Action, "ApplyEffect");
  EXPECT_EQ(data.actionsByName.at("Burn2")->Reference, "Poison");
  EXPECT_FALSE(data.actionsByName.at("Burn")->Reference.has_value());
  EXPECT_EQ(data.modifiersByName.at("Aura")->Application, "Percent");
  // "None" picks the default target, not the table's row named None.
  EXPECT_EQ(data.actionsByName.at("Aura4")->Condition->Target->Type, "None");
  EXPECT_EQ(data.actionsByName.at("Aura4")->Condition->Target->Limit, 0);
  const auto& applications = data.codeRequired.at("ModifierApplicationTypes");
  // The entries stand in row order: Percent from "Attack:Percent", then an absent value for
  // "Defense", which has no colon. A missing application is thus recorded rather than skipped.
  EXPECT_EQ(std::vector<Text>(applications.begin(), applications.end()), (std::vector<Text>{"Percent", std::nullopt}));
  EXPECT_EQ(Keys(data.codeRequired), (std::vector<std::string>{"Events", "Actions", "Modifiers", "Conditions",
                                                               "ModifierApplicationTypes", "ScaleTypes", "TargetType",
                                                               "TargetAllegiance"}));
}

// The report of names game code has to implement: the effects' events, the action and modifier
// names, the condition types of every condition set an action names (each of its rows), the scale
// types of values, conditions and power scales (a relative one without "Relative"), and the target
// types and allegiances of every target row, a repeated one included.
TEST(SkillImport, TheCodeReportNamesWhatGameCodeMustImplement) {
  SkillTables t;
  // Rich has two rows under one reference, and both condition types must reach the report. Unused
  // is named by no action, so NeverNamed must stay out of it.
  t.conditions = {{"Reference", "Type"}, {"Ready", "Level"}, {"Rich", "ResourceAmount"}, {"Rich", "Power"},
                  {"Unused", "NeverNamed"}};
  t.targets.push_back({"T", "Farthest", "", "Neutral", "2"});
  Rows::value_type rich = Action("Burn", "ApplyEffect(Poison)", "T", "Rich");
  rich[6] = "Compound";   // ValueScaleType
  rich[7] = "Rel";        // a relative power scale: RelativeLinearAdd
  rich[13] = "Stepped";   // ConditionValueScaleType
  t.gameplay.push_back(rich);
  t.gameplay.push_back(Action("Burn", "Heal"));
  t.gameplay.push_back(Modifier("Aura", "Attack:Percent"));
  // Both ActionTrigger and RemoveEvent feed the Events category. OnHit occurs in two effects but
  // is reported once, and the empty RemoveEvent of Burn appears as an empty text.
  t.effects.push_back({"Poison", "Aura", "OnHit", "OnDeath", "1", "0", "0", "C", ""});
  t.effects.push_back({"Burn", "Burn", "OnHit", "", "1", "0", "0", "C", ""});
  CSVDataBag bag = t.Bag();
  SkillJSONData data(bag);
  // Sorts a copy, so the expectations below check which names are reported and not the order in
  // which they were found.
  const auto names = [&](const char* pCategory) {
    const auto& set = data.codeRequired.at(pCategory);
    std::vector<Text> sorted(set.begin(), set.end());
    std::sort(sorted.begin(), sorted.end());
    return sorted;
  };
  EXPECT_EQ(names("Events"), (std::vector<Text>{"", "OnDeath", "OnHit"}));
  EXPECT_EQ(names("Actions"), (std::vector<Text>{"ApplyEffect", "Heal"}));
  EXPECT_EQ(names("Modifiers"), (std::vector<Text>{"Attack"}));
  EXPECT_EQ(names("Conditions"), (std::vector<Text>{"Level", "Power", "ResourceAmount"}));
  EXPECT_EQ(names("ModifierApplicationTypes"), (std::vector<Text>{"Percent"}));
  // Compound comes from ValueScaleType, Stepped from ConditionValueScaleType, LinearAdd from the
  // power scale Rel, and None from the rows left at their defaults.
  EXPECT_EQ(names("ScaleTypes"), (std::vector<Text>{"Compound", "LinearAdd", "None", "Stepped"}));
  // Odd belongs to the target row None, which no action here selects. Unlike conditions, targets
  // are reported whether or not they are used.
  EXPECT_EQ(names("TargetType"), (std::vector<Text>{"Closest", "Farthest", "Odd"}));
  EXPECT_EQ(names("TargetAllegiance"), (std::vector<Text>{"Ally", "Enemy", "Neutral"}));
  // The repeated target row only reports: the look-up keeps the first row of T.
  EXPECT_EQ(data.actionsByName.at("Burn")->Target->Type, "Closest");
}

// With a relative scale, the progression's 10% is applied to the size of the row's own base value:
// 0.1 * 0.4 * multiplier 2 = 0.08. The sign of -40% is dropped, the growth per level is the row's
// 7%, and the type loses its "Relative" prefix.
TEST(SkillImport, ARelativePowerScaleTakesItsOriginsValues) {
  SkillTables t;
  Rows::value_type row = Action("Burn", "Damage");
  row[3] = "-40%";
  row[4] = "7%";
  row[7] = "Rel";
  row[8] = "2";
  t.gameplay.push_back(row);
  CSVDataBag bag = t.Bag();
  SkillJSONData data(bag);
  const SkillScaleData& power = *data.actionsByName.at("Burn")->PowerScale;
  // EXPECT_EQ compares floats exactly, so the expectation repeats the multiplications in this
  // grouping. Folding it into 0.08F could differ in the last bit.
  EXPECT_EQ(power.Value, 10.0F * 0.01F * (40.0F * 0.01F) * 2.0F);
  EXPECT_EQ(power.ScaleValue, 7.0F * 0.01F);
  EXPECT_EQ(power.ScaleType, "LinearAdd");
  Rows::value_type flat = Action("Bolt", "Damage");
  flat[8] = "";
  // Replaces the whole gameplay table, so the header has to be put back as the first row. The
  // progression Flat has base 2; reading the empty multiplier as 0 would give 0 here.
  t.gameplay = {kGameplayHeader[0], flat};
  CSVDataBag flatBag = t.Bag();
  SkillJSONData flatData(flatBag);
  EXPECT_EQ(flatData.actionsByName.at("Bolt")->PowerScale->Value, 2.0F) << "an empty multiplier is 1";
}

TEST(SkillImport, UpgradeCostsOfClaimedAndUnclaimedSkills) {
  SkillTables t;
  // 16777217 is 2^24 + 1, the first whole number a 32-bit float cannot hold. A cost amount that
  // passed through a float would come back as 16777216.
  t.progression.push_back({"P", "1", "Resource", "Food", "10", "MercenaryIntel", "Relative", "16777217"});
  t.skills.push_back({"Barrage", "", "P"});
  t.skills.push_back({"Volley", "", "P"});
  // The progression "Other" does not exist, which would be a fault if this row were read. The
  // import succeeds because the repeated reference is dropped before its progression is looked up.
  t.skills.push_back({"Barrage", "", "Other"});
  t.mercenarySkills.push_back({"Scout", "Barrage"});
  // An empty mercenary reference claims nothing, so Volley counts as unclaimed although it has a
  // row in this table.
  t.mercenarySkills.push_back({"", "Volley"});
  CSVDataBag bag = t.Bag();
  SkillJSONData data(bag);
  EXPECT_EQ(data.skillsById.size(), 2u) << "a repeated skill keeps its first row";
  // A claimed skill gets its own copy of the progression, named after the progression and the
  // claimant: "P" + "Scout". In that copy the sub type "Relative" is replaced by Scout's id, while
  // "P" remains for unclaimed skills.
  EXPECT_EQ(data.skillsById.at(kBarrage)->ProgressionReference, "PScout");
  EXPECT_EQ(data.skillsById.at(kVolley)->ProgressionReference, "P");
  EXPECT_EQ(*data.skillUpgradeCostsPerLevelByReference.at("PScout")->at(1),
            (std::vector<Obtainable>{{1, kFood, 10}, {kIntel, kScout, 16777217}}));
  EXPECT_EQ(*data.skillUpgradeCostsPerLevelByReference.at("P")->at(1), (std::vector<Obtainable>{{1, kFood, 10}}))
      << "an unclaimed skill drops its intel costs";
  EXPECT_FALSE(data.ShouldGenerateProtobuf());
  // SerializeProtobuf() works although ShouldGenerateProtobuf() returns false. Decoding its bytes
  // again checks that the ids survive as keys.
  auto decoded = codec::DecodeTable<SkillDataRoot>(data.SerializeProtobuf());
  ASSERT_TRUE(decoded) << decoded.error().message;
  EXPECT_EQ(decoded.value().skillsById.at(kBarrage)->Reference, "Barrage");
}

// A skill two mercenaries claim stays with the first and is warned of once per later claim.
TEST(SkillImport, ASkillClaimedTwiceStaysWithTheFirstAndIsWarnedOf) {
  // Has to exist before SkillJSONData is built, since the claims are resolved, and the warning is
  // logged, in that constructor.
  LogCapture log;
  SkillTables t;
  t.progression.push_back({"P", "1", "Resource", "Food", "10", "MercenaryIntel", "Relative", "5"});
  t.skills.push_back({"Barrage", "", "P"});
  t.skills.push_back({"Volley", "", "P"});
  t.mercenarySkills.push_back({"Scout", "Barrage"});
  t.mercenarySkills.push_back({"Brute", "Barrage"});
  // Scout claiming a second skill is normal. The comparison with the complete list of warnings
  // shows that this row adds none.
  t.mercenarySkills.push_back({"Scout", "Volley"});
  CSVDataBag bag = t.Bag();
  SkillJSONData data(bag);
  EXPECT_EQ(log.warnings, (std::vector<std::string>{
                              "Skill [Barrage] has been claimed by [Scout] but [Brute] also wants it, relative upgrade "
                              "costs may be unintended if this is a playable ownable mercenary"}));
  EXPECT_EQ(data.skillsById.at(kBarrage)->ProgressionReference, "PScout");
  EXPECT_EQ(*data.skillUpgradeCostsPerLevelByReference.at("PScout")->at(1),
            (std::vector<Obtainable>{{1, kFood, 10}, {kIntel, kScout, 5}}));
}

// Levels may start at 0 or 1 and must then rise by one. A gap, a wrong order or a late start is
// collected as one error before the import fails, whereas a repeated level such as 1, 2, 2 stops
// the import immediately.
TEST(SkillImport, LevelOrder) {
  struct Case {
    std::vector<std::string> levels;
    bool fails;
    bool stopsAtOnce;
  };
  const Case cases[] = {{{"1", "2", "3"}, false, false}, {{"0", "1"}, false, false}, {{"1", "3"}, true, false},
                        {{"2", "1"}, true, false},       {{"4"}, true, false},        {{"1", "2", "2"}, true, true}};
  for (const Case& c : cases) {
    LogCapture log;
    SkillTables t;
    for (const std::string& level : c.levels) t.progression.push_back({"P", level, "", "", "", "", "", ""});
    t.skills.push_back({"Zap", "", "P"});
    CSVDataBag bag = t.Bag();
    const std::string failure = FailureOf([&] { SkillJSONData data(bag); });
    const std::string levels = ::testing::PrintToString(c.levels);
    EXPECT_EQ(!failure.empty(), c.fails) << levels << ": " << failure;
    if (c.fails) {
      // The two kinds of failure are told apart by their text: a failure that sums up collected
      // errors ends with the request to review them, and an immediate stop lacks that sentence.
      EXPECT_EQ(failure.find("Please review and fix any errors.") == std::string::npos, c.stopsAtOnce)
          << levels << ": " << failure;
      if (!c.stopsAtOnce) {
        EXPECT_EQ(log.errors.size(), 1u) << levels;
      }
    }
  }
}

// The walk follows the effect named in ApplyEffect, TriggerEffectActions and PlayEffectActions,
// and ends when a name turns up again on its path. Fine is in no loop itself but leads into one,
// so it is reported too, with the path Fine > Burn > Poison > Burn.
TEST(SkillImport, EffectChainsThatComeBackAreNamed) {
  LogCapture log;
  SkillTables t;
  t.gameplay.push_back(Action("Burn", "ApplyEffect(Poison)"));
  t.gameplay.push_back(Action("Poison", "TriggerEffectActions(Burn)"));
  t.gameplay.push_back(Action("Self", "PlayEffectActions(Self)"));
  t.gameplay.push_back(Action("Fine", "ApplyEffect(Burn)"));
  t.Effect("Burn", "Burn");
  t.Effect("Poison", "Poison");
  t.Effect("Self", "Self");
  t.Effect("Fine", "Fine");
  CSVDataBag bag = t.Bag();
  EXPECT_EQ(FailureOf([&] { SkillJSONData data(bag); }),
            "Above error/s would have created invalid JSON. JSON not saved. Please review and fix any errors. "
            "(4 errors above)");
  ASSERT_EQ(log.errors.size(), 4u);
  // rfind with position 0 returns 0 just when the line starts with the text, so this checks the
  // prefix. The row and column after the file name are left open.
  EXPECT_EQ(log.errors[0].rfind("Skills_Effects.tsv:", 0), 0u) << log.errors[0];
  EXPECT_NE(log.errors[0].find(": Effect reference recursion detected! Effect Name: [Burn] [Burn > Poison > Burn] (value"),
            std::string::npos)
      << log.errors[0];
  EXPECT_NE(log.errors[1].find("[Poison > Burn > Poison]"), std::string::npos);
  EXPECT_NE(log.errors[2].find("[Self > Self]"), std::string::npos);
  EXPECT_NE(log.errors[3].find("Effect Name: [Fine] [Fine > Burn > Poison > Burn]"), std::string::npos);
}

TEST(SkillImport, EveryCollectedFaultHasItsLine) {
  LogCapture log;
  SkillTables t;
  // One row yields four of the seven faults: target, override, condition and applied effect. The
  // importer must go on checking the remaining cells after the first bad one. The Passive row adds
  // one and the skill two.
  t.gameplay.push_back(Action("A", "ApplyEffect(Nowhere)", "NoTarget", "NoCondition", "NoOverride"));
  t.gameplay.push_back({"B", "Passive", "x", "1", "0", "0", "None", "Flat", "", "", "", "", "", "", "", "", ""});
  t.skills.push_back({"Zap", "NoEffect", "NoProgression"});
  CSVDataBag bag = t.Bag();
  EXPECT_NE(FailureOf([&] { SkillJSONData data(bag); }).find("(7 errors above)"), std::string::npos);
  ASSERT_EQ(log.errors.size(), 7u);
  for (const char* cell : {"(value \"NoTarget\", expected the Reference of a skill target)",
                           "(value \"NoOverride\", expected the Reference of a skill target)",
                           "(value \"NoCondition\", expected the Reference of a condition)",
                           "(value \"ApplyEffect(Nowhere)\", expected the Reference of a skill effect)",
                           "(value \"Passive\", expected Modifier or Action)",
                           "(value \"NoEffect\", expected the Reference of a skill effect)",
                           "(value \"NoProgression\", expected the Reference of a skill progression)"}) {
    bool found = false;
    // Looks through the whole log, so the order in which the faults are reported may change
    // without breaking this test.
    for (const std::string& line : log.errors) found = found || line.find(cell) != std::string::npos;
    EXPECT_TRUE(found) << cell;
  }
  // The immediate stops: an unknown power progression and an empty skill reference.
  for (const auto& change : std::vector<std::function<void(SkillTables&)>>{
           [](SkillTables& s) {
             auto row = Action("C", "Heal");
             row[7] = "NoPower";
             s.gameplay.push_back(row);
           },
           [](SkillTables& s) { s.skills.push_back({"", "", ""}); }}) {
    // Fresh tables for each change, so the failure can come from nothing but the cell or row that
    // the change introduces.
    SkillTables s;
    change(s);
    CSVDataBag stop = s.Bag();
    const std::string failure = FailureOf([&] { SkillJSONData data(stop); });
    EXPECT_FALSE(failure.empty());
    EXPECT_EQ(failure.find("Please review"), std::string::npos) << failure;
  }
}

TEST(SampleWorldSkills, TheFileTheClientLoads) {
  // Reads the file that an import of the sample world has written, so that import has to run
  // before this test. A stale file would be tested as it stands.
  auto decoded = codec::DecodeTable<SkillDataRoot>(ReadFile(fs::path(VYK_SAMPLE_WORLD_OUT) / "game_data" / "Skills.bytes"));
  ASSERT_TRUE(decoded) << decoded.error().message;
  const SkillDataRoot& skills = decoded.value();
  EXPECT_EQ(skills.skillsById.size(), 5u);
  EXPECT_EQ(skills.skillsById.at(kBarrage)->ProgressionReference, "SkillCostsScout");
  EXPECT_EQ(skills.skillsById.at(kSmash)->ProgressionReference, "SkillCostsBrute");
  EXPECT_EQ(*skills.skillUpgradeCostsPerLevelByReference.at("SkillCostsBrute")->at(2),
            (std::vector<Obtainable>{{1, kSampleFood, 200}, {kIntel, kBrute, 5}}));
  EXPECT_EQ(skills.skillsById.at(kBarrage)->DisplayPackage->Get("Icon"), "icon_barrage");
  EXPECT_EQ(*skills.skillUpgradeCostsPerLevelByReference.at("SkillCostsScout")->at(2),
            (std::vector<Obtainable>{{1, kSampleFood, 200}, {kIntel, kScout, 5}}));
  // The unclaimed progression holds the food cost alone, while the two copies made for Scout and
  // Brute add 5 intel with the claimant's id.
  EXPECT_EQ(*skills.skillUpgradeCostsPerLevelByReference.at("SkillCosts")->at(2),
            (std::vector<Obtainable>{{1, kSampleFood, 200}}));
  EXPECT_EQ(skills.effectsByName.at("Aura")->modifiers, (std::vector<std::string>{"Aura", "Aura2"}));
  EXPECT_EQ(skills.effectsByName.at("Aura")->actions, (std::vector<std::string>{"Aura3", "Aura4"}));
  EXPECT_EQ(skills.actionsByName.at("Burn")->Reference, "Poison");
  // The same 0.08 as in the relative power scale test, here after a round trip through the written
  // file, and again compared exactly.
  EXPECT_EQ(skills.actionsByName.at("Burn")->PowerScale->Value, 10.0F * 0.01F * (40.0F * 0.01F) * 2.0F);
  (void)kZap;
}

}  // namespace
}  // namespace vyk::import

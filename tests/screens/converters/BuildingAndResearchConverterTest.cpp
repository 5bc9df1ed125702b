// The building and research converters over protoc-encoded tables, the research one with the
// real condition evaluator: each dictionary's keys, stored kinds, values and presence across the
// edge cases.
#include <gtest/gtest.h>

#include "app/runtime/ElapsedTime.h"
#include "app/runtime/Time.h"
#include "data/core/TechSharedData.h"
#include "logic/conditions/IPlayerBaseBuilding.h"
#include "tests/binding/BindingFixture.h"
#include "tests/binding/ConverterKeys.h"
#include "tests/screens/converters/GameConverterFixture.h"
#include "binding/converters/ModelContextExtensions.h"
#include "screens/converters/GameObjectConverters.h"

namespace vyk::quillon {
namespace {

using library::Value;

using testing::ExpectKeys;
using testing::KeyCase;
using testing::KeysOf;
using testing::ContentsKey;
using testing::ContentsText;

// A building record made of the values a case hands in; only its id is fixed. The end is a point
// on the same clock as the fixture's now, not a remaining time.
class Building final : public IPlayerBaseBuilding {
 public:
  Building(int32_t pType, int32_t pLevel, bool pUpgrading, float pEnd)
      : type(pType), level(pLevel), upgrading(pUpgrading), end(pEnd) {}
  int32_t BuildingType() const override { return type; }
  int32_t BuildingLevel() const override { return level; }
  // Too large for 32 bits, whose highest unsigned value is 4294967295, so a converter that
  // narrowed the id on its way to the Int64 key would fail the comparison.
  int64_t UniqueId() const override { return 5000000000; }
  float UpgradeTimestamp() const override { return end; }
  bool IsBeingUpgraded() const override { return upgrading; }

 private:
  int32_t type;
  int32_t level;
  bool upgrading;
  float end;
};

class BuildingAndResearchConverterTest : public testing::GameConverterFixture {
 protected:
  void SetUp() override {
    GameConverterFixture::SetUp();
    // The boost text uses named placeholders and the divide text numbered ones. The fixture's
    // TearDown clears all texts, so they are set again for each test.
    testing::UseTexts({{"MINING_DESC", "Digs deeper"},
                       {"BOOST_SPEED", "+{Boost:Percentage}% and +{Boost:Additive}"},
                       {"DIVIDE_SYMBOL", "{0}/{1}"}});
  }
  // Read once, when the fixture object is built and before SetUp runs. The tests place their end
  // times relative to it, and none of them calls Frame, so the exact countdown values below can be
  // compared.
  float now = library::Time::Default().RealTime();
};

// Each row converts one building and checks the listed keys. In a KeyCase a trailing false means
// the key must be missing, while kind Null without it means the key must be there and hold null.
TEST_F(BuildingAndResearchConverterTest, BuildingsWriteTheirUpgradeKeysOnlyWhileUpgrading) {
  struct Case {
    std::string what;
    int32_t type;
    bool upgrading;
    float remaining;
    std::vector<KeyCase> keys;
  };
  const Value none;
  // The idle row's end lies 500 seconds ahead and still yields no upgrade keys: the flag decides,
  // not the timestamp. The rows also pin the free limit at 300 seconds, inclusive: 500 remaining
  // gives FreeFinishableIn 500 - 300 = 200, while exactly 300 is already free and leaves that key
  // out.
  const std::vector<Case> cases = {
      {"idle", 100, false, 500.0F,
       {ContentsKey("Display"), {"Level", Value::Kind::Int32, Value(2)},
        {"UniqueID", Value::Kind::Int64, Value(int64_t{5000000000})}, {"Context", Value::Kind::Record, none},
        {"ContextInstance", Value::Kind::Record, none}, {"Status", Value::Kind::Null, none, false},
        {"ElapsedTime", Value::Kind::Null, none, false}, {"IsFreeFinishable", Value::Kind::Null, none, false}}},
      {"upgrading, beyond the free limit", 100, true, 500.0F,
       {{"IsFreeFinishable", Value::Kind::Boolean, Value(false)},
        {"FreeFinishableIn", Value::Kind::Single, Value(200.0F)}, {"Status", Value::Kind::String, Value("Upgrading")},
        {"ElapsedTime", Value::Kind::Record, none}}},
      {"upgrading, within the free limit", 100, true, 300.0F,
       {{"IsFreeFinishable", Value::Kind::Boolean, Value(true)}, {"FreeFinishableIn", Value::Kind::Null, none, false},
        {"ElapsedTime", Value::Kind::Record, none}}},
      // The end has passed: the countdown key is there without a value.
      {"upgrading, end passed", 100, true, -5.0F,
       {{"IsFreeFinishable", Value::Kind::Boolean, Value(true)}, {"ElapsedTime", Value::Kind::Null, none}}},
      // A type whose next level has no upgrade data: no countdown.
      {"no level data", 101, true, 500.0F,
       {{"Status", Value::Kind::String, Value("Upgrading")}, {"Context", Value::Kind::Record, none},
        {"ElapsedTime", Value::Kind::Null, none, false}}},
      {"no row", 999, false, 0.0F,
       {ContentsKey("Display"), {"Context", Value::Kind::Null, none}}},
  };
  for (const Case& c : cases) {
    // A fresh capture for each row keeps an error logged for one building from being counted for
    // the next.
    testing::ErrorCapture errors;
    // Level 2 makes level 3 the next one. A negative remaining time puts the end before now.
    auto building = std::make_shared<Building>(c.type, 2, c.upgrading, now + c.remaining);
    // The explicit conversion to the interface pointer selects the building overload of
    // ToModelContext.
    const auto entry = ModelContextExtensions::ToModelContext(std::shared_ptr<const IPlayerBaseBuilding>(building),
                                                              converterData.get(), dataCenter.get());
    ExpectKeys(*entry, c.keys, c.what);
    // Type 100 must convert silently in every state. The other two types have gaps in the tables,
    // 101 at its next level and 999 for its whole row, and each must log at least one error.
    EXPECT_EQ(errors.errors.empty(), c.type == 100) << c.what;
  }
  auto idle = std::make_shared<Building>(100, 2, false, -1.0F);
  const auto entry = ModelContextExtensions::ToModelContext(std::shared_ptr<const IPlayerBaseBuilding>(idle),
                                                            converterData.get(), dataCenter.get());
  // Compares the complete key list in its order, so an added, lost or moved key fails here even if
  // the rows above don't name it.
  EXPECT_EQ(KeysOf(*entry), (std::vector<std::string>{"Display", "Level", "UniqueID", "Context", "ContextInstance"}));
  EXPECT_EQ(ContentsText(entry->at("Display"), "Icon"), "hq.png");
  // Shared pointers compare by address: the entry must carry this very building, not a copy of it.
  EXPECT_EQ(entry->at("ContextInstance").AsRecord<const IPlayerBaseBuilding>(), idle);

  auto upgrading = std::make_shared<Building>(100, 2, true, now + 500.0F);
  const auto countdown = ModelContextExtensions::ToModelContext(std::shared_ptr<const IPlayerBaseBuilding>(upgrading),
                                                                converterData.get(), dataCenter.get())
                             ->at("ElapsedTime")
                             .AsRecord<const library::ElapsedTime>();
  ASSERT_NE(countdown, nullptr);
  EXPECT_FLOAT_EQ(countdown->Total(), 600.0F);  // the next level's duration
  // 500 of the 600 seconds remain, so 600 - 500 = 100 have passed. The building supplies no start
  // time; elapsed follows from the duration and the end.
  EXPECT_FLOAT_EQ(countdown->Elapsed(), 100.0F);
}

// Pins the two state texts together with the exact evaluator calls behind them. An entry such as
// mining_two@2 names the set and the level it was evaluated for, which is the level being checked
// and not the one already reached.
TEST_F(BuildingAndResearchConverterTest, ResearchStatesFollowTheRealConditionEvaluator) {
  // Has to come first: it defines the Lua globals passes and asked, which the loop sets and reads,
  // and initializes the evaluator.
  LoadConditions();
  struct Case {
    std::string what;
    int32_t tech;
    int32_t level;
    float completionIn;  // 0: none runs
    std::string passes;  // Lua table body
    // Levels the player has in other techs. Tech 13 needs tech 12 at level 2, so {12, 1} leaves it
    // locked and {12, 2} opens it.
    std::map<int32_t, int32_t> researched;
    std::string state;
    std::string progress;
    std::string asked;
  };
  // At level 1 the sets of levels 1 and 2 are asked once each. At level 0 the next level is level
  // 1 itself, so its set is asked twice when it passes and once when it fails. A running research
  // outranks the next level's conditions: with 60 seconds left the state is ResearchFinishFree
  // although mining_two fails.
  const std::vector<Case> cases = {
      {"level 0, open", 12, 0, 0.0F, "mining_open = true", {}, "Unlocked", "ResearchAvailable",
       "mining_open@1;mining_open@1;"},
      {"level 0, closed", 12, 0, 0.0F, "", {}, "Locked", "ResearchLocked", "mining_open@1;"},
      {"level 1, next closed", 12, 1, 0.0F, "mining_open = true", {}, "Progress", "ResearchLocked",
       "mining_open@1;mining_two@2;"},
      {"level 1, running", 12, 1, 1000.0F, "mining_open = true, mining_two = true", {}, "Progress",
       "ResearchInProgress", "mining_open@1;mining_two@2;"},
      {"level 1, within the free limit", 12, 1, 60.0F, "mining_open = true", {}, "Progress", "ResearchFinishFree",
       "mining_open@1;mining_two@2;"},
      // Unmet requirements: the evaluator is not asked at all.
      {"requirement unmet", 13, 0, 0.0F, "", {{12, 1}}, "Locked", "ResearchLocked", ""},
      {"requirement met, no conditions", 13, 0, 0.0F, "", {{12, 2}}, "Unlocked", "ResearchAvailable", ""},
  };
  for (const Case& c : cases) {
    // Replaces the whole table, so no set passed in an earlier row stays open.
    Lua("passes = {" + c.passes + "}");
    // Called for its side effect: it empties the record, so the check at the end of the loop sees
    // this row's calls alone.
    Asked();
    research->levels = c.researched;
    UserTechInfo info;
    info.TechId = c.tech;
    info.Level = c.level;
    // A completion time of -1 stands for no running research; adding 0 to now would instead
    // describe one that ends at this moment.
    info.CompletionTime = c.completionIn > 0 ? now + c.completionIn : -1.0F;
    const auto entry = ModelContextExtensions::ToModelContext(info, converterData.get(), dataCenter.get(), &evaluator);
    // The description of the current level exists only from level 1 on, hence the presence flag
    // c.level != 0.
    ExpectKeys(*entry, {{"TechState", Value::Kind::String, Value(c.state)},
                        {"ResearchProgressState", Value::Kind::String, Value(c.progress)},
                        {"TechID", Value::Kind::Int32, Value(c.tech)}, {"TechLevel", Value::Kind::Int32, Value(c.level)},
                        {"TechNextLevel", Value::Kind::Int32, Value(c.level + 1)},
                        {"currentTechDescription", Value::Kind::String, Value(), c.level != 0}},
               c.what);
    EXPECT_EQ(Asked(), c.asked) << c.what;
  }
}

TEST_F(BuildingAndResearchConverterTest, ResearchWritesTheGoldCostAsANumberAndItsTextApart) {
  LoadConditions();
  Lua("passes = {mining_open = true, mining_two = true}");
  UserTechInfo info;
  info.TechId = 12;
  info.Level = 1;
  info.CompletionTime = now + 450.0F;
  const auto entry = ModelContextExtensions::ToModelContext(info, converterData.get(), dataCenter.get(), &evaluator);
  // Cost, time and techDescription belong to level 2, the next one, while currentTechDescription
  // describes level 1. The next description joins the tech's text and the filled boost text with a
  // line break. The level text comes from the divide pattern: {0}/{1} with 1 and 3 gives 1/3.
  ExpectKeys(*entry, {{"Cost", Value::Kind::Int64, Value(int64_t{40})},
                      {"TechPremiumCost", Value::Kind::String, Value(GameText::GetAmountStringOf(40))},
                      {"TechPremiunCostIcon", Value::Kind::String, Value("gold.png")},
                      {"TechBonus", Value::Kind::String, Value("")},
                      {"TechMaxLevel", Value::Kind::Int32, Value(3)},
                      {"TechLevelOfMaxLevel", Value::Kind::String, Value("1/3")},
                      {"TechRequiredTime", Value::Kind::String, Value(GameText::GetTimeStringFrom(900))},
                      {"techDescription", Value::Kind::String, Value("Digs deeper\n+0% and +5")},
                      {"currentTechDescription", Value::Kind::String, Value("Digs deeper")},
                      ContentsKey("Display")},
             "level 1");
  const auto countdown = entry->at("ResearchTimeRemaining").AsRecord<const library::ElapsedTime>();
  ASSERT_NE(countdown, nullptr);
  EXPECT_FLOAT_EQ(countdown->Total(), 900.0F);
  // 450 of 900 seconds remain, so 900 - 450 = 450 have passed.
  EXPECT_FLOAT_EQ(countdown->Elapsed(), 450.0F);

  // A cost of thousands: its text is shortened, the number stays whole.
  info.Level = 0;
  const auto first = ModelContextExtensions::ToModelContext(info, converterData.get(), dataCenter.get(), &evaluator);
  EXPECT_EQ(first->at("Cost"), Value(int64_t{15000}));
  EXPECT_NE(first->at("TechPremiumCost"), Value("15000"));

  // At the maximum there is no next level: its keys are left out, and the miss is logged.
  testing::ErrorCapture errors;
  info.Level = 3;
  info.CompletionTime = -1.0F;
  const auto mastered = ModelContextExtensions::ToModelContext(info, converterData.get(), dataCenter.get(), &evaluator);
  ExpectKeys(*mastered, {{"TechState", Value::Kind::String, Value("Mastered")},
                         {"Cost", Value::Kind::Null, Value(), false},
                         {"ResearchTimeRemaining", Value::Kind::Null, Value(), false},
                         {"techDescription", Value::Kind::Null, Value(), false}},
             "mastered");
  EXPECT_FALSE(errors.errors.empty());
}

// The expected entries come from calling the extension functions directly with null data
// arguments. Only the key lists are compared with what the dispatcher returns, not the values.
TEST_F(BuildingAndResearchConverterTest, TheGameObjectConvertersPickTheConverterByTheRecordsKind) {
  const GameObjectConverters converters;
  // The pointer is typed as the interface on purpose: Value::Record stores it under that type, and
  // the dispatcher recognizes it by that. The same building stored as a Building pointer is
  // refused in a later row.
  const std::shared_ptr<const IPlayerBaseBuilding> building = std::make_shared<Building>(100, 2, false, 0.0F);
  UserTechInfo info;
  info.TechId = 12;
  info.Level = 1;
  struct Case {
    std::string what;
    Value record;
    library::ValueDictionaryPtr expected;  // null: no converter takes it
  };
  const std::vector<Case> cases = {
      {"a building", Value::Record(building), ModelContextExtensions::ToModelContext(building, nullptr, nullptr)},
      {"a research", Value::Record(std::make_shared<const UserTechInfo>(info)),
       ModelContextExtensions::ToModelContext(info, nullptr, nullptr, nullptr)},
      {"a building stored as its own class, which declares no bases",
       Value::Record(std::make_shared<Building>(100, 2, false, 0.0F)), nullptr},
      {"a number", Value(100), nullptr},
      {"a text dictionary", Value::NewStringDictionary(), nullptr},
  };
  for (const Case& c : cases) {
    const auto converted = converters.ToModelContext(c.record);
    // A record without a converter must give a null pointer, not an empty dictionary.
    if (!c.expected) {
      EXPECT_EQ(converted, nullptr) << c.what;
      continue;
    }
    ASSERT_NE(converted, nullptr) << c.what;
    // Without this check two empty key lists would compare equal and the row would prove nothing.
    EXPECT_FALSE(converted->empty()) << c.what;
    EXPECT_EQ(KeysOf(*converted), KeysOf(*c.expected)) << c.what;
  }
}

}  // namespace
}  // namespace vyk::quillon

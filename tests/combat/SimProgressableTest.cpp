// Level progress shared by simulated mercenaries, gear and missions: experience levels up past
// the requirement only, one level-up notice per level in order, a refused level-up at the top
// changes nothing, listeners stay with their record, skills follow the level once set up from
// the definition, and a mission gathers no experience while granting troops by level.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "combat/missions/MarchlessSim.h"
#include "data/core/GameVariablesGameData.h"
#include "data/core/MarchlessPvEGameData.h"
#include "data/core/MercenariesGameData.h"
#include "data/core/SimMercenary.h"
#include "tests/app/NullGameData.h"
#include "tests/combat/CombatTestSupport.h"

namespace vyk::quillon::testing {
namespace {

// Receives the level-up notices through a delegate bound to this object, and keeps the levels in
// the order they were reported.
struct Heard {
  void OnLevel(int32_t pLevel) { levels.push_back(pLevel); }
  std::vector<int32_t> levels;
};

TEST(SimProgressableTest, ExperienceLevelsUpPastTheRequirementOnly) {
  CombatGameData gameData;
  struct Case {
    const char* what;
    int32_t level;
    int64_t exp;
    int64_t amount;
    bool gained;
    int32_t finalLevel;
    int64_t finalExp;
    std::vector<int32_t> heard;
  };
  // A level is gained only when the experience exceeds the requirement: 100 + 301 = 401 passes 400
  // and leaves 1, while 400 exactly stays. 1550 from level 1 pays 400, 500 and 600 and ends at
  // level 4 with 50. Unlike the overload with conditions, this one lets the highest level keep
  // piling up experience, so 5 with 900 ends at 6 with 100.
  const Case cases[] = {
      {"exactly the requirement gains none", 1, 100, 300, false, 1, 400, {}},
      {"one past it gains one", 1, 100, 301, true, 2, 1, {2}},
      {"three levels keep the remainder", 1, 0, 400 + 500 + 600 + 50, true, 4, 50, {2, 3, 4}},
      {"the highest level takes the experience and stays", 6, 0, 5000, false, 6, 5000, {}},
      {"the gain stops at the highest level", 5, 0, 900, true, 6, 100, {6}},
      {"nothing given", 2, 10, 0, false, 2, 10, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SimMercenary mercenary = AdaAt(c.level, c.exp);
    Heard heard;
    // Added after the mercenary is built, so the list holds only the notices of the AddExp below.
    mercenary.OnLevelUp.Add(SimProgressable::LevelUpListener::From(&heard, &Heard::OnLevel));
    EXPECT_EQ(mercenary.AddExp(c.amount, gameData), c.gained);
    EXPECT_EQ(mercenary.level, c.finalLevel);
    EXPECT_EQ(mercenary.exp, c.finalExp);
    EXPECT_EQ(heard.levels, c.heard);
  }
}

// LevelUp doesn't ask for the requirement: 123 is well below the 500 of level 2. It returns the
// experience held and sets it to 0, so a caller who wants to keep that amount must take the return
// value.
TEST(SimProgressableTest, LevelUpGivesBackTheExperienceAndRefusesAtTheTop) {
  CombatGameData gameData;
  SimMercenary mercenary = AdaAt(2, 123);
  EXPECT_EQ(mercenary.LevelUp(gameData), 123);
  EXPECT_EQ(mercenary.level, 3);
  EXPECT_EQ(mercenary.exp, 0);

  SimMercenary top = AdaAt(6, 77);
  Heard heard;
  top.OnLevelUp.Add(SimProgressable::LevelUpListener::From(&heard, &Heard::OnLevel));
  try {
    top.LevelUp(gameData);
    ADD_FAILURE() << "a level-up at the highest level went through";
  } catch (const SimProgressableError& error) {
    EXPECT_STREQ(error.what(), "Just tried to Level something already at Max Level - stopit.");
  }
  // The refusal has to come before anything is changed: level and experience are as they were and
  // no notice went out.
  EXPECT_EQ(top.level, 6);
  EXPECT_EQ(top.exp, 77) << "a refused level-up loses no experience";
  EXPECT_TRUE(heard.levels.empty());
}

// Copying a record must not carry its listeners along, or a change to a scratch copy would be
// reported as a change to the original.
TEST(SimProgressableTest, ListenersStayWithTheirRecord) {
  CombatGameData gameData;
  SimMercenary original = AdaAt(1, 0);
  Heard first;
  Heard second;
  const auto firstListener = SimProgressable::LevelUpListener::From(&first, &Heard::OnLevel);
  original.OnLevelUp.Add(firstListener);
  original.OnLevelUp.Add(SimProgressable::LevelUpListener::From(&second, &Heard::OnLevel));

  SimMercenary copy = original;
  EXPECT_TRUE(copy.OnLevelUp.Empty());
  EXPECT_EQ(copy, original) << "listeners are not part of the value";
  // 401 is one past the 400 of level 1, the smallest amount that raises a level and would so
  // trigger a notice.
  copy.AddExp(401, gameData);
  EXPECT_TRUE(first.levels.empty()) << "the copy's level is not the original's";

  SimMercenary target = AdaAt(1, 0);
  Heard third;
  target.OnLevelUp.Add(SimProgressable::LevelUpListener::From(&third, &Heard::OnLevel));
  // Takes over the original's values but not its two listeners; the one added to the target before
  // stays and hears level 2.
  target = original;
  target.AddExp(401, gameData);
  EXPECT_EQ(third.levels, std::vector<int32_t>{2}) << "assignment keeps the target's own listeners";

  // A freshly made delegate of the same object and method removes the listener.
  EXPECT_TRUE(original.OnLevelUp.Remove(SimProgressable::LevelUpListener::From(&first, &Heard::OnLevel)));
  // Delegates are equal when object and method are equal, so this one was already taken out by the
  // line above and there is nothing left to remove.
  EXPECT_FALSE(original.OnLevelUp.Remove(firstListener));
  original.AddExp(401, gameData);
  EXPECT_TRUE(first.levels.empty());
  // Exactly one notice: the level-ups of the copy and of the target did not reach this listener.
  EXPECT_EQ(second.levels, std::vector<int32_t>{2});
}

// The second number of each skill is its unlock level: 11 opens at level 1, 12 at 3 and 13 at 5.
data::MercenaryData AdaWithSkills() {
  data::MercenaryData row;
  row.Id = 5;
  row.ProgressionId = 7;
  row.VehicleRole = 1;
  row.skillData = {data::MercenarySkillData{11, 1, {}, {}}, data::MercenarySkillData{12, 3, {}, {}},
                   data::MercenarySkillData{13, 5, {}, {}}};
  return row;
}

std::vector<SimMercenarySkill> Skills(std::vector<std::pair<int32_t, int32_t>> pLevels) {
  std::vector<SimMercenarySkill> skills;
  for (auto [id, level] : pLevels) skills.push_back(SimMercenarySkill{id, level});
  return skills;
}

// A skill whose unlock level is reached takes the mercenary's level; the others keep what they
// have. 901 experience pays 400 and 500 and reaches level 3, so skill 12 goes from 0 straight to 3
// while 13 stays locked. Forced skills start at 1 even when locked, and at level 2 skills 12 and
// 13 remain at that 1.
TEST(SimProgressableTest, SkillsSetUpFromTheDefinitionKeepPaceWithTheLevel) {
  CombatGameData gameData;
  const data::MercenaryData row = AdaWithSkills();
  struct Case {
    const char* what;
    bool forceAllSkills;
    int64_t amount;
    std::vector<SimMercenarySkill> before;
    std::vector<SimMercenarySkill> after;
  };
  const Case cases[] = {
      {"locked skills stay locked below their unlock level", false, 401, Skills({{11, 1}, {12, 0}, {13, 0}}),
       Skills({{11, 2}, {12, 0}, {13, 0}})},
      {"a skill reached on the way takes the new level", false, 401 + 500, Skills({{11, 1}, {12, 0}, {13, 0}}),
       Skills({{11, 3}, {12, 3}, {13, 0}})},
      {"forced skills above their unlock level keep theirs", true, 401, Skills({{11, 1}, {12, 1}, {13, 1}}),
       Skills({{11, 2}, {12, 1}, {13, 1}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SimMercenary mercenary = AdaAt(1, 0);
    mercenary.SetupSkills(1, row, nullptr, c.forceAllSkills);
    EXPECT_TRUE(mercenary.SkillsFollowLevel());
    EXPECT_EQ(mercenary.skills, c.before);
    mercenary.AddExp(c.amount, gameData);
    EXPECT_EQ(mercenary.skills, c.after);
    SimMercenary copy = mercenary;
    // 700 is enough for one more level in each case: the copy stands at level 2 or 3 with 1
    // experience, and the requirements there are 500 and 600.
    copy.AddExp(700, gameData);
    EXPECT_EQ(copy.skills[0].level, copy.level) << "the copy's skills follow the copy";
    EXPECT_EQ(mercenary.skills, c.after) << "and the original's stay";
  }
}

// The unit row of the mercenary's vehicle role at a tier: Ada leads assault vehicles of tiers 1
// to 4; the recon vehicle of tier 1 is another role; no row past tier 4.
TEST(SimProgressableTest, TheUnitOfATierIsTheFirstRowOfTheVehicleRoleAtThatTier) {
  // Not const, because the end of the test swaps in another mercenary table.
  testing::HeroGameData gameData;
  SimMercenary ada;
  ada.mercenaryId = testing::Hash("Ada");
  struct Case {
    int32_t tier;
    const char* unit;  // null: no row
  };
  for (const Case& c : {Case{1, "assault_1"}, Case{3, "assault_3"}, Case{4, "assault_4"}, Case{5, nullptr}, Case{0, nullptr}}) {
    SCOPED_TRACE(c.tier);
    const data::UnitData* row = ada.GetUnitDataForTier(gameData, c.tier);
    if (c.unit == nullptr) {
      EXPECT_EQ(row, nullptr);
    } else {
      ASSERT_NE(row, nullptr);
      EXPECT_EQ(row->UnitId, testing::Hash(c.unit));
    }
  }
  // Ada as a recon leader: the recon row, though assault rows of tier 1 come first.
  auto root = testing::MercenaryRoot();
  // Changes only Ada's role and encodes the table anew. With a recon row at tier 1 alone, tier 2
  // must give null instead of falling back to another role or tier.
  root.mercenaries[0].VehicleRole = static_cast<int32_t>(data::UnitRole::VehicleRecon);
  gameData.mercenaries = MercenariesGameData::Create(codec::EncodeTable(root));
  const data::UnitData* recon = ada.GetUnitDataForTier(gameData, 1);
  ASSERT_NE(recon, nullptr);
  EXPECT_EQ(recon->UnitId, testing::Hash("recon_1"));
  EXPECT_EQ(ada.GetUnitDataForTier(gameData, 2), nullptr);
}

// Skills loaded from a save aren't tied to a definition, so they don't move with the level: Ada
// reaches level 2 and skill 11 stays at 1. Only SetupSkills turns the following on.
TEST(SimProgressableTest, StoredMercenariesKeepTheirSkillLevels) {
  CombatGameData gameData;
  SimMercenarySaveData save;
  save.id = 5;
  save.level = 1;
  save.savedSkills = {SimSkillSaveData{11, 1}};
  SimMercenary stored(save, gameData);
  EXPECT_FALSE(stored.SkillsFollowLevel());
  stored.AddExp(401, gameData);
  EXPECT_EQ(stored.level, 2);
  EXPECT_EQ(stored.skills, Skills({{11, 1}}));
}

// Progression "troops" with level rows 1 and 50, a content maximum of 60 and the mission "Raid"
// granting two troops of it.
class MissionGameData final : public NullGameData {
 public:
  MissionGameData() {
    // No mercenaries are listed, since the troop lookup goes by progression id. The gap between
    // rows 2 and 50 and the maximum of 60 above the last row leave room for levels without a row
    // of their own.
    mercenaries = MercenariesGameData::CreateFromJson(R"({
      "levelDataByProgressionId": {"9": {
        "1": {"expForNextLevel": 10, "troopLimit": 111},
        "2": {"expForNextLevel": 10, "troopLimit": 222},
        "50": {"expForNextLevel": 10, "troopLimit": 5000}}}})");
    data::GameVariablesDataStorage storage;
    storage.Variables["contentMaximumLevel"] = "60";
    variables = std::make_shared<const GameVariablesGameData>(storage);
  }
  std::shared_ptr<const MercenariesGameData> Mercenaries() const override { return mercenaries; }
  std::shared_ptr<const GameVariablesGameData> GameVariables() const override { return variables; }
  std::shared_ptr<const MercenariesGameData> mercenaries;
  std::shared_ptr<const GameVariablesGameData> variables;
};

TEST(SimProgressableTest, MissionsLevelWithoutExperienceAndGrantTroopsByLevel) {
  MissionGameData gameData;
  data::MarchlessTroopConfiguration configuration;
  configuration.MercenaryProgressionId = 9;
  struct Case {
    int32_t level;
    int64_t troops;
  };
  // Levels outside the rows use the nearest end: 0 and -4 take row 1 with 111 troops, and 60 takes
  // row 50 with 5000.
  for (const Case& c : {Case{0, 111}, Case{1, 111}, Case{2, 222}, Case{50, 5000}, Case{60, 5000}, Case{-4, 111}}) {
    SCOPED_TRACE(c.level);
    EXPECT_EQ(MarchlessSim::PlayerTroop(configuration, c.level, gameData).number, c.troops);
  }
  EXPECT_EQ(MarchlessSim::PlayerTroop(std::nullopt, 2, gameData).number, 0) << "no configuration";
  // A progression that isn't in the table grants 0 troops, the same as having no configuration,
  // and raises no error.
  configuration.MercenaryProgressionId = 8;
  EXPECT_EQ(MarchlessSim::PlayerTroop(configuration, 2, gameData).number, 0) << "no level row";

  data::MarchlessMission row;
  row.Reference = "Raid";
  // One level below the content maximum of 60, so a single LevelUp reaches the top.
  MarchlessSim::Mission mission(row, 59);
  EXPECT_EQ(mission.Reference(), "Raid");
  EXPECT_EQ(mission.level, 59);
  EXPECT_FALSE(mission.IsSetup());
  EXPECT_EQ(mission.ExpForNextLevel(gameData), 0);
  // A requirement of 0 means experience can't raise the level, yet the 1000 is still kept on the
  // mission; the LevelUp below hands it back.
  EXPECT_FALSE(mission.AddExp(1000, gameData)) << "a mission needs no experience, so it gains no level by it";
  EXPECT_EQ(mission.level, 59);
  EXPECT_TRUE(mission.CanLevel(gameData));
  EXPECT_EQ(mission.LevelUp(gameData), 1000);
  EXPECT_EQ(mission.level, 60);
  EXPECT_FALSE(mission.CanLevel(gameData)) << "the content's maximum level";
  // For a mission the top comes from contentMaximumLevel, not from a level row, and going past it
  // is refused with the same error as for mercenaries.
  EXPECT_THROW(mission.LevelUp(gameData), SimProgressableError);
}

}  // namespace
}  // namespace vyk::quillon::testing

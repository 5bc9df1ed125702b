// Enemy parties spawned from their member lines: the drawn mercenaries at their clamped levels,
// troops of the level's limit at the line's tier, skills under their unlock conditions, the drawn
// gear, the army groups in the order they were made; what each member's trees see; a tree that
// draws nothing skips its member, a stranger fails naming it.

#include <gtest/gtest.h>

#include <limits>

#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "records/TableLookup.h"
#include "data/core/ILevelConditionEvaluator.h"
#include "data/core/ProbabilityTreeGameData.h"
#include "logic/conditions/IConditionEvaluator.h"
#include "logic/probability/ProbabilityTreeExecutor.h"
#include "logic/simulation/SimParty.h"
#include "tests/data/core/HeroTablesFixture.h"
#include "tests/logic/LogicTestSupport.h"

namespace vyk::quillon {
namespace {

using testing::Branch;
using testing::Hash;
using testing::Leaf;

// Ada's "Burn" needs "BurnAllowed"; the content reaches level 4.
class PartyGameData final : public testing::ConditionedHeroGameData {
 public:
  PartyGameData() : ConditionedHeroGameData("BurnAllowed", "", 4) {}
};

class Allow final : public ILevelConditionEvaluator {
 public:
  explicit Allow(bool pAllow) : allow(pAllow) {}
  bool EvaluateAtLevel(const std::string& pCondition, int32_t) override { return pCondition.empty() || allow; }
  bool allow;
};

// Asks of the trees' conditions: records, for each, the party level and the references present
// that the fluid context holds at that moment. As a level condition evaluator it refuses
// "BurnAllowed".
class WatchingEvaluator final : public IConditionEvaluator, public ILevelConditionEvaluator {
 public:
  SimFluidContext& Context() override { return context; }
  bool EvaluateCondition(const std::string& pCondition, const std::shared_ptr<IScriptTable>&) override {
    std::string seen = pCondition + " L" + context.Get(SimFluidContext::Key::Level).ToString() + " [";
    const library::Value value = context.Get(SimFluidContext::Key::Value);
    if (const auto& present = value.AsList()) {
      for (const auto& reference : *present) seen += reference.ToString() + ";";
    }
    asked.push_back(seen + "]");
    return true;
  }
  bool EvaluateCondition(const std::string& pCondition, Failures*) override {
    return EvaluateCondition(pCondition, std::shared_ptr<IScriptTable>());
  }
  bool EvaluateConditions(const std::vector<std::string>&, Failures*) override { return true; }
  bool EvaluateUpgrade(const IPlayerBaseBuilding&, Failures*) override { return true; }
  bool EvaluateUpgrade(int32_t, int32_t, Failures*) override { return true; }
  bool EvaluateResearch(int32_t, int32_t, Failures*) override { return true; }
  std::shared_ptr<IScriptTable> GetLuaContext() override { return nullptr; }
  bool EvaluateAtLevel(const std::string& pCondition, int32_t) override { return pCondition != "BurnAllowed"; }

  SimFluidContext context;
  std::vector<std::string> asked;
};

// "heroes" draws Ada (or a stranger); "kit" draws a sword, an axe for the same slot, a plate and
// an item that is no gear; "ghosts" draws nothing; "watched" draws Ada under the condition "Seen",
// "watchedKit" a sword under "Kit".
ProbabilityTreeExecutor Executor(std::shared_ptr<IConditionEvaluator> pEvaluator = nullptr) {
  data::ProbabilityTreeDataStorage storage;
  storage.Trees.emplace();
  storage.Trees->insert_or_assign("heroes", Branch("heroes", 1, 1, false, {Leaf("Ada", 1, "", 1, "Mercenary")}));
  storage.Trees->insert_or_assign("strangers", Branch("strangers", 1, 1, false, {Leaf("Zed", 1, "", 1, "Mercenary")}));
  storage.Trees->insert_or_assign(
      "kit", Branch("kit", 1, 4, false,
                    {Leaf("sword", 1, "", 1, "Gear"), Leaf("axe", 0, "", 1, "Gear"), Leaf("plate", 0, "", 1, "Gear"),
                     Leaf("potion", 0, "", 1, "Item")}));
  storage.Trees->insert_or_assign("ghosts", Branch("ghosts", 1, 1, false, {}));
  storage.Trees->insert_or_assign("watched", Branch("watched", 1, 1, false, {Leaf("Ada", 1, "Seen", 1, "Mercenary")}));
  storage.Trees->insert_or_assign("watchedKit", Branch("watchedKit", 1, 1, false, {Leaf("sword", 1, "Kit", 1, "Gear")}));
  storage.Trees->insert_or_assign("watchedBea", Branch("watchedBea", 1, 1, false, {Leaf("Bea", 1, "Seen", 1, "Mercenary")}));
  // Every draw takes the first eligible child: r is always 0.
  return ProbabilityTreeExecutor(std::make_shared<const ProbabilityTreeGameData>(std::move(storage)), std::move(pEvaluator),
                                 std::make_shared<testing::ScriptedRandom>(std::deque<int32_t>{}));
}

data::MercenaryPartyMemberData Line(int32_t pCount, std::string pTree, int32_t pLevelModifier, int32_t pTier,
                                    int32_t pGroup, std::string pGear = "", int32_t pGearModifier = 0) {
  data::MercenaryPartyMemberData line;
  line.Count = pCount;
  line.MercenaryTree = std::move(pTree);
  line.GearTree = std::move(pGear);
  line.MercenaryLevelModifier = pLevelModifier;
  line.SkillLevelModifier = 1;
  line.GearLevelModifier = pGearModifier;
  line.TroopTier = pTier;
  line.ArmyGroup = pGroup;
  return line;
}

data::MercenaryPartyData Party(std::vector<data::MercenaryPartyMemberData> pLines) {
  data::MercenaryPartyData party;
  party.PartyName = std::string("raiders");
  party.members = std::move(pLines);
  return party;
}

TEST(SimPartyTest, MemberLinesSpawnIntoTheirArmyGroups) {
  PartyGameData gameData;
  auto executor = Executor();
  Allow allow(true);
  // Party level 2: two of the first line at level 2 + 5 -> 3 (Ada's last level), one of the
  // second at 2 - 9 -> 1; a line of Count 0 spawns nothing.
  const SimParty party(Party({Line(2, "heroes", 5, 2, 1, "kit", 10), Line(1, "heroes", -9, 1, 0), Line(0, "heroes", 0, 1, 7)}),
                       2, gameData, executor, &allow);
  ASSERT_EQ(party.ArmyGroups().size(), 2u);
  const auto& front = party.ArmyGroups().at(1);
  ASSERT_EQ(front.size(), 2u);
  for (const auto& mercenary : front) {
    EXPECT_EQ(mercenary.mercenaryId, Hash("Ada"));
    EXPECT_EQ(mercenary.level, 3);
    EXPECT_EQ(mercenary.unit, (SimUnit{Hash("assault_2"), 300}));
    EXPECT_EQ(mercenary.skills, (std::vector<SimMercenarySkill>{{Hash("Burn"), 4}, {Hash("Shield"), 0}}))
        << "3 + 1 clamped to the content's 4; Shield needs level 10";
    // Gear at 2 + 10 clamped to 4: the sword takes the weapon slot, the axe finds it taken, the
    // armour slot opens only at level 5, the potion is no gear.
    EXPECT_EQ(mercenary.gearSlots,
              (std::vector<std::optional<SimMercenaryGear>>{SimMercenaryGear{Hash("sword"), 4, 0}, std::nullopt}));
  }
  const auto& rear = party.ArmyGroups().at(0);
  ASSERT_EQ(rear.size(), 1u);
  EXPECT_EQ(rear[0].level, 1);
  EXPECT_EQ(rear[0].unit, (SimUnit{Hash("assault_1"), 100}));
  EXPECT_EQ(rear[0].gearSlots, (std::vector<std::optional<SimMercenaryGear>>{std::nullopt, std::nullopt}));

  Allow refuse(false);
  const SimParty refused(Party({Line(1, "heroes", 0, 1, 0)}), 2, gameData, executor, &refuse);
  EXPECT_EQ(refused.ArmyGroups().at(0)[0].skills, (std::vector<SimMercenarySkill>{{Hash("Burn"), 0}, {Hash("Shield"), 0}}))
      << "Burn is reached by level, but its unlock condition fails";
}

// A table's level modifiers may be any 32-bit number: the sum with the party's level never
// overflows and is clamped as any other (Ada's last level 3, the content's maximum 4).
TEST(SimPartyTest, ExtremeLevelModifiersClampWithoutOverflow) {
  PartyGameData gameData;
  auto executor = Executor();
  Allow allow(true);
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  std::vector<data::MercenaryPartyMemberData> lines{Line(1, "heroes", kMax, 1, 0, "kit", kMax), Line(1, "heroes", kMin, 1, 1, "kit", kMin)};
  lines[0].SkillLevelModifier = kMax;
  lines[1].SkillLevelModifier = kMin;
  const SimParty party(Party(std::move(lines)), 2, gameData, executor, &allow);
  const auto& high = party.ArmyGroups().at(0).at(0);
  EXPECT_EQ(high.level, 3);
  EXPECT_EQ(high.gearSlots,
            (std::vector<std::optional<SimMercenaryGear>>{SimMercenaryGear{Hash("sword"), 4, 0}, std::nullopt}));
  EXPECT_EQ(high.skills, (std::vector<SimMercenarySkill>{{Hash("Burn"), 4}, {Hash("Shield"), 0}})) << "skills at the content's 4";
  EXPECT_EQ(party.ArmyGroups().at(1).at(0).level, 1);
}

TEST(SimPartyTest, TheStoredFormKeepsEveryGroupAndComesBackAsSaved) {
  PartyGameData gameData;
  auto executor = Executor();
  Allow allow(true);
  const SimParty party(Party({Line(2, "heroes", 5, 2, 1, "kit", 10), Line(1, "heroes", -9, 1, 0)}), 2, gameData, executor,
                       &allow);
  const SimPartySaveData save = party.GetSaveData();
  EXPECT_EQ(save.name, "raiders");
  ASSERT_EQ(save.savedMercenariesByArmyGroup.size(), 2u);
  ASSERT_EQ(save.savedMercenariesByArmyGroup.at(1).size(), 2u);
  SimMercenarySaveData front;
  front.id = Hash("Ada");
  front.level = 3;
  front.position = 2;  // Ada's preferred row
  front.uniqueId = -1;
  front.savedUnit = {Hash("assault_2"), 300};
  front.savedSkills = {{Hash("Burn"), 4}, {Hash("Shield"), 0}};
  front.savedGear = {{Hash("sword"), 0, 4}};
  EXPECT_EQ(save.savedMercenariesByArmyGroup.at(1)[0], front);
  EXPECT_EQ(save.savedMercenariesByArmyGroup.at(0)[0].savedUnit, (SimUnitSaveData{Hash("assault_1"), 100}));

  const SimParty restored(save, gameData);
  EXPECT_EQ(restored.PartyName(), "raiders");
  EXPECT_EQ(restored.GetSaveData(), save);
  EXPECT_EQ(restored.ArmyGroups().at(1)[0].gearSlots, party.ArmyGroups().at(1)[0].gearSlots) << "gear back in its slot";
  const auto all = restored.Mercenaries();
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].level, 3) << "group 1 first, as it was made first";
  EXPECT_EQ(all[2].level, 1);

  SimPartySaveData stranger = save;
  stranger.savedMercenariesByArmyGroup[0][0].id = Hash("Zed");
  EXPECT_THROW(SimParty(stranger, gameData), GameDataKeyNotFoundError);
}

// A member whose tree draws nothing (an empty tree, a tree the table lacks) is skipped: the
// others are spawned, its group is still made; a stranger fails naming the party, tree and name.
TEST(SimPartyTest, ATreeDrawingNothingSkipsItsMemberAndAStrangerFailsNamingIt) {
  PartyGameData gameData;
  auto executor = Executor();
  for (const char* tree : {"ghosts", "missing"}) {
    SCOPED_TRACE(tree);
    const SimParty party(Party({Line(1, "heroes", 0, 1, 3), Line(2, tree, 0, 1, 4), Line(1, "heroes", 1, 1, 3)}), 2, gameData,
                         executor);
    ASSERT_EQ(party.ArmyGroups().size(), 2u);
    EXPECT_EQ(party.ArmyGroups().at(3).size(), 2u);
    EXPECT_TRUE(party.ArmyGroups().at(4).empty()) << "the group is made, nobody joins it";
    EXPECT_EQ(party.Mercenaries().size(), 2u);
  }
  try {
    SimParty(Party({Line(1, "strangers", 0, 1, 0)}), 1, gameData, executor);
    ADD_FAILURE() << "a stranger spawned";
  } catch (const SimPartyError& e) {
    EXPECT_EQ(std::string(e.what()),
              "SimParty [raiders]: the mercenary tree [strangers] drew [Zed], which names no mercenary of MercenariesGameData");
  }
}

// Each member's mercenary and gear trees see the party level and the references of those already
// in the party, group by group in the order the groups were made; the groups keep that order
// (5 before 1) in the party, its mercenaries and its stored form. With no evaluator given, the
// executor's own decides the skills' unlock conditions.
TEST(SimPartyTest, MembersSeeThePartyBeforeThemAndGroupsKeepTheirOrder) {
  PartyGameData gameData;
  auto watcher = std::make_shared<WatchingEvaluator>();
  auto executor = Executor(watcher);
  const SimParty party(
      Party({Line(1, "watched", 0, 1, 5, "watchedKit"), Line(2, "watched", -1, 1, 1), Line(1, "watched", 1, 1, 5)}), 2,
      gameData, executor);
  EXPECT_EQ(watcher->asked, (std::vector<std::string>{"Seen L2 []", "Kit L2 []", "Seen L2 [Ada;]",
                                                      "Seen L2 [Ada;Ada;]", "Seen L2 [Ada;Ada;Ada;]"}));
  EXPECT_EQ(watcher->context.Depth(), 1u) << "every step is closed";
  EXPECT_TRUE(watcher->context.Get(SimFluidContext::Key::Value).IsNull());

  std::vector<int32_t> groups;
  for (const auto& [group, members] : party.ArmyGroups()) groups.push_back(group);
  EXPECT_EQ(groups, (std::vector<int32_t>{5, 1}));
  std::vector<int32_t> levels;
  for (const SimMercenary& mercenary : party.Mercenaries()) levels.push_back(mercenary.level);
  EXPECT_EQ(levels, (std::vector<int32_t>{2, 3, 1, 1})) << "group 5 (levels 2 and 3), then group 1";
  std::vector<int32_t> stored;
  for (const auto& [group, members] : party.GetSaveData().savedMercenariesByArmyGroup) stored.push_back(group);
  EXPECT_EQ(stored, (std::vector<int32_t>{5, 1}));
  EXPECT_EQ(party.ArmyGroups().at(5)[0].skills, (std::vector<SimMercenarySkill>{{Hash("Burn"), 0}, {Hash("Shield"), 0}}))
      << "Burn is reached by level, the executor's evaluator refuses its condition";

  // A member drawn on its own joins its line's group with the same view of the party.
  SimParty grown = party;
  watcher->asked.clear();
  EXPECT_TRUE(grown.GenerateMember(Line(1, "watched", 0, 1, 7), 4, gameData, executor));
  EXPECT_FALSE(grown.GenerateMember(Line(1, "ghosts", 0, 1, 7), 4, gameData, executor));
  EXPECT_EQ(watcher->asked, (std::vector<std::string>{"Seen L4 [Ada;Ada;Ada;Ada;]"}));
  ASSERT_EQ(grown.ArmyGroups().at(7).size(), 1u);
  EXPECT_EQ(grown.ArmyGroups().at(7)[0].level, 3) << "4 clamped to Ada's last level";
}

// The party tables with a second mercenary, "Bea" (Ada under another name).
class TwoHeroGameData final : public testing::ConditionedHeroGameData {
 public:
  TwoHeroGameData() : ConditionedHeroGameData("", "", 4) {
    data::MercenariesData root = testing::MercenaryRoot();
    data::MercenaryData bea = root.mercenaries[0];
    bea.Reference = "Bea";
    bea.Id = Hash("Bea");
    root.mercenaries.push_back(bea);
    mercenaries = MercenariesGameData::Create(codec::EncodeTable(root));
  }
};

// Asks of the trees' conditions: the number of references present at each draw, the present
// references run by run ("Ada*3 Bea*2") at the draws asked for, and the list itself at one draw.
class SamplingEvaluator final : public IConditionEvaluator, public ILevelConditionEvaluator {
 public:
  SimFluidContext& Context() override { return context; }
  bool EvaluateCondition(const std::string&, const std::shared_ptr<IScriptTable>&) override {
    const library::Value value = context.Get(SimFluidContext::Key::Value);
    const auto& present = value.AsList();
    const size_t draw = sizes.size();
    sizes.push_back(present ? present->size() : 0);
    if (present && sampled.contains(draw)) runs[draw] = Runs(*present);
    if (draw == keptAt) kept = value;
    return true;
  }
  bool EvaluateCondition(const std::string& pCondition, Failures*) override {
    return EvaluateCondition(pCondition, std::shared_ptr<IScriptTable>());
  }
  bool EvaluateConditions(const std::vector<std::string>&, Failures*) override { return true; }
  bool EvaluateUpgrade(const IPlayerBaseBuilding&, Failures*) override { return true; }
  bool EvaluateUpgrade(int32_t, int32_t, Failures*) override { return true; }
  bool EvaluateResearch(int32_t, int32_t, Failures*) override { return true; }
  std::shared_ptr<IScriptTable> GetLuaContext() override { return nullptr; }
  bool EvaluateAtLevel(const std::string&, int32_t) override { return true; }

  static std::string Runs(const library::ValueList& pList) {
    std::string text;
    size_t i = 0;
    while (i < pList.size()) {
      const std::string name = pList[i].ToString();
      size_t n = 0;
      while (i < pList.size() && pList[i].ToString() == name) ++i, ++n;
      text += (text.empty() ? "" : " ") + name + "*" + std::to_string(n);
    }
    return text;
  }

  SimFluidContext context;
  std::vector<size_t> sizes;
  std::set<size_t> sampled;
  std::map<size_t, std::string> runs;
  size_t keptAt = 0;
  library::Value kept;
};

// A party of 20,000 members spawns the members of its lines, each seeing those before it in the
// groups' order (a line that returns to the first group inserts before the second group's), and
// a list a draw kept still shows what it showed then.
TEST(SimPartyTest, ALargePartySpawnsEveryMemberWithThePartyBeforeIt) {
  TwoHeroGameData gameData;
  auto sampler = std::make_shared<SamplingEvaluator>();
  sampler->sampled = {0, 1, 2, 9799, 9800, 9801, 15000, 19799, 19800, 19801, 19999};
  sampler->keptAt = 9800;
  auto executor = Executor(sampler);
  const SimParty party(Party({Line(9800, "watched", 0, 1, 5), Line(10000, "watchedBea", 0, 1, 1), Line(200, "watched", 0, 1, 5)}),
                       2, gameData, executor);

  ASSERT_EQ(sampler->sizes.size(), 20000u) << "one draw per member";
  for (size_t draw = 0; draw < sampler->sizes.size(); ++draw) {
    ASSERT_EQ(sampler->sizes[draw], draw) << "draw " << draw << " sees everyone before it";
  }
  EXPECT_EQ(sampler->runs, (std::map<size_t, std::string>{{0, ""},
                                                          {1, "Ada*1"},
                                                          {2, "Ada*2"},
                                                          {9799, "Ada*9799"},
                                                          {9800, "Ada*9800"},
                                                          {9801, "Ada*9800 Bea*1"},
                                                          {15000, "Ada*9800 Bea*5200"},
                                                          {19799, "Ada*9800 Bea*9999"},
                                                          {19800, "Ada*9800 Bea*10000"},
                                                          {19801, "Ada*9801 Bea*10000"},
                                                          {19999, "Ada*9999 Bea*10000"}}));
  ASSERT_TRUE(sampler->kept.AsList());
  EXPECT_EQ(SamplingEvaluator::Runs(*sampler->kept.AsList()), "Ada*9800") << "a kept list is not changed after its draw";

  std::vector<int32_t> groups;
  for (const auto& [group, members] : party.ArmyGroups()) groups.push_back(group);
  EXPECT_EQ(groups, (std::vector<int32_t>{5, 1}));
  ASSERT_EQ(party.ArmyGroups().at(5).size(), 10000u);
  ASSERT_EQ(party.ArmyGroups().at(1).size(), 10000u);
  const auto all = party.Mercenaries();
  ASSERT_EQ(all.size(), 20000u);
  for (size_t i = 0; i < all.size(); ++i) {
    ASSERT_EQ(all[i].mercenaryId, Hash(i < 10000 ? "Ada" : "Bea")) << i;
    ASSERT_EQ(all[i].level, 2) << i;
  }
  EXPECT_EQ(sampler->context.Depth(), 1u) << "every step is closed";

  // A member drawn on its own afterwards sees the whole party.
  SimParty grown = party;
  sampler->sampled = {20000};
  EXPECT_TRUE(grown.GenerateMember(Line(1, "watchedBea", 0, 1, 1), 2, gameData, executor));
  EXPECT_EQ(sampler->runs.at(20000), "Ada*10000 Bea*10000");
  EXPECT_EQ(grown.ArmyGroups().at(1).size(), 10001u);
  EXPECT_EQ(party.ArmyGroups().at(1).size(), 10000u) << "the copy grew alone";
}

}  // namespace
}  // namespace vyk::quillon

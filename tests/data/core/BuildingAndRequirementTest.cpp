// The building table read from a small file, its level helpers and the finish-now cost; the
// requirement rules over the player's state.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "codec/tables/TableCodec.h"
#include "data/core/BuildingGameData.h"
#include "data/core/RequirementVerifier.h"
#include "data/core/TechSharedData.h"

namespace vyk::quillon {
namespace {

// Builds small building tables and player states in memory and checks the look-ups and requirement
// rules that read them. Building rows are put into a storage, encoded and passed to
// BuildingGameData::Create, so the table tests also cover decoding and indexing. The requirement
// tests pass a state made of plain pointers to RequirementVerifier, where a null pointer stands
// for data that has not arrived. The last test puts the technology rule to TechSharedData through
// a subclass that supplies only the look-up.
data::BuildingData Building(int32_t pType, int32_t pSlotType, std::string pName) {
  data::BuildingData building;
  building.Type = pType;
  building.SlotType = pSlotType;
  building.DebugName = std::move(pName);
  return building;
}

// Makes the table shared by the look-up tests: one building on slot type 1 and four definitions on
// slot type 2, two of which share type 200.
std::shared_ptr<const BuildingGameData> Buildings() {
  data::BuildingDataStorage storage;
  auto hq = Building(100, 1, "HQ");
  // The level map is optional, so it has to be engaged before levels can be inserted. The other
  // buildings leave it unset, which the level helpers must also handle.
  hq.dataByLevel.emplace();
  // Levels 3 and 4 are left out on purpose for the look-ups, so a level number cannot be treated
  // as a position in a list.
  for (int32_t level : {1, 2, 5}) {
    data::BuildingLevelData data;
    data.LevelID = level;
    data.Power = level * 10;
    hq.dataByLevel->emplace(level, data);
  }
  // A key without a record: level 7 counts towards the maximum level but has no data to return.
  hq.dataByLevel->emplace(7, std::nullopt);
  hq.StatefulDisplayReferences.emplace();
  hq.StatefulDisplayReferences->emplace("idle", std::vector<std::string>{"upgrade", "info"});
  storage.buildings = std::vector<data::BuildingData>{hq, Building(200, 2, "Farm"), Building(201, 2, "Mine"),
                                                      Building(200, 2, "Farm2"), Building(202, 2, "Well")};
  storage.props = std::vector<std::string>{"tree_01"};
  return BuildingGameData::Create(codec::EncodeTable(storage));
}

TEST(BuildingGameDataTest, IndexesByTypeAndSlotType) {
  const auto table = Buildings();
  ASSERT_EQ(table->GetBuildings().size(), 5U);
  // The index by type holds one entry per type and a later row replaces an earlier one, while
  // GetBuildings still returns all five rows.
  EXPECT_EQ(table->GetBuildingByType(200)->DebugName, "Farm2") << "the later definition of a type";
  EXPECT_FALSE(table->IsBuildingId(300));
  EXPECT_EQ(table->GetBuildingByType(300), nullptr);
  // The slot list is not reduced to one row per type, so it holds 200, 201, 200 and 202.
  EXPECT_EQ(table->GetBuildingDataForSlotType(2).size(), 4U) << "both definitions of 200 fit";
  EXPECT_TRUE(table->GetBuildingDataForSlotType(9).empty());
  EXPECT_EQ(table->GetPossibleBuildingCountForSlot(9), 0);
  EXPECT_TRUE(table->IsSingleBuildingSlot(1));
  EXPECT_TRUE(table->IsMultipleBuildingsSlot(2));
  EXPECT_EQ(table->GetBuildingByReference("HQ")->Type, 100);
  EXPECT_EQ(table->GetBuildingByReference("hq"), nullptr) << "case-sensitive";
  EXPECT_EQ(table->GetBuildingByReference("Farm"), nullptr) << "replaced in the index by Farm2";
  // Several buildings fit slot type 2, and the look-up settles on the last row instead of failing.
  EXPECT_EQ(table->GetBuildingForUniqueSlot(2)->DebugName, "Well") << "the last that stands on the slot type";
  EXPECT_EQ(table->GetBuildingForUniqueSlot(3), nullptr);
  EXPECT_EQ(table->GetProps(), (std::vector<std::string>{"tree_01"}));
  std::vector<const data::BuildingData*> out;
  table->GetBuildingsForSlot(1, out);
  // The second call finds nothing and must leave the vector as it was. Results are appended, so
  // clearing it first would lose the building found for slot type 1.
  table->GetBuildingsForSlot(8, out);
  EXPECT_EQ(out.size(), 1U);
}

TEST(BuildingGameDataTest, LevelHelpers) {
  const auto table = Buildings();
  const data::BuildingData* hq = table->GetBuildingByType(100);
  EXPECT_EQ(hq->GetMaxLevel(), 7) << "the highest level number present";
  EXPECT_EQ(hq->GetLevelData(5)->Power, 50);
  // Level 3 lies below the maximum of 7 but has no key. Callers looping up to GetMaxLevel must
  // expect null in between.
  EXPECT_EQ(hq->GetLevelData(3), nullptr);
  EXPECT_EQ(hq->GetLevelData(7), nullptr) << "a level stored without a record";
  EXPECT_EQ(hq->GetConstructionData()->LevelID, 1);
  // Only levels with a record are listed: 1, 2 and 5, without 7.
  EXPECT_EQ(hq->GetLevelDataList().size(), 3U);
  EXPECT_EQ(hq->GetButtonsForState("idle"), (std::vector<std::string>{"upgrade", "info"}));
  EXPECT_TRUE(hq->GetButtonsForState("busy").empty());
  // Type 201 was stored without a level map, so its maximum level is 0 and its look-ups come back
  // null or empty.
  const data::BuildingData* farm = table->GetBuildingByType(201);
  EXPECT_EQ(farm->GetMaxLevel(), 0);
  EXPECT_EQ(farm->GetLevelData(1), nullptr);
  EXPECT_TRUE(farm->GetLevelDataList().empty());

  data::BuildingLevelData level;
  // Cooldowns and conditions sit in two separate optional maps with the gift tree's name as key. A
  // name missing from them gives 0 seconds or an empty condition, not an error.
  level.cooldownByGiftTree.emplace();
  level.cooldownByGiftTree->emplace("daily", 86400);
  level.giftConditionByGiftTree.emplace();
  level.giftConditionByGiftTree->emplace("daily", "cond_daily");
  // The name is a key in both maps but is listed once.
  EXPECT_EQ(level.GetGiftTrees(), (std::vector<std::string>{"daily"}));
  EXPECT_EQ(level.GetCooldownInSecondsByGiftTree("daily"), 86400);
  EXPECT_EQ(level.GetCooldownInSecondsByGiftTree("weekly"), 0);
  EXPECT_EQ(level.GetConditionByGiftTree("weekly"), "");
  EXPECT_EQ(level.GetBoosts(), nullptr);
  EXPECT_TRUE(data::BuildingLevelData().GetGiftTrees().empty());
}

TEST(BuildingUpgradeRequirementTest, FinishNowCostRoundsUpAndSaturates) {
  data::BuildingUpgradeRequirement requirement;
  requirement.premiumCosts = std::vector<data::Obtainable>{{1, 5, 100}};
  struct Case {
    float interpolant;
    int64_t expected;
  };
  // The amount is multiplied by the interpolant and rounded up: 100 * 0.255 = 25.5 becomes 26.
  // Infinity would overflow the integer, so it is held at the maximum, and NaN becomes 0. A zero
  // interpolant keeps the entry, with amount 0.
  const Case cases[] = {{0.255F, 26},
                        {1.0F, 100},
                        {0.0F, 0},
                        {std::numeric_limits<float>::infinity(), std::numeric_limits<int64_t>::max()},
                        {std::numeric_limits<float>::quiet_NaN(), 0}};
  for (const auto& c : cases) {
    // The vector starts with an unrelated entry, so a call that appended would leave two.
    std::vector<data::Obtainable> costs{{9, 9, 9}};
    requirement.GetInProgressPremiumCosts(c.interpolant, costs);
    ASSERT_EQ(costs.size(), 1U) << "replaced, not appended";
    // Only the amount is scaled; the first two fields are carried over from the premium cost.
    EXPECT_EQ(costs[0], (data::Obtainable{1, 5, c.expected})) << c.interpolant;
  }
  std::vector<data::Obtainable> none{{9, 9, 9}};
  // Without premium costs the output is still cleared, so a caller cannot mistake old entries for
  // a price.
  data::BuildingUpgradeRequirement().GetInProgressPremiumCosts(0.5F, none);
  EXPECT_TRUE(none.empty());
  // Addresses are compared, not contents. Two different requirements lead to the same list, so the
  // empty result is shared and does not belong to either object.
  EXPECT_EQ(&data::BuildingUpgradeRequirement().GetCosts(), &data::BuildingUpgradeRequirement::emptyList());
}

class RequirementVerifierTest : public ::testing::Test {
 protected:
  // The state only points at the fixture's members and owns nothing. A test can therefore change a
  // member, or null one pointer in its own copy of the state, without affecting the rest.
  RequirementVerifier::PlayerState State() const { return {&buildings, &techs, &resources}; }
  // Pairs of type and level: two buildings of type 4, at levels 1 and 0, and one of type 5 at
  // level 9.
  std::vector<RequirementVerifier::OwnedBuilding> buildings{{4, 1}, {4, 0}, {5, 9}};
  // Maps technology id to level. Id 102 is present at level 0, to be told apart from 101, which is
  // absent.
  std::unordered_map<int32_t, int32_t> techs{{100, 2}, {102, 0}};
  std::unordered_map<int32_t, int64_t> resources{{0, 149}, {2, 10}};
};

TEST_F(RequirementVerifierTest, SingleRecords) {
  using data::requirement::Building;
  using data::requirement::Technology;
  // The fields are type, minimum level and quantity. No building of type 9 is owned, but asking
  // for zero of them is met.
  EXPECT_TRUE(RequirementVerifier::IsMet(Building{9, 99, 0}, State())) << "Quantity 0";
  EXPECT_FALSE(RequirementVerifier::IsMet(Building{4, 1, 2}, State())) << "only one type-4 building at level 1+";
  // Lowering the minimum level to 0 lets the second building of type 4 count, which makes up the
  // quantity of 2.
  EXPECT_TRUE(RequirementVerifier::IsMet(Building{4, 0, 2}, State()));
  EXPECT_TRUE(RequirementVerifier::IsMet(Technology{100, 2}, State()));
  EXPECT_FALSE(RequirementVerifier::IsMet(Technology{100, 3}, State()));
  EXPECT_FALSE(RequirementVerifier::IsMet(Technology{101, 0}, State())) << "never researched";
  EXPECT_FALSE(RequirementVerifier::IsMet(Technology{102, 0}, State())) << "recorded, still at level 0";
  // Holding exactly the amount asked for is enough.
  EXPECT_TRUE(RequirementVerifier::IsMet(data::requirement::Resource{0, 149}, State()));
}

TEST_F(RequirementVerifierTest, ResourcesOfOneTypeAreSummedFirst) {
  using data::requirement::Resource;
  // Each record alone would pass against the 149 held, but together they ask for 150. Checking
  // them one by one would wrongly accept the pair.
  EXPECT_FALSE(RequirementVerifier::AreMet(std::optional<std::vector<Resource>>({{0, 100}, {0, 50}}), State()));
  resources[0] = 150;
  EXPECT_TRUE(RequirementVerifier::AreMet(std::optional<std::vector<Resource>>({{0, 100}, {0, 50}}), State()));
  // Adding this value to itself would wrap to -2, which is below the 10 held and would count as
  // met. Saturating keeps the sum at the maximum, so the check fails.
  const int64_t big = std::numeric_limits<int64_t>::max();
  EXPECT_FALSE(RequirementVerifier::AreMet(std::optional<std::vector<Resource>>({{2, big}, {2, big}}), State()))
      << "a sum beyond the range saturates instead of wrapping below what is held";
}

TEST_F(RequirementVerifierTest, BundlesAndRecordsNotYetArrived) {
  data::UnlockRequirement empty;
  // An engaged but empty list asks for nothing, just like an unset one.
  empty.Buildings.emplace();
  EXPECT_TRUE(RequirementVerifier::IsMet(empty, State()));
  EXPECT_TRUE(RequirementVerifier::IsMet(data::UnlockRequirement{}, RequirementVerifier::PlayerState{}))
      << "nothing asked, nothing needed";

  data::UnlockRequirement unlock;
  // The second entry has no record. It is passed over and does not make the bundle fail.
  unlock.Buildings = std::vector<std::optional<data::requirement::Building>>{data::requirement::Building{5, 9, 1},
                                                                              std::nullopt};
  unlock.Technologies = std::vector<std::optional<data::requirement::Technology>>{data::requirement::Technology{100, 1}};
  unlock.Resources = std::vector<std::optional<data::requirement::Resource>>{data::requirement::Resource{2, 10}};
  EXPECT_TRUE(RequirementVerifier::IsMet(unlock, State()));
  auto noResearch = State();
  // A missing part of the state fails the bundle only because the bundle asks for a technology;
  // the empty bundle above passes with all three pointers null.
  noResearch.techLevels = nullptr;
  EXPECT_FALSE(RequirementVerifier::IsMet(unlock, noResearch)) << "research not received yet";
  auto noInventory = State();
  noInventory.resources = nullptr;
  EXPECT_FALSE(RequirementVerifier::IsMet(unlock, noInventory));

  data::UpgradeRequirement upgrade;
  upgrade.Buildings = std::vector<data::requirement::Building>{{4, 1, 1}};
  // The building part is met, but 11 is asked of the 10 held. One unmet part fails the whole
  // bundle.
  upgrade.Resources = std::vector<data::requirement::Resource>{{2, 11}};
  EXPECT_FALSE(RequirementVerifier::IsMet(upgrade, State()));
  upgrade.Resources->front().Amount = 10;
  EXPECT_TRUE(RequirementVerifier::IsMet(upgrade, State()));
  auto noBuildings = State();
  noBuildings.buildings = nullptr;
  EXPECT_FALSE(RequirementVerifier::IsMet(upgrade, noBuildings));
}

// The research record's requirement check is the verifier's rule: the technology researched to
// the level or above; a technology never researched, or recorded still at level 0, fails every
// requirement, a level-0 one included.
class OneResearch final : public TechSharedData {
 public:
  std::shared_ptr<const UserTechInfo> tech;
  // Only this look-up is replaced; the requirement checks called below are inherited. Null for an
  // unknown id is how they learn that a technology was never researched.
  std::shared_ptr<const UserTechInfo> GetUserTech(int32_t pTechId) const override {
    return tech && tech->TechId == pTechId ? tech : nullptr;
  }
};

TEST(TechSharedDataRequirementTest, TheResearchRecordAnswersByTheVerifiersRule) {
  OneResearch research;
  EXPECT_FALSE(research.IsRequirementMet(data::requirement::Technology{5, 0})) << "never researched";
  // The last field is the level; it is the one value that changes between the records in this
  // test.
  research.tech = std::make_shared<UserTechInfo>(UserTechInfo{5, -1.0F, 1, 0});
  EXPECT_FALSE(research.IsRequirementMet(data::requirement::Technology{5, 0})) << "still at level 0";
  EXPECT_FALSE(research.IsRequirementMet(data::requirement::Technology{5, 1}));
  research.tech = std::make_shared<UserTechInfo>(UserTechInfo{5, -1.0F, 1, 1});
  EXPECT_TRUE(research.IsRequirementMet(data::requirement::Technology{5, 0}));
  EXPECT_TRUE(research.IsRequirementMet(data::requirement::Technology{5, 1}));
  research.tech = std::make_shared<UserTechInfo>(UserTechInfo{5, -1.0F, 1, 3});
  EXPECT_TRUE(research.IsRequirementMet(data::requirement::Technology{5, 3}));
  // The first requirement is met, but technology 6 has no record, and every requirement in the
  // list has to hold.
  EXPECT_FALSE(research.AreRequirementsMet({data::requirement::Technology{5, 3}, data::requirement::Technology{6, 1}}));
  EXPECT_TRUE(research.AreRequirementsMet({}));
}

}  // namespace
}  // namespace vyk::quillon

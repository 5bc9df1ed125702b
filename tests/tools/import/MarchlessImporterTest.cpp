// The marchless mission importer over a clean run: costs, challenges, troop set-ups, static
// missions, generators and the one-time rewards.
#include <gtest/gtest.h>

#include "records/CSVToJSONUtil.h"
#include "tests/tools/import/ImportTestSupport.h"
#include "tools/import/importers/MarchlessPvEJSONData.h"

namespace vyk::import {
namespace {

using namespace testing_support;
using namespace quillon::data;
using quillon::CSVToJSONUtil;

// The input tables a test may fill, each starting with just its header row. Cells are matched to
// columns by position, so a pushed row must follow the header's order and keep an empty string for
// each blank cell.
struct MarchlessTables {
  Rows missions{{"reference", "playerTroopConfiguration", "enemyParty", "cost", "numberOfParticipants", "challenge1"}};
  Rows statics{{"reference", "enemyParty", "enemyPartyLevel", "troopRecoverPercentPerHour", "troopPercent",
                "conditionToAttempt1", "conditionToAttempt2"}};
  Rows generators{{"reference", "missionTreeRef", "quantity", "quantityBoosts", "levelMin", "levelMinBoosts", "levelMax",
                   "levelMaxBoosts"}};
  Rows packages{{"Reference", "Icon"}};
  Rows staticRewards{{"reference", "type", "subType", "amount"}};
  Rows recommendedRewards{{"recommendedReference", "type", "subType", "amount"}};

  // Reads the fields as they stand at the call, so a test pushes its rows first. The fixed tables
  // hold the names those rows may refer to: challenge "Win" leads to objective "Build", which
  // leads to condition "Ready"; troop set-up "Squad" leads to progression "Prog".
  CSVDataBag Bag() const {
    return BagWithGlobals(
        {{"Conditions.tsv", {{"Reference", "Type", "SubType", "ValueOperation", "Value"}, {"Ready", "Level", "", "Equal", "1"}}},
         {"Objectives.tsv", {{"reference", "objectiveType", "condition"}, {"Build", "Upgrade", "Ready"}}},
         {"Probability_Trees.tsv", {{"reference"}, {"Tree"}}},
         {"Mercenary_Parties.tsv", {{"Reference"}, {"Band"}}},
         {"Mercenaries_Progression.tsv", {{"Reference"}, {"Prog"}}},
         {"Marchless_Challenges.tsv", {{"reference", "objectiveReference", "rewardTree"}, {"Win", "Build", "Tree"}}},
         {"Marchless_Costs.tsv", {{"reference", "type", "subType", "amount"}, {"Cost", "Resource", "Food", "150%"}}},
         {"Marchless_Troops.tsv",
          {{"reference", "levelModifier", "levelModifierBoosts", "tier", "progressionReference"}, {"Squad", "1", "", "1", "Prog"}}},
         {"Marchless_Missions.tsv", missions},
         {"Marchless_StaticMissions.tsv", statics},
         {"Marchless_StaticRewards.tsv", staticRewards},
         {"Marchless_Generators.tsv", generators},
         {"Marchless_MissionDisplayPackage.tsv", packages},
         {"RecommendedRewards.tsv", recommendedRewards}});
  }
};

// A clean run: a cost's multiplier kept twice, the challenges up to the first gap, the troop
// set-up and the static rewards, which are also one-time rewards, before the recommended ones.
TEST(MarchlessImport, CostsChallengesAndOneTimeRewards) {
  // Set up before the importer is constructed, so that what it logs while reading the bag can be
  // checked below.
  LogCapture log;
  MarchlessTables t;
  // Replaces the whole table, header included, because the default header has a single challenge
  // column. "Paid" fills challenge1 and challenge3 around a blank challenge2; "Free" leaves its
  // cost and its challenges blank.
  t.missions = {{"reference", "playerTroopConfiguration", "enemyParty", "cost", "numberOfParticipants", "challenge1",
                 "challenge2", "challenge3"},
                {"Paid", "Squad", "Band", "Cost", "2", "Win", "", "Win"},
                {"Free", "Squad", "Band", "", "1", "", "", ""}};
  t.packages.push_back({"Paid", "icon_paid"});
  t.packages.push_back({"Free", "icon_free"});
  t.statics.push_back({"Fort", "Band", "3", "10%", "50%", "Ready", ""});
  // Two rows of the same type and subtype: they must stay two rewards, 40 and 2, and not be summed
  // to 42.
  t.staticRewards.push_back({"Fort", "Resource", "Food", "40"});
  t.staticRewards.push_back({"Fort", "Resource", "Food", "2"});
  // "Fort" also has static rewards, so this 7 has to join an existing list, while "Tip" has a
  // recommended row and nothing else.
  t.recommendedRewards.push_back({"Fort", "Resource", "Food", "7"});
  t.recommendedRewards.push_back({"Tip", "Resource", "Food", "1"});
  t.generators.push_back({"Camp", "Tree", "4", "", "1", "", "9", ""});
  CSVDataBag bag = t.Bag();
  const MarchlessPvEJSONData data(bag);
  EXPECT_EQ(log.errors, std::vector<std::string>{});

  // The maps of missions, static missions and generators are keyed by the hash of the reference,
  // while the cost and one-time reward maps take the plain name.
  const auto& paid = *data.missionsById.at(CSVToJSONUtil::GetStringHash("Paid"));
  EXPECT_EQ(paid.CostReference, "Cost");
  // ASSERT stops the test here if the size is wrong, as the next check indexes the first element.
  ASSERT_EQ(paid.cost.size(), 1u);
  EXPECT_FLOAT_EQ(paid.cost[0]->Multiplier, 1.5F) << "150% is a multiplier of 1.5";
  EXPECT_FLOAT_EQ(data.costDebugByName.at("Cost")->at(0).Value, 1.5F);
  EXPECT_EQ(data.costDebugByName.at("Cost")->at(0).Reference, "Food");
  EXPECT_EQ(paid.GetChallengeNames(), (std::vector<std::string>{"Win"})) << "an empty second column ends the run";
  EXPECT_EQ(paid.Participants, 2);
  ASSERT_EQ(paid.playerTroops.size(), 1u);
  EXPECT_EQ(paid.playerTroops[0]->MercenaryProgressionId, CSVToJSONUtil::GetStringHash("Prog"));
  const auto& free = *data.missionsById.at(CSVToJSONUtil::GetStringHash("Free"));
  EXPECT_EQ(free.CostReference, "");
  EXPECT_TRUE(free.cost.empty());
  // Both rows name "Squad", so each mission must get its own filled list and not just the first
  // one that uses the set-up.
  ASSERT_EQ(free.playerTroops.size(), 1u) << "one set-up for both";
  EXPECT_EQ(free.playerTroops[0]->Tier, paid.playerTroops[0]->Tier);

  const auto& fort = *data.staticMissionsById.at(CSVToJSONUtil::GetStringHash("Fort"));
  EXPECT_EQ(fort.EnemyLevel, 3);
  EXPECT_FLOAT_EQ(fort.TroopPercent, 0.5F);
  // The last number is the amount. "Resource" and "Food" both resolve to 1 with this bag's
  // globals.
  const std::vector<Obtainable> fortRewards = {{1, 1, 40}, {1, 1, 2}};
  EXPECT_EQ(fort.Rewards, fortRewards);
  // The order matters: the static 40 and 2 in row order, then the recommended 7.
  EXPECT_EQ(*data.oneTimeClaimRewards.at("Fort"), (std::vector<Obtainable>{{1, 1, 40}, {1, 1, 2}, {1, 1, 7}}));
  EXPECT_EQ(*data.oneTimeClaimRewards.at("Tip"), (std::vector<Obtainable>{{1, 1, 1}}));
  const auto& camp = *data.generatorsById.at(CSVToJSONUtil::GetStringHash("Camp"));
  EXPECT_EQ(camp.Quantity->Value, 4);
  EXPECT_EQ(camp.LevelMax->Value, 9);
  // The levelMaxBoosts cell is blank in the "Camp" row, so "Player" is the value given when no
  // booster is named.
  EXPECT_EQ(camp.LevelMax->BoostableBy, "Player");
  // The report names the objective's type and its condition set's types.
  EXPECT_EQ(std::vector<std::string>(data.codeRequired.ObjectiveTypes.begin(), data.codeRequired.ObjectiveTypes.end()),
            (std::vector<std::string>{"Upgrade"}));
  // "Level" is the type of "Ready", which both the objective "Build" and the first attempt
  // condition of "Fort" name, so this check does not tell which of them supplied it.
  EXPECT_TRUE(data.codeRequired.ConditionTypes.contains("Level"));
}

}  // namespace
}  // namespace vyk::import

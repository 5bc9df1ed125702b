// The research contribution tracker: points per cost index as 32-bit float products truncated,
// the cost targets of the next level, proposals kept for the same research only, the live map.

#include <gtest/gtest.h>

#include "core/DataCenter.h"
#include "data/core/AllianceGameData.h"
#include "social/alliance/ContributionTracker.h"
#include "tests/app/NullGameData.h"

namespace vyk::quillon {
namespace {

// Research 7 with three levels; level 1's costs are cost ids 1 (2.5 points a contribution) and 2
// (1.3 points), level 2's cost id 1 alone, level 3's none. Research 8 has one level. The player
// level reads 0 (no variables table), so the cost rows are those of level 0.
class ResearchData final : public testing::NullGameData {
 public:
  ResearchData() {
    data::AllianceGameDataStorage storage;
    const auto target = [](int32_t pCostId, float pRequired) {
      return data::AllianceResearchCostTarget{pCostId, std::make_shared<data::BoostableFloat>(pRequired, std::vector<int32_t>{}, "")};
    };
    data::AllianceResearch seven;
    seven.Id = 7;
    seven.dataByResearchLevel.insert_or_assign(1, data::AllianceResearchLevelData{{target(1, 100), target(2, 50)}, {}, {}});
    seven.dataByResearchLevel.insert_or_assign(2, data::AllianceResearchLevelData{{target(1, 200)}, {}, {}});
    seven.dataByResearchLevel.insert_or_assign(3, data::AllianceResearchLevelData{});
    storage.researchById.insert_or_assign(7, seven);
    data::AllianceResearch eight;
    eight.Id = 8;
    eight.dataByResearchLevel.insert_or_assign(1, data::AllianceResearchLevelData{{target(1, 10)}, {}, {}});
    storage.researchById.insert_or_assign(8, eight);
    for (const auto& [id, points] : {std::pair{1, 2.5F}, std::pair{2, 1.3F}}) {
      data::AllianceResearchCost cost;
      cost.PlayerBoostedPointContribution = std::make_shared<data::BoostableFloat>(points, std::vector<int32_t>{}, "");
      cost.Obtainable = data::Obtainable{1, 1, 100};
      data::TableMap<int32_t, std::optional<data::AllianceResearchCost>> byLevel;
      byLevel.insert_or_assign(0, cost);
      storage.researchCostsByCostIdThenLevel.insert_or_assign(id, byLevel);
    }
    alliance = std::make_shared<const AllianceGameData>(std::move(storage));
  }
  std::shared_ptr<const AllianceGameData> Alliance() const override { return alliance; }
  std::shared_ptr<const AllianceGameData> alliance;
};

class ContributionTrackerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    library::DataCenter::Create();
    tracker.Init(std::make_shared<ResearchData>(), library::DataCenter::Instance());
  }
  void TearDown() override { library::DataCenter::Destroy(); }
  ContributionTracker tracker;
};

TEST_F(ContributionTrackerTest, PointsAreFloatProductsTruncated) {
  tracker.SetCurrent(7, 0);
  for (int i = 0; i < 3; ++i) tracker.Contribute(0);
  for (int i = 0; i < 3; ++i) tracker.Contribute(1);
  EXPECT_EQ(tracker.GetPointsForIndex(0), 7) << "3 × 2.5 = 7.5";
  EXPECT_EQ(tracker.GetPointsForIndex(1), 3) << "3 × 1.3 = 3.9";
  EXPECT_EQ(tracker.GetTotalAdditionalPointsForCost(7), 10);
  EXPECT_EQ(tracker.GetAdditionalPointsForCostIndex(7, 0), 7);
  EXPECT_EQ(tracker.GetAdditionalPointsForCostIndex(8, 0), 0) << "another research";
  EXPECT_EQ(tracker.GetTotalAdditionalPointsForCost(8), 0);
  EXPECT_EQ(tracker.GetContributionsForIndex(0), 3);
  EXPECT_EQ(tracker.GetContributionsForIndex(5), 0);
  tracker.Contribute(2);
  EXPECT_EQ(tracker.GetPointsForIndex(2), 0) << "beyond the cost targets";
  EXPECT_EQ(tracker.GetPointsForIndex(-1), 0);
}

TEST_F(ContributionTrackerTest, TheSameResearchKeepsItsProposalsAndAnotherEmptiesTheLiveMap) {
  auto live = tracker.GetContributionsMap();
  tracker.SetCurrent(7, 0);
  tracker.Contribute(0);
  tracker.Contribute(0);
  tracker.SetCurrent(7, 1);  // a new level of the same research
  EXPECT_EQ(live->size(), 1U);
  ASSERT_EQ(tracker.CurrentResearchCostTargets().size(), 1U) << "the targets of level 2";
  EXPECT_EQ(tracker.GetPointsForIndex(0), 5);
  tracker.SetCurrent(7, 3);  // the maximum level: no targets
  EXPECT_TRUE(tracker.CurrentResearchCostTargets().empty());
  EXPECT_EQ(tracker.GetPointsForIndex(0), 0);
  EXPECT_EQ(tracker.GetTotalAdditionalPointsForCost(7), 0);
  tracker.SetCurrent(8, 0);
  EXPECT_TRUE(live->empty()) << "the holder's map is the tracker's";
  EXPECT_EQ(tracker.GetContributionsMap(), live);
  tracker.Contribute(0);
  tracker.RemoveContribution(0);
  EXPECT_TRUE(live->empty());
  tracker.Contribute(0);
  tracker.Clear();
  EXPECT_EQ(tracker.CurrentResearchID(), -1);
  EXPECT_FALSE(tracker.HasCurrentResearch());
  EXPECT_TRUE(live->empty());
}

}  // namespace
}  // namespace vyk::quillon

// The alliance table: banners and rank names, variables, permissions through the privileges
// table (denied unless a held condition grants them), research levels and donation requests.

#include "data/core/AllianceGameData.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "codec/tables/TableCodec.h"
#include "core/DataCenter.h"
#include "records/CSVToJSONUtil.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/GameData.h"
#include "data/core/ILevelConditionEvaluator.h"
#include "data/core/PrivilegeGameData.h"
#include "tests/app/NullGameData.h"

namespace vyk::quillon {
namespace {

using Rank = AllianceMemberRank;

// A condition holds at a level when its name is "true" or it is "Rank<N>+" with N <= level.
class RankConditions final : public ILevelConditionEvaluator {
 public:
  // Stands in for the real condition evaluator with a tiny language, so each expected answer can
  // be worked out from the condition text and the level.
  bool EvaluateAtLevel(const std::string& pCondition, int32_t pLevel) override {
    // Recorded before any return, so refused conditions are logged as well.
    asked.emplace_back(pCondition, pLevel);
    if (pCondition == "true") return true;
    // The fixed length of 6 allows exactly one digit: in "Rank4+" the digit sits at index 4 and
    // the plus at index 5. Level 4 passes, as 4 >= 4, and level 3 does not.
    if (pCondition.size() == 6 && pCondition.rfind("Rank", 0) == 0 && pCondition[5] == '+') {
      return pLevel >= pCondition[4] - '0';
    }
    // Anything else is refused, including the empty condition, so a grant can only come from a
    // condition that was understood.
    return false;
  }
  // Grows over the whole life of the object; a test that counts calls has to clear it first.
  std::vector<std::pair<std::string, int32_t>> asked;
};

// Supplies only the two tables that the permission checks below read. Both pointers start null,
// which is how a test gets the state where no table is loaded.
class PrivilegeData final : public testing::NullGameData {
 public:
  std::shared_ptr<const PrivilegeGameData> Privileges() const override { return privileges; }
  std::shared_ptr<const DisplayPackageGameData> DisplayPackages() const override { return packages; }
  std::shared_ptr<const PrivilegeGameData> privileges;
  std::shared_ptr<const DisplayPackageGameData> packages;
};

// Builds the table by encoding a storage and loading it again, so the rows pass through the same
// decoding that Create applies to any table bytes. A row may hold no condition at all (nullopt),
// which differs in storage from an empty one. A repeated name keeps its last condition.
std::shared_ptr<const PrivilegeGameData> Privileges(std::vector<std::pair<std::string, data::Text>> pRows) {
  data::PrivilegeGameDataStorage storage;
  for (auto& [name, condition] : pRows) storage.conditionByPrivilege.insert_or_assign(name, condition);
  return PrivilegeGameData::Create(codec::EncodeTable(storage));
}

// Denial is the default. A missing table, an unknown name, an empty name, an empty condition and
// an absent condition all refuse every rank, the leader included; only a condition that evaluates
// to true grants.
TEST(AllianceGameDataTest, PrivilegesAreDeniedUnlessAHeldConditionGrantsThem) {
  PrivilegeData data;
  RankConditions conditions;
  const auto all = {Rank::None, Rank::Member, Rank::IntermediateMember, Rank::SeniorMember, Rank::ViceLeader,
                    Rank::Leader};
  // Runs before any table is assigned, so it covers the null pointer; the order of this loop and
  // the assignment below matters.
  for (Rank rank : all) {
    EXPECT_FALSE(AllianceGameData::HasPermission(rank, "Disband", conditions, data)) << "no privileges table";
  }
  data.privileges = Privileges({{"Disband", std::string()},
                                {"Mail_All", std::string("true")},
                                {"Kick_Members", std::string("Rank4+")},
                                {"Set_Message", std::nullopt}});
  for (Rank rank : all) {
    // The enum's number is the level handed to the evaluator. "Rank4+" therefore holds for
    // ViceLeader (4) and Leader (5) and fails for the ranks below.
    const int32_t n = static_cast<int32_t>(rank);
    EXPECT_FALSE(AllianceGameData::HasPermission(rank, "Change_Flag", conditions, data)) << "absent, rank " << n;
    EXPECT_FALSE(AllianceGameData::HasPermission(rank, "Disband", conditions, data)) << "empty condition, rank " << n;
    EXPECT_FALSE(AllianceGameData::HasPermission(rank, "Set_Message", conditions, data)) << "no condition, rank " << n;
    EXPECT_FALSE(AllianceGameData::HasPermission(rank, "", conditions, data)) << "no name, rank " << n;
    EXPECT_TRUE(AllianceGameData::HasPermission(rank, "Mail_All", conditions, data)) << "rank " << n;
    EXPECT_EQ(AllianceGameData::HasPermission(rank, "Kick_Members", conditions, data), n >= 4) << "rank " << n;
  }
  // An empty condition and an unknown privilege read the same through this getter, so a caller
  // cannot tell them apart by it.
  EXPECT_EQ(data.privileges->GetCondition("Disband"), "");
  EXPECT_EQ(data.privileges->GetCondition("Change_Flag"), "");
  // Drops the entries left by the loops above, so that the size check counts just the one call
  // that follows.
  conditions.asked.clear();
  EXPECT_TRUE(AllianceGameData::HasPermission(Rank::ViceLeader, "Kick_Members", conditions, data));
  ASSERT_EQ(conditions.asked.size(), 1u);
  EXPECT_EQ(conditions.asked[0], (std::pair<std::string, int32_t>("Rank4+", 4))) << "evaluated at the rank's number";

  // Lists every privilege with its answer, refused ones included as false, in the order of the
  // rows rather than by name.
  const auto answers = AllianceGameData::GetAllPermissionsForRank(Rank::Leader, conditions, data);
  std::vector<std::pair<std::string, bool>> listed;
  for (const auto& [name, value] : answers) listed.emplace_back(name, value.ToBoolean());
  EXPECT_EQ(listed, (std::vector<std::pair<std::string, bool>>{
                        {"Disband", false}, {"Mail_All", true}, {"Kick_Members", true}, {"Set_Message", false}}));
}

// Two gates must both open: the acting rank holds the privilege, and it stands above the target's
// rank. Equal ranks fail even for a leader.
TEST(AllianceGameDataTest, ActionsOnAnotherMemberNeedARankAboveTheTarget) {
  PrivilegeData data;
  RankConditions conditions;
  data.privileges = Privileges({{"Kick_Members", std::string("Rank4+")},
                                {"Promote_Members", std::string("Rank4+")},
                                {"Demote_Members", std::string("Rank5+")}});
  struct Case {
    const char* what;
    // The checks share one signature, so a function pointer lets a single table drive all of them.
    bool (*check)(Rank, Rank, ILevelConditionEvaluator&, const IGameData&);
    Rank rank, target;
    bool expect;
  };
  // A rank-less target separates the actions: a vice leader may kick one, yet even a leader may
  // not promote one. The combined check needs both privileges despite the "Or" in its name: a vice
  // leader (4) passes "Rank4+" for promoting but fails "Rank5+" for demoting, so the answer is
  // false.
  const Case cases[] = {
      {"kick a rank-less member", &AllianceGameData::CanKickTarget, Rank::ViceLeader, Rank::None, true},
      {"kick an equal", &AllianceGameData::CanKickTarget, Rank::ViceLeader, Rank::ViceLeader, false},
      {"kick without the privilege", &AllianceGameData::CanKickTarget, Rank::SeniorMember, Rank::Member, false},
      {"promote a leader", &AllianceGameData::CanPromoteTarget, Rank::Leader, Rank::Leader, false},
      {"promote a rank-less member", &AllianceGameData::CanPromoteTarget, Rank::Leader, Rank::None, false},
      {"promote a member", &AllianceGameData::CanPromoteTarget, Rank::ViceLeader, Rank::Member, true},
      {"demote without the privilege", &AllianceGameData::CanDemoteTarget, Rank::ViceLeader, Rank::Member, false},
      {"demote a member", &AllianceGameData::CanDemoteTarget, Rank::Leader, Rank::Member, true},
      {"promote but not demote", &AllianceGameData::CanPromoteOrDemoteTarget, Rank::ViceLeader, Rank::Member, false},
      {"promote and demote", &AllianceGameData::CanPromoteOrDemoteTarget, Rank::Leader, Rank::SeniorMember, true},
      {"promote and demote an equal", &AllianceGameData::CanPromoteOrDemoteTarget, Rank::Leader, Rank::Leader, false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.check(c.rank, c.target, conditions, data), c.expect) << c.what;
}

// Whether a permission is listed depends on its display package, looked up by privilege name, and
// on that package's preview condition at the given rank.
TEST(AllianceGameDataTest, DisplayedPermissionsFollowThePackagesPreviewConditions) {
  PrivilegeData data;
  RankConditions conditions;
  // The rows are chosen to pull the two conditions apart: Rename_Ranks has an empty privilege
  // condition yet is listed, while Disband is granted to all yet is not. Set_Language gets no
  // package below.
  data.privileges = Privileges({{"Mail_All", std::string("true")},
                                {"Disband", std::string("true")},
                                {"Set_Language", std::string("true")},
                                {"Rename_Ranks", std::string()}});
  data::DisplayPackageDataStorage packages;
  // Adds a package holding the given values plus its own name; the name is written last, so it
  // wins over a "Name" among the values.
  auto add = [&](const std::string& pName, std::vector<std::pair<std::string, std::string>> pValues) {
    data::DisplayPackageData package;
    for (auto& [key, value] : pValues) package.contents.insert_or_assign(key, value);
    package.contents.insert_or_assign("Name", pName);
    // Packages are keyed by the hash of their name. A key made any other way would not be found
    // from the privilege name, and the package would drop out of the list.
    packages.generalPackages.insert_or_assign(CSVToJSONUtil::GetStringHash(pName), package);
  };
  add("Mail_All", {{"PreviewAllianceCondition", "Rank3+"}});
  add("Disband", {{"PreviewAllianceCondition", ""}});
  add("Rename_Ranks", {{"PreviewAllianceCondition", "Rank1+"}});
  data.packages = DisplayPackageGameData::Create(codec::EncodeTable(packages));
  auto names = [&](Rank pRank) {
    std::vector<std::string> shown;
    for (const auto& package : AllianceGameData::GetAllDisplayedPermissionsForRank(pRank, conditions, data)) {
      shown.push_back(package.Get("Name"));
    }
    return shown;
  };
  // A leader is at level 5, so both "Rank3+" and "Rank1+" hold.
  EXPECT_EQ(names(Rank::Leader), (std::vector<std::string>{"Mail_All", "Rename_Ranks"}))
      << "the preview condition decides, not the privilege's own; no package or an empty preview is skipped";
  // A plain member satisfies "Rank1+" but not "Rank3+", so Mail_All drops out.
  EXPECT_EQ(names(Rank::Member), (std::vector<std::string>{"Rename_Ranks"}));
}

// Shared rows for the tests below. It returns a fresh value each time, so a test may alter its
// copy without touching the others. The ids are linked: a change to one row can break lookups that
// go through another.
data::AllianceGameDataStorage Storage() {
  data::AllianceGameDataStorage storage;
  // The arrays are optional, and must be given a value before `->` may be used on them.
  storage.allianceBannerData.emplace();
  // Id 7 comes before 3 on purpose, so that a list sorted by id would fail the order check.
  storage.allianceBannerData->push_back({7, std::string("banner_lion")});
  storage.allianceBannerData->push_back({3, std::nullopt});
  storage.allianceRankNameStyleData.emplace();
  // Rank names run from the highest rank down: "R5" at index 0 belongs to rank 5 and "R1" at index
  // 4 to rank 1.
  storage.allianceRankNameStyleData->push_back(
      AllianceGameData::MakeRankNameStyle(1, "classic", "Style_Classic", {"R5", "R4", "R3", "R2", "R1"}));
  storage.allianceRankNameStyleData->push_back({2, std::string("bare"), std::string("Style_Bare"), std::nullopt});
  // The amount 4, the boost id 9 and "Alliance" all differ from the values expected of a default
  // variable, so a failed lookup cannot pass for a hit.
  storage.allianceVariableByName.insert_or_assign(
      "MaxMercenariesInReinforcement",
      data::AllianceVariable{std::string("MaxMercenariesInReinforcement"),
                             CSVToJSONUtil::GetStringHash("MaxMercenariesInReinforcement"),
                             std::make_shared<data::BoostableLong>(4, std::vector<int32_t>{9}, "Alliance")});
  // Research 50 is stored before 40, again to tell stored order from sorted order.
  data::AllianceResearch research{std::string("Tactics"), 50, {}};
  data::AllianceResearchLevelData level;
  level.costTargets.push_back({11, std::make_shared<data::BoostableFloat>()});
  level.costTargets.push_back({12, std::make_shared<data::BoostableFloat>()});
  for (int32_t levelId : {1, 2, 5}) research.dataByResearchLevel.insert_or_assign(levelId, level);
  // Replaces the level 5 data that the loop just stored. The key stays with no value, so level 5
  // still counts as a level although it has no data; doing this before the loop would be undone by
  // it.
  research.dataByResearchLevel.insert_or_assign(5, std::nullopt);
  storage.researchById.insert_or_assign(50, research);
  storage.researchById.insert_or_assign(40, data::AllianceResearch{std::string("Walls"), 40, {}});
  // Costs are found by cost id and then level. Only id 11 at level 10 exists, so cost id 12,
  // though named by the research levels, has no cost to find.
  data::Map<int32_t, std::optional<data::AllianceResearchCost>> costs;
  costs.insert_or_assign(10, data::AllianceResearchCost{nullptr, data::Obtainable{1, 2, 300}});
  storage.researchCostsByCostIdThenLevel.insert_or_assign(11, costs);
  data::AllianceRequestBucket bucket{std::string("Food"), 6, {}};
  // The request names two lists by id, 100 for what is asked and 200 for what is given, and an
  // amount level of 2. Reading level 2 under each id gives one entry to ask for and two to give.
  bucket.requests.push_back({std::string(), 100, 200, std::make_shared<data::BoostableInt>(2, std::vector<int32_t>{}, "Player"),
                             nullptr});
  // Leads nowhere on either side: id 100 has no level 7, and id 999 has no lists at all.
  bucket.requests.push_back({std::string("Rank3+"), 100, 999, std::make_shared<data::BoostableInt>(7, std::vector<int32_t>{}, "Player"),
                             nullptr});
  storage.requestById.insert_or_assign(8, bucket);
  data::Map<int32_t, std::optional<std::vector<data::Obtainable>>> asks;
  asks.insert_or_assign(2, std::vector<data::Obtainable>{{1, 4, 1000}});
  storage.requestObtainablesByIdThenLevel.insert_or_assign(100, asks);
  data::Map<int32_t, std::optional<std::vector<data::Obtainable>>> gives;
  gives.insert_or_assign(2, std::vector<data::Obtainable>{{3, 5, 1}, {3, 6, 2}});
  storage.requestObtainablesByIdThenLevel.insert_or_assign(200, gives);
  return storage;
}

// Text getters answer unknown ids with an empty string, the same as for a row without text;
// GetBannerData tells the two apart by returning null for an unknown id.
TEST(AllianceGameDataTest, BannersRankNamesAndVariables) {
  const auto table = AllianceGameData::Create(codec::EncodeTable(Storage()));
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->GetBannerSpriteName(7), "banner_lion");
  EXPECT_EQ(table->GetBannerSpriteName(3), "") << "a banner without image";
  EXPECT_EQ(table->GetBannerSpriteName(99), "");
  EXPECT_EQ(table->GetBannerData(99), nullptr);
  ASSERT_EQ(table->GetBannerList().size(), 2u);
  EXPECT_EQ(table->GetBannerList()[0].ID, 7) << "file order";

  EXPECT_EQ(table->GetRankStyleTextID(1), "Style_Classic");
  EXPECT_EQ(table->GetRankTextID(1, 5), "R5") << "the first text id names the leader";
  EXPECT_EQ(table->GetRankTextID(1, 1), "R1");
  // Rank 0 means no rank, so it has no text id even in a style with all five names.
  EXPECT_EQ(table->GetRankTextID(1, 0), "");
  EXPECT_EQ(table->GetRankTextID(2, 3), "") << "a style without rank names";
  EXPECT_EQ(table->GetRankStyleTextID(9), "") << "an unknown style";
  EXPECT_EQ(table->GetRankTextID(9, 3), "");

  // The constant has to hold exactly the stored name; otherwise the lookup would fall back to the
  // default, whose amount is 0 instead of 4.
  const auto stored = table->GetVariable(data::AllianceVariable::MAX_MERCS_IN_REINFORCMENET_VAR);
  ASSERT_NE(stored.BoostableLong, nullptr);
  EXPECT_EQ(stored.BoostableLong->Value, 4);
  // A miss is not an error: the result carries the requested name and its hash, with an amount of
  // 0 and no boosts.
  const auto missing = table->GetVariable(data::AllianceVariable::MAX_MERCS_PER_RALLY_VARNAME);
  EXPECT_EQ(missing.Name, "MaxMercenariesPerRally");
  EXPECT_EQ(missing.Id, CSVToJSONUtil::GetStringHash("MaxMercenariesPerRally"));
  ASSERT_NE(missing.BoostableLong, nullptr);
  EXPECT_EQ(missing.BoostableLong->Value, 0);
  EXPECT_TRUE(missing.BoostableLong->GetBoostIds().empty());
  EXPECT_EQ(missing.BoostableLong->BoostableBy, "Player");
  // Compares pointers, not amounts: two different missing names must hand out the very same
  // default object.
  EXPECT_EQ(table->GetVariable("Other").BoostableLong, missing.BoostableLong) << "misses share one default";
  // An empty name is the exception to the fallback and throws.
  EXPECT_THROW(table->GetVariable(""), std::exception);
}

// Ids must be unique within banners and within rank name styles; a repeat refuses the whole load
// rather than letting one row win.
TEST(AllianceGameDataTest, RepeatedBannerOrStyleIdsFailTheTable) {
  auto banners = Storage();
  banners.allianceBannerData->push_back({7, std::string("again")});
  try {
    AllianceGameData::Create(codec::EncodeTable(banners));
    FAIL() << "a repeated banner id was taken";
  } catch (const GameDataLoadError& error) {
    // Searches for a part of the message, so text around it may change, but the table, the fault
    // and the key must be named.
    EXPECT_NE(std::string(error.what()).find("AllianceData banners: two rows have the key '7'"), std::string::npos) << error.what();
  }
  // Starts from fresh rows, so the repeated style id is the only reason this load can fail.
  auto styles = Storage();
  styles.allianceRankNameStyleData->push_back({1, std::nullopt, std::nullopt, std::nullopt});
  EXPECT_THROW(AllianceGameData::Create(codec::EncodeTable(styles)), GameDataLoadError);
  EXPECT_THROW(AllianceGameData::Create("\x0a\xff"), GameDataLoadError) << "a damaged file";
  data::AllianceGameDataStorage empty;
  const auto table = AllianceGameData::Create(codec::EncodeTable(empty));
  EXPECT_TRUE(table->GetBannerList().empty()) << "absent arrays count as empty";
}

TEST(AllianceGameDataTest, ResearchLevelsAndCosts) {
  const auto table = AllianceGameData::Create(codec::EncodeTable(Storage()));
  // Filled beforehand to show that the call replaces the contents instead of appending to them.
  std::vector<int32_t> ids{1, 2, 3};
  table->GetAllianceResearchIDs(ids);
  EXPECT_EQ(ids, (std::vector<int32_t>{50, 40}));
  const auto* research = table->GetAllianceResearch(50);
  ASSERT_NE(research, nullptr);
  // Level 5 adds to the count although it has no data, which gives 3. The result is therefore no
  // valid level id by itself: here level 3 does not exist.
  EXPECT_EQ(AllianceGameData::GetMaxLevel(*research), 3) << "levels 1, 2 and 5: the count, not the highest";
  EXPECT_EQ(AllianceGameData::GetMaxLevel(*table->GetAllianceResearch(40)), 0);
  EXPECT_EQ(AllianceGameData::GetLevelData(*research, 3), nullptr);
  EXPECT_EQ(AllianceGameData::GetLevelData(*research, 5), nullptr) << "stored absent";
  // The pointer is null for a level that is not stored and for unknown research alike, so it has
  // to be checked before use.
  ASSERT_NE(table->GetAllianceResearchCostTargets(50, 2), nullptr);
  EXPECT_EQ(table->GetAllianceResearchCostTargets(50, 2)->size(), 2u);
  EXPECT_EQ(table->GetAllianceResearchCostTargets(50, 3), nullptr);
  EXPECT_EQ(table->GetAllianceResearchCostTargets(51, 1), nullptr);
  ASSERT_NE(table->GetAllianceResearchCost(11, 10), nullptr);
  EXPECT_EQ(table->GetAllianceResearchCost(11, 10)->Obtainable, (data::Obtainable{1, 2, 300}));
  EXPECT_EQ(table->GetAllianceResearchCost(11, 9), nullptr);
  EXPECT_EQ(table->GetAllianceResearchCost(12, 10), nullptr);
}

// A request's level comes from a boostable amount. The stored requests list no boost ids and the
// data center is newly made, so the level stays at the base value of 2.
TEST(AllianceGameDataTest, RequestAmountsAtTheBoostedLevel) {
  const auto table = AllianceGameData::Create(codec::EncodeTable(Storage()));
  library::DataCenter dataCenter;
  std::vector<int32_t> buckets{5};
  table->GetAllianceRequestBucketIds(buckets);
  EXPECT_EQ(buckets, std::vector<int32_t>{8});
  ASSERT_NE(table->GetRequestById(8), nullptr);
  EXPECT_EQ(table->GetRequestById(8)->EnergyId, 6);
  EXPECT_EQ(table->GetRequestById(9), nullptr);
  EXPECT_EQ(table->GetRequestObtainables(8, 0, dataCenter), (std::vector<data::Obtainable>{{1, 4, 1000}}));
  // Comparing addresses shows that both overloads return a reference into the table, not a copy.
  // Such a reference is valid only while the table lives.
  EXPECT_EQ(&table->GetRequestObtainables(8, 0, dataCenter),
            &table->GetRequestObtainables(table->GetRequestById(8)->requests[0], dataCenter))
      << "the stored list itself";
  EXPECT_EQ(table->GetRequestContributionObtainables(8, 0, dataCenter),
            (std::vector<data::Obtainable>{{3, 5, 1}, {3, 6, 2}}));
  // In order: a request whose levels are not stored, an index just past the two requests, a
  // negative index, and an unknown bucket. Each gives an empty list, not an exception, in both
  // directions.
  for (auto [id, index] : {std::pair{8, 1}, std::pair{8, 2}, std::pair{8, -1}, std::pair{9, 0}}) {
    EXPECT_TRUE(table->GetRequestObtainables(id, index, dataCenter).empty()) << id << "/" << index;
    EXPECT_TRUE(table->GetRequestContributionObtainables(id, index, dataCenter).empty()) << id << "/" << index;
  }
}

}  // namespace
}  // namespace vyk::quillon

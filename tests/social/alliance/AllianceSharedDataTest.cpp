// The shared alliance record: the research list rebuilt from the server's state and the game
// data's research table, the member map, and the server-record mapping.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "social/alliance/AllianceSharedDataInternal.h"
#include "tests/social/SocialTestSupport.h"

namespace vyk::quillon {
namespace {

using network::servermessages::AllianceResearchServerData;
using network::servermessages::AllianceResearchServerDataItem;

// Feeds hand-built server messages and a small game data table to a real
// AllianceSharedDataInternal and checks what its readers get back. UpdateAllianceResearch takes
// the server's state together with the table, so the research tests pass both and compare the
// outcome through IdsAndOrders, which flattens the list to id and sort order pairs without
// changing its sequence. The membership test drives the Receive methods and then the reset, and
// the last test checks the rounding of powers alone and through FromServer.
std::vector<std::pair<int32_t, int32_t>> IdsAndOrders(const AllianceSharedDataInternal& pRecord) {
  std::vector<std::pair<int32_t, int32_t>> out;
  for (const auto& research : pRecord.GetAllianceResearchList()) out.emplace_back(research->Id, research->SortOrder);
  return out;
}

TEST(AllianceSharedDataTest, ResearchOrderNumbersSkipTheServersAndTheListReadsHighestFirst) {
  socialtest::AllianceData data({11, 12, 13, 14});
  AllianceSharedDataInternal record;
  AllianceResearchServerData server;
  server.Order.emplace();
  // The key is the sort number and the value the research id: 13 takes 0 and 11 takes 2. The
  // unlisted 12 and 14 fill the free numbers 1 and 3 in table order, so highest first the list
  // reads 14, 11, 12, 13.
  server.Order->insert_or_assign(0, 13);
  server.Order->insert_or_assign(2, 11);
  server.Items.emplace();
  AllianceResearchServerDataItem item;
  item.Id = 12;
  item.Level = 3;
  item.Contributions.emplace();
  // Points are keyed by index, with index 1 left out on purpose: the total is 40 + 2 = 42 and the
  // gap reads 0.
  item.Contributions->insert_or_assign(0, 40);
  item.Contributions->insert_or_assign(2, 2);
  server.Items->insert_or_assign(12, item);
  server.Items->insert_or_assign(99, item);  // unknown to the game data: dropped
  record.UpdateAllianceResearch(server, &data);
  using P = std::pair<int32_t, int32_t>;
  EXPECT_EQ(IdsAndOrders(record), (std::vector<P>{{14, 3}, {11, 2}, {12, 1}, {13, 0}}));
  auto twelve = record.GetAllianceResearch(12);
  ASSERT_NE(twelve, nullptr);
  EXPECT_EQ(twelve->Level, 3);
  EXPECT_EQ(twelve->GetTotalPoints(), 42);
  EXPECT_EQ(twelve->GetPointsForIndex(2), 2);
  EXPECT_EQ(twelve->GetPointsForIndex(1), 0);
  EXPECT_EQ(record.GetAllianceResearch(14)->GetTotalPoints(), 0) << "no points";
  EXPECT_EQ(record.GetAllianceResearch(99), nullptr);

  auto copy = record.GetAllianceResearchList();
  copy.clear();
  EXPECT_EQ(record.GetAllianceResearchList().size(), 4U) << "readers get a copy";

  // An update replaces the earlier state instead of merging into it, so research 12 falls from
  // level 3 back to 0.
  record.UpdateAllianceResearch(AllianceResearchServerData{}, &data);
  EXPECT_EQ(IdsAndOrders(record), (std::vector<P>{{14, 3}, {13, 2}, {12, 1}, {11, 0}}))
      << "without server state: levels 0, orders in table order, list reversed";
  EXPECT_EQ(record.GetAllianceResearch(12)->Level, 0);
}

TEST(AllianceSharedDataTest, AResearchOrderedTwiceKeepsItsFirstNumberAndBothNumbersStayTaken) {
  socialtest::AllianceData data({1, 2, 3});
  AllianceSharedDataInternal record;
  AllianceResearchServerData server;
  server.Order.emplace();
  // Research 1 is inserted under 5 and then under 0. It keeps 5, the first one inserted although 0
  // is lower, and 0 is not handed out again, so 2 and 3 get 1 and 2.
  server.Order->insert_or_assign(5, 1);
  server.Order->insert_or_assign(0, 1);
  record.UpdateAllianceResearch(server, &data);
  using P = std::pair<int32_t, int32_t>;
  EXPECT_EQ(IdsAndOrders(record), (std::vector<P>{{1, 5}, {3, 2}, {2, 1}}));
}

TEST(AllianceSharedDataTest, AllianceIdsOfZeroOrBelowChangeNothingAndResetKeepsTheResearch) {
  socialtest::AllianceData data({1});
  AllianceSharedDataInternal record;
  int raised = 0;
  // Attached before the first call, so that an event raised for a refused id would be counted.
  record.OnAllianceInfoChangedEvent = [&](const std::shared_ptr<AllianceInfo>&) { ++raised; };
  for (int64_t id : {int64_t{0}, int64_t{-5}}) {
    auto info = std::make_shared<AllianceInfo>();
    info->AllianceId = id;
    record.ReceiveMyAllianceInfo(info);
  }
  EXPECT_EQ(record.MyAllianceId(), -1);
  EXPECT_EQ(record.MyAllianceInfo(), nullptr);
  EXPECT_EQ(raised, 0);

  auto info = std::make_shared<AllianceInfo>();
  info->AllianceId = 77;
  record.ReceiveMyAllianceInfo(info);
  EXPECT_EQ(record.MyAllianceId(), 77);
  EXPECT_EQ(raised, 1);
  record.UpdateAllianceResearch(AllianceResearchServerData{}, &data);

  auto member = std::make_shared<AllianceMemberInfo>();
  // The id does not fit in 32 bits, so a narrowing anywhere on the way would lose the member.
  member->UserId = 5'000'000'001;
  member->Rank = 2;
  record.ReceiveMyAllianceMemberInfo(member);
  // A second object with the same user id: the map must swap the pointer, not write into the
  // object a reader may still hold.
  auto replacement = std::make_shared<AllianceMemberInfo>(*member);
  replacement->Rank = 3;
  record.ReceiveMyAllianceMemberInfo(replacement);
  EXPECT_EQ(member->Rank, 2) << "a reader holding the old object keeps the old values";
  EXPECT_EQ(record.GetMemberRank(5'000'000'001), AllianceMemberRank::SeniorMember);
  record.UpdateMemberRank(42, 4);
  EXPECT_EQ(record.MyAllianceMemberInfo().size(), 1U) << "an unknown id changes nothing";

  record.ResetMyAllianceInfo();
  EXPECT_EQ(record.MyAllianceId(), -1);
  EXPECT_FALSE(record.IsUserAnAlly(5'000'000'001));
  EXPECT_EQ(record.GetMemberRank(5'000'000'001), AllianceMemberRank::None);
  EXPECT_EQ(record.GetAllianceResearchList().size(), 1U) << "research survives the reset";
}

TEST(AllianceSharedDataTest, ServerPowersRoundHalfToEvenAndSaturate) {
  struct Case {
    double power;
    int64_t rounded;
  } cases[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {1234.49, 1234}, {0.5, 0}, {1.5, 2},
               {1e30, std::numeric_limits<int64_t>::max()}, {-1e30, std::numeric_limits<int64_t>::min()}};
  // Ties go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. 1e30 lies far outside int64_t,
  // where a plain cast is undefined, hence the expected limits.
  for (const auto& c : cases) EXPECT_EQ(RoundPower(c.power), c.rounded) << c.power;
  network::servermessages::AllianceData data;
  data.AllianceId = 9;
  data.AlliancePower = 12345.5F;
  data.Requirements = std::make_shared<network::servermessages::AllianceRequirementsData>();
  data.Requirements->PlayerPower = 1000.5;
  auto info = AllianceInfo::FromServer(data);
  EXPECT_EQ(info->AlliancePower, 12346);
  EXPECT_EQ(info->PowerRequired, 1000);
}

}  // namespace
}  // namespace vyk::quillon

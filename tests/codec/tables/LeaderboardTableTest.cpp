// The leaderboard table ("Leaderboard.bytes"): golden vectors computed
// independently from the wire rules, reward order, default members, absent
// rows, duplicate and missing names, a protoc fixture both ways and the key
// table rows.
#include <any>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "codec/model/KeyListsA.h"
#include "codec/model/QuillonProtobufSerializerInternal.h"
#include "tests/codec/tables/TableFixtureSupport.h"

#if VYK_CODEC_TABLE_MIRROR
#include "GameTablesA.pb.h"
#endif

namespace vyk::codec {
namespace {

using namespace vyk::quillon::data;
using namespace tabletest;
using testing::Hex;
using testing::ToHex;
using Model = quillon::serialization::QuillonProtobufSerializerInternal;
namespace entries = quillon::serialization::entries;

TEST(LeaderboardTables, GoldenVectors) {
  ExpectGolden({
      {"a fresh storage writes nothing", [] { return EncodeTable(LeaderboardGameDataStorage{}); }, ""},
      {"a reward with all members default is an empty message", [] { return EncodeTable(LeaderboardReward{}); },
       ""},
      {"a negative rank threshold is a 10-byte varint; a percentage of 0 is skipped",
       [] { return EncodeTable(LeaderboardReward{-1, 0.0F, std::string("t"), 2}); },
       "08 ff ff ff ff ff ff ff ff ff 01 1a 01 74 20 02"},
      {"a percentage is fixed32", [] { return EncodeTable(LeaderboardReward{0, 0.1F, std::nullopt, 0}); },
       "15 cd cc cc 3d"},
      {"a percentage of -0 is skipped", [] { return EncodeTable(LeaderboardReward{0, -0.0F, std::nullopt, 0}); },
       ""},
      {"rewards in list order",
       [] {
         LeaderboardRewardsData table;
         table.Reference = "r";
         table.orderedRewards = {{1, 0.0F, std::nullopt, 0}, {2, 0.0F, std::nullopt, 0}};
         return EncodeTable(table);
       },
       "0a 01 72 12 02 08 01 12 02 08 02"},
      {"objectives are gift bar objective records; an empty update type is written",
       [] {
         LeaderboardStandaloneData board;
         board.objectives.push_back({std::string("o"), 5});
         board.UpdateType = "";
         return EncodeTable(board);
       },
       "2a 05 0a 01 6f 10 05 32 00"},
      {"an absent row is written as its name alone",
       [] {
         LeaderboardGameDataStorage storage;
         storage.standaloneLeaderboardByName.try_emplace("a", std::nullopt);
         storage.leaderboardRewardsByName.try_emplace("b", LeaderboardRewardsData{});
         return EncodeTable(storage);
       },
       "0a 03 0a 01 61 12 05 0a 01 62 12 00"},
  });
}

TEST(LeaderboardTables, ReadShapes) {
  const auto empty = DecodeHex<LeaderboardGameDataStorage>("");
  EXPECT_TRUE(empty.standaloneLeaderboardByName.empty());
  EXPECT_TRUE(empty.leaderboardRewardsByName.empty());

  const auto reward = DecodeHex<LeaderboardReward>("");
  EXPECT_EQ(reward.RankThreshold, 0);
  EXPECT_EQ(reward.RankPercentThreshold, 0.0F);
  EXPECT_FALSE(reward.RewardTree.has_value());
  EXPECT_EQ(reward.Level, 0);
  const auto negative = DecodeHex<LeaderboardReward>("08 ff ff ff ff ff ff ff ff ff 01 1a 01 74 20 02");
  EXPECT_EQ(negative.RankThreshold, -1);
  EXPECT_EQ(negative.RewardTree, "t");
  EXPECT_EQ(negative.Level, 2);

  // Rewards read back in file order, also across two runs.
  const auto table = DecodeHex<LeaderboardRewardsData>("12 02 08 03 0a 01 72 12 02 08 01 12 02 08 02");
  ASSERT_EQ(table.orderedRewards.size(), 3U);
  EXPECT_EQ(table.orderedRewards[0].RankThreshold, 3);
  EXPECT_EQ(table.orderedRewards[1].RankThreshold, 1);
  EXPECT_EQ(table.orderedRewards[2].RankThreshold, 2);

  const auto storage = DecodeHex<LeaderboardGameDataStorage>("0a 03 0a 01 61 12 05 0a 01 62 12 00");
  EXPECT_FALSE(storage.standaloneLeaderboardByName.at("a").has_value());
  ASSERT_TRUE(storage.leaderboardRewardsByName.at("b").has_value());
  EXPECT_TRUE(storage.leaderboardRewardsByName.at("b")->orderedRewards.empty());

  ExpectFailures({
      {"a leaderboard name twice", Decoder<LeaderboardGameDataStorage>(), Hex("0a 03 0a 01 61 0a 03 0a 01 61"),
       "repeats a key"},
      {"a reward table name twice", Decoder<LeaderboardGameDataStorage>(), Hex("12 03 0a 01 61 12 03 0a 01 61"),
       "repeats a key"},
      {"a leaderboard entry without its name", Decoder<LeaderboardGameDataStorage>(), Hex("0a 02 12 00"), "no key"},
      {"a reward table entry without its name", Decoder<LeaderboardGameDataStorage>(), Hex("12 00"), "no key"},
      {"a rank threshold as fixed32", Decoder<LeaderboardRewardsData>(), Hex("12 05 0d 00 00 00 00"),
       "arrived as fixed32"},
  });
}

TEST(LeaderboardTables, Fixture) {
  const auto boards = DecodeFixture<LeaderboardGameDataStorage>("leaderboards");
  ASSERT_EQ(boards.standaloneLeaderboardByName.size(), 2U);
  const LeaderboardStandaloneData& power = *boards.standaloneLeaderboardByName.at("lb_power");
  EXPECT_EQ(power.LeaderboardRewardsName, "rewards_power");
  EXPECT_EQ(power.Condition, std::string());
  ASSERT_EQ(power.objectives.size(), 2U);
  EXPECT_EQ(power.objectives[0].Points, 10);
  EXPECT_EQ(power.objectives[1].Objective, "obj_kills");
  EXPECT_EQ(power.UpdateType, "Realtime");
  EXPECT_FALSE(boards.standaloneLeaderboardByName.at("lb_gone").has_value());
  const auto& rewards = boards.leaderboardRewardsByName.at("rewards_power")->orderedRewards;
  ASSERT_EQ(rewards.size(), 4U);
  EXPECT_EQ(rewards[0].Level, 3);
  EXPECT_EQ(rewards[1].RankPercentThreshold, 0.05F);
  EXPECT_EQ(rewards[2].RankThreshold, -1);
  EXPECT_EQ(rewards[2].RewardTree, std::string());
  EXPECT_FALSE(rewards[3].RewardTree.has_value());
  EXPECT_TRUE(boards.leaderboardRewardsByName.at("")->orderedRewards.empty());
  ExpectProtocReadsTheSame<VYK_TABLE_MIRROR(LeaderboardGameDataStorage)>("leaderboards", boards);
}

TEST(LeaderboardKeys, EveryRecordAndEntryHasItsKey) {
  for (const int32_t key : {107, 108, 109, 110, 310, 311}) {
    EXPECT_TRUE(Model::HasCodec(key)) << key << " " << Model::TypeNameOfKey(key);
  }
  EXPECT_EQ(Model::GetKeyImpl<LeaderboardGameDataStorage>(), 107);
  EXPECT_EQ(Model::GetKeyImpl<LeaderboardReward>(), 110);

  std::string out;
  {
    WireWriter writer(out);
    LeaderboardStandaloneData board;
    board.Calendar = "c";
    Model::Serialize(310, entries::StringToLeaderboard(std::string("a"), board), writer);
    Model::Serialize(311, entries::StringToLeaderboardRewards(std::nullopt, std::nullopt), writer);
  }
  EXPECT_EQ(ToHex(out), "0a 01 61 12 03 12 01 63");  // an absent key and value write nothing
  {
    // A second field 2 fills the same leaderboard; the last key wins.
    const std::string bytes = Hex("12 03 0a 01 78 12 05 2a 03 0a 01 6f 0a 01 6b");
    WireReader reader(bytes);
    const auto entry = std::any_cast<entries::StringToLeaderboard>(Model::Deserialize(310, {}, reader));
    EXPECT_EQ(entry.first, "k");
    EXPECT_EQ(entry.second->Reference, "x");
    ASSERT_EQ(entry.second->objectives.size(), 1U);
    EXPECT_EQ(entry.second->objectives[0].Objective, "o");
  }
}

}  // namespace
}  // namespace vyk::codec

// Field tables of the leaderboard table ("Leaderboard.bytes").
#include "codec/tables/TableDescriptors.h"

namespace vyk::codec {

using namespace quillon::data;

namespace {

// Maps the members of the leaderboard records to protobuf fields, so that the shared codec can
// write and read them. The storage record is the root and holds two maps. Rewards are records with
// a table of their own, and each record type needs both a field table and a descriptor line.
constexpr FieldDescriptor kLeaderboardGameDataStorage[] = {
    VYK_CODEC_FIELD(LeaderboardGameDataStorage, standaloneLeaderboardByName, 1, LengthDelimited, Required, Map),
    VYK_CODEC_FIELD(LeaderboardGameDataStorage, leaderboardRewardsByName, 2, LengthDelimited, Required, Map),
};

// The field number identifies a value in stored bytes. Changing one makes existing files miss this
// member or fill another.
constexpr FieldDescriptor kLeaderboardStandaloneData[] = {
    VYK_CODEC_FIELD(LeaderboardStandaloneData, Reference, 1, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(LeaderboardStandaloneData, Calendar, 2, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(LeaderboardStandaloneData, LeaderboardRewardsName, 3, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(LeaderboardStandaloneData, Condition, 4, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(LeaderboardStandaloneData, objectives, 5, LengthDelimited, Required, List),
    VYK_CODEC_FIELD(LeaderboardStandaloneData, UpdateType, 6, LengthDelimited, Required, Single),
};

constexpr FieldDescriptor kLeaderboardRewardsData[] = {
    VYK_CODEC_FIELD(LeaderboardRewardsData, Reference, 1, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(LeaderboardRewardsData, orderedRewards, 2, LengthDelimited, Required, List),
};

// The two thresholds differ on the wire: 150 in RankThreshold is 08 96 01, while
// RankPercentThreshold takes tag 15 and four bytes whatever its value.
constexpr FieldDescriptor kLeaderboardReward[] = {
    VYK_CODEC_FIELD(LeaderboardReward, RankThreshold, 1, Varint, Optional, Single),
    VYK_CODEC_FIELD(LeaderboardReward, RankPercentThreshold, 2, Fixed32, Optional, Single),
    VYK_CODEC_FIELD(LeaderboardReward, RewardTree, 3, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(LeaderboardReward, Level, 4, Varint, Optional, Single),
};

}  // namespace

// The field tables are local to this file, so their descriptors have to be defined here too.
VYK_TABLE_DESCRIPTOR(LeaderboardGameDataStorage, kLeaderboardGameDataStorage, "LeaderboardGameDataStorage")
VYK_TABLE_DESCRIPTOR(LeaderboardStandaloneData, kLeaderboardStandaloneData, "LeaderboardStandaloneData")
VYK_TABLE_DESCRIPTOR(LeaderboardRewardsData, kLeaderboardRewardsData, "LeaderboardRewardsData")
VYK_TABLE_DESCRIPTOR(LeaderboardReward, kLeaderboardReward, "LeaderboardReward")

}  // namespace vyk::codec

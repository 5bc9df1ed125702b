// Field tables of the gift bar table ("GiftBar.bytes").
#include "codec/tables/TableDescriptors.h"

namespace vyk::codec {

using namespace quillon::data;

namespace {

// One occurrence of field 1 per gift bar.
constexpr FieldDescriptor kGiftBarGameDataStorage[] = {
    VYK_CODEC_FIELD(GiftBarGameDataStorage, giftBars, 1, LengthDelimited, Required, List),
};

// objectives and rewards look alike in this table, but their rows do not: an objective opens with
// a length-delimited field and a reward with a varint. Condition comes after both lists, as field
// 5.
constexpr FieldDescriptor kGiftBarData[] = {
    VYK_CODEC_FIELD(GiftBarData, Reference, 1, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(GiftBarData, Calendar, 2, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(GiftBarData, objectives, 3, LengthDelimited, Required, List),
    VYK_CODEC_FIELD(GiftBarData, rewards, 4, LengthDelimited, Required, List),
    VYK_CODEC_FIELD(GiftBarData, Condition, 5, LengthDelimited, Required, Single),
};

// Points is the second field, so 20 points are written as 10 14 after the Objective payload.
constexpr FieldDescriptor kGiftBarObjectiveData[] = {
    VYK_CODEC_FIELD(GiftBarObjectiveData, Objective, 1, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(GiftBarObjectiveData, Points, 2, Varint, Optional, Single),
};

// The number comes first here, the reverse of the objective row: a threshold of 500 is 08 F4 03,
// and the RewardTree payload follows under key 12.
constexpr FieldDescriptor kGiftBarRewardData[] = {
    VYK_CODEC_FIELD(GiftBarRewardData, PointThreshold, 1, Varint, Optional, Single),
    VYK_CODEC_FIELD(GiftBarRewardData, RewardTree, 2, LengthDelimited, Required, Single),
};

}  // namespace

// Rows are tied to their tables separately from the storage record, whose own table knows only the
// giftBars list.
VYK_TABLE_DESCRIPTOR(GiftBarGameDataStorage, kGiftBarGameDataStorage, "GiftBarGameDataStorage")
VYK_TABLE_DESCRIPTOR(GiftBarData, kGiftBarData, "GiftBarData")
VYK_TABLE_DESCRIPTOR(GiftBarObjectiveData, kGiftBarObjectiveData, "GiftBarObjectiveData")
VYK_TABLE_DESCRIPTOR(GiftBarRewardData, kGiftBarRewardData, "GiftBarRewardData")

}  // namespace vyk::codec

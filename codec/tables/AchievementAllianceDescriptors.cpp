// Field tables of the achievements ("Achievements.bytes") and alliance
// ("AllianceData.bytes") tables.
#include "codec/tables/TableDescriptors.h"

namespace vyk::codec {

using namespace quillon::data;

namespace {

// The whole table is one map, so its bytes are a run of field 1 entries, each opened by tag byte
// 10 (1 << 3 | 2) and holding one key with one achievement. An empty map leaves no field 1 at all.
constexpr FieldDescriptor kAchievementGameDataStorage[] = {
    VYK_CODEC_FIELD(AchievementGameDataStorage, achievementById, 1, LengthDelimited, Required, Map),
};

// The field number, not the row's position, ties wire bytes to a member: tag 16 (2 << 3 | 0) goes
// to Id, tag 50 (6 << 3 | 2) adds one reward. Renumbering a row makes existing table bytes land in
// another member or count as unknown.
constexpr FieldDescriptor kAchievementData[] = {
    VYK_CODEC_FIELD(AchievementData, Reference, 1, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(AchievementData, Id, 2, Varint, Optional, Single),
    VYK_CODEC_FIELD(AchievementData, ObjectiveRef, 3, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(AchievementData, SkipConditionRef, 4, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(AchievementData, SocialRef, 5, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(AchievementData, rewards, 6, LengthDelimited, Required, List),
};

// Lists and maps look alike on the wire, both being repeated length-delimited fields. The last
// argument decides whether a body is read as an element or as a key and value entry, so it must
// match how the data was written.
constexpr FieldDescriptor kAllianceGameDataStorage[] = {
    VYK_CODEC_FIELD(AllianceGameDataStorage, allianceBannerData, 1, LengthDelimited, Required, List),
    VYK_CODEC_FIELD(AllianceGameDataStorage, allianceRankNameStyleData, 2, LengthDelimited, Required,
                    List),
    VYK_CODEC_FIELD(AllianceGameDataStorage, allianceVariableByName, 3, LengthDelimited, Required, Map),
    VYK_CODEC_FIELD(AllianceGameDataStorage, researchById, 4, LengthDelimited, Required, Map),
    VYK_CODEC_FIELD(AllianceGameDataStorage, researchCostsByCostIdThenLevel, 5, LengthDelimited,
                    Required, Map),
    VYK_CODEC_FIELD(AllianceGameDataStorage, requestById, 6, LengthDelimited, Required, Map),
    VYK_CODEC_FIELD(AllianceGameDataStorage, requestObtainablesByIdThenLevel, 7, LengthDelimited,
                    Required, Map),
};

// An Optional number equal to a fresh record's value is not written, and on reading it comes back
// from the record's initializer. Changing that initializer changes what existing bytes decode to.
constexpr FieldDescriptor kAllianceBannerData[] = {
    VYK_CODEC_FIELD(AllianceBannerData, ID, 1, Varint, Optional, Single),
    VYK_CODEC_FIELD(AllianceBannerData, ImageName, 2, LengthDelimited, Required, Single),
};

// The map sits inside an element of root field 2, so each style carries its own rank entries and
// shares none with the other styles.
constexpr FieldDescriptor kRankNameStyleData[] = {
    VYK_CODEC_FIELD(RankNameStyleData, ID, 1, Varint, Optional, Single),
    VYK_CODEC_FIELD(RankNameStyleData, DebugName, 2, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(RankNameStyleData, NameTextID, 3, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(RankNameStyleData, rankIdToTextId, 4, LengthDelimited, Required, Map),
};

// BoostableLong is a member name here. Its row uses the general field macro, not
// VYK_BOOSTABLE_FIELD, so the rule of BoostableMember that keeps the member when another class
// arrives is not applied.
constexpr FieldDescriptor kAllianceVariable[] = {
    VYK_CODEC_FIELD(AllianceVariable, Name, 1, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(AllianceVariable, Id, 2, Varint, Optional, Single),
    VYK_CODEC_FIELD(AllianceVariable, BoostableLong, 3, LengthDelimited, Required, Single),
};

// A level is reached through two maps: root field 4 gives the research, then field 3 gives its
// levels.
constexpr FieldDescriptor kAllianceResearch[] = {
    VYK_CODEC_FIELD(AllianceResearch, Reference, 1, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(AllianceResearch, Id, 2, Varint, Optional, Single),
    VYK_CODEC_FIELD(AllianceResearch, dataByResearchLevel, 3, LengthDelimited, Required, Map),
};

// The record holds no level number, so the level is known only from the key of the map entry
// around it. Code that passes this record on must pass the key too.
constexpr FieldDescriptor kAllianceResearchLevelData[] = {
    VYK_CODEC_FIELD(AllianceResearchLevelData, costTargets, 1, LengthDelimited, Required, List),
    VYK_CODEC_FIELD(AllianceResearchLevelData, playerBoosts, 2, LengthDelimited, Required, List),
    VYK_CODEC_FIELD(AllianceResearchLevelData, allianceBoosts, 3, LengthDelimited, Required, List),
};

// The cost is named by number only. Decoding neither looks it up nor checks that it exists.
constexpr FieldDescriptor kAllianceResearchCostTarget[] = {
    VYK_CODEC_FIELD(AllianceResearchCostTarget, CostId, 1, Varint, Optional, Single),
    VYK_CODEC_FIELD(AllianceResearchCostTarget, AllianceBoostedPointsRequired, 2, LengthDelimited,
                    Required, Single),
};

// Neither a cost id nor a level is stored here, so a cost can be identified only through the
// container that holds it.
constexpr FieldDescriptor kAllianceResearchCost[] = {
    VYK_CODEC_FIELD(AllianceResearchCost, PlayerBoostedPointContribution, 1, LengthDelimited, Required,
                    Single),
    VYK_CODEC_FIELD(AllianceResearchCost, Obtainable, 2, LengthDelimited, Required, Single),
};

// EnergyId belongs to the bucket while EnergyCost belongs to each request, so a request taken out
// of its bucket loses the id.
constexpr FieldDescriptor kAllianceRequestBucket[] = {
    VYK_CODEC_FIELD(AllianceRequestBucket, Reference, 1, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(AllianceRequestBucket, EnergyId, 2, Varint, Optional, Single),
    VYK_CODEC_FIELD(AllianceRequestBucket, requests, 3, LengthDelimited, Required, List),
};

// Fields 2 and 3 share a wire type, so swapping their numbers would raise no decode error and just
// exchange the values. Bytes 16 5 24 9 give obtainablesId 5 and contributionRewardObtainablesId 9.
constexpr FieldDescriptor kAllianceRequest[] = {
    VYK_CODEC_FIELD(AllianceRequest, Condition, 1, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(AllianceRequest, obtainablesId, 2, Varint, Optional, Single),
    VYK_CODEC_FIELD(AllianceRequest, contributionRewardObtainablesId, 3, Varint, Optional, Single),
    VYK_CODEC_FIELD(AllianceRequest, RequestLevel, 4, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(AllianceRequest, EnergyCost, 5, LengthDelimited, Required, Single),
};

}  // namespace

// The arrays above are local to this file, so they have to be bound to their record types here. A
// new record needs both an array and a line below.
VYK_TABLE_DESCRIPTOR(AchievementGameDataStorage, kAchievementGameDataStorage, "AchievementGameDataStorage")
VYK_TABLE_DESCRIPTOR(AchievementData, kAchievementData, "AchievementData")
VYK_TABLE_DESCRIPTOR(AllianceGameDataStorage, kAllianceGameDataStorage, "AllianceGameDataStorage")
VYK_TABLE_DESCRIPTOR(AllianceBannerData, kAllianceBannerData, "AllianceBannerData")
VYK_TABLE_DESCRIPTOR(RankNameStyleData, kRankNameStyleData, "RankNameStyleData")
VYK_TABLE_DESCRIPTOR(AllianceVariable, kAllianceVariable, "AllianceVariable")
VYK_TABLE_DESCRIPTOR(AllianceResearch, kAllianceResearch, "AllianceResearch")
VYK_TABLE_DESCRIPTOR(AllianceResearchLevelData, kAllianceResearchLevelData, "AllianceResearchLevelData")
VYK_TABLE_DESCRIPTOR(AllianceResearchCostTarget, kAllianceResearchCostTarget, "AllianceResearchCostTarget")
VYK_TABLE_DESCRIPTOR(AllianceResearchCost, kAllianceResearchCost, "AllianceResearchCost")
VYK_TABLE_DESCRIPTOR(AllianceRequestBucket, kAllianceRequestBucket, "AllianceRequestBucket")
VYK_TABLE_DESCRIPTOR(AllianceRequest, kAllianceRequest, "AllianceRequest")

}  // namespace vyk::codec

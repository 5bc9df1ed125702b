// Field tables of the marchless mission table ("Marchless.bytes"). The
// boostable members travel as whole BoostableNumber family messages and must
// read back as BoostableInt; the mission arrays pass over absent elements when
// written.
#include "codec/tables/TableDescriptors.h"

namespace vyk::codec {

using namespace quillon::data;

namespace {

// Lays out the marchless mission records for the shared codec. The root holds nothing but maps,
// and the other tables describe generators, missions, troop configurations, static missions and
// challenges. An empty map has no entry to write, so a root whose maps are all empty takes no
// bytes. The descriptor lines at the end join each field table to its record type.
constexpr FieldDescriptor kMarchlessPvEData[] = {
    VYK_CODEC_FIELD(MarchlessPvEData, generatorsById, 1, LengthDelimited, Required, Map),
    VYK_CODEC_FIELD(MarchlessPvEData, missionsById, 2, LengthDelimited, Required, Map),
    VYK_CODEC_FIELD(MarchlessPvEData, staticMissionsById, 3, LengthDelimited, Required, Map),
    VYK_CODEC_FIELD(MarchlessPvEData, challengesByName, 4, LengthDelimited, Required, Map),
    VYK_CODEC_FIELD(MarchlessPvEData, costDebugByName, 5, LengthDelimited, Required, Map),
    VYK_CODEC_FIELD(MarchlessPvEData, oneTimeClaimRewards, 6, LengthDelimited, Required, Map),
};

// Quantity, LevelMin and LevelMax are length-delimited although they read like plain numbers.
// Declaring one as Varint would no longer match the bytes of existing tables.
constexpr FieldDescriptor kMarchlessGenerator[] = {
    VYK_CODEC_FIELD(MarchlessGenerator, Reference, 1, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(MarchlessGenerator, MissionTree, 2, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(MarchlessGenerator, Quantity, 3, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(MarchlessGenerator, LevelMin, 4, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(MarchlessGenerator, LevelMax, 5, LengthDelimited, Required, Single),
};

// Arrays: an absent element is passed over (texts and records alike).
constexpr FieldDescriptor kMarchlessMission[] = {
    VYK_CODEC_FIELD(MarchlessMission, Reference, 1, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(MarchlessMission, EnemyParty, 2, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(MarchlessMission, Participants, 3, Varint, Optional, Single),
    VYK_CODEC_FIELD(MarchlessMission, CostReference, 4, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(MarchlessMission, DisplayPackage, 5, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(MarchlessMission, Challenges, 6, LengthDelimited, Required, List),
    VYK_CODEC_FIELD(MarchlessMission, cost, 7, LengthDelimited, Required, List),
    VYK_CODEC_FIELD(MarchlessMission, playerTroops, 8, LengthDelimited, Required, List),
};

// LevelModifier is length-delimited while the other two are varints: Tier 4 is just the bytes 10
// 04, but a modifier is tag 0A, a length and a body.
constexpr FieldDescriptor kMarchlessTroopConfiguration[] = {
    VYK_CODEC_FIELD(MarchlessTroopConfiguration, LevelModifier, 1, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(MarchlessTroopConfiguration, Tier, 2, Varint, Optional, Single),
    VYK_CODEC_FIELD(MarchlessTroopConfiguration, MercenaryProgressionId, 3, Varint, Optional, Single),
};

// Both percent members are Fixed32, with tags 25 and 35 and four value bytes each, while
// EnemyLevel grows with its value: 300 is written as 18 AC 02. Optional fields may be missing from
// a row, and the member then keeps what the record held before reading.
constexpr FieldDescriptor kMarchlessStaticMission[] = {
    VYK_CODEC_FIELD(MarchlessStaticMission, Reference, 1, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(MarchlessStaticMission, EnemyParty, 2, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(MarchlessStaticMission, EnemyLevel, 3, Varint, Optional, Single),
    VYK_CODEC_FIELD(MarchlessStaticMission, TroopRecoverPercentPerHour, 4, Fixed32, Optional, Single),
    VYK_CODEC_FIELD(MarchlessStaticMission, ConditionsToAttempt, 5, LengthDelimited, Required, List),
    VYK_CODEC_FIELD(MarchlessStaticMission, TroopPercent, 6, Fixed32, Optional, Single),
    VYK_CODEC_FIELD(MarchlessStaticMission, Rewards, 7, LengthDelimited, Required, List),
};

// Field numbers are local to their record: 1 is Reference here but LevelModifier in the troop
// configuration, so each table can grow without regard to the others.
constexpr FieldDescriptor kMarchlessChallenge[] = {
    VYK_CODEC_FIELD(MarchlessChallenge, Reference, 1, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(MarchlessChallenge, Objective, 2, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(MarchlessChallenge, RewardTree, 3, LengthDelimited, Required, Single),
};

}  // namespace

// The quoted name is given apart from the type and serves as the record's name in error texts, so
// a renamed type needs both changed.
VYK_TABLE_DESCRIPTOR(MarchlessPvEData, kMarchlessPvEData, "MarchlessPvEData")
VYK_TABLE_DESCRIPTOR(MarchlessGenerator, kMarchlessGenerator, "MarchlessGenerator")
VYK_TABLE_DESCRIPTOR(MarchlessMission, kMarchlessMission, "MarchlessMission")
VYK_TABLE_DESCRIPTOR(MarchlessTroopConfiguration, kMarchlessTroopConfiguration, "MarchlessTroopConfiguration")
VYK_TABLE_DESCRIPTOR(MarchlessStaticMission, kMarchlessStaticMission, "MarchlessStaticMission")
VYK_TABLE_DESCRIPTOR(MarchlessChallenge, kMarchlessChallenge, "MarchlessChallenge")

}  // namespace vyk::codec

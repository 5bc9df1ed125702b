// Field tables of the battle table ("BattleData.bytes") and of the timed boost.
#include "codec/tables/TableDescriptors.h"

namespace vyk::codec {

using namespace quillon::data;

namespace {

// Projectiles and loadouts are sibling lists with separate numbers, so either may be empty without
// affecting how the other is read.
constexpr FieldDescriptor kBattleGameDataStorage[] = {
    VYK_CODEC_FIELD(BattleGameDataStorage, projectiles, 1, LengthDelimited, Required, List),
    VYK_CODEC_FIELD(BattleGameDataStorage, fxLoadout, 2, LengthDelimited, Required, List),
};

// ExplosiveForce takes four raw bytes after tag 29 (3 << 3 | 5), whatever its value. Declaring it
// Varint would no longer match the data.
constexpr FieldDescriptor kProjectileData[] = {
    VYK_CODEC_FIELD(ProjectileData, Reference, 1, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(ProjectileData, MovementTemplate, 2, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(ProjectileData, ExplosiveForce, 3, Fixed32, Optional, Single),
};

// Each effect is its own field 2 occurrence inside the loadout, and the occurrences follow list
// order.
constexpr FieldDescriptor kFXLoadoutData[] = {
    VYK_CODEC_FIELD(FXLoadoutData, Reference, 1, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(FXLoadoutData, FXList, 2, LengthDelimited, Required, List),
};

// Only parent is a number; the other rows are length-delimited, so a mix-up among their numbers
// would not show as a wire type mismatch. Field 10 still fits a one-byte tag, 82; numbers from 16
// on need two.
constexpr FieldDescriptor kFXData[] = {
    VYK_CODEC_FIELD(FXData, eventName, 1, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(FXData, sfx, 2, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(FXData, vfx, 3, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(FXData, boneName, 4, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(FXData, loadCondition, 5, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(FXData, parent, 6, Varint, Optional, Single),
    VYK_CODEC_FIELD(FXData, ui, 7, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(FXData, sfxRequireTag, 8, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(FXData, vfxRequireTag, 9, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(FXData, modelVFX, 10, LengthDelimited, Required, Single),
};

// The duration lies beside the nested Boost, not in it, so a boost handed on alone carries no time
// limit.
constexpr FieldDescriptor kTempBoostData[] = {
    VYK_CODEC_FIELD(TempBoostData, Boost, 1, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(TempBoostData, DurationSeconds, 2, Varint, Optional, Single),
};

}  // namespace

// The quoted name is separate text: renaming a record type does not change it.
VYK_TABLE_DESCRIPTOR(BattleGameDataStorage, kBattleGameDataStorage, "BattleGameDataStorage")
VYK_TABLE_DESCRIPTOR(ProjectileData, kProjectileData, "ProjectileData")
VYK_TABLE_DESCRIPTOR(FXLoadoutData, kFXLoadoutData, "FXLoadoutData")
VYK_TABLE_DESCRIPTOR(FXData, kFXData, "FXData")
VYK_TABLE_DESCRIPTOR(TempBoostData, kTempBoostData, "TempBoostData")

}  // namespace vyk::codec

// Field tables of the decoration ("DecorationData.bytes"), device scaling
// ("Devices.bytes") and difficulty ("Difficulty.bytes") tables, and of the
// run-time device table, which travels as an empty message.
#include "codec/tables/TableDescriptors.h"

namespace vyk::codec {

using namespace quillon::data;

namespace {

// The decorations and the metadata map are created by their first field;
// the map size is a value record and always written.
constexpr FieldDescriptor kDecorationDataStorage[] = {
    VYK_CODEC_FIELD(DecorationDataStorage, DecorationData, 1, LengthDelimited, Required, List),
    VYK_CODEC_FIELD(DecorationDataStorage, decorationMetaData, 2, LengthDelimited, Required, Map),
    VYK_CODEC_FIELD(DecorationDataStorage, MapSize, 3, LengthDelimited, Required, Single),
};

// DecorationData names two things: this record, and the list member of DecorationDataStorage that
// is field 1 there. Position is length-delimited, so it is a nested payload with its own length
// and not loose coordinates in this row. DecorationId follows as a varint under key 10.
constexpr FieldDescriptor kDecorationData[] = {
    VYK_CODEC_FIELD(DecorationData, Position, 1, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(DecorationData, DecorationId, 2, Varint, Optional, Single),
};

// The wire shape matches kDecorationData: length-delimited field 1, varint field 2. Bytes of one
// record read as the other would pass every key and wire type, and go wrong only inside field 1,
// so the two tables must not be mixed up.
constexpr FieldDescriptor kDecorationMetaData[] = {
    VYK_CODEC_FIELD(DecorationMetaData, TemplateName, 1, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(DecorationMetaData, DecorationId, 2, Varint, Optional, Single),
};

// Entries travel as a list, not a map, so no key accompanies them and whatever identifies an
// entry, such as Reference, is inside it. All entry fields are length-delimited, including
// number-like ones such as ShadowDistance and MaxLOD, so none of them can be read as a varint.
// Entry fields 16 to 21 need two key bytes: field 16 is 82 01, while field 15 is still the single
// byte 7A.
constexpr FieldDescriptor kDeviceScalerDataStorage[] = {
    VYK_CODEC_FIELD(DeviceScalerDataStorage, deviceEntries, 1, LengthDelimited, Required, List),
};

// Field numbers follow the order in which the entry declares its members.
constexpr FieldDescriptor kDeviceScalerDataEntry[] = {
    VYK_CODEC_FIELD(DeviceScalerDataEntry, Reference, 1, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(DeviceScalerDataEntry, ParentReference, 2, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(DeviceScalerDataEntry, DeviceId, 3, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(DeviceScalerDataEntry, Memory, 4, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(DeviceScalerDataEntry, Platform, 5, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(DeviceScalerDataEntry, GPU, 6, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(DeviceScalerDataEntry, GraphicsMemory, 7, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(DeviceScalerDataEntry, QualitySettingsName, 8, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(DeviceScalerDataEntry, ScreenResolutionHeight, 9, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(DeviceScalerDataEntry, ShadowDistance, 10, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(DeviceScalerDataEntry, ShadowQuality, 11, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(DeviceScalerDataEntry, ShadowResolution, 12, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(DeviceScalerDataEntry, MaxMipmapLevel, 13, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(DeviceScalerDataEntry, RoundedCornerBuffer, 14, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(DeviceScalerDataEntry, MaxLOD, 15, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(DeviceScalerDataEntry, AggressiveUnload, 16, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(DeviceScalerDataEntry, PromptLowDeviceSpecs, 17, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(DeviceScalerDataEntry, BattleSFXRequiredTag, 18, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(DeviceScalerDataEntry, BattleVFXRequiredTag, 19, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(DeviceScalerDataEntry, BattleEntityCountModifier, 20, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(DeviceScalerDataEntry, BattleMiscSpawnModifier, 21, LengthDelimited, Required, Single),
};

// Like the device entries, difficulties are a keyless list: one occurrence of field 1 per row, and
// nothing on the wire for an empty list.
constexpr FieldDescriptor kDifficultyGameDataStorage[] = {
    VYK_CODEC_FIELD(DifficultyGameDataStorage, difficulties, 1, LengthDelimited, Required, List),
};

// Ratio takes key 15 and four bytes whatever its value. A row with the one-character Reference "A"
// and a Ratio is eight bytes: 0A 01 41, then 15 and the four value bytes.
constexpr FieldDescriptor kDifficultyData[] = {
    VYK_CODEC_FIELD(DifficultyData, Reference, 1, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(DifficultyData, Ratio, 2, Fixed32, Optional, Single),
};

// The run-time device table has no members on the wire: nothing is written,
// every field read is skipped.
constexpr std::span<const FieldDescriptor> kDeviceScalerData{};

}  // namespace

// Most of these pass an array, but DeviceScalerData passes an empty std::span, because C++ has no
// zero-length arrays. The macro has to go on accepting both forms. Take care with the three
// DeviceScaler names: the storage holds the list, the entry holds the settings, and
// DeviceScalerData is the one with no fields.
VYK_TABLE_DESCRIPTOR(DecorationDataStorage, kDecorationDataStorage, "DecorationDataStorage")
VYK_TABLE_DESCRIPTOR(DecorationData, kDecorationData, "DecorationData")
VYK_TABLE_DESCRIPTOR(DecorationMetaData, kDecorationMetaData, "DecorationMetaData")
VYK_TABLE_DESCRIPTOR(DeviceScalerDataStorage, kDeviceScalerDataStorage, "DeviceScalerDataStorage")
VYK_TABLE_DESCRIPTOR(DeviceScalerDataEntry, kDeviceScalerDataEntry, "DeviceScalerDataEntry")
VYK_TABLE_DESCRIPTOR(DeviceScalerData, kDeviceScalerData, "DeviceScalerData")
VYK_TABLE_DESCRIPTOR(DifficultyGameDataStorage, kDifficultyGameDataStorage, "DifficultyGameDataStorage")
VYK_TABLE_DESCRIPTOR(DifficultyData, kDifficultyData, "DifficultyData")

}  // namespace vyk::codec

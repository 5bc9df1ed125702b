// Field tables of the calendar ("Calendar.bytes"), codex ("Codex.bytes") and
// commander ("CommanderData.bytes") tables.
#include "codec/tables/TableDescriptors.h"

namespace vyk::codec {

using namespace quillon::data;

namespace {

// Each calendar is its own occurrence of field 1, with its own length: three calendars give three
// 0A keys in a row, and an empty list gives none.
constexpr FieldDescriptor kCalendarGameDataStorage[] = {
    VYK_CODEC_FIELD(CalendarGameDataStorage, calendars, 1, LengthDelimited, Required, List),
};

// The start time needs more than 32 bits: 1,700,000,000,000 ms takes 41 bits, or six varint bytes.
// One day of duration, 86,400,000 ms, fits in four. Keep the members behind these rows wide enough
// for such values.
constexpr FieldDescriptor kCalendarData[] = {
    VYK_CODEC_FIELD(CalendarData, Reference, 1, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(CalendarData, StartTimeMillisecondsEpochUTC, 2, Varint, Optional, Single),
    VYK_CODEC_FIELD(CalendarData, DurationMilliseconds, 3, Varint, Optional, Single),
    VYK_CODEC_FIELD(CalendarData, RepeatNumber, 4, Varint, Optional, Single),
    VYK_CODEC_FIELD(CalendarData, RepeatCooldownMilliseconds, 5, Varint, Optional, Single),
};

// A map travels as repeated entry messages, the key in field 1 and the value in field 2 of each
// entry. The number 1 in this row is that of the map itself, one level further out.
constexpr FieldDescriptor kCodexGameDataStorage[] = {
    VYK_CODEC_FIELD(CodexGameDataStorage, codexEntriesByCategory, 1, LengthDelimited, Required, Map),
};

// Id is a number here, whereas CalendarData identifies its rows by a length-delimited Reference.
// LengthDelimited covers text and nested messages alike, so the row for Condition does not show
// which of the two it is.
constexpr FieldDescriptor kCodexEntryData[] = {
    VYK_CODEC_FIELD(CodexEntryData, Id, 1, Varint, Optional, Single),
    VYK_CODEC_FIELD(CodexEntryData, Condition, 2, LengthDelimited, Required, Single),
};

// Both lists have the same wire type and cardinality. If their numbers were swapped, the keys
// would still be accepted and the rows would be decoded against the wrong record.
constexpr FieldDescriptor kCommanderGameDataStorage[] = {
    VYK_CODEC_FIELD(CommanderGameDataStorage, commanderAppearanceData, 1, LengthDelimited, Required, List),
    VYK_CODEC_FIELD(CommanderGameDataStorage, commanderData, 2, LengthDelimited, Required, List),
};

// Fields 2 to 7 all have the same shape, so only the number tells one asset name from another.
// Exchanging two numbers raises no wire type mismatch; it just puts the wrong name in each member.
constexpr FieldDescriptor kCommanderAppearanceData[] = {
    VYK_CODEC_FIELD(CommanderAppearanceData, ID, 1, Varint, Optional, Single),
    VYK_CODEC_FIELD(CommanderAppearanceData, IconName, 2, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(CommanderAppearanceData, ImageName, 3, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(CommanderAppearanceData, BattleReplayImageName, 4, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(CommanderAppearanceData, HeadshotName, 5, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(CommanderAppearanceData, ModelName, 6, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(CommanderAppearanceData, InitialName, 7, LengthDelimited, Required, Single),
};

// `ItemRewards` elements are never skipped (0 included) and are also read packed.
constexpr FieldDescriptor kCommanderData[] = {
    VYK_CODEC_FIELD(CommanderData, Level, 1, Varint, Optional, Single),
    VYK_CODEC_FIELD(CommanderData, TotalSkillPoints, 2, Varint, Optional, Single),
    VYK_CODEC_FIELD(CommanderData, TotalXP, 3, Varint, Optional, Single),
    VYK_CODEC_FIELD(CommanderData, TotalMight, 4, Varint, Optional, Single),
    VYK_CODEC_FIELD(CommanderData, ItemRewards, 5, Varint, Required, List),
};

}  // namespace

// Storage records and row records each get a line, since a storage table names only its list or
// map member and says nothing about the fields inside a row.
VYK_TABLE_DESCRIPTOR(CalendarGameDataStorage, kCalendarGameDataStorage, "CalendarGameDataStorage")
VYK_TABLE_DESCRIPTOR(CalendarData, kCalendarData, "CalendarData")
VYK_TABLE_DESCRIPTOR(CodexGameDataStorage, kCodexGameDataStorage, "CodexGameDataStorage")
VYK_TABLE_DESCRIPTOR(CodexEntryData, kCodexEntryData, "CodexEntryData")
VYK_TABLE_DESCRIPTOR(CommanderGameDataStorage, kCommanderGameDataStorage, "CommanderGameDataStorage")
VYK_TABLE_DESCRIPTOR(CommanderAppearanceData, kCommanderAppearanceData, "CommanderAppearanceData")
VYK_TABLE_DESCRIPTOR(CommanderData, kCommanderData, "CommanderData")

}  // namespace vyk::codec

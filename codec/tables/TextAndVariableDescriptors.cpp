// Field tables of the localised text files ("Text_{0}.bytes") and of the game
// variables ("GlobalVariables.bytes").
#include "codec/tables/TableDescriptors.h"

namespace vyk::codec {

using namespace quillon::data;
using TextData = GameText::TextData;
using LanguageData = GameText::LanguageData;
using GameTextDataStorage = GameText::GameTextDataStorage;

namespace {

// One language description goes with a whole map of texts, so a file of this kind describes a
// single language. LanguageData and TextData name members in these rows, although aliases of the
// same names stand above.
constexpr FieldDescriptor kGameTextDataStorage[] = {
    VYK_CODEC_FIELD(GameTextDataStorage, LanguageData, 1, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(GameTextDataStorage, TextData, 2, LengthDelimited, Required, Map),
};

constexpr FieldDescriptor kTextData[] = {
    VYK_CODEC_FIELD(TextData, ID, 1, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(TextData, Text, 2, LengthDelimited, Required, Single),
};

// The two numeric ids are Optional and leave no field behind at 0, so a missing id reads as 0.
// SysLang_Names is one Single value despite its plural name, not a list.
constexpr FieldDescriptor kLanguageData[] = {
    VYK_CODEC_FIELD(LanguageData, Name, 1, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(LanguageData, Text, 2, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(LanguageData, Symbol, 3, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(LanguageData, Image, 4, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(LanguageData, LanguageID, 5, Varint, Optional, Single),
    VYK_CODEC_FIELD(LanguageData, TranslateKey, 6, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(LanguageData, SysLangID, 7, Varint, Optional, Single),
    VYK_CODEC_FIELD(LanguageData, SysLang_Names, 8, LengthDelimited, Required, Single),
};

constexpr FieldDescriptor kGameVariablesDataStorage[] = {
    VYK_CODEC_FIELD(GameVariablesDataStorage, Variables, 1, LengthDelimited, Required, Map),
    VYK_CODEC_FIELD(GameVariablesDataStorage, PlayerVariableByName, 2, LengthDelimited, Required, Map),
};

// BoostableLong goes through the plain field macro, unlike the boostable members of a unit, and is
// a length-delimited message inside this one.
constexpr FieldDescriptor kPlayerVariable[] = {
    VYK_CODEC_FIELD(PlayerVariable, Name, 1, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(PlayerVariable, Id, 2, Varint, Optional, Single),
    VYK_CODEC_FIELD(PlayerVariable, BoostableLong, 3, LengthDelimited, Required, Single),
};

}  // namespace

// The quoted names carry the enclosing GameText, which the aliases hide in the first argument. The
// two variable types stand directly in their namespace and need no such prefix.
VYK_TABLE_DESCRIPTOR(GameTextDataStorage, kGameTextDataStorage, "GameText::GameTextDataStorage")
VYK_TABLE_DESCRIPTOR(TextData, kTextData, "GameText::TextData")
VYK_TABLE_DESCRIPTOR(LanguageData, kLanguageData, "GameText::LanguageData")
VYK_TABLE_DESCRIPTOR(GameVariablesDataStorage, kGameVariablesDataStorage, "GameVariablesDataStorage")
VYK_TABLE_DESCRIPTOR(PlayerVariable, kPlayerVariable, "PlayerVariable")

}  // namespace vyk::codec

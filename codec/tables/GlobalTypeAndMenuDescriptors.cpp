// Field tables of "GlobalType.bytes" (with the account-platform
// configuration records) and of "IndependentMenuData.bytes".
#include "codec/tables/TableDescriptors.h"

namespace vyk::codec {

using namespace quillon::data;

namespace {

// Field 4, the platform's secret key, is deliberately absent: the reader
// skips it and the writer has nothing to write.
constexpr FieldDescriptor kTOLVData[] = {
    VYK_CODEC_FIELD(TOLVData, Language, 1, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(TOLVData, Platform, 2, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(TOLVData, GameID, 3, Varint, Optional, Single),
    VYK_CODEC_FIELD(TOLVData, TermsOfServiceURL, 5, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(TOLVData, PrivacyPolicyURL, 6, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(TOLVData, ForumURL, 7, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(TOLVData, LiveChatURL, 8, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(TOLVData, PaymentLiveChatURL, 9, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(TOLVData, ServiceURL, 10, LengthDelimited, Required, Single),
};

// typeById and idByType are two independent maps on the wire. Neither is rebuilt from the other by
// this table, so a change to one direction has to be made in the other as well. combatCategories
// and tolvData are the two lists among nine maps: their elements carry no key and are written
// directly under 5 and 11. The maps instead wrap each key and value in an entry message.
constexpr FieldDescriptor kGlobalTypeGameDataStorage[] = {
    VYK_CODEC_FIELD(GlobalTypeGameDataStorage, typeById, 1, LengthDelimited, Required, Map),
    VYK_CODEC_FIELD(GlobalTypeGameDataStorage, idByType, 2, LengthDelimited, Required, Map),
    VYK_CODEC_FIELD(GlobalTypeGameDataStorage, resourceIdByType, 3, LengthDelimited, Required, Map),
    VYK_CODEC_FIELD(GlobalTypeGameDataStorage, valueLookup, 4, LengthDelimited, Required, Map),
    VYK_CODEC_FIELD(GlobalTypeGameDataStorage, combatCategories, 5, LengthDelimited, Required, List),
    VYK_CODEC_FIELD(GlobalTypeGameDataStorage, scaleDataByCategory, 6, LengthDelimited, Required, Map),
    VYK_CODEC_FIELD(GlobalTypeGameDataStorage, genericObtainableSubTypeByType, 7, LengthDelimited,
                    Required, Map),
    VYK_CODEC_FIELD(GlobalTypeGameDataStorage, telemetryButtonBySceneObjectName, 8, LengthDelimited,
                    Required, Map),
    VYK_CODEC_FIELD(GlobalTypeGameDataStorage, telemetryButtonByScriptingTag, 9, LengthDelimited,
                    Required, Map),
    VYK_CODEC_FIELD(GlobalTypeGameDataStorage, telemetryButtonByFullPath, 10, LengthDelimited,
                    Required, Map),
    VYK_CODEC_FIELD(GlobalTypeGameDataStorage, tolvData, 11, LengthDelimited, Required, List),
};

// A single map field carries the whole table. Its name suggests a second level of nesting, but
// only the outer map has a row here; whatever lies inside comes from the member's type.
constexpr FieldDescriptor kIndependentMenuGameDataStorage[] = {
    VYK_CODEC_FIELD(IndependentMenuGameDataStorage, ButtonReferencesByMenuThenByLocation, 1,
                    LengthDelimited, Required, Map),
};

}  // namespace

// TOLVData is tied to a table that skips number 4, so the gap in its numbering is intentional and
// 4 must not be given to a new member: files that still hold that field would then load it into
// the new member.
VYK_TABLE_DESCRIPTOR(TOLVData, kTOLVData, "TOLVData")
VYK_TABLE_DESCRIPTOR(GlobalTypeGameDataStorage, kGlobalTypeGameDataStorage, "GlobalTypeGameDataStorage")
VYK_TABLE_DESCRIPTOR(IndependentMenuGameDataStorage, kIndependentMenuGameDataStorage,
                     "IndependentMenuGameDataStorage")

}  // namespace vyk::codec

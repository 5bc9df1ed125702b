// Field tables of the push notification ("PushNotification.bytes") and
// recommended action ("Recommended.bytes") tables.
#include "codec/tables/TableDescriptors.h"

namespace vyk::codec {

using namespace quillon::data;

namespace {

// Ties the members of four record classes to numbered wire fields, so that the generic table codec
// can read and write them from data. The rows feed the descriptors at the end of the file, through
// which DecodeTable and EncodeTable work on a root. The field numbers are the file format:
// changing one makes existing files decode differently.
constexpr FieldDescriptor kPushNotificationGameDataStorage[] = {
    VYK_CODEC_FIELD(PushNotificationGameDataStorage, serverDataById, 1, LengthDelimited, Required, Map),
};

// Id is left out when it equals the value a fresh record holds. The Required rows skip that
// comparison, so an empty text still takes a field.
constexpr FieldDescriptor kPushNotificationServerData[] = {
    VYK_CODEC_FIELD(PushNotificationServerData, Reference, 1, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(PushNotificationServerData, Id, 2, Varint, Optional, Single),
    VYK_CODEC_FIELD(PushNotificationServerData, Objective, 3, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(PushNotificationServerData, LocTitle, 4, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(PushNotificationServerData, LocDesc, 5, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(PushNotificationServerData, Icon, 6, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(PushNotificationServerData, titleByLanguage, 7, LengthDelimited, Required, Map),
    VYK_CODEC_FIELD(PushNotificationServerData, descByLanguage, 8, LengthDelimited, Required, Map),
};

constexpr FieldDescriptor kRecommendedGameDataStorage[] = {
    VYK_CODEC_FIELD(RecommendedGameDataStorage, nextActions, 1, LengthDelimited, Required, List),
};

// Each element of `rewards` is its own field 5, so two rewards give two fields 5; an absent
// element makes EncodeTable throw CodecError.
constexpr FieldDescriptor kRecommendedNextAction[] = {
    VYK_CODEC_FIELD(RecommendedNextAction, Reference, 1, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(RecommendedNextAction, Id, 2, Varint, Optional, Single),
    VYK_CODEC_FIELD(RecommendedNextAction, ObjectiveRef, 3, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(RecommendedNextAction, SkipConditionRef, 4, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(RecommendedNextAction, rewards, 5, LengthDelimited, Required, List),
};

}  // namespace

VYK_TABLE_DESCRIPTOR(PushNotificationGameDataStorage, kPushNotificationGameDataStorage,
                     "PushNotificationGameDataStorage")
VYK_TABLE_DESCRIPTOR(PushNotificationServerData, kPushNotificationServerData, "PushNotificationServerData")
VYK_TABLE_DESCRIPTOR(RecommendedGameDataStorage, kRecommendedGameDataStorage, "RecommendedGameDataStorage")
VYK_TABLE_DESCRIPTOR(RecommendedNextAction, kRecommendedNextAction, "RecommendedNextAction")

}  // namespace vyk::codec

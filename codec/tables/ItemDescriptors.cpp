// Field tables of the item table ("ItemData.bytes") and of the item family.
#include "codec/tables/TableDescriptors.h"

namespace vyk::codec {

using namespace quillon::data;

namespace {

// `useCaseType` is a plain number on the wire: no enumeration table, no range check.
constexpr FieldDescriptor kPlayerItemData[] = {
    VYK_CODEC_FIELD(PlayerItemData, ItemId, 1, Varint, Optional, Single),
    VYK_CODEC_FIELD(PlayerItemData, DebugName, 2, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(PlayerItemData, ObtainableType, 3, Varint, Optional, Single),
    VYK_CODEC_FIELD(PlayerItemData, useCaseType, 4, Varint, Optional, Single),
    VYK_CODEC_FIELD(PlayerItemData, IsIndependent, 5, Varint, Optional, Single),
    VYK_CODEC_FIELD(PlayerItemData, DataValueType, 6, Varint, Optional, Single),
    VYK_CODEC_FIELD(PlayerItemData, DisplayPackage, 7, LengthDelimited, Required, Single),
};

// Numbering starts again at 1 in each subtype table; these fields live inside the subtype's
// message and do not clash with ItemId, field 1 of the base.
constexpr FieldDescriptor kPlayerConsumableItemData[] = {
    VYK_CODEC_FIELD(PlayerConsumableItemData, Condition, 1, LengthDelimited, Required, Single),
};
// Amount is a varint, so 300 is written as 08 AC 02.
constexpr FieldDescriptor kPlayerAmountItemData[] = {
    VYK_CODEC_FIELD(PlayerAmountItemData, Amount, 1, Varint, Optional, Single),
};
// Percent is Fixed32 (key 0D, four bytes), unlike the gear family's BonusPercentAdded, which is a
// varint.
constexpr FieldDescriptor kPlayerPercentItemData[] = {
    VYK_CODEC_FIELD(PlayerPercentItemData, Percent, 1, Fixed32, Optional, Single),
};
// Resource is length-delimited, not a numeric id like ItemId in the base.
constexpr FieldDescriptor kPlayerResourceItemData[] = {
    VYK_CODEC_FIELD(PlayerResourceItemData, Resource, 1, LengthDelimited, Required, Single),
};
// The boost is carried as one length-delimited payload within the item.
constexpr FieldDescriptor kPlayerBoostItemData[] = {
    VYK_CODEC_FIELD(PlayerBoostItemData, TemporaryBoost, 1, LengthDelimited, Required, Single),
};
// Condition is field 2 here but field 1 in the consumable item, so the two subtypes cannot share a
// table.
constexpr FieldDescriptor kProbabilityTreeItemData[] = {
    VYK_CODEC_FIELD(ProbabilityTreeItemData, ProbabilityTree, 1, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(ProbabilityTreeItemData, Condition, 2, LengthDelimited, Required, Single),
};

// The base already uses 1 to 7 in the same message, so subtype numbers have to stay clear of that
// range and of base members added later. The number, not the position in this array, identifies
// the subtype in a file: 600 is the key C2 25.
constexpr Subtype<PlayerItemData> kPlayerItemSubtypes[] = {
    MakeSubtype<PlayerItemData, PlayerConsumableItemData>(100, "PlayerConsumableItemData"),
    MakeSubtype<PlayerItemData, PlayerAmountItemData>(200, "PlayerAmountItemData"),
    MakeSubtype<PlayerItemData, PlayerPercentItemData>(300, "PlayerPercentItemData"),
    MakeSubtype<PlayerItemData, PlayerResourceItemData>(400, "PlayerResourceItemData"),
    MakeSubtype<PlayerItemData, PlayerBoostItemData>(500, "PlayerBoostItemData"),
    MakeSubtype<PlayerItemData, ProbabilityTreeItemData>(600, "ProbabilityTreeItemData"),
};

// Because absent items are dropped, positions are not kept: an array of item, absent, item comes
// back as two elements, the last one moved from index 2 to index 1. Code must not rely on an
// item's index surviving a round trip.
constexpr FieldDescriptor kItemGameDataStorage[] = {
    // An array: absent items are left out of the file.
    VYK_CODEC_FIELD(ItemGameDataStorage, items, 1, LengthDelimited, Required, List,
                    kSkipAbsentElements),
    VYK_CODEC_FIELD(ItemGameDataStorage, CollectionMap, 2, LengthDelimited, Required, Map),
};

}  // namespace

// Each of the six subtypes needs its line here in addition to its entry in kPlayerItemSubtypes:
// the entry gives the number and name, this line the fields.
VYK_TABLE_DESCRIPTOR(PlayerItemData, kPlayerItemData, "PlayerItemData")
VYK_TABLE_DESCRIPTOR(PlayerConsumableItemData, kPlayerConsumableItemData, "PlayerConsumableItemData")
VYK_TABLE_DESCRIPTOR(PlayerAmountItemData, kPlayerAmountItemData, "PlayerAmountItemData")
VYK_TABLE_DESCRIPTOR(PlayerPercentItemData, kPlayerPercentItemData, "PlayerPercentItemData")
VYK_TABLE_DESCRIPTOR(PlayerResourceItemData, kPlayerResourceItemData, "PlayerResourceItemData")
VYK_TABLE_DESCRIPTOR(PlayerBoostItemData, kPlayerBoostItemData, "PlayerBoostItemData")
VYK_TABLE_DESCRIPTOR(ProbabilityTreeItemData, kProbabilityTreeItemData, "ProbabilityTreeItemData")
VYK_TABLE_DESCRIPTOR(ItemGameDataStorage, kItemGameDataStorage, "ItemGameDataStorage")

template <>
const Family<PlayerItemData>& FamilyOf<PlayerItemData>() {
  // The last argument is false, where the gear family with its abstract base passes true: an item
  // message is not bound to begin with a subtype field.
  static constexpr Family<PlayerItemData> family{"PlayerItemData", kPlayerItemSubtypes, false};
  return family;
}

}  // namespace vyk::codec

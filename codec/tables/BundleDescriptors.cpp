// Field tables of the bundle table ("BundleData.bytes") and of the rule
// condition that travels on its own.
#include "codec/tables/TableDescriptors.h"

namespace vyk::codec {

using namespace quillon::data;

namespace {

// The three lists exist from the constructor (the reader appends to them);
// the three arrays are created by their first field.
constexpr FieldDescriptor kBundleGameDataStorage[] = {
    VYK_CODEC_FIELD(BundleGameDataStorage, bundleDefinition, 1, LengthDelimited, Required, List),
    VYK_CODEC_FIELD(BundleGameDataStorage, bundleItems, 2, LengthDelimited, Required, List),
    VYK_CODEC_FIELD(BundleGameDataStorage, bundleDisplayCondition, 3, LengthDelimited, Required, List),
    VYK_CODEC_FIELD(BundleGameDataStorage, bundleRule, 4, LengthDelimited, Required, List),
    VYK_CODEC_FIELD(BundleGameDataStorage, bundleGoldStreak, 5, LengthDelimited, Required, List),
    VYK_CODEC_FIELD(BundleGameDataStorage, bundleTierPrice, 6, LengthDelimited, Required, List),
};

// Regular and sale settings sit apart: tiers are 9 and 10, but the calendars are 8 and 11 and the
// conditions 7 and 12. A new member takes the next number, 14, rather than a place beside its
// counterpart, because shifting a number makes existing files load into the wrong member. Gold is
// the sole varint; the other twelve rows are length-delimited.
constexpr FieldDescriptor kBundleDefinitionData[] = {
    VYK_CODEC_FIELD(BundleDefinitionData, BundleId, 1, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(BundleDefinitionData, BundleName, 2, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(BundleDefinitionData, Gold, 3, Varint, Optional, Single),
    VYK_CODEC_FIELD(BundleDefinitionData, TolvId, 4, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(BundleDefinitionData, obtainables, 5, LengthDelimited, Required, List),
    VYK_CODEC_FIELD(BundleDefinitionData, premiumObtainables, 6, LengthDelimited, Required, List),
    VYK_CODEC_FIELD(BundleDefinitionData, Condition, 7, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(BundleDefinitionData, Calendar, 8, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(BundleDefinitionData, RegularPriceTier, 9, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(BundleDefinitionData, SalePriceTier, 10, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(BundleDefinitionData, SaleCalendar, 11, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(BundleDefinitionData, SaleCondition, 12, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(BundleDefinitionData, SaleTolvId, 13, LengthDelimited, Required, Single),
};

// BundleId is length-delimited here, as in the definition and display condition rows, while ItemId
// is a varint. The two ids are therefore not interchangeable on the wire, and changing either wire
// type breaks tables already written.
constexpr FieldDescriptor kBundleItemData[] = {
    VYK_CODEC_FIELD(BundleItemData, BundleId, 1, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(BundleItemData, ItemId, 2, Varint, Optional, Single),
    VYK_CODEC_FIELD(BundleItemData, ItemQuantity, 3, Varint, Optional, Single),
};

// StartDate and EndDate are length-delimited, unlike the epoch milliseconds in CalendarData, which
// are varints, so a number cannot be put in their place without changing the format. The same
// split holds for InternalTier and ExternalTier against the numeric Priority and PurchaseLimit.
constexpr FieldDescriptor kBundleDisplayConditionData[] = {
    VYK_CODEC_FIELD(BundleDisplayConditionData, BundleId, 1, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(BundleDisplayConditionData, RuleId, 2, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(BundleDisplayConditionData, IsEnable, 3, Varint, Optional, Single),
    VYK_CODEC_FIELD(BundleDisplayConditionData, DisplayType, 4, Varint, Optional, Single),
    VYK_CODEC_FIELD(BundleDisplayConditionData, StartDate, 5, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(BundleDisplayConditionData, EndDate, 6, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(BundleDisplayConditionData, OffPeriod, 7, Varint, Optional, Single),
    VYK_CODEC_FIELD(BundleDisplayConditionData, OnPeriod, 8, Varint, Optional, Single),
    VYK_CODEC_FIELD(BundleDisplayConditionData, ExternalCoolDown, 9, Varint, Optional, Single),
    VYK_CODEC_FIELD(BundleDisplayConditionData, PurchaseLimit, 10, Varint, Optional, Single),
    VYK_CODEC_FIELD(BundleDisplayConditionData, InternalTier, 11, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(BundleDisplayConditionData, ExternalTier, 12, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(BundleDisplayConditionData, Priority, 13, Varint, Optional, Single),
};

// RuleType and Value are fields 2 and 3 here but 1 and 2 in kRuleConditionData, because RuleId
// comes first. The two layouts cannot read each other's bytes: field 1 is length-delimited in this
// one and a varint in the other.
constexpr FieldDescriptor kBundleRuleData[] = {
    VYK_CODEC_FIELD(BundleRuleData, RuleId, 1, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(BundleRuleData, RuleType, 2, Varint, Optional, Single),
    VYK_CODEC_FIELD(BundleRuleData, Value, 3, Varint, Optional, Single),
};

// With protobuf keys (number << 3 | wire type), Level 3 and Point 150 become 08 03 10 96 01. Gift
// follows under key 1A with a length in front of its payload.
constexpr FieldDescriptor kBundleGoldStreakData[] = {
    VYK_CODEC_FIELD(BundleGoldStreakData, Level, 1, Varint, Optional, Single),
    VYK_CODEC_FIELD(BundleGoldStreakData, Point, 2, Varint, Optional, Single),
    VYK_CODEC_FIELD(BundleGoldStreakData, Gift, 3, LengthDelimited, Required, Single),
};

// PriceUsd is Fixed32: key 15 followed by exactly four bytes, whatever the value. GoldStreakPoint
// is a varint whose length grows with the value. Changing PriceUsd to Varint would make the reader
// take the wrong number of bytes and lose its place in the row.
constexpr FieldDescriptor kBundleTierPriceData[] = {
    VYK_CODEC_FIELD(BundleTierPriceData, TierId, 1, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(BundleTierPriceData, PriceUsd, 2, Fixed32, Optional, Single),
    VYK_CODEC_FIELD(BundleTierPriceData, GoldStreakPoint, 3, Varint, Optional, Single),
};

// Both members are plain varints, so RuleType 2 with Value 5 is just 08 02 10 05. No id is carried
// in the message; whatever holds the condition has to know what it belongs to.
constexpr FieldDescriptor kRuleConditionData[] = {
    VYK_CODEC_FIELD(RuleConditionData, RuleType, 1, Varint, Optional, Single),
    VYK_CODEC_FIELD(RuleConditionData, Value, 2, Varint, Optional, Single),
};

}  // namespace

// The arrays above have internal linkage, so these lines outside the unnamed namespace are what
// tie them to their record types. Type, array and name are passed separately and have to be kept
// in step by hand. A new record needs both an array and a line here.
VYK_TABLE_DESCRIPTOR(BundleGameDataStorage, kBundleGameDataStorage, "BundleGameDataStorage")
VYK_TABLE_DESCRIPTOR(BundleDefinitionData, kBundleDefinitionData, "BundleDefinitionData")
VYK_TABLE_DESCRIPTOR(BundleItemData, kBundleItemData, "BundleItemData")
VYK_TABLE_DESCRIPTOR(BundleDisplayConditionData, kBundleDisplayConditionData, "BundleDisplayConditionData")
VYK_TABLE_DESCRIPTOR(BundleRuleData, kBundleRuleData, "BundleRuleData")
VYK_TABLE_DESCRIPTOR(BundleGoldStreakData, kBundleGoldStreakData, "BundleGoldStreakData")
VYK_TABLE_DESCRIPTOR(BundleTierPriceData, kBundleTierPriceData, "BundleTierPriceData")
VYK_TABLE_DESCRIPTOR(RuleConditionData, kRuleConditionData, "RuleConditionData")

}  // namespace vyk::codec

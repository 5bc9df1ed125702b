/*
 * Declares, for each listed record type, the descriptor the record engine works from, and states
 * which types form a family and which numbers an enumeration accepts. Three macro lists (records,
 * subtypes, families) drive this: each applies a macro X to its own entries and then hands X on to
 * the lists of three other headers, so one expansion here covers them all. VYK_TABLE_DESCRIPTOR
 * supplies the matching definition: one constexpr object that each call returns by reference.
 * Include this header before using DescriptorOf, SubtypeOf, IsFamily or FamilyOf on these types,
 * because C++ wants a specialization declared before its first use.
 */
#pragma once
// The field tables of the game data records: one DescriptorOf<R>() per record
// type, the record families (base, subtypes and their subtype fields) and the
// enumeration rules, all as descriptors on the record engine
// (codec/engine/). The tables are defined next to each other per table file
// in codec/tables/*Descriptors.cpp.
//
// The table rules, as these descriptors express them:
// - numbers, bools and enums are Optional: skipped when they equal the value
//   a fresh record holds (0, false, the first enum member; -1 for a
//   requirement's resource type); -0.0 counts as 0, a NaN is written;
// - texts are std::optional<std::string> and Required: an absent text is
//   skipped, an empty one written as a field of length 0;
// - nested records are written whenever present, value records (points,
//   vectors) always; lists one field per element, never skipped, never
//   packed (numbers are also read packed); maps one entry per pair with
//   number keys and values always written;
// - a family member is written as the base's message with its subtype field
//   first; a member declared as a subtype fails to read when the message
//   names another subtype or none;
// - unknown fields are skipped.
//
// `TOLVData` has no member for the account platform's secret key that the
// file carries in field 4: the reader skips it like any unknown field, so it
// never reaches memory, and no writer can produce it.

#include <memory>
#include <string_view>

#include "codec/engine/RecordDescriptor.h"
#include "codec/engine/RecordFamily.h"
#include "codec/engine/ValueCodec.h"
#include "codec/tables/SharedValueRecordDescriptors.h"
#include "records/AchievementGameDataStorage.h"
#include "records/AllianceGameDataStorage.h"
#include "records/AssetBundleNameMapping.h"
#include "records/BattleGameDataStorage.h"
#include "records/BoostableNumber.h"
#include "records/BountySaveData.h"
#include "records/BuildingDataStorage.h"
#include "records/BundleGameDataStorage.h"
#include "records/CalendarGameDataStorage.h"
#include "records/CodexGameDataStorage.h"
#include "records/CommanderGameDataStorage.h"
#include "records/ConditionDataStorage.h"
#include "records/CostsGenericGameDataStorage.h"
#include "records/DisplayPackageDataStorage.h"
#include "records/Enumerations.h"
#include "records/GameText.h"
#include "records/GameVariablesDataStorage.h"
#include "records/GiftBarGameDataStorage.h"
#include "records/GlobalTypeGameDataStorage.h"
#include "records/IndependentMenuGameDataStorage.h"
#include "records/ItemGameDataStorage.h"
#include "records/MapTileGameDataStorage.h"
#include "records/MercenariesData.h"
#include "records/Obtainable.h"
#include "records/Requirement.h"
#include "records/SkillDataRoot.h"

// The record lists of the later tables, one header per group of tables.
#include "codec/tables/TableListsA.h"
#include "codec/tables/TableListsB.h"
#include "codec/tables/TableListsC.h"

// X(type, codec name) for every game data record with a field table here. The
// codec name is the record's name in the codec's key table.
#define VYK_TABLE_RECORDS(X)                                                  \
  X(::vyk::quillon::data::AssetBundleNameMapping, "AssetBundleNameMapping")   \
  X(::vyk::quillon::data::BountySaveData, "BountySaveData")                   \
  X(::vyk::quillon::data::ResourceAmount, "ResourceAmount")                   \
  X(::vyk::quillon::data::Obtainable, "Obtainable")                           \
  X(::vyk::quillon::data::RelativeObtainable, "RelativeObtainable")           \
  X(::vyk::quillon::data::BoostableObtainable, "BoostableObtainable")         \
  X(::vyk::quillon::data::AchievementGameDataStorage, "AchievementGameDataStorage") \
  X(::vyk::quillon::data::AchievementData, "AchievementData")                 \
  X(::vyk::quillon::data::AllianceBannerData, "AllianceBannerData")           \
  X(::vyk::quillon::data::RankNameStyleData, "RankNameStyleData")             \
  X(::vyk::quillon::data::AllianceVariable, "AllianceVariable")               \
  X(::vyk::quillon::data::AllianceResearch, "AllianceResearch")               \
  X(::vyk::quillon::data::AllianceResearchCostTarget, "AllianceResearchCostTarget") \
  X(::vyk::quillon::data::AllianceResearchLevelData, "AllianceResearchLevelData") \
  X(::vyk::quillon::data::AllianceResearchCost, "AllianceResearchCost")       \
  X(::vyk::quillon::data::AllianceRequestBucket, "AllianceRequestBucket")     \
  X(::vyk::quillon::data::AllianceRequest, "AllianceRequest")                 \
  X(::vyk::quillon::data::AllianceGameDataStorage, "AllianceGameDataStorage") \
  X(::vyk::quillon::data::BattleGameDataStorage, "BattleGameDataStorage")     \
  X(::vyk::quillon::data::TempBoostData, "TempBoostData")                     \
  X(::vyk::quillon::data::BoostableNumber, "BoostableNumber")                 \
  X(::vyk::quillon::data::Boost, "Boost")                                     \
  X(::vyk::quillon::data::BuildingData, "BuildingData")                       \
  X(::vyk::quillon::data::BuildingLevelData, "BuildingLevelData")             \
  X(::vyk::quillon::data::UpgradeRequirement, "UpgradeRequirement")           \
  X(::vyk::quillon::data::BuildingUpgradeRequirement, "BuildingUpgradeRequirement") \
  X(::vyk::quillon::data::BuildingDataStorage, "BuildingDataStorage")         \
  X(::vyk::quillon::data::DisplayPackageData, "DisplayPackageData")           \
  X(::vyk::quillon::data::DisplayPackageDataStorage, "DisplayPackageDataStorage") \
  X(::vyk::quillon::data::FXData, "FXData")                                   \
  X(::vyk::quillon::data::FXLoadoutData, "FXLoadoutData")                     \
  X(::vyk::quillon::data::GameText::GameTextDataStorage, "GameText::GameTextDataStorage") \
  X(::vyk::quillon::data::GameText::TextData, "GameText::TextData")           \
  X(::vyk::quillon::data::GameText::LanguageData, "GameText::LanguageData")   \
  X(::vyk::quillon::data::PlayerVariable, "PlayerVariable")                   \
  X(::vyk::quillon::data::GameVariablesDataStorage, "GameVariablesDataStorage") \
  X(::vyk::quillon::data::requirement::Resource, "Requirement.Resource")      \
  X(::vyk::quillon::data::requirement::Building, "Requirement.Building")      \
  X(::vyk::quillon::data::requirement::Technology, "Requirement.Technology")  \
  X(::vyk::quillon::data::TOLVData, "TOLVData")                               \
  X(::vyk::quillon::data::GlobalTypeGameDataStorage, "GlobalTypeGameDataStorage") \
  X(::vyk::quillon::data::IndependentMenuGameDataStorage, "IndependentMenuGameDataStorage") \
  X(::vyk::quillon::data::PlayerItemData, "PlayerItemData")                   \
  X(::vyk::quillon::data::ItemGameDataStorage, "ItemGameDataStorage")         \
  X(::vyk::quillon::data::TileDataBase, "TileDataBase")                       \
  X(::vyk::quillon::data::MapTileGameDataStorage, "MapTileGameDataStorage")   \
  X(::vyk::quillon::data::MercenaryData, "MercenaryData")                     \
  X(::vyk::quillon::data::MercenaryAcquisitionData, "MercenaryAcquisitionData") \
  X(::vyk::quillon::data::MercenaryGearSlotData, "MercenaryGearSlotData")     \
  X(::vyk::quillon::data::MercenarySkillData, "MercenarySkillData")           \
  X(::vyk::quillon::data::MercenaryLevelData, "MercenaryLevelData")           \
  X(::vyk::quillon::data::MercenaryPartyData, "MercenaryPartyData")           \
  X(::vyk::quillon::data::MercenaryPartyMemberData, "MercenaryPartyMemberData") \
  X(::vyk::quillon::data::MercenariesData, "MercenariesData")                 \
  X(::vyk::quillon::data::ProjectileData, "ProjectileData")                   \
  X(::vyk::quillon::data::SkillData, "SkillData")                             \
  X(::vyk::quillon::data::EffectData, "EffectData")                           \
  X(::vyk::quillon::data::SkillEffectStackData, "SkillEffectStackData")       \
  X(::vyk::quillon::data::SkillScaleData, "SkillScaleData")                   \
  X(::vyk::quillon::data::SkillTargetData, "SkillTargetData")                 \
  X(::vyk::quillon::data::SkillDataRoot, "SkillDataRoot")                     \
  X(::vyk::quillon::data::BundleGameDataStorage, "BundleGameDataStorage")     \
  X(::vyk::quillon::data::BundleDefinitionData, "BundleDefinitionData")       \
  X(::vyk::quillon::data::BundleItemData, "BundleItemData")                   \
  X(::vyk::quillon::data::BundleDisplayConditionData, "BundleDisplayConditionData") \
  X(::vyk::quillon::data::BundleRuleData, "BundleRuleData")                   \
  X(::vyk::quillon::data::BundleGoldStreakData, "BundleGoldStreakData")       \
  X(::vyk::quillon::data::BundleTierPriceData, "BundleTierPriceData")         \
  X(::vyk::quillon::data::RuleConditionData, "RuleConditionData")             \
  X(::vyk::quillon::data::GiftBarGameDataStorage, "GiftBarGameDataStorage")   \
  X(::vyk::quillon::data::GiftBarData, "GiftBarData")                         \
  X(::vyk::quillon::data::GiftBarObjectiveData, "GiftBarObjectiveData")       \
  X(::vyk::quillon::data::GiftBarRewardData, "GiftBarRewardData")             \
  X(::vyk::quillon::data::CalendarGameDataStorage, "CalendarGameDataStorage") \
  X(::vyk::quillon::data::CalendarData, "CalendarData")                       \
  X(::vyk::quillon::data::CodexGameDataStorage, "CodexGameDataStorage")       \
  X(::vyk::quillon::data::CodexEntryData, "CodexEntryData")                   \
  X(::vyk::quillon::data::CommanderGameDataStorage, "CommanderGameDataStorage") \
  X(::vyk::quillon::data::CommanderAppearanceData, "CommanderAppearanceData") \
  X(::vyk::quillon::data::CommanderData, "CommanderData")                     \
  X(::vyk::quillon::data::ConditionDataStorage, "ConditionDataStorage")       \
  X(::vyk::quillon::data::ConditionData, "ConditionData")                     \
  X(::vyk::quillon::data::Condition, "Condition")                             \
  X(::vyk::quillon::data::CostsGenericGameDataStorage, "CostsGenericGameDataStorage") \
  VYK_TABLE_RECORDS_A(X)                                                      \
  VYK_TABLE_RECORDS_B(X)                                                      \
  VYK_TABLE_RECORDS_C(X)

// X(subtype, codec name, family base) for every family subtype.
#define VYK_TABLE_SUBTYPES(X)                                                                     \
  X(::vyk::quillon::data::BoostableInt, "BoostableInt", ::vyk::quillon::data::BoostableNumber)      \
  X(::vyk::quillon::data::BoostableLong, "BoostableLong", ::vyk::quillon::data::BoostableNumber)    \
  X(::vyk::quillon::data::BoostableFloat, "BoostableFloat", ::vyk::quillon::data::BoostableNumber)  \
  X(::vyk::quillon::data::PlayerConsumableItemData, "PlayerConsumableItemData",                    \
    ::vyk::quillon::data::PlayerItemData)                                                          \
  X(::vyk::quillon::data::PlayerAmountItemData, "PlayerAmountItemData",                            \
    ::vyk::quillon::data::PlayerItemData)                                                          \
  X(::vyk::quillon::data::PlayerPercentItemData, "PlayerPercentItemData",                          \
    ::vyk::quillon::data::PlayerItemData)                                                          \
  X(::vyk::quillon::data::PlayerResourceItemData, "PlayerResourceItemData",                        \
    ::vyk::quillon::data::PlayerItemData)                                                          \
  X(::vyk::quillon::data::PlayerBoostItemData, "PlayerBoostItemData",                              \
    ::vyk::quillon::data::PlayerItemData)                                                          \
  X(::vyk::quillon::data::ProbabilityTreeItemData, "ProbabilityTreeItemData",                      \
    ::vyk::quillon::data::PlayerItemData)                                                          \
  X(::vyk::quillon::data::ResourceTileData, "ResourceTileData", ::vyk::quillon::data::TileDataBase) \
  X(::vyk::quillon::data::RandomTileData, "RandomTileData", ::vyk::quillon::data::TileDataBase)     \
  X(::vyk::quillon::data::SkillActionData, "SkillActionData", ::vyk::quillon::data::SkillScaleData) \
  X(::vyk::quillon::data::SkillModifierData, "SkillModifierData",                                  \
    ::vyk::quillon::data::SkillScaleData)                                                          \
  X(::vyk::quillon::data::SkillBoostData, "SkillBoostData", ::vyk::quillon::data::SkillScaleData)   \
  X(::vyk::quillon::data::SkillConditionData, "SkillConditionData",                                \
    ::vyk::quillon::data::SkillScaleData)                                                          \
  VYK_TABLE_SUBTYPES_A(X)                                                                          \
  VYK_TABLE_SUBTYPES_B(X)                                                                          \
  VYK_TABLE_SUBTYPES_C(X)

// X(family base) for every family of these tables.
#define VYK_TABLE_FAMILIES(X)                 \
  X(::vyk::quillon::data::BoostableNumber)    \
  X(::vyk::quillon::data::PlayerItemData)     \
  X(::vyk::quillon::data::TileDataBase)       \
  X(::vyk::quillon::data::SkillScaleData)    \
  VYK_TABLE_FAMILIES_A(X)                     \
  VYK_TABLE_FAMILIES_B(X)                     \
  VYK_TABLE_FAMILIES_C(X)

namespace vyk::codec {

// NAME plays no part in a declaration, but the parameter has to stay because each list entry
// passes two arguments. The list is expanded inside vyk::codec, so TYPE is spelled from the global
// namespace, and a nested type such as GameText::TextData keeps its whole path. For the Boost
// entry the result is a declaration of DescriptorOf<::vyk::quillon::data::Boost>() with no body. A
// listed type therefore needs one definition in a source file; without it, a call still compiles
// and then fails at link time.
#define VYK_DECLARE_TABLE_RECORD(TYPE, NAME) \
  template <>                                \
  const RecordDescriptor& DescriptorOf<TYPE>();
// Entries follow one another with nothing between them, so a macro passed to the list must end its
// own declaration, as this one does with its semicolon. The list headers must be included above
// this point, since their macros are looked up when the list is expanded, not when it is defined.
// A family base is listed here as well, because it needs its own descriptor, while subtypes get
// theirs from the next expansion. Repeating an entry here only repeats a declaration; repeating
// one in the subtype or family list defines a struct twice and does not compile.
VYK_TABLE_RECORDS(VYK_DECLARE_TABLE_RECORD)
#undef VYK_DECLARE_TABLE_RECORD

#define VYK_DECLARE_TABLE_SUBTYPE(TYPE, NAME, BASE) \
  template <>                                       \
  const RecordDescriptor& DescriptorOf<TYPE>();     \
  template <>                                       \
  struct SubtypeOf<TYPE> {                          \
    using Base = BASE;                              \
  };
VYK_TABLE_SUBTYPES(VYK_DECLARE_TABLE_SUBTYPE)
#undef VYK_DECLARE_TABLE_SUBTYPE

#define VYK_DECLARE_TABLE_FAMILY(BASE)          \
  template <>                                   \
  struct IsFamily<BASE> : std::true_type {};    \
  template <>                                   \
  const Family<BASE>& FamilyOf<BASE>();
VYK_TABLE_FAMILIES(VYK_DECLARE_TABLE_FAMILY)
#undef VYK_DECLARE_TABLE_FAMILY

template <>
struct EnumRule<quillon::data::ItemValueType> {
  // A static constexpr data member is implicitly inline, so it can sit in a header that many
  // source files include without clashing definitions. The view points at a string literal, which
  // lives as long as the program, so copies of the view stay valid. The text is not tied to the
  // enumeration's identifier: renaming one leaves the other unchanged.
  static constexpr std::string_view kName = "ItemValueType";
  // Takes a plain number, so a value can be tested without first being converted to the
  // enumeration. Both ends are included: 0 and 6 pass, -1 and 7 do not. The bounds are written by
  // hand, so a member added with the number 7 is refused until the upper bound is raised, and the
  // compiler gives no warning about it.
  static constexpr bool Accepts(int32_t n) { return n >= 0 && n <= 6; }
};
// A rule holds no state: both members are static, so it is used through its type and no object is
// needed. An enumeration can have just one rule, so a second specialization for it in one of the
// list headers would fail to compile as a redefinition.
template <>
struct EnumRule<quillon::data::FrequencyType> {
  static constexpr std::string_view kName = "FrequencyType";
  // The parameter is signed, so the lower bound matters: with n <= 3 alone, -1 would pass. As
  // written, four numbers are accepted, 0 to 3.
  static constexpr bool Accepts(int32_t n) { return n >= 0 && n <= 3; }
};
template <>
struct EnumRule<quillon::data::RuleConditionType> {
  static constexpr std::string_view kName = "RuleConditionType";
  // Eight consecutive numbers pass, 0 to 7. A single range is right only while the accepted
  // numbers have no gap; a gap needs separate tests, as in the StoreCategory rule below.
  static constexpr bool Accepts(int32_t n) { return n >= 0 && n <= 7; }
};
// The rules below follow the same shape, but their accepted numbers differ in where they start and
// whether they are contiguous. Check the numbers of the enumeration in question before copying one
// rule to make another.
template <>
struct EnumRule<quillon::data::GachaModifierType> {
  static constexpr std::string_view kName = "GachaModifierType";
  // Names the two accepted numbers one by one, which gives the same answers as a range from 0 to
  // 1. Negative numbers fail both comparisons, so no separate lower bound is needed.
  static constexpr bool Accepts(int32_t n) { return n == 0 || n == 1; }
};
// The one rule here whose accepted numbers have a hole: zero is not among them. A variable of this
// enumeration that was merely zero-initialized therefore holds a number that its own rule refuses.
template <>
struct EnumRule<quillon::data::StoreCategory> {
  static constexpr std::string_view kName = "StoreCategory";
  // -1 passes the first test and 1 to 5 pass the second. For 0, n == -1 is false and n >= 1 is
  // false too, so it is refused; 6 fails on the upper bound. Keep the two tests apart: folding
  // them into one range from -1 to 5 would let 0 through.
  static constexpr bool Accepts(int32_t n) { return n == -1 || (n >= 1 && n <= 5); }
};
template <>
struct EnumRule<quillon::data::UnitCategory> {
  static constexpr std::string_view kName = "UnitCategory";
  // Three numbers pass: -1, 0 and 1. In contrast to StoreCategory, the run from -1 upward is
  // unbroken, so 0 is accepted. Because a negative number is valid here, code that uses an
  // accepted value as an array index has to deal with -1 first.
  static constexpr bool Accepts(int32_t n) { return n >= -1 && n <= 1; }
};
// Flags can be combined, so a valid value need not equal any single member. A number such as 5,
// with bits 0 and 2 set, may stand for two flags at once, which a range or a list of members
// cannot express.
template <>
struct EnumRule<quillon::data::UnitRole> {
  static constexpr std::string_view kName = "UnitRole";
  // The parameter is unnamed because the answer does not depend on it. Zero (no flag set),
  // negative numbers (top bit set) and bits that no member uses are accepted alike, so code that
  // reads the flags should test the bits it knows instead of comparing the whole value or assuming
  // that the other bits are clear.
  static constexpr bool Accepts(int32_t) { return true; }  // a set of flags
};
// The enumeration is nested in the record StaticTerrainData, so the includes above must bring in
// that record's full definition. A forward declaration of the outer type would not be enough to
// name a type inside it.
template <>
struct EnumRule<quillon::data::StaticTerrainData::StaticTerrainType> {
  // The outer record is part of the text and is joined with a double colon, as in code. The
  // requirement records in the list above use a dot in their codec names instead, so do not assume
  // one separator when matching or adding names.
  static constexpr std::string_view kName = "StaticTerrainData::StaticTerrainType";
  // Accepts the same numbers as the GachaModifierType rule, 0 and 1, but the two are independent:
  // widening one for a new member leaves the other as it is.
  static constexpr bool Accepts(int32_t n) { return n == 0 || n == 1; }
};

}  // namespace vyk::codec

// Defines DescriptorOf<TYPE>() from the field table TABLE, skipping unknown fields.
#define VYK_TABLE_DESCRIPTOR(TYPE, TABLE, NAME)                                          \
  template <>                                                                            \
  const RecordDescriptor& DescriptorOf<TYPE>() {                                         \
    static constexpr RecordDescriptor descriptor =                                       \
        MakeRecord<TYPE>(NAME, TABLE, ::vyk::codec::UnknownFields::Skip);                \
    return descriptor;                                                                   \
  }

#pragma once
// The gear table ("Gear.bytes"): the hero gear pieces, the junk items that
// feed gear experience, the property combinations with their bonuses, the
// experience needed per gear level (by progression id, then level) and the
// display packages of gear properties and gear slots.
//
// Gear pieces, junk items and property combinations form one family:
// `GearDataWithProperties` is its base, holding the `properties` ids, and
// `GearData`, `GearPropertyComboData` and `JunkData` are its subtypes. The
// base is abstract on the wire: the codec never makes a plain base record
// and refuses to write one, so every family message names its subtype.
// Family members are held through std::shared_ptr.
//
// Fresh state: every family record has an empty `properties` array and a
// gear piece an empty `skillIds` array; the storage has all seven
// collections empty; everything else is 0 or absent.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "records/DisplayPackageData.h"
#include "records/RecordTypes.h"

namespace vyk::quillon::data {

struct GearDataWithProperties {
  virtual ~GearDataWithProperties() = default;

  std::vector<int32_t> properties;

  std::vector<int32_t> GetProperties() const { return properties; }
};

// One gear piece.
struct GearData : GearDataWithProperties {
  Text Reference;
  int32_t Id = 0;
  Text ProgressionReference;
  int32_t Rarity = 0;
  int32_t ProgressionId = 0;  // the key of the piece's level rows
  Text GearSlot;
  int32_t GearSlotId = 0;
  Text BreakdownTree;
  std::optional<DisplayPackageData> DisplayPackage;
  std::vector<int32_t> skillIds;

  std::vector<int32_t> GetSkillIds() const { return skillIds; }

  // The row the import tool builds: Id, ProgressionId and GearSlotId are the strict reference
  // hashes of the references (an empty one throws ZeroHashError).
  static GearData FromFields(const std::string& pReference, const std::string& pProgressionReference, int32_t pRarity,
                             std::vector<int32_t> pPropertyIds, const std::string& pGearSlot,
                             std::optional<DisplayPackageData> pDisplayPackage, std::vector<int32_t> pSkillIds,
                             Text pBreakdownTree);
};

// One property combination; its property ids are the base's `properties`.
struct GearPropertyComboData : GearDataWithProperties {
  int32_t BonusPercentAdded = 0;
};

// One junk item.
struct JunkData : GearDataWithProperties {
  Text Reference;
  int32_t Id = 0;
  int32_t Rarity = 0;
  int64_t Experience = 0;
  std::optional<DisplayPackageData> DisplayPackage;

  static JunkData FromFields(const std::string& pReference, int32_t pRarity, int64_t pExperience,
                             std::vector<int32_t> pPropertyIds, std::optional<DisplayPackageData> pDisplayPackage);
};

// One gear level.
struct GearLevelData {
  int64_t expForNextLevel = 0;
  Text condition;
};

// One combination bonus.
struct GearPropertyComboBonusData {
  int32_t BonusPercent = 0;
  float Multiplier = 0.0F;
};

// A gear property; no table row holds it, it travels only as a message of its own.
struct GearPropertyData {
  Text Reference;
  int32_t Id = 0;

  static GearPropertyData FromFields(const std::string& pName);
};

struct GearGameDataStorage {
  using LevelsByLevel = Map<int32_t, std::optional<GearLevelData>>;
  using Packages = Map<int32_t, std::optional<DisplayPackageData>>;

  Map<int32_t, std::optional<LevelsByLevel>> levelDataByReference;  // progression id -> level -> row
  std::vector<std::shared_ptr<GearData>> gear;
  std::vector<std::shared_ptr<JunkData>> junk;
  std::vector<std::shared_ptr<GearPropertyComboData>> propertyCombos;
  std::vector<GearPropertyComboBonusData> propertyComboBonuses;
  Packages propertyDisplayPackageById;
  Packages slotDisplayPackageById;
};

}  // namespace vyk::quillon::data

#include "core/PublicMembers.h"

// The member table: the keys a gear row's display dictionary carries (its own members, then
// the inherited property ids).
template <>
struct vyk::library::PublicMembers<vyk::quillon::data::GearData> {
  using T = vyk::quillon::data::GearData;
  static constexpr auto members = std::make_tuple(
      Member("Reference", &T::Reference), Member("Id", &T::Id), Member("ProgressionReference", &T::ProgressionReference),
      Member("Rarity", &T::Rarity), Member("ProgressionId", &T::ProgressionId), Member("GearSlot", &T::GearSlot),
      Member("GearSlotId", &T::GearSlotId), Member("BreakdownTree", &T::BreakdownTree),
      Member("DisplayPackage", &T::DisplayPackage), Member("skillIds", &T::skillIds),
      Member("properties", &T::properties));
};

// Gear rows and property combinations are also found as what they share, their property ids.
template <>
struct vyk::library::RecordBases<vyk::quillon::data::GearData> {
  using type = TypeList<vyk::quillon::data::GearDataWithProperties>;
};
template <>
struct vyk::library::RecordBases<vyk::quillon::data::GearPropertyComboData> {
  using type = TypeList<vyk::quillon::data::GearDataWithProperties>;
};

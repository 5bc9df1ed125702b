/*
 * Supplies one group of entries for the record, subtype and family lists and pulls in the headers
 * that the listed types come from. The macros produce nothing by themselves; TableDescriptors.h
 * chains them onto the end of its own lists, and whatever macro is passed there as X is applied to
 * these entries as well. A type added here is thus declared along with the others, with no further
 * change to the expansions.
 */
#pragma once
// The record lists of the decoration, device, difficulty, energy, gacha, gear, leaderboard, lightmap and relic city tables, in the shapes of TableDescriptors.h:
//   VYK_TABLE_RECORDS_A(X):  X(type, codec name)
//   VYK_TABLE_SUBTYPES_A(X): X(subtype, codec name, family base)
//   VYK_TABLE_FAMILIES_A(X): X(family base)
// and the enumeration rules of these tables' enumerations (EnumRule<E>).

#include "codec/engine/ValueCodec.h"
#include "records/DecorationDataStorage.h"
#include "records/DeviceScalerData.h"
#include "records/DeviceScalerDataStorage.h"
#include "records/DifficultyGameDataStorage.h"
#include "records/EnergyGameDataStorage.h"
#include "records/GachaDataStorage.h"
#include "records/GearGameDataStorage.h"
#include "records/LeaderboardGameDataStorage.h"
#include "records/LightmapDataStorage.h"
#include "records/RelicCityGameDataStorage.h"
#include "records/RelicCityMapDataStorage.h"

// GearDataWithProperties is a family base and still belongs in this list, since this is where its
// own descriptor gets declared. Its three subtypes are left to the list below. Mind the similar
// names: GearPropertyComboBonusData is a plain record here, while GearPropertyComboData is a
// subtype. When adding an entry at the end, give the line before it a backslash, or the macro
// stops there.
#define VYK_TABLE_RECORDS_A(X)                                                      \
  X(::vyk::quillon::data::DecorationDataStorage, "DecorationDataStorage")           \
  X(::vyk::quillon::data::DecorationData, "DecorationData")                         \
  X(::vyk::quillon::data::DecorationMetaData, "DecorationMetaData")                 \
  X(::vyk::quillon::data::DeviceScalerDataStorage, "DeviceScalerDataStorage")       \
  X(::vyk::quillon::data::DeviceScalerDataEntry, "DeviceScalerDataEntry")           \
  X(::vyk::quillon::data::DeviceScalerData, "DeviceScalerData")                     \
  X(::vyk::quillon::data::DifficultyGameDataStorage, "DifficultyGameDataStorage")   \
  X(::vyk::quillon::data::DifficultyData, "DifficultyData")                         \
  X(::vyk::quillon::data::EnergyGameDataStorage, "EnergyGameDataStorage")           \
  X(::vyk::quillon::data::EnergyData, "EnergyData")                                 \
  X(::vyk::quillon::data::GachaDataStorage, "GachaDataStorage")                     \
  X(::vyk::quillon::data::Gacha, "Gacha")                                           \
  X(::vyk::quillon::data::GearDataWithProperties, "GearDataWithProperties")         \
  X(::vyk::quillon::data::GearLevelData, "GearLevelData")                           \
  X(::vyk::quillon::data::GearPropertyData, "GearPropertyData")                     \
  X(::vyk::quillon::data::GearPropertyComboBonusData, "GearPropertyComboBonusData") \
  X(::vyk::quillon::data::GearGameDataStorage, "GearGameDataStorage")               \
  X(::vyk::quillon::data::LeaderboardGameDataStorage, "LeaderboardGameDataStorage") \
  X(::vyk::quillon::data::LeaderboardStandaloneData, "LeaderboardStandaloneData")   \
  X(::vyk::quillon::data::LeaderboardRewardsData, "LeaderboardRewardsData")         \
  X(::vyk::quillon::data::LeaderboardReward, "LeaderboardReward")                   \
  X(::vyk::quillon::data::LightmapDataStorage, "LightmapDataStorage")               \
  X(::vyk::quillon::data::RendererLightmapData, "RendererLightmapData")             \
  X(::vyk::quillon::data::TemplateLightmapData, "TemplateLightmapData")             \
  X(::vyk::quillon::data::RelicCityGameDataStorage, "RelicCityGameDataStorage")     \
  X(::vyk::quillon::data::RelicCityMapDataStorage, "RelicCityMapDataStorage")       \
  X(::vyk::quillon::data::RelicCityData, "RelicCityData")                           \
  X(::vyk::quillon::data::RelicCityGiftData, "RelicCityGiftData")                   \
  X(::vyk::quillon::data::RelicCityMapData, "RelicCityMapData")
// Each entry yields both a descriptor declaration and a SubtypeOf specialization; for GearData,
// SubtypeOf<GearData>::Base becomes GearDataWithProperties. The third argument must name a type
// that is also in the family list, because only that list declares FamilyOf for it.
#define VYK_TABLE_SUBTYPES_A(X)                                                                  \
  X(::vyk::quillon::data::GearData, "GearData", ::vyk::quillon::data::GearDataWithProperties)       \
  X(::vyk::quillon::data::GearPropertyComboData, "GearPropertyComboData",                          \
    ::vyk::quillon::data::GearDataWithProperties)                                                  \
  X(::vyk::quillon::data::JunkData, "JunkData", ::vyk::quillon::data::GearDataWithProperties)
// Marks the base as a family: IsFamily becomes true for it and FamilyOf is declared, which then
// needs a definition in a source file.
#define VYK_TABLE_FAMILIES_A(X) X(::vyk::quillon::data::GearDataWithProperties)

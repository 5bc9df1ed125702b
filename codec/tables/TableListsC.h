/*
 * Adds the last group of entries to the lists that TableDescriptors.h expands, together with the
 * headers for the listed types. The group consists of plain records only, so its subtype and
 * family lists are empty but still defined. Including this header alone declares no descriptor and
 * no enumeration rule; code that needs those for these types has to include TableDescriptors.h.
 */
#pragma once
// The record lists of the slot, zone, static terrain, store, task, technology, tech tree, unit, test, key-value storage and local save tables, in the shapes of TableDescriptors.h:
//   VYK_TABLE_RECORDS_C(X):  X(type, codec name)
//   VYK_TABLE_SUBTYPES_C(X): X(subtype, codec name, family base)
//   VYK_TABLE_FAMILIES_C(X): X(family base)
// The enumerations of these tables (StoreCategory, UnitCategory, UnitRole,
// StaticTerrainData::StaticTerrainType) already have their rules in
// TableDescriptors.h; the bad-word list is core's BadWordsData.

#include "codec/engine/ValueCodec.h"
#include "codec/tables/SocialAccountDataStorage.h"
#include "core/BadWordsData.h"
#include "records/RecommendedActionDataStorage.h"
#include "records/SlotGameDataStorage.h"
#include "records/SlotZoneGameDataStorage.h"
#include "records/StaticMissionSaveData.h"
#include "records/StaticTerrainDataStorage.h"
#include "records/StoreGameDataStorage.h"
#include "records/StoreGenericStorage.h"
#include "records/TaskGameDataStorage.h"
#include "records/TechDataStorage.h"
#include "records/TechTreeDataStorage.h"
#include "records/UnitGameDataStorage.h"
#include "records/ViewedNewsDataStorage.h"

// The entries show why types are spelled from the global namespace: BadWordsData lives in
// vyk::library, not in vyk::quillon::data, and some records are nested, such as
// ViewedNewsDataStorage in NewsManager. For nested types the codec name repeats the outer name, as
// in "NewsManager::ViewedNewsDataStorage". The two arguments of an entry are split at the comma,
// so a type that itself contains a comma, such as a template with two arguments, could not be
// listed directly.
#define VYK_TABLE_RECORDS_C(X)                                                                      \
  X(::vyk::quillon::data::SlotGameDataStorage, "SlotGameDataStorage")                               \
  X(::vyk::quillon::data::SlotData, "SlotData")                                                     \
  X(::vyk::quillon::data::SlotZoneGameDataStorage, "SlotZoneGameDataStorage")                       \
  X(::vyk::quillon::data::SlotZoneData, "SlotZoneData")                                             \
  X(::vyk::quillon::data::UnlockRequirement, "UnlockRequirement")                                   \
  X(::vyk::quillon::data::StaticTerrainDataStorage, "StaticTerrainDataStorage")                     \
  X(::vyk::quillon::data::StaticTerrainData, "StaticTerrainData")                                   \
  X(::vyk::quillon::data::StaticTerrainMetaData, "StaticTerrainMetaData")                           \
  X(::vyk::quillon::data::StoreGameDataStorage, "StoreGameDataStorage")                             \
  X(::vyk::quillon::data::StoreData, "StoreData")                                                   \
  X(::vyk::quillon::data::StoreGood, "StoreGood")                                                   \
  X(::vyk::quillon::data::StoreGenericStorage, "StoreGenericStorage")                               \
  X(::vyk::quillon::data::StoreGenericData, "StoreGenericData")                                     \
  X(::vyk::quillon::data::StoreStaticInventory, "StoreStaticInventory")                             \
  X(::vyk::quillon::data::StoreRandomInventory, "StoreRandomInventory")                             \
  X(::vyk::quillon::data::StoreDynamicInventory, "StoreDynamicInventory")                           \
  X(::vyk::quillon::data::TaskGameDataStorage, "TaskGameDataStorage")                               \
  X(::vyk::quillon::data::TaskData, "TaskData")                                                     \
  X(::vyk::quillon::data::TechDataStorage, "TechDataStorage")                                       \
  X(::vyk::quillon::data::TechData, "TechData")                                                     \
  X(::vyk::quillon::data::TechLevelData, "TechLevelData")                                           \
  X(::vyk::quillon::data::TechTreeDataStorage, "TechTreeDataStorage")                               \
  X(::vyk::quillon::data::TechTreeData, "TechTreeData")                                             \
  X(::vyk::quillon::data::UnitGameDataStorage, "UnitGameDataStorage")                               \
  X(::vyk::quillon::data::UnitData, "UnitData")                                                     \
  X(::vyk::quillon::data::NewsManager::ViewedNewsDataStorage, "NewsManager::ViewedNewsDataStorage") \
  X(::vyk::quillon::data::RecommendedManager::RecommendedActionDataStorage,                         \
    "RecommendedManager::RecommendedActionDataStorage")                                             \
  X(::vyk::quillon::data::StaticMissionSaveData, "StaticMissionSaveData")                           \
  X(::vyk::quillon::data::UserManager::SocialAccountDataStorage,                                    \
    "UserManager::SocialAccountDataStorage")                                                        \
  X(::vyk::library::BadWordsData, "BadWordsData")
// Expands to nothing, yet the definition is required: the chained list in TableDescriptors.h calls
// this macro by name, and without it the bare call would be left in the code and fail to compile.
// X must remain a parameter for the same call to work.
#define VYK_TABLE_SUBTYPES_C(X)
// To add a family to this group, list its base here and in the record list, and its subtypes in
// the list above with that base as third argument. Leaving the base out here would leave IsFamily
// without its specialization and FamilyOf undeclared for it.
#define VYK_TABLE_FAMILIES_C(X)

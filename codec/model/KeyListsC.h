/*
 * Lists a third block of keys with their types, to be unrolled by code that passes in its own X.
 * The pair aliases join the entries namespace that EntryPairs.h opens and use its Text and Absent,
 * so that include has to precede them, and a new alias must not reuse a name that the namespace
 * already gives to another type. Only the record and pair lists have rows in this group; the other
 * two are defined empty so that code naming all four still compiles.
 */
#pragma once
// The key table rows of the slot, zone, static terrain, store, task, technology, tech tree, unit, test, key-value storage and local save tables, in the shapes of
// QuillonProtobufSerializerInternal.cpp:
//   VYK_KEYED_RECORDS_C(X):  X(key, record type)
//   VYK_KEYED_PAIRS_C(X):    X(key, entries:: pair type)   (the pair aliases live here too)
//   VYK_KEYED_FAMILIES_C(X): X(key, family base)
//   VYK_KEYED_ENUMS_C(X):    X(key, enumeration)

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "codec/model/EntryPairs.h"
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

namespace vyk::quillon::serialization::entries {

using Int32ToStaticTerrainMetaData =
    std::pair<int32_t, Absent<::vyk::quillon::data::StaticTerrainMetaData>>;                    // 338
using Int32ToStoreGeneric = std::pair<int32_t, Absent<::vyk::quillon::data::StoreGenericData>>;  // 339
using StringToStoreDynamicInventories =
    std::pair<Text, Absent<std::vector<::vyk::quillon::data::StoreDynamicInventory>>>;          // 340

}  // namespace vyk::quillon::serialization::entries

// Keys have gaps, so the position of a row cannot stand in for its key: 170 is the eighth row,
// where counting on from 162 would give 169, and 190 is followed by 272. X must take the type as
// spelled and not prepend a common namespace, because 276 comes from vyk::library and 272, 273 and
// 275 name types nested in a further scope.
#define VYK_KEYED_RECORDS_C(X)                                                    \
  X(162, ::vyk::quillon::data::SlotData)                                          \
  X(163, ::vyk::quillon::data::SlotGameDataStorage)                               \
  X(164, ::vyk::quillon::data::SlotZoneData)                                      \
  X(165, ::vyk::quillon::data::UnlockRequirement)                                 \
  X(166, ::vyk::quillon::data::SlotZoneGameDataStorage)                           \
  X(167, ::vyk::quillon::data::StaticTerrainMetaData)                             \
  X(168, ::vyk::quillon::data::StaticTerrainData)                                 \
  X(170, ::vyk::quillon::data::StaticTerrainDataStorage)                          \
  X(172, ::vyk::quillon::data::StoreData)                                         \
  X(173, ::vyk::quillon::data::StoreGood)                                         \
  X(174, ::vyk::quillon::data::StoreGameDataStorage)                              \
  X(175, ::vyk::quillon::data::StoreGenericStorage)                               \
  X(176, ::vyk::quillon::data::StoreGenericData)                                  \
  X(177, ::vyk::quillon::data::StoreRandomInventory)                              \
  X(178, ::vyk::quillon::data::StoreStaticInventory)                              \
  X(179, ::vyk::quillon::data::StoreDynamicInventory)                             \
  X(180, ::vyk::quillon::data::TaskGameDataStorage)                               \
  X(181, ::vyk::quillon::data::TaskData)                                          \
  X(182, ::vyk::quillon::data::TechData)                                          \
  X(183, ::vyk::quillon::data::TechLevelData)                                     \
  X(184, ::vyk::quillon::data::TechDataStorage)                                   \
  X(185, ::vyk::quillon::data::TechTreeData)                                      \
  X(186, ::vyk::quillon::data::TechTreeDataStorage)                               \
  X(189, ::vyk::quillon::data::UnitData)                                          \
  X(190, ::vyk::quillon::data::UnitGameDataStorage)                               \
  X(272, ::vyk::quillon::data::NewsManager::ViewedNewsDataStorage)                \
  X(273, ::vyk::quillon::data::RecommendedManager::RecommendedActionDataStorage)  \
  X(274, ::vyk::quillon::data::StaticMissionSaveData)                             \
  X(275, ::vyk::quillon::data::UserManager::SocialAccountDataStorage)             \
  X(276, ::vyk::library::BadWordsData)
// The number keys of 338 and 339 start at 0 and cannot be told from a stored 0, while the text key
// of 340 has an absent state distinct from an empty text. A 340 pair with a key and two
// inventories travels as one field 1 and two fields 2.
#define VYK_KEYED_PAIRS_C(X)                                                      \
  X(338, entries::Int32ToStaticTerrainMetaData)                                   \
  X(339, entries::Int32ToStoreGeneric)                                            \
  X(340, entries::StringToStoreDynamicInventories)
// Must stay defined though empty: otherwise its name would remain in the expanding code and fail
// to compile.
#define VYK_KEYED_FAMILIES_C(X)
// An array of unknown size initialised from this list alone would have no elements, which C++
// rejects.
#define VYK_KEYED_ENUMS_C(X)

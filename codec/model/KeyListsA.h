/*
 * Maps number keys to C++ types through lists of X(key, type) rows, which the preprocessor unrolls
 * with whatever X the including code supplies. The record headers come first, then the pair
 * aliases built from them, so the types are declared wherever a list is expanded. Nothing here
 * runs by itself; a list turns into code only at its expansion. The _A suffix keeps these macros
 * apart from the _B and _C ones, so the three headers can be included together, and no key occurs
 * twice across their lists.
 */
#pragma once
// The key table rows of the decoration, device, difficulty, energy, gacha, gear, leaderboard, lightmap and relic city tables, in the shapes of
// QuillonProtobufSerializerInternal.cpp:
//   VYK_KEYED_RECORDS_A(X):  X(key, record type)
//   VYK_KEYED_PAIRS_A(X):    X(key, entries:: pair type)   (the pair aliases live here too)
//   VYK_KEYED_FAMILIES_A(X): X(key, family base)
//   VYK_KEYED_ENUMS_A(X):    X(key, enumeration)
//
// The pairs start empty like those of TableEntryPairs.h (key 0 or absent,
// value absent); field 1 is the key, field 2 the value (a record as a nested
// message, a list one field 2 per element, a map one field 2 per inner entry).

#include <cstdint>
#include <optional>
#include <utility>

#include "codec/model/EntryPairs.h"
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

namespace vyk::quillon::serialization::entries {

using Int32ToDecorationMetaData = std::pair<int32_t, Absent<::vyk::quillon::data::DecorationMetaData>>;  // 295
using Int32ToEnergy = std::pair<int32_t, Absent<::vyk::quillon::data::EnergyData>>;                      // 299
using StringToGacha = std::pair<Text, Absent<::vyk::quillon::data::Gacha>>;                              // 300
using Int32ToGearLevel = std::pair<int32_t, Absent<::vyk::quillon::data::GearLevelData>>;                // 344
using Int32ToGearLevelMap =
    std::pair<int32_t, Absent<::vyk::quillon::data::GearGameDataStorage::LevelsByLevel>>;                // 304
using StringToLeaderboard = std::pair<Text, Absent<::vyk::quillon::data::LeaderboardStandaloneData>>;    // 310
using StringToLeaderboardRewards = std::pair<Text, Absent<::vyk::quillon::data::LeaderboardRewardsData>>;  // 311
using StringToTemplateLightmap = std::pair<Text, Absent<::vyk::quillon::data::TemplateLightmapData>>;    // 312
using Int32ToRendererLightmap = std::pair<int32_t, Absent<::vyk::quillon::data::RendererLightmapData>>;  // 313
using Int32ToRelicCity = std::pair<int32_t, Absent<::vyk::quillon::data::RelicCityData>>;                // 328
using StringToRelicCityGift = std::pair<Text, Absent<::vyk::quillon::data::RelicCityGiftData>>;          // 329
using Int32ToRelicCityMap = std::pair<int32_t, Absent<::vyk::quillon::data::RelicCityMapData>>;          // 331

}  // namespace vyk::quillon::serialization::entries

// Rows follow each other with no separator, so X must bring its own comma, semicolon or case
// label. A row added at the end needs a backslash on the row before it and none on itself, because
// a trailing backslash would splice the following line into this list. A line comment inside a row
// would swallow the rows after it, as lines are joined before comments are removed.
#define VYK_KEYED_RECORDS_A(X)                  \
  X(69, ::vyk::quillon::data::DecorationData)   \
  X(70, ::vyk::quillon::data::DecorationMetaData) \
  X(71, ::vyk::quillon::data::DecorationDataStorage) \
  X(72, ::vyk::quillon::data::DeviceScalerDataEntry) \
  X(73, ::vyk::quillon::data::DeviceScalerDataStorage) \
  X(74, ::vyk::quillon::data::DeviceScalerData) \
  X(75, ::vyk::quillon::data::DifficultyGameDataStorage) \
  X(76, ::vyk::quillon::data::DifficultyData) \
  X(79, ::vyk::quillon::data::EnergyGameDataStorage) \
  X(80, ::vyk::quillon::data::EnergyData) \
  X(83, ::vyk::quillon::data::GachaDataStorage) \
  X(84, ::vyk::quillon::data::Gacha) \
  X(91, ::vyk::quillon::data::GearLevelData) \
  X(92, ::vyk::quillon::data::GearPropertyData) \
  X(93, ::vyk::quillon::data::GearPropertyComboBonusData) \
  X(94, ::vyk::quillon::data::GearGameDataStorage) \
  X(107, ::vyk::quillon::data::LeaderboardGameDataStorage) \
  X(108, ::vyk::quillon::data::LeaderboardStandaloneData) \
  X(109, ::vyk::quillon::data::LeaderboardRewardsData) \
  X(110, ::vyk::quillon::data::LeaderboardReward) \
  X(111, ::vyk::quillon::data::LightmapDataStorage) \
  X(112, ::vyk::quillon::data::RendererLightmapData) \
  X(113, ::vyk::quillon::data::TemplateLightmapData) \
  X(151, ::vyk::quillon::data::RelicCityGameDataStorage) \
  X(152, ::vyk::quillon::data::RelicCityMapDataStorage) \
  X(153, ::vyk::quillon::data::RelicCityData) \
  X(154, ::vyk::quillon::data::RelicCityGiftData) \
  X(155, ::vyk::quillon::data::RelicCityMapData)
// Pairs go by alias because a macro argument ends at a comma outside parentheses, and angle
// brackets do not protect it: the pair of 295 written out in full would hand X three arguments
// instead of two. The aliases are spelled from the global namespace, so this list can be expanded
// inside any namespace. Rows are not sorted, as 344 stands between 304 and 310, so an expansion
// must not rely on ascending keys.
#define VYK_KEYED_PAIRS_A(X) \
  X(295, ::vyk::quillon::serialization::entries::Int32ToDecorationMetaData) \
  X(299, ::vyk::quillon::serialization::entries::Int32ToEnergy) \
  X(300, ::vyk::quillon::serialization::entries::StringToGacha) \
  X(304, ::vyk::quillon::serialization::entries::Int32ToGearLevelMap) \
  X(344, ::vyk::quillon::serialization::entries::Int32ToGearLevel) \
  X(310, ::vyk::quillon::serialization::entries::StringToLeaderboard) \
  X(311, ::vyk::quillon::serialization::entries::StringToLeaderboardRewards) \
  X(312, ::vyk::quillon::serialization::entries::StringToTemplateLightmap) \
  X(313, ::vyk::quillon::serialization::entries::Int32ToRendererLightmap) \
  X(328, ::vyk::quillon::serialization::entries::Int32ToRelicCity) \
  X(329, ::vyk::quillon::serialization::entries::StringToRelicCityGift) \
  X(331, ::vyk::quillon::serialization::entries::Int32ToRelicCityMap)
// The type is the base of a family, so X must allow for an object that is really a subtype of it.
#define VYK_KEYED_FAMILIES_A(X) X(90, ::vyk::quillon::data::GearDataWithProperties)
// Expands to no tokens, which lets code unroll the four lists of this group alike.
#define VYK_KEYED_ENUMS_A(X)

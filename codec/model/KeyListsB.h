#pragma once
// The key table rows of the logistics, manufacturing, marchless mission, news, objective, privilege, probability tree, push notification and recommended action tables, in the shapes of
// QuillonProtobufSerializerInternal.cpp:
//   VYK_KEYED_RECORDS_B(X):  X(key, record type)
//   VYK_KEYED_PAIRS_B(X):    X(key, entries:: pair type)   (the pair aliases live here too)
//   VYK_KEYED_FAMILIES_B(X): X(key, family base)
//   VYK_KEYED_ENUMS_B(X):    X(key, enumeration)
//
// The pairs start empty like those of TableEntryPairs.h (key 0 or absent,
// value absent); field 1 is the key, field 2 the value (a record as a nested
// message, a family member as the base's message, a list one field 2 per
// element).

#include <cstdint>
#include <optional>
#include <utility>

#include "codec/model/EntryPairs.h"
#include "data/LogisticsGameDataStorage.h"
#include "data/ManufacturingDataStorage.h"

namespace vyk::quillon::serialization::entries {

using StringToLogistics = std::pair<Text, Absent<::vyk::quillon::data::LogisticsData>>;                 // 314
using Int32ToMerchandise = std::pair<int32_t, Absent<::vyk::quillon::data::ManufacturingMerchandise>>;  // 315
using StringToManufacturing = std::pair<Text, Absent<::vyk::quillon::data::ManufacturingData>>;         // 316

}  // namespace vyk::quillon::serialization::entries

#define VYK_KEYED_RECORDS_B(X)                             \
  X(114, ::vyk::quillon::data::LogisticsGameDataStorage)   \
  X(115, ::vyk::quillon::data::LogisticsData)              \
  X(116, ::vyk::quillon::data::ManufacturingData)          \
  X(117, ::vyk::quillon::data::ManufacturingMerchandise)   \
  X(118, ::vyk::quillon::data::ManufacturingDataStorage)
#define VYK_KEYED_PAIRS_B(X)                    \
  X(314, entries::StringToLogistics)            \
  X(315, entries::Int32ToMerchandise)           \
  X(316, entries::StringToManufacturing)
#define VYK_KEYED_FAMILIES_B(X)
#define VYK_KEYED_ENUMS_B(X)

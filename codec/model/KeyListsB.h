/*
 * Ties a second block of number keys to record, pair and family types, for code that defines X and
 * expands the lists it needs. The dependency runs one way: the record headers supply the types,
 * the aliases wrap them into pairs, and the rows attach a key to each. The numbers in the comments
 * beside the aliases repeat the keys of the pair rows, but the compiler does not compare them, so
 * renumbering a row means changing both.
 */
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
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "codec/model/EntryPairs.h"
#include "records/LogisticsGameDataStorage.h"
#include "records/ManufacturingDataStorage.h"
#include "records/MarchlessPvEData.h"
#include "records/NewsGameDataStorage.h"
#include "records/ObjectiveGameDataStorage.h"
#include "records/PrivilegeGameDataStorage.h"
#include "records/ProbabilityTreeDataStorage.h"
#include "records/PushNotificationGameDataStorage.h"
#include "records/RecommendedGameDataStorage.h"
#include "records/ProbabilityData.h"

namespace vyk::quillon::serialization::entries {

using StringToLogistics = std::pair<Text, Absent<::vyk::quillon::data::LogisticsData>>;                 // 314
using Int32ToMerchandise = std::pair<int32_t, Absent<::vyk::quillon::data::ManufacturingMerchandise>>;  // 315
using StringToManufacturing = std::pair<Text, Absent<::vyk::quillon::data::ManufacturingData>>;         // 316
using Int32ToMarchlessGenerator = std::pair<int32_t, Absent<::vyk::quillon::data::MarchlessGenerator>>;  // 317
using Int32ToMarchlessMission = std::pair<int32_t, Absent<::vyk::quillon::data::MarchlessMission>>;      // 318
using Int32ToMarchlessStaticMission =
    std::pair<int32_t, Absent<::vyk::quillon::data::MarchlessStaticMission>>;                            // 319
using StringToMarchlessChallenge = std::pair<Text, Absent<::vyk::quillon::data::MarchlessChallenge>>;    // 320
using StringToProbabilityDatas =
    std::pair<Text, Absent<std::vector<::vyk::quillon::data::ProbabilityData>>>;                         // 321
using StringToObjectiveData = std::pair<Text, Absent<::vyk::quillon::data::ObjectiveData>>;              // 324
using StringToSimpleTelemetryEvent = std::pair<Text, Absent<::vyk::quillon::data::SimpleTelemetryEvent>>;  // 325
using StringToProbabilityTree = std::pair<Text, std::shared_ptr<::vyk::quillon::data::ProbabilityTreeData>>;  // 326
using Int32ToPushNotification =
    std::pair<int32_t, Absent<::vyk::quillon::data::PushNotificationServerData>>;                          // 327

}  // namespace vyk::quillon::serialization::entries

// The rows are plain text until they are expanded: a misspelled type compiles here and fails at
// the expansion. A repeated key also passes here and shows up only if X builds something that
// rejects duplicates, such as case labels. Row order is not key order, since 144 stands between
// 126 and 135.
#define VYK_KEYED_RECORDS_B(X)                             \
  X(114, ::vyk::quillon::data::LogisticsGameDataStorage)   \
  X(115, ::vyk::quillon::data::LogisticsData)              \
  X(116, ::vyk::quillon::data::ManufacturingData)          \
  X(117, ::vyk::quillon::data::ManufacturingMerchandise)   \
  X(118, ::vyk::quillon::data::ManufacturingDataStorage)   \
  X(121, ::vyk::quillon::data::MarchlessPvEData)           \
  X(122, ::vyk::quillon::data::MarchlessGenerator)         \
  X(123, ::vyk::quillon::data::MarchlessStaticMission)     \
  X(124, ::vyk::quillon::data::MarchlessMission)           \
  X(125, ::vyk::quillon::data::MarchlessChallenge)         \
  X(126, ::vyk::quillon::data::MarchlessTroopConfiguration) \
  X(144, ::vyk::quillon::data::ProbabilityData)            \
  X(135, ::vyk::quillon::data::NewsGameDataStorage)        \
  X(136, ::vyk::quillon::data::NewsData)                   \
  X(137, ::vyk::quillon::data::ObjectiveGameDataStorage)   \
  X(138, ::vyk::quillon::data::ObjectiveData)              \
  X(139, ::vyk::quillon::data::Objective)                  \
  X(140, ::vyk::quillon::data::SimpleTelemetryEvent)       \
  X(141, ::vyk::quillon::data::UserDataTelemetryEvent)     \
  X(142, ::vyk::quillon::data::PrivilegeGameDataStorage)   \
  X(145, ::vyk::quillon::data::ProbabilityTreeDataStorage) \
  X(147, ::vyk::quillon::data::PushNotificationGameDataStorage) \
  X(148, ::vyk::quillon::data::PushNotificationServerData) \
  X(149, ::vyk::quillon::data::RecommendedGameDataStorage) \
  X(150, ::vyk::quillon::data::RecommendedNextAction)
// The entries:: prefix is looked up where the list is expanded, so that place must be inside
// vyk::quillon::serialization or otherwise see the namespace by that name. Pair 326 holds a
// shared_ptr because a std::optional of the family base would cut a subtype down to its base;
// copies of that pair share one tree. Its absent value is a null pointer, so code generic over the
// pairs must test presence in a way both types accept, such as conversion to bool. For 321, an
// absent list and an empty one differ in memory, yet both write no field 2.
#define VYK_KEYED_PAIRS_B(X)                    \
  X(314, entries::StringToLogistics)            \
  X(315, entries::Int32ToMerchandise)           \
  X(316, entries::StringToManufacturing)        \
  X(317, entries::Int32ToMarchlessGenerator)    \
  X(318, entries::Int32ToMarchlessMission)      \
  X(319, entries::Int32ToMarchlessStaticMission) \
  X(320, entries::StringToMarchlessChallenge)   \
  X(321, entries::StringToProbabilityDatas)     \
  X(324, entries::StringToObjectiveData)        \
  X(325, entries::StringToSimpleTelemetryEvent) \
  X(326, entries::StringToProbabilityTree)      \
  X(327, entries::Int32ToPushNotification)
// Pair 326 holds this same base by pointer, so replacing the base type here means changing that
// alias as well.
#define VYK_KEYED_FAMILIES_B(X) X(143, ::vyk::quillon::data::ProbabilityTreeData)
// Has no rows, so an expansion adds nothing.
#define VYK_KEYED_ENUMS_B(X)

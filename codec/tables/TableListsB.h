#pragma once
// The record lists of the logistics, manufacturing, marchless mission, news, objective, privilege, probability tree, push notification and recommended action tables, in the shapes of TableDescriptors.h:
//   VYK_TABLE_RECORDS_B(X):  X(type, codec name)
//   VYK_TABLE_SUBTYPES_B(X): X(subtype, codec name, family base)
//   VYK_TABLE_FAMILIES_B(X): X(family base)
// and the value codecs of the member shapes that only these tables have: a set
// of texts, and the recursive lists that nest records in records of their own
// type (written with a nesting bound, see RecursiveWriteLevel).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "codec/engine/ValueCodec.h"
#include "core/OrderedSet.h"
#include "records/LogisticsGameDataStorage.h"
#include "records/ManufacturingDataStorage.h"
#include "records/MarchlessPvEData.h"
#include "records/NewsGameDataStorage.h"
#include "records/ObjectiveGameDataStorage.h"
#include "records/PrivilegeGameDataStorage.h"
#include "records/ProbabilityData.h"
#include "records/ProbabilityTreeDataStorage.h"
#include "records/PushNotificationGameDataStorage.h"
#include "records/RecommendedGameDataStorage.h"

#define VYK_TABLE_RECORDS_B(X)                                                      \
  X(::vyk::quillon::data::LogisticsGameDataStorage, "LogisticsGameDataStorage")     \
  X(::vyk::quillon::data::LogisticsData, "LogisticsData")                           \
  X(::vyk::quillon::data::ManufacturingDataStorage, "ManufacturingDataStorage")     \
  X(::vyk::quillon::data::ManufacturingData, "ManufacturingData")                   \
  X(::vyk::quillon::data::ManufacturingMerchandise, "ManufacturingMerchandise")       \
  X(::vyk::quillon::data::MarchlessPvEData, "MarchlessPvEData")                     \
  X(::vyk::quillon::data::MarchlessGenerator, "MarchlessGenerator")                 \
  X(::vyk::quillon::data::MarchlessMission, "MarchlessMission")                     \
  X(::vyk::quillon::data::MarchlessTroopConfiguration, "MarchlessTroopConfiguration") \
  X(::vyk::quillon::data::MarchlessStaticMission, "MarchlessStaticMission")         \
  X(::vyk::quillon::data::MarchlessChallenge, "MarchlessChallenge")                 \
  X(::vyk::quillon::data::ProbabilityData, "ProbabilityData")                       \
  X(::vyk::quillon::data::NewsGameDataStorage, "NewsGameDataStorage")               \
  X(::vyk::quillon::data::NewsData, "NewsData")                                     \
  X(::vyk::quillon::data::ObjectiveGameDataStorage, "ObjectiveGameDataStorage")     \
  X(::vyk::quillon::data::ObjectiveData, "ObjectiveData")                           \
  X(::vyk::quillon::data::Objective, "Objective")                                   \
  X(::vyk::quillon::data::SimpleTelemetryEvent, "SimpleTelemetryEvent")             \
  X(::vyk::quillon::data::UserDataTelemetryEvent, "UserDataTelemetryEvent")         \
  X(::vyk::quillon::data::PrivilegeGameDataStorage, "PrivilegeGameDataStorage")     \
  X(::vyk::quillon::data::ProbabilityTreeData, "ProbabilityTreeData")               \
  X(::vyk::quillon::data::ProbabilityTreeDataStorage, "ProbabilityTreeDataStorage")   \
  X(::vyk::quillon::data::PushNotificationGameDataStorage, "PushNotificationGameDataStorage") \
  X(::vyk::quillon::data::PushNotificationServerData, "PushNotificationServerData")   \
  X(::vyk::quillon::data::RecommendedGameDataStorage, "RecommendedGameDataStorage")   \
  X(::vyk::quillon::data::RecommendedNextAction, "RecommendedNextAction")
#define VYK_TABLE_SUBTYPES_B(X)                                                                     \
  X(::vyk::quillon::data::ProbabilityLeaf, "ProbabilityLeaf", ::vyk::quillon::data::ProbabilityTreeData) \
  X(::vyk::quillon::data::ProbabilityBranch, "ProbabilityBranch", ::vyk::quillon::data::ProbabilityTreeData)
#define VYK_TABLE_FAMILIES_B(X) X(::vyk::quillon::data::ProbabilityTreeData)

namespace vyk::codec {

// A set of texts: one field per element, in the set's order; reading adds
// each text, and one that the set already holds is dropped without failure.
template <>
struct ValueCodec<library::OrderedSet<std::string>> {
  static constexpr WireType kWire = WireType::LengthDelimited;
  static void Read(library::OrderedSet<std::string>& set, WireType wire, WireReader& reader,
                   const FieldContext& field) {
    std::string element;
    ValueCodec<std::string>::Read(element, wire, reader, field);
    set.insert(std::move(element));
  }
  static void Write(uint32_t number, const library::OrderedSet<std::string>& set, WireWriter& writer) {
    for (const std::string& element : set) {
      writer.WriteBytes(number, element);
    }
  }
  static void Visit(const library::OrderedSet<std::string>& set, ValueVisitor& visitor) {
    VisitLevel level(visitor);
    visitor.BeginList();
    for (const std::string& element : set) visitor.String(element);
    visitor.EndList();
  }
};

namespace detail {

// One more nested level of a recursive record being written on this thread.
// Records that hold records of their own type (telemetry sub-events,
// probability tree children) can be nested to any depth in memory, and a
// shared tree can even hold itself; the writers count the levels and refuse
// more than WireReader::kMaxDepth with a CodecError, so a write never runs
// the stack out and never produces nesting that the readers would refuse
// anyway. The count is per thread and restored on every exit, errors
// included, so concurrent encodes on other threads are unaffected.
class RecursiveWriteLevel {
 public:
  explicit RecursiveWriteLevel(std::string_view record);
  ~RecursiveWriteLevel();
  RecursiveWriteLevel(const RecursiveWriteLevel&) = delete;
  RecursiveWriteLevel& operator=(const RecursiveWriteLevel&) = delete;
};

}  // namespace detail

// `SimpleTelemetryEvent::SubEvents`: a list like any other (one field per
// element, appended on reading, never packed), written under the nesting
// bound. Defined with the objective table's field tables.
template <>
struct ValueCodec<std::vector<quillon::data::SimpleTelemetryEvent>> {
  static constexpr WireType kWire = WireType::LengthDelimited;
  static void Read(std::vector<quillon::data::SimpleTelemetryEvent>& list, WireType wire, WireReader& reader,
                   const FieldContext& field);
  static void Write(uint32_t number, const std::vector<quillon::data::SimpleTelemetryEvent>& list,
                    WireWriter& writer);
  static void Visit(const std::vector<quillon::data::SimpleTelemetryEvent>& list, ValueVisitor& visitor);
};

// `ProbabilityBranch::children`: one field per child, each a whole family
// message (its own subtype field first), appended on reading; an absent child
// fails the write. Written under the nesting bound. Defined with the
// probability tree's field tables.
template <>
struct ValueCodec<std::vector<std::shared_ptr<quillon::data::ProbabilityTreeData>>> {
  static constexpr WireType kWire = WireType::LengthDelimited;
  static void Read(std::vector<std::shared_ptr<quillon::data::ProbabilityTreeData>>& list, WireType wire,
                   WireReader& reader, const FieldContext& field);
  static void Write(uint32_t number, const std::vector<std::shared_ptr<quillon::data::ProbabilityTreeData>>& list,
                    WireWriter& writer);
  static void Visit(const std::vector<std::shared_ptr<quillon::data::ProbabilityTreeData>>& list,
                    ValueVisitor& visitor);
};

}  // namespace vyk::codec

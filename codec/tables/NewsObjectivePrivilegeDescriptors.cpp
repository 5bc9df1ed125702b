// Field tables of the news ("News.bytes"), objective ("Objectives.bytes") and
// privilege ("Privileges.bytes") tables, and the nesting bound of the
// recursive records' writers.
#include <fmt/format.h>

#include "codec/tables/TableDescriptors.h"

namespace vyk::codec {

using namespace quillon::data;

namespace {

// Describes the news, objective and privilege tables to the shared codec and limits how deep a
// self-nesting record may be written. SimpleTelemetryEvent holds a list of its own kind, so the
// codec of that list is defined here, and each element it writes opens one RecursiveWriteLevel.
// These guards count in one variable per thread, so encoders on different threads do not add to
// each other's depth. The probability tree writer uses the same guard and so the same counter.
thread_local int t_recursiveWriteLevels = 0;

constexpr FieldDescriptor kNewsGameDataStorage[] = {
    VYK_CODEC_FIELD(NewsGameDataStorage, news, 1, LengthDelimited, Required, List),
};

constexpr FieldDescriptor kNewsData[] = {
    VYK_CODEC_FIELD(NewsData, LocReference, 1, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(NewsData, Id, 2, Varint, Optional, Single),
};

// `trackedEvents` is a set: its own value codec writes one field per element,
// so the table names it a single member.
constexpr FieldDescriptor kObjectiveGameDataStorage[] = {
    VYK_CODEC_FIELD(ObjectiveGameDataStorage, objectivesByName, 1, LengthDelimited, Required, Map),
    VYK_CODEC_FIELD(ObjectiveGameDataStorage, trackedEvents, 2, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(ObjectiveGameDataStorage, simpleTelemetryByEvent, 3, LengthDelimited, Required, Map),
    VYK_CODEC_FIELD(ObjectiveGameDataStorage, userDataEvents, 4, LengthDelimited, Required, List),
};

constexpr FieldDescriptor kObjectiveData[] = {
    VYK_CODEC_FIELD(ObjectiveData, Reference, 1, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(ObjectiveData, objectives, 2, LengthDelimited, Required, List),
};

// TargetScaleType is length-delimited and TargetScaleValue is Fixed32, so the pair is two
// independent fields and either can be present without the other.
constexpr FieldDescriptor kObjective[] = {
    VYK_CODEC_FIELD(Objective, ParentReference, 1, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(Objective, ObjectiveType, 2, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(Objective, Condition, 3, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(Objective, TargetNumber, 4, Varint, Optional, Single),
    VYK_CODEC_FIELD(Objective, TargetScaleType, 5, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(Objective, TargetScaleValue, 6, Fixed32, Optional, Single),
};

// The texts start as "", so a fresh event writes fields 1, 2, 3 and 6 with length 0.
constexpr FieldDescriptor kSimpleTelemetryEvent[] = {
    VYK_CODEC_FIELD(SimpleTelemetryEvent, Key, 1, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(SimpleTelemetryEvent, KeyType, 2, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(SimpleTelemetryEvent, ValueKey, 3, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(SimpleTelemetryEvent, SubEvents, 4, LengthDelimited, Required, List),
    VYK_CODEC_FIELD(SimpleTelemetryEvent, canBeRoot, 5, Varint, Optional, Single),
    VYK_CODEC_FIELD(SimpleTelemetryEvent, arbitraryNameOverride, 6, LengthDelimited, Required, Single),
};

// Objective in the second row is the member of that name, not the Objective record described
// above.
constexpr FieldDescriptor kUserDataTelemetryEvent[] = {
    VYK_CODEC_FIELD(UserDataTelemetryEvent, ReadableName, 1, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(UserDataTelemetryEvent, Objective, 2, LengthDelimited, Required, Single),
    VYK_CODEC_FIELD(UserDataTelemetryEvent, ValueKeyOverride, 3, LengthDelimited, Required, Single),
};

constexpr FieldDescriptor kPrivilegeGameDataStorage[] = {
    VYK_CODEC_FIELD(PrivilegeGameDataStorage, conditionByPrivilege, 1, LengthDelimited, Required, Map),
};

}  // namespace

namespace detail {

// Checks before it counts. When it throws, the object was never built and its destructor does not
// run, so the counter must still be untouched. With a bound of N, N nested levels pass and the
// next one throws.
RecursiveWriteLevel::RecursiveWriteLevel(std::string_view record) {
  if (t_recursiveWriteLevels >= WireReader::kMaxDepth) {
    throw CodecError(fmt::format("{} nests deeper than {} levels (a record that holds itself?)", record,
                                 WireReader::kMaxDepth));
  }
  ++t_recursiveWriteLevels;
}

// Runs during unwinding too, so a failed write leaves no levels behind for the next write on the
// same thread.
RecursiveWriteLevel::~RecursiveWriteLevel() { --t_recursiveWriteLevels; }

}  // namespace detail

// Reads one element per call and appends it, so a repeated field builds the list in wire order
// after whatever it already held. The wire type is checked before the append, so a mismatch adds
// no element. If the element itself fails to read, the partly filled one stays at the end.
void ValueCodec<std::vector<SimpleTelemetryEvent>>::Read(std::vector<SimpleTelemetryEvent>& list, WireType wire,
                                                         WireReader& reader, const FieldContext& field) {
  detail::Expect(wire, kWire, field);
  list.emplace_back();
  ValueCodec<SimpleTelemetryEvent>::Read(list.back(), wire, reader, field);
}

// Writes one field per event, in list order. A single fresh event under field 4 becomes 22 08 0A
// 00 12 00 1A 00 32 00: tag, length 8, then its four empty texts.
void ValueCodec<std::vector<SimpleTelemetryEvent>>::Write(uint32_t number,
                                                          const std::vector<SimpleTelemetryEvent>& list,
                                                          WireWriter& writer) {
  for (const SimpleTelemetryEvent& event : list) {
    // The guard lives for one pass of the loop, so siblings reuse the same level and only
    // SubEvents inside SubEvents add up. Without it, endless nesting would exhaust the stack.
    const detail::RecursiveWriteLevel level("SimpleTelemetryEvent");
    ValueCodec<SimpleTelemetryEvent>::Write(number, event, writer);
  }
}

// Opens one level for the whole list, not one per element as Write does. An empty list still
// reports its begin and end.
void ValueCodec<std::vector<SimpleTelemetryEvent>>::Visit(const std::vector<SimpleTelemetryEvent>& list,
                                                          ValueVisitor& visitor) {
  VisitLevel level(visitor);
  visitor.BeginList();
  for (const SimpleTelemetryEvent& event : list) ValueCodec<SimpleTelemetryEvent>::Visit(event, visitor);
  visitor.EndList();
}

VYK_TABLE_DESCRIPTOR(NewsGameDataStorage, kNewsGameDataStorage, "NewsGameDataStorage")
VYK_TABLE_DESCRIPTOR(NewsData, kNewsData, "NewsData")
VYK_TABLE_DESCRIPTOR(ObjectiveGameDataStorage, kObjectiveGameDataStorage, "ObjectiveGameDataStorage")
VYK_TABLE_DESCRIPTOR(ObjectiveData, kObjectiveData, "ObjectiveData")
VYK_TABLE_DESCRIPTOR(Objective, kObjective, "Objective")
VYK_TABLE_DESCRIPTOR(SimpleTelemetryEvent, kSimpleTelemetryEvent, "SimpleTelemetryEvent")
VYK_TABLE_DESCRIPTOR(UserDataTelemetryEvent, kUserDataTelemetryEvent, "UserDataTelemetryEvent")
VYK_TABLE_DESCRIPTOR(PrivilegeGameDataStorage, kPrivilegeGameDataStorage, "PrivilegeGameDataStorage")

}  // namespace vyk::codec

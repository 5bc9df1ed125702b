#pragma once
// RecordDescriptor and FieldDescriptor: how a record declares its fields once
// for the table-driven record engine (codec/engine/RecordCodec.h).
//
// A record type R gets one descriptor, returned by the specialisation
// DescriptorOf<R>(). It lists every field in ascending number with:
//   - the field number and the wire kind the member travels as;
//   - the member (a pointer to member, so access is direct, never by name);
//   - the presence rule: Required members are always written (numbers, also
//     when 0) or written whenever present (texts, nested records); Optional
//     members are written only when they differ from the value a
//     default-constructed R holds (for texts: only when present and not "");
//   - the collection kind: Single, List (one field per element, packed lists
//     also read) or Map (one entry record {1 key, 2 value} per pair);
//   - flags for the few departures a record Part names (a double that also
//     accepts a fixed32 value and widens it).
// The initial state of a record is its default constructor: the engine never
// resets a member, and the Optional skip rule compares against it.
//
// The descriptor also says what happens to unknown fields: documents keep them
// in the record's `Extensions` store (written back after the known fields, in
// arrival order); game data tables skip them.
//
// Descriptors are constexpr. A wire kind that cannot carry its member type, a
// collection kind that does not fit the member, or field numbers out of order
// make the descriptor's initialisation fail to compile.
//
//   constexpr FieldDescriptor kCoordFields[] = {
//       VYK_CODEC_FIELD(CoordProto, x, 1, Varint, Required, Single),
//       VYK_CODEC_FIELD(CoordProto, y, 2, Varint, Required, Single),
//   };
//   constexpr RecordDescriptor kCoord =
//       MakeRecord<CoordProto>("CoordProto", kCoordFields, UnknownFields::Keep);
//   template <> const RecordDescriptor& DescriptorOf<CoordProto>() { return kCoord; }

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "codec/engine/WireFormat.h"
#include "codec/records/ExtensionStore.h"

namespace vyk::codec {

class WireReader;
class WireWriter;
class ValueVisitor;
struct FieldDescriptor;

enum class Presence : uint8_t { Required, Optional };
enum class Collection : uint8_t { Single, List, Map };
enum class UnknownFields : uint8_t { Keep, Skip };

// Field flags.
inline constexpr uint8_t kNoFlags = 0;
// A double member that also accepts a fixed32 value, read as a float and
// widened (a field the server once sent in single precision).
inline constexpr uint8_t kWidenFixed32 = 1;
// A list member with array semantics: an absent (null) element is passed over
// when writing instead of failing the write.
inline constexpr uint8_t kSkipAbsentElements = 2;

// What a value reader needs to know about the field it reads.
struct FieldContext {
  uint32_t number = 0;
  uint8_t flags = 0;
};

using FieldReadFn = void (*)(void* record, WireType actual, WireReader& reader,
                             const FieldDescriptor& field);
using FieldWriteFn = void (*)(const void* record, WireWriter& writer, const FieldDescriptor& field);
// Reports the member to a visitor (codec/engine/ValueVisitor.h), or nothing when it is absent.
using FieldVisitFn = void (*)(const void* record, ValueVisitor& visitor, const FieldDescriptor& field);

struct FieldDescriptor {
  uint32_t number = 0;
  WireType wire = WireType::Varint;
  Presence presence = Presence::Required;
  Collection collection = Collection::Single;
  uint8_t flags = kNoFlags;
  std::string_view member;
  FieldReadFn read = nullptr;
  FieldWriteFn write = nullptr;
  FieldVisitFn visit = nullptr;
};

struct RecordDescriptor {
  std::string_view name;
  std::span<const FieldDescriptor> fields;  // ascending field numbers
  UnknownFields unknownFields = UnknownFields::Skip;
  vyk::quillon::network::ExtensionStore* (*extensions)(void* record) = nullptr;
  const vyk::quillon::network::ExtensionStore* (*extensionsConst)(const void* record) = nullptr;

  const FieldDescriptor* Find(uint32_t number) const noexcept {
    // Most records number their fields densely from 1.
    if (number - 1U < fields.size() && fields[number - 1U].number == number) {
      return &fields[number - 1U];
    }
    size_t lo = 0;
    size_t hi = fields.size();
    while (lo < hi) {
      const size_t mid = (lo + hi) / 2;
      if (fields[mid].number < number) {
        lo = mid + 1;
      } else {
        hi = mid;
      }
    }
    return (lo < fields.size() && fields[lo].number == number) ? &fields[lo] : nullptr;
  }
};

// Specialised once per record type, next to the record's field table.
template <class R>
const RecordDescriptor& DescriptorOf();

namespace detail {
template <class R>
vyk::quillon::network::ExtensionStore* ExtensionsOf(void* record) {
  return &static_cast<R*>(record)->Extensions;
}
template <class R>
const vyk::quillon::network::ExtensionStore* ExtensionsOfConst(const void* record) {
  return &static_cast<const R*>(record)->Extensions;
}
}  // namespace detail

template <class R>
constexpr RecordDescriptor MakeRecord(std::string_view name, std::span<const FieldDescriptor> fields,
                                      UnknownFields unknown) {
  for (size_t i = 1; i < fields.size(); ++i) {
    if (fields[i].number <= fields[i - 1].number) {
      throw "record fields must be listed in ascending, distinct field numbers";
    }
  }
  RecordDescriptor d{name, fields, unknown, nullptr, nullptr};
  if (unknown == UnknownFields::Keep) {
    if constexpr (requires(R r) { r.Extensions; }) {
      d.extensions = &detail::ExtensionsOf<R>;
      d.extensionsConst = &detail::ExtensionsOfConst<R>;
    } else {
      throw "a record that keeps unknown fields needs an Extensions member";
    }
  }
  return d;
}

}  // namespace vyk::codec

#pragma once
// ValueCodec<T>: how one member value of type T is read from and written to
// the wire, for every member type the record engine knows. FieldOps<Member>
// binds a ValueCodec to one member of one record; Field<Member>() makes the
// FieldDescriptor for it (use the VYK_CODEC_FIELD macro).
//
// Reading rules (shared by documents and game data tables):
// - int32 / int64: varint, two's complement (never zigzag); an int32 takes the
//   low 32 bits.
// - bool: varint holding exactly 0 or 1; any other value fails the decode.
// - float: fixed32; double: fixed64 (with kWidenFixed32 also fixed32, widened).
// - enum: varint read as int32, accepted only when EnumRule<E> accepts it.
// - string: length-delimited UTF-8 ("" for a zero-length field).
// - nested record: length-delimited; read into the member's current value, so
//   a field that comes twice merges (single values replaced, lists grown).
// - std::optional<T>: created on the first field, then read as T.
// - std::vector<T>: each field appends; numbers also in packed form. Decoding
//   a list takes time linear in its length however its fields are interleaved
//   with others.
// - map: each field is one entry record {1 key, 2 value}; a key already held
//   fails the decode, as does an entry without its text key.
// A known field whose wire type cannot carry its member fails the decode.
//
// Writing: numbers as their wire kind, lists one field per element (never
// packed), maps one entry record per pair (number keys and values always,
// texts and records when present).

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "codec/engine/RecordDescriptor.h"
#include "codec/engine/ValueVisitor.h"
#include "codec/engine/WireFormat.h"
#include "codec/engine/WireReader.h"
#include "codec/engine/WireWriter.h"

namespace vyk::codec {

// Specialise for every enumeration a record carries:
//   template <> struct EnumRule<StoreCategory> {
//     static constexpr std::string_view kName = "StoreCategory";
//     static constexpr bool Accepts(int32_t n) { return n == -1 || (n >= 1 && n <= 5); }
//   };
template <class E>
struct EnumRule;

// The generic loops, defined in RecordCodec.cpp.
void ReadFields(const RecordDescriptor& descriptor, void* record, WireReader& reader);
// One field whose header (starting at `fieldStart`) was just read.
void ReadField(const RecordDescriptor& descriptor, void* record, const WireReader::FieldHeader& header,
               const char* fieldStart, WireReader& reader);
void WriteFields(const RecordDescriptor& descriptor, const void* record, WireWriter& writer);
// Every present member of the record, in field-number order (no Begin/EndRecord).
void VisitFields(const RecordDescriptor& descriptor, const void* record, ValueVisitor& visitor);

namespace detail {

[[noreturn]] void ThrowWireMismatch(const FieldContext& field, WireType actual, WireType expected);
[[noreturn]] void ThrowBadBool(uint64_t value);
[[noreturn]] void ThrowBadEnum(std::string_view enumName, int64_t value, bool writing);
[[noreturn]] void ThrowDuplicateKey();
[[noreturn]] void ThrowMissingKey();
[[noreturn]] void ThrowAbsentElement();

inline void Expect(WireType actual, WireType expected, const FieldContext& field) {
  if (actual != expected) {
    ThrowWireMismatch(field, actual, expected);
  }
}

template <class T> struct IsSharedPtr : std::false_type {};
template <class T> struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};
template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {};
template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
concept MapLike = requires(T m) {
  typename T::key_type;
  typename T::mapped_type;
  m.try_emplace(std::declval<typename T::key_type>(), std::declval<typename T::mapped_type>());
};

}  // namespace detail

// Records: any type with a DescriptorOf specialisation.
template <class T, class Enable = void>
struct ValueCodec {
  static constexpr WireType kWire = WireType::LengthDelimited;
  static void Read(T& value, WireType wire, WireReader& reader, const FieldContext& field) {
    detail::Expect(wire, kWire, field);
    WireReader nested = reader.EnterNested();
    ReadFields(DescriptorOf<T>(), &value, nested);
  }
  static void Write(uint32_t number, const T& value, WireWriter& writer) {
    writer.WriteNested(number, [&value](WireWriter& inner) {
      WriteFields(DescriptorOf<T>(), &value, inner);
    });
  }
  static void Visit(const T& value, ValueVisitor& visitor) {
    VisitLevel level(visitor);
    visitor.BeginRecord();
    VisitFields(DescriptorOf<T>(), &value, visitor);
    visitor.EndRecord();
  }
};

template <>
struct ValueCodec<int32_t> {
  static constexpr WireType kWire = WireType::Varint;
  static void Read(int32_t& value, WireType wire, WireReader& reader, const FieldContext& field) {
    detail::Expect(wire, kWire, field);
    value = static_cast<int32_t>(reader.ReadVarint());
  }
  static void Write(uint32_t number, int32_t value, WireWriter& writer) {
    writer.WriteInt32(number, value);
  }
  static void Visit(int32_t value, ValueVisitor& visitor) { visitor.Int(value); }
};

template <>
struct ValueCodec<int64_t> {
  static constexpr WireType kWire = WireType::Varint;
  static void Read(int64_t& value, WireType wire, WireReader& reader, const FieldContext& field) {
    detail::Expect(wire, kWire, field);
    value = static_cast<int64_t>(reader.ReadVarint());
  }
  static void Write(uint32_t number, int64_t value, WireWriter& writer) {
    writer.WriteInt64(number, value);
  }
  static void Visit(int64_t value, ValueVisitor& visitor) { visitor.Int(value); }
};

template <>
struct ValueCodec<bool> {
  static constexpr WireType kWire = WireType::Varint;
  static void Read(bool& value, WireType wire, WireReader& reader, const FieldContext& field) {
    detail::Expect(wire, kWire, field);
    const uint64_t raw = reader.ReadVarint();
    if (raw > 1) {
      detail::ThrowBadBool(raw);
    }
    value = raw == 1;
  }
  static void Write(uint32_t number, bool value, WireWriter& writer) {
    writer.WriteBool(number, value);
  }
  static void Visit(bool value, ValueVisitor& visitor) { visitor.Bool(value); }
};

template <>
struct ValueCodec<float> {
  static constexpr WireType kWire = WireType::Fixed32;
  static void Read(float& value, WireType wire, WireReader& reader, const FieldContext& field) {
    detail::Expect(wire, kWire, field);
    const uint32_t bits = reader.ReadFixed32();
    std::memcpy(&value, &bits, sizeof value);
  }
  static void Write(uint32_t number, float value, WireWriter& writer) {
    writer.WriteFloat(number, value);
  }
  static void Visit(float value, ValueVisitor& visitor) { visitor.Float(value); }
};

template <>
struct ValueCodec<double> {
  static constexpr WireType kWire = WireType::Fixed64;
  static void Read(double& value, WireType wire, WireReader& reader, const FieldContext& field) {
    if (wire == WireType::Fixed32 && (field.flags & kWidenFixed32) != 0) {
      const uint32_t bits = reader.ReadFixed32();
      float narrow;
      std::memcpy(&narrow, &bits, sizeof narrow);
      value = static_cast<double>(narrow);
      return;
    }
    detail::Expect(wire, kWire, field);
    const uint64_t bits = reader.ReadFixed64();
    std::memcpy(&value, &bits, sizeof value);
  }
  static void Write(uint32_t number, double value, WireWriter& writer) {
    writer.WriteDouble(number, value);
  }
  static void Visit(double value, ValueVisitor& visitor) { visitor.Double(value); }
};

template <class E>
struct ValueCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static constexpr WireType kWire = WireType::Varint;
  static void Read(E& value, WireType wire, WireReader& reader, const FieldContext& field) {
    detail::Expect(wire, kWire, field);
    const auto number = static_cast<int32_t>(reader.ReadVarint());
    if (!EnumRule<E>::Accepts(number)) {
      detail::ThrowBadEnum(EnumRule<E>::kName, number, false);
    }
    value = static_cast<E>(number);
  }
  static void Write(uint32_t number, E value, WireWriter& writer) {
    const auto raw = static_cast<int32_t>(value);
    if (!EnumRule<E>::Accepts(raw)) {
      detail::ThrowBadEnum(EnumRule<E>::kName, raw, true);
    }
    writer.WriteInt32(number, raw);
  }
  static void Visit(E value, ValueVisitor& visitor) { visitor.Int(static_cast<int64_t>(value)); }
};

template <>
struct ValueCodec<std::string> {
  static constexpr WireType kWire = WireType::LengthDelimited;
  static void Read(std::string& value, WireType wire, WireReader& reader,
                   const FieldContext& field) {
    detail::Expect(wire, kWire, field);
    value.assign(reader.ReadLengthDelimited());
  }
  static void Write(uint32_t number, const std::string& value, WireWriter& writer) {
    writer.WriteBytes(number, value);
  }
  static void Visit(const std::string& value, ValueVisitor& visitor) { visitor.String(value); }
};

template <class T>
struct ValueCodec<std::optional<T>> {
  static constexpr WireType kWire = ValueCodec<T>::kWire;
  static void Read(std::optional<T>& value, WireType wire, WireReader& reader,
                   const FieldContext& field) {
    // A failed read fails the whole decode, so creating first is harmless;
    // the wire type is checked by T's reader (a packed list arrives
    // length-delimited although its elements are not).
    if (!value) {
      value.emplace();
    }
    ValueCodec<T>::Read(*value, wire, reader, field);
  }
  static void Write(uint32_t number, const std::optional<T>& value, WireWriter& writer) {
    if (value) {
      ValueCodec<T>::Write(number, *value, writer);
    }
  }
  static void Visit(const std::optional<T>& value, ValueVisitor& visitor) {
    if (value) {
      ValueCodec<T>::Visit(*value, visitor);
    } else {
      visitor.Null();
    }
  }
};

template <class T, class A>
struct ValueCodec<std::vector<T, A>> {
  static constexpr WireType kWire = ValueCodec<T>::kWire;
  static constexpr bool kPackable = kWire != WireType::LengthDelimited;

  static void Read(std::vector<T, A>& list, WireType wire, WireReader& reader,
                   const FieldContext& field) {
    if constexpr (kPackable) {
      if (wire == WireType::LengthDelimited) {
        WireReader packed(reader.ReadLengthDelimited(), reader.Depth());
        while (!packed.AtEnd()) {
          T element{};
          ValueCodec<T>::Read(element, kWire, packed, field);
          list.push_back(element);
        }
        return;
      }
      T element{};
      ValueCodec<T>::Read(element, wire, reader, field);
      list.push_back(element);
    } else {
      detail::Expect(wire, kWire, field);
      if (list.size() == list.capacity()) {
        // Room for the rest of this field's run at once, and never less than
        // twice the list: elements whose run is cut by other fields (each
        // element followed by another field) still grow the list
        // geometrically, so a list of n elements moves O(n) elements in all.
        const size_t run = list.size() + 1 + reader.CountRunAfterCurrent(field.number, wire);
        list.reserve(std::max(run, 2 * list.size()));
      }
      list.emplace_back();
      ValueCodec<T>::Read(list.back(), wire, reader, field);
    }
  }
  static void Write(uint32_t number, const std::vector<T, A>& list, WireWriter& writer) {
    for (const auto& element : list) {
      if constexpr (detail::IsSharedPtr<T>::value) {
        // A list element is never skipped: an absent one fails the write.
        if (!element) detail::ThrowAbsentElement();
      }
      ValueCodec<T>::Write(number, element, writer);
    }
  }
  static void Visit(const std::vector<T, A>& list, ValueVisitor& visitor) {
    VisitLevel level(visitor);
    visitor.BeginList();
    for (const auto& element : list) {
      ValueCodec<T>::Visit(element, visitor);
    }
    visitor.EndList();
  }
};

template <class M>
  requires detail::MapLike<M>
struct ValueCodec<M> {
  using Key = typename M::key_type;
  using Value = typename M::mapped_type;
  static constexpr WireType kWire = WireType::LengthDelimited;
  static constexpr size_t kReserveFrom = 2;

  static void Read(M& map, WireType wire, WireReader& reader, const FieldContext& field) {
    detail::Expect(wire, kWire, field);
    if constexpr (requires(size_t n) { map.reserve(n); }) {
      if (map.empty()) {
        // Room for the whole run of this field at once: large tables then
        // fill without rehashing. Small maps grow as they go.
        const size_t run = 1 + reader.CountRunAfterCurrent(field.number, wire);
        if (run >= kReserveFrom) map.reserve(run);
      }
    }
    WireReader entry = reader.EnterNested();
    Key key{};
    Value value{};
    bool sawKey = false;
    while (!entry.AtEnd()) {
      const auto header = entry.ReadFieldHeader();
      if (header.number == 1) {
        ValueCodec<Key>::Read(key, header.wire, entry, FieldContext{1, field.flags});
        sawKey = true;
      } else if (header.number == 2) {
        ValueCodec<Value>::Read(value, header.wire, entry, FieldContext{2, field.flags});
      } else {
        entry.SkipValue(header.wire);
      }
    }
    if constexpr (std::is_same_v<Key, std::string>) {
      if (!sawKey) {
        detail::ThrowMissingKey();
      }
    }
    if (!map.try_emplace(std::move(key), std::move(value)).second) {
      detail::ThrowDuplicateKey();
    }
  }
  static void Write(uint32_t number, const M& map, WireWriter& writer) {
    // Not a structured binding: clang 14 (the fuzz build) cannot capture one in a lambda.
    for (const auto& pair : map) {
      writer.WriteNested(number, [&pair](WireWriter& entry) {
        ValueCodec<Key>::Write(1, pair.first, entry);
        ValueCodec<Value>::Write(2, pair.second, entry);
      });
    }
  }
  static void Visit(const M& map, ValueVisitor& visitor) {
    VisitLevel level(visitor);
    visitor.BeginMap();
    for (const auto& pair : map) {
      if constexpr (std::is_same_v<Key, std::string>) {
        visitor.Key(pair.first);
      } else {
        static_assert(std::is_integral_v<Key> || std::is_enum_v<Key>, "map keys are texts or numbers");
        visitor.Key(std::to_string(static_cast<int64_t>(pair.first)));
      }
      ValueCodec<Value>::Visit(pair.second, visitor);
    }
    visitor.EndMap();
  }
};

namespace detail {

// A list (possibly absent) whose elements can be absent.
template <class T> struct IsNullableList : std::false_type {};
template <class T, class A>
struct IsNullableList<std::vector<std::shared_ptr<T>, A>> : std::true_type {};
template <class T>
struct IsNullableList<std::optional<T>> : IsNullableList<T> {};

template <class P> struct MemberPointer;
template <class R, class M>
struct MemberPointer<M R::*> {
  using Record = R;
  using Member = M;
};

// Whether a member equals the value a default-constructed record holds, for
// the Optional presence rule. Texts count as default when absent or "".
template <class M>
bool IsDefault(const M& value, const M& initial) {
  if constexpr (std::is_same_v<M, std::optional<std::string>>) {
    (void)initial;
    return !value || value->empty();
  } else if constexpr (std::is_same_v<M, std::string>) {
    (void)initial;
    return value.empty();
  } else if constexpr (IsOptional<M>::value) {
    (void)initial;
    return !value;
  } else if constexpr (IsVector<M>::value || MapLike<M>) {
    (void)initial;
    return value.empty();
  } else {
    return value == initial;
  }
}

template <class M>
constexpr Collection CollectionOf() {
  if constexpr (IsOptional<M>::value) {
    // A collection that may be absent is still that kind of collection.
    return CollectionOf<typename M::value_type>();
  } else if constexpr (IsVector<M>::value) {
    return Collection::List;
  } else if constexpr (MapLike<M>) {
    return Collection::Map;
  } else {
    return Collection::Single;
  }
}

}  // namespace detail

template <auto Member>
struct FieldOps {
  using Record = typename detail::MemberPointer<decltype(Member)>::Record;
  using M = typename detail::MemberPointer<decltype(Member)>::Member;

  static void Read(void* record, WireType actual, WireReader& reader,
                   const FieldDescriptor& field) {
    ValueCodec<M>::Read(static_cast<Record*>(record)->*Member, actual, reader,
                        FieldContext{field.number, field.flags});
  }

  static void Write(const void* record, WireWriter& writer, const FieldDescriptor& field) {
    const M& value = static_cast<const Record*>(record)->*Member;
    if (field.presence == Presence::Optional && detail::IsDefault(value, Initial())) {
      return;
    }
    if constexpr (detail::IsNullableList<M>::value) {
      if ((field.flags & kSkipAbsentElements) != 0) {
        WritePresentElements(field.number, value, writer);
        return;
      }
    }
    ValueCodec<M>::Write(field.number, value, writer);
  }

  static void Visit(const void* record, ValueVisitor& visitor, const FieldDescriptor& field) {
    const M& value = static_cast<const Record*>(record)->*Member;
    if constexpr (detail::IsOptional<M>::value || detail::IsSharedPtr<M>::value) {
      if (!value) return;
    }
    visitor.Member(field.member);
    ValueCodec<M>::Visit(value, visitor);
  }

  template <class L>
  static void WritePresentElements(uint32_t number, const L& list, WireWriter& writer) {
    if constexpr (detail::IsOptional<L>::value) {
      if (list) WritePresentElements(number, *list, writer);
    } else {
      for (const auto& element : list) {
        if (element) ValueCodec<typename L::value_type>::Write(number, element, writer);
      }
    }
  }

  // The member's value in a default-constructed record.
  static const M& Initial() {
    static const Record initial{};
    return initial.*Member;
  }
};

template <auto Member>
constexpr FieldDescriptor Field(uint32_t number, WireType wire, Presence presence,
                                Collection collection, std::string_view member,
                                uint8_t flags = kNoFlags) {
  using M = typename FieldOps<Member>::M;
  if (number == 0 || number > WireReader::kMaxFieldNumber) {
    throw "field number out of range";
  }
  if (wire != ValueCodec<M>::kWire) {
    throw "the declared wire kind cannot carry this member's type";
  }
  if (collection != detail::CollectionOf<M>()) {
    throw "the declared collection kind does not fit this member's type";
  }
  return FieldDescriptor{number, wire, presence, collection, flags, member,
                         &FieldOps<Member>::Read, &FieldOps<Member>::Write, &FieldOps<Member>::Visit};
}

}  // namespace vyk::codec

// One field of a record's field table:
//   VYK_CODEC_FIELD(Record, member, number, wire kind, presence, collection[, flags])
#define VYK_CODEC_FIELD(RECORD, MEMBER, NUMBER, WIRE, PRESENCE, COLLECTION, ...)              \
  ::vyk::codec::Field<&RECORD::MEMBER>(NUMBER, ::vyk::codec::WireType::WIRE,                   \
                                       ::vyk::codec::Presence::PRESENCE,                       \
                                       ::vyk::codec::Collection::COLLECTION, #MEMBER __VA_OPT__(, ) \
                                           __VA_ARGS__)

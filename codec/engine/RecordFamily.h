#pragma once
// Record families: a base record with subtypes, carried on the wire as the
// base's message with at most one subtype field (numbered 100, 200, ... in the
// order the family declares) whose length-delimited content is the subtype's
// own members; the base's own fields follow it.
//
// A family is declared once, as more descriptors on the same engine: the
// base's RecordDescriptor (its own members), one RecordDescriptor per subtype
// holding only the subtype's own members, and FamilyOf<Base>() listing the
// subtypes with their field numbers. A member of type std::shared_ptr<Base>
// (or a list of them) is then read and written through the family:
//
// - Writing tests the value against the subtypes in field-number order; for
//   the first one it is an instance of, the value must be exactly that class
//   (else CodecError "unexpected subtype"); the subtype field is written
//   first, then the base fields. A value of no subtype must be exactly Base.
// - Reading creates the base on a base or unknown field, or the subtype on
//   its subtype field; base members read before the subtype field are carried
//   into the new subtype object. The result is the subtype the data names.
// - A family whose base is abstract fails with "cannot create" where it would
//   have to create the base itself (an empty message or base fields only).
// - A message that names two different subtypes fails with "names two
//   subtypes": the writer never makes one, and following each change of
//   subtype would copy the base members again, so a hostile file alternating
//   the subtype fields would take time quadratic in its size. The same subtype
//   field twice fills the same record.
//
//   struct Shape { virtual ~Shape() = default; int32_t id = 0; };
//   struct Circle : Shape { float radius = 0; };
//   template <> struct IsFamily<Shape> : std::true_type {};
//   template <> const Family<Shape>& FamilyOf<Shape>() { ... {100, Circle} ... }

#include <memory>
#include <span>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "codec/engine/ValueCodec.h"

namespace vyk::codec {

template <class Base>
struct Subtype {
  uint32_t fieldNumber = 0;
  std::string_view name;
  const RecordDescriptor& (*own)() = nullptr;
  bool (*isInstance)(const Base&) = nullptr;
  bool (*isExactly)(const Base&) = nullptr;
  // A new subtype object, carrying the base members of `carry` when given.
  std::shared_ptr<Base> (*create)(const Base* carry) = nullptr;
  void* (*self)(Base&) = nullptr;
  const void* (*selfConst)(const Base&) = nullptr;
};

template <class Base>
struct Family {
  std::string_view name;
  std::span<const Subtype<Base>> subtypes;
  bool abstractBase = false;
};

template <class Base>
struct IsFamily : std::false_type {};

template <class Base>
const Family<Base>& FamilyOf();

template <class Base, class Sub>
constexpr Subtype<Base> MakeSubtype(uint32_t fieldNumber, std::string_view name) {
  static_assert(std::is_base_of_v<Base, Sub> && std::has_virtual_destructor_v<Base>);
  return Subtype<Base>{
      fieldNumber,
      name,
      &DescriptorOf<Sub>,
      [](const Base& b) { return dynamic_cast<const Sub*>(&b) != nullptr; },
      [](const Base& b) { return typeid(b) == typeid(Sub); },
      [](const Base* carry) -> std::shared_ptr<Base> {
        auto made = std::make_shared<Sub>();
        if (carry != nullptr) {
          static_cast<Base&>(*made) = *carry;
        }
        return made;
      },
      [](Base& b) -> void* { return static_cast<Sub*>(&b); },
      [](const Base& b) -> const void* { return static_cast<const Sub*>(&b); },
  };
}

namespace detail {
[[noreturn]] void ThrowUnexpectedSubtype(std::string_view family, std::string_view expected);
[[noreturn]] void ThrowCannotCreate(std::string_view type);
[[noreturn]] void ThrowTwoSubtypes(std::string_view family, uint32_t first, uint32_t second);
}  // namespace detail

template <class Base>
struct ValueCodec<std::shared_ptr<Base>, std::enable_if_t<IsFamily<Base>::value>> {
  static constexpr WireType kWire = WireType::LengthDelimited;

  static void Read(std::shared_ptr<Base>& value, WireType wire, WireReader& reader,
                   const FieldContext& field) {
    detail::Expect(wire, kWire, field);
    WireReader body = reader.EnterNested();
    ReadBody(value, body);
  }

  static void Write(uint32_t number, const std::shared_ptr<Base>& value, WireWriter& writer) {
    if (!value) {
      return;
    }
    writer.WriteNested(number, [&](WireWriter& inner) { WriteBody(*value, inner); });
  }

  // The family message itself, without a field header or length: what a
  // whole file or a top-level record holds. ReadBody creates the record (the
  // base, or the subtype the data names) when `value` is empty.
  static void ReadBody(std::shared_ptr<Base>& value, WireReader& body) {
    const Family<Base>& family = FamilyOf<Base>();
    const RecordDescriptor& base = DescriptorOf<Base>();
    uint32_t named = 0;  // the subtype field this message has named so far
    while (!body.AtEnd()) {
      const char* start = body.Position();
      const auto header = body.ReadFieldHeader();
      if (const Subtype<Base>* sub = Find(family, header.number)) {
        detail::Expect(header.wire, WireType::LengthDelimited, FieldContext{header.number, 0});
        if (named != 0 && named != header.number) {
          detail::ThrowTwoSubtypes(family.name, named, header.number);
        }
        named = header.number;
        if (!value || !sub->isInstance(*value)) {
          value = sub->create(value.get());
        }
        WireReader own = body.EnterNested();
        ReadFields(sub->own(), sub->self(*value), own);
        continue;
      }
      EnsureBase(value, family);
      ReadField(base, static_cast<Base*>(value.get()), header, start, body);
    }
    EnsureBase(value, family);
  }

  static void WriteBody(const Base& value, WireWriter& inner) {
    const Family<Base>& family = FamilyOf<Base>();
    bool matched = false;
    for (const Subtype<Base>& sub : family.subtypes) {
      if (!sub.isInstance(value)) continue;
      if (!sub.isExactly(value)) detail::ThrowUnexpectedSubtype(family.name, sub.name);
      inner.WriteNested(sub.fieldNumber, [&](WireWriter& own) {
        WriteFields(sub.own(), sub.selfConst(value), own);
      });
      matched = true;
      break;
    }
    // A value of no subtype must be exactly the base, and of an abstract
    // family there is no such value to write (its reader could not make one).
    if (!matched && (family.abstractBase || typeid(value) != typeid(Base))) {
      detail::ThrowUnexpectedSubtype(family.name, family.name);
    }
    WriteFields(DescriptorOf<Base>(), static_cast<const Base*>(&value), inner);
  }

  // One record: the subtype's own members (when the value is of a subtype), then the base's.
  static void Visit(const std::shared_ptr<Base>& value, ValueVisitor& visitor) {
    if (!value) {
      visitor.Null();
      return;
    }
    VisitLevel level(visitor);
    visitor.BeginRecord();
    for (const Subtype<Base>& sub : FamilyOf<Base>().subtypes) {
      if (!sub.isInstance(*value)) continue;
      VisitFields(sub.own(), sub.selfConst(*value), visitor);
      break;
    }
    VisitFields(DescriptorOf<Base>(), static_cast<const Base*>(value.get()), visitor);
    visitor.EndRecord();
  }

 private:
  static const Subtype<Base>* Find(const Family<Base>& family, uint32_t number) {
    for (const Subtype<Base>& sub : family.subtypes) {
      if (sub.fieldNumber == number) return &sub;
    }
    return nullptr;
  }

  static void EnsureBase(std::shared_ptr<Base>& value, const Family<Base>& family) {
    if (value) return;
    if constexpr (std::is_abstract_v<Base>) {
      detail::ThrowCannotCreate(family.name);
    } else {
      if (family.abstractBase) detail::ThrowCannotCreate(family.name);
      value = std::make_shared<Base>();
    }
  }
};

// A member declared as one subtype of a family (std::shared_ptr<Sub>) still
// travels as the base's message, subtype field first. Declare the family once
// per subtype:
//   template <> struct SubtypeOf<Circle> { using Base = Shape; };
// Reading goes through the base's reader, given the member's current value,
// and the result must be a Sub: a message that names another subtype, or no
// subtype while the member is still absent (which gives a plain base record),
// fails with an invalid-cast CodecError. Writing goes through the base's
// writer, so the subtype field is always there.
template <class Sub>
struct SubtypeOf;

namespace detail {
[[noreturn]] void ThrowInvalidCast(std::string_view family, std::string_view declared);

template <class Sub>
concept DeclaredSubtype = requires { typename SubtypeOf<Sub>::Base; } &&
                          IsFamily<typename SubtypeOf<Sub>::Base>::value;
}  // namespace detail

template <class Sub>
struct ValueCodec<std::shared_ptr<Sub>, std::enable_if_t<detail::DeclaredSubtype<Sub>>> {
  using Base = typename SubtypeOf<Sub>::Base;
  static_assert(std::is_base_of_v<Base, Sub>);
  static constexpr WireType kWire = WireType::LengthDelimited;

  static void Read(std::shared_ptr<Sub>& value, WireType wire, WireReader& reader,
                   const FieldContext& field) {
    std::shared_ptr<Base> record = value;
    ValueCodec<std::shared_ptr<Base>>::Read(record, wire, reader, field);
    std::shared_ptr<Sub> cast = std::dynamic_pointer_cast<Sub>(record);
    if (!cast) {
      detail::ThrowInvalidCast(FamilyOf<Base>().name, DescriptorOf<Sub>().name);
    }
    value = std::move(cast);
  }

  static void Write(uint32_t number, const std::shared_ptr<Sub>& value, WireWriter& writer) {
    ValueCodec<std::shared_ptr<Base>>::Write(number, value, writer);
  }
  static void Visit(const std::shared_ptr<Sub>& value, ValueVisitor& visitor) {
    ValueCodec<std::shared_ptr<Base>>::Visit(value, visitor);
  }
};

}  // namespace vyk::codec

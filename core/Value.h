#pragma once
// Value: the tagged value of the program's object-typed dictionaries (model contexts,
// blackboards, display dictionaries, free JSON members).
//
// Kinds: null, bool, int32, int64, float, double, string, enum (type + number + member
// name), struct (a boxed value type such as a grid point or a vector, compared by value),
// shared dictionary (string -> Value, insertion-ordered), shared string dictionary
// (string -> string, insertion-ordered), shared list, shared record (a typed shared_ptr)
// and action (Delegate<void()>).
//
// Guarantees:
//   - int32 and int64 are different kinds, and so are float and double: Value(1) and
//     Value(int64_t{1}) are not equal, exactly as a boxed int and a boxed long are not.
//   - Equality is by value for null, bool, numbers (NaN equals NaN, 0 equals -0), strings
//     (ordinal), enums (same enum type and number), structs (same type and operator==) and
//     actions (delegate identity); by identity for dictionaries, lists and records (the same
//     shared object).
//   - Copying a Value shares dictionaries, lists and records (they are reference objects);
//     a struct is immutable once boxed, so sharing its box keeps value semantics.
//   - A string made with Value::Literal carries its literal mark in every copy: it is a text
//     someone typed (a player's name, tag or message), never a text id to look up or mark-up
//     to run. The mark takes no part in equality or in conversions.
//   - The conversions (ToInt32 ... ToString, TryConvertTo) are the general conversion of
//     basic values, in one place:
//       * numbers, booleans and strings convert among one another; null, dictionaries,
//         lists, records, structs and actions convert to nothing (InvalidCastException),
//         except that everything converts to itself and null converts to an empty string;
//       * integer targets are range-checked (OverflowException, never wrap-around);
//       * a float or double becomes an integer rounded to the nearest, halves to even
//         (2.5 -> 2, 3.5 -> 4, -2.5 -> -2); NaN and out-of-range values overflow;
//       * a double becomes a float by rounding (too large gives an infinity, as
//         Convert.ToSingle does);
//       * a boolean becomes 1 or 0; a number becomes true when it is not zero;
//       * a string is parsed with the invariant culture (core/StringFormat.h TryParse...),
//         FormatException when it does not parse, OverflowException when out of range;
//         the text true/false in any letter case is a boolean;
//       * a number or boolean becomes its invariant text form ("True", "False", shortest
//         round-trip text for float and double);
//       * an enum converts to a number as its number and to a string as its member name;
//         nothing converts to an enum.
//     The Try forms never throw.
//
//   Value v = int64_t{5'000'000'000};
//   v.TryToInt32();            // nullopt: out of range
//   Value(2.5).ToInt32();      // 2
//   Value("1.5").ToDouble();   // 1.5 whatever the process locale

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "core/Delegate.h"
#include "core/OrderedMap.h"
#include "core/StringFormat.h"
#include "core/TypeName.h"

namespace vyk::library {

// Identity of a C++ type at run time, with its declared full name when it has one.
struct TypeId {
  const void* tag = nullptr;
  std::string_view name;

  friend bool operator==(const TypeId& a, const TypeId& b) noexcept { return a.tag == b.tag; }
};

namespace detail {
template <class T>
struct TypeIdTag {
  static constexpr char tag = 0;
};
}  // namespace detail

template <class T>
TypeId TypeIdOf() noexcept {
  using U = std::remove_cvref_t<T>;
  if constexpr (HasTypeName<U>) {
    return TypeId{&detail::TypeIdTag<U>::tag, TypeNameOf<U>()};
  } else {
    return TypeId{&detail::TypeIdTag<U>::tag, {}};
  }
}

class Value;
using ValueDictionary = OrderedMap<std::string, Value>;
using StringDictionary = OrderedMap<std::string, std::string>;
using ValueList = std::vector<Value>;
using ValueDictionaryPtr = std::shared_ptr<ValueDictionary>;
using StringDictionaryPtr = std::shared_ptr<StringDictionary>;
using ValueListPtr = std::shared_ptr<ValueList>;
using ValueAction = Delegate<void()>;

// A member of an enumeration: its type, number and member name.
struct EnumValue {
  TypeId type;
  int64_t number = 0;
  std::string name;

  friend bool operator==(const EnumValue& a, const EnumValue& b) noexcept {
    return a.type == b.type && a.number == b.number;
  }
};

// The bases and interfaces a record type declares, so that a record stored as the derived
// type is also found as each of them ("is a T"); exact-type tests ignore them. Declare beside
// the type:  template <> struct library::RecordBases<Derived> { using type = TypeList<Base>; };
template <class... T>
struct TypeList {};
template <class T>
struct RecordBases {
  using type = TypeList<>;
};

// A shared record: a reference object of a known type.
struct RecordValue {
  TypeId type;
  std::shared_ptr<void> object;
  // The object as one of its declared bases (the base's own address), or null when the type
  // declares no such base, directly or through its bases.
  std::shared_ptr<void> (*asBase)(const std::shared_ptr<void>& pObject, const TypeId& pBase) = nullptr;

  friend bool operator==(const RecordValue& a, const RecordValue& b) noexcept {
    return a.object == b.object && a.type == b.type;
  }
};

// A boxed value type (a grid point, a vector): compared by value through T's operator==.
struct StructValue {
  TypeId type;
  std::shared_ptr<const void> object;
  bool (*equals)(const void*, const void*) = nullptr;

  friend bool operator==(const StructValue& a, const StructValue& b) {
    return a.type == b.type && (a.object == b.object || a.equals(a.object.get(), b.object.get()));
  }
};

namespace detail {
template <class T, class... B>
std::shared_ptr<void> AsDeclaredBase(const std::shared_ptr<T>& pObject, const TypeId& pBase, TypeList<B...>);

// pObject (a T) as the base pBase, searched through T's declared bases depth first.
template <class T>
std::shared_ptr<void> RecordAsBase(const std::shared_ptr<T>& pObject, const TypeId& pBase) {
  return AsDeclaredBase(pObject, pBase, typename RecordBases<T>::type{});
}

template <class T, class... B>
std::shared_ptr<void> AsDeclaredBase(const std::shared_ptr<T>& pObject, const TypeId& pBase, TypeList<B...>) {
  std::shared_ptr<void> found;
  (void)((found = (TypeIdOf<B>() == pBase ? std::static_pointer_cast<void>(std::shared_ptr<B>(pObject))
                                          : RecordAsBase<B>(std::shared_ptr<B>(pObject), pBase)),
          found != nullptr) ||
         ...);
  return found;
}

template <class T>
std::shared_ptr<void> ErasedRecordAsBase(const std::shared_ptr<void>& pObject, const TypeId& pBase) {
  return RecordAsBase<T>(std::static_pointer_cast<T>(pObject), pBase);
}

// An enum whose member names are known: declare `std::string_view EnumName(E)` next to E.
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
  { EnumName(e) } -> std::convertible_to<std::string_view>;
};
}  // namespace detail

class Value {
 public:
  enum class Kind : uint8_t {
    Null,
    Boolean,
    Int32,
    Int64,
    Single,
    Double,
    String,
    Enum,
    Struct,
    Dictionary,
    StringDictionary,
    List,
    Record,
    Action,
  };

  Value() noexcept = default;
  Value(const Value&) = default;
  Value(Value&&) noexcept = default;
  // Assignment from a value that the assigned one holds (an entry of its own dictionary) is safe:
  // the source is read whole before the old contents go.
  Value& operator=(const Value& pOther) {
    if (this != &pOther) {
      Value copy(pOther);
      data_ = std::move(copy.data_);
      literal_ = copy.literal_;
    }
    return *this;
  }
  Value& operator=(Value&& pOther) noexcept {
    if (this != &pOther) {
      Value moved(std::move(pOther));
      data_ = std::move(moved.data_);
      literal_ = moved.literal_;
    }
    return *this;
  }
  Value(std::nullptr_t) noexcept {}                            // NOLINT
  Value(bool v) noexcept : data_(v) {}                         // NOLINT
  Value(int32_t v) noexcept : data_(v) {}                      // NOLINT
  Value(int64_t v) noexcept : data_(v) {}                      // NOLINT
  Value(float v) noexcept : data_(v) {}                        // NOLINT
  Value(double v) noexcept : data_(v) {}                       // NOLINT
  Value(std::string v) noexcept : data_(std::move(v)) {}       // NOLINT
  Value(std::string_view v) : data_(std::string(v)) {}         // NOLINT
  Value(const char* v) : data_(std::string(v ? v : "")) {}     // NOLINT
  Value(EnumValue v) noexcept : data_(std::move(v)) {}         // NOLINT
  Value(StructValue v) noexcept : data_(std::move(v)) {}       // NOLINT
  Value(RecordValue v) noexcept : data_(std::move(v)) {}       // NOLINT
  Value(ValueDictionaryPtr v) noexcept;                        // NOLINT
  Value(StringDictionaryPtr v) noexcept;                       // NOLINT
  Value(ValueListPtr v) noexcept;                              // NOLINT
  Value(ValueAction v) noexcept;                               // NOLINT
  // Narrower integers widen to int32 (as a C# short or byte would not: they are not kinds
  // of this program's dictionaries); unsigned 32-bit values are stored as int64.
  template <class I>
    requires(std::is_integral_v<I> && !std::is_same_v<I, bool> && !std::is_same_v<I, int32_t> &&
             !std::is_same_v<I, int64_t> && !std::is_same_v<I, char>)
  Value(I v) noexcept {  // NOLINT
    if constexpr (sizeof(I) < 4 || (sizeof(I) == 4 && std::is_signed_v<I>)) {
      data_ = static_cast<int32_t>(v);
    } else {
      static_assert(sizeof(I) < 8 || std::is_signed_v<I>, "uint64 has no Value kind");
      data_ = static_cast<int64_t>(v);
    }
  }
  // An enumeration member whose names are declared with EnumName(E).
  template <detail::NamedEnum E>
  Value(E e) : Value(FromEnum(e, EnumName(e))) {}  // NOLINT

  template <class E>
    requires std::is_enum_v<E>
  static Value FromEnum(E e, std::string_view name) {
    return Value(EnumValue{TypeIdOf<E>(), static_cast<int64_t>(e), std::string(name)});
  }

  // Boxes a copy of a value type; T needs operator==.
  template <class T>
  static Value Box(T v) {
    using U = std::remove_cvref_t<T>;
    return Value(StructValue{TypeIdOf<U>(), std::make_shared<const U>(std::move(v)),
                             [](const void* a, const void* b) {
                               return *static_cast<const U*>(a) == *static_cast<const U*>(b);
                             }});
  }

  // A shared record; a null pointer gives the null Value.
  template <class T>
  static Value Record(std::shared_ptr<T> object) {
    if (!object) return Value();
    using U = std::remove_const_t<T>;
    return Value(RecordValue{TypeIdOf<T>(), std::const_pointer_cast<U>(std::move(object)),
                             &detail::ErasedRecordAsBase<U>});
  }

  // A string Value marked literal (see above).
  static Value Literal(std::string v) noexcept {
    Value literal(std::move(v));
    literal.literal_ = true;
    return literal;
  }
  // Whether this is a string made with Literal (or a copy of one).
  bool IsLiteralText() const noexcept { return literal_ && GetKind() == Kind::String; }

  // A new empty shared dictionary / list.
  static Value NewDictionary() { return Value(std::make_shared<ValueDictionary>()); }
  static Value NewStringDictionary() { return Value(std::make_shared<StringDictionary>()); }
  static Value NewList() { return Value(std::make_shared<ValueList>()); }

  Kind GetKind() const noexcept { return static_cast<Kind>(data_.index()); }
  bool IsNull() const noexcept { return GetKind() == Kind::Null; }
  bool IsNumber() const noexcept;
  // Null, booleans, numbers, strings and enums: the kinds that take part in conversions.
  bool IsBasic() const noexcept;

  // Typed access without conversion: a pointer to the stored alternative, or null. T is
  // one of bool, int32_t, int64_t, float, double, std::string, EnumValue, StructValue,
  // RecordValue, ValueDictionaryPtr, StringDictionaryPtr, ValueListPtr, ValueAction.
  template <class T>
  const T* GetIf() const noexcept {
    return std::get_if<T>(&data_);
  }
  template <class T>
  T* GetIf() noexcept {
    return std::get_if<T>(&data_);
  }
  template <class T>
  bool Is() const noexcept {
    return std::holds_alternative<T>(data_);
  }

  const ValueDictionaryPtr& AsDictionary() const;        // null when not a dictionary
  const StringDictionaryPtr& AsStringDictionary() const;  // null when not a string dictionary
  const ValueListPtr& AsList() const;                    // null when not a list

  // The record when it holds a T exactly, else null.
  template <class T>
  std::shared_ptr<T> AsRecord() const {
    const RecordValue* r = GetIf<RecordValue>();
    if (r == nullptr || !(r->type == TypeIdOf<T>())) return nullptr;
    return std::static_pointer_cast<T>(r->object);
  }
  // The record when it is a T: a T exactly, or a record whose type declares T among its
  // bases (RecordBases); else null.
  template <class T>
  std::shared_ptr<T> AsRecordOfKind() const {
    const RecordValue* r = GetIf<RecordValue>();
    if (r == nullptr) return nullptr;
    if (r->type == TypeIdOf<T>()) return std::static_pointer_cast<T>(r->object);
    if (r->asBase == nullptr) return nullptr;
    return std::static_pointer_cast<T>(r->asBase(r->object, TypeIdOf<T>()));
  }
  // The boxed struct when it holds a T exactly, else null.
  template <class T>
  const T* Unbox() const {
    const StructValue* s = GetIf<StructValue>();
    if (s == nullptr || !(s->type == TypeIdOf<T>())) return nullptr;
    return static_cast<const T*>(s->object.get());
  }
  // The enumeration member when it holds an E, else nullopt.
  template <class E>
    requires std::is_enum_v<E>
  std::optional<E> AsEnum() const {
    const EnumValue* e = GetIf<EnumValue>();
    if (e == nullptr || !(e->type == TypeIdOf<E>())) return std::nullopt;
    return static_cast<E>(e->number);
  }

  // Conversions; see the top of this file. They throw InvalidCastException,
  // OverflowException or FormatException.
  bool ToBoolean() const;
  int32_t ToInt32() const;
  int64_t ToInt64() const;
  float ToSingle() const;
  double ToDouble() const;
  std::string ToString() const;

  std::optional<bool> TryToBoolean() const noexcept;
  std::optional<int32_t> TryToInt32() const noexcept;
  std::optional<int64_t> TryToInt64() const noexcept;
  std::optional<float> TryToSingle() const noexcept;
  std::optional<double> TryToDouble() const noexcept;
  std::optional<std::string> TryToString() const noexcept;

  // ConvertTo<T>: false leaves out at T's default. T: bool, int32_t, int64_t, float,
  // double, std::string, Value (always), the enum and struct types held (exact type match
  // only: nothing converts to them), records that are of the kind asked (AsRecordOfKind),
  // and the shared container pointers.
  template <class T>
  bool TryConvertTo(T& out) const noexcept;

  // A text for display that never fails: the conversion to string for basic kinds, and a
  // short description for the others ("[Dictionary]", the record or struct type name ...).
  std::string ToDisplayString() const;

  friend bool operator==(const Value& a, const Value& b) noexcept;
  friend bool operator!=(const Value& a, const Value& b) noexcept { return !(a == b); }

  // The name of a kind ("Int32", "Dictionary", ...), for messages.
  static std::string_view KindName(Kind kind) noexcept;

 private:
  using Data = std::variant<std::monostate, bool, int32_t, int64_t, float, double, std::string, EnumValue,
                            StructValue, ValueDictionaryPtr, StringDictionaryPtr, ValueListPtr, RecordValue,
                            ValueAction>;
  Data data_;
  bool literal_ = false;
};

template <class T>
bool Value::TryConvertTo(T& out) const noexcept {
  out = T{};
  if constexpr (std::is_same_v<T, Value>) {
    out = *this;
    return true;
  } else if constexpr (std::is_same_v<T, bool>) {
    auto r = TryToBoolean();
    if (r) out = *r;
    return r.has_value();
  } else if constexpr (std::is_same_v<T, int32_t>) {
    auto r = TryToInt32();
    if (r) out = *r;
    return r.has_value();
  } else if constexpr (std::is_same_v<T, int64_t>) {
    auto r = TryToInt64();
    if (r) out = *r;
    return r.has_value();
  } else if constexpr (std::is_same_v<T, float>) {
    auto r = TryToSingle();
    if (r) out = *r;
    return r.has_value();
  } else if constexpr (std::is_same_v<T, double>) {
    auto r = TryToDouble();
    if (r) out = *r;
    return r.has_value();
  } else if constexpr (std::is_same_v<T, std::string>) {
    auto r = TryToString();
    if (r) out = std::move(*r);
    return r.has_value();
  } else if constexpr (std::is_enum_v<T>) {
    auto r = AsEnum<T>();
    if (r) out = *r;
    return r.has_value();
  } else if constexpr (std::is_same_v<T, ValueDictionaryPtr> || std::is_same_v<T, StringDictionaryPtr> ||
                       std::is_same_v<T, ValueListPtr> || std::is_same_v<T, ValueAction>) {
    // A reference kind: null converts to a null reference.
    if (IsNull()) return true;
    const T* p = GetIf<T>();
    if (p != nullptr) out = *p;
    return p != nullptr;
  } else if constexpr (requires { typename T::element_type; }) {
    // A shared record that is a T::element_type; null converts to a null reference.
    if (IsNull()) return true;
    out = AsRecordOfKind<typename T::element_type>();
    return out != nullptr;
  } else {
    const T* p = Unbox<T>();
    if (p != nullptr) out = *p;
    return p != nullptr;
  }
}

}  // namespace vyk::library

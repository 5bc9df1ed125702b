#pragma once
// PublicMembers<T>: the table of a record's public members by name, written next to the
// record, for the places where the program turns a record into a string -> Value dictionary
// by its member names (the UI's display conversion: a record's member names are the keys its
// views bind). Nothing is discovered: a record takes part only through its table.
//
// A table lists the members in the record's declared order:
//
//   template <>
//   struct library::PublicMembers<Obtainable> {
//     static constexpr auto members = std::make_tuple(library::Member("Type", &Obtainable::Type),
//                                                     library::Member("SubType", &Obtainable::SubType),
//                                                     library::Member("Amount", &Obtainable::Amount));
//   };
//
// Guarantees:
//   - AppendPublicMembers adds one entry per member, in table order, with the member's value
//     as a Value: numbers, bools and strings as themselves (int32 and int64, float and double
//     kept apart), an empty optional as null, a shared record as a record, a vector as a list,
//     a named enum as an enum, a nested record with a table of its own as a dictionary, a type
//     with its own ToMemberValueOf as that gives it.
//   - A member whose name the target already holds throws DuplicateKeyError (nothing of that
//     member is written; the members before it stay).
//   - RegisterPublicMembers<T>() files T's table under its run-time type id, so that
//     AppendPublicMembersOf finds it for a record or boxed struct Value of type T.
//
// The registry is filled on the main thread at start-up and only read afterwards.

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "core/Value.h"

namespace vyk::library {

class DuplicateKeyError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

template <class T, class M>
struct MemberEntry {
  std::string_view name;
  M T::*pointer;
};
template <class T, class M>
constexpr MemberEntry<T, M> Member(std::string_view pName, M T::*pPointer) {
  return {pName, pPointer};
}

template <class T>
struct PublicMembers;

template <class T>
concept HasPublicMembers = requires { PublicMembers<T>::members; };

template <class T>
void AppendPublicMembers(const T& pRecord, ValueDictionary& pTarget);

namespace members_detail {
template <class X>
struct IsOptional : std::false_type {};
template <class X>
struct IsOptional<std::optional<X>> : std::true_type {};
template <class X>
struct IsVector : std::false_type {};
template <class X, class A>
struct IsVector<std::vector<X, A>> : std::true_type {};
template <class X>
struct IsShared : std::false_type {};
template <class X>
struct IsShared<std::shared_ptr<X>> : std::true_type {};

// A member type may give its own Value form with `Value ToMemberValueOf(const M&)` next to it
// (found by argument-dependent look-up).
template <class M>
concept HasOwnMemberValue = requires(const M& pMember) {
  { ToMemberValueOf(pMember) } -> std::same_as<Value>;
};

template <class M>
Value ToMemberValue(const M& pMember) {
  if constexpr (HasOwnMemberValue<M>) {
    return ToMemberValueOf(pMember);
  } else if constexpr (IsOptional<M>::value) {
    return pMember ? ToMemberValue(*pMember) : Value();
  } else if constexpr (IsShared<M>::value) {
    return Value::Record(pMember);
  } else if constexpr (IsVector<M>::value) {
    auto list = std::make_shared<ValueList>();
    list->reserve(pMember.size());
    for (const auto& element : pMember) list->push_back(ToMemberValue(element));
    return Value(std::move(list));
  } else if constexpr (HasPublicMembers<M>) {
    auto nested = std::make_shared<ValueDictionary>();
    AppendPublicMembers(pMember, *nested);
    return Value(std::move(nested));
  } else {
    static_assert(std::is_constructible_v<Value, const M&>, "a member of this type has no Value form");
    return Value(pMember);
  }
}
}  // namespace members_detail

template <class T>
void AppendPublicMembers(const T& pRecord, ValueDictionary& pTarget) {
  std::apply(
      [&](const auto&... pEntry) {
        (([&] {
           if (pTarget.contains(pEntry.name)) {
             throw DuplicateKeyError("An item with the same key has already been added. Key: " +
                                     std::string(pEntry.name));
           }
           pTarget.insert_or_assign(std::string(pEntry.name), members_detail::ToMemberValue(pRecord.*(pEntry.pointer)));
         }()),
         ...);
      },
      PublicMembers<T>::members);
}

// The member names of T's table, in order.
template <class T>
std::vector<std::string_view> PublicMemberNames() {
  std::vector<std::string_view> names;
  std::apply([&](const auto&... pEntry) { (names.push_back(pEntry.name), ...); }, PublicMembers<T>::members);
  return names;
}

class PublicMemberRegistry {
 public:
  using Appender = void (*)(const void* pRecord, ValueDictionary& pTarget);

  template <class T>
  static void Register() {
    Table()[TypeIdOf<T>().tag] = [](const void* pRecord, ValueDictionary& pTarget) {
      AppendPublicMembers(*static_cast<const T*>(pRecord), pTarget);
    };
  }
  // T's members written by an appender of its own (a record whose members are read through
  // accessors); replaces any table filed for T.
  template <class T>
  static void Register(Appender pAppender) {
    Table()[TypeIdOf<T>().tag] = pAppender;
  }
  // Appends the members of a record or boxed struct whose type has a registered table; false
  // (nothing written) for any other value.
  static bool AppendPublicMembersOf(const Value& pObject, ValueDictionary& pTarget) {
    const void* object = nullptr;
    TypeId type;
    if (const RecordValue* record = pObject.GetIf<RecordValue>()) {
      object = record->object.get();
      type = record->type;
    } else if (const StructValue* boxed = pObject.GetIf<StructValue>()) {
      object = boxed->object.get();
      type = boxed->type;
    }
    if (object == nullptr) return false;
    auto found = Table().find(type.tag);
    if (found == Table().end()) return false;
    found->second(object, pTarget);
    return true;
  }

 private:
  static std::unordered_map<const void*, Appender>& Table() {
    static std::unordered_map<const void*, Appender> table;
    return table;
  }
};

}  // namespace vyk::library

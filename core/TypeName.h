#pragma once
// The observable full type names of the program ("VYK.Quillon.UserSharedData",
// "System.Int32", ...): data-centre keys, "$type" members, typed notification keys and
// job names are made from them, so they are declared by hand, once per type, and never
// derived from compiler names.
//
// Declaring a name: write the macro in the namespace of the type, right after it (or at
// global scope for a type in the global namespace):
//
//   namespace vyk::quillon {
//   struct UserSharedData { ... };
//   VYK_TYPE_NAME(UserSharedData, "VYK.Quillon.UserSharedData")
//   }
//
//   TypeNameOf<vyk::quillon::UserSharedData>()   // "VYK.Quillon.UserSharedData"
//   TypeName<vyk::quillon::UserSharedData>::value
//
// The macro declares a constexpr function found by argument-dependent lookup on a tag of
// the type, which is why it works from any namespace without reopening vyk::library.
// Asking for the name of a type that has no declaration fails to compile with a message
// naming the missing declaration; there is no fallback.
//
// The primitive and standard types carry the names the program's data uses (below).

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <concepts>

namespace vyk::library {

// Tag whose only job is to carry T into argument-dependent lookup.
template <class T>
struct TypeTag {};

namespace detail {
// Poison pill: ordinary lookup finds this deleted overload, so an undeclared type is a
// clean "not declared" rather than a cascade of lookup errors.
void VykTypeNameOf(...) = delete;

template <class T>
concept HasAdlTypeName = requires {
  { VykTypeNameOf(TypeTag<T>{}) } -> std::convertible_to<std::string_view>;
};
}  // namespace detail

namespace detail {
// Names of the primitive and standard types, declared here once.
template <class T>
struct BuiltinTypeName {};

#define VYK_DETAIL_PRIMITIVE_TYPE_NAME(Type, Name)  \
  template <>                                       \
  struct BuiltinTypeName<Type> {                    \
    static constexpr std::string_view value = Name; \
  };

VYK_DETAIL_PRIMITIVE_TYPE_NAME(int32_t, "System.Int32")
VYK_DETAIL_PRIMITIVE_TYPE_NAME(int64_t, "System.Int64")
VYK_DETAIL_PRIMITIVE_TYPE_NAME(int16_t, "System.Int16")
VYK_DETAIL_PRIMITIVE_TYPE_NAME(uint8_t, "System.Byte")
VYK_DETAIL_PRIMITIVE_TYPE_NAME(int8_t, "System.SByte")
VYK_DETAIL_PRIMITIVE_TYPE_NAME(uint16_t, "System.UInt16")
VYK_DETAIL_PRIMITIVE_TYPE_NAME(uint32_t, "System.UInt32")
VYK_DETAIL_PRIMITIVE_TYPE_NAME(uint64_t, "System.UInt64")
VYK_DETAIL_PRIMITIVE_TYPE_NAME(float, "System.Single")
VYK_DETAIL_PRIMITIVE_TYPE_NAME(double, "System.Double")
VYK_DETAIL_PRIMITIVE_TYPE_NAME(bool, "System.Boolean")
VYK_DETAIL_PRIMITIVE_TYPE_NAME(char16_t, "System.Char")
VYK_DETAIL_PRIMITIVE_TYPE_NAME(std::string, "System.String")

#undef VYK_DETAIL_PRIMITIVE_TYPE_NAME

template <class T>
concept HasBuiltinTypeName = requires {
  { BuiltinTypeName<T>::value } -> std::convertible_to<std::string_view>;
};
}  // namespace detail

// True when T (without qualifiers) has a declared full name.
template <class T>
concept HasTypeName = detail::HasBuiltinTypeName<std::remove_cvref_t<T>> ||
                      detail::HasAdlTypeName<std::remove_cvref_t<T>>;

template <class T>
struct TypeName {
  static_assert(HasTypeName<T>,
                "This type has no declared full name: add VYK_TYPE_NAME(Type, \"Full.Name\") "
                "next to the type (core/TypeName.h).");

 private:
  static constexpr std::string_view Get() {
    if constexpr (detail::HasBuiltinTypeName<std::remove_cvref_t<T>>) {
      return detail::BuiltinTypeName<std::remove_cvref_t<T>>::value;
    } else if constexpr (detail::HasAdlTypeName<std::remove_cvref_t<T>>) {
      return VykTypeNameOf(TypeTag<std::remove_cvref_t<T>>{});
    } else {
      return {};
    }
  }

 public:
  static constexpr std::string_view value = Get();
};

// The full name of T. Qualifiers and references are ignored (a const T has T's name).
template <class T>
constexpr std::string_view TypeNameOf() {
  return TypeName<std::remove_cvref_t<T>>::value;
}

}  // namespace vyk::library

// Declares the full name of Type. Use in Type's namespace (see the top of this file).
#define VYK_TYPE_NAME(Type, Name)                                                     \
  [[maybe_unused]] constexpr ::std::string_view VykTypeNameOf(::vyk::library::TypeTag<Type>) { \
    return Name;                                                                      \
  }

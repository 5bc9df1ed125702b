#pragma once
// EnumNames<E>: the member names and the full type name of an enumeration that design tables
// name by text. Each enumeration read from a table declares its table once, next to the type:
//
//   template <> struct EnumNames<StoreCategory> {
//     static constexpr std::string_view kFullName = "VYK.Quillon.Data.StoreCategory";
//     static constexpr std::array<EnumMember, 2> kMembers{{{"Invalid", -1}, {"Account", 1}}};
//   };
//
// The full name is the one messages show; member values are the enumeration's numbers.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace vyk::quillon {

struct EnumMember {
  std::string_view name;
  int64_t value = 0;
};

template <class E>
struct EnumNames;

// The name of E's member with that number; the number's decimal text when E has none.
template <class E>
std::string EnumMemberName(int64_t pValue) {
  for (const EnumMember& member : EnumNames<E>::kMembers) {
    if (member.value == pValue) return std::string(member.name);
  }
  return std::to_string(pValue);
}

}  // namespace vyk::quillon

#pragma once
// TableLookup: the strict look-up that the game data tables and their records share.
//
// Guarantees:
//   - FindRow and PresentRows never throw: a missing key or a key stored without a row is
//     null, or left out.
//   - RequireEntry finds the value of a key or throws GameDataKeyNotFoundError naming the
//     table and the key ("SkillGameData: the key 'Burn' was not present in the dictionary.");
//     a key stored without a value (an absent row) counts as missing. It never reads past a
//     miss, so a look-up that its callers rely on fails loudly instead of yielding an empty row.
//
// Any thread (pure functions over the caller's containers).

#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>


namespace vyk::quillon {

// A look-up whose key the table requires is missing.
class GameDataKeyNotFoundError : public std::out_of_range {
 public:
  using std::out_of_range::out_of_range;
};

// A row whose data cannot answer what is asked of it (a data error the design tables must mend).
class GameDataRowError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace table_detail {
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class Key>
std::string KeyText(const Key& pKey) {
  std::ostringstream text;
  if constexpr (std::is_enum_v<Key>) {
    text << static_cast<std::underlying_type_t<Key>>(pKey);
  } else {
    text << pKey;
  }
  return text.str();
}
}  // namespace table_detail

[[noreturn]] inline void ThrowKeyNotFound(std::string_view pTable, std::string_view pKey) {
  throw GameDataKeyNotFoundError(std::string(pTable) + ": the key '" + std::string(pKey) +
                                 "' was not present in the dictionary.");
}

// The present row under the key (maps of optional rows), null when the key is missing or
// stored without a row.
template <class Map, class Key>
auto FindRow(const Map& pMap, const Key& pKey) -> decltype(&*pMap.begin()->second) {
  auto found = pMap.find(pKey);
  return found != pMap.end() && found->second ? &*found->second : nullptr;
}

// The present rows of a map of optional rows, in its order.
template <class Map>
auto PresentRows(const Map& pMap) {
  std::vector<decltype(&*pMap.begin()->second)> rows;
  for (const auto& entry : pMap) {
    if (entry.second) rows.push_back(&*entry.second);
  }
  return rows;
}

// The value under the key; for maps of optional rows, the row itself.
template <class Map, class Key>
const auto& RequireEntry(const Map& pMap, const Key& pKey, std::string_view pTable) {
  auto found = pMap.find(pKey);
  if (found == pMap.end()) ThrowKeyNotFound(pTable, table_detail::KeyText(pKey));
  using Mapped = std::remove_cvref_t<decltype(found->second)>;
  if constexpr (table_detail::IsOptional<Mapped>::value) {
    if (!found->second) ThrowKeyNotFound(pTable, table_detail::KeyText(pKey));
    return *found->second;
  } else {
    return found->second;
  }
}

}  // namespace vyk::quillon

#pragma once
// CollectionExtensions: bulk add and bulk remove between collections, and
// TableExtensions: copying a string-keyed dictionary into a script table.
//
// A collection is anything with insert (sets, maps of values) or push_back
// (sequences); the items come from any range, walked once, each converted to
// the collection's element type.

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <utility>

namespace vyk::library {

struct CollectionExtensions {
  template <typename Collection, typename Range>
  static void AddRange(Collection& pCollection, const Range& pToBeAdded) {
    using T1 = typename Collection::value_type;
    for (const auto& item : pToBeAdded) {
      if constexpr (requires { pCollection.push_back(static_cast<T1>(item)); }) {
        pCollection.push_back(static_cast<T1>(item));
      } else {
        pCollection.insert(static_cast<T1>(item));
      }
    }
  }

  // Removes one occurrence per named item; returns how many removals succeeded.
  template <typename Collection, typename Range>
  static int32_t RemoveRange(Collection& pCollection, const Range& pToBeRemoved) {
    using T1 = typename Collection::value_type;
    int32_t removed = 0;
    for (const auto& item : pToBeRemoved) {
      const T1 key = static_cast<T1>(item);
      if constexpr (requires { pCollection.find(key); }) {
        auto it = pCollection.find(key);
        if (it != pCollection.end()) {
          pCollection.erase(it);
          ++removed;
        }
      } else {
        auto it = std::find(pCollection.begin(), pCollection.end(), key);
        if (it != pCollection.end()) {
          pCollection.erase(it);
          ++removed;
        }
      }
    }
    return removed;
  }
};

struct TableExtensions {
  // Sets, for each entry of pSource, the field of that name in pTable to the
  // entry's value (the table's own conversion into a script value). Other
  // fields stay; a field of the same name is overwritten. The table type only
  // needs `Set(name, value)`.
  template <typename Table, typename Map>
  static void PopulateFrom(Table& pTable, const Map& pSource) {
    for (const auto& [name, value] : pSource) pTable.Set(name, value);
  }
};

}  // namespace vyk::library

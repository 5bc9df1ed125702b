#pragma once
// TableIndex: how the game data tables decode their files (DecodeTableFile, TableFile.h) and
// build their indexes.
//
// Guarantees:
//   - AddUnique adds a row under its key or throws GameDataLoadError naming the table and the
//     key when the key is already there: the tables that refuse duplicate ids build their
//     indexes through it, so a second row never silently replaces or hides the first.
//
// Any thread (pure functions over the caller's containers).

#include <string>
#include <string_view>
#include <utility>

#include "records/TableLookup.h"
#include "data/core/GameData.h"
#include "data/core/TableFile.h"

namespace vyk::quillon {

template <class Map, class Key, class Value>
void AddUnique(Map& pMap, const Key& pKey, Value&& pValue, std::string_view pTable) {
  if (!pMap.try_emplace(pKey, std::forward<Value>(pValue)).second) {
    throw GameDataLoadError(std::string(pTable) + ": two rows have the key '" + table_detail::KeyText(pKey) + "'");
  }
}

}  // namespace vyk::quillon

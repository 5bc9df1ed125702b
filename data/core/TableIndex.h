#pragma once
// TableIndex: how the game data tables decode their files and build their indexes.
//
// Guarantees:
//   - DecodeStorage returns the whole decoded root of a table file or throws GameDataLoadError
//     with the codec's reason (the loader then keeps the previous table and names the file).
//   - AddUnique adds a row under its key or throws GameDataLoadError naming the table and the
//     key when the key is already there: the tables that refuse duplicate ids build their
//     indexes through it, so a second row never silently replaces or hides the first.
//
// Any thread (pure functions over the caller's containers).

#include <string>
#include <string_view>
#include <utility>

#include "codec/tables/TableCodec.h"
#include "data/TableLookup.h"
#include "data/core/GameData.h"

namespace vyk::quillon {

template <class Map, class Key, class Value>
void AddUnique(Map& pMap, const Key& pKey, Value&& pValue, std::string_view pTable) {
  if (!pMap.try_emplace(pKey, std::forward<Value>(pValue)).second) {
    throw GameDataLoadError(std::string(pTable) + ": two rows have the key '" + table_detail::KeyText(pKey) + "'");
  }
}

// The decoded root of a table file, or GameDataLoadError with the codec's reason.
template <class Root>
Root DecodeStorage(std::string_view pBinaryData) {
  auto decoded = codec::DecodeTable<Root>(pBinaryData);
  if (!decoded) throw GameDataLoadError(decoded.error().message);
  return std::move(decoded).value();
}

}  // namespace vyk::quillon

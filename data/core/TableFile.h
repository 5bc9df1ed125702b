#pragma once
// DecodeTableFile: the storage root of a game data file, for the tables' Create. A file that
// does not decode throws GameDataLoadError with the codec's reason (record and member path), so
// the loader logs it under the file's name and keeps the table it had.
//
// OrEmpty: a list a record may lack, read as the one shared empty list when absent.

#include <optional>
#include <string_view>
#include <vector>

#include "codec/tables/TableCodec.h"
#include "data/core/GameData.h"

namespace vyk::quillon {

template <class Root>
Root DecodeTableFile(std::string_view pBinaryData) {
  auto decoded = codec::DecodeTable<Root>(pBinaryData);
  if (!decoded) throw GameDataLoadError(decoded.error().message);
  return std::move(decoded).value();
}

template <class T>
const std::vector<T>& OrEmpty(const std::optional<std::vector<T>>& pList) {
  static const std::vector<T> empty;
  return pList ? *pList : empty;
}

}  // namespace vyk::quillon

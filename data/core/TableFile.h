#pragma once
// DecodeTableFile: the storage root of a game data file, for the tables' Create. A file that
// does not decode throws GameDataLoadError with the codec's reason (record and member path), so
// the loader logs it under the file's name and keeps the table it had.

#include <string_view>

#include "codec/tables/TableCodec.h"
#include "data/core/GameData.h"

namespace vyk::quillon {

template <class Root>
Root DecodeTableFile(std::string_view pBinaryData) {
  auto decoded = codec::DecodeTable<Root>(pBinaryData);
  if (!decoded) throw GameDataLoadError(decoded.error().message);
  return std::move(decoded).value();
}

}  // namespace vyk::quillon
